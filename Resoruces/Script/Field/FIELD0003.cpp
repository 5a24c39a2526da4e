// FIELD0003: a plain nebula.
// Used by the tutorial and missions 2-1, 2-2 and 2-3.
#include "Resoruces/Script/Field/FieldModules.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

// Gives the same object on every call, by a reference that stays valid until the program ends, so
// callers can keep it without copying.
const FieldDefinition& FIELD0003() {
  // Initialised once, at the latest on the first call. Designated initialisers must follow the
  // order in which FieldDefinition declares its members, so a new entry has to go in its declared
  // place. The background is set through skyboxFile; skydoomFile is left out and keeps its
  // default. fieldTable holds fieldW x fieldH = 16 cells, so a change to either size needs a
  // matching table.
  static const FieldDefinition field{
      .id = FIELD_ID_0003,
      .skyboxFile = "SimpleSpace.pvr",
      .bgColor = {1.0, 1.0, 1.0},
      .environStarFlag = FALSE,
      .starDustFlag = TRUE,
      .offEnvironStarFlag = TRUE,
      .nearNebulaTexFile = "FlareCloud.pvr",
      .nearNebulaColor0 = 0x00007fff,
      .nearNebulaColor1 = 0x0000ffaa,
      .nearNebulaColor2 = 0x00407fff,
      .nearNebulaAlpha0 = 0.5,
      .nearNebulaAlpha1 = 0.5,
      .nearNebulaAlpha2 = 0.5,
      .skyboxAngleX = 0,
      .skyboxAngleY = 0,
      .skyboxAngleZ = 0,
      .sunTex = "Sun.pvr",
      .sunSize = 2048,
      .sunColor = 0xffffeeaa,
      .fieldW = 4,
      .fieldH = 4,
      .fieldSize = 5000,
      // clang-format off
      .fieldTable = {
          1, 1, 1, 1,
          1, 1, 1, 1,
          1, 1, 1, 1,
          1, 1, 1, 1,
      },
      .gameObject01 = GAME_OBJECT_ID_0001,
      // Three asteroids, all at one point.
      .gameObject01_pos = {
          0, 100, 0,
          0, 100, 0,
          0, 100, 0,
      },
      // clang-format on
      .lightDirection = {0.5, -0.2, 0.3},
      .lightAmbient = {0.0, 0.0, 0.0},
      .lightDiffuse = {0.65, 0.65, 0.65},
      .lightSpecular = {1.5, 1.5, 1.5},
      .hemisphereLightingTop = {0.0, 0.0, 0.0},
      .hemisphereLightingSide = {0.0, 0.1, 0.1},
      .hemisphereLightingBottom = {0.1, 0.2, 0.4},
      .fogNear = 200.0,
      .fogFar = 500.0,
      .fogColorR = 1.0,
      .fogColorG = 1.0,
      .fogColorB = 1.0,
  };
  return field;
}

}  // namespace sortie::script
