// Mission0013, "MISSION 2-4" ("帝国第14辺境艦隊 Ⅰ"): inside the Empire's territory,
// an elite fleet of the Imperial 14th frontier fleet warps out ahead, then a second pair of
// target groups. The module starts the home-position setting itself.
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

const MissionDefinition& Mission0013Header() {
  static const MissionDefinition header{
      .id = MISSION_0013,
      .missionLv = 2,
      .missionType = MISSION_TYPE_NORMAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 13,
      .missionLabel_jp = "MISSION 2-4",
      .missionLabel_en = "MISSION 2-4",
      .missionTitle_jp = "帝国第14辺境艦隊 Ⅰ",
      .missionTitle_en = "MISSION 2-4",
      .missionImagePath = "PlanetImage001.pvr",
      .missionDescription_jp =
          "帝国領内へ進攻し、第14辺境艦隊と交戦する。\n"
          "友軍艦隊とともに前進し、\n"
          "前方に現れる精鋭艦隊を撃破せよ。",
      .missionDescription_en = "",
      .missionBonus = {{GAME_POINT_CREDIT, 3},
                       {GAME_POINT_ENERGY, 5},
                       {GAME_POINT_MATERIAL, 5},
                       {GAME_POINT_RARE_METAL, 1},
                       {GAME_POINT_OTHER_MATERIAL_01, 2}},
      .fieldID = FIELD_ID_0004,
      .missionDiffTable = {0, 4, 8, 16},
      .homePositionSettingFlag = FALSE,
      .showPlayerLv = 2,
      .showClearMissionID = MISSION_0010,
      .playPlayerLv = 2,
      .playClearMissionID = MISSION_0011,
      .usePlayCost = 150,
  };
  return header;
}

}  // namespace sortie::script
