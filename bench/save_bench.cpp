// Saving and restoring a running mission: the size of every mission's save at its longest
// point, the time to save, the time to restore the longest mission saved at its last tick, and
// what recording costs per host answer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "host/default_host.h"
#include "host/mission_save.h"
#include "host/module_tree.h"
#include "sim/reference_host.h"
#include "sim/scenario.h"

namespace sortie::bench {
namespace {

// A mission recorded on the reference host, played as the play loop plays it, to its end.
struct RecordedRun {
  const MissionModuleEntry* entry = nullptr;
  std::string scenario;
  std::unique_ptr<ReferenceHost> host;
  std::unique_ptr<RecordedMission> mission;
  long lastTick = 0;
  std::vector<std::uint8_t> saveAtLastTick;
};

RecordedRun Record(const MissionModuleEntry& entry, std::string_view preset, int mode) {
  RecordedRun run;
  run.entry = &entry;
  run.scenario = std::string(preset) + (mode == PLAYER_OPERATION_TOUCH      ? ""
                                        : mode == PLAYER_OPERATION_BEGINNER ? " beginner"
                                                                            : " expert");
  Scenario scenario = *ScenarioPreset(preset);
  scenario.operationMode = mode;
  run.host = std::make_unique<ReferenceHost>(scenario, &entry.header());
  run.mission = std::make_unique<RecordedMission>(entry, *run.host);
  run.host->SetFrame(0);
  run.mission->Start();
  for (long frame = 1; frame <= scenario.frameBudget && run.host->CompleteCount() == 0; ++frame) {
    run.host->SetFrame(frame);
    run.mission->Step();
    if (frame % MissionDriver::kTickFrames == 0) {
      run.lastTick = frame;
      run.mission->Save(run.saveAtLastTick);
    }
  }
  return run;
}

// Every playable mission of the tree under every preset in every operation mode, each saved
// at its last tick.
const std::vector<RecordedRun>& Catalogue() {
  static const std::vector<RecordedRun> runs = [] {
    std::vector<RecordedRun> all;
    for (const MissionModuleEntry& entry : MissionModules()) {
      if (entry.load == nullptr) continue;
      for (std::string_view preset : ScenarioPresetNames()) {
        for (int mode :
             {PLAYER_OPERATION_TOUCH, PLAYER_OPERATION_BEGINNER, PLAYER_OPERATION_EXPERT})
          all.push_back(Record(entry, preset, mode));
      }
    }
    return all;
  }();
  return runs;
}

// The mission of the game's list whose save takes longest to restore: the most host calls to
// replay. (The template, which never ends by itself, runs to the frame budget.)
const RecordedRun& Longest() {
  const auto& runs = Catalogue();
  const RecordedRun* longest = nullptr;
  for (const RecordedRun& run : runs) {
    if (run.entry->listed && (longest == nullptr || run.mission->Recorder().Calls() >
                                                        longest->mission->Recorder().Calls())) {
      longest = &run;
    }
  }
  return *longest;
}

// The largest save of the catalogue, and the missions' saves in all.
void SaveSizeAtLongestPoint(benchmark::State& state) {
  const auto& runs = Catalogue();
  std::size_t largest = 0;
  std::size_t total = 0;
  std::string largestOf;
  for (auto _ : state) {
    for (const RecordedRun& run : runs) {
      total += run.saveAtLastTick.size();
      if (run.saveAtLastTick.size() > largest) {
        largest = run.saveAtLastTick.size();
        largestOf = std::string(BareName(run.entry->path)) + " " + run.scenario;
      }
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetLabel("largest: " + largestOf);
  state.counters["largest_save_bytes"] = static_cast<double>(largest);
  state.counters["mean_save_bytes"] =
      static_cast<double>(total) / static_cast<double>(runs.size() * state.iterations());
  state.counters["runs"] = static_cast<double>(runs.size());
}
BENCHMARK(SaveSizeAtLongestPoint)->Iterations(1);

// A day of play of the template, which polls every tick for ever, saved at its end: the save
// (its call trail included) and the allocations of the whole day stay those of a short run.
void SaveAfterADayOfPlay(benchmark::State& state) {
  const MissionModuleEntry* entry = nullptr;
  for (const MissionModuleEntry& candidate : MissionModules()) {
    if (BareName(candidate.path) == "MissionTemplate") entry = &candidate;
  }
  std::size_t bytes = 0;
  long allocations = 0;
  for (auto _ : state) {
    DefaultHost host;
    RecordedMission mission(*entry, host);
    const long before = HeapAllocations();
    mission.Start();
    while (mission.Driver().Frame() < kMaxSaveFrame)
      mission.Step();
    std::vector<std::uint8_t> save;
    benchmark::DoNotOptimize(mission.Save(save));
    allocations = HeapAllocations() - before;
    bytes = save.size();
  }
  state.counters["save_bytes"] = static_cast<double>(bytes);
  state.counters["heap_allocations"] = static_cast<double>(allocations);
  state.counters["frames"] = static_cast<double>(kMaxSaveFrame);
}
BENCHMARK(SaveAfterADayOfPlay)->Iterations(1)->Unit(benchmark::kMillisecond);

// Writing the save of the mission with the largest save, at its end.
void SaveMission(benchmark::State& state) {
  const auto& runs = Catalogue();
  const RecordedRun& run =
      *std::max_element(runs.begin(), runs.end(), [](const RecordedRun& a, const RecordedRun& b) {
        return a.saveAtLastTick.size() < b.saveAtLastTick.size();
      });
  std::vector<std::uint8_t> out;
  run.mission->Save(out);
  const long before = HeapAllocations();
  for (auto _ : state) {
    run.mission->Save(out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetLabel(std::string(BareName(run.entry->path)) + " " + run.scenario);
  state.counters["bytes"] = static_cast<double>(out.size());
  state.counters["heap_allocations_per_save"] =
      static_cast<double>(HeapAllocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(SaveMission)->Unit(benchmark::kMicrosecond);

// Restoring the longest mission of the catalogue saved at its last tick: read, check, replay.
void RestoreLongestMission(benchmark::State& state) {
  const RecordedRun& run = Longest();
  DefaultHost live;
  for (auto _ : state) {
    RecordedMission::Restored restored =
        RecordedMission::Restore(run.saveAtLastTick, *run.entry, live);
    if (!restored.mission) state.SkipWithError(restored.error.c_str());
    benchmark::DoNotOptimize(restored.mission.get());
  }
  state.SetLabel(std::string(BareName(run.entry->path)) + " " + run.scenario + ", frame " +
                 std::to_string(run.lastTick));
  state.counters["frames_replayed"] = static_cast<double>(run.lastTick);
  state.counters["calls_replayed"] = static_cast<double>(run.mission->Recorder().Calls());
}
BENCHMARK(RestoreLongestMission)->Unit(benchmark::kMicrosecond);

// A host whose answers change now and then, as a battle's do: counts fall every 64 questions.
class ChangingHost final : public DefaultHost {
 public:
  int IsEnd() override { return FALSE; }
  int IsAllTargetDestory() override { return (++asked_ & 1023) == 0 ? TRUE : FALSE; }
  WorkData GetGameSceneWorkData(int, int) override {
    return {static_cast<double>((++asked_ >> 6) & 15), {}};
  }

 private:
  long asked_ = 0;
};

// Three questions a pass (as WaitingTargetAllDestroy asks): through the interface straight to
// the host, then through the recorder. The difference per answer is what recording costs.
template <bool kRecorded>
void HostAnswers(benchmark::State& state) {
  ChangingHost host;
  RecordingHost recorder(host);
  MissionHost* hostPointer = kRecorded ? static_cast<MissionHost*>(&recorder) : &host;
  benchmark::DoNotOptimize(hostPointer);  // called through the table, as a mission calls
  MissionHost& asked = *hostPointer;
  for (int i = 0; i < 100000; ++i)
    benchmark::DoNotOptimize(asked.IsEnd());  // warm up
  const long before = HeapAllocations();
  long answers = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(asked.IsEnd());
    benchmark::DoNotOptimize(asked.GetGameSceneWorkData(ENEMY_SHIP_NUM, SHIP_GROUP_TARGET_01));
    benchmark::DoNotOptimize(asked.IsAllTargetDestory());
    answers += 3;
  }
  state.SetItemsProcessed(answers);
  state.counters["time_per_answer"] = benchmark::Counter(
      static_cast<double>(answers), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["heap_allocations_per_1000_answers"] =
      1000.0 * static_cast<double>(HeapAllocations() - before) / static_cast<double>(answers);
  if (kRecorded)
    state.counters["log_bytes"] = static_cast<double>(recorder.Log().Count() > 0 ? [&] {
                   std::vector<std::uint8_t> out;
                   recorder.Log().Encode(out);
                   return out.size();
                 }() : 0);
}
BENCHMARK(HostAnswers<false>)->Name("HostAnswersDirect");
BENCHMARK(HostAnswers<true>)->Name("HostAnswersRecorded");

}  // namespace
}  // namespace sortie::bench
