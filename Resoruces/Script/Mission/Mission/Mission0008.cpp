// Mission0008, "MISSION 1-6" ("奇襲作戦" / "Surprise attack"): a strike on an idle
// enemy fleet that wakes up group by group; three target groups within three minutes. The
// module starts the home-position setting itself.
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

const MissionDefinition& Mission0008Header() {
  static const MissionDefinition header{
      .id = MISSION_0008,
      .missionLv = 1,
      .missionType = MISSION_TYPE_NORMAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 7,
      .missionLabel_jp = "MISSION 1-6",
      .missionLabel_en = "MISSION 1-6",
      .missionTitle_jp = "奇襲作戦",
      .missionTitle_en = "Surprise attack",
      .missionImagePath = "MissionImage001.pvr",
      .missionDescription_jp =
          "集結したまま停泊している敵艦隊を奇襲する。\n"
          "敵が態勢を立て直す前に、3分以内に\n"
          "3つの目標群を撃破せよ。",
      .missionDescription_en = "",
      .missionBonus = {{GAME_POINT_CREDIT, 3},
                       {GAME_POINT_ENERGY, 5},
                       {GAME_POINT_MATERIAL, 5},
                       {GAME_POINT_RARE_METAL, 1}},
      .fieldID = FIELD_ID_0001,
      .missionDiffTable = {0, 4, 8, 16},
      .homePositionSettingFlag = FALSE,
      .showPlayerLv = 1,
      .showClearMissionID = MISSION_0006,
      .playPlayerLv = 1,
      .playClearMissionID = MISSION_0007,
      .usePlayCost = 250,
      .missionTorpedoMixRate = 0.3,
      .missionAttackValRate = 1.5,
  };
  return header;
}

}  // namespace sortie::script
