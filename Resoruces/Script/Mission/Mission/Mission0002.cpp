// Mission0002, "TEST MISSION": an endless practice battle in waves, left at a marked point.
// Each wave of five arrives out of warp; it counts as beaten when three are destroyed, and the
// two left warp away. The end point, the one-minute clock of a wave or the end of the third
// wave completes the mission; it never fails by itself.
#include <memory>

#include "Resoruces/Script/CommonFunction.h"
#include "Resoruces/Script/ModuleTree.h"

namespace sortie::script {

namespace {

class Mission0002 final : public CommonFunction {
 public:
  explicit Mission0002(MissionHost& host);

  ScriptTask<void> StartMission() override;
  ScriptTask<void> PhaseStart_0001();
  ScriptTask<void> PhaseTask_0001();
  ScriptTask<void> PhaseFinish_0001();

 private:
  // One ship kind per wave, in wave order.
  static constexpr int ENEMY_ID_TARGET_TABLE[] = {SHIP_ID_1005, SHIP_ID_1001, SHIP_ID_1009};
  static constexpr int kWaveSize = 5;
  static constexpr int kWaves = 3;

  BattleArea BattleField{0, -500, -7500, 4000};

  static constexpr TextPair PHASE01_TEXT01{"", "これは本艦の装置による模擬戦闘です。"};
  static constexpr TextPair PHASE01_TEXT02{"", "装置の性能を存分に試してください。"};
  static constexpr TextPair PHASE01_TEXT03{
      "", "模擬戦闘を終えるときは\n終了地点まで飛行してください。"};
  static constexpr TextPair PHASE01_TEXT04{"",
                                           "敵の一団を撃破するたびに\nより強力な敵が現れます。"};
  static constexpr TextPair PHASE01_TEXT05{"", "装置を修復しました。"};
};

const CommonFunction::PhaseTriple kPhases[] = {
    CommonFunction::Phase(1, &Mission0002::PhaseStart_0001, &Mission0002::PhaseTask_0001,
                          &Mission0002::PhaseFinish_0001),
};

Mission0002::Mission0002(MissionHost& host)
    : CommonFunction(host, "Mission/Mission/Mission0002", Mission0002Header(), kPhases) {}

ScriptTask<void> Mission0002::StartMission() {
  BeginMission(PLAYER_CONTROLL_ENABLE, SHIP_ADD_NORMAL);
  ChainPhase(1);
  co_return;
}

ScriptTask<void> Mission0002::PhaseStart_0001() {
  ReportPhaseStart();
  co_return;
}

ScriptTask<void> Mission0002::PhaseTask_0001() {
  Mission->PlayBGM(BGM_BATTLE_01, BGM_LOOP);
  co_await WaitForStart();

  for (int wave = 1; wave <= kWaves;) {
    Mission->AddEnemyShip(ENEMY_ID_TARGET_TABLE[wave - 1], kWaveSize, BattleField.pos(), 4000,
                          FLEET_FORMATION_RANDOM, SHIP_GROUP_01, SHIP_ADD_WARP_OUT);
    Mission->SetShipArea(SIDE_FLEET_ENEMY, SHIP_GROUP_01, BattleField.pos(), 4000, 1200, 4000);
    Mission->SetShipSpeed(SIDE_FLEET_ENEMY, SHIP_GROUP_01, 7.0);
    Mission->SetEnemyAI(SHIP_GROUP_01, ENEMY_AI_AREA);
    Mission->SetAiAttackMode(SIDE_FLEET_ENEMY, SHIP_GROUP_01, ATTACK_MODE_LOW);
    Mission->SetLastPhaseTime(60 * 60);  // every wave restarts a one-minute clock

    if (wave == 1) {
      co_await Message(PHASE01_TEXT01);
      co_await Message(PHASE01_TEXT02);
      co_await Message(PHASE01_TEXT03);
      Mission->SetLocateNavi(NAVI_POINT_0, {2000, 2000, 6000}, 500, "", "模擬ミッション終了");
      co_await SetWaitOrExit(60);
      co_await Message(PHASE01_TEXT04);
    } else {
      co_await StockMessage(MESSAGE_TYPE_ENEMY_REINFORCEMENT_WARP);
      Mission->PlayerRecovery();
      co_await Message(PHASE01_TEXT05);
    }

    // Every 10 frames: a beaten wave warps away and the next comes; the end point or the
    // wave's clock ends the battle.
    bool wavesOver = false;
    for (;;) {
      if (EnemyCount(SHIP_GROUP_ALL) <= kWaveSize - 3) {
        Mission->KillShip(SIDE_FLEET_ENEMY, SHIP_GROUP_TARGET_01, SHIP_KILL_WARP_IN);
        Mission->KillShip(SIDE_FLEET_ENEMY, SHIP_GROUP_01, SHIP_KILL_WARP_IN);
        ++wave;
        wavesOver = wave > kWaves;
        break;
      }
      if (Mission->IsIntoLocateArea(0) == TRUE || Mission->IsPhaseTimeOver() == TRUE) {
        wavesOver = true;
        break;
      }
      co_await SetWaitOrExit(10);
    }
    if (wavesOver) break;
  }

  CloseTargets();
  Mission->RemoveLocateNavi();
  co_await StockMessage(MESSAGE_TYPE_MISSION_COMPLETE);
  phaseState = PHASE_FINISH;
}

ScriptTask<void> Mission0002::PhaseFinish_0001() {
  ReportPhaseFinish();
  co_return;  // no next phase: the mission ends
}

}  // namespace

const MissionDefinition& Mission0002Header() {
  static const MissionDefinition header{
      .id = MISSION_0002,
      .missionLv = 1,
      .missionType = MISSION_TYPE_OTHER,
      .missionCategory = MISSION_CATEGORY_NONE,
      .subMissionFlag = FALSE,
      .sortOrder = 0,
      .missionLabel_jp = "TEST MISSION",
      .missionLabel_en = "TEST MISSION",
      .missionTitle_jp = "試用ミッション",
      .missionTitle_en = "TEST MISSION",
      .missionImagePath = "",
      .missionDescription_jp = "",
      .missionDescription_en = "",
      .missionBonus = {},
      .fieldID = FIELD_ID_0001,
      .missionDiffTable = {0, 4, 8, 16},
      .showPlayerLv = 1,
      .showClearMissionID = MISSION_NONE,
      .playPlayerLv = 1,
      .playClearMissionID = MISSION_NONE,
      .usePlayCost = 0,
  };
  return header;
}

std::unique_ptr<MissionModule> LoadMission0002(MissionHost& host) {
  return std::make_unique<Mission0002>(host);
}

}  // namespace sortie::script
