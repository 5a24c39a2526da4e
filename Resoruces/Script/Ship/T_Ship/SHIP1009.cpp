// SHIP1009, "Gal Nebiros": the Empire's large flagship with rapid-firing long beams, the
// first of its family and by far its strongest.
#include "Resoruces/Script/Ship/EmpireShips.h"

namespace sortie::script {

// Provides the record of the first Gal Nebiros, filled in on the first call and reused afterwards.
// The hull comes from helpers shared with SHIP1010: batteries, lens flares and burst flares are
// placed by the same functions, and the colours are passed in as arguments. Shield 10000 and
// firepower 250 stand against 1500 and 150 in SHIP1010, while attack interval, range, speed and
// mobility are equal, so the gap in strength rests on those two values.
const ShipDefinition& SHIP1009Record() {
  // Materials come from EmpireMaterialSlots() without an argument, and the unit colour goes into
  // EmissionColor00. SHIP1001 does it differently, passing the unit colour to that helper. The
  // normal and high models name the same file, so a new model must be entered in both places.
  static const ShipDefinition ship{
      // Basic parameters
      .forceSide = FORCE_02,
      .shipID = 1,
      .shipType = SHIP_TYPE_FLAGSHIP,
      .shipSubType = SHIP_SUB_TYPE_NORMAL,
      .shipLV = 3,
      .shipSubLV = 1,
      .fleetEfficiencyMax = 5,
      .iconTexture = "SHIP_1009.pvr",
      .imageTexture = "SHIP_IMAGE_1009.pvr",
      .lowModelFile = "L_T0003.pod",
      .normalModelFile = "T0003.pod",
      .highModelFile = "T0003.pod",
      .name = "Gal Nebiros",
      .name_jp = "ガル・ネビロス",
      .aloneType = 0,

      // Status parameters
      .shield = 10000,
      .firepower = 250,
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
      .MaterialSlot = EmpireMaterialSlots(),
      .modelShininess = 16.0,
      .modelRaidus = 380.0,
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
      .BatteryPoint = GalNebirosBatteries(),

      // Lights and thruster glows
      .lensFlarePointMax = 2,
      .lensFlarePoint = GalNebirosLensFlares(0x2064ff64),
      .BurstFlarePointMax = 1,
      .BurstFlarePoint = GalNebirosBurstFlares(0x10ffaa70, 0x10ffaa70),

      // Information
      .width = 115,
      .height = 52,
      .totalLength = 160,
      .weight = 4600000,
      .accommodation = 320,
  };
  // Initialisation of a local static is guarded by the language, so even simultaneous first calls
  // build the record once.
  return ship;
}

}  // namespace sortie::script
