// SHIP0037, "Glitnir": the Federation space fortress of the Velga sector that the fortress
// escort missions defend. A single type without variants; it does not move, so it has no
// thrusters, and its shields are those of a fortress.
#include "Resoruces/Script/Ship/FederationShips.h"

namespace sortie::script {

const ShipDefinition& SHIP0037Record() {
  static const ShipDefinition ship{
      // Basic parameters
      .forceSide = FORCE_01,
      .shipID = 1,
      .shipType = SHIP_TYPE_NORMAL,
      .shipSubType = SHIP_SUB_TYPE_NORMAL,
      .shipLV = 3,
      .shipSubLV = 1,
      .fleetEfficiencyMax = 5,
      .iconTexture = "SHIP_0037.pvr",
      .imageTexture = "SHIP_IMAGE_0037.pvr",
      .lowModelFile = "L_R0037.pod",
      .normalModelFile = "R0037.pod",
      .highModelFile = "R0037.pod",
      .name = "Glitnir",
      .name_jp = "グリトニル",
      .caption = "",
      .caption_jp = kGlitnirCaption_jp,
      .aloneType = 1,
      .userUnlock = FALSE,
      .gachaTarget = FALSE,
      .gachaRate = 0,
      .unitDollType = UNIT_PLAYER_DOLL,

      // Status parameters
      .shield = 30000,
      .firepower = 150,
      .atkInterval = 20,
      .fireCapacity = 200,
      .attackRange = 180,
      .strikingDistance = 150,
      .speed = 0,
      .mobilityRoll = 0,
      .mobilityPich = 0,
      .mobilityYaw = 0,
      .mobilitySpeed = 0,
      .lockOnAreaSizeRate = 1.0,
      .torpedoBulletNumMax = 0,
      .burstChargeRate = 0.0,
      .lockonChargeRate = 1.0,
      .recoveryRate = 0,

      // Model and emission
      .MaterialSlot = FederationMaterialSlots(),
      .modelShininess = 16.0,
      .modelRaidus = 1200.0,
      .modelAngleAddX = 0.0,
      .modelAngleAddY = 0.0,
      .modelAngleAddZ = 0.0,
      .EmissionColor00 = UNIT_EM_COLOR_0,
      .EmissionColor01 = RgbColor{0.5, 0.15, 0.0},
      .EmissionColor02 = RgbColor{0.2, 0.2, 0.1},
      .EmissionColor03 = RgbColor{0.0, 0.0, 1.0},
      .EmissionColor04 = RgbColor{0.0, 0.0, 1.0},

      // Gun batteries, slots 01 to 08
      .BatteryPointMax = 9,
      .BatteryPoint = GlitnirBatteries(),

      // Information
      .width = 2200,
      .height = 900,
      .totalLength = 2400,
      .weight = 980000000,
      .accommodation = 12000,
  };
  return ship;
}

}  // namespace sortie::script
