// The game's data as files for other tools: every definition module and every mission header
// as one JSON file each, in folders that mirror the module tree (Ship/R_Ship/SHIP0001.json,
// Mission/Mission/backup/Mission0020.json, ...), and index.json listing every file with its
// module path and kind. Each file holds the module's record by the names the module uses
// (data/field_json.h), so it reads back through the record's field table to the same values.
#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/record_fields.h"

namespace sortie {

// One module as it is exported.
struct ExportedModule {
  std::string module;  // its path in the tree: "Ship/R_Ship/SHIP0001"
  std::string kind;    // "ship", "field", "game object", ..., "mission"
  FieldValue value;    // its record
};

// The kind of the mission headers in an export.
inline constexpr std::string_view kMissionKind = "mission";

// Every definition module in the order of the tree (ships, fields, game objects, formations,
// menus, adverts), then every mission module's header.
std::vector<ExportedModule> ModulesToExport();

// Whether a module path names a file below the export directory: parts separated by '/',
// none of them empty, "." or "..".
bool IsPlainModulePath(std::string_view path);

// The file of a module inside the export directory: its path with ".json".
std::string ExportFileName(std::string_view module);
// The index of an export, at the top of its directory.
inline constexpr std::string_view kExportIndexName = "index.json";

struct ExportResult {
  enum class Status {
    kWritten,  // the export is in place; `message` may carry a warning
    kRefused,  // the directory given cannot take the export; nothing was touched
    kFailed,   // writing failed; nothing was left behind and a directory replaced is intact
  };
  Status status = Status::kWritten;
  std::string message;
  // What was done on the way besides the export: staging directories of earlier runs that were
  // stopped, removed.
  std::vector<std::string> notes;
};

// What the caller does about interruptions while an export is made: remove what it has made
// so far, and keep the steps that put it in place from being cut short.
struct ExportHooks {
  // Before the staging directory is made: every file and directory the export makes (files
  // first, then directories deepest first, the staging directory last). Called again with
  // none once they have moved into place or gone.
  std::function<void(std::vector<std::string> files, std::vector<std::string> directories)> staging;
  // With true before the export moves into place, with false once it has and the earlier
  // export is gone.
  std::function<void(bool)> committing;
};

// The staging directory of an export of `dir` made by process `pid`: ".NAME.export-PID" beside
// it, so that the next export of `dir` knows one that a stopped run left behind.
std::filesystem::path StagingDirectory(const std::filesystem::path& dir, long pid);

// Writes `modules` and their index to `dir`. A directory that does not exist is created (its
// parent must exist); an existing empty directory takes the export; an existing non-empty one
// is refused unless `force` is given, and even then only when it holds an earlier export (an
// index.json at its top), so that a mistyped name never deletes someone's files. A directory
// this process may not write (or an earlier export with a directory it may not write) is
// refused too. The files are written into a staging directory beside `dir` and moved into
// place once all of them are written; with `force` the earlier export is swapped out only
// then and removed. The new directory takes the permissions of the one it replaces. On any
// failure the staging directory is removed and whatever was at `dir` stays as it was. A
// staging directory of `dir` whose process has ended is removed first (a note says so); an
// earlier export that such a run had set aside while `dir` is missing is put back (a note says
// so), and is then replaced or refused as an earlier export at `dir` is.
ExportResult WriteExport(std::span<const ExportedModule> modules, const std::filesystem::path& dir,
                         bool force, const ExportHooks& hooks = {});

// What an export of `modules` would replace in the earlier export at `dir`: the files whose
// bytes differ from what it writes (edited since) and the files it does not write (added), by
// their paths inside `dir`.
struct ExportChanges {
  std::vector<std::string> edited;
  std::vector<std::string> extra;
  bool Empty() const { return edited.empty() && extra.empty(); }
};
ExportChanges CompareExport(std::span<const ExportedModule> modules,
                            const std::filesystem::path& dir);

// Where `sortie export --force` keeps a copy of an export it replaces: the first free name of
// DIR.before-export, DIR.before-export-2, ... beside it.
std::filesystem::path KeptCopyName(const std::filesystem::path& dir);
// Copies the tree at `dir` to `copy`; an error text (and no copy) when that fails.
std::optional<std::string> KeepCopy(const std::filesystem::path& dir,
                                    const std::filesystem::path& copy);

// Reads an exported record back through the field table of its kind's record type and gives
// the record's values; none for a kind that is not exported or JSON that does not fit the
// record.
std::optional<FieldValue> ReloadExported(std::string_view kind, const nlohmann::ordered_json& json);
// The same, saying in `error` why a record does not read back, by module and key:
// "Ship/R_Ship/SHIP0001: sheild is no field of this record".
std::optional<FieldValue> ReloadExported(std::string_view module, std::string_view kind,
                                         const nlohmann::ordered_json& json, std::string& error);

}  // namespace sortie
