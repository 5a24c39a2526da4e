// Mission0005, "MISSION 1-3" ("第二波攻撃 Ⅰ" / "Second wave attack Ⅰ"): one battle phase
// that teaches the lock-on beam. Shown once 1-1 is cleared, playable once 1-2 is. The host
// runs the home-position setting.
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

const MissionDefinition& Mission0005Header() {
  static const MissionDefinition header{
      .id = MISSION_0005,
      .missionLv = 1,
      .missionType = MISSION_TYPE_NORMAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 4,
      .missionLabel_jp = "MISSION 1-3",
      .missionLabel_en = "MISSION 1-3",
      .missionTitle_jp = "第二波攻撃 Ⅰ",
      .missionTitle_en = "Second wave attack Ⅰ",
      .missionImagePath = "MissionImage001.pvr",
      .missionDescription_jp =
          "敵の第二波が接近しつつある。\n"
          "ロックオンビームで複数の敵艦を捉え、\n"
          "第二波を退けよ。",
      .missionDescription_en = "",
      .missionBonus = {{GAME_POINT_CREDIT, 2},
                       {GAME_POINT_ENERGY, 5},
                       {GAME_POINT_MATERIAL, 5},
                       {GAME_POINT_RARE_METAL, 1}},
      .fieldID = FIELD_ID_0001,
      .missionDiffTable = {0, 4, 8, 16},
      .homePositionSettingFlag = TRUE,
      .showPlayerLv = 1,
      .showClearMissionID = MISSION_0003,
      .playPlayerLv = 1,
      .playClearMissionID = MISSION_0004,
      .usePlayCost = 200,
      .missionTorpedoMixRate = 0.3,
      .missionAttackValRate = 1.5,
  };
  return header;
}

}  // namespace sortie::script
