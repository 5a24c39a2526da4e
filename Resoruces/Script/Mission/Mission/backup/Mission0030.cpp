// Mission0030, "MISSION 4-1", announced as coming soon ("配信予定" / "Coming soon"):
// the only mission of chapter 4, against a large Imperial fortress guarded by two groups of
// ten escorts, to destroy within five minutes. The module starts the home-position setting
// itself.
#include <memory>

#include "Resoruces/Script/CommonFunction.h"
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

namespace {

// A large Imperial fortress, the only destroy target, stands still among two groups of ten
// escorts. It must fall within five minutes; afterwards the escorts of group 01 withdraw.
class Mission0030 final : public CommonFunction {
 public:
  explicit Mission0030(MissionHost& host);

  ScriptTask<void> StartMission() override;
  ScriptTask<void> PhaseStart_0001();
  ScriptTask<void> PhaseTask_0001();
  ScriptTask<void> PhaseFinish_0001();

 private:
  static constexpr int ENEMY_ID_TABLE_01[] = {SHIP_ID_1037, 1, SHIP_ID_1038, 2,
                                              SHIP_ID_1039, 3, SHIP_ID_1040, 4};
  static constexpr int ENEMY_ID_TABLE_02[] = {SHIP_ID_1041, 1, SHIP_ID_1042, 2,
                                              SHIP_ID_1043, 3, SHIP_ID_1044, 4};
  static constexpr int ENEMY_ID_TABLE_03[] = {SHIP_ID_1049, 1, SHIP_ID_1050, 2,
                                              SHIP_ID_1060, 3, SHIP_ID_1070, 4};
  static constexpr int kEscortGroups[] = {SHIP_GROUP_01, SHIP_GROUP_02};
  static constexpr int kEscortsPerGroup = 10;  // as they stand: debug mode does not halve them

  // Where every enemy is placed, about the fortress.
  static constexpr BattleArea battleFieldPos{0, -500, -7500, 1000};

  static constexpr TextPair PHASE01_TEXT01{"", "敵の巨大要塞を撃破せよ！"};

  int shipID = INVALID;      // the ship kind last picked
  int shipIndex = INVALID;   // the fortress, followed by the opening camera
  int phaseClear = FALSE;    // ends the target loop and the remnant wait
  int enemyUnder = INVALID;  // the bound of the escorts' remnant wait
};

const CommonFunction::PhaseTriple kPhases[] = {
    CommonFunction::Phase(1, &Mission0030::PhaseStart_0001, &Mission0030::PhaseTask_0001,
                          &Mission0030::PhaseFinish_0001),
};

Mission0030::Mission0030(MissionHost& host)
    : CommonFunction(host, "Mission/Mission/backup/Mission0030", Mission0030Header(), kPhases) {}

ScriptTask<void> Mission0030::StartMission() {
  BeginMission(PLAYER_CONTROLL_ENABLE, SHIP_ADD_NORMAL);
  ChainPhase(1);  // no music until the opening event ends
  co_return;
}

ScriptTask<void> Mission0030::PhaseStart_0001() {
  ReportPhaseStart();
  shipID = GetShipID(missionDiff, ENEMY_ID_TABLE_01);
  shipIndex = Mission->AddEnemyShip(shipID, 1, battleFieldPos.pos(), battleFieldPos.radius,
                                    FLEET_FORMATION_RANDOM, SHIP_GROUP_TARGET_01, SHIP_ADD_NORMAL);
  shipID = GetShipID(missionDiff, ENEMY_ID_TABLE_02);
  Mission->AddEnemyShip(shipID, kEscortsPerGroup, battleFieldPos.pos(), battleFieldPos.radius,
                        FLEET_FORMATION_RANDOM, SHIP_GROUP_01, SHIP_ADD_NORMAL);
  shipID = GetShipID(missionDiff, ENEMY_ID_TABLE_03);
  Mission->AddEnemyShip(shipID, kEscortsPerGroup, battleFieldPos.pos(), battleFieldPos.radius,
                        FLEET_FORMATION_RANDOM, SHIP_GROUP_02, SHIP_ADD_NORMAL);
  // No enemy fires during the opening.
  Mission->SetAiAttackMode(SIDE_FLEET_ENEMY, SHIP_GROUP_01, ATTACK_MODE_NONE);
  Mission->SetAiAttackMode(SIDE_FLEET_ENEMY, SHIP_GROUP_TARGET_01, ATTACK_MODE_NONE);
  Mission->SetAiAttackMode(SIDE_FLEET_ENEMY, SHIP_GROUP_02, ATTACK_MODE_NONE);
  co_return;
}

ScriptTask<void> Mission0030::PhaseTask_0001() {
  co_await WaitForStart();
  EventModeOn();

  // The fortress.
  Mission->SetEventCameraLookAtShip(SIDE_FLEET_ENEMY, shipIndex, 240);
  const Position at = Mission->GetGameSceneWorkData(ENEMY_SHIP_POS, shipIndex).pos;
  Mission->SetEventCameraPos({at.x + 100, at.y + 400, at.z + 400}, 0);
  Mission->SetEventCameraPos({at.x - 50, at.y, at.z + 300}, CameraCloseInTime);
  co_await SetWaitOrExit(5);
  co_await Message(PHASE01_TEXT01);

  EventModeOff();
  Mission->PlayBGM(BGM_BATTLE_03, BGM_LOOP);
  Mission->StartHomePositionSetting(HomePostionSettingWait);
  co_await WaitForStart();

  MarkTargets({SHIP_GROUP_TARGET_01});
  co_await AllTargetKillStart(18000);  // 5 minutes

  // The enemy opens fire. The fortress stands; its escorts move slowly around it.
  Mission->SetAiAttackMode(SIDE_FLEET_ENEMY, SHIP_GROUP_TARGET_01, ATTACK_MODE_HIGH);
  Mission->SetAiAttackMode(SIDE_FLEET_ENEMY, SHIP_GROUP_01, ATTACK_MODE_LOW);
  Mission->SetAiAttackMode(SIDE_FLEET_ENEMY, SHIP_GROUP_02, ATTACK_MODE_LOW);
  Mission->SetShipSpeed(SIDE_FLEET_ENEMY, SHIP_GROUP_01, 2.0);
  Mission->SetShipSpeed(SIDE_FLEET_ENEMY, SHIP_GROUP_02, 2.0);
  Mission->SetEnemyAI(SHIP_GROUP_TARGET_01, ENEMY_AI_STAND);
  // No area is set for the escorts: which area their area AI keeps to is the host's.
  for (const int group : kEscortGroups)
    Mission->SetEnemyAI(group, ENEMY_AI_AREA);

  // The target loop, every 10 frames: the fortress first, then the clock.
  phaseClear = FALSE;
  while (phaseClear == FALSE) {
    if (Mission->IsAllTargetDestory() == TRUE) {
      phaseClear = TRUE;
      Mission->StopLastPhaseTime(TRUE);
      co_await Telop(TEROP_TYPE_TARGET_KILL_COMPLETE);
    }
    if (Mission->IsPhaseTimeOver() == TRUE) {
      co_await Telop(TEROP_TYPE_TIME_OVER);
      Mission->SetMissionFailure(TRUE);
    }
    co_await SetWaitOrExit(10);
  }
  CloseTargets();

  // The escorts of group 01 never number more than their 10, so this ends after one wait.
  enemyUnder = 10;
  phaseClear = FALSE;
  while (phaseClear == FALSE) {
    if (EnemyCount(SHIP_GROUP_01) <= enemyUnder) phaseClear = TRUE;
    co_await SetWaitOrExit(10);
  }
  co_await Withdrawal(SHIP_GROUP_01);  // group 02 stays in the field
  co_await StockMessage(MESSAGE_TYPE_MISSION_COMPLETE);
  co_await Score();
}

ScriptTask<void> Mission0030::PhaseFinish_0001() {
  ReportPhaseFinish();
  co_return;  // its one phase is the last: the mission ends
}

}  // namespace

const MissionDefinition& Mission0030Header() {
  static const MissionDefinition header{
      // Its own id: sharing MISSION_0025 with 3-6 would make the two one mission.
      .id = MISSION_0030,
      .missionLv = 4,
      .missionType = MISSION_TYPE_NORMAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 30,
      .comingSoonFlag = TRUE,
      .missionLabel_jp = "MISSION 4-1",
      .missionLabel_en = "MISSION 4-1",
      .missionTitle_jp = "配信予定",
      .missionTitle_en = "Coming soon",
      .missionImagePath = "PlanetImage005.pvr",
      .missionDescription_jp =
          "帝国の巨大要塞がついに姿を現した。\n"
          "護衛艦隊の守りをかいくぐり、\n"
          "5分以内に要塞を撃破せよ。",
      .missionDescription_en = "",
      .missionBonus = {{GAME_POINT_CREDIT, 5},
                       {GAME_POINT_MATERIAL, 2},
                       {GAME_POINT_RARE_METAL, 1}},
      .fieldID = FIELD_ID_0001,
      .missionDiffTable = {0, 4, 8, 16},
      .homePositionSettingFlag = FALSE,
      .showPlayerLv = 3,
      .showClearMissionID = MISSION_0025,
      .playPlayerLv = 4,
      .playClearMissionID = MISSION_0025,
      .usePlayCost = 150,
  };
  return header;
}

std::unique_ptr<MissionModule> LoadMission0030(MissionHost& host) {
  return std::make_unique<Mission0030>(host);
}

}  // namespace sortie::script
