// Mission0006, "MISSION 1-4" ("第二波攻撃 Ⅱ" / "Second wave attack Ⅱ"): a second wave
// whose two target groups must fall within two minutes, then a strong ship with escorts to
// destroy within one minute. The host runs the home-position setting.
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

const MissionDefinition& Mission0006Header() {
  static const MissionDefinition header{
      .id = MISSION_0006,
      .missionLv = 1,
      .missionType = MISSION_TYPE_NORMAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 5,
      .missionLabel_jp = "MISSION 1-4",
      .missionLabel_en = "MISSION 1-4",
      .missionTitle_jp = "第二波攻撃 Ⅱ",
      .missionTitle_en = "Second wave attack Ⅱ",
      .missionImagePath = "MissionImage001.pvr",
      .missionDescription_jp =
          "前方の宙域に、敵の第二波がワープアウトしてくる。\n"
          "2つの目標群を2分以内に撃破したのち、\n"
          "続いて現れる強力な敵艦も仕留めよ。",
      .missionDescription_en = "",
      .missionBonus = {{GAME_POINT_CREDIT, 3},
                       {GAME_POINT_ENERGY, 6},
                       {GAME_POINT_MATERIAL, 5},
                       {GAME_POINT_RARE_METAL, 1}},
      .fieldID = FIELD_ID_0001,
      .missionDiffTable = {0, 4, 8, 16},
      .homePositionSettingFlag = TRUE,
      .showPlayerLv = 1,
      .showClearMissionID = MISSION_0004,
      .playPlayerLv = 1,
      .playClearMissionID = MISSION_0005,
      .usePlayCost = 250,
      .missionTorpedoMixRate = 0.3,
      .missionAttackValRate = 1.5,
  };
  return header;
}

}  // namespace sortie::script
