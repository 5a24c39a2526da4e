/*
 * Looks up commands in kCommands, registers them on the CLI11 app, and turns the parser's errors
 * into one line in sortie's own words. AddCommand gives a registering function a subcommand whose
 * summary and footer come from the table. When parsing fails, ParseErrorLine settles an unknown
 * option or a lacking subcommand itself and hands the rest to ParseErrorText, which recognises
 * CLI11's messages by pattern. The level parser and the module hints keep no state between calls.
 */
#include "cli/commands.h"

#include <charconv>
#include <regex>
#include <span>
#include <sstream>
#include <stdexcept>

#include "cli/command_help.h"
#include "cli/suggest.h"
#include "data/definition_registry.h"
#include "host/module_tree.h"

namespace sortie::cli {

// Throws for a name without an entry, so a command has to be in kCommands before AddCommand can
// register it.
const CommandEntry& Command(std::string_view name) {
  for (const CommandEntry& entry : kCommands) {
    if (entry.name == name) return entry;
  }
  throw std::logic_error("no entry for the command " + std::string(name));
}

std::string CommandNames() {
  std::string names;
  const std::size_t count = std::size(kCommands);
  for (std::size_t i = 0; i < count; ++i) {
    // With three entries this gives "a, b and c": i = 1 takes the comma, i = 2 is the last and
    // takes "and".
    if (i > 0) names += i + 1 == count ? " and " : ", ";
    names += kCommands[i].name;
  }
  return names;
}

CLI::App* AddCommand(CLI::App& app, std::string_view name) {
  const CommandEntry& entry = Command(name);
  CLI::App* command = app.add_subcommand(std::string(name), std::string(entry.summary));
  command->group("Commands");
  std::string footer;
  if (!entry.details.empty()) footer = std::string(entry.details) + "\n\n";
  footer += "Exit status: " + std::string(entry.exitStatus) + ".";
  command->footer(footer);
  return command;
}

// The list and export callbacks hold `status` by reference and set it while the app parses, so it
// has to outlive the parse.
void AddCommands(CLI::App& app, int& status) {
  AddListCommand(app, status);
  AddShowCommand(app, status);
  AddPlayCommand(app, status);
  AddExportCommand(app, status);
  AddCheckCommand(app, status);
  AddSweepCommand(app, status);
  AddBalanceCommand(app, status);
  AddHelpCommand(app, status);
  AddCompletionCommand(app, status);
}

std::vector<std::string> OptionNames(CLI::App& command) {
  std::vector<std::string> names;
  // CLI11 keeps the names without their dashes; they go back on here because ParseErrorLine
  // compares the result with what the user typed.
  for (const CLI::Option* option : command.get_options()) {
    for (const std::string& name : option->get_lnames())
      names.push_back("--" + name);
    for (const std::string& name : option->get_snames())
      names.push_back("-" + name);
  }
  return names;
}

std::optional<int> ParsePlayerLevel(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars skips no blanks and stops at the first character that is no digit: "12x" fails on
  // ptr != end, "99999999999" on ec, "0" and "100" on the range.
  if (text.empty() || ec != std::errc() || ptr != end || value < 1 || value > kMaxPlayerLevel) {
    return std::nullopt;
  }
  return value;
}

std::string PlayerLevelError(std::string_view text) {
  return "--level takes " + std::string(kPlayerLevelRule) + ", not '" + std::string(text) + "'";
}

std::string DefinitionModuleHint(std::string_view name) {
  const std::vector<DefinitionEntry> modules = DefinitionModules();
  // FindModule's message is dropped: a name that is no module here is no error, it just gives an
  // empty hint.
  std::string ignored;
  const DefinitionEntry* entry =
      FindModule(std::span<const DefinitionEntry>(modules), name, ignored);
  if (entry == nullptr) return {};
  return std::string(name) + " is a definition module (" + std::string(entry->kind) + ", " +
         std::string(entry->path) + "), not a mission; see its record with sortie show " +
         std::string(name);
}

std::string MissionModuleHint(std::string_view name) {
  std::string ignored;
  const MissionModuleEntry* entry = FindModule(MissionModules(), name, ignored);
  if (entry == nullptr) return {};
  return std::string(name) + " is a mission module (" + std::string(entry->path) +
         "); play it with sortie play " + std::string(name) +
         " (its header: sortie list --format json)";
}

std::string ParseErrorText(const CLI::ParseError& error) {
  std::string what = error.what();
  // `.` matches no line break and regex_match needs the whole text, so the patterns below work on
  // the first line alone.
  if (const auto end = what.find('\n'); end != std::string::npos) what.resize(end);
  // The groups in `m` refer into `what`, which must stay unchanged while they are read.
  std::smatch m;
  std::string line;
  if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
    static const std::regex required(R"(^(\S+) is required.*)");
    if (std::regex_match(what, m, required)) {
      std::string name = m[1];
      // A name without a dash is a positional argument and is written in capitals: "dir is
      // required" becomes "DIR is required".
      if (!name.starts_with("-")) {
        for (char& c : name)
          c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      }
      line = name + " is required";
    }
  } else if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
    static const std::regex extras(R"(^The following arguments? (?:was|were) not expected: (.*)$)");
    if (std::regex_match(what, m, extras)) {
      // The parser names the extra arguments last first.
      std::vector<std::string> words;
      std::istringstream in(m[1].str());
      for (std::string word; in >> word;)
        words.insert(words.begin(), word);
      std::string quoted;
      for (const std::string& word : words)
        quoted += (quoted.empty() ? "'" : ", '") + word + "'";
      line = (words.size() == 1 ? "unexpected argument " : "unexpected arguments ") + quoted;
    }
  } else if (dynamic_cast<const CLI::ExcludesError*>(&error) != nullptr) {
    static const std::regex excludes(R"(^(\S+) excludes (\S+)$)");
    if (std::regex_match(what, m, excludes)) {
      line = m[1].str() + " does nothing with " + m[2].str() + "; give one or the other";
    }
  } else if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
    static const std::regex missing(R"(^(\S+): .*missing.*$)");
    if (std::regex_match(what, m, missing)) line = m[1].str() + " needs a value";
  } else if (dynamic_cast<const CLI::ConversionError*>(&error) != nullptr) {
    static const std::regex convert(R"(^Could not convert: (\S+) = (.*)$)");
    if (std::regex_match(what, m, convert)) {
      line = m[1].str() + " takes a whole number, not '" + m[2].str() + "'";
    }
  } else if (dynamic_cast<const CLI::ValidationError*>(&error) != nullptr) {
    static const std::regex member(R"(^(\S+): (.*) not in \{(.*)\}$)");
    static const std::regex takes(R"(^(\S+): (takes .*)$)");
    // A message that already begins with "takes" only loses its colon: "--format: takes one of
    // text, json" becomes "--format takes one of text, json".
    if (std::regex_match(what, m, takes)) {
      line = m[1].str() + " " + m[2].str();
    } else if (std::regex_match(what, m, member)) {
      std::string choices = m[3];
      // Going on from comma + 2 passes the ", " just written; from `comma` itself the loop would
      // find the same comma forever. "text,json" becomes "text, json".
      for (std::size_t comma = choices.find(','); comma != std::string::npos;
           comma = choices.find(',', comma + 2))
        choices.replace(comma, 1, ", ");
      line = m[1].str() + " takes one of " + choices + ", not '" + m[2].str() + "'";
    }
  }
  // A message that fits no pattern, or an error type without a branch, goes out as CLI11 words it.
  return line.empty() ? what : line;
}

std::string ParseErrorLine(const CLI::ParseError& error, std::string_view command, CLI::App* app) {
  const std::string who = command.empty() ? "sortie" : "sortie " + std::string(command);
  // An option that the command does not have, named with the nearest that it has.
  if (app != nullptr && dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
    static const std::regex extras(R"(^The following arguments? (?:was|were) not expected: (.*)$)");
    std::string what = error.what();
    if (const auto end = what.find('\n'); end != std::string::npos) what.resize(end);
    std::smatch m;
    if (std::regex_match(what, m, extras)) {
      std::vector<std::string> words;
      std::istringstream in(m[1].str());
      for (std::string word; in >> word;)
        words.insert(words.begin(), word);
      for (const std::string& word : words) {
        // A plain word or a lone "-" is no option; when there are only such words, the line comes
        // from ParseErrorText below.
        if (!word.starts_with("-") || word == "-") continue;
        // "--levle=3" is looked up as "--levle"; without a '=' find gives npos and substr keeps
        // the whole word.
        const std::string name = word.substr(0, word.find('='));
        return who + ": unknown option '" + name + "'" + DidYouMean(name, OptionNames(*app)) +
               " (see " + who + " --help)";
      }
    }
  }
  // A lacking subcommand is a RequiredError like a lacking argument, so its text tells the two
  // apart; it gets the list of commands instead of one command's help.
  if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr &&
      std::string_view(error.what()).find("subcommand") != std::string_view::npos) {
    return "sortie: no command given; the commands are " + CommandNames() +
           " (see sortie --help, or sortie --version for the version)";
  }
  return who + ": " + ParseErrorText(error) + " (see " + who + " --help)";
}

}  // namespace sortie::cli
