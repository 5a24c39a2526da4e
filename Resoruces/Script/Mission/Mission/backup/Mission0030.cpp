// Mission0030, "MISSION 4-1", announced as coming soon ("配信予定" / "Coming soon"):
// the only mission of chapter 4, against a large Imperial fortress guarded by two groups of
// ten escorts, to destroy within five minutes. The module starts the home-position setting
// itself.
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

const MissionDefinition& Mission0030Header() {
  static const MissionDefinition header{
      // Its own id: sharing MISSION_0025 with 3-6 would make the two one mission.
      .id = MISSION_0030,
      .missionLv = 4,
      .missionType = MISSION_TYPE_NORMAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 30,
      .comingSoonFlag = TRUE,
      .missionLabel_jp = "MISSION 4-1",
      .missionLabel_en = "MISSION 4-1",
      .missionTitle_jp = "配信予定",
      .missionTitle_en = "Coming soon",
      .missionImagePath = "PlanetImage005.pvr",
      .missionDescription_jp =
          "帝国の巨大要塞がついに姿を現した。\n"
          "護衛艦隊の守りをかいくぐり、\n"
          "5分以内に要塞を撃破せよ。",
      .missionDescription_en = "",
      .missionBonus = {{GAME_POINT_CREDIT, 5},
                       {GAME_POINT_MATERIAL, 2},
                       {GAME_POINT_RARE_METAL, 1}},
      .fieldID = FIELD_ID_0001,
      .missionDiffTable = {0, 4, 8, 16},
      .homePositionSettingFlag = FALSE,
      .showPlayerLv = 3,
      .showClearMissionID = MISSION_0025,
      .playPlayerLv = 4,
      .playClearMissionID = MISSION_0025,
      .usePlayCost = 150,
  };
  return header;
}

}  // namespace sortie::script
