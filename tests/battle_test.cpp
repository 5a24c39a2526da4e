// The battle of the reference host under the named player models: the player's ship flies the
// scripted opening, waves fall only once they are fought, idle fleets wait for their wake-ups.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/module_tree.h"
#include "report/balance_chart.h"
#include "sim/balance.h"
#include "sim/play.h"
#include "sim/scenario.h"

namespace sortie::testing {
namespace {

PlayResult PlayModule(std::string_view name, std::string_view preset,
                      std::function<void(const ReferenceHost&)> sample = nullptr) {
  std::string error;
  const MissionModuleEntry* entry = FindModule(MissionModules(), name, error);
  if (entry == nullptr) throw std::runtime_error(error);
  return Play(*entry, *ScenarioPreset(preset),
              PlayOptions{.recordCalls = true, .sample = std::move(sample)});
}

TEST(Battle, FirstMissionsWaveLandsAheadOfWhereTheOpeningFlightTookThePlayer) {
  const PlayResult result = PlayModule("Mission0003", "clear");
  ASSERT_TRUE(result.Ok()) << result.Problem();
  EXPECT_EQ(result.outcome, Outcome::Completed);
  const HostCall* asked = nullptr;
  const HostCall* wave = nullptr;
  for (const HostCall& call : result.calls) {
    if (wave == nullptr && call.op == "GetGameSceneWorkData" && !call.args.empty() &&
        call.args[0].integer == PLAYER_SHIP_POS) {
      asked = &call;
    }
    if (call.op == "AddEnemyShip") {
      wave = &call;
      break;
    }
  }
  ASSERT_NE(asked, nullptr);
  ASSERT_NE(wave, nullptr);
  // The opening flight took the player from the origin to 700 ahead.
  EXPECT_EQ(asked->result->pos, (Position{0, 0, -700}));
  EXPECT_EQ(wave->args[2].pos, (Position{0, 0, -2700}));
}

TEST(Battle, SurpriseAttackRunsAllSixWakeUpsUnderACompetentPlayer) {
  const PlayResult result = PlayModule("Mission0008", "clear");
  ASSERT_TRUE(result.Ok()) << result.Problem();
  EXPECT_EQ(result.outcome, Outcome::Completed);
  bool clock = false;
  int wakeUps = 0;
  for (const HostCall& call : result.calls) {
    if (call.op == "SetLastPhaseTime") clock = true;
    if (clock && call.op == "SetEnemyAI" && call.args[1].integer == ENEMY_AI_AREA) ++wakeUps;
  }
  EXPECT_EQ(wakeUps, 6);
}

// Every enemy ship that falls in 1-4, 1-5 and 1-6 belongs to a destroy-target group or to a
// group that fights (it was given its AI or was attacked), at the frame it falls.
TEST(Battle, WavesFallOnlyOnceTheyAreTargetsOrEngaged) {
  for (const char* module : {"Mission0006", "Mission0007", "Mission0008"}) {
    std::vector<char> alive;
    long falls = 0;
    long strays = 0;
    const PlayResult result = PlayModule(module, "clear", [&](const ReferenceHost& host) {
      const auto ships = host.Ships(SIDE_FLEET_ENEMY);
      alive.resize(ships.size(), 1);
      for (const ReferenceHost::Ship& ship : ships) {
        if (ship.alive || !alive[static_cast<std::size_t>(ship.index)]) continue;
        alive[static_cast<std::size_t>(ship.index)] = 0;
        if (!ship.destroyed) continue;
        ++falls;
        if (!host.IsTargetGroup(ship.group) && !host.GroupFights(SIDE_FLEET_ENEMY, ship.group)) {
          ++strays;
        }
      }
    });
    ASSERT_TRUE(result.Ok()) << module << ": " << result.Problem();
    EXPECT_EQ(result.outcome, Outcome::Completed) << module;
    EXPECT_GT(falls, 0) << module;
    EXPECT_EQ(strays, 0) << module;
  }
}

// The practice battle of the tutorial: every wave it places is still there, in part at least,
// through the practice messages that follow it.
TEST(Battle, TutorialPracticeWaitsSeeAFleet) {
  std::vector<int> living;
  const PlayResult result = PlayModule("Mission0001", "clear", [&](const ReferenceHost& host) {
    living.resize(static_cast<std::size_t>(host.Frame()) + 1, 0);
    living[static_cast<std::size_t>(host.Frame())] = host.Living(SIDE_FLEET_ENEMY, SHIP_GROUP_ALL);
  });
  ASSERT_TRUE(result.Ok()) << result.Problem();
  EXPECT_EQ(result.outcome, Outcome::Completed);
  int waves = 0;
  for (const HostCall& call : result.calls) {
    if (call.op != "AddEnemyShip") continue;
    ++waves;
    const long through = call.frame + 3 * 330;  // three practice messages
    ASSERT_LT(through, static_cast<long>(living.size()));
    EXPECT_GT(living[static_cast<std::size_t>(through)], 0)
        << "the wave placed at frame " << call.frame;
  }
  EXPECT_GT(waves, 0);
}

// The balance figures: every campaign mission is cleared by the competent player within its
// clocks, the figures agree with each other, and the chart has a row for every mission.
TEST(Battle, BalanceClearsEveryCampaignMissionWithinItsClocks) {
  const std::vector<BalanceRow> rows = MeasureBalance({.levels = {}, .seeds = 1});
  ASSERT_EQ(rows.size(), CampaignMissions().size());
  ASSERT_GE(rows.size(), 19u);
  for (const BalanceRow& row : rows) {
    SCOPED_TRACE(row.module);
    EXPECT_EQ(row.outcome, Outcome::Completed);
    EXPECT_GT(row.clearSeconds, 0);
    EXPECT_GE(row.marginSeconds, 0);
    EXPECT_LE(row.marginSeconds, row.clockSeconds);
    EXPECT_GE(row.hullShare, 0);
    EXPECT_LE(row.hullShare, 1);
    EXPECT_EQ(row.cleared, 1);
    if (row.escortsLeft >= 0) {
      EXPECT_LE(row.escortsLeft, row.escortsOf);
    }
  }
  std::ostringstream html;
  WriteBalanceHtml(html, rows);
  for (const BalanceRow& row : rows)
    EXPECT_NE(html.str().find("data-module=\"" + row.module + "\""), std::string::npos);
  // A higher level makes the play harder only through the difficulty: the rows stay one each.
  EXPECT_EQ(MeasureBalance({.levels = {1, 9}, .seeds = 1}).size(), 2 * rows.size());
}

}  // namespace
}  // namespace sortie::testing
