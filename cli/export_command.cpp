// sortie export DIR: every definition module and every mission header as one JSON file each,
// in folders that mirror the module tree, with an index.
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "cli/output.h"
#include "data/export.h"

namespace sortie::cli {

void AddExportCommand(CLI::App& app, int& status) {
  struct Options {
    std::string dir;
    bool force = false;
    bool quiet = false;
  };
  auto options = std::make_shared<Options>();
  CLI::App* command = AddCommand(app, "export");
  command->add_option("DIR", options->dir, "Directory to write (created if it does not exist)")
      ->required();
  command->add_flag("--force", options->force,
                    "Replace DIR when it holds an earlier export (only once the new one is "
                    "complete)");
  command->add_flag("-q,--quiet", options->quiet, "No status line on standard error");
  command->callback([options, &status] {
    const std::vector<ExportedModule> modules = ModulesToExport();
    // Interrupted, the export removes its staging directory; it is not cut short while it
    // moves into place.
    InterruptCleanup cleanup;
    std::optional<InterruptCleanup::Hold> hold;
    ExportHooks hooks;
    hooks.staging = [&cleanup](std::vector<std::string> files,
                               std::vector<std::string> directories) {
      cleanup.Set(std::move(files), std::move(directories));
    };
    hooks.committing = [&hold](bool begun) {
      if (begun) {
        hold.emplace();
      } else {
        hold.reset();
      }
    };
    const ExportResult result = WriteExport(modules, options->dir, options->force, hooks);
    for (const std::string& note : result.notes)
      std::cerr << "sortie export: " << note << "\n";
    switch (result.status) {
      case ExportResult::Status::kWritten:
        if (!result.message.empty()) std::cerr << "sortie export: " << result.message << "\n";
        if (!options->quiet) {
          std::cerr << "sortie export: " << modules.size() << " modules written to " << options->dir
                    << " (index: " << kExportIndexName << ")\n";
        }
        status = 0;
        break;
      case ExportResult::Status::kRefused:
        std::cerr << "sortie export: " << result.message << "\n";
        status = kBadInput;
        break;
      case ExportResult::Status::kFailed:
        std::cerr << "sortie export: " << result.message << "\n";
        status = kWriteFailed;
        break;
    }
  });
}

}  // namespace sortie::cli
