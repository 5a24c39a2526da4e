// Chapter 1 (Mission0003 to Mission0009) played whole on the reference host: every outcome in
// every control mode, targets falling at different moments of the lessons and the waits, and
// the idle fleet of 1-6 woken group by group.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "host/module_tree.h"
#include "sim/play.h"
#include "sim/scenario.h"

namespace sortie::testing {
namespace {

// Finds the module by name and plays it under the scenario. The recorded calls are what the
// helpers below search, so `recordCalls` has to stay on. An unknown name throws with the lookup's
// own error text, which fails that one test before the null entry could be dereferenced.
PlayResult PlayChapterModule(std::string_view name, const Scenario& scenario) {
  std::string error;
  const MissionModuleEntry* entry = FindModule(MissionModules(), name, error);
  if (entry == nullptr) throw std::runtime_error(error);
  return Play(*entry, scenario, PlayOptions{.recordCalls = true});
}

// The calls of `View`'s operation whose parameter `field` is `value`.
template <class View>
std::vector<HostCall> CallsWith(const PlayResult& result, int View::*field, long long value) {
  std::vector<HostCall> found;
  for (const HostCall& call : result.calls) {
    // `As` tests false for a call of another operation, so the field is read only from calls of
    // `View`'s own. Matches keep their recorded order, which is why the tests can take front() as
    // the first and back() as the last.
    if (const auto view = call.As<View>(); view && (*view).*field == value) found.push_back(call);
  }
  return found;
}

// Returns -1 when the operation was not called. The tests lean on this: `>= 0` asserts that a call
// happened at all, and `== -1` that it did not.
long FirstFrameOf(const PlayResult& result, Operation op) {
  for (const HostCall& call : result.calls) {
    if (call.Is(op)) return call.frame;
  }
  return -1;
}

constexpr const char* kModules[] = {"Mission0003", "Mission0004", "Mission0005", "Mission0006",
                                    "Mission0007", "Mission0008", "Mission0009"};
// Combined with the seven modules above, these give 7 x 3 = 21 runs of each Chapter1Presets test.
constexpr int kModes[] = {PLAYER_OPERATION_TOUCH, PLAYER_OPERATION_BEGINNER,
                          PLAYER_OPERATION_EXPERT};

class Chapter1Presets
    : public ::testing::TestWithParam<std::tuple<const char*, int /* operation mode */>> {};

TEST_P(Chapter1Presets, ClearCompletesWithItsScores) {
  const auto [module, mode] = GetParam();
  // The preset is copied, so the mode set on it here does not carry over into another case.
  Scenario scenario = *ScenarioPreset("clear");
  scenario.operationMode = mode;
  const PlayResult result = PlayChapterModule(module, scenario);
  ASSERT_TRUE(result.Ok()) << result.Problem();
  EXPECT_EQ(result.outcome, Outcome::Completed);
  EXPECT_EQ(result.remarks, 0);
  EXPECT_FALSE(CallsWith(result, &op::ShowTerop::caption, TEROP_TYPE_TARGET_KILL_COMPLETE).empty());
  EXPECT_GE(FirstFrameOf(result, Operation::ShowPhaseScore), 0);
}

TEST_P(Chapter1Presets, TimeoutFailsAfterTheTimeOverTelopWithoutCompletionOrScore) {
  const auto [module, mode] = GetParam();
  Scenario scenario = *ScenarioPreset("timeout");
  scenario.operationMode = mode;
  const PlayResult result = PlayChapterModule(module, scenario);
  ASSERT_TRUE(result.Ok()) << result.Problem();
  EXPECT_EQ(result.outcome, Outcome::Failed);
  const auto timeOver = CallsWith(result, &op::ShowTerop::caption, TEROP_TYPE_TIME_OVER);
  ASSERT_FALSE(timeOver.empty());
  // The telop holds for 270 frames, 4.5 seconds at 60 a second, before the failure is reported: a
  // telop at frame 1000 puts the first SetMissionFailure at 1270. The ASSERT above keeps front()
  // away from an empty list.
  EXPECT_EQ(FirstFrameOf(result, Operation::SetMissionFailure), timeOver.front().frame + 270);
  EXPECT_TRUE(
      CallsWith(result, &op::ShowMessageType::message, MESSAGE_TYPE_MISSION_COMPLETE).empty());
  EXPECT_EQ(FirstFrameOf(result, Operation::ShowPhaseScore), -1);
}

INSTANTIATE_TEST_SUITE_P(Modules, Chapter1Presets,
                         ::testing::Combine(::testing::ValuesIn(kModules),
                                            ::testing::ValuesIn(kModes)),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores and must be
                           // unique within the suite, hence the module joined to the mode's
                           // number.
                           return std::string(std::get<0>(info.param)) + "_mode" +
                                  std::to_string(std::get<1>(info.param));
                         });

// When the targets fall: during the lessons or the hold before the target wait (noticed at its
// first pass), inside the wait, or never (the clock decides).
struct KillTimingCase {
  const char* name;
  const char* module;
  KillSchedule targetKills;
  // Read only when `outcome` is Completed; in the case whose targets never fall the test returns
  // before looking at it.
  bool noticedAtFirstPass;
  Outcome outcome;
};

class TargetKillTiming : public ::testing::TestWithParam<KillTimingCase> {};

TEST_P(TargetKillTiming, DecidesWhenTheWaitSeesTheClear) {
  const KillTimingCase& c = GetParam();
  Scenario scenario = *ScenarioPreset("clear");
  // With the battle on, ships could also fall outside the schedule, and the moment of the clear
  // would no longer follow from the case.
  scenario.battle = false;  // only the schedule removes ships
  scenario.targetKills = c.targetKills;
  const PlayResult result = PlayChapterModule(c.module, scenario);
  ASSERT_TRUE(result.Ok()) << result.Problem();
  EXPECT_EQ(result.outcome, c.outcome);
  // The target wait of the last phase.
  const long lastPhase = result.phases.back().frame;
  // Finds the first poll for the targets after the last phase began. Mission0006 fights a battle
  // in each of its two phases, so polls from the earlier one must be passed over or `firstPass`
  // would belong to the wrong wait.
  long firstPass = -1;
  for (const HostCall& call : result.calls) {
    if (call.Is(Operation::IsAllTargetDestory) && call.frame > lastPhase) {
      firstPass = call.frame;
      break;
    }
  }
  const auto cleared = CallsWith(result, &op::ShowTerop::caption, TEROP_TYPE_TARGET_KILL_COMPLETE);
  if (c.outcome != Outcome::Completed) {
    EXPECT_TRUE(cleared.empty());
    return;
  }
  ASSERT_FALSE(cleared.empty());
  if (c.noticedAtFirstPass) {
    // back() is used because a mission with two battles shows this telop once for each, and the
    // last one belongs to the wait found above. Equal frames mean that the clear was seen on the
    // very first poll.
    EXPECT_EQ(cleared.back().frame, firstPass);
  } else {
    EXPECT_GT(cleared.back().frame, firstPass);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TargetKillTiming,
    ::testing::Values(KillTimingCase{"FirstMissionDuringTheLessons", "Mission0003",
                                     KillSchedule::Every(120, 60), true, Outcome::Completed},
                      KillTimingCase{"FirstMissionInsideTheWait", "Mission0003",
                                     KillSchedule::Every(3000, 60), false, Outcome::Completed},
                      KillTimingCase{"FirstMissionNever", "Mission0003", KillSchedule::Never(),
                                     false, Outcome::Failed},
                      KillTimingCase{"SecondMissionBeforeTheWait", "Mission0004",
                                     KillSchedule::Every(120, 60), true, Outcome::Completed},
                      KillTimingCase{"SecondMissionInsideTheWait", "Mission0004",
                                     KillSchedule::Every(900, 60), false, Outcome::Completed},
                      KillTimingCase{"StrongShipDuringTheWarnings", "Mission0006",
                                     KillSchedule::Every(120, 60), true, Outcome::Completed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SurpriseAttackPlay, IdleGroupsFallOnlyOnceWokenSoEveryWakeUpIsSeen) {
  // The kill schedules alone, holding the idle groups: the battle's player would strike them.
  Scenario scenario = *ScenarioPreset("clear");
  // Both schedules run from early on, but the idle groups are held, so a group cannot fall before
  // the mission wakes it. Without the hold a target group could be gone before its second came,
  // and the mission would clear too soon for the later wake-ups to be seen.
  scenario.battle = false;
  scenario.targetKills = KillSchedule::Every(60, 60);
  scenario.enemyKills = KillSchedule::Every(60, 60);
  scenario.idleEnemiesHold = true;
  const PlayResult result = PlayChapterModule("Mission0008", scenario);
  ASSERT_TRUE(result.Ok()) << result.Problem();
  EXPECT_EQ(result.outcome, Outcome::Completed);
  const long loop =
      CallsWith(result, &op::ShowTerop::caption, TEROP_TYPE_ALL_TARGET_KILL_START).at(0).frame +
      270;
  // Seconds are counted from the end of the opening telop at 60 frames each: second 20 is `loop +
  // 1200` and second 105 is `loop + 6300`.
  const std::pair<int, int> wakeUps[] = {{SHIP_GROUP_01, 20},        {SHIP_GROUP_02, 35},
                                         {SHIP_GROUP_03, 50},        {SHIP_GROUP_TARGET_01, 65},
                                         {SHIP_GROUP_TARGET_02, 80}, {SHIP_GROUP_TARGET_03, 105}};
  for (const auto& [group, second] : wakeUps) {
    std::vector<long> frames;
    for (const HostCall& call : CallsWith(result, &op::SetEnemyAI::group, group)) {
      // Other orders to the same group are left out, so that `frames` lists wake-ups alone.
      // Comparing it with a vector of one element checks the frame and also that the group is
      // woken exactly once.
      if (call.As<op::SetEnemyAI>()->behaviour == ENEMY_AI_AREA) frames.push_back(call.frame);
    }
    EXPECT_EQ(frames, std::vector<long>{loop + 60L * second}) << "group " << group;
  }
  // The last target group falls after its wake-up, and the rest withdraw.
  EXPECT_GT(CallsWith(result, &op::ShowTerop::caption, TEROP_TYPE_TARGET_KILL_COMPLETE).at(0).frame,
            loop + 60L * 105);
  EXPECT_EQ(CallsWith(result, &op::ShowMessageType::message, MESSAGE_TYPE_ENEMY_WITHDRAWS).size(),
            1u);
}

TEST(FortressDestructionPlay, LargeShipHeldIdleThroughTheEventsFallsAfterTheOrders) {
  Scenario scenario = *ScenarioPreset("clear");
  scenario.idleEnemiesHold = true;
  const PlayResult result = PlayChapterModule("Mission0009", scenario);
  ASSERT_TRUE(result.Ok()) << result.Problem();
  EXPECT_EQ(result.outcome, Outcome::Completed);
  // The first order given to the target group marks the start of its fight. It may not come before
  // the home-position setting has run its full length, and the kill may not come sooner than the
  // schedule's delay after it.
  const long orders = CallsWith(result, &op::SetEnemyAI::group, SHIP_GROUP_TARGET_01).at(0).frame;
  EXPECT_GE(orders, FirstFrameOf(result, Operation::StartHomePositionSetting) +
                        scenario.homePositionFrames);
  EXPECT_GE(CallsWith(result, &op::ShowTerop::caption, TEROP_TYPE_TARGET_KILL_COMPLETE).at(0).frame,
            orders + scenario.targetKills.delay);
}

}  // namespace
}  // namespace sortie::testing
