// Mission0013, "MISSION 2-4" ("帝国第14辺境艦隊 Ⅰ"): inside the Empire's territory,
// an elite fleet of the Imperial 14th frontier fleet warps out ahead, then a second pair of
// target groups. The module starts the home-position setting itself.
#include <memory>

#include "Resoruces/Script/MissionSteps/FleetSteps.h"
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

namespace {

class Mission0013 final : public FleetSteps {
 public:
  explicit Mission0013(MissionHost& host);

  ScriptTask<void> StartMission() override;
  ScriptTask<void> PhaseStart_0001();
  ScriptTask<void> PhaseTask_0001();
  ScriptTask<void> PhaseFinish_0001();
  ScriptTask<void> PhaseStart_0002();
  ScriptTask<void> PhaseTask_0002();
  ScriptTask<void> PhaseFinish_0002();
  ScriptTask<void> PhaseStart_0003();
  ScriptTask<void> PhaseTask_0003();
  ScriptTask<void> PhaseFinish_0003();

 private:
  static constexpr int ENEMY_ID_TABLE_01[] = {SHIP_ID_1009, 1, SHIP_ID_1010, 2,
                                              SHIP_ID_1011, 3, SHIP_ID_1012, 4};
  static constexpr int ENEMY_ID_TABLE_02[] = {SHIP_ID_1021, 1, SHIP_ID_1022, 2,
                                              SHIP_ID_1023, 3, SHIP_ID_1024, 4};
  static constexpr int ENEMY_ID_TABLE_03[] = {SHIP_ID_1001, 1, SHIP_ID_1002, 2,
                                              SHIP_ID_1003, 3, SHIP_ID_1004, 4};
  static constexpr int ENEMY_ID_TABLE_04[] = {SHIP_ID_1049, 1, SHIP_ID_1050, 2,
                                              SHIP_ID_1060, 3, SHIP_ID_1070, 4};

  static constexpr TextPair PHASE01_TEXT01{"", "―― 宇宙暦0832年　帝国領　第14辺境宙域 ――"};
  static constexpr TextPair PHASE01_TEXT02{
      "", "敗走する帝国艦隊を追い、\n我が艦隊はついに帝国領内へと踏み込んだ。"};
  static constexpr TextPair PHASE01_TEXT03{"",
                                           "オペレーター：前方に帝国艦隊がワープアウトします！"};
  static constexpr TextPair PHASE01_TEXT04{
      "", "司令部：敵の精鋭艦隊が現れた。\n全艦、これを殲滅せよ！"};

  // Where the enemy appears and fights; the area of every area AI of the mission.
  BattleArea BattleField{0, -500, -7500, 2000};

  // A ship of the elite fleet's second target group: the one that the event camera shows.
  int shipIndex = INVALID;
};

const CommonFunction::PhaseTriple kPhases[] = {
    CommonFunction::Phase(1, &Mission0013::PhaseStart_0001, &Mission0013::PhaseTask_0001,
                          &Mission0013::PhaseFinish_0001),
    CommonFunction::Phase(2, &Mission0013::PhaseStart_0002, &Mission0013::PhaseTask_0002,
                          &Mission0013::PhaseFinish_0002),
    CommonFunction::Phase(3, &Mission0013::PhaseStart_0003, &Mission0013::PhaseTask_0003,
                          &Mission0013::PhaseFinish_0003),
};

Mission0013::Mission0013(MissionHost& host)
    : FleetSteps(host, "Mission/Mission/backup/Mission0013", Mission0013Header(), kPhases) {}

ScriptTask<void> Mission0013::StartMission() {
  BeginMission(PLAYER_CONTROLL_DISABLE, SHIP_ADD_NORMAL);
  ChainPhase(1);  // no music until the opening event ends
  co_return;
}

// The approach beside a friendly fleet, and the ambush by the elite fleet.
ScriptTask<void> Mission0013::PhaseStart_0001() {
  ReportPhaseStart();
  co_return;
}

ScriptTask<void> Mission0013::PhaseTask_0001() {
  co_await WaitForStart();
  EventModeOn();

  // Ten friendly ships behind the player; they and the player's fleet cruise towards the
  // battle area holding their fire.
  Mission->AddFriendlyShip(SHIP_ID_0149, 5, {0, -50, 700}, 500, FLEET_FORMATION_RANDOM,
                           SHIP_GROUP_FRIENDLY_01, SHIP_ADD_NORMAL);
  Mission->AddFriendlyShip(SHIP_ID_0149, 5, {300, -50, 500}, 400, FLEET_FORMATION_RANDOM,
                           SHIP_GROUP_FRIENDLY_01, SHIP_ADD_NORMAL);
  Mission->SetFriendlyAI(SHIP_GROUP_FRIENDLY_01, FRIENDLY_AI_MOVE);
  Mission->SetShipMove(SIDE_FLEET_PLAYER, SHIP_GROUP_FRIENDLY_01, {0, 0, -7500}, 500, 2700);
  Mission->SetAiAttackMode(SIDE_FLEET_PLAYER, SHIP_GROUP_FRIENDLY_01, ATTACK_MODE_NONE);
  Mission->SetFriendlyAI(SHIP_GROUP_PLAYER_FLEET, FRIENDLY_AI_MOVE);
  Mission->SetShipMove(SIDE_FLEET_PLAYER, SHIP_GROUP_PLAYER_FLEET, {0, 0, -7500}, 500, 2700);
  Mission->SetAiAttackMode(SIDE_FLEET_PLAYER, SHIP_GROUP_PLAYER_FLEET, ATTACK_MODE_NONE);

  // The player's own ship moves up while the camera watches it pass.
  Mission->SetShipMove(SIDE_FLEET_PLAYER, SHIP_GROUP_PLAYER, {0, 0, -700}, 0, 1500);
  Mission->SetEventCameraPos({200, 200, -800}, 0);
  Mission->SetEventCameraPos({-80, -200, 0}, 1500);
  Mission->SetEventCameraLookAtShip(SIDE_FLEET_PLAYER, 0, 1500);
  co_await Message(PHASE01_TEXT01);
  co_await Message(PHASE01_TEXT02);
  co_await SetWaitOrExit(420);  // for the camera

  // The elite fleet warps out ahead; the camera follows its second target group.
  const FleetBatch eliteFleet[] = {
      {2, ENEMY_ID_TABLE_01, SHIP_GROUP_TARGET_01, BattleField, 2000},
      {2, ENEMY_ID_TABLE_02, SHIP_GROUP_TARGET_02, BattleField, 2000},
      {6, ENEMY_ID_TABLE_03, SHIP_GROUP_01, BattleField, 2000},
      {6, ENEMY_ID_TABLE_04, SHIP_GROUP_02, BattleField, 2000},
  };
  shipIndex = PlaceFleet(eliteFleet, FLEET_FORMATION_RANDOM_Y, SHIP_ADD_WARP_OUT, 1);
  co_await ShootArrivingFleet(shipIndex);
  Mission->SetAiAttackMode(SIDE_FLEET_ENEMY, SHIP_GROUP_ALL, ATTACK_MODE_NONE);
  Mission->SetEventCameraLookAtShip(SIDE_FLEET_ENEMY, shipIndex, 240);
  co_await Message(PHASE01_TEXT03);

  // Both fleets take up the fight about the battle area.
  SetFriendlyDefaultAI(SHIP_GROUP_PLAYER_FLEET, BattleField, 7.0, ATTACK_MODE_LOW);
  SetFriendlyDefaultAI(SHIP_GROUP_FRIENDLY_01, BattleField, 7.0, ATTACK_MODE_LOW);
  EventModeOff();
  Mission->PlayBGM(BGM_BATTLE_02, BGM_LOOP);
  Mission->StartHomePositionSetting(HomePostionSettingWait);
  co_await WaitForStart();

  co_await Message(PHASE01_TEXT04);
  phaseState = PHASE_FINISH;  // no score for the approach
}

ScriptTask<void> Mission0013::PhaseFinish_0001() {
  ReportPhaseFinish();
  ChainPhase(2);
  co_return;
}

// The battle with the elite fleet; its clock includes the caption and the engagement message.
ScriptTask<void> Mission0013::PhaseStart_0002() {
  ReportPhaseStart("Mission::フェイズ開始002");
  MarkTargets({SHIP_GROUP_TARGET_01, SHIP_GROUP_TARGET_02});
  Mission->SetLastPhaseTime(9000);  // two and a half minutes
  co_return;
}

ScriptTask<void> Mission0013::PhaseTask_0002() {
  co_await Telop(TEROP_TYPE_ALL_TARGET_KILL_START);
  co_await StockMessage(MESSAGE_TYPE_ENGAGEMENT);

  // From here the enemy fires.
  SetEnemyTargetDefaultAI(SHIP_GROUP_TARGET_01, BattleField, 7.0, ATTACK_MODE_HIGH);
  SetEnemyTargetDefaultAI(SHIP_GROUP_TARGET_02, BattleField, 7.0, ATTACK_MODE_HIGH);
  SetEnemyDefaultAI(SHIP_GROUP_01, BattleField, 7.0, ATTACK_MODE_NORMAL);
  SetEnemyDefaultAI(SHIP_GROUP_02, BattleField, 7.0, ATTACK_MODE_NORMAL);

  co_await DestroyTargets();

  co_await Remnant(5);
  co_await Score();
}

ScriptTask<void> Mission0013::PhaseFinish_0002() {
  ReportPhaseFinish();
  ChainPhase(3);
  co_return;
}

// A second pair of target groups warps in beyond the battle area; the enemies left from the
// battle fight on beside them.
ScriptTask<void> Mission0013::PhaseStart_0003() {
  ReportPhaseStart("Mission::フェイズ開始003");
  co_return;
}

ScriptTask<void> Mission0013::PhaseTask_0003() {
  const BattleArea beyond{BattleField.x, BattleField.y, BattleField.z - 2000, 2000};
  const FleetBatch reinforcement[] = {
      {5, ENEMY_ID_TABLE_01, SHIP_GROUP_TARGET_01, beyond, 2000},
      {5, ENEMY_ID_TABLE_02, SHIP_GROUP_TARGET_02, beyond, 2000},
  };
  PlaceBatches(reinforcement, FLEET_FORMATION_RANDOM, SHIP_ADD_WARP_OUT);
  co_await StockMessage(MESSAGE_TYPE_ENEMY_REINFORCEMENT_WARP);

  SetEnemyTargetDefaultAI(SHIP_GROUP_TARGET_01, BattleField, 7.0, ATTACK_MODE_HIGH);
  SetEnemyTargetDefaultAI(SHIP_GROUP_TARGET_02, BattleField, 7.0, ATTACK_MODE_HIGH);
  SetEnemyDefaultAI(SHIP_GROUP_01, BattleField, 7.0, ATTACK_MODE_NORMAL);
  co_await Telop(TEROP_TYPE_MISSION_UPDATE);

  MarkTargets({SHIP_GROUP_TARGET_01, SHIP_GROUP_TARGET_02});
  co_await AllTargetKillStart(14400);  // four minutes
  co_await DestroyTargets();

  co_await Remnant(5);
  co_await Withdrawal();
  co_await Score();
}

ScriptTask<void> Mission0013::PhaseFinish_0003() {
  ReportPhaseFinish();
  co_return;  // no next phase: the mission ends
}

}  // namespace

const MissionDefinition& Mission0013Header() {
  static const MissionDefinition header{
      .id = MISSION_0013,
      .missionLv = 2,
      .missionType = MISSION_TYPE_NORMAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 13,
      .missionLabel_jp = "MISSION 2-4",
      .missionLabel_en = "MISSION 2-4",
      .missionTitle_jp = "帝国第14辺境艦隊 Ⅰ",
      .missionTitle_en = "MISSION 2-4",
      .missionImagePath = "PlanetImage001.pvr",
      .missionDescription_jp =
          "帝国領内へ進攻し、第14辺境艦隊と交戦する。\n"
          "友軍艦隊とともに前進し、\n"
          "前方に現れる精鋭艦隊を撃破せよ。",
      .missionDescription_en = "",
      .missionBonus = {{GAME_POINT_CREDIT, 3},
                       {GAME_POINT_ENERGY, 5},
                       {GAME_POINT_MATERIAL, 5},
                       {GAME_POINT_RARE_METAL, 1},
                       {GAME_POINT_OTHER_MATERIAL_01, 2}},
      .fieldID = FIELD_ID_0004,
      .missionDiffTable = {0, 4, 8, 16},
      .homePositionSettingFlag = FALSE,
      .showPlayerLv = 2,
      .showClearMissionID = MISSION_0010,
      .playPlayerLv = 2,
      .playClearMissionID = MISSION_0011,
      .usePlayCost = 150,
  };
  return header;
}

std::unique_ptr<MissionModule> LoadMission0013(MissionHost& host) {
  return std::make_unique<Mission0013>(host);
}

}  // namespace sortie::script
