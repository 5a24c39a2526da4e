/*
 * Checks the game's definition records against one another, against the named value families and
 * against the range table, collecting findings instead of stopping at the first.
 * ShippedDefinitionData gathers the built-in records; CheckDefinitions runs the checks of each
 * kind, then turns every record into a FieldValue for the generic value and range checks, and last
 * groups the findings by module. The checks share nothing but the findings vector, to which each
 * appends through a Reporter. References between kinds are resolved by handing one kind's records
 * or ids to the check of another.
 */
#include "data/check.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "Resoruces/Script/define.h"
#include "host/mission_catalogue.h"
#include "host/module_tree.h"
#include "host/record_ranges.h"

namespace sortie {

namespace {

// A value by its define name in `family`, else as a number.
std::string Named(Family family, long long value) {
  const std::string_view name = ValueName(family, static_cast<int>(value));
  return name.empty() ? std::to_string(value) : std::string(name);
}

// "07": the two-digit index of an indexed record's name.
std::string Index2(long long index) {
  // The width is a minimum: 7 gives "07" and 123 gives "123". The buffer holds the longest 64-bit
  // number with its sign and terminator, 21 characters.
  char text[24];
  std::snprintf(text, sizeof text, "%02lld", index);
  return text;
}

// Appends findings to the caller's vector, which it holds by reference and which must outlive it.
// The call operator can be const because it changes the vector referred to, not the Reporter.
struct Reporter {
  std::vector<Finding>& findings;
  void operator()(std::string module, std::string field, std::string message) const {
    findings.push_back({std::move(module), std::move(field), std::move(message)});
  }
};

// An id that a module defines must be the module's own number (FIELD0003 defines
// FIELD_ID_0003).
void CheckOwnNumber(const Reporter& report, const std::string& module, std::string_view field,
                    Family family, int id) {
  // A module whose name ends in no digits has no number of its own, so there is nothing to compare
  // and nothing is reported.
  const std::optional<int> number = ModuleNumber(module);
  if (number && *number != id) {
    report(module, std::string(field),
           "is " + Named(family, id) + ", but the module's number is " + std::to_string(*number) +
               "; a module defines the id of its own number");
  }
}

// Ids defined by several modules: every module after the first is named with the first.
template <class Record, class Id>
std::map<int, const Record*> UniqueIds(std::span<const Record> records, Id id,
                                       std::string_view field, Family family,
                                       const Reporter& report) {
  // emplace keeps the first record of an id, so three modules with the same id give two findings,
  // both naming the first module. The pointers lead into `records` and hold only as long as its
  // storage does.
  std::map<int, const Record*> byId;
  for (const Record& record : records) {
    const auto [found, inserted] = byId.emplace(id(record), &record);
    if (!inserted) {
      report(record.module, std::string(field),
             Named(family, id(record)) + " is also the id of " + found->second->module);
    }
  }
  return byId;
}

// Records of an indexed family that the engine never reads: those at or past the count, or
// every one when the count is missing. A gap inside the count is skipped by the engine and is
// no finding.
template <class R>
void CheckIndexed(const Reporter& report, const std::string& module, std::string_view family,
                  std::string_view countName, const std::map<int, R>& records,
                  std::optional<int> count) {
  // Only the index is looked at, never the record. With a count of 2 and records 0, 1 and 5,
  // record 5 alone is reported, with "records 00 to 01 are read".
  for (const auto& [index, record] : records) {
    const std::string field = std::string(family) + Index2(index);
    if (!count) {
      report(module, field,
             "is given but " + std::string(countName) + " is not, so no " + std::string(family) +
                 " record is read");
    } else if (index < 0 || index >= *count) {
      // A count below 1 has no last index, so it gets its own wording instead of a range ending at
      // -1.
      const std::string read =
          *count < 1 ? "no record is read" : "records 00 to " + Index2(*count - 1) + " are read";
      report(module, field,
             "lies past " + std::string(countName) + " " + std::to_string(*count) + " (" + read +
                 "), so it is never read");
    }
  }
}

// "0003": a module's number as its file names write it.
std::string Digits4(int number) {
  char text[24];
  std::snprintf(text, sizeof text, "%04d", number);
  return text;
}

// Families whose values name other modules; the checks resolve them against the records.
bool ResolvedByRecords(std::string_view family) {
  return family == "MissionId" || family == "FieldId" || family == "GameObjectId" ||
         family == "Formation";
}

// %g keeps six significant digits and drops trailing zeros, so -3.0 reads "-3" in a message and
// 0.5 reads "0.5".
std::string FormatNumber(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// Names the family with its first three members as examples; ", ..." follows only when there are
// more than three.
std::string FamilyHint(Family family) {
  const std::span<const NamedValue> members = FamilyMembers(family);
  std::string hint;
  for (std::size_t i = 0; i < members.size() && i < 3; ++i)
    hint += (i == 0 ? "" : ", ") + std::string(members[i].name);
  if (members.size() > 3) hint += ", ...";
  return "define's " + std::string(FamilyName(family)) + " family (" + hint + ")";
}

// Decodes the text one character at a time: the lead byte gives the length and the first bits, and
// each following byte adds six more. Stray or missing continuation bytes, overlong forms,
// surrogates and codes above 0x10ffff are refused. Empty text is valid.
bool IsUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t code = 0;
    if (byte < 0x80) {
      ++i;
      continue;
    } else if ((byte & 0xe0) == 0xc0) {
      // For the bytes c3 a9 the lead byte leaves 3, and the loop below makes it (3 << 6) | 0x29 =
      // 0xe9.
      length = 2;
      code = byte & 0x1f;
    } else if ((byte & 0xf0) == 0xe0) {
      length = 3;
      code = byte & 0x0f;
    } else if ((byte & 0xf8) == 0xf0) {
      length = 4;
      code = byte & 0x07;
    } else {
      // A continuation byte where a character should begin, or a byte from 0xf8 up.
      return false;
    }
    // Must come before the loop, which reads text[i + k] up to the last byte of the character.
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xc0) != 0x80) return false;
      code = (code << 6) | (next & 0x3f);
    }
    // The smallest code that needs each length, indexed by that length; the first two entries are
    // never read, since length is 2 to 4 here. The bytes c0 80 decode to 0, below 0x80, and are
    // refused as an overlong form.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
      return false;
    }
    i += length;
  }
  return true;
}

// Walks a record depth first and extends `path` on the way down, so a finding names the exact
// spot, as in "a.b[2]". Only integers of a named family, map keys and texts are judged; everything
// else is just passed through.
void WalkValues(const Reporter& report, const std::string& module, const std::string& path,
                const FieldValue& value) {
  using Kind = FieldValue::Kind;
  switch (value.kind) {
    case Kind::Int: {
      // A plain number belongs to no family. Ids of other modules are left to the checks that hold
      // the records, which would otherwise report the same fault twice.
      if (value.family.empty() || ResolvedByRecords(value.family)) break;
      const std::optional<Family> family = FamilyByName(value.family);
      // INVALID is let through whatever the family. A family name that FamilyByName does not know
      // leaves the number unchecked.
      if (family && value.integer != INVALID &&
          ValueName(*family, static_cast<int>(value.integer)).empty()) {
        report(module, path,
               "is " + std::to_string(value.integer) + ", no value of " + FamilyHint(*family));
      }
      break;
    }
    case Kind::Text:
      if (!IsUtf8(value.text)) report(module, path, "is not valid UTF-8 text");
      break;
    case Kind::List:
      for (std::size_t i = 0; i < value.list.size(); ++i)
        WalkValues(report, module, path + "[" + std::to_string(i) + "]", value.list[i]);
      break;
    case Kind::Map: {
      // A map keyed by an enumeration (missionBonus by GamePoint), or an indexed family.
      const std::optional<Family> found = FamilyByName(value.keyFamily);
      const bool keyed = found.has_value();
      // The fallback is never used: without a key family each entry takes the `continue` below
      // before keyFamily is read.
      const Family keyFamily = found.value_or(Family::Truth);
      for (const auto& [key, item] : value.entries) {
        if (!keyed) {
          // An indexed family: BatteryPoint03, MenuItem11.
          WalkValues(report, module, path + Index2(key), item);
          continue;
        }
        const std::string entry = path + "[" + Named(keyFamily, key) + "]";
        // A bad key does not end the work on its entry; the value under it is still walked.
        if (!ResolvedByRecords(value.keyFamily) &&
            ValueName(keyFamily, static_cast<int>(key)).empty()) {
          report(module, entry,
                 "is keyed by " + std::to_string(key) + ", no value of " + FamilyHint(keyFamily));
        }
        WalkValues(report, module, entry, item);
      }
      break;
    }
    case Kind::Record:
      // The path is empty only at the root, where a dot would otherwise lead the field name.
      for (const auto& [name, member] : value.fields)
        WalkValues(report, module, path.empty() ? name : path + "." + name, member);
      break;
    // Real numbers have no family to belong to; their limits are the business of CheckRanges.
    case Kind::None:
    case Kind::Real:
      break;
  }
}

// Conditions that wait on each other: a mission shown or played only after another is
// cleared, round in a circle back to itself, can never be cleared. Each circle is reported
// once, at the mission of the circle that comes first in the list, with the condition that
// leads on from it.
void CheckConditionCycles(std::span<const MissionRecord> missions,
                          const std::map<int, const MissionRecord*>& byId, const Reporter& report) {
  // The subtraction below is valid only because every pointer in `byId` leads into this same
  // `missions` span.
  std::map<int, std::size_t> order;  // id -> position of its mission in `missions`
  for (const auto& [id, mission] : byId)
    order[id] = static_cast<std::size_t>(mission - missions.data());
  // The missions that must be cleared before this one: two at most, and one when both conditions
  // name the same mission. Conditions missing from `byId`, MISSION_NONE among them, lead nowhere
  // and are dropped, which also makes the `at` lookup sound for every id that is followed.
  const auto next = [&byId](int id) {
    const MissionDefinition& header = byId.at(id)->header;
    std::vector<int> ids;
    for (const int condition : {header.showClearMissionID, header.playClearMissionID}) {
      if (byId.contains(condition) && std::find(ids.begin(), ids.end(), condition) == ids.end())
        ids.push_back(condition);
    }
    return ids;
  };

  // kOnPath marks the missions between the start of the walk and the current one, and kDone those
  // whose conditions have all been followed. Meeting a kOnPath mission again closes a circle; a
  // kDone one needs no second walk.
  enum class Mark { kNew, kOnPath, kDone };
  std::map<int, Mark> marks;
  std::vector<int> path;
  std::set<std::vector<int>> reported;
  // Depth-first walk. A lambda cannot name itself, so it is handed in as `self`. Each mission is
  // marked before its conditions are followed, so it is entered once and the walk ends even on
  // circular data.
  const auto visit = [&](const auto& self, int id) -> void {
    marks[id] = Mark::kOnPath;
    path.push_back(id);
    for (const int to : next(id)) {
      const Mark mark = marks.contains(to) ? marks[to] : Mark::kNew;
      if (mark == Mark::kNew) {
        self(self, to);
      } else if (mark == Mark::kOnPath) {
        // The circle is the end of the path from `to` on: with the path 5, 2, 7, 3 and a condition
        // of 3 that names 2, it is 2, 7, 3, and 5 merely leads into it.
        std::vector<int> cycle(std::find(path.begin(), path.end(), to), path.end());
        // Turning the circle to begin with its earliest listed mission gives it one spelling
        // wherever the walk entered it. The set can then recognise a repeat, and the finding
        // always lands on the same module.
        std::rotate(cycle.begin(),
                    std::min_element(cycle.begin(), cycle.end(),
                                     [&order](int a, int b) { return order[a] < order[b]; }),
                    cycle.end());
        if (!reported.insert(cycle).second) continue;
        const MissionRecord& first = *byId.at(cycle.front());
        // In a circle of one the mission waits for itself, so it is its own successor.
        const int second = cycle.size() > 1 ? cycle[1] : cycle.front();
        // Picks the condition that leads to the next mission of the circle; when both do, the show
        // condition is named.
        const std::string_view field = ConditionName(first.header.showClearMissionID == second
                                                         ? Condition::kShowClearMissionID
                                                         : Condition::kPlayClearMissionID);
        std::string circle;
        for (const int member : cycle)
          circle += Named(Family::MissionId, member) + " -> ";
        // Repeats the first mission at the end, so the text visibly closes: "A -> B -> A".
        circle += Named(Family::MissionId, cycle.front());
        report(first.module, std::string(field),
               circle +
                   (cycle.size() == 1
                        ? ": the mission waits for itself to be cleared, so it can never be played"
                        : ": each waits for the next to be cleared, so none of them can ever be "
                          "played"));
      }
    }
    path.pop_back();
    marks[id] = Mark::kDone;
  };
  // Starts from the missions in list order. Unlisted ones and second owners of an id are not the
  // record held in `byId` and start no walk; those already reached from an earlier mission are
  // marked and skipped.
  for (const MissionRecord& mission : missions) {
    const auto found = byId.find(mission.header.id);
    if (found != byId.end() && found->second == &mission && !marks.contains(mission.header.id))
      visit(visit, mission.header.id);
  }
}

}  // namespace

std::size_t DefinitionData::ModuleCount() const {
  return missions.size() + ships.size() + fields.size() + objects.size() + formations.size() +
         formationSets.size() + menus.size() + adverts.size();
}

// The number is read from the digits at the end of the bare name: FIELD0003 gives 3, and AdSetting
// gives none.
std::optional<int> ModuleNumber(std::string_view path) {
  const std::string_view name = BareName(path);
  std::size_t start = name.size();
  while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9')
    --start;
  const std::string_view digits = name.substr(start);
  // Nine digits make at most 999999999, which fits a 32-bit int; a tenth could overflow the sum
  // below.
  if (digits.empty() || digits.size() > 9) return std::nullopt;
  int number = 0;
  for (const char digit : digits)
    number = number * 10 + (digit - '0');
  return number;
}

// Calls every registry row's function and stores the record with the row's path, so the checks
// work on plain data and need not know where it came from.
DefinitionData ShippedDefinitionData() {
  DefinitionData data;
  for (const MissionModuleEntry& entry : MissionModules())
    data.missions.push_back({std::string(entry.path), entry.header(), entry.listed});
  for (const ShipModuleEntry& entry : ShipModules())
    data.ships.push_back({std::string(entry.path), entry.shipId, entry.record()});
  // Serves the kinds whose registry rows offer just a path and a definition(). Missions and ships
  // are filled above because their records also carry the listed flag or the ship's id.
  const auto copy = [](auto& into, auto modules) {
    for (const auto& entry : modules)
      into.push_back({std::string(entry.path), entry.definition()});
  };
// Each row of the included file becomes one `copy` call: Modules is called for the registry rows,
// and Member names the vector they go into. The macro must be defined before the include.
#define SORTIE_RECORD_KIND(Name, Record, Modules, Member) copy(data.Member, Modules());
#include "data/definition_kinds.def"
  const auto members = [](Family family) {
    const std::span<const NamedValue> values = FamilyMembers(family);
    return std::vector<NamedValue>(values.begin(), values.end());
  };
  // The ids that ought to have modules: CheckShips and CheckDefinedIds report those that no module
  // defines, and CheckAdverts needs an entry for each screen state.
  data.shipIds = members(Family::ShipId);
  data.fieldIds = members(Family::FieldId);
  data.objectIds = members(Family::GameObjectId);
  data.screenStates = members(Family::ScreenState);
  return data;
}

// Works in two passes: the first collects the ids, the second resolves the references. A mission
// may therefore wait for one that comes later in the list.
void CheckMissions(std::span<const MissionRecord> missions,
                   std::span<const ModuleRecord<FieldDefinition>> fields,
                   std::vector<Finding>& findings) {
  const Reporter report{findings};
  std::map<int, const MissionRecord*> byId;
  for (const MissionRecord& mission : missions) {
    const MissionDefinition& header = mission.header;
    if (header.id == MISSION_NONE) {
      report(mission.module, "id", "is MISSION_NONE, which names no mission");
    } else {
      CheckOwnNumber(report, mission.module, "id", Family::MissionId, header.id);
    }
    // Only listed missions enter `byId`. An unlisted one therefore satisfies no clear condition
    // and may share an id with a listed one without a finding, though its own number was still
    // checked above.
    if (!mission.listed || header.id == MISSION_NONE) continue;
    const auto [found, inserted] = byId.emplace(header.id, &mission);
    if (!inserted) {
      report(mission.module, "id",
             Named(Family::MissionId, header.id) + " is also the id of " + found->second->module);
    }
  }

  std::set<int> fieldIds;
  for (const auto& field : fields)
    fieldIds.insert(field.record.id);
  for (const MissionRecord& mission : missions) {
    const MissionDefinition& header = mission.header;
    // The field must be defined by a module here; a name in the FieldId family is not enough.
    if (!fieldIds.contains(header.fieldID)) {
      report(mission.module, "fieldID",
             "names " + Named(Family::FieldId, header.fieldID) + ", which no field module defines");
    }
    const std::pair<Condition, int> conditions[] = {
        {Condition::kShowClearMissionID, header.showClearMissionID},
        {Condition::kPlayClearMissionID, header.playClearMissionID},
    };
    for (const auto& [condition, id] : conditions) {
      // MISSION_NONE means that there is no condition, so it needs no mission behind it.
      if (id != MISSION_NONE && !byId.contains(id)) {
        report(mission.module, std::string(ConditionName(condition)),
               "names " + Named(Family::MissionId, id) + ", which no listed mission declares");
      }
    }
    // Unlisted missions and those of other types may keep level 0.
    if (mission.listed && header.missionType == MISSION_TYPE_NORMAL && header.missionLv < 1) {
      report(mission.module, "missionLv",
             "is " + std::to_string(header.missionLv) +
                 "; a campaign mission's chapter is 1 to 4 (0 is for the debug and tutorial "
                 "missions)");
    }
    // Both a missing playWeek and INVALID pass.
    if (header.playWeek && *header.playWeek != INVALID &&
        (*header.playWeek < kSunday || *header.playWeek > kSaturday)) {
      report(mission.module, "playWeek",
             "is " + std::to_string(*header.playWeek) +
                 ", no day of the week (0 Sunday to 6 Saturday, or INVALID for every day)");
    }
    const std::vector<int>& table = header.missionDiffTable;
    // adjacent_find returns the first neighbours where the left is not smaller, so equal ones
    // count as well: 10, 20, 20 is reported and 10, 20, 30 is not. Tables of none or one entry
    // pass.
    if (std::adjacent_find(table.begin(), table.end(), std::greater_equal<int>()) != table.end()) {
      report(mission.module, "missionDiffTable", "is not strictly ascending");
    }
    if (table.size() > MissionCatalogue::kMaxDiffStages) {
      report(mission.module, "missionDiffTable",
             "has " + std::to_string(table.size()) + " stages, more than " +
                 std::to_string(MissionCatalogue::kMaxDiffStages));
    }
  }
  // Has to come last, since it follows the finished `byId`.
  CheckConditionCycles(missions, byId, report);
}

// Checks each ship by itself, then compares whole records with each other, and finally looks for
// ship ids that no module defines. The missions are needed only to resolve unlockMissionID.
void CheckShips(std::span<const ShipRecord> ships, std::span<const NamedValue> shipIds,
                std::span<const MissionRecord> missions, std::vector<Finding>& findings) {
  const Reporter report{findings};
  std::set<int> listedMissions;
  for (const MissionRecord& mission : missions) {
    if (mission.listed) listedMissions.insert(mission.header.id);
  }
  std::map<int, const ShipRecord*> byId;
  for (const ShipRecord& ship : ships) {
    const ShipDefinition& record = ship.record;
    // A ship's id comes from its registry row, not from the record, so findings about it carry no
    // field name.
    const auto [found, inserted] = byId.emplace(ship.shipId, &ship);
    if (!inserted) {
      report(ship.module, "",
             "defines " + Named(Family::ShipId, ship.shipId) + ", as " + found->second->module +
                 " does");
    }
    const std::optional<int> number = ModuleNumber(ship.module);
    if (number && *number != ship.shipId) {
      report(ship.module, "",
             "defines " + Named(Family::ShipId, ship.shipId) + ", but the module's number is " +
                 std::to_string(*number));
    }
    // Federation ships are numbered below 1000, Empire ships from 1001 up: 1000 is neither.
    const bool federation = ship.shipId < 1000;
    // Ship 999 must be FORCE_01 and ship 1001 FORCE_02. Number 1000 would fall to the second side
    // here, but the branch below catches it before the force is compared.
    const int force = federation ? FORCE_01 : FORCE_02;
    if (ship.shipId == 1000) {
      report(ship.module, "",
             "defines ship number 1000, which is no ship's: Federation ships are numbered below "
             "1000, Empire ships from 1001 up");
    } else if (record.forceSide != force) {
      report(ship.module, "forceSide",
             "is " + Named(Family::Force, record.forceSide) +
                 (federation ? ", but ship numbers below 1000 are Federation ships (FORCE_01)"
                             : ", but ship numbers from 1001 up are Empire ships (FORCE_02)"));
    }
    // Levels, stats and costs are checked against the range table (CheckRanges).
    const bool drawn = record.gachaTarget.value_or(FALSE) == TRUE;
    // A missing gachaTarget counts as not TRUE and a missing rate as 0, so a ship that gives
    // neither passes. The two must agree: a drawn ship needs a rate above 0, any other ship a rate
    // of exactly 0.
    const int rate = record.gachaRate.value_or(0);
    if (drawn && rate <= 0) {
      report(ship.module, "gachaRate",
             (record.gachaRate ? "is " + std::to_string(rate) : std::string("is not given")) +
                 ", yet gachaTarget is TRUE: the ship could never be drawn from the loot box");
    } else if (!drawn && rate != 0) {
      report(
          ship.module, "gachaRate",
          "is " + std::to_string(rate) + ", yet gachaTarget is not TRUE: the rate is never used");
    }
    // A module's own files carry its number: the registry row reads this module's record.
    const std::string digits = number ? Digits4(*number) : std::string();
    // Pointers to the optional fields, so the loop can check both without copying the texts.
    const std::pair<std::string_view, const std::optional<std::string>*> textures[] = {
        {"iconTexture", &record.iconTexture}, {"imageTexture", &record.imageTexture}};
    for (const auto& [name, texture] : textures) {
      // Module number 12 expects "SHIP_0012.pvr" as its icon and "SHIP_IMAGE_0012.pvr" as its
      // image. A texture not given, or a module without a number, is not compared.
      const std::string expected =
          (name == "iconTexture" ? "SHIP_" : "SHIP_IMAGE_") + digits + ".pvr";
      if (!digits.empty() && *texture && **texture != expected) {
        report(ship.module, std::string(name),
               "is \"" + **texture + "\", but the module's own is \"" + expected +
                   "\": does the module read another module's record?");
      }
    }
    CheckIndexed(report, ship.module, "BatteryPoint", "BatteryPointMax", record.BatteryPoint,
                 record.BatteryPointMax);
    CheckIndexed(report, ship.module, "lensFlarePoint", "lensFlarePointMax", record.lensFlarePoint,
                 record.lensFlarePointMax);
    CheckIndexed(report, ship.module, "BurstFlarePoint", "BurstFlarePointMax",
                 record.BurstFlarePoint, record.BurstFlarePointMax);
    // The slots have no count field in the record; the fixed count is wrapped as an optional to
    // fit the same check, and its branch for a missing count cannot be taken here.
    CheckIndexed(report, ship.module, "MaterialSlot", "the material slot count",
                 record.MaterialSlot, std::optional<int>(kMaterialSlotCount));
    if (record.unlockMissionID && *record.unlockMissionID != MISSION_NONE &&
        !listedMissions.contains(*record.unlockMissionID)) {
      report(ship.module, "unlockMissionID",
             "names " + Named(Family::MissionId, *record.unlockMissionID) +
                 ", which no listed mission declares");
    }
  }
  // Every ship module has a record of its own; two that give the same one mean that a row of
  // the registry reads another module's record.
  std::vector<FieldValue> values;
  // Converted once up front, because the loops below compare every ship with those before it and
  // would otherwise convert the same records again and again.
  for (const ShipRecord& ship : ships)
    values.push_back(ToFieldValue(ship.record));
  for (std::size_t i = 0; i < ships.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      // Two modules with the same ship id are already reported as duplicates above, so equal
      // records between them are no second finding.
      if (ships[i].shipId != ships[j].shipId && values[i] == values[j]) {
        report(ships[i].module, "",
               "gives the same record as " + ships[j].module +
                   ": each ship module has a record of its own");
        // One finding a ship is enough: it names the earliest module with the same record.
        break;
      }
    }
  }
  // Looks from the other side: an id in the list without a module behind it. The finding goes
  // under "define" because there is no module to blame.
  for (const NamedValue& id : shipIds) {
    if (!byId.contains(id.value)) {
      report("define", std::string(id.name),
             "missions can place this ship, but no ship module defines it");
    }
  }
}

void CheckFields(std::span<const ModuleRecord<FieldDefinition>> fields,
                 std::span<const ModuleRecord<GameObjectDefinition>> objects,
                 std::vector<Finding>& findings) {
  const Reporter report{findings};
  using FieldRecord = ModuleRecord<FieldDefinition>;
  // Called for its findings alone; the map it returns is not needed here.
  UniqueIds(
      fields, [](const FieldRecord& field) { return field.record.id; }, "id", Family::FieldId,
      report);
  std::set<int> objectIds;
  for (const auto& object : objects)
    objectIds.insert(object.record.gameObjectID);

  for (const FieldRecord& entry : fields) {
    const std::string& module = entry.module;
    const FieldDefinition& field = entry.record;
    CheckOwnNumber(report, module, "id", Family::FieldId, field.id);
    // Either of the two files is enough for a background.
    if (!field.skydoomFile && !field.skyboxFile) {
      report(module, "skyboxFile", "is not given, nor skydoomFile: the field has no background");
    }
    const std::pair<std::string_view, const std::vector<double>*> triples[] = {
        {"bgColor", &field.bgColor},
        {"lightDirection", &field.lightDirection},
        {"lightAmbient", &field.lightAmbient},
        {"lightDiffuse", &field.lightDiffuse},
        {"lightSpecular", &field.lightSpecular},
        {"hemisphereLightingTop", &field.hemisphereLightingTop},
        {"hemisphereLightingSide", &field.hemisphereLightingSide},
        {"hemisphereLightingBottom", &field.hemisphereLightingBottom},
    };
    for (const auto& [name, triple] : triples) {
      if (triple->size() != 3) {
        report(module, std::string(name),
               "holds " + std::to_string(triple->size()) + " numbers; it takes three");
      }
    }
    const std::pair<std::string_view, int> sizes[] = {
        {"fieldW", field.fieldW}, {"fieldH", field.fieldH}, {"fieldSize", field.fieldSize}};
    // Guards the product below: a negative size cast to size_t would become a huge number. All
    // three sizes must be at least 1, though only fieldW and fieldH are multiplied.
    bool gridSized = true;
    for (const auto& [name, size] : sizes) {
      gridSized = gridSized && size >= 1;  // a size below 1 is a finding of CheckRanges
    }
    // The sizes are widened before they are multiplied, so the product is not computed in int. A
    // field of 4 by 3 needs 12 cells.
    const std::size_t cells =
        gridSized ? static_cast<std::size_t>(field.fieldW) * static_cast<std::size_t>(field.fieldH)
                  : 0;
    if (gridSized && field.fieldTable.size() != cells) {
      report(module, "fieldTable",
             "holds " + std::to_string(field.fieldTable.size()) + " cells; fieldW x fieldH is " +
                 std::to_string(cells));
    }
    // The positions are one flat list: 6 numbers place two objects, while 7 leave a triple
    // unfinished. An empty list passes.
    if (field.gameObject01_pos.size() % 3 != 0) {
      report(module, "gameObject01_pos",
             "holds " + std::to_string(field.gameObject01_pos.size()) +
                 " numbers, which are no whole (x, y, z) triples");
    }
    // Positions need an object to place, but an object without positions is no finding.
    if (!field.gameObject01) {
      if (!field.gameObject01_pos.empty()) {
        report(module, "gameObject01", "is not given, yet gameObject01_pos places objects");
      }
    } else if (!objectIds.contains(*field.gameObject01)) {
      report(module, "gameObject01",
             "names " + Named(Family::GameObjectId, *field.gameObject01) +
                 ", which no game-object module defines");
    }
  }
}

// `modules` is the word for the kind of thing, such as "field", and goes straight into the
// message. The caller gathers `defined` from the records.
void CheckDefinedIds(std::span<const NamedValue> ids, const std::set<int>& defined,
                     std::string_view modules, std::vector<Finding>& findings) {
  const Reporter report{findings};
  for (const NamedValue& id : ids) {
    if (!defined.contains(id.value)) {
      report("define", std::string(id.name),
             "names a " + std::string(modules) + ", but no module of the registry defines it");
    }
  }
}

void CheckGameObjects(std::span<const ModuleRecord<GameObjectDefinition>> objects,
                      std::vector<Finding>& findings) {
  const Reporter report{findings};
  using ObjectRecord = ModuleRecord<GameObjectDefinition>;
  UniqueIds(
      objects, [](const ObjectRecord& object) { return object.record.gameObjectID; },
      "gameObjectID", Family::GameObjectId, report);
  for (const ObjectRecord& entry : objects) {
    const GameObjectDefinition& object = entry.record;
    CheckOwnNumber(report, entry.module, "gameObjectID", Family::GameObjectId, object.gameObjectID);
    // Apart from the value for indestructible objects, 0 and every negative life are reported.
    if (object.life != kIndestructibleLife && object.life < 1) {
      report(entry.module, "life",
             "is " + std::to_string(object.life) +
                 "; it is INVALID for an object that cannot be destroyed, or the hits it takes "
                 "(1 or more)");
    }
    const std::pair<std::string_view, const std::string*> models[] = {
        {"lowModelFile", &object.lowModelFile},
        {"normalModelFile", &object.normalModelFile},
        {"highModelFile", &object.highModelFile},
    };
    for (const auto& [name, file] : models) {
      if (file->empty()) {
        report(entry.module, std::string(name), "is empty; an object needs all three models");
      }
    }
  }
}

// The tables are read first and the sets second, because a set is judged by whether its formations
// have tables.
void CheckFormations(std::span<const ModuleRecord<FormationModule>> formations,
                     std::span<const ModuleRecord<FormationSetModule>> sets,
                     std::vector<Finding>& findings) {
  const Reporter report{findings};
  std::map<int, std::string> tables;  // formation id -> where its table is
  for (const auto& module : formations) {
    const std::vector<FormationEntry>& entries = module.record.formations;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const FormationEntry& entry = entries[i];
      const std::string_view name = ValueName(Family::Formation, entry.id);
      const std::string field = "formations[" + std::to_string(i) + "]";
      // Gives the define name together with the position when there is a name, so the entry can be
      // found either way.
      const std::string where = name.empty() || entry.id == FORMATION_NONE
                                    ? field
                                    : std::string(name) + " (" + field + ")";
      if (entry.id == FORMATION_NONE) {
        report(module.module, field + ".id",
               "is FORMATION_NONE, which ends a set and has no table");
        continue;
      }
      // Recorded before the table is read. A table that turns out unreadable is thus reported
      // once, here, and not again by every set that uses its formation.
      const auto [found, inserted] = tables.emplace(entry.id, module.module + " " + field);
      // There is no `continue`: the slots of a second table for the same id are still checked
      // below.
      if (!inserted) {
        report(module.module, field + ".id",
               Named(Family::Formation, entry.id) + " already has a table, at " + found->second);
      }
      std::string error;
      const std::optional<FormationSlots> slots = ReadFormationTable(entry.table, error);
      // Without slots there is nothing to measure; ReadFormationTable has put the reason in
      // `error`.
      if (!slots) {
        report(module.module, where, error);
        continue;
      }
      // Formations lie in the horizontal plane, every slot ahead of the reference point.
      for (std::size_t k = 0; k < slots->size(); ++k) {
        const FormationSlot& slot = (*slots)[k];
        const std::string at = field + ".table[" + std::to_string(k) + "]";
        const std::string who =
            (name.empty() ? field : std::string(name)) + " slot " + std::to_string(k);
        if (slot.y != 0.0) {
          report(module.module, at,
                 who + " lies at y = " + FormatNumber(slot.y) +
                     "; formations lie in the horizontal plane (y = 0)");
        }
        // Written as a negation so that a NaN is reported too, along with 0 and positive values.
        if (!(slot.z < 0.0)) {
          report(module.module, at,
                 who + " lies at z = " + FormatNumber(slot.z) +
                     "; every slot lies ahead of the reference point (z below 0)");
        }
      }
    }
  }
  for (const auto& module : sets) {
    for (const NamedFormationSet& set : FormationSets(module.record)) {
      const std::vector<int>& entries = *set.entries;
      const std::string name(set.name);
      if (entries.size() != kFormationSetEntries) {
        report(module.module, name,
               "holds " + std::to_string(entries.size()) + " entries; a set holds exactly " +
                   std::to_string(kFormationSetEntries) +
                   " (its formations, then FORMATION_NONE in every remaining entry)");
      }
      // `read` counts the entries before the first FORMATION_NONE, or all of them when there is
      // none.
      const auto end = std::find(entries.begin(), entries.end(), FORMATION_NONE);
      const auto read = static_cast<std::size_t>(end - entries.begin());
      if (read == 0) {
        report(module.module, name,
               entries.empty() ? "is empty, so it offers no formation"
                               : "begins with FORMATION_NONE, so it offers no formation");
      }
      for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string field = name + "[" + std::to_string(i) + "]";
        // Entries before the end mark must have a table, the one at `read` is the mark itself, and
        // any after it must be FORMATION_NONE as well. In a set of A, FORMATION_NONE, B, `read` is
        // 1 and [2] is reported.
        if (i < read && !tables.contains(entries[i])) {
          report(module.module, field,
                 "is " + Named(Family::Formation, entries[i]) +
                     ", which has no table in the formation module");
        } else if (i > read && entries[i] != FORMATION_NONE) {
          report(module.module, field,
                 "is " + Named(Family::Formation, entries[i]) + " after FORMATION_NONE at [" +
                     std::to_string(read) +
                     "]; a set is read up to its first FORMATION_NONE, so it is never used");
        }
      }
    }
  }
}

void CheckMenus(std::span<const ModuleRecord<MenuDefinition>> menus,
                std::vector<Finding>& findings) {
  const Reporter report{findings};
  for (const auto& [module, menu] : menus) {
    const TouchMenuSetting& layout = menu.TouchMenuSetting;
    const std::pair<std::string_view, int> counts[] = {{"MenuMax", layout.MenuMax},
                                                       {"debugMenuMax", layout.debugMenuMax}};
    for (const auto& [name, count] : counts) {
      if (count < 0) {
        report(module, "TouchMenuSetting." + std::string(name),
               "is " + std::to_string(count) + "; a count cannot be negative");
      }
    }
    // A negative count is taken as 0, so it cannot hide items that the other count asks for. With
    // a MenuMax of 10 and a debugMenuMax of 2 the total is 12, items 00 to 11.
    const int total = std::max(layout.MenuMax, 0) + std::max(layout.debugMenuMax, 0);
    const std::string counted = "MenuMax + debugMenuMax is " + std::to_string(total);
    // Unlike the indexed families of a ship, a menu may have no gaps: every number below the total
    // needs an item.
    for (int index = 0; index < total; ++index) {
      if (!menu.MenuItem.contains(index)) {
        report(module, "MenuItem" + Index2(index),
               "is missing: " + counted + ", so the menu has items 00 to " + Index2(total - 1));
      }
    }
    // Items past the total get their debug and id checks too, so one item can give several
    // findings.
    for (const auto& [index, item] : menu.MenuItem) {
      const std::string field = "MenuItem" + Index2(index);
      if (index < 0 || index >= total) {
        report(module, field,
               "lies past the menu's items: " + counted + ", so it is never offered");
      }
      if (item.debug != FALSE && item.debug != TRUE) {
        report(module, field + ".debug",
               "is " + std::to_string(item.debug) +
                   "; it is a truth value, TRUE for a button of developer builds only");
      }
      if (item.id != index) {
        report(module, field + ".id",
               "is " + std::to_string(item.id) + "; a button's id is the number of its name, " +
                   std::to_string(index));
      }
    }
  }
}

void CheckAdverts(std::span<const ModuleRecord<AdvertSetting>> adverts,
                  std::span<const NamedValue> screenStates, std::vector<Finding>& findings) {
  const Reporter report{findings};
  // With no record the loop below has nothing to run on, so this is the only finding; the module's
  // path is written out because no entry supplies it.
  if (adverts.empty()) {
    report("UI/AdSetting", "", "is missing, so no screen state has an advert type");
  }
  // The highest state number, so that lastState + 1 is the first table index without a state. If
  // the last state is 4, entries from 5 on are surplus.
  int lastState = -1;
  for (const NamedValue& state : screenStates)
    lastState = std::max(lastState, state.value);
  for (const auto& [module, setting] : adverts) {
    const std::vector<int>& table = setting.STATE_AD_TYPE_TABLE;
    // States without an entry are gathered into one finding for the table, while surplus entries
    // are reported one by one.
    std::string uncovered;
    for (const NamedValue& state : screenStates) {
      if (state.value < 0 || static_cast<std::size_t>(state.value) >= table.size()) {
        uncovered += (uncovered.empty() ? "" : ", ") + std::string(state.name) + " (" +
                     std::to_string(state.value) + ")";
      }
    }
    if (!uncovered.empty()) {
      report(module, "STATE_AD_TYPE_TABLE",
             "has " + std::to_string(table.size()) + " entries; no entry for " + uncovered);
    }
    for (std::size_t i = static_cast<std::size_t>(lastState + 1); i < table.size(); ++i) {
      report(module, "STATE_AD_TYPE_TABLE[" + std::to_string(i) + "]",
             "belongs to no screen state (the states are 0 to " + std::to_string(lastState) + ")");
    }
  }
}

void CheckValues(const std::string& module, const FieldValue& record,
                 std::vector<Finding>& findings) {
  // The empty path marks the root, so top-level fields are named without a leading dot.
  WalkValues(Reporter{findings}, module, "", record);
}

// Applies the rows of FieldRanges whose kind equals `kind`. The text must match the table's
// spelling exactly; a kind that matches no row checks nothing and reports nothing.
void CheckRanges(std::string_view kind, const std::string& module, const FieldValue& record,
                 std::vector<Finding>& findings) {
  const Reporter report{findings};
  // Tests one number. `name` is the field as the range table has it, and `field` is the full place
  // for the finding, with its key when the value comes from a map.
  const auto check = [&](const FieldRange& range, std::string_view name, const std::string& field,
                         const FieldValue& value) {
    double number = 0;
    if (value.kind == FieldValue::Kind::Int) {
      number = static_cast<double>(value.integer);
    } else if (value.kind == FieldValue::Kind::Real) {
      number = value.real;
    } else {
      // Only Int and Real values have a range; any other kind passes without a finding.
      return;
    }
    if (InRange(range, number)) return;
    const std::string shown = value.kind == FieldValue::Kind::Int ? std::to_string(value.integer)
                                                                  : FormatNumber(value.real);
    report(module, field,
           "is " + shown + "; " + std::string(name) + " takes " + RangeText(range) + " (" +
               std::string(range.why) + ")");
  };
  for (const FieldRange& range : FieldRanges()) {
    if (range.kind != kind) continue;
    std::string_view name = range.field;
    // A range field ending in "[]" holds for each value of a map, not for the field itself. The
    // suffix is cut off before the lookup, since the record knows the field by its bare name.
    const bool eachValue = name.ends_with("[]");
    if (eachValue) name.remove_suffix(2);
    const FieldValue* value = record.Find(name);
    if (value == nullptr) continue;
    if (!eachValue) {
      check(range, name, std::string(name), *value);
      continue;
    }
    // Keys of a known family are shown by their define names, other keys as numbers.
    const std::optional<Family> keys = FamilyByName(value->keyFamily);
    for (const FieldEntry& entry : value->entries) {
      const std::string key =
          keys ? Named(*keys, entry.key) : std::to_string(static_cast<long long>(entry.key));
      check(range, name, std::string(name) + "[" + key + "]", entry.value);
    }
  }
}

// Runs all checks in a fixed order, first those across records and then those on single values,
// and returns the findings grouped by module. The order of the calls matters only for the order of
// findings within a module.
std::vector<Finding> CheckDefinitions(const DefinitionData& data) {
  std::vector<Finding> findings;
  CheckMissions(data.missions, data.fields, findings);
  CheckShips(data.ships, data.shipIds, data.missions, findings);
  CheckFields(data.fields, data.objects, findings);
  CheckGameObjects(data.objects, findings);
  // Gathered here because CheckDefinedIds takes the plain ids, whatever kind of record they come
  // from.
  std::set<int> fieldIds;
  for (const auto& field : data.fields)
    fieldIds.insert(field.record.id);
  std::set<int> objectIds;
  for (const auto& object : data.objects)
    objectIds.insert(object.record.gameObjectID);
  CheckDefinedIds(data.fieldIds, fieldIds, "field", findings);
  CheckDefinedIds(data.objectIds, objectIds, "game object", findings);
  CheckFormations(data.formations, data.formationSets, findings);
  CheckMenus(data.menus, findings);
  CheckAdverts(data.adverts, data.screenStates, findings);

  // The module order, for grouping each module's findings together.
  std::map<std::string, std::size_t> rank;
  // Runs the value checks, and the range checks when a kind is named, on each record of one kind.
  // `record` picks the part to convert. emplace leaves a known module's rank alone, so ranks
  // follow first appearance: 0, 1, 2 and so on.
  const auto values = [&](const auto& records, auto record, std::string_view kind = {}) {
    for (const auto& entry : records) {
      rank.emplace(entry.module, rank.size());
      const FieldValue value = ToFieldValue(record(entry));
      CheckValues(entry.module, value, findings);
      if (!kind.empty()) CheckRanges(kind, entry.module, value, findings);
    }
  };
  // The trailing return type keeps this a reference; plain `auto` would copy every record.
  const auto plain = [](const auto& entry) -> const auto& {
    return entry.record;
  };
  // A mission keeps its definition in `header`, not in `record`, so it needs its own accessor. The
  // calls from here on also set the order of the modules in the result: missions, ships, fields
  // and so on.
  values(
      data.missions, [](const MissionRecord& entry) -> const auto& { return entry.header; },
      "mission");
  values(data.ships, plain, "ship");
  values(data.fields, plain, "field");
  values(data.objects, plain, "game object");
  // From here on no kind is named, so these records get no range check.
  values(data.formations, plain);
  values(data.formationSets, plain);
  values(data.menus, plain);
  values(data.adverts, plain);
  const auto rankOf = [&rank](const Finding& finding) {
    const auto found = rank.find(finding.module);
    // Modules without a record, such as "define", rank behind all the others, so their findings
    // come last.
    return found == rank.end() ? rank.size() : found->second;
  };
  // The sort must be stable: within a module the findings keep the order in which the checks made
  // them.
  std::stable_sort(findings.begin(), findings.end(),
                   [&](const Finding& a, const Finding& b) { return rankOf(a) < rankOf(b); });
  return findings;
}

}  // namespace sortie
