// The cost of the script thread and the runner: one wait through a chain of three coroutines,
// one tick of a polling phase, and what a suspended mission holds.
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "host/mission_driver.h"
#include "sim/null_host.h"
#include "test_mission.h"

namespace sortie::bench {
namespace {

using script::CommonFunction;
using script::SecondResult;

// Phase 1 polls with the wait counter; phase 2 blocks for ever in a three-deep chain: the task
// function, WaitingTargetAllDestroy, and a per-second routine that waits itself.
class BenchMission final : public testing::TestMission {
 public:
  explicit BenchMission(MissionHost& host, bool polling)
      : TestMission(host, polling ? kPolling : kBlocking) {}
  ScriptTask<void> Poll() {
    if (IsWait() == FALSE) Wait(30);
    co_return;
  }
  ScriptTask<void> Block() { co_await WaitingTargetAllDestroy(&BenchMission::everySecond); }
  ScriptTask<SecondResult> everySecond(int) {
    co_await SetWaitOrExit(6);
    co_return SecondResult{};
  }
  static const PhaseTriple kPolling[1];
  static const PhaseTriple kBlocking[1];
};
const CommonFunction::PhaseTriple BenchMission::kPolling[1] = {
    Phase<BenchMission>(1, nullptr, &BenchMission::Poll, nullptr)};
const CommonFunction::PhaseTriple BenchMission::kBlocking[1] = {
    Phase<BenchMission>(1, nullptr, &BenchMission::Block, nullptr)};

// Nothing ends, nothing is destroyed, no clock runs out.
class QuietHost final : public NullHost {
 public:
  WorkData GetGameSceneWorkData(int, int) override { return {5.0, {}}; }
};

void WaitThroughThreeDeepChain(benchmark::State& state) {
  QuietHost host;
  BenchMission mission(host, false);
  ScriptThread& thread = mission.Thread();
  thread.Call(mission.StartMission());
  thread.Call(mission.MissionTask());  // phase start
  thread.Call(mission.MissionTask());  // into the chain: now suspended three deep
  for (int i = 0; i < 1000; ++i)
    thread.Resume();
  const long before = HeapAllocations();
  for (auto _ : state) {
    thread.Resume();
  }
  state.counters["allocs_per_wait"] = benchmark::Counter(
      static_cast<double>(HeapAllocations() - before) / static_cast<double>(state.iterations()));
  state.counters["suspended_bytes"] =
      static_cast<double>(sizeof(BenchMission) + thread.Arena().BytesInUse());
}
BENCHMARK(WaitThroughThreeDeepChain);

void PollingPhaseTick(benchmark::State& state) {
  QuietHost host;
  BenchMission mission(host, true);
  ScriptThread& thread = mission.Thread();
  thread.Call(mission.StartMission());
  for (int i = 0; i < 1000; ++i)
    thread.Call(mission.MissionTask());
  const long before = HeapAllocations();
  for (auto _ : state) {
    thread.Call(mission.MissionTask());
  }
  state.counters["allocs_per_tick"] = benchmark::Counter(
      static_cast<double>(HeapAllocations() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(PollingPhaseTick);

}  // namespace
}  // namespace sortie::bench
