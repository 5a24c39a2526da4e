// SHIP1021, "Marchosias": the Empire's heavy cruiser, the first of its family; it leads
// the target groups of the frontier fleet and Velga sector missions.
#include "Resoruces/Script/Ship/EmpireShips.h"

namespace sortie::script {

// Defines the base record of the Marchosias family and returns it by reference. The shape of the
// ship comes from three family helpers that SHIP1023 also calls, so its guns and flares are
// changed there and not in this function. Compared with the Nebiros high of SHIP1001 it gives up
// speed and mobility, 90 against 100, for a longer striking distance, 120 against 100, and two
// more torpedoes, 14 against 12.
const ShipDefinition& SHIP1021Record() {
  // BatteryPointMax and the two flare counts are written by hand next to tables that come from
  // helpers. Nothing here ties a count to its table, so adding a gun to MarchosiasBatteries()
  // means checking the 5 in this record and in SHIP1023 too.
  static const ShipDefinition ship{
      // Basic parameters
      .forceSide = FORCE_02,
      .shipID = 1,
      .shipType = SHIP_TYPE_FLAGSHIP,
      .shipSubType = SHIP_SUB_TYPE_NORMAL,
      .shipLV = 2,
      .shipSubLV = 1,
      .fleetEfficiencyMax = 5,
      .iconTexture = "SHIP_1021.pvr",
      .imageTexture = "SHIP_IMAGE_1021.pvr",
      .lowModelFile = "L_T0021.pod",
      .normalModelFile = "T0021.pod",
      .highModelFile = "T0021.pod",
      .name = "Marchosias",
      .name_jp = "マルコシアス",
      .aloneType = 0,

      // Status parameters
      .shield = 2500,
      .firepower = 180,
      .atkInterval = 12,
      .fireCapacity = 110,
      .attackRange = 100,
      .strikingDistance = 120,
      .speed = 90,
      .mobilityRoll = 90,
      .mobilityPich = 90,
      .mobilityYaw = 90,
      .mobilitySpeed = 90,
      .lockOnAreaSizeRate = 1.0,
      .lockOnTimeRate = 1.0,
      .torpedoBulletNumMax = 14,
      .burstChargeRate = 1.0,
      .lockonChargeRate = 1.0,
      .recoveryRate = 0,

      // Model and emission
      .MaterialSlot = EmpireMaterialSlots(),
      .modelShininess = 16.0,
      .modelRaidus = 300.0,
      .modelAngleAddX = 0.0,
      .modelAngleAddY = 0.0,
      .modelAngleAddZ = 0.0,
      .EmissionColor00 = UNIT_ENEMY_EM_COLOR_0,
      .EmissionColor01 = RgbColor{0.5, 0.15, 0.0},
      .EmissionColor02 = RgbColor{0.2, 0.2, 0.1},
      .EmissionColor03 = RgbColor{0.0, 0.0, 0.0},
      .EmissionColor04 = RgbColor{0.0, 0.0, 0.0},

      // Gun batteries
      .BatteryPointMax = 5,
      .BatteryPoint = MarchosiasBatteries(),

      // Lights and thruster glows
      .lensFlarePointMax = 1,
      .lensFlarePoint = MarchosiasLensFlares(0x2064ff64),
      .BurstFlarePointMax = 2,
      .BurstFlarePoint = MarchosiasBurstFlares(0x1064ff64, 0x1064ff64),

      // Information
      .width = 95,
      .height = 48,
      .totalLength = 230,
      .weight = 7200000,
      .accommodation = 360,
  };
  // Since the record is const and built once, later calls cost no more than the check that it
  // exists.
  return ship;
}

}  // namespace sortie::script
