#include "cli/commands.h"

namespace sortie::cli {

void AddCommands(CLI::App& app, int& status) {
  (void)app;
  (void)status;
}

}  // namespace sortie::cli
