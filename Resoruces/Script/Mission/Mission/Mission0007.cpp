// Mission0007, "MISSION 1-5" ("第二波攻撃 Ⅲ" / "Second wave attack Ⅲ"): a second wave
// whose two target groups must fall within two minutes; the rest then withdraw. The host runs
// the home-position setting.
#include <memory>

#include "Resoruces/Script/MissionSteps/ChapterOneMission.h"
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

namespace {

class Mission0007 final : public ChapterOneMission {
 public:
  explicit Mission0007(MissionHost& host);

  ScriptTask<void> StartMission() override;
  ScriptTask<void> PhaseStart_0001();
  ScriptTask<void> PhaseTask_0001();
  ScriptTask<void> PhaseFinish_0001();

 private:
  BattleArea BattleField{0, -500, -7500, 3000};

  static constexpr TextPair PHASE01_TEXT01 = INTERCEPT_AGAIN_TEXT;
};

const CommonFunction::PhaseTriple kPhases[] = {
    CommonFunction::Phase(1, &Mission0007::PhaseStart_0001, &Mission0007::PhaseTask_0001,
                          &Mission0007::PhaseFinish_0001),
};

Mission0007::Mission0007(MissionHost& host)
    : ChapterOneMission(host, "Mission/Mission/Mission0007", Mission0007Header(), kPhases) {}

ScriptTask<void> Mission0007::StartMission() {
  BeginMission(PLAYER_CONTROLL_ENABLE, SHIP_ADD_NORMAL);
  Mission->PlayBGM(BGM_BATTLE_01, BGM_LOOP);
  ChainPhase(1);
  co_return;
}

// The second wave warps in on the first tick, while the host still holds the start for its
// home-position setting: a leader, a ring of three that stands and shoots, and two escorts.
ScriptTask<void> Mission0007::PhaseStart_0001() {
  ReportPhaseStart();
  PlaceWave(1, ENEMY_ID_TABLE_01, BattleField.pos(), 500, FLEET_FORMATION_RANDOM,
            SHIP_GROUP_TARGET_01, SHIP_ADD_WARP_OUT);
  PlaceWave(3, ENEMY_ID_TABLE_02, BattleField.pos(), 1000, FLEET_FORMATION_CIRCLE_Z,
            SHIP_GROUP_TARGET_02, SHIP_ADD_WARP_OUT);
  PlaceWave(2, ENEMY_ID_TABLE_01, BattleField.pos(), 1500, FLEET_FORMATION_RANDOM, SHIP_GROUP_01,
            SHIP_ADD_WARP_OUT);
  co_return;
}

ScriptTask<void> Mission0007::PhaseTask_0001() {
  co_await WaitForStart();
  co_await Message(PHASE01_TEXT01);
  MarkTargets({SHIP_GROUP_TARGET_01, SHIP_GROUP_TARGET_02});
  co_await AllTargetKillStart(60 * 60 * 2);  // two minutes

  SetEnemyTargetDefaultAI(SHIP_GROUP_TARGET_01, BattleField, 6.0, ATTACK_MODE_HIGH);
  SetEnemyTargetDefaultAI(SHIP_GROUP_TARGET_02, BattleField, 0.0, ATTACK_MODE_HIGH);
  SetEnemyDefaultAI(SHIP_GROUP_01, BattleField, 6.0, ATTACK_MODE_NORMAL);
  Mission->SetEnemyAI(SHIP_GROUP_TARGET_02, ENEMY_AI_SHOOTING);  // shoots from its station
  Mission->SetLeaderShip(SIDE_FLEET_ENEMY, SHIP_GROUP_TARGET_01, SHIP_LEADER_NORMAL);

  co_await DestroyTargets();
  co_await Remnant(3);
  co_await Withdrawal();
  co_await Score();
}

ScriptTask<void> Mission0007::PhaseFinish_0001() {
  ReportPhaseFinish();
  co_return;  // no next phase: the mission ends
}

}  // namespace

const MissionDefinition& Mission0007Header() {
  static const MissionDefinition header{
      .id = MISSION_0007,
      .missionLv = 1,
      .missionType = MISSION_TYPE_NORMAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 6,
      .missionLabel_jp = "MISSION 1-5",
      .missionLabel_en = "MISSION 1-5",
      .missionTitle_jp = "第二波攻撃 Ⅲ",
      .missionTitle_en = "Second wave attack Ⅲ",
      .missionImagePath = "MissionImage001.pvr",
      .missionDescription_jp =
          "敵の第二波がふたたび現れた。\n"
          "2分以内に2つの目標群をすべて撃破し、\n"
          "残る敵艦隊を撤退に追い込め。",
      .missionDescription_en = "",
      .missionBonus = {{GAME_POINT_CREDIT, 3},
                       {GAME_POINT_ENERGY, 5},
                       {GAME_POINT_MATERIAL, 6},
                       {GAME_POINT_RARE_METAL, 1}},
      .fieldID = FIELD_ID_0001,
      .missionDiffTable = {0, 4, 8, 16},
      .homePositionSettingFlag = TRUE,
      .showPlayerLv = 1,
      .showClearMissionID = MISSION_0005,
      .playPlayerLv = 1,
      .playClearMissionID = MISSION_0006,
      .usePlayCost = 250,
      .missionTorpedoMixRate = 0.3,
      .missionAttackValRate = 1.5,
  };
  return header;
}

std::unique_ptr<MissionModule> LoadMission0007(MissionHost& host) {
  return std::make_unique<Mission0007>(host);
}

}  // namespace sortie::script
