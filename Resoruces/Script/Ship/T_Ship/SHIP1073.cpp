// SHIP1073, "Runner drone": the debug mission's moving targets, unmanned drones that run for
// an area at high speed, sturdier than the others and hard to lock on to.
#include "Resoruces/Script/Ship/EmpireShips.h"

namespace sortie::script {

// The first call builds the record and later calls return that same object, so callers share one
// ship and cannot alter it through the const reference.
const ShipDefinition& SHIP1073Record() {
  // Designated initialisers must follow the order in which ShipDefinition declares its members, so
  // a new field goes at its declared place, not simply at the end. The counts are written by hand
  // beside the lists they describe: BatteryPointMax is 1 for the single gun under key 0, and
  // BurstFlarePointMax is 2 for the glows under keys 0 and 1. Change a list and its count
  // together. The glows mirror each other, at -10 and 10 with all other arguments equal, so moving
  // one alone breaks the symmetry.
  static const ShipDefinition ship{
      // Basic parameters
      .forceSide = FORCE_02,
      .shipID = 1,
      .shipType = SHIP_TYPE_NORMAL,
      .shipSubType = SHIP_SUB_TYPE_NORMAL,
      .shipLV = 1,
      .shipSubLV = 3,
      .fleetEfficiencyMax = 5,
      .iconTexture = "SHIP_1073.pvr",
      .imageTexture = "SHIP_IMAGE_1073.pvr",
      .lowModelFile = "L_T0073.pod",
      .normalModelFile = "T0073.pod",
      .highModelFile = "T0073.pod",
      .name = "Runner drone",
      .name_jp = "機動ドローン",
      .aloneType = 1,

      // Status parameters
      .shield = 1200,
      .firepower = 50,
      .atkInterval = 20,
      .fireCapacity = 60,
      .attackRange = 60,
      .strikingDistance = 80,
      .speed = 140,
      .mobilityRoll = 110,
      .mobilityPich = 110,
      .mobilityYaw = 110,
      .mobilitySpeed = 110,
      .lockOnAreaSizeRate = 0.8,
      .lockOnTimeRate = 1.2,
      .torpedoBulletNumMax = 0,
      .burstChargeRate = 1.0,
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
      .modelShininess = 8.0,
      .modelRaidus = 100.0,
      .modelAngleAddX = 0.0,
      .modelAngleAddY = 0.0,
      .modelAngleAddZ = 0.0,
      .EmissionColor00 = UNIT_ENEMY_EM_COLOR_2,
      .EmissionColor01 = RgbColor{0.5, 0.15, 0.0},
      .EmissionColor02 = RgbColor{0.2, 0.2, 0.1},
      .EmissionColor03 = RgbColor{0.0, 0.0, 1.0},
      .EmissionColor04 = RgbColor{0.0, 0.0, 1.0},

      // Gun batteries
      .BatteryPointMax = 1,
      .BatteryPoint = {{0, EmpireGun(0, 0, -30, -12, SHIP_BEAM_SEGMENT, ONE_SHOT)}},

      // Thruster glows
      .BurstFlarePointMax = 2,
      .BurstFlarePoint = {{0, EmpireGlow(-10, 0, 45, 120, 0x30ff1040, 0x10ff1040)},
                          {1, EmpireGlow(10, 0, 45, 120, 0x30ff1040, 0x10ff1040)}},

      // Information
      .width = 34,
      .height = 14,
      .totalLength = 70,
      .weight = 400000,
      .accommodation = 0,
  };
  // The static outlives the call, so the returned reference stays valid and the caller has nothing
  // to free.
  return ship;
}

}  // namespace sortie::script
