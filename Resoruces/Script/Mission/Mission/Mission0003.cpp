// Mission0003, "MISSION 1-1" ("哨戒任務" / "Beginning"): the first campaign mission. An
// opening event on patrol, then steering, the main shot and the energy bomb taught while a
// wave of three enemy ships is destroyed within the phase clock. The player's fleet is three
// ships; the module starts the home-position setting itself.
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

const MissionDefinition& Mission0003Header() {
  static const MissionDefinition header{
      .id = MISSION_0003,
      .missionLv = 1,
      .missionType = MISSION_TYPE_NORMAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 2,
      .missionLabel_jp = "MISSION 1-1",
      .missionLabel_en = "MISSION 1-1",
      .missionTitle_jp = "哨戒任務",
      .missionTitle_en = "Beginning",
      .missionImagePath = "MissionImage001.pvr",
      .missionDescription_jp =
          "辺境宙域を哨戒中の艦隊の前方に、敵艦が姿を現した。\n"
          "操艦と主砲の扱いを確かめながら、\n"
          "制限時間内に敵艦3隻を撃破せよ。",
      .missionDescription_en = "",
      .missionBonus = {{GAME_POINT_CREDIT, 2},
                       {GAME_POINT_ENERGY, 3},
                       {GAME_POINT_MATERIAL, 3},
                       {GAME_POINT_RARE_METAL, 1}},
      .fieldID = FIELD_ID_0001,
      .missionDiffTable = {0, 1, 2, 3},
      .homePositionSettingFlag = FALSE,
      .playerFleetShipNum = 3,
      .showPlayerLv = 1,
      .showClearMissionID = MISSION_NONE,
      .playPlayerLv = 1,
      .playClearMissionID = MISSION_NONE,
      .usePlayCost = 50,
      .missionTorpedoMixRate = 0.3,
      .missionAttackValRate = 1.5,
  };
  return header;
}

}  // namespace sortie::script
