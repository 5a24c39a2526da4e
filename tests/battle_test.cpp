// The battle of the reference host under the named player models: the player's ship flies the
// scripted opening, waves fall only once they are fought, idle fleets wait for their wake-ups.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "sim/balance.h"
#include "sim/play.h"
#include "sim/scenario.h"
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
    if (call.op == "SetLastPhaseTime") clock = true;
    if (!clock || call.op != "SetEnemyAI" || call.args[1].integer != ENEMY_AI_AREA) continue;
    ++wakeUps;
    wokenAt.emplace(static_cast<int>(call.args[0].integer), call.frame);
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
    if (call.op != "AddEnemyShip") continue;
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
    if (call.op == "AddEnemyShip") placed = true;
    if (!placed || call.op != "SetLastPhaseTime") continue;
    ++practices;
    EXPECT_GT(living[static_cast<std::size_t>(call.frame)], 0) << "the clock set at " << call.frame;
  }
  EXPECT_EQ(practices, 2);
}

// The balance figures: every campaign mission is cleared by the competent player within its
// clocks, using between a quarter and nine tenths of its tightest clock at its own level and
// at level 1 (the battle's calibration), the figures agree with each other, and the chart has
// a row for every mission.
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
    EXPECT_EQ(row.cause, FailureCause::None);
    EXPECT_GE(row.usedShare, 0.25);
    EXPECT_LE(row.usedShare, 0.9);
    EXPECT_GT(row.hullShare, 0);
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
  for (const BalanceRow& row : MeasureBalance({.levels = {1}, .seeds = 1})) {
    SCOPED_TRACE(row.module);
    EXPECT_EQ(row.outcome, Outcome::Completed);
    EXPECT_GE(row.usedShare, 0.25);
    EXPECT_LE(row.usedShare, 0.9);
  }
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
      EXPECT_EQ(endOf("idle"), End(Outcome::Failed, FailureCause::TimeOver));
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
  scenario.playerLevel = 10;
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

  const BalanceRow row = MeasureMission(*entry, 10, 2);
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
    if (call.op == "ShowImageTerop" && ++markers == 3) bombLesson = call.frame;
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
// watches the running clock: a lone enemy that fights, in range, keeps its durability while
// the beam is withheld and while the learner waits, and loses it once both are over.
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
    host.SetLastPhaseTime(60 * 60);
    const double full = host.GroupStrength(SIDE_FLEET_ENEMY, SHIP_GROUP_TARGET_01);
    host.SetFrame(600);
    EXPECT_EQ(host.GroupStrength(SIDE_FLEET_ENEMY, SHIP_GROUP_TARGET_01), full);
    host.SetPlayerNoPoermission(PLAYER_CONTROLL_NO_PERMISSION_BEAM, FALSE);
    host.SetFrame(1200);
    const double afterRelease = host.GroupStrength(SIDE_FLEET_ENEMY, SHIP_GROUP_TARGET_01);
    if (lesson) {
      EXPECT_EQ(afterRelease, full);  // the learner waits for the mission to watch its clock
      EXPECT_EQ(host.IsPhaseTimeOver(), FALSE);
      host.SetFrame(1800);
      EXPECT_LT(host.GroupStrength(SIDE_FLEET_ENEMY, SHIP_GROUP_TARGET_01), full);
    } else {
      EXPECT_LT(afterRelease, full);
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
