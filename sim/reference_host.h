// The reference host: a headless, deterministic stand-in for the engine that plays a mission
// in virtual time against a scenario.
//
// It keeps enough of a battle for every mission to reach every branch: ships by side and group
// with their indices, destroy and escort targets, the phase clock, navi markers, the player's
// position, operation mode and controls, the start hold and the home-position setting, and the
// end of the mission after SetMissionFailure or at a frame the scenario gives. The battle itself
// is a small deterministic model (its state in sim/battle.h, its steps in sim/battle.cpp):
// ships move and fight by their orders and records, and the player's ship is flown by the
// scenario's player model; the scenario's kill schedules and KillShip remove ships besides.
//
// The run that drives it calls SetFrame before each frame; every answer is worked out for that
// frame. Besides answering, the host checks the script: a call made while the script thread
// waits, or after the script saw the end or reported its completion (other than the repeated
// CallbackMissionCompete), is an invariant break. A call that the host answers but finds wrong
// (a ship index that it never returned for that side, an unknown key) is noted as a remark.
//
// Choices that the operation table leaves to the host, each marked "Host's choice" below:
//   - Sides. SIDE_FLEET_PLAYER and SIDE_FLEET_FRIENDLY address the same ships: the player's
//     side, where index 0 is the player's ship and friendly ships follow from 1. Enemy ships
//     are numbered from 0 on their own side.
//   - SHIP_GROUP_ALL addresses every group of the side, except the player's own ship.
//   - Goals belong to a phase: CallbackPhaseStart clears the destroy-target and escort-target
//     groups, so a phase that sets none has none.
//   - IsAllTargetDestory: no living ship in any destroy-target group; with no destroy-target
//     group set, no living enemy ship at all.
//   - Escort targets are groups of the player's side; ESCORT_TARGET_NUM counts their living
//     ships.
//   - KillShip removes the group's ships at once; removed ships are gone from every count, as
//     destroyed ones are. Ships that reach a move target stay there.
//   - The phase clock counts from SetLastPhaseTime whatever else happens; StopLastPhaseTime
//     (TRUE) freezes it, (FALSE) lets a frozen clock run on; IsPhaseTimeOver is FALSE while no
//     clock is set.
//   - A kill that falls due during the start hold or a home-position setting waits for its
//     end, and the battle does not move or fire then: nobody fights before play starts.
//   - Moves are linear; SetShipMove goes over its frames, SetShipMoveArea at the group's speed
//     (SetShipSpeed, units per frame) or, until it has one, its record's (the record's speed
//     over 20: 100 is 5 units per frame). Formations keep their shape.
//   - The player's fleet: the header's playerFleetShipNum ships about the player, as ReadHeader
//     reads it (the host's default when the header does not say).
//   - A position query or an event-camera target with an index that the host never returned
//     for that side is answered (that ship's position if a ship has the index, else the origin)
//     and noted as a remark; it does not stop the run.
//   - The battle goes in steps of twelve frames. A ship fights once its group has an AI behaviour
//     or has been attacked; a group with neither stands and is fought by nobody but a player
//     who has had nothing else to fight for half a minute. An order to SHIP_GROUP_ALL holds
//     for every group of the side, also those addressed later.
//   - Motion: a ship on a scripted move follows it; otherwise area AI (and a group that fights
//     back without AI) closes on its foe to four fifths of its range, or returns to its area
//     when it has none; move, stand, shooting and rolling AI hold where their moves took them
//     and fire at what comes in range.
//   - Foes: enemy ships go for the nearest escorted ship wherever it is; otherwise for the
//     nearest ship of the player's side in their area and range (within 5000 units without an
//     area). Friendly ships fight the nearest enemy that fights. They look among the positions
//     of a roll call taken twice a second, every two seconds for a better foe, every second
//     while they have none, at once when their foe falls.
//   - Fire: a shot every atkInterval tenths of a second at ATTACK_MODE_NORMAL (and with no mode
//     set), half as often at LOW, one and a half times as often at HIGH, none at NONE; in range
//     attackRange × 10 units; a shot takes firepower from durability shield. Enemy ships'
//     durability and shots grow by a quarter per step of the play's difficulty (as the mission
//     works it out from level and rank) and their shots by the header's attack factor; they
//     hit a ship that manoeuvres (the player's, area AI) with 3% of their shots and a ship
//     that holds its course or place with 6.5%.
//   - The engine's own ships have no record here: the player's flagship (5000, a 600 shot
//     twice a second, range 1500, 16 units per frame: a player who uses every weapon) and the
//     player's fleet (2000, 60 a second, range 1000, 6 units per frame). The player's ship is
//     never destroyed: it fights on at nothing left. PlayerRecovery restores it whole.
//   - Supply ships (records with a recoveryRate) restore that share of the most damaged ship of
//     their side within 2000 units every five seconds; a recovery capacity, once set, is the
//     number of restorations their group has left.
//   - The player's ship follows scripted moves while its control is not the player's. Under the
//     control of the player it is flown by the scenario's player model (sim/scenario.h).
//   - With the scenario's idleEnemiesHold, the kill schedules pass over enemies of a group that
//     has no AI behaviour yet.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/mission_definition.h"
#include "host/mission_host.h"
#include "host/ship_definition.h"
#include "host/standard_output.h"
#include "sim/battle.h"
#include "sim/game_data.h"
#include "sim/scenario.h"

namespace sortie {

// What the host noted during a run besides the calls themselves. `afterCalls` places it in the
// trace: it is shown after that many host calls.
struct HostNote {
  enum class Kind {
    StandardOutput,  // a line the module wrote to its standard output
    Remark,          // a call the host answered but found wrong
    InvariantBreak,  // the script broke a rule of the host
    HostEnd,         // the host ends the mission for a reason of its own
    Battle,          // a hit or a kill of the battle (recorded runs only; not in the trace hash)
  };
  Kind kind = Kind::Remark;
  long frame = 0;
  long afterCalls = 0;
  std::string text;
  // A battle record: who (side slot 0: the player's side, 1: the enemy's; index) hit or
  // destroyed whom, and the damage that hit.
  struct Fire {
    bool kill = false;
    int bySide = 0, byIndex = -1, onSide = 0, onIndex = -1;
    double damage = 0;
  };
  Fire fire{};
};

// The kind's name in every trace form: "stdout", "remark", "invariant".
constexpr std::string_view NoteKindName(HostNote::Kind kind) {
  switch (kind) {
    case HostNote::Kind::StandardOutput:
      return "stdout";
    case HostNote::Kind::Remark:
      return "remark";
    case HostNote::Kind::InvariantBreak:
      return "invariant";
    case HostNote::Kind::HostEnd:
      return "end";
    case HostNote::Kind::Battle:
      return "battle";
  }
  return "remark";
}

// Why a play failed, as the host sees it when the failure comes.
enum class FailureCause {
  None,             // it has not failed
  TimeOver,         // the phase clock ran out
  EscortsLost,      // escorted ships fell
  FortressLost,     // an escorted ship that cannot move (a fortress) fell
  PlayerDestroyed,  // the player's ship was destroyed: the host ended the mission
  MissionRule,      // a rule of the mission's own
};
// "time over", "escorts lost", "fortress lost", "player destroyed", "mission rule", "".
std::string_view FailureCauseName(FailureCause cause);

// The battle's state (ships, groups, roll call, the player's figures) is its own type,
// BattleState (sim/battle.h); the host holds it as a private base so that the battle's steps
// read it by its members' names.
class ReferenceHost final : public MissionHost, public StandardOutput, private BattleState {
 public:
  using Ship = BattleShip;

  // `header` is the mission's header (home-position flag, fleet size); it may be null. `data`,
  // when given, has the ship records that placed ships take in place of the tree's (not owned;
  // it outlives the host).
  explicit ReferenceHost(Scenario scenario, const MissionDefinition* header = nullptr,
                         const GameData* data = nullptr);

  // Where the host finds the record of a ship kind when a ship is placed: the built-in
  // catalogue unless a lookup is given (an edited copy of the data). The battle reads every
  // ship's figures from the record found here, never from constants of its own.
  using ShipRecords = std::function<const ShipDefinition*(int shipId)>;
  void UseShipRecords(ShipRecords records) { shipRecords_ = std::move(records); }
  // Notes the battle's hits on and by the player's ship and every kill among the notes
  // (HostNote::Kind::Battle); off unless asked, so that an unrecorded run keeps nothing.
  void RecordBattle(bool on) { recordBattle_ = on; }

  // The frame the run is in. Frames only go forward.
  void SetFrame(long frame);
  long Frame() const { return frame_; }

  // The state of the run.
  bool Ended() const;  // IsEnd gives TRUE now
  bool FailureReported() const { return failureFrame_ >= 0; }
  long FailureFrame() const { return failureFrame_; }
  FailureCause Failure() const { return failureCause_; }
  bool PlayerDestroyed() const { return playerDestroyedFrame_ >= 0; }
  bool EndSeen() const { return endSeen_; }  // IsEnd gave TRUE to the script
  long CompleteCount() const { return completeCount_; }
  long FirstCompleteFrame() const { return firstCompleteFrame_; }
  long CallCount() const { return calls_; }
  const std::vector<HostNote>& Notes() const { return notes_; }
  std::vector<HostNote> TakeNotes() { return std::exchange(notes_, {}); }
  long InvariantBreaks() const { return breaks_; }
  // Notes a break found by the run itself (the host keeps the first ones of a run).
  void NoteInvariantBreak(std::string text);

  // The index of the ship `ship` fires at: its foe while that lies within its firing distance
  // and arc; -1 otherwise.
  int FiringAt(const Ship& ship) const;

  // The world, for tests and tools.
  int Living(int side, int group) const;  // SHIP_GROUP_ALL: every group of the side
  int LivingEscorts() const;
  int LivingTargets() const;  // living ships of the destroy-target groups
  bool TargetsSet() const { return !targetGroups_.empty(); }
  bool EscortsSet() const { return !escortGroups_.empty(); }
  std::span<const Ship> Ships(int side) const;
  Position PositionOf(const Ship& ship) const;  // at the current frame
  Position PlayerPosition() const;
  // The player's ship's durability left, as a share of its full durability.
  double PlayerHullShare() const;
  // The durability left in the living ships of one group of a side (SHIP_GROUP_ALL: every
  // group but the player's own ship).
  double GroupStrength(int side, int group) const;
  bool IsTargetGroup(int group) const;  // an enemy group that is a destroy target now
  // The group has an AI behaviour or was attacked before the mission gave it one.
  bool GroupFights(int side, int group) const;
  // The play's difficulty as the mission works it out from the level and rank.
  double Difficulty() const { return difficulty_; }
  bool ClockSet() const { return clock_.set; }
  bool ClockFrozen() const { return clock_.frozen; }
  long ClockRemaining() const;  // frames left on the clock
  int Control() const { return control_; }
  int Camera() const { return camera_; }
  // Bit n set: control n of the PLAYER_CONTROLL_NO_PERMISSION_ family is withheld.
  std::uint32_t WithheldControls() const { return withheldControls_; }
  int Music() const { return bgm_; }  // INVALID while none plays

  // StandardOutput: the module's lines become notes of the trace.
  void WriteLine(std::string_view line) override;

  // MissionHost: every operation (sim/reference_host.cpp says what each does).
#define SORTIE_OPERATION SORTIE_OP_OVERRIDE
#include "host/mission_operations.def"

 private:
  static constexpr long kNever = -1;
  static constexpr double kDefaultSpeed = 5.0;

  struct Clock {
    bool set = false;
    bool frozen = false;
    long deadline = 0;   // while running
    long remaining = 0;  // while frozen
  };
  struct Navi {
    int slot = 0;
    Position centre{};
    double radius = 0;
  };
  // One kill schedule at work: who falls next, and when.
  enum class Falls { Targets, Enemies, Escorts };
  struct KillClock {
    KillSchedule schedule;
    long next = kNever;
    long done = 0;
  };

  // Every operation starts here: counts the call and checks the script's rules.
  void Enter(Operation op);
  void Remark(std::string text);

  // Side of the player (0) or of the enemy (1); -1 for a value of neither.
  static int SideSlot(int side);
  std::vector<Ship>& SideShips(int slot) {
    return slot == 0 ? playerSide_ : enemies_;
  }
  const std::vector<Ship>& SideShips(int slot) const {
    return slot == 0 ? playerSide_ : enemies_;
  }
  Group& GroupOf(int slot, int group);
  bool InGroup(const Ship& ship, int group) const;
  bool IsTarget(const Ship& ship) const;
  bool IsEscort(const Ship& ship) const;
  bool Falling(Falls kind, const Ship& ship) const;
  bool Awake(const Ship& ship) const;  // the mission has given its group an AI behaviour

  int Place(int slot, int shipId, int count, Position centre, double radius, int pattern,
            int group);
  Position Spread(int pattern, int i, int count);
  void MoveGroup(int slot, int group, Position centre, double radius, long frames, bool bySpeed);
  Position At(const Ship& ship, long frame) const;
  WorkData ShipPosition(int key, int index);
  WorkData WorkFor(int key);  // the keys without a group or index

  long PlayStart() const;
  void Rearm();
  void RunEvents();
  void UpdateNextEvent();

  // The battle, in steps of kBattleStep frames (sim/battle.cpp).
  void StepBattle();
  void StepShip(Ship& ship);
  void StepPlayer(Ship& player);
  void Recover(Group& group);
  bool PlayerSideHolds() const;         // the player's side holds its fire
  bool PlayerSideHarmless() const;      // the player's side's shots do no damage
  bool Fights(const Ship& ship) const;  // its group has an AI behaviour or was attacked
  // An enemy whose group is ordered to attack (an attack mode but none) on a scripted move or
  // off one: it fights on its way.
  bool AttacksOnCourse(const Ship& ship) const;
  Ship* FoeOf(const Ship& ship);
  int ChooseFoe(const Ship& ship) const;
  int ChoosePlayerFoe(const Ship& player) const;
  bool Threatens(const Ship& enemy) const;  // it fires on an escorted ship in its range
  void Fire(Ship& ship, Ship& foe, int mode, bool harmless);
  void Destroy(Ship& ship);
  void DestroyPlayer(Ship& player);
  void Strike(Ship& ship, Ship& foe, double damage);  // damage that hits, and what follows
  void NoteFire(const Ship& ship, const Ship& foe, double damage, bool kill);
  void LockOn(Ship& player, Ship& foe);
  FailureCause CauseNow() const;
  bool FollowsFlagship(const Ship& ship) const;  // the player's fleet with no orders of its own
  void StepFleetShip(Ship& ship, Position flagship, bool combat);
  void BringFleetAlong();  // the following fleet takes its places about the flagship at once
  bool PlayerMayFire() const;
  double PlayerWeaponShare() const;  // the main shot and the special weapons unlocked
  bool LearnerHolds() const;
  void NoteWeaponReleased();  // a learner tries the weapon a lesson has just released
  double PlayerAim() const;   // the share of the player's shots that hit
  double ClockPressure(const Ship& player) const;  // the targets' work left against the clock
  bool Withheld(int control) const {
    return (withheldControls_ & (1u << control)) != 0;
  }
  void Steer(Ship& ship, Position goal, double speed, double stop, long frames = kBattleStep);
  void Turn(Ship& ship, Position toward) const;          // its bow towards a point, by its turn
  bool InArc(const Ship& ship, Position at) const;       // within its firing arc
  bool CanHit(const Ship& ship, const Ship& foe) const;  // within its firing distance and arc
  double Aim(const Ship& ship, const Ship& foe) const;   // the share of its volley that hits
  bool Moving(const Ship& ship) const;                   // on a scripted move
  double ShipSpeed(const Ship& ship) const;
  void Equip(Ship& ship);
  int LivingEscortGroups() const;

  std::uint64_t NextRandom();
  double Uniform();  // [0, 1)

  Scenario scenario_;
  const GameData* data_ = nullptr;  // null: the tree's own records
  ShipRecords shipRecords_;         // given: asked before `data_`
  bool recordBattle_ = false;
  bool tutorial_ = false;  // the mission is the tutorial: the player's ship has a damage floor
  long fleetShips_ = 0;
  long frame_ = 0;
  long calls_ = 0;
  long resumeFrame_ = 0;  // the script thread waits until this frame
  long startHoldEnd_ = 0;
  long homePositionEnd_ = 0;
  long failureFrame_ = kNever;
  FailureCause failureCause_ = FailureCause::None;
  long playerDestroyedFrame_ = kNever;
  bool endSeen_ = false;
  long completeCount_ = 0;
  long firstCompleteFrame_ = kNever;
  long breaks_ = 0;
  std::vector<HostNote> notes_;

  std::uint64_t random_ = 0;

  std::vector<int> targetGroups_;  // enemy groups
  std::vector<int> escortGroups_;  // groups of the player's side
  Clock clock_;
  std::vector<Navi> navis_;
  KillClock falls_[3];
  long nextEvent_ = kNever;

  // Recorded for tools; the battle does not depend on them.
  int control_ = PLAYER_CONTROLL_ENABLE;
  int camera_ = PLAYER_CAMERA_NORMAL;
  std::uint32_t withheldControls_ = 0;
  int bgm_ = INVALID;
};

// The battle asks these for every ship of every step: defined here so that they inline.

inline bool ReferenceHost::IsTarget(const Ship& ship) const {
  if (ship.side != 1) return false;  // the enemy side
  for (int g : targetGroups_) {
    if (g == SHIP_GROUP_ALL || g == ship.group) return true;
  }
  return false;
}

inline bool ReferenceHost::IsEscort(const Ship& ship) const {
  if (ship.side != 0 || ship.index == 0) return false;  // the player's side but its own ship
  for (int g : escortGroups_) {
    if (g == SHIP_GROUP_ALL || g == ship.group) return true;
  }
  return false;
}

inline Position ReferenceHost::At(const Ship& ship, long frame) const {
  if (!ship.alive && ship.goneFrame >= 0 && ship.goneFrame < frame) frame = ship.goneFrame;
  if (ship.moveFrames <= 0 || frame >= ship.moveStart + ship.moveFrames) return ship.to;
  if (frame <= ship.moveStart) return ship.from;
  const double t =
      static_cast<double>(frame - ship.moveStart) / static_cast<double>(ship.moveFrames);
  return {ship.from.x + (ship.to.x + ship.from.x * -1.0) * t,
          ship.from.y + (ship.to.y + ship.from.y * -1.0) * t,
          ship.from.z + (ship.to.z + ship.from.z * -1.0) * t};
}

}  // namespace sortie
