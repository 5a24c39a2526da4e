// The battle of the reference host under the named player models: the player's ship flies the
// scripted opening, waves fall only once they are fought, idle fleets wait for their wake-ups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/module_tree.h"
#include "report/balance_chart.h"
#include "report/trace_writers.h"
#include "sim/balance.h"
#include "sim/play.h"
#include "sim/scenario.h"
#include "sweep/sweep.h"
#include "sweep/sweep_expectations.h"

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
    const auto work = call.As<op::GetGameSceneWorkData>();
    const auto workOf = call.As<op::GetGameSceneWorkDataOf>();
    if (wave == nullptr &&
        ((work && work->key == PLAYER_SHIP_POS) || (workOf && workOf->key == PLAYER_SHIP_POS))) {
      asked = &call;
    }
    if (call.Is(Operation::AddEnemyShip)) {
      wave = &call;
      break;
    }
  }
  ASSERT_NE(asked, nullptr);
  ASSERT_NE(wave, nullptr);
  // The opening flight took the player from the origin to 700 ahead.
  EXPECT_EQ(asked->result->pos, (Position{0, 0, -700}));
  EXPECT_EQ(wave->As<op::AddEnemyShip>()->pos, (Position{0, 0, -2700}));
}

// The surprise attack: the competent player strikes the fleet while it lies idle (a target
// falls before its group's wake-up), and the wake-ups still come as the fight goes on.
TEST(Battle, SurpriseAttackStrikesTheIdleFleetBeforeItWakes) {
  std::vector<std::pair<int, long>> falls;  // group, frame
  const PlayResult result = PlayModule("Mission0008", "clear", [&](const ReferenceHost& host) {
    for (const ReferenceHost::Ship& ship : host.Ships(SIDE_FLEET_ENEMY)) {
      if (ship.destroyed && ship.goneFrame == host.Frame() && host.IsTargetGroup(ship.group)) {
        falls.emplace_back(ship.group, ship.goneFrame);
      }
    }
  });
  ASSERT_TRUE(result.Ok()) << result.Problem();
  EXPECT_EQ(result.outcome, Outcome::Completed);
  bool clock = false;
  int wakeUps = 0;
  std::map<int, long> wokenAt;
  for (const HostCall& call : result.calls) {
    if (call.Is(Operation::SetLastPhaseTime)) clock = true;
    const auto ai = call.As<op::SetEnemyAI>();
    if (!clock || !ai || ai->behaviour != ENEMY_AI_AREA) continue;
    ++wakeUps;
    wokenAt.emplace(ai->group, call.frame);
  }
  long struckIdle = 0;
  for (const auto& [group, frame] : falls) {
    const auto woken = wokenAt.find(group);
    if (woken == wokenAt.end() || frame < woken->second) ++struckIdle;
  }
  EXPECT_GT(struckIdle, 0);
  EXPECT_GE(wakeUps, 1);
  EXPECT_LT(wakeUps, 6);  // the targets fall before the last wake-ups are due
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
// through the practice messages that follow it, and when each practice clock starts.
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
    if (!call.Is(Operation::AddEnemyShip)) continue;
    ++waves;
    const long through = call.frame + 3 * 330;  // three practice messages
    ASSERT_LT(through, static_cast<long>(living.size()));
    EXPECT_GT(living[static_cast<std::size_t>(through)], 0)
        << "the wave placed at frame " << call.frame;
  }
  EXPECT_GT(waves, 0);
  // Every practice clock after the waves starts with enemies on the field.
  int practices = 0;
  bool placed = false;
  for (const HostCall& call : result.calls) {
    if (call.Is(Operation::AddEnemyShip)) placed = true;
    if (!placed || !call.Is(Operation::SetLastPhaseTime)) continue;
    ++practices;
    EXPECT_GT(living[static_cast<std::size_t>(call.frame)], 0) << "the clock set at " << call.frame;
  }
  EXPECT_EQ(practices, 2);
}

// The balance figures: every campaign mission is cleared by the competent player within its
// clocks on each of 20 seeds, using between a quarter and nine tenths of its tightest clock at
// its own level and at level 1 (the battle's calibration); the figures agree with each other,
// and the chart has a row for every mission. A play outside the band is named by its seed.
TEST(Battle, BalanceHoldsItsBandOverTwentySeedsAtTheOwnLevelAndAtLevelOne) {
  static constexpr int kSeeds = 20;
  const auto holdsTheBand = [](const BalanceRow& row) {
    SCOPED_TRACE(row.module + " at level " + std::to_string(row.level));
    ASSERT_EQ(row.plays.size(), static_cast<std::size_t>(kSeeds));
    std::vector<std::uint64_t> outside;
    for (const BalancePlay& play : row.plays) {
      SCOPED_TRACE("seed " + std::to_string(play.seed));
      EXPECT_GT(play.hullShare, 0);
      EXPECT_LE(play.hullShare, 1);
      const bool inBand =
          play.outcome == Outcome::Completed && play.usedShare >= 0.25 && play.usedShare <= 0.9;
      if (!inBand) outside.push_back(play.seed);
    }
    EXPECT_EQ(outside, std::vector<std::uint64_t>{}) << "seeds outside the band";
    // The row's figures are its first seed's.
    EXPECT_EQ(row.usedShare, row.plays.front().usedShare);
    EXPECT_LE(row.marginSeconds, row.clockSeconds);
    if (row.escortsLeft >= 0) {
      EXPECT_LE(row.escortsLeft, row.escortsOf);
    }
  };
  const std::vector<BalanceRow> rows = MeasureBalance({.levels = {}, .seeds = kSeeds});
  ASSERT_EQ(rows.size(), CampaignMissions().size());
  ASSERT_GE(rows.size(), 19u);
  for (const BalanceRow& row : rows)
    holdsTheBand(row);
  // The chart's clock mark stands where the tightest clock runs out: 1-7 sets its three minutes
  // at frame 1717.
  const auto fortress = std::find_if(rows.begin(), rows.end(), [](const BalanceRow& row) {
    return row.module.ends_with("Mission0009");
  });
  ASSERT_NE(fortress, rows.end());
  EXPECT_NEAR(fortress->clockOutSeconds, (1717.0 + 10800.0) / 60.0, 0.25);
  std::ostringstream html;
  WriteBalanceHtml(html, rows);
  for (const BalanceRow& row : rows)
    EXPECT_NE(html.str().find("data-module=\"" + row.module + "\""), std::string::npos);
  for (const BalanceRow& row : MeasureBalance({.levels = {1}, .seeds = kSeeds}))
    holdsTheBand(row);
  // The competent player's hull ends below full in most missions: the enemy reaches and hurts.
  int hurt = 0;
  for (const BalanceRow& row : rows)
    hurt += row.hullShare < 1.0 ? 1 : 0;
  EXPECT_GT(hurt, static_cast<int>(rows.size()) / 2);
}

// Every way a campaign mission ends is played by one of the player models at the mission's own
// level, with no kill schedule: the competent player clears; the harmless one runs out the
// clock, or loses the escorted ships first; the passive one loses them (a fortress in 3-1, 3-2
// and 3-6); a mission without escorts is cleared by the passive player.
TEST(Battle, EveryEndOfEveryCampaignMissionHasAPlayer) {
  const std::map<std::string_view, FailureCause> escortLoss = {
      {"Mission/Mission/backup/Mission0014", FailureCause::EscortsLost},
      {"Mission/Mission/backup/Mission0020", FailureCause::FortressLost},
      {"Mission/Mission/backup/Mission0021", FailureCause::FortressLost},
      {"Mission/Mission/backup/Mission0023", FailureCause::EscortsLost},
      {"Mission/Mission/backup/Mission0024", FailureCause::EscortsLost},
      {"Mission/Mission/backup/Mission0025", FailureCause::FortressLost},
  };
  for (const MissionModuleEntry* entry : CampaignMissions()) {
    const std::string_view path = entry->path;
    SCOPED_TRACE(path);
    const auto endOf = [&](std::string_view preset) {
      Scenario scenario = *ScenarioPreset(preset);
      scenario.playerLevel = std::max(1, entry->header().playPlayerLv);
      FailureCause cause = FailureCause::None;
      const PlayResult result =
          Play(*entry, scenario, PlayOptions{.sample = [&](const ReferenceHost& host) {
            if (host.FailureReported()) cause = host.Failure();
          }});
      EXPECT_TRUE(result.Ok()) << result.Problem();
      return std::pair{result.outcome, cause};
    };
    using End = std::pair<Outcome, FailureCause>;
    EXPECT_EQ(endOf("clear"), End(Outcome::Completed, FailureCause::None));
    const auto loss = escortLoss.find(path);
    if (loss == escortLoss.end()) {
      EXPECT_EQ(endOf("timeout"), End(Outcome::Failed, FailureCause::TimeOver));
      EXPECT_EQ(endOf("escort-lost"), End(Outcome::Completed, FailureCause::None));
      // The idle player is hit where it stands: the clock runs out, or its ship is lost first.
      const End idle = endOf("idle");
      EXPECT_EQ(idle.first, Outcome::Failed);
      EXPECT_TRUE(idle.second == FailureCause::TimeOver ||
                  idle.second == FailureCause::PlayerDestroyed);
    } else {
      EXPECT_EQ(endOf("escort-lost"), End(Outcome::Failed, loss->second));
      EXPECT_EQ(endOf("timeout").first, Outcome::Failed);
    }
  }
}

// The player can lose: in the fierce battle of 3-3 far above the mission's level, the player's
// ship is destroyed and the host ends the play as failed, with a note; the balance figures say
// so rather than read as a clear with no durability left.
TEST(Battle, ThePlayersShipDestroyedEndsThePlayAsFailed) {
  std::string error;
  const MissionModuleEntry* entry = FindModule(MissionModules(), "Mission0022", error);
  ASSERT_NE(entry, nullptr) << error;
  Scenario scenario = *ScenarioPreset("clear");
  scenario.playerLevel = 15;
  bool fightsAfter = false;
  long destroyedAt = -1;
  const PlayResult result =
      Play(*entry, scenario, PlayOptions{.sample = [&](const ReferenceHost& host) {
        if (destroyedAt < 0 && host.PlayerDestroyed()) destroyedAt = host.Frame();
        if (destroyedAt >= 0 && host.Frame() > destroyedAt && host.PlayerHullShare() > 0) {
          fightsAfter = true;
        }
      }});
  ASSERT_TRUE(result.Ok()) << result.Problem();
  EXPECT_EQ(result.outcome, Outcome::Failed);
  ASSERT_GE(destroyedAt, 0);
  EXPECT_FALSE(fightsAfter);
  const auto note = std::find_if(result.notes.begin(), result.notes.end(), [](const HostNote& n) {
    return n.kind == HostNote::Kind::HostEnd;
  });
  ASSERT_NE(note, result.notes.end());
  EXPECT_EQ(note->frame, destroyedAt);
  EXPECT_EQ(note->text, "the player's ship was destroyed: the host ends the mission as failed");

  const BalanceRow row = MeasureMission(*entry, 15, 2);
  EXPECT_EQ(row.outcome, Outcome::Failed);
  EXPECT_EQ(row.cause, FailureCause::PlayerDestroyed);
  EXPECT_DOUBLE_EQ(row.endSeconds, static_cast<double>(destroyedAt) / 60.0);
  EXPECT_EQ(row.cleared, 0);
  ASSERT_EQ(row.plays.size(), 2u);
  EXPECT_EQ(row.plays[0].endFrame, destroyedAt);
  std::ostringstream text, json;
  const BalanceRow rows[] = {row};
  WriteBalanceText(text, rows);
  WriteBalanceJson(json, rows);
  EXPECT_NE(text.str().find("failed: player destroyed"), std::string::npos) << text.str();
  EXPECT_NE(json.str().find("\"reason\": \"player destroyed\""), std::string::npos);
  EXPECT_NE(json.str().find("\"end_frame\": " + std::to_string(destroyedAt)), std::string::npos);
}

// 1-1 teaches while the player fights: the three targets are all alive when the energy-bomb
// lesson (its touch marker at the torpedo button) begins; the competent player then clears.
TEST(Battle, FirstMissionsTargetsAreAliveThroughTheLessons) {
  const PlayResult result = PlayModule("Mission0003", "clear");
  ASSERT_TRUE(result.Ok()) << result.Problem();
  EXPECT_EQ(result.outcome, Outcome::Completed);
  long bombLesson = -1;
  int aliveThen = -1;
  int markers = 0;
  for (const HostCall& call : result.calls) {
    if (call.Is(Operation::ShowImageTerop) && ++markers == 3) bombLesson = call.frame;
  }
  ASSERT_GE(bombLesson, 0);
  PlayModule("Mission0003", "clear", [&](const ReferenceHost& host) {
    if (aliveThen < 0 && host.Frame() >= bombLesson) {
      aliveThen = host.Living(SIDE_FLEET_ENEMY, SHIP_GROUP_TARGET_01);
    }
  });
  EXPECT_EQ(aliveThen, 3);
}

// The player's fleet with no orders follows its flagship: in 3-3 its ships end near the
// player's ship, not where they were placed, and some of them fight.
TEST(Battle, PlayersFleetFollowsTheFlagship) {
  double farthest = 0;
  double dealt = 0;
  const PlayResult result = PlayModule("Mission0022", "clear", [&](const ReferenceHost& host) {
    const Position player = host.PlayerPosition();
    farthest = 0;
    dealt = 0;
    for (const ReferenceHost::Ship& ship : host.Ships(SIDE_FLEET_PLAYER)) {
      if (ship.group != SHIP_GROUP_PLAYER_FLEET || !ship.alive) continue;
      const Position at = host.PositionOf(ship);
      const double dx = at.x - player.x, dy = at.y - player.y, dz = at.z - player.z;
      farthest = std::max(farthest, dx * dx + dy * dy + dz * dz);
      dealt += ship.damageDealt;
    }
  });
  ASSERT_TRUE(result.Ok()) << result.Problem();
  EXPECT_EQ(result.outcome, Outcome::Completed);
  EXPECT_LT(farthest, 1500.0 * 1500.0);
  EXPECT_GT(dealt, 0);
}

// The player fires only what the mission has unlocked, and a learner only once the mission
// watches the running clock, but for a while after a lesson releases a weapon: a lone enemy
// that fights, in range, keeps its durability while the beam is withheld, loses some while the
// learner tries the beam just released, keeps it again while the learner waits, and loses it
// once the mission watches its clock.
TEST(Battle, PlayerFiresOnlyWhatIsUnlockedAndTheLearnerWaitsForTheWatch) {
  Scenario scenario = *ScenarioPreset("clear");
  scenario.startHoldFrames = 0;
  enum class Lesson { kNone, kImageTelop, kScreenImage };
  for (const Lesson kind : {Lesson::kNone, Lesson::kImageTelop, Lesson::kScreenImage}) {
    const bool lesson = kind != Lesson::kNone;
    SCOPED_TRACE(kind == Lesson::kNone         ? "no lesson"
                 : kind == Lesson::kImageTelop ? "after a lesson's image telop"
                                               : "after a lesson's screen image");
    ReferenceHost host(scenario);
    host.SetupPlayer({0, 0, 0}, PLAYER_CONTROLL_ENABLE, SHIP_ADD_NORMAL);
    host.AddEnemyShip(SHIP_ID_1002, 1, {0, 0, -800}, 0, FLEET_FORMATION_RANDOM,
                      SHIP_GROUP_TARGET_01, SHIP_ADD_NORMAL);
    host.SetEnemyAI(SHIP_GROUP_TARGET_01, ENEMY_AI_STAND);
    host.SetDestoryTarget(SHIP_GROUP_TARGET_01, TRUE);
    host.SetPlayerNoPoermission(PLAYER_CONTROLL_NO_PERMISSION_BEAM, TRUE);
    host.SetPlayerNoPoermission(PLAYER_CONTROLL_NO_PERMISSION_LOCKON, TRUE);
    if (kind == Lesson::kImageTelop) {
      host.ShowImageTerop(0, "Tutorial/TutoTouch.pvr", "Tutorial/TutoTouch.pvr", 0, 0, 64, 84,
                          IMAGE_TEROP_FADE, IMAGE_TEROP_EFFECT_BLINK_ADD, -1);
    } else if (kind == Lesson::kScreenImage) {
      host.ShowScreenImage("Tutorial/tuto002.pvr", "Tutorial/tuto002.pvr", 568, 320, 300);
    }
    host.SetLastPhaseTime(120 * 60);
    const double full = host.GroupStrength(SIDE_FLEET_ENEMY, SHIP_GROUP_TARGET_01);
    host.SetFrame(600);
    EXPECT_EQ(host.GroupStrength(SIDE_FLEET_ENEMY, SHIP_GROUP_TARGET_01), full);
    host.SetPlayerNoPoermission(PLAYER_CONTROLL_NO_PERMISSION_BEAM, FALSE);
    host.SetFrame(1200);
    const double afterRelease = host.GroupStrength(SIDE_FLEET_ENEMY, SHIP_GROUP_TARGET_01);
    EXPECT_LT(afterRelease, full);
    if (lesson) {
      host.SetFrame(2400);  // the try is over: the learner waits for the mission's watch
      const double waited = host.GroupStrength(SIDE_FLEET_ENEMY, SHIP_GROUP_TARGET_01);
      host.SetFrame(3000);
      EXPECT_EQ(host.GroupStrength(SIDE_FLEET_ENEMY, SHIP_GROUP_TARGET_01), waited);
      EXPECT_EQ(host.IsPhaseTimeOver(), FALSE);
      host.SetFrame(3600);
      EXPECT_LT(host.GroupStrength(SIDE_FLEET_ENEMY, SHIP_GROUP_TARGET_01), waited);
    }
  }
}

// A fight of the player's ship at the origin against `count` ships of SHIP_ID_1002 at `at`,
// standing and fighting, as the mission's destroy targets; the player's weapons as `withheld`
// leaves them. The rules below compare two such fights that differ in one thing.
void Arena(ReferenceHost& host, int count, Position at, std::initializer_list<int> withheld) {
  host.SetupPlayer({0, 0, 0}, PLAYER_CONTROLL_ENABLE, SHIP_ADD_NORMAL);
  host.AddEnemyShip(SHIP_ID_1002, count, at, 0, FLEET_FORMATION_RANDOM, SHIP_GROUP_TARGET_01,
                    SHIP_ADD_NORMAL);
  host.SetEnemyAI(SHIP_GROUP_TARGET_01, ENEMY_AI_STAND);
  host.SetDestoryTarget(SHIP_GROUP_TARGET_01, TRUE);
  for (const int control : withheld)
    host.SetPlayerNoPoermission(control, TRUE);
}

Scenario ArenaScenario(int missionRank = 0) {
  Scenario scenario = *ScenarioPreset("clear");
  scenario.startHoldFrames = 0;
  scenario.missionRank = missionRank;  // the difficulty is half the rank
  return scenario;
}

// Every step of the play's difficulty adds the same share to the enemy's durability, and the
// same share to its damage: three fights a step apart, the player's weapons withheld.
TEST(Battle, EachStepOfDifficultyAddsTheSameShareOfEnemyStrengthAndDamage) {
  std::vector<double> strength, damage;
  for (const int rank : {0, 2, 4}) {
    ReferenceHost host(ArenaScenario(rank));
    Arena(host, 3, {0, 0, -800},
          {PLAYER_CONTROLL_NO_PERMISSION_BEAM, PLAYER_CONTROLL_NO_PERMISSION_LOCKON});
    ASSERT_EQ(host.Difficulty(), rank / 2.0);
    strength.push_back(host.GroupStrength(SIDE_FLEET_ENEMY, SHIP_GROUP_TARGET_01));
    host.SetFrame(600);
    ASSERT_FALSE(host.PlayerDestroyed()) << "rank " << rank;
    damage.push_back(1.0 - host.PlayerHullShare());
  }
  ASSERT_GT(damage[0], 0) << "the enemy must hit the player to compare its damage";
  EXPECT_GT(strength[1], strength[0]);
  EXPECT_NEAR(strength[2] - strength[1], strength[1] - strength[0], 1e-9 * strength[2]);
  // Damage grows by the share that durability grows by.
  EXPECT_NEAR(damage[1] / damage[0], strength[1] / strength[0], 1e-9);
  EXPECT_NEAR(damage[2] / damage[0], strength[2] / strength[0], 1e-9);
}

// A destroyed player's ship is out of the fight: it deals no more damage, and it is not a foe
// that the enemy's fire goes to.
TEST(Battle, TheDestroyedPlayersShipIsOutOfTheFight) {
  ReferenceHost host(ArenaScenario(1000));  // enemies far stronger than the player
  Arena(host, 5, {0, 0, -800}, {});
  long frame = 0;
  while (!host.PlayerDestroyed() && frame < 60 * 60 * 10) {
    frame += 60;
    host.SetFrame(frame);
  }
  ASSERT_TRUE(host.PlayerDestroyed()) << "the enemy must destroy the player";
  const double left = host.GroupStrength(SIDE_FLEET_ENEMY, SHIP_GROUP_TARGET_01);
  ASSERT_GT(left, 0);
  const Position where = host.PlayerPosition();
  host.SetFrame(frame + 1800);
  EXPECT_EQ(host.GroupStrength(SIDE_FLEET_ENEMY, SHIP_GROUP_TARGET_01), left);
  EXPECT_EQ(host.PlayerHullShare(), 0);
  EXPECT_EQ(host.PlayerPosition(), where);
}

// The burst speeds the player's ship to a far foe, and the lock-on beam strikes the crowd around
// it, only while the mission does not withhold them: two fights each, one withheld.
TEST(Battle, BurstAndLockOnOnlyWhileTheMissionAllowsThem) {
  const auto distanceAfter = [](std::initializer_list<int> withheld) {
    ReferenceHost host(ArenaScenario());
    Arena(host, 1, {0, 0, -12000}, withheld);
    host.SetFrame(300);
    return -host.PlayerPosition().z;
  };
  EXPECT_GT(distanceAfter({}), distanceAfter({PLAYER_CONTROLL_NO_PERMISSION_BURST}));

  const auto crowdAfter = [](std::initializer_list<int> withheld) {
    ReferenceHost host(ArenaScenario(60));  // sturdy enough to outlast the lock-on
    Arena(host, 6, {0, 0, -800}, withheld);
    const double full = host.GroupStrength(SIDE_FLEET_ENEMY, SHIP_GROUP_TARGET_01);
    host.SetFrame(600);
    const double left = host.GroupStrength(SIDE_FLEET_ENEMY, SHIP_GROUP_TARGET_01);
    EXPECT_LT(left, full) << "the player must fire at the crowd";
    EXPECT_EQ(host.Living(SIDE_FLEET_ENEMY, SHIP_GROUP_TARGET_01), 6);
    return left;
  };
  EXPECT_LT(crowdAfter({}), crowdAfter({PLAYER_CONTROLL_NO_PERMISSION_LOCKON}));
}

// An order to the whole enemy side holds for a group placed after it: its ships take that
// order's attack mode (here: no fire) when they come, as those already there do.
TEST(Battle, AGroupPlacedAfterAnOrderToTheWholeSideTakesItsAttackMode) {
  for (const bool placedFirst : {true, false}) {
    SCOPED_TRACE(placedFirst ? "placed before the order" : "placed after the order");
    const auto hullAfter = [&](bool ordered) {
      ReferenceHost host(ArenaScenario(8));
      if (!placedFirst && ordered) {
        host.SetAiAttackMode(SIDE_FLEET_ENEMY, SHIP_GROUP_ALL, ATTACK_MODE_NONE);
      }
      Arena(host, 3, {0, 0, -800},
            {PLAYER_CONTROLL_NO_PERMISSION_BEAM, PLAYER_CONTROLL_NO_PERMISSION_LOCKON});
      if (placedFirst && ordered) {
        host.SetAiAttackMode(SIDE_FLEET_ENEMY, SHIP_GROUP_ALL, ATTACK_MODE_NONE);
      }
      host.SetFrame(600);
      return host.PlayerHullShare();
    };
    EXPECT_LT(hullAfter(false), 1.0) << "the enemy must fire when not told otherwise";
    EXPECT_EQ(hullAfter(true), 1.0);
  }
}

// After a lesson the learner holds its fire while a phase clock runs until the mission watches
// it; each new clock starts that again.
TEST(Battle, TheLearnerWaitsAgainForTheWatchOfEachNewClock) {
  ReferenceHost host(ArenaScenario(8));
  Arena(host, 3, {0, 0, -800}, {});
  host.ShowScreenImage("Tutorial/tuto002.pvr", "Tutorial/tuto002.pvr", 568, 320, 300);
  host.SetLastPhaseTime(60 * 60 * 5);
  EXPECT_EQ(host.IsPhaseTimeOver(), FALSE);  // the mission watches its clock
  const double full = host.GroupStrength(SIDE_FLEET_ENEMY, SHIP_GROUP_TARGET_01);
  host.SetFrame(600);
  const double watched = host.GroupStrength(SIDE_FLEET_ENEMY, SHIP_GROUP_TARGET_01);
  ASSERT_LT(watched, full) << "the learner fires once the clock is watched";
  ASSERT_GT(watched, 0);
  host.SetLastPhaseTime(60 * 60 * 5);  // the next phase's clock
  host.SetFrame(1200);
  EXPECT_EQ(host.GroupStrength(SIDE_FLEET_ENEMY, SHIP_GROUP_TARGET_01), watched);
  EXPECT_EQ(host.IsPhaseTimeOver(), FALSE);
  host.SetFrame(1800);
  EXPECT_LT(host.GroupStrength(SIDE_FLEET_ENEMY, SHIP_GROUP_TARGET_01), watched);
}

}  // namespace
}  // namespace sortie::testing

namespace sortie::testing {
namespace {

// The battle reads every field it uses from the ship records the host is given: a copy of the
// data with one field changed plays a mission differently, field by field (1-1 and its only
// enemy kind, the Nebiros, for the fields it carries; 1-6 and its Nebiros high, which close in,
// for speed and manoeuvrability), and the unchanged copy plays exactly as the built-in data.
TEST(Battle, EachFieldTheBattleReadsChangesTheFightWhenTheRecordChanges) {
  using Change = void (*)(ShipDefinition&);
  struct Case {
    std::string_view name;
    const char* module;
    std::vector<int> ships;
    Change change;
  };
  const std::vector<int> nebiros = {SHIP_ID_1005, SHIP_ID_1006, SHIP_ID_1007, SHIP_ID_1008};
  const std::vector<int> high = {SHIP_ID_1001, SHIP_ID_1002, SHIP_ID_1003, SHIP_ID_1004};
  const Case cases[] = {
      {"none", "Mission0003", nebiros, [](ShipDefinition&) {}},
      {"strikingDistance doubled", "Mission0003", nebiros,
       [](ShipDefinition& r) { r.strikingDistance *= 2; }},
      {"attackRange 5", "Mission0003", nebiros, [](ShipDefinition& r) { r.attackRange = 5; }},
      {"atkIntervalMax halved", "Mission0003", nebiros,
       [](ShipDefinition& r) { *r.atkIntervalMax /= 2; }},
      {"atkInterval given", "Mission0003", nebiros, [](ShipDefinition& r) { r.atkInterval = 20; }},
      {"shield doubled", "Mission0003", nebiros, [](ShipDefinition& r) { r.shield *= 2; }},
      {"firepower doubled", "Mission0003", nebiros, [](ShipDefinition& r) { r.firepower *= 2; }},
      {"none", "Mission0008", high, [](ShipDefinition&) {}},
      {"speed halved", "Mission0008", high, [](ShipDefinition& r) { r.speed /= 2; }},
      {"mobility a tenth", "Mission0008", high,
       [](ShipDefinition& r) { r.mobilityYaw = r.mobilityPich = 10; }},
      {"attackRange 20", "Mission0008", high, [](ShipDefinition& r) { r.attackRange = 20; }},
  };
  const auto figures = [](const MissionModuleEntry& entry,
                          const ReferenceHost::ShipRecords& records) {
    std::vector<std::pair<long, double>> plays;
    for (const BalancePlay& play : MeasureMission(entry, 1, 2, records).plays) {
      plays.emplace_back(play.endFrame, play.hullShare);
    }
    return plays;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.module) + ": " + std::string(c.name));
    std::string error;
    const MissionModuleEntry* entry = FindModule(MissionModules(), c.module, error);
    ASSERT_NE(entry, nullptr) << error;
    std::map<int, ShipDefinition> copies;
    for (int id : c.ships) {
      copies[id] = *FindShipRecord(id);
      c.change(copies[id]);
    }
    const auto changed = figures(*entry, [&copies](int shipId) {
      const auto copy = copies.find(shipId);
      return copy != copies.end() ? &copy->second : FindShipRecord(shipId);
    });
    if (c.name == "none") {
      EXPECT_EQ(changed, figures(*entry, {}));
    } else {
      EXPECT_NE(changed, figures(*entry, {}));
    }
  }
}

// The enemy reaches and hurts: a player who does nothing loses durability in every campaign
// mission whose enemies are sent at it, the pursuits too (their fleeing fleet breaks off its
// course to fight once ordered to attack) and 2-4 (whose targets, ordered to attack hard, seek
// the player's ship before the fleet about them). Escort missions are left out: their enemy is
// sent at the escorted ships, and falls on the player only once they are gone.
TEST(Battle, AnIdlePlayerIsHurtWhereverTheEnemyIsSentAtIt) {
  for (const MissionModuleEntry* entry : CampaignMissions()) {
    SCOPED_TRACE(entry->path);
    Scenario scenario = *ScenarioPreset("idle");
    scenario.playerLevel = std::max(1, entry->header().playPlayerLv);
    double hull = 1.0;
    bool escorts = false;
    const PlayResult result =
        Play(*entry, scenario, PlayOptions{.sample = [&](const ReferenceHost& host) {
          hull = host.PlayerHullShare();
          escorts = escorts || host.EscortsSet();
        }});
    ASSERT_TRUE(result.Ok()) << result.Problem();
    if (!escorts) {
      EXPECT_LT(hull, 1.0);
    }
  }
}

// The tutorial is the learner's alone and cannot be lost: it clears at every level with every
// player model, its player's ship keeps the floor of its durability, no fleet is placed for the
// player, and the learner fires soon after each lesson that tells it to fire.
TEST(Battle, TheTutorialCannotBeLostAndItsLearnerFiresInEachFireLesson) {
  std::string error;
  const MissionModuleEntry* entry = FindModule(MissionModules(), "Mission0001", error);
  ASSERT_NE(entry, nullptr) << error;
  for (const char* preset : {"clear", "timeout", "escort-lost", "idle"}) {
    for (int level = 1; level <= 30; ++level) {
      SCOPED_TRACE(std::string(preset) + " at level " + std::to_string(level));
      Scenario scenario = *ScenarioPreset(preset);
      scenario.playerLevel = level;
      double lowest = 1.0;
      int fleet = 0;
      const PlayResult result =
          Play(*entry, scenario, PlayOptions{.sample = [&](const ReferenceHost& host) {
            lowest = std::min(lowest, host.PlayerHullShare());
            for (const ReferenceHost::Ship& ship : host.Ships(SIDE_FLEET_PLAYER)) {
              fleet += ship.group == SHIP_GROUP_PLAYER_FLEET ? 1 : 0;
            }
          }});
      ASSERT_TRUE(result.Ok()) << result.Problem();
      EXPECT_EQ(result.outcome, Outcome::Completed);
      EXPECT_GT(lowest, 0.0);
      EXPECT_EQ(fleet, 0);
    }
  }
  // The lessons that tell the player to fire: the main shot once the practice fleet is in, the
  // torpedo, and the lock-on beam.
  std::vector<long> dealtAt;
  double dealt = 0;
  const PlayResult result = PlayModule("Mission0001", "clear", [&](const ReferenceHost& host) {
    const double now = host.Ships(SIDE_FLEET_PLAYER).front().damageDealt;
    if (now > dealt) dealtAt.push_back(host.Frame());
    dealt = now;
  });
  ASSERT_TRUE(result.Ok()) << result.Problem();
  std::vector<long> lessons;
  for (const HostCall& call : result.calls) {
    const auto message = call.As<op::ShowMessage>();
    if (!message) continue;
    const std::string_view en = message->textEn;
    if (en.starts_with("Aim at an enemy and fire") || en.starts_with("The torpedo button fires") ||
        en.starts_with("Destroy an enemy with the lock-on beam")) {
      lessons.push_back(call.frame);
    }
  }
  ASSERT_EQ(lessons.size(), 3u);
  for (long lesson : lessons) {
    SCOPED_TRACE("the lesson at frame " + std::to_string(lesson));
    const auto first = std::lower_bound(dealtAt.begin(), dealtAt.end(), lesson);
    ASSERT_NE(first, dealtAt.end());
    EXPECT_LT(*first - lesson, 10 * 60);
  }
}

// Hits and kills are battle records in every trace form, beside the mission's calls and out of
// the trace hash: erasing them leaves the hash as it is.
TEST(Battle, HitsAndKillsAreBattleRecordsInEveryTraceFormButNotInTheHash) {
  const PlayResult result = PlayModule("Mission0003", "clear");
  ASSERT_TRUE(result.Ok()) << result.Problem();
  long hits = 0, kills = 0;
  for (const HostNote& note : result.notes) {
    if (note.kind != HostNote::Kind::Battle) continue;
    (note.fire.kill ? kills : hits) += 1;
    EXPECT_GT(note.fire.damage, 0);
    EXPECT_TRUE(note.fire.bySide != note.fire.onSide) << note.text;
  }
  EXPECT_GT(hits, 0);
  EXPECT_GE(kills, 3);  // 1-1's three targets at least
  std::ostringstream text, jsonl, chrome;
  WriteTextTimeline(text, result);
  WriteJsonLines(jsonl, result);
  WriteChromeTrace(chrome, result);
  EXPECT_NE(text.str().find("[battle] the player's ship destroyed enemy "), std::string::npos);
  EXPECT_NE(jsonl.str().find("\"battle\":\"destroyed\",\"by\":[0,0],\"on\":[1,"),
            std::string::npos);
  EXPECT_NE(chrome.str().find("\"the player's ship destroyed enemy "), std::string::npos);
  PlayResult without = result;
  std::erase_if(without.notes,
                [](const HostNote& note) { return note.kind == HostNote::Kind::Battle; });
  EXPECT_EQ(TraceHash(without), TraceHash(result));
}

}  // namespace
}  // namespace sortie::testing
