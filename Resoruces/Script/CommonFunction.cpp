/*
 * Runs a mission script as numbered phases and supplies the battle steps that scripts share. The
 * engine's tick enters MissionTask, which picks the start, task or finish function by phaseState;
 * ChainPhase fills those three pointers from the phase table, and Score moves a running phase on
 * to its finish. Many steps call the host through Mission and then wait with SetWaitOrExit, which
 * is also where an ended mission is noticed and the script cut off. InitMission must run before
 * anything that relies on the play's level, rank, difficulty or screen values.
 */
#include "Resoruces/Script/CommonFunction.h"

#include <algorithm>
#include <charconv>

namespace sortie::script {

namespace {

// Numbers in debug lines: integers without a fraction, others with as few digits as keep
// their value.
void AppendNumber(std::string& out, double value) {
  // The shortest form that reads back as the same double needs at most 24 characters, so the
  // buffer cannot run out. to_chars writes no terminator, so the end comes from result.ptr.
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

// A count, level, rank or mode that the host answers as a real, as a whole number. The answer
// comes from outside: a value that is no number or lies beyond an int would make the plain
// conversion undefined (and differ between CPUs), so NaN is 0 and the rest is held to an
// int's range before the fraction is dropped.
int WholeAnswer(double value) {
  if (!(value == value)) return 0;
  // Both limits are exact as doubles. 2147483647.5 is caught here, while 2.9 reaches the cast and
  // becomes 2, and -2.9 becomes -2.
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(value);
}

}  // namespace

// The path, header and phase table are kept as views or pointers, so their data must outlive the
// mission. Mission is declared before thread_ and is therefore built first: it may only note where
// the thread is, not use it yet. The thread's name is the last part of the path; without a slash,
// rfind gives npos, npos + 1 wraps to 0 and the whole path is taken.
CommonFunction::CommonFunction(MissionHost& host, std::string_view path,
                               const MissionDefinition& header, std::span<const PhaseTriple> phases)
    : Mission(host, thread_),
      path_(path),
      header_(&header),
      phases_(phases),
      thread_(std::string(path.substr(path.rfind('/') + 1))) {}

ScriptTask<void> CommonFunction::MissionTask() {
  // The task tick, the one that runs on nearly every frame of a play, hands the engine the
  // task function's own coroutine; only the start and finish ticks, which have steps after
  // their function, run inside a coroutine of the runner.
  switch (phaseState) {
    case PHASE_START:
    case PHASE_FINISH:
      return RunPhaseChange();
    case PHASE_TASK:
      // The task wait is tested before the mission's end, so an end is acted on only once the wait
      // has run out. TaskWait(10) stores 10 / 6 = 1.67, which falls to 0.67 and then -0.33: two
      // ticks are skipped.
      if (IsTaskWait() == TRUE) {
        UpdateTaskWait();
      } else if (Mission->IsEnd() == TRUE) {
        phaseState = PHASE_NONE;
      } else {
        UpdateWait();
        if (funcPhaseTask) return (this->*funcPhaseTask)();
      }
      return {};
    default:
      Mission->CallbackMissionCompete();
      return {};
  }
}

// If a wait inside the start function finds the mission ended, the chain stops there and the line
// setting PHASE_TASK is never reached, so PHASE_NONE stands.
ScriptTask<void> CommonFunction::RunPhaseChange() {
  if (phaseState == PHASE_START) {
    subPhaseState = 0;
    if (funcPhaseStart) co_await (this->*funcPhaseStart)();
    phaseState = PHASE_TASK;  // whatever the start function set
  } else {
    phaseState = PHASE_NONE;  // stays so unless the finish function chains a phase
    if (funcPhaseFinish) co_await (this->*funcPhaseFinish)();
  }
}

void CommonFunction::BeginMission(int control, int arrival, bool seedRandom) {
  // DebugPrint tests the switch itself; testing it here as well saves building the text in a
  // normal play.
  if (commonDebugFlag == TRUE) {
    std::string line = "ミッション開始:";
    line += header_->missionTitle_jp;
    DebugPrint(line);
  }
  Mission->CallbackMissionStart();
  InitMission();
  if (seedRandom) Mission->SetMissionRandSeed(0);
  Mission->SetupPlayer({0.0, 0.0, 0.0}, control, arrival);
}

void CommonFunction::InitMission() {
  SCREEN_W = Mission->GetSystemInfo(SYSTEM_INFO_SCREEN_W);
  SCREEN_H = Mission->GetSystemInfo(SYSTEM_INFO_SCREEN_H);
  SCREEN_ASPECT = Mission->GetSystemInfo(SYSTEM_INFO_SCREEN_ASPECT);
  playerLv = WholeAnswer(Mission->GetGameSceneWorkData(PLAYER_LV).number);
  missionRank = WholeAnswer(Mission->GetGameSceneWorkData(MISSION_RANK).number);
  missionDiff = missionRank / 2.0;
  const int playPlayerLv = header_->playPlayerLv;
  // In a wider type: a level held at the end of an int's range must not overflow here.
  const long long levelsOver = static_cast<long long>(playerLv) - playPlayerLv;
  // Up to two levels over add nothing. Rank 3 with player level 10 against a planned 6 gives 1.5 +
  // (4 - 1) = 4.5.
  if (levelsOver > 2) missionDiff += static_cast<double>(levelsOver - 1);
  if (commonDebugFlag == TRUE) {
    std::string line = "ミッションプレイ PlyaerLV:";
    AppendNumber(line, playerLv);
    line += " Rank:";
    AppendNumber(line, missionRank);
    line += " Diff:";
    AppendNumber(line, missionDiff);
    DebugPrint(line);
    Mission->ShowTeropMsg("", "- ミッションデバッグ -");
  }
}

// Meant for a finish function or start-up. From a start function, RunPhaseChange would replace
// PHASE_START with PHASE_TASK afterwards, and the new phase's own start function would be passed
// over. If a number occurs twice in the table, the first entry wins.
void CommonFunction::ChainPhase(int number) {
  const auto found = std::find_if(phases_.begin(), phases_.end(),
                                  [number](const PhaseTriple& p) { return p.number == number; });
  if (found == phases_.end()) {
    // Named but not defined: there is no next phase.
    funcPhaseStart = funcPhaseTask = funcPhaseFinish = nullptr;
    phaseState = PHASE_NONE;
    return;
  }
  funcPhaseStart = found->start;
  funcPhaseTask = found->task;
  funcPhaseFinish = found->finish;
  currentPhase_ = number;
  thread_.SetPhase(number);
  phaseState = PHASE_START;
}

ScriptWait CommonFunction::SetWaitOrExit(int frames) {
  if (Mission->IsEnd() == FALSE) {
    Mission->SetWait(frames);
    return ScriptWait{&thread_, frames, false};
  }
  // Later ticks now take the default branch of MissionTask, which reports completion.
  phaseState = PHASE_NONE;
  return ScriptWait{&thread_, 0, true};
}

ScriptWait CommonFunction::SetWait(int frames) {
  Mission->SetWait(frames);
  return ScriptWait{&thread_, frames, false, "SetWait"};
}

void CommonFunction::SetFriendlyDefaultAI(int groupID, const BattleArea& area, double speed,
                                          int attackMode) {
  // The radius goes in whole, then at 0.3, then whole again: an area of 1000 passes 1000, 300 and
  // 1000.
  Mission->SetShipArea(SIDE_FLEET_PLAYER, groupID, area.pos(), area.radius, area.radius * 0.3,
                       area.radius);
  Mission->SetFriendlyAI(groupID, FRIENDLY_AI_AREA);
  Mission->SetShipSpeed(SIDE_FLEET_PLAYER, groupID, speed);
  Mission->SetAiAttackMode(SIDE_FLEET_PLAYER, groupID, attackMode);
}

void CommonFunction::SetEnemyTargetDefaultAI(int groupID, const BattleArea& area, double speed,
                                             int attackMode) {
  // Targets get exactly the same settings as other enemies; a change there reaches both.
  SetEnemyDefaultAI(groupID, area, speed, attackMode);
}

void CommonFunction::SetEnemyDefaultAI(int groupID, const BattleArea& area, double speed,
                                       int attackMode) {
  Mission->SetShipArea(SIDE_FLEET_ENEMY, groupID, area.pos(), area.radius, area.radius * 0.3,
                       area.radius);
  Mission->SetEnemyAI(groupID, ENEMY_AI_AREA);
  Mission->SetShipSpeed(SIDE_FLEET_ENEMY, groupID, speed);
  Mission->SetAiAttackMode(SIDE_FLEET_ENEMY, groupID, attackMode);
}

int CommonFunction::DebugHalved(int num) const {
  if (commonDebugFlag != TRUE) return num;
  // Rounds down but never below 1: 5 becomes 2, while 1 and 0 both give 1. Fleet sizes and the
  // remnant thresholds share this rule, so they shrink together.
  return std::max(1, num / 2);
}

ScriptTask<void> CommonFunction::WaitingTargetAllDestroy(SecondRoutine func) {
  bool clear = false;
  int frames = 0;
  while (!clear) {
    // frames grows by 6 a pass, so this holds on every tenth pass: func gets 0 at frame 0, 1 at
    // frame 60, 2 at frame 120. Time spent in caption waits or inside func is not counted.
    if (func != nullptr && frames % 60 == 0) {
      const SecondResult result = co_await (this->*func)(frames / 60);
      clear = result.clear == TRUE;
      if (clear) {
        Mission->StopLastPhaseTime(TRUE);
        Mission->ShowTerop(TEROP_TYPE_TARGET_KILL_COMPLETE, 0);
        co_await SetWaitOrExit(TeropWaitTime);
      } else if (result.fail == TRUE) {
        // A failure does not leave the loop. The loop's next SetWaitOrExit ends the script once
        // the engine says the mission is over. If func reports both clear and fail, clear wins.
        Mission->SetMissionFailure(TRUE);
      }
    }
    if (Mission->IsAllTargetDestory() == TRUE) {
      clear = true;
      Mission->StopLastPhaseTime(TRUE);
      Mission->ShowTerop(TEROP_TYPE_TARGET_KILL_COMPLETE, 0);
      co_await SetWaitOrExit(TeropWaitTime);
    }
    if (Mission->IsPhaseTimeOver() == TRUE) {
      Mission->ShowTerop(TEROP_TYPE_TIME_OVER, 0);
      co_await SetWaitOrExit(TeropWaitTime);
      Mission->SetMissionFailure(TRUE);
    }
    co_await SetWaitOrExit(6);
    frames += 6;
  }
}

// The hint is shown only when there are still too many enemies at the start. The count is taken
// again every 10 frames, and the pass that succeeds still waits its 10 frames before returning.
ScriptTask<void> CommonFunction::WaitingUnderEnemyDestroy(int enemyUnder) {
  if (EnemyCount(SHIP_GROUP_ALL) > enemyUnder) {
    Mission->ShowMessageType(MESSAGE_BOTTOM, MESSAGE_TYPE_CLEAR_ALMOST_ENEMY);
    co_await SetWaitOrExit(MessageWaitTime);
  }
  bool clear = false;
  while (!clear) {
    clear = EnemyCount(SHIP_GROUP_ALL) <= enemyUnder;
    co_await SetWaitOrExit(10);
  }
}

ScriptTask<void> CommonFunction::WatingIntoNaviPoint(int naviIndex) {
  bool clear = false;
  while (!clear) {
    clear = Mission->IsIntoLocateArea(naviIndex) == TRUE;
    co_await SetWaitOrExit(10);
  }
}

void CommonFunction::DebugPrint(std::string_view text) {
  if (commonDebugFlag == TRUE) Mission->DebugPrint(text);
}

// Not a coroutine: the text is shown as soon as this is called, and only the returned wait has to
// be awaited. StockMessage and Telop work the same way.
ScriptWait CommonFunction::Message(const TextPair& text) {
  Mission->ShowMessage(MESSAGE_BOTTOM, text.en, text.jp);
  return SetWaitOrExit(MessageWaitTime);
}

ScriptWait CommonFunction::StockMessage(int message) {
  Mission->ShowMessageType(MESSAGE_BOTTOM, message);
  return SetWaitOrExit(MessageWaitTime);
}

ScriptWait CommonFunction::Telop(int caption) {
  Mission->ShowTerop(caption, 0);
  return SetWaitOrExit(TeropWaitTime);
}

ScriptTask<void> CommonFunction::WaitForStart() {
  // When the start is not held, this returns without waiting a single frame.
  while (Mission->IsMissionStartWaiting() == TRUE) {
    co_await SetWaitOrExit(5);
  }
}

void CommonFunction::EventModeOn() {
  Mission->SetPlayerControllMode(PLAYER_CONTROLL_AUTO, PLAYER_CAMERA_EVENT);
}

void CommonFunction::EventModeOff() {
  Mission->SetPlayerControllMode(PLAYER_CONTROLL_ENABLE, PLAYER_CAMERA_NORMAL);
}

int CommonFunction::Place(int count, ShipIdTable table, Position centre, double radius,
                          int formation, int group, int arrival) {
  // An empty table gives INVALID, which is passed on to the host as the ship kind.
  const int shipKind = GetShipID(missionDiff, table);
  return Mission->AddEnemyShip(shipKind, GetEnemyPutNum(count), centre, radius, formation, group,
                               arrival);
}

int CommonFunction::PlaceBatches(std::span<const FleetBatch> batches, int formation, int arrival) {
  int placed = 0;
  for (const FleetBatch& batch : batches) {
    // Ships spread by the batch's own radius; the area supplies only the centre.
    Place(batch.count, batch.table, batch.area.pos(), batch.radius, formation, batch.group,
          arrival);
    // Adds the same reduced count that Place asks for, so the total matches in debug mode too:
    // batches of 5 and 1 give 6, or 2 + 1 = 3 with the switch on.
    placed += GetEnemyPutNum(batch.count);
  }
  return placed;
}

int CommonFunction::PlaceFleet(std::span<const FleetBatch> batches, int formation, int arrival,
                               std::size_t followed) {
  // Stays INVALID when followed is not a batch number, though all batches are still placed.
  int index = INVALID;
  for (std::size_t i = 0; i < batches.size(); ++i) {
    const FleetBatch& batch = batches[i];
    const int first = Place(batch.count, batch.table, batch.area.pos(), batch.radius, formation,
                            batch.group, arrival);
    if (i == followed) index = first;
  }
  return index;
}

void CommonFunction::MarkTargets(std::initializer_list<int> groups) {
  // The explicit span selects the other overload; passing the list itself would call this one
  // again without end.
  MarkTargets(std::span<const int>(groups.begin(), groups.size()));
}

void CommonFunction::MarkTargets(std::span<const int> groups) {
  for (const int group : groups) {
    Mission->SetDestoryTarget(group, TRUE);
  }
  Mission->ShowDestoryTargetNavi(0);
}

ScriptTask<void> CommonFunction::AllTargetKillStart(int frames) {
  Mission->SetLastPhaseTime(frames);
  co_await Telop(TEROP_TYPE_ALL_TARGET_KILL_START);
}

// If the mission ends during either wait, the chain stops and CloseTargets is not reached.
ScriptTask<void> CommonFunction::DestroyTargets(SecondRoutine everySecond) {
  co_await WaitingTargetAllDestroy(everySecond);
  co_await SetWaitOrExit(5);
  CloseTargets();
}

void CommonFunction::CloseTargets() {
  Mission->EndLastPhaseTime();
  Mission->HideDestoryTargetNavi();
  Mission->HideEscortTargetNavi();
}

ScriptWait CommonFunction::WithdrawAll() {
  Mission->KillShip(SIDE_FLEET_ENEMY, SHIP_GROUP_ALL, SHIP_KILL_WARP_IN);
  return SetWaitOrExit(60);
}

ScriptTask<void> CommonFunction::Score() {
  Mission->ShowPhaseScore();
  co_await SetWaitOrExit(MessageWaitTime);
  // Set after the wait, so an ended mission keeps PHASE_NONE. It must be awaited from a task
  // function: after a start function the runner would overwrite it with PHASE_TASK.
  phaseState = PHASE_FINISH;
}

ScriptTask<void> CommonFunction::Remnant(int n) {
  co_await WaitingUnderEnemyDestroy(GetEnemyUnder(n));
  co_await SetWaitOrExit(5);
}

ScriptTask<int> CommonFunction::EscortLost(int fewestToGoOn, const TextPair& lossText) {
  if (EscortCount() >= fewestToGoOn) co_return FALSE;
  Mission->ShowMessage(MESSAGE_BOTTOM, lossText.en, lossText.jp);
  co_await SetWait(MessageWaitTime);
  co_return TRUE;
}

// Takes 60 + 330 = 390 frames in all when the mission goes on.
ScriptTask<void> CommonFunction::Withdrawal(int group) {
  Mission->KillShip(SIDE_FLEET_ENEMY, group, SHIP_KILL_WARP_IN);
  co_await SetWaitOrExit(60);
  co_await StockMessage(MESSAGE_TYPE_ENEMY_WITHDRAWS);
}

int CommonFunction::EscortCount() {
  return WholeAnswer(Mission->GetGameSceneWorkData(ESCORT_TARGET_NUM).number);
}

// Only the size is scaled: with an aspect of 2 the image is 128 by 168, while x and y pass through
// unchanged.
void CommonFunction::ShowTouchMarker(int slot, double x, double y) {
  Mission->ShowImageTerop(slot, "Tutorial/TutoTouch.pvr", "Tutorial/TutoTouch.pvr", x, y,
                          ASPECT(64), ASPECT(84), IMAGE_TEROP_FADE, IMAGE_TEROP_EFFECT_BLINK_ADD,
                          INVALID);
}

void CommonFunction::ReportPhaseStart(std::string_view debugLine) {
  Mission->CallbackPhaseStart();
  DebugPrint(debugLine);
}

void CommonFunction::ReportPhaseFinish() {
  Mission->CallbackPhaseFinish();
  DebugPrint("Mission::フェイズ終了");
}

int CommonFunction::EnemyCount(int group) {
  return WholeAnswer(Mission->GetGameSceneWorkData(ENEMY_SHIP_NUM, group).number);
}

Position CommonFunction::PlayerPosition() {
  return Mission->GetGameSceneWorkData(PLAYER_SHIP_POS).pos;
}

int CommonFunction::OperationMode() {
  return WholeAnswer(Mission->GetGameSceneWorkData(PLAYER_OPERATION_MODE_TYPE).number);
}

}  // namespace sortie::script
