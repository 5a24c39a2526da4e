#include "data/export_check.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string_view>

#include "data/export.h"
#include "data/field_json.h"
#include "host/advert_setting.h"
#include "host/field_definition.h"
#include "host/formation.h"
#include "host/game_object_definition.h"
#include "host/menu_definition.h"
#include "host/module_tree.h"
#include "host/ship_definition.h"
#include "util/quoting.h"

namespace sortie {

std::optional<std::size_t> FirstNonUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    std::size_t length = byte < 0x80             ? 1
                         : (byte & 0xe0) == 0xc0 ? 2
                         : (byte & 0xf0) == 0xe0 ? 3
                         : (byte & 0xf8) == 0xf0 ? 4
                                                 : 0;
    if (length == 0 || i + length > text.size()) return i;
    char32_t code = length == 1 ? byte : byte & (0x7f >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xc0) != 0x80) return i;
      code = (code << 6) | (next & 0x3f);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
      return i;
    }
    i += length;
  }
  return std::nullopt;
}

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

// Reads `json` into a record of type R field by field and hands it to `keep`: a field that does
// not fit is one finding, and the rest of the record is still read (and checked), the field
// taking the value of the module of the tree (`shipped`, when there is one) so that one
// mistake does not show up again as other modules' findings. A key that is no field is one
// finding, with the nearest field's name when it looks misspelt.
//
// `json` is null for a file that could not be read (a finding already says why): the module of
// the tree stands in for it, so that the other modules are checked as if it were there.
template <class R, class Keep>
void Take(const std::string& module, const std::string& file, const Json* json,
          std::vector<Finding>& findings, const R* shipped, const Keep& keep) {
  if (json == nullptr) {
    if (shipped != nullptr) keep(R(*shipped));
    return;
  }
  const FieldValue value = FromJson(*json);
  const bool emptyObject = value.kind == FieldValue::Kind::Map && value.entries.empty();
  if (value.kind != FieldValue::Kind::Record && !emptyObject) {
    findings.push_back({module, "", file + " holds no record (an object of fields)"});
    return;
  }
  const auto table = FieldsOf(static_cast<const R*>(nullptr));
  std::vector<std::string_view> names;
  for (const RecordField<R>& field : table)
    names.push_back(field.name);
  // A misspelt key leaves its field out: that field keeps the tree's value rather than give a
  // second finding of its own.
  std::set<std::string_view> misspelt;
  for (const FieldMember& member : value.fields) {
    if (std::find(names.begin(), names.end(), member.name) == names.end()) {
      findings.push_back({module, member.name,
                          "is no field of this record" + NearestNameHint(member.name, names)});
      if (const auto meant = MisspeltName(member.name, names)) misspelt.insert(*meant);
    }
  }
  R record{};
  if (shipped != nullptr) {
    for (const RecordField<R>& field : table) {
      if (misspelt.contains(field.name) && value.Find(field.name) == nullptr) {
        field.set(record, field.get(*shipped), nullptr);
      }
    }
  }
  for (const RecordField<R>& field : table) {
    const FieldValue* given = value.Find(field.name);
    if (given == nullptr) continue;
    FieldReadError misfit;
    const std::string outside = NameOutsideFamily(*given, field.family);
    if (outside.empty() && field.set(record, *given, &misfit)) continue;
    if (!outside.empty()) misfit = {{}, outside};
    if (misfit.key.empty()) misfit.message += FamilyNamesHint(*given, field.family);
    const bool index = !misfit.key.empty() && misfit.key.front() == '[';
    const std::string key = misfit.key.empty()
                                ? std::string(field.name)
                                : std::string(field.name) + (index ? "" : ".") + misfit.key;
    findings.push_back({module, key, misfit.message});
    if (shipped != nullptr) field.set(record, field.get(*shipped), nullptr);
  }
  keep(std::move(record));
}

// "is not UTF-8: byte 0x82 at offset 1234 (line 12); save it as UTF-8".
std::string NotUtf8(std::string_view text, std::size_t offset) {
  const long line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n');
  char byte[8];
  std::snprintf(byte, sizeof byte, "0x%02x", static_cast<unsigned char>(text[offset]));
  return std::string("is not UTF-8: byte ") + byte + " at offset " + std::to_string(offset) +
         " (line " + std::to_string(line) + "); save it as UTF-8";
}

// Parses the JSON text (throwing as the parser does) and puts in `twice` the keys given twice
// in one object, each by its place in the record ("shield", "BatteryPoint[1].x"); the parser
// keeps only the last of them.
Json ParseNoting(const std::string& text, std::vector<std::string>& twice) {
  struct Level {
    bool object = false;
    std::set<std::string> keys;
    std::string key;        // the key of the value being read, in an object
    std::size_t index = 0;  // the item being read, in a list
  };
  std::vector<Level> levels;
  const auto place = [&levels](const std::string& last) {
    std::string path;
    for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
      const Level& level = levels[i];
      // Members keyed by number (indexed records, tables by value) are written as indices.
      const bool number =
          !level.key.empty() && level.key.find_first_not_of("0123456789") == std::string::npos;
      const std::string part = !level.object ? "[" + std::to_string(level.index) + "]"
                               : number      ? "[" + level.key + "]"
                                             : level.key;
      path += path.empty() || part.front() == '[' ? part : "." + part;
    }
    return path.empty() ? last : path + "." + last;
  };
  const auto itemDone = [&levels] {
    if (!levels.empty() && !levels.back().object) ++levels.back().index;
  };
  using Event = Json::parse_event_t;
  Json::parser_callback_t callback = [&](int, Event event, Json& parsed) {
    switch (event) {
      case Event::object_start:
      case Event::array_start:
        levels.push_back({event == Event::object_start, {}, {}, 0});
        break;
      case Event::key: {
        Level& level = levels.back();
        level.key = parsed.get<std::string>();
        if (!level.keys.insert(level.key).second) twice.push_back(place(level.key));
        break;
      }
      case Event::object_end:
      case Event::array_end:
        levels.pop_back();
        itemDone();
        break;
      case Event::value:
        itemDone();
        break;
    }
    return true;
  };
  return Json::parse(text, callback);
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

// The record of the definition module of the tree at this path, or null.
template <class Entry>
auto ShippedRecord(std::span<const Entry> entries, std::string_view path)
    -> decltype(&entries.front().definition()) {
  const Entry* entry = Shipped(entries, path);
  return entry != nullptr ? &entry->definition() : nullptr;
}

}  // namespace

ExportedDefinitions ReadExportedDefinitions(const fs::path& dir) {
  ExportedDefinitions out;
  const fs::path indexFile = dir / kExportIndexName;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    out.error = util::QuotedPath(dir) + " is no directory; make an export with sortie export " +
                dir.string();
    return out;
  }
  std::string text;
  if (!fs::is_regular_file(indexFile, ec) || !ReadText(indexFile, text)) {
    out.error = util::QuotedPath(dir) + " holds no export (no readable " +
                std::string(kExportIndexName) + "); make one with sortie export " + dir.string();
    return out;
  }
  if (const auto offset = FirstNonUtf8(text)) {
    out.error = util::QuotedPath(indexFile) + " " + NotUtf8(text, *offset);
    return out;
  }
  Json index;
  try {
    index = Json::parse(text);
  } catch (const Json::exception& error) {
    out.error = util::QuotedPath(indexFile) + " is not JSON: " + JsonMessage(error);
    return out;
  }
  const auto shape = [&] {
    out.error = util::QuotedPath(indexFile) +
                " is no export's index: it takes {\"modules\": [{\"module\": ..., \"kind\": "
                "..., \"file\": ...}, ...]}";
    return out;
  };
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
    if (!IsPlainModulePath(module)) {
      out.error = util::QuotedPath(indexFile) + " names the module '" + module +
                  "', which is no path inside the export";
      return out;
    }
    std::vector<Finding>& findings = out.findings;
    ++out.modules;
    if (!seen.insert(module).second) {
      findings.push_back({module, "", "is listed twice in " + std::string(kExportIndexName)});
      continue;
    }
    const std::string file = ExportFileName(module);
    // The file's record, or none when it cannot be read (a finding says why).
    std::optional<Json> read;
    std::vector<std::string> twice;  // keys given twice
    std::string content;
    if (!fs::is_regular_file(dir / file, ec) || !ReadText(dir / file, content)) {
      findings.push_back(
          {module, "", "is in " + std::string(kExportIndexName) + ", but " + file + " is missing"});
    } else if (const auto offset = FirstNonUtf8(content)) {
      findings.push_back({module, "", file + " " + NotUtf8(content, *offset)});
    } else {
      try {
        read = ParseNoting(content, twice);
      } catch (const Json::exception& error) {
        findings.push_back({module, "", file + " is not JSON: " + JsonMessage(error)});
      }
    }
    if (read) {
      for (const std::string& key : twice) {
        findings.push_back({module, key,
                            "is given twice in " + file +
                                "; only the last would count, so keep the one you mean"});
      }
    }
    const Json* json = read ? &*read : nullptr;
    if (kind == "ship") {
      const ShipModuleEntry* shipped = Shipped(ShipModules(), module);
      const int shipId = shipped != nullptr ? shipped->shipId : ModuleNumber(module).value_or(0);
      Take<ShipDefinition>(module, file, json, findings,
                           shipped != nullptr ? &shipped->record() : nullptr,
                           [&](ShipDefinition&& record) {
                             data.ships.push_back({module, shipId, std::move(record)});
                           });
    }
#define SORTIE_RECORD_KIND(Name, Record, Modules, Member)                        \
  else if (kind == Name) {                                                       \
    Take<Record>(module, file, json, findings, ShippedRecord(Modules(), module), \
                 [&](Record&& record) {                                          \
                   data.Member.push_back({module, std::move(record)});           \
                 });                                                             \
  }
#include "data/definition_kinds.def"
    else if (kind == kMissionKind) {
      const MissionModuleEntry* shipped = Shipped(MissionModules(), module);
      const bool listed = shipped == nullptr || shipped->listed;
      Take<MissionDefinition>(module, file, json, findings,
                              shipped != nullptr ? &shipped->header() : nullptr,
                              [&](MissionDefinition&& record) {
                                data.missions.push_back({module, std::move(record), listed});
                              });
    } else {
      findings.push_back({module, "", "is of the kind \"" + kind + "\", which is not exported"});
    }
  }
  // Files that the index does not list are never read: an edit put there would be lost.
  std::set<std::string> listed = {std::string(kExportIndexName)};
  for (const std::string& module : seen)
    listed.insert(ExportFileName(module));
  std::vector<std::string> unlisted;
  for (auto it = fs::recursive_directory_iterator(dir, fs::directory_options::none, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_directory(ec)) continue;
    const std::string name = it->path().lexically_relative(dir).generic_string();
    if (!listed.contains(name)) unlisted.push_back(name);
  }
  std::sort(unlisted.begin(), unlisted.end());
  for (const std::string& name : unlisted) {
    std::string message =
        "is in the export but not in " + std::string(kExportIndexName) + ", so it is never read: ";
    if (const auto offset = FirstNonUtf8(name)) {
      char byte[8];
      std::snprintf(byte, sizeof byte, "0x%02x", static_cast<unsigned char>(name[*offset]));
      message += std::string("its name is not UTF-8 (byte ") + byte + " at offset " +
                 std::to_string(*offset) + "); rename it in UTF-8 and list it, or move it out";
    } else {
      message += "list it there (module, kind, file) or move it out";
    }
    out.findings.push_back({name, "", std::move(message)});
  }
  out.read = true;
  return out;
}

}  // namespace sortie
