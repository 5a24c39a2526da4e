// The debug mission, the test mission and the template: the edges of their phases, on a
// scripted host where the answers must be exact and on the reference host where they come
// from a battle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/mission_catalogue.h"
#include "host/mission_driver.h"
#include "host/module_tree.h"
#include "host/standard_output.h"
#include "module_entry.h"
#include "scripted_host.h"
#include "sim/play.h"
#include "sim/scenario.h"
#include "tests/host_calls.h"

namespace sortie::testing {
namespace {

// A module of the tree on the scripted host, frame by frame.
class LoadedRun {
 public:
  explicit LoadedRun(std::string_view name)
      : host(frame_), trace(host, frame_), module(Entry(name).load(trace)), driver(*module) {}
  void Start() { driver.Start(); }
  void RunTo(long last) {
    while (driver.Frame() < last) {
      frame_ = driver.Frame() + 1;
      driver.Step();
    }
  }
  std::vector<long> FramesOf(Operation op, long firstArg = -1000) const {
    std::vector<long> frames;
    for (const HostCall& call : trace.Calls()) {
      if (!call.Is(op)) continue;
      if (firstArg != -1000 && (call.args.empty() || call.args[0].integer != firstArg)) continue;
      frames.push_back(call.frame);
    }
    return frames;
  }

 private:
  long frame_ = 0;

 public:
  ScriptedHost host;
  TracingHost trace;
  std::unique_ptr<MissionModule> module;
  MissionDriver driver;
};

std::vector<HostCall> CallsOf(const PlayResult& result, Operation op) {
  return sortie::CallsOf(result.calls, op);
}

struct ClearCase {
  long timeOverFrom;  // negative: never
  long clearFrom;     // negative: never
  std::vector<long> failures;
  std::vector<long> phaseFinish;
};

class DebugMissionStepZero : public ::testing::TestWithParam<ClearCase> {};

TEST_P(DebugMissionStepZero, ReportsTimeOverAndStillFinishesOnAClearInTheSameTick) {
  const ClearCase c = GetParam();
  LoadedRun run("Mission0000");
  if (c.timeOverFrom >= 0) run.host.AtFrame(Operation::IsPhaseTimeOver, c.timeOverFrom, TRUE);
  if (c.clearFrom >= 0) run.host.AtFrame(Operation::IsAllTargetDestory, c.clearFrom, TRUE);
  run.Start();
  run.RunTo(1000);
  std::vector<long> failures;  // of phase 1
  for (long f : run.FramesOf(Operation::SetMissionFailure)) {
    if (f <= 426) failures.push_back(f);
  }
  EXPECT_EQ(failures, c.failures);
  // A clear starts the 120-frame wait counter; the phase finishes 21 ticks later.
  const std::vector<long> finishes = run.FramesOf(Operation::CallbackPhaseFinish);
  EXPECT_EQ(std::vector<long>(finishes.begin(),
                              finishes.begin() + std::min(finishes.size(), std::size_t{1})),
            c.phaseFinish);
  if (c.clearFrom >= 0) {
    EXPECT_EQ(run.FramesOf(Operation::ShowTerop, TEROP_TYPE_TARGET_KILL_COMPLETE),
              std::vector<long>{c.clearFrom});
    EXPECT_EQ(run.FramesOf(Operation::StopLastPhaseTime).front(), c.clearFrom);
  }
}

void PrintTo(const ClearCase& c, std::ostream* out) {
  *out << "time over from " << c.timeOverFrom << ", clear from " << c.clearFrom;
}
INSTANTIATE_TEST_SUITE_P(Cases, DebugMissionStepZero,
                         ::testing::Values(
                             // Time over alone: the failure once, then the phase waits for
                             // the engine to end the mission.
                             ClearCase{300, -1, {300}, {}},
                             // Time over on the tick of the clear.
                             ClearCase{300, 300, {300}, {426}},
                             // A clear in time.
                             ClearCase{-1, 300, {}, {426}}));

Scenario QuickBattle() {
  Scenario s = *ScenarioPreset("timeout");
  s.startHoldFrames = 0;
  s.targetKills = KillSchedule::Every(0, 6);
  s.frameBudget = 20000;
  return s;
}

TEST(DebugMission, SecondPhaseSetsNoTargetSoItEndsWhenNoEnemyIsLeft) {
  for (long kills : {20L, 21L}) {
    Scenario s = QuickBattle();
    s.enemyKills = KillSchedule::Every(0, 6, kills);  // of the 21 enemies of phase 2
    const PlayResult result = Play(Entry("Mission0000"), s, PlayOptions{.recordCalls = true});
    ASSERT_EQ(result.phases.size(), 2u);
    if (kills == 20) {
      EXPECT_EQ(result.outcome, Outcome::Unfinished) << "one enemy left keeps phase 2 going";
      EXPECT_TRUE(result.budgetExhausted);
    } else {
      EXPECT_EQ(result.outcome, Outcome::Completed);
      EXPECT_FALSE(CallsOf(result, Operation::ShowTerop).empty());
      EXPECT_EQ(CallsOf(result, Operation::ShowTerop).back().As<op::ShowTerop>()->caption,
                TEROP_TYPE_ENEMY_KILL);
    }
    // Phase 2's two placements, in the plain groups 1 and 2, spread at random.
    const auto placed = CallsOf(result, Operation::AddEnemyShip);
    ASSERT_EQ(placed.size(), 3u);
    for (int i : {1, 2}) {
      EXPECT_EQ(placed[i].As<op::AddEnemyShip>()->pattern, FLEET_FORMATION_RANDOM);
      EXPECT_EQ(placed[i].As<op::AddEnemyShip>()->group, i);
    }
  }
}

class Lines final : public StandardOutput {
 public:
  void WriteLine(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

TEST(DebugMission, WritesTwoLinesToTheStandardOutputItIsGiven) {
  {
    LoadedRun run("Mission0000");
    Lines sink;
    dynamic_cast<StandardOutputWriter&>(*run.module).SetStandardOutput(&sink);
    run.Start();
    EXPECT_EQ(sink.lines, (std::vector<std::string>{"Load StartMission", "Load StartMission END"}));
  }
  {
    // An engine that gives none: the process's standard output.
    LoadedRun run("Mission0000");
    ::testing::internal::CaptureStdout();
    run.Start();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Load StartMission\nLoad StartMission END\n");
  }
}

struct WaveCase {
  long kills;  // enemies destroyed in all (negative: no limit)
  std::size_t waves;
};

class TestMissionWaves : public ::testing::TestWithParam<WaveCase> {};

TEST_P(TestMissionWaves, AWaveFallsWhenThreeOfItsFiveAreDestroyed) {
  const WaveCase c = GetParam();
  Scenario s = QuickBattle();
  s.enemyKills = KillSchedule::Every(0, 6, c.kills);
  const PlayResult result = Play(Entry("Mission0002"), s, PlayOptions{.recordCalls = true});
  EXPECT_EQ(result.outcome, Outcome::Completed);  // it never fails by itself
  EXPECT_TRUE(CallsOf(result, Operation::SetMissionFailure).empty());
  EXPECT_EQ(CallsOf(result, Operation::AddEnemyShip).size(), c.waves);
  // The player's ship is restored at the start of the second and third waves only, after the
  // reinforcement message.
  const auto recoveries = CallsOf(result, Operation::PlayerRecovery);
  const auto stock = CallsOf(result, Operation::ShowMessageType);
  ASSERT_EQ(recoveries.size(), c.waves - 1);
  for (std::size_t i = 0; i < recoveries.size(); ++i) {
    EXPECT_EQ(stock[i].As<op::ShowMessageType>()->message, MESSAGE_TYPE_ENEMY_REINFORCEMENT_WARP);
    EXPECT_EQ(recoveries[i].frame, stock[i].frame + 330);
  }
  EXPECT_EQ(stock.back().As<op::ShowMessageType>()->message, MESSAGE_TYPE_MISSION_COMPLETE);
}

void PrintTo(const WaveCase& c, std::ostream* out) {
  *out << c.kills << " destroyed, " << c.waves << " waves";
}

INSTANTIATE_TEST_SUITE_P(Kills, TestMissionWaves,
                         ::testing::Values(WaveCase{0, 1}, WaveCase{2, 1}, WaveCase{3, 2},
                                           WaveCase{8, 3}, WaveCase{-1, 3}));

TEST(TestMission, EndPointReachedDuringTheFirstMessagesCountsWhenTheLoopRuns) {
  Scenario s = QuickBattle();
  s.naviArrivalFrames = 1;  // inside the end point one frame after it is set
  const PlayResult result = Play(Entry("Mission0002"), s, PlayOptions{.recordCalls = true});
  EXPECT_EQ(result.outcome, Outcome::Completed);
  const auto navi = CallsOf(result, Operation::SetLocateNavi);
  const auto messages = CallsOf(result, Operation::ShowMessage);
  const auto stock = CallsOf(result, Operation::ShowMessageType);
  ASSERT_EQ(navi.size(), 1u);
  ASSERT_EQ(messages.size(), 4u);  // message 04 is still shown
  ASSERT_EQ(stock.size(), 1u);
  EXPECT_EQ(stock[0].As<op::ShowMessageType>()->message, MESSAGE_TYPE_MISSION_COMPLETE);
  EXPECT_EQ(stock[0].frame, navi[0].frame + 60 + 330);  // the loop's first pass
  EXPECT_EQ(CallsOf(result, Operation::AddEnemyShip).size(), 1u);
}

TEST(Template, StaysInPhaseOneCallingItsTaskOnEveryTick) {
  Scenario s = *ScenarioPreset("clear");
  s.startHoldFrames = 120;
  s.endAtFrame = 600;
  const PlayResult result = Play(Entry("MissionTemplate"), s, PlayOptions{.recordCalls = true});
  EXPECT_EQ(result.outcome, Outcome::Ended);
  ASSERT_EQ(result.phases.size(), 1u);
  EXPECT_EQ(result.phases[0].phase, 1);
  EXPECT_TRUE(CallsOf(result, Operation::CallbackPhaseFinish).empty());
  // The first task call waits out the start hold and the home-position setting that the host
  // runs by default (the template's header does not decline it); every later tick calls the
  // task afresh.
  ASSERT_EQ(ReadHeader(Entry("MissionTemplate").header()).homePositionSettingFlag, TRUE);
  std::vector<long> expected = {12};
  for (long f = s.startHoldFrames + s.homePositionFrames + 6; f < 600; f += 6)
    expected.push_back(f);
  std::vector<long> music;
  for (const HostCall& call : CallsOf(result, Operation::PlayBGM))
    music.push_back(call.frame);
  EXPECT_EQ(music, expected);
}

TEST(ModuleTree, FindsTheDebugMissionsAndKeepsTheTemplateOffTheList) {
  const MissionModuleEntry& debug = Entry("Mission0000");
  const MissionModuleEntry& skeleton = Entry("Mission/Mission/MissionTemplate");
  EXPECT_TRUE(debug.listed);
  EXPECT_FALSE(skeleton.listed);
  EXPECT_EQ(debug.header().sortOrder, Entry("Mission0002").header().sortOrder);
  EXPECT_EQ(skeleton.header().sortOrder, INVALID);
  EXPECT_EQ(skeleton.header().id, MISSION_0000);
  // Each load is a fresh script state.
  long frame = 0;
  ScriptedHost host(frame);
  auto first = debug.load(host);
  auto second = debug.load(host);
  EXPECT_NE(&first->Thread(), &second->Thread());
}

}  // namespace
}  // namespace sortie::testing
