// Mission0022, "MISSION 3-3" ("ヴェルガ宙域　激戦"): a straight battle in two phases
// against gathered elite ships. Its labels call it a sub-mission; its sub-mission flag stays
// FALSE. The host runs the home-position setting.
#include <memory>

#include "Resoruces/Script/CommonFunction.h"
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

namespace {

// Two timed battles against the same make-up of elite ships among asteroids: the first fleet,
// worn down and withdrawn, then a second that warps in. Only the leader group is a destroy
// target in each.
class Mission0022 final : public CommonFunction {
 public:
  explicit Mission0022(MissionHost& host);

  ScriptTask<void> StartMission() override;
  ScriptTask<void> PhaseStart_0001();
  ScriptTask<void> PhaseTask_0001();
  ScriptTask<void> PhaseFinish_0001();
  ScriptTask<void> PhaseStart_0002();
  ScriptTask<void> PhaseTask_0002();
  ScriptTask<void> PhaseFinish_0002();

 private:
  // Every group to the battle area at full attack, each with a leader ship.
  void FleetAi();

  static constexpr int ENEMY_ID_TABLE_01[] = {SHIP_ID_1009, 1, SHIP_ID_1010, 2,
                                              SHIP_ID_1011, 3, SHIP_ID_1012, 4};
  static constexpr int ENEMY_ID_TABLE_02[] = {SHIP_ID_1021, 1, SHIP_ID_1022, 2,
                                              SHIP_ID_1023, 3, SHIP_ID_1024, 4};
  static constexpr int ENEMY_ID_TABLE_03[] = {SHIP_ID_1001, 1, SHIP_ID_1002, 2,
                                              SHIP_ID_1003, 3, SHIP_ID_1004, 4};
  static constexpr int kFleetGroups[] = {SHIP_GROUP_TARGET_01, SHIP_GROUP_01, SHIP_GROUP_02};

  // Where both fleets are placed and fight, and the centre of the asteroid cluster.
  static constexpr BattleArea BattleField{0, -500, -7500, 3000};

  // The fleet of each phase; the camera follows the target batch.
  static constexpr FleetBatch kFleet[] = {
      {7, ENEMY_ID_TABLE_01, SHIP_GROUP_TARGET_01, BattleField, 3000},
      {7, ENEMY_ID_TABLE_02, SHIP_GROUP_01, BattleField, 800},
      {7, ENEMY_ID_TABLE_03, SHIP_GROUP_02, BattleField, 800},
  };

  static constexpr TextPair PHASE01_TEXT01{"", "集結しつつある敵精鋭部隊を撃破せよ！"};

  int shipIndex = INVALID;  // a ship of phase 2's target batch, for the camera
};

const CommonFunction::PhaseTriple kPhases[] = {
    CommonFunction::Phase(1, &Mission0022::PhaseStart_0001, &Mission0022::PhaseTask_0001,
                          &Mission0022::PhaseFinish_0001),
    CommonFunction::Phase(2, &Mission0022::PhaseStart_0002, &Mission0022::PhaseTask_0002,
                          &Mission0022::PhaseFinish_0002),
};

Mission0022::Mission0022(MissionHost& host)
    : CommonFunction(host, "Mission/Mission/backup/Mission0022", Mission0022Header(), kPhases) {}

ScriptTask<void> Mission0022::StartMission() {
  BeginMission(PLAYER_CONTROLL_ENABLE, SHIP_ADD_NORMAL);
  Mission->PlayBGM(BGM_BATTLE_03, BGM_LOOP);
  Mission->AddGameObject(1, 20, BattleField.pos(), BattleField.radius, OBJECT_PLACEMENT_RANDOM,
                         GAME_OBJECT_ID_0001);
  ChainPhase(1);
  co_return;
}

void Mission0022::FleetAi() {
  SetEnemyTargetDefaultAI(SHIP_GROUP_TARGET_01, BattleField, 8.0, ATTACK_MODE_HIGH);
  SetEnemyDefaultAI(SHIP_GROUP_01, BattleField, 8.0, ATTACK_MODE_HIGH);
  SetEnemyDefaultAI(SHIP_GROUP_02, BattleField, 8.0, ATTACK_MODE_HIGH);
  for (const int group : kFleetGroups) {
    Mission->SetLeaderShip(SIDE_FLEET_ENEMY, group, SHIP_LEADER_NORMAL);
  }
}

ScriptTask<void> Mission0022::PhaseStart_0001() {
  ReportPhaseStart();
  PlaceBatches(kFleet, FLEET_FORMATION_RANDOM, SHIP_ADD_NORMAL);  // no AI until the battle starts
  co_return;
}

ScriptTask<void> Mission0022::PhaseTask_0001() {
  co_await WaitForStart();
  co_await Message(PHASE01_TEXT01);

  MarkTargets({SHIP_GROUP_TARGET_01});
  co_await AllTargetKillStart(10800);  // 3 minutes
  FleetAi();
  co_await DestroyTargets();

  co_await Remnant(5);
  co_await Withdrawal();
  co_await Score();
}

ScriptTask<void> Mission0022::PhaseFinish_0001() {
  ReportPhaseFinish();
  ChainPhase(2);
  co_return;
}

ScriptTask<void> Mission0022::PhaseStart_0002() {
  ReportPhaseStart("Mission::フェイズ開始002");
  co_return;
}

ScriptTask<void> Mission0022::PhaseTask_0002() {
  Mission->StopBGM();
  // The first fleet has withdrawn whole; the second warps in alone.
  shipIndex = PlaceFleet(kFleet, FLEET_FORMATION_RANDOM, SHIP_ADD_WARP_OUT, 0);

  EventModeOn();
  const Position at = Mission->GetGameSceneWorkData(ENEMY_SHIP_POS, shipIndex).pos;
  Mission->SetEventCameraPos({at.x + 100, at.y + 100, at.z + 100}, 0);
  Mission->SetEventCameraPos({at.x - 50, at.y, at.z + 300}, CameraCloseInTime);
  co_await SetWaitOrExit(5);
  Mission->SetAiAttackMode(SIDE_FLEET_ENEMY, SHIP_GROUP_ALL, ATTACK_MODE_NONE);
  Mission->SetEventCameraLookAtShip(SIDE_FLEET_ENEMY, shipIndex, 240);
  co_await StockMessage(MESSAGE_TYPE_ENEMY_REINFORCEMENT_WARP);
  FleetAi();  // gives the fleet its attack mode back
  EventModeOff();
  Mission->PlayBGM(BGM_BATTLE_02, BGM_LOOP);

  MarkTargets({SHIP_GROUP_TARGET_01});
  co_await AllTargetKillStart(18000);  // 5 minutes
  co_await DestroyTargets();

  co_await Remnant(10);
  co_await Withdrawal();
  co_await StockMessage(MESSAGE_TYPE_MISSION_COMPLETE);
  co_await Score();
}

ScriptTask<void> Mission0022::PhaseFinish_0002() {
  ReportPhaseFinish();
  co_return;  // no next phase: the mission ends
}

}  // namespace

const MissionDefinition& Mission0022Header() {
  static const MissionDefinition header{
      .id = MISSION_0022,
      .missionLv = 3,
      .missionType = MISSION_TYPE_NORMAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 22,
      .missionLabel_jp = "MISSION 3-3(サブミッション)",
      .missionLabel_en = "MISSION 3-3(Sub Mission)",
      .missionTitle_jp = "ヴェルガ宙域　激戦",
      .missionTitle_en = "MISSION 3-3",
      .missionImagePath = "PlanetImage005.pvr",
      .missionDescription_jp =
          "ヴェルガ宙域に帝国の精鋭艦隊が集結している。\n"
          "二波にわたる激しい攻勢を退け、\n"
          "目標艦隊を撃破せよ。",
      .missionDescription_en = "",
      .missionBonus = {{GAME_POINT_CREDIT, 4},
                       {GAME_POINT_ENERGY, 4},
                       {GAME_POINT_MATERIAL, 7},
                       {GAME_POINT_RARE_METAL, 1},
                       {GAME_POINT_OTHER_MATERIAL_01, 7}},
      .fieldID = FIELD_ID_0001,
      .missionDiffTable = {0, 4, 8, 16},
      .homePositionSettingFlag = TRUE,
      .showPlayerLv = 3,
      .showClearMissionID = MISSION_0021,
      .playPlayerLv = 3,
      .playClearMissionID = MISSION_0021,
      .usePlayCost = 250,
  };
  return header;
}

std::unique_ptr<MissionModule> LoadMission0022(MissionHost& host) {
  return std::make_unique<Mission0022>(host);
}

}  // namespace sortie::script
