// The mission catalogue: every listed mission module in list order, and the host's reading of
// a mission's header for one player: whether the mission is shown, whether it can be played
// (and, when not, which conditions are missing), what a play costs, on which field and with
// how many ships it is fought, and what it pays.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/mission_definition.h"
#include "host/module_tree.h"

namespace sortie {

// The header fields that a module may leave out, as the host reads them: the declared value
// or the host's default.
struct HeaderReading {
  int comingSoonFlag;           // TRUE or FALSE
  int homePositionSettingFlag;  // TRUE: the host runs the setting before play
  int playerFleetShipNum;
  int playClearMissionRank;  // completion degree of playClearMissionID needed to play
  int playWeek;              // day of the week (0 Sunday to 6 Saturday), or INVALID
  double missionTorpedoMixRate;
  double missionAttackValRate;
};

// The host's defaults for the fields that a module does not declare; nowhere else decides them.
inline constexpr HeaderReading kHeaderDefaults{
    // Not announced: the mission is listed and played like any other.
    .comingSoonFlag = 0,
    // The host runs the home-position setting, so that no mission starts with the device's
    // neutral position unset unless its module says that it sets it up itself.
    .homePositionSettingFlag = 1,
    // A full fleet: as many ships as the 21 slots of a formation hold.
    .playerFleetShipNum = 21,
    // No completion degree needed.
    .playClearMissionRank = 0,
    // INVALID: every day.
    .playWeek = -1,
    // The torpedo mix rate that every mission which declares one uses, and the attack values
    // of the ship records unscaled.
    .missionTorpedoMixRate = 0.3,
    .missionAttackValRate = 1.0,
};

HeaderReading ReadHeader(const MissionDefinition& header);

// "MISSION_0003" for 3, "MISSION_NONE" for -1: mission ids are named by their four digits.
std::string MissionIdName(int id);

// Days of the week as `playWeek` and PlayerState::weekday count them.
inline constexpr int kSunday = 0;
inline constexpr int kSaturday = 6;

// What the host knows of the player when it reads the list.
struct PlayerState {
  int level = 1;
  std::set<int> cleared = {};          // ids of the missions cleared
  std::map<int, int> completion = {};  // mission id -> completion degree; absent is 0
  std::optional<int> weekday = {};     // today, 0 Sunday to 6 Saturday; none: not known

  // A mission with a completion degree above 0 has been cleared, listed or not.
  bool HasCleared(int id) const;
  int Completion(int id) const;
};

// The conditions of a header, named after their fields.
enum class Condition {
  kShowPlayerLv,
  kShowClearMissionID,
  kPlayPlayerLv,
  kPlayClearMissionID,
  kPlayClearMissionRank,
  kPlayWeek,
};
std::string_view ConditionName(Condition condition);
// True for the conditions of being shown, false for those of being played.
bool IsShowCondition(Condition condition);

// A condition that the player does not meet.
struct MissingCondition {
  Condition condition;
  // The level, mission id, completion degree or day that the header asks for.
  int needed = 0;
  // The player's level, completion degree or weekday (-1: weekday not known); unused for the
  // missions to have cleared.
  int have = 0;
  // For kPlayClearMissionRank: the mission whose completion degree is asked for.
  int mission = -1;
};

struct Availability {
  bool shown = false;
  // Only a shown mission can be played.
  bool playable = false;
  // Every condition not met, show conditions first, each group in the order of the fields.
  std::vector<MissingCondition> missing;
};

// Shown: the level has reached showPlayerLv and showClearMissionID is cleared. Playable: shown,
// and the level has reached playPlayerLv, playClearMissionID is cleared, its completion degree
// has reached playClearMissionRank (nothing to measure with MISSION_NONE) and today is playWeek
// (INVALID: every day; a day-bound mission is not playable while the weekday is not known).
// Whether a mission is announced as coming soon does not change either answer.
Availability ReadAvailability(const MissionDefinition& header, const PlayerState& player);

// What one play of the mission takes and gives.
struct PlayTerms {
  int usePlayCost = 0;  // sortie capacity used up
  int fieldID = 0;
  int playerFleetShipNum = 0;       // declared or the host's default
  std::map<int, int> missionBonus;  // paid when the mission is cleared
};
PlayTerms ReadPlayTerms(const MissionDefinition& header);

struct CatalogueMission {
  const MissionModuleEntry* module;
  const MissionDefinition* header;
};

class MissionCatalogue {
 public:
  // Builds the catalogue of the listed modules among `modules` (which must outlive it), in
  // the order of sortOrder and, for equal sortOrder, of the module path. Gives nothing and one
  // line per fault in `errors` when two listed modules declare the same id, when a condition
  // names a mission that no listed module declares, when playWeek is no day of the week, or
  // when a difficulty table is not strictly ascending or has more than ten stages.
  static std::optional<MissionCatalogue> Build(std::span<const MissionModuleEntry> modules,
                                               std::vector<std::string>& errors);
  // The same with the headers that `header` gives for a module (edited data), or the module's
  // own where it gives null; the headers must outlive the catalogue.
  static std::optional<MissionCatalogue> Build(
      std::span<const MissionModuleEntry> modules, std::vector<std::string>& errors,
      const std::function<const MissionDefinition*(const MissionModuleEntry&)>& header);

  std::span<const CatalogueMission> Missions() const { return missions_; }
  // The listed mission with this id, or null.
  const CatalogueMission* Find(int id) const;

  // At most this many difficulty stages.
  static constexpr std::size_t kMaxDiffStages = 10;

 private:
  std::vector<CatalogueMission> missions_;
};

}  // namespace sortie
