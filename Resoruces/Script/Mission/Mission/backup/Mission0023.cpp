// Mission0023, "MISSION 3-4" ("ヴェルガ宙域　補給艦隊護衛 Ⅰ"): the defence of a
// friendly supply fleet of 20 ships; at least half must survive. The module starts the
// home-position setting itself.
#include <memory>

#include "Resoruces/Script/MissionSteps/EscortSteps.h"
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

namespace {

// The supply fleet of 20 ships is attacked in its own area. Up to two reinforcement waves come
// while the enemy runs low; at least half of the supply ships must survive.
class Mission0023 final : public SupplyEscortSteps {
 public:
  explicit Mission0023(MissionHost& host);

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
  static constexpr int EscortMax = 20;
  static constexpr int kTargetGroups[] = {SHIP_GROUP_TARGET_01};
  static constexpr int kPhaseTime = 10800;  // 3 minutes
  // Up to two waves, each as soon as fewer than 3 targets or 7 enemies in all are left.
  static constexpr WaveRule kWaveRule{2, 3, 7};

  // The supply fleet, and where the enemy is placed and fights.
  static constexpr BattleArea BattleField{0, 0, -8500, 3000};

  static constexpr FleetBatch kFirstWaveTargets[] = {
      {4, ENEMY_ID_TABLE_01, SHIP_GROUP_TARGET_01, BattleField, 1500},
  };
  static constexpr FleetBatch kWaveEscorts[] = {
      {3, ENEMY_ID_TABLE_02, SHIP_GROUP_01, BattleField, 3000},
      {3, ENEMY_ID_TABLE_03, SHIP_GROUP_02, BattleField, 3000},
  };
  // The AI of the start, set again by every wave.
  static constexpr GroupAi kEnemyAi[] = {
      {SHIP_GROUP_TARGET_01, BattleField, 7.0, ATTACK_MODE_HIGH},
      {SHIP_GROUP_01, BattleField, 5.0, ATTACK_MODE_NORMAL},
      {SHIP_GROUP_02, BattleField, 5.0, ATTACK_MODE_NORMAL},
  };

  static constexpr TextPair PHASE01_TEXT01{
      "", "補給艦隊が敵の襲撃を受けている！\n直ちに敵を撃退せよ！"};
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

  int shipID = INVALID;     // the ship kind last picked
  int shipIndex = INVALID;  // a ship of the supply fleet
};

const CommonFunction::PhaseTriple kPhases[] = {
    CommonFunction::Phase(1, &Mission0023::PhaseStart_0001, &Mission0023::PhaseTask_0001,
                          &Mission0023::PhaseFinish_0001),
};

const SupplyEscortSteps::Knobs Mission0023::kSupplyEscort{
    .openingSide = SIDE_FLEET_ENEMY,
    .openingPosition = ENEMY_SHIP_POS,
    .cameraFrom = {-200, -200, -100},
    .cameraTo = {-300, -200, -300},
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
    .waveAi = kEnemyAi,
};

Mission0023::Mission0023(MissionHost& host)
    : SupplyEscortSteps(host, "Mission/Mission/backup/Mission0023", Mission0023Header(), kPhases,
                        kSupplyEscort) {}

ScriptTask<void> Mission0023::StartMission() {
  BeginMission(PLAYER_CONTROLL_ENABLE, SHIP_ADD_NORMAL);
  ChainPhase(1);  // no music until the opening event ends
  co_return;
}

ScriptTask<void> Mission0023::PhaseStart_0001() {
  ReportPhaseStart();
  shipID = GetShipID(missionDiff, FRIENDLY_ID_TABLE_01);
  shipIndex =
      Mission->AddFriendlyShip(shipID, EscortMax, BattleField.pos(), BattleField.radius * 0.5,
                               FLEET_FORMATION_RANDOM, SHIP_GROUP_FRIENDLY_01, SHIP_ADD_NORMAL);
  Mission->SetShipRecoveryCapacity(SIDE_FLEET_PLAYER, SHIP_GROUP_FRIENDLY_01, 0);

  // The enemy among the supply ships; the attack starts at once. The opening camera follows
  // a ship of the target batch.
  openingShip = Place(6, ENEMY_ID_TABLE_01, BattleField.pos(), 1500, FLEET_FORMATION_RANDOM,
                      SHIP_GROUP_TARGET_01, SHIP_ADD_NORMAL);
  Place(5, ENEMY_ID_TABLE_02, BattleField.pos(), 3000, FLEET_FORMATION_RANDOM, SHIP_GROUP_01,
        SHIP_ADD_NORMAL);
  Place(5, ENEMY_ID_TABLE_04, BattleField.pos(), 3000, FLEET_FORMATION_RANDOM, SHIP_GROUP_02,
        SHIP_ADD_NORMAL);
  SetGroupsAi(kEnemyAi);
  co_return;
}

}  // namespace

const MissionDefinition& Mission0023Header() {
  static const MissionDefinition header{
      .id = MISSION_0023,
      .missionLv = 3,
      .missionType = MISSION_TYPE_NORMAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 23,
      .missionLabel_jp = "MISSION 3-4",
      .missionLabel_en = "MISSION 3-4",
      .missionTitle_jp = "ヴェルガ宙域　補給艦隊護衛 Ⅰ",
      .missionTitle_en = "MISSION 3-4",
      .missionImagePath = "PlanetImage005.pvr",
      .missionDescription_jp =
          "補給艦隊が敵の襲撃を受けている。\n"
          "補給艦の半数以上を守りながら、\n"
          "目標艦隊をすべて撃破せよ。",
      .missionDescription_en = "",
      .missionBonus = {{GAME_POINT_CREDIT, 4},
                       {GAME_POINT_ENERGY, 6},
                       {GAME_POINT_MATERIAL, 5},
                       {GAME_POINT_RARE_METAL, 1},
                       {GAME_POINT_OTHER_MATERIAL_01, 5}},
      .fieldID = FIELD_ID_0001,
      .missionDiffTable = {0, 4, 8, 16},
      .homePositionSettingFlag = FALSE,
      .showPlayerLv = 3,
      .showClearMissionID = MISSION_0020,
      .playPlayerLv = 3,
      .playClearMissionID = MISSION_0021,
      .usePlayCost = 170,
  };
  return header;
}

std::unique_ptr<MissionModule> LoadMission0023(MissionHost& host) {
  return std::make_unique<Mission0023>(host);
}

}  // namespace sortie::script
