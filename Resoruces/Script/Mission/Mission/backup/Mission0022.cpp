// Mission0022, "MISSION 3-3" ("ヴェルガ宙域　激戦"): a straight battle in two phases
// against gathered elite ships. Its labels call it a sub-mission; its sub-mission flag stays
// FALSE. The host runs the home-position setting.
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

const MissionDefinition& Mission0022Header() {
  static const MissionDefinition header{
      .id = MISSION_0022,
      .missionLv = 3,
      .missionType = MISSION_TYPE_NORMAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 22,
      .missionLabel_jp = "MISSION 3-3(サブミッション)",
      .missionLabel_en = "MISSION 3-3(Sub Mission)",
      .missionTitle_jp = "ヴェルガ宙域　激戦",
      .missionTitle_en = "MISSION 3-3",
      .missionImagePath = "PlanetImage005.pvr",
      .missionDescription_jp =
          "ヴェルガ宙域に帝国の精鋭艦隊が集結している。\n"
          "二波にわたる激しい攻勢を退け、\n"
          "目標艦隊を撃破せよ。",
      .missionDescription_en = "",
      .missionBonus = {{GAME_POINT_CREDIT, 4},
                       {GAME_POINT_ENERGY, 4},
                       {GAME_POINT_MATERIAL, 7},
                       {GAME_POINT_RARE_METAL, 1},
                       {GAME_POINT_OTHER_MATERIAL_01, 7}},
      .fieldID = FIELD_ID_0001,
      .missionDiffTable = {0, 4, 8, 16},
      .homePositionSettingFlag = TRUE,
      .showPlayerLv = 3,
      .showClearMissionID = MISSION_0021,
      .playPlayerLv = 3,
      .playClearMissionID = MISSION_0021,
      .usePlayCost = 250,
  };
  return header;
}

}  // namespace sortie::script
