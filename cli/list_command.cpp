// `sortie list`: every listed mission in list order, with what a player of the given level,
// cleared missions, completion degrees and weekday sees of it: shown, playable (and which
// conditions are missing), cost, field and rewards.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_options.h"
#include "cli/commands.h"
#include "cli/data_option.h"
#include "cli/mission_names.h"
#include "data/definition_registry.h"
#include "data/field_json.h"
#include "host/define_names.h"
#include "host/mission_catalogue.h"
#include "host/module_tree.h"
#include "host/ship_definition.h"
#include "util/aligned_table.h"

namespace sortie::cli {

namespace {

using nlohmann::ordered_json;

// Indexed by the day number, so the order has to follow kSunday to kSaturday. The first three
// letters differ between all seven names, which ParseWeekday relies on for its short forms.
constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

// Short names of the resource kinds, in the order in which rewards are written; the legend
// under the table spells them out.
struct RewardName {
  int kind;
  std::string_view abbreviation;
  std::string_view name;
};
// Both the Rewards column and the legend are made from this table, so a row added here shows up in
// both. A kind without a row is left out of the text table, while the JSON output goes through the
// whole bonus map.
constexpr RewardName kRewardNames[] = {
    {GAME_POINT_CREDIT, "C", "credit"},
    {GAME_POINT_RARE_METAL, "RM", "rare metal"},
    {GAME_POINT_ENERGY, "E", "energy"},
    {GAME_POINT_MATERIAL, "M", "material"},
    {GAME_POINT_OTHER_MATERIAL_01, "OM", "other material"},
};

// The range check guards the array index; a number outside the week is written as, say, "day 9".
std::string DayName(int day) {
  return day >= kSunday && day <= kSaturday ? std::string(kDayNames[day])
                                            : "day " + std::to_string(day);
}

// Level, ranks and weekday stay text until ReadPlayer parses them, so that an error can quote what
// was typed.
struct ListOptions {
  std::string level = "1";
  std::vector<std::string> cleared;
  std::vector<std::string> ranks;
  std::string weekday;
  std::string format = "text";
  bool definitions = false;
  std::string output;
  std::string data;  // --data: an export to list from; empty: the built-in data
};

// One table: every column as wide as its widest cell, two spaces between columns, no
// trailing spaces.
void PrintTable(std::ostream& out, const std::vector<std::vector<std::string>>& rows) {
  out << util::AlignedTable(rows);
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// bytes outside ASCII can be where char is signed.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// The whole text has to be the number: "3x" and an empty text give nothing, and so does a value
// too large for int. "-1" is accepted here, so callers check the range themselves.
std::optional<int> ParseWholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// 0 to 6, or a day's name in any case, whole or its first three letters.
std::optional<int> ParseWeekday(std::string_view text) {
  if (const auto number = ParseWholeNumber(text)) {
    // A number outside the week is refused at once and not tried as a name.
    if (*number >= kSunday && *number <= kSaturday) return number;
    return std::nullopt;
  }
  const std::string lower = Lower(text);
  for (int day = kSunday; day <= kSaturday; ++day) {
    const std::string name = Lower(kDayNames[day]);
    // Only the full name or exactly three letters match: "tue" and "TUESDAY" give Tuesday, "tues"
    // gives nothing.
    if (lower == name || (lower.size() == 3 && name.starts_with(lower))) return day;
  }
  return std::nullopt;
}

// The id of a listed mission, given by its `define` name ("MISSION_0003"). On failure says why
// in `error`, with the nearest ids.
std::optional<int> ParseMissionId(std::string_view text, const MissionCatalogue& catalogue,
                                  std::string& error) {
  // Going back from the value to its MissionId name proves that the text names a mission: a name
  // of another family may stand for the same number, but then the names differ. The mission also
  // has to be in the catalogue.
  const std::optional<int> value = ValueOf(text);
  if (value && ValueName(Family::MissionId, *value) == text && catalogue.Find(*value)) {
    return value;
  }
  // A mission as designers name it otherwise: its module, its label, its id in any case.
  std::string ignored;
  // What is found this way still has to be in the catalogue; otherwise it ends in the same error
  // as an unknown name.
  if (const MissionModuleEntry* entry = FindMission(text, ignored)) {
    if (catalogue.Find(entry->header().id)) return entry->header().id;
  }
  error = "unknown mission id '" + std::string(text) + "'";
  std::string_view nearest;
  // The largest size_t, so that the first mission with a name takes the place at once.
  std::size_t nearestDistance = ~std::size_t{0};
  for (const CatalogueMission& mission : catalogue.Missions()) {
    const std::string_view name = ValueName(Family::MissionId, mission.header->id);
    const std::size_t distance = EditDistance(text, name);
    // A mission without a define name cannot be suggested. The strict comparison keeps the earlier
    // mission when two are equally near.
    if (!name.empty() && distance < nearestDistance) {
      nearest = name;
      nearestDistance = distance;
    }
  }
  // Beyond three edits a name is too far off to suggest. "MISION_0003", one letter short of
  // "MISSION_0003", is well within that.
  if (!nearest.empty() && nearestDistance <= 3) error += " (nearest: " + std::string(nearest) + ")";
  return std::nullopt;
}

// An id without a define name is written as its number, so the result is never empty and can serve
// as a key in the JSON output.
std::string MissionName(int id) {
  const std::string_view name = ValueName(Family::MissionId, id);
  return name.empty() ? std::to_string(id) : std::string(name);
}

// A mission as a person names it: its label, else its id.
std::string MissionLabel(int id, const MissionCatalogue& catalogue) {
  // A condition may name a mission that the catalogue does not hold; Find then gives null and the
  // id stands in for the label.
  const CatalogueMission* mission = catalogue.Find(id);
  return mission ? std::string(mission->header->missionLabel_en) : MissionName(id);
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (const std::string& part : parts) {
    // The test is on the text so far, not on the position, so empty parts at the front leave no
    // separator behind.
    if (!text.empty()) text += separator;
    text += part;
  }
  return text;
}

// One missing condition, as a person reads it: "level 2", "clear MISSION 1-2".
std::string DescribeMissing(const MissingCondition& missing, const MissionCatalogue& catalogue) {
  // What `needed` means depends on the condition: a level, a mission id, a completion degree or a
  // weekday. `mission` is read for the degree condition only.
  switch (missing.condition) {
    case Condition::kShowPlayerLv:
    case Condition::kPlayPlayerLv:
      return "level " + std::to_string(missing.needed);
    case Condition::kShowClearMissionID:
    case Condition::kPlayClearMissionID:
      return "clear " + MissionLabel(missing.needed, catalogue);
    // Needed degree 2 and reached degree 0 on the mission labelled "MISSION 1-2" give "MISSION 1-2
    // at degree 2 (has 0)".
    case Condition::kPlayClearMissionRank:
      return MissionLabel(missing.mission, catalogue) + " at degree " +
             std::to_string(missing.needed) + " (has " + std::to_string(missing.have) + ")";
    case Condition::kPlayWeek: {
      std::string text = "on " + DayName(missing.needed) + " only";
      // A negative `have` stands for no weekday given; MissingJson writes the same case as null.
      if (missing.have < 0) text += " (no --weekday given)";
      return text;
    }
  }
  // Reached by a condition that has no case above, which is then given by its bare name.
  return std::string(ConditionName(missing.condition));
}

// The notes of a mission: "coming soon", then what is missing to show it and to play it
// ("show: clear MISSION 1-1; play: level 2, clear MISSION 1-2").
std::string Notes(const MissionDefinition& header, const Availability& availability,
                  const MissionCatalogue& catalogue) {
  std::vector<std::string> notes;
  if (ReadHeader(header).comingSoonFlag == TRUE) notes.push_back("coming soon");
  // Two passes over the same list keep what is missing to show the mission in front of what is
  // missing to play it, whatever order the list has. IsShowCondition puts each condition in
  // exactly one of them.
  for (const bool show : {true, false}) {
    std::vector<std::string> missing;
    for (const MissingCondition& m : availability.missing) {
      if (IsShowCondition(m.condition) == show) missing.push_back(DescribeMissing(m, catalogue));
    }
    if (!missing.empty()) notes.push_back((show ? "show: " : "play: ") + Join(missing, ", "));
  }
  return Join(notes, "; ");
}

std::string Rewards(const std::map<int, int>& bonus) {
  std::string text;
  // Walks the table and not the map, so the order is that of kRewardNames. A bonus of 500 credit
  // and 20 energy becomes "C 500, E 20".
  for (const RewardName& reward : kRewardNames) {
    const auto found = bonus.find(reward.kind);
    if (found == bonus.end()) continue;
    if (!text.empty()) text += ", ";
    text += std::string(reward.abbreviation) + " " + std::to_string(found->second);
  }
  return text.empty() ? "none" : text;
}

void PrintText(std::ostream& out, const MissionCatalogue& catalogue, const PlayerState& player) {
  // The cells pushed for each mission below have to keep to the order of these twelve headings;
  // nothing else ties a value to its column.
  std::vector<std::vector<std::string>> rows = {{"Sort", "Id", "Module", "Label", "Title",
                                                 "English title", "Shown", "Playable", "Cost",
                                                 "Field", "Rewards", "Notes"}};
  for (const CatalogueMission& mission : catalogue.Missions()) {
    const MissionDefinition& header = *mission.header;
    // Shown, playable and the notes depend on the player; cost, field and rewards come from the
    // header alone.
    const Availability availability = ReadAvailability(header, player);
    const PlayTerms terms = ReadPlayTerms(header);
    rows.push_back({std::to_string(header.sortOrder), MissionName(header.id),
                    std::string(BareName(mission.module->path)),
                    std::string(header.missionLabel_jp), std::string(header.missionTitle_jp),
                    std::string(header.missionTitle_en), availability.shown ? "yes" : "no",
                    availability.playable ? "yes" : "no", std::to_string(terms.usePlayCost),
                    std::string(ValueName(Family::FieldId, terms.fieldID)),
                    Rewards(terms.missionBonus), Notes(header, availability, catalogue)});
  }
  PrintTable(out, rows);
  std::vector<std::string> legend;
  for (const RewardName& reward : kRewardNames) {
    legend.push_back(std::string(reward.abbreviation) + " " + std::string(reward.name));
  }
  out << "Rewards: " << Join(legend, ", ") << ".\n";
}

// A value of a `define` family by its name; a number when it is none of the family's members.
ordered_json Named(Family family, int value) {
  // The JSON type tells the two cases apart: a string for a named member, a plain number for
  // anything else.
  const std::string_view name = ValueName(family, value);
  return name.empty() ? ordered_json(value) : ordered_json(std::string(name));
}

ordered_json Bonus(const std::map<int, int>& bonus) {
  ordered_json object = ordered_json::object();
  // The map is walked in order of its keys and ordered_json keeps the order of insertion, so the
  // same bonus is written the same way each time.
  for (const auto& [kind, amount] : bonus)
    object[std::string(ValueName(Family::GamePoint, kind))] = amount;
  return object;
}

// Every header field by its name, in the order a module declares them (the header's field
// table); a field that the module does not declare is null.
ordered_json HeaderJson(const MissionDefinition& header) {
  ordered_json object = ordered_json::object();
  for (const FieldMember& member : ToFieldValue(header).fields) {
    object[member.name] = ToJson(member.value);
  }
  return object;
}

ordered_json MissingJson(const MissingCondition& missing) {
  // The keys and the type of "needed" vary with the condition: a mission's name for the clear
  // conditions, a number for degree, weekday and level. Only the degree condition has a "mission"
  // key.
  ordered_json object = {{"condition", ConditionName(missing.condition)}};
  switch (missing.condition) {
    case Condition::kShowClearMissionID:
    case Condition::kPlayClearMissionID:
      object["needed"] = Named(Family::MissionId, missing.needed);
      break;
    case Condition::kPlayClearMissionRank:
      object["mission"] = Named(Family::MissionId, missing.mission);
      object["needed"] = missing.needed;
      object["have"] = missing.have;
      break;
    case Condition::kPlayWeek:
      object["needed"] = missing.needed;
      // Null rather than the negative marker, so that a reader cannot take it for a day.
      object["have"] = missing.have < 0 ? ordered_json(nullptr) : ordered_json(missing.have);
      break;
    // The level conditions end here, and so does any condition without a case of its own.
    default:
      object["needed"] = missing.needed;
      object["have"] = missing.have;
      break;
  }
  return object;
}

void PrintJson(std::ostream& out, const MissionCatalogue& catalogue, const PlayerState& player,
               std::string_view data) {
  // Both collections are written by mission name, so the output shows the player as the options
  // were understood, whichever way the missions were typed.
  ordered_json cleared = ordered_json::array();
  for (const int id : player.cleared)
    cleared.push_back(MissionName(id));
  ordered_json completion = ordered_json::object();
  for (const auto& [id, degree] : player.completion)
    completion[MissionName(id)] = degree;
  ordered_json missions = ordered_json::array();
  for (const CatalogueMission& mission : catalogue.Missions()) {
    const MissionDefinition& header = *mission.header;
    const Availability availability = ReadAvailability(header, player);
    const HeaderReading reading = ReadHeader(header);
    const PlayTerms terms = ReadPlayTerms(header);
    ordered_json missing = ordered_json::array();
    for (const MissingCondition& m : availability.missing)
      missing.push_back(MissingJson(m));
    // "header" holds what the module declares, with null for what it leaves out, and "reading"
    // holds the values after defaults. A field can therefore be null in the first and have a value
    // in the second.
    missions.push_back({
        {"module", mission.module->path},
        {"name", std::string(BareName(mission.module->path))},
        {"id", MissionName(header.id)},
        {"label", header.missionLabel_en},
        {"title_jp", header.missionTitle_jp},
        {"title_en", header.missionTitle_en},
        {"phases_built", mission.module->load != nullptr},
        {"header", HeaderJson(header)},
        {"shown", availability.shown},
        {"playable", availability.playable},
        {"missing", missing},
        // The header as the host reads it, with its defaults for what the module leaves out.
        {"reading",
         {{"comingSoonFlag", Named(Family::Truth, reading.comingSoonFlag)},
          {"homePositionSettingFlag", Named(Family::Truth, reading.homePositionSettingFlag)},
          {"usePlayCost", terms.usePlayCost},
          {"fieldID", Named(Family::FieldId, terms.fieldID)},
          {"playerFleetShipNum", terms.playerFleetShipNum},
          {"missionBonus", Bonus(terms.missionBonus)},
          {"playClearMissionRank", reading.playClearMissionRank},
          {"playWeek", reading.playWeek},
          {"missionTorpedoMixRate", reading.missionTorpedoMixRate},
          {"missionAttackValRate", reading.missionAttackValRate}}},
    });
  }
  // "data" is set first so that it leads the document, since ordered_json keeps insertion order.
  // Without --data the document is still null here, and update turns it into an object.
  ordered_json document;
  if (!data.empty()) document["data"] = std::string(data);
  document.update(ordered_json{
      {"player",
       {{"level", player.level},
        {"cleared", cleared},
        {"completion", completion},
        {"weekday", player.weekday ? ordered_json(*player.weekday) : ordered_json(nullptr)}}},
      {"missions", missions},
  });
  // Text is written as UTF-8 and not escaped, which keeps Japanese titles readable. With
  // `replace`, bytes that are not valid UTF-8 become the replacement character; the default
  // handler would throw in the middle of the command.
  out << document.dump(2, ' ', false, ordered_json::error_handler_t::replace) << '\n';
}

// Reads the player state from the options; on bad input says what was wrong in `error`.
std::optional<PlayerState> ReadPlayer(const ListOptions& options, const MissionCatalogue& catalogue,
                                      std::string& error) {
  PlayerState player;
  // The options are read one after another and the first bad one ends the reading, so the user
  // gets one error at a time.
  const std::optional<int> level = ParsePlayerLevel(options.level);
  if (!level) {
    error = PlayerLevelError(options.level);
    return std::nullopt;
  }
  player.level = *level;
  for (const std::string& text : options.cleared) {
    const std::optional<int> id = ParseMissionId(text, catalogue, error);
    if (!id) {
      // ParseMissionId does not know which option the text came from, so the option's name goes in
      // front here and for --rank below.
      error = "--cleared: " + error;
      return std::nullopt;
    }
    player.cleared.insert(*id);
  }
  for (const std::string& text : options.ranks) {
    // "MISSION_0003=2" splits at the first '=': the mission in front of it, "2" behind. Without a
    // '=' or with nothing behind it there is no degree, and the check below refuses the text
    // before the mission is looked up.
    const std::size_t equals = text.find('=');
    const std::optional<int> degree =
        equals == std::string::npos ? std::nullopt
                                    : ParseWholeNumber(std::string_view(text).substr(equals + 1));
    if (!degree || *degree < 0) {
      error = "--rank takes ID=N with N a whole number 0 or more, not '" + text + "'";
      return std::nullopt;
    }
    const std::optional<int> id = ParseMissionId(text.substr(0, equals), catalogue, error);
    if (!id) {
      error = "--rank: " + error;
      return std::nullopt;
    }
    // When a mission is given twice, the last degree stands.
    player.completion[*id] = *degree;
  }
  // Without --weekday the player's weekday stays unset, which is not the same as Sunday: a mission
  // bound to a day is then not playable.
  if (!options.weekday.empty()) {
    player.weekday = ParseWeekday(options.weekday);
    if (!player.weekday) {
      error = "--weekday takes 0 (Sunday) to 6 (Saturday) or a day's name, not '" +
              options.weekday + "'";
      return std::nullopt;
    }
  }
  return player;
}

// The id that a definition module defines, by its define name, where its family has one.
std::string DefinitionId(const DefinitionEntry& entry, const FieldValue& record) {
  // A ship's id is taken from the ship module table, matched by path, and not from the record.
  if (entry.kind == "ship") {
    for (const ShipModuleEntry& ship : ShipModules()) {
      if (ship.path == entry.path) return std::string(ValueName(Family::ShipId, ship.shipId));
    }
    return {};
  }
  // "id" is tried before "gameObjectID"; a field that is there but holds no integer is passed
  // over.
  for (const std::string_view field : {"id", "gameObjectID"}) {
    const FieldValue* value = record.Find(field);
    if (value != nullptr && value->kind == FieldValue::Kind::Int) {
      // ToJson gives a string where the field's value has a name and a number otherwise; the
      // number is then written in decimal.
      return ToJson(*value).is_string() ? ToJson(*value).get<std::string>()
                                        : std::to_string(value->integer);
    }
  }
  // Empty means no id was found: a blank cell in the table, null in the JSON.
  return {};
}

// A missing field and one that holds no text both give an empty string; the JSON output leaves
// such names out.
std::string DefinitionName(const FieldValue& record, std::string_view field) {
  const FieldValue* value = record.Find(field);
  return value != nullptr && value->kind == FieldValue::Kind::Text ? value->text : std::string();
}

// Every definition module by family, in the order of the tree: its bare name (what sortie show
// takes), its path, the id it defines and the record's name.
void PrintDefinitions(std::ostream& out, const std::string& format, const LoadedData* data) {
  // With an export loaded, the entries and the records behind them come from its definitions, so
  // edits to them show in the list.
  const std::vector<DefinitionEntry> modules =
      data != nullptr ? DefinitionModules(data->definitions) : DefinitionModules();
  if (format == "json") {
    ordered_json list = ordered_json::array();
    for (const DefinitionEntry& entry : modules) {
      const FieldValue record = entry.value();
      ordered_json item = {{"family", entry.kind},
                           {"module", entry.path},
                           {"name", std::string(BareName(entry.path))}};
      const std::string id = DefinitionId(entry, record);
      item["id"] = id.empty() ? ordered_json(nullptr) : ordered_json(id);
      // The record's own names, under the record's own field names.
      ordered_json names = ordered_json::object();
      // Keeps the two names under their own keys; a record with neither gets an empty object, not
      // null.
      for (const char* field : {"name", "name_jp"}) {
        const std::string value = DefinitionName(record, field);
        if (!value.empty()) names[field] = value;
      }
      item["record"] = std::move(names);
      list.push_back(std::move(item));
    }
    ordered_json report;
    // Set before the definitions so that the source of the data comes first in the output.
    if (data != nullptr) report["data"] = data->game.Source();
    report["definitions"] = std::move(list);
    out << report.dump(2, ' ', false, ordered_json::error_handler_t::replace) << '\n';
    return;
  }
  if (data != nullptr) out << "data: " << data->game.Source() << '\n';
  std::vector<std::vector<std::string>> rows = {
      {"Family", "Module", "Path", "Id", "Name", "Japanese name"}};
  for (const DefinitionEntry& entry : modules) {
    const FieldValue record = entry.value();
    rows.push_back({std::string(entry.kind), std::string(BareName(entry.path)),
                    std::string(entry.path), DefinitionId(entry, record),
                    DefinitionName(record, "name"), DefinitionName(record, "name_jp")});
  }
  PrintTable(out, rows);
  out << modules.size() << " definition modules; see one with sortie show MODULE.\n";
}

// Gives the exit status: 0 when the list is written, kBadInput for bad options, 1 for data that
// fails its checks or a catalogue that cannot be built, or what WithOutput gives for a failed
// output.
int RunList(const ListOptions& options) {
  std::optional<LoadedData> data;
  if (!options.data.empty()) {
    int status = 0;
    // LoadData has already printed the reason, so only its status is passed on.
    data = LoadData("sortie list", options.data, status);
    if (!data) return status;
  }
  // Returns before the catalogue is built and the player read: the definitions need neither, so a
  // problem in the mission headers does not stop this list.
  if (options.definitions) {
    return WithOutput("list", options.output, [&](std::ostream& out) {
      PrintDefinitions(out, options.format, data ? &*data : nullptr);
      return 0;
    });
  }
  std::vector<std::string> errors;
  const std::optional<MissionCatalogue> catalogue =
      MissionCatalogue::Build(MissionModules(), errors, [&data](const MissionModuleEntry& entry) {
        return data ? data->game.GivenHeader(entry.path) : nullptr;
      });
  if (!catalogue) {
    for (const std::string& error : errors)
      std::cerr << "sortie list: " << error << '\n';
    return 1;
  }
  std::string error;
  // Needs the catalogue, since --cleared and --rank are checked against its missions. It comes
  // before WithOutput, so bad options are reported before any output file is opened.
  const std::optional<PlayerState> player = ReadPlayer(options, *catalogue, error);
  if (!player) {
    std::cerr << "sortie list: " << error << '\n';
    return kBadInput;
  }
  // Empty without --data; both formats then leave out the line or key that names the data.
  const std::string_view named = data ? std::string_view(data->game.Source()) : "";
  return WithOutput("list", options.output, [&](std::ostream& out) {
    if (options.format == "json") {
      PrintJson(out, *catalogue, *player, named);
    } else {
      if (!named.empty()) out << "data: " << named << '\n';
      PrintText(out, *catalogue, *player);
    }
    return 0;
  });
}

}  // namespace

void AddListCommand(CLI::App& app, int& status) {
  // CLI11 writes into these fields during the parse, long after this function has returned. The
  // callback holds a share of the pointer, which keeps them alive until then.
  auto options = std::make_shared<ListOptions>();
  CLI::App* list = AddCommand(app, "list");
  list->add_option("--level", options->level, "The player's level, 1 to 99 [1]")->type_name("N");
  // The delimiter splits one argument into several entries: "MISSION_0003,1-2" arrives as two,
  // each looked up on its own. --rank works the same way.
  list->add_option("--cleared", options->cleared,
                   "Missions cleared, by id, module or label, e.g. MISSION_0003,1-2")
      ->type_name("MISSION")
      ->delimiter(',');
  list->add_option("--rank", options->ranks,
                   "Completion degree of a mission, e.g. MISSION_0003=2 (above 0 counts as "
                   "cleared)")
      ->type_name("MISSION=N")
      ->delimiter(',');
  list->add_option("--weekday", options->weekday,
                   "Today: 0 (Sunday) to 6 (Saturday) or a day's name; without it, a mission "
                   "bound to one day is not playable")
      ->type_name("DAY");
  AddFormatOption(*list, options->format, {"text", "json"},
                  "text (a table) or json (every field) [text]");
  AddOutputOption(*list, options->output, "Write the list to this file [standard output]");
  CLI::Option* definitions =
      list->add_flag("--definitions", options->definitions,
                     "List the definition modules instead (ships, fields, game objects, "
                     "formations, menus, adverts) by family, with the id each defines and its "
                     "name");
  // These options describe the player, whom the list of definitions does not read. get_option
  // throws for a name that is not registered, so this has to follow the four add_option calls.
  // ParseErrorText words the resulting error as "does nothing with".
  for (const char* name : {"--level", "--cleared", "--rank", "--weekday"})
    definitions->excludes(list->get_option(name));
  AddDataOption(*list, options->data);
  // `status` is captured by reference and has to outlive the parse; the options are captured as a
  // shared pointer, by value.
  list->callback([options, &status] { status = RunList(*options); });
}

}  // namespace sortie::cli
