// The subcommands of `sortie`. Each lives in a file of its own and registers itself on the
// app; `status` receives the exit status of the command that ran.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_list.h"
#include "sim/scenario.h"

namespace sortie::cli {

// Exit status for bad input: one line on standard error, nothing written.
inline constexpr int kBadInput = 2;

// The player's level, as every command reads --level: a whole number of 1 to 99.
using sortie::kMaxPlayerLevel;
inline constexpr std::string_view kPlayerLevelRule = "a player level from 1 to 99";
std::optional<int> ParsePlayerLevel(std::string_view text);
// "--level takes a player level from 1 to 99, not 'abc'".
std::string PlayerLevelError(std::string_view text);

// For a name that is no mission module but a definition module ("SHIP1005"), the line that
// says so and points to `sortie show`; empty otherwise.
std::string DefinitionModuleHint(std::string_view name);
// For a name that is no definition module but a mission module ("Mission0003"), the line that
// says so and points to `sortie play`; empty otherwise.
std::string MissionModuleHint(std::string_view name);

// What the argument parser found, in sortie's own words: "--level needs a value".
std::string ParseErrorText(const CLI::ParseError& error);
// One line in sortie's own words for an error of the argument parser, for `command` (empty:
// no command yet): "sortie list: --level needs a value (see sortie list --help)". An unknown
// option gets the nearest of `command`'s options.
std::string ParseErrorLine(const CLI::ParseError& error, std::string_view command,
                           CLI::App* app = nullptr);
// The long and short option names of a command, with their dashes.
std::vector<std::string> OptionNames(CLI::App& command);

// A subcommand of `app` with its line, details and exit statuses from the command list.
CLI::App* AddCommand(CLI::App& app, std::string_view name);

void AddCommands(CLI::App& app, int& status);
void AddListCommand(CLI::App& app, int& status);
void AddPlayCommand(CLI::App& app, int& status);
void AddShowCommand(CLI::App& app, int& status);
void AddExportCommand(CLI::App& app, int& status);
void AddCheckCommand(CLI::App& app, int& status);
void AddSweepCommand(CLI::App& app, int& status);
void AddBalanceCommand(CLI::App& app, int& status);

}  // namespace sortie::cli
