// The trace written as the run goes is the trace written from the recorded run, byte for
// byte, in every form, for every playable mission: the waits that end after the run, phases
// whose start function finishes later, notes among the calls, a run the host ends early.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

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

// Hands a run to several writers at once.
class Tee final : public TraceSink {
 public:
  void Add(TraceSink& sink) { sinks_.push_back(&sink); }
  void Begin(const PlayResult& run) override {
    for (TraceSink* sink : sinks_)
      sink->Begin(run);
  }
  void Call(const HostCall& call) override {
    for (TraceSink* sink : sinks_)
      sink->Call(call);
  }
  void Note(const HostNote& note) override {
    for (TraceSink* sink : sinks_)
      sink->Note(note);
  }
  void Phase(const PhaseEntry& entry) override {
    for (TraceSink* sink : sinks_)
      sink->Phase(entry);
  }
  void End(const PlayResult& result) override {
    for (TraceSink* sink : sinks_)
      sink->End(result);
  }

 private:
  std::vector<TraceSink*> sinks_;
};

TEST(TraceStream, EveryFormWrittenAsTheRunGoesIsTheRecordedRunsTrace) {
  const Form forms[] = {{"text", Text}, {"jsonl", JsonLinesWriter}, {"chrome", ChromeTraceWriter}};
  int runs = 0;
  for (const MissionModuleEntry& entry : MissionModules()) {
    if (entry.load == nullptr) continue;
    // Played out, with the debug log, to the clock's end, ended by the host, and cut off by
    // the budget in the middle of a wait.
    struct Variant {
      const char* preset;
      bool debug;
      long endAt;
      long budget;
    };
    for (const Variant& variant : {Variant{"clear", false, -1, 20000},
                                   {"clear", true, -1, 20000},
                                   {"timeout", false, -1, 20000},
                                   {"clear", false, 400, 20000},
                                   {"timeout", true, -1, 997}}) {
      Scenario scenario = *ScenarioPreset(variant.preset);
      scenario.debug = variant.debug;
      scenario.endAtFrame = variant.endAt;
      scenario.frameBudget = variant.budget;
      SCOPED_TRACE(std::string(entry.path) + " " + variant.preset +
                   (variant.debug ? " debug" : "") + " end at " + std::to_string(variant.endAt) +
                   " budget " + std::to_string(variant.budget));
      const PlayResult recorded = Play(entry, scenario, PlayOptions{.recordCalls = true});
      std::ostringstream streamed[std::size(forms)];
      std::vector<std::unique_ptr<TraceSink>> writers;
      Tee tee;
      for (std::size_t i = 0; i < std::size(forms); ++i) {
        writers.push_back(forms[i].writer(streamed[i]));
        tee.Add(*writers.back());
      }
      const PlayResult result = Play(entry, scenario, PlayOptions{.sink = &tee});
      EXPECT_TRUE(result.calls.empty());
      for (std::size_t i = 0; i < std::size(forms); ++i) {
        SCOPED_TRACE(forms[i].name);
        std::ostringstream afterwards;
        Replay(recorded, *forms[i].writer(afterwards));
        ASSERT_EQ(streamed[i].str(), afterwards.str());
      }
      ++runs;
      // No slice outlasts the run, though a wait may be set for longer.
      if (variant.budget > 1000) continue;
      const double end = static_cast<double>(result.frames) * 1e6 / 60 + 1e-3;
      const nlohmann::json trace = nlohmann::json::parse(streamed[2].str());
      for (const auto& event : trace["traceEvents"]) {
        if (event["ph"] != "X") continue;
        EXPECT_LE(event["ts"].get<double>() + event["dur"].get<double>(), end) << event;
      }
    }
  }
  EXPECT_GT(runs, 40);
}

}  // namespace
}  // namespace sortie::testing
