/*
 * Turns the static kCommands table and the options registered on a live CLI::App into help text,
 * shell completion scripts and a roff manual page. Help goes through a CLI11 formatter subclass.
 * For completion, the app is first flattened into plain CommandInfo records, which one writer per
 * shell then prints as script text. The manual page walks the app itself and borrows its usage
 * lines from the formatter. The two Add functions just register commands; the app is read when
 * their callbacks run, so commands registered after them are covered too. Results go to standard
 * output, and the caller's status is set to 0 afterwards.
 */
#include "cli/command_help.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <span>
#include <sstream>
#include <vector>

#include "cli/command_options.h"
#include "cli/commands.h"
#include "cli/mission_names.h"
#include "cli/suggest.h"
#include "data/definition_registry.h"
#include "host/module_tree.h"

namespace sortie::cli {

namespace {

// The program's own name in help, whatever path it was run by.
constexpr const char* kProgram = "sortie";

// Null for the root app, which has no parent, and for a subcommand whose name has no row in the
// table, so a caller must test the result before using it.
const CommandEntry* EntryOf(const CLI::App* app) {
  if (app == nullptr || app->get_parent() == nullptr) return nullptr;
  for (const CommandEntry& entry : kCommands) {
    if (entry.name == app->get_name()) return &entry;
  }
  return nullptr;
}

// CLI11 gives a flag an expected maximum of zero values, which is what sets it apart from an
// option here.
bool TakesValue(const CLI::Option* option) {
  return option->get_expected_max() != 0;
}

// CLI11 gives an option that may take any number of values this very large maximum. An option with
// a small fixed count, such as 3, does not reach it.
bool Repeatable(const CLI::Option* option) {
  return option->get_expected_max() >= CLI::detail::expected_max_vector_size;
}

// The kind of value an option takes, as it was named ("FORMAT"), without what its checks add.
std::string TypeName(const CLI::Option& option) {
  // CLI11 appends each check's description after a colon, so a choice of text and json reads
  // "FORMAT:text,json" and is cut to "FORMAT". Without a colon, find gives npos and the whole name
  // stays.
  const std::string type = option.get_type_name();
  return type.substr(0, type.find(':'));
}

// "-o, --output FILE", "--debug", "MODULE".
std::string OptionName(const CLI::Option* option) {
  // An argument that can also be given by a flag name falls through and is listed by its flags.
  if (option->get_positional() && !option->nonpositional()) return option->get_name(true, false);
  std::string name;
  for (const std::string& s : option->get_snames())
    name += (name.empty() ? "-" : ", -") + s;
  for (const std::string& l : option->get_lnames())
    name += (name.empty() ? "--" : ", --") + l;
  // Both tests are needed: a flag must stay bare whatever its type name, and an option with an
  // empty type name must not end in a stray space.
  if (const std::string type = TypeName(*option); TakesValue(option) && !type.empty()) {
    name += " " + type;
  }
  if (Repeatable(option) && TakesValue(option)) name += " ...";
  return name;
}

// The dots are added before the brackets, so an optional repeatable argument reads "[NAME ...]"
// and a required one "NAME ...".
std::string PositionalUsage(const CLI::Option* option) {
  std::string name = option->get_name(true, false);
  if (Repeatable(option)) name += " ...";
  return option->get_required() ? name : "[" + name + "]";
}

// Replaces three pieces of CLI11's help (usage, option line, description) and leaves the section
// order and grouping to the base class. The overrides are const and depend on nothing but the app
// or option passed in and the constructor's settings, so a temporary formatter, as ManualPage
// makes, gives the same usage lines as the installed one.
class SortieFormatter final : public CLI::Formatter {
 public:
  SortieFormatter() {
    label("Positionals", "Arguments");
    label("Subcommands", "Commands");
    label("SUBCOMMAND", "COMMAND");
    column_width(32);
  }

  // Usage lines from the table win over generated ones. The name CLI11 passes in is ignored in
  // favour of kProgram.
  std::string make_usage(const CLI::App* app, std::string) const override {
    std::ostringstream out;
    const CommandEntry* entry = EntryOf(app);
    if (entry != nullptr && !entry->usage.empty()) {
      std::string_view usage = entry->usage;
      bool first = true;
      while (!usage.empty()) {
        // Takes one line per turn. The last line has no newline, so end is npos, substr takes the
        // rest and usage becomes empty, which ends the loop. Continuation lines are indented by
        // seven blanks, the width of "Usage: ", so the commands line up.
        const std::size_t end = usage.find('\n');
        out << (first ? "Usage: " : "       ") << usage.substr(0, end) << '\n';
        first = false;
        usage = end == std::string_view::npos ? std::string_view() : usage.substr(end + 1);
      }
      return out.str();
    }
    out << "Usage: " << kProgram;
    if (app->get_parent() != nullptr) out << ' ' << app->get_name();
    // The empty filter returns all registered subcommands; the overload without an argument would
    // return just those parsed on this command line. The root therefore reads "Usage: sortie
    // COMMAND [OPTIONS]".
    if (!app->get_subcommands({}).empty()) {
      out << " COMMAND [OPTIONS]";
    } else {
      out << " [OPTIONS]";
    }
    // Arguments follow in the order they were registered. The help command's optional topic gives
    // "Usage: sortie help [OPTIONS] [COMMAND]", the completion command's required one "Usage:
    // sortie completion [OPTIONS] SHELL".
    for (const CLI::Option* option :
         app->get_options([](const CLI::Option* o) { return o->get_positional(); })) {
      out << ' ' << PositionalUsage(option);
    }
    out << '\n';
    return out.str();
  }

  // Unlike the base class, adds no default value or required mark. A default that users should see
  // has to be written into the option's description, as "[sortie itself]" is.
  std::string make_option(const CLI::Option* option, bool) const override {
    std::ostringstream out;
    CLI::detail::format_help(out, OptionName(option), option->get_description(), column_width_);
    return out.str();
  }

  std::string make_description(const CLI::App* app) const override {
    const std::string description = app->get_description();
    if (description.empty()) return {};
    if (app->get_parent() == nullptr) return description + "\n";
    return std::string(kProgram) + " " + app->get_name() + ": " + description + "\n";
  }
};

// ---------------------------------------------------------------------------------------------
// What completion offers.

enum class ValueKind { kNone, kWord, kChoices, kFile, kFolder, kMission, kDefinition, kCommand };

// A plain copy of what the script writers need, so that they don't query CLI11 themselves.
// ValueWords reads choices when value is kChoices and ignores it for the other kinds.
struct OptionInfo {
  std::vector<std::string> shortNames;  // without the dash
  std::vector<std::string> longNames;   // without the dashes
  std::string description;              // one short line, plain
  ValueKind value = ValueKind::kNone;
  std::vector<std::string> choices;
};

struct CommandInfo {
  std::string name;
  std::string summary;
  std::vector<OptionInfo> options;
  std::optional<OptionInfo> argument;  // the positional, when there is one
};

// A description as one plain line for a completion menu: up to its first bracket or stop,
// without the characters that shells would read.
std::string Plain(std::string text) {
  // Each cut works on what the one before left. "The shell: bash, zsh or fish" becomes "The
  // shell", and "The command to describe [sortie itself]" becomes "The command to describe".
  for (const std::string_view cut : {" [", "; ", ". ", " (", ": "}) {
    if (const std::size_t at = text.find(cut); at != std::string::npos) text.resize(at);
  }
  std::string plain;
  for (const char c : text) {
    // An apostrophe would end the single-quoted strings that the zsh and fish writers put this
    // text in, and a colon or bracket would split a zsh _arguments spec. "module's" comes out as
    // "modules".
    if (std::string_view("'\"`$\\[]:{}").find(c) != std::string_view::npos) continue;
    plain += c;
  }
  return plain;
}

// The order of the tests matters. A fixed list of choices beats the type name, so the topic of the
// help command, named COMMAND but registered with Choices, comes out as kChoices.
ValueKind KindOf(CLI::Option& option, const std::string& command) {
  if (!TakesValue(&option)) return ValueKind::kNone;
  if (!ChoicesOf(option).empty()) return ValueKind::kChoices;
  const std::string type = TypeName(option);
  if (type == "FILE") return ValueKind::kFile;
  if (type == "DIR") return ValueKind::kFolder;
  if (type == "MISSION") return ValueKind::kMission;
  // The type name alone does not say which kind of module is meant, so the command decides.
  if (type == "MODULE") return command == "show" ? ValueKind::kDefinition : ValueKind::kMission;
  if (type == "COMMAND") return ValueKind::kCommand;
  // A type name not listed above ends here and gets no suggestions; a new one that should be
  // completed needs its own test.
  return ValueKind::kWord;
}

OptionInfo Describe(CLI::Option& option, const std::string& command) {
  OptionInfo info;
  info.shortNames = option.get_snames();
  info.longNames = option.get_lnames();
  info.description = Plain(option.get_description());
  info.value = KindOf(option, command);
  info.choices = ChoicesOf(option);
  return info;
}

// Built anew on each call from the app as it stands, in the order the commands were registered.
// The options include each command's help flag.
std::vector<CommandInfo> Commands(CLI::App& app) {
  std::vector<CommandInfo> commands;
  for (CLI::App* sub : app.get_subcommands({})) {
    CommandInfo command{sub->get_name(), Plain(sub->get_description()), {}, std::nullopt};
    for (CLI::Option* option : sub->get_options()) {
      // There is room for one argument per command: a later positional replaces an earlier one.
      if (option->get_positional() && !option->nonpositional()) {
        command.argument = Describe(*option, command.name);
      } else {
        command.options.push_back(Describe(*option, command.name));
      }
    }
    commands.push_back(std::move(command));
  }
  return commands;
}

std::vector<std::string> MissionWords() {
  std::vector<std::string> words;
  for (const MissionModuleEntry& entry : MissionModules()) {
    if (entry.load == nullptr) continue;
    words.emplace_back(BareName(entry.path));
  }
  // A second pass, so that the module names all come before the labels. A label is added when its
  // module has a load function and is listed, and when ShortLabel changed it; a label that comes
  // back unchanged is left out.
  for (const MissionModuleEntry& entry : MissionModules()) {
    const std::string label = ShortLabel(entry.header().missionLabel_en);
    if (entry.load != nullptr && entry.listed && label != entry.header().missionLabel_en) {
      words.push_back(label);
    }
  }
  return words;
}

std::vector<std::string> DefinitionWords() {
  std::vector<std::string> words;
  for (const DefinitionEntry& entry : DefinitionModules())
    words.emplace_back(BareName(entry.path));
  return words;
}

std::vector<std::string> CommandWords(CLI::App& app) {
  std::vector<std::string> words;
  for (const CLI::App* sub : app.get_subcommands({}))
    words.push_back(sub->get_name());
  return words;
}

// The shells split these lists at spaces again, so a word that holds a space would turn into two
// suggestions.
std::string Words(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words)
    text += (text.empty() ? "" : " ") + word;
  return text;
}

// Builds the flag alternatives of a script: with "|" the flags -o and --output become the bash
// pattern "-o|--output", with "," the inside of a zsh brace list.
std::string Join(const std::vector<std::string>& words, std::string_view separator) {
  std::string text;
  for (const std::string& word : words)
    text += (text.empty() ? "" : std::string(separator)) + word;
  return text;
}

// These words are written into the script when it is made, so an installed script has to be made
// again to learn new missions or modules. Files, folders and free words give an empty list; the
// writers deal with those kinds themselves.
std::vector<std::string> ValueWords(const OptionInfo& option, CLI::App& app) {
  switch (option.value) {
    case ValueKind::kChoices:
      return option.choices;
    case ValueKind::kMission:
      return MissionWords();
    case ValueKind::kDefinition:
      return DefinitionWords();
    case ValueKind::kCommand:
      return CommandWords(app);
    default:
      return {};
  }
}

std::vector<std::string> Flags(const OptionInfo& option) {
  std::vector<std::string> flags;
  for (const std::string& s : option.shortNames)
    flags.push_back("-" + s);
  for (const std::string& l : option.longNames)
    flags.push_back("--" + l);
  return flags;
}

// bash: `complete -F`, from the word before the cursor and the command word.
std::string BashScript(CLI::App& app) {
  std::ostringstream out;
  // IFS is a newline for the whole function, so that file names with spaces from compgen stay one
  // suggestion each. Calls with a word list set IFS to a space inside their own subshell, where
  // compgen splits the list, while its output is still split at newlines.
  out << "# bash completion for sortie; made by `sortie completion bash`.\n"
      << "_sortie() {\n"
      << "  local cur=\"${COMP_WORDS[COMP_CWORD]}\" prev=\"${COMP_WORDS[COMP_CWORD-1]}\"\n"
      << "  local IFS=$'\\n'\n"
      << "  if [ \"$COMP_CWORD\" -eq 1 ]; then\n"
      << "    COMPREPLY=($(IFS=' '; compgen -W \"" << Words(CommandWords(app))
      << " -h --help -V --version\" -- \"$cur\"))\n"
      << "    return\n  fi\n"
      << "  case \"${COMP_WORDS[1]}\" in\n";
  for (const CommandInfo& command : Commands(app)) {
    // The word before the cursor is looked at first: after an option that takes a value, that
    // value is completed, and the return keeps the flag and argument branches below from
    // overwriting COMPREPLY.
    out << "    " << command.name << ")\n      case \"$prev\" in\n";
    std::vector<std::string> flags;
    for (const OptionInfo& option : command.options) {
      for (const std::string& flag : Flags(option))
        flags.push_back(flag);
      // A flag has by now joined the list offered after a dash, but no value follows it, so it
      // gets no branch of its own.
      if (option.value == ValueKind::kNone) continue;
      out << "        " << Join(Flags(option), "|") << ") ";
      if (option.value == ValueKind::kFile) {
        out << "COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n";
      } else if (option.value == ValueKind::kFolder) {
        out << "COMPREPLY=($(compgen -d -- \"$cur\")); return ;;\n";
      } else if (option.value == ValueKind::kWord) {
        // Free text gets an empty reply; without this branch, the command's argument would be
        // suggested as the option's value.
        out << "COMPREPLY=(); return ;;\n";
      } else {
        out << "COMPREPLY=($(IFS=' '; compgen -W \"" << Words(ValueWords(option, app))
            << "\" -- \"$cur\")); return ;;\n";
      }
    }
    out << "      esac\n";
    // Flags are offered once the current word starts with a dash. The else branch is written just
    // for commands with an argument, and the closing fi serves both forms.
    out << "      if [[ \"$cur\" == -* ]]; then\n"
        << "        COMPREPLY=($(IFS=' '; compgen -W \"" << Words(flags) << "\" -- \"$cur\"))\n";
    if (command.argument) {
      const OptionInfo& argument = *command.argument;
      out << "      else\n";
      if (argument.value == ValueKind::kFolder) {
        out << "        COMPREPLY=($(compgen -d -- \"$cur\"))\n";
      } else if (argument.value == ValueKind::kFile) {
        out << "        COMPREPLY=($(compgen -f -- \"$cur\"))\n";
      } else {
        out << "        COMPREPLY=($(IFS=' '; compgen -W \"" << Words(ValueWords(argument, app))
            << "\" -- \"$cur\"))\n";
      }
    }
    out << "      fi ;;\n";
  }
  out << "  esac\n}\ncomplete -F _sortie sortie\n";
  return out.str();
}

// A zsh `_arguments` value form: ":NAME:(a b)", ":FILE:_files".
std::string ZshValue(const OptionInfo& option, CLI::App& app, const std::string& name) {
  // The name is a field between colons, so it must not hold a colon itself; the argument
  // descriptions passed in have been through Plain, which drops them. A single space as the action
  // makes zsh show the name and suggest nothing.
  switch (option.value) {
    case ValueKind::kNone:
      return {};
    case ValueKind::kFile:
      return ":" + name + ":_files";
    case ValueKind::kFolder:
      return ":" + name + ":_files -/";
    case ValueKind::kWord:
      return ":" + name + ": ";
    default:
      return ":" + name + ":(" + Words(ValueWords(option, app)) + ")";
  }
}

std::string ZshScript(CLI::App& app) {
  std::ostringstream out;
  out << "#compdef sortie\n# zsh completion for sortie; made by `sortie completion zsh`.\n"
      << "_sortie() {\n  local -a commands\n  commands=(\n";
  for (const CommandInfo& command : Commands(app))
    out << "    '" << command.name << ":" << command.summary << "'\n";
  // For the first word, commands and global flags are offered. After it, the command name is
  // saved, then words is shifted and CURRENT lowered together, so that _arguments sees the command
  // as word one and the cursor still on the same word.
  out << "  )\n"
      << "  if (( CURRENT == 2 )); then\n"
      << "    _describe 'command' commands\n"
      << "    _arguments '(-h --help)'{-h,--help}'[Print the help and exit]' "
         "'(-V --version)'{-V,--version}'[Print the version and exit]'\n"
      << "    return\n  fi\n"
      << "  local command=$words[2]\n  shift words\n  (( CURRENT-- ))\n"
      << "  case $command in\n";
  for (const CommandInfo& command : Commands(app)) {
    out << "    " << command.name << ")\n      _arguments -s";
    for (const OptionInfo& option : command.options) {
      const std::vector<std::string> flags = Flags(option);
      const std::string value = ZshValue(option, app, "value");
      // A leading star lets zsh offer an option again after it has been used. The names are listed
      // by hand here, not taken from Repeatable, so a new repeatable option has to be added. The
      // star is written in the single-flag form below.
      const std::string repeat =
          option.longNames.size() == 1 &&
                  (option.longNames[0] == "level" || option.longNames[0] == "module" ||
                   option.longNames[0] == "scenario" || option.longNames[0] == "cleared" ||
                   option.longNames[0] == "rank")
              ? "*"
              : "";
      out << " \\\n        ";
      // With two spellings, the list in parentheses stops zsh from offering one after the other
      // was used, and the braces outside the quotes expand to one spec per spelling: '(-o
      // --output)'{-o,--output}'[...]:value:_files'.
      if (flags.size() == 1) {
        out << "'" << repeat << flags[0] << "[" << option.description << "]" << value << "'";
      } else {
        out << "'(" << Words(flags) << ")'{" << Join(flags, ",") << "}'[" << option.description
            << "]" << value << "'";
      }
    }
    // The argument's description serves as its name, so the completion command's own argument
    // becomes ':The shell:(bash zsh fish)'.
    if (command.argument) {
      out << " \\\n        '" << ZshValue(*command.argument, app, command.argument->description)
          << "'";
    }
    out << " ;;\n";
  }
  // zsh loads the file as the body of _sortie on first use. That first run merely defines the real
  // function, so it has to be called here too, or the first completion would offer nothing.
  out << "  esac\n}\n_sortie \"$@\"\n";
  return out.str();
}

std::string FishScript(CLI::App& app) {
  std::ostringstream out;
  // The bare -f switches file suggestions off for the whole command; options that take a file
  // switch them on again below with -F.
  out << "# fish completion for sortie; made by `sortie completion fish`.\n"
      << "complete -c sortie -f\n"
      << "complete -c sortie -n __fish_use_subcommand -s h -l help -d 'Print the help and exit'\n"
      << "complete -c sortie -n __fish_use_subcommand -s V -l version -d 'Print the version and "
         "exit'\n";
  for (const CommandInfo& command : Commands(app)) {
    out << "complete -c sortie -n __fish_use_subcommand -a " << command.name << " -d '"
        << command.summary << "'\n";
  }
  for (const CommandInfo& command : Commands(app)) {
    // Ties each option to its command: fish offers it once that command's name is on the line.
    const std::string when = "-n '__fish_seen_subcommand_from " + command.name + "'";
    for (const OptionInfo& option : command.options) {
      out << "complete -c sortie " << when;
      for (const std::string& s : option.shortNames)
        out << " -s " << s;
      for (const std::string& l : option.longNames)
        out << " -l " << l;
      // -r says a value must follow, and -x says the same without file suggestions. The directory
      // function stands in parentheses, so fish runs it at completion time, unlike the word lists,
      // which are fixed in the script.
      if (option.value == ValueKind::kFile) {
        out << " -r -F";
      } else if (option.value == ValueKind::kFolder) {
        out << " -r -a '(__fish_complete_directories)'";
      } else if (option.value != ValueKind::kNone) {
        out << " -x";
        const std::vector<std::string> words = ValueWords(option, app);
        if (!words.empty()) out << " -a '" << Words(words) << "'";
      }
      out << " -d '" << option.description << "'\n";
    }
    if (command.argument) {
      out << "complete -c sortie " << when;
      if (command.argument->value == ValueKind::kFolder) {
        out << " -a '(__fish_complete_directories)'";
      } else {
        out << " -a '" << Words(ValueWords(*command.argument, app)) << "'";
      }
      out << " -d '" << command.argument->description << "'\n";
    }
  }
  return out.str();
}

// ---------------------------------------------------------------------------------------------
// The manual page.

// Text for roff: backslashes doubled, minus signs as such, no line that begins with a dot or
// an apostrophe.
std::string Roff(std::string_view text) {
  std::string out;
  bool lineStart = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // \& prints nothing but takes the first column, so roff does not read the line as a request.
    if (lineStart && (c == '.' || c == '\'')) out += "\\&";
    const auto lead = static_cast<unsigned char>(c);
    // A UTF-8 lead byte gives the length, and the mask keeps its payload bits. For the
    // multiplication sign, bytes C3 97, length is 2 and the mask 1F: C3 leaves 3, and 3 shifted by
    // six bits plus 17 (hex) is D7, written as \[u00D7].
    if (lead >= 0xC0) {
      // A character beyond ASCII as roff names it, \[u00D7], so that any roff reads it.
      const std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      char32_t code = lead & (0x7F >> length);
      for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
        code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
      // Moves to the last byte of the character; the loop's own step then passes it.
      i += length - 1;
      // Four bytes carry at most 21 bits, so six hex digits: with the frame and the end mark that
      // is 11 characters.
      char name[16];
      std::snprintf(name, sizeof name, "\\[u%04X]", static_cast<unsigned>(code));
      out += name;
    } else if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
    lineStart = c == '\n';
  }
  return out;
}

}  // namespace

void UseSortieHelp(CLI::App& app) {
  app.formatter(std::make_shared<SortieFormatter>());
  app.set_help_flag("-h,--help", "Print this help and exit");
}

// Names are compared exactly and anything unknown gets the bash script. The SHELL option's Choices
// check turns away other names and lowers "ZSH" to "zsh" before this is called.
std::string CompletionScript(CLI::App& app, const std::string& shell) {
  if (shell == "zsh") return ZshScript(app);
  if (shell == "fish") return FishScript(app);
  return BashScript(app);
}

std::string ManualPage(CLI::App& app) {
  std::ostringstream out;
  // The first eight characters of the app's description are dropped, so its opening and this
  // number have to change together. A description shorter than eight characters makes substr throw
  // std::out_of_range.
  out << ".TH SORTIE 1 \"\" \"sortie " << SORTIE_VERSION << "\" \"User Commands\"\n"
      << ".SH NAME\nsortie \\- " << Roff(app.get_description().substr(8)) << "\n"
      << ".SH SYNOPSIS\n.B sortie\n.I COMMAND\n[\\fIOPTIONS\\fR]\n.br\n.B sortie\n"
      << "\\-\\-help | \\-\\-version\n"
      << ".SH DESCRIPTION\n"
      << Roff(
             "sortie lists, plays, inspects and checks the game's missions and data on the "
             "reference host, a headless and deterministic engine stand-in that plays every "
             "mission in virtual time. The same command always gives the same bytes.")
      << "\n.SH COMMANDS\n";
  for (CLI::App* sub : app.get_subcommands({})) {
    const CommandEntry& entry = Command(sub->get_name());
    out << ".SS \"" << Roff(sub->get_name()) << "\"\n";
    // Takes the help's usage text apart again: blanks and the seven characters of "Usage: " are
    // removed, so the two usage lines of play become "sortie play [OPTIONS] MISSION" and "sortie
    // play --resume FILE [OPTIONS]". The .br after each keeps roff from filling them into one
    // line.
    const std::string usage = SortieFormatter().make_usage(sub, "");
    std::string_view lines = usage;
    while (!lines.empty()) {
      const std::size_t end = lines.find('\n');
      std::string line(lines.substr(0, end));
      lines = end == std::string_view::npos ? std::string_view() : lines.substr(end + 1);
      line.erase(0, line.find_first_not_of(' '));
      if (line.starts_with("Usage: ")) line.erase(0, 7);
      out << ".B " << Roff(line) << "\n.br\n";
    }
    // The full stop is added here and after the exit status, so those table texts must not end in
    // one; details are printed as they are and bring their own.
    out << Roff(std::string(entry.summary)) << ".\n";
    if (!entry.details.empty()) out << ".PP\n" << Roff(std::string(entry.details)) << "\n";
    for (const CLI::Option* option : sub->get_options()) {
      out << ".TP\n.B " << Roff(OptionName(option)) << "\n"
          << Roff(option->get_description()) << "\n";
    }
    out << ".PP\nExit status: " << Roff(std::string(entry.exitStatus)) << ".\n";
  }
  out << ".SH EXIT STATUS\n"
      << ".TP\n.B 0\ndone.\n"
      << ".TP\n.B 1\ndone, with a problem to report (a run that ran out of frames or broke a "
         "host rule, findings, a failed sweep run).\n"
      << ".TP\n.B 2\nbad input: one line on standard error says what was wrong; nothing was "
         "written.\n"
      << ".TP\n.B 3\nthe output could not be written; nothing partial is left behind.\n"
      << ".SH ENVIRONMENT\n.TP\n.B NO_COLOR\n"
      << Roff("When set to anything but nothing, --color auto gives no colour.") << "\n"
      << ".SH SEE ALSO\n"
      << Roff(
             "sortie help COMMAND; sortie completion bash|zsh|fish; the designer's guide "
             "(docs/designer-guide.md).")
      << "\n";
  return out.str();
}

void AddHelpCommand(CLI::App& app, int& status) {
  // CLI11 keeps references to these values and fills them during parsing, after this function has
  // returned. The callback's copies of the shared pointers keep them alive. app and status are
  // held by reference and must outlive the parse.
  auto topic = std::make_shared<std::string>();
  auto manual = std::make_shared<bool>(false);
  CLI::App* help = AddCommand(app, "help");
  std::vector<std::string> names;
  // The accepted topics come from the table, not from the app, so commands registered after this
  // one are accepted as well.
  for (const CommandEntry& entry : kCommands)
    names.emplace_back(entry.name);
  help->add_option("COMMAND", *topic, "The command to describe [sortie itself]")
      ->type_name("COMMAND")
      ->transform(Choices(names));
  help->add_flag("--manual", *manual, "Print the manual page, sortie(1), in roff");
  // --manual wins over a topic. Choices has already given the topic the table's spelling, so
  // "LIST" finds the command list; get_subcommand throws if a command of the table was not
  // registered with the app.
  help->callback([&app, topic, manual, &status] {
    if (*manual) {
      std::cout << ManualPage(app);
    } else {
      // The formatter itself: the app's help would be that of the command that runs, help.
      const CLI::App* of = topic->empty() ? &app : app.get_subcommand(*topic);
      std::cout << app.get_formatter()->make_help(of, kProgram, CLI::AppFormatMode::Normal);
    }
    status = 0;
  });
}

void AddCompletionCommand(CLI::App& app, int& status) {
  auto shell = std::make_shared<std::string>();
  CLI::App* completion = AddCommand(app, "completion");
  completion->add_option("SHELL", *shell, "The shell: bash, zsh or fish")
      ->type_name("SHELL")
      ->required()
      ->transform(Choices({"bash", "zsh", "fish"}));
  // The script is made when the callback runs, after parsing, so it describes the app with all its
  // commands.
  completion->callback([&app, shell, &status] {
    std::cout << CompletionScript(app, *shell);
    status = 0;
  });
}

}  // namespace sortie::cli
