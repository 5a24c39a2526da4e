// sortie: list, play, inspect and check the game's missions and data on the reference host.
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "cli/command_help.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "cli/suggest.h"

namespace {

// Runs the command; `command` is set to the name of the one that ran.
int Run(int argc, char** argv, std::string& command) {
  CLI::App app{"sortie: play the game's missions headless and inspect its data", "sortie"};
  sortie::cli::UseSortieHelp(app);
  app.set_version_flag("-V,--version", std::string("sortie ") + SORTIE_VERSION,
                       "Print the version and exit");
  app.require_subcommand(1);
  app.footer(
      "See sortie help COMMAND (or sortie COMMAND --help) for a command's options and exit "
      "statuses.");
  int status = 0;
  sortie::cli::AddCommands(app, status);
  // An option before any command is one of sortie's own or a mistake that is named.
  if (argc > 1 && argv[1][0] == '-') {
    const std::string first = argv[1];
    if (first != "-h" && first != "--help" && first != "-V" && first != "--version") {
      std::cerr << "sortie: unknown option '" << first << "'; options come after the command: "
                << "sortie COMMAND [OPTIONS], with the commands " << sortie::cli::CommandNames()
                << " (see sortie --help)\n";
      return sortie::cli::kBadInput;
    }
  }
  // A first word that is no command gets a line naming the commands there are.
  if (argc > 1 && argv[1][0] != '-') {
    bool known = false;
    std::vector<std::string> names;
    for (const CLI::App* command : app.get_subcommands({})) {
      known = known || command->get_name() == argv[1];
      names.push_back(command->get_name());
    }
    if (!known) {
      const std::string near = sortie::cli::DidYouMean(argv[1], names);
      std::cerr << "sortie: unknown command '" << argv[1] << "'"
                << (near.empty() ? "; the commands are " : near + " The commands are ")
                << sortie::cli::CommandNames() << " (see sortie --help)\n";
      return sortie::cli::kBadInput;
    }
  }
  try {
    for (const CLI::App* given : app.get_subcommands({})) {
      if (argc > 1 && given->get_name() == argv[1]) command = given->get_name();
    }
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::CallForAllHelp& help) {
    return app.exit(help);
  } catch (const CLI::CallForVersion& version) {
    return app.exit(version);
  } catch (const CLI::ParseError& error) {
    // One line that names what was wrong; the usage is a --help away.
    const std::string command = argc > 1 && argv[1][0] != '-' ? argv[1] : "";
    CLI::App* given = nullptr;
    for (CLI::App* sub : app.get_subcommands({})) {
      if (sub->get_name() == command) given = sub;
    }
    std::cerr << sortie::cli::ParseErrorLine(error, command, given) << "\n";
    return sortie::cli::kBadInput;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // Every write to standard output is checked, the last flush and the close too.
  sortie::cli::StandardOutput out;
  std::string command;
  const int status = Run(argc, argv, command);
  return out.Finish(command, status);
}
