// Mission0024, "MISSION 3-5" ("ヴェルガ宙域　補給艦隊護衛 Ⅱ"): the defence of two
// supply units of ten ships, with the enemy between them. Its labels call it a sub-mission;
// its sub-mission flag stays FALSE. The module starts the home-position setting itself.
#include <memory>

#include "Resoruces/Script/MissionSteps/EscortSteps.h"
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

namespace {

// Another unit of the supply fleet, two groups of ten ships, is attacked from between them.
// Up to two reinforcement waves come while the enemy runs low; at least half of the twenty
// supply ships must survive.
class Mission0024 final : public SupplyEscortSteps {
 public:
  explicit Mission0024(MissionHost& host);

  ScriptTask<void> StartMission() override;
  ScriptTask<void> PhaseStart_0001();

 private:
  static constexpr int ENEMY_ID_TABLE_01[] = {SHIP_ID_1009, 1, SHIP_ID_1010, 2,
                                              SHIP_ID_1011, 3, SHIP_ID_1012, 4};
  static constexpr int ENEMY_ID_TABLE_02[] = {SHIP_ID_1021, 1, SHIP_ID_1022, 2,
                                              SHIP_ID_1023, 3, SHIP_ID_1024, 4};
  static constexpr int ENEMY_ID_TABLE_03[] = {SHIP_ID_1001, 1, SHIP_ID_1002, 2,
                                              SHIP_ID_1003, 3, SHIP_ID_1004, 4};
  static constexpr int ENEMY_ID_TABLE_04[] = {SHIP_ID_1049, 1, SHIP_ID_1050, 2,
                                              SHIP_ID_1060, 3, SHIP_ID_1070, 4};
  static constexpr int FRIENDLY_ID_TABLE_01[] = {SHIP_ID_0021, 1, SHIP_ID_0022, 2,
                                                 SHIP_ID_0023, 3, SHIP_ID_0024, 4};
  // Supply ships in all, in two units of half as many; both units are one escorted group.
  static constexpr int EscortMax = 20;
  static constexpr int kTargetGroups[] = {SHIP_GROUP_TARGET_01, SHIP_GROUP_TARGET_02};
  static constexpr int kPhaseTime = 14400;  // 4 minutes
  // Up to two waves, each as soon as fewer than 3 targets or 7 enemies in all are left.
  static constexpr WaveRule kWaveRule{2, 3, 7};

  // Supply unit A, and the area of target group 01 and group 01.
  static constexpr BattleArea BattleField{-4000, 0, -5500, 1500};
  // Supply unit B, and the area of target group 02 and group 02.
  static constexpr BattleArea BattleField2{4000, 0, -5500, 1500};
  // Where every enemy is placed, between the two units.
  static constexpr BattleArea BattleField3{0, -500, -4500, 1000};

  static constexpr FleetBatch kFirstWaveTargets[] = {
      {3, ENEMY_ID_TABLE_01, SHIP_GROUP_TARGET_01, BattleField3, 500},
      {3, ENEMY_ID_TABLE_01, SHIP_GROUP_TARGET_02, BattleField3, 500},
  };
  static constexpr FleetBatch kWaveEscorts[] = {
      {3, ENEMY_ID_TABLE_02, SHIP_GROUP_01, BattleField3, 1000},
      {3, ENEMY_ID_TABLE_03, SHIP_GROUP_02, BattleField3, 1000},
  };
  static constexpr GroupAi kStartAi[] = {
      {SHIP_GROUP_TARGET_01, BattleField, 7.0, ATTACK_MODE_HIGH},
      {SHIP_GROUP_TARGET_02, BattleField2, 7.0, ATTACK_MODE_HIGH},
      {SHIP_GROUP_01, BattleField, 6.0, ATTACK_MODE_NORMAL},
      {SHIP_GROUP_02, BattleField2, 6.0, ATTACK_MODE_NORMAL},
  };
  static constexpr GroupAi kWaveAi[] = {
      {SHIP_GROUP_TARGET_01, BattleField, 7.0, ATTACK_MODE_HIGH},
      {SHIP_GROUP_TARGET_02, BattleField2, 7.0, ATTACK_MODE_HIGH},
      {SHIP_GROUP_01, BattleField, 5.0, ATTACK_MODE_NORMAL},
      {SHIP_GROUP_02, BattleField2, 5.0, ATTACK_MODE_NORMAL},
  };

  static constexpr TextPair PHASE01_TEXT01{
      "", "補給艦隊の別部隊が襲撃を受けている！\n直ちに敵を撃退せよ！"};
  static constexpr TextPair PHASE01_TEXT02{"", "補給艦の損害を10隻以内に\n食い止めてください。"};
  static constexpr TextPair PHASE01_TEXT03{
      "", "シールドが低下した補給艦は\nレーダー上で赤く点滅します。"};
  static constexpr TextPair PHASE01_TEXT04{
      "", "補給艦は周囲に敵がいなければ\nシールドを回復できます。"};
  static constexpr TextPair PHASE01_TEXT05{"", "補給艦隊の損害が甚大だ……\n作戦は失敗だ。"};
  static constexpr TextPair PHASE01_TEXT06{"", "こちら補給艦隊。"};
  static constexpr TextPair PHASE01_TEXT07{
      "", "貴艦隊のおかげで生き延びることができた。\n心から感謝する。"};
  static constexpr TextPair kBriefing[] = {PHASE01_TEXT02, PHASE01_TEXT03, PHASE01_TEXT04};
  static constexpr TextPair kThanks[] = {PHASE01_TEXT06, PHASE01_TEXT07};
  static const Knobs kSupplyEscort;

  int shipID = INVALID;      // the ship kind last picked
  int shipIndex2 = INVALID;  // a ship of target group 02's batch
};

const CommonFunction::PhaseTriple kPhases[] = {
    CommonFunction::Phase(1, &Mission0024::PhaseStart_0001, &Mission0024::PhaseTask_0001,
                          &Mission0024::PhaseFinish_0001),
};

const SupplyEscortSteps::Knobs Mission0024::kSupplyEscort{
    .openingSide = SIDE_FLEET_FRIENDLY,
    .openingPosition = FRIENDLY_SHIP_POS,
    .cameraFrom = {-400, -200, -100},
    .cameraTo = {-700, -200, -300},
    .attacked = PHASE01_TEXT01,
    .briefing = kBriefing,
    .fleetLost = PHASE01_TEXT05,
    .thanks = kThanks,
    .escortMax = EscortMax,
    .targetGroups = kTargetGroups,
    .phaseTime = kPhaseTime,
    .waveRule = kWaveRule,
    .firstWaveTargets = kFirstWaveTargets,
    .waveEscorts = kWaveEscorts,
    .waveAi = kWaveAi,
};

Mission0024::Mission0024(MissionHost& host)
    : SupplyEscortSteps(host, "Mission/Mission/backup/Mission0024", Mission0024Header(), kPhases,
                        kSupplyEscort) {}

ScriptTask<void> Mission0024::StartMission() {
  BeginMission(PLAYER_CONTROLL_ENABLE, SHIP_ADD_NORMAL);
  ChainPhase(1);  // no music until the opening event ends
  co_return;
}

ScriptTask<void> Mission0024::PhaseStart_0001() {
  ReportPhaseStart();
  shipID = GetShipID(missionDiff, FRIENDLY_ID_TABLE_01);
  // The opening camera follows a ship of supply unit A, addressed by the index that
  // AddFriendlyShip gave, which belongs to the friendly side.
  openingShip =
      Mission->AddFriendlyShip(shipID, EscortMax / 2, BattleField.pos(), BattleField.radius * 0.5,
                               FLEET_FORMATION_RANDOM, SHIP_GROUP_FRIENDLY_01, SHIP_ADD_NORMAL);
  shipID = GetShipID(missionDiff, FRIENDLY_ID_TABLE_01);
  Mission->AddFriendlyShip(shipID, EscortMax / 2, BattleField2.pos(), BattleField2.radius * 0.5,
                           FLEET_FORMATION_RANDOM, SHIP_GROUP_FRIENDLY_01, SHIP_ADD_NORMAL);
  Mission->SetShipRecoveryCapacity(SIDE_FLEET_PLAYER, SHIP_GROUP_FRIENDLY_01, 0);
  Mission->SetLocateNavi(0, BattleField.pos(), BattleField.radius * 2, "", "補給部隊A");
  Mission->SetLocateNavi(1, BattleField2.pos(), BattleField2.radius * 2, "", "補給部隊B");

  // The enemy between the two units; each half goes for its unit at once.
  Place(3, ENEMY_ID_TABLE_01, BattleField3.pos(), 500, FLEET_FORMATION_RANDOM, SHIP_GROUP_TARGET_01,
        SHIP_ADD_NORMAL);
  shipIndex2 = Place(3, ENEMY_ID_TABLE_01, BattleField3.pos(), 500, FLEET_FORMATION_RANDOM,
                     SHIP_GROUP_TARGET_02, SHIP_ADD_NORMAL);
  Place(5, ENEMY_ID_TABLE_02, BattleField3.pos(), 1000, FLEET_FORMATION_RANDOM, SHIP_GROUP_01,
        SHIP_ADD_NORMAL);
  Place(5, ENEMY_ID_TABLE_04, BattleField3.pos(), 1000, FLEET_FORMATION_RANDOM, SHIP_GROUP_02,
        SHIP_ADD_NORMAL);
  SetGroupsAi(kStartAi);
  co_return;
}

}  // namespace

const MissionDefinition& Mission0024Header() {
  static const MissionDefinition header{
      .id = MISSION_0024,
      .missionLv = 3,
      .missionType = MISSION_TYPE_NORMAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 24,
      .missionLabel_jp = "MISSION 3-5(サブミッション)",
      .missionLabel_en = "MISSION 3-5(Sub Mission)",
      .missionTitle_jp = "ヴェルガ宙域　補給艦隊護衛 Ⅱ",
      .missionTitle_en = "MISSION 3-5",
      .missionImagePath = "PlanetImage005.pvr",
      .missionDescription_jp =
          "二手に分かれた補給部隊のあいだに敵が現れた。\n"
          "補給部隊AとBを守りながら、\n"
          "目標艦隊をすべて撃破せよ。",
      .missionDescription_en = "",
      .missionBonus = {{GAME_POINT_CREDIT, 4},
                       {GAME_POINT_ENERGY, 5},
                       {GAME_POINT_MATERIAL, 5},
                       {GAME_POINT_RARE_METAL, 1},
                       {GAME_POINT_OTHER_MATERIAL_01, 8}},
      .fieldID = FIELD_ID_0001,
      .missionDiffTable = {0, 4, 8, 16},
      .homePositionSettingFlag = FALSE,
      .showPlayerLv = 3,
      .showClearMissionID = MISSION_0023,
      .playPlayerLv = 3,
      .playClearMissionID = MISSION_0023,
      .usePlayCost = 200,
  };
  return header;
}

std::unique_ptr<MissionModule> LoadMission0024(MissionHost& host) {
  return std::make_unique<Mission0024>(host);
}

}  // namespace sortie::script
