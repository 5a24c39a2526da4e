// SHIP0004, "Ascalon Type-Ⅳ": the last of the Ascalon family; level 2, sub-level 1.
#include "Resoruces/Script/Ship/FederationShips.h"

namespace sortie::script {

// Describes a stronger relative of SHIP0001 that reuses its model files, caption, batteries and
// burst flares, so an edit to those shared helpers reaches both ships. Shield and firepower are 30
// percent higher, 1300 and 130 against 1000 and 100, and the torpedo count goes from 20 to 23,
// while speed and mobility stay equal. The record is built on the first call and shared
// afterwards.
const ShipDefinition& SHIP0004Record() {
  // No AI rates, unlock points, class change or unlock mission are named here, so those fields
  // keep whatever defaults ShipDefinition gives them. A change to those defaults therefore alters
  // this ship but not SHIP0001, which spells them out.
  static const ShipDefinition ship{
      // Basic parameters
      .forceSide = FORCE_01,
      .shipID = 1,
      .shipType = SHIP_TYPE_FLAGSHIP,
      .shipSubType = SHIP_SUB_TYPE_NORMAL,
      .shipLV = 2,
      .shipSubLV = 1,
      .fleetEfficiencyMax = 5,
      .iconTexture = "SHIP_0004.pvr",
      .imageTexture = "SHIP_IMAGE_0004.pvr",
      .lowModelFile = "L_R0001.pod",
      .normalModelFile = "R0001.pod",
      .highModelFile = "R0001.pod",
      .name = "Ascalon Type-Ⅳ",
      .name_jp = "アスカロン Type-Ⅳ",
      .caption = "",
      .caption_jp = kAscalonCaption_jp,
      .aloneType = 0,
      .userUnlock = FALSE,
      .gachaTarget = FALSE,
      .gachaRate = 0,
      .unitDollType = UNIT_PLAYER_DOLL,

      // Status parameters
      .shield = 1300,
      .firepower = 130,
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
      .lockOnTimeRate = 1.0,
      .torpedoBulletNumMax = 23,
      .burstChargeRate = 1.0,
      .lockonChargeRate = 1.0,
      .recoveryRate = 0,

      // Model and emission
      .MaterialSlot = FederationMaterialSlots(),
      .modelShininess = 16.0,
      .modelRaidus = 160.0,
      .modelAngleAddX = 0.0,
      .modelAngleAddY = 0.0,
      .modelAngleAddZ = 0.0,
      .EmissionColor00 = UNIT_EM_COLOR_3,
      .EmissionColor01 = RgbColor{0.5, 0.15, 0.0},
      .EmissionColor02 = RgbColor{0.2, 0.2, 0.1},
      .EmissionColor03 = RgbColor{0.0, 0.0, 1.0},
      .EmissionColor04 = RgbColor{0.0, 0.0, 1.0},

      // Gun batteries, slots 01 to 06
      .BatteryPointMax = 7,
      .BatteryPoint = AscalonBatteries(),

      // Thruster glows
      .BurstFlarePointMax = 4,
      .BurstFlarePoint = AscalonBurstFlares(),

      // Information
      .width = 71,
      .height = 34,
      .totalLength = 150,
      .weight = 2700000,
      .accommodation = 320,
  };
  // Bind the result to a const reference; a plain auto variable would copy the whole record.
  return ship;
}

}  // namespace sortie::script
