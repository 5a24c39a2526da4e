// The battle's state in the reference host: the ships of both sides, the settings of their
// groups, the roll call they choose foes from and the figures of the player's ship as the
// competent player flies it. The reference host holds one BattleState and steps it
// (sim/battle.cpp), so that a change to what the battle keeps is made here alone.
#pragma once

#include <vector>

#include "host/mission_host.h"
#include "host/ship_definition.h"

namespace sortie {

struct BattleShip {
  int side = 0;  // SIDE_FLEET_PLAYER (the player's side) or SIDE_FLEET_ENEMY
  int index = 0;
  int group = 0;
  int shipId = 0;
  const ShipDefinition* record = nullptr;  // the ship kind's record (name, shield, firepower)
  Position from{};  // a ship moves from `from` to `to` over `moveFrames` from `moveStart`
  Position to{};
  long moveStart = 0;
  long moveFrames = 0;
  Position spread{};  // its place in its formation, as a fraction of the sphere's radius
  long placedFrame = 0;
  long goneFrame = -1;  // when it was destroyed or removed
  bool alive = true;
  bool destroyed = false;  // fell in battle (rather than removed by KillShip)
  bool returned = false;   // its index was given to the script

  // The battle: what the ship takes and deals, from its record (scaled by the play's
  // difficulty for enemies), and whom it fights.
  double hull = 0;      // durability left
  double maxHull = 0;   // durability when placed
  double shot = 0;      // damage of one shot
  long interval = 60;   // frames between shots at the normal attack mode
  double range = 1000;  // its firing distance
  double cruise = 5;    // its record's speed, units per frame
  // Its bow, a unit vector: it fires at what lies within its firing arc about it (the cosine
  // of half the arc; -1 fires all round), and turns it by at most its turn for each step.
  Position heading{0, 0, -1};
  double arcCos = -1;
  double turnCos = 1, turnSin = 0;  // a battle step's turn
  bool laid = false;                // a ship that cannot turn has been laid towards its first foe
  long nextShot = 0;                // the frame of its next shot at the earliest
  int foe = -1;                     // index of the ship it fights on the other side; -1: none
  long retarget = 0;                // the frame from which it looks for a foe again
  int groupSlot = -1;               // its group's settings in the host's group table
  bool steered = false;             // its move is the battle's step, not a scripted move
  // An attacking enemy that broke off its scripted move to fight: where the move went and
  // the frames it had left, taken up again once no foe is near.
  bool offCourse = false;
  Position course{};
  long courseFrames = 0;
  double damageDealt = 0;
};

struct BattleState {
  // The battle goes in steps of this many frames.
  static constexpr long kBattleStep = 12;
  // A group's speed, units per frame, until SetShipSpeed or its ships' records give one.
  static constexpr double kDefaultSpeed = 5.0;

  // The settings of one group of one side.
  struct Group {
    int side = 0;
    int group = 0;
    int ai = INVALID;
    int attackMode = INVALID;
    double speed = kDefaultSpeed;
    bool hasArea = false;
    Position areaCentre{};
    double areaRadii[3] = {0, 0, 0};
    int leaderMode = INVALID;
    int recoveryCapacity = INVALID;
    bool speedSet = false;  // SetShipSpeed gave it a speed; otherwise its ships' records decide
    bool engaged = false;   // attacked while it had no AI behaviour: it fights back
    long nextRecovery = 0;
  };

  std::vector<BattleShip> playerSide_;  // index 0: the player's ship
  std::vector<BattleShip> enemies_;
  std::vector<Group> groups_;
  long nextStep_ = kBattleStep;
  long playerIdleSince_ = 0;   // the competent player has had nothing to do since this frame
  bool lessonShown_ = false;   // the mission has shown a lesson's image: the player learns
  bool fightWatched_ = false;  // the mission watches the running clock or its targets
  long lockOnDue_ = 0;         // the player's next lock-on beam at the earliest
  long tryUntil_ = -1;         // a learner tries a weapon just released until this frame
  double onFlagship_ = 0;      // enemies that fight the player's ship, as the step began
  double flagshipSpeed_ = 0;   // the player's ship's speed in this step, when it flies itself
  int escortsLiving_ = 0;      // living escorted ships, counted whenever ships come or go
  // The living ships of each side as the battle's step began (storage reserved at placement).
  struct Contact {
    int index = 0;
    Position pos{};
    bool fights = false;
    bool target = false;
  };
  std::vector<Contact> contacts_[2];
  std::vector<Contact> escortContacts_;
  long contactsDue_ = 0;
  double difficulty_ = 0;
  double playerGrowth_ = 0;  // levels of the player above the mission's own
  double attackRate_ = 1.0;  // the header's attack factor
};

}  // namespace sortie
