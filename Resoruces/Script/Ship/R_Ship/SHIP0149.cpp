// SHIP0149, "Gram": the Federation frontier escort that sails with the player in mission 2-4
// and is escorted in mission 2-5. A single type without variants: a small, handy warship
// with the Federation gun layout.
#include "Resoruces/Script/Ship/FederationShips.h"

namespace sortie::script {

const ShipDefinition& SHIP0149Record() {
  static const ShipDefinition ship{
      // Basic parameters
      .forceSide = FORCE_01,
      .shipID = 1,
      .shipType = SHIP_TYPE_NORMAL,
      .shipSubType = SHIP_SUB_TYPE_NORMAL,
      .shipLV = 2,
      .shipSubLV = 1,
      .fleetEfficiencyMax = 5,
      .iconTexture = "SHIP_0149.pvr",
      .imageTexture = "SHIP_IMAGE_0149.pvr",
      .lowModelFile = "L_R0149.pod",
      .normalModelFile = "R0149.pod",
      .highModelFile = "R0149.pod",
      .name = "Gram",
      .name_jp = "グラム",
      .caption = "",
      .caption_jp = kGramCaption_jp,
      .aloneType = 1,
      .userUnlock = FALSE,
      .gachaTarget = FALSE,
      .gachaRate = 0,
      .unitDollType = UNIT_PLAYER_DOLL,

      // Status parameters
      .shield = 1400,
      .firepower = 110,
      .atkInterval = 10,
      .fireCapacity = 100,
      .attackRange = 100,
      .strikingDistance = 100,
      .speed = 100,
      .mobilityRoll = 100,
      .mobilityPich = 100,
      .mobilityYaw = 100,
      .mobilitySpeed = 100,
      .lockOnAreaSizeRate = 1.0,
      .torpedoBulletNumMax = 16,
      .burstChargeRate = 1.0,
      .lockonChargeRate = 1.0,
      .recoveryRate = 0,

      // Model and emission
      .MaterialSlot = FederationMaterialSlots(),
      .modelShininess = 16.0,
      .modelRaidus = 140.0,
      .modelAngleAddX = 0.0,
      .modelAngleAddY = 0.0,
      .modelAngleAddZ = 0.0,
      .EmissionColor00 = UNIT_EM_COLOR_0,
      .EmissionColor01 = RgbColor{0.5, 0.15, 0.0},
      .EmissionColor02 = RgbColor{0.2, 0.2, 0.1},
      .EmissionColor03 = RgbColor{0.0, 0.0, 1.0},
      .EmissionColor04 = RgbColor{0.0, 0.0, 1.0},

      // Gun batteries, slots 01 to 06
      .BatteryPointMax = 7,
      .BatteryPoint = GramBatteries(),

      // Thruster glows
      .BurstFlarePointMax = 2,
      .BurstFlarePoint = GramBurstFlares(),

      // Information
      .width = 48,
      .height = 22,
      .totalLength = 120,
      .weight = 1800000,
      .accommodation = 140,
  };
  return ship;
}

}  // namespace sortie::script
