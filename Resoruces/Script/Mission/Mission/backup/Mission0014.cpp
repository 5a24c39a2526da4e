// Mission0014, "MISSION 2-5" ("帝国第14辺境艦隊 Ⅱ"): the rescue of a friendly fleet
// under attack; both target groups must fall while at least half of the friendly fleet
// survives. The module starts the home-position setting itself.
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

const MissionDefinition& Mission0014Header() {
  static const MissionDefinition header{
      .id = MISSION_0014,
      .missionLv = 2,
      .missionType = MISSION_TYPE_NORMAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 14,
      .missionLabel_jp = "MISSION 2-5",
      .missionLabel_en = "MISSION 2-5",
      .missionTitle_jp = "帝国第14辺境艦隊 Ⅱ",
      .missionTitle_en = "MISSION 2-5",
      .missionImagePath = "PlanetImage001.pvr",
      .missionDescription_jp =
          "友軍艦隊が第14辺境艦隊の攻撃を受けている。\n"
          "友軍の半数以上を守りながら、\n"
          "2つの目標群を撃破せよ。",
      .missionDescription_en = "",
      .missionBonus = {{GAME_POINT_CREDIT, 3},
                       {GAME_POINT_ENERGY, 5},
                       {GAME_POINT_MATERIAL, 5},
                       {GAME_POINT_RARE_METAL, 1},
                       {GAME_POINT_OTHER_MATERIAL_01, 3}},
      .fieldID = FIELD_ID_0004,
      .missionDiffTable = {0, 4, 8, 16},
      .homePositionSettingFlag = FALSE,
      .showPlayerLv = 2,
      .showClearMissionID = MISSION_0011,
      .playPlayerLv = 2,
      .playClearMissionID = MISSION_0013,
      .usePlayCost = 180,
  };
  return header;
}

}  // namespace sortie::script
