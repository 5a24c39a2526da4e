// SHIP1023, "Marchosias Γ": the third variant of its family, for mission level 3.
#include "Resoruces/Script/Ship/EmpireShips.h"

namespace sortie::script {

// Gives out the record of the third Marchosias, a stronger ship on the same hull as SHIP1021.
// Shield rises from 2500 to 3200 and firepower from 180 to 220, and the remaining status values
// are unchanged. In the Nebiros high and Gal Nebiros families the later variants are weaker than
// the first, so variant order does not tell strength. Guns and flares come from the family's
// helpers, with this variant's colours as arguments.
const ShipDefinition& SHIP1023Record() {
  // The textures carry this ship's own number, 1023, but the models carry the family's, 0021. A
  // copied record therefore needs new texture names while its model names stay. The first emission
  // colour is UNIT_ENEMY_EM_COLOR_2, the same constant as in the other Γ records, SHIP1003 and
  // SHIP1007, so changing that constant recolours all three.
  static const ShipDefinition ship{
      // Basic parameters
      .forceSide = FORCE_02,
      .shipID = 1,
      .shipType = SHIP_TYPE_FLAGSHIP,
      .shipSubType = SHIP_SUB_TYPE_NORMAL,
      .shipLV = 2,
      .shipSubLV = 3,
      .fleetEfficiencyMax = 5,
      .iconTexture = "SHIP_1023.pvr",
      .imageTexture = "SHIP_IMAGE_1023.pvr",
      .lowModelFile = "L_T0021.pod",
      .normalModelFile = "T0021.pod",
      .highModelFile = "T0021.pod",
      .name = "Marchosias Γ",
      .name_jp = "マルコシアス Γ",
      .aloneType = 0,

      // Status parameters
      .shield = 3200,
      .firepower = 220,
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
      .modelRaidus = 300.0,
      .modelAngleAddX = 0.0,
      .modelAngleAddY = 0.0,
      .modelAngleAddZ = 0.0,
      .EmissionColor00 = UNIT_ENEMY_EM_COLOR_2,
      .EmissionColor01 = RgbColor{0.5, 0.15, 0.0},
      .EmissionColor02 = RgbColor{0.2, 0.2, 0.1},
      .EmissionColor03 = RgbColor{0.0, 0.0, 1.0},
      .EmissionColor04 = RgbColor{0.0, 0.0, 1.0},

      // Gun batteries
      .BatteryPointMax = 5,
      .BatteryPoint = MarchosiasBatteries(),

      // Lights and thruster glows
      .lensFlarePointMax = 1,
      .lensFlarePoint = MarchosiasLensFlares(0x30ff1040),
      .BurstFlarePointMax = 2,
      .BurstFlarePoint = MarchosiasBurstFlares(0x30ff1040, 0x10ff1040),

      // Information
      .width = 95,
      .height = 48,
      .totalLength = 230,
      .weight = 7200000,
      .accommodation = 360,
  };
  // Each call returns this same object, so comparing addresses is enough to tell whether two
  // references mean this record.
  return ship;
}

}  // namespace sortie::script
