// Mission0004, "MISSION 1-2" ("哨戒任務 Ⅱ" / "Second wave attack Ⅱ"): one battle phase
// that teaches the burst and burst-down buttons. The host runs the home-position setting.
#include <memory>

#include "Resoruces/Script/MissionSteps/ChapterOneMission.h"
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

namespace {

// One phase carries the mission: StartMission chains it, and its task runs lesson, placement,
// clock and battle in that order. The task assigns no phaseState itself; its last step is Score().
class Mission0004 final : public ChapterOneMission {
 public:
  explicit Mission0004(MissionHost& host);

  ScriptTask<void> StartMission() override;
  ScriptTask<void> PhaseStart_0001();
  ScriptTask<void> PhaseTask_0001();
  ScriptTask<void> PhaseFinish_0001();

 private:
  void ShowBurstMarkers();

  BattleArea BattleField{0, -500, -7500, 3000};

  static constexpr TextPair PHASE01_TEXT01{
      "", "オペレーター：周囲への警戒を怠らず、\n引き続き索敵を続けてください。"};
  static constexpr TextPair PHASE01_TEXT02{"", "オペレーター：敵艦の出現を確認しました！"};
  static constexpr TextPair PHASE01_TEXT03{
      "", "バーストかバーストダウンをタップすると、\n艦はすぐに加速・減速します。"};
  static constexpr TextPair PHASE01_TEXT04{
      "", "バーストを使うと、\n画面右上のバーストゲージを消費します。"};
};

// The number in each entry is the one ChainPhase() is called with, so the 1 here and the 1 in
// StartMission must change together.
const CommonFunction::PhaseTriple kPhases[] = {
    CommonFunction::Phase(1, &Mission0004::PhaseStart_0001, &Mission0004::PhaseTask_0001,
                          &Mission0004::PhaseFinish_0001),
};

Mission0004::Mission0004(MissionHost& host)
    : ChapterOneMission(host, "Mission/Mission/Mission0004", Mission0004Header(), kPhases) {}

ScriptTask<void> Mission0004::StartMission() {
  // Control is on from the start, unlike in 1-1, because the lesson comes before any battle and is
  // about buttons the player presses.
  BeginMission(PLAYER_CONTROLL_ENABLE, SHIP_ADD_NORMAL);
  Mission->PlayBGM(BGM_BATTLE_01, BGM_LOOP);
  ChainPhase(1);
  // No step here waits, but co_return must stay: it is what makes the function a coroutine that
  // yields a ScriptTask.
  co_return;
}

ScriptTask<void> Mission0004::PhaseStart_0001() {
  ReportPhaseStart();
  co_return;
}

ScriptTask<void> Mission0004::PhaseTask_0001() {
  co_await WaitForStart();  // the host's home-position setting included
  co_await Message(PHASE01_TEXT01);
  co_await SetWaitOrExit(3);

  // The burst lesson, before any enemy is on the field.
  ShowBurstMarkers();
  // The markers stay up for 120 + 60 + 120 = 300 ticks, five seconds at 60 a second, plus the time
  // the two messages take.
  co_await SetWaitOrExit(120);
  co_await Message(PHASE01_TEXT03);
  co_await SetWaitOrExit(60);
  co_await Message(PHASE01_TEXT04);
  co_await SetWaitOrExit(120);
  HideTouchMarkers();
  co_await SetWaitOrExit(60);

  // Both groups share one centre. The three ships in the target group decide the battle; the two
  // in SHIP_GROUP_01 are left out of MarkTargets, so they need not be destroyed.
  PlaceWave(3, ENEMY_ID_TABLE_01, BattleField.pos(), 3000, FLEET_FORMATION_RANDOM,
            SHIP_GROUP_TARGET_01, SHIP_ADD_NORMAL);
  PlaceWave(2, ENEMY_ID_TABLE_01, BattleField.pos(), 800, FLEET_FORMATION_RANDOM, SHIP_GROUP_01,
            SHIP_ADD_NORMAL);
  co_await Message(PHASE01_TEXT02);

  MarkTargets({SHIP_GROUP_TARGET_01});
  // The clock starts after the lesson and the sighting message, so neither uses up the 7200 ticks.
  // The enemies get their battle orders from this task once this call returns.
  co_await AllTargetKillStart(60 * 60 * 2);  // two minutes
  SetEnemyTargetDefaultAI(SHIP_GROUP_TARGET_01, BattleField, 5.0, ATTACK_MODE_LOW);
  SetEnemyDefaultAI(SHIP_GROUP_01, BattleField, 7.0, ATTACK_MODE_LOW);
  Mission->SetLeaderShip(SIDE_FLEET_ENEMY, SHIP_GROUP_01, SHIP_LEADER_NORMAL);
  // Ten seconds of the two minutes pass here. Even if the targets fall sooner, the steps below
  // wait for this to end.
  co_await SetWaitOrExit(600);

  co_await DestroyTargets();
  // Ships leave with SHIP_KILL_WARP_IN and arrive with SHIP_ADD_WARP_OUT. The order covers every
  // enemy group, so it must follow DestroyTargets(); earlier it would take the targets away too.
  Mission->KillShip(SIDE_FLEET_ENEMY, SHIP_GROUP_ALL, SHIP_KILL_WARP_IN);
  co_await SetWaitOrExit(20);
  co_await StockMessage(MESSAGE_TYPE_ENEMY_WITHDRAWS);
  co_await Score();
}

ScriptTask<void> Mission0004::PhaseFinish_0001() {
  ReportPhaseFinish();
  co_return;  // no next phase: the mission ends
}

// Burst down in slot 0 and burst in slot 1, where the player's control mode puts them.
void Mission0004::ShowBurstMarkers() {
  // Offsets count back from the right and bottom edges, so the markers follow the screen size.
  // With touch control they sit side by side, 180.8 - 88 = 92.8 units apart; otherwise they lie at
  // opposite edges of the screen.
  if (TouchControl()) {
    ShowTouchMarker(0, SCREEN_W - ASPECT(180.8), SCREEN_H - ASPECT(122));
    ShowTouchMarker(1, SCREEN_W - ASPECT(88), SCREEN_H - ASPECT(122));
  } else {
    ShowTouchMarker(0, ASPECT(16), SCREEN_H - ASPECT(130));
    ShowTouchMarker(1, SCREEN_W - ASPECT(100), SCREEN_H - ASPECT(130));
  }
}

}  // namespace

const MissionDefinition& Mission0004Header() {
  // Built on the first call and shared by later ones. The TRUE homePositionSettingFlag goes with a
  // phase task that only waits in WaitForStart(); 1-1 has FALSE and calls HomePositionSetting()
  // itself.
  static const MissionDefinition header{
      .id = MISSION_0004,
      .missionLv = 1,
      .missionType = MISSION_TYPE_NORMAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 3,
      .missionLabel_jp = "MISSION 1-2",
      .missionLabel_en = "MISSION 1-2",
      .missionTitle_jp = "哨戒任務 Ⅱ",
      .missionTitle_en = "Second wave attack Ⅱ",
      .missionImagePath = "MissionImage001.pvr",
      .missionDescription_jp =
          "哨戒を続ける艦隊に、敵の新たな一団が迫っている。\n"
          "バーストで一気に間合いを詰め、\n"
          "敵艦隊を撃破せよ。",
      .missionDescription_en = "",
      .missionBonus = {{GAME_POINT_CREDIT, 2},
                       {GAME_POINT_ENERGY, 5},
                       {GAME_POINT_MATERIAL, 5},
                       {GAME_POINT_RARE_METAL, 1}},
      .fieldID = FIELD_ID_0001,
      .missionDiffTable = {0, 4, 8, 16},
      .homePositionSettingFlag = TRUE,
      .showPlayerLv = 1,
      .showClearMissionID = MISSION_NONE,
      .playPlayerLv = 1,
      .playClearMissionID = MISSION_0003,
      .usePlayCost = 150,
      .missionTorpedoMixRate = 0.3,
      .missionAttackValRate = 2.0,
  };
  return header;
}

// The class is local to this file, so this function is how other code creates it; the caller owns
// the result.
std::unique_ptr<MissionModule> LoadMission0004(MissionHost& host) {
  return std::make_unique<Mission0004>(host);
}

}  // namespace sortie::script
