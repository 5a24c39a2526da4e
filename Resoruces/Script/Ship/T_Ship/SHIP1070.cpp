// SHIP1070, "Furcas Δ": the fourth variant of its family, for mission level 4.
#include "Resoruces/Script/Ship/EmpireShips.h"

namespace sortie::script {

// Returns the record of a medium Furcas variant, built once from literal values and the family's
// helpers. It sits between the light Andras and the heavy Marchosias: shield 1800 lies between 700
// in SHIP1042 and 2500 in SHIP1021, and firepower 170 between 90 and 180. It turns less readily
// than it flies, with mobility 80 against speed 90. The helpers fix where guns and flares sit, and
// the arguments fix their colours.
const ShipDefinition& SHIP1070Record() {
  // The models are numbered 0049 and the textures 1070, so one name cannot be worked out from the
  // other, and each must be entered by hand. The first emission colour is UNIT_ENEMY_EM_COLOR_3,
  // one step on from the constant in the Γ records. With two lens flares and one burst flare, the
  // counts are the reverse of those in SHIP1021.
  static const ShipDefinition ship{
      // Basic parameters
      .forceSide = FORCE_02,
      .shipID = 1,
      .shipType = SHIP_TYPE_NORMAL,
      .shipSubType = SHIP_SUB_TYPE_NORMAL,
      .shipLV = 3,
      .shipSubLV = 2,
      .fleetEfficiencyMax = 5,
      .iconTexture = "SHIP_1070.pvr",
      .imageTexture = "SHIP_IMAGE_1070.pvr",
      .lowModelFile = "L_T0049.pod",
      .normalModelFile = "T0049.pod",
      .highModelFile = "T0049.pod",
      .name = "Furcas Δ",
      .name_jp = "フルカス Δ",
      .aloneType = 0,

      // Status parameters
      .shield = 1800,
      .firepower = 170,
      .atkInterval = 14,
      .fireCapacity = 100,
      .attackRange = 100,
      .strikingDistance = 110,
      .speed = 90,
      .mobilityRoll = 80,
      .mobilityPich = 80,
      .mobilityYaw = 80,
      .mobilitySpeed = 80,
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
      .modelRaidus = 200.0,
      .modelAngleAddX = 0.0,
      .modelAngleAddY = 0.0,
      .modelAngleAddZ = 0.0,
      .EmissionColor00 = UNIT_ENEMY_EM_COLOR_3,
      .EmissionColor01 = RgbColor{0.5, 0.15, 0.0},
      .EmissionColor02 = RgbColor{0.2, 0.2, 0.1},
      .EmissionColor03 = RgbColor{0.0, 0.0, 1.0},
      .EmissionColor04 = RgbColor{0.0, 0.0, 1.0},

      // Gun batteries
      .BatteryPointMax = 5,
      .BatteryPoint = FurcasBatteries(),

      // Lights and thruster glows
      .lensFlarePointMax = 2,
      .lensFlarePoint = FurcasLensFlares(0x2064ff64),
      .BurstFlarePointMax = 1,
      .BurstFlarePoint = FurcasBurstFlares(0x2064ff64, 0x1064ff64),

      // Information
      .width = 88,
      .height = 36,
      .totalLength = 170,
      .weight = 5000000,
      .accommodation = 210,
  };
  // The return type is a reference, so a caller that writes plain auto copies the whole record,
  // and const auto& avoids that.
  return ship;
}

}  // namespace sortie::script
