// SHIP0010, "Tyrfing Type-Ⅱ": the Tyrfing after its first class change.
#include "Resoruces/Script/Ship/FederationShips.h"

namespace sortie::script {

// Keeps a fast, lighter-hitting ship in one record that is built on first use. Against SHIP0006 it
// trades firepower, 100 instead of 120, and shield, 1200 instead of 1300, for a speed of 110
// instead of 85 and an attack interval of 8 instead of 11. Its batteries and burst flares come
// from helpers of its own family, but the material slots come from the helper that the other
// Federation records use too.
const ShipDefinition& SHIP0010Record() {
  // Only changeClassSol is given from the acquisition group; the unlock points and the unlock
  // mission are left to the defaults of ShipDefinition.
  static const ShipDefinition ship{
      // Basic parameters
      .forceSide = FORCE_01,
      .shipID = 1,
      .shipType = SHIP_TYPE_NORMAL,
      .shipSubType = SHIP_SUB_TYPE_NORMAL,
      .shipLV = 2,
      .shipSubLV = 2,
      .fleetEfficiencyMax = 5,
      .iconTexture = "SHIP_0010.pvr",
      .imageTexture = "SHIP_IMAGE_0010.pvr",
      .lowModelFile = "L_R0003.pod",
      .normalModelFile = "R0003.pod",
      .highModelFile = "R0003.pod",
      .name = "Tyrfing Type-Ⅱ",
      .name_jp = "ティルヴィング Type-Ⅱ",
      .caption = "",
      .caption_jp = kTyrfingCaption_jp,
      .aloneType = 0,
      .userUnlock = FALSE,
      .gachaTarget = FALSE,
      .gachaRate = 0,
      .unitDollType = UNIT_PLAYER_DOLL,

      // Status parameters
      .shield = 1200,
      .firepower = 100,
      .atkInterval = 8,
      .fireCapacity = 90,
      .attackRange = 100,
      .strikingDistance = 100,
      .speed = 110,
      .mobilityRoll = 110,
      .mobilityPich = 110,
      .mobilityYaw = 110,
      .mobilitySpeed = 110,
      .lockOnAreaSizeRate = 0.8,
      .torpedoBulletNumMax = 20,
      .burstChargeRate = 1.3,
      .lockonChargeRate = 0.8,
      .recoveryRate = 0,

      // Model and emission
      .MaterialSlot = FederationMaterialSlots(),
      .modelShininess = 16.0,
      .modelRaidus = 160.0,
      .modelAngleAddX = 0.0,
      .modelAngleAddY = 0.0,
      .modelAngleAddZ = 0.0,
      .EmissionColor00 = UNIT_EM_COLOR_1,
      .EmissionColor01 = RgbColor{0.5, 0.15, 0.0},
      .EmissionColor02 = RgbColor{0.2, 0.2, 0.1},
      .EmissionColor03 = RgbColor{0.0, 0.0, 1.0},
      .EmissionColor04 = RgbColor{0.0, 0.0, 1.0},

      // Gun batteries, slots 01 to 06
      .BatteryPointMax = 7,
      .BatteryPoint = TyrfingBatteries(),

      // Thruster glows
      .BurstFlarePointMax = 2,
      .BurstFlarePoint = TyrfingBurstFlares(),

      // Acquisition and class change
      .changeClassSol = 3,

      // Information
      .width = 72,
      .height = 24,
      .totalLength = 160,
      .weight = 3200000,
      .accommodation = 180,
  };
  // Code that needs a modified ship must copy the record first; the object itself is const, so
  // writing to it through a cast is undefined behaviour.
  return ship;
}

}  // namespace sortie::script
