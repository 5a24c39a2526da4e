// SHIP1042, "Andras β": the second variant of its family, for mission level 2.
#include "Resoruces/Script/Ship/EmpireShips.h"

namespace sortie::script {

// Holds the values of the second Andras, a small and agile ship, and returns them as one shared
// record. Speed and mobility are 120 and the burst charge rate is 1.2, paid for with a shield of
// 700 and three batteries. The attack interval is 10, against 12 for the flagships. Positions of
// guns and lights come from the Andras helpers, and this function adds the variant's colours and
// the counts.
const ShipDefinition& SHIP1042Record() {
  // modelRaidus is set by hand and does not follow from totalLength: it is 120 for a length of 95
  // here, but 200 for 170 in SHIP1070. Rescaling the model means revising both. The lens flare
  // argument, 0x30ff4010, is also the first burst flare argument, so a new colour for the lights
  // has to be entered twice.
  static const ShipDefinition ship{
      // Basic parameters
      .forceSide = FORCE_02,
      .shipID = 1,
      .shipType = SHIP_TYPE_NORMAL,
      .shipSubType = SHIP_SUB_TYPE_NORMAL,
      .shipLV = 1,
      .shipSubLV = 2,
      .fleetEfficiencyMax = 5,
      .iconTexture = "SHIP_1042.pvr",
      .imageTexture = "SHIP_IMAGE_1042.pvr",
      .lowModelFile = "L_T0041.pod",
      .normalModelFile = "T0041.pod",
      .highModelFile = "T0041.pod",
      .name = "Andras β",
      .name_jp = "アンドラス β",
      .aloneType = 0,

      // Status parameters
      .shield = 700,
      .firepower = 90,
      .atkInterval = 10,
      .fireCapacity = 90,
      .attackRange = 100,
      .strikingDistance = 90,
      .speed = 120,
      .mobilityRoll = 120,
      .mobilityPich = 120,
      .mobilityYaw = 120,
      .mobilitySpeed = 120,
      .lockOnAreaSizeRate = 1.0,
      .lockOnTimeRate = 1.0,
      .torpedoBulletNumMax = 8,
      .burstChargeRate = 1.2,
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
      .modelRaidus = 120.0,
      .modelAngleAddX = 0.0,
      .modelAngleAddY = 0.0,
      .modelAngleAddZ = 0.0,
      .EmissionColor00 = UNIT_ENEMY_EM_COLOR_1,
      .EmissionColor01 = RgbColor{0.5, 0.15, 0.0},
      .EmissionColor02 = RgbColor{0.2, 0.2, 0.1},
      .EmissionColor03 = RgbColor{0.0, 0.0, 1.0},
      .EmissionColor04 = RgbColor{0.0, 0.0, 1.0},

      // Gun batteries
      .BatteryPointMax = 3,
      .BatteryPoint = AndrasBatteries(),

      // Lights and thruster glows
      .lensFlarePointMax = 1,
      .lensFlarePoint = AndrasLensFlares(0x30ff4010),
      .BurstFlarePointMax = 1,
      .BurstFlarePoint = AndrasBurstFlares(0x30ff4010, 0x20ff4010),

      // Information
      .width = 40,
      .height = 18,
      .totalLength = 95,
      .weight = 1400000,
      .accommodation = 60,
  };
  // Nothing is computed per call: the helpers ran while the static record was being built, and
  // their results are kept in it.
  return ship;
}

}  // namespace sortie::script
