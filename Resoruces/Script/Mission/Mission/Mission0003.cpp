// Mission0003, "MISSION 1-1" ("哨戒任務" / "Beginning"): the first campaign mission. An
// opening event on patrol, then steering, the main shot and the energy bomb taught while a
// wave of three enemy ships is destroyed within the phase clock. The player's fleet is three
// ships; the module starts the home-position setting itself.
#include <memory>

#include "Resoruces/Script/MissionSteps/ChapterOneMission.h"
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

namespace {

class Mission0003 final : public ChapterOneMission {
 public:
  explicit Mission0003(MissionHost& host);

  ScriptTask<void> StartMission() override;
  ScriptTask<void> PhaseStart_0001();
  ScriptTask<void> PhaseTask_0001();
  ScriptTask<void> PhaseFinish_0001();
  ScriptTask<void> PhaseStart_0002();
  ScriptTask<void> PhaseTask_0002();
  ScriptTask<void> PhaseFinish_0002();

 private:
  // The steering lesson for the player's control mode, and the torpedo marker's place.
  ScriptTask<void> SteeringLesson();
  void ShowTorpedoMarker();

  // Where the wave fights: the centre becomes the player's position when the wave comes.
  BattleArea BattleField{0, -500, -7500, 2000};

  static constexpr TextPair PHASE01_TEXT01{"", "―――　哨戒任務　―――"};
  static constexpr TextPair PHASE01_TEXT02{
      "", "異なる世界から現れた侵略者たちは、\n瞬く間に人類の宙域を呑み込んでいった。"};
  static constexpr TextPair PHASE01_TEXT03{
      "", "彼らに抗うために造られた艦、\nそれが「ヴェイリス・ドール」である。"};
  static constexpr TextPair PHASE01_TEXT04{
      "", "オペレーター：姿勢の設定を確認しました。\nこのまま哨戒を続けてください。"};
  static constexpr TextPair PHASE02_TEXT01{"", "端末を傾けると、\n艦の進む向きを変えられます。"};
  static constexpr TextPair PHASE02_TEXT02{
      "", "画面のスティックを指で動かすと、\n艦の進む向きを変えられます。"};
  static constexpr TextPair PHASE02_TEXT03{"", "オペレーター：前方に敵艦が出現しました！"};
  static constexpr TextPair PHASE02_TEXT04{"",
                                           "画面の端に出る矢印は、\n敵のいる方向を示しています。"};
  static constexpr TextPair PHASE02_TEXT05{"",
                                           "画面の中央付近をタップすると、\n主砲を発射します。"};
  static constexpr TextPair PHASE02_TEXT06{
      "", "主砲はしばらく撃つと止まります。\nもう一度タップしても止められます。"};
  static constexpr TextPair PHASE02_TEXT07{
      "", "敵をロックオンしてエネルギー弾ボタンを押すと、\n強力な誘導弾を発射します。"};
};

const CommonFunction::PhaseTriple kPhases[] = {
    CommonFunction::Phase(1, &Mission0003::PhaseStart_0001, &Mission0003::PhaseTask_0001,
                          &Mission0003::PhaseFinish_0001),
    CommonFunction::Phase(2, &Mission0003::PhaseStart_0002, &Mission0003::PhaseTask_0002,
                          &Mission0003::PhaseFinish_0002),
};

Mission0003::Mission0003(MissionHost& host)
    : ChapterOneMission(host, "Mission/Mission/Mission0003", Mission0003Header(), kPhases) {}

ScriptTask<void> Mission0003::StartMission() {
  BeginMission(PLAYER_CONTROLL_DISABLE, SHIP_ADD_NORMAL);  // no steering until phase 2
  ChainPhase(1);
  co_return;
}

// Phase 1: the opening event on patrol, then the home-position setting.

ScriptTask<void> Mission0003::PhaseStart_0001() {
  ReportPhaseStart();
  co_return;
}

ScriptTask<void> Mission0003::PhaseTask_0001() {
  co_await WaitForStart();
  EventModeOn();

  // The fleet sails ahead without firing; the camera follows the player's ship.
  Mission->SetFriendlyAI(SHIP_GROUP_PLAYER_FLEET, FRIENDLY_AI_MOVE);
  Mission->SetShipMove(SIDE_FLEET_PLAYER, SHIP_GROUP_PLAYER_FLEET, {0, 0, -7500}, 500, 60 * 45);
  Mission->SetAiAttackMode(SIDE_FLEET_PLAYER, SHIP_GROUP_PLAYER_FLEET, ATTACK_MODE_NONE);
  Mission->SetShipMove(SIDE_FLEET_PLAYER, SHIP_GROUP_PLAYER, {0, 0, -700}, 0, 60 * 25);
  CameraTravel({250, 250, -250}, {-50, -100, -300}, 60 * 25);
  Mission->SetEventCameraLookAtShip(SIDE_FLEET_PLAYER, 0, 60 * 25);

  co_await Message(PHASE01_TEXT01);
  co_await Message(PHASE01_TEXT02);
  co_await Message(PHASE01_TEXT03);
  co_await SetWaitOrExit(MessageWaitTime);

  Mission->SetPlayerControllMode(PLAYER_CONTROLL_DISABLE, PLAYER_CAMERA_NORMAL);
  Mission->PlayBGM(BGM_BATTLE_01, BGM_LOOP);
  co_await HomePositionSetting();
  co_await Message(PHASE01_TEXT04);
  co_await SetWaitOrExit(60);
  phaseState = PHASE_FINISH;
}

ScriptTask<void> Mission0003::PhaseFinish_0001() {
  ReportPhaseFinish();
  ChainPhase(2);
  co_return;
}

// Phase 2: the first battle, with the lessons played against the clock.

ScriptTask<void> Mission0003::PhaseStart_0002() {
  ReportPhaseStart("Mission::フェイズ開始002");
  Mission->SetLastPhaseTime(60 * 60 * 9 / 2);  // 4.5 minutes, lessons included
  co_return;
}

ScriptTask<void> Mission0003::PhaseTask_0002() {
  Mission->SetPlayerControllMode(PLAYER_CONTROLL_ENABLE, PLAYER_CAMERA_NORMAL);
  co_await SteeringLesson();

  // Three ships warp in 2000 ahead of the player, however the debug switch is set, and fight
  // around where the player is now.
  const Position player = PlayerPosition();
  BattleField.x = player.x;
  BattleField.y = player.y;
  BattleField.z = player.z;
  PlaceFixed(3, ENEMY_ID_TABLE_01, {player.x, player.y, player.z - 2000}, 3000,
             FLEET_FORMATION_RANDOM, SHIP_GROUP_TARGET_01, SHIP_ADD_WARP_OUT);
  SetEnemyDefaultAI(SHIP_GROUP_TARGET_01, BattleField, 5.0, ATTACK_MODE_LOW);
  MarkTargets({SHIP_GROUP_TARGET_01});
  co_await Message(PHASE02_TEXT03);
  co_await SetWaitOrExit(60);
  co_await Message(PHASE02_TEXT04);

  // The player's fleet joins the fight.
  Mission->SetFriendlyAI(SHIP_GROUP_PLAYER_FLEET, FRIENDLY_AI_AREA);
  Mission->SetShipArea(SIDE_FLEET_PLAYER, SHIP_GROUP_PLAYER_FLEET, player, 3000, 1000, 3000);
  Mission->SetAiAttackMode(SIDE_FLEET_PLAYER, SHIP_GROUP_PLAYER_FLEET, ATTACK_MODE_LOW);

  // The main shot.
  co_await SetWaitOrExit(60);
  ShowTouchMarker(0, SCREEN_W * 0.5 - ASPECT(42), SCREEN_H * 0.5 - ASPECT(42));
  co_await SetWaitOrExit(60);
  co_await Message(PHASE02_TEXT05);
  co_await SetWaitOrExit(60);
  co_await Message(PHASE02_TEXT06);
  co_await SetWaitOrExit(60);
  Mission->HideImageTerop(0);
  co_await SetWaitOrExit(420);

  // The energy bomb.
  ShowTorpedoMarker();
  co_await SetWaitOrExit(60);
  co_await Message(PHASE02_TEXT07);
  co_await SetWaitOrExit(300);
  Mission->HideImageTerop(0);

  co_await DestroyTargets();
  co_await StockMessage(MESSAGE_TYPE_MISSION_COMPLETE);
  co_await Score();
}

ScriptTask<void> Mission0003::PhaseFinish_0002() {
  ReportPhaseFinish();
  co_return;  // no next phase: the mission ends
}

ScriptTask<void> Mission0003::SteeringLesson() {
  if (TouchControl()) {
    ShowTouchMarker(0, ASPECT(96), SCREEN_H - ASPECT(224));  // the joystick
    co_await Message(PHASE02_TEXT02);
    co_await SetWaitOrExit(180);
    HideTouchMarkers();
  } else {
    co_await Message(PHASE02_TEXT01);
    co_await SetWaitOrExit(120);
    Mission->ShowScreenImage("Tutorial/Tuto001_2.pvr", "Tutorial/Tuto001_2.pvr", 568, 320, 420);
    co_await SetWaitOrExit(180);
  }
}

void Mission0003::ShowTorpedoMarker() {
  if (TouchControl()) {
    ShowTouchMarker(0, SCREEN_W - ASPECT(100), SCREEN_H - ASPECT(198));
  } else {
    ShowTouchMarker(0, ASPECT(36), SCREEN_H - ASPECT(210));
  }
}

}  // namespace

const MissionDefinition& Mission0003Header() {
  static const MissionDefinition header{
      .id = MISSION_0003,
      .missionLv = 1,
      .missionType = MISSION_TYPE_NORMAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 2,
      .missionLabel_jp = "MISSION 1-1",
      .missionLabel_en = "MISSION 1-1",
      .missionTitle_jp = "哨戒任務",
      .missionTitle_en = "Beginning",
      .missionImagePath = "MissionImage001.pvr",
      .missionDescription_jp =
          "辺境宙域を哨戒中の艦隊の前方に、敵艦が姿を現した。\n"
          "操艦と主砲の扱いを確かめながら、\n"
          "制限時間内に敵艦3隻を撃破せよ。",
      .missionDescription_en = "",
      .missionBonus = {{GAME_POINT_CREDIT, 2},
                       {GAME_POINT_ENERGY, 3},
                       {GAME_POINT_MATERIAL, 3},
                       {GAME_POINT_RARE_METAL, 1}},
      .fieldID = FIELD_ID_0001,
      .missionDiffTable = {0, 1, 2, 3},
      .homePositionSettingFlag = FALSE,
      .playerFleetShipNum = 3,
      .showPlayerLv = 1,
      .showClearMissionID = MISSION_NONE,
      .playPlayerLv = 1,
      .playClearMissionID = MISSION_NONE,
      .usePlayCost = 50,
      .missionTorpedoMixRate = 0.3,
      .missionAttackValRate = 1.5,
  };
  return header;
}

std::unique_ptr<MissionModule> LoadMission0003(MissionHost& host) {
  return std::make_unique<Mission0003>(host);
}

}  // namespace sortie::script
