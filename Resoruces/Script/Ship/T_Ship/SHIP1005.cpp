// SHIP1005, "Nebiros": the Empire's attacker, an almost stationary gun platform with a
// long reach and a narrow field of fire. It has no manoeuvrability, lock-on, torpedo or
// burst values and no flares; it fires at its maximum attack interval.
#include "Resoruces/Script/Ship/EmpireShips.h"

namespace sortie::script {

const ShipDefinition& SHIP1005Record() {
  static const ShipDefinition ship{
      // Basic parameters
      .forceSide = FORCE_02,
      .shipID = 1,
      .shipType = SHIP_TYPE_NORMAL,
      .shipSubType = SHIP_SUB_TYPE_ATTACKER,
      .shipLV = 3,
      .shipSubLV = 1,
      .fleetEfficiencyMax = 5,
      .iconTexture = "SHIP_1005.pvr",
      .imageTexture = "SHIP_IMAGE_1005.pvr",
      .lowModelFile = "L_T0002.pod",
      .normalModelFile = "T0002.pod",
      .highModelFile = "T0002.pod",
      .name = "Nebiros",
      .name_jp = "ネビロス",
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
      .MaterialSlot = EmpireMaterialSlots(),
      .modelShininess = 16.0,
      .modelRaidus = 160.0,
      .modelAngleAddX = 0.0,
      .modelAngleAddY = 0.0,
      .modelAngleAddZ = 0.0,
      .EmissionColor00 = UNIT_ENEMY_EM_COLOR_0,
      .EmissionColor01 = RgbColor{0.5, 0.15, 0.0},
      .EmissionColor02 = RgbColor{0.2, 0.2, 0.1},
      .EmissionColor03 = RgbColor{0.0, 0.0, 0.0},
      .EmissionColor04 = RgbColor{0.0, 0.0, 0.0},

      // Gun batteries
      .BatteryPointMax = 2,
      .BatteryPoint = NebirosBatteries(),

      // Unlock conditions
      .unlockType = SHIP_UNLOCK_CHARGE,
      .unlockMainLV = 3,
      .unlockSubLV = 1,
      .influencePoints = 0,
      .scarceResourcesPointRate = 0.5,
      .mineralResourcesPointRate = 1.0,
      .energyResourcePointRate = 1.0,
      .humanResourcesPointRate = 1.5,
      .honorPointRate = 1.0,
      .onlinePointRate = 1.0,

      // Information
      .width = 76,
      .height = 39,
      .totalLength = 160,
      .weight = 5200000,
      .accommodation = 120,
  };
  return ship;
}

}  // namespace sortie::script
