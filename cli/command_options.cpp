/*
 * Holds what the commands share: checks for fixed word lists, the registration of common options,
 * output to a file or standard output, and coloured text. Choices and ChoicesOf are a pair: the
 * first stores its names in the validator's description, the second reads them back for
 * completion. WithOutput runs a command's writer on standard output or on a file that is opened,
 * written and then committed. Paint settles once whether to colour, and OutcomeLinePaint uses it
 * while holding back the start of a line until it is clear whether the line reports an outcome.
 */
#include "cli/command_options.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <utility>

#include "cli/output.h"
#include "cli/suggest.h"

namespace sortie::cli {

namespace {
// The validator name that links Choices to ChoicesOf; CLI11 looks a validator up by it.
constexpr const char* kChoices = "choices";
}  // namespace

CLI::Validator Choices(std::vector<std::string> names) {
  // Built before names is moved into the check. ChoicesOf splits this text at commas, so a name
  // must not contain one.
  std::string list = JoinNames(names, false, ",");
  return CLI::Validator(
      [names = std::move(names)](std::string& value) -> std::string {
        // Case is ignored, and the value is replaced by the listed spelling, so "JSON" arrives as
        // "json" and later code can compare exactly. An empty result means accepted; other text is
        // the error message.
        const std::string lower = Lowered(value);
        for (const std::string& name : names) {
          if (Lowered(name) == lower) {
            value = name;
            return {};
          }
        }
        return "takes one of " + JoinNames(names, false, ", ") + ", not '" + value + "'" +
               DidYouMean(value, names);
      },
      list, kChoices);
}

std::vector<std::string> ChoicesOf(CLI::Option& option) {
  try {
    const std::string list = option.get_validator(kChoices)->get_description();
    std::vector<std::string> names;
    std::size_t start = 0;
    // "auto,always,never" has commas at 4 and 11, so names start at 0, 5 and 12; the last one runs
    // to the end. An option without this validator makes CLI11 throw, which gives an empty list.
    while (start <= list.size()) {
      const std::size_t comma = list.find(',', start);
      names.push_back(list.substr(start, comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    return names;
  } catch (const CLI::OptionNotFound&) {
    return {};
  }
}

CLI::Option* AddFormatOption(CLI::App& command, std::string& format, std::vector<std::string> names,
                             std::string description) {
  // The first name is the default, so the order of names matters. It is copied before names is
  // moved below.
  format = names.front();
  return command.add_option("--format", format, std::move(description))
      ->type_name("FORMAT")
      ->transform(Choices(std::move(names)));
}

CLI::Option* AddOutputOption(CLI::App& command, std::string& output, std::string description) {
  return command.add_option("-o,--output", output, std::move(description))->type_name("FILE");
}

CLI::Option* AddQuietFlag(CLI::App& command, bool& quiet, std::string description) {
  return command.add_flag("-q,--quiet", quiet, std::move(description));
}

CLI::Option* AddJobsOption(CLI::App& command, std::string& jobs, std::string description) {
  return command.add_option("-j,--jobs", jobs, std::move(description))->type_name("N");
}

CLI::Option* AddColorOption(CLI::App& command, std::string& color) {
  color = "auto";
  return command
      .add_option("--color", color,
                  "Colour for findings, failures and outcomes: auto (on a terminal, unless "
                  "NO_COLOR is set), always or never [auto]")
      ->type_name("WHEN")
      ->transform(Choices({"auto", "always", "never"}));
}

int WithOutput(std::string_view command, const std::string& path,
               const std::function<int(std::ostream&)>& write) {
  if (path.empty()) return write(std::cout);
  // Declared before the file that refers to it, so it is destroyed after it.
  InterruptCleanup cleanup;
  OutputFile file(cleanup);
  if (auto problem = file.Open(path)) {
    std::cerr << "sortie " << command << ": " << *problem << '\n';
    return 2;
  }
  for (const std::string& note : file.Notes())
    std::cerr << "sortie " << command << ": " << note << '\n';
  // The file is committed whatever status the writer returns, so a run that reports findings still
  // leaves its output. A failed commit replaces that status with kWriteFailed.
  const int status = write(file.Stream());
  if (auto problem = file.Commit()) {
    std::cerr << "sortie " << command << ": " << *problem << '\n';
    return kWriteFailed;
  }
  return status;
}

namespace {

constexpr std::string_view kOutcomes[] = {"completed (", "failed (", "ended (", "unfinished ("};

// Whether `line` may still become an outcome line.
bool MayBeOutcome(std::string_view line) {
  // Compares as far as both reach: "fail" may still become "failed (", "failu" may not, and a line
  // past the bracket keeps matching.
  for (const std::string_view outcome : kOutcomes) {
    const std::size_t n = std::min(line.size(), outcome.size());
    if (line.substr(0, n) == outcome.substr(0, n)) return true;
  }
  return false;
}

}  // namespace

// A character is either passed on or held in line_. Text is held while the line may still be an
// outcome; once it can't be, the held part is written and passing_ lets the rest through up to the
// newline.
OutcomeLinePaint::int_type OutcomeLinePaint::overflow(int_type ch) {
  if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
  const char c = traits_type::to_char_type(ch);
  if (passing_) {
    // A line that is no outcome line goes through as it comes, to its end.
    if (c == '\n') passing_ = false;
    return to_.sputc(c);
  }
  if (c == '\n') {
    // A bare "ended" is still a possible start of "ended (", so the bracket is required as well
    // before painting. The newline is written after the colour has been reset.
    if (!line_.empty() && line_.find(" (") != std::string::npos && MayBeOutcome(line_)) {
      const std::string painted = line_.starts_with("completed") ? paint_.Success(line_)
                                  : line_.starts_with("ended")   ? paint_.Warning(line_)
                                                                 : paint_.Failure(line_);
      to_.sputn(painted.data(), static_cast<std::streamsize>(painted.size()));
      line_.clear();
    } else {
      Pass();
    }
    return to_.sputc(c);
  }
  line_ += c;
  // The limit bounds what is held: a line that reaches 4096 characters goes out unpainted.
  if (line_.size() < 4096 && MayBeOutcome(line_)) return ch;
  Pass();
  passing_ = true;
  return ch;
}

// Flushes the target but not the held text, whose colour is not yet decided.
int OutcomeLinePaint::sync() {
  return to_.pubsync();
}

// Writes out what was held back.
void OutcomeLinePaint::Pass() {
  if (!line_.empty()) to_.sputn(line_.data(), static_cast<std::streamsize>(line_.size()));
  line_.clear();
}

bool IsTerminal(int fd) {
#if defined(__EMSCRIPTEN__)
  // Under Node.js every standard stream reads as a terminal, a pipe or a file too: a build for
  // WebAssembly takes none for one, so that what it writes is the same bytes as a native
  // command's into a pipe.
  (void)fd;
  return false;
#else
  return ::isatty(fd) == 1;
#endif
}

Paint::Paint(std::string_view color, int fd) {
  // With always or never, neither the descriptor nor the environment is looked at; any other word
  // counts as auto. An empty NO_COLOR counts as not set.
  if (color == "always") {
    on_ = true;
  } else if (color == "never") {
    on_ = false;
  } else {
    const char* noColor = std::getenv("NO_COLOR");
    const char* term = std::getenv("TERM");
    on_ = IsTerminal(fd) && (noColor == nullptr || *noColor == '\0') &&
          !(term != nullptr && std::string_view(term) == "dumb");
  }
}

// Empty text gets no codes. The closing code resets all attributes, so text wrapped inside other
// wrapped text would end the outer colour too.
std::string Paint::Wrap(std::string_view code, std::string_view text) const {
  if (!on_ || text.empty()) return std::string(text);
  return "\033[" + std::string(code) + "m" + std::string(text) + "\033[0m";
}

std::string Paint::Failure(std::string_view text) const {
  return Wrap("31", text);
}
std::string Paint::Success(std::string_view text) const {
  return Wrap("32", text);
}
std::string Paint::Warning(std::string_view text) const {
  return Wrap("33", text);
}
std::string Paint::Strong(std::string_view text) const {
  return Wrap("1", text);
}

}  // namespace sortie::cli
