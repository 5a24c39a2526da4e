/*
 * Turns mission headers into what a mission list needs: values with defaults filled in, a verdict
 * on whether a player may see and play each mission, and a sorted, checked catalogue.
 * MissionCatalogue::Build picks the listed modules, orders them, then checks their headers against
 * each other and gives a catalogue only when it adds no error. The catalogue keeps pointers to the
 * module entries and headers, so both must outlive it. ReadAvailability and ReadPlayTerms work on
 * one header at a time and take its optional fields through ReadHeader, so both see the same
 * defaults.
 */
#include "host/mission_catalogue.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace sortie {

namespace {

// As a clear condition's mission id, this means there is no such condition, and the checks below
// skip it.
constexpr int kMissionNone = -1;
constexpr int kInvalid = -1;

}  // namespace

// Only an absent field takes its default; a value the module gives is kept as it is, even 0 or one
// out of range.
HeaderReading ReadHeader(const MissionDefinition& header) {
  return {
      .comingSoonFlag = header.comingSoonFlag.value_or(kHeaderDefaults.comingSoonFlag),
      .homePositionSettingFlag =
          header.homePositionSettingFlag.value_or(kHeaderDefaults.homePositionSettingFlag),
      .playerFleetShipNum = header.playerFleetShipNum.value_or(kHeaderDefaults.playerFleetShipNum),
      .playClearMissionRank =
          header.playClearMissionRank.value_or(kHeaderDefaults.playClearMissionRank),
      .playWeek = header.playWeek.value_or(kHeaderDefaults.playWeek),
      .missionTorpedoMixRate =
          header.missionTorpedoMixRate.value_or(kHeaderDefaults.missionTorpedoMixRate),
      .missionAttackValRate =
          header.missionAttackValRate.value_or(kHeaderDefaults.missionAttackValRate),
  };
}

// Pads to at least four digits: 7 gives MISSION_0007, 12345 gives MISSION_12345.
std::string MissionIdName(int id) {
  if (id == kMissionNone) return "MISSION_NONE";
  char name[32];
  std::snprintf(name, sizeof name, "MISSION_%04d", id);
  return name;
}

// Either record is enough: membership in the cleared set, or a completion above 0.
bool PlayerState::HasCleared(int id) const {
  return cleared.contains(id) || Completion(id) > 0;
}

// A mission without an entry counts as 0.
int PlayerState::Completion(int id) const {
  const auto found = completion.find(id);
  return found == completion.end() ? 0 : found->second;
}

std::string_view ConditionName(Condition condition) {
  switch (condition) {
    case Condition::kShowPlayerLv:
      return "showPlayerLv";
    case Condition::kShowClearMissionID:
      return "showClearMissionID";
    case Condition::kPlayPlayerLv:
      return "playPlayerLv";
    case Condition::kPlayClearMissionID:
      return "playClearMissionID";
    case Condition::kPlayClearMissionRank:
      return "playClearMissionRank";
    case Condition::kPlayWeek:
      return "playWeek";
  }
  // Reached only by a value that is none of the enumerators.
  return "?";
}

bool IsShowCondition(Condition condition) {
  return condition == Condition::kShowPlayerLv || condition == Condition::kShowClearMissionID;
}

// Gathers every unmet condition instead of stopping at the first, so a caller can list them all.
Availability ReadAvailability(const MissionDefinition& header, const PlayerState& player) {
  Availability result;
  const auto miss = [&result](MissingCondition missing) { result.missing.push_back(missing); };

  if (player.level < header.showPlayerLv) {
    miss({.condition = Condition::kShowPlayerLv,
          .needed = header.showPlayerLv,
          .have = player.level});
  }
  if (header.showClearMissionID != kMissionNone && !player.HasCleared(header.showClearMissionID)) {
    miss({.condition = Condition::kShowClearMissionID, .needed = header.showClearMissionID});
  }
  // Must be read here, while the list holds only show conditions; a play condition missed below
  // leaves the mission shown.
  result.shown = result.missing.empty();

  const HeaderReading reading = ReadHeader(header);
  if (player.level < header.playPlayerLv) {
    miss({.condition = Condition::kPlayPlayerLv,
          .needed = header.playPlayerLv,
          .have = player.level});
  }
  if (header.playClearMissionID != kMissionNone && !player.HasCleared(header.playClearMissionID)) {
    miss({.condition = Condition::kPlayClearMissionID, .needed = header.playClearMissionID});
  }
  // Tested apart from the clear condition, so one mission can miss both. With a rank of 2 needed,
  // a mission in the cleared set but without a completion entry passes the test above and fails
  // here with 0.
  if (header.playClearMissionID != kMissionNone &&
      player.Completion(header.playClearMissionID) < reading.playClearMissionRank) {
    miss({.condition = Condition::kPlayClearMissionRank,
          .needed = reading.playClearMissionRank,
          .have = player.Completion(header.playClearMissionID),
          .mission = header.playClearMissionID});
  }
  // An unknown weekday is an empty optional, which differs from every day, so a mission tied to a
  // day is then not playable; it is reported as -1.
  if (reading.playWeek != kInvalid && player.weekday != reading.playWeek) {
    miss({.condition = Condition::kPlayWeek,
          .needed = reading.playWeek,
          .have = player.weekday.value_or(-1)});
  }
  // The show conditions are still in the list, so a playable mission is also a shown one.
  result.playable = result.missing.empty();
  return result;
}

PlayTerms ReadPlayTerms(const MissionDefinition& header) {
  return {
      .usePlayCost = header.usePlayCost,
      .fieldID = header.fieldID,
      .playerFleetShipNum = ReadHeader(header).playerFleetShipNum,
      .missionBonus = header.missionBonus,
  };
}

std::optional<MissionCatalogue> MissionCatalogue::Build(std::span<const MissionModuleEntry> modules,
                                                        std::vector<std::string>& errors) {
  // The null becomes an empty function, so each module's own header is used.
  return Build(modules, errors, nullptr);
}

std::optional<MissionCatalogue> MissionCatalogue::Build(
    std::span<const MissionModuleEntry> modules, std::vector<std::string>& errors,
    const std::function<const MissionDefinition*(const MissionModuleEntry&)>& header) {
  // The caller's list may already hold messages; only those added from here on fail this build.
  const std::size_t errorsBefore = errors.size();
  MissionCatalogue catalogue;
  for (const MissionModuleEntry& module : modules) {
    // The callback may replace a module's header; null falls back to the module's own. It is asked
    // about unlisted modules too.
    const MissionDefinition* given = header ? header(module) : nullptr;
    if (module.listed) catalogue.missions_.push_back({&module, given ? given : &module.header()});
  }
  // Equal sortOrder values fall back to the path, so the list does not depend on the order of the
  // modules.
  std::stable_sort(catalogue.missions_.begin(), catalogue.missions_.end(),
                   [](const CatalogueMission& a, const CatalogueMission& b) {
                     if (a.header->sortOrder != b.header->sortOrder) {
                       return a.header->sortOrder < b.header->sortOrder;
                     }
                     return a.module->path < b.module->path;
                   });

  // Ids: each listed mission has its own. The first module (in list order) to declare an id
  // keeps it; every later one is named together with it.
  std::map<int, const CatalogueMission*> byId;
  // The map points into missions_, which must not grow or be reordered from here on.
  for (const CatalogueMission& mission : catalogue.missions_) {
    const auto [found, inserted] = byId.emplace(mission.header->id, &mission);
    if (!inserted) {
      errors.push_back("mission id " + MissionIdName(mission.header->id) + " is declared by both " +
                       std::string(found->second->module->path) + " and " +
                       std::string(mission.module->path));
    }
  }

  // Runs after all ids are gathered, so a condition may name a mission that comes later in the
  // list.
  for (const CatalogueMission& mission : catalogue.missions_) {
    const std::string path(mission.module->path);
    const MissionDefinition& header = *mission.header;
    const std::pair<Condition, int> conditions[] = {
        {Condition::kShowClearMissionID, header.showClearMissionID},
        {Condition::kPlayClearMissionID, header.playClearMissionID},
    };
    for (const auto& [condition, id] : conditions) {
      if (id != kMissionNone && !byId.contains(id)) {
        errors.push_back(path + ": " + std::string(ConditionName(condition)) + " names " +
                         MissionIdName(id) + ", which no listed mission declares");
      }
    }
    if (header.playWeek && *header.playWeek != kInvalid &&
        (*header.playWeek < kSunday || *header.playWeek > kSaturday)) {
      errors.push_back(path + ": playWeek " + std::to_string(*header.playWeek) +
                       " is no day of the week (0 Sunday to 6 Saturday, or INVALID)");
    }
    const std::vector<int>& table = header.missionDiffTable;
    // Finds a neighbouring pair whose first is not below its second: 10, 20, 20 is reported, while
    // an empty or one-entry table passes.
    if (std::adjacent_find(table.begin(), table.end(), std::greater_equal<int>()) != table.end()) {
      errors.push_back(path + ": missionDiffTable is not strictly ascending");
    }
    if (table.size() > kMaxDiffStages) {
      errors.push_back(path + ": missionDiffTable has " + std::to_string(table.size()) +
                       " stages, more than " + std::to_string(kMaxDiffStages));
    }
  }

  // Decided only after every check has run, so one call reports all problems.
  if (errors.size() != errorsBefore) return std::nullopt;
  return catalogue;
}

// Build refuses duplicate ids, so the first match is the only one. The result points into the
// catalogue's own list.
const CatalogueMission* MissionCatalogue::Find(int id) const {
  for (const CatalogueMission& mission : missions_) {
    if (mission.header->id == id) return &mission;
  }
  return nullptr;
}

}  // namespace sortie
