// Mission0012, "MISSION 2-3" ("アビオン宙域　追撃 Ⅲ"): the last pursuit in the Abion
// sector. Its Japanese label calls it a sub-mission; its sub-mission flag stays FALSE.
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

const MissionDefinition& Mission0012Header() {
  static const MissionDefinition header{
      .id = MISSION_0012,
      .missionLv = 2,
      .missionType = MISSION_TYPE_NORMAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 12,
      .missionLabel_jp = "MISSION 2-3(サブミッション)",
      .missionLabel_en = "MISSION 2-3",
      .missionTitle_jp = "アビオン宙域　追撃 Ⅲ",
      .missionTitle_en = "MISSION 2-3",
      .missionImagePath = "SimpleSpaceImage.pvr",
      .missionDescription_jp =
          "アビオン宙域での追撃戦もいよいよ大詰めだ。\n"
          "戦線を離脱しようとする目標艦隊を\n"
          "時間内にすべて撃破せよ。",
      .missionDescription_en = "",
      .missionBonus = {{GAME_POINT_CREDIT, 3},
                       {GAME_POINT_ENERGY, 5},
                       {GAME_POINT_MATERIAL, 5},
                       {GAME_POINT_RARE_METAL, 1},
                       {GAME_POINT_OTHER_MATERIAL_01, 4}},
      .fieldID = FIELD_ID_0003,
      .missionDiffTable = {0, 4, 8, 16},
      .homePositionSettingFlag = FALSE,
      .showPlayerLv = 2,
      .showClearMissionID = MISSION_0011,
      .playPlayerLv = 2,
      .playClearMissionID = MISSION_0011,
      .usePlayCost = 175,
  };
  return header;
}

}  // namespace sortie::script
