// The reference host with idle enemies holding: a group that the mission has not given an AI
// behaviour yet is passed over by the kill schedules until it is woken.
#include <gtest/gtest.h>

#include "sim/reference_host.h"
#include "sim/scenario.h"

namespace sortie::testing {
namespace {

Scenario Holding(bool idleEnemiesHold) {
  Scenario s;
  s.name = "quiet";
  s.startHoldFrames = 0;
  s.targetKills = KillSchedule::Every(10, 10);
  s.enemyKills = KillSchedule::Every(10, 10);
  s.idleEnemiesHold = idleEnemiesHold;
  return s;
}

struct WakeCase {
  bool hold;
  int wakeGroup;     // woken at frame 100 (INVALID: never)
  int targetsAt99;   // living targets just before the wake-up
  int targetsAt120;  // and after it
  int escortsAt120;  // the other group's ships, never woken but by SHIP_GROUP_ALL
};

class IdleEnemies : public ::testing::TestWithParam<WakeCase> {};

TEST_P(IdleEnemies, FallOnlyOnceTheirGroupIsWokenWhenTheScenarioHoldsThem) {
  const WakeCase& c = GetParam();
  ReferenceHost host(Holding(c.hold));
  host.SetupPlayer({0, 0, 0}, PLAYER_CONTROLL_ENABLE, SHIP_ADD_NORMAL);
  host.AddEnemyShip(SHIP_ID_1001, 2, {0, 0, -2000}, 500, FLEET_FORMATION_RANDOM,
                    SHIP_GROUP_TARGET_01, SHIP_ADD_NORMAL);
  host.AddEnemyShip(SHIP_ID_1005, 2, {0, 0, -2000}, 500, FLEET_FORMATION_RANDOM, SHIP_GROUP_01,
                    SHIP_ADD_NORMAL);
  host.SetDestoryTarget(SHIP_GROUP_TARGET_01, TRUE);
  // Fire held and a speed are no wake-up; only an AI behaviour is.
  host.SetAiAttackMode(SIDE_FLEET_ENEMY, SHIP_GROUP_TARGET_01, ATTACK_MODE_NONE);
  host.SetShipSpeed(SIDE_FLEET_ENEMY, SHIP_GROUP_TARGET_01, 6.0);
  host.SetFrame(99);
  EXPECT_EQ(host.Living(SIDE_FLEET_ENEMY, SHIP_GROUP_TARGET_01), c.targetsAt99);
  if (c.wakeGroup != INVALID) host.SetEnemyAI(c.wakeGroup, ENEMY_AI_AREA);
  host.SetFrame(120);
  EXPECT_EQ(host.Living(SIDE_FLEET_ENEMY, SHIP_GROUP_TARGET_01), c.targetsAt120);
  EXPECT_EQ(host.Living(SIDE_FLEET_ENEMY, SHIP_GROUP_01), c.escortsAt120);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IdleEnemies,
    ::testing::Values(WakeCase{false, INVALID, 0, 0, 0},  // without the hold all fall at once
                      WakeCase{true, INVALID, 2, 2, 2},   // never woken, never fall
                      // woken at 100: the first falls 10 frames later, then every 10
                      WakeCase{true, SHIP_GROUP_TARGET_01, 2, 0, 2},
                      WakeCase{true, SHIP_GROUP_ALL, 2, 0, 0}));

}  // namespace
}  // namespace sortie::testing
