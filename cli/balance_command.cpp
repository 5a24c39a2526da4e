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

#include "cli/commands.h"
#include "cli/output.h"
#include "cli/progress.h"
#include "report/balance_chart.h"
#include "sim/balance.h"

namespace sortie::cli {

namespace {

struct BalanceArgs {
  std::vector<std::string> levels;
  std::vector<std::string> ranges;  // --levels A-B
  std::string seeds = "5";
  std::string format = "text";
  std::string output;
  bool quiet = false;
};

struct BadInput : std::runtime_error {
  using std::runtime_error::runtime_error;
};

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
  try {
    if (args.format != "text" && args.format != "json" && args.format != "html") {
      throw BadInput("--format takes text, json or html, not '" + args.format + "'");
    }
    BalanceOptions options;
    for (const std::string& text : args.levels) {
      const std::optional<int> level = ParsePlayerLevel(text);
      if (!level) throw BadInput(PlayerLevelError(text));
      options.levels.push_back(*level);
    }
    for (const std::string& text : args.ranges) {
      // A-B, or one level.
      const std::size_t dash = text.find('-');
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
      for (int level = *low; level <= *high; ++level)
        options.levels.push_back(level);
    }
    options.seeds = ParseNumber("--seeds", args.seeds, 1, 1000);

    InterruptCleanup cleanup;
    std::unique_ptr<OutputFile> file;
    if (!args.output.empty()) {
      file = std::make_unique<OutputFile>(cleanup);
      if (auto problem = file->Open(args.output)) throw BadInput(*problem);
    }
    Progress progress("sortie balance", args.quiet);
    options.progress = [&progress](std::size_t done, std::size_t total) {
      progress.Update("missions measured", done, total);
    };
    const std::vector<BalanceRow> rows = MeasureBalance(options);
    progress.Finish();
    std::ostream& out = file ? file->Stream() : std::cout;
    if (args.format == "json") {
      WriteBalanceJson(out, rows);
    } else if (args.format == "html") {
      WriteBalanceHtml(out, rows);
    } else {
      WriteBalanceText(out, rows);
    }
    if (file) {
      if (auto problem = file->Commit()) {
        std::cerr << "sortie balance: " << *problem << '\n';
        return kWriteFailed;
      }
    }
    return 0;
  } catch (const BadInput& bad) {
    std::cerr << "sortie balance: " << bad.what() << '\n';
    return kBadInput;
  }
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
  balance
      ->add_option("--levels", args->ranges,
                   "A range of player levels, A-B (1-30: every level from 1 to 30), played as "
                   "--level is")
      ->type_name("A-B");
  balance->add_option("--seeds", args->seeds, "Plays of each mission and level, one per seed [5]")
      ->type_name("K");
  balance
      ->add_option("--format", args->format,
                   "text (an aligned table), json or html (a chart on one page) [text]")
      ->type_name("FORMAT");
  balance->add_option("--output", args->output, "Write to this file [standard output]")
      ->type_name("FILE");
  balance->add_flag("--quiet", args->quiet,
                    "No progress on standard error (shown only on a terminal, for runs that take "
                    "more than a second)");
  balance->callback([args, &status] { status = RunBalanceCommand(*args); });
}

}  // namespace sortie::cli
