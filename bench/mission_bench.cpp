// Whole plays on the reference host with the trace off, and loading the definition modules.
#include <benchmark/benchmark.h>

#include <string>

#include "allocation_counter.h"
#include "data/definition_registry.h"
#include "host/module_tree.h"
#include "sim/play.h"
#include "sim/scenario.h"

namespace sortie::bench {
namespace {

const MissionModuleEntry* Playable(std::string_view name) {
  std::string error;
  const MissionModuleEntry* entry = FindModule(MissionModules(), name, error);
  return entry != nullptr && entry->load != nullptr ? entry : nullptr;
}

// Mission 1-1 under `clear`; falls back to the test mission while 1-1 is not playable.
void PlayMission_1_1(benchmark::State& state) {
  const MissionModuleEntry* entry = Playable("Mission0003");
  if (entry == nullptr) entry = Playable("Mission0002");
  const Scenario scenario = *ScenarioPreset("clear");
  long frames = 0;
  for (auto _ : state) {
    const PlayResult result = Play(*entry, scenario);
    frames += result.frames;
    benchmark::DoNotOptimize(result.outcome);
  }
  state.SetLabel(std::string(entry->path));
  state.counters["simulated_s_per_wall_s"] =
      benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(PlayMission_1_1)->Unit(benchmark::kMicrosecond);

// Every playable mission of the tree, one after another, under `clear`.
void PlayWholeCatalogue(benchmark::State& state) {
  const Scenario scenario = *ScenarioPreset("clear");
  long frames = 0;
  long missions = 0;
  for (auto _ : state) {
    for (const MissionModuleEntry& entry : MissionModules()) {
      if (entry.load == nullptr || !entry.listed) continue;
      const PlayResult result = Play(entry, scenario);
      frames += result.frames;
      ++missions;
    }
  }
  state.counters["missions_per_run"] =
      static_cast<double>(missions) / static_cast<double>(state.iterations());
  state.counters["simulated_s_per_wall_s"] =
      benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(PlayWholeCatalogue)->Unit(benchmark::kMillisecond);

// Reading every definition module's record through its field table.
void LoadEveryDefinitionModule(benchmark::State& state) {
  const std::vector<DefinitionEntry> modules = DefinitionModules();
  for (auto _ : state) {
    for (const DefinitionEntry& module : modules)
      benchmark::DoNotOptimize(module.value());
  }
  state.counters["modules"] = static_cast<double>(modules.size());
}
BENCHMARK(LoadEveryDefinitionModule)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sortie::bench
