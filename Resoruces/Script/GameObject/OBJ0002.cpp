// OBJ0002: the warp gate. It cannot be destroyed, and every gate turns steadily about its z
// axis only, all at exactly the same rate.
#include "Resoruces/Script/GameObject/GameObjectModules.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

const GameObjectDefinition& OBJ0002() {
  static const GameObjectDefinition object{
      .gameObjectID = GAME_OBJECT_ID_0002,
      .lowModelFile = "WarpGate.pod",
      .normalModelFile = "WarpGate.pod",
      .highModelFile = "WarpGate.pod",
      .life = INVALID,
      .modelAmbientR = 1.0,
      .modelAmbientG = 1.0,
      .modelAmbientB = 1.0,
      .modelDiffuseR = 1.0,
      .modelDiffuseG = 1.0,
      .modelDiffuseB = 1.0,
      .modelSpecularR = 1.0,
      .modelSpecularG = 1.0,
      .modelSpecularB = 1.0,
      .modelShininess = 16.0,
      .modelRaidus = 700.0,
      .modelAngleAddX = 0.0,
      .modelAngleAddY = 0.0,
      .modelAngleAddZ = 0.1,
      .modelAngleAddRamdomRate = 0,
      .EmissionColor00 = RgbColor{0.02, 0.075, 0.2},
      .EmissionColor01 = RgbColor{0.5, 0.15, 0.0},
      .EmissionColor02 = RgbColor{0.2, 0.2, 0.1},
      .EmissionColor03 = RgbColor{0.0, 0.0, 1.0},
      .EmissionColor04 = RgbColor{0.0, 0.0, 1.0},
  };
  return object;
}

}  // namespace sortie::script
