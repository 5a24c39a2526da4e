// The subcommands of `sortie`. Each lives in a file of its own and registers itself on the
// app; `status` receives the exit status of the command that ran.
#pragma once

#include <CLI/CLI.hpp>

namespace sortie::cli {

// Exit status for bad input: one line on standard error, nothing written.
inline constexpr int kBadInput = 2;

void AddCommands(CLI::App& app, int& status);
void AddListCommand(CLI::App& app, int& status);
void AddPlayCommand(CLI::App& app, int& status);
void AddShowCommand(CLI::App& app, int& status);
void AddExportCommand(CLI::App& app, int& status);
void AddCheckCommand(CLI::App& app, int& status);
void AddSweepCommand(CLI::App& app, int& status);
void AddBalanceCommand(CLI::App& app, int& status);

}  // namespace sortie::cli
