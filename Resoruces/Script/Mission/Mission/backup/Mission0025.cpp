// Mission0025, "MISSION 3-6" ("ヴェルガ宙域　要塞護衛 Ⅲ"): two friendly fortresses
// under attack, with up to three reinforcement waves whenever the targets run low.
#include <memory>

#include "Resoruces/Script/MissionSteps/EscortSteps.h"
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

namespace {

// Two fortresses, A and B, with the attackers placed between them; whenever the targets run
// low up to three reinforcement waves warp in. Both fortresses must stand.
class Mission0025 final : public EscortSteps {
 public:
  explicit Mission0025(MissionHost& host);

  ScriptTask<void> StartMission() override;
  ScriptTask<void> PhaseStart_0001();
  ScriptTask<void> PhaseTask_0001();
  ScriptTask<void> PhaseFinish_0001();
  ScriptTask<SecondResult> enemyAdd(int time);

 private:
  static constexpr int ENEMY_ID_TABLE_01[] = {SHIP_ID_1009, 1, SHIP_ID_1010, 2,
                                              SHIP_ID_1011, 3, SHIP_ID_1012, 4};
  static constexpr int ENEMY_ID_TABLE_02[] = {SHIP_ID_1021, 1, SHIP_ID_1022, 2,
                                              SHIP_ID_1023, 3, SHIP_ID_1024, 4};
  static constexpr int ENEMY_ID_TABLE_03[] = {SHIP_ID_1001, 1, SHIP_ID_1002, 2,
                                              SHIP_ID_1003, 3, SHIP_ID_1004, 4};
  static constexpr int ENEMY_ID_TABLE_04[] = {SHIP_ID_1049, 1, SHIP_ID_1050, 2,
                                              SHIP_ID_1060, 3, SHIP_ID_1070, 4};
  static constexpr int EscortShipID = SHIP_ID_0037;
  static constexpr int kTargetGroups[] = {SHIP_GROUP_TARGET_01, SHIP_GROUP_TARGET_02};
  static constexpr int kPhaseTime = 18000;  // 5 minutes
  // The mission fails as soon as one of the two fortresses has fallen.
  static constexpr int kFewestFortresses = 2;
  // Up to three waves, each as soon as fewer than 3 targets or 3 enemies in all are left.
  static constexpr WaveRule kWaveRule{3, 3, 3};

  // Fortress A and the area of target group 01 and group 01.
  static constexpr BattleArea BattleField{-7000, -500, -4500, 1000};
  // Fortress B and the area of target group 02 and group 02.
  static constexpr BattleArea BattleField2{7000, -500, -4500, 1000};
  // Where every enemy is placed, between the two fortresses.
  static constexpr BattleArea BattleField3{0, -500, -4500, 1000};

  static constexpr FleetBatch kAttackers[] = {
      {3, ENEMY_ID_TABLE_01, SHIP_GROUP_TARGET_01, BattleField3, 1000},
      {3, ENEMY_ID_TABLE_02, SHIP_GROUP_TARGET_02, BattleField3, 1000},
      {3, ENEMY_ID_TABLE_03, SHIP_GROUP_01, BattleField3, 1000},
      {3, ENEMY_ID_TABLE_04, SHIP_GROUP_02, BattleField3, 1000},
  };
  static constexpr GroupAi kAttackerAi[] = {
      {SHIP_GROUP_TARGET_01, BattleField, 7.0, ATTACK_MODE_HIGH},
      {SHIP_GROUP_TARGET_02, BattleField2, 7.0, ATTACK_MODE_HIGH},
      {SHIP_GROUP_01, BattleField, 7.0, ATTACK_MODE_NORMAL},
      {SHIP_GROUP_02, BattleField2, 7.0, ATTACK_MODE_NORMAL},
  };
  static constexpr FleetBatch kWaveTargets[] = {
      {3, ENEMY_ID_TABLE_01, SHIP_GROUP_TARGET_01, BattleField3, 1000},
      {3, ENEMY_ID_TABLE_02, SHIP_GROUP_TARGET_02, BattleField3, 1000},
  };
  static constexpr FleetBatch kWaveEscorts[] = {
      {2, ENEMY_ID_TABLE_03, SHIP_GROUP_01, BattleField3, 1000},
      {2, ENEMY_ID_TABLE_04, SHIP_GROUP_02, BattleField3, 1000},
  };
  static constexpr GroupAi kWaveAi[] = {
      {SHIP_GROUP_TARGET_01, BattleField, 7.0, ATTACK_MODE_HIGH},
      {SHIP_GROUP_TARGET_02, BattleField2, 7.0, ATTACK_MODE_HIGH},
      {SHIP_GROUP_01, BattleField, 5.0, ATTACK_MODE_NORMAL},
      {SHIP_GROUP_02, BattleField2, 5.0, ATTACK_MODE_NORMAL},
  };

  static constexpr TextPair PHASE01_TEXT01{"", "敵艦隊が要塞への攻撃を開始した！"};
  static constexpr TextPair PHASE01_TEXT02{"", "敵を撃退し、二つの要塞を守り抜け！"};
  static constexpr TextPair PHASE01_TEXT03{"", "要塞が陥落した……\n作戦は失敗だ。"};
  static constexpr TextPair PHASE01_TEXT04{"", "敵艦隊の撤退を確認した。"};
  static constexpr TextPair PHASE01_TEXT05{
      "", "貴艦隊の活躍で要塞は救われた。\n引き続き奮闘を期待する。"};

  int addEnemyCount = 0;  // reinforcement waves sent since the target loop began
};

const CommonFunction::PhaseTriple kPhases[] = {
    CommonFunction::Phase(1, &Mission0025::PhaseStart_0001, &Mission0025::PhaseTask_0001,
                          &Mission0025::PhaseFinish_0001),
};

Mission0025::Mission0025(MissionHost& host)
    : EscortSteps(host, "Mission/Mission/backup/Mission0025", Mission0025Header(), kPhases) {}

ScriptTask<void> Mission0025::StartMission() {
  BeginMission(PLAYER_CONTROLL_ENABLE, SHIP_ADD_NORMAL);
  Mission->PlayBGM(BGM_BATTLE_02, BGM_LOOP);
  ChainPhase(1);
  co_return;
}

ScriptTask<void> Mission0025::PhaseStart_0001() {
  ReportPhaseStart();
  PlaceFortress(EscortShipID, BattleField);
  PlaceFortress(EscortShipID, BattleField2);
  Mission->SetLocateNavi(0, BattleField.pos(), BattleField.radius * 2, "", "グリトニルA");
  Mission->SetLocateNavi(1, BattleField2.pos(), BattleField2.radius * 2, "", "グリトニルB");
  FortressesUnderAttack(kAttackers, kAttackerAi);
  co_return;
}

// Not one flow with 3-1 and 3-2: two fortresses, its own home-position setting and waves.
ScriptTask<void> Mission0025::PhaseTask_0001() {
  co_await WaitForStart();
  // The engine runs no home-position setting for this mission, so it starts its own, as the
  // other campaign missions without one do, before the orders.
  Mission->StartHomePositionSetting(HomePostionSettingWait);
  co_await WaitForStart();
  co_await Message(PHASE01_TEXT01);
  co_await Message(PHASE01_TEXT02);

  SetEscortGoals(kTargetGroups, kPhaseTime);
  co_await Telop(TEROP_TYPE_ALL_ESCORT_START);
  addEnemyCount = 0;
  co_await DestroyTargets(&Mission0025::enemyAdd);

  co_await Withdrawal();
  co_await StockMessage(MESSAGE_TYPE_MISSION_COMPLETE);
  co_await Message(PHASE01_TEXT04);
  co_await Message(PHASE01_TEXT05);
  co_await Score();
}

ScriptTask<void> Mission0025::PhaseFinish_0001() {
  ReportPhaseFinish();
  co_return;  // no next phase: the mission ends
}

// Once a second: a wave when the targets run low, then the watch over the fortresses.
ScriptTask<SecondResult> Mission0025::enemyAdd(int time) {
  (void)time;
  if (WaveComes(addEnemyCount, kWaveRule, kTargetGroups)) {
    const int newTargets = PlaceBatches(kWaveTargets, FLEET_FORMATION_RANDOM_Y, SHIP_ADD_WARP_OUT);
    PlaceBatches(kWaveEscorts, FLEET_FORMATION_RANDOM_Y, SHIP_ADD_WARP_OUT);
    SetGroupsAi(kWaveAi);
    // One marker for each target ship placed (debug mode halves each batch).
    MarkNewTargets(kTargetGroups, newTargets);
    AnnounceWave();
    ++addEnemyCount;
  }
  SecondResult result;
  result.fail = co_await EscortLost(kFewestFortresses, PHASE01_TEXT03);
  co_return result;
}

}  // namespace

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

std::unique_ptr<MissionModule> LoadMission0025(MissionHost& host) {
  return std::make_unique<Mission0025>(host);
}

}  // namespace sortie::script
