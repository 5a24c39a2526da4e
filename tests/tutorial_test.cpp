// The tutorial: the lessons of each operation mode, the control locks, the navi lesson loop,
// the touch markers, and the two practice waits of phases 4 and 5.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Resoruces/Script/ModuleTree.h"
#include "scripted_host.h"

namespace sortie::testing {
namespace {

// The scripted host with the few things that the tutorial asks about kept as a world would:
// the operation mode, the phase clock, the player's position (put back by ResetPlayerPos),
// when the player reaches a navi marker, and the living ships of the practice fleet.
class TutorialHost final : public ScriptedHost {
 public:
  explicit TutorialHost(const long& frame) : ScriptedHost(frame), frame_(frame) {}

  int mode = PLAYER_OPERATION_TOUCH;
  Position ship{};
  // Frames after a marker is placed at which the ship is inside its area; none: never.
  std::optional<long> arriveAfter;
  int enemies = 0;

  using ScriptedHost::GetGameSceneWorkData;
  WorkData GetGameSceneWorkData(int key) override {
    if (key == PLAYER_OPERATION_MODE_TYPE) return {static_cast<double>(mode), {}};
    if (key == PLAYER_SHIP_POS) return {ship.x, ship};
    if (key == ENEMY_SHIP_NUM) return {static_cast<double>(enemies), {}};
    return ScriptedHost::GetGameSceneWorkData(key);
  }
  void ResetPlayerPos(Position pos, Position, int) override { ship = pos; }
  int AddEnemyShip(int shipId, int count, Position pos, double radius, int pattern, int group,
                   int arrival) override {
    enemies += count;
    return ScriptedHost::AddEnemyShip(shipId, count, pos, radius, pattern, group, arrival);
  }
  void KillShip(int side, int, int) override {
    if (side == SIDE_FLEET_ENEMY) enemies = 0;
  }
  void SetLastPhaseTime(int frames) override { deadline_ = frame_ + frames; }
  void EndLastPhaseTime() override { deadline_.reset(); }
  int IsPhaseTimeOver() override { return deadline_ && frame_ >= *deadline_ ? TRUE : FALSE; }
  void SetLocateNavi(int, Position, double, std::string_view, std::string_view) override {
    naviPlaced_ = frame_;
  }
  void RemoveLocateNavi() override { naviPlaced_.reset(); }
  int IsIntoLocateArea(int) override {
    return naviPlaced_ && arriveAfter && frame_ >= *naviPlaced_ + *arriveAfter ? TRUE : FALSE;
  }

 private:
  const long& frame_;
  std::optional<long> deadline_;
  std::optional<long> naviPlaced_;
};

// The tutorial loaded from the module tree, played frame by frame on a TutorialHost.
class TutorialRun {
 public:
  explicit TutorialRun(int mode) : host(frame_), trace(host, frame_) {
    host.mode = mode;
    std::string error;
    const MissionModuleEntry* entry = FindModule(MissionModules(), "Mission0001", error);
    if (entry == nullptr || entry->load == nullptr) throw std::runtime_error("no Mission0001");
    module_ = entry->load(trace);
    driver_ = std::make_unique<MissionDriver>(*module_);
  }

  void Start() {
    frame_ = driver_->Frame();
    driver_->Start();
  }
  void Step() {
    frame_ = driver_->Frame() + 1;
    driver_->Step();
  }
  void RunTo(long last) {
    while (driver_->Frame() < last)
      Step();
  }
  // Runs until the next call matching `match` after the one that the previous RunUntil
  // found (the rest of its frame included); gives its frame.
  long RunUntil(const std::function<bool(const HostCall&)>& match) {
    for (;;) {
      for (; cursor_ < trace.Calls().size(); ++cursor_) {
        if (match(trace.Calls()[cursor_])) return trace.Calls()[cursor_++].frame;
      }
      if (driver_->Frame() > kBudget) throw std::runtime_error("call never made");
      Step();
    }
  }
  long RunUntil(Operation op, std::optional<long long> firstArg = std::nullopt) {
    return RunUntil([op, firstArg](const HostCall& call) {
      return call.Is(op) && (!firstArg || call.args.at(0).integer == *firstArg);
    });
  }
  long RunUntilRelease(long long control) {
    return RunUntil([control](const HostCall& call) {
      return call.Is(Operation::SetPlayerNoPoermission) &&
             call.As<op::SetPlayerNoPoermission>()->control == control &&
             call.As<op::SetPlayerNoPoermission>()->flag == FALSE;
    });
  }
  // The index in the trace just after the call that RunUntil found last.
  std::size_t Cursor() const { return cursor_; }
  // Runs until the mission has reported its completion.
  void RunToEnd() { RunUntil(Operation::CallbackMissionCompete); }

  std::vector<HostCall> CallsOf(Operation op, long from = 0) const {
    std::vector<HostCall> found;
    for (const HostCall& call : trace.Calls()) {
      if (call.Is(op) && call.frame >= from) found.push_back(call);
    }
    return found;
  }
  std::vector<long> FramesOf(Operation op, long from = 0) const {
    std::vector<long> frames;
    for (const HostCall& call : CallsOf(op, from))
      frames.push_back(call.frame);
    return frames;
  }
  // The frame of the n-th (1 = first) call of `op`.
  long FrameOf(Operation op, std::size_t n = 1) const {
    const std::vector<long> frames = FramesOf(op);
    if (frames.size() < n)
      throw std::runtime_error("too few calls of " + std::string(OperationName(op)));
    return frames[n - 1];
  }
  // The controls released, in order.
  std::vector<long long> Releases() const {
    std::vector<long long> flags;
    for (const HostCall& call : CallsOf(Operation::SetPlayerNoPoermission)) {
      if (call.As<op::SetPlayerNoPoermission>()->flag == FALSE)
        flags.push_back(call.As<op::SetPlayerNoPoermission>()->control);
    }
    return flags;
  }
  // Which controls are locked just after the call `upTo` (an index into the trace).
  std::map<long long, bool> LocksAfter(std::size_t upTo) const {
    std::map<long long, bool> locked;
    for (std::size_t i = 0; i <= upTo && i < trace.Calls().size(); ++i) {
      const HostCall& call = trace.Calls()[i];
      if (call.Is(Operation::SetPlayerNoPoermission)) {
        locked[call.As<op::SetPlayerNoPoermission>()->control] =
            call.As<op::SetPlayerNoPoermission>()->flag == TRUE;
      }
    }
    return locked;
  }
  std::size_t IndexOf(Operation op, std::size_t n = 1) const {
    for (std::size_t i = 0; i < trace.Calls().size(); ++i) {
      if (trace.Calls()[i].Is(op) && --n == 0) return i;
    }
    throw std::runtime_error("too few calls of " + std::string(OperationName(op)));
  }

  static constexpr long kBudget = 60L * 60 * 30;  // half an hour of play

 private:
  long frame_ = 0;
  std::size_t cursor_ = 0;

 public:
  TutorialHost host;
  TracingHost trace;

 private:
  std::unique_ptr<MissionModule> module_;
  std::unique_ptr<MissionDriver> driver_;
};

constexpr long long kPitch = PLAYER_CONTROLL_NO_PERMISSION_PITCH;
constexpr long long kRoll = PLAYER_CONTROLL_NO_PERMISSION_ROLL;
constexpr long long kYaw = PLAYER_CONTROLL_NO_PERMISSION_YAW;
constexpr long long kSpeedUp = PLAYER_CONTROLL_NO_PERMISSION_SPEED_UP;
constexpr long long kSpeedDown = PLAYER_CONTROLL_NO_PERMISSION_SPEED_DOWN;
constexpr long long kBeam = PLAYER_CONTROLL_NO_PERMISSION_BEAM;
constexpr long long kTorpedo = PLAYER_CONTROLL_NO_PERMISSION_TORPEDO;
constexpr long long kLockOn = PLAYER_CONTROLL_NO_PERMISSION_LOCKON;
constexpr long long kBurst = PLAYER_CONTROLL_NO_PERMISSION_BURST;
constexpr long long kSp = PLAYER_CONTROLL_NO_PERMISSION_SP;
constexpr long long kCamera = PLAYER_CONTROLL_NO_CAMERA_VIEW;

// The releases after phase 1's flight lessons, the same in every mode.
std::vector<long long> WithCommonReleases(std::vector<long long> lessons) {
  for (const long long flag : {kPitch, kRoll, kYaw, kSpeedDown, kSpeedUp,  // phase 1
                               kPitch, kRoll, kYaw, kBeam,                 // phase 2
                               kBurst, kTorpedo,                           // phase 3
                               kTorpedo, kLockOn}) {                       // phase 4
    lessons.push_back(flag);
  }
  return lessons;
}

struct ModeCase {
  const char* name;
  int mode;
  std::vector<std::string> screenImages;  // in order
  std::vector<double> naviRadii;          // the lessons' markers, in order of their lessons
  bool swipeLesson;
  int phase5Messages;  // advice and clear
  std::vector<long long> releases;
};

const ModeCase kModes[] = {
    {"expert",
     PLAYER_OPERATION_EXPERT,
     {"Tutorial/tuto002.pvr", "Tutorial/tuto003.pvr", "Tutorial/tuto004.pvr"},
     {2000, 1500},
     false,
     7,
     WithCommonReleases({kPitch, kRoll})},
    {"beginner",
     PLAYER_OPERATION_BEGINNER,
     {"Tutorial/Tuto001_2.pvr"},
     {},
     true,
     6,
     WithCommonReleases({kPitch, kRoll, kYaw})},
    {"touch", PLAYER_OPERATION_TOUCH, {}, {}, false, 6, WithCommonReleases({})},
    {"unknown", 9, {}, {}, false, 6, WithCommonReleases({})},
};

class TutorialMode : public ::testing::TestWithParam<ModeCase> {};

// Nothing happens in the world: the player never reaches a marker and destroys nothing, so
// every lesson and practice ends on its clock.
TEST_P(TutorialMode, RunsTheLessonsOfItsModeOnlyAndCompletesWithoutFailure) {
  const ModeCase& c = GetParam();
  TutorialRun run(c.mode);
  run.Start();
  run.RunToEnd();

  std::vector<std::string> images;
  for (const HostCall& call : run.CallsOf(Operation::ShowScreenImage)) {
    images.emplace_back(call.As<op::ShowScreenImage>()->image1);
    EXPECT_EQ(call.As<op::ShowScreenImage>()->image2, call.As<op::ShowScreenImage>()->image1);
    EXPECT_EQ(call.As<op::ShowScreenImage>()->w, 568);
    EXPECT_EQ(call.As<op::ShowScreenImage>()->h, 320);
  }
  EXPECT_EQ(images, c.screenImages);

  // A lesson that is never completed places its marker again after each reset.
  std::vector<double> radii;
  for (const HostCall& call : run.CallsOf(Operation::SetLocateNavi)) {
    if (radii.empty() || radii.back() != call.As<op::SetLocateNavi>()->radius)
      radii.push_back(call.As<op::SetLocateNavi>()->radius);
    EXPECT_EQ(call.As<op::SetLocateNavi>()->labelEn, "");
    EXPECT_EQ(call.As<op::SetLocateNavi>()->labelJp, "画面の中央に合わせてください");
  }
  EXPECT_EQ(radii, c.naviRadii);
  EXPECT_EQ(run.CallsOf(Operation::RemoveLocateNavi).size(), c.naviRadii.size());

  bool swipe = false;
  for (const HostCall& call : run.CallsOf(Operation::ShowImageTerop)) {
    swipe = swipe || call.As<op::ShowImageTerop>()->image1 == "Tutorial/Swipe_H.pvr";
  }
  EXPECT_EQ(swipe, c.swipeLesson);

  const long phase5 = run.FrameOf(Operation::CallbackPhaseStart, 5);
  EXPECT_EQ(static_cast<int>(run.CallsOf(Operation::ShowMessage, phase5).size()), c.phase5Messages);

  // The friendly fleet arrives for the escort flight and leaves before phase 2.
  const std::vector<HostCall> friends = run.CallsOf(Operation::AddFriendlyShip);
  ASSERT_EQ(friends.size(), 1u);
  EXPECT_EQ(friends[0].As<op::AddFriendlyShip>()->shipId, SHIP_ID_0001);
  EXPECT_EQ(friends[0].As<op::AddFriendlyShip>()->count, 20);
  const std::vector<HostCall> left = run.CallsOf(Operation::KillShip);
  ASSERT_GE(left.size(), 1u);
  EXPECT_EQ(left[0].As<op::KillShip>()->side, SIDE_FLEET_PLAYER);
  EXPECT_EQ(left[0].As<op::KillShip>()->group, SHIP_GROUP_FRIENDLY_01);
  EXPECT_LT(left[0].frame, run.FrameOf(Operation::CallbackPhaseStart, 2));

  EXPECT_EQ(run.FramesOf(Operation::CallbackPhaseStart).size(), 5u);
  EXPECT_EQ(run.FramesOf(Operation::CallbackPhaseFinish).size(), 5u);
  EXPECT_TRUE(run.CallsOf(Operation::SetMissionFailure).empty());
  EXPECT_TRUE(run.CallsOf(Operation::SetDestoryTarget).empty());
  EXPECT_EQ(run.CallsOf(Operation::ShowPhaseScore).size(), 1u);
}

TEST_P(TutorialMode, LocksEverythingAtTheStartAndReleasesLessonByLesson) {
  const ModeCase& c = GetParam();
  TutorialRun run(c.mode);
  run.Start();
  run.RunToEnd();

  std::vector<long long> locked;
  for (const HostCall& call : run.CallsOf(Operation::SetPlayerNoPoermission)) {
    if (call.As<op::SetPlayerNoPoermission>()->flag == TRUE)
      locked.push_back(call.As<op::SetPlayerNoPoermission>()->control);
  }
  const std::vector<long long> atStart = {kPitch, kRoll, kYaw,       kBeam,    kTorpedo, kLockOn,
                                          kBurst, kSp,   kSpeedDown, kSpeedUp, kCamera};
  EXPECT_EQ(locked, atStart);
  EXPECT_LT(run.FrameOf(Operation::SetPlayerNoPoermission),
            run.FrameOf(Operation::SetPlayerControllMode));
  EXPECT_EQ(run.Releases(), c.releases);

  const std::map<long long, bool> end = run.LocksAfter(run.trace.Calls().size());
  for (const long long flag :
       {kPitch, kRoll, kYaw, kSpeedUp, kSpeedDown, kBeam, kTorpedo, kLockOn, kBurst}) {
    EXPECT_FALSE(end.at(flag)) << "control " << flag;
  }
  EXPECT_TRUE(end.at(kSp));
  EXPECT_TRUE(end.at(kCamera));
}

INSTANTIATE_TEST_SUITE_P(Modes, TutorialMode, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TutorialLocks, PitchLessonHasOnlyPitchAndRollLessonStartsWithPitchFree) {
  TutorialRun run(PLAYER_OPERATION_EXPERT);
  run.host.arriveAfter = 0;
  run.Start();
  run.RunToEnd();
  const std::map<long long, bool> pitchLesson =
      run.LocksAfter(run.IndexOf(Operation::SetLocateNavi, 1));
  const std::map<long long, bool> rollLesson =
      run.LocksAfter(run.IndexOf(Operation::SetLocateNavi, 2));
  for (const auto& [flag, isLocked] : pitchLesson) {
    EXPECT_EQ(isLocked, flag != kPitch) << "pitch lesson, control " << flag;
  }
  for (const auto& [flag, isLocked] : rollLesson) {
    EXPECT_EQ(isLocked, flag != kPitch && flag != kRoll) << "roll lesson, control " << flag;
  }
}

// ---- The navi lesson loop (the pitch lesson of expert mode) ----

TEST(TutorialNaviLesson, ReachingTheMarkerDuringAMessageIsNoticedAtTheNextCheck) {
  TutorialRun run(PLAYER_OPERATION_EXPERT);
  run.host.arriveAfter = 100;  // during the 330 frames of the pass-1 message
  run.Start();
  const long placed = run.RunUntil(Operation::SetLocateNavi);
  const long removed = run.RunUntil(Operation::RemoveLocateNavi);
  // The message's wait and the pass's own 10 frames come first.
  EXPECT_EQ(removed, placed + 330 + 10);
  EXPECT_EQ(run.FramesOf(Operation::EndLastPhaseTime), (std::vector<long>{removed}));
  // The pass-1 text, then straight to the closing text after the pass's wait.
  run.RunUntil(Operation::SetLocateNavi);  // the roll lesson's marker
  const std::vector<HostCall> lesson = run.CallsOf(Operation::ShowMessage, placed);
  ASSERT_GE(lesson.size(), 2u);
  EXPECT_EQ(lesson[0].frame, placed);
  EXPECT_EQ(lesson[1].frame, removed + 10);
  EXPECT_TRUE(run.CallsOf(Operation::SetMissionFailure).empty());
}

TEST(TutorialNaviLesson, NeverReachingEndsAtTheFirstCheckAfterTheMinute) {
  TutorialRun run(PLAYER_OPERATION_EXPERT);
  run.Start();
  const long clock = run.RunUntil(Operation::SetLastPhaseTime, 3600);
  const long removed = run.RunUntil(Operation::RemoveLocateNavi);
  // The lesson checks the clock on each pass: the check that ends it is the first at or
  // after the minute.
  const std::vector<long> checks = run.FramesOf(Operation::IsPhaseTimeOver, clock);
  ASSERT_GE(checks.size(), 2u);
  EXPECT_EQ(checks.back(), removed);
  EXPECT_GE(removed, clock + 3600);
  EXPECT_LT(checks[checks.size() - 2], clock + 3600);
  // The same closing text follows as after reaching the marker, and no failure.
  const long closing = run.RunUntil(Operation::ShowMessage);
  EXPECT_EQ(closing, removed + 10);
  EXPECT_TRUE(run.CallsOf(Operation::SetMissionFailure).empty());
}

TEST(TutorialNaviLesson, Pass60ResetsTheShipAndPlacesTheNextMarkerFromTheOriginOnTheSameClock) {
  TutorialRun run(PLAYER_OPERATION_EXPERT);
  run.Start();
  // The ship is somewhere else by the time the pitch marker is placed.
  run.RunUntil(Operation::ResetPlayerPos);
  run.host.ship = {100, 200, 300};
  const long first = run.RunUntil(Operation::SetLocateNavi);
  const std::size_t firstIndex = run.IndexOf(Operation::SetLocateNavi);
  run.host.ship = {-400, 900, -5000};  // flying about, never into the area

  const long reset = run.RunUntil(Operation::ResetPlayerPos);
  // Passes 1 to 3 carry a message each (330 + 10 frames); passes 4 to 59 take 10 frames; pass
  // 60 fades out and resets 10 frames later.
  EXPECT_EQ(reset, first + 3 * 340 + 56 * 10 + 10);
  const long second = run.RunUntil(Operation::SetLocateNavi);
  EXPECT_EQ(second, reset + 5 + 10);

  const std::vector<HostCall> navis = run.CallsOf(Operation::SetLocateNavi);
  ASSERT_EQ(navis.size(), 2u);
  EXPECT_EQ(navis[0].As<op::SetLocateNavi>()->pos, (Position{100, 2200, -7200}));
  EXPECT_EQ(navis[1].As<op::SetLocateNavi>()->pos, (Position{0, 2000, -7500}));
  EXPECT_EQ(navis[1].As<op::SetLocateNavi>()->radius, 2000);

  // The pass-1 text again, and the clock of the lesson goes on.
  const std::vector<HostCall> repeated = run.CallsOf(Operation::ShowMessage, second);
  ASSERT_FALSE(repeated.empty());
  EXPECT_EQ(repeated[0].As<op::ShowMessage>()->textJp,
            run.trace.Calls()[firstIndex + 1].args[2].text);
  const std::vector<HostCall> clocks = run.CallsOf(Operation::SetLastPhaseTime);
  ASSERT_EQ(clocks.size(), 1u);
  const long removed = run.RunUntil(Operation::RemoveLocateNavi);
  EXPECT_GE(removed, clocks[0].frame + 3600);
  EXPECT_LT(removed, clocks[0].frame + 3600 + 340);
  EXPECT_EQ(run.CallsOf(Operation::SetLastPhaseTime, first + 1).size(), 0u);
}

// ---- Touch markers ----

struct Marker {
  const char* what;
  long long slot;
  const char* image;
  double x, y, w, h;
};

// On a screen of 536 x 320 with aspect 1.0, in the order shown in beginner mode.
const Marker kMarkers[] = {
    {"speed-up", 0, "Tutorial/TutoTouch.pvr", 420.8, 140.8, 64, 84},
    {"speed-down", 1, "Tutorial/TutoTouch.pvr", 51.2, 140.8, 64, 84},
    {"swipe", 0, "Tutorial/Swipe_H.pvr", 88.8, 70.4, 358.4, 179.2},
    {"main shot", 0, "Tutorial/TutoTouch.pvr", 236, 64, 64, 84},
    {"burst", 0, "Tutorial/TutoTouch.pvr", 460, 215.2, 64, 84},
    {"burst-down", 1, "Tutorial/TutoTouch.pvr", 4, 215.2, 64, 84},
    {"torpedo", 0, "Tutorial/TutoTouch.pvr", 16, 72.32, 64, 84},
    {"lock-on beam", 0, "Tutorial/TutoTouch.pvr", 448, 72.32, 64, 84},
    {"burst (practice)", 0, "Tutorial/TutoTouch.pvr", 460, 215.2, 64, 84},
    {"burst-down (practice)", 1, "Tutorial/TutoTouch.pvr", 4, 215.2, 64, 84},
};

// A screen twice as large with aspect 2.0 doubles every position and size: a length left
// unscaled would show.
TEST(TutorialMarkers, StandAtTheirControlsAndScaleWithTheScreen) {
  for (const double scale : {1.0, 2.0}) {
    TutorialRun run(PLAYER_OPERATION_BEGINNER);
    run.host.AtFrame(Operation::GetSystemInfo, 0, 536 * scale, SYSTEM_INFO_SCREEN_W)
        .AtFrame(Operation::GetSystemInfo, 0, 320 * scale, SYSTEM_INFO_SCREEN_H)
        .AtFrame(Operation::GetSystemInfo, 0, scale, SYSTEM_INFO_SCREEN_ASPECT);
    run.Start();
    run.RunToEnd();
    const std::vector<HostCall> shown = run.CallsOf(Operation::ShowImageTerop);
    ASSERT_EQ(shown.size(), std::size(kMarkers)) << "scale " << scale;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const Marker& m = kMarkers[i];
      const std::vector<CallValue>& a = shown[i].args;
      SCOPED_TRACE(std::string(m.what) + " at scale " + std::to_string(scale));
      EXPECT_EQ(a[0].integer, m.slot);
      EXPECT_EQ(a[1].text, m.image);
      EXPECT_EQ(a[2].text, m.image);
      EXPECT_NEAR(a[3].real, m.x * scale, 1e-9);
      EXPECT_NEAR(a[4].real, m.y * scale, 1e-9);
      EXPECT_NEAR(a[5].real, m.w * scale, 1e-9);
      EXPECT_NEAR(a[6].real, m.h * scale, 1e-9);
      EXPECT_EQ(a[7].integer, IMAGE_TEROP_FADE);
      EXPECT_EQ(a[8].integer, IMAGE_TEROP_EFFECT_BLINK_ADD);
      EXPECT_EQ(a[9].integer, INVALID);
    }
    // Each marker is hidden before its slot is used again, and none is left at the end.
    std::map<long long, bool> showing;
    for (const HostCall& call : run.trace.Calls()) {
      if (call.Is(Operation::ShowImageTerop)) {
        EXPECT_FALSE(showing[call.As<op::ShowImageTerop>()->slot])
            << "slot shown twice at " << call.frame;
        showing[call.As<op::ShowImageTerop>()->slot] = true;
      } else if (call.Is(Operation::HideImageTerop)) {
        showing[call.As<op::HideImageTerop>()->slot] = false;
      }
    }
    for (const auto& [slot, on] : showing)
      EXPECT_FALSE(on) << "slot " << slot << " left shown";
  }
}

// ---- The practice fleet and the kill waits ----

TEST(TutorialPracticeFleet, TwentyFourShipsInOneGroupAroundThePlayerSlowingTo3Then1) {
  TutorialRun run(PLAYER_OPERATION_TOUCH);
  run.Start();
  run.RunUntil(Operation::ResetPlayerPos);  // phase 2 opens with the faded reset
  run.host.ship = {50, -60, -700};
  run.RunToEnd();
  const std::vector<HostCall> added = run.CallsOf(Operation::AddEnemyShip);
  ASSERT_EQ(added.size(), 2u);
  EXPECT_EQ(added[0].As<op::AddEnemyShip>()->shipId, SHIP_ID_1001);
  EXPECT_EQ(added[1].As<op::AddEnemyShip>()->shipId, SHIP_ID_1041);
  for (const HostCall& call : added) {
    EXPECT_EQ(call.As<op::AddEnemyShip>()->count, 12);
    EXPECT_EQ(call.As<op::AddEnemyShip>()->pos, (Position{50, -60, -700}));
    EXPECT_EQ(call.As<op::AddEnemyShip>()->radius, 3000);
    EXPECT_EQ(call.As<op::AddEnemyShip>()->group, SHIP_GROUP_01);
    EXPECT_EQ(call.As<op::AddEnemyShip>()->arrival, SHIP_ADD_WARP_OUT);
  }
  std::vector<double> speeds;
  for (const HostCall& call : run.CallsOf(Operation::SetShipSpeed)) {
    if (call.As<op::SetShipSpeed>()->side == SIDE_FLEET_ENEMY)
      speeds.push_back(call.As<op::SetShipSpeed>()->speed);
  }
  EXPECT_EQ(speeds, (std::vector<double>{7.0, 3.0, 1.0}));
  for (const HostCall& call : run.CallsOf(Operation::SetShipArea)) {
    if (call.As<op::SetShipArea>()->side != SIDE_FLEET_ENEMY) continue;
    EXPECT_EQ(call.As<op::SetShipArea>()->pos, (Position{50, -60, -700}));
    EXPECT_EQ(call.As<op::SetShipArea>()->radius1, 3000);
  }
}

TEST(TutorialFirstKill, CountsOnlyLossesAfterItsSnapshot) {
  TutorialRun run(PLAYER_OPERATION_TOUCH);
  run.Start();
  run.RunUntilRelease(kLockOn);
  run.host.enemies -= 3;  // lost to torpedoes during the lessons
  const long clock = run.RunUntil(Operation::SetLastPhaseTime, 1800);
  // Well after the loop has begun, the fleet still has its 21 ships: the wait goes on.
  run.RunTo(clock + 900);
  EXPECT_TRUE(run.CallsOf(Operation::EndLastPhaseTime, clock).empty());
  run.host.enemies -= 1;
  const long killed = clock + 900;
  const long ended = run.RunUntil(Operation::EndLastPhaseTime);
  EXPECT_GT(ended, killed);
  EXPECT_LE(ended, killed + 30);  // the loop checks every 30 frames
  EXPECT_EQ(run.CallsOf(Operation::GetGameSceneWorkDataOf, clock).front().result->integer, 21);
}

TEST(TutorialFirstKill, WithoutAKillEndsOnItsClockWithTheLockOnRemindersBetween) {
  TutorialRun run(PLAYER_OPERATION_TOUCH);
  run.Start();
  run.RunUntilRelease(kLockOn);
  const std::size_t lessonStart = run.Cursor();
  const long clock = run.RunUntil(Operation::SetLastPhaseTime, 1800);
  const long ended = run.RunUntil(Operation::EndLastPhaseTime);
  EXPECT_GE(ended, clock + 1800);
  EXPECT_LT(ended, clock + 1800 + 30);

  // The lesson's texts, then the kill order, then reminders of the first two lock-on steps,
  // 600 frames apart, with no wait of their own.
  std::vector<HostCall> lesson;
  for (std::size_t i = lessonStart; i < run.trace.Calls().size(); ++i) {
    if (run.trace.Calls()[i].Is(Operation::ShowMessage)) lesson.push_back(run.trace.Calls()[i]);
  }
  ASSERT_EQ(lesson.size(), 1u + 4u + 1u + 2u);
  const long loop = lesson[5].frame + 330;
  EXPECT_EQ(lesson[6].frame, loop + 600);
  EXPECT_EQ(lesson[7].frame, loop + 1200);
  EXPECT_EQ(lesson[6].As<op::ShowMessage>()->textJp, lesson[0].As<op::ShowMessage>()->textJp);
  EXPECT_EQ(lesson[7].As<op::ShowMessage>()->textJp, lesson[1].As<op::ShowMessage>()->textJp);
  EXPECT_EQ(run.CallsOf(Operation::SetWait, lesson[6].frame).front().As<op::SetWait>()->frames, 30);
}

struct PracticeCase {
  const char* name;
  int lostBefore;  // between the first kill and the practice's count
  int lostAfter;   // during the practice's advice, after its count
  bool endsOnClock;
};

class TutorialPractice : public ::testing::TestWithParam<PracticeCase> {};

TEST_P(TutorialPractice, EndsOnFiveLossesOrItsClockThenWithdrawsAndClears) {
  const PracticeCase& c = GetParam();
  TutorialRun run(PLAYER_OPERATION_TOUCH);
  run.Start();
  run.RunUntil(Operation::SetLastPhaseTime, 1800);
  run.RunUntil(Operation::EndLastPhaseTime);  // no kill: the first-kill wait runs out
  run.host.enemies -= c.lostBefore;
  const long clock = run.RunUntil(Operation::SetLastPhaseTime, 3600);
  run.host.enemies -= c.lostAfter;

  const long hidden = run.RunUntil([](const HostCall& call) {
    return call.Is(Operation::HideImageTerop) && call.As<op::HideImageTerop>()->slot == 1;
  });
  const long ended = run.RunUntil(Operation::EndLastPhaseTime);
  if (c.endsOnClock) {
    EXPECT_GE(ended, clock + 3600);
    EXPECT_LT(ended, clock + 3600 + 10);
  } else {
    EXPECT_EQ(ended, hidden);  // the first check of the kill wait
  }

  run.RunToEnd();
  const std::vector<HostCall> withdrawal = run.CallsOf(Operation::KillShip, ended);
  ASSERT_EQ(withdrawal.size(), 1u);
  EXPECT_EQ(withdrawal[0].frame, ended);
  EXPECT_EQ(withdrawal[0].As<op::KillShip>()->side, SIDE_FLEET_ENEMY);
  EXPECT_EQ(withdrawal[0].As<op::KillShip>()->group, SHIP_GROUP_01);
  EXPECT_EQ(withdrawal[0].As<op::KillShip>()->removal, SHIP_KILL_WARP_IN);
  const std::vector<HostCall> stock = run.CallsOf(Operation::ShowMessageType, ended);
  ASSERT_EQ(stock.size(), 1u);
  EXPECT_EQ(stock[0].frame, ended + 60);
  EXPECT_EQ(stock[0].As<op::ShowMessageType>()->message, MESSAGE_TYPE_ENEMY_WITHDRAWS);
  const std::vector<HostCall> clear = run.CallsOf(Operation::ShowMessage, ended);
  ASSERT_EQ(clear.size(), 1u);
  EXPECT_EQ(clear[0].frame, ended + 60 + 330 + 180);
  EXPECT_EQ(run.FramesOf(Operation::ShowPhaseScore), (std::vector<long>{clear[0].frame + 330}));
  EXPECT_EQ(run.FramesOf(Operation::CallbackPhaseFinish, ended).size(), 1u);
  EXPECT_TRUE(run.CallsOf(Operation::SetMissionFailure).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TutorialPractice,
    ::testing::Values(PracticeCase{"FiveLostDuringTheAdvice", 0, 5, false},
                      PracticeCase{"FourLostEndsOnTheClock", 0, 4, true},
                      PracticeCase{"LossesBeforeTheCountDoNotCount", 6, 4, true},
                      PracticeCase{"AllOfASmallFleetLostRunsOnToTheClock", 20, 4, true}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty field is no crash and no wrong outcome: the first-kill wait runs out its half minute
// with the lock-on reminders, and the practice wait its minute, as without kills.
TEST(TutorialFirstKill, AnEmptyFieldRunsBothWaitsOutOnTheirClocks) {
  TutorialRun run(PLAYER_OPERATION_TOUCH);
  run.Start();
  run.RunUntilRelease(kLockOn);
  run.host.enemies = 0;
  const long clock = run.RunUntil(Operation::SetLastPhaseTime, 1800);
  const long ended = run.RunUntil(Operation::EndLastPhaseTime);
  EXPECT_GE(ended, clock + 1800);
  EXPECT_LT(ended, clock + 1800 + 30);
  EXPECT_EQ(run.CallsOf(Operation::ShowMessage, clock).size(),
            1u + 2u);  // the order and two reminders

  const long practice = run.RunUntil(Operation::SetLastPhaseTime, 3600);
  const long practiceEnded = run.RunUntil(Operation::EndLastPhaseTime);
  EXPECT_GE(practiceEnded, practice + 3600);
  EXPECT_LT(practiceEnded, practice + 3600 + 10);
  run.RunToEnd();
  EXPECT_EQ(run.FramesOf(Operation::ShowPhaseScore).size(), 1u);
  EXPECT_TRUE(run.CallsOf(Operation::SetMissionFailure).empty());
}

// ---- The end of the mission from outside ----

TEST(TutorialEnd, EndedDuringALessonMakesNoFurtherCallButCompletion) {
  TutorialRun run(PLAYER_OPERATION_EXPERT);
  run.Start();
  const long placed = run.RunUntil(Operation::SetLocateNavi);
  run.host.AtFrame(Operation::IsEnd, placed + 1585, TRUE);  // inside pass 60's fade
  run.RunTo(placed + 1800);
  // The script goes on to its next wait, which sees the end and stops it.
  std::size_t seen = 0;
  while (seen < run.trace.Calls().size()) {
    const HostCall& call = run.trace.Calls()[seen++];
    if (call.Is(Operation::IsEnd) && call.result->integer == TRUE) break;
  }
  ASSERT_LT(seen, run.trace.Calls().size());
  EXPECT_EQ(run.trace.Calls()[seen - 1].frame, placed + 1590);
  for (; seen < run.trace.Calls().size(); ++seen) {
    const HostCall& call = run.trace.Calls()[seen];
    EXPECT_TRUE(call.Is(Operation::IsEnd) || call.Is(Operation::CallbackMissionCompete))
        << call.Name() << " at " << call.frame;
  }
  EXPECT_FALSE(run.CallsOf(Operation::CallbackMissionCompete).empty());
}

}  // namespace
}  // namespace sortie::testing
