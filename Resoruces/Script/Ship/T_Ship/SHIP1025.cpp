// SHIP1025, "Target drone": the debug mission's first targets, unmanned drones that circle
// slowly and are easy to lock on to and destroy.
#include "Resoruces/Script/Ship/EmpireShips.h"

namespace sortie::script {

// Creates the record of the target drone, which has no family helpers and states its one gun and
// one glow in place. Low values make it an easy mark: speed and mobility are 60, the attack
// interval is 30, and there are no torpedoes. The lock-on area rate of 1.2 is above the 1.0 of
// SHIP1065, the attack drone. Crew is 0 and aloneType is 1, as in that other drone.
const ShipDefinition& SHIP1025Record() {
  // Both tables hold a single entry with key 0, which matches their counts of 1; a second gun
  // would take key 1 and raise BatteryPointMax to 2. The third argument is -30 for the gun and 40
  // for the glow, which puts them on opposite sides of the origin. No lens flare members are
  // named, so those keep their defaults.
  static const ShipDefinition ship{
      // Basic parameters
      .forceSide = FORCE_02,
      .shipID = 1,
      .shipType = SHIP_TYPE_NORMAL,
      .shipSubType = SHIP_SUB_TYPE_NORMAL,
      .shipLV = 1,
      .shipSubLV = 1,
      .fleetEfficiencyMax = 5,
      .iconTexture = "SHIP_1025.pvr",
      .imageTexture = "SHIP_IMAGE_1025.pvr",
      .lowModelFile = "L_T0025.pod",
      .normalModelFile = "T0025.pod",
      .highModelFile = "T0025.pod",
      .name = "Target drone",
      .name_jp = "標的ドローン",
      .aloneType = 1,

      // Status parameters
      .shield = 400,
      .firepower = 30,
      .atkInterval = 30,
      .fireCapacity = 50,
      .attackRange = 60,
      .strikingDistance = 80,
      .speed = 60,
      .mobilityRoll = 60,
      .mobilityPich = 60,
      .mobilityYaw = 60,
      .mobilitySpeed = 60,
      .lockOnAreaSizeRate = 1.2,
      .lockOnTimeRate = 1.0,
      .torpedoBulletNumMax = 0,
      .burstChargeRate = 0.5,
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
      .EmissionColor00 = UNIT_ENEMY_EM_COLOR_0,
      .EmissionColor01 = RgbColor{0.5, 0.15, 0.0},
      .EmissionColor02 = RgbColor{0.2, 0.2, 0.1},
      .EmissionColor03 = RgbColor{0.0, 0.0, 0.0},
      .EmissionColor04 = RgbColor{0.0, 0.0, 0.0},

      // Gun batteries
      .BatteryPointMax = 1,
      .BatteryPoint = {{0, EmpireGun(0, 0, -30, -12, SHIP_BEAM_SEGMENT, ONE_SHOT)}},

      // Thruster glows
      .BurstFlarePointMax = 1,
      .BurstFlarePoint = {{0, EmpireGlow(0, 0, 40, 120, 0x1064ff64, 0x1064ff64)}},

      // Information
      .width = 30,
      .height = 12,
      .totalLength = 60,
      .weight = 300000,
      .accommodation = 0,
  };
  // The drones of a mission can share this one record, because it is const and holds no state of a
  // single ship.
  return ship;
}

}  // namespace sortie::script
