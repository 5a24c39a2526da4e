// SHIP0001, "Ascalon": the Federation's standard flagship, the first of its family and the
// player's first ship; unlocked for points or drawn from the loot box.
#include "Resoruces/Script/Ship/FederationShips.h"

namespace sortie::script {

// Builds one constant ship description on the first call and gives each caller a reference to that
// same object. The plain numbers are written in place, while the material slots, gun batteries and
// burst flares come from helper functions that run once, during that first build. The ship table
// stores the address of this function rather than a ship, so listing the table builds nothing; the
// work waits until somebody calls through the entry.
const ShipDefinition& SHIP0001Record() {
  // The fields are set by name, and C++ requires the names to follow the order in which
  // ShipDefinition declares them, so moving a line can stop the build. BatteryPointMax is one
  // above the last battery slot: slots 01 to 06 give 7.
  static const ShipDefinition ship{
      // Basic parameters
      .forceSide = FORCE_01,
      .shipID = 0,
      .shipType = SHIP_TYPE_FLAGSHIP,
      .shipSubType = SHIP_SUB_TYPE_NORMAL,
      .shipLV = 1,
      .shipSubLV = 1,
      .fleetEfficiencyMax = 5,
      .iconTexture = "SHIP_0001.pvr",
      .imageTexture = "SHIP_IMAGE_0001.pvr",
      .lowModelFile = "L_R0001.pod",
      .normalModelFile = "R0001.pod",
      .highModelFile = "R0001.pod",
      .name = "Ascalon",
      .name_jp = "アスカロン",
      .caption = "",
      .caption_jp = kAscalonCaption_jp,
      .aloneType = 0,
      .userUnlock = TRUE,
      .gachaTarget = TRUE,
      .gachaRate = 40,
      .unitDollType = UNIT_PLAYER_DOLL,

      // Status parameters
      .shield = 1000,
      .firepower = 100,
      .atkInterval = 10,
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
      .torpedoBulletNumMax = 20,
      .burstChargeRate = 1.0,
      .lockonChargeRate = 1.0,
      .recoveryRate = 0,

      // AI parameters
      .shotBeamRate = 1.0,
      .lockOnBeamRate = 1.0,
      .torpedoRate = 1.0,
      .burstRate = 1.0,
      .screenOutAttackRate = 1.0,

      // Model and emission
      .MaterialSlot = FederationMaterialSlots(),
      .modelShininess = 16.0,
      .modelRaidus = 160.0,
      .modelAngleAddX = 0.0,
      .modelAngleAddY = 0.0,
      .modelAngleAddZ = 0.0,
      .EmissionColor00 = UNIT_EM_COLOR_0,
      .EmissionColor01 = RgbColor{0.5, 0.15, 0.0},
      .EmissionColor02 = RgbColor{0.2, 0.2, 0.1},
      .EmissionColor03 = RgbColor{0.0, 0.0, 1.0},
      .EmissionColor04 = RgbColor{0.0, 0.0, 1.0},

      // Gun batteries, slots 01 to 06
      .BatteryPointMax = 7,
      .BatteryPoint = AscalonBatteries(),

      // Thruster glows
      .BurstFlarePointMax = 4,
      .BurstFlarePoint = AscalonBurstFlares(),

      // Acquisition and class change
      .unlockPoint = {{GAME_POINT_CREDIT, 500},
                      {GAME_POINT_RARE_METAL, 3},
                      {GAME_POINT_MATERIAL, 7},
                      {GAME_POINT_ENERGY, 7}},
      .changeClassSol = 3,
      .unlockMissionID = MISSION_NONE,

      // Information
      .width = 71,
      .height = 34,
      .totalLength = 150,
      .weight = 2700000,
      .accommodation = 320,
  };
  // The object is static, so the reference outlives the call and callers must not free it.
  return ship;
}

}  // namespace sortie::script
