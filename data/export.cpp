#include "data/export.h"

#include <fstream>
#include <set>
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

namespace sortie {

namespace fs = std::filesystem;

namespace {

// A module path names a file inside the export only when every part of it is a plain name.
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

// A name beside `dir` that nothing has yet: ".NAME.TAG-1", ".NAME.TAG-2", ...
fs::path FreeSibling(const fs::path& parent, const fs::path& name, std::string_view tag) {
  for (int n = 1;; ++n) {
    fs::path candidate =
        parent / ("." + name.string() + "." + std::string(tag) + "-" + std::to_string(n));
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
  }
}

std::string Quoted(const fs::path& path) {
  return "'" + path.string() + "'";
}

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

// Writes one JSON file; an error text when that fails.
std::optional<std::string> WriteJson(const fs::path& file, const nlohmann::ordered_json& json) {
  std::string text;
  try {
    Lay(text, json, 0, 0);
    text += "\n";
  } catch (const nlohmann::json::exception&) {
    return "a text of " + file.filename().string() + " is not valid UTF-8";
  }
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) return "cannot create " + Quoted(file.parent_path()) + ": " + ec.message();
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) return "cannot write " + Quoted(file);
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
  if (kind == "ship") return Reload<ShipDefinition>(json, error);
  if (kind == "field") return Reload<FieldDefinition>(json, error);
  if (kind == "game object") return Reload<GameObjectDefinition>(json, error);
  if (kind == "formation") return Reload<FormationModule>(json, error);
  if (kind == "formation set") return Reload<FormationSetModule>(json, error);
  if (kind == "menu") return Reload<MenuDefinition>(json, error);
  if (kind == "advert") return Reload<AdvertSetting>(json, error);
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

ExportResult WriteExport(std::span<const ExportedModule> modules, const fs::path& dir, bool force) {
  using Status = ExportResult::Status;
  const auto refused = [](std::string message) {
    return ExportResult{Status::kRefused, std::move(message)};
  };
  const auto failed = [](std::string message) {
    return ExportResult{Status::kFailed, std::move(message)};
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
    return refused("give the export directory by its name, not " + Quoted(dir));
  }
  const fs::path name = target.filename();
  const fs::path parent = target.has_parent_path() ? target.parent_path() : fs::path(".");

  std::error_code ec;
  const fs::file_status status = fs::status(target, ec);
  const bool exists = fs::exists(status);
  bool replacing = false;
  if (exists) {
    if (!fs::is_directory(status)) return refused(Quoted(target) + " exists and is no directory");
    const bool empty = fs::is_empty(target, ec);
    if (ec) return refused("cannot read " + Quoted(target) + ": " + ec.message());
    if (!empty) {
      if (!force) return refused(Quoted(target) + " is not empty; give --force to replace it");
      if (!fs::is_regular_file(target / kExportIndexName, ec)) {
        return refused(Quoted(target) +
                       " holds files but no earlier export (no index.json); --force replaces "
                       "only an export");
      }
      replacing = true;
    }
  } else if (!fs::is_directory(parent, ec)) {
    return refused("the parent directory " + Quoted(parent) + " does not exist");
  }

  // Write everything into a new directory beside the target.
  fs::path staging;
  for (int attempt = 0; attempt < 100 && staging.empty(); ++attempt) {
    const fs::path candidate = FreeSibling(parent, name, "export");
    if (fs::create_directory(candidate, ec)) staging = candidate;
    if (ec) return refused("cannot create a directory in " + Quoted(parent) + ": " + ec.message());
  }
  if (staging.empty()) return failed("cannot find a free name beside " + Quoted(target));
  const auto discard = [&staging] {
    std::error_code ignored;
    fs::remove_all(staging, ignored);
  };
  if (auto error = WriteTree(modules, staging)) {
    discard();
    return failed(*error);
  }

  // Move it into place. An earlier export is moved aside first and removed once the new one
  // stands where it stood; if that fails it goes back.
  if (!replacing) {
    fs::rename(staging, target, ec);  // also takes the place of an empty directory
    if (ec) {
      discard();
      return failed("cannot move the export to " + Quoted(target) + ": " + ec.message());
    }
    return {};
  }
  const fs::path aside = FreeSibling(parent, name, "replaced");
  fs::rename(target, aside, ec);
  if (ec) {
    discard();
    return failed("cannot move the earlier export aside: " + ec.message());
  }
  fs::rename(staging, target, ec);
  if (ec) {
    const std::string reason = ec.message();
    fs::rename(aside, target, ec);
    discard();
    return failed("cannot move the export to " + Quoted(target) + ": " + reason);
  }
  fs::remove_all(aside, ec);
  if (ec) {
    return {Status::kWritten,
            "the earlier export was left at " + Quoted(aside) + ": " + ec.message()};
  }
  return {};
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

}  // namespace sortie
