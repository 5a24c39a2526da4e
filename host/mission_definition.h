// The header of a mission module: what the engine reads to list a mission, to decide whether
// the player sees it and may play it, to charge its cost and pay its reward.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/record_fields.h"

namespace sortie {

// Fields in the order in which a module declares them. A field that a module may leave out
// is optional: no value means the module does not declare it, and the host reads its own
// default (host/mission_catalogue.h). Every field has an initializer so that a module's
// designated initializer names only what the module declares.
struct MissionDefinition {
  int id = 0;               // MISSION_ family
  int missionLv = 0;        // chapter: 0 for debug and tutorial, 1 to 4 for the campaign
  int missionType = 0;      // MISSION_TYPE_ family
  int missionCategory = 0;  // MISSION_CATEGORY_ family
  int subMissionFlag = 0;   // TRUE or FALSE
  int sortOrder = 0;        // ascending position in the list, or INVALID
  std::optional<int> comingSoonFlag = std::nullopt;
  std::string missionLabel_jp = {};
  std::string missionLabel_en = {};
  std::string missionTitle_jp = {};
  std::string missionTitle_en = {};
  std::string missionImagePath = {};
  std::string missionDescription_jp = {};
  std::string missionDescription_en = {};
  std::map<int, int> missionBonus = {};    // GAME_POINT_ kind -> amount; kinds not paid are absent
  int fieldID = 0;                         // FIELD_ID_ family
  std::vector<int> missionDiffTable = {};  // ascending thresholds, without the INVALID terminator
  std::optional<int> homePositionSettingFlag = std::nullopt;
  std::optional<int> playerFleetShipNum = std::nullopt;
  int showPlayerLv = 1;
  int showClearMissionID = -1;  // MISSION_ family, or MISSION_NONE (-1): no mission needed
  int playPlayerLv = 1;
  int playClearMissionID = -1;  // MISSION_ family, or MISSION_NONE (-1): no mission needed
  std::optional<int> playClearMissionRank = std::nullopt;
  std::optional<int> playWeek = std::nullopt;  // day of the week, or INVALID for every day
  int usePlayCost = 0;
  std::optional<double> missionTorpedoMixRate = std::nullopt;
  std::optional<double> missionAttackValRate = std::nullopt;
};

std::span<const RecordField<MissionDefinition>> FieldsOf(const MissionDefinition*);

}  // namespace sortie
