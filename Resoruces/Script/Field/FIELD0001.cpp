// FIELD0001: a fairly large blue planet in the distance, on a sky dome. Its own lighting, nebula
// colours and background rotation, and no star dust. Used by the debug, test and template missions
// and missions 1-1 to 1-7, 3-3, 3-4, 3-5 and 4-1.
#include "Resoruces/Script/Field/FieldModules.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

const FieldDefinition& FIELD0001() {
  static const FieldDefinition field{
      .id = FIELD_ID_0001,
      .skydoomFile = "SkyDoom001.pvr",
      .bgColor = {1.0, 1.0, 1.0},
      .environStarFlag = FALSE,
      .starDustFlag = FALSE,
      .offEnvironStarFlag = FALSE,
      .nearNebulaTexFile = "FlareCloud.pvr",
      .nearNebulaColor0 = 0x00aa8064,
      .nearNebulaColor1 = 0x00808080,
      .nearNebulaColor2 = 0x0080aa64,
      .nearNebulaAlpha0 = 0.4,
      .nearNebulaAlpha1 = 0.6,
      .nearNebulaAlpha2 = 0.3,
      .skyboxAngleX = 0,
      .skyboxAngleY = -20,
      .skyboxAngleZ = 0,
      .sunTex = "Sun.pvr",
      .sunSize = 1024,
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
      .lightDirection = {-0.4, -0.3, -0.3},
      .lightAmbient = {0.0, 0.0, 0.0},
      .lightDiffuse = {1.1, 1.1, 1.0},
      .lightSpecular = {1.6, 1.5, 1.3},
      .hemisphereLightingTop = {0.3, 0.3, 0.4},
      .hemisphereLightingSide = {0.4, 0.4, 0.3},
      .hemisphereLightingBottom = {0.6, 0.5, 0.4},
      .fogNear = 200.0,
      .fogFar = 500.0,
      .fogColorR = 1.0,
      .fogColorG = 1.0,
      .fogColorB = 1.0,
  };
  return field;
}

}  // namespace sortie::script
