// SHIP1065, "Attack drone": the swarm of the debug mission's second phase, unmanned drones
// that are quick and fire back but fall to a few hits.
#include "Resoruces/Script/Ship/EmpireShips.h"

namespace sortie::script {

// Produces the record of the attack drone, which handles like SHIP1042 but is much frailer. Speed,
// mobility, attack interval, attack range and striking distance equal those of that ship, while
// shield is 300 instead of 700, firepower 60 instead of 90 and torpedoes 4 instead of 8. Against
// the target drone of SHIP1025 it is twice as fast and has a third of the attack interval. Its
// guns and glow are stated in place, not by family helpers.
const ShipDefinition& SHIP1065Record() {
  // The two guns mirror each other, with -8 and 8 as first argument and the rest equal, so moving
  // one calls for the same change to the other. Their keys, 0 and 1, run up to one below
  // BatteryPointMax. Force, ID, type, sub type, level and sub level equal those of SHIP1042, so
  // these fields do not identify a ship by themselves.
  static const ShipDefinition ship{
      // Basic parameters
      .forceSide = FORCE_02,
      .shipID = 1,
      .shipType = SHIP_TYPE_NORMAL,
      .shipSubType = SHIP_SUB_TYPE_NORMAL,
      .shipLV = 1,
      .shipSubLV = 2,
      .fleetEfficiencyMax = 5,
      .iconTexture = "SHIP_1065.pvr",
      .imageTexture = "SHIP_IMAGE_1065.pvr",
      .lowModelFile = "L_T0065.pod",
      .normalModelFile = "T0065.pod",
      .highModelFile = "T0065.pod",
      .name = "Attack drone",
      .name_jp = "攻撃ドローン",
      .aloneType = 1,

      // Status parameters
      .shield = 300,
      .firepower = 60,
      .atkInterval = 10,
      .fireCapacity = 80,
      .attackRange = 100,
      .strikingDistance = 90,
      .speed = 120,
      .mobilityRoll = 120,
      .mobilityPich = 120,
      .mobilityYaw = 120,
      .mobilitySpeed = 120,
      .lockOnAreaSizeRate = 1.0,
      .lockOnTimeRate = 1.0,
      .torpedoBulletNumMax = 4,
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
      .modelRaidus = 90.0,
      .modelAngleAddX = 0.0,
      .modelAngleAddY = 0.0,
      .modelAngleAddZ = 0.0,
      .EmissionColor00 = UNIT_ENEMY_EM_COLOR_1,
      .EmissionColor01 = RgbColor{0.5, 0.15, 0.0},
      .EmissionColor02 = RgbColor{0.2, 0.2, 0.1},
      .EmissionColor03 = RgbColor{0.0, 0.0, 1.0},
      .EmissionColor04 = RgbColor{0.0, 0.0, 1.0},

      // Gun batteries
      .BatteryPointMax = 2,
      .BatteryPoint = {{0, EmpireGun(-8, 0, -25, -12, SHIP_BEAM_SEGMENT, ONE_SHOT)},
                       {1, EmpireGun(8, 0, -25, -12, SHIP_BEAM_SEGMENT, ONE_SHOT)}},

      // Thruster glows
      .BurstFlarePointMax = 1,
      .BurstFlarePoint = {{0, EmpireGlow(0, 0, 35, 110, 0x30ff4010, 0x20ff4010)}},

      // Information
      .width = 26,
      .height = 10,
      .totalLength = 50,
      .weight = 250000,
      .accommodation = 0,
  };
  // A swarm needs no more than this one record, since it carries design values and no current
  // shield or position.
  return ship;
}

}  // namespace sortie::script
