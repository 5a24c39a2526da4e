/*
 * Turns an export directory back into checkable records. ReadExportedDefinitions first validates
 * the index as a whole, and a fault there ends the read with an error text and read left false. It
 * then walks the entries one by one; a module that cannot be read becomes a finding and the walk
 * goes on, so one bad file does not hide the others. The kind of an entry picks the record type,
 * and Take either hands the parsed record to a lambda that stores it or records the misfit. Ships
 * and missions also consult the built-in module tables for facts that the JSON does not supply.
 */
#include "data/export_check.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <span>
#include <sstream>
#include <string_view>

#include "data/export.h"
#include "data/field_json.h"
#include "host/module_tree.h"
#include "host/ship_definition.h"

namespace sortie {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// A JSON library message without its own prefix: "parse error at line 3, column 5: ...".
std::string JsonMessage(const std::exception& error) {
  std::string text = error.what();
  if (text.starts_with("[json.exception.")) {
    if (const std::size_t end = text.find("] "); end != std::string::npos) text.erase(0, end + 2);
  }
  return text;
}

// An empty file counts as read and gives an empty text, because only a bad stream is a failure;
// the JSON parser then rejects it with its own message.
bool ReadText(const fs::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return false;
  text = std::move(buffer).str();
  return true;
}

// Reads `json` into a record of type R and hands it to `keep`, or adds why it does not fit.
template <class R, class Keep>
void Take(const std::string& module, const Json& json, std::vector<Finding>& findings,
          const Keep& keep) {
  R record{};
  FieldReadError misfit;
  // A misfit yields one finding and drops the record, so `keep` never sees a half-filled one.
  if (!RecordFromJson(json, record, &misfit)) {
    findings.push_back({module, misfit.key, misfit.message});
    return;
  }
  keep(std::move(record));
}

// The module of the tree at exactly this path, or null.
template <class Entry>
const Entry* Shipped(std::span<const Entry> entries, std::string_view path) {
  // The comparison is exact, so a path that differs only in case counts as the designer's own
  // module. The pointer refers to the table's entry, not to a copy.
  for (const Entry& entry : entries) {
    if (entry.path == path) return &entry;
  }
  return nullptr;
}

}  // namespace

ExportedDefinitions ReadExportedDefinitions(const fs::path& dir) {
  ExportedDefinitions out;
  const fs::path indexFile = dir / kExportIndexName;
  std::error_code ec;
  // The overloads that take `ec` return false on an error instead of throwing, so a directory that
  // cannot be examined ends in the same message as an absent one.
  if (!fs::is_directory(dir, ec)) {
    out.error = Quoted(dir) + " is no directory; make an export with sortie export " + dir.string();
    return out;
  }
  std::string text;
  if (!fs::is_regular_file(indexFile, ec) || !ReadText(indexFile, text)) {
    out.error = Quoted(dir) + " holds no export (no readable " + std::string(kExportIndexName) +
                "); make one with sortie export " + dir.string();
    return out;
  }
  Json index;
  try {
    index = Json::parse(text);
  } catch (const Json::exception& error) {
    out.error = Quoted(indexFile) + " is not JSON: " + JsonMessage(error);
    return out;
  }
  const auto shape = [&] {
    out.error = Quoted(indexFile) +
                " is no export's index: it takes {\"modules\": [{\"module\": ..., \"kind\": "
                "..., \"file\": ...}, ...]}";
    return out;
  };
  // The order matters: contains must come before the lookup, since operator[] on a non-const JSON
  // object would insert the missing key.
  if (!index.is_object() || !index.contains("modules") || !index["modules"].is_array()) {
    return shape();
  }

  // Module paths are resolved against define and the tree as it ships.
  const auto members = [](Family family) {
    const std::span<const NamedValue> values = FamilyMembers(family);
    return std::vector<NamedValue>(values.begin(), values.end());
  };
  DefinitionData& data = out.data;
  data.shipIds = members(Family::ShipId);
  data.fieldIds = members(Family::FieldId);
  data.objectIds = members(Family::GameObjectId);
  data.screenStates = members(Family::ScreenState);

  std::set<std::string> seen;
  for (const Json& entry : index["modules"]) {
    if (!entry.is_object() || !entry.contains("module") || !entry["module"].is_string() ||
        !entry.contains("kind") || !entry["kind"].is_string()) {
      return shape();
    }
    const std::string module = entry["module"].get<std::string>();
    const std::string kind = entry["kind"].get<std::string>();
    // Tested before any file name is built from the path. A bad path ends the whole read rather
    // than becoming a finding.
    if (!IsPlainModulePath(module)) {
      out.error = Quoted(indexFile) + " names the module '" + module +
                  "', which is no path inside the export";
      return out;
    }
    std::vector<Finding>& findings = out.findings;
    // Counted before the duplicate test, so a module listed twice adds 2 here but gives at most
    // one record, plus a finding.
    ++out.modules;
    if (!seen.insert(module).second) {
      findings.push_back({module, "", "is listed twice in " + std::string(kExportIndexName)});
      continue;
    }
    const std::string file = ExportFileName(module);
    std::string content;
    if (!fs::is_regular_file(dir / file, ec) || !ReadText(dir / file, content)) {
      findings.push_back(
          {module, "", "is in " + std::string(kExportIndexName) + ", but " + file + " is missing"});
      continue;
    }
    Json json;
    try {
      json = Json::parse(content);
    } catch (const Json::exception& error) {
      findings.push_back({module, "", file + " is not JSON: " + JsonMessage(error)});
      continue;
    }
    if (kind == "ship") {
      const ShipModuleEntry* shipped = Shipped(ShipModules(), module);
      // A module that is not in the tree takes the number in its name, or 0 when ModuleNumber
      // finds none.
      const int shipId = shipped != nullptr ? shipped->shipId : ModuleNumber(module).value_or(0);
      // Take calls the lambda before it returns, so capturing the loop's locals by reference is
      // sound.
      Take<ShipDefinition>(module, json, findings, [&](ShipDefinition&& record) {
        data.ships.push_back({module, shipId, std::move(record)});
      });
    } else if (kind == "field") {
      Take<FieldDefinition>(module, json, findings, [&](FieldDefinition&& record) {
        data.fields.push_back({module, std::move(record)});
      });
    } else if (kind == "game object") {
      Take<GameObjectDefinition>(module, json, findings, [&](GameObjectDefinition&& record) {
        data.objects.push_back({module, std::move(record)});
      });
    } else if (kind == "formation") {
      Take<FormationModule>(module, json, findings, [&](FormationModule&& record) {
        data.formations.push_back({module, std::move(record)});
      });
    } else if (kind == "formation set") {
      Take<FormationSetModule>(module, json, findings, [&](FormationSetModule&& record) {
        data.formationSets.push_back({module, std::move(record)});
      });
    } else if (kind == "menu") {
      Take<MenuDefinition>(module, json, findings, [&](MenuDefinition&& record) {
        data.menus.push_back({module, std::move(record)});
      });
    } else if (kind == "advert") {
      Take<AdvertSetting>(module, json, findings, [&](AdvertSetting&& record) {
        data.adverts.push_back({module, std::move(record)});
      });
    } else if (kind == kMissionKind) {
      const MissionModuleEntry* shipped = Shipped(MissionModules(), module);
      const bool listed = shipped == nullptr || shipped->listed;
      Take<MissionDefinition>(module, json, findings, [&](MissionDefinition&& record) {
        data.missions.push_back({module, std::move(record), listed});
      });
    } else {
      // Reached only after the file was found and parsed, so a missing file of an unknown kind is
      // reported as missing, not as unknown.
      findings.push_back({module, "", "is of the kind \"" + kind + "\", which is not exported"});
    }
  }
  // Set even when there are findings: it says that the index was walked to its end, not that every
  // module fitted.
  out.read = true;
  return out;
}

}  // namespace sortie
