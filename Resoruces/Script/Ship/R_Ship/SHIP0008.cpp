// SHIP0008, "Myoenir Type-Ⅳ": the last of the Myoenir family, tied to an achievement.
#include "Resoruces/Script/Ship/FederationShips.h"
#include "Resoruces/Script/Ship/ShipSettings.h"

namespace sortie::script {

// Supplies the strongest of the Myoenir records shown here, built once and then shared. Compared
// with SHIP0006, shield goes from 1300 to 1500, firepower from 120 to 140, torpedoes from 22 to
// 24, and speed and mobility from 85 to 95. It also carries an achievement id, taken from a named
// constant so that the number is not repeated here.
const ShipDefinition& SHIP0008Record() {
  // The closed ways of getting the ship are set together: userUnlock and gachaTarget are FALSE and
  // gachaRate is 0. Records with gachaTarget TRUE, such as SHIP0005, carry a rate of 40, so keep
  // the flag and the rate in step when changing either.
  static const ShipDefinition ship{
      // Basic parameters
      .forceSide = FORCE_01,
      .shipID = 1,
      .shipType = SHIP_TYPE_NORMAL,
      .shipSubType = SHIP_SUB_TYPE_NORMAL,
      .shipLV = 3,
      .shipSubLV = 4,
      .fleetEfficiencyMax = 5,
      .iconTexture = "SHIP_0008.pvr",
      .imageTexture = "SHIP_IMAGE_0008.pvr",
      .lowModelFile = "L_R0002.pod",
      .normalModelFile = "R0002.pod",
      .highModelFile = "R0002.pod",
      .name = "Myoenir Type-Ⅳ",
      .name_jp = "ミョルニル Type-Ⅳ",
      .caption = "",
      .caption_jp = kMyoenirCaption_jp,
      .aloneType = 0,
      .userUnlock = FALSE,
      .gachaTarget = FALSE,
      .gachaRate = 0,
      .unitDollType = UNIT_PLAYER_DOLL,
      .achievementID = kMyoenirTypeIVAchievementID,

      // Status parameters
      .shield = 1500,
      .firepower = 140,
      .atkInterval = 11,
      .fireCapacity = 100,
      .attackRange = 100,
      .strikingDistance = 110,
      .speed = 95,
      .mobilityRoll = 95,
      .mobilityPich = 95,
      .mobilityYaw = 95,
      .mobilitySpeed = 95,
      .lockOnAreaSizeRate = 1.0,
      .torpedoBulletNumMax = 24,
      .burstChargeRate = 1.0,
      .lockonChargeRate = 1.2,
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
      .EmissionColor02 = RgbColor{0.0, 0.0, 1.0},
      .EmissionColor03 = RgbColor{0.0, 0.0, 1.0},
      .EmissionColor04 = RgbColor{0.0, 0.0, 1.0},

      // Gun batteries, slots 01 to 06
      .BatteryPointMax = 7,
      .BatteryPoint = MyoenirBatteries(),

      // Thruster glows
      .BurstFlarePointMax = 2,
      .BurstFlarePoint = MyoenirBurstFlares(),

      // Information
      .width = 63,
      .height = 31,
      .totalLength = 130,
      .weight = 2500000,
      .accommodation = 200,
  };
  // Destructors of other static objects should not rely on this reference, because the record may
  // already be destroyed at program exit.
  return ship;
}

}  // namespace sortie::script
