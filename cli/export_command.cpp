// sortie export DIR: every definition module and every mission header as one JSON file each,
// in folders that mirror the module tree, with an index.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "cli/output.h"
#include "data/export.h"
#include "util/quoting.h"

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
                    "complete); files edited or added since are listed, and the old export is "
                    "first copied to DIR.before-export (-2, -3, ... when that is taken)");
  command->add_flag("-q,--quiet", options->quiet, "No status line on standard error");
  command->callback([options, &status] {
    const std::vector<ExportedModule> modules = ModulesToExport();
    // Interrupted, the export removes its staging directory; it is not cut short while it
    // moves into place.
    InterruptCleanup cleanup;
    std::optional<InterruptCleanup::Hold> hold;
    ExportHooks hooks;
    // The copy of an earlier export goes with the staging directory when the run is
    // interrupted (the earlier export is then still in place), and stays once the new export
    // has taken its place.
    std::vector<std::string> copyFiles;
    std::vector<std::string> copyDirectories;
    hooks.staging = [&cleanup, &copyFiles, &copyDirectories](std::vector<std::string> files,
                                                             std::vector<std::string> directories) {
      if (!files.empty() || !directories.empty()) {
        files.insert(files.end(), copyFiles.begin(), copyFiles.end());
        directories.insert(directories.end(), copyDirectories.begin(), copyDirectories.end());
      }
      cleanup.Set(std::move(files), std::move(directories));
    };
    hooks.committing = [&hold](bool begun) {
      if (begun) {
        hold.emplace();
      } else {
        hold.reset();
      }
    };
    // An earlier export with edits is never lost unannounced: it is copied beside DIR before
    // anything is replaced, and what differs is listed.
    std::optional<std::filesystem::path> kept;
    std::error_code ec;
    if (options->force && std::filesystem::is_regular_file(
                              std::filesystem::path(options->dir) / kExportIndexName, ec)) {
      const ExportChanges changes = CompareExport(modules, options->dir);
      if (!changes.Empty()) {
        const std::filesystem::path copy = KeptCopyName(options->dir);
        if (auto problem = KeepCopy(options->dir, copy)) {
          std::cerr << "sortie export: " << *problem << "; nothing was replaced\n";
          status = kWriteFailed;
          return;
        }
        kept = copy;
        // Its paths for the cleanup: files, then directories deepest first, the copy last.
        for (auto it = std::filesystem::recursive_directory_iterator(copy, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
          (it->is_directory(ec) && !it->is_symlink(ec) ? copyDirectories : copyFiles)
              .push_back(it->path().string());
        }
        std::sort(copyDirectories.begin(), copyDirectories.end(),
                  [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
        copyDirectories.push_back(copy.string());
        cleanup.Set(copyFiles, copyDirectories);
        const auto list = [](const std::vector<std::string>& files) {
          std::string text;
          for (std::size_t i = 0; i < files.size() && i < 5; ++i)
            text += (i == 0 ? "" : ", ") + files[i];
          if (files.size() > 5) text += ", ...";
          return text;
        };
        std::string what;
        if (!changes.edited.empty()) {
          what += std::to_string(changes.edited.size()) +
                  (changes.edited.size() == 1 ? " edited file (" : " edited files (") +
                  list(changes.edited) + ")";
        }
        if (!changes.extra.empty()) {
          what += std::string(what.empty() ? "" : " and ") + std::to_string(changes.extra.size()) +
                  (changes.extra.size() == 1 ? " file of its own (" : " files of its own (") +
                  list(changes.extra) + ")";
        }
        std::cerr << "sortie export: " << options->dir << " holds " << what
                  << "; the earlier export is kept in " << util::QuotedPath(copy) << "\n";
      }
    }
    const ExportResult result = WriteExport(modules, options->dir, options->force, hooks);
    // The earlier export is still in place when nothing was written: its copy is not needed.
    if (kept && result.status != ExportResult::Status::kWritten) {
      std::filesystem::remove_all(*kept, ec);
      std::cerr << "sortie export: " << util::QuotedPath(*kept) << " removed again, since "
                << options->dir << " was not replaced\n";
    }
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
