// OBJ0001: the asteroid. It cannot be destroyed, and it tumbles about all three axes, each
// placed asteroid at a rate of its own within half the kind's rate either way.
#include "Resoruces/Script/GameObject/GameObjectModules.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

const GameObjectDefinition& OBJ0001() {
  static const GameObjectDefinition object{
      .gameObjectID = GAME_OBJECT_ID_0001,
      .lowModelFile = "Asteroid.pod",
      .normalModelFile = "Asteroid.pod",
      .highModelFile = "Asteroid.pod",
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
      .modelRaidus = 300.0,
      .modelAngleAddX = 0.1,
      .modelAngleAddY = 0.1,
      .modelAngleAddZ = 0.1,
      .modelAngleAddRamdomRate = 50,
      .EmissionColor00 = RgbColor{0.02, 0.075, 0.2},
      .EmissionColor01 = RgbColor{0.5, 0.15, 0.0},
      .EmissionColor02 = RgbColor{0.2, 0.2, 0.1},
      .EmissionColor03 = RgbColor{0.0, 0.0, 1.0},
      .EmissionColor04 = RgbColor{0.0, 0.0, 1.0},
  };
  return object;
}

}  // namespace sortie::script
