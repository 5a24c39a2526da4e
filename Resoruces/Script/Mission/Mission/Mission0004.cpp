// Mission0004, "MISSION 1-2" ("哨戒任務 Ⅱ" / "Second wave attack Ⅱ"): one battle phase
// that teaches the burst and burst-down buttons. The host runs the home-position setting.
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

const MissionDefinition& Mission0004Header() {
  static const MissionDefinition header{
      .id = MISSION_0004,
      .missionLv = 1,
      .missionType = MISSION_TYPE_NORMAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 3,
      .missionLabel_jp = "MISSION 1-2",
      .missionLabel_en = "MISSION 1-2",
      .missionTitle_jp = "哨戒任務 Ⅱ",
      .missionTitle_en = "Second wave attack Ⅱ",
      .missionImagePath = "MissionImage001.pvr",
      .missionDescription_jp =
          "哨戒を続ける艦隊に、敵の新たな一団が迫っている。\n"
          "バーストで一気に間合いを詰め、\n"
          "敵艦隊を撃破せよ。",
      .missionDescription_en = "",
      .missionBonus = {{GAME_POINT_CREDIT, 2},
                       {GAME_POINT_ENERGY, 5},
                       {GAME_POINT_MATERIAL, 5},
                       {GAME_POINT_RARE_METAL, 1}},
      .fieldID = FIELD_ID_0001,
      .missionDiffTable = {0, 4, 8, 16},
      .homePositionSettingFlag = TRUE,
      .showPlayerLv = 1,
      .showClearMissionID = MISSION_NONE,
      .playPlayerLv = 1,
      .playClearMissionID = MISSION_0003,
      .usePlayCost = 150,
      .missionTorpedoMixRate = 0.3,
      .missionAttackValRate = 2.0,
  };
  return header;
}

}  // namespace sortie::script
