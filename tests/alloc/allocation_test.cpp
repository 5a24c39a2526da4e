// A warmed-up mission makes no heap allocation per tick or per wait. Every allocation of this
// binary is counted by replacing the global operator new.
#include <gtest/gtest.h>

#include <sortie/sortie.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "host/default_host.h"
#include "host/mission_driver.h"
#include "host/mission_save.h"
#include "host/module_tree.h"
#include "sim/play.h"
#include "test_mission.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t bytes) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* block = std::malloc(bytes == 0 ? 1 : bytes)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}

namespace sortie::testing {
namespace {

using script::CommonFunction;
using script::SecondResult;

// A host that answers "go on" to everything: counts never fall, the clock never runs out.
class EndlessHost final : public DefaultHost {
 public:
  WorkData GetGameSceneWorkData(int, int) override { return {5.0, {}}; }
};

// Phase 1 polls (with the wait counter); phase 2 blocks in WaitingTargetAllDestroy with a
// per-second routine, three coroutines deep, for ever.
class Looping final : public TestMission {
 public:
  explicit Looping(MissionHost& host) : TestMission(host, kPhases) {}
  ScriptTask<void> Task1() {
    if (IsWait() == FALSE) {
      if (++rounds_ == 20) phaseState = PHASE_FINISH;
      Wait(30);
    }
    co_return;
  }
  ScriptTask<void> Finish1() {
    ChainPhase(2);
    co_return;
  }
  ScriptTask<void> Task2() {
    co_await WaitForStart();
    co_await WaitingTargetAllDestroy(&Looping::everySecond);
  }
  ScriptTask<SecondResult> everySecond(int seconds) {
    if (seconds % 2 == 0) co_await SetWaitOrExit(12);
    co_return SecondResult{};
  }
  static const PhaseTriple kPhases[2];

 private:
  int rounds_ = 0;
};
const CommonFunction::PhaseTriple Looping::kPhases[2] = {
    Phase<Looping>(1, nullptr, &Looping::Task1, &Looping::Finish1),
    Phase<Looping>(2, nullptr, &Looping::Task2, nullptr),
};

long AllocationsOver(MissionDriver& driver, long frames) {
  const long before = allocations.load();
  for (long i = 0; i < frames; ++i)
    driver.Step();
  return allocations.load() - before;
}

TEST(Allocation, WarmedUpMissionAllocatesNothingPerTickOrWait) {
  EndlessHost host;
  Looping mission(host);
  MissionDriver driver(mission);
  driver.Start();
  // Warm up through the polling phase into the blocking one.
  EXPECT_GE(AllocationsOver(driver, 2000), 0);
  ASSERT_EQ(mission.CurrentPhase(), 2);
  // Polling ticks were counted in phase 1; now a long stretch of waits three deep.
  EXPECT_EQ(AllocationsOver(driver, 20000), 0);
}

TEST(Allocation, PollingPhaseAllocatesNothingPerTick) {
  EndlessHost host;
  Looping mission(host);
  MissionDriver driver(mission);
  driver.Start();
  EXPECT_GE(AllocationsOver(driver, 60), 0);  // the first frames of each routine
  EXPECT_EQ(AllocationsOver(driver, 400), 0);
  ASSERT_EQ(mission.CurrentPhase(), 1);
}

TEST(Allocation, ChapterOneMissionsAllocateNothingThroughLessonsEventsAndWaits) {
  for (const char* name : {"Mission0003", "Mission0004", "Mission0005", "Mission0006",
                           "Mission0007", "Mission0008", "Mission0009"}) {
    std::string error;
    const MissionModuleEntry* entry = FindModule(MissionModules(), name, error);
    ASSERT_NE(entry, nullptr) << error;
    EndlessHost host;
    auto mission = entry->load(host);
    MissionDriver driver(*mission);
    driver.Start();
    EXPECT_GE(AllocationsOver(driver, 600), 0) << name;
    // The rest of the events and lessons, the wake-ups of 1-6 and the target waits.
    EXPECT_EQ(AllocationsOver(driver, 30000), 0) << name;
    EXPECT_EQ(mission->Thread().CurrentState(), ScriptThread::State::Suspended) << name;
  }
}

// The same through the C interface: its table, its handle and its frame loop add nothing per
// frame, tick or wait.
TEST(Allocation, CInterfaceAllocatesNothingPerTickOrWait) {
  sortie_host table{};
  table.size = SORTIE_HOST_SIZE;  // every other operation answers 0, as the null host does
  table.GetGameSceneWorkDataOf = [](void*, int, int, sortie_work_data* answer) {
    answer->number = 5.0;
  };
  for (const char* name : {"Mission0003", "Mission0006", "Mission0009"}) {
    sortie_mission* mission = nullptr;
    sortie_error error{};
    ASSERT_EQ(sortie_mission_open(sortie_text_of(name), &table, nullptr, &mission, &error),
              SORTIE_OK)
        << error.message;
    ASSERT_EQ(sortie_mission_start(mission, &error), SORTIE_OK) << error.message;
    const auto allocationsOver = [&](long frames) {
      const long before = allocations.load();
      for (long i = 0; i < frames; ++i)
        EXPECT_EQ(sortie_mission_step(mission, &error), SORTIE_OK) << error.message;
      return allocations.load() - before;
    };
    EXPECT_GE(allocationsOver(600), 0) << name;
    EXPECT_EQ(allocationsOver(30000), 0) << name;
    EXPECT_EQ(sortie_mission_state(mission), SORTIE_STATE_SUSPENDED) << name;
    sortie_mission_free(mission);
  }
}

// A whole run on the reference host with its calls not recorded costs the same allocations
// however long it runs: nothing per frame, per tick or per wait (where a wait parks is worked
// out only for recorded runs).
TEST(Allocation, UnrecordedRunAllocatesNothingPerFrame) {
  struct Case {
    std::string_view module;
    long shortBudget;
    long longBudget;
  };
  // The template polls every tick for ever; the test mission waits in a loop until its clock.
  for (const Case c : {Case{"MissionTemplate", 6000, 60000}, Case{"Mission0002", 1500, 3500}}) {
    std::string error;
    const MissionModuleEntry* entry = FindModule(MissionModules(), c.module, error);
    ASSERT_NE(entry, nullptr) << error;
    const auto allocationsOf = [&](long budget) {
      Scenario scenario = *ScenarioPreset("idle");
      scenario.frameBudget = budget;
      const long before = allocations.load();
      const PlayResult result = Play(*entry, scenario);
      EXPECT_EQ(result.frames, budget) << c.module;
      return allocations.load() - before;
    };
    allocationsOf(c.shortBudget);  // the first run's one-time set-ups
    EXPECT_LE(allocationsOf(c.longBudget), allocationsOf(c.shortBudget)) << c.module;
  }
}

// A host whose counts fall now and then, so that the recorder's answer log keeps growing.
class FallingHost final : public DefaultHost {
 public:
  WorkData GetGameSceneWorkData(int, int) override {
    return {static_cast<double>(40 - (++asked_ / 50) % 40), {}};
  }

 private:
  long asked_ = 0;
};

long AllocationsOver(RecordedMission& mission, long frames) {
  const long before = allocations.load();
  for (long i = 0; i < frames; ++i)
    mission.Step();
  return allocations.load() - before;
}

// Recording adds nothing per tick or per wait: answers that repeat cost nothing, and changed
// ones only grow the log's buffers now and then (amortised: doublings). Saving into a buffer
// that has held a save allocates nothing either.
TEST(Allocation, RecordedMissionAllocatesOnlyForTheGrowthOfItsAnswerLog) {
  const MissionModuleEntry* entry = nullptr;
  std::string error;
  entry = FindModule(MissionModules(), "Mission0008", error);
  ASSERT_NE(entry, nullptr) << error;
  {
    EndlessHost host;
    RecordedMission mission(*entry, host);
    mission.Start();
    EXPECT_GE(AllocationsOver(mission, 600), 0);
    EXPECT_EQ(AllocationsOver(mission, 30000), 0);
    std::vector<std::uint8_t> save;
    ASSERT_EQ(mission.Save(save), "");
    const long before = allocations.load();
    ASSERT_EQ(mission.Save(save), "");
    EXPECT_EQ(allocations.load() - before, 0);
  }
  FallingHost host;
  RecordedMission mission(*entry, host);
  mission.Start();
  EXPECT_GE(AllocationsOver(mission, 600), 0);
  const std::uint64_t answersBefore = mission.Recorder().Log().Count();
  const long growth = AllocationsOver(mission, 60000);
  EXPECT_GT(mission.Recorder().Log().Count(), answersBefore + 1000);
  EXPECT_LE(growth, 24) << "more than the doublings of the log's buffers";
}

}  // namespace
}  // namespace sortie::testing
