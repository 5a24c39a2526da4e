// SHIP0021, "Saehrimnir": the Federation supply ship that missions of mission level 1
// escort (and the debug mission keeps at hand): slow and lightly armed, with sturdy shields
// and a recovery rate that restores its fleet.
#include "Resoruces/Script/Ship/FederationShips.h"

namespace sortie::script {

const ShipDefinition& SHIP0021Record() {
  static const ShipDefinition ship{
      // Basic parameters
      .forceSide = FORCE_01,
      .shipID = 1,
      .shipType = SHIP_TYPE_NORMAL,
      .shipSubType = SHIP_SUB_TYPE_NORMAL,
      .shipLV = 1,
      .shipSubLV = 1,
      .fleetEfficiencyMax = 5,
      .iconTexture = "SHIP_0021.pvr",
      .imageTexture = "SHIP_IMAGE_0021.pvr",
      .lowModelFile = "L_R0021.pod",
      .normalModelFile = "R0021.pod",
      .highModelFile = "R0021.pod",
      .name = "Saehrimnir",
      .name_jp = "セーフリムニル",
      .caption = "",
      .caption_jp = kSaehrimnirCaption_jp,
      .aloneType = 0,
      .userUnlock = FALSE,
      .gachaTarget = FALSE,
      .gachaRate = 0,
      .unitDollType = UNIT_PLAYER_DOLL,

      // Status parameters
      .shield = 1500,
      .firepower = 40,
      .atkInterval = 14,
      .fireCapacity = 60,
      .attackRange = 100,
      .strikingDistance = 80,
      .speed = 70,
      .mobilityRoll = 60,
      .mobilityPich = 60,
      .mobilityYaw = 60,
      .mobilitySpeed = 60,
      .lockOnAreaSizeRate = 1.0,
      .torpedoBulletNumMax = 0,
      .burstChargeRate = 0.5,
      .lockonChargeRate = 1.0,
      .recoveryRate = 10,

      // Model and emission
      .MaterialSlot = FederationMaterialSlots(),
      .modelShininess = 16.0,
      .modelRaidus = 220.0,
      .modelAngleAddX = 0.0,
      .modelAngleAddY = 0.0,
      .modelAngleAddZ = 0.0,
      .EmissionColor00 = UNIT_EM_COLOR_0,
      .EmissionColor01 = RgbColor{0.5, 0.15, 0.0},
      .EmissionColor02 = RgbColor{0.2, 0.2, 0.1},
      .EmissionColor03 = RgbColor{0.0, 0.0, 1.0},
      .EmissionColor04 = RgbColor{0.0, 0.0, 1.0},

      // Gun batteries, slots 01 and 02
      .BatteryPointMax = 3,
      .BatteryPoint = SaehrimnirBatteries(),

      // Thruster glows
      .BurstFlarePointMax = 2,
      .BurstFlarePoint = SaehrimnirBurstFlares(),

      // Information
      .width = 58,
      .height = 40,
      .totalLength = 180,
      .weight = 4100000,
      .accommodation = 90,
  };
  return ship;
}

}  // namespace sortie::script
