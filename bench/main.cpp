// The benchmarks' main: Google Benchmark's own, plus, after the table, how each benchmark of
// the script thread compares with its minimal pooled-frame coroutine of the same shape. With
// --benchmark_repetitions the fastest repetition of each counts: on a shared machine the
// minimum is the figure least disturbed by other work.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Each benchmark of the script thread and its minimal coroutine of the same shape.
constexpr std::pair<const char*, const char*> kReferenceOf[] = {
    {"WaitThroughThreeDeepChain", "MinimalCoroutineThreeDeepWait"},
    {"PollingPhaseTick", "MinimalCoroutineTick"},
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Single runs, and the "min" aggregate when only aggregates are reported.
      const bool single = run.run_type == Run::RT_Iteration;
      if (run.error_occurred || !(single || run.aggregate_name == "min")) continue;
      const std::string& name = run.run_name.function_name;
      const double ns = run.GetAdjustedRealTime() * TimeUnitMultiplierToNs(run.time_unit);
      auto [at, added] = fastest_.try_emplace(name, ns);
      if (!added && ns < at->second) at->second = ns;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  using ConsoleReporter::ConsoleReporter;
  void PrintRatios() const {
    bool header = false;
    for (const auto& [measured, reference] : kReferenceOf) {
      const auto m = fastest_.find(measured);
      const auto r = fastest_.find(reference);
      if (m == fastest_.end() || r == fastest_.end() || r->second <= 0.0) continue;
      if (!header) {
        std::printf("\nAgainst the minimal coroutine of the same shape (fastest runs):\n");
        header = true;
      }
      std::printf("  %-28s %7.2f ns  %-32s %7.2f ns  ratio %.2f\n", measured, m->second, reference,
                  r->second, m->second / r->second);
    }
    std::fflush(stdout);
  }

 private:
  static double TimeUnitMultiplierToNs(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kSecond:
        return 1e9;
      case benchmark::kMillisecond:
        return 1e6;
      case benchmark::kMicrosecond:
        return 1e3;
      case benchmark::kNanosecond:
        break;
    }
    return 1.0;
  }
  std::map<std::string, double> fastest_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter(isatty(STDOUT_FILENO) != 0 ? benchmark::ConsoleReporter::OO_Defaults
                                                    : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
