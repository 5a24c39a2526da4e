// Mission0009, "MISSION 1-7" ("敵大型機を撃破せよ！" / "Fortress destruction"): the last
// battle of chapter 1: a single large enemy ship with two escort groups, to destroy within
// three minutes. Shown once 1-3 is cleared, playable once 1-6 is. The module starts the
// home-position setting itself; it has no Japanese description.
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

const MissionDefinition& Mission0009Header() {
  static const MissionDefinition header{
      .id = MISSION_0009,
      .missionLv = 1,
      .missionType = MISSION_TYPE_NORMAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 8,
      .missionLabel_jp = "MISSION 1-7",
      .missionLabel_en = "MISSION 1-7",
      .missionTitle_jp = "敵大型機を撃破せよ！",
      .missionTitle_en = "Fortress destruction",
      .missionImagePath = "MissionImage001.pvr",
      .missionDescription_jp = "",
      .missionDescription_en = "",
      .missionBonus = {{GAME_POINT_CREDIT, 3},
                       {GAME_POINT_ENERGY, 6},
                       {GAME_POINT_MATERIAL, 6},
                       {GAME_POINT_RARE_METAL, 2}},
      .fieldID = FIELD_ID_0001,
      .missionDiffTable = {0, 4, 8, 16},
      .homePositionSettingFlag = FALSE,
      .showPlayerLv = 1,
      .showClearMissionID = MISSION_0005,
      .playPlayerLv = 1,
      .playClearMissionID = MISSION_0008,
      .usePlayCost = 300,
      .missionTorpedoMixRate = 0.3,
      .missionAttackValRate = 1.5,
  };
  return header;
}

}  // namespace sortie::script
