// SHIP1038, "Sabnock β": the second variant of its family, for mission level 2.
#include "Resoruces/Script/Ship/EmpireShips.h"

namespace sortie::script {

// Describes the second Sabnock, a huge armed target that does not move. Speed and all mobility
// values are 0, and so are the burst charge rate and the torpedo count, so its threat comes from
// eight batteries and its staying power from a shield of 24000, against 10000 for the flagship
// SHIP1009. The record is assembled on the first call from these values and the family's battery
// and lens flare helpers.
const ShipDefinition& SHIP1038Record() {
  // The zeros are written out instead of being left to defaults, so the ship stays still even if a
  // default in ShipDefinition changes. The burst flare members are left out, in keeping with a
  // burst rate of 0.0. A variant that should move needs speed, mobility and a glow table together.
  static const ShipDefinition ship{
      // Basic parameters
      .forceSide = FORCE_02,
      .shipID = 1,
      .shipType = SHIP_TYPE_NORMAL,
      .shipSubType = SHIP_SUB_TYPE_NORMAL,
      .shipLV = 4,
      .shipSubLV = 2,
      .fleetEfficiencyMax = 5,
      .iconTexture = "SHIP_1038.pvr",
      .imageTexture = "SHIP_IMAGE_1038.pvr",
      .lowModelFile = "L_T0037.pod",
      .normalModelFile = "T0037.pod",
      .highModelFile = "T0037.pod",
      .name = "Sabnock β",
      .name_jp = "サブナック β",
      .aloneType = 0,

      // Status parameters
      .shield = 24000,
      .firepower = 220,
      .atkInterval = 15,
      .fireCapacity = 200,
      .attackRange = 180,
      .strikingDistance = 200,
      .speed = 0,
      .mobilityRoll = 0,
      .mobilityPich = 0,
      .mobilityYaw = 0,
      .mobilitySpeed = 0,
      .lockOnAreaSizeRate = 1.0,
      .lockOnTimeRate = 1.0,
      .torpedoBulletNumMax = 0,
      .burstChargeRate = 0.0,
      .lockonChargeRate = 1.0,
      .recoveryRate = 0,

      // Model and emission
      .modelAmbientR = 1.0,
      .modelAmbientG = 1.0,
      .modelAmbientB = 1.0,
      .modelDiffuseR = 1.0,
      .modelDiffuseG = 1.0,
      .modelDiffuseB = 1.0,
      .modelSpecularR = 1.0,
      .modelSpecularG = 1.0,
      .modelSpecularB = 1.0,
      .modelShininess = 16.0,
      .modelRaidus = 1000.0,
      .modelAngleAddX = 0.0,
      .modelAngleAddY = 0.0,
      .modelAngleAddZ = 0.0,
      .EmissionColor00 = UNIT_ENEMY_EM_COLOR_1,
      .EmissionColor01 = RgbColor{0.5, 0.15, 0.0},
      .EmissionColor02 = RgbColor{0.2, 0.2, 0.1},
      .EmissionColor03 = RgbColor{0.0, 0.0, 1.0},
      .EmissionColor04 = RgbColor{0.0, 0.0, 1.0},

      // Gun batteries
      .BatteryPointMax = 8,
      .BatteryPoint = SabnockBatteries(),

      // Lights
      .lensFlarePointMax = 2,
      .lensFlarePoint = SabnockLensFlares(0x30ff4010),

      // Information
      .width = 1800,
      .height = 760,
      .totalLength = 2000,
      .weight = 860000000,
      .accommodation = 9000,
  };
  // The reference refers to static storage, so it never dangles while the program is running
  // normally.
  return ship;
}

}  // namespace sortie::script
