// Chapter 1, MISSION 1-1 to 1-7 (Mission0003 to Mission0009), loaded from the module tree and
// played against a scripted host: their outcomes, their lessons by control mode, the moments
// at which they place and mark enemies, wake them and let them fire.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Resoruces/Script/CommonFunction.h"
#include "Resoruces/Script/ModuleTree.h"
#include "scripted_host.h"

namespace sortie::testing {
namespace {

// The scripted host with ship positions, and an engine that ends the mission a set number of
// frames after the mission first reports failure (INVALID: never).
class ChapterHost : public ScriptedHost {
 public:
  // Keeps a reference to the caller's frame counter, not a copy, so `SetMissionFailure` and
  // `IsEnd` see the current frame. The counter has to outlive the host.
  explicit ChapterHost(const long& frame) : ScriptedHost(frame), frame_(frame) {}

  void SetPosition(int key, Position pos) { positions_[key] = pos; }
  void EndAfterFailure(long frames) { endDelay_ = frames; }

  using ScriptedHost::GetGameSceneWorkData;
  // A position set by the test wins over the script; its x is also given as the plain number. Keys
  // without one fall through to ScriptedHost. The using-declaration above is needed because this
  // override would otherwise hide the base's other overloads.
  WorkData GetGameSceneWorkData(int key) override {
    const auto found = positions_.find(key);
    if (found != positions_.end()) return {found->second.x, found->second};
    return ScriptedHost::GetGameSceneWorkData(key);
  }
  // Only the first report counts. The target wait can report failure over and over, and if each
  // one moved `failedAt_` the end would keep sliding away.
  void SetMissionFailure(int) override {
    if (failedAt_ < 0) failedAt_ = frame_;
  }
  // With a failure first reported at frame 500 and a delay of 60, this answers TRUE from frame 560
  // on. A delay of 0, the default, ends the mission at the next poll, even within the same frame;
  // a negative one switches the rule off and leaves the answer to the script.
  int IsEnd() override {
    if (failedAt_ >= 0 && endDelay_ >= 0 && frame_ >= failedAt_ + endDelay_) return TRUE;
    return ScriptedHost::IsEnd();
  }

 private:
  const long& frame_;
  std::map<int, Position> positions_;
  long endDelay_ = 0;
  long failedAt_ = -1;
};

// A screen on which every marker position differs from the plain 536 x 320 one.
constexpr double kScreenW = 1136;
constexpr double kScreenH = 640;
// Marker sizes and offsets scale with this: a 64 x 84 marker is expected as 128 x 168. An aspect
// of 1 would hide a missing multiplication.
constexpr double kAspect = 2;

// One mission of the tree under test, frame by frame.
class MissionRun {
 public:
  // Scripts the control mode and the screen from frame 0 on, before the module is loaded, so that
  // the mission finds them whenever it asks. Tests add their own answers to `host` afterwards and
  // then call `Start` or `PlayToEnd`.
  explicit MissionRun(std::string_view name, int mode = PLAYER_OPERATION_TOUCH, bool debug = false)
      : host(frame_), trace(host, frame_) {
    host.WorkAtFrame(PLAYER_OPERATION_MODE_TYPE, 0, mode);
    host.AtFrame(Operation::GetSystemInfo, 0, kScreenW, SYSTEM_INFO_SCREEN_W)
        .AtFrame(Operation::GetSystemInfo, 0, kScreenH, SYSTEM_INFO_SCREEN_H)
        .AtFrame(Operation::GetSystemInfo, 0, kAspect, SYSTEM_INFO_SCREEN_ASPECT);
    std::string error;
    const MissionModuleEntry* entry = FindModule(MissionModules(), name, error);
    // An entry can exist without a loader; it is refused here just like an unknown name.
    if (entry == nullptr || entry->load == nullptr) {
      throw std::runtime_error("no playable module " + std::string(name) + ": " + error);
    }
    // The module talks to `trace`, which wraps `host`: each call is recorded on its way to the
    // scripted answer.
    module_ = entry->load(trace);
    // Debug has to be set before the script starts, since it changes how many ships a mission
    // places. The cast to a reference throws if the module is not built on CommonFunction, so a
    // debug case cannot quietly run without debug.
    if (debug) dynamic_cast<script::CommonFunction&>(*module_).DebugOn();
    driver_ = std::make_unique<MissionDriver>(*module_);
  }

  void Start() { driver_->Start(); }
  // Plays up to and including frame `last`, and does nothing if the driver is already there.
  // `frame_` is moved on before the step, because host and trace read it during the step: scripted
  // answers and recorded frames must belong to the frame being played.
  void RunTo(long last) {
    while (driver_->Frame() < last) {
      frame_ = driver_->Frame() + 1;
      driver_->Step();
    }
  }
  // Plays until the script has ended and reports its completion, within `budget` frames.
  bool PlayToEnd(long budget = 60L * 60 * 20) {
    Start();
    while (driver_->Frame() < budget) {
      // One frame at a time, because the report is recognised as the last recorded call and the
      // run should stop on the frame that made it.
      RunTo(driver_->Frame() + 1);
      if (driver_->State() == ScriptThread::State::Faulted) return false;
      if (!Calls().empty() && Calls().back().Is(Operation::CallbackMissionCompete)) return true;
    }
    return false;
  }

  const std::vector<HostCall>& Calls() const { return trace.Calls(); }
  std::vector<HostCall> CallsOf(Operation op) const {
    std::vector<HostCall> found;
    for (const HostCall& call : Calls()) {
      if (call.Is(op)) found.push_back(call);
    }
    return found;
  }
  std::vector<long> FramesOf(Operation op) const {
    std::vector<long> frames;
    for (const HostCall& call : Calls()) {
      if (call.Is(op)) frames.push_back(call.frame);
    }
    return frames;
  }
  // The calls of `View`'s operation whose parameter `field` is `value`.
  template <class View>
  std::vector<HostCall> CallsWith(int View::*field, long long value) const {
    // As in the outcome tests, a call of another operation gives an empty view and is skipped
    // before its field is read.
    std::vector<HostCall> found;
    for (const HostCall& call : Calls()) {
      if (const auto view = call.As<View>(); view && (*view).*field == value) {
        found.push_back(call);
      }
    }
    return found;
  }
  long FirstFrameOf(Operation op) const {
    const auto frames = FramesOf(op);
    return frames.empty() ? -1 : frames.front();
  }
  ScriptThread::State State() const { return driver_->State(); }

 private:
  // Declared ahead of `host` and `trace`, which are built on a reference to it. Members are
  // initialised in order of declaration, which is why the private and public sections alternate
  // here; keep that order.
  long frame_ = 0;

 public:
  // Public so that tests can script answers and end delays directly.
  ChapterHost host;
  TracingHost trace;

 private:
  // Declared after `trace` and before the driver that runs it. Destruction goes in reverse, so the
  // driver goes first, then the module, and the host they call into is still alive.
  std::unique_ptr<MissionModule> module_;
  std::unique_ptr<MissionDriver> driver_;
};

std::vector<long> FramesOfCalls(const std::vector<HostCall>& calls) {
  std::vector<long> frames;
  for (const HostCall& call : calls)
    frames.push_back(call.frame);
  return frames;
}

// After the script saw the end it makes no call but the completion report.
void ExpectNothingAfterTheEnd(const MissionRun& run) {
  // The flag is set after the check in the loop below, so the IsEnd call that first answers TRUE
  // is itself exempt, while a second poll after it would fail. The final expectation keeps a run
  // that never saw the end from passing for want of calls to check.
  bool ended = false;
  for (const HostCall& call : run.Calls()) {
    if (ended) {
      EXPECT_EQ(call.code, Operation::CallbackMissionCompete) << "at frame " << call.frame;
    }
    if (call.Is(Operation::IsEnd) && call.result->integer == TRUE) ended = true;
  }
  EXPECT_TRUE(ended);
}

// ---------------------------------------------------------------------------------------------
// Every mission of the chapter, in every control mode: cleared, and out of time.

struct ChapterMission {
  const char* name;
  // Phases and battles differ: Mission0003 has two phases but fights in one, while Mission0006
  // fights in both. A cleared run is expected to finish every phase but to show one score per
  // battle.
  int phases;
  int battles;  // each ends with the target-complete telop and a score
};
constexpr ChapterMission kChapter[] = {
    {"Mission0003", 2, 1}, {"Mission0004", 1, 1}, {"Mission0005", 1, 1}, {"Mission0006", 2, 2},
    {"Mission0007", 1, 1}, {"Mission0008", 1, 1}, {"Mission0009", 1, 1},
};
constexpr int kModes[] = {PLAYER_OPERATION_TOUCH, PLAYER_OPERATION_BEGINNER,
                          PLAYER_OPERATION_EXPERT};

class ChapterOutcome
    : public ::testing::TestWithParam<std::tuple<ChapterMission, int /* operation mode */>> {};

TEST_P(ChapterOutcome, TargetsDestroyedCompletesWithAScorePerBattle) {
  const auto [mission, mode] = GetParam();
  MissionRun run(mission.name, mode);
  // The start hold lasts from frame 0 to 120, and the targets count as destroyed from the outset,
  // so a target wait clears on its first poll and the run stays short.
  run.host.AtFrame(Operation::IsMissionStartWaiting, 0, TRUE)
      .AtFrame(Operation::IsMissionStartWaiting, 120, FALSE)
      .AtFrame(Operation::IsAllTargetDestory, 0, TRUE);
  ASSERT_TRUE(run.PlayToEnd());
  EXPECT_EQ(run.CallsOf(Operation::ShowPhaseScore).size(),
            static_cast<std::size_t>(mission.battles));
  EXPECT_EQ(run.CallsWith(&op::ShowTerop::caption, TEROP_TYPE_TARGET_KILL_COMPLETE).size(),
            static_cast<std::size_t>(mission.battles));
  EXPECT_TRUE(run.CallsOf(Operation::SetMissionFailure).empty());
  EXPECT_TRUE(run.CallsWith(&op::ShowTerop::caption, TEROP_TYPE_TIME_OVER).empty());
  EXPECT_EQ(run.CallsOf(Operation::CallbackPhaseFinish).size(),
            static_cast<std::size_t>(mission.phases));
}

TEST_P(ChapterOutcome, TimeOverFailsAfterItsTelopWithNoCompletionAndNoScore) {
  const auto [mission, mode] = GetParam();
  MissionRun run(mission.name, mode);
  run.host.AtFrame(Operation::IsPhaseTimeOver, 0, TRUE);
  // The engine ends the mission 60 frames after the failure. Without some such end the wait would
  // go on reporting time over and `PlayToEnd` would run out its budget.
  run.host.EndAfterFailure(60);
  ASSERT_TRUE(run.PlayToEnd());
  const auto timeOver = run.CallsWith(&op::ShowTerop::caption, TEROP_TYPE_TIME_OVER);
  const auto failures = run.CallsOf(Operation::SetMissionFailure);
  ASSERT_FALSE(timeOver.empty());
  ASSERT_FALSE(failures.empty());
  // Only the first of each is compared: the wait polls again while the engine's end is pending, so
  // more telops and failures may follow.
  EXPECT_EQ(failures.front().frame, timeOver.front().frame + 270);
  EXPECT_TRUE(run.CallsWith(&op::ShowMessageType::message, MESSAGE_TYPE_MISSION_COMPLETE).empty());
  EXPECT_TRUE(run.CallsWith(&op::ShowMessageType::message, MESSAGE_TYPE_ENEMY_WITHDRAWS).empty());
  EXPECT_TRUE(run.CallsOf(Operation::ShowPhaseScore).empty());
  EXPECT_TRUE(run.CallsWith(&op::ShowTerop::caption, TEROP_TYPE_TARGET_KILL_COMPLETE).empty());
  // The failure path must stop dead: once IsEnd has answered TRUE, a stray message or score would
  // be caught here.
  ExpectNothingAfterTheEnd(run);
}

INSTANTIATE_TEST_SUITE_P(Chapter1, ChapterOutcome,
                         ::testing::Combine(::testing::ValuesIn(kChapter),
                                            ::testing::ValuesIn(kModes)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_mode" +
                                  std::to_string(std::get<1>(info.param));
                         });

// ---------------------------------------------------------------------------------------------
// MISSION 1-1: the lessons by control mode, against the clock of phase 2.

struct Marker {
  int slot;
  double x;
  double y;
};

// Checks the properties that markers share as it collects them, and returns slot and position in
// the order shown, for `ExpectMarkers` to compare with a case's list.
std::vector<Marker> MarkersShown(const MissionRun& run) {
  std::vector<Marker> markers;
  for (const HostCall& call : run.CallsOf(Operation::ShowImageTerop)) {
    EXPECT_EQ(call.As<op::ShowImageTerop>()->image1, "Tutorial/TutoTouch.pvr");
    EXPECT_DOUBLE_EQ(call.As<op::ShowImageTerop>()->w, 64 * kAspect);
    EXPECT_DOUBLE_EQ(call.As<op::ShowImageTerop>()->h, 84 * kAspect);
    EXPECT_EQ(call.As<op::ShowImageTerop>()->effect, IMAGE_TEROP_EFFECT_BLINK_ADD);
    EXPECT_EQ(call.As<op::ShowImageTerop>()->frames, INVALID);
    markers.push_back({static_cast<int>(call.As<op::ShowImageTerop>()->slot),
                       call.As<op::ShowImageTerop>()->x, call.As<op::ShowImageTerop>()->y});
  }
  return markers;
}

void ExpectMarkers(const std::vector<Marker>& shown, const std::vector<Marker>& expected) {
  // A size mismatch must stop the loop below from reading past the shorter list. ASSERT leaves
  // only this helper; the calling test goes on.
  ASSERT_EQ(shown.size(), expected.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i].slot, expected[i].slot) << "marker " << i;
    EXPECT_DOUBLE_EQ(shown[i].x, expected[i].x) << "marker " << i;
    EXPECT_DOUBLE_EQ(shown[i].y, expected[i].y) << "marker " << i;
  }
}

struct FirstLessonCase {
  int mode;
  std::string_view steeringWord;  // what the steering text speaks of
  bool tiltImage;
  // Positions are written as the screen's edge less an offset, so that the offset stays readable:
  // 640 - 448 is y = 192.
  std::vector<Marker> markers;  // with a = 2 on a 1136 x 640 screen
  long lessonFrames;            // from the task's start to the target wait
};

class FirstMissionLessons : public ::testing::TestWithParam<FirstLessonCase> {};

// Plays the whole mission with the targets already gone, then measures the lessons backwards from
// the one poll that notices it. An early clear must not cut a lesson short, so the poll's frame
// gives the full length of the lessons.
TEST_P(FirstMissionLessons, FollowTheControlModeAndCountAgainstThePhaseClock) {
  const FirstLessonCase& c = GetParam();
  MissionRun run("Mission0003", c.mode);
  // The targets are gone before the lessons end: the wait notices them at its first pass.
  run.host.AtFrame(Operation::IsAllTargetDestory, 0, TRUE);
  ASSERT_TRUE(run.PlayToEnd());

  ExpectMarkers(MarkersShown(run), c.markers);
  EXPECT_EQ(run.CallsOf(Operation::ShowScreenImage).size(), c.tiltImage ? 1u : 0u);

  // Phase 2 opens with the steering text; the clock starts with the phase.
  const long phase2 = run.FramesOf(Operation::CallbackPhaseStart).at(1);
  const auto clock = run.CallsOf(Operation::SetLastPhaseTime);
  ASSERT_EQ(clock.size(), 1u);
  EXPECT_EQ(clock[0].frame, phase2);
  // 16200 frames are 270 seconds, or four and a half minutes. The lessons use up part of it: 3246
  // frames in touch mode leave 12954 at the first poll.
  EXPECT_EQ(clock[0].As<op::SetLastPhaseTime>()->frames, 16200);
  std::vector<HostCall> lessons;
  for (const HostCall& call : run.CallsOf(Operation::ShowMessage)) {
    // Messages of phase 1 are dropped, which leaves the lessons in their playing order with the
    // steering text first.
    if (call.frame > phase2) lessons.push_back(call);
  }
  ASSERT_EQ(lessons.size(), 6u);  // steering, enemy, arrows, main shot twice, energy bomb
  EXPECT_NE(lessons[0].args[2].text.find(c.steeringWord), std::string::npos)
      << lessons[0].args[2].text;

  // Every lesson plays; the wait's first pass sees the clear at once.
  const auto passes = run.FramesOf(Operation::IsAllTargetDestory);
  ASSERT_EQ(passes.size(), 1u);
  // In touch mode this is `phase2` + 6 + 3240, and in the two tilt modes `phase2` + 6 + 3360. The
  // clear telop must come on that same frame.
  EXPECT_EQ(passes[0], phase2 + 6 + c.lessonFrames);
  EXPECT_EQ(run.CallsWith(&op::ShowTerop::caption, TEROP_TYPE_TARGET_KILL_COMPLETE).at(0).frame,
            passes[0]);
  // Counted from the other side as well: the last message keeps its 330 frames and 300 more
  // follow, so the poll comes 630 frames after that message began.
  EXPECT_EQ(passes[0], lessons.back().frame + 330 + 300);  // the energy bomb lesson is whole
}

// The one marker that all three modes share. The others sit where the mode has its buttons, so
// touch shows three markers and the tilt modes two, along with the tilt image.
const Marker kMainShot{0, 568 - 84, 320 - 84};
INSTANTIATE_TEST_SUITE_P(
    Modes, FirstMissionLessons,
    ::testing::Values(
        FirstLessonCase{PLAYER_OPERATION_TOUCH,
                        "スティック",
                        false,
                        {{0, 192, 640 - 448}, kMainShot, {0, 1136 - 200, 640 - 396}},
                        3240},
        FirstLessonCase{
            PLAYER_OPERATION_BEGINNER, "傾け", true, {kMainShot, {0, 72, 640 - 420}}, 3360},
        FirstLessonCase{
            PLAYER_OPERATION_EXPERT, "傾け", true, {kMainShot, {0, 72, 640 - 420}}, 3360}),
    [](const auto& info) { return "mode" + std::to_string(info.param.mode); });

// Puts the player off the origin on all three axes, so that a wave placed at a fixed point, or one
// that ignored an axis, would be noticed. Debug mode must leave this wave at three ships, unlike
// the waves of the next two missions.
TEST(FirstMission, WaveComesAheadOfThePlayerWhereverItIsWithThreeShipsEvenInDebug) {
  for (const bool debug : {false, true}) {
    MissionRun run("Mission0003", PLAYER_OPERATION_TOUCH, debug);
    const Position player{300, -200, -1000};
    run.host.SetPosition(PLAYER_SHIP_POS, player);
    run.host.AtFrame(Operation::IsAllTargetDestory, 0, TRUE);
    ASSERT_TRUE(run.PlayToEnd());
    const auto wave = run.CallsOf(Operation::AddEnemyShip);
    ASSERT_EQ(wave.size(), 1u);
    EXPECT_EQ(wave[0].As<op::AddEnemyShip>()->shipId, SHIP_ID_1005);
    EXPECT_EQ(wave[0].As<op::AddEnemyShip>()->count, 3) << "debug " << debug;
    // The wave keeps the player's x and y and stands 2000 further along negative z: -1000 - 2000 =
    // -3000.
    EXPECT_EQ(wave[0].As<op::AddEnemyShip>()->pos, (Position{300, -200, -3000}));
    EXPECT_EQ(wave[0].As<op::AddEnemyShip>()->group, SHIP_GROUP_TARGET_01);
    EXPECT_EQ(wave[0].As<op::AddEnemyShip>()->arrival, SHIP_ADD_WARP_OUT);
    const auto enemyArea = run.CallsWith(&op::SetShipArea::side, SIDE_FLEET_ENEMY);
    ASSERT_EQ(enemyArea.size(), 1u);
    // Both areas are centred on the player too, so the wave, 2000 away, arrives right at the edge
    // of the enemy's 2000 radius.
    EXPECT_EQ(enemyArea[0].As<op::SetShipArea>()->pos, player);
    EXPECT_DOUBLE_EQ(enemyArea[0].As<op::SetShipArea>()->radius1, 2000);
    EXPECT_DOUBLE_EQ(enemyArea[0].As<op::SetShipArea>()->radius2, 600);
    const auto fleetArea = run.CallsWith(&op::SetShipArea::side, SIDE_FLEET_PLAYER);
    ASSERT_EQ(fleetArea.size(), 1u);
    EXPECT_EQ(fleetArea[0].As<op::SetShipArea>()->pos, player);
    EXPECT_DOUBLE_EQ(fleetArea[0].As<op::SetShipArea>()->radius1, 3000);
  }
}

// Follows the control from the setup on: disabled, then automatic, disabled again, and enabled
// only once phase 2 has begun. The count of three also rules out a stray switch in between.
TEST(FirstMission, PlayerSteersOnlyFromPhaseTwo) {
  MissionRun run("Mission0003");
  run.host.AtFrame(Operation::IsAllTargetDestory, 0, TRUE);
  ASSERT_TRUE(run.PlayToEnd());
  EXPECT_EQ(run.CallsOf(Operation::SetupPlayer).at(0).As<op::SetupPlayer>()->control,
            PLAYER_CONTROLL_DISABLE);
  const auto modes = run.CallsOf(Operation::SetPlayerControllMode);
  ASSERT_EQ(modes.size(), 3u);
  EXPECT_EQ(modes[0].As<op::SetPlayerControllMode>()->control, PLAYER_CONTROLL_AUTO);
  EXPECT_EQ(modes[1].As<op::SetPlayerControllMode>()->control, PLAYER_CONTROLL_DISABLE);
  EXPECT_EQ(modes[2].As<op::SetPlayerControllMode>()->control, PLAYER_CONTROLL_ENABLE);
  EXPECT_GT(modes[2].frame, run.FramesOf(Operation::CallbackPhaseStart).at(1));
  // The module starts the home-position setting and waits for it before phase 2.
  EXPECT_LT(run.FirstFrameOf(Operation::StartHomePositionSetting),
            run.FramesOf(Operation::CallbackPhaseStart)[1]);
}

// ---------------------------------------------------------------------------------------------
// MISSIONS 1-2 and 1-3: the wave before or after the host's start hold, and debug counts.

struct SecondWaveCase {
  const char* name;
  bool debug;
  // Both groups of a wave are placed on the same frame, so one number covers them.
  long placedAfterHold;  // frames after the start hold ends; INVALID: before the hold
  int targets;
  int escorts;
};

class SecondWaves : public ::testing::TestWithParam<SecondWaveCase> {};

// Holds the start until frame 300 and compares the placements with the polls of that hold.
// Mission0004 places its wave 1353 frames after the hold, while Mission0005 has it in place before
// the first poll.
TEST_P(SecondWaves, PlaceTheirWaveAsTheirLessonsNeedIt) {
  const SecondWaveCase& c = GetParam();
  MissionRun run(c.name, PLAYER_OPERATION_TOUCH, c.debug);
  run.host.AtFrame(Operation::IsMissionStartWaiting, 0, TRUE)
      .AtFrame(Operation::IsMissionStartWaiting, 300, FALSE)
      .AtFrame(Operation::IsAllTargetDestory, 0, TRUE);
  ASSERT_TRUE(run.PlayToEnd());

  const auto waits = run.FramesOf(Operation::IsMissionStartWaiting);
  const long holdEnd = waits.back();  // the poll that found the hold over
  const auto placed = run.CallsOf(Operation::AddEnemyShip);
  ASSERT_EQ(placed.size(), 2u);
  for (const HostCall& call : placed) {
    if (c.placedAfterHold == INVALID) {
      EXPECT_LT(call.frame, waits.front());
    } else {
      EXPECT_EQ(call.frame, holdEnd + c.placedAfterHold);
    }
    EXPECT_EQ(call.As<op::AddEnemyShip>()->shipId, SHIP_ID_1005);
    EXPECT_EQ(call.As<op::AddEnemyShip>()->arrival, SHIP_ADD_NORMAL);
  }
  EXPECT_EQ(placed[0].As<op::AddEnemyShip>()->group, SHIP_GROUP_TARGET_01);
  // Debug thins both groups: 3 targets and 2 escorts become 1 and 1 in Mission0004, and 3 and 5
  // become 1 and 2 in Mission0005.
  EXPECT_EQ(placed[0].As<op::AddEnemyShip>()->count, c.targets);
  EXPECT_EQ(placed[1].As<op::AddEnemyShip>()->group, SHIP_GROUP_01);
  EXPECT_EQ(placed[1].As<op::AddEnemyShip>()->count, c.escorts);
  // These two missions close without the mission-complete message even when cleared; its absence
  // is not a sign of failure.
  EXPECT_TRUE(run.CallsWith(&op::ShowMessageType::message, MESSAGE_TYPE_MISSION_COMPLETE).empty());
}

INSTANTIATE_TEST_SUITE_P(Missions, SecondWaves,
                         ::testing::Values(SecondWaveCase{"Mission0004", false, 1353, 3, 2},
                                           SecondWaveCase{"Mission0004", true, 1353, 1, 1},
                                           SecondWaveCase{"Mission0005", false, INVALID, 3, 5},
                                           SecondWaveCase{"Mission0005", true, INVALID, 1, 2}),
                         [](const auto& info) {
                           return std::string(info.param.name) + (info.param.debug ? "_debug" : "");
                         });

// The remnant waits after the targets fall: at the bound they end at once, one enemy more
// brings the almost-cleared message and holds the mission.
struct RemnantCase {
  const char* name;
  bool debug;
  long fromCall;  // the enemy count is asked of this wait from this call on
  int bound;
};

class RemnantBounds : public ::testing::TestWithParam<RemnantCase> {};

// Runs each case twice, on both sides of the limit. For Mission0005 the limit is 5: with five
// enemies left the mission ends without a message, with six it shows the almost-cleared message
// once and does not finish.
TEST_P(RemnantBounds, EndAtTheBoundAndHoldOneAbove) {
  const RemnantCase& c = GetParam();
  for (const int enemies : {c.bound, c.bound + 1}) {
    MissionRun run(c.name, PLAYER_OPERATION_TOUCH, c.debug);
    run.host.AtFrame(Operation::IsAllTargetDestory, 0, TRUE)
        .OnCall(Operation::GetGameSceneWorkData, c.fromCall, enemies, ENEMY_SHIP_NUM);
    // The held run has no end of its own, so the budget is cut to 28800 frames, eight minutes. It
    // still has to be long enough for the run at the bound to finish, or both would look held.
    const bool ended = run.PlayToEnd(60L * 60 * 8);
    const bool above = enemies > c.bound;
    EXPECT_EQ(ended, !above) << enemies << " enemies";
    EXPECT_EQ(run.CallsWith(&op::ShowMessageType::message, MESSAGE_TYPE_CLEAR_ALMOST_ENEMY).size(),
              above ? 1u : 0u)
        << enemies << " enemies";
  }
}

// Each remnant wait asks the count twice when it ends at once, so 1-4's second starts at call 3.
INSTANTIATE_TEST_SUITE_P(Missions, RemnantBounds,
                         ::testing::Values(RemnantCase{"Mission0005", false, 1, 5},
                                           RemnantCase{"Mission0005", true, 1, 2},
                                           RemnantCase{"Mission0006", false, 1, 7},
                                           RemnantCase{"Mission0006", false, 3, 15},
                                           RemnantCase{"Mission0006", true, 3, 7},
                                           RemnantCase{"Mission0007", false, 1, 3},
                                           RemnantCase{"Mission0008", false, 1, 12},
                                           RemnantCase{"Mission0008", true, 1, 6}),
                         [](const auto& info) {
                           // The call number belongs in the name because Mission0006 appears twice
                           // without debug, once for each of its waits; without it the two names
                           // would clash.
                           return std::string(info.param.name) + "_from" +
                                  std::to_string(info.param.fromCall) +
                                  (info.param.debug ? "_debug" : "");
                         });

struct LessonMarkerCase {
  const char* name;
  int mode;
  // Listed in the order shown. Mission0004 uses two slots, 0 and 1, one for each marker, and
  // Mission0005 just slot 0.
  std::vector<Marker> markers;  // with a = 2 on a 1136 x 640 screen
};

class SecondWaveMarkers : public ::testing::TestWithParam<LessonMarkerCase> {};

TEST_P(SecondWaveMarkers, PointAtTheButtonsOfTheControlMode) {
  const LessonMarkerCase& c = GetParam();
  MissionRun run(c.name, c.mode);
  run.host.AtFrame(Operation::IsAllTargetDestory, 0, TRUE);
  ASSERT_TRUE(run.PlayToEnd());
  ExpectMarkers(MarkersShown(run), c.markers);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SecondWaveMarkers,
    ::testing::Values(
        LessonMarkerCase{"Mission0004",
                         PLAYER_OPERATION_TOUCH,
                         {{0, 1136 - 361.6, 640 - 244}, {1, 1136 - 176, 640 - 244}}},
        LessonMarkerCase{"Mission0004",
                         PLAYER_OPERATION_EXPERT,
                         {{0, 32, 640 - 260}, {1, 1136 - 200, 640 - 260}}},
        LessonMarkerCase{"Mission0005", PLAYER_OPERATION_TOUCH, {{0, 1136 - 385.6, 640 - 396}}},
        LessonMarkerCase{"Mission0005", PLAYER_OPERATION_BEGINNER, {{0, 1136 - 240, 640 - 420}}}),
    [](const auto& info) {
      return std::string(info.param.name) + "_mode" + std::to_string(info.param.mode);
    });

// Pins the clock's start against the steps after it. The telop takes 270 frames and the hold 600,
// so the first poll comes 870 frames into the 7200 and leaves the player 6330.
TEST(SecondMission, ClockRunsThroughTheTelopAndTheHoldBeforeTheTargetWait) {
  MissionRun run("Mission0004");
  run.host.AtFrame(Operation::IsAllTargetDestory, 0, TRUE);
  ASSERT_TRUE(run.PlayToEnd());
  const long clock = run.FirstFrameOf(Operation::SetLastPhaseTime);
  EXPECT_EQ(run.CallsOf(Operation::SetLastPhaseTime)[0].As<op::SetLastPhaseTime>()->frames, 7200);
  EXPECT_EQ(run.CallsWith(&op::SetShipArea::group, SHIP_GROUP_TARGET_01).at(0).frame, clock + 270);
  EXPECT_EQ(run.FirstFrameOf(Operation::IsAllTargetDestory), clock + 270 + 600);
  // The rest warp away 20 frames before the withdrawal message.
  EXPECT_EQ(run.CallsWith(&op::ShowMessageType::message, MESSAGE_TYPE_ENEMY_WITHDRAWS).at(0).frame,
            run.FirstFrameOf(Operation::KillShip) + 20);
}

// ---------------------------------------------------------------------------------------------
// MISSION 1-4: phase 2 comes only after a cleared phase 1.

class StrongShipAfterTimeOver : public ::testing::TestWithParam<long /* end delay */> {};

// Runs out of time in phase 1 and checks that nothing of phase 2 leaks through, whether the engine
// ends the mission at once, after 300 frames or not at all.
TEST_P(StrongShipAfterTimeOver, NeverArrives) {
  MissionRun run("Mission0006");
  run.host.AtFrame(Operation::IsPhaseTimeOver, 0, TRUE);
  run.host.EndAfterFailure(GetParam());
  run.Start();
  // A fixed stretch of 36000 frames, ten minutes, in place of `PlayToEnd`: with no end delay set
  // the script does not complete, and that is one of the cases under test.
  run.RunTo(60L * 60 * 10);
  EXPECT_EQ(run.CallsOf(Operation::CallbackPhaseStart).size(), 1u);
  EXPECT_TRUE(run.CallsOf(Operation::CallbackPhaseFinish).empty());
  EXPECT_TRUE(run.CallsOf(Operation::StopBGM).empty());
  EXPECT_TRUE(run.CallsOf(Operation::ShowPhaseScore).empty());
  EXPECT_EQ(run.CallsOf(Operation::AddEnemyShip).size(), 3u);  // phase 1's wave only
  EXPECT_FALSE(run.CallsOf(Operation::SetMissionFailure).empty());
  if (GetParam() == INVALID) {
    // Not ended by the engine: the wait repeats its time over on every pass.
    EXPECT_GT(run.CallsWith(&op::ShowTerop::caption, TEROP_TYPE_TIME_OVER).size(), 10u);
    EXPECT_TRUE(run.CallsOf(Operation::CallbackMissionCompete).empty());
  } else {
    ExpectNothingAfterTheEnd(run);
  }
}

INSTANTIATE_TEST_SUITE_P(EndDelays, StrongShipAfterTimeOver,
                         ::testing::Values(0L, 300L, static_cast<long>(INVALID)));

// Clears phase 1 at once to reach the event of phase 2, then checks the camera, the held fire and
// the orders against one another's frames.
TEST(FourthMission, StrongShipIsShownAndNoEnemyFiresUntilTheOrders) {
  MissionRun run("Mission0006");
  run.host.AtFrame(Operation::IsAllTargetDestory, 0, TRUE);
  run.host.SetPosition(ENEMY_SHIP_POS, {100, -400, -7000});
  ASSERT_TRUE(run.PlayToEnd());
  const auto placed = run.CallsOf(Operation::AddEnemyShip);
  ASSERT_EQ(placed.size(), 5u);
  EXPECT_EQ(placed[3].As<op::AddEnemyShip>()->shipId, SHIP_ID_1001);
  EXPECT_EQ(placed[3].As<op::AddEnemyShip>()->group, SHIP_GROUP_TARGET_01);
  // The number that AddEnemyShip returns is the index of the first ship it added. Phase 1's seven
  // ships hold 0 to 6, so the strong ship is 7.
  const long strongShip = placed[3].result->integer;  // after phase 1's seven ships
  EXPECT_EQ(strongShip, 7);

  const auto asked = run.CallsWith(&op::GetGameSceneWorkDataOf::key, ENEMY_SHIP_POS);
  ASSERT_EQ(asked.size(), 1u);
  // The scripted position is stored by key without an index, so the right position alone would not
  // prove that the mission asked for the right ship; the index is checked on its own.
  EXPECT_EQ(asked[0].As<op::GetGameSceneWorkDataOf>()->groupOrIndex, strongShip);
  const auto camera = run.CallsOf(Operation::SetEventCameraPos);
  ASSERT_EQ(camera.size(), 2u);
  // Both camera points are offsets from the ship at (100, -400, -7000). The first is (-400, +400,
  // +700) from it and the second (-50, 0, +400), which the camera is given 390 frames to reach.
  EXPECT_EQ(camera[0].As<op::SetEventCameraPos>()->pos, (Position{-300, 0, -6300}));
  EXPECT_EQ(camera[1].As<op::SetEventCameraPos>()->pos, (Position{50, -400, -6600}));
  EXPECT_EQ(camera[1].As<op::SetEventCameraPos>()->frames, 390);
  const auto lookAt = run.CallsOf(Operation::SetEventCameraLookAtShip);
  ASSERT_EQ(lookAt.size(), 1u);
  EXPECT_EQ(lookAt[0].As<op::SetEventCameraLookAtShip>()->index, strongShip);

  // Fire is held five frames into the event, and the orders come with the control.
  const auto holdFire = run.CallsWith(&op::SetAiAttackMode::group, SHIP_GROUP_ALL);
  ASSERT_EQ(holdFire.size(), 1u);
  EXPECT_EQ(holdFire[0].As<op::SetAiAttackMode>()->mode, ATTACK_MODE_NONE);
  EXPECT_EQ(holdFire[0].frame, camera[0].frame + 5);
  const auto orders = run.CallsWith(&op::SetAiAttackMode::group, SHIP_GROUP_TARGET_01);
  ASSERT_EQ(orders.size(), 2u);  // phase 1 and phase 2
  // Fire is held for 330 frames, so the orders come 335 frames after the first camera point.
  // Control returns on the same frame, so the player is not shot at while unable to act.
  EXPECT_EQ(orders[1].frame, holdFire[0].frame + 330);
  EXPECT_EQ(run.FramesOf(Operation::SetPlayerControllMode).back(), orders[1].frame);
  // The operation-complete message ends phase 2 only.
  const auto complete = run.CallsWith(&op::ShowMessageType::message, MESSAGE_TYPE_MISSION_COMPLETE);
  ASSERT_EQ(complete.size(), 1u);
  EXPECT_GT(complete[0].frame, run.FramesOf(Operation::CallbackPhaseStart).at(1));
}

// ---------------------------------------------------------------------------------------------
// MISSION 1-6: the idle fleet wakes group by group at seconds of the target wait.

struct WakeUp {
  int second;
  int group;
  bool message;
};
// Kept in order of time: the test collects the expected message frames in this order and compares
// them with the calls as they were made.
constexpr WakeUp kWakeUps[] = {
    {20, SHIP_GROUP_01, true},         {35, SHIP_GROUP_02, true},
    {50, SHIP_GROUP_03, true},         {65, SHIP_GROUP_TARGET_01, true},
    {80, SHIP_GROUP_TARGET_02, false}, {105, SHIP_GROUP_TARGET_03, false},
};

struct WakeCase {
  const char* name;
  int clearAfterSecond;  // INVALID: the targets never fall
  // A single pass and not a lasting state, so that the loop carries on after its telop and the
  // later wake-ups can be measured.
  int timeOverPass;      // the one pass (1 = first) that sees time over; INVALID: none
};

class SurpriseAttackWakeUps : public ::testing::TestWithParam<WakeCase> {};

TEST_P(SurpriseAttackWakeUps, EachGroupWakesOnceAtItsSecondWithItsMessage) {
  const WakeCase& c = GetParam();
  MissionRun run("Mission0008");
  // The wait asks for the targets once per pass, ten passes a second.
  if (c.clearAfterSecond != INVALID) {
    // The first pass falls on second 0, so second s is pass 10s + 1 and the clear is put on the
    // pass after it. For second 20 the group wakes on pass 201 and the targets are gone on pass
    // 202, six frames later.
    run.host.OnCall(Operation::IsAllTargetDestory, c.clearAfterSecond * 10 + 2, TRUE);
  }
  long skipped = 0;  // frames of telop waits inside the loop, which are not counted
  if (c.timeOverPass != INVALID) {
    // The answer goes back to FALSE on the next call, so the telop is shown once. Turning the
    // engine's end off lets the mission play on after its failure.
    run.host.OnCall(Operation::IsPhaseTimeOver, c.timeOverPass, TRUE)
        .OnCall(Operation::IsPhaseTimeOver, c.timeOverPass + 1, FALSE);
    run.host.EndAfterFailure(INVALID);
    skipped = 270;
  }
  run.Start();
  // Runs for a fixed 10800 frames, since a case without a clear does not end. The stretch has to
  // reach beyond the last wake-up, at `loop` + 6300, or + 6570 with the telop's delay.
  run.RunTo(60L * 60 * 3);

  const auto telop = run.CallsWith(&op::ShowTerop::caption, TEROP_TYPE_ALL_TARGET_KILL_START);
  ASSERT_EQ(telop.size(), 1u);
  const long loop = telop[0].frame + 270;  // second 0
  EXPECT_EQ(run.FirstFrameOf(Operation::IsAllTargetDestory), loop);

  std::vector<long> messageFrames;
  for (const WakeUp& wake : kWakeUps) {
    // A wake-up is due if its second is not after the clear's. With the clear after second 70 the
    // groups at 20, 35, 50 and 65 wake, and those at 80 and 105 must not.
    const bool due = c.clearAfterSecond == INVALID || wake.second <= c.clearAfterSecond;
    // The loop counts its passes, not frames, so a telop inside it pushes each later wake-up back
    // by its full length. With time over on pass 5, second 20 comes at `loop` + 1200 + 270 =
    // `loop` + 1470.
    const long frame = loop + 60L * wake.second + (wake.second > 0 ? skipped : 0);
    const auto woken = run.CallsWith(&op::SetEnemyAI::group, wake.group);
    std::vector<long> areaFrames;
    for (const HostCall& call : woken) {
      // The first target group is also told to stand before the loop, so wake-ups are picked out
      // by behaviour. Comparing the whole list then catches a second wake-up as well as a missing
      // one.
      if (call.As<op::SetEnemyAI>()->behaviour == ENEMY_AI_AREA) areaFrames.push_back(call.frame);
    }
    EXPECT_EQ(areaFrames, due ? std::vector<long>{frame} : std::vector<long>{})
        << "second " << wake.second;
    if (due && wake.message) messageFrames.push_back(frame);
  }
  std::vector<HostCall> messages;
  for (const HostCall& call : run.CallsOf(Operation::ShowMessage)) {
    // Texts of the opening event come before `loop` and are left out.
    if (call.frame >= loop) messages.push_back(call);
  }
  EXPECT_EQ(FramesOfCalls(messages), messageFrames);
  // Seconds 20, 35 and 50 share one text; second 65 has its own.
  if (messages.size() == 4) {
    EXPECT_EQ(messages[0].As<op::ShowMessage>()->textJp, messages[1].As<op::ShowMessage>()->textJp);
    EXPECT_EQ(messages[0].As<op::ShowMessage>()->textJp, messages[2].As<op::ShowMessage>()->textJp);
    EXPECT_NE(messages[0].As<op::ShowMessage>()->textJp, messages[3].As<op::ShowMessage>()->textJp);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SurpriseAttackWakeUps,
                         ::testing::Values(WakeCase{"AllOnTime", INVALID, INVALID},
                                           WakeCase{"ClearAfterSecond70", 70, INVALID},
                                           WakeCase{"ClearAfterSecond20", 20, INVALID},
                                           WakeCase{"TimeOverOnPass5", INVALID, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SurpriseAttack, OpeningEventHoldsEachTextFiveFramesLongerThanAMessage) {
  MissionRun run("Mission0008");
  run.host.AtFrame(Operation::IsAllTargetDestory, 0, TRUE);
  ASSERT_TRUE(run.PlayToEnd());
  const auto placed = run.CallsOf(Operation::AddEnemyShip);
  ASSERT_EQ(placed.size(), 6u);
  const long shown = placed[2].result->integer;  // the third target group's first ship
  EXPECT_EQ(run.CallsOf(Operation::SetEventCameraLookAtShip)
                .at(0)
                .As<op::SetEventCameraLookAtShip>()
                ->index,
            shown);
  const long cameraFrame = run.FirstFrameOf(Operation::SetEventCameraPos);
  const auto texts = FramesOfCalls(run.CallsOf(Operation::ShowMessage));
  ASSERT_GE(texts.size(), 3u);
  // Each text takes 335 frames, the 330 of a message and 5 more. Counted from the first camera
  // call, the texts start at 5, 340 and 675, and the home-position setting at 1010.
  EXPECT_EQ(texts[0], cameraFrame + 5);
  EXPECT_EQ(texts[1], texts[0] + 335);
  EXPECT_EQ(texts[2], texts[1] + 335);
  const auto start = run.CallsOf(Operation::StartHomePositionSettingArrival);
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0].frame, texts[2] + 335);
  EXPECT_EQ(start[0].As<op::StartHomePositionSettingArrival>()->arrival, SHIP_ADD_WARP_OUT);
  // The first target group stands and holds its fire from the telop on.
  const auto stand = run.CallsWith(&op::SetEnemyAI::group, SHIP_GROUP_TARGET_01).at(0);
  EXPECT_EQ(stand.As<op::SetEnemyAI>()->behaviour, ENEMY_AI_STAND);
}

// ---------------------------------------------------------------------------------------------
// MISSION 1-7: fire held until the orders, the charge event, the large ship alone.

TEST(FortressDestruction, NoEnemyFiresAndNoMusicPlaysUntilTheBattleBegins) {
  MissionRun run("Mission0009");
  run.host.SetPosition(PLAYER_SHIP_POS, {10, 20, 30});
  run.host.AtFrame(Operation::IsMissionStartWaiting, 1000, TRUE)
      .AtFrame(Operation::IsMissionStartWaiting, 2400, FALSE)
      .AtFrame(Operation::IsAllTargetDestory, 0, TRUE);
  ASSERT_TRUE(run.PlayToEnd());

  const auto modes = run.CallsWith(&op::SetAiAttackMode::side, SIDE_FLEET_ENEMY);
  ASSERT_EQ(modes.size(), 6u);
  const long placed = run.FirstFrameOf(Operation::AddEnemyShip);
  // The groups are listed in the order of the calls, which differs between holding fire and
  // ordering it. Six calls in all, three of each, leave no room for an order given in between.
  const int heldGroups[] = {SHIP_GROUP_01, SHIP_GROUP_TARGET_01, SHIP_GROUP_02};
  const int orderedGroups[] = {SHIP_GROUP_TARGET_01, SHIP_GROUP_01, SHIP_GROUP_02};
  const long telop =
      run.CallsWith(&op::ShowTerop::caption, TEROP_TYPE_ALL_TARGET_KILL_START).at(0).frame;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(modes[i].frame, placed);
    EXPECT_EQ(modes[i].As<op::SetAiAttackMode>()->group, heldGroups[i]);
    EXPECT_EQ(modes[i].As<op::SetAiAttackMode>()->mode, ATTACK_MODE_NONE);
    EXPECT_EQ(modes[3 + i].As<op::SetAiAttackMode>()->group, orderedGroups[i]);
    EXPECT_EQ(modes[3 + i].As<op::SetAiAttackMode>()->mode, ATTACK_MODE_NORMAL);
    EXPECT_EQ(modes[3 + i].frame, telop);  // after the start hold, with the clock and telop
  }
  EXPECT_GE(telop, 2400);
  EXPECT_EQ(run.FirstFrameOf(Operation::SetLastPhaseTime), telop);

  // The charge: a warp, then 700 ahead in 420 frames; the music comes after it.
  const long warp = run.FirstFrameOf(Operation::ShipWarp);
  const auto move = run.CallsOf(Operation::SetShipMove);
  ASSERT_EQ(move.size(), 1u);
  EXPECT_EQ(move[0].As<op::SetShipMove>()->group, SHIP_GROUP_PLAYER);
  // Ahead is negative z: 30 - 700 = -670, with x and y unchanged.
  EXPECT_EQ(move[0].As<op::SetShipMove>()->pos, (Position{10, 20, -670}));
  EXPECT_EQ(move[0].As<op::SetShipMove>()->frames, 420);
  const auto music = run.CallsOf(Operation::PlayBGM);
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0].As<op::PlayBGM>()->piece, BGM_BATTLE_02);
  EXPECT_EQ(music[0].frame, warp + 420);
  // Less than the frame plus one means no later than it: the music may start on the very frame of
  // the home-position setting.
  EXPECT_LT(music[0].frame, run.FirstFrameOf(Operation::StartHomePositionSetting) + 1);
}

class FortressTargets : public ::testing::TestWithParam<bool /* debug */> {};

// Six enemies are reported alive for the whole run, yet the mission must end, because only the
// group of the large ship is marked as a target. Debug cuts each escort group from three ships to
// one and leaves the large ship alone.
TEST_P(FortressTargets, LargeShipAloneClearsTheMissionWhileEscortsLive) {
  const bool debug = GetParam();
  MissionRun run("Mission0009", PLAYER_OPERATION_TOUCH, debug);
  run.host.AtFrame(Operation::IsAllTargetDestory, 0, TRUE).WorkAtFrame(ENEMY_SHIP_NUM, 0, 6);
  ASSERT_TRUE(run.PlayToEnd());

  const auto placed = run.CallsOf(Operation::AddEnemyShip);
  ASSERT_EQ(placed.size(), 3u);
  const int escorts = debug ? 1 : 3;
  // Ship, count and group in the order of placement. The large ship has to come first, since the
  // camera check below takes the index that its placement returned.
  const long long expected[3][3] = {{SHIP_ID_1009, 1, SHIP_GROUP_TARGET_01},
                                    {SHIP_ID_1005, escorts, SHIP_GROUP_01},
                                    {SHIP_ID_1001, escorts, SHIP_GROUP_02}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(placed[i].As<op::AddEnemyShip>()->shipId, expected[i][0]);
    EXPECT_EQ(placed[i].As<op::AddEnemyShip>()->count, expected[i][1]);
    EXPECT_EQ(placed[i].As<op::AddEnemyShip>()->group, expected[i][2]);
    EXPECT_DOUBLE_EQ(placed[i].As<op::AddEnemyShip>()->radius, 5600);
  }
  const auto targets = run.CallsOf(Operation::SetDestoryTarget);
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0].As<op::SetDestoryTarget>()->group, SHIP_GROUP_TARGET_01);
  EXPECT_EQ(run.CallsOf(Operation::SetEventCameraLookAtShip)
                .at(0)
                .As<op::SetEventCameraLookAtShip>()
                ->index,
            placed[0].result->integer);

  // No remnant wait: the escorts withdraw at once, then the two stock messages and the score.
  EXPECT_TRUE(
      run.CallsWith(&op::ShowMessageType::message, MESSAGE_TYPE_CLEAR_ALMOST_ENEMY).empty());
  // The clear: telop, its 270 frames, the pass's 6, then 5 more before the clock closes.
  const long cleared =
      run.CallsWith(&op::ShowTerop::caption, TEROP_TYPE_TARGET_KILL_COMPLETE).at(0).frame;
  // 281 frames after the clear telop. The withdrawal below is expected on the same frame as the
  // closing of the clock, which shows that no wait for the remaining escorts lies between them.
  EXPECT_EQ(run.FirstFrameOf(Operation::EndLastPhaseTime), cleared + 270 + 6 + 5);
  const auto withdraw = run.CallsOf(Operation::KillShip);
  ASSERT_EQ(withdraw.size(), 1u);
  EXPECT_EQ(withdraw[0].frame, cleared + 270 + 6 + 5);
  EXPECT_EQ(withdraw[0].As<op::KillShip>()->group, SHIP_GROUP_ALL);
  const auto stock = run.CallsOf(Operation::ShowMessageType);
  ASSERT_EQ(stock.size(), 2u);
  EXPECT_EQ(stock[0].As<op::ShowMessageType>()->message, MESSAGE_TYPE_ENEMY_WITHDRAWS);
  EXPECT_EQ(stock[0].frame, withdraw[0].frame + 60);
  EXPECT_EQ(stock[1].As<op::ShowMessageType>()->message, MESSAGE_TYPE_MISSION_COMPLETE);
  // The score follows once the second message has had its 330 frames. Its frame is tied to that
  // message and not to the clear, so a change in the first message's timing does not show here.
  EXPECT_EQ(run.FirstFrameOf(Operation::ShowPhaseScore), stock[1].frame + 330);
  EXPECT_TRUE(run.CallsOf(Operation::SetMissionFailure).empty());
}

INSTANTIATE_TEST_SUITE_P(Debug, FortressTargets, ::testing::Bool());

}  // namespace
}  // namespace sortie::testing
