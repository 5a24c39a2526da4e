// FIELD0005: two giant planets, on a slightly dimmed background.
// Used by missions 3-1, 3-2 and 3-6.
#include "Resoruces/Script/Field/FieldModules.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

// The values match FIELD0003 except for the id, skyboxFile, bgColor and sunSize. They are separate
// copies, so a change to the shared lighting, nebula or fog values must be made in both places to
// keep the two alike.
const FieldDefinition& FIELD0005() {
  // A function-local static, so the reference returned below outlives the call and every caller
  // sees the same data. Members not named here, such as skydoomFile, keep their defaults.
  // gameObject01_pos is a flat list of x, y, z triples: 9 numbers make 3 positions.
  static const FieldDefinition field{
      .id = FIELD_ID_0005,
      .skyboxFile = "Planet004.pvr",
      .bgColor = {0.8, 0.8, 0.85},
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
