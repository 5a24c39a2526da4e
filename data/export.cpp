#include "data/export.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <system_error>

#include "data/definition_registry.h"
#include "data/field_json.h"
#include "host/advert_setting.h"
#include "host/field_definition.h"
#include "host/formation.h"
#include "host/game_object_definition.h"
#include "host/menu_definition.h"
#include "host/mission_definition.h"
#include "host/module_tree.h"
#include "host/ship_definition.h"
#include "util/process.h"
#include "util/quoting.h"
#include "util/write_all.h"

namespace sortie {

namespace fs = std::filesystem;

namespace {

// A module path names a file inside the export only when every part of it is a plain name.

constexpr std::size_t kLineWidth = 100;

// JSON laid out for people: records one member a line, but a small record of plain values on
// one line while it fits; lists of numbers and names on one line while they fit, else packed
// line by line; a list of lists (a formation's slot rows) one inner list a line. Throws on a
// text that is not UTF-8.
void Lay(std::string& out, const nlohmann::ordered_json& json, std::size_t indent,
         std::size_t column) {
  const std::string pad(indent, ' ');
  const std::string inner(indent + 2, ' ');
  if (json.is_object()) {
    if (json.empty()) {
      out += "{}";
      return;
    }
    // A small record of numbers and texts (a colour, an index entry) on one line if it fits.
    std::string line;
    for (const auto& [key, value] : json.items()) {
      if (value.is_structured()) {
        line.clear();
        break;
      }
      line +=
          (line.empty() ? "{" : ", ") + nlohmann::ordered_json(key).dump() + ": " + value.dump();
    }
    if (!line.empty() && column + line.size() + 1 <= kLineWidth) {
      out += line + "}";
      return;
    }
    out += "{\n";
    bool first = true;
    for (const auto& [key, value] : json.items()) {
      if (!first) out += ",\n";
      first = false;
      const std::string name = nlohmann::ordered_json(key).dump() + ": ";
      out += inner + name;
      Lay(out, value, indent + 2, indent + 2 + name.size());
    }
    out += "\n" + pad + "}";
    return;
  }
  if (!json.is_array()) {
    out += json.dump();
    return;
  }
  if (json.empty()) {
    out += "[]";
    return;
  }
  bool scalars = true;
  std::vector<std::string> items;
  for (const auto& item : json) {
    scalars = scalars && !item.is_structured();
    if (scalars) items.push_back(item.dump());
  }
  if (scalars) {
    std::size_t length = 2;
    for (const std::string& item : items)
      length += item.size() + 2;
    if (column + length <= kLineWidth) {
      out += "[";
      for (std::size_t i = 0; i < items.size(); ++i)
        out += (i == 0 ? "" : ", ") + items[i];
      out += "]";
      return;
    }
    out += "[\n" + inner;
    std::size_t lineColumn = inner.size();
    for (std::size_t i = 0; i < items.size(); ++i) {
      const bool last = i + 1 == items.size();
      const std::size_t width = items[i].size() + (last ? 0 : 1);
      if (lineColumn > inner.size() && lineColumn + 1 + width > kLineWidth) {
        out += "\n" + inner;
        lineColumn = inner.size();
      } else if (lineColumn > inner.size()) {
        out += " ";
        ++lineColumn;
      }
      out += items[i] + (last ? "" : ",");
      lineColumn += width;
    }
    out += "\n" + pad + "]";
    return;
  }
  out += "[\n";
  bool first = true;
  for (const auto& item : json) {
    if (!first) out += ",\n";
    first = false;
    out += inner;
    Lay(out, item, indent + 2, indent + 2);
  }
  out += "\n" + pad + "]";
}

// The text of one JSON file as the export writes it; none when a text in it is not UTF-8.
std::optional<std::string> JsonText(const nlohmann::ordered_json& json) {
  std::string text;
  try {
    Lay(text, json, 0, 0);
    text += "\n";
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
  return text;
}

// The index of an export of `modules`.
nlohmann::ordered_json IndexOf(std::span<const ExportedModule> modules) {
  auto index = nlohmann::ordered_json::array();
  for (const ExportedModule& module : modules) {
    index.push_back({{"module", module.module},
                     {"kind", module.kind},
                     {"file", ExportFileName(module.module)}});
  }
  return {{"modules", std::move(index)}};
}

// Writes one JSON file; an error text when that fails.
std::optional<std::string> WriteJson(const fs::path& file, const nlohmann::ordered_json& json) {
  const std::optional<std::string> laid = JsonText(json);
  if (!laid) return "a text of " + file.filename().string() + " is not valid UTF-8";
  const std::string& text = *laid;
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) return "cannot create " + util::QuotedPath(file.parent_path()) + ": " + ec.message();
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return "cannot write " + util::QuotedPath(file) + ": " + std::strerror(errno);
  int error = util::WriteAll(fd, text.data(), text.size());
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  if (error != 0) return "cannot write " + util::QuotedPath(file) + ": " + std::strerror(error);
  return std::nullopt;
}

// Every path that WriteTree makes below `root`: the files, then the directories deepest first,
// `root` last.
std::pair<std::vector<std::string>, std::vector<std::string>> TreePaths(
    std::span<const ExportedModule> modules, const fs::path& root) {
  std::vector<std::string> files;
  std::set<fs::path> folders;
  const auto add = [&](const fs::path& file) {
    files.push_back(file.string());
    for (fs::path folder = file.parent_path(); folder != root && folder.has_relative_path();
         folder = folder.parent_path()) {
      folders.insert(folder);
    }
  };
  for (const ExportedModule& module : modules)
    add(root / ExportFileName(module.module));
  add(root / kExportIndexName);
  std::vector<fs::path> deepest(folders.begin(), folders.end());
  std::stable_sort(deepest.begin(), deepest.end(), [](const fs::path& a, const fs::path& b) {
    return std::distance(a.begin(), a.end()) > std::distance(b.begin(), b.end());
  });
  std::vector<std::string> directories;
  for (const fs::path& folder : deepest)
    directories.push_back(folder.string());
  directories.push_back(root.string());
  return {std::move(files), std::move(directories)};
}

// The process whose staging directory `entry` is, for a target named `name`: its number, or
// -1 when the entry is no such directory.
long StagingProcess(const std::string& entry, const std::string& name, std::string_view tag) {
  const std::string prefix = "." + name + "." + std::string(tag) + "-";
  if (!entry.starts_with(prefix) || entry.size() == prefix.size()) return -1;
  const std::string digits = entry.substr(prefix.size());
  if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stol(digits);
}

// Whether what process `pid` left is still being written. A leftover named after this
// process's own number is stale: this run has made none yet, so an earlier process of the same
// number left it.
bool StillStaging(long pid) {
  return pid != ::getpid() && util::Running(pid);
}

// Removes (or, for an earlier export left aside with the target missing, puts back) what
// stopped exports of `target` left beside it; notes what was done.
void RemoveStale(const fs::path& parent, const fs::path& target, std::vector<std::string>& notes) {
  const std::string name = target.filename().string();
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(parent, ec)) {
    const std::string entryName = entry.path().filename().string();
    const long staged = StagingProcess(entryName, name, "export");
    const long aside = StagingProcess(entryName, name, "replaced");
    const long pid = std::max(staged, aside);
    if (pid < 0 || StillStaging(pid) || !entry.is_directory(ec) || entry.is_symlink(ec)) continue;
    const fs::path path = target.has_parent_path() ? parent / entryName : fs::path(entryName);
    if (aside >= 0 && !fs::exists(fs::symlink_status(target, ec))) {
      fs::rename(path, target, ec);
      if (!ec) {
        notes.push_back("put back the earlier export " + util::QuotedPath(target) + " from " +
                        util::QuotedPath(path) + ", left by an export that was stopped (process " +
                        std::to_string(pid) + ")");
        continue;
      }
    }
    fs::remove_all(path, ec);
    notes.push_back((ec ? "could not remove " : "removed ") + util::QuotedPath(path) +
                    ", left by an export that was stopped (process " + std::to_string(pid) + ")" +
                    (ec ? ": " + ec.message() : std::string()));
  }
}

// The first directory of the tree at `root` (itself included) that this process may not
// change, with the reason.
std::optional<std::string> Unwritable(const fs::path& root) {
  const auto check = [](const fs::path& folder) -> std::optional<std::string> {
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
      return util::QuotedPath(folder) + " is not writable: " + std::strerror(errno);
    }
    return std::nullopt;
  };
  if (auto problem = check(root)) return problem;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    if (it->is_directory(ec) && !it->is_symlink(ec)) {
      if (auto problem = check(it->path())) return problem;
    }
  }
  if (ec) return "cannot read " + util::QuotedPath(root) + ": " + ec.message();
  return std::nullopt;
}

// Every file of the export into `root`, the index last.
std::optional<std::string> WriteTree(std::span<const ExportedModule> modules,
                                     const fs::path& root) {
  auto index = nlohmann::ordered_json::array();
  for (const ExportedModule& module : modules) {
    const std::string file = ExportFileName(module.module);
    if (auto error = WriteJson(root / file, ToJson(module.value))) return error;
    index.push_back({{"module", module.module}, {"kind", module.kind}, {"file", file}});
  }
  return WriteJson(root / kExportIndexName, {{"modules", std::move(index)}});
}

template <FieldRecord R>
std::optional<FieldValue> Reload(const nlohmann::ordered_json& json, FieldReadError* error) {
  R record{};
  if (!RecordFromJson(json, record, error)) return std::nullopt;
  return ToFieldValue(record);
}

std::optional<FieldValue> ReloadKind(std::string_view kind, const nlohmann::ordered_json& json,
                                     FieldReadError* error) {
#define SORTIE_DEFINITION_KIND(Name, Record, Modules, Member) \
  if (kind == Name) return Reload<Record>(json, error);
#include "data/definition_kinds.def"
  if (kind == kMissionKind) return Reload<MissionDefinition>(json, error);
  if (error != nullptr)
    *error = {{}, "is of the kind \"" + std::string(kind) + "\", which is not exported"};
  return std::nullopt;
}

}  // namespace

std::vector<ExportedModule> ModulesToExport() {
  std::vector<ExportedModule> modules;
  for (const DefinitionEntry& entry : DefinitionModules()) {
    modules.push_back({std::string(entry.path), std::string(entry.kind), entry.value()});
  }
  for (const MissionModuleEntry& entry : MissionModules()) {
    modules.push_back(
        {std::string(entry.path), std::string(kMissionKind), ToFieldValue(entry.header())});
  }
  return modules;
}

std::string ExportFileName(std::string_view module) {
  return std::string(module) + ".json";
}

ExportResult WriteExport(std::span<const ExportedModule> modules, const fs::path& dir, bool force,
                         const ExportHooks& hooks) {
  using Status = ExportResult::Status;
  const auto refused = [](std::string message) {
    return ExportResult{Status::kRefused, std::move(message), {}};
  };
  const auto failed = [](std::string message) {
    return ExportResult{Status::kFailed, std::move(message) + "; nothing was written", {}};
  };

  // The module paths must name distinct files below the directory, apart from the index.
  std::set<std::string> files;
  for (const ExportedModule& module : modules) {
    if (!IsPlainModulePath(module.module)) {
      return failed("module path '" + module.module + "' does not name a file in the export");
    }
    const std::string file = ExportFileName(module.module);
    if (file == kExportIndexName || !files.insert(file).second) {
      return failed("two modules would both be written to " + file);
    }
  }

  // "out/" is the directory "out"; "." and ".." name no directory that could be replaced.
  fs::path target = dir;
  if (!target.has_filename()) target = target.parent_path();
  if (target.empty() || target.filename() == "." || target.filename() == "..") {
    return refused("give the export directory by its name, not " + util::QuotedPath(dir));
  }
  std::error_code ec;
  // A symbolic link stays: the directory it names is the one replaced.
  if (fs::is_symlink(fs::symlink_status(target, ec))) {
    const fs::path resolved = fs::weakly_canonical(target, ec);
    if (ec) return refused("cannot follow " + util::QuotedPath(target) + ": " + ec.message());
    target = resolved;
  }
  const fs::path name = target.filename();
  const fs::path parent = target.has_parent_path() ? target.parent_path() : fs::path(".");

  struct stat existing {};
  bool exists = ::stat(target.c_str(), &existing) == 0;
  bool replacing = false;
  if (exists) {
    if (!S_ISDIR(existing.st_mode))
      return refused(util::QuotedPath(target) + " exists and is no directory");
    const bool empty = fs::is_empty(target, ec);
    if (ec) return refused("cannot read " + util::QuotedPath(target) + ": " + ec.message());
    if (!empty) {
      if (!force)
        return refused(util::QuotedPath(target) + " is not empty; give --force to replace it");
      if (!fs::is_regular_file(target / kExportIndexName, ec)) {
        return refused(util::QuotedPath(target) +
                       " holds files but no earlier export (no index.json); --force replaces "
                       "only an export");
      }
      replacing = true;
    }
    // What this process may not change, it does not replace either.
    if (auto problem = Unwritable(target)) {
      return refused((replacing ? "cannot replace the earlier export: " : "") + *problem);
    }
  } else if (!fs::is_directory(parent, ec)) {
    return refused("the parent directory " + util::QuotedPath(parent) + " does not exist");
  }

  ExportResult result;
  RemoveStale(parent, target, result.notes);
  // An earlier export put back where there was none is replaced (with --force) or refuses the
  // run, as if it had been there all along; the note says it is back.
  if (!exists && ::stat(target.c_str(), &existing) == 0) {
    exists = true;
    replacing = !fs::is_empty(target, ec);
    std::optional<std::string> problem;
    if (replacing && !force) {
      problem = util::QuotedPath(target) + " is not empty; give --force to replace it";
    } else if (replacing && !fs::is_regular_file(target / kExportIndexName, ec)) {
      problem = util::QuotedPath(target) +
                " holds files but no earlier export (no index.json); --force "
                "replaces only an export";
    } else if (auto unwritable = Unwritable(target)) {
      problem = (replacing ? "cannot replace the earlier export: " : "") + *unwritable;
    }
    if (problem) {
      result.status = Status::kRefused;
      result.message = std::move(*problem);
      return result;
    }
  }
  const auto failedWith = [&result](std::string message) {
    result.status = Status::kFailed;
    result.message = std::move(message) + "; nothing was written";
    return result;
  };

  // Write everything into a new directory beside the target, each path known beforehand so
  // that an interruption can remove them.
  const fs::path staging = StagingDirectory(target, ::getpid());
  auto [made, madeFolders] = TreePaths(modules, staging);
  if (hooks.staging) hooks.staging(std::move(made), std::move(madeFolders));
  const auto discard = [&] {
    fs::remove_all(staging, ec);
    if (hooks.staging) hooks.staging({}, {});
  };
  if (!fs::create_directory(staging, ec) || ec) {
    const std::string reason = ec ? ec.message() : "it exists";
    if (hooks.staging) hooks.staging({}, {});
    result.status = Status::kRefused;
    result.message = "cannot create " + util::QuotedPath(staging) + ": " + reason;
    return result;
  }
  if (auto error = WriteTree(modules, staging)) {
    discard();
    return failedWith(*error);
  }
  if (exists) {
    // The new directory keeps the permissions and the owner of the one it replaces.
    ::chmod(staging.c_str(), existing.st_mode & 07777);
    if (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) {
      [[maybe_unused]] const int ignored =
          ::chown(staging.c_str(), existing.st_uid, existing.st_gid);
    }
  }

  // Move it into place: over the target when there is none or it is empty; in exchange for an
  // earlier export, which then goes.
  if (hooks.committing) hooks.committing(true);
  const auto done = [&] {
    if (hooks.staging) hooks.staging({}, {});
    if (hooks.committing) hooks.committing(false);
  };
  if (!replacing) {
    fs::rename(staging, target, ec);
    if (ec) {
      const std::string reason = ec.message();  // discard() reuses `ec`
      discard();
      done();
      return failedWith("cannot move the export to " + util::QuotedPath(target) + ": " + reason);
    }
    done();
    return result;
  }
  fs::path old = staging;
#ifdef RENAME_EXCHANGE
  const bool swapped =
      ::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0;
#else
  const bool swapped = false;  // a C library without the swap (WebAssembly's): as below
#endif
  if (!swapped) {
    // A file system that cannot swap: the earlier export goes aside, the new one takes its
    // place, and if that fails the earlier one comes back.
    old = StagingDirectory(target, ::getpid());
    old.replace_filename("." + name.string() + ".replaced-" + std::to_string(::getpid()));
    fs::rename(target, old, ec);
    if (ec) {
      discard();
      done();
      return failedWith("cannot move the earlier export aside: " + ec.message());
    }
    fs::rename(staging, target, ec);
    if (ec) {
      const std::string reason = ec.message();
      fs::rename(old, target, ec);
      discard();
      done();
      return failedWith("cannot move the export to " + util::QuotedPath(target) + ": " + reason);
    }
  }
  fs::remove_all(old, ec);
  done();
  if (ec) {
    result.status = Status::kFailed;
    result.message = "the export is in place, but the earlier one is left at " +
                     util::QuotedPath(old) + ": " + ec.message();
  }
  return result;
}

fs::path StagingDirectory(const fs::path& dir, long pid) {
  const fs::path name = "." + dir.filename().string() + ".export-" + std::to_string(pid);
  return dir.has_parent_path() ? dir.parent_path() / name : name;
}

std::optional<FieldValue> ReloadExported(std::string_view kind,
                                         const nlohmann::ordered_json& json) {
  return ReloadKind(kind, json, nullptr);
}

std::optional<FieldValue> ReloadExported(std::string_view module, std::string_view kind,
                                         const nlohmann::ordered_json& json, std::string& error) {
  FieldReadError misfit;
  std::optional<FieldValue> value = ReloadKind(kind, json, &misfit);
  if (!value) error = std::string(module) + ": " + misfit.Text();
  return value;
}

bool IsPlainModulePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string_view::npos ||
        part.find('\0') != std::string_view::npos) {
      return false;
    }
    start = end + 1;
  }
  return true;
}

ExportChanges CompareExport(std::span<const ExportedModule> modules, const fs::path& dir) {
  std::map<std::string, std::string> written;  // path inside dir -> the text written there
  for (const ExportedModule& module : modules) {
    written[ExportFileName(module.module)] = JsonText(ToJson(module.value)).value_or("");
  }
  written[std::string(kExportIndexName)] = JsonText(IndexOf(modules)).value_or("");
  ExportChanges changes;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, fs::directory_options::none, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_directory(ec)) continue;
    const std::string name = it->path().lexically_relative(dir).generic_string();
    const auto found = written.find(name);
    if (found == written.end()) {
      changes.extra.push_back(name);
      continue;
    }
    std::ifstream in(it->path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in || text.str() != found->second) changes.edited.push_back(name);
  }
  std::sort(changes.edited.begin(), changes.edited.end());
  std::sort(changes.extra.begin(), changes.extra.end());
  return changes;
}

fs::path KeptCopyName(const fs::path& dir) {
  const fs::path plain = dir.has_filename() ? dir : dir.parent_path();
  std::error_code ec;
  for (int n = 1;; ++n) {
    fs::path name = plain;
    name += n == 1 ? std::string(".before-export") : ".before-export-" + std::to_string(n);
    if (!fs::exists(fs::symlink_status(name, ec))) return name;
  }
}

std::optional<std::string> KeepCopy(const fs::path& dir, const fs::path& copy) {
  std::error_code ec;
  fs::copy(dir, copy, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
  if (!ec) return std::nullopt;
  std::error_code ignored;
  fs::remove_all(copy, ignored);
  return "cannot keep a copy of " + util::QuotedPath(dir) + " in " + util::QuotedPath(copy) + ": " +
         ec.message();
}

}  // namespace sortie
