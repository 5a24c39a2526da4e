// The phase runner: one step of a phase per tick, the tick counters, start-up and the end of
// a mission wherever the script is when it comes.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "scripted_host.h"
#include "test_mission.h"

namespace sortie::testing {
namespace {

using script::CommonFunction;

std::vector<long> Ticks(long first, long last, long every = 6) {
  std::vector<long> frames;
  for (long f = first; f <= last; f += every)
    frames.push_back(f);
  return frames;
}

// Two phases whose task functions finish at once; the first start function also tries to
// finish its phase early, which the runner overrides.
class TwoPhases final : public TestMission {
 public:
  explicit TwoPhases(MissionHost& host) : TestMission(host, kPhases) {}
  ScriptTask<void> Start1() {
    ReportPhaseStart();
    phaseState = PHASE_FINISH;  // overwritten with PHASE_TASK by the runner
    co_return;
  }
  ScriptTask<void> Task1() {
    Mark(1);
    phaseState = PHASE_FINISH;
    co_return;
  }
  ScriptTask<void> Finish1() {
    ReportPhaseFinish();
    ChainPhase(2);
    co_return;
  }
  ScriptTask<void> Start2() {
    ReportPhaseStart();
    co_return;
  }
  ScriptTask<void> Task2() {
    Mark(2);
    phaseState = PHASE_FINISH;
    co_return;
  }
  ScriptTask<void> Finish2() {
    ReportPhaseFinish();
    co_return;
  }
  static const PhaseTriple kPhases[2];
};
const CommonFunction::PhaseTriple TwoPhases::kPhases[2] = {
    Phase(1, &TwoPhases::Start1, &TwoPhases::Task1, &TwoPhases::Finish1),
    Phase(2, &TwoPhases::Start2, &TwoPhases::Task2, &TwoPhases::Finish2),
};

TEST(PhaseRunner, EachStepOfAPhaseChangeTakesOneTick) {
  ScriptedRun<TwoPhases> run;
  run.Start();
  run.RunTo(60);
  EXPECT_EQ(run.FramesOf(Operation::CallbackPhaseStart), (std::vector<long>{6, 24}));
  EXPECT_EQ(run.FramesOf(Operation::ShowTerop), (std::vector<long>{12, 30}));  // the task markers
  EXPECT_EQ(run.FramesOf(Operation::CallbackPhaseFinish), (std::vector<long>{18, 36}));
  EXPECT_EQ(run.FramesOf(Operation::CallbackMissionCompete), Ticks(42, 60));
  EXPECT_EQ(run.module.PhaseState(), PHASE_NONE);
}

TEST(PhaseRunner, StartMissionReportsAndSetsUpInOrder) {
  ScriptedRun<TwoPhases> run;
  run.Start();
  const std::vector<std::string> expected = {"CallbackMissionStart", "SetMissionRandSeed",
                                             "SetupPlayer"};
  EXPECT_EQ(run.Actions(), expected);
  EXPECT_EQ(run.module.PhaseState(), PHASE_START);
}

// Phase 1 ends in its finish function by chaining a phase that the module does not define.
class MissingNextPhase final : public TestMission {
 public:
  explicit MissingNextPhase(MissionHost& host) : TestMission(host, kPhases) {}
  ScriptTask<void> Task1() {
    phaseState = PHASE_FINISH;
    co_return;
  }
  ScriptTask<void> Finish1() {
    ReportPhaseFinish();
    ChainPhase(2);
    co_return;
  }
  static const PhaseTriple kPhases[1];
};
const CommonFunction::PhaseTriple MissingNextPhase::kPhases[1] = {
    Phase<MissingNextPhase>(1, nullptr, &MissingNextPhase::Task1, &MissingNextPhase::Finish1),
};

TEST(PhaseRunner, MissingNextPhaseEndsTheMission) {
  ScriptedRun<MissingNextPhase> run;
  run.Start();
  run.RunTo(36);
  EXPECT_EQ(run.FramesOf(Operation::CallbackPhaseFinish), (std::vector<long>{18}));
  EXPECT_TRUE(run.FramesOf(Operation::CallbackPhaseStart).empty());
  EXPECT_EQ(run.FramesOf(Operation::CallbackMissionCompete), Ticks(24, 36));
}

// A polling task that sets a counter on its first call and records it on every later call.
class CounterProbe final : public TestMission {
 public:
  enum class Counter { Wait, TaskWait };
  CounterProbe(MissionHost& host, Counter counter, double frames)
      : TestMission(host, kPhases), counter_(counter), frames_(frames) {}
  ScriptTask<void> Task1() {
    Mark(0);
    if (subPhaseState == 0) {
      subPhaseState = 1;
      if (counter_ == Counter::Wait) {
        frames_ < 0 ? Wait() : Wait(frames_);
      } else {
        frames_ < 0 ? TaskWait() : TaskWait(frames_);
      }
    } else {
      seen.push_back(IsWait() == TRUE);
    }
    co_return;
  }
  std::vector<bool> seen;
  static const PhaseTriple kPhases[1];

 private:
  Counter counter_;
  double frames_;
};
const CommonFunction::PhaseTriple CounterProbe::kPhases[1] = {
    Phase<CounterProbe>(1, nullptr, &CounterProbe::Task1, nullptr),
};

struct WaitCase {
  double frames;  // negative: no value given
  int trueTicks;  // IsWait gives TRUE on this many ticks after the one that set it
};

class WaitCounter : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitCounter, IsWaitTurnsFalseOnTheKthTick) {
  const WaitCase c = GetParam();
  ScriptedRun<CounterProbe> run(CounterProbe::Counter::Wait, c.frames);
  run.Start();
  run.RunTo(6 * 40);
  const std::vector<bool>& seen = run.module.seen;
  ASSERT_GT(seen.size(), static_cast<std::size_t>(c.trueTicks));
  for (int i = 0; i < c.trueTicks; ++i)
    EXPECT_TRUE(seen[i]) << "tick " << i + 1;
  EXPECT_FALSE(seen[c.trueTicks]) << "tick " << c.trueTicks + 1;
}

INSTANTIATE_TEST_SUITE_P(Ticks, WaitCounter,
                         ::testing::Values(WaitCase{100, 16}, WaitCase{-1, 19}, WaitCase{0, 0},
                                           WaitCase{6, 0}, WaitCase{7, 1}));

TEST(PhaseRunner, TaskWaitSkipsTheTaskFunctionForItsTicks) {
  ScriptedRun<CounterProbe> run(CounterProbe::Counter::TaskWait, 120);
  run.Start();
  run.RunTo(6 * 30);
  const std::vector<long> calls = run.FramesOf(Operation::ShowTerop);
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0], 12);
  EXPECT_EQ(calls[1], 12 + 21 * 6);  // skipped on the next 20 ticks, called on the 21st
}

TEST(PhaseRunner, EndDuringATaskWaitIsNoticedAfterItRunsOut) {
  ScriptedRun<CounterProbe> run(CounterProbe::Counter::TaskWait, 120);
  run.host.AtFrame(Operation::IsEnd, 13, TRUE);
  run.Start();
  run.RunTo(6 * 30);
  // The task set its wait at frame 12; IsEnd is asked again only on the 21st tick after.
  EXPECT_EQ(run.FramesOf(Operation::IsEnd), (std::vector<long>{12, 12 + 21 * 6}));
  const std::vector<long> complete = run.FramesOf(Operation::CallbackMissionCompete);
  ASSERT_FALSE(complete.empty());
  EXPECT_EQ(complete.front(), 12 + 22 * 6);
}

struct DifficultyCase {
  int missionRank;
  int playerLv;
  int playPlayerLv;
  double missionDiff;
};

class Difficulty : public ::testing::TestWithParam<DifficultyCase> {};

TEST_P(Difficulty, ComesFromRankAndLevelsAboveTheRequiredOne) {
  const DifficultyCase c = GetParam();
  const MissionDefinition header{.id = MISSION_0000, .playPlayerLv = c.playPlayerLv};
  long frame = 0;
  ScriptedHost host(frame);
  host.WorkAtFrame(PLAYER_LV, 0, c.playerLv).WorkAtFrame(MISSION_RANK, 0, c.missionRank);
  TestMission mission(host, {}, header);
  MissionDriver driver(mission);
  driver.Start();
  EXPECT_DOUBLE_EQ(mission.MissionDiff(), c.missionDiff);
}

INSTANTIATE_TEST_SUITE_P(Cases, Difficulty,
                         ::testing::Values(DifficultyCase{3, 1, 1, 1.5}, DifficultyCase{4, 3, 1, 2},
                                           DifficultyCase{0, 5, 2, 2},
                                           DifficultyCase{2, 10, 1, 9}));

// A blocking task: message, wait, message, wait, message.
class Blocking final : public TestMission {
 public:
  explicit Blocking(MissionHost& host) : TestMission(host, kPhases) {}
  ScriptTask<void> Task1() {
    Mark(1);
    co_await SetWaitOrExit(330);
    Mark(2);
    co_await SetWaitOrExit(330);
    Mark(3);
    phaseState = PHASE_FINISH;
  }
  static const PhaseTriple kPhases[1];
};
const CommonFunction::PhaseTriple Blocking::kPhases[1] = {
    Phase<Blocking>(1, nullptr, &Blocking::Task1, nullptr),
};

TEST(PhaseRunner, BlockingTaskResumesRightAfterEachWait) {
  ScriptedRun<Blocking> run;
  run.Start();
  run.RunTo(700);
  EXPECT_EQ(run.FramesOf(Operation::ShowTerop), (std::vector<long>{12, 342, 672}));
  // No tick runs the task while it waits.
  EXPECT_EQ(run.FramesOf(Operation::IsEnd), (std::vector<long>{12, 12, 342}));
}

TEST(PhaseRunner, EndDuringAWaitStopsAtTheNextWaitWithNoFurtherCall) {
  ScriptedRun<Blocking> run;
  run.host.AtFrame(Operation::IsEnd, 100, TRUE);
  run.Start();
  run.RunTo(400);
  EXPECT_EQ(run.FramesOf(Operation::ShowTerop), (std::vector<long>{12, 342}));
  EXPECT_EQ(run.FramesOf(Operation::SetWait), (std::vector<long>{12}));
  // After the script has seen the end it only reports completion, on every tick.
  const auto& calls = run.Calls();
  bool seenEnd = false;
  for (const HostCall& call : calls) {
    if (seenEnd) {
      EXPECT_EQ(call.code, Operation::CallbackMissionCompete) << "at frame " << call.frame;
    }
    if (call.Is(Operation::IsEnd) && call.result->integer == TRUE) seenEnd = true;
  }
  EXPECT_EQ(run.FramesOf(Operation::CallbackMissionCompete), Ticks(348, 396));
}

TEST(PhaseRunner, EndDuringAStartFunctionIsSeenOnTheNextTaskTick) {
  ScriptedRun<TwoPhases> run;
  run.host.AtFrame(Operation::IsEnd, 0, TRUE);
  run.Start();
  run.RunTo(30);
  EXPECT_EQ(run.FramesOf(Operation::CallbackPhaseStart), (std::vector<long>{6}));
  EXPECT_EQ(run.FramesOf(Operation::IsEnd), (std::vector<long>{12}));
  EXPECT_TRUE(run.FramesOf(Operation::ShowTerop).empty());  // the task never ran
  EXPECT_EQ(run.FramesOf(Operation::CallbackMissionCompete), Ticks(18, 30));
}

TEST(PhaseRunner, EndDuringAFinishFunctionStillRunsTheChainedStart) {
  ScriptedRun<TwoPhases> run;
  run.host.AtFrame(Operation::IsEnd, 13, TRUE);
  run.Start();
  run.RunTo(48);
  // Finish 1 at 18 chains phase 2, whose start runs at 24; its task tick at 30 sees the end.
  EXPECT_EQ(run.FramesOf(Operation::CallbackPhaseStart), (std::vector<long>{6, 24}));
  EXPECT_EQ(run.FramesOf(Operation::ShowTerop), (std::vector<long>{12}));
  EXPECT_EQ(run.FramesOf(Operation::CallbackMissionCompete), Ticks(36, 48));
}

// A mission that reports SetMissionFailure with the given truth values, a second apart, then
// ends: its outcome is the first report of TRUE, whatever comes after it; FALSE is none.
class ReportsFailures final : public TestMission {
 public:
  ReportsFailures(MissionHost& host, std::vector<int> reports)
      : TestMission(host, kPhases), reports_(std::move(reports)) {}
  ScriptTask<void> Task1() {
    for (const int report : reports_) {
      co_await SetWaitOrExit(60);
      Mission->SetMissionFailure(report);
    }
    co_await SetWaitOrExit(60);
    phaseState = PHASE_FINISH;
  }
  static const PhaseTriple kPhases[1];

 private:
  std::vector<int> reports_;
};
const CommonFunction::PhaseTriple ReportsFailures::kPhases[1] = {
    Phase<ReportsFailures>(1, nullptr, &ReportsFailures::Task1, nullptr),
};

TEST(MissionOutcome, OnlyAFailureReportedAsTrueFailsAndAFailedMissionStaysFailed) {
  const struct {
    std::vector<int> reports;
    MissionOutcome outcome;
  } cases[] = {
      {{}, MissionOutcome::Completed},
      {{FALSE}, MissionOutcome::Completed},
      {{FALSE, TRUE}, MissionOutcome::Failed},
      {{TRUE, FALSE}, MissionOutcome::Failed},
  };
  for (const auto& c : cases) {
    ScriptedRun<ReportsFailures> run(c.reports);
    run.Start();
    run.RunTo(400);
    const std::vector<long> complete = run.FramesOf(Operation::CallbackMissionCompete);
    ASSERT_FALSE(complete.empty()) << c.reports.size() << " reports";
    long decided = complete.front();
    for (const HostCall& call : run.CallsOf(Operation::SetMissionFailure)) {
      if (call.As<op::SetMissionFailure>()->flag == TRUE) {
        decided = call.frame;
        break;
      }
    }
    EXPECT_EQ(run.driver.Outcome(), c.outcome) << c.reports.size() << " reports";
    EXPECT_EQ(run.driver.OutcomeFrame(), decided) << c.reports.size() << " reports";
    EXPECT_EQ(run.driver.OverFrame(), complete.front());
  }
}

// A task function that keeps asking the host without ever waiting.
class Runaway final : public TestMission {
 public:
  explicit Runaway(MissionHost& host) : TestMission(host, kPhases) {}
  ScriptTask<void> Task1() {
    while (Mission->IsAllTargetDestory() == FALSE) {
    }
    co_return;
  }
  static const PhaseTriple kPhases[1];
};
const CommonFunction::PhaseTriple Runaway::kPhases[1] = {
    Phase<Runaway>(1, nullptr, &Runaway::Task1, nullptr),
};

TEST(PhaseRunner, ScriptThatNeverWaitsIsStoppedWithModuleAndPhaseNamed) {
  DefaultHost host;
  Runaway mission(host);
  MissionDriver driver(mission);
  driver.Start();
  while (driver.Frame() < 12)
    driver.Step();
  EXPECT_EQ(mission.Thread().CurrentState(), ScriptThread::State::Faulted);
  EXPECT_NE(mission.Thread().Fault().find("TestMission, phase 1"), std::string::npos)
      << mission.Thread().Fault();
}

TEST(CommonFunctionValues, SetWaitOrExitAfterTheEndGivesTrueAtOnce) {
  long frame = 0;
  ScriptedHost host(frame);
  host.AtFrame(Operation::IsEnd, 0, TRUE);
  TestMission mission(host, {});
  const ScriptWait wait = mission.SetWaitOrExit(100000);
  EXPECT_TRUE(wait.ended);
  EXPECT_EQ(mission.phaseState, PHASE_NONE);
}

TEST(CommonFunctionValues, AspectOneLeavesSizesAsTheyAre) {
  DefaultHost host;
  TestMission mission(host, {});
  EXPECT_DOUBLE_EQ(mission.ASPECT(64), 64);
}

// Levels and ranks come from the host as reals. Answers that are no number or lie beyond an
// int are read as whole numbers held to an int's range, never converted blindly (undefined,
// and different between CPUs); ordinary answers drop their fraction as before.
class ReadsItsStart final : public TestMission {
 public:
  explicit ReadsItsStart(MissionHost& host) : TestMission(host, kPhases) {}
  int Level() const { return playerLv; }
  int Rank() const { return missionRank; }
  ScriptTask<void> Task1() {
    phaseState = PHASE_FINISH;
    co_return;
  }
  static const PhaseTriple kPhases[1];
};
const CommonFunction::PhaseTriple ReadsItsStart::kPhases[1] = {
    Phase<ReadsItsStart>(1, nullptr, &ReadsItsStart::Task1, nullptr),
};

TEST(PhaseRunner, LevelAndRankAnswersOutsideAnIntAreHeldToIt) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double level, rank;
    int wantLevel, wantRank;
  } cases[] = {
      {3.9, 2.0, 3, 2},
      {nan, -nan, 0, 0},
      {1e300, -1e300, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()},
      {std::numeric_limits<double>::infinity(), 2147483647.5, std::numeric_limits<int>::max(),
       std::numeric_limits<int>::max()},
  };
  for (const auto& c : cases) {
    ScriptedRun<ReadsItsStart> run;
    run.host.WorkAtFrame(PLAYER_LV, 0, c.level).WorkAtFrame(MISSION_RANK, 0, c.rank);
    run.Start();
    EXPECT_EQ(run.module.Level(), c.wantLevel) << c.level;
    EXPECT_EQ(run.module.Rank(), c.wantRank) << c.rank;
  }
}

}  // namespace
}  // namespace sortie::testing
