// Mission0021, "MISSION 3-2" ("ヴェルガ宙域　要塞護衛 Ⅱ"): the second defence of the
// friendly fortress, without an opening event. The host runs the home-position setting.
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

const MissionDefinition& Mission0021Header() {
  static const MissionDefinition header{
      .id = MISSION_0021,
      .missionLv = 3,
      .missionType = MISSION_TYPE_NORMAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 21,
      .missionLabel_jp = "MISSION 3-2",
      .missionLabel_en = "MISSION 3-2",
      .missionTitle_jp = "ヴェルガ宙域　要塞護衛 Ⅱ",
      .missionTitle_en = "MISSION 3-2",
      .missionImagePath = "PlanetImage004.pvr",
      .missionDescription_jp =
          "敵がふたたび友軍要塞へ攻撃を仕掛けてきた。\n"
          "要塞を失うことなく、\n"
          "目標艦隊をすべて撃破せよ。",
      .missionDescription_en = "",
      .missionBonus = {{GAME_POINT_CREDIT, 4},
                       {GAME_POINT_ENERGY, 5},
                       {GAME_POINT_MATERIAL, 5},
                       {GAME_POINT_RARE_METAL, 1},
                       {GAME_POINT_OTHER_MATERIAL_01, 5}},
      .fieldID = FIELD_ID_0005,
      .missionDiffTable = {0, 4, 8, 16},
      .homePositionSettingFlag = TRUE,
      .showPlayerLv = 3,
      .showClearMissionID = MISSION_0020,
      .playPlayerLv = 3,
      .playClearMissionID = MISSION_0020,
      .usePlayCost = 130,
  };
  return header;
}

}  // namespace sortie::script
