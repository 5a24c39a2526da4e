// SHIP1001, "Nebiros high": the Empire's standard flagship and the first of its family,
// three times as strong in shield as its siblings. It gives its emission colours itself and
// puts its unit colour into the ambient of material 00.
#include "Resoruces/Script/Ship/EmpireShips.h"

namespace sortie::script {

const ShipDefinition& SHIP1001Record() {
  static const ShipDefinition ship{
      // Basic parameters
      .forceSide = FORCE_02,
      .shipID = 1,
      .shipType = SHIP_TYPE_FLAGSHIP,
      .shipSubType = SHIP_SUB_TYPE_NORMAL,
      .shipLV = 1,
      .shipSubLV = 1,
      .fleetEfficiencyMax = 5,
      .iconTexture = "SHIP_1001.pvr",
      .imageTexture = "SHIP_IMAGE_1001.pvr",
      .lowModelFile = "L_T0001.pod",
      .normalModelFile = "T0001.pod",
      .highModelFile = "T0001.pod",
      .name = "Nebiros high",
      .name_jp = "ネビロス・ハイ",
      .aloneType = 0,

      // Status parameters
      .shield = 3000,
      .firepower = 200,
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
      .MaterialSlot = EmpireMaterialSlots(UNIT_ENEMY_EM_COLOR_0),
      .modelShininess = 16.0,
      .modelRaidus = 280.0,
      .modelAngleAddX = 0.0,
      .modelAngleAddY = 0.0,
      .modelAngleAddZ = 0.0,
      .EmissionColor00 = RgbColor{0.05, 0.15, 0.0},
      .EmissionColor01 = RgbColor{0.02, 0.07, 0.35},
      .EmissionColor02 = RgbColor{0.2, 0.2, 0.1},
      .EmissionColor03 = RgbColor{0.0, 0.0, 0.0},
      .EmissionColor04 = RgbColor{0.0, 0.0, 0.0},

      // Gun batteries
      .BatteryPointMax = 5,
      .BatteryPoint = NebirosHighBatteries(),

      // Lights and thruster glows
      .lensFlarePointMax = 1,
      .lensFlarePoint = NebirosHighLensFlares(0x2064ff64),
      .BurstFlarePointMax = 2,
      .BurstFlarePoint = NebirosHighBurstFlares(0x1064ff64, 0x1064ff64),

      // Information
      .width = 81,
      .height = 44,
      .totalLength = 200,
      .weight = 5800000,
      .accommodation = 280,
  };
  return ship;
}

}  // namespace sortie::script
