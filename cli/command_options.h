// The options that every command takes in one way: a value out of a few names (any letter
// case, with "did you mean"), --format, --color with NO_COLOR, -q/--quiet, -o/--output and
// -j/--jobs.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace sortie::cli {

// A check that takes one of `names` in any letter case and passes it on as the name is spelt;
// anything else is refused with the names and the nearest of them: "--format takes one of
// text, json, not 'jsno'; did you mean 'json'?". Shells' completion offers the names.
CLI::Validator Choices(std::vector<std::string> names);
// The names that an option takes, when it takes one of a few; empty otherwise.
std::vector<std::string> ChoicesOf(CLI::Option& option);

// --format NAME, one of `names`, the first the default.
CLI::Option* AddFormatOption(CLI::App& command, std::string& format, std::vector<std::string> names,
                             std::string description);
// -o/--output FILE.
CLI::Option* AddOutputOption(CLI::App& command, std::string& output, std::string description);
// -q/--quiet.
CLI::Option* AddQuietFlag(CLI::App& command, bool& quiet, std::string description);
// -j/--jobs N.
CLI::Option* AddJobsOption(CLI::App& command, std::string& jobs, std::string description);
// --color auto|always|never.
CLI::Option* AddColorOption(CLI::App& command, std::string& color);

// A stream buffer in front of another that writes the outcome line of a text timeline
// ("completed (mission complete) at ...", "failed (time over) at ...") in its outcome's colour,
// and every other byte as it comes.
class OutcomeLinePaint final : public std::streambuf {
 public:
  OutcomeLinePaint(std::streambuf& to, const class Paint& paint) : to_(to), paint_(paint) {}
  ~OutcomeLinePaint() override { Pass(); }

 protected:
  int_type overflow(int_type ch) override;
  int sync() override;

 private:
  void Pass();
  std::streambuf& to_;
  const class Paint& paint_;
  std::string line_;      // the line so far, while it may be an outcome line
  bool passing_ = false;  // the line is no outcome line: it goes through to its end
};

// Runs `write` with the stream that -o/--output names (standard output when `path` is empty):
// a file that cannot be opened is bad input (its line on standard error, exit 2), one that
// cannot be written is a failed write (exit 3), and a regular file is written whole or not at
// all. Gives `write`'s status otherwise.
int WithOutput(std::string_view command, const std::string& path,
               const std::function<int(std::ostream&)>& write);

// Whether a descriptor is a terminal the user watches (never in a WebAssembly build, where
// Node.js makes every standard stream look like one).
bool IsTerminal(int fd);

// Colour for what a command writes to one descriptor: on a terminal only with --color auto,
// and not when NO_COLOR is set to anything but nothing; always or never as asked.
class Paint {
 public:
  Paint(std::string_view color, int fd);
  bool On() const { return on_; }
  std::string Failure(std::string_view text) const;  // red
  std::string Success(std::string_view text) const;  // green
  std::string Warning(std::string_view text) const;  // yellow
  std::string Strong(std::string_view text) const;   // bold

 private:
  std::string Wrap(std::string_view code, std::string_view text) const;
  bool on_ = false;
};

}  // namespace sortie::cli
