// Mission0010, "MISSION 2-1", announced as coming soon ("配信予定" / "Coming soon"):
// opens chapter 2 with the pursuit of the beaten Imperial fleet, whose target group must fall
// within 150 seconds. Shown at level 1, playable at level 2. The module starts the
// home-position setting itself.
#include <memory>

#include "Resoruces/Script/MissionSteps/FleetSteps.h"
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

namespace {

class Mission0010 final : public PursuitSteps {
 public:
  explicit Mission0010(MissionHost& host);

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
      "", "司令部：敵艦隊が帝国領内へ逃げ込む前に\n追撃し、これを叩け。"};
  static constexpr TextPair PHASE01_TEXT03{"", "司令部：まもなく敵艦隊が戦線を離脱するぞ！"};
  static constexpr TextPair PHASE01_TEXT04{
      "", "司令部：敵艦隊に大きな損害を与えた。\n戦果としては十分だ。"};

  static const Knobs kPursuit;
};

const CommonFunction::PhaseTriple kPhases[] = {
    CommonFunction::Phase(1, &Mission0010::PhaseStart_0001, &Mission0010::PhaseTask_0001,
                          &Mission0010::PhaseFinish_0001),
};

const PursuitSteps::Knobs Mission0010::kPursuit{
    .asteroidDistances = ASTEROID_DISTANCES,
    .frontLineBeyond = 20000,
    .phaseTime = phaseTime,
    .openFire = OPEN_FIRE,
    .retreat = PHASE01_TEXT01,
    .order = PHASE01_TEXT02,
    .escaping = PHASE01_TEXT03,
    .enough = PHASE01_TEXT04,
};

// The fleeing fleet's start area and the withdrawal point, beyond which its flight ends.
Mission0010::Mission0010(MissionHost& host)
    : PursuitSteps(host, "Mission/Mission/Mission0010", Mission0010Header(), kPhases, kPursuit,
                   {0, 0, -4500, 800}, {0, 0, -75000, 500}) {}

ScriptTask<void> Mission0010::PhaseStart_0001() {
  ReportPhaseStart();
  // The fleeing fleet: the target group and its two escorts; the camera follows the targets.
  const FleetBatch fleet[] = {
      {9, ENEMY_ID_TABLE_01, SHIP_GROUP_TARGET_01, BattleField, 800},
      {5, ENEMY_ID_TABLE_02, SHIP_GROUP_01, BattleField, 800},
      {5, ENEMY_ID_TABLE_03, SHIP_GROUP_02, BattleField, 800},
  };
  shipIndex = PlaceFleet(fleet, FLEET_FORMATION_RANDOM, SHIP_ADD_NORMAL, 0);
  SetEnemyAttackModes(HOLD_FIRE);
  // The whole fleet makes for a point far beyond the withdrawal point, taking as long as the
  // chase may last.
  const Position beyond{BattleField2.x, BattleField2.y, BattleField2.z - 20000};
  const FlightOrder flight[] = {
      {SHIP_GROUP_TARGET_01, beyond}, {SHIP_GROUP_01, beyond}, {SHIP_GROUP_02, beyond}};
  OrderFlight(flight, BattleField2.radius, 60 * phaseTime);
  co_return;
}

}  // namespace

const MissionDefinition& Mission0010Header() {
  static const MissionDefinition header{
      .id = MISSION_0010,
      .missionLv = 2,
      .missionType = MISSION_TYPE_NORMAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 10,
      .comingSoonFlag = TRUE,
      .missionLabel_jp = "MISSION 2-1",
      .missionLabel_en = "MISSION 2-1",
      .missionTitle_jp = "配信予定",
      .missionTitle_en = "Coming soon",
      .missionImagePath = "MissionImage001.pvr",
      .missionDescription_jp =
          "敗走する帝国艦隊を追撃せよ。\n"
          "敵が戦線を離脱する前に、\n"
          "150秒以内に目標艦隊をすべて撃破すること。",
      .missionDescription_en = "Coming soon",
      .missionBonus = {{GAME_POINT_CREDIT, 3},
                       {GAME_POINT_ENERGY, 6},
                       {GAME_POINT_MATERIAL, 5},
                       {GAME_POINT_RARE_METAL, 1}},
      .fieldID = FIELD_ID_0003,
      .missionDiffTable = {0, 4, 8, 16},
      .homePositionSettingFlag = FALSE,
      .showPlayerLv = 1,
      .showClearMissionID = MISSION_0009,
      .playPlayerLv = 2,
      .playClearMissionID = MISSION_0009,
      .usePlayCost = 130,
  };
  return header;
}

std::unique_ptr<MissionModule> LoadMission0010(MissionHost& host) {
  return std::make_unique<Mission0010>(host);
}

}  // namespace sortie::script
