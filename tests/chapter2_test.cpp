// Chapter 2: mission 2-1, the pursuits 2-2 and 2-3 and the frontier-fleet battles 2-4 and 2-5,
// played from the module tree on a scripted engine.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Resoruces/Script/ModuleTree.h"
#include "scripted_host.h"
#include "sim/play.h"
#include "sim/scenario.h"

namespace sortie::testing {
namespace {

// A scripted engine that ends the mission `endDelay` frames after its first failure report,
// as an engine does, and answers ship positions by index (enemy ship i at (100 i, 10 i,
// -7500 - i), friendly ship i at (-1000 - i, -10 i, 700 + i)), so that a test sees which ship a
// camera is set on.
class Engine final : public ScriptedHost {
 public:
  explicit Engine(const long& frame) : ScriptedHost(frame), frame_(frame) {}

  long endDelay = 0;

  int IsEnd() override {
    if (endFrame_ >= 0 && frame_ >= endFrame_) return TRUE;
    return ScriptedHost::IsEnd();
  }
  void SetMissionFailure(int) override {
    if (endFrame_ < 0) endFrame_ = frame_ + endDelay;
  }
  WorkData GetGameSceneWorkData(int key, int index) override {
    if (key == ENEMY_SHIP_POS)
      return {100.0 * index, {100.0 * index, 10.0 * index, -7500.0 - index}};
    if (key == FRIENDLY_SHIP_POS) {
      return {-1000.0 - index, {-1000.0 - index, -10.0 * index, 700.0 + index}};
    }
    return ScriptedHost::GetGameSceneWorkData(key, index);
  }

 private:
  const long& frame_;
  long endFrame_ = -1;
};

// One mission of the tree, loaded as an engine loads it, started and stepped frame by frame.
class TreeRun {
 public:
  explicit TreeRun(std::string_view name) : host(frame_), trace(host, frame_) {
    std::string error;
    const MissionModuleEntry* entry = FindModule(MissionModules(), name, error);
    if (entry == nullptr || entry->load == nullptr) {
      throw std::runtime_error("no playable module " + std::string(name) + ": " + error);
    }
    module = entry->load(trace);
    driver = std::make_unique<MissionDriver>(*module);
  }

  void Start() {
    frame_ = driver->Frame();
    driver->Start();
  }
  void RunTo(long last) {
    while (driver->Frame() < last)
      Step();
  }
  // Runs until `op` has been called (with `value` as argument `argIndex`, if given); gives the
  // frame of that call, or -1 if it did not come by frame `limit`.
  long RunUntilCall(Operation op, int argIndex = -1, long long value = 0, long limit = 200000) {
    std::size_t seen = 0;
    while (driver->Frame() < limit) {
      for (; seen < trace.Calls().size(); ++seen) {
        const HostCall& call = trace.Calls()[seen];
        if (!call.Is(op)) continue;
        if (argIndex < 0 || call.args.at(static_cast<std::size_t>(argIndex)).integer == value) {
          return call.frame;
        }
      }
      Step();
    }
    return -1;
  }

  std::vector<HostCall> CallsOf(Operation op, long from = 0) const {
    std::vector<HostCall> found;
    for (const HostCall& call : trace.Calls()) {
      if (call.Is(op) && call.frame >= from) found.push_back(call);
    }
    return found;
  }
  std::vector<long> FramesOf(Operation op) const {
    std::vector<long> frames;
    for (const HostCall& call : CallsOf(op))
      frames.push_back(call.frame);
    return frames;
  }
  // The first call of `op` whose first argument is `arg`, or null.
  const HostCall* First(Operation op, long long arg) const {
    for (const HostCall& call : trace.Calls()) {
      if (call.Is(op) && call.args.at(0).integer == arg) return &call;
    }
    return nullptr;
  }
  // How many calls of `op` had `arg` as their first argument.
  long Count(Operation op, long long arg) const {
    long n = 0;
    for (const HostCall& call : trace.Calls()) {
      if (call.Is(op) && call.args.at(0).integer == arg) ++n;
    }
    return n;
  }

 private:
  void Step() {
    frame_ = driver->Frame() + 1;
    driver->Step();
  }
  long frame_ = 0;

 public:
  Engine host;
  TracingHost trace;
  std::unique_ptr<MissionModule> module;
  std::unique_ptr<MissionDriver> driver;
};

// --- Every module plays to its end ---

struct OutcomeCase {
  const char* module;
  int phases;
  int scores;
};

const OutcomeCase kOutcomes[] = {
    {"Mission0010", 1, 1}, {"Mission0011", 2, 2}, {"Mission0012", 1, 1},
    {"Mission0013", 3, 2}, {"Mission0014", 2, 1},
};

TEST(Chapter2, EveryModuleCompletesWhenItsTargetsFallAndFailsOnTimeOver) {
  for (const OutcomeCase& c : kOutcomes) {
    SCOPED_TRACE(c.module);
    {
      TreeRun run(c.module);
      run.host.AtFrame(Operation::IsAllTargetDestory, 0, TRUE)
          .WorkAtFrame(ESCORT_TARGET_NUM, 0, 10);
      run.Start();
      run.RunTo(60000);
      EXPECT_TRUE(run.CallsOf(Operation::SetMissionFailure).empty());
      EXPECT_EQ(run.CallsOf(Operation::CallbackPhaseStart).size(),
                static_cast<std::size_t>(c.phases));
      EXPECT_EQ(run.CallsOf(Operation::ShowPhaseScore).size(), static_cast<std::size_t>(c.scores));
      EXPECT_EQ(run.trace.Calls().back().code, Operation::CallbackMissionCompete);
      EXPECT_EQ(run.module->Thread().CurrentState(), ScriptThread::State::Idle);
    }
    {
      TreeRun run(c.module);
      run.host.AtFrame(Operation::IsPhaseTimeOver, 0, TRUE).WorkAtFrame(ESCORT_TARGET_NUM, 0, 10);
      run.Start();
      run.RunTo(60000);
      EXPECT_EQ(run.CallsOf(Operation::SetMissionFailure).size(), 1u);
      EXPECT_EQ(run.Count(Operation::ShowTerop, TEROP_TYPE_TIME_OVER), 1);
      EXPECT_TRUE(run.CallsOf(Operation::ShowPhaseScore).empty())
          << "a failed battle shows no score";
      EXPECT_EQ(run.trace.Calls().back().code, Operation::CallbackMissionCompete);
    }
  }
}

// On the reference host, under its named scenarios: the fleeing fleets that reach their
// flight target are not taken for destroyed, and only the rescue has escorts to lose.
TEST(Chapter2, EveryModulePlaysToItsOutcomeOnTheReferenceHost) {
  struct Case {
    const char* module;
    Outcome clear, timeout, escortLost;
  };
  const Case cases[] = {
      {"Mission0010", Outcome::Completed, Outcome::Failed, Outcome::Completed},
      {"Mission0011", Outcome::Completed, Outcome::Failed, Outcome::Completed},
      {"Mission0012", Outcome::Completed, Outcome::Failed, Outcome::Completed},
      {"Mission0013", Outcome::Completed, Outcome::Failed, Outcome::Completed},
      {"Mission0014", Outcome::Completed, Outcome::Failed, Outcome::Failed},
  };
  for (const Case& c : cases) {
    std::string error;
    const MissionModuleEntry* entry = FindModule(MissionModules(), c.module, error);
    ASSERT_NE(entry, nullptr) << error;
    for (const auto& [scenario, outcome] :
         {std::pair{"clear", c.clear}, std::pair{"timeout", c.timeout},
          std::pair{"escort-lost", c.escortLost}}) {
      SCOPED_TRACE(std::string(c.module) + " " + scenario);
      const PlayResult result = Play(*entry, *ScenarioPreset(scenario), {.recordCalls = true});
      EXPECT_TRUE(result.Ok()) << result.Problem();
      EXPECT_EQ(result.remarks, 0) << "every ship index asked about was one the host gave";
      EXPECT_EQ(OutcomeName(result.outcome), OutcomeName(outcome));
      if (outcome != Outcome::Failed) continue;
      // Just before the failure: the time-over caption, or the rescue's loss text.
      const HostCall* failure = nullptr;
      const HostCall* before = nullptr;
      for (const HostCall& call : result.calls) {
        if (call.Is(Operation::SetMissionFailure)) {
          failure = &call;
          break;
        }
        if (call.Is(Operation::ShowTerop) || call.Is(Operation::ShowMessage)) before = &call;
      }
      ASSERT_NE(failure, nullptr);
      ASSERT_NE(before, nullptr);
      // Under timeout the player's side destroys nothing: the rescue's friendly fleet falls to
      // the enemy before the clock runs out, so only the other battles end on time over.
      const bool rescue = std::string_view(c.module) == "Mission0014";
      if (std::string_view(scenario) == "timeout" && !rescue) {
        EXPECT_EQ(before->code, Operation::ShowTerop) << before->Name();
        EXPECT_EQ(before->args[0].integer, TEROP_TYPE_TIME_OVER);
      } else {
        EXPECT_EQ(before->code, Operation::ShowMessage) << before->Name();
        EXPECT_EQ(failure->frame - before->frame, 330);
      }
    }
  }
}

// --- The pursuit ---

struct PursuitCase {
  const char* module;
  int phaseTime;
  std::vector<double> asteroidZ;
  double frontLine;
  double boxDepth;
  std::vector<double> flightZ;  // target group, group 01, group 02
  double flightRadius;
  std::vector<long long> modesAtStart;  // target group, group 01, group 02
  std::vector<long long> modesAtChase;  // given after the destroy-target caption
};

const PursuitCase kPursuits[] = {
    {"Mission0010",
     150,
     {-24500, -44500, -64500},
     95000,
     105000,
     {-95000, -95000, -95000},
     500,
     {ATTACK_MODE_NONE, ATTACK_MODE_NONE, ATTACK_MODE_NONE},
     {ATTACK_MODE_HIGH, ATTACK_MODE_LOW, ATTACK_MODE_LOW}},
    {"Mission0011",
     90,
     {-14500, -24500, -34500},
     60000,
     70000,
     {-60000, -60000, -60000},
     500,
     {ATTACK_MODE_HIGH, ATTACK_MODE_LOW, ATTACK_MODE_LOW},
     {}},
    {"Mission0012",
     150,
     {-22500, -42500, -62500},
     110000,
     110000,
     {-100000, -99000, -98000},
     800,
     {ATTACK_MODE_NONE, ATTACK_MODE_NONE, ATTACK_MODE_NONE},
     {ATTACK_MODE_HIGH, ATTACK_MODE_LOW, ATTACK_MODE_LOW}},
};

TEST(Pursuit, FieldFlightOrdersAndFireFollowTheFleeingFleet) {
  for (const PursuitCase& c : kPursuits) {
    SCOPED_TRACE(c.module);
    TreeRun run(c.module);
    run.Start();
    const long clock = run.RunUntilCall(Operation::SetLastPhaseTime);
    ASSERT_GT(clock, 0);

    std::vector<double> asteroids;
    for (const HostCall& call : run.CallsOf(Operation::AddGameObject)) {
      EXPECT_EQ(call.frame, 0);
      EXPECT_EQ(call.As<op::AddGameObject>()->count, 10);
      EXPECT_EQ(call.As<op::AddGameObject>()->radius, 4000);
      asteroids.push_back(call.As<op::AddGameObject>()->pos.z);
    }
    EXPECT_EQ(asteroids, c.asteroidZ);
    ASSERT_EQ(run.CallsOf(Operation::SetFrontLine).size(), 1u);
    EXPECT_EQ(run.CallsOf(Operation::SetFrontLine)[0].As<op::SetFrontLine>()->radius, c.frontLine);
    ASSERT_EQ(run.CallsOf(Operation::SetPlayAreaBox).size(), 1u);
    EXPECT_EQ(run.CallsOf(Operation::SetPlayAreaBox)[0].As<op::SetPlayAreaBox>()->depth,
              c.boxDepth);

    // The flight orders come on the first tick, for as long as the chase's clock runs.
    std::vector<double> flight;
    for (const HostCall& call : run.CallsOf(Operation::SetShipMove)) {
      EXPECT_EQ(call.frame, 6);
      EXPECT_EQ(call.As<op::SetShipMove>()->radius, c.flightRadius);
      EXPECT_EQ(call.As<op::SetShipMove>()->frames, 60 * c.phaseTime);
      flight.push_back(call.As<op::SetShipMove>()->pos.z);
    }
    EXPECT_EQ(flight, c.flightZ);
    const auto angles = run.CallsOf(Operation::SetShipAngle);
    ASSERT_EQ(angles.size(), 3u);
    for (const HostCall& call : angles)
      EXPECT_EQ(call.As<op::SetShipAngle>()->direction, (Position{0, 0, -1}));
    EXPECT_EQ(run.CallsOf(Operation::SetLastPhaseTime)[0].As<op::SetLastPhaseTime>()->frames,
              60 * c.phaseTime);

    // No enemy fires but as the case says until the destroy-target caption has been shown.
    const HostCall* caption = run.First(Operation::ShowTerop, TEROP_TYPE_ALL_TARGET_KILL_START);
    ASSERT_NE(caption, nullptr);
    std::vector<long long> before;
    std::vector<long long> after;
    for (const HostCall& call : run.CallsOf(Operation::SetAiAttackMode)) {
      (call.frame < caption->frame ? before : after)
          .push_back(call.As<op::SetAiAttackMode>()->mode);
    }
    EXPECT_EQ(before, c.modesAtStart);
    EXPECT_EQ(after, c.modesAtChase);
  }
}

struct WarningCase {
  bool clearBeforeWarning;
  long warnings;
};

TEST(Pursuit, WarningComesOnceTenSecondsBeforeTimeUpAndNeverAfterAnEarlierClear) {
  for (const PursuitCase& p : kPursuits) {
    for (const WarningCase c : {WarningCase{false, 1}, WarningCase{true, 0}}) {
      SCOPED_TRACE(std::string(p.module) + (c.clearBeforeWarning ? ", cleared" : ""));
      TreeRun run(p.module);
      run.Start();
      // The target loop starts with the clock: its passes fall every 6 frames from there.
      const long loop = run.RunUntilCall(Operation::SetLastPhaseTime);
      ASSERT_GT(loop, 0);
      const long warningFrame = loop + 60L * (p.phaseTime - 10);
      if (c.clearBeforeWarning)
        run.host.AtFrame(Operation::IsAllTargetDestory, warningFrame - 6, TRUE);
      // Never time over, so the loop would pass the warning second only once either way.
      run.RunTo(loop + 60L * (p.phaseTime + 60));

      const HostCall* loopEnd = run.First(Operation::ShowTerop, TEROP_TYPE_TARGET_KILL_COMPLETE);
      const long end = loopEnd ? loopEnd->frame : run.driver->Frame() + 1;
      std::vector<HostCall> inLoop;
      for (const HostCall& call : run.CallsOf(Operation::ShowMessage, loop)) {
        if (call.frame < end) inLoop.push_back(call);
      }
      ASSERT_EQ(static_cast<long>(inLoop.size()), c.warnings);
      if (c.warnings == 1) {
        EXPECT_EQ(inLoop[0].frame, warningFrame);
        EXPECT_EQ(inLoop[0].args[1].text, "");
        EXPECT_NE(inLoop[0].args[2].text, "");
        // The warning does not wait: the next pass comes 6 frames later.
        EXPECT_EQ(run.CallsOf(Operation::IsAllTargetDestory, warningFrame + 1)[0].frame,
                  warningFrame + 6);
      }
    }
  }
}

TEST(Pursuit, AmbushNeverStartsAfterATimeOverInThePursuit) {
  for (const long endDelay : {0L, 1L, 600L}) {
    SCOPED_TRACE(endDelay);
    TreeRun run("Mission0011");
    run.host.endDelay = endDelay;
    run.Start();
    const long loop = run.RunUntilCall(Operation::SetLastPhaseTime);
    run.host.AtFrame(Operation::IsPhaseTimeOver, loop + 60 * 90, TRUE);
    run.RunTo(loop + 60 * 90 + 3000);

    EXPECT_GE(run.CallsOf(Operation::SetMissionFailure).size(), 1u);
    EXPECT_EQ(run.CallsOf(Operation::CallbackPhaseStart).size(), 1u);
    EXPECT_TRUE(run.CallsOf(Operation::CallbackPhaseFinish).empty());
    EXPECT_TRUE(run.CallsOf(Operation::StopBGM).empty());
    EXPECT_TRUE(run.CallsOf(Operation::ResetPlayerPos).empty());
    EXPECT_TRUE(run.CallsOf(Operation::ShowPhaseScore).empty());
    EXPECT_EQ(run.CallsOf(Operation::AddEnemyShip).size(), 3u) << "only the pursuit's fleet";
    EXPECT_EQ(run.trace.Calls().back().code, Operation::CallbackMissionCompete);
  }
}

TEST(Pursuit, AmbushPutsThePlayerBackWhileTheCameraWatchesTheNewFleet) {
  TreeRun run("Mission0011");
  run.host.AtFrame(Operation::IsAllTargetDestory, 0, TRUE);
  run.Start();
  const long reset = run.RunUntilCall(Operation::ResetPlayerPos);
  ASSERT_GT(reset, 0);
  const auto fleets = run.CallsOf(Operation::AddEnemyShip);
  ASSERT_EQ(fleets.size(), 5u);
  EXPECT_EQ(fleets[3].As<op::AddEnemyShip>()->arrival, SHIP_ADD_WARP_OUT);
  EXPECT_EQ(reset, fleets[3].frame + 5);
  // The camera was set on the new target batch (the fourth placement: index 11).
  const auto cameras = run.CallsOf(Operation::SetEventCameraPos, fleets[3].frame);
  ASSERT_GE(cameras.size(), 2u);
  EXPECT_EQ(cameras[0].As<op::SetEventCameraPos>()->pos,
            (Position{1100 - 200, 110 + 100, -7511 + 200}));
  EXPECT_EQ(cameras[1].As<op::SetEventCameraPos>()->frames, 390);
}

// --- Mission 2-5: the rescue ---

struct EscortCase {
  const char* what;
  int escorts;
  long fromFrame;   // of the battle's target loop; -1: already during the arrival
  long lossSecond;  // of the target loop; -1: never
};

TEST(Rescue, FailsAtTheFirstSecondWithFewerThanHalfTheFriendlyFleet) {
  const EscortCase cases[] = {
      {"five left from the arrival on", 5, -1, -1},
      {"four left from the arrival on", 4, -1, 0},
      {"four left from second 1.5", 4, 90, 2},
      {"none left from second 7", 0, 420, 7},
  };
  for (const EscortCase& c : cases) {
    SCOPED_TRACE(c.what);
    TreeRun run("Mission0014");
    run.host.WorkAtFrame(ESCORT_TARGET_NUM, 0, c.fromFrame < 0 ? c.escorts : 10);
    run.Start();
    const long engagement =
        run.RunUntilCall(Operation::ShowMessageType, 1, MESSAGE_TYPE_ENGAGEMENT);
    ASSERT_GT(engagement, 0);
    // The target loop starts after the engagement message; it first asks at its second 0.
    const long loop = engagement + 330;
    if (c.fromFrame >= 0) run.host.WorkAtFrame(ESCORT_TARGET_NUM, loop + c.fromFrame, c.escorts);
    run.host.AtFrame(Operation::IsAllTargetDestory, loop + 60 * 20, TRUE);
    run.RunTo(loop + 60 * 90);

    // The arrival asks nothing about the escorts; the battle asks from its loop's start on.
    std::vector<long> asked;
    for (const HostCall& call : run.CallsOf(Operation::GetGameSceneWorkData)) {
      if (call.As<op::GetGameSceneWorkData>()->key == ESCORT_TARGET_NUM)
        asked.push_back(call.frame);
    }
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0], loop);

    const auto messages = run.CallsOf(Operation::ShowMessage, loop);
    if (c.lossSecond < 0) {
      EXPECT_TRUE(run.CallsOf(Operation::SetMissionFailure).empty());
      EXPECT_EQ(run.CallsOf(Operation::ShowPhaseScore).size(), 1u);
      continue;
    }
    const long lossFrame = loop + 60 * c.lossSecond;
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].frame, lossFrame);
    // The loss text is held 330 frames with the plain wait, then the failure is reported.
    EXPECT_EQ(run.FramesOf(Operation::SetMissionFailure), (std::vector<long>{lossFrame + 330}));
    EXPECT_TRUE(run.CallsOf(Operation::ShowPhaseScore).empty());
    EXPECT_EQ(run.trace.Calls().back().code, Operation::CallbackMissionCompete);
  }
}

// The arrival's last shot is of the enemy: its position is read with the index of the enemy
// batch that was kept, not with the friendly fleet's.
TEST(Rescue, ArrivalCameraShowsTheFriendlyFleetThenTheEnemyTargetBatch) {
  TreeRun run("Mission0014");
  run.Start();
  run.RunUntilCall(Operation::StartHomePositionSettingArrival);
  const auto enemies = run.CallsOf(Operation::AddEnemyShip);
  ASSERT_EQ(enemies.size(), 4u);
  const long long enemyIndex = enemies[1].result->integer;  // the second target group
  EXPECT_EQ(enemies[1].As<op::AddEnemyShip>()->group, SHIP_GROUP_TARGET_02);
  const auto friends = run.CallsOf(Operation::AddFriendlyShip);
  ASSERT_EQ(friends.size(), 1u);
  const long long friendlyIndex = friends[0].result->integer;
  ASSERT_NE(enemyIndex, friendlyIndex);

  std::vector<std::pair<long long, long long>> positionQueries;  // key, index
  for (const HostCall& call : run.CallsOf(Operation::GetGameSceneWorkDataOf)) {
    const auto asked = call.As<op::GetGameSceneWorkDataOf>();
    if (asked->key == ENEMY_SHIP_POS || asked->key == FRIENDLY_SHIP_POS) {
      positionQueries.emplace_back(asked->key, asked->groupOrIndex);
    }
  }
  const std::vector<std::pair<long long, long long>> expectedQueries = {
      {FRIENDLY_SHIP_POS, friendlyIndex}, {ENEMY_SHIP_POS, enemyIndex}};
  EXPECT_EQ(positionQueries, expectedQueries);

  const auto lookAt = run.CallsOf(Operation::SetEventCameraLookAtShip);
  ASSERT_EQ(lookAt.size(), 1u);
  EXPECT_EQ(lookAt[0].As<op::SetEventCameraLookAtShip>()->side, SIDE_FLEET_FRIENDLY);
  EXPECT_EQ(lookAt[0].As<op::SetEventCameraLookAtShip>()->index, friendlyIndex);

  const auto cameras = run.CallsOf(Operation::SetEventCameraPos);
  ASSERT_EQ(cameras.size(), 4u);
  const double f = static_cast<double>(friendlyIndex);
  EXPECT_EQ(cameras[0].As<op::SetEventCameraPos>()->pos,
            (Position{-1000 - f - 200, -10 * f - 200, 700 + f + 100}));
  const double e = static_cast<double>(enemyIndex);
  EXPECT_EQ(cameras[2].As<op::SetEventCameraPos>()->pos,
            (Position{100 * e - 200, 10 * e + 100, -7500 - e + 200}));
  EXPECT_EQ(cameras[3].As<op::SetEventCameraPos>()->pos,
            (Position{100 * e - 50, 10 * e, -7500 - e + 300}));
  EXPECT_EQ(cameras[3].As<op::SetEventCameraPos>()->frames, 390);
}

}  // namespace
}  // namespace sortie::testing
