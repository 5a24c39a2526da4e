// SHIP1010, "Gal Nebiros β": the second Gal Nebiros, drawn as one material.
#include "Resoruces/Script/Ship/EmpireShips.h"

namespace sortie::script {

// Yields the record of the second Gal Nebiros as a single constant object. Size, weight, crew,
// models and gun layout repeat SHIP1009, and both records call the same family helpers, so an edit
// to a helper moves guns or lights on both. This variant is far weaker, with shield 1500 instead
// of 10000, and is told apart on screen by its emission colours and by the argument given to the
// lens flares.
const ShipDefinition& SHIP1010Record() {
  // The nine ambient, diffuse and specular values replace the MaterialSlot that SHIP1009 uses. All
  // are 1.0, so the material itself adds no tint, and the variant's look comes from the emission
  // colours: UNIT_ENEMY_EM_COLOR_1 in the first and full blue in the last two. The burst flare
  // arguments stay the same as in SHIP1009.
  static const ShipDefinition ship{
      // Basic parameters
      .forceSide = FORCE_02,
      .shipID = 1,
      .shipType = SHIP_TYPE_FLAGSHIP,
      .shipSubType = SHIP_SUB_TYPE_NORMAL,
      .shipLV = 3,
      .shipSubLV = 2,
      .fleetEfficiencyMax = 5,
      .iconTexture = "SHIP_1010.pvr",
      .imageTexture = "SHIP_IMAGE_1010.pvr",
      .lowModelFile = "L_T0003.pod",
      .normalModelFile = "T0003.pod",
      .highModelFile = "T0003.pod",
      .name = "Gal Nebiros β",
      .name_jp = "ガル・ネビロス β",
      .aloneType = 0,

      // Status parameters
      .shield = 1500,
      .firepower = 150,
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
      .modelRaidus = 160.0,
      .modelAngleAddX = 0.0,
      .modelAngleAddY = 0.0,
      .modelAngleAddZ = 0.0,
      .EmissionColor00 = UNIT_ENEMY_EM_COLOR_1,
      .EmissionColor01 = RgbColor{0.5, 0.15, 0.0},
      .EmissionColor02 = RgbColor{0.2, 0.2, 0.1},
      .EmissionColor03 = RgbColor{0.0, 0.0, 1.0},
      .EmissionColor04 = RgbColor{0.0, 0.0, 1.0},

      // Gun batteries
      .BatteryPointMax = 5,
      .BatteryPoint = GalNebirosBatteries(),

      // Lights and thruster glows
      .lensFlarePointMax = 2,
      .lensFlarePoint = GalNebirosLensFlares(0x20ff4010),
      .BurstFlarePointMax = 1,
      .BurstFlarePoint = GalNebirosBurstFlares(0x10ffaa70, 0x10ffaa70),

      // Information
      .width = 115,
      .height = 52,
      .totalLength = 160,
      .weight = 4600000,
      .accommodation = 320,
  };
  // The object outlives the call, so a caller may keep this reference instead of copying the large
  // record.
  return ship;
}

}  // namespace sortie::script
