#include "cli/commands.h"

namespace sortie::cli {

void AddPlayCommand(CLI::App& app, int& status);

void AddCommands(CLI::App& app, int& status) {
  (void)app;
  (void)status;
  AddPlayCommand(app, status);
}

}  // namespace sortie::cli
