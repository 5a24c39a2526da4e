// Mission0023, "MISSION 3-4" ("ヴェルガ宙域　補給艦隊護衛 Ⅰ"): the defence of a
// friendly supply fleet of 20 ships; at least half must survive. The module starts the
// home-position setting itself.
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

const MissionDefinition& Mission0023Header() {
  static const MissionDefinition header{
      .id = MISSION_0023,
      .missionLv = 3,
      .missionType = MISSION_TYPE_NORMAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 23,
      .missionLabel_jp = "MISSION 3-4",
      .missionLabel_en = "MISSION 3-4",
      .missionTitle_jp = "ヴェルガ宙域　補給艦隊護衛 Ⅰ",
      .missionTitle_en = "MISSION 3-4",
      .missionImagePath = "PlanetImage005.pvr",
      .missionDescription_jp =
          "補給艦隊が敵の襲撃を受けている。\n"
          "補給艦の半数以上を守りながら、\n"
          "目標艦隊をすべて撃破せよ。",
      .missionDescription_en = "",
      .missionBonus = {{GAME_POINT_CREDIT, 4},
                       {GAME_POINT_ENERGY, 6},
                       {GAME_POINT_MATERIAL, 5},
                       {GAME_POINT_RARE_METAL, 1},
                       {GAME_POINT_OTHER_MATERIAL_01, 5}},
      .fieldID = FIELD_ID_0001,
      .missionDiffTable = {0, 4, 8, 16},
      .homePositionSettingFlag = FALSE,
      .showPlayerLv = 3,
      .showClearMissionID = MISSION_0020,
      .playPlayerLv = 3,
      .playClearMissionID = MISSION_0021,
      .usePlayCost = 170,
  };
  return header;
}

}  // namespace sortie::script
