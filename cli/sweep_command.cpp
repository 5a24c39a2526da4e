// `sortie sweep`: plays every playable mission module under every scenario preset, checks
// each run against the host's rules and the expected outcomes, and prints one row per run.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "cli/command_options.h"
#include "cli/commands.h"
#include "cli/data_option.h"
#include "cli/mission_names.h"
#include "cli/progress.h"
#include "host/module_tree.h"
#include "sim/scenario.h"
#include "sweep/sweep.h"
#include "util/bad_input.h"

namespace sortie::cli {

namespace {

// The raw option values of one command line. Numbers stay text until RunSweepCommand parses them,
// and the `...Given` flags tell an option left out from one given an empty value.
struct SweepArgs {
  std::string jobs;
  bool jobsGiven = false;
  bool endEveryTick = false;
  bool resumeEveryTick = false;
  std::string step;
  bool stepGiven = false;
  std::string format = "text";
  std::vector<std::string> modules;
  std::vector<std::string> scenarios;
  bool quiet = false;
  std::string color;
  std::string output;
  std::string data;  // --data: an export to play on; empty: the built-in data
};

// The text table with its failing runs and rows in the colour of failures.
std::string Painted(const std::string& text, const Paint& paint) {
  // Works on the finished table, so the colour codes cannot upset the alignment of its columns.
  if (!paint.On()) return text;
  std::string out;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    // Without a further newline `end` is npos, and substr then takes the rest of the text.
    std::string line = text.substr(start, end == std::string::npos ? end : end - start);
    if (line.ends_with("FAIL")) {
      // Both words have four letters, so cutting four characters and appending the painted word
      // keeps the rest of the line as it was.
      line = line.substr(0, line.size() - 4) + paint.Failure("FAIL");
    } else if (line.ends_with("pass")) {
      line = line.substr(0, line.size() - 4) + paint.Success("pass");
    }
    out += line;
    if (end == std::string::npos) break;
    out += '\n';
    start = end + 1;
  }
  return out;
}

using util::BadInput;

// hardware_concurrency may return 0 when the number is unknown; the sweep then gets one thread.
int DefaultJobs() {
  return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
}

int ParseJobs(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that is no digit, so "8x" parses as 8 and is refused
  // only because `ptr` falls short of `end`. A number too large for int comes back in `ec`.
  if (text.empty() || ec != std::errc() || ptr != end || value < 1 || value > 1024) {
    throw BadInput("--jobs takes a number of threads from 1 to 1024, not '" + text + "'");
  }
  return value;
}

// Turns the arguments into SweepOptions, runs the sweep and returns the exit status: 0 when every
// run passed, 1 when the report did not pass, or LoadData's own status when the data cannot be
// loaded. The options are parsed inside the guarded call, because ParseJobs and the checks below
// throw BadInput.
int RunSweepCommand(const SweepArgs& args) {
  return util::RunGuarded("sweep", kBadInput, [&] {
    SweepOptions options;
    options.jobs = args.jobsGiven ? ParseJobs(args.jobs) : DefaultJobs();
    options.endEveryTick = args.endEveryTick;
    options.resumeEveryTick = args.resumeEveryTick;
    if (args.stepGiven) {
      // A step without the flag would change nothing, so it is refused instead of being ignored.
      if (!args.resumeEveryTick) throw BadInput("--step goes with --resume-every-tick");
      int step = 0;
      const char* end = args.step.data() + args.step.size();
      const auto [ptr, ec] = std::from_chars(args.step.data(), end, step);
      if (args.step.empty() || ec != std::errc() || ptr != end || step < 1 || step > 100000) {
        throw BadInput("--step takes a number of ticks from 1 to 100000, not '" + args.step + "'");
      }
      options.resumeStep = step;
    }
    for (const std::string& name : args.modules) {
      std::string error;
      const MissionModuleEntry* entry = FindMission(name, error);
      if (entry == nullptr) throw BadInput("--module: " + error);
      // The mission is known by name but has no load function, so there is nothing to play; naming
      // it explicitly is an error.
      if (entry->load == nullptr) {
        throw BadInput("--module: " + std::string(entry->path) + ": its phases are not built yet");
      }
      options.onlyModules.push_back(entry->path);
    }
    for (const std::string& name : args.scenarios) {
      const auto names = ScenarioPresetNames();
      const auto found = std::find(names.begin(), names.end(), name);
      if (found == names.end()) {
        std::string known;
        for (std::string_view preset : names)
          known += (known.empty() ? "" : ", ") + std::string(preset);
        throw BadInput("--scenario takes one of " + known + ", not '" + name + "'");
      }
      // Pushes the preset's own entry, not the typed text.
      options.onlyScenarios.push_back(*found);
    }

    // Declared out here because options.data points into it: the loaded data must live until
    // RunSweep has returned.
    std::optional<LoadedData> data;
    if (!args.data.empty()) {
      int status = 0;
      data = LoadData("sortie sweep", args.data, status);
      if (!data) return status;
      options.data = &data->game;
    }

    // The output is open before the sweep runs: a target that cannot take it costs no sweep.
    return WithOutput("sweep", args.output, [&](std::ostream& out) {
      // Created only once the output is open, and finished before the report is written, so the
      // progress display does not run into the table.
      Progress progress("sortie sweep", args.quiet);
      options.progress = [&progress](std::string_view stage, std::size_t done, std::size_t total) {
        progress.Update(stage, done, total);
      };
      const SweepReport report = RunSweep(options);
      progress.Finish();
      // The report is written to memory first because Painted needs the whole text.
      std::ostringstream text;
      if (args.format == "json") {
        WriteSweepJson(text, report);
      } else if (args.format == "jsonl") {
        WriteSweepJsonLines(text, report);
      } else {
        WriteSweepText(text, report);
      }
      // Descriptor 1, standard output, is passed only without an --output file; with one, -1
      // stands for no descriptor.
      out << Painted(text.str(), Paint(args.color, args.output.empty() ? 1 : -1));
      return report.Passed() ? 0 : 1;
    });
  });
}

}  // namespace

void AddSweepCommand(CLI::App& app, int& status) {
  // CLI11 keeps references to these fields and fills them while parsing, after this function has
  // returned. The callback's copy of the shared pointer keeps them alive until then; `status` is
  // captured by reference, so the caller's variable must last as long.
  auto args = std::make_shared<SweepArgs>();
  CLI::App* sweep = AddCommand(app, "sweep");
  CLI::Option* jobs =
      AddJobsOption(*sweep, args->jobs, "Threads to play on [the machine's hardware threads]");
  sweep->add_flag("--end-every-tick", args->endEveryTick,
                  "Also play every run again with the host ending the mission at each tick from "
                  "the start to the run's natural end");
  sweep->add_flag("--resume-every-tick", args->resumeEveryTick,
                  "Also save every run after each tick, resume each save in a fresh instance and "
                  "check that the resumed trace equals the run's from the save point on");
  CLI::Option* step =
      sweep
          ->add_option("--step", args->step,
                       "With --resume-every-tick: save after every Nth tick only [1]")
          ->type_name("N");
  AddFormatOption(*sweep, args->format, {"text", "json", "jsonl"},
                  "text (an aligned table), json (one document) or jsonl (one run a line, then "
                  "the summary) [text]");
  sweep
      ->add_option("--module", args->modules,
                   "Only these missions, by module, id or label (repeatable or comma-separated) "
                   "[every playable module]")
      ->type_name("MISSION")
      ->delimiter(',');
  sweep
      ->add_option("--scenario", args->scenarios,
                   "Only these scenario presets: clear, timeout, escort-lost, idle [all four]")
      ->type_name("NAME")
      ->delimiter(',')
      ->transform(Choices({"clear", "timeout", "escort-lost", "idle"}));
  AddDataOption(*sweep, args->data);
  AddQuietFlag(*sweep, args->quiet,
               "No progress on standard error (shown only on a terminal, for sweeps that take "
               "more than a second)");
  AddOutputOption(*sweep, args->output, "Write the table to this file [standard output]");
  AddColorOption(*sweep, args->color);
  // Runs once the subcommand has been parsed, when the option counts are final.
  sweep->callback([args, jobs, step, &status] {
    // Counting occurrences lets an empty value reach ParseJobs and be refused, where a test for
    // empty text would quietly take the default.
    args->jobsGiven = jobs->count() > 0;
    args->stepGiven = step->count() > 0;
    status = RunSweepCommand(*args);
  });
}

}  // namespace sortie::cli
