// Mission0024, "MISSION 3-5" ("ヴェルガ宙域　補給艦隊護衛 Ⅱ"): the defence of two
// supply units of ten ships, with the enemy between them. Its labels call it a sub-mission;
// its sub-mission flag stays FALSE. The module starts the home-position setting itself.
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

const MissionDefinition& Mission0024Header() {
  static const MissionDefinition header{
      .id = MISSION_0024,
      .missionLv = 3,
      .missionType = MISSION_TYPE_NORMAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 24,
      .missionLabel_jp = "MISSION 3-5(サブミッション)",
      .missionLabel_en = "MISSION 3-5(Sub Mission)",
      .missionTitle_jp = "ヴェルガ宙域　補給艦隊護衛 Ⅱ",
      .missionTitle_en = "MISSION 3-5",
      .missionImagePath = "PlanetImage005.pvr",
      .missionDescription_jp =
          "二手に分かれた補給部隊のあいだに敵が現れた。\n"
          "補給部隊AとBを守りながら、\n"
          "目標艦隊をすべて撃破せよ。",
      .missionDescription_en = "",
      .missionBonus = {{GAME_POINT_CREDIT, 4},
                       {GAME_POINT_ENERGY, 5},
                       {GAME_POINT_MATERIAL, 5},
                       {GAME_POINT_RARE_METAL, 1},
                       {GAME_POINT_OTHER_MATERIAL_01, 8}},
      .fieldID = FIELD_ID_0001,
      .missionDiffTable = {0, 4, 8, 16},
      .homePositionSettingFlag = FALSE,
      .showPlayerLv = 3,
      .showClearMissionID = MISSION_0023,
      .playPlayerLv = 3,
      .playClearMissionID = MISSION_0023,
      .usePlayCost = 200,
  };
  return header;
}

}  // namespace sortie::script
