// The sweep: the shipped tree passes; the expectation table, the host's rules, the repeat
// check and the end-every-tick runs each catch what they are there to catch; the fuzzing host
// catches the same faults and finds none in the shipped missions.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "host/module_tree.h"
#include "module_entry.h"
#include "sim/fuzz_host.h"
#include "sim/invariants.h"
#include "sim/play.h"
#include "sim/scenario.h"
#include "sweep/sweep.h"
#include "test_mission.h"

namespace sortie::testing {
namespace {

using Json = nlohmann::ordered_json;

bool Contains(const std::vector<std::string>& lines, std::string_view text) {
  for (const std::string& line : lines) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + "\n";
  return text;
}

template <class Module>
std::unique_ptr<MissionModule> Load(MissionHost& host) {
  return std::make_unique<Module>(host);
}

// ---------------------------------------------------------------------------------------------
// Fixture missions, each breaking one rule of the host (and completing otherwise).

// A one-phase mission whose task is `Task1`, run once, then finishes.
template <class Self>
class OnePhase : public TestMission {
 public:
  explicit OnePhase(MissionHost& host) : TestMission(host, kPhases) {}
  static const PhaseTriple kPhases[1];
};
template <class Self>
const script::CommonFunction::PhaseTriple OnePhase<Self>::kPhases[1] = {
    Phase<Self>(1, nullptr, &Self::Task1, nullptr)};

class CompletesThenCalls final : public TestMission {
 public:
  explicit CompletesThenCalls(MissionHost& host) : TestMission(host, {}) {}
  ScriptTask<void> MissionTask() override {
    ++ticks_;
    if (ticks_ >= 5) Mission->CallbackMissionCompete();
    if (ticks_ == 6) Mark(1);
    return {};
  }

 private:
  int ticks_ = 0;
};

class CompletesOnce final : public TestMission {
 public:
  explicit CompletesOnce(MissionHost& host) : TestMission(host, {}) {}
  ScriptTask<void> MissionTask() override {
    if (++ticks_ == 5) Mission->CallbackMissionCompete();
    return {};
  }

 private:
  int ticks_ = 0;
};

class CallsWhileWaiting final : public OnePhase<CallsWhileWaiting> {
 public:
  using OnePhase::OnePhase;
  ScriptTask<void> Task1() {
    Mission->SetWait(600);  // told the host, but never suspended
    Mark(1);
    phaseState = PHASE_FINISH;
    co_return;
  }
};

class UnreturnedIndex final : public OnePhase<UnreturnedIndex> {
 public:
  using OnePhase::OnePhase;
  ScriptTask<void> Task1() {
    const int first = Mission->AddEnemyShip(SHIP_ID_1001, 3, {0, 0, -2000}, 500,
                                            FLEET_FORMATION_RANDOM, SHIP_GROUP_01, SHIP_ADD_NORMAL);
    Mission->GetGameSceneWorkData(ENEMY_SHIP_POS, first + 2);  // only `first` was returned
    phaseState = PHASE_FINISH;
    co_return;
  }
};

class NoShipRecord final : public OnePhase<NoShipRecord> {
 public:
  using OnePhase::OnePhase;
  ScriptTask<void> Task1() {
    Mission->AddEnemyShip(4242, 1, {0, 0, -2000}, 500, FLEET_FORMATION_RANDOM, SHIP_GROUP_01,
                          SHIP_ADD_NORMAL);
    phaseState = PHASE_FINISH;
    co_return;
  }
};

class BrokenText final : public OnePhase<BrokenText> {
 public:
  using OnePhase::OnePhase;
  ScriptTask<void> Task1() {
    // "あ" cut after its second byte.
    Mission->ShowMessage(MESSAGE_BOTTOM, "", "\xE3\x81");
    phaseState = PHASE_FINISH;
    co_return;
  }
};

class NeverWaits final : public OnePhase<NeverWaits> {
 public:
  using OnePhase::OnePhase;
  ScriptTask<void> Task1() {
    for (;;)
      Mission->IsAllTargetDestory();
    co_return;
  }
};

// Keeps the rules while nobody ends it; once the host has, it calls the host anyway.
class CallsAfterTheEnd final : public OnePhase<CallsAfterTheEnd> {
 public:
  using OnePhase::OnePhase;
  ScriptTask<void> Task1() {
    co_await SetWait(600);
    const int ended = Mission->IsEnd();
    Mark(ended);
    phaseState = PHASE_FINISH;
  }
};

// Never asks whether the mission has ended: the host cannot end it.
class IgnoresTheEnd final : public OnePhase<IgnoresTheEnd> {
 public:
  using OnePhase::OnePhase;
  ScriptTask<void> Task1() {
    for (;;)
      co_await SetWait(60);
  }
};

const MissionModuleEntry kBreakers[] = {
    {"Mission/Test/CompletesThenCalls", &TestHeader, &Load<CompletesThenCalls>},
    {"Mission/Test/CompletesOnce", &TestHeader, &Load<CompletesOnce>},
    {"Mission/Test/CallsWhileWaiting", &TestHeader, &Load<CallsWhileWaiting>},
    {"Mission/Test/UnreturnedIndex", &TestHeader, &Load<UnreturnedIndex>},
    {"Mission/Test/NoShipRecord", &TestHeader, &Load<NoShipRecord>},
    {"Mission/Test/BrokenText", &TestHeader, &Load<BrokenText>},
};
// What the sweep and the fuzzing host say about each of them.
const std::string_view kBreakerProblems[] = {
    "ShowTerop was called after the script reported its completion",
    "CallbackMissionCompete calls, not one",
    "ShowTerop was called while the script thread waits",
    "names ship index 2 of the enemy side, which the host never returned",
    "AddEnemyShip places 4242, which has no ship record",
    "ShowMessage: text argument 3 is not valid UTF-8 (byte 0xE3 at offset 0)",
};

constexpr auto kAllComplete = std::array<ScenarioOutcome, 4>{{{"clear", Outcome::Completed},
                                                              {"timeout", Outcome::Completed},
                                                              {"escort-lost", Outcome::Completed},
                                                              {"idle", Outcome::Completed}}};
const MissionExpectation kCompletes[] = {{"", "completes", kAllComplete}};

// ---------------------------------------------------------------------------------------------

TEST(Sweep, ShippedTreePassesInEveryModeThatAModuleReads) {
  const SweepReport report = RunSweep({.jobs = 2});
  std::ostringstream text;
  WriteSweepText(text, report);
  EXPECT_TRUE(report.Passed()) << text.str();
  EXPECT_EQ(report.failed, 0);
  EXPECT_EQ(report.passed, static_cast<long>(report.runs.size()));

  std::size_t playable = 0;
  for (const MissionModuleEntry& entry : MissionModules()) {
    if (entry.load == nullptr) {
      EXPECT_NE(std::find(report.notPlayable.begin(), report.notPlayable.end(), entry.path),
                report.notPlayable.end())
          << entry.path;
      continue;
    }
    ++playable;
    std::size_t runs = 0;
    bool readsMode = false;
    for (const SweepRun& run : report.runs) {
      if (run.module != entry.path) continue;
      ++runs;
      readsMode = readsMode || run.readsMode;
    }
    // Four presets, debug off and on, and three modes for a module that reads the mode.
    EXPECT_EQ(runs, readsMode ? 24u : 8u) << entry.path;
  }
  EXPECT_GT(playable, 0u);
  // The tutorial's lessons go by the player's operation mode.
  EXPECT_TRUE(std::any_of(report.runs.begin(), report.runs.end(), [](const SweepRun& run) {
    return run.module == "Mission/Mission/Mission0001" && run.mode == PLAYER_OPERATION_EXPERT;
  }));
}

TEST(Sweep, TraceCheckerAgreesWithTheHostOnTheShippedMissions) {
  // The end rules, checked from the trace alone, find nothing in runs that the reference host
  // passed while playing: the fuzzing host relies on them.
  for (const MissionModuleEntry& entry : MissionModules()) {
    if (entry.load == nullptr) continue;
    for (std::string_view name : ScenarioPresetNames()) {
      Scenario scenario = *ScenarioPreset(name);
      scenario.frameBudget = 30000;
      for (bool ended : {false, true}) {
        scenario.endAtFrame = ended ? 2000 : -1;  // both kinds of end are seen
        const PlayResult result = Play(entry, scenario, PlayOptions{.recordCalls = true});
        const InvariantChecker checker = CheckInvariants(result);
        EXPECT_EQ(checker.Count(), 0) << entry.path << " " << name << " ended " << ended << ": "
                                      << checker.Breaks().front().text;
        EXPECT_EQ(result.invariantBreaks, 0) << entry.path << " " << name;
      }
    }
  }
}

TEST(Sweep, ExpectationTableCatchesAWrongOutcome) {
  const auto outcomes = [](Outcome timeout) {
    return std::array<ScenarioOutcome, 4>{{{"clear", Outcome::Completed},
                                           {"timeout", timeout},
                                           {"escort-lost", Outcome::Completed},
                                           {"idle", Outcome::Completed}}};
  };
  // Mission0002 completes under timeout (its wave clock ends it); a table that says it fails
  // fails both of its timeout runs, and only those.
  const MissionExpectation wrong[] = {
      {"Mission/Mission/Mission0002", "wrong on purpose", outcomes(Outcome::Failed)},
  };
  const MissionModuleEntry modules[] = {Entry("Mission0002")};
  SweepReport report = RunSweep({.jobs = 2, .modules = modules, .expectations = wrong});
  EXPECT_EQ(report.failed, 2);
  for (const SweepRun& run : report.runs) {
    EXPECT_EQ(run.Passed(), run.scenario != "timeout") << run.scenario;
    if (run.scenario == "timeout") {
      EXPECT_TRUE(Contains(run.problems, "expected failed, got completed")) << Joined(run.problems);
    }
  }

  // A table with no row for the module and no default row fails every run, saying so.
  const MissionExpectation other[] = {
      {"Mission/Mission/Mission0000", "", outcomes(Outcome::Failed)}};
  report = RunSweep({.jobs = 2, .modules = modules, .expectations = other});
  EXPECT_EQ(report.passed, 0);
  EXPECT_TRUE(Contains(report.runs.front().problems, "gives no outcome"));

  // An endless run fails on its budget unless the table expects it to be unfinished.
  const MissionModuleEntry templateOnly[] = {Entry("MissionTemplate")};
  const MissionExpectation ends[] = {{"", "", outcomes(Outcome::Completed), 600}};
  report = RunSweep({.jobs = 2, .modules = templateOnly, .expectations = ends});
  EXPECT_EQ(report.passed, 0);
  EXPECT_TRUE(Contains(report.runs.front().problems, "frame budget of 600 frames ran out"))
      << Joined(report.runs.front().problems);
  const MissionExpectation endless[] = {
      {"", "",
       std::array<ScenarioOutcome, 4>{{{"clear", Outcome::Unfinished},
                                       {"timeout", Outcome::Unfinished},
                                       {"escort-lost", Outcome::Unfinished},
                                       {"idle", Outcome::Unfinished}}},
       600}};
  report = RunSweep({.jobs = 2, .modules = templateOnly, .expectations = endless});
  EXPECT_TRUE(report.Passed());
  EXPECT_EQ(report.runs.front().frames, 600);
}

TEST(Sweep, CatchesEveryBrokenRule) {
  for (std::size_t i = 0; i < std::size(kBreakers); ++i) {
    SCOPED_TRACE(kBreakers[i].path);
    const SweepReport report = RunSweep({.jobs = 2,
                                         .modules = std::span(&kBreakers[i], 1),
                                         .expectations = kCompletes,
                                         .onlyScenarios = {"clear"}});
    ASSERT_EQ(report.runs.size(), 2u);
    for (const SweepRun& run : report.runs) {
      EXPECT_FALSE(run.Passed());
      EXPECT_TRUE(Contains(run.problems, kBreakerProblems[i])) << Joined(run.problems);
    }
  }
}

TEST(Sweep, FuzzingHostCatchesEveryBrokenRuleToo) {
  // The host ends the mission at frame 50; every other answer is neutral.
  const std::uint8_t input[] = {100, 0, 0};
  for (std::size_t i = 0; i < std::size(kBreakers); ++i) {
    const FuzzVerdict verdict = FuzzPlay(kBreakers[i], false, input);
    EXPECT_FALSE(verdict.ok) << kBreakers[i].path;
    EXPECT_NE(verdict.problem.find(kBreakerProblems[i]), std::string::npos) << verdict.problem;
  }
  // And what only a host that ends the mission, or a script that never waits, shows.
  const struct {
    MissionModuleEntry entry;
    std::string_view problem;
  } more[] = {
      {{"Mission/Test/CallsAfterTheEnd", &TestHeader, &Load<CallsAfterTheEnd>},
       "ShowTerop was called after the script saw the end"},
      {{"Mission/Test/IgnoresTheEnd", &TestHeader, &Load<IgnoresTheEnd>},
       "no CallbackMissionCompete came by frame 3650"},
      {{"Mission/Test/NeverWaits", &TestHeader, &Load<NeverWaits>}, "the script was stopped"},
  };
  for (const auto& [entry, problem] : more) {
    const FuzzVerdict verdict = FuzzPlay(entry, false, input);
    EXPECT_NE(verdict.problem.find(problem), std::string::npos) << verdict.problem;
  }
}

TEST(Sweep, TraceHashMatchesForRepeatsAndDiffersWhenTheRunDiffers) {
  Scenario scenario = *ScenarioPreset("clear");
  const PlayResult first = Play(Entry("Mission0002"), scenario, PlayOptions{.recordCalls = true});
  const PlayResult second = Play(Entry("Mission0002"), scenario, PlayOptions{.recordCalls = true});
  EXPECT_EQ(TraceHash(first), TraceHash(second));

  PlayResult changed = first;
  changed.calls.back().frame += 1;
  EXPECT_NE(TraceHash(changed), TraceHash(first));
  changed = first;
  changed.calls[1].args.front().integer ^= 1;
  EXPECT_NE(TraceHash(changed), TraceHash(first));
  scenario.seed = 1;  // other placements
  EXPECT_NE(TraceHash(Play(Entry("Mission0002"), scenario, PlayOptions{.recordCalls = true})),
            TraceHash(first));

  // A second play that differs from the first fails the run.
  std::atomic<int> plays{0};
  const MissionModuleEntry modules[] = {Entry("Mission0002")};
  const SweepReport report = RunSweep(
      {.jobs = 1,
       .modules = modules,
       .onlyScenarios = {"clear"},
       .play = [&plays](const MissionModuleEntry& entry, const Scenario& s, const PlayOptions& o) {
         PlayResult result = Play(entry, s, o);
         if (++plays % 2 == 0 && !result.calls.empty()) result.calls.pop_back();
         return result;
       }});
  ASSERT_EQ(report.runs.size(), 2u);
  for (const SweepRun& run : report.runs)
    EXPECT_TRUE(Contains(run.problems, "the second play differs")) << Joined(run.problems);
}

TEST(Sweep, EndEveryTickEndsEachRunAtEveryTickAndCatchesALateCall) {
  const MissionModuleEntry modules[] = {Entry("Mission0002"), Entry("MissionTemplate")};
  SweepReport report =
      RunSweep({.jobs = 2, .endEveryTick = true, .modules = modules, .onlyScenarios = {"clear"}});
  EXPECT_TRUE(report.Passed());
  ASSERT_EQ(report.endRows.size(), report.runs.size());
  long ended = 0;
  for (std::size_t i = 0; i < report.runs.size(); ++i) {
    const EndEveryTickRow& row = report.endRows[i];
    EXPECT_EQ(row.naturalEnd,
              report.runs[i].completedAt >= 0 ? report.runs[i].completedAt : report.runs[i].frames);
    EXPECT_EQ(row.endedRuns, row.naturalEnd / 6 + 1);  // frame 0 and every tick
    ended += row.endedRuns;
  }
  EXPECT_EQ(report.endedRuns, ended);
  EXPECT_EQ(report.passed, static_cast<long>(report.runs.size() + report.endRows.size()));

  // A mission that passes while nobody ends it, and calls the host after it saw the end.
  const MissionModuleEntry late[] = {
      {"Mission/Test/CallsAfterTheEnd", &TestHeader, &Load<CallsAfterTheEnd>}};
  report = RunSweep({.jobs = 2,
                     .endEveryTick = true,
                     .modules = late,
                     .expectations = kCompletes,
                     .onlyScenarios = {"clear"}});
  for (const SweepRun& run : report.runs)
    EXPECT_TRUE(run.Passed()) << Joined(run.problems);
  for (const EndEveryTickRow& row : report.endRows) {
    EXPECT_FALSE(row.Passed());
    // Ended during its wait it breaks the rule; ended after its check it does not.
    EXPECT_GT(row.failedRuns, 90);
    EXPECT_LT(row.failedRuns, row.endedRuns);
    EXPECT_NE(row.firstProblem.find("ended at frame 18: "), std::string::npos) << row.firstProblem;
    EXPECT_NE(row.firstProblem.find("ShowTerop was called after the script saw the end"),
              std::string::npos)
        << row.firstProblem;
  }
}

TEST(Sweep, TextTableIsAlignedAndJsonGivesEveryRun) {
  const MissionModuleEntry modules[] = {Entry("Mission0002"), kBreakers[4]};
  const MissionExpectation table[] = {{"", "", kAllComplete}};
  const SweepReport report = RunSweep(
      {.jobs = 2, .modules = modules, .expectations = table, .onlyScenarios = {"clear", "idle"}});
  std::ostringstream text;
  WriteSweepText(text, report);
  std::vector<std::string> lines;
  std::istringstream in(text.str());
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  ASSERT_GE(lines.size(), 10u);
  // Title, then rows; each row's hash starts where the title's column does.
  const std::size_t hashColumn = lines[0].find("TRACE HASH");
  ASSERT_NE(hashColumn, std::string::npos);
  int rows = 0;
  for (const std::string& line : lines) {
    if (line.rfind("Mission/", 0) != 0) continue;
    ++rows;
    EXPECT_EQ(line.find_first_not_of("0123456789abcdef", hashColumn), hashColumn + 16) << line;
    EXPECT_EQ(line.substr(line.size() - 4),
              line.find("NoShipRecord") != std::string::npos ? "FAIL" : "pass");
  }
  EXPECT_EQ(rows, 8);
  EXPECT_NE(text.str().find("\n    frame "), std::string::npos);  // a problem, under its row
  EXPECT_EQ(lines.back(), "4 passed, 4 failed");

  std::ostringstream json;
  WriteSweepJson(json, report);
  const Json parsed = Json::parse(json.str());
  ASSERT_EQ(parsed["runs"].size(), 8u);
  EXPECT_EQ(parsed["passed_runs"], 4);
  EXPECT_EQ(parsed["failed_runs"], 4);
  EXPECT_EQ(parsed["passed"], false);
  const Json& run = parsed["runs"][0];
  EXPECT_EQ(run["module"], "Mission/Mission/Mission0002");
  EXPECT_EQ(run["name"], "Mission0002");
  EXPECT_EQ(run["scenario"]["name"], "clear");
  EXPECT_EQ(run["reason"], "mission complete");
  EXPECT_EQ(run["outcome"], "completed");
  EXPECT_EQ(run["expected"], "completed");
  EXPECT_EQ(run["trace_hash"].get<std::string>().size(), 16u);
  EXPECT_TRUE(parsed["runs"][4]["problems"][0].get<std::string>().find("no ship record") !=
              std::string::npos);

  // JSON Lines: the same runs, one a line, and the summary last.
  std::ostringstream jsonl;
  WriteSweepJsonLines(jsonl, report);
  std::vector<Json> records;
  std::istringstream jsonlIn(jsonl.str());
  for (std::string line; std::getline(jsonlIn, line);)
    records.push_back(Json::parse(line));
  ASSERT_EQ(records.size(), 9u);
  for (std::size_t i = 0; i < 8; ++i)
    EXPECT_EQ(records[i]["run"], parsed["runs"][i]) << i;
  EXPECT_EQ(records[8]["summary"]["passed_runs"], 4);
  EXPECT_EQ(records[8]["summary"]["passed"], false);
}

TEST(InvariantCheck, Utf8) {
  struct Case {
    std::string_view text;
    bool valid;
    std::size_t at;
  };
  const Case cases[] = {
      {"", true, 0},
      {"plain", true, 0},
      {"これは本艦", true, 0},
      {"\xF0\x9F\x9A\x80", true, 0},   // outside the BMP
      {"a\x80", false, 1},             // a stray continuation byte
      {"\xE3\x81", false, 0},          // cut short
      {"\xE3\x41\x82", false, 1},      // broken inside
      {"\xC0\xAF", false, 0},          // overlong
      {"\xE0\x80\xAF", false, 0},      // overlong
      {"\xED\xA0\x80", false, 0},      // a surrogate
      {"\xF4\x90\x80\x80", false, 0},  // above U+10FFFF
      {"\xFF", false, 0},
  };
  for (const Case& c : cases) {
    std::size_t at = 99;
    EXPECT_EQ(IsValidUtf8(c.text, &at), c.valid) << c.text;
    if (!c.valid) {
      EXPECT_EQ(at, c.at) << c.text;
    }
  }
}

// Random answers, random end frames and failure delays, every playable module, debug off and
// on: nothing breaks a rule, nothing is stopped, every mission ends or can be ended.
TEST(FuzzPlay, RandomAnswersBreakNoRuleOfTheShippedMissions) {
  std::mt19937_64 random(20240611);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<std::size_t> length(0, 600);
  for (int run = 0; run < 400; ++run) {
    std::vector<std::uint8_t> input(length(random));
    for (std::uint8_t& b : input)
      b = static_cast<std::uint8_t>(byte(random));
    const FuzzVerdict verdict = FuzzOneInput(input);
    EXPECT_TRUE(verdict.ok) << "input " << run << ", " << verdict.module << " debug "
                            << verdict.debug << ": " << verdict.problem;
  }
  // With the input spent at once every answer is neutral: the host must end each mission.
  for (const MissionModuleEntry& entry : MissionModules()) {
    if (entry.load == nullptr) continue;
    const std::uint8_t never[] = {0xFF, 0xFF, 0};
    const FuzzVerdict verdict = FuzzPlay(entry, true, never);
    EXPECT_TRUE(verdict.ok) << entry.path << ": " << verdict.problem;
  }
}

}  // namespace
}  // namespace sortie::testing
