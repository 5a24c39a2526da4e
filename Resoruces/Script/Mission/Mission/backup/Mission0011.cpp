// Mission0011, "MISSION 2-2" ("アビオン宙域　追撃 Ⅱ"): a pursuit in the Abion sector,
// then an ambush by a second fleet that warps in around the old battle area. The host runs
// the home-position setting.
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

const MissionDefinition& Mission0011Header() {
  static const MissionDefinition header{
      .id = MISSION_0011,
      .missionLv = 2,
      .missionType = MISSION_TYPE_NORMAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 11,
      .missionLabel_jp = "MISSION 2-2",
      .missionLabel_en = "MISSION 2-2",
      .missionTitle_jp = "アビオン宙域　追撃 Ⅱ",
      .missionTitle_en = "MISSION 2-2",
      .missionImagePath = "SimpleSpaceImage.pvr",
      .missionDescription_jp =
          "アビオン宙域へ逃れる帝国艦隊を追撃せよ。\n"
          "目標を撃破したあとも油断は禁物だ。\n"
          "敵の待ち伏せに備えよ。",
      .missionDescription_en = "",
      .missionBonus = {{GAME_POINT_CREDIT, 3},
                       {GAME_POINT_ENERGY, 5},
                       {GAME_POINT_MATERIAL, 6},
                       {GAME_POINT_RARE_METAL, 1}},
      .fieldID = FIELD_ID_0003,
      .missionDiffTable = {0, 4, 8, 16},
      .homePositionSettingFlag = TRUE,
      .showPlayerLv = 2,
      .showClearMissionID = MISSION_0010,
      .playPlayerLv = 2,
      .playClearMissionID = MISSION_0010,
      .usePlayCost = 130,
  };
  return header;
}

}  // namespace sortie::script
