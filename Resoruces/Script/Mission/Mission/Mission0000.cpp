// Mission0000, "DEBUG MISSION": a two-phase battle for trying the game's systems.
// Phase 1: ten rolling targets under a 4.5-minute clock, with a friendly group standing by.
// Phase 2: two enemy groups warp in; it sets no target and no clock of its own, so it ends when
// the engine reports every target destroyed (on the reference host: no enemy left at all).
// The mission fails only when the clock runs out.
#include <memory>
#include <string>

#include "Resoruces/Script/CommonFunction.h"
#include "Resoruces/Script/ModuleTree.h"
#include "host/standard_output.h"

namespace sortie::script {

namespace {

class Mission0000 final : public CommonFunction, public StandardOutputWriter {
 public:
  explicit Mission0000(MissionHost& host);

  StandardOutputWriter* StandardOutputOf() noexcept override { return this; }
  ScriptTask<void> StartMission() override;
  ScriptTask<void> PhaseStart_0001();
  ScriptTask<void> PhaseTask_0001();
  ScriptTask<void> PhaseFinish_0001();
  ScriptTask<void> PhaseStart_0002();
  ScriptTask<void> PhaseTask_0002();
  ScriptTask<void> PhaseFinish_0002();

 private:
  // Steps 0, 1 and -1 of both task functions; `cleared` is the telop of a clear.
  void CheckClear(int cleared);

  static constexpr int enemyShipID = SHIP_ID_1025;
  // Phase 2 places both of its groups with the plain spread; they are addressed by the plain
  // group numbers 1 and 2.
  static constexpr int kPhase2Formation = FLEET_FORMATION_RANDOM;
  static constexpr int kGroup1 = 1;
  static constexpr int kGroup2 = 2;
};

const CommonFunction::PhaseTriple kPhases[] = {
    CommonFunction::Phase(1, &Mission0000::PhaseStart_0001, &Mission0000::PhaseTask_0001,
                          &Mission0000::PhaseFinish_0001),
    CommonFunction::Phase(2, &Mission0000::PhaseStart_0002, &Mission0000::PhaseTask_0002,
                          &Mission0000::PhaseFinish_0002),
};

Mission0000::Mission0000(MissionHost& host)
    : CommonFunction(host, "Mission/Mission/Mission0000", Mission0000Header(), kPhases) {}

ScriptTask<void> Mission0000::StartMission() {
  WriteStandardOutput("Load StartMission");
  if (DebugEnabled()) {
    std::string line = "ミッション開始:";
    line += Definition().missionTitle_jp;
    DebugPrint(line);
  }
  WriteStandardOutput("Load StartMission END");
  DebugPrint("Mission::ミッション開始");
  Mission->CallbackMissionStart();
  InitMission();
  Mission->SetMissionRandSeed(0);
  Mission->SetupPlayer({0.0, 0.0, 0.0}, PLAYER_CONTROLL_ENABLE, SHIP_ADD_NORMAL);
  ChainPhase(1);
  co_return;
}

ScriptTask<void> Mission0000::PhaseStart_0001() {
  ReportPhaseStart();
  Mission->PlayBGM(BGM_BATTLE_01, BGM_LOOP);
  Mission->SetPlayerControllMode(PLAYER_CONTROLL_ENABLE, PLAYER_CAMERA_NORMAL);
  Mission->SetFrontLine({0.0, 0.0, 0.0}, 8000);
  Mission->AddEnemyShip(enemyShipID, 10, {-1000, 0, -1000}, 1000, FLEET_FORMATION_CIRCLE_Z,
                        SHIP_GROUP_TARGET_01, SHIP_ADD_WARP_OUT);
  Mission->SetEnemyAI(SHIP_GROUP_TARGET_01, ENEMY_AI_ROLLING_Z);
  Mission->SetShipSpeed(SIDE_FLEET_ENEMY, SHIP_GROUP_TARGET_01, 2.0);
  Mission->SetDestoryTarget(SHIP_GROUP_TARGET_01, TRUE);
  Mission->ShowDestoryTargetNavi(0);
  Mission->AddFriendlyShip(SHIP_ID_0021, 10, {-2000, 0, -2000}, 1000, FLEET_FORMATION_RANDOM,
                           SHIP_GROUP_FRIENDLY_01, SHIP_ADD_NORMAL);
  Mission->SetFriendlyAI(SHIP_GROUP_FRIENDLY_01, FRIENDLY_AI_STAND);
  Mission->SetShipMove(SIDE_FLEET_PLAYER, SHIP_GROUP_FRIENDLY_01, {0, 0, -7500}, 500, 60 * 45);
  Mission->SetAiAttackMode(SIDE_FLEET_PLAYER, SHIP_GROUP_FRIENDLY_01, ATTACK_MODE_NONE);
  Mission->SetLastPhaseTime(60 * 270);  // 4.5 minutes
  Mission->ShowTerop(TEROP_TYPE_ALL_TARGET_KILL_START, 0);
  co_return;
}

void Mission0000::CheckClear(int cleared) {
  switch (subPhaseState) {
    case 0:
      // Both checks run: a time over on the tick of the clear still reports the failure, and
      // the phase still goes on to step 1.
      if (Mission->IsPhaseTimeOver() == TRUE) {
        Mission->SetMissionFailure(TRUE);
        subPhaseState = INVALID;
      }
      if (Mission->IsAllTargetDestory() == TRUE) {
        subPhaseState = 1;
        Wait();
        Mission->StopLastPhaseTime(TRUE);
        Mission->ShowTerop(cleared, 0);
      }
      break;
    case 1:
      if (IsWait() == FALSE) phaseState = PHASE_FINISH;
      break;
    default:
      break;  // step -1: the phase waits for the engine to end the mission
  }
}

ScriptTask<void> Mission0000::PhaseTask_0001() {
  co_await WaitForStart();
  CheckClear(TEROP_TYPE_TARGET_KILL_COMPLETE);
}

ScriptTask<void> Mission0000::PhaseFinish_0001() {
  ReportPhaseFinish();
  Mission->KillShip(SIDE_FLEET_ENEMY, kGroup1, SHIP_KILL_WARP_IN);
  Mission->EndLastPhaseTime();
  Mission->HideDestoryTargetNavi();
  Mission->HideEscortTargetNavi();
  Mission->ShowPhaseScore();
  ChainPhase(2);
  co_return;
}

ScriptTask<void> Mission0000::PhaseStart_0002() {
  ReportPhaseStart("Mission::フェイズ開始002");
  Mission->AddEnemyShip(SHIP_ID_1065, 16, {-1000, 0, -1000}, 1000, kPhase2Formation, kGroup1,
                        SHIP_ADD_WARP_OUT);
  Mission->AddEnemyShip(SHIP_ID_1073, 5, {-1000, 0, -1000}, 1000, kPhase2Formation, kGroup2,
                        SHIP_ADD_WARP_OUT);
  Mission->SetEnemyAI(kGroup2, ENEMY_AI_MOVE);
  Mission->SetShipMoveArea(SIDE_FLEET_ENEMY, kGroup2, {3000, 0, 1000}, 1000);
  Mission->ShowTerop(TEROP_EMERGENCE_ENEMY, 0);
  co_return;
}

ScriptTask<void> Mission0000::PhaseTask_0002() {
  DebugPrint("Mission::フェイズタスク");
  CheckClear(TEROP_TYPE_ENEMY_KILL);
  co_return;
}

ScriptTask<void> Mission0000::PhaseFinish_0002() {
  ReportPhaseFinish();
  Mission->HideDestoryTargetNavi();
  Mission->ShowPhaseScore();
  co_return;  // no next phase: the mission ends
}

}  // namespace

const MissionDefinition& Mission0000Header() {
  static const MissionDefinition header{
      .id = MISSION_0000,
      .missionLv = 0,
      .missionType = MISSION_TYPE_DEBUG,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 0,
      .missionLabel_jp = "DEBUG MISSION",
      .missionLabel_en = "DEBUG MISSION",
      .missionTitle_jp = "デバッグミッションタイトル",
      .missionTitle_en = "DEBUG MISSION",
      .missionImagePath = "MissionImage001.pvr",
      .missionDescription_jp =
          "ゲームの各システムを試すためのミッション。\n"
          "第一フェイズで目標艦隊を撃破し、\n"
          "第二フェイズで現れる敵艦隊を全滅させる。",
      .missionDescription_en = "",
      .missionBonus = {{GAME_POINT_CREDIT, 5},
                       {GAME_POINT_RARE_METAL, 1},
                       {GAME_POINT_MATERIAL, 2}},
      .fieldID = FIELD_ID_0001,
      .missionDiffTable = {0, 4, 8, 16},
      .showPlayerLv = 1,
      .showClearMissionID = MISSION_NONE,
      .playPlayerLv = 1,
      .playClearMissionID = MISSION_NONE,
      .playClearMissionRank = 0,
      .playWeek = INVALID,
      .usePlayCost = 0,
  };
  return header;
}

std::unique_ptr<MissionModule> LoadMission0000(MissionHost& host) {
  return std::make_unique<Mission0000>(host);
}

}  // namespace sortie::script
