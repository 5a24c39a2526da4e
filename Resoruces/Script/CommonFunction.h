// Module `CommonFunction`: the runtime that every mission module builds on.
//
// A mission module is a class deriving from CommonFunction; its script state is the object.
// This module holds the timing constants and control values of a play, the phase runner that
// the engine ticks (MissionTask), mission start-up (InitMission), the waits, the tick
// counters, the battle routines that every mission uses, the debug switch and the recurring
// steps that missions are written in (message, telop, wait for the start, place, score, ...).
//
// A mission is a list of steps; every wait is awaited:
//
//   co_await Message(PHASE01_TEXT01);
//   co_await SetWaitOrExit(60);
//
// When the engine has ended the mission, the next SetWaitOrExit does not wait: it ends the
// script's whole chain of routines at once, so nothing after it runs and no further host call
// is made (the runner then reports completion on every tick). No routine has to test an
// "ended" flag, and none can forget to. A wait that is not awaited does not suspend anything,
// so every waiting routine's result is [[nodiscard]].
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "Resoruces/Script/define.h"
#include "host/default_host.h"
#include "host/mission_host.h"
#include "host/mission_module.h"
#include "host/outcome_watch.h"
#include "host/script_task.h"

namespace sortie::script {

// One message: the English text and the Japanese text, either possibly empty.
struct TextPair {
  std::string_view en;
  std::string_view jp;
};

// A sphere in world coordinates. Missions keep theirs as members and may overwrite them.
struct BattleArea {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  double radius = 0.0;
  Position pos() const { return {x, y, z}; }
};

// A flat list of (ship ID, mission level) pairs, levels 1 to 4.
using ShipIdTable = std::span<const int>;

// One batch of a fleet or a wave: `count` ships of the table's kind as `group`, spread within
// `radius` of `area`'s centre. The count goes through GetEnemyPutNum (halved in debug mode).
struct FleetBatch {
  int count = 0;
  ShipIdTable table;
  int group = SHIP_GROUP_01;
  BattleArea area;
  double radius = 0.0;
};

// What a per-second routine of WaitingTargetAllDestroy reports.
struct SecondResult {
  int clear = FALSE;
  int fail = FALSE;
};

class CommonFunction;

// Where the calls of a script that the runaway guard cut off go (in a build without
// exceptions): to no engine, with the mission read as ended, so that its next wait ends its
// chain of routines.
class CutOffHost final : public DefaultHost {
 public:
  int IsEnd() override { return TRUE; }
};

// The mission's way to the engine: `Mission->ShowMessage(...)`. Each call is counted, so that
// a script that never waits is stopped instead of freezing the game.
class HostTable {
 public:
  HostTable(MissionHost& host, ScriptThread& thread)
      : watch_(host, thread), cutOff_(cutOffHost_, thread), thread_(&thread) {}
  HostTable(const HostTable&) = delete;
  HostTable& operator=(const HostTable&) = delete;
  const OutcomeWatch* operator->() const {
    if (thread_->CountHostCall()) [[unlikely]]
      return &cutOff_;
    return &watch_;
  }

 private:
  OutcomeWatch watch_;
  CutOffHost cutOffHost_;
  OutcomeWatch cutOff_;
  ScriptThread* thread_;
};

class CommonFunction : public MissionModule {
 public:
  using PhaseFunction = ScriptTask<void> (CommonFunction::*)();
  using SecondRoutine = ScriptTask<SecondResult> (CommonFunction::*)(int seconds);

  // One numbered phase: its start, task and finish functions. A function left null is not
  // called (an empty function).
  struct PhaseTriple {
    int number = 0;
    PhaseFunction start = nullptr;
    PhaseFunction task = nullptr;
    PhaseFunction finish = nullptr;
  };
  // The task and the finish may be members of the steps that the mission derives from.
  template <class M>
  static PhaseTriple Phase(int number, ScriptTask<void> (M::*start)(),
                           ScriptTask<void> (std::type_identity_t<M>::*task)(),
                           ScriptTask<void> (std::type_identity_t<M>::*finish)()) {
    return {number, static_cast<PhaseFunction>(start), static_cast<PhaseFunction>(task),
            static_cast<PhaseFunction>(finish)};
  }

  CommonFunction(MissionHost& host, std::string_view path, const MissionDefinition& header,
                 std::span<const PhaseTriple> phases);
  ~CommonFunction() override = default;

  // MissionModule.
  std::string_view Path() const override { return path_; }
  const MissionDefinition& Definition() const override { return *header_; }
  // Plays with `header` in place of the module's own (edited data; not owned, it outlives the
  // mission). Called before StartMission.
  void UseDefinition(const MissionDefinition& header) override { header_ = &header; }
  ScriptThread& Thread() override { return thread_; }
  ScriptTask<void> MissionTask() override;

  // Where this mission's coroutine frames come from.
  ScriptArena& Arena() { return thread_.Arena(); }

  // Timing constants.
  static constexpr int ScriptFrameRate = 6;
  static constexpr int MessageWaitTime = 60 * 5 + 30;
  static constexpr int TeropWaitTime = 60 * 4 + 30;
  static constexpr int HomePostionSettingWait = 3;
  // The event camera closing in on a ship: a message's time and a second more (390 frames).
  static constexpr int CameraCloseInTime = MessageWaitTime + 60;

  // The runner's state, for engines and tools that show it.
  int PhaseState() const override { return phaseState; }
  int CurrentPhase() const override { return currentPhase_; }
  int SubPhaseState() const { return subPhaseState; }
  double MissionDiff() const { return missionDiff; }
  bool DebugEnabled() const override { return commonDebugFlag == TRUE; }

  // The debug switch; nothing in the modules turns it on, the engine or a tool may.
  bool HasPhaseRunner() const override { return true; }
  void DebugOn() override { commonDebugFlag = TRUE; }

 protected:
  // Control values of a play and the screen, replaced by InitMission.
  double SCREEN_W = 536;
  double SCREEN_H = 320;
  double SCREEN_ASPECT = 1.0;
  int commonDebugFlag = FALSE;
  double commonTaskWaitTime = 0;  // ticks; fractions are kept
  double commonWaitTime = 0;      // ticks; fractions are kept
  int commonTimer = 0;
  int playerLv = 1;
  int missionRank = 1;
  double missionDiff = 1;
  int phaseState = PHASE_NONE;
  int subPhaseState = 0;
  PhaseFunction funcPhaseStart = nullptr;
  PhaseFunction funcPhaseTask = nullptr;
  PhaseFunction funcPhaseFinish = nullptr;

  // The engine's table, behind the watch that notes the mission's outcome on its thread.
  HostTable Mission;

  // Start-up.
  // The standard opening of StartMission, up to and including SetupPlayer at the origin:
  // debug print of the title, CallbackMissionStart, InitMission, SetMissionRandSeed(0).
  void BeginMission(int control, int arrival, bool seedRandom = true);
  void InitMission();
  // Makes `number` the current phase, to start on the next tick. A phase that the module does
  // not define means no next phase: the state becomes PHASE_NONE and the mission ends.
  void ChainPhase(int number);

  double ASPECT(double x) const { return x * SCREEN_ASPECT; }

  // Waits. SetWaitOrExit waits `frames` unless the mission has ended; then it sets
  // PHASE_NONE and ends the script's chain.
  [[nodiscard]] ScriptWait SetWaitOrExit(int frames);
  // A wait with no end check.
  [[nodiscard]] ScriptWait SetWait(int frames);

  // Tick counters: the task wait (the runner skips the task function), the wait counter (the
  // runner lowers it before each task call) and the timer.
  void TaskWait(double frames = 120) { commonTaskWaitTime = frames / ScriptFrameRate; }
  void UpdateTaskWait() {
    if (commonTaskWaitTime > 0) commonTaskWaitTime -= 1;
  }
  int IsTaskWait() const { return commonTaskWaitTime > 0 ? TRUE : FALSE; }
  void Wait(double frames = 120) { commonWaitTime = frames / ScriptFrameRate; }
  void UpdateWait() {
    if (commonWaitTime > 0) commonWaitTime -= 1;
  }
  int IsWait() const { return commonWaitTime > 0 ? TRUE : FALSE; }
  void StartTimer() { commonTimer = 0; }
  void UpdateTimer() { ++commonTimer; }
  int GetTimer() const { return commonTimer; }

  // Default AI: area, AI behaviour, speed and attack mode of a group in one call.
  void SetFriendlyDefaultAI(int groupID, const BattleArea& area, double speed, int attackMode);
  void SetEnemyTargetDefaultAI(int groupID, const BattleArea& area, double speed, int attackMode);
  void SetEnemyDefaultAI(int groupID, const BattleArea& area, double speed, int attackMode);

  // The ship kind of a wave: the first entry of the table, whatever the difficulty.
  static int GetShipID(double difficulty, ShipIdTable table) {
    (void)difficulty;
    return table.empty() ? INVALID : table.front();
  }
  // Counts halved (rounded down, at least 1) while the debug switch is on.
  int GetEnemyPutNum(int num) const { return DebugHalved(num); }
  int GetEnemyUnder(int num) const { return DebugHalved(num); }

  // Waits until no destroy target is left, calling `func` once a second (0, 1, 2, ... counted
  // by the loop's own 6-frame waits). Reports time over as failure, again on every pass, until
  // the engine ends the mission.
  template <class M>
  ScriptTask<void> WaitingTargetAllDestroy(ScriptTask<SecondResult> (M::*func)(int)) {
    return WaitingTargetAllDestroy(static_cast<SecondRoutine>(func));
  }
  ScriptTask<void> WaitingTargetAllDestroy() { return WaitingTargetAllDestroy(SecondRoutine{}); }
  // Waits until at most `enemyUnder` enemies are left.
  ScriptTask<void> WaitingUnderEnemyDestroy(int enemyUnder);
  // Waits until the player is inside navi slot `naviIndex`.
  ScriptTask<void> WatingIntoNaviPoint(int naviIndex);

  // Writes to the engine's debug log while the debug switch is on.
  void DebugPrint(std::string_view text);

  // Recurring steps.
  // Message T: the text at the bottom, then MessageWaitTime.
  [[nodiscard]] ScriptWait Message(const TextPair& text);
  // Stock message M: a canned message at the bottom, then MessageWaitTime.
  [[nodiscard]] ScriptWait StockMessage(int message);
  // Telop T: a caption, then TeropWaitTime.
  [[nodiscard]] ScriptWait Telop(int caption);
  // Wait for the start: 5 frames at a time while the engine holds the start.
  ScriptTask<void> WaitForStart();
  // The player's ship driven by the mission and seen through the event camera, and back.
  void EventModeOn();
  void EventModeOff();
  // Place n x table: GetEnemyPutNum(n) enemies of the table's ship kind. Gives the index of
  // the first ship placed.
  int Place(int count, ShipIdTable table, Position centre, double radius, int formation, int group,
            int arrival);
  // Places the batches in their order, each as Place does, all with `formation` and `arrival`.
  // Gives the number of ships placed.
  int PlaceBatches(std::span<const FleetBatch> batches, int formation, int arrival);
  // The same, giving instead the index of the first ship of batch number `followed`: the ship
  // that an event camera follows.
  int PlaceFleet(std::span<const FleetBatch> batches, int formation, int arrival,
                 std::size_t followed);
  // Makes the groups destroy targets, in the order given, and shows their markers.
  void MarkTargets(std::initializer_list<int> groups);
  void MarkTargets(std::span<const int> groups);
  // Starts the phase clock of `frames`, then the destroy-all-targets telop: its 270 frames
  // count against the clock.
  ScriptTask<void> AllTargetKillStart(int frames);
  // Waits for the destroy targets (the clock's time over fails the mission inside the wait),
  // calling `everySecond` once a second if given, then 5 frames, then closes the targets.
  // A mission's routine is passed on as the runtime's own kind, so that the coroutine is no
  // template: the name that a waiting script reports is then the same on every compiler.
  ScriptTask<void> DestroyTargets(SecondRoutine everySecond = nullptr);
  template <class M>
  ScriptTask<void> DestroyTargets(ScriptTask<SecondResult> (M::*everySecond)(int)) {
    return DestroyTargets(static_cast<SecondRoutine>(everySecond));
  }
  // Close the targets: the clock and both kinds of target markers.
  void CloseTargets();
  // Withdraw all: every enemy warps away, then 60 frames.
  [[nodiscard]] ScriptWait WithdrawAll();
  // Score: the phase score, MessageWaitTime, then the phase finishes.
  ScriptTask<void> Score();
  // Remnant n: wait until at most GetEnemyUnder(n) enemies are left, then 5 frames.
  ScriptTask<void> Remnant(int n);
  // The escort watch of a per-second routine: with fewer than `fewestToGoOn` escorted ships
  // alive it shows `lossText`, holds it for MessageWaitTime and gives TRUE (the phase fails);
  // otherwise FALSE. The hold is the plain wait, which does not ask whether the mission has
  // ended, so the text is seen whole before the failure report.
  ScriptTask<int> EscortLost(int fewestToGoOn, const TextPair& lossText);
  // The enemy withdraws: `group` (every group by default) leaves with the warp effect, 60
  // frames, then the stock message of the withdrawal.
  ScriptTask<void> Withdrawal(int group = SHIP_GROUP_ALL);
  // Escorted ships still alive.
  int EscortCount();
  // A touch marker: the blinking tutorial hand in image-telop slot `slot`, ASPECT(64) by
  // ASPECT(84), at (x, y) on the screen, shown until the mission hides the slot.
  void ShowTouchMarker(int slot, double x, double y);
  // The reports that open every start function and every finish function.
  void ReportPhaseStart(std::string_view debugLine = "Mission::フェイズ開始");
  void ReportPhaseFinish();

  // Living enemy ships of a group (SHIP_GROUP_ALL: every group).
  int EnemyCount(int group);
  Position PlayerPosition();
  int OperationMode();

 private:
  int DebugHalved(int num) const;
  ScriptTask<void> RunPhaseChange();
  ScriptTask<void> WaitingTargetAllDestroy(SecondRoutine func);

  std::string_view path_;
  const MissionDefinition* header_;
  std::span<const PhaseTriple> phases_;
  int currentPhase_ = 0;
  ScriptThread thread_;
};

}  // namespace sortie::script
