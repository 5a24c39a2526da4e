#include "cli/commands.h"

namespace sortie::cli {

void AddCommands(CLI::App& app, int& status) {
  AddListCommand(app, status);
  AddShowCommand(app, status);
  AddPlayCommand(app, status);
  AddExportCommand(app, status);
  AddCheckCommand(app, status);
  AddSweepCommand(app, status);
  AddBalanceCommand(app, status);
}

}  // namespace sortie::cli
