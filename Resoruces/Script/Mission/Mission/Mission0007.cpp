// Mission0007, "MISSION 1-5" ("第二波攻撃 Ⅲ" / "Second wave attack Ⅲ"): a second wave
// whose two target groups must fall within two minutes; the rest then withdraw. The host runs
// the home-position setting.
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

const MissionDefinition& Mission0007Header() {
  static const MissionDefinition header{
      .id = MISSION_0007,
      .missionLv = 1,
      .missionType = MISSION_TYPE_NORMAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 6,
      .missionLabel_jp = "MISSION 1-5",
      .missionLabel_en = "MISSION 1-5",
      .missionTitle_jp = "第二波攻撃 Ⅲ",
      .missionTitle_en = "Second wave attack Ⅲ",
      .missionImagePath = "MissionImage001.pvr",
      .missionDescription_jp =
          "敵の第二波がふたたび現れた。\n"
          "2分以内に2つの目標群をすべて撃破し、\n"
          "残る敵艦隊を撤退に追い込め。",
      .missionDescription_en = "",
      .missionBonus = {{GAME_POINT_CREDIT, 3},
                       {GAME_POINT_ENERGY, 5},
                       {GAME_POINT_MATERIAL, 6},
                       {GAME_POINT_RARE_METAL, 1}},
      .fieldID = FIELD_ID_0001,
      .missionDiffTable = {0, 4, 8, 16},
      .homePositionSettingFlag = TRUE,
      .showPlayerLv = 1,
      .showClearMissionID = MISSION_0005,
      .playPlayerLv = 1,
      .playClearMissionID = MISSION_0006,
      .usePlayCost = 250,
      .missionTorpedoMixRate = 0.3,
      .missionAttackValRate = 1.5,
  };
  return header;
}

}  // namespace sortie::script
