// Mission0009, "MISSION 1-7" ("敵大型機を撃破せよ！" / "Fortress destruction"): the last
// battle of chapter 1: a single large enemy ship with two escort groups, to destroy within
// three minutes. Shown once 1-3 is cleared, playable once 1-6 is. The module starts the
// home-position setting itself; it has no Japanese description.
#include <memory>

#include "Resoruces/Script/MissionSteps/ChapterOneMission.h"
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

namespace {

class Mission0009 final : public ChapterOneMission {
 public:
  explicit Mission0009(MissionHost& host);

  ScriptTask<void> StartMission() override;
  ScriptTask<void> PhaseStart_0001();
  ScriptTask<void> PhaseTask_0001();
  ScriptTask<void> PhaseFinish_0001();

 private:
  // The player's ship charges 700 ahead while the camera watches it.
  ScriptTask<void> ChargeEvent();

  BattleArea BattleField{0, 0, -5000, 5600};

  static constexpr TextPair PHASE01_TEXT01{"", "オペレーター：大型の敵艦がこちらへ接近中！"};
  static constexpr TextPair PHASE01_TEXT02{"", "オペレーター：これまでにない激戦が予想されます。"};
  static constexpr TextPair PHASE01_TEXT03{"", "オペレーター：攻撃目標は敵大型艦です！"};
};

const CommonFunction::PhaseTriple kPhases[] = {
    CommonFunction::Phase(1, &Mission0009::PhaseStart_0001, &Mission0009::PhaseTask_0001,
                          &Mission0009::PhaseFinish_0001),
};

Mission0009::Mission0009(MissionHost& host)
    : ChapterOneMission(host, "Mission/Mission/Mission0009", Mission0009Header(), kPhases) {}

ScriptTask<void> Mission0009::StartMission() {
  BeginMission(PLAYER_CONTROLL_ENABLE, SHIP_ADD_NORMAL);  // no music until the charge is over
  ChainPhase(1);
  co_return;
}

// The large ship (one, whatever the debug switch) and its two escort groups stand in the
// battle area, all holding their fire through the events.
ScriptTask<void> Mission0009::PhaseStart_0001() {
  ReportPhaseStart();
  shipIndex = PlaceFixed(1, ENEMY_ID_TABLE_03, BattleField.pos(), BattleField.radius,
                         FLEET_FORMATION_RANDOM, SHIP_GROUP_TARGET_01, SHIP_ADD_NORMAL);
  PlaceWave(3, ENEMY_ID_TABLE_01, BattleField.pos(), BattleField.radius, FLEET_FORMATION_RANDOM,
            SHIP_GROUP_01, SHIP_ADD_NORMAL);
  PlaceWave(3, ENEMY_ID_TABLE_02, BattleField.pos(), BattleField.radius, FLEET_FORMATION_RANDOM,
            SHIP_GROUP_02, SHIP_ADD_NORMAL);
  Mission->SetAiAttackMode(SIDE_FLEET_ENEMY, SHIP_GROUP_01, ATTACK_MODE_NONE);
  Mission->SetAiAttackMode(SIDE_FLEET_ENEMY, SHIP_GROUP_TARGET_01, ATTACK_MODE_NONE);
  Mission->SetAiAttackMode(SIDE_FLEET_ENEMY, SHIP_GROUP_02, ATTACK_MODE_NONE);
  co_return;
}

ScriptTask<void> Mission0009::PhaseTask_0001() {
  co_await WaitForStart();

  // The camera shows the large ship while the operator warns of it.
  EventModeOn();
  Mission->SetEventCameraLookAtShip(SIDE_FLEET_ENEMY, shipIndex, MessageWaitTime * 3);
  const Position ship = EnemyShipPosition(shipIndex);
  CameraTravel({ship.x + 200, ship.y - 800, ship.z + 1300},
               {ship.x - 500, ship.y - 400, ship.z + 500}, MessageWaitTime * 3);
  co_await SetWaitOrExit(5);
  co_await Message(PHASE01_TEXT01);
  co_await Message(PHASE01_TEXT02);
  co_await Message(PHASE01_TEXT03);

  co_await ChargeEvent();
  EventModeOff();
  Mission->PlayBGM(BGM_BATTLE_02, BGM_LOOP);
  co_await HomePositionSetting();

  // The large ship alone is the target; every enemy opens fire with its orders.
  MarkTargets({SHIP_GROUP_TARGET_01});
  Mission->SetLastPhaseTime(60 * 60 * 3);  // three minutes, the telop included
  SetEnemyTargetDefaultAI(SHIP_GROUP_TARGET_01, BattleField, 9.0, ATTACK_MODE_NORMAL);
  SetEnemyTargetDefaultAI(SHIP_GROUP_01, BattleField, 6.0, ATTACK_MODE_NORMAL);
  SetEnemyTargetDefaultAI(SHIP_GROUP_02, BattleField, 6.0, ATTACK_MODE_NORMAL);
  co_await Telop(TEROP_TYPE_ALL_TARGET_KILL_START);

  co_await DestroyTargets();
  co_await Withdrawal();  // the escorts still alive leave with no remnant wait
  co_await StockMessage(MESSAGE_TYPE_MISSION_COMPLETE);
  co_await Score();
}

ScriptTask<void> Mission0009::PhaseFinish_0001() {
  ReportPhaseFinish();
  co_return;  // no next phase: the mission ends
}

ScriptTask<void> Mission0009::ChargeEvent() {
  Mission->ShipWarp(SIDE_FLEET_PLAYER, SHIP_GROUP_PLAYER, SHIP_ADD_NORMAL);
  const Position player = PlayerPosition();
  Mission->SetShipMove(SIDE_FLEET_PLAYER, SHIP_GROUP_PLAYER, {player.x, player.y, player.z - 700},
                       0, 420);
  CameraTravel({player.x + 200, player.y + 200, player.z - 200},
               {player.x - 50, player.y - 100, player.z - 300}, 420);
  Mission->SetEventCameraLookAtShip(SIDE_FLEET_PLAYER, 0, 420);
  co_await SetWaitOrExit(420);
}

}  // namespace

const MissionDefinition& Mission0009Header() {
  static const MissionDefinition header{
      .id = MISSION_0009,
      .missionLv = 1,
      .missionType = MISSION_TYPE_NORMAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 8,
      .missionLabel_jp = "MISSION 1-7",
      .missionLabel_en = "MISSION 1-7",
      .missionTitle_jp = "敵大型機を撃破せよ！",
      .missionTitle_en = "Fortress destruction",
      .missionImagePath = "MissionImage001.pvr",
      .missionDescription_jp = "",
      .missionDescription_en = "",
      .missionBonus = {{GAME_POINT_CREDIT, 3},
                       {GAME_POINT_ENERGY, 6},
                       {GAME_POINT_MATERIAL, 6},
                       {GAME_POINT_RARE_METAL, 2}},
      .fieldID = FIELD_ID_0001,
      .missionDiffTable = {0, 4, 8, 16},
      .homePositionSettingFlag = FALSE,
      .showPlayerLv = 1,
      .showClearMissionID = MISSION_0005,
      .playPlayerLv = 1,
      .playClearMissionID = MISSION_0008,
      .usePlayCost = 300,
      .missionTorpedoMixRate = 0.3,
      .missionAttackValRate = 1.5,
  };
  return header;
}

std::unique_ptr<MissionModule> LoadMission0009(MissionHost& host) {
  return std::make_unique<Mission0009>(host);
}

}  // namespace sortie::script
