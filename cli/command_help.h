// Help in one form for every command, `sortie help [COMMAND]`, `sortie completion SHELL` and
// the manual page: all made from the one command table and the options the commands register.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace sortie::cli {

// Gives `app` (before its commands are added, which inherit it) sortie's help form: the
// usage with required arguments bare and optional ones in brackets, each option with the
// kind of value it takes and nothing else beside it, the command's details and exit statuses.
void UseSortieHelp(CLI::App& app);

// `sortie help [COMMAND]`: the help of sortie or of one command, as --help prints it.
void AddHelpCommand(CLI::App& app, int& status);
// `sortie completion bash|zsh|fish`: a completion script for the shell, of every command,
// option and option value.
void AddCompletionCommand(CLI::App& app, int& status);

// The manual page, sortie(1), in roff.
std::string ManualPage(CLI::App& app);
// The completion script for `shell` (bash, zsh or fish).
std::string CompletionScript(CLI::App& app, const std::string& shell);

}  // namespace sortie::cli
