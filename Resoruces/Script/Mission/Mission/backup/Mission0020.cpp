// Mission0020, "MISSION 3-1" ("ヴェルガ宙域　要塞護衛 Ⅰ"): a friendly fortress in the
// Velga sector under attack by four enemy groups; the two target groups must fall before the
// clock runs out or the fortress is lost. Shown at level 2, playable at level 3.
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

const MissionDefinition& Mission0020Header() {
  static const MissionDefinition header{
      .id = MISSION_0020,
      .missionLv = 3,
      .missionType = MISSION_TYPE_NORMAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 20,
      .missionLabel_jp = "MISSION 3-1",
      .missionLabel_en = "MISSION 3-1",
      .missionTitle_jp = "ヴェルガ宙域　要塞護衛 Ⅰ",
      .missionTitle_en = "MISSION 3-1",
      .missionImagePath = "PlanetImage004.pvr",
      .missionDescription_jp =
          "ヴェルガ宙域の友軍要塞に敵艦隊が迫っている。\n"
          "要塞を守り抜き、\n"
          "制限時間内に目標艦隊をすべて撃破せよ。",
      .missionDescription_en = "",
      .missionBonus = {{GAME_POINT_CREDIT, 4},
                       {GAME_POINT_ENERGY, 5},
                       {GAME_POINT_MATERIAL, 5},
                       {GAME_POINT_RARE_METAL, 1},
                       {GAME_POINT_OTHER_MATERIAL_01, 5}},
      .fieldID = FIELD_ID_0005,
      .missionDiffTable = {0, 4, 8, 16},
      .homePositionSettingFlag = FALSE,
      .showPlayerLv = 2,
      .showClearMissionID = MISSION_0014,
      .playPlayerLv = 3,
      .playClearMissionID = MISSION_0014,
      .usePlayCost = 130,
  };
  return header;
}

}  // namespace sortie::script
