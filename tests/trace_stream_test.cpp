// The trace written as the run goes is the trace written from the recorded run, byte for
// byte, in every form, for every playable mission: the waits that end after the run, phases
// whose start function finishes later, notes among the calls, a run the host ends early.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>

#include "host/module_tree.h"
#include "report/trace_writers.h"
#include "sim/play.h"
#include "sim/scenario.h"

namespace sortie::testing {
namespace {

struct Form {
  const char* name;
  std::unique_ptr<TraceSink> (*writer)(std::ostream&);
};

std::unique_ptr<TraceSink> Text(std::ostream& out) {
  return TextTimelineWriter(out, true, true);
}

TEST(TraceStream, EveryFormWrittenAsTheRunGoesIsTheRecordedRunsTrace) {
  const Form forms[] = {{"text", Text}, {"jsonl", JsonLinesWriter}, {"chrome", ChromeTraceWriter}};
  int runs = 0;
  for (const MissionModuleEntry& entry : MissionModules()) {
    if (entry.load == nullptr) continue;
    for (const char* preset : {"clear", "timeout"}) {
      // Played out, ended by the host, cut off by the budget in the middle of a wait.
      for (const auto& [endAt, budget] : {std::pair{-1L, 12000L}, {400L, 12000L}, {-1L, 997L}}) {
        for (const bool debug : {false, true}) {
          Scenario scenario = *ScenarioPreset(preset);
          scenario.debug = debug;
          scenario.endAtFrame = endAt;
          scenario.frameBudget = budget;
          SCOPED_TRACE(std::string(entry.path) + " " + preset + (debug ? " debug" : "") +
                       " end at " + std::to_string(endAt) + " budget " + std::to_string(budget));
          const PlayResult recorded = Play(entry, scenario, PlayOptions{.recordCalls = true});
          for (const Form& form : forms) {
            SCOPED_TRACE(form.name);
            std::ostringstream afterwards;
            Replay(recorded, *form.writer(afterwards));
            std::ostringstream streamed;
            const std::unique_ptr<TraceSink> writer = form.writer(streamed);
            const PlayResult result = Play(entry, scenario, PlayOptions{.sink = writer.get()});
            EXPECT_TRUE(result.calls.empty());
            ASSERT_EQ(streamed.str(), afterwards.str());
            if (std::string(form.name) != "chrome") continue;
            // No slice outlasts the run, though a wait may be set for longer.
            const double end = static_cast<double>(result.frames) * 1e6 / 60 + 1e-3;
            const nlohmann::json trace = nlohmann::json::parse(streamed.str());
            for (const auto& event : trace["traceEvents"]) {
              if (event["ph"] != "X") continue;
              EXPECT_LE(event["ts"].get<double>() + event["dur"].get<double>(), end) << event;
            }
          }
          ++runs;
        }
      }
    }
  }
  EXPECT_GT(runs, 40);
}

}  // namespace
}  // namespace sortie::testing
