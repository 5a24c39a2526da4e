// Mission0005, "MISSION 1-3" ("第二波攻撃 Ⅰ" / "Second wave attack Ⅰ"): one battle phase
// that teaches the lock-on beam. Shown once 1-1 is cleared, playable once 1-2 is. The host
// runs the home-position setting.
#include <memory>

#include "Resoruces/Script/MissionSteps/ChapterOneMission.h"
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

namespace {

// The work is split between two coroutines: PhaseStart_0001 puts the ships on the field, and
// PhaseTask_0001 marks, times and orders them once the start hold is over. Both must use the same
// group names.
class Mission0005 final : public ChapterOneMission {
 public:
  explicit Mission0005(MissionHost& host);

  ScriptTask<void> StartMission() override;
  ScriptTask<void> PhaseStart_0001();
  ScriptTask<void> PhaseTask_0001();
  ScriptTask<void> PhaseFinish_0001();

 private:
  void ShowLockOnBeamMarker();

  // The centre serves both placements, and the whole area goes into both sets of AI orders, so
  // moving it moves the entire battle.
  BattleArea BattleField{0, -500, -7500, 3000};

  static constexpr TextPair PHASE01_TEXT01{
      "", "オペレーター：敵が再び宙域に侵入してきました。\nただちに迎撃してください。"};
  static constexpr TextPair PHASE01_TEXT02{
      "", "敵をロックオンしてロックオンビームボタンを押すと、\n強力なビームを発射します。"};
  static constexpr TextPair PHASE01_TEXT03{"",
                                           "ビームを撃っている間は、\n目標を捉え続けてください。"};
};

const CommonFunction::PhaseTriple kPhases[] = {
    CommonFunction::Phase(1, &Mission0005::PhaseStart_0001, &Mission0005::PhaseTask_0001,
                          &Mission0005::PhaseFinish_0001),
};

Mission0005::Mission0005(MissionHost& host)
    : ChapterOneMission(host, "Mission/Mission/Mission0005", Mission0005Header(), kPhases) {}

ScriptTask<void> Mission0005::StartMission() {
  BeginMission(PLAYER_CONTROLL_ENABLE, SHIP_ADD_NORMAL);
  Mission->PlayBGM(BGM_BATTLE_01, BGM_LOOP);
  ChainPhase(1);
  co_return;
}

// The enemies are on the field before the host's start hold ends.
ScriptTask<void> Mission0005::PhaseStart_0001() {
  ReportPhaseStart();
  // Eight ships share the same centre and spread: three targets here and five others below. The
  // split matters later, since MarkTargets takes the first group and Withdrawal the second.
  PlaceWave(3, ENEMY_ID_TABLE_01, BattleField.pos(), 3000, FLEET_FORMATION_RANDOM,
            SHIP_GROUP_TARGET_01, SHIP_ADD_NORMAL);
  PlaceWave(5, ENEMY_ID_TABLE_01, BattleField.pos(), 3000, FLEET_FORMATION_RANDOM, SHIP_GROUP_01,
            SHIP_ADD_NORMAL);
  co_return;
}

ScriptTask<void> Mission0005::PhaseTask_0001() {
  co_await WaitForStart();  // the host's home-position setting included
  co_await Message(PHASE01_TEXT01);

  // The targets already exist, as PhaseStart_0001 placed them. Marking waits until the hold and
  // the opening message are over, just before the clock starts.
  MarkTargets({SHIP_GROUP_TARGET_01});
  // Multiplying first keeps the fraction: 3600 * 8 / 5 = 5760 ticks. Written as 60 * 60 * (8 / 5),
  // integer division would give 3600, a clock of only one minute.
  co_await AllTargetKillStart(60 * 60 * 8 / 5);  // 96 seconds
  // The targets are the more dangerous group, with the higher speed and attack mode; the five
  // others are slower and hold back.
  SetEnemyTargetDefaultAI(SHIP_GROUP_TARGET_01, BattleField, 5.0, ATTACK_MODE_HIGH);
  SetEnemyDefaultAI(SHIP_GROUP_01, BattleField, 4.0, ATTACK_MODE_LOW);
  // The lesson runs on the battle clock. Its waits come to 420 + 180 + 120 + 180 = 900 ticks, 15
  // seconds, so at most 81 of the 96 seconds remain when DestroyTargets() is reached.
  co_await SetWaitOrExit(420);

  // The lock-on beam lesson, while the battle runs.
  ShowLockOnBeamMarker();
  co_await SetWaitOrExit(180);
  co_await Message(PHASE01_TEXT02);
  co_await SetWaitOrExit(120);
  co_await Message(PHASE01_TEXT03);
  co_await SetWaitOrExit(180);
  // Slot 0 is the one ShowLockOnBeamMarker() fills in both control modes; the two numbers must
  // agree or the marker stays on screen.
  Mission->HideImageTerop(0);

  co_await DestroyTargets();
  co_await Remnant(5);
  // Comes after the targets are dealt with and names the other group, the five ships that were
  // never marked.
  co_await Withdrawal(SHIP_GROUP_01);
  co_await Score();
}

ScriptTask<void> Mission0005::PhaseFinish_0001() {
  ReportPhaseFinish();
  co_return;  // no next phase: the mission ends
}

void Mission0005::ShowLockOnBeamMarker() {
  // With touch control the marker is level with the energy bomb marker of 1-1 and 192.8 - 100 =
  // 92.8 units to its left.
  if (TouchControl()) {
    ShowTouchMarker(0, SCREEN_W - ASPECT(192.8), SCREEN_H - ASPECT(198));
  } else {
    ShowTouchMarker(0, SCREEN_W - ASPECT(120), SCREEN_H - ASPECT(210));
  }
}

}  // namespace

const MissionDefinition& Mission0005Header() {
  // One object, built on first use, serves the constructor above and any other caller. The
  // initialisers must keep the order in which MissionDefinition declares its fields.
  static const MissionDefinition header{
      .id = MISSION_0005,
      .missionLv = 1,
      .missionType = MISSION_TYPE_NORMAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 4,
      .missionLabel_jp = "MISSION 1-3",
      .missionLabel_en = "MISSION 1-3",
      .missionTitle_jp = "第二波攻撃 Ⅰ",
      .missionTitle_en = "Second wave attack Ⅰ",
      .missionImagePath = "MissionImage001.pvr",
      .missionDescription_jp =
          "敵の第二波が接近しつつある。\n"
          "ロックオンビームで複数の敵艦を捉え、\n"
          "第二波を退けよ。",
      .missionDescription_en = "",
      .missionBonus = {{GAME_POINT_CREDIT, 2},
                       {GAME_POINT_ENERGY, 5},
                       {GAME_POINT_MATERIAL, 5},
                       {GAME_POINT_RARE_METAL, 1}},
      .fieldID = FIELD_ID_0001,
      .missionDiffTable = {0, 4, 8, 16},
      .homePositionSettingFlag = TRUE,
      .showPlayerLv = 1,
      .showClearMissionID = MISSION_0003,
      .playPlayerLv = 1,
      .playClearMissionID = MISSION_0004,
      .usePlayCost = 200,
      .missionTorpedoMixRate = 0.3,
      .missionAttackValRate = 1.5,
  };
  return header;
}

// Hands the caller sole ownership of a new module; each call makes another one.
std::unique_ptr<MissionModule> LoadMission0005(MissionHost& host) {
  return std::make_unique<Mission0005>(host);
}

}  // namespace sortie::script
