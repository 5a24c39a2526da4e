// `sortie play MODULE`: plays a mission module on the reference host and writes its trace.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Resoruces/Script/define.h"
#include "cli/command_options.h"
#include "cli/commands.h"
#include "cli/data_option.h"
#include "cli/mission_names.h"
#include "cli/output.h"
#include "host/mission_save.h"
#include "host/module_tree.h"
#include "report/html_report.h"
#include "report/trace_writers.h"
#include "sim/play.h"
#include "sim/play_save.h"
#include "sim/real_text.h"
#include "sim/scenario.h"
#include "util/bad_input.h"

namespace sortie::cli {

namespace {

struct PlayArgs {
  std::string module;
  std::string scenario = "clear";
  std::string mode = "touch";
  std::string level;  // empty: the mission's own level
  std::string rank = "0";
  std::string screen = "536x320";
  std::string aspect = "1.0";
  bool debug = false;
  std::string targetKills;
  std::string enemyKills;
  bool idleHold = false;
  std::string seed = "0";
  std::string endAt;
  bool endAtGiven = false;
  std::string budget;
  bool budgetGiven = false;
  std::string format = "text";
  std::string output;
  bool queries = false;
  bool where = false;
  bool foldWaits = false;
  std::string compare;
  bool compareGiven = false;
  std::string data;  // --data: an export to play on; empty: the built-in data
  // Saving and resuming.
  std::string saveAt;
  bool saveAtGiven = false;
  std::string save;
  std::string resume;
  bool scenarioGiven = false;  // any option that makes the scenario
  bool quiet = false;
  std::string color;
};

// The longest run: 24 hours of play at 60 frames a second. The text, JSON Lines and Chrome
// forms are written as the run goes, so a run's memory does not grow with its length.
constexpr long kMaxBudget = 24L * 60 * 60 * 60;
// The longest run that the page shows: one hour of play. It holds the whole run.
constexpr long kMaxPageFrames = 60L * 60 * 60;

using util::BadInput;

// Reads the whole of `text` as a decimal number in [least, most]. from_chars stops at the first
// character that does not fit, so "12x" fails on ptr != end, and a number too big for long fails
// on ec. `what` completes the sentence "OPTION takes ..., not 'TEXT'".
long ParseWhole(std::string_view option, const std::string& text, long least, std::string_view what,
                long most = std::numeric_limits<long>::max()) {
  long value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || value < least || value > most) {
    throw BadInput(std::string(option) + " takes " + std::string(what) + ", not '" + text + "'");
  }
  return value;
}

// Not done through ParseWhole, because a seed may use all 64 bits and a long cannot hold the upper
// half. from_chars takes no minus sign for an unsigned type, so "-1" is refused and does not wrap
// round.
std::uint64_t ParseSeed(const std::string& text) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) {
    throw BadInput("--seed takes a whole number of 0 or more, not '" + text + "'");
  }
  return value;
}

double ParseAspect(const std::string& text) {
  double value = 0;
  // The range test alone would let two values through: infinity is above 0, and every comparison
  // with a NaN is false. Hence isfinite.
  if (!ParseReal(text, value) || !std::isfinite(value) || value <= 0) {
    throw BadInput("--aspect takes a number above 0, such as 1.0, not '" + text + "'");
  }
  return value;
}

// Splits at the first x or X. In "1x2x3" the height part is "2x3", where from_chars stops at the
// x, so a second cross is refused. The scenario is changed only after both parts have passed.
void ParseScreen(const std::string& text, Scenario& scenario) {
  const auto cross = text.find_first_of("xX");
  const auto bad = [&] {
    return BadInput(
        "--screen takes WIDTHxHEIGHT in pixels, both 1 or more, such as 536x320, not '" + text +
        "'");
  };
  if (cross == std::string::npos) throw bad();
  const std::string width = text.substr(0, cross);
  const std::string height = text.substr(cross + 1);
  long w = 0;
  long h = 0;
  // The pairs hold pointers so that the one loop body can read both parts and store into w and h.
  for (auto [part, value] : {std::pair{&width, &w}, std::pair{&height, &h}}) {
    const char* end = part->data() + part->size();
    const auto [ptr, ec] = std::from_chars(part->data(), end, *value);
    if (part->empty() || ec != std::errc() || ptr != end || *value < 1 || *value > 100000) {
      throw bad();
    }
  }
  scenario.screenWidth = static_cast<int>(w);
  scenario.screenHeight = static_cast<int>(h);
}

int ParseMode(const std::string& text) {
  if (text == "touch") return PLAYER_OPERATION_TOUCH;
  if (text == "beginner") return PLAYER_OPERATION_BEGINNER;
  if (text == "expert") return PLAYER_OPERATION_EXPERT;
  throw BadInput("--mode takes touch, beginner or expert, not '" + text + "'");
}

// "never", or DELAY,INTERVAL[,LIMIT] in frames.
KillSchedule ParseKills(std::string_view option, const std::string& text) {
  if (text == "never") return KillSchedule::Never();
  const auto bad = [&] {
    return BadInput(std::string(option) +
                    " takes never or DELAY,INTERVAL[,LIMIT] in frames (delay 0 to " +
                    std::to_string(kMaxBudget) + ", interval 1 to " + std::to_string(kMaxBudget) +
                    ", limit 1 to " + std::to_string(std::numeric_limits<int>::max()) +
                    "), such as 120,60, not '" + text + "'");
  };
  // The limit stays -1 when LIMIT is left out, and goes to KillSchedule::Every like that; the
  // range check below looks at it only when three parts were read.
  long parts[3] = {0, 0, -1};
  std::size_t start = 0;
  int count = 0;
  // One part per pass. "120,60" reads 120, then 60, finds no further comma and leaves with count
  // 2. "120," fails on its empty second part.
  while (count < 3) {
    const std::size_t comma = text.find(',', start);
    const std::string part =
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const char* end = part.data() + part.size();
    const auto [ptr, ec] = std::from_chars(part.data(), end, parts[count]);
    if (part.empty() || ec != std::errc() || ptr != end) throw bad();
    ++count;
    if (comma == std::string::npos) break;
    start = comma + 1;
    // A comma after the third part means that a fourth follows, as in "1,2,3,4".
    if (count == 3) throw bad();
  }
  // A lone "120" ends the loop with count 1 and is refused here, as are parts out of range.
  if (count < 2 || parts[0] < 0 || parts[0] > kMaxBudget || parts[1] < 1 || parts[1] > kMaxBudget ||
      (count == 3 && (parts[2] < 1 || parts[2] > std::numeric_limits<int>::max()))) {
    throw bad();
  }
  return KillSchedule::Every(parts[0], parts[1], parts[2]);
}

Scenario MakeScenario(const PlayArgs& args) {
  std::optional<Scenario> preset = ScenarioPreset(args.scenario);
  if (!preset) {
    std::string names;
    for (std::string_view name : ScenarioPresetNames()) {
      names += names.empty() ? "" : ", ";
      names += name;
    }
    throw BadInput("--scenario takes one of " + names + ", not '" + args.scenario + "'");
  }
  Scenario s = *preset;
  s.operationMode = ParseMode(args.mode);
  if (!args.level.empty()) {
    const std::optional<int> level = ParsePlayerLevel(args.level);
    if (!level) throw BadInput(PlayerLevelError(args.level));
    s.playerLevel = *level;
  }
  s.missionRank = static_cast<int>(
      ParseWhole("--rank", args.rank, 0,
                 "a mission rank from 0 to " + std::to_string(std::numeric_limits<int>::max()),
                 std::numeric_limits<int>::max()));
  ParseScreen(args.screen, s);
  s.aspect = ParseAspect(args.aspect);
  s.debug = args.debug;
  if (!args.targetKills.empty()) s.targetKills = ParseKills("--target-kills", args.targetKills);
  if (!args.enemyKills.empty()) s.enemyKills = ParseKills("--enemy-kills", args.enemyKills);
  if (args.idleHold) s.idleEnemiesHold = true;
  s.seed = ParseSeed(args.seed);
  if (args.endAtGiven) {
    // As far as a run goes: a later end is no end, and a save could not hold it.
    s.endAtFrame = ParseWhole("--end-at", args.endAt, 0,
                              "a frame number from 0 to " + std::to_string(kMaxBudget), kMaxBudget);
  }
  if (args.budgetGiven) {
    s.frameBudget = ParseWhole(
        "--budget", args.budget, 1,
        "a number of frames from 1 to " + std::to_string(kMaxBudget) + " (24 hours of play)",
        kMaxBudget);
  }
  // The page holds the whole run in memory, and a browser must open it.
  if (args.format == "html" && s.frameBudget > kMaxPageFrames) {
    throw BadInput("--format html shows runs of up to " + std::to_string(kMaxPageFrames) +
                   " frames (one hour of play), not a --budget of " +
                   std::to_string(s.frameBudget) +
                   "; the text, jsonl and chrome formats take runs of any length");
  }
  return s;
}

// The options that make a run's scenario: the play command's own, and those of --compare.
struct ScenarioOptions {
  // Kept for their count() after parsing, which tells whether the option was typed.
  CLI::Option* endAt = nullptr;
  CLI::Option* budget = nullptr;
};

ScenarioOptions AddScenarioOptions(CLI::App& app, PlayArgs& args) {
  std::vector<std::string> presets;
  for (std::string_view name : ScenarioPresetNames())
    presets.emplace_back(name);
  app.add_option("--scenario", args.scenario,
                 "How the battle goes: clear, timeout, escort-lost or idle [clear]")
      ->type_name("NAME")
      ->transform(Choices(presets));
  app.add_option("--mode", args.mode,
                 "The player's operation mode: touch, beginner or expert [touch]")
      ->type_name("MODE")
      ->transform(Choices({"touch", "beginner", "expert"}));
  app.add_option("--level", args.level,
                 "The player's level, 1 to 99 [the mission's own: the lowest its header lets "
                 "play]")
      ->type_name("N");
  app.add_option("--rank", args.rank, "The mission's rank: clears with rank B or better [0]")
      ->type_name("N");
  app.add_option("--screen", args.screen, "The screen size WIDTHxHEIGHT [536x320]")
      ->type_name("WxH");
  app.add_option("--aspect", args.aspect, "The screen's size factor [1.0]")->type_name("A");
  app.add_flag("--debug", args.debug, "Turn the mission's debug switch on from the start");
  app.add_option("--target-kills", args.targetKills,
                 "When destroy targets fall: never, or DELAY,INTERVAL[,LIMIT] frames from when "
                 "there is one to fall [the scenario's]")
      ->type_name("KILLS");
  app.add_option("--enemy-kills", args.enemyKills,
                 "When other enemies fall, as --target-kills [the scenario's]")
      ->type_name("KILLS");
  app.add_flag("--idle-hold", args.idleHold,
               "Enemy groups that the mission has given no AI yet stand idle and do not fall "
               "until it wakes them");
  app.add_option("--seed", args.seed, "Seed of the host's random numbers [0]")->type_name("N");
  ScenarioOptions options;
  options.endAt = app.add_option("--end-at", args.endAt, "The host ends the mission at this frame")
                      ->type_name("FRAME");
  options.budget =
      app.add_option("--budget", args.budget,
                     "Stop the run after this many frames, at most 5184000 (24 hours) [108000, "
                     "thirty minutes]")
          ->type_name("FRAMES");
  return options;
}

// The second run of --compare: the first run's options with those given in `text` over them.
PlayArgs CompareArgs(const PlayArgs& first) {
  // Refers to the text in `first`, so clearing second.compare below leaves it intact.
  const std::string& text = first.compare;
  // Blank text would parse without error and play the first run twice.
  if (text.find_first_not_of(" \t") == std::string::npos) {
    throw BadInput(
        "--compare takes the play options that make the second run, such as \"--mode expert\" or "
        "\"--scenario timeout\", not nothing");
  }
  // The parser writes only the options that the text names; the others keep the first run's
  // values. With --seed 7 --compare "--mode expert", both runs use seed 7.
  PlayArgs second = first;
  second.compare.clear();
  CLI::App parser("the second run");
  // Removes the built-in --help, which would otherwise be taken as a request for help inside the
  // quoted options; it now fails as an unknown option.
  parser.set_help_flag();
  const ScenarioOptions given = AddScenarioOptions(parser, second);
  try {
    // The false says that the text starts with an option and not with a program's name.
    parser.parse(text, false);
  } catch (const CLI::ParseError& error) {
    throw BadInput("--compare \"" + text + "\": " + ParseErrorText(error));
  }
  // Only raised, never lowered: when the text leaves these options out, the flags copied from the
  // first run still hold, and so do their values.
  if (given.endAt->count() > 0) second.endAtGiven = true;
  if (given.budget->count() > 0) second.budgetGiven = true;
  return second;
}

// Opens --output (or --save) before anything runs; a target that cannot be written is bad
// input, and nothing was made.
std::unique_ptr<OutputFile> OpenOutput(InterruptCleanup& cleanup, const std::string& path,
                                       std::string_view option) {
  // Null stands for "no file": callers then write to std::cout, and CommitOutput has nothing to
  // do.
  if (path.empty()) return nullptr;
  auto file = std::make_unique<OutputFile>(cleanup);
  if (auto problem = file->Open(path)) {
    std::string line = *problem;
    // OutputFile words its problems for --output. For --save the leading name is swapped, so
    // "--output 'x' is a folder" becomes "--save 'x' is a folder".
    if (option != "--output" && line.starts_with("--output")) {
      line = std::string(option) + line.substr(std::string_view("--output").size());
    }
    throw BadInput(line);
  }
  // Notes go to standard error, since standard output may be carrying the trace.
  for (const std::string& note : file->Notes())
    std::cerr << "sortie play: " << note << '\n';
  return file;
}

// Puts a written file in place; false (with its line on standard error) when that failed.
bool CommitOutput(OutputFile* file) {
  // Without a file the trace went to std::cout, whose write errors StandardOutput::Finish reports
  // at the end of the process.
  if (file == nullptr) return true;
  if (auto problem = file->Commit()) {
    std::cerr << "sortie play: " << *problem << '\n';
    return false;
  }
  return true;
}

// Reads a whole save file.
std::vector<std::uint8_t> ReadSaveFile(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::is_directory(path, ec)) throw BadInput("--resume '" + path + "' is a folder");
  std::ifstream file(path, std::ios::binary);
  if (!file) throw BadInput("--resume '" + path + "' cannot be read");
  std::vector<std::uint8_t> bytes;
  char buffer[4096];
  while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
    bytes.insert(bytes.end(), buffer, buffer + file.gcount());
    // The reader takes no save larger than the writer writes; a bigger file is not one.
    if (bytes.size() > kMaxSaveBytes) {
      throw BadInput("--resume '" + path + "' is not a mission save: it is larger than a save (" +
                     std::to_string(kMaxSaveBytes) + " bytes)");
    }
  }
  if (file.bad()) throw BadInput("--resume '" + path + "' cannot be read");
  return bytes;
}

// The options of the text timeline that the command gives.
TextTimelineOptions TimelineOptions(const PlayArgs& args) {
  return {.queries = args.queries, .where = args.where, .foldWaits = args.foldWaits};
}

// The writer of the trace that --format asks for, writing to `out` as the run goes: a run of
// any length keeps no more than a plain play does.
std::unique_ptr<TraceSink> TraceWriter(const PlayArgs& args, std::ostream& out) {
  // Any format other than these two falls through to text. RunPlay has refused unknown names by
  // then, and RunResume and RunSave refuse html before they come here.
  if (args.format == "jsonl") return JsonLinesWriter(out);
  if (args.format == "chrome") return ChromeTraceWriter(out);
  return TextTimelineWriter(out, TimelineOptions(args));
}

// `--resume FILE`: the run of the save from its save point on, with the save's play options.
int RunResume(const PlayArgs& args) {
  if (!args.module.empty()) {
    throw BadInput("--resume takes the module from the save; give no MODULE with it");
  }
  if (args.scenarioGiven || args.compareGiven || args.saveAtGiven || !args.save.empty()) {
    throw BadInput(
        "--resume takes the play options from the save; give only --format, --output, --queries, "
        "--where and --fold-waits with it");
  }
  if (args.format == "html") {
    throw BadInput("--resume writes text, jsonl or chrome: the page shows whole runs");
  }
  // The trace may not go onto the save it resumes, by any name.
  if (auto problem = SameFileProblem({{"--output", args.output}}, {{"--resume", args.resume}})) {
    throw BadInput(*problem);
  }
  const std::vector<std::uint8_t> bytes = ReadSaveFile(args.resume);
  try {
    ReadPlaySave(bytes);  // all that can be told of a save before its replay
  } catch (const PlaySaveError& error) {
    throw BadInput("--resume '" + args.resume + "': " + error.what());
  }
  InterruptCleanup cleanup;
  const std::unique_ptr<OutputFile> file = OpenOutput(cleanup, args.output, "--output");
  // The trace is held until the replay has reached the save point and been checked: a save
  // that does not replay writes nothing, in every format.
  HeldOutput held(file ? file->Stream() : std::cout);
  std::ostream out(&held);
  const std::unique_ptr<TraceSink> writer = TraceWriter(args, out);
  PlayResult result;
  try {
    result = ResumePlay(bytes, PlayOptions{.sink = writer.get()}, MissionModules(),
                        [&held] { held.Release(); });
  } catch (const PlaySaveError& error) {
    throw BadInput("--resume '" + args.resume + "': " + error.what());
  }
  out.flush();
  if (!CommitOutput(file.get())) return kWriteFailed;
  if (!result.Ok()) {
    std::cerr << "sortie play: " << result.Problem() << '\n';
    return 1;
  }
  return 0;
}

// `--save-at FRAME --save FILE`: the run up to and including FRAME, and its save there.
int RunSave(const PlayArgs& args, const MissionModuleEntry& entry, const Scenario& scenario) {
  if (!args.saveAtGiven || args.save.empty()) {
    throw BadInput("--save-at FRAME and --save FILE go together: give both");
  }
  if (args.compareGiven || args.format == "html") {
    throw BadInput("--save-at writes text, jsonl or chrome, of one run");
  }
  const long frame = ParseWhole("--save-at", args.saveAt, 0, "a frame number of 0 or more");
  // The save and the trace are two files (the trace may be standard output).
  if (auto problem = SameFileProblem({{"--save", args.save}, {"--output", args.output}}, {})) {
    throw BadInput(*problem);
  }
  // A save that this command could not resume is never written.
  if (const auto problem = PlayOptionsProblem(scenario)) {
    throw BadInput("--save: a save cannot hold these play options: " + *problem);
  }
  InterruptCleanup cleanup;
  const std::unique_ptr<OutputFile> file = OpenOutput(cleanup, args.output, "--output");
  const std::unique_ptr<OutputFile> saveFile = OpenOutput(cleanup, args.save, "--save");
  std::ostream& out = file ? file->Stream() : std::cout;
  const std::unique_ptr<TraceSink> writer = TraceWriter(args, out);
  SavedPlay played;
  try {
    played = PlayAndSave(entry, scenario, frame, PlayOptions{.sink = writer.get()});
  } catch (const PlaySaveError& error) {
    throw BadInput(std::string("--save-at ") + args.saveAt + ": " + error.what());
  }
  saveFile->Stream().write(reinterpret_cast<const char*>(played.save.data()),
                           static_cast<std::streamsize>(played.save.size()));
  if (file) {
    // Both land together: both new, or (on a failure) both as they were.
    if (const int status = CommitTogether(*saveFile, *file, "play"); status != 0) return status;
  } else {
    // A trace on standard output that could not be written takes no save with it.
    if (!std::cout.flush()) return kWriteFailed;
    if (!CommitOutput(saveFile.get())) return kWriteFailed;
  }
  if (played.result.invariantBreaks > 0 || !played.result.fault.empty()) {
    std::cerr << "sortie play: " << played.result.Problem() << '\n';
    return 1;
  }
  return 0;
}

int RunPlay(const PlayArgs& args) {
  return util::RunGuarded("play", kBadInput, [&] {
    if (args.format != "text" && args.format != "jsonl" && args.format != "chrome" &&
        args.format != "html") {
      throw BadInput("--format takes text, jsonl, chrome or html, not '" + args.format + "'");
    }
    // Options of the text timeline change no other form; given with one, they are a mistake.
    for (const auto& [given, name] : {std::pair{args.queries, "--queries"},
                                      {args.where, "--where"},
                                      {args.foldWaits, "--fold-waits"}}) {
      if (given && args.format != "text") {
        throw BadInput(std::string(name) + " does nothing with --format " + args.format +
                       ": it changes only the text timeline");
      }
    }
    // A build whose floating point differs plays otherwise than the others, and says so.
    if (const std::string problem = ArithmeticProblem(); !problem.empty() && !args.quiet) {
      std::cerr << "sortie play: warning: " << problem << '\n';
    }
    if (!args.data.empty() && (!args.resume.empty() || args.saveAtGiven || !args.save.empty())) {
      throw BadInput(
          "--data does not go with --save-at, --save or --resume: a save replays the built-in "
          "data");
    }
    if (!args.resume.empty()) return RunResume(args);
    if (args.module.empty()) {
      throw BadInput(
          "play needs a MODULE to play, or --resume FILE: a mission by its module, id or label "
          "(Mission0003, MISSION_0003, 1-1)");
    }
    Scenario scenario = MakeScenario(args);
    std::optional<Scenario> second;
    if (args.compareGiven) {
      if (args.format != "html") {
        throw BadInput("--compare needs --format html: only the page shows two runs");
      }
      try {
        second = MakeScenario(CompareArgs(args));
      } catch (const BadInput& bad) {
        const std::string what = bad.what();
        if (what.starts_with("--compare")) throw;
        throw BadInput("--compare \"" + args.compare + "\": " + what);
      }
    }
    std::string error;
    const MissionModuleEntry* entry = FindMission(args.module, error);
    if (entry == nullptr) {
      const std::string hint = DefinitionModuleHint(args.module);
      throw BadInput(hint.empty() ? error : hint);
    }
    if (entry->load == nullptr) {
      throw BadInput(std::string(entry->path) + ": its phases are not built yet");
    }
    std::optional<LoadedData> loaded;
    if (!args.data.empty()) {
      int status = 0;
      loaded = LoadData("sortie play", args.data, status);
      if (!loaded) return status;
    }
    const GameData* data = loaded ? &loaded->game : nullptr;
    // Without --level the player is at the mission's own level: the lowest its header lets play.
    const int ownLevel = std::max(1, HeaderIn(data, *entry).playPlayerLv);
    if (args.level.empty()) scenario.playerLevel = ownLevel;
    if (second && CompareArgs(args).level.empty()) second->playerLevel = ownLevel;
    if (args.saveAtGiven || !args.save.empty()) return RunSave(args, *entry, scenario);

    // The output is open before the run, and the trace goes to it as the run goes.
    InterruptCleanup cleanup;
    std::unique_ptr<OutputFile> file;
    std::ostream* out = &std::cout;
    if (!args.output.empty()) {
      file = std::make_unique<OutputFile>(cleanup);
      if (auto problem = file->Open(args.output)) throw BadInput(*problem);
      if (!args.quiet) {
        for (const std::string& note : file->Notes())
          std::cerr << "sortie play: " << note << '\n';
      }
      out = &file->Stream();
    }

    // On a terminal the timeline's outcome line is in its outcome's colour.
    const Paint outcomePaint(args.color, file ? -1 : 1);
    std::optional<OutcomeLinePaint> painted;
    std::optional<std::ostream> paintedOut;
    if (outcomePaint.On() && args.format == "text") {
      painted.emplace(*out->rdbuf(), outcomePaint);
      paintedOut.emplace(&*painted);
      out = &*paintedOut;
    }
    PlayResult result;
    std::optional<ReportRun> other;
    if (args.format == "html") {
      // The page needs the whole run: it follows the host through the run as well.
      RunSampler sampler;
      PlayOptions options{.recordCalls = true, .data = data};
      options.sample = [&sampler](const ReferenceHost& host) { sampler.Sample(RunView(host)); };
      result = Play(*entry, scenario, options);
      if (second) other = PlayForReport(*entry, *second, data);
      if (other) {
        WriteHtmlCompareReport(*out, ReportRun{result, sampler.Take()}, *other);
      } else {
        WriteHtmlReport(*out, result, sampler.Take());
      }
    } else {
      std::unique_ptr<TraceSink> writer;
      if (args.format == "jsonl") {
        writer = JsonLinesWriter(*out);
      } else if (args.format == "chrome") {
        writer = ChromeTraceWriter(*out);
      } else {
        writer = TextTimelineWriter(*out, TimelineOptions(args));
      }
      result = Play(*entry, scenario, PlayOptions{.sink = writer.get(), .data = data});
    }
    if (paintedOut) paintedOut->flush();
    if (file) {
      if (auto problem = file->Commit()) {
        std::cerr << "sortie play: " << *problem << '\n';
        return kWriteFailed;
      }
    }
    bool ok = true;
    const Paint paint(args.color, 2);
    const auto problem = [&ok, &paint](const PlayResult& run, std::string_view tag) {
      if (run.Ok()) return;
      std::cerr << "sortie play: " << tag << paint.Failure(run.Problem()) << '\n';
      ok = false;
    };
    problem(result, other ? "run A: " : "");
    if (other) problem(other->result, "run B: ");
    return ok ? 0 : 1;
  });
}

}  // namespace

void AddPlayCommand(CLI::App& app, int& status) {
  auto args = std::make_shared<PlayArgs>();
  CLI::App* play = AddCommand(app, "play");
  play->add_option("MISSION", args->module,
                   "The mission: its module's path (Mission/Mission/Mission0003) or bare name in "
                   "any case (mission0003), its id (MISSION_0003) or its label (1-1, \"MISSION "
                   "1-1\")")
      ->type_name("MISSION");
  const ScenarioOptions given = AddScenarioOptions(*play, *args);
  AddFormatOption(*play, args->format, {"text", "jsonl", "chrome", "html"},
                  "text (a timeline), jsonl (one record per call), chrome (trace-event JSON "
                  "for Perfetto) or html (one self-contained page: timeline and map) [text]");
  AddOutputOption(*play, args->output,
                  "Write the trace to this file, whole or not at all (a FIFO or device: "
                  "written directly) [standard output]");
  AddDataOption(*play, args->data);
  play->add_flag("--queries", args->queries, "The text timeline shows query calls too");
  play->add_flag("--where", args->where,
                 "The text timeline shows where the script waits after each wait");
  play->add_flag(
      "--fold-waits", args->foldWaits,
      "The text timeline writes identical waits in a row as one line: SetWait(5) \u00d725");
  CLI::Option* compare =
      play->add_option("--compare", args->compare,
                       "With --format html: a second run of the module on the same page, made "
                       "with these play options over the first run's, such as \"--mode expert\" "
                       "or \"--scenario timeout\"")
          ->type_name("\"OPTIONS\"");
  CLI::Option* saveAt =
      play->add_option("--save-at", args->saveAt,
                       "Save the run after this frame (with --save) and stop there; the trace "
                       "ends at it")
          ->type_name("FRAME");
  play->add_option("--save", args->save, "Write the save of --save-at to this file")
      ->type_name("FILE");
  play->add_option("--resume", args->resume,
                   "Go on with the run of a save from its save point, with the save's module and "
                   "play options; the trace begins after the save point")
      ->type_name("FILE");
  AddQuietFlag(*play, args->quiet, "No notes or warnings on standard error, only errors");
  AddColorOption(*play, args->color);
  play->callback([args, given, compare, saveAt, play, &status] {
    args->saveAtGiven = saveAt->count() > 0;
    for (const char* name :
         {"--scenario", "--mode", "--level", "--rank", "--screen", "--aspect", "--debug",
          "--target-kills", "--enemy-kills", "--idle-hold", "--seed", "--end-at", "--budget"}) {
      if (play->get_option(name)->count() > 0) args->scenarioGiven = true;
    }
    args->endAtGiven = given.endAt->count() > 0;
    args->budgetGiven = given.budget->count() > 0;
    args->compareGiven = compare->count() > 0;
    status = RunPlay(*args);
  });
}

}  // namespace sortie::cli
