// Mission0025, "MISSION 3-6" ("ヴェルガ宙域　要塞護衛 Ⅲ"): two friendly fortresses
// under attack, with up to three reinforcement waves whenever the targets run low.
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

const MissionDefinition& Mission0025Header() {
  static const MissionDefinition header{
      .id = MISSION_0025,
      .missionLv = 3,
      .missionType = MISSION_TYPE_NORMAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 25,
      .missionLabel_jp = "MISSION 3-6",
      .missionLabel_en = "MISSION 3-6",
      .missionTitle_jp = "ヴェルガ宙域　要塞護衛 Ⅲ",
      .missionTitle_en = "MISSION 3-6",
      .missionImagePath = "PlanetImage004.pvr",
      .missionDescription_jp =
          "2つの要塞グリトニルAとBに、敵の大軍が迫る。\n"
          "次々に現れる増援を退け、\n"
          "両要塞を守り抜け。",
      .missionDescription_en = "",
      .missionBonus = {{GAME_POINT_CREDIT, 4},
                       {GAME_POINT_ENERGY, 7},
                       {GAME_POINT_MATERIAL, 7},
                       {GAME_POINT_RARE_METAL, 2},
                       {GAME_POINT_OTHER_MATERIAL_01, 7}},
      .fieldID = FIELD_ID_0005,
      .missionDiffTable = {0, 4, 8, 16},
      .homePositionSettingFlag = FALSE,
      .showPlayerLv = 3,
      .showClearMissionID = MISSION_0022,
      .playPlayerLv = 3,
      .playClearMissionID = MISSION_0023,
      .usePlayCost = 200,
  };
  return header;
}

}  // namespace sortie::script
