// Mission0001, "TUTORIAL MISSION" ("チュートリアルミッション"): the tutorial. Five phases
// teach flight, speed, the main shot, the burst, the torpedo and the lock-on beam under control
// locks, and end in a short practice battle. The module starts the home-position setting
// itself.
//
// Every control is locked when phase 1 starts; each lesson releases what it teaches. Which
// flight lessons run depends on the player's operation mode: pitch and roll with a navi marker
// in expert mode, tilt and swipe in beginner mode, none for the touch joystick. The tutorial
// never fails: a lesson or practice whose clock runs out simply ends.
#include <memory>

#include "Resoruces/Script/CommonFunction.h"
#include "Resoruces/Script/ModuleTree.h"
#include "Resoruces/Script/define.h"

namespace sortie::script {

namespace {

class Mission0001 final : public CommonFunction {
 public:
  explicit Mission0001(MissionHost& host);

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
  ScriptTask<void> PhaseStart_0004();
  ScriptTask<void> PhaseTask_0004();
  ScriptTask<void> PhaseFinish_0004();
  ScriptTask<void> PhaseStart_0005();
  ScriptTask<void> PhaseTask_0005();
  ScriptTask<void> PhaseFinish_0005();

 private:
  // A flight lesson that asks the player to bring a navi marker to the screen centre.
  struct NaviLesson {
    Position offset;                 // the marker from the ship's position at pass 1
    double radius;                   // of the marker's area
    const TextPair* firstPass;       // shown at pass 1, after the marker is placed
    const TextPair* firstPassAfter;  // 60 frames after that one, or none
    const TextPair* secondPass;      // shown at pass 2, or none
    const TextPair* thirdPass;       // shown at pass 3, or none
  };

  // Phase 1 lessons.
  ScriptTask<void> PitchLesson();
  ScriptTask<void> RollLesson();
  ScriptTask<void> BeginnerTiltLesson();
  ScriptTask<void> EscortFlight();
  ScriptTask<void> SpeedLesson();
  ScriptTask<void> SwipeLesson();
  // Checks every 10 frames whether the player has reached the marker or the lesson's clock has
  // run out. Pass 1 places the marker and explains; pass 60 puts the ship back at the origin
  // and starts the passes over, on the same clock.
  ScriptTask<void> NaviLessonLoop(const NaviLesson& lesson, int& step, int& done);
  // The screen fades out, the ship goes back to the origin facing ahead (negative z), and the
  // screen fades in again; the script goes on as the fade-in starts.
  ScriptTask<void> FadedPositionReset();

  // Touch markers pointing at the controls that a lesson explains.
  void ShowSpeedMarkers();
  void ShowSwipeImage();
  void ShowMainShotMarker();
  void ShowBurstMarkers();
  void ShowTorpedoMarker();
  void ShowLockOnMarker();

  void Lock(int control) { Mission->SetPlayerNoPoermission(control, TRUE); }
  void Release(int control) { Mission->SetPlayerNoPoermission(control, FALSE); }
  // A text at the bottom with no message wait.
  void ShowText(const TextPair& text) { Mission->ShowMessage(MESSAGE_BOTTOM, text.en, text.jp); }
  // Whether a practice wait goes on: at least `bound` ships of the practice fleet are left and
  // the phase clock has not run out.
  bool PracticeGoesOn(int bound);

  // Ship kinds of the two batches of the practice fleet.
  static constexpr int ENEMY_ID_TABLE_01[] = {SHIP_ID_1001, 1, SHIP_ID_1002, 2,
                                              SHIP_ID_1003, 3, SHIP_ID_1004, 4};
  static constexpr int ENEMY_ID_TABLE_02[] = {SHIP_ID_1041, 1, SHIP_ID_1042, 2,
                                              SHIP_ID_1043, 3, SHIP_ID_1044, 4};

  // Locked as phase 1 starts, in this order. SP and the camera view are never released.
  static constexpr int kLockedAtStart[] = {
      PLAYER_CONTROLL_NO_PERMISSION_PITCH,      PLAYER_CONTROLL_NO_PERMISSION_ROLL,
      PLAYER_CONTROLL_NO_PERMISSION_YAW,        PLAYER_CONTROLL_NO_PERMISSION_BEAM,
      PLAYER_CONTROLL_NO_PERMISSION_TORPEDO,    PLAYER_CONTROLL_NO_PERMISSION_LOCKON,
      PLAYER_CONTROLL_NO_PERMISSION_BURST,      PLAYER_CONTROLL_NO_PERMISSION_SP,
      PLAYER_CONTROLL_NO_PERMISSION_SPEED_DOWN, PLAYER_CONTROLL_NO_PERMISSION_SPEED_UP,
      PLAYER_CONTROLL_NO_CAMERA_VIEW,
  };

  static constexpr std::string_view kNaviLabelJp = "画面の中央に合わせてください";
  // Tutorial images are drawn at this size whatever the screen.
  static constexpr double kScreenImageW = 568;
  static constexpr double kScreenImageH = 320;

  int shipID = INVALID;  // the ship kind last picked for a batch
  int enemyMax = 24;     // the fleet's size; later the count at the start of a practice wait
  BattleArea BattleField{0, 0, 0, 3000};  // moved to the player when the fleet arrives
  int pitchTutoOK = FALSE;
  int pitchStep = 0;
  int rollTutoOK = FALSE;
  int rollStep = 0;
  int attackStep = 0;  // passes of the phase 4 kill wait, for its reminders

  // Geometry of the touch markers, computed just before each is shown.
  double BUTTON_UI_S_SIZE = 0;
  double BUTTON_UI_M_SIZE = 0;
  double BUTTON_UI_B_SIZE = 0;
  double buttonX = 0;
  double buttonY = 0;
  double imageW = 0;
  double imageH = 0;
  double imageX = 0;
  double imageY = 0;

  // Phase 1: flight.
  static constexpr TextPair PHASE01_TEXT06{"", "上下の向きを変える練習をしましょう。"};
  static constexpr TextPair PHASE01_TEXT07{"",
                                           "艦首の上下は、端末を手前や奥に\n傾けて操作します。"};
  static constexpr TextPair PHASE01_TEXT08{"",
                                           "端末をゆっくり手前に傾けて、\n艦首を上げてください。"};
  static constexpr TextPair PHASE01_TEXT09{"",
                                           "緑の円が画面の中央に来るように\n合わせてください。"};
  static constexpr TextPair PHASE01_TEXT10{
      "", "行き過ぎたときは、端末を奥に傾けると\n艦首が下がります。"};
  static constexpr TextPair PHASE01_TEXT11{"", "この上下の操作を「ピッチ」と呼びます。"};
  static constexpr TextPair PHASE01_TEXT12{"", "次は、艦を回転させる練習です。"};
  static constexpr TextPair PHASE01_TEXT13{"", "艦の回転は、端末を左右に\n傾けて操作します。"};
  static constexpr TextPair PHASE01_TEXT14{
      "", "端末を左右に傾けて、緑の円が\n真上か真下に来るまで回してください。"};
  static constexpr TextPair PHASE01_TEXT15{
      "", "円が真上か真下に来たら、ピッチで\n画面の中央に合わせてください。"};
  static constexpr TextPair PHASE01_TEXT16{"", "この回転の操作を「ロール」と呼びます。"};
  static constexpr TextPair PHASE01_TEXT18{
      "Tilt the device to move the ship\nup, down, left and right.",
      "端末を傾けると、艦が上下左右に\n移動します。"};
  static constexpr TextPair PHASE01_TEXT21{"Move the device slowly,\na little at a time.",
                                           "端末はゆっくりと、少しずつ\n動かしてください。"};
  static constexpr TextPair PHASE01_TEXT25{
      "", "味方の艦隊が現れました。\n後について飛び、操艦の感覚をつかみましょう。"};
  static constexpr TextPair PHASE01_TEXT26{
      "", "画面の端の矢印は、画面の外にいる\n味方艦の方向を示しています。"};
  static constexpr TextPair PHASE01_TEXT28{"Hold the speed-up or the speed-down button.",
                                           "加速ボタンか減速ボタンを\n押し続けてください。"};
  static constexpr TextPair PHASE01_TEXT29{"The ship's speed changes.", "艦の速度が変わります。"};
  static constexpr TextPair PHASE01_TEXT30{"The SPEED gauge at the top left\nshows your speed.",
                                           "今の速度は、画面左上の\nSPEEDゲージに表示されます。"};
  static constexpr TextPair PHASE01_TEXT32{"Swipe sideways to rotate the ship.",
                                           "画面を横にスワイプすると、\n艦が回転します。"};
  static constexpr TextPair PHASE01_TEXT33{"Use it to bring the ship back to level.",
                                           "傾いた艦を水平に戻すときに使います。"};

  // Phase 2: the main shot.
  static constexpr TextPair PHASE02_TEXT03{
      "Tap near the centre of the screen\nto fire the beam for a while.",
      "画面の中央付近をタップすると、\nしばらくの間ビーム攻撃を続けます。"};
  static constexpr TextPair PHASE02_TEXT04{"Tap again to stop firing.",
                                           "もう一度タップすると、攻撃を止めます。"};
  static constexpr TextPair PHASE02_TEXT05{"Firing also stops by itself\nafter a while.",
                                           "攻撃は、しばらくすると\n自動的に止まります。"};
  static constexpr TextPair PHASE02_TEXT06{
      "Firing uses up the orange ring gauge\nat the centre of the screen.",
      "攻撃すると、画面中央の\nオレンジ色のリングゲージが減ります。"};
  static constexpr TextPair PHASE02_TEXT07{
      "You cannot fire while the gauge is empty.\nIt refills over time.",
      "ゲージが空の間は攻撃できません。\n時間がたつと回復します。"};
  static constexpr TextPair PHASE02_TEXT08{"Aim at an enemy and fire.",
                                           "敵に狙いを定めて、撃ってみましょう。"};
  static constexpr TextPair PHASE02_TEXT09{"Arrows at the edge of the screen\npoint to enemies.",
                                           "画面の端の矢印は、\n敵のいる方向を示しています。"};

  // Phase 3: the burst.
  static constexpr TextPair PHASE03_TEXT07{
      "Burst and burst-down give sudden\nacceleration and deceleration.",
      "バーストとバーストダウンで、\n急加速と急減速ができます。"};
  static constexpr TextPair PHASE03_TEXT09{
      "Bursting uses up the BURST gauge on the right.\nIt refills over time.",
      "バーストすると右のBURSTゲージが減ります。\n時間がたつと回復します。"};

  // Phase 4: the torpedo and the lock-on beam.
  static constexpr TextPair PHASE04_TEXT02{
      "The torpedo button fires a powerful torpedo.\nAim and fire.",
      "魚雷ボタンで強力な魚雷を発射します。\n狙いを定めて撃ってみましょう。"};
  static constexpr TextPair PHASE04_TEXT03{"Torpedoes home in on their target\nto some degree.",
                                           "魚雷は、ある程度まで\n目標を追いかけます。"};
  static constexpr TextPair PHASE04_TEXT04{
      "Torpedoes are limited in number\nand in how fast they can be fired.",
      "魚雷は数に限りがあり、\n続けて撃てる速さにも限りがあります。"};
  static constexpr TextPair PHASE04_TEXT05{"Enemy beams can shoot torpedoes down.",
                                           "魚雷は、敵のビームで\n撃ち落とされることがあります。"};
  static constexpr TextPair PHASE04_TEXT08{
      "Keep an enemy inside the blue circle\nat the centre for a while to lock on.",
      "敵を画面中央の青い円の中に\nしばらく捉え続けると、ロックオンします。"};
  static constexpr TextPair PHASE04_TEXT09{
      "Then the lock-on beam button\nfires a powerful beam at it.",
      "ロックオンしたら、ロックオンビームボタンで\n強力なビームを撃ち込みます。"};
  static constexpr TextPair PHASE04_TEXT10{
      "Keep the enemy in the circle\nwhile the beam is firing.",
      "ビームを撃っている間も、\n敵を円の中に捉え続けてください。"};
  static constexpr TextPair PHASE04_TEXT11{
      "An enemy that bursts during the beam\nevades it.",
      "ビームの最中に敵がバーストすると、\nかわされてしまいます。"};
  static constexpr TextPair PHASE04_TEXT12{
      "The beam needs to recharge\nbefore the next shot.",
      "次のビームを撃つには、\nチャージが終わるのを待つ必要があります。"};
  static constexpr TextPair PHASE04_TEXT13{"Destroy an enemy with the lock-on beam.",
                                           "ロックオンビームで、敵を撃破してください。"};

  // Phase 5: the practice battle.
  static constexpr TextPair PHASE05_TEXT03{
      "That is all for the basic tutorial.\nDestroy the remaining enemies.",
      "基本のチュートリアルは以上です。\n残りの敵を撃破してください。"};
  static constexpr TextPair PHASE05_TEXT04{
      "", "速度を落とすと狙いやすくなりますが、\n敵の攻撃にも当たりやすくなります。"};
  static constexpr TextPair PHASE05_TEXT05{
      "", "速度を変えながら動き回ると、\n敵の攻撃をかわすことができます。"};
  static constexpr TextPair PHASE05_TEXT06{
      "", "魚雷やロックオンビームは、\nバーストを使ってかわしましょう。"};
  static constexpr TextPair PHASE05_TEXT07{
      "", "魚雷は、当たる直前にロールして\nかわすこともできます。"};
  static constexpr TextPair PHASE05_TEXT08{
      "", "このチュートリアルでは、一定以上の損傷は受けません。\n回避の練習をしてみましょう。"};
  static constexpr TextPair PHASE05_TEXT09{"Tutorial mission cleared.",
                                           "チュートリアルミッションを\nクリアしました。"};

  static constexpr NaviLesson kPitchLesson{
      {0, 2000, -7500}, 2000, &PHASE01_TEXT08, nullptr, &PHASE01_TEXT09, &PHASE01_TEXT10};
  static constexpr NaviLesson kRollLesson{{2500, 0, -6500}, 1500,    &PHASE01_TEXT14,
                                          &PHASE01_TEXT15,  nullptr, nullptr};
};

const CommonFunction::PhaseTriple kPhases[] = {
    CommonFunction::Phase(1, &Mission0001::PhaseStart_0001, &Mission0001::PhaseTask_0001,
                          &Mission0001::PhaseFinish_0001),
    CommonFunction::Phase(2, &Mission0001::PhaseStart_0002, &Mission0001::PhaseTask_0002,
                          &Mission0001::PhaseFinish_0002),
    CommonFunction::Phase(3, &Mission0001::PhaseStart_0003, &Mission0001::PhaseTask_0003,
                          &Mission0001::PhaseFinish_0003),
    CommonFunction::Phase(4, &Mission0001::PhaseStart_0004, &Mission0001::PhaseTask_0004,
                          &Mission0001::PhaseFinish_0004),
    CommonFunction::Phase(5, &Mission0001::PhaseStart_0005, &Mission0001::PhaseTask_0005,
                          &Mission0001::PhaseFinish_0005),
};

Mission0001::Mission0001(MissionHost& host)
    : CommonFunction(host, "Mission/Mission/Mission0001", Mission0001Header(), kPhases) {}

ScriptTask<void> Mission0001::StartMission() {
  // The tutorial leaves the random numbers unseeded.
  BeginMission(PLAYER_CONTROLL_DISABLE, SHIP_ADD_NORMAL, /*seedRandom=*/false);
  Mission->PlayBGM(BGM_BATTLE_03, BGM_LOOP);
  ChainPhase(1);
  co_return;
}

// ---- Phase 1: home position, flight lessons, escort flight, speed and swipe ----

ScriptTask<void> Mission0001::PhaseStart_0001() {
  ReportPhaseStart();
  for (const int control : kLockedAtStart)
    Lock(control);
  co_return;
}

ScriptTask<void> Mission0001::PhaseTask_0001() {
  co_await WaitForStart();
  Mission->SetPlayerControllMode(PLAYER_CONTROLL_ENABLE, PLAYER_CAMERA_NORMAL);
  co_await SetWaitOrExit(30);
  Mission->StartHomePositionSetting(HomePostionSettingWait);
  co_await WaitForStart();  // the setting holds the start while it runs

  if (OperationMode() == PLAYER_OPERATION_EXPERT) co_await PitchLesson();
  if (OperationMode() == PLAYER_OPERATION_EXPERT) co_await RollLesson();
  if (OperationMode() == PLAYER_OPERATION_BEGINNER) co_await BeginnerTiltLesson();

  // From here on the ship flies freely in every mode.
  Release(PLAYER_CONTROLL_NO_PERMISSION_PITCH);
  Release(PLAYER_CONTROLL_NO_PERMISSION_ROLL);
  Release(PLAYER_CONTROLL_NO_PERMISSION_YAW);

  co_await EscortFlight();
  co_await SpeedLesson();
  if (OperationMode() == PLAYER_OPERATION_BEGINNER) co_await SwipeLesson();

  Mission->KillShip(SIDE_FLEET_PLAYER, SHIP_GROUP_FRIENDLY_01, SHIP_KILL_WARP_IN);
  phaseState = PHASE_FINISH;
}

ScriptTask<void> Mission0001::PhaseFinish_0001() {
  ReportPhaseFinish();
  ChainPhase(2);
  co_return;
}

ScriptTask<void> Mission0001::PitchLesson() {
  co_await SetWaitOrExit(60);
  co_await FadedPositionReset();
  co_await Message(PHASE01_TEXT06);
  co_await Message(PHASE01_TEXT07);
  co_await SetWaitOrExit(60);
  Mission->ShowScreenImage("Tutorial/tuto002.pvr", "Tutorial/tuto002.pvr", kScreenImageW,
                           kScreenImageH, 420);
  Release(PLAYER_CONTROLL_NO_PERMISSION_PITCH);
  Mission->SetLastPhaseTime(60 * 60);
  co_await NaviLessonLoop(kPitchLesson, pitchStep, pitchTutoOK);
  co_await Message(PHASE01_TEXT11);
}

ScriptTask<void> Mission0001::RollLesson() {
  co_await FadedPositionReset();
  co_await SetWaitOrExit(60);
  co_await Message(PHASE01_TEXT12);
  co_await Message(PHASE01_TEXT13);
  co_await SetWaitOrExit(60);
  Mission->ShowScreenImage("Tutorial/tuto003.pvr", "Tutorial/tuto003.pvr", kScreenImageW,
                           kScreenImageH, 420);
  co_await SetWaitOrExit(10);
  Mission->SetLastPhaseTime(60 * 60);
  Release(PLAYER_CONTROLL_NO_PERMISSION_ROLL);  // pitch is still free from its own lesson
  co_await NaviLessonLoop(kRollLesson, rollStep, rollTutoOK);
  co_await Message(PHASE01_TEXT16);
}

ScriptTask<void> Mission0001::BeginnerTiltLesson() {
  Release(PLAYER_CONTROLL_NO_PERMISSION_PITCH);
  Release(PLAYER_CONTROLL_NO_PERMISSION_ROLL);
  Release(PLAYER_CONTROLL_NO_PERMISSION_YAW);
  co_await Message(PHASE01_TEXT18);
  co_await SetWaitOrExit(60);
  Mission->ShowScreenImage("Tutorial/Tuto001_2.pvr", "Tutorial/Tuto001_2.pvr", kScreenImageW,
                           kScreenImageH, 420);
  co_await SetWaitOrExit(10);
  co_await Message(PHASE01_TEXT21);
}

ScriptTask<void> Mission0001::NaviLessonLoop(const NaviLesson& lesson, int& step, int& done) {
  step = 0;
  done = FALSE;
  while (done == FALSE) {
    ++step;
    if (Mission->IsIntoLocateArea(NAVI_POINT_0) == TRUE || Mission->IsPhaseTimeOver() == TRUE) {
      done = TRUE;
      Mission->RemoveLocateNavi();
      Mission->EndLastPhaseTime();
    } else if (step == 1) {
      const Position ship = PlayerPosition();
      const Position navi{ship.x + lesson.offset.x, ship.y + lesson.offset.y,
                          ship.z + lesson.offset.z};
      Mission->SetLocateNavi(NAVI_POINT_0, navi, lesson.radius, "", kNaviLabelJp);
      co_await Message(*lesson.firstPass);
      if (lesson.firstPassAfter != nullptr) {
        co_await SetWaitOrExit(60);
        co_await Message(*lesson.firstPassAfter);
      }
    } else if (step == 2 && lesson.secondPass != nullptr) {
      co_await Message(*lesson.secondPass);
    } else if (step == 3 && lesson.thirdPass != nullptr) {
      co_await Message(*lesson.thirdPass);
    } else if (step == 60) {
      // Lost for ten seconds: back to the origin, and the next pass places a new marker.
      co_await FadedPositionReset();
      step = 0;
    }
    co_await SetWaitOrExit(10);
  }
}

ScriptTask<void> Mission0001::FadedPositionReset() {
  Mission->ScreenFade(SCREEN_FADE_OUT);
  co_await SetWaitOrExit(10);
  Mission->ResetPlayerPos({0, 0, 0}, {0, 0, -1}, TRUE);
  co_await SetWaitOrExit(5);
  Mission->ScreenFade(SCREEN_FADE_IN);
}

ScriptTask<void> Mission0001::EscortFlight() {
  const Position ship = PlayerPosition();
  Mission->AddFriendlyShip(SHIP_ID_0001, 20, ship, 3000, FLEET_FORMATION_RANDOM,
                           SHIP_GROUP_FRIENDLY_01, SHIP_ADD_WARP_OUT);
  Mission->SetFriendlyAI(SHIP_GROUP_FRIENDLY_01, FRIENDLY_AI_AREA);
  Mission->SetShipArea(SIDE_FLEET_PLAYER, SHIP_GROUP_FRIENDLY_01, ship, 3000, 3000, 3000);
  Mission->SetAiAttackMode(SIDE_FLEET_PLAYER, SHIP_GROUP_FRIENDLY_01, ATTACK_MODE_NONE);
  Mission->SetShipSpeed(SIDE_FLEET_PLAYER, SHIP_GROUP_FRIENDLY_01, 12.0);
  co_await Message(PHASE01_TEXT25);
  co_await SetWaitOrExit(60);
  co_await Message(PHASE01_TEXT26);
}

ScriptTask<void> Mission0001::SpeedLesson() {
  Release(PLAYER_CONTROLL_NO_PERMISSION_SPEED_DOWN);
  Release(PLAYER_CONTROLL_NO_PERMISSION_SPEED_UP);
  ShowSpeedMarkers();
  co_await Message(PHASE01_TEXT28);
  co_await Message(PHASE01_TEXT29);
  co_await Message(PHASE01_TEXT30);
  Mission->HideImageTerop(0);
  Mission->HideImageTerop(1);
  co_await SetWaitOrExit(60);
}

ScriptTask<void> Mission0001::SwipeLesson() {
  ShowSwipeImage();
  co_await Message(PHASE01_TEXT32);
  co_await Message(PHASE01_TEXT33);
  Mission->HideImageTerop(0);
}

// ---- Phase 2: the main shot; the practice fleet arrives ----

ScriptTask<void> Mission0001::PhaseStart_0002() {
  ReportPhaseStart();
  Release(PLAYER_CONTROLL_NO_PERMISSION_PITCH);
  Release(PLAYER_CONTROLL_NO_PERMISSION_ROLL);
  Release(PLAYER_CONTROLL_NO_PERMISSION_YAW);
  co_return;
}

ScriptTask<void> Mission0001::PhaseTask_0002() {
  co_await FadedPositionReset();
  co_await SetWaitOrExit(30);

  Release(PLAYER_CONTROLL_NO_PERMISSION_BEAM);
  ShowMainShotMarker();
  co_await Message(PHASE02_TEXT03);
  co_await SetWaitOrExit(30);
  Mission->HideImageTerop(0);
  co_await SetWaitOrExit(60);
  co_await Message(PHASE02_TEXT04);

  // Two batches of twelve warp in around the player, in one group; the second batch's speed
  // is the group's.
  const Position ship = PlayerPosition();
  BattleField.x = ship.x;
  BattleField.y = ship.y;
  BattleField.z = ship.z;
  shipID = GetShipID(missionDiff, ENEMY_ID_TABLE_01);
  Mission->AddEnemyShip(shipID, enemyMax / 2, ship, 3000, FLEET_FORMATION_RANDOM, SHIP_GROUP_01,
                        SHIP_ADD_WARP_OUT);
  SetEnemyDefaultAI(SHIP_GROUP_01, BattleField, 7.0, ATTACK_MODE_LOW);
  shipID = GetShipID(missionDiff, ENEMY_ID_TABLE_02);
  Mission->AddEnemyShip(shipID, enemyMax / 2, ship, 3000, FLEET_FORMATION_RANDOM, SHIP_GROUP_01,
                        SHIP_ADD_WARP_OUT);
  SetEnemyDefaultAI(SHIP_GROUP_01, BattleField, 3.0, ATTACK_MODE_LOW);

  co_await Message(PHASE02_TEXT08);
  co_await SetWaitOrExit(60);
  co_await Message(PHASE02_TEXT09);
  co_await SetWaitOrExit(60);
  co_await Message(PHASE02_TEXT05);
  co_await SetWaitOrExit(30);
  co_await Message(PHASE02_TEXT06);
  co_await SetWaitOrExit(30);
  co_await Message(PHASE02_TEXT07);
  co_await SetWaitOrExit(30);
  phaseState = PHASE_FINISH;
}

ScriptTask<void> Mission0001::PhaseFinish_0002() {
  ReportPhaseFinish();
  ChainPhase(3);
  co_return;
}

// ---- Phase 3: the burst ----

ScriptTask<void> Mission0001::PhaseStart_0003() {
  ReportPhaseStart();
  co_return;
}

ScriptTask<void> Mission0001::PhaseTask_0003() {
  Release(PLAYER_CONTROLL_NO_PERMISSION_BURST);
  ShowBurstMarkers();
  co_await Message(PHASE03_TEXT07);
  Release(PLAYER_CONTROLL_NO_PERMISSION_TORPEDO);
  co_await Message(PHASE03_TEXT09);
  Mission->HideImageTerop(0);
  Mission->HideImageTerop(1);
  phaseState = PHASE_FINISH;
}

ScriptTask<void> Mission0001::PhaseFinish_0003() {
  ReportPhaseFinish();
  ChainPhase(4);
  co_return;
}

// ---- Phase 4: the torpedo and the lock-on beam, up to a first kill ----

ScriptTask<void> Mission0001::PhaseStart_0004() {
  ReportPhaseStart();
  co_return;
}

ScriptTask<void> Mission0001::PhaseTask_0004() {
  Release(PLAYER_CONTROLL_NO_PERMISSION_TORPEDO);
  ShowTorpedoMarker();
  co_await Message(PHASE04_TEXT02);
  co_await SetWaitOrExit(30);
  co_await Message(PHASE04_TEXT03);
  co_await SetWaitOrExit(30);
  co_await Message(PHASE04_TEXT04);
  co_await SetWaitOrExit(30);
  co_await Message(PHASE04_TEXT05);
  co_await SetWaitOrExit(60);
  Mission->HideImageTerop(0);

  Release(PLAYER_CONTROLL_NO_PERMISSION_LOCKON);
  co_await Message(PHASE04_TEXT08);
  ShowLockOnMarker();
  co_await Message(PHASE04_TEXT09);
  co_await Message(PHASE04_TEXT10);
  co_await Message(PHASE04_TEXT11);
  co_await Message(PHASE04_TEXT12);
  Mission->HideImageTerop(0);

  // Half a minute for one kill, by any weapon; ships lost during the lessons don't count.
  enemyMax = EnemyCount(SHIP_GROUP_01);
  Mission->SetLastPhaseTime(30 * 60);
  co_await Message(PHASE04_TEXT13);
  attackStep = 0;
  while (PracticeGoesOn(enemyMax)) {
    // The lock-on steps again, one every ten seconds, with no message wait.
    if (attackStep == 20) ShowText(PHASE04_TEXT08);
    if (attackStep == 40) ShowText(PHASE04_TEXT09);
    if (attackStep == 60) {
      ShowText(PHASE04_TEXT10);
      attackStep = 0;
    }
    co_await SetWaitOrExit(30);
    ++attackStep;
  }
  Mission->EndLastPhaseTime();
  co_await SetWaitOrExit(60);
  phaseState = PHASE_FINISH;
}

ScriptTask<void> Mission0001::PhaseFinish_0004() {
  ReportPhaseFinish();
  ChainPhase(5);
  co_return;
}

// ---- Phase 5: practice battle, withdrawal and clear ----

ScriptTask<void> Mission0001::PhaseStart_0005() {
  ReportPhaseStart();
  co_return;
}

ScriptTask<void> Mission0001::PhaseTask_0005() {
  SetEnemyDefaultAI(SHIP_GROUP_01, BattleField, 1.0, ATTACK_MODE_LOW);
  // The clock starts before the advice: kills during it count, and its time is the battle's.
  enemyMax = EnemyCount(SHIP_GROUP_01);
  Mission->SetLastPhaseTime(60 * 60);
  co_await Message(PHASE05_TEXT03);
  co_await Message(PHASE05_TEXT04);
  co_await Message(PHASE05_TEXT05);
  co_await SetWaitOrExit(180);
  if (OperationMode() == PLAYER_OPERATION_EXPERT) {
    Mission->ShowScreenImage("Tutorial/tuto004.pvr", "Tutorial/tuto004.pvr", kScreenImageW,
                             kScreenImageH, 900);
    co_await SetWaitOrExit(10);
  }
  ShowBurstMarkers();
  co_await Message(PHASE05_TEXT06);
  if (OperationMode() == PLAYER_OPERATION_EXPERT) co_await Message(PHASE05_TEXT07);
  co_await Message(PHASE05_TEXT08);
  co_await SetWaitOrExit(180);
  Mission->HideImageTerop(0);
  Mission->HideImageTerop(1);

  // Five losses since the count, or the clock.
  while (PracticeGoesOn(enemyMax - 4)) {
    co_await SetWaitOrExit(10);
  }
  Mission->EndLastPhaseTime();

  co_await Withdrawal(SHIP_GROUP_01);
  co_await SetWaitOrExit(180);
  co_await Message(PHASE05_TEXT09);
  co_await Score();
}

ScriptTask<void> Mission0001::PhaseFinish_0005() {
  ReportPhaseFinish();
  co_return;  // no next phase: the mission completes
}

bool Mission0001::PracticeGoesOn(int bound) {
  // Only the losses end a wait early: an empty field is no exception, and a wait whose losses
  // cannot come any more runs out its clock (with its reminders).
  if (EnemyCount(SHIP_GROUP_01) < bound) return false;
  return Mission->IsPhaseTimeOver() == FALSE;
}

// ---- Touch markers ----

void Mission0001::ShowSpeedMarkers() {
  BUTTON_UI_S_SIZE = ASPECT(64.0);
  buttonY = SCREEN_H - 2.0 * BUTTON_UI_S_SIZE - 0.8 * BUTTON_UI_S_SIZE;
  buttonX = SCREEN_W - 1.8 * BUTTON_UI_S_SIZE;
  ShowTouchMarker(0, buttonX, buttonY);  // speed-up
  buttonX = 0.8 * BUTTON_UI_S_SIZE;
  ShowTouchMarker(1, buttonX, buttonY);  // speed-down
}

void Mission0001::ShowSwipeImage() {
  imageW = ASPECT(512) * 0.7;
  imageH = ASPECT(256) * 0.7;
  imageX = (SCREEN_W - imageW) * 0.5;
  imageY = (SCREEN_H - imageH) * 0.5;
  Mission->ShowImageTerop(0, "Tutorial/Swipe_H.pvr", "Tutorial/Swipe_H.pvr", imageX, imageY, imageW,
                          imageH, IMAGE_TEROP_FADE, IMAGE_TEROP_EFFECT_BLINK_ADD, INVALID);
}

void Mission0001::ShowMainShotMarker() {
  BUTTON_UI_S_SIZE = ASPECT(64.0);
  buttonX = SCREEN_W * 0.5 - 0.5 * BUTTON_UI_S_SIZE;
  buttonY = SCREEN_H * 0.5 - 1.5 * BUTTON_UI_S_SIZE;
  ShowTouchMarker(0, buttonX, buttonY);
}

void Mission0001::ShowBurstMarkers() {
  BUTTON_UI_M_SIZE = ASPECT(72.0);
  buttonY = SCREEN_H - BUTTON_UI_M_SIZE - ASPECT(4.0) - 0.4 * BUTTON_UI_M_SIZE;
  buttonX = SCREEN_W - BUTTON_UI_M_SIZE - ASPECT(4.0);
  ShowTouchMarker(0, buttonX, buttonY);  // burst
  buttonX = ASPECT(4.0);
  ShowTouchMarker(1, buttonX, buttonY);  // burst-down
}

void Mission0001::ShowTorpedoMarker() {
  BUTTON_UI_B_SIZE = ASPECT(72.0);
  buttonX = ASPECT(16.0);
  buttonY = SCREEN_H - 2.64 * BUTTON_UI_B_SIZE - 0.8 * BUTTON_UI_B_SIZE;
  ShowTouchMarker(0, buttonX, buttonY);
}

void Mission0001::ShowLockOnMarker() {
  BUTTON_UI_B_SIZE = ASPECT(72.0);
  buttonX = SCREEN_W - BUTTON_UI_B_SIZE - ASPECT(16.0);
  buttonY = SCREEN_H - 2.64 * BUTTON_UI_B_SIZE - 0.8 * BUTTON_UI_B_SIZE;
  ShowTouchMarker(0, buttonX, buttonY);
}

}  // namespace

const MissionDefinition& Mission0001Header() {
  static const MissionDefinition header{
      .id = MISSION_0001,
      .missionLv = 0,
      .missionType = MISSION_TYPE_TUTORIAL,
      .missionCategory = MISSION_CATEGORY_NORMAL,
      .subMissionFlag = FALSE,
      .sortOrder = 1,
      .missionLabel_jp = "TUTORIAL MISSION",
      .missionLabel_en = "TUTORIAL MISSION",
      .missionTitle_jp = "チュートリアルミッション",
      .missionTitle_en = "TUTORIAL MISSION",
      .missionImagePath = "MissionImage001.pvr",
      .missionDescription_jp =
          "艦隊の操縦と戦闘の基本を学ぶ訓練ミッションです。\n"
          "操艦と速度の調整、主砲、バースト、魚雷、\n"
          "ロックオンビームの使い方を順に身につけましょう。",
      .missionDescription_en = "",
      .missionBonus = {{GAME_POINT_CREDIT, 2}},
      .fieldID = FIELD_ID_0003,
      .missionDiffTable = {0, 4, 8, 16},
      .homePositionSettingFlag = FALSE,
      .showPlayerLv = 1,
      .showClearMissionID = MISSION_NONE,
      .playPlayerLv = 1,
      .playClearMissionID = MISSION_NONE,
      .usePlayCost = 0,
      .missionTorpedoMixRate = 0.3,
      .missionAttackValRate = 4.0,
  };
  return header;
}

std::unique_ptr<MissionModule> LoadMission0001(MissionHost& host) {
  return std::make_unique<Mission0001>(host);
}

}  // namespace sortie::script
