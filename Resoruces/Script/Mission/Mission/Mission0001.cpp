// Mission0001, "TUTORIAL MISSION" ("チュートリアルミッション"): the tutorial. Five phases
// teach flight, speed, the main shot, the burst, the torpedo and the lock-on beam under control
// locks, and end in a short practice battle. The module starts the home-position setting
// itself.
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

const MissionDefinition& Mission0001Header() {
  static const MissionDefinition header{
      .id = MISSION_0001,
      .missionLv = 0,
      .missionType = MISSION_TYPE_TUTORIAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 1,
      .missionLabel_jp = "TUTORIAL MISSION",
      .missionLabel_en = "TUTORIAL MISSION",
      .missionTitle_jp = "チュートリアルミッション",
      .missionTitle_en = "TUTORIAL MISSION",
      .missionImagePath = "MissionImage001.pvr",
      .missionDescription_jp =
          "艦隊の操縦と戦闘の基本を学ぶ訓練ミッションです。\n"
          "操艦と速度の調整、主砲、バースト、魚雷、\n"
          "ロックオンビームの使い方を順に身につけましょう。",
      .missionDescription_en = "",
      .missionBonus = {{GAME_POINT_CREDIT, 2}},
      .fieldID = FIELD_ID_0003,
      .missionDiffTable = {0, 4, 8, 16},
      .homePositionSettingFlag = FALSE,
      .showPlayerLv = 1,
      .showClearMissionID = MISSION_NONE,
      .playPlayerLv = 1,
      .playClearMissionID = MISSION_NONE,
      .usePlayCost = 0,
      .missionTorpedoMixRate = 0.3,
      .missionAttackValRate = 4.0,
  };
  return header;
}

}  // namespace sortie::script
