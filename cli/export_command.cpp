// sortie export DIR: every definition module and every mission header as one JSON file each,
// in folders that mirror the module tree, with an index.
#include <iostream>
#include <memory>
#include <string>

#include "cli/commands.h"
#include "data/export.h"

namespace sortie::cli {

void AddExportCommand(CLI::App& app, int& status) {
  struct Options {
    std::string dir;
    bool force = false;
  };
  auto options = std::make_shared<Options>();
  CLI::App* command = app.add_subcommand(
      "export", "Write every definition module and mission header as JSON files, with an index");
  command->add_option("DIR", options->dir, "Directory to write (created if it does not exist)")
      ->required();
  command->add_flag("--force", options->force,
                    "Replace DIR when it holds an earlier export (only once the new one is "
                    "complete)");
  command->callback([options, &status] {
    const std::vector<ExportedModule> modules = ModulesToExport();
    const ExportResult result = WriteExport(modules, options->dir, options->force);
    switch (result.status) {
      case ExportResult::Status::kWritten:
        if (!result.message.empty()) std::cerr << "sortie export: " << result.message << "\n";
        std::cout << "sortie export: " << modules.size() << " modules written to " << options->dir
                  << " (index: " << kExportIndexName << ")\n";
        status = 0;
        break;
      case ExportResult::Status::kRefused:
        std::cerr << "sortie export: " << result.message << "\n";
        status = kBadInput;
        break;
      case ExportResult::Status::kFailed:
        std::cerr << "sortie export: " << result.message << "; nothing was written\n";
        status = 1;
        break;
    }
  });
}

}  // namespace sortie::cli
