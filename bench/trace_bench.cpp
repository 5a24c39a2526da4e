// Writing a recorded run's trace: JSON Lines to a string, and its hash as the sweep takes it
// twice for every run.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "host/module_tree.h"
#include "report/trace_writers.h"
#include "sim/play.h"
#include "sim/scenario.h"
#include "sweep/sweep.h"

namespace sortie::bench {
namespace {

// Mission0000 with the debug log: the catalogue's run with the most host calls per frame.
PlayResult RecordedRun() {
  std::string error;
  const MissionModuleEntry* entry = FindModule(MissionModules(), "Mission0000", error);
  Scenario scenario = *ScenarioPreset("clear");
  scenario.debug = true;
  return Play(*entry, scenario, PlayOptions{.recordCalls = true});
}

void WriteJsonLinesOfARun(benchmark::State& state) {
  const PlayResult run = RecordedRun();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::ostringstream out;
    WriteJsonLines(out, run);
    bytes += out.str().size();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
  state.counters["calls"] = static_cast<double>(run.calls.size());
}
BENCHMARK(WriteJsonLinesOfARun)->Unit(benchmark::kMicrosecond);

void TraceHashOfARun(benchmark::State& state) {
  const PlayResult run = RecordedRun();
  for (auto _ : state)
    benchmark::DoNotOptimize(TraceHash(run));
}
BENCHMARK(TraceHashOfARun)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sortie::bench
