// The trace written as the run goes is the trace written from the recorded run, byte for
// byte, in every form, for every playable mission: the waits that end after the run, phases
// whose start function finishes later, notes among the calls, a run the host ends early.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "host/define_names.h"
#include "host/module_tree.h"
#include "report/trace_writers.h"
#include "sim/play.h"
#include "sim/scenario.h"

namespace sortie::testing {
namespace {

// Checks the trace writers by comparing their exact output. The first test plays each loadable
// module twice per variant, once recording the calls and once streaming them through a Tee into
// one writer per Form, then replays the recording into fresh writers and expects equal text. The
// other two tests play nothing: they fill a PlayResult by hand and compare the JSON Lines with
// records built by the JSON library, and the text timeline with literal lines. A Form pairs a name
// for failure messages with the factory that puts a writer on a stream.
struct Form {
  const char* name;
  std::unique_ptr<TraceSink> (*writer)(std::ostream&);
};

// Form::writer takes a stream only, so this wrapper supplies the two further arguments of
// TextTimelineWriter.
std::unique_ptr<TraceSink> Text(std::ostream& out) {
  return TextTimelineWriter(out, true, true);
}

// Hands a run to several writers at once.
class Tee final : public TraceSink {
 public:
  // Keeps a bare pointer: the caller owns the sink and must keep it alive until the run has ended.
  // Sinks receive each event in the order they were added.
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
  // The order matters: the slice check below parses streamed[2] as the Chrome trace.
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
    // The first element names Variant because the list's element type cannot be deduced from bare
    // braces. The rows follow the order of the comment above: the fourth sets endAt to 400, the
    // last a budget of 997.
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
      // This play keeps its calls in the result, while the streamed one below hands them to the
      // sink and must leave result.calls empty. Comparing the two also requires that equal
      // scenarios play out identically.
      const PlayResult recorded = Play(entry, scenario, PlayOptions{.recordCalls = true});
      // Declared before the writers, so the streams are destroyed after the sinks built on them.
      std::ostringstream streamed[std::size(forms)];
      std::vector<std::unique_ptr<TraceSink>> writers;
      Tee tee;
      for (std::size_t i = 0; i < std::size(forms); ++i) {
        writers.push_back(forms[i].writer(streamed[i]));
        // The Tee points at the sink on the heap, not at the vector's element, so later growth of
        // the vector does not disturb it.
        tee.Add(*writers.back());
      }
      const PlayResult result = Play(entry, scenario, PlayOptions{.sink = &tee});
      EXPECT_TRUE(result.calls.empty());
      for (std::size_t i = 0; i < std::size(forms); ++i) {
        SCOPED_TRACE(forms[i].name);
        std::ostringstream afterwards;
        // The temporary writer is destroyed at the end of this statement, before its text is read.
        Replay(recorded, *forms[i].writer(afterwards));
        // The streaming writers are still alive here, so their text must be complete once End has
        // been called. A mismatch leaves the whole test, and the remaining modules are not played.
        ASSERT_EQ(streamed[i].str(), afterwards.str());
      }
      ++runs;
      // No slice outlasts the run, though a wait may be set for longer.
      if (variant.budget > 1000) continue;
      // Trace times are in microseconds and the game runs at 60 frames a second: 997 frames would
      // give about 16616666.67. The added 1e-3 absorbs rounding in the sum of start and duration.
      const double end = static_cast<double>(result.frames) * 1e6 / 60 + 1e-3;
      const nlohmann::json trace = nlohmann::json::parse(streamed[2].str());
      for (const auto& event : trace["traceEvents"]) {
        // Only complete events, phase "X", carry a duration of their own.
        if (event["ph"] != "X") continue;
        EXPECT_LE(event["ts"].get<double>() + event["dur"].get<double>(), end) << event;
      }
    }
  }
  // Guards against a loop that passes because it played next to nothing. Each loadable module adds
  // five runs, so at least nine modules are needed.
  EXPECT_GT(runs, 40);
}

// JSON Lines are written directly, not through a JSON library; the records read the same as
// that library writes them, byte for byte, for the values that are awkward to write: escapes,
// control characters, text that is not UTF-8 and the forms of reals.
TEST(TraceStream, JsonLinesRecordsAreWhatTheJsonLibraryWrites) {
  // The text with nul bytes needs its explicit length, as construction from a plain literal would
  // stop at the first nul; the 10 takes in nine written characters and the literal's own
  // terminator. The last entry is a complete three-byte character followed by a stray continuation
  // byte.
  const std::vector<std::string> texts = {"",
                                          "plain",
                                          "quote \" and \\ backslash",
                                          "\b\f\n\r\t",
                                          std::string("nul \0 \x01 \x1f", 10),
                                          "\x7f",
                                          "敵艦隊を撃破せよ",
                                          "\xF0\x9F\x9A\x80 rocket",
                                          "bad \xff byte",
                                          "cut \xe6\x95",
                                          "overlong \xc0\xaf",
                                          "surrogate \xed\xa0\x80",
                                          "past \xf4\x90\x80\x80",
                                          "\xe6\x95\xb5\x80"};
  // JSON has no infinities or NaN; the library writes them as null, so the writer must too.
  const std::vector<double> reals = {0.0,
                                     -0.0,
                                     1.0,
                                     -2.5,
                                     0.1,
                                     88.80000000000001,
                                     1e15,
                                     1e16,
                                     1e-4,
                                     1e-5,
                                     123456789.125,
                                     1.5e300,
                                     -3e-9,
                                     5e-324,
                                     1.0 / 3,
                                     2e21,
                                     std::numeric_limits<double>::infinity(),
                                     -std::numeric_limits<double>::infinity(),
                                     std::numeric_limits<double>::quiet_NaN()};
  PlayResult run;
  run.module = "Mission/Mission/Test";
  run.scenario = *ScenarioPreset("clear");
  for (const std::string& text : texts) {
    HostCall call;
    call.frame = 7;
    call.code = Operation::DebugPrint;
    call.args = {CallValue::Text(text)};
    call.where = text;
    run.calls.push_back(call);
    // The call has already been added, so the note follows it: the first note has afterCalls 1 and
    // comes before the call at index 1.
    run.notes.push_back(
        {HostNote::Kind::StandardOutput, 7, static_cast<long>(run.calls.size()), text});
  }
  for (const double real : reals) {
    HostCall call;
    call.frame = 2147483647;  // the largest that a 32-bit long holds
    call.code = Operation::ResetPlayerPos;
    call.args = {CallValue::Real(real), CallValue::Int(-9223372036854775807LL),
                 CallValue::Int(3, Family::Truth), CallValue::Int(1, Family::Truth)};
    CallValue pos;
    pos.kind = CallValue::Kind::Pos;
    pos.pos = {real, -real, 0.5};
    call.args.push_back(pos);
    // The negated result puts both signs of each value through the writer, zero included.
    call.result = CallValue::Real(-real);
    run.calls.push_back(call);
  }
  std::ostringstream written;
  WriteJsonLines(written, run);

  using Json = nlohmann::ordered_json;
  // Indent -1 keeps a record on one line, false leaves UTF-8 unescaped, and replace turns invalid
  // bytes into U+FFFD where the default handler would throw.
  const auto dump = [](const Json& json) {
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  };
  // An integer with a family is written as its name if ValueName finds one, otherwise as the
  // number. The return type is spelled out because the branches return different types.
  const auto value = [](const CallValue& v) -> Json {
    if (v.kind == CallValue::Kind::Text) return v.text;
    if (v.kind == CallValue::Kind::Real) return v.real;
    if (v.kind == CallValue::Kind::Pos) return Json::array({v.pos.x, v.pos.y, v.pos.z});
    if (v.family) {
      const std::string_view name = ValueName(*v.family, static_cast<int>(v.integer));
      if (!name.empty()) return std::string(name);
    }
    return v.integer;
  };
  std::string expected;
  std::size_t note = 0;
  for (std::size_t i = 0; i < run.calls.size(); ++i) {
    // Merges the notes in before the call they precede. The index only moves forward, so the notes
    // must be in order of afterCalls.
    while (note < run.notes.size() && run.notes[note].afterCalls <= static_cast<long>(i)) {
      Json record;
      record["frame"] = run.notes[note].frame;
      record["stdout"] = run.notes[note].text;
      expected += dump(record);
      ++note;
    }
    const HostCall& call = run.calls[i];
    // The ordered JSON type keeps keys in insertion order, so the order of these assignments is
    // part of what is compared.
    Json record;
    record["frame"] = call.frame;
    record["op"] = std::string(call.Name());
    record["args"] = Json::array();
    for (const CallValue& arg : call.args)
      record["args"].push_back(value(arg));
    if (call.result) record["result"] = value(*call.result);
    if (!call.where.empty()) record["where"] = call.where;
    expected += dump(record);
  }
  // Notes placed after the last call have no later call to draw them into the loop above.
  for (; note < run.notes.size(); ++note) {
    Json record;
    record["frame"] = run.notes[note].frame;
    record["stdout"] = run.notes[note].text;
    expected += dump(record);
  }
  expected += "{\"summary\":" + SummaryJson(run) + "}\n";
  EXPECT_EQ(written.str(), expected);
}

// Folded, a run of identical waits with nothing between them is one line at the first wait's
// frame with its count; a different wait, another call or a note ends the run. Ship ids carry
// their ship's name.
TEST(TraceStream, TextTimelineFoldsIdenticalWaitsInARow) {
  PlayResult run;
  run.module = "Mission/Mission/Test";
  run.scenario = *ScenarioPreset("clear");
  const auto call = [&run](long frame, Operation op, std::vector<CallValue> args) {
    HostCall c;
    c.frame = frame;
    c.code = op;
    c.args = std::move(args);
    run.calls.push_back(std::move(c));
  };
  // Waits at frames 0, 5 and 10, which fold into one line with a count of 3.
  for (long f = 0; f < 15; f += 5)
    call(f, Operation::SetWait, {CallValue::Int(5)});
  // 1005 has a ship name to show; 4242 is expected as a bare number.
  call(15, Operation::AddEnemyShip,
       {CallValue::Int(1005, Family::ShipId), CallValue::Int(4242, Family::ShipId)});
  // The same wait as before, but the ship call in between keeps it out of the first fold.
  call(15, Operation::SetWait, {CallValue::Int(5)});
  call(20, Operation::SetWait, {CallValue::Int(6)});
  call(26, Operation::SetWait, {CallValue::Int(6)});
  // Seven calls precede this remark, so it falls between the second and third SetWait(6). Without
  // it the four would fold into one line.
  run.notes.push_back({HostNote::Kind::Remark, 32, static_cast<long>(run.calls.size()), "noted"});
  call(32, Operation::SetWait, {CallValue::Int(6)});
  call(38, Operation::SetWait, {CallValue::Int(6)});

  std::ostringstream folded;
  WriteTextTimeline(folded, run, TextTimelineOptions{.foldWaits = true});
  std::istringstream lines(folded.str());
  std::string heading;
  std::getline(lines, heading);
  EXPECT_NE(heading.find("identical waits in a row are folded"), std::string::npos) << heading;
  std::string body;
  for (std::string line; std::getline(lines, line);)
    body += line + "\n";
  // Drops the closing line of the timeline before comparing: the search starts ahead of the final
  // newline and finds the one that ends the line before. Times are frames divided by 60, so frame
  // 20 shows as 00:00.33.
  EXPECT_EQ(body.substr(0, body.rfind('\n', body.size() - 2) + 1),
            "00:00.00       0  SetWait(5) \u00d73\n"
            "00:00.25      15  AddEnemyShip(SHIP_ID_1005 (Nebiros), 4242)\n"
            "00:00.25      15  SetWait(5)\n"
            "00:00.33      20  SetWait(6) \u00d72\n"
            "00:00.53      32  [remark] noted\n"
            "00:00.53      32  SetWait(6) \u00d72\n");

  // With default options nothing is folded, and neither the heading's notice nor a count sign may
  // appear.
  std::ostringstream plain;
  WriteTextTimeline(plain, run);
  EXPECT_EQ(plain.str().find("folded"), std::string::npos);
  EXPECT_EQ(plain.str().find("\u00d7"), std::string::npos);
}

}  // namespace
}  // namespace sortie::testing
