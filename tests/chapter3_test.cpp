// Missions 3-1 to 3-6 and 4-1, played on a host that keeps count of the ships: outcomes, the
// escort watch, the reinforcement waves, the fierce battle's two fleets, the fortress
// assault's own target loop and the opening cameras.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fleet_host.h"

namespace sortie::testing {
namespace {

constexpr long kBudget = 60000;
constexpr int kMessageWait = script::CommonFunction::MessageWaitTime;
constexpr int kTeropWait = script::CommonFunction::TeropWaitTime;

bool IsStock(const HostCall& call, int message) {
  return call.Is(Operation::ShowMessageType) && call.As<op::ShowMessageType>()->message == message;
}
bool IsTerop(const HostCall& call, int caption) {
  return call.Is(Operation::ShowTerop) && call.As<op::ShowTerop>()->caption == caption;
}
bool IsQuery(const HostCall& call, int key) {
  return (call.Is(Operation::GetGameSceneWorkData) || call.Is(Operation::GetGameSceneWorkDataOf)) &&
         call.args[0].integer == key;
}
int Count(const std::vector<HostCall>& calls, bool (*match)(const HostCall&, int), int value) {
  int n = 0;
  for (const HostCall& call : calls) {
    if (match(call, value)) ++n;
  }
  return n;
}
// The frame of the first query of `key` (the escort watch's first check: second 0 of the loop).
long FirstQuery(const std::vector<HostCall>& calls, int key) {
  for (const HostCall& call : calls) {
    if (IsQuery(call, key)) return call.frame;
  }
  return -1;
}
// Plays until the escort watch first looks, and gives that frame.
long RunToTargetLoop(FleetPlay& play) {
  play.Start();
  while (FirstQuery(play.Calls(), ESCORT_TARGET_NUM) < 0 && play.driver.Frame() < kBudget) {
    play.RunTo(play.driver.Frame() + 1);
  }
  return FirstQuery(play.Calls(), ESCORT_TARGET_NUM);
}

struct ModuleCase {
  const char* module;
  int phases;
  bool escorted;
  long long firstLimit;  // frames of the first phase clock
};
constexpr ModuleCase kModules[] = {
    {"Mission0020", 1, true, 12600},  {"Mission0021", 1, true, 14400},
    {"Mission0022", 2, false, 10800}, {"Mission0023", 1, true, 10800},
    {"Mission0024", 1, true, 14400},  {"Mission0025", 1, true, 18000},
    {"Mission0030", 1, false, 18000},
};

TEST(Chapter3Outcomes, EveryModuleClearsWithAScoreForEachPhase) {
  for (const ModuleCase& c : kModules) {
    FleetPlay play(c.module);
    for (int clock = 1; clock <= c.phases; ++clock) {
      play.host.Cap(clock, 600, SHIP_GROUP_ALL, 0);
    }
    play.Start();
    ASSERT_TRUE(play.RunToEnd(kBudget)) << c.module;
    EXPECT_TRUE(play.CallsOf(Operation::SetMissionFailure).empty()) << c.module;
    EXPECT_EQ(play.CallsOf(Operation::ShowPhaseScore).size(), static_cast<std::size_t>(c.phases))
        << c.module;
    EXPECT_EQ(Count(play.Calls(), IsStock, MESSAGE_TYPE_MISSION_COMPLETE), 1) << c.module;
    EXPECT_EQ(Count(play.Calls(), IsStock, MESSAGE_TYPE_ENEMY_WITHDRAWS), c.phases) << c.module;
    EXPECT_EQ(play.CallsOf(Operation::CallbackPhaseStart).size(),
              static_cast<std::size_t>(c.phases))
        << c.module;
    EXPECT_EQ(play.host.strayPositions, 0) << c.module;
  }
}

TEST(Chapter3Outcomes, EveryModuleFailsOnTimeOver) {
  for (const ModuleCase& c : kModules) {
    FleetPlay play(c.module);
    play.Start();
    ASSERT_TRUE(play.RunToEnd(kBudget)) << c.module;
    const auto failures = play.CallsOf(Operation::SetMissionFailure);
    ASSERT_EQ(failures.size(), 1u) << c.module;
    EXPECT_EQ(Count(play.Calls(), IsTerop, TEROP_TYPE_TIME_OVER), 1) << c.module;
    const auto clocks = play.CallsOf(Operation::SetLastPhaseTime);
    ASSERT_EQ(clocks.size(), 1u) << c.module;
    EXPECT_EQ(clocks[0].As<op::SetLastPhaseTime>()->frames, c.firstLimit) << c.module;
    // The time-over telop comes at the first look at the clock once it has run out.
    long timeOver = -1;
    for (const HostCall& call : play.Calls()) {
      if (timeOver < 0 && IsTerop(call, TEROP_TYPE_TIME_OVER)) timeOver = call.frame;
    }
    EXPECT_GE(timeOver, clocks[0].frame + c.firstLimit) << c.module;
    EXPECT_LT(timeOver, clocks[0].frame + c.firstLimit + 10) << c.module;
    EXPECT_TRUE(play.CallsOf(Operation::ShowPhaseScore).empty()) << c.module;
    EXPECT_EQ(Count(play.Calls(), IsStock, MESSAGE_TYPE_MISSION_COMPLETE), 0) << c.module;
  }
}

TEST(Chapter3Outcomes, EscortedModulesFailWithTheirLossTextWhenTheEscortsAreLost) {
  for (const ModuleCase& c : kModules) {
    if (!c.escorted) continue;
    FleetPlay play(c.module);
    play.host.LoseEscorts(1, 600, 100);
    play.Start();
    ASSERT_TRUE(play.RunToEnd(kBudget)) << c.module;
    const auto failures = play.CallsOf(Operation::SetMissionFailure);
    ASSERT_EQ(failures.size(), 1u) << c.module;
    const auto messages = play.CallsOf(Operation::ShowMessage);
    ASSERT_FALSE(messages.empty()) << c.module;
    const HostCall& loss = messages.back();
    EXPECT_EQ(loss.frame + kMessageWait, failures[0].frame) << c.module;
    EXPECT_FALSE(loss.args[2].text.empty()) << c.module;
    EXPECT_EQ(Count(play.Calls(), IsTerop, TEROP_TYPE_TIME_OVER), 0) << c.module;
    EXPECT_TRUE(play.CallsOf(Operation::ShowPhaseScore).empty()) << c.module;
  }
}

// The escort watch: how many escorted ships must be left for the mission to go on. Losses
// during the opening are seen at the loop's first check, second 0.
struct ThresholdCase {
  const char* module;
  int lost;
  bool fails;
};

TEST(EscortWatch, ThresholdsAndLossesInTheOpeningSeenAtSecondZero) {
  const ThresholdCase cases[] = {
      {"Mission0020", 0, false},  {"Mission0020", 1, true},   // 3-1: 1 goes on, 0 fails
      {"Mission0021", 0, false},  {"Mission0021", 1, true},   // 3-2: 1 goes on, 0 fails
      {"Mission0025", 0, false},  {"Mission0025", 1, true},   // 3-6: 2 go on, 1 fails
      {"Mission0023", 10, false}, {"Mission0023", 11, true},  // 3-4: 10 go on, 9 fail
      {"Mission0024", 10, false}, {"Mission0024", 11, true},  // 3-5: 10 go on, 9 fail
  };
  for (const ThresholdCase& c : cases) {
    const std::string name = std::string(c.module) + " losing " + std::to_string(c.lost);
    FleetPlay play(c.module);
    play.host.LoseEscorts(0, 0, c.lost);
    const long loop = RunToTargetLoop(play);
    ASSERT_GT(loop, 0) << name;
    play.RunTo(loop + 400);
    // The loop starts right after the opening's last wait.
    long lastWaitEnd = -1;
    for (const HostCall& call : play.Calls()) {
      if (call.frame < loop && call.Is(Operation::SetWait))
        lastWaitEnd = call.frame + call.args[0].integer;
    }
    EXPECT_EQ(lastWaitEnd, loop) << name;

    std::vector<HostCall> messagesInLoop;
    for (const HostCall& call : play.CallsOf(Operation::ShowMessage)) {
      if (call.frame >= loop) messagesInLoop.push_back(call);
    }
    if (c.fails) {
      ASSERT_EQ(messagesInLoop.size(), 1u) << name;
      EXPECT_EQ(messagesInLoop[0].frame, loop) << name;
      EXPECT_EQ(play.FramesOf(Operation::SetMissionFailure),
                (std::vector<long>{loop + kMessageWait}))
          << name;
    } else {
      EXPECT_TRUE(messagesInLoop.empty()) << name;
      EXPECT_TRUE(play.CallsOf(Operation::SetMissionFailure).empty()) << name;
    }
  }
}

TEST(EscortWatch, LossDuringTheLoopIsSeenAtTheNextWholeSecond) {
  FleetPlay clean("Mission0023");
  const long loop = RunToTargetLoop(clean);
  FleetPlay play("Mission0023");
  play.host.LoseEscorts(0, loop + 90, 11);
  play.Start();
  play.RunTo(loop + 600);
  const auto messages = play.CallsOf(Operation::ShowMessage);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back().frame, loop + 120);
  EXPECT_EQ(play.FramesOf(Operation::SetMissionFailure),
            (std::vector<long>{loop + 120 + kMessageWait}));
}

// One placement of a wave, as the host saw it.
struct Placed {
  int group;
  int count;
  int shipId;
  Position centre;
  double radius;
  friend bool operator==(const Placed&, const Placed&) = default;
};
std::ostream& operator<<(std::ostream& out, const Placed& p) {
  return out << "{group " << p.group << ", " << p.count << " x " << p.shipId << " at z "
             << p.centre.z << " r " << p.radius << "}";
}

// What one wave did: everything the routine did in the frame of its announcement.
struct WaveSeen {
  long frame = 0;
  std::vector<Placed> placed;
  std::vector<long long> markers;
  std::vector<long long> newTargets;  // SetDestoryTarget groups
  std::vector<double> escortSpeeds;   // SetShipSpeed of SHIP_GROUP_01 and SHIP_GROUP_02
};
std::vector<WaveSeen> Waves(const std::vector<HostCall>& calls) {
  std::vector<WaveSeen> waves;
  for (const HostCall& call : calls) {
    if (IsStock(call, MESSAGE_TYPE_ENEMY_REINFORCEMENT_WARP)) {
      WaveSeen wave;
      wave.frame = call.frame;
      waves.push_back(wave);
    }
  }
  for (WaveSeen& wave : waves) {
    for (const HostCall& call : calls) {
      if (call.frame != wave.frame) continue;
      if (call.Is(Operation::AddEnemyShip)) {
        wave.placed.push_back({static_cast<int>(call.As<op::AddEnemyShip>()->group),
                               static_cast<int>(call.As<op::AddEnemyShip>()->count),
                               static_cast<int>(call.As<op::AddEnemyShip>()->shipId),
                               call.As<op::AddEnemyShip>()->pos,
                               call.As<op::AddEnemyShip>()->radius});
        EXPECT_EQ(call.As<op::AddEnemyShip>()->arrival, SHIP_ADD_WARP_OUT);
      } else if (call.Is(Operation::AddDestoryTargetNavi)) {
        wave.markers.push_back(call.As<op::AddDestoryTargetNavi>()->count);
      } else if (call.Is(Operation::SetDestoryTarget)) {
        wave.newTargets.push_back(call.As<op::SetDestoryTarget>()->group);
      } else if (call.Is(Operation::SetShipSpeed) &&
                 (call.As<op::SetShipSpeed>()->group == SHIP_GROUP_01 ||
                  call.As<op::SetShipSpeed>()->group == SHIP_GROUP_02)) {
        wave.escortSpeeds.push_back(call.As<op::SetShipSpeed>()->speed);
      }
    }
  }
  return waves;
}

constexpr Position kSupplyArea{0, 0, -8500};  // 3-4: the supply fleet and its attackers
constexpr Position kBetween{0, -500, -4500};  // 3-5 and 3-6: between the two escorted places

struct WaveCase {
  const char* module;
  std::vector<Placed> firstWave;
  std::vector<Placed> laterWave;
  long long firstMarkers;
  std::vector<long long> laterMarkers;  // empty: later waves add no targets
  std::size_t maxWaves;
};

const std::vector<WaveCase>& WaveCases() {
  static const std::vector<WaveCase> cases = {
      {"Mission0023",
       {{SHIP_GROUP_TARGET_01, 4, SHIP_ID_1009, kSupplyArea, 1500},
        {SHIP_GROUP_01, 3, SHIP_ID_1021, kSupplyArea, 3000},
        {SHIP_GROUP_02, 3, SHIP_ID_1001, kSupplyArea, 3000}},
       {{SHIP_GROUP_01, 3, SHIP_ID_1021, kSupplyArea, 3000},
        {SHIP_GROUP_02, 3, SHIP_ID_1001, kSupplyArea, 3000}},
       4,
       {},
       2},
      {"Mission0024",
       {{SHIP_GROUP_TARGET_01, 3, SHIP_ID_1009, kBetween, 500},
        {SHIP_GROUP_TARGET_02, 3, SHIP_ID_1009, kBetween, 500},
        {SHIP_GROUP_01, 3, SHIP_ID_1021, kBetween, 1000},
        {SHIP_GROUP_02, 3, SHIP_ID_1001, kBetween, 1000}},
       {{SHIP_GROUP_01, 3, SHIP_ID_1021, kBetween, 1000},
        {SHIP_GROUP_02, 3, SHIP_ID_1001, kBetween, 1000}},
       6,
       {},
       2},
      {"Mission0025",
       {{SHIP_GROUP_TARGET_01, 3, SHIP_ID_1009, kBetween, 1000},
        {SHIP_GROUP_TARGET_02, 3, SHIP_ID_1021, kBetween, 1000},
        {SHIP_GROUP_01, 2, SHIP_ID_1001, kBetween, 1000},
        {SHIP_GROUP_02, 2, SHIP_ID_1049, kBetween, 1000}},
       {{SHIP_GROUP_TARGET_01, 3, SHIP_ID_1009, kBetween, 1000},
        {SHIP_GROUP_TARGET_02, 3, SHIP_ID_1021, kBetween, 1000},
        {SHIP_GROUP_01, 2, SHIP_ID_1001, kBetween, 1000},
        {SHIP_GROUP_02, 2, SHIP_ID_1049, kBetween, 1000}},
       6,
       {6},
       3},
  };
  return cases;
}

// The targets are held at one ship from the clock on: a wave comes at every whole second
// until the mission's last.
TEST(ReinforcementWaves, WhileTheTargetsAreLowAWaveComesEachSecondUpToTheLast) {
  for (const WaveCase& c : WaveCases()) {
    FleetPlay play(c.module);
    play.host.Cap(1, 0, SHIP_GROUP_TARGET_01, 1).Cap(1, 0, SHIP_GROUP_TARGET_02, 0);
    const long loop = RunToTargetLoop(play);
    play.RunTo(loop + 60 * 20);
    const std::vector<WaveSeen> waves = Waves(play.Calls());
    ASSERT_EQ(waves.size(), c.maxWaves) << c.module;
    for (std::size_t i = 0; i < waves.size(); ++i) {
      const WaveSeen& wave = waves[i];
      const std::string name = std::string(c.module) + " wave " + std::to_string(i + 1);
      EXPECT_EQ(wave.frame, loop + 60 * static_cast<long>(i)) << name;
      EXPECT_EQ(wave.placed, i == 0 ? c.firstWave : c.laterWave) << name;
      const std::vector<long long> markers =
          i == 0 ? std::vector<long long>{c.firstMarkers} : c.laterMarkers;
      EXPECT_EQ(wave.markers, markers) << name;
      if (markers.empty()) {
        EXPECT_TRUE(wave.newTargets.empty()) << name;
      }
      EXPECT_EQ(wave.escortSpeeds, (std::vector<double>{5.0, 5.0})) << name;
    }
    EXPECT_TRUE(play.CallsOf(Operation::SetMissionFailure).empty()) << c.module;
  }
}

// In debug mode each batch is halved: one marker for each target ship actually placed.
TEST(ReinforcementWaves, InDebugModeAsManyMarkersAsTargetShipsPlaced) {
  const std::pair<const char*, long long> cases[] = {
      {"Mission0023", 2}, {"Mission0024", 2}, {"Mission0025", 2}};
  for (const auto& [module, markers] : cases) {
    FleetPlay play(module, /*debug=*/true);
    play.host.Cap(1, 0, SHIP_GROUP_TARGET_01, 0).Cap(1, 0, SHIP_GROUP_TARGET_02, 1);
    const long loop = RunToTargetLoop(play);
    play.RunTo(loop + 60 * 20);
    const std::vector<WaveSeen> waves = Waves(play.Calls());
    ASSERT_FALSE(waves.empty()) << module;
    for (const WaveSeen& wave : waves) {
      long long targetShips = 0;
      for (const Placed& p : wave.placed) {
        if (p.group == SHIP_GROUP_TARGET_01 || p.group == SHIP_GROUP_TARGET_02) {
          targetShips += p.count;
        }
      }
      if (wave.markers.empty()) {
        EXPECT_EQ(targetShips, 0) << module;
      } else {
        EXPECT_EQ(wave.markers, (std::vector<long long>{targetShips})) << module;
      }
    }
    EXPECT_EQ(waves[0].markers, (std::vector<long long>{markers})) << module;
  }
}

struct TriggerCase {
  const char* module;
  std::vector<std::pair<int, int>> caps;  // group, at most
  bool wave;
};

TEST(ReinforcementWaves, AWaveComesWhenFewerThanThreeTargetsOrSevenEnemiesAreLeft) {
  const TriggerCase cases[] = {
      // 3-4 counts target group 01 only: 6 targets, 5 + 5 others at the start.
      {"Mission0023", {{SHIP_GROUP_TARGET_01, 3}}, false},
      {"Mission0023", {{SHIP_GROUP_TARGET_01, 2}}, true},
      {"Mission0023", {{SHIP_GROUP_01, 1}, {SHIP_GROUP_02, 0}}, false},  // 7 enemies
      {"Mission0023", {{SHIP_GROUP_01, 0}, {SHIP_GROUP_02, 0}}, true},   // 6 enemies
      // 3-5 counts both target groups: 3 + 3 targets, 5 + 5 others.
      {"Mission0024", {{SHIP_GROUP_TARGET_01, 2}, {SHIP_GROUP_TARGET_02, 1}}, false},
      {"Mission0024", {{SHIP_GROUP_TARGET_01, 1}, {SHIP_GROUP_TARGET_02, 1}}, true},
      {"Mission0024", {{SHIP_GROUP_TARGET_01, 0}, {SHIP_GROUP_TARGET_02, 3}}, false},
      {"Mission0024", {{SHIP_GROUP_01, 1}, {SHIP_GROUP_02, 0}}, false},  // 7 enemies
      {"Mission0024", {{SHIP_GROUP_01, 0}, {SHIP_GROUP_02, 0}}, true},   // 6 enemies
      // 3-6: 3 + 3 targets, 3 + 3 others.
      {"Mission0025", {{SHIP_GROUP_TARGET_01, 2}, {SHIP_GROUP_TARGET_02, 1}}, false},
      {"Mission0025", {{SHIP_GROUP_TARGET_01, 1}, {SHIP_GROUP_TARGET_02, 1}}, true},
      {"Mission0025", {{SHIP_GROUP_01, 0}, {SHIP_GROUP_02, 0}}, false},  // 6 enemies
  };
  for (const TriggerCase& c : cases) {
    FleetPlay play(c.module);
    std::string name = c.module;
    for (const auto& [group, atMost] : c.caps) {
      play.host.Cap(1, 0, group, atMost);
      name += " group " + std::to_string(group) + "<=" + std::to_string(atMost);
    }
    const long loop = RunToTargetLoop(play);
    play.RunTo(loop + 180);
    const std::vector<WaveSeen> waves = Waves(play.Calls());
    if (c.wave) {
      ASSERT_FALSE(waves.empty()) << name;
      EXPECT_EQ(waves[0].frame, loop) << name;
    } else {
      EXPECT_TRUE(waves.empty()) << name;
    }
  }
}

TEST(ReinforcementWaves, TargetsThatFallBetweenTwoChecksClearWithoutAWave) {
  for (const char* module : {"Mission0023", "Mission0024", "Mission0025"}) {
    FleetPlay clean(module);
    const long loop = RunToTargetLoop(clean);
    FleetPlay play(module);
    play.host.Cap(0, loop + 30, SHIP_GROUP_TARGET_01, 0).Cap(0, loop + 30, SHIP_GROUP_TARGET_02, 0);
    play.Start();
    ASSERT_TRUE(play.RunToEnd(kBudget)) << module;
    EXPECT_TRUE(Waves(play.Calls()).empty()) << module;
    EXPECT_TRUE(play.CallsOf(Operation::SetMissionFailure).empty()) << module;
    EXPECT_EQ(play.CallsOf(Operation::ShowPhaseScore).size(), 1u) << module;
  }
}

TEST(ReinforcementWaves, AWaveAndTheFailureInOneCall) {
  for (const char* module : {"Mission0023", "Mission0024", "Mission0025"}) {
    FleetPlay play(module);
    play.host.Cap(1, 0, SHIP_GROUP_TARGET_01, 1).Cap(1, 0, SHIP_GROUP_TARGET_02, 0);
    play.host.LoseEscorts(0, 0, 11);
    const long loop = RunToTargetLoop(play);
    play.RunTo(loop + 600);
    // In the loop's first second: the wave's stock message, then at once the loss text.
    std::vector<std::string_view> shown;
    for (const HostCall& call : play.Calls()) {
      if (call.frame == loop &&
          (call.Is(Operation::ShowMessageType) || call.Is(Operation::ShowMessage))) {
        shown.push_back(call.Name());
      }
    }
    EXPECT_EQ(shown, (std::vector<std::string_view>{"ShowMessageType", "ShowMessage"})) << module;
    EXPECT_EQ(Waves(play.Calls()).size(), 1u) << module;
    EXPECT_EQ(play.FramesOf(Operation::SetMissionFailure), (std::vector<long>{loop + kMessageWait}))
        << module;
  }
}

// 3-3: the first fleet withdraws whole before the second warps in, so the second phase's
// remnant counts the second fleet alone.
TEST(FierceBattle, SecondPhaseCountsOnlyTheSecondFleet) {
  FleetPlay play("Mission0022");
  // Phase 1: the targets fall, then the others are worn down to 2 + 2 (a remnant of 5).
  play.host.Cap(1, 600, SHIP_GROUP_TARGET_01, 0).Cap(1, 1800, SHIP_GROUP_01, 2);
  play.host.Cap(1, 1800, SHIP_GROUP_02, 2);
  // Phase 2: the targets fall, and 5 + 5 others are left: exactly the remnant of 10.
  play.host.Cap(2, 600, SHIP_GROUP_TARGET_01, 0).Cap(2, 600, SHIP_GROUP_01, 5);
  play.host.Cap(2, 600, SHIP_GROUP_02, 5);
  play.Start();
  ASSERT_TRUE(play.RunToEnd(kBudget));
  EXPECT_TRUE(play.CallsOf(Operation::SetMissionFailure).empty());

  const long phase2 = play.FramesOf(Operation::CallbackPhaseStart).at(1);
  // The withdrawal of every enemy group comes before the second fleet is placed.
  long withdrawn = -1;
  long secondFleet = -1;
  for (const HostCall& call : play.Calls()) {
    if (call.Is(Operation::KillShip) && call.As<op::KillShip>()->group == SHIP_GROUP_ALL &&
        withdrawn < 0) {
      withdrawn = call.frame;
    }
    if (call.Is(Operation::AddEnemyShip) && call.frame > phase2 && secondFleet < 0) {
      secondFleet = call.frame;
      EXPECT_EQ(call.As<op::AddEnemyShip>()->arrival, SHIP_ADD_WARP_OUT);
    }
  }
  ASSERT_GE(withdrawn, 0);
  EXPECT_LT(withdrawn, phase2);
  EXPECT_GT(secondFleet, phase2);
  // Phase 1's remnant announced itself (14 others left over 5); phase 2's did not (10 of 10).
  int almost1 = 0;
  int almost2 = 0;
  for (const HostCall& call : play.Calls()) {
    if (IsStock(call, MESSAGE_TYPE_CLEAR_ALMOST_ENEMY)) ++(call.frame < phase2 ? almost1 : almost2);
  }
  EXPECT_EQ(almost1, 1);
  EXPECT_EQ(almost2, 0);
  EXPECT_EQ(play.CallsOf(Operation::ShowPhaseScore).size(), 2u);
}

// 4-1's own target loop: every 10 frames, the fortress before the clock.
TEST(FortressAssault, AKillAndATimeOverInOnePassShowBothThenFail) {
  FleetPlay play("Mission0030");
  play.host.Cap(1, 18000, SHIP_GROUP_TARGET_01, 0);
  play.Start();
  ASSERT_TRUE(play.RunToEnd(kBudget));
  const auto complete = play.CallsOf(Operation::ShowTerop);
  long kill = -1;
  long timeOver = -1;
  for (const HostCall& call : complete) {
    if (IsTerop(call, TEROP_TYPE_TARGET_KILL_COMPLETE)) kill = call.frame;
    if (IsTerop(call, TEROP_TYPE_TIME_OVER)) timeOver = call.frame;
  }
  ASSERT_GE(kill, 0);
  EXPECT_EQ(play.FramesOf(Operation::StopLastPhaseTime), (std::vector<long>{kill}));
  EXPECT_EQ(timeOver, kill + kTeropWait);
  EXPECT_EQ(play.FramesOf(Operation::SetMissionFailure),
            (std::vector<long>{timeOver + kTeropWait}));
  // The engine ends the mission after the failure: no withdrawal, no score.
  EXPECT_TRUE(play.CallsOf(Operation::KillShip).empty());
  EXPECT_TRUE(play.CallsOf(Operation::ShowPhaseScore).empty());

  // The loop polled every 10 frames until then.
  const std::vector<long> polls = play.FramesOf(Operation::IsAllTargetDestory);
  ASSERT_GT(polls.size(), 3u);
  for (std::size_t i = 1; i + 1 < polls.size(); ++i) {
    EXPECT_EQ(polls[i] - polls[i - 1], 10) << i;
  }
}

TEST(FortressAssault, EndsAfterItsOnePhaseWithTheGroup01Withdrawal) {
  FleetPlay play("Mission0030", /*debug=*/true);
  play.host.Cap(1, 600, SHIP_GROUP_TARGET_01, 0);
  play.Start();
  ASSERT_TRUE(play.RunToEnd(kBudget));
  play.RunTo(play.driver.Frame() + 60);
  EXPECT_TRUE(play.CallsOf(Operation::SetMissionFailure).empty());
  EXPECT_EQ(play.CallsOf(Operation::CallbackPhaseStart).size(), 1u);
  EXPECT_EQ(play.CallsOf(Operation::CallbackPhaseFinish).size(), 1u);
  EXPECT_EQ(play.Runtime().PhaseState(), PHASE_NONE);

  // The placements are not halved in debug mode: the fortress and two groups of ten.
  std::vector<long long> counts;
  for (const HostCall& call : play.CallsOf(Operation::AddEnemyShip))
    counts.push_back(call.As<op::AddEnemyShip>()->count);
  EXPECT_EQ(counts, (std::vector<long long>{1, 10, 10}));
  // Only the escorts of group 01 withdraw.
  const auto kills = play.CallsOf(Operation::KillShip);
  ASSERT_EQ(kills.size(), 1u);
  EXPECT_EQ(kills[0].As<op::KillShip>()->side, SIDE_FLEET_ENEMY);
  EXPECT_EQ(kills[0].As<op::KillShip>()->group, SHIP_GROUP_01);
  // Its end: withdrawal, operation complete, score, the finish report, then completion on
  // every tick and nothing else.
  std::vector<std::string_view> tail;
  bool afterKill = false;
  for (const HostCall& call : play.Calls()) {
    afterKill = afterKill || call.Is(Operation::KillShip);
    if (afterKill && !call.query && !call.Is(Operation::SetWait) &&
        !call.Is(Operation::DebugPrint)) {
      tail.push_back(call.Name());
    }
  }
  ASSERT_GE(tail.size(), 6u);
  const std::vector<std::string_view> head(tail.begin(), tail.begin() + 5);
  EXPECT_EQ(head, (std::vector<std::string_view>{"KillShip", "ShowMessageType", "ShowMessageType",
                                                 "ShowPhaseScore", "CallbackPhaseFinish"}));
  for (std::size_t i = 5; i < tail.size(); ++i)
    EXPECT_EQ(tail[i], "CallbackMissionCompete");
  EXPECT_EQ(Count(play.Calls(), IsStock, MESSAGE_TYPE_MISSION_COMPLETE), 1);

  // After the enemy opens fire: the escorts' speeds, then the three AIs, and no area for the
  // escorts (which area their area AI keeps to is the host's).
  EXPECT_TRUE(play.CallsOf(Operation::SetShipArea).empty());
  std::vector<std::string> orders;
  for (const HostCall& call : play.Calls()) {
    if (call.Is(Operation::SetShipSpeed) || call.Is(Operation::SetEnemyAI))
      orders.push_back(std::string(call.Name()) + " " +
                       std::to_string(call.args[call.Is(Operation::SetEnemyAI) ? 0 : 1].integer));
  }
  EXPECT_EQ(orders, (std::vector<std::string>{"SetShipSpeed " + std::to_string(SHIP_GROUP_01),
                                              "SetShipSpeed " + std::to_string(SHIP_GROUP_02),
                                              "SetEnemyAI " + std::to_string(SHIP_GROUP_TARGET_01),
                                              "SetEnemyAI " + std::to_string(SHIP_GROUP_01),
                                              "SetEnemyAI " + std::to_string(SHIP_GROUP_02)}));
}

// Each opening camera reads the position of the ship it looks at: the batch that the step
// names, on the side whose index it holds.
struct CameraCase {
  const char* module;
  Operation placement;  // AddEnemyShip or AddFriendlyShip
  int group;
  int nth;  // the nth placement of that group (1 = first)
  int side;
  int positionKey;
  Position firstOffset;
};

TEST(OpeningCamera, LooksAtAndStartsFromTheShipTheStepNames) {
  const CameraCase cases[] = {
      {"Mission0020",
       Operation::AddFriendlyShip,
       SHIP_GROUP_FRIENDLY_01,
       1,
       SIDE_FLEET_FRIENDLY,
       FRIENDLY_SHIP_POS,
       {100, 100, -800}},
      {"Mission0022",
       Operation::AddEnemyShip,
       SHIP_GROUP_TARGET_01,
       2,
       SIDE_FLEET_ENEMY,
       ENEMY_SHIP_POS,
       {100, 100, 100}},
      {"Mission0023",
       Operation::AddEnemyShip,
       SHIP_GROUP_TARGET_01,
       1,
       SIDE_FLEET_ENEMY,
       ENEMY_SHIP_POS,
       {-200, -200, -100}},
      {"Mission0024",
       Operation::AddFriendlyShip,
       SHIP_GROUP_FRIENDLY_01,
       1,
       SIDE_FLEET_FRIENDLY,
       FRIENDLY_SHIP_POS,
       {-400, -200, -100}},
      {"Mission0030",
       Operation::AddEnemyShip,
       SHIP_GROUP_TARGET_01,
       1,
       SIDE_FLEET_ENEMY,
       ENEMY_SHIP_POS,
       {100, 400, 400}},
  };
  for (const CameraCase& c : cases) {
    FleetPlay play(c.module);
    play.host.Cap(1, 600, SHIP_GROUP_ALL, 0);
    play.Start();
    ASSERT_TRUE(play.RunToEnd(kBudget)) << c.module;
    long long index = -1;
    int seen = 0;
    for (const HostCall& call : play.CallsOf(c.placement)) {
      if (call.args[5].integer == c.group && ++seen == c.nth) index = call.result->integer;
    }
    ASSERT_GE(index, 0) << c.module;

    const auto looks = play.CallsOf(Operation::SetEventCameraLookAtShip);
    ASSERT_EQ(looks.size(), 1u) << c.module;
    EXPECT_EQ(looks[0].As<op::SetEventCameraLookAtShip>()->side, c.side) << c.module;
    EXPECT_EQ(looks[0].As<op::SetEventCameraLookAtShip>()->index, index) << c.module;

    const HostCall* query = nullptr;
    const HostCall* firstPos = nullptr;
    for (const HostCall& call : play.Calls()) {
      if (query == nullptr && IsQuery(call, c.positionKey)) query = &call;
      if (query != nullptr && firstPos == nullptr && call.Is(Operation::SetEventCameraPos)) {
        firstPos = &call;
      }
    }
    ASSERT_NE(query, nullptr) << c.module;
    ASSERT_NE(firstPos, nullptr) << c.module;
    EXPECT_EQ(query->args[1].integer, index) << c.module;
    const Position ship = play.host.ShipPosition(c.side, static_cast<int>(index));
    const Position expected{ship.x + c.firstOffset.x, ship.y + c.firstOffset.y,
                            ship.z + c.firstOffset.z};
    EXPECT_EQ(firstPos->As<op::SetEventCameraPos>()->pos, expected) << c.module;
    EXPECT_EQ(firstPos->As<op::SetEventCameraPos>()->frames, 0) << c.module;
    EXPECT_EQ(play.host.strayPositions, 0) << c.module;
  }
}

// 3-6 has no home-position setting from the engine: it starts one of its own before the
// orders, and waits for it.
TEST(FortressEscortIII, StartsAndWaitsForItsOwnHomePositionSetting) {
  FleetPlay play("Mission0025");
  play.host.AtFrame(Operation::IsMissionStartWaiting, 0, TRUE)
      .AtFrame(Operation::IsMissionStartWaiting, 100, FALSE);
  play.host.HomePositionTakes(300);
  play.Start();
  play.RunTo(1000);
  const auto settings = play.CallsOf(Operation::StartHomePositionSetting);
  ASSERT_EQ(settings.size(), 1u);
  EXPECT_EQ(settings[0].As<op::StartHomePositionSetting>()->count,
            script::CommonFunction::HomePostionSettingWait);
  EXPECT_GE(settings[0].frame, 100);
  const auto messages = play.FramesOf(Operation::ShowMessage);
  ASSERT_FALSE(messages.empty());
  EXPECT_GE(messages[0], settings[0].frame + 300);
}

}  // namespace
}  // namespace sortie::testing
