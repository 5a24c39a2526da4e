// The battle routines every mission uses: waiting for the targets with a per-second routine,
// waiting for a remnant, debug halving and the ship kind of a wave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/trace_writers.h"
#include "scripted_host.h"
#include "test_mission.h"

namespace sortie::testing {
namespace {

using script::CommonFunction;
using script::SecondResult;

// Phase 1 waits for the targets with a per-second routine that records its seconds (as
// marker calls) and reports clear or fail from the second the test sets. Afterwards it marks
// 99, so a test sees that the loop is over.
class TargetWait final : public TestMission {
 public:
  struct Plan {
    bool withCallback = true;
    int clearAt = -1;   // the second at which the routine reports clear
    int failFrom = -1;  // from this second on the routine reports fail
    int waitAt = -1;    // at this second the routine itself waits 100 frames
  };
  TargetWait(MissionHost& host, Plan plan) : TestMission(host, kPhases), plan_(plan) {}

  ScriptTask<void> Task1() {
    if (plan_.withCallback) {
      co_await WaitingTargetAllDestroy(&TargetWait::everySecond);
    } else {
      co_await WaitingTargetAllDestroy();
    }
    Mark(99);
    phaseState = PHASE_FINISH;
  }
  ScriptTask<SecondResult> everySecond(int seconds) {
    Mark(seconds);
    if (seconds == plan_.waitAt) co_await SetWait(100);
    SecondResult result;
    if (seconds == plan_.clearAt) result.clear = TRUE;
    if (plan_.failFrom >= 0 && seconds >= plan_.failFrom) result.fail = TRUE;
    co_return result;
  }
  static const PhaseTriple kPhases[1];

 private:
  Plan plan_;
};
const CommonFunction::PhaseTriple TargetWait::kPhases[1] = {
    Phase<TargetWait>(1, nullptr, &TargetWait::Task1, nullptr),
};

std::vector<std::pair<long, long long>> Markers(const std::vector<HostCall>& calls) {
  std::vector<std::pair<long, long long>> found;
  for (const HostCall& call : calls) {
    const auto telop = call.As<op::ShowTerop>();
    if (telop && telop->caption == TEROP_TYPE_MISSION_UPDATE) {
      found.emplace_back(call.frame, telop->number);
    }
  }
  return found;
}

int CountTerops(const std::vector<HostCall>& calls, int caption) {
  int n = 0;
  for (const HostCall& call : calls) {
    const auto telop = call.As<op::ShowTerop>();
    if (telop && telop->caption == caption) ++n;
  }
  return n;
}

// Phase 1 gives one group of each kind its default AI.
class DefaultAis final : public TestMission {
 public:
  explicit DefaultAis(MissionHost& host) : TestMission(host, kPhases) {}
  ScriptTask<void> Task1() {
    const script::BattleArea area{100, 200, -3000, 1000};
    SetFriendlyDefaultAI(SHIP_GROUP_FRIENDLY_01, area, 4.0, ATTACK_MODE_HIGH);
    SetEnemyTargetDefaultAI(SHIP_GROUP_TARGET_01, area, 2.0, ATTACK_MODE_LOW);
    SetEnemyDefaultAI(SHIP_GROUP_02, area, 7.0, ATTACK_MODE_NONE);
    phaseState = PHASE_FINISH;
    co_return;
  }
  static const PhaseTriple kPhases[1];
};
const CommonFunction::PhaseTriple DefaultAis::kPhases[1] = {
    Phase<DefaultAis>(1, nullptr, &DefaultAis::Task1, nullptr),
};

// Each default AI makes its four calls in order, every one on the side of its group.
TEST(DefaultAi, AreaAiSpeedAndAttackModeOnTheGroupsOwnSide) {
  ScriptedRun<DefaultAis> run;
  run.Start();
  run.RunTo(30);
  std::vector<std::string> calls;
  for (const HostCall& call : run.Calls()) {
    if (call.Is(Operation::SetShipArea) || call.Is(Operation::SetFriendlyAI) ||
        call.Is(Operation::SetEnemyAI) || call.Is(Operation::SetShipSpeed) ||
        call.Is(Operation::SetAiAttackMode))
      calls.push_back(FormatCall(call));
  }
  const std::string area = "(100, 200, -3000), 1000, 300, 1000)";
  EXPECT_EQ(calls,
            (std::vector<std::string>{
                "SetShipArea(SIDE_FLEET_PLAYER, SHIP_GROUP_FRIENDLY_01, " + area,
                "SetFriendlyAI(SHIP_GROUP_FRIENDLY_01, FRIENDLY_AI_AREA)",
                "SetShipSpeed(SIDE_FLEET_PLAYER, SHIP_GROUP_FRIENDLY_01, 4)",
                "SetAiAttackMode(SIDE_FLEET_PLAYER, SHIP_GROUP_FRIENDLY_01, ATTACK_MODE_HIGH)",
                "SetShipArea(SIDE_FLEET_ENEMY, SHIP_GROUP_TARGET_01, " + area,
                "SetEnemyAI(SHIP_GROUP_TARGET_01, ENEMY_AI_AREA)",
                "SetShipSpeed(SIDE_FLEET_ENEMY, SHIP_GROUP_TARGET_01, 2)",
                "SetAiAttackMode(SIDE_FLEET_ENEMY, SHIP_GROUP_TARGET_01, ATTACK_MODE_LOW)",
                "SetShipArea(SIDE_FLEET_ENEMY, SHIP_GROUP_02, " + area,
                "SetEnemyAI(SHIP_GROUP_02, ENEMY_AI_AREA)",
                "SetShipSpeed(SIDE_FLEET_ENEMY, SHIP_GROUP_02, 7)",
                "SetAiAttackMode(SIDE_FLEET_ENEMY, SHIP_GROUP_02, ATTACK_MODE_NONE)",
            }));
}

// The task starts at frame 12; the loop's 6-frame waits make pass k start at 12 + 6 (k - 1).
TEST(WaitingTargetAllDestroy, CallsItsRoutineAtPasses1_11_21NotCountingOtherWaits) {
  ScriptedRun<TargetWait> run(TargetWait::Plan{.waitAt = 1});
  run.Start();
  run.RunTo(12 + 60 + 100 + 60 + 1);
  const auto markers = Markers(run.Calls());
  ASSERT_GE(markers.size(), 3u);
  EXPECT_EQ(markers[0], (std::pair<long, long long>{12, 0}));
  EXPECT_EQ(markers[1], (std::pair<long, long long>{72, 1}));
  // The routine's own 100-frame wait does not count towards the seconds.
  EXPECT_EQ(markers[2], (std::pair<long, long long>{72 + 100 + 60, 2}));
}

TEST(WaitingTargetAllDestroy, ClearFromTheRoutineAndTheTargetsInOnePassClearsTwice) {
  ScriptedRun<TargetWait> run(TargetWait::Plan{.clearAt = 0});
  run.host.AtFrame(Operation::IsAllTargetDestory, 0, TRUE);
  run.Start();
  run.RunTo(1000);
  EXPECT_EQ(run.CallsOf(Operation::StopLastPhaseTime).size(), 2u);
  EXPECT_EQ(CountTerops(run.Calls(), TEROP_TYPE_TARGET_KILL_COMPLETE), 2);
  // Two telop waits and the pass's own wait, then the loop is over.
  EXPECT_EQ(run.FramesOf(Operation::SetWait), (std::vector<long>{12, 282, 552}));
  const auto markers = Markers(run.Calls());
  ASSERT_FALSE(markers.empty());
  EXPECT_EQ(markers.back(), (std::pair<long, long long>{558, 99}));
}

TEST(WaitingTargetAllDestroy, ClearFromTheRoutineEndsTheLoopWhileTargetsRemain) {
  ScriptedRun<TargetWait> run(TargetWait::Plan{.clearAt = 1});
  run.Start();
  run.RunTo(2000);
  EXPECT_EQ(CountTerops(run.Calls(), TEROP_TYPE_TARGET_KILL_COMPLETE), 1);
  const auto markers = Markers(run.Calls());
  ASSERT_FALSE(markers.empty());
  EXPECT_EQ(markers.back().second, 99);
  EXPECT_TRUE(run.CallsOf(Operation::SetMissionFailure).empty());
}

TEST(WaitingTargetAllDestroy, TimeOverInThePassThatClearedStillFails) {
  ScriptedRun<TargetWait> run(TargetWait::Plan{.withCallback = false});
  run.host.AtFrame(Operation::IsAllTargetDestory, 30, TRUE)
      .AtFrame(Operation::IsPhaseTimeOver, 30, TRUE);
  run.Start();
  run.RunTo(2000);
  EXPECT_EQ(CountTerops(run.Calls(), TEROP_TYPE_TARGET_KILL_COMPLETE), 1);
  EXPECT_EQ(CountTerops(run.Calls(), TEROP_TYPE_TIME_OVER), 1);
  EXPECT_EQ(run.CallsOf(Operation::SetMissionFailure).size(), 1u);
  const auto markers = Markers(run.Calls());
  ASSERT_FALSE(markers.empty());
  EXPECT_EQ(markers.back().second, 99);
}

TEST(WaitingTargetAllDestroy, TimeOverRepeatsItsFailureUntilTheEngineEndsTheMission) {
  ScriptedRun<TargetWait> run(TargetWait::Plan{.withCallback = false});
  run.host.AtFrame(Operation::IsPhaseTimeOver, 0, TRUE).AtFrame(Operation::IsEnd, 1000, TRUE);
  run.Start();
  run.RunTo(2000);
  // Each pass: telop, 270 frames, failure, 6 frames; passes start at 12, 288, 564, 840.
  EXPECT_EQ(run.FramesOf(Operation::SetMissionFailure), (std::vector<long>{282, 558, 834, 1110}));
  EXPECT_EQ(CountTerops(run.Calls(), TEROP_TYPE_TIME_OVER), 4);
  // The 6-frame wait after the fourth failure sees the end: then only completion reports.
  ASSERT_FALSE(run.Calls().empty());
  const HostCall& last = run.Calls().back();
  EXPECT_EQ(last.code, Operation::CallbackMissionCompete) << last.Name();
  EXPECT_TRUE(Markers(run.Calls()).empty());
}

TEST(WaitingTargetAllDestroy, RoutineThatFailsIsCalledAgainTenPassesLater) {
  ScriptedRun<TargetWait> run(TargetWait::Plan{.failFrom = 1});
  run.Start();
  run.RunTo(12 + 120);
  EXPECT_EQ(run.FramesOf(Operation::SetMissionFailure), (std::vector<long>{72, 132}));
}

// Phase 1 waits for a remnant of `bound` enemies, then marks 99.
class RemnantWait final : public TestMission {
 public:
  RemnantWait(MissionHost& host, int bound) : TestMission(host, kPhases), bound_(bound) {}
  ScriptTask<void> Task1() {
    co_await WaitingUnderEnemyDestroy(bound_);
    Mark(99);
    phaseState = PHASE_FINISH;
  }
  static const PhaseTriple kPhases[1];

 private:
  int bound_;
};
const CommonFunction::PhaseTriple RemnantWait::kPhases[1] = {
    Phase<RemnantWait>(1, nullptr, &RemnantWait::Task1, nullptr),
};

TEST(WaitingUnderEnemyDestroy, AtOrBelowTheBoundShowsNoMessageAndWaitsOnce) {
  for (const int enemies : {2, 3}) {
    ScriptedRun<RemnantWait> run(3);
    run.host.WorkAtFrame(ENEMY_SHIP_NUM, 0, enemies);
    run.Start();
    run.RunTo(100);
    EXPECT_TRUE(run.CallsOf(Operation::ShowMessageType).empty()) << enemies << " enemies";
    EXPECT_EQ(run.FramesOf(Operation::SetWait), (std::vector<long>{12})) << enemies << " enemies";
    const auto markers = Markers(run.Calls());
    ASSERT_FALSE(markers.empty());
    EXPECT_EQ(markers.back().first, 22);
  }
}

TEST(WaitingUnderEnemyDestroy, AboveTheBoundAnnouncesAndPollsEveryTenFrames) {
  ScriptedRun<RemnantWait> run(3);
  run.host.WorkAtFrame(ENEMY_SHIP_NUM, 0, 8).WorkAtFrame(ENEMY_SHIP_NUM, 400, 3);
  run.Start();
  run.RunTo(1000);
  const auto messages = run.CallsOf(Operation::ShowMessageType);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].As<op::ShowMessageType>()->message, MESSAGE_TYPE_CLEAR_ALMOST_ENEMY);
  // Message wait 12..342, then polls at 342, 352, ..., 402 notes clear and waits once more.
  const auto markers = Markers(run.Calls());
  ASSERT_FALSE(markers.empty());
  EXPECT_EQ(markers.back().first, 412);
}

struct HalvingCase {
  int num;
  int debugOff;
  int debugOn;
};

TEST(DebugHalving, EnemyCountsAreHalvedRoundedDownAndAtLeastOneInDebug) {
  const HalvingCase cases[] = {{5, 5, 2}, {1, 1, 1}, {0, 0, 1}, {8, 8, 4}, {3, 3, 1}};
  DefaultHost host;
  TestMission mission(host, {});
  for (const HalvingCase& c : cases) {
    EXPECT_EQ(mission.GetEnemyPutNum(c.num), c.debugOff) << c.num;
    EXPECT_EQ(mission.GetEnemyUnder(c.num), c.debugOff) << c.num;
  }
  mission.DebugOn();
  for (const HalvingCase& c : cases) {
    EXPECT_EQ(mission.GetEnemyPutNum(c.num), c.debugOn) << c.num;
    EXPECT_EQ(mission.GetEnemyUnder(c.num), c.debugOn) << c.num;
  }
}

TEST(GetShipID, GivesTheFirstShipOfTheTableForEveryDifficulty) {
  constexpr int table[] = {SHIP_ID_1005, 1, SHIP_ID_1006, 2, SHIP_ID_1007, 3, SHIP_ID_1008, 4};
  for (const double difficulty : {0.0, 1.0, 1.5, 4.0, 9.0}) {
    EXPECT_EQ(TestMission::GetShipID(difficulty, table), SHIP_ID_1005) << difficulty;
  }
}

TEST(MissionDestruction, MissionDestroyedDeepInAWaitLeaksNothingAndCallsNoHost) {
  long frame = 0;
  ScriptedHost host(frame);
  TracingHost trace(host, frame);
  auto mission = std::make_unique<TargetWait>(trace, TargetWait::Plan{.waitAt = 0});
  MissionDriver driver(*mission);
  driver.Start();
  while (driver.Frame() < 20) {
    frame = driver.Frame() + 1;
    driver.Step();
  }
  // Suspended inside the per-second routine, inside WaitingTargetAllDestroy, inside the task.
  ASSERT_EQ(mission->Thread().CurrentState(), ScriptThread::State::Suspended);
  EXPECT_EQ(mission->Thread().WaitChain(),
            "TestMission > Task1 > WaitingTargetAllDestroy > everySecond > SetWait(100)");
  ASSERT_GT(mission->Thread().Arena().BytesInUse(), 0u);
  const long calls = trace.CallCount();
  mission.reset();
  EXPECT_EQ(trace.CallCount(), calls);
}

}  // namespace
}  // namespace sortie::testing
