// Mission0010, "MISSION 2-1", announced as coming soon ("配信予定" / "Coming soon"):
// opens chapter 2 with the pursuit of the beaten Imperial fleet, whose target group must fall
// within 150 seconds. Shown at level 1, playable at level 2. The module starts the
// home-position setting itself.
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

const MissionDefinition& Mission0010Header() {
  static const MissionDefinition header{
      .id = MISSION_0010,
      .missionLv = 2,
      .missionType = MISSION_TYPE_NORMAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 10,
      .comingSoonFlag = TRUE,
      .missionLabel_jp = "MISSION 2-1",
      .missionLabel_en = "MISSION 2-1",
      .missionTitle_jp = "配信予定",
      .missionTitle_en = "Coming soon",
      .missionImagePath = "MissionImage001.pvr",
      .missionDescription_jp =
          "敗走する帝国艦隊を追撃せよ。\n"
          "敵が戦線を離脱する前に、\n"
          "150秒以内に目標艦隊をすべて撃破すること。",
      .missionDescription_en = "Coming soon",
      .missionBonus = {{GAME_POINT_CREDIT, 3},
                       {GAME_POINT_ENERGY, 6},
                       {GAME_POINT_MATERIAL, 5},
                       {GAME_POINT_RARE_METAL, 1}},
      .fieldID = FIELD_ID_0003,
      .missionDiffTable = {0, 4, 8, 16},
      .homePositionSettingFlag = FALSE,
      .showPlayerLv = 1,
      .showClearMissionID = MISSION_0009,
      .playPlayerLv = 2,
      .playClearMissionID = MISSION_0009,
      .usePlayCost = 130,
  };
  return header;
}

}  // namespace sortie::script
