// The cost of the script thread and the runner: one wait through a chain of three coroutines,
// one tick of a polling phase, and what a suspended mission holds; beside them the minimal
// pooled-frame coroutine of the same shape (minimal_coroutine.h), so that the overhead shows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "allocation_counter.h"
#include "host/default_host.h"
#include "host/mission_driver.h"
#include "minimal_coroutine.h"
#include "test_mission.h"

namespace sortie::bench {
namespace {

using script::CommonFunction;
using script::SecondResult;

// Three shapes of phase: a polling task with the wait counter; a blocking task that waits in a
// loop three coroutines deep (task function, a waiting routine, a routine inside it); and a
// blocking task inside WaitingTargetAllDestroy with a per-second routine that waits itself.
class BenchMission final : public testing::TestMission {
 public:
  enum class Shape { Polling, DeepWait, TargetWait };
  BenchMission(MissionHost& host, Shape shape) : TestMission(host, PhasesOf(shape)) {}
  ScriptTask<void> Poll() {
    if (IsWait() == FALSE) Wait(30);
    co_return;
  }
  ScriptTask<void> Deep() { co_await Middle(); }
  ScriptTask<void> Middle() { co_await Inner(); }
  ScriptTask<void> Inner() {
    for (;;)
      co_await SetWaitOrExit(6);
  }
  ScriptTask<void> Targets() { co_await WaitingTargetAllDestroy(&BenchMission::everySecond); }
  ScriptTask<SecondResult> everySecond(int) {
    co_await SetWaitOrExit(6);
    co_return SecondResult{};
  }

 private:
  static std::span<const PhaseTriple> PhasesOf(Shape shape) {
    static const PhaseTriple polling[] = {
        Phase<BenchMission>(1, nullptr, &BenchMission::Poll, nullptr)};
    static const PhaseTriple deep[] = {
        Phase<BenchMission>(1, nullptr, &BenchMission::Deep, nullptr)};
    static const PhaseTriple targets[] = {
        Phase<BenchMission>(1, nullptr, &BenchMission::Targets, nullptr)};
    switch (shape) {
      case Shape::Polling:
        return polling;
      case Shape::DeepWait:
        return deep;
      case Shape::TargetWait:
        break;
    }
    return targets;
  }
};

// Nothing ends, nothing is destroyed, no clock runs out.
class QuietHost final : public DefaultHost {
 public:
  WorkData GetGameSceneWorkData(int, int) override { return {5.0, {}}; }
};

// Every benchmark here also reports its fastest repetition: the figure least disturbed by the
// other work of a shared machine.
double Fastest(const std::vector<double>& times) {
  return *std::min_element(times.begin(), times.end());
}
#define SCRIPT_BENCHMARK(name) BENCHMARK(name)->ComputeStatistics("min", Fastest)

// Suspends the mission in its task function and resumes it 1000 times to warm up.
void Suspend(BenchMission& mission) {
  ScriptThread& thread = mission.Thread();
  thread.Call(mission.StartMission());
  thread.Call(mission.MissionTask());  // phase start
  thread.Call(mission.MissionTask());  // into the chain: now suspended
  for (int i = 0; i < 1000; ++i)
    thread.Resume();
}

void WaitThroughThreeDeepChain(benchmark::State& state) {
  QuietHost host;
  BenchMission mission(host, BenchMission::Shape::DeepWait);
  Suspend(mission);
  ScriptThread& thread = mission.Thread();
  const long before = HeapAllocations();
  for (auto _ : state) {
    thread.Resume();
  }
  state.counters["allocs_per_wait"] = benchmark::Counter(
      static_cast<double>(HeapAllocations() - before) / static_cast<double>(state.iterations()));
  state.counters["suspended_bytes"] =
      static_cast<double>(sizeof(BenchMission) + thread.Arena().BytesInUse());
}
SCRIPT_BENCHMARK(WaitThroughThreeDeepChain);

// One pass of WaitingTargetAllDestroy (three host questions and a wait), its per-second
// routine waiting too on every tenth pass.
void TargetWaitPass(benchmark::State& state) {
  QuietHost host;
  BenchMission mission(host, BenchMission::Shape::TargetWait);
  Suspend(mission);
  ScriptThread& thread = mission.Thread();
  const long before = HeapAllocations();
  for (auto _ : state) {
    thread.Resume();
  }
  state.counters["allocs_per_wait"] = benchmark::Counter(
      static_cast<double>(HeapAllocations() - before) / static_cast<double>(state.iterations()));
  state.counters["suspended_bytes"] =
      static_cast<double>(sizeof(BenchMission) + thread.Arena().BytesInUse());
}
SCRIPT_BENCHMARK(TargetWaitPass);

void PollingPhaseTick(benchmark::State& state) {
  QuietHost host;
  BenchMission mission(host, BenchMission::Shape::Polling);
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
SCRIPT_BENCHMARK(PollingPhaseTick);

// The yardsticks: the same wait three coroutines deep and the same tick (a frame made, one
// host question, the frame gone) with nothing but pooled frames and symmetric transfer.
void MinimalCoroutineThreeDeepWait(benchmark::State& state) {
  QuietHost host;
  minimal::Script script(host);
  minimal::Task outer = script.Outer();
  outer.Handle().resume();
  for (int i = 0; i < 1000; ++i)
    std::exchange(script.thread.parked, {}).resume();
  const long before = HeapAllocations();
  for (auto _ : state) {
    std::exchange(script.thread.parked, {}).resume();
  }
  state.counters["allocs_per_wait"] = benchmark::Counter(
      static_cast<double>(HeapAllocations() - before) / static_cast<double>(state.iterations()));
}
SCRIPT_BENCHMARK(MinimalCoroutineThreeDeepWait);

void MinimalCoroutineTick(benchmark::State& state) {
  QuietHost host;
  minimal::Script script(host);
  for (int i = 0; i < 1000; ++i)
    script.Tick().Handle().resume();
  const long before = HeapAllocations();
  for (auto _ : state) {
    script.Tick().Handle().resume();
  }
  state.counters["allocs_per_tick"] = benchmark::Counter(
      static_cast<double>(HeapAllocations() - before) / static_cast<double>(state.iterations()));
  benchmark::DoNotOptimize(script.ticks);
}
SCRIPT_BENCHMARK(MinimalCoroutineTick);

}  // namespace
}  // namespace sortie::bench
