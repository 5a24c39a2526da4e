// SHIP1003, "Nebiros high Γ": the third Nebiros high, drawn as one darker material.
#include "Resoruces/Script/Ship/EmpireShips.h"

namespace sortie::script {

// Builds the data record of the third Nebiros high and hands out one shared, read-only copy. It
// loads the same model files and calls the same battery and flare helpers as SHIP1001, so a change
// to those helpers reaches both ships. What sets it apart is weaker status values, its own
// material and emission colours, and other arguments to the flare helpers. Shield is 1000 against
// 3000 there, and firepower 100 against 200.
const ShipDefinition& SHIP1003Record() {
  // Designated initialisers must keep the order in which ShipDefinition declares its members, or
  // the record does not compile. The material is given as nine separate values instead of a
  // MaterialSlot: ambient and diffuse are halved to 0.5 while specular stays at 1.0, which darkens
  // the body but keeps full highlights.
  static const ShipDefinition ship{
      // Basic parameters
      .forceSide = FORCE_02,
      .shipID = 1,
      .shipType = SHIP_TYPE_FLAGSHIP,
      .shipSubType = SHIP_SUB_TYPE_NORMAL,
      .shipLV = 1,
      .shipSubLV = 3,
      .fleetEfficiencyMax = 5,
      .iconTexture = "SHIP_1003.pvr",
      .imageTexture = "SHIP_IMAGE_1003.pvr",
      .lowModelFile = "L_T0001.pod",
      .normalModelFile = "T0001.pod",
      .highModelFile = "T0001.pod",
      .name = "Nebiros high Γ",
      .name_jp = "ネビロス・ハイ Γ",
      .aloneType = 0,

      // Status parameters
      .shield = 1000,
      .firepower = 100,
      .atkInterval = 12,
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
      .torpedoBulletNumMax = 12,
      .burstChargeRate = 1.0,
      .lockonChargeRate = 1.0,
      .recoveryRate = 0,

      // Model and emission
      .modelAmbientR = 0.5,
      .modelAmbientG = 0.5,
      .modelAmbientB = 0.5,
      .modelDiffuseR = 0.5,
      .modelDiffuseG = 0.5,
      .modelDiffuseB = 0.5,
      .modelSpecularR = 1.0,
      .modelSpecularG = 1.0,
      .modelSpecularB = 1.0,
      .modelShininess = 8.0,
      .modelRaidus = 200.0,
      .modelAngleAddX = 0.0,
      .modelAngleAddY = 0.0,
      .modelAngleAddZ = 0.0,
      .EmissionColor00 = UNIT_ENEMY_EM_COLOR_2,
      .EmissionColor01 = RgbColor{0.5, 0.15, 0.0},
      .EmissionColor02 = RgbColor{0.2, 0.2, 0.1},
      .EmissionColor03 = RgbColor{0.0, 0.0, 0.0},
      .EmissionColor04 = RgbColor{0.0, 0.0, 0.0},

      // Gun batteries
      .BatteryPointMax = 5,
      .BatteryPoint = NebirosHighBatteries(),

      // Lights and thruster glows
      .lensFlarePointMax = 1,
      .lensFlarePoint = NebirosHighLensFlares(0x30ff1040),
      .BurstFlarePointMax = 2,
      .BurstFlarePoint = NebirosHighBurstFlares(0x30ff1040, 0x10ff1040),

      // Information
      .width = 81,
      .height = 44,
      .totalLength = 200,
      .weight = 5800000,
      .accommodation = 280,
  };
  // The record is static, so this reference stays valid after the call and later calls return the
  // same object.
  return ship;
}

}  // namespace sortie::script
