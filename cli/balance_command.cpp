// `sortie balance`: every campaign mission played by the competent player on the reference
// host, at each level asked for, with how and when each play ended against its phase clocks, the
// escorted ships and the player's durability left, and the share of plays cleared over several
// seeds.
#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/command_options.h"
#include "cli/commands.h"
#include "cli/data_option.h"
#include "cli/output.h"
#include "cli/progress.h"
#include "report/balance_chart.h"
#include "report/balance_compare.h"
#include "sim/balance.h"
#include "util/bad_input.h"

namespace sortie::cli {

namespace {

// The option values as typed. Levels, ranges and the seed count stay text until RunBalanceCommand
// parses them, so a bad value is reported from inside its guard, in this command's own words.
struct BalanceArgs {
  std::vector<std::string> levels;
  std::vector<std::string> ranges;  // --levels A-B
  std::string seeds = "5";
  std::string format = "text";
  std::string output;
  bool quiet = false;
  std::string data;     // --data: an export to play on; empty: the built-in data
  std::string against;  // --against: the data to compare with, "builtin" or an export
};

// The word of --against for the built-in data.
constexpr std::string_view kBuiltin = "builtin";
constexpr std::string_view kBuiltinName = "the built-in data";

using util::BadInput;

// Accepts only a value that from_chars reads to the last character. "5x" stops early with ptr
// short of end, " 5" and "+5" fail at once, and a number too large for int sets ec, so each ends
// in the same BadInput as one outside low to high.
int ParseNumber(const std::string& option, const std::string& text, int low, int high) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high) {
    throw BadInput(option + " takes a whole number from " + std::to_string(low) + " to " +
                   std::to_string(high) + ", not '" + text + "'");
  }
  return value;
}

int RunBalanceCommand(const BalanceArgs& args) {
  // Every BadInput thrown in this lambda reaches RunGuarded, while the plain returns carry a
  // status worked out here: a failed load, a failed write or 0.
  return util::RunGuarded("balance", kBadInput, [&] {
    if (args.format != "text" && args.format != "json" && args.format != "html") {
      throw BadInput("--format takes text, json or html, not '" + args.format + "'");
    }
    BalanceOptions options;
    // With neither --level nor --levels, options.levels stays empty, which stands for each
    // mission's own level.
    for (const std::string& text : args.levels) {
      const std::optional<int> level = ParsePlayerLevel(text);
      if (!level) throw BadInput(PlayerLevelError(text));
      options.levels.push_back(*level);
    }
    for (const std::string& text : args.ranges) {
      // A-B, or one level.
      const std::size_t dash = text.find('-');
      // "1-30" splits into "1" and "30". For "7" there is no dash, so substr takes the whole text
      // and last copies first, giving the range 7 to 7.
      const std::string first = text.substr(0, dash);
      const std::string last = dash == std::string::npos ? first : text.substr(dash + 1);
      const std::optional<int> low = ParsePlayerLevel(first);
      const std::optional<int> high = ParsePlayerLevel(last);
      if (!low || !high || *high < *low) {
        throw BadInput(
            "--levels takes a range of player levels such as 1-30 (1 to 99, the "
            "first no higher than the last), not '" +
            text + "'");
      }
      // Both ends are included, and the levels go after those from --level. Nothing here drops
      // duplicates: --level 5 with --levels 4-6 passes on 5, 4, 5, 6.
      for (int level = *low; level <= *high; ++level)
        options.levels.push_back(level);
    }
    options.seeds = ParseNumber("--seeds", args.seeds, 1, 1000);
    const bool comparing = !args.against.empty();
    // Without --data the "after" side is the built-in data too, so both sides would be the same.
    // An export as --against needs no --data.
    if (comparing && args.data.empty() && args.against == kBuiltin) {
      throw BadInput(
          "--against builtin compares with the built-in data: give --data DIR for "
          "the edited data to compare with it");
    }

    // Both data sets are read and checked before anything runs or is written.
    int status = 0;
    // These two optionals own the loaded data that options.data points into later, so they must
    // outlive both MeasureBalance calls. When LoadData comes back empty, status holds the exit
    // status to return.
    std::optional<LoadedData> data;
    if (!args.data.empty()) {
      data = LoadData("sortie balance", args.data, status);
      if (!data) return status;
    }
    std::optional<LoadedData> against;
    if (comparing && args.against != kBuiltin) {
      against = LoadData("sortie balance", args.against, status);
      if (!against) return status;
    }
    const std::string afterName = data ? data->game.Source() : std::string(kBuiltinName);
    const std::string beforeName = against ? against->game.Source() : std::string(kBuiltinName);

    // Declared before file, so that it is destroyed after the OutputFile built on it.
    InterruptCleanup cleanup;
    std::unique_ptr<OutputFile> file;
    if (!args.output.empty()) {
      file = std::make_unique<OutputFile>(cleanup);
      // Opened before measuring, so a path that cannot be written ends the command before the long
      // run.
      if (auto problem = file->Open(args.output)) throw BadInput(*problem);
    }
    Progress progress("sortie balance", args.quiet);
    options.progress = [&progress](std::size_t done, std::size_t total) {
      progress.Update("missions measured", done, total);
    };
    std::vector<BalanceRow> before;
    if (comparing) {
      // Progress runs over both measurements: the data compared with first.
      const auto told = options.progress;
      // told is a copy of the plain callback; a wrapper that called options.progress itself would
      // recurse. The second measurement is taken to be as long as the first: 10 of 40 shows as 10
      // of 80.
      options.progress = [told](std::size_t done, std::size_t total) { told(done, 2 * total); };
      // A null pointer selects the built-in data.
      options.data = against ? &against->game : nullptr;
      before = MeasureBalance(options);
      const std::size_t first = before.size();
      // Continues the count where the first measurement ended: after 40 rows, 10 of 40 shows as 50
      // of 80.
      options.progress = [told, first](std::size_t done, std::size_t total) {
        told(first + done, first + total);
      };
    }
    // Set again in any case, since a comparison has left it on the "before" data.
    options.data = data ? &data->game : nullptr;
    const std::vector<BalanceRow> rows = MeasureBalance(options);
    progress.Finish();
    std::ostream& out = file ? file->Stream() : std::cout;
    const std::string_view named = data ? std::string_view(data->game.Source()) : "";
    if (comparing) {
      // Mind the order: CompareBalance takes before first, but the writers below take afterName
      // first.
      const std::vector<BalanceChange> changes = CompareBalance(before, rows);
      if (args.format == "json") {
        WriteBalanceComparisonJson(out, changes, afterName, beforeName);
      } else if (args.format == "html") {
        WriteBalanceComparisonHtml(out, changes, afterName, beforeName);
      } else {
        WriteBalanceComparisonText(out, changes, afterName, beforeName);
      }
    } else if (args.format == "json") {
      WriteBalanceJson(out, rows, named);
    } else if (args.format == "html") {
      WriteBalanceHtml(out, rows, named);
    } else {
      WriteBalanceText(out, rows, named);
    }
    // Commit comes only after the whole report is written. An exception earlier skips it.
    if (file) {
      if (auto problem = file->Commit()) {
        std::cerr << "sortie balance: " << *problem << '\n';
        return kWriteFailed;
      }
    }
    return 0;
  });
}

}  // namespace

void AddBalanceCommand(CLI::App& app, int& status) {
  auto args = std::make_shared<BalanceArgs>();
  CLI::App* balance = AddCommand(app, "balance");
  balance
      ->add_option(
          "--level", args->levels,
          "The player's level, 1 to 99 (repeatable or comma-separated) [each mission's own]")
      ->type_name("N")
      ->delimiter(',');
  // No delimiter here, unlike --level: "1-5,8-9" would arrive as one text, so several ranges need
  // separate arguments.
  balance
      ->add_option("--levels", args->ranges,
                   "A range of player levels, A-B (1-30: every level from 1 to 30), played as "
                   "--level is")
      ->type_name("A-B");
  balance->add_option("--seeds", args->seeds, "Plays of each mission and level, one per seed [5]")
      ->type_name("K");
  AddFormatOption(*balance, args->format, {"text", "json", "html"},
                  "text (an aligned table), json or html (a chart on one page) [text]");
  AddOutputOption(*balance, args->output, "Write to this file [standard output]");
  AddDataOption(*balance, args->data);
  balance
      ->add_option("--against", args->against,
                   "Compare with other data, mission by mission: builtin (the built-in data) or "
                   "an export's DIR; each figure before -> after, after being --data (or the "
                   "built-in data)")
      ->type_name("builtin|DIR");
  AddQuietFlag(*balance, args->quiet,
               "No progress on standard error (shown only on a terminal, for runs that take "
               "more than a second)");
  // The callback's copy of the shared pointer keeps the bound option fields alive after this
  // function returns. status is held by reference and must outlive the parsing.
  balance->callback([args, &status] { status = RunBalanceCommand(*args); });
}

}  // namespace sortie::cli
