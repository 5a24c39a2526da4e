// SHIP0006, "Myoenir Type-Ⅱ": the Myoenir after its first class change.
#include "Resoruces/Script/Ship/FederationShips.h"

namespace sortie::script {

// Holds the upgraded form of SHIP0005 in one lazily built record that shares the model files,
// caption and burst flares of that ship. Shield rises from 1200 to 1300 and the speed and mobility
// values from 80 to 85, while firepower and torpedo count are unchanged. It has fewer battery
// slots than SHIP0005, 01 to 06 instead of 01 to 08, so its bound is 7.
const ShipDefinition& SHIP0006Record() {
  // If several threads make the first call together, one runs the initializer and the others wait
  // for it, so no caller sees a half-filled record. Should a helper throw, the record stays
  // unbuilt and the next call tries again.
  static const ShipDefinition ship{
      // Basic parameters
      .forceSide = FORCE_01,
      .shipID = 1,
      .shipType = SHIP_TYPE_NORMAL,
      .shipSubType = SHIP_SUB_TYPE_NORMAL,
      .shipLV = 2,
      .shipSubLV = 2,
      .fleetEfficiencyMax = 5,
      .iconTexture = "SHIP_0006.pvr",
      .imageTexture = "SHIP_IMAGE_0006.pvr",
      .lowModelFile = "L_R0002.pod",
      .normalModelFile = "R0002.pod",
      .highModelFile = "R0002.pod",
      .name = "Myoenir Type-Ⅱ",
      .name_jp = "ミョルニル Type-Ⅱ",
      .caption = "",
      .caption_jp = kMyoenirCaption_jp,
      .aloneType = 0,
      .userUnlock = FALSE,
      .gachaTarget = FALSE,
      .gachaRate = 0,
      .unitDollType = UNIT_PLAYER_DOLL,

      // Status parameters
      .shield = 1300,
      .firepower = 120,
      .atkInterval = 11,
      .fireCapacity = 100,
      .attackRange = 100,
      .strikingDistance = 110,
      .speed = 85,
      .mobilityRoll = 85,
      .mobilityPich = 85,
      .mobilityYaw = 85,
      .mobilitySpeed = 85,
      .lockOnAreaSizeRate = 1.0,
      .torpedoBulletNumMax = 22,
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
      .EmissionColor00 = UNIT_EM_COLOR_1,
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

      // Acquisition and class change
      .changeClassSol = 3,

      // Information
      .width = 63,
      .height = 31,
      .totalLength = 130,
      .weight = 2500000,
      .accommodation = 200,
  };
  // The record is const once built, so later readers need no lock of their own.
  return ship;
}

}  // namespace sortie::script
