// SHIP0005, "Myoenir": the Federation's heavy battleship, the first of its family;
// unlocked for points or drawn from the loot box. It carries two pairs of torpedo tubes.
#include "Resoruces/Script/Ship/FederationShips.h"

namespace sortie::script {

// Sets up a slower, tougher ship than SHIP0001 as a single shared record, filled on the first
// call. It has 1200 shield against 1000, but speed and the mobility values drop to 80. Its
// batteries come from a helper that takes an argument here, and the other records of the family
// call the same helper without one, so a change to that helper has to suit both forms.
const ShipDefinition& SHIP0005Record() {
  // The argument 2 and the BatteryPointMax of 9 belong together: the slots run from 01 to 08, and
  // the bound is one more than the last. The records that call MyoenirBatteries without an
  // argument list slots 01 to 06 and use 7. Change the argument and the bound as a pair, or the
  // count will no longer fit the slots.
  static const ShipDefinition ship{
      // Basic parameters
      .forceSide = FORCE_01,
      .shipID = 1,
      .shipType = SHIP_TYPE_NORMAL,
      .shipSubType = SHIP_SUB_TYPE_NORMAL,
      .shipLV = 2,
      .shipSubLV = 1,
      .fleetEfficiencyMax = 5,
      .iconTexture = "SHIP_0005.pvr",
      .imageTexture = "SHIP_IMAGE_0005.pvr",
      .lowModelFile = "L_R0002.pod",
      .normalModelFile = "R0002.pod",
      .highModelFile = "R0002.pod",
      .name = "Myoenir",
      .name_jp = "ミョルニル",
      .caption = "",
      .caption_jp = kMyoenirCaption_jp,
      .aloneType = 0,
      .userUnlock = TRUE,
      .gachaTarget = TRUE,
      .gachaRate = 40,
      .unitDollType = UNIT_PLAYER_DOLL,

      // Status parameters
      .shield = 1200,
      .firepower = 120,
      .atkInterval = 11,
      .fireCapacity = 100,
      .attackRange = 100,
      .strikingDistance = 110,
      .speed = 80,
      .mobilityRoll = 80,
      .mobilityPich = 80,
      .mobilityYaw = 80,
      .mobilitySpeed = 80,
      .lockOnAreaSizeRate = 1.0,
      .torpedoBulletNumMax = 22,
      .burstChargeRate = 1.0,
      .lockonChargeRate = 1.2,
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

      // Gun batteries, slots 01 to 08
      .BatteryPointMax = 9,
      .BatteryPoint = MyoenirBatteries(2),

      // Thruster glows
      .BurstFlarePointMax = 2,
      .BurstFlarePoint = MyoenirBurstFlares(),

      // Acquisition and class change
      .unlockPoint = {{GAME_POINT_CREDIT, 1000},
                      {GAME_POINT_RARE_METAL, 4},
                      {GAME_POINT_MATERIAL, 10},
                      {GAME_POINT_ENERGY, 7}},
      .changeClassSol = 3,
      .unlockMissionID = MISSION_NONE,

      // Information
      .width = 63,
      .height = 31,
      .totalLength = 130,
      .weight = 2500000,
      .accommodation = 200,
  };
  // Repeated calls return the same address, so two pointers to this record can be compared to tell
  // whether they mean the same ship.
  return ship;
}

}  // namespace sortie::script
