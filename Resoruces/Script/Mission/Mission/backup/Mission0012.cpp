// Mission0012, "MISSION 2-3" ("アビオン宙域　追撃 Ⅲ"): the last pursuit in the Abion
// sector. Its Japanese label calls it a sub-mission; its sub-mission flag stays FALSE.
#include <memory>

#include "Resoruces/Script/MissionSteps/FleetSteps.h"
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

namespace {

class Mission0012 final : public PursuitSteps {
 public:
  explicit Mission0012(MissionHost& host);

  ScriptTask<void> PhaseStart_0001();

 private:
  static constexpr int ENEMY_ID_TABLE_01[] = {SHIP_ID_1001, 1, SHIP_ID_1002, 2,
                                              SHIP_ID_1003, 3, SHIP_ID_1004, 4};
  static constexpr int ENEMY_ID_TABLE_02[] = {SHIP_ID_1041, 1, SHIP_ID_1042, 2,
                                              SHIP_ID_1043, 3, SHIP_ID_1044, 4};
  static constexpr int ENEMY_ID_TABLE_03[] = {SHIP_ID_1049, 1, SHIP_ID_1050, 2,
                                              SHIP_ID_1060, 3, SHIP_ID_1070, 4};

  // The pursuit time in seconds: the fleet's flight time and the time limit.
  static constexpr int phaseTime = 150;  // two and a half minutes

  // The asteroid clusters lie this far beyond the fleet's start area, on its way.
  static constexpr double ASTEROID_DISTANCES[] = {20000, 40000, 60000};

  // The fleet holds its fire until the chase begins, then the target group fights hard.
  static constexpr GroupMode HOLD_FIRE[] = {{SHIP_GROUP_TARGET_01, ATTACK_MODE_NONE},
                                            {SHIP_GROUP_01, ATTACK_MODE_NONE},
                                            {SHIP_GROUP_02, ATTACK_MODE_NONE}};
  static constexpr GroupMode OPEN_FIRE[] = {{SHIP_GROUP_TARGET_01, ATTACK_MODE_HIGH},
                                            {SHIP_GROUP_01, ATTACK_MODE_LOW},
                                            {SHIP_GROUP_02, ATTACK_MODE_LOW}};

  static constexpr TextPair PHASE01_TEXT01{"", "司令部：帝国艦隊が撤退を開始した。"};
  static constexpr TextPair PHASE01_TEXT02{
      "", "司令部：敵が帝国領内へ入る前に\n一隻でも多く叩いておけ。"};
  static constexpr TextPair PHASE01_TEXT03{"", "司令部：まもなく敵艦隊が戦線を離脱するぞ！"};
  static constexpr TextPair PHASE01_TEXT04{
      "", "司令部：敵艦隊に大きな損害を与えた。\n戦果としては十分だ。"};

  static const Knobs kPursuit;
};

const CommonFunction::PhaseTriple kPhases[] = {
    CommonFunction::Phase(1, &Mission0012::PhaseStart_0001, &Mission0012::PhaseTask_0001,
                          &Mission0012::PhaseFinish_0001),
};

const PursuitSteps::Knobs Mission0012::kPursuit{
    .asteroidDistances = ASTEROID_DISTANCES,
    .frontLineBeyond = 30000,
    .phaseTime = phaseTime,
    .openFire = OPEN_FIRE,
    .retreat = PHASE01_TEXT01,
    .order = PHASE01_TEXT02,
    .escaping = PHASE01_TEXT03,
    .enough = PHASE01_TEXT04,
};

// The fleeing fleet's start area and the withdrawal point, beyond which its flight ends.
Mission0012::Mission0012(MissionHost& host)
    : PursuitSteps(host, "Mission/Mission/backup/Mission0012", Mission0012Header(), kPhases,
                   kPursuit, {0, 0, -2500, 500}, {0, 0, -80000, 800}) {}

ScriptTask<void> Mission0012::PhaseStart_0001() {
  ReportPhaseStart();
  // The fleeing fleet; the escorts cover the target group's rear, between it and the player.
  // The camera follows the targets.
  const FleetBatch fleet[] = {
      {9, ENEMY_ID_TABLE_01, SHIP_GROUP_TARGET_01, BattleField, 500},
      {4, ENEMY_ID_TABLE_02, SHIP_GROUP_01, {0, 0, -1500, 500}, 500},
      {4, ENEMY_ID_TABLE_03, SHIP_GROUP_02, {0, 0, -500, 500}, 500},
  };
  shipIndex = PlaceFleet(fleet, FLEET_FORMATION_RANDOM, SHIP_ADD_NORMAL, 0);
  SetEnemyAttackModes(HOLD_FIRE);
  // Each group makes for its own point far beyond the withdrawal point, taking as long as
  // the chase may last.
  const FlightOrder flight[] = {{SHIP_GROUP_TARGET_01, {0, 0, BattleField2.z - 20000}},
                                {SHIP_GROUP_01, {0, 0, BattleField2.z - 19000}},
                                {SHIP_GROUP_02, {0, 0, BattleField2.z - 18000}}};
  OrderFlight(flight, BattleField2.radius, 60 * phaseTime);
  co_return;
}

}  // namespace

const MissionDefinition& Mission0012Header() {
  static const MissionDefinition header{
      .id = MISSION_0012,
      .missionLv = 2,
      .missionType = MISSION_TYPE_NORMAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 12,
      .missionLabel_jp = "MISSION 2-3(サブミッション)",
      .missionLabel_en = "MISSION 2-3",
      .missionTitle_jp = "アビオン宙域　追撃 Ⅲ",
      .missionTitle_en = "MISSION 2-3",
      .missionImagePath = "SimpleSpaceImage.pvr",
      .missionDescription_jp =
          "アビオン宙域での追撃戦もいよいよ大詰めだ。\n"
          "戦線を離脱しようとする目標艦隊を\n"
          "時間内にすべて撃破せよ。",
      .missionDescription_en = "",
      .missionBonus = {{GAME_POINT_CREDIT, 3},
                       {GAME_POINT_ENERGY, 5},
                       {GAME_POINT_MATERIAL, 5},
                       {GAME_POINT_RARE_METAL, 1},
                       {GAME_POINT_OTHER_MATERIAL_01, 4}},
      .fieldID = FIELD_ID_0003,
      .missionDiffTable = {0, 4, 8, 16},
      .homePositionSettingFlag = FALSE,
      .showPlayerLv = 2,
      .showClearMissionID = MISSION_0011,
      .playPlayerLv = 2,
      .playClearMissionID = MISSION_0011,
      .usePlayCost = 175,
  };
  return header;
}

std::unique_ptr<MissionModule> LoadMission0012(MissionHost& host) {
  return std::make_unique<Mission0012>(host);
}

}  // namespace sortie::script
