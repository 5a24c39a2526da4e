// Whole runs on the reference host: outcomes, the frame budget, the host's checks of the
// script, runs side by side, and the three trace forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/module_tree.h"
#include "module_entry.h"
#include "report/trace_writers.h"
#include "sim/invariants.h"
#include "sim/play.h"
#include "sim/scenario.h"
#include "test_mission.h"
#include "tests/host_calls.h"

namespace sortie::testing {
namespace {

using Json = nlohmann::ordered_json;

// Takes a name that ScenarioPreset knows, since the result is dereferenced directly. The scenario
// comes back by value, so a test can set endAtFrame, seed or frameBudget on its own copy before
// playing it.
Scenario Preset(std::string_view name) {
  return *ScenarioPreset(name);
}

// Plays a module of the tree; Entry throws for a name the tree lacks, so a misspelt module fails
// the test with its reason. Recording is on by default because CallsOf and Write work from
// result.calls, which stays empty when record is false.
PlayResult PlayModule(std::string_view module, const Scenario& scenario, bool record = true) {
  return Play(Entry(module), scenario, PlayOptions{.recordCalls = record});
}

// Picks one operation's calls out of a run. It needs a run played with recording on: without it
// there are no calls to search, and a check for "no such call" would pass for the wrong reason.
std::vector<HostCall> CallsOf(const PlayResult& result, Operation op) {
  return sortie::CallsOf(result.calls, op);
}

// The phase numbers in the order the run lists its entries, with no merging: a phase entered twice
// would appear twice, so comparing with {1, 2} also rules out repeats.
std::vector<int> Phases(const PlayResult& result) {
  std::vector<int> phases;
  for (const PhaseEntry& entry : result.phases)
    phases.push_back(entry.phase);
  return phases;
}

enum class Format { Text, JsonLines, Chrome };
// Gives one run in one form as a string, for comparing bytes or searching text. The text form is
// asked for with queries shown, so comparisons of it cover the IsEnd() lines as well.
std::string Write(const PlayResult& result, Format format) {
  std::ostringstream out;
  if (format == Format::Text) WriteTextTimeline(out, result, true);
  if (format == Format::JsonLines) WriteJsonLines(out, result);
  if (format == Format::Chrome) WriteChromeTrace(out, result);
  return out.str();
}

TEST(Play, TestMissionPlaysItsThreeWavesAndCompletes) {
  const PlayResult result = PlayModule("Mission0002", Preset("clear"));
  EXPECT_EQ(result.outcome, Outcome::Completed);
  EXPECT_TRUE(result.Ok()) << result.Problem();
  const auto waves = CallsOf(result, Operation::AddEnemyShip);
  ASSERT_EQ(waves.size(), 3u);
  EXPECT_EQ(waves[0].As<op::AddEnemyShip>()->shipId, SHIP_ID_1005);
  EXPECT_EQ(waves[1].As<op::AddEnemyShip>()->shipId, SHIP_ID_1001);
  EXPECT_EQ(waves[2].As<op::AddEnemyShip>()->shipId, SHIP_ID_1009);
  const auto stock = CallsOf(result, Operation::ShowMessageType);
  ASSERT_FALSE(stock.empty());
  EXPECT_EQ(stock.back().As<op::ShowMessageType>()->message, MESSAGE_TYPE_MISSION_COMPLETE);
  // The run ends on the completion report, repeated on every tick.
  const auto completes = CallsOf(result, Operation::CallbackMissionCompete);
  // The first report completes the mission and the host then plays ticksAfterCompletion more
  // ticks, each bringing one more report, hence the 1 added to the scenario's number.
  ASSERT_EQ(completes.size(), 1u + result.scenario.ticksAfterCompletion);
  EXPECT_EQ(completes.front().frame, result.completedAt);
  // Ticks are six frames apart. A skipped tick would show as a gap of 12, and two reports in one
  // tick as a gap of 0.
  for (std::size_t i = 1; i < completes.size(); ++i) {
    EXPECT_EQ(completes[i].frame, completes[i - 1].frame + 6);
  }
  // Nothing may follow the final report: a call made after it, even a question, would be the last
  // one recorded instead.
  EXPECT_EQ(result.calls.back().code, Operation::CallbackMissionCompete);
}

TEST(Play, DebugMissionClearsBothPhases) {
  const PlayResult result = PlayModule("Mission0000", Preset("clear"));
  EXPECT_EQ(result.outcome, Outcome::Completed);
  EXPECT_EQ(Phases(result), (std::vector<int>{1, 2}));
  EXPECT_EQ(CallsOf(result, Operation::ShowPhaseScore).size(), 2u);
  EXPECT_TRUE(CallsOf(result, Operation::SetMissionFailure).empty());
}

// The clock runs out in phase 1, so phase 2 is not entered, the failure is reported once and no
// phase finish is. A failed mission is still a run without problems: Ok() tells whether the run
// kept the rules, not whether the mission was won.
TEST(Play, DebugMissionFailsWhenItsClockRunsOut) {
  const PlayResult result = PlayModule("Mission0000", Preset("timeout"));
  EXPECT_EQ(result.outcome, Outcome::Failed);
  EXPECT_TRUE(result.Ok());
  EXPECT_EQ(Phases(result), (std::vector<int>{1}));
  const auto clock = CallsOf(result, Operation::SetLastPhaseTime);
  const auto failures = CallsOf(result, Operation::SetMissionFailure);
  ASSERT_EQ(clock.size(), 1u);
  ASSERT_EQ(failures.size(), 1u);
  // Reported on the first tick at or after the clock's end, then the host ends the mission.
  const long deadline = clock[0].frame + clock[0].As<op::SetLastPhaseTime>()->frames;
  // With the numbers the Chrome trace test uses for this same run, the clock set at frame 6 for
  // 16200 frames ends at 16206, so the failure has to come in frames 16206 to 16211, the span of
  // one tick.
  EXPECT_GE(failures[0].frame, deadline);
  EXPECT_LT(failures[0].frame, deadline + 6);
  EXPECT_TRUE(CallsOf(result, Operation::CallbackPhaseFinish).empty());
}

TEST(Play, TemplateEndsAtTheHostsEndFrame) {
  Scenario scenario = Preset("clear");
  // MissionTemplate does not end by itself, as the frame budget test shows, so the end has to come
  // from the scenario.
  scenario.endAtFrame = 3000;
  const PlayResult result = PlayModule("MissionTemplate", scenario);
  EXPECT_EQ(result.outcome, Outcome::Ended);
  EXPECT_TRUE(result.Ok());
  EXPECT_EQ(result.completedAt, 3006);  // the tick after the one that saw the end
}

TEST(Play, FrameBudgetStopsAMissionThatNeverEnds) {
  Scenario scenario = Preset("clear");
  scenario.frameBudget = 6000;
  // Recording is off because the checks need just the outcome, the frame count and the problem
  // text.
  const PlayResult result = PlayModule("MissionTemplate", scenario, false);
  EXPECT_EQ(result.outcome, Outcome::Unfinished);
  // This flag tells the two kinds of Unfinished apart: here the frames ran out, while a script
  // stopped for not waiting leaves it false.
  EXPECT_TRUE(result.budgetExhausted);
  EXPECT_EQ(result.frames, 6000);
  EXPECT_FALSE(result.Ok());
  EXPECT_NE(result.Problem().find("frame budget of 6000 frames ran out"), std::string::npos);
}

// Recording must only observe. Both runs start from the same scenario, so a difference in frames,
// completion or phases would mean that keeping the calls had changed the play.
TEST(Play, RecordingOffKeepsTheRunTheSame) {
  const PlayResult on = PlayModule("Mission0000", Preset("clear"), true);
  const PlayResult off = PlayModule("Mission0000", Preset("clear"), false);
  EXPECT_TRUE(off.calls.empty());
  EXPECT_EQ(off.outcome, on.outcome);
  EXPECT_EQ(off.frames, on.frames);
  EXPECT_EQ(off.completedAt, on.completedAt);
  EXPECT_EQ(off.hostCalls, on.hostCalls);
  // hostCalls is counted whether or not calls are kept. The recorded run ties that count to the
  // list, and the equality above carries it over to the unrecorded run.
  EXPECT_EQ(static_cast<long>(on.calls.size()), on.hostCalls);
  EXPECT_EQ(Phases(off), Phases(on));
  // The two standard-output lines; a recorded run also keeps the battle's records.
  const auto notBattle = [](const PlayResult& run) {
    return std::count_if(run.notes.begin(), run.notes.end(),
                         [](const HostNote& note) { return note.kind != HostNote::Kind::Battle; });
  };
  EXPECT_EQ(notBattle(off), 2);
  EXPECT_EQ(notBattle(on), 2);
  // With the two lines counted above, a total of two means that the unrecorded run holds no battle
  // notes at all.
  EXPECT_EQ(off.notes.size(), 2u);
}

TEST(Play, SameRunTwiceGivesTheSameBytesInEveryForm) {
  Scenario debug = Preset("clear");
  debug.debug = true;
  debug.seed = 99;
  Scenario ended = Preset("idle");
  ended.endAtFrame = 2000;
  const std::pair<std::string_view, Scenario> runs[] = {
      {"Mission0000", debug}, {"Mission0002", Preset("timeout")}, {"MissionTemplate", ended}};
  for (const auto& [module, scenario] : runs) {
    for (Format format : {Format::Text, Format::JsonLines, Format::Chrome}) {
      // Each side plays the module anew, so the comparison covers the simulation as well as the
      // writer; writing one result twice would miss a run that depends on leftover state or on
      // chance beyond the seed.
      EXPECT_EQ(Write(PlayModule(module, scenario), format),
                Write(PlayModule(module, scenario), format))
          << module << " in form " << static_cast<int>(format);
    }
  }
}

// Eight runs at once, four of each module, against the same runs played one after another. State
// shared between modules, hosts or writers would show up as a difference in the JSON Lines.
TEST(Play, RunsSideBySideOnThreadsAsAlone) {
  const std::string_view modules[] = {"Mission0000", "Mission0002"};
  std::vector<std::string> alone;
  for (std::string_view module : modules) {
    alone.push_back(Write(PlayModule(module, Preset("clear")), Format::JsonLines));
  }
  // Sized before the threads start, so each thread writes to an element of its own and the vector
  // does not move while they run.
  std::vector<std::string> together(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < together.size(); ++i) {
    // The index is captured by value because the loop goes on changing i while earlier threads
    // run. The rest is captured by reference, which holds because every thread is joined before
    // those variables go out of scope.
    threads.emplace_back([&, i] {
      together[i] = Write(PlayModule(modules[i % 2], Preset("clear")), Format::JsonLines);
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  for (std::size_t i = 0; i < together.size(); ++i)
    EXPECT_EQ(together[i], alone[i % 2]);
}

// A mission that waits without asking for the end and calls the host once it has seen it.
class CallsAfterTheEnd final : public TestMission {
 public:
  explicit CallsAfterTheEnd(MissionHost& host) : TestMission(host, kPhases) {}
  // The test ends the mission at frame 100, so the end has passed when the wait of 600 is over.
  // Asking IsEnd() is what makes the script see it, and so the order matters: ShowTerop before the
  // question would break no rule.
  ScriptTask<void> Task1() {
    co_await SetWait(600);
    const int ended = Mission->IsEnd();
    Mission->ShowTerop(TEROP_TYPE_MISSION_UPDATE, ended);
    phaseState = PHASE_FINISH;
  }
  static const PhaseTriple kPhases[1];
};
// One phase, number 1, with just the middle function of the triple given.
const script::CommonFunction::PhaseTriple CallsAfterTheEnd::kPhases[1] = {
    Phase<CallsAfterTheEnd>(1, nullptr, &CallsAfterTheEnd::Task1, nullptr),
};

// A mission that reports its completion twice in one tick, before the runner reports it.
class CompletesTwice final : public TestMission {
 public:
  explicit CompletesTwice(MissionHost& host) : TestMission(host, kPhases) {}
  // There is no co_await between the two reports, so both fall in the same tick, that of frame 72
  // in the test's expected message. A wait between them would spread them over separate ticks and
  // leave nothing to catch.
  ScriptTask<void> Task1() {
    co_await SetWait(60);
    Mission->CallbackMissionCompete();
    Mission->CallbackMissionCompete();
    phaseState = PHASE_FINISH;
  }
  static const PhaseTriple kPhases[1];
};
const script::CommonFunction::PhaseTriple CompletesTwice::kPhases[1] = {
    Phase<CompletesTwice>(1, nullptr, &CompletesTwice::Task1, nullptr),
};

// A mission that never waits.
class NeverWaits final : public TestMission {
 public:
  explicit NeverWaits(MissionHost& host) : TestMission(host, kPhases) {}
  // The loop has no co_await, so control leaves the script only through the host call; without
  // that call nothing could break off the run.
  ScriptTask<void> Task1() {
    for (;;)
      Mission->IsAllTargetDestory();
    // Not reached, but needed: a function is a coroutine only if its body holds a co_ keyword, and
    // without this one Task1 would be a plain function that returns no ScriptTask.
    co_return;
  }
  static const PhaseTriple kPhases[1];
};
const script::CommonFunction::PhaseTriple NeverWaits::kPhases[1] = {
    Phase<NeverWaits>(1, nullptr, &NeverWaits::Task1, nullptr),
};

// Builds a test mission in the shape of an entry's load function, so that a class written here can
// be played by Play without being in the module tree.
template <class Module>
std::unique_ptr<MissionModule> Load(MissionHost& host) {
  return std::make_unique<Module>(host);
}

TEST(Play, ReportsACallAfterTheScriptSawTheEnd) {
  const MissionModuleEntry entry{"Mission/Test/CallsAfterTheEnd", &TestHeader,
                                 &Load<CallsAfterTheEnd>};
  Scenario scenario = Preset("clear");
  scenario.endAtFrame = 100;
  const PlayResult result = Play(entry, scenario, PlayOptions{.recordCalls = true});
  EXPECT_EQ(result.outcome, Outcome::Ended);
  // The call itself, and then the tick of the finish function that reported no completion.
  EXPECT_EQ(result.invariantBreaks, 2);
  EXPECT_FALSE(result.Ok());
  EXPECT_NE(result.Problem().find("ShowTerop was called after the script saw the end"),
            std::string::npos)
      << result.Problem();
  // The break is noted right after the call that broke the rule.
  ASSERT_EQ(result.notes.size(), 2u);
  // afterCalls is the number of calls already recorded when the note was made, so the last of them
  // is at that number less one: a note made after 5 calls points at index 4. This needs the calls,
  // hence recordCalls above.
  const HostCall& culprit = result.calls.at(result.notes[0].afterCalls - 1);
  EXPECT_EQ(culprit.code, Operation::ShowTerop);
}

// Two completion reports in one tick break the end rules, in the host's own check as in the
// checker that works from the trace.
TEST(Play, ReportsTwoCompletionReportsInOneTick) {
  const MissionModuleEntry entry{"Mission/Test/CompletesTwice", &TestHeader, &Load<CompletesTwice>};
  const PlayResult result = Play(entry, Preset("clear"), PlayOptions{.recordCalls = true});
  // The double report first; then the runner's next tick, which reports none.
  EXPECT_EQ(result.invariantBreaks, 2);
  EXPECT_NE(result.Problem().find("at frame 72 reported 2 CallbackMissionCompete calls, not one"),
            std::string::npos)
      << result.Problem();
  // Works on the finished result, so the run has to be recorded. It must reach the same number of
  // breaks as the host counted while playing.
  const InvariantChecker checker = CheckInvariants(result);
  ASSERT_EQ(checker.Count(), 2);
  EXPECT_NE(checker.Breaks()[0].text.find("frame 72 reported 2 CallbackMissionCompete calls"),
            std::string::npos)
      << checker.Breaks()[0].text;
}

TEST(Play, StopsAScriptThatNeverWaits) {
  const MissionModuleEntry entry{"Mission/Test/NeverWaits", &TestHeader, &Load<NeverWaits>};
  const PlayResult result = Play(entry, Preset("clear"));
  EXPECT_EQ(result.outcome, Outcome::Unfinished);
  // The frame count cannot grow while the script holds control, so the frame budget cannot catch
  // this case; a separate limit does, and the flag stays false.
  EXPECT_FALSE(result.budgetExhausted);
  EXPECT_NE(result.Problem().find("the script was stopped"), std::string::npos);
  EXPECT_NE(result.Problem().find("without waiting"), std::string::npos);
}

TEST(Play, RefusesAModuleWhosePhasesAreNotBuilt) {
  // With no third initializer the entry has a header but no load function. Play must refuse it by
  // throwing, not return a result that looks like a played run.
  const MissionModuleEntry entry{"Mission/Test/HeaderOnly", &TestHeader};
  EXPECT_THROW(Play(entry, Preset("clear")), std::invalid_argument);
}

TEST(TraceWriters, JsonLinesGiveEveryCallWithNamedArgumentsThenTheSummary) {
  Scenario scenario = Preset("clear");
  scenario.debug = true;
  const PlayResult result = PlayModule("Mission0000", scenario);
  std::istringstream in(Write(result, Format::JsonLines));
  std::vector<Json> records;
  for (std::string line; std::getline(in, line);)
    records.push_back(Json::parse(line));
  ASSERT_FALSE(records.empty());

  // The module's two standard-output lines are records of their own, around the title's
  // debug print and before the mission reports its start.
  EXPECT_EQ(records[0], Json::parse(R"({"frame": 0, "stdout": "Load StartMission"})"));
  EXPECT_EQ(records[1]["op"], "DebugPrint");
  EXPECT_EQ(records[1]["args"][0], "ミッション開始:デバッグミッションタイトル");
  EXPECT_EQ(records[2]["stdout"], "Load StartMission END");
  EXPECT_EQ(records[4]["op"], "CallbackMissionStart");

  long calls = 0;
  bool sawSpeed = false;
  bool sawPlayer = false;
  // Stops one short of the end because the last record is the summary. Standard-output records
  // have no "op" and are skipped, so calls counts host calls only; the check for the key comes
  // first because reading a missing key of a const Json is not allowed.
  for (std::size_t i = 0; i + 1 < records.size(); ++i) {
    const Json& r = records[i];
    if (!r.contains("op")) continue;
    ++calls;
    ASSERT_TRUE(r.contains("frame") && r.contains("args")) << r;
    if (r["op"] == "IsAllTargetDestory") {
      // A truth answer is written as a name, not as the bare number 0 or 1.
      EXPECT_TRUE(r["result"].is_string()) << r;
    }
    if (r["op"] == "SetShipSpeed") {
      EXPECT_EQ(r["args"], Json::parse(R"(["SIDE_FLEET_ENEMY", "SHIP_GROUP_TARGET_01", 2.0])"));
      sawSpeed = true;
    }
    if (r["op"] == "SetupPlayer") {
      // Both flags are 0; each is named by its own parameter.
      EXPECT_EQ(r["args"],
                Json::parse(R"([[0.0, 0.0, 0.0], "PLAYER_CONTROLL_ENABLE", "SHIP_ADD_NORMAL"])"));
      sawPlayer = true;
    }
  }
  EXPECT_TRUE(sawSpeed && sawPlayer);
  EXPECT_EQ(calls, result.hostCalls);

  const Json& summary = records.back()["summary"];
  EXPECT_EQ(summary["outcome"], "completed");
  EXPECT_EQ(summary["frames"], result.frames);
  EXPECT_EQ(summary["phases"], Json::parse("[1, 2]"));
  EXPECT_EQ(summary["host_calls"], result.hostCalls);
  // Json is the ordered variant, which keeps the keys as they were written. The sorting variant
  // would put "frames" before "outcome", and this check could not see the writer's order.
  EXPECT_EQ(summary.begin().key(), "outcome");
}

TEST(TraceWriters, TextTimelineAlignsTheCallsAndHidesQueriesUnlessAsked) {
  const PlayResult result = PlayModule("Mission0002", Preset("clear"));
  for (bool queries : {false, true}) {
    std::ostringstream out;
    WriteTextTimeline(out, result, queries);
    std::istringstream in(out.str());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
      lines.push_back(line);
    ASSERT_GT(lines.size(), 3u);
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(lines.front().rfind("# Mission/Mission/Mission0002 ", 0), 0u);
    EXPECT_EQ(lines.back().rfind("completed (mission complete) at ", 0), 0u) << lines.back();
    // A call line is the time, the frame number, two spaces, the call and, where it answered, an
    // arrow with the result. Battle lines have their own pattern below and are skipped before this
    // one is tried.
    const std::regex call(R"(\d\d:\d\d\.\d\d +\d+  [A-Z][A-Za-z]+\(.*\)( -> .+)?)");
    bool sawQuery = false;
    const std::regex battle(R"(\d\d:\d\d\.\d\d +\d+  \[battle\] .+ (hit|destroyed) .+)");
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
      if (std::regex_match(lines[i], battle)) continue;
      EXPECT_TRUE(std::regex_match(lines[i], call)) << lines[i];
      // The time takes 8 characters and the frame number is padded on the left to 8 more, as in
      // "04:30.00   16200", so the two spaces stand at 16 and the call starts at 18.
      EXPECT_EQ(lines[i].substr(16, 2), "  ") << lines[i];  // the calls start in one column
      sawQuery = sawQuery || lines[i].find("IsEnd()") != std::string::npos;
    }
    // IsEnd() stands for the queries here: it has to appear when they are asked for and be absent
    // when they are not.
    EXPECT_EQ(sawQuery, queries);
  }
  // At 60 frames a second, 16200 frames are 270 seconds, or 4:30. Frame 59 is 0.9833 seconds,
  // shown as .98, and 61 minutes stay 61 because there is no hours field.
  EXPECT_EQ(FormatTime(16200), "04:30.00");
  EXPECT_EQ(FormatTime(59), "00:00.98");
  EXPECT_EQ(FormatTime(60 * 60 * 61), "61:00.00");
}

TEST(TraceWriters, ChromeTraceShowsPhasesWaitsScreenAndTheClock) {
  const PlayResult result = PlayModule("Mission0000", Preset("timeout"));
  const Json trace = Json::parse(Write(result, Format::Chrome));
  std::istringstream lines(Write(result, Format::JsonLines));
  std::string last;
  for (std::string line; std::getline(lines, line);)
    last = line;
  // The Chrome trace carries the same summary that closes the JSON Lines, so the two forms cannot
  // disagree on the outcome.
  EXPECT_EQ(trace["metadata"]["summary"], Json::parse(last)["summary"]);

  // Trace times are in microseconds: the clock's end at frame 6 + 16200 = 16206 lies at 270.1
  // seconds, or 270100000.
  const auto micros = [](long frame) { return static_cast<double>(frame) * 1e6 / 60; };
  int phases = 0;
  int waits = 0;
  int telops = 0;
  std::vector<std::string> clock;
  // In the trace format "X" is an event with a duration, "i" an instant, and "b", "n" and "e" the
  // start, a point within and the end of an asynchronous span. The tid separates the rows: 1 for
  // phases, 2 for waits, 3 for the screen.
  for (const Json& e : trace["traceEvents"]) {
    if (e["ph"] == "X" && e["tid"] == 1) ++phases;
    if (e["ph"] == "X" && e["tid"] == 2 && e["name"] == "wait 5") ++waits;
    if (e["ph"] == "i" && e["tid"] == 3) ++telops;
    if (e.value("cat", "") == "clock") {
      clock.push_back(e["ph"].get<std::string>() + " " + e["name"].get<std::string>());
      if (e["name"] == "time over") {
        EXPECT_NEAR(e["ts"].get<double>(), micros(6 + 16200), 0.01);
      }
    }
  }
  EXPECT_EQ(phases, 1);
  EXPECT_GT(waits, 0);
  EXPECT_EQ(telops, 1);  // the destroy-all telop
  // The order counts too: running out is a point inside the clock's span, so it must be written
  // between the start and the end.
  EXPECT_EQ(clock, (std::vector<std::string>{"b phase clock", "n time over", "e phase clock"}));
}

// Reals as people write them in the timeline; exact in JSON Lines; the Chrome trace's times
// and durations as the whole nanoseconds they are.
TEST(TraceWriters, RealsReadAsWrittenAndTimesCarryNoNoise) {
  // Rounding noise beyond about ten significant digits is dropped, as 1/3 shows with its ten
  // threes. Negative zero loses its sign, and whole numbers get neither a decimal point nor an
  // exponent.
  const struct {
    double value;
    const char* text;
  } reals[] = {{88.80000000000001, "88.8"},
               {215.20000000000002, "215.2"},
               {-0.0, "0"},
               {1000.0, "1000"},
               {0.3, "0.3"},
               {-1500.25, "-1500.25"},
               {1.0 / 3.0, "0.3333333333"},
               {117.18799999999999, "117.188"}};
  for (const auto& r : reals)
    EXPECT_EQ(FormatReal(r.value), r.text) << r.value;

  // The tutorial computes its touch markers' places from the screen.
  const PlayResult tutorial = PlayModule("Mission0001", Preset("clear"));
  const std::string text = Write(tutorial, Format::Text);
  // Long runs of zeros or nines are the mark of a real printed with its binary rounding error,
  // such as 215.20000000000002, so their absence is checked over the whole timeline.
  EXPECT_EQ(text.find("0000000"), std::string::npos);
  EXPECT_EQ(text.find("9999999"), std::string::npos);
  EXPECT_NE(text.find(", 215.2, "), std::string::npos);
  // A camera position computed from a ship's, exact in JSON Lines only.
  const PlayResult camera = PlayModule("Mission0010", Preset("clear"));
  EXPECT_NE(Write(camera, Format::Text).find("SetEventCameraPos((117.188, "), std::string::npos);
  EXPECT_NE(Write(camera, Format::JsonLines).find("[117.18799999999999,"), std::string::npos);

  const Json trace = Json::parse(Write(tutorial, Format::Chrome));
  for (const Json& e : trace["traceEvents"]) {
    for (const char* key : {"ts", "dur"}) {
      if (!e.contains(key)) continue;
      const std::string written = e[key].dump();
      const std::size_t point = written.find('.');
      // Three decimals of a microsecond are whole nanoseconds. Frame 1 lies at 16666.666... and
      // may be written as 16666.667: 9 characters with the point at 5 leave 9 - 5 - 1 = 3 digits.
      // A whole number has no point and passes at once.
      EXPECT_TRUE(point == std::string::npos || written.size() - point - 1 <= 3) << written;
    }
  }
}

// Navi slots read the same way whichever the slot: by their number.
TEST(TraceWriters, NaviSlotsAreWrittenAlike) {
  const PlayResult result = PlayModule("Mission0024", Preset("clear"));
  const std::string text = Write(result, Format::Text);
  EXPECT_NE(text.find("SetLocateNavi(0, "), std::string::npos);
  EXPECT_NE(text.find("SetLocateNavi(1, "), std::string::npos);
  // Searched over the whole timeline, so a writer that gave one slot its constant's name and the
  // other its number would fail here.
  EXPECT_EQ(text.find("NAVI_POINT_"), std::string::npos);
}

}  // namespace
}  // namespace sortie::testing
