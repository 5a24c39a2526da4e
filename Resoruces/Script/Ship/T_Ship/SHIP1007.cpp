// SHIP1007, "Nebiros Γ": the third variant of the attacker.
#include "Resoruces/Script/Ship/EmpireShips.h"

namespace sortie::script {

// Supplies the record of the third Nebiros attacker, built once and then shared by every caller.
// Its status values, models, caption and batteries match those of SHIP1005, so the two fight
// alike. They differ in looks and in the unlock conditions: this one asks for sub level 3 instead
// of 1, and its resource rates are all 1.0, where SHIP1005 has 0.5 for scarce and 1.5 for human
// resources.
const ShipDefinition& SHIP1007Record() {
  // Members not named here, among them atkInterval, the mobility values, the lock-on rates and the
  // flare tables, take the defaults of ShipDefinition. A changed default there therefore alters
  // this ship without any edit here. The attack timing is given through atkIntervalMax alone.
  static const ShipDefinition ship{
      // Basic parameters
      .forceSide = FORCE_02,
      .shipID = 1,
      .shipType = SHIP_TYPE_NORMAL,
      .shipSubType = SHIP_SUB_TYPE_ATTACKER,
      .shipLV = 3,
      .shipSubLV = 3,
      .fleetEfficiencyMax = 5,
      .iconTexture = "SHIP_1007.pvr",
      .imageTexture = "SHIP_IMAGE_1007.pvr",
      .lowModelFile = "L_T0002.pod",
      .normalModelFile = "T0002.pod",
      .highModelFile = "T0002.pod",
      .name = "Nebiros Γ",
      .name_jp = "ネビロス Γ",
      .caption_jp = kNebirosCaption_jp,
      .aloneType = 0,

      // Status parameters
      .shield = 1600,
      .firepower = 400,
      .atkIntervalMax = 200,
      .fireCapacity = 120,
      .attackRange = 20,
      .strikingDistance = 3000,
      .speed = 5,
      .recoveryRate = 0,

      // Model and emission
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
      .modelRaidus = 160.0,
      .modelAngleAddX = 0.0,
      .modelAngleAddY = 0.0,
      .modelAngleAddZ = 0.0,
      .EmissionColor00 = UNIT_ENEMY_EM_COLOR_2,
      .EmissionColor01 = RgbColor{0.5, 0.15, 0.0},
      .EmissionColor02 = RgbColor{0.2, 0.2, 0.1},
      .EmissionColor03 = RgbColor{0.0, 0.0, 1.0},
      .EmissionColor04 = RgbColor{0.0, 0.0, 1.0},

      // Gun batteries
      .BatteryPointMax = 2,
      .BatteryPoint = NebirosBatteries(),

      // Unlock conditions
      .unlockType = SHIP_UNLOCK_CHARGE,
      .unlockMainLV = 3,
      .unlockSubLV = 3,
      .influencePoints = 0,
      .scarceResourcesPointRate = 1.0,
      .mineralResourcesPointRate = 1.0,
      .energyResourcePointRate = 1.0,
      .humanResourcesPointRate = 1.0,
      .honorPointRate = 1.0,
      .onlinePointRate = 1.0,

      // Information
      .width = 76,
      .height = 39,
      .totalLength = 160,
      .weight = 5200000,
      .accommodation = 120,
  };
  // Callers get a const reference to the one record, so none of them can adjust the ship for its
  // own use without making a copy.
  return ship;
}

}  // namespace sortie::script
