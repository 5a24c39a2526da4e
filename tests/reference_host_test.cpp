// The reference host's world as missions rely on it: counts, indices, targets and escorts,
// the phase clock, the end, the start hold, kills by schedule, markers and the script's rules.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/mission_catalogue.h"
#include "sim/reference_host.h"
#include "sim/scenario.h"

namespace sortie::testing {
namespace {

// A scenario in which nothing happens unless a test says so.
Scenario Quiet() {
  Scenario s;
  s.name = "quiet";
  s.startHoldFrames = 0;
  return s;
}

int EnemyNum(ReferenceHost& host, int group) {
  return static_cast<int>(host.GetGameSceneWorkData(ENEMY_SHIP_NUM, group).number);
}

int Remarks(const ReferenceHost& host) {
  int n = 0;
  for (const HostNote& note : host.Notes())
    n += note.kind == HostNote::Kind::Remark ? 1 : 0;
  return n;
}

TEST(ReferenceHost, PlacesShipsWithTheirRecordAndBreaksOnAShipIdWithoutOne) {
  ReferenceHost host(Quiet());
  host.SetupPlayer({0, 0, 0}, PLAYER_CONTROLL_ENABLE, SHIP_ADD_NORMAL);
  host.AddEnemyShip(SHIP_ID_1005, 2, {0, 0, -2000}, 500, FLEET_FORMATION_RANDOM, SHIP_GROUP_01,
                    SHIP_ADD_WARP_OUT);
  EXPECT_EQ(host.InvariantBreaks(), 0);
  host.AddEnemyShip(4242, 1, {0, 0, -2000}, 500, FLEET_FORMATION_RANDOM, SHIP_GROUP_02,
                    SHIP_ADD_WARP_OUT);
  EXPECT_EQ(host.InvariantBreaks(), 1);
  EXPECT_NE(host.Notes().back().text.find("ship id 4242"), std::string::npos);
}

TEST(ReferenceHost, CountsLivingShipsByGroupAndForTheWholeSide) {
  ReferenceHost host(Quiet());
  host.SetupPlayer({0, 0, 0}, PLAYER_CONTROLL_ENABLE, SHIP_ADD_NORMAL);
  host.AddEnemyShip(SHIP_ID_1005, 5, {0, 0, -2000}, 500, FLEET_FORMATION_RANDOM, SHIP_GROUP_01,
                    SHIP_ADD_WARP_OUT);
  host.AddEnemyShip(SHIP_ID_1006, 3, {0, 0, -2000}, 500, FLEET_FORMATION_RANDOM, SHIP_GROUP_02,
                    SHIP_ADD_WARP_OUT);
  host.AddEnemyShip(SHIP_ID_1007, 2, {0, 0, -2000}, 500, FLEET_FORMATION_RANDOM,
                    SHIP_GROUP_TARGET_01, SHIP_ADD_WARP_OUT);
  host.AddFriendlyShip(SHIP_ID_0021, 4, {0, 0, 500}, 300, FLEET_FORMATION_RANDOM,
                       SHIP_GROUP_FRIENDLY_01, SHIP_ADD_NORMAL);
  EXPECT_EQ(EnemyNum(host, SHIP_GROUP_01), 5);
  EXPECT_EQ(EnemyNum(host, SHIP_GROUP_02), 3);
  EXPECT_EQ(EnemyNum(host, SHIP_GROUP_TARGET_01), 2);
  EXPECT_EQ(EnemyNum(host, SHIP_GROUP_ALL), 10);
  EXPECT_EQ(host.GetGameSceneWorkData(ENEMY_SHIP_NUM).number, 10);  // no group: the whole side

  host.KillShip(SIDE_FLEET_ENEMY, SHIP_GROUP_01, SHIP_KILL_WARP_IN);  // gone at once
  EXPECT_EQ(EnemyNum(host, SHIP_GROUP_01), 0);
  EXPECT_EQ(EnemyNum(host, SHIP_GROUP_ALL), 5);

  // The whole player's side warps away, but the player's own ship stays.
  host.KillShip(SIDE_FLEET_PLAYER, SHIP_GROUP_ALL, SHIP_KILL_WARP_IN);
  EXPECT_EQ(host.Living(SIDE_FLEET_PLAYER, SHIP_GROUP_FRIENDLY_01), 0);
  EXPECT_EQ(host.Living(SIDE_FLEET_PLAYER, SHIP_GROUP_PLAYER), 1);
  EXPECT_EQ(Remarks(host), 0);
}

TEST(ReferenceHost, NumbersShipsPerSideAndFlagsPositionQueriesWithOtherIndices) {
  ReferenceHost host(Quiet());
  host.SetupPlayer({0, 0, 0}, PLAYER_CONTROLL_ENABLE, SHIP_ADD_NORMAL);
  EXPECT_EQ(host.AddEnemyShip(SHIP_ID_1005, 5, {0, 0, -2000}, 500, FLEET_FORMATION_RANDOM,
                              SHIP_GROUP_01, SHIP_ADD_NORMAL),
            0);
  EXPECT_EQ(host.AddEnemyShip(SHIP_ID_1005, 3, {0, 0, -4000}, 0, FLEET_FORMATION_RANDOM,
                              SHIP_GROUP_02, SHIP_ADD_NORMAL),
            5);
  // Friendly ships follow the player's ship, index 0 of the player's side.
  EXPECT_EQ(host.AddFriendlyShip(SHIP_ID_0021, 4, {0, 0, 3000}, 0, FLEET_FORMATION_RANDOM,
                                 SHIP_GROUP_FRIENDLY_01, SHIP_ADD_NORMAL),
            1);
  EXPECT_EQ(host.AddFriendlyShip(SHIP_ID_0022, 2, {0, 0, 3000}, 0, FLEET_FORMATION_RANDOM,
                                 SHIP_GROUP_FRIENDLY_01, SHIP_ADD_NORMAL),
            5);

  // Indices the host gave: answered without a remark.
  EXPECT_EQ(host.GetGameSceneWorkData(ENEMY_SHIP_POS, 5).pos, (Position{0, 0, -4000}));
  EXPECT_EQ(host.GetGameSceneWorkData(FRIENDLY_SHIP_POS, 1).pos, (Position{0, 0, 3000}));
  EXPECT_EQ(host.GetGameSceneWorkData(FRIENDLY_SHIP_POS, 0).pos, (Position{0, 0, 0}));
  EXPECT_EQ(Remarks(host), 0);

  // The index of a friendly placement asked of the enemy side: a ship has it (the second of
  // the first enemy batch), but the host never gave it for that side.
  const WorkData wrongSide = host.GetGameSceneWorkData(ENEMY_SHIP_POS, 1);
  EXPECT_EQ(Remarks(host), 1);
  EXPECT_EQ(wrongSide.pos, host.PositionOf(host.Ships(SIDE_FLEET_ENEMY)[1]));
  // An index no ship has: answered with the origin, flagged.
  EXPECT_EQ(host.GetGameSceneWorkData(FRIENDLY_SHIP_POS, 40).pos, (Position{0, 0, 0}));
  EXPECT_EQ(Remarks(host), 2);
  EXPECT_NE(host.Notes().back().text.find("never returned"), std::string::npos);
  // The remark sits right after the call it is about.
  EXPECT_EQ(host.Notes().back().afterCalls, host.CallCount());
}

TEST(ReferenceHost, AllTargetsDestroyedMeansNoLivingTargetOrWithoutTargetsNoLivingEnemy) {
  Scenario s = Quiet();
  s.targetKills = KillSchedule::Every(6, 6);
  ReferenceHost host(s);
  EXPECT_EQ(host.IsAllTargetDestory(), TRUE);  // nothing placed, nothing set
  host.AddEnemyShip(SHIP_ID_1005, 2, {0, 0, -2000}, 500, FLEET_FORMATION_RANDOM, SHIP_GROUP_01,
                    SHIP_ADD_NORMAL);
  EXPECT_EQ(host.IsAllTargetDestory(), FALSE);  // no target set: every enemy counts

  host.CallbackPhaseStart();
  host.AddEnemyShip(SHIP_ID_1025, 2, {0, 0, -2000}, 500, FLEET_FORMATION_RANDOM,
                    SHIP_GROUP_TARGET_01, SHIP_ADD_NORMAL);
  host.SetDestoryTarget(SHIP_GROUP_TARGET_01, TRUE);
  EXPECT_EQ(host.IsAllTargetDestory(), FALSE);
  host.SetFrame(6);  // a target falls six frames after there is one, then every six
  EXPECT_EQ(host.Living(SIDE_FLEET_ENEMY, SHIP_GROUP_TARGET_01), 1);
  // Ships added later to a target group are targets too.
  host.AddEnemyShip(SHIP_ID_1025, 1, {0, 0, -2000}, 500, FLEET_FORMATION_RANDOM,
                    SHIP_GROUP_TARGET_01, SHIP_ADD_NORMAL);
  host.SetFrame(12);
  EXPECT_EQ(host.IsAllTargetDestory(), FALSE);
  host.SetFrame(18);
  EXPECT_EQ(host.IsAllTargetDestory(), TRUE);  // the group-1 ships do not matter
  EXPECT_EQ(EnemyNum(host, SHIP_GROUP_01), 2);

  // A new phase starts without targets: the living group-1 ships count again.
  host.CallbackPhaseStart();
  EXPECT_EQ(host.IsAllTargetDestory(), FALSE);
  host.KillShip(SIDE_FLEET_ENEMY, SHIP_GROUP_ALL, SHIP_KILL_WARP_IN);
  EXPECT_EQ(host.IsAllTargetDestory(), TRUE);
}

TEST(ReferenceHost, TargetsThatFlyAwayAreNotDestroyed) {
  ReferenceHost host(Quiet());
  host.AddEnemyShip(SHIP_ID_1025, 3, {0, 0, -2000}, 500, FLEET_FORMATION_RANDOM,
                    SHIP_GROUP_TARGET_01, SHIP_ADD_NORMAL);
  host.SetDestoryTarget(SHIP_GROUP_TARGET_01, TRUE);
  host.SetShipMove(SIDE_FLEET_ENEMY, SHIP_GROUP_TARGET_01, {0, 0, -90000}, 500, 600);
  host.SetFrame(600);
  const Position at600 = host.PositionOf(host.Ships(SIDE_FLEET_ENEMY)[0]);
  host.SetFrame(5000);
  EXPECT_EQ(host.PositionOf(host.Ships(SIDE_FLEET_ENEMY)[0]), at600);  // it stays there
  EXPECT_NEAR(at600.z, -90000, 500);
  EXPECT_EQ(host.IsAllTargetDestory(), FALSE);
  EXPECT_EQ(EnemyNum(host, SHIP_GROUP_TARGET_01), 3);
}

TEST(ReferenceHost, MovesAreLinearOverTheirFramesAndKeepTheFormation) {
  ReferenceHost host(Quiet());
  host.AddEnemyShip(SHIP_ID_1005, 4, {0, 0, 0}, 1000, FLEET_FORMATION_CIRCLE_Z, SHIP_GROUP_01,
                    SHIP_ADD_NORMAL);
  const auto ships = host.Ships(SIDE_FLEET_ENEMY);
  EXPECT_EQ(host.PositionOf(ships[0]), (Position{1000, 0, 0}));  // on the circle about z
  EXPECT_EQ(host.PositionOf(ships[1]), (Position{0, 1000, 0}));
  host.SetShipMove(SIDE_FLEET_ENEMY, SHIP_GROUP_01, {0, 0, -6000}, 500, 100);
  host.SetFrame(50);
  EXPECT_EQ(host.PositionOf(ships[0]), (Position{750, 0, -3000}));
  host.SetFrame(100);
  EXPECT_EQ(host.PositionOf(ships[1]), (Position{0, 500, -6000}));
  // A move to an area goes at the group's speed: 5000 units at 10 a frame.
  host.SetShipSpeed(SIDE_FLEET_ENEMY, SHIP_GROUP_01, 10.0);
  host.SetShipMoveArea(SIDE_FLEET_ENEMY, SHIP_GROUP_01, {0, 0, -11000}, 500);
  host.SetFrame(349);
  EXPECT_GT(host.PositionOf(ships[0]).z, -11000);
  host.SetFrame(600);
  EXPECT_EQ(host.PositionOf(ships[0]), (Position{500, 0, -11000}));
}

TEST(ReferenceHost, EscortTargetsAreCountedAndFallByTheirSchedule) {
  Scenario s = Quiet();
  s.escortLosses = KillSchedule::Every(60, 30);
  ReferenceHost host(s);
  host.SetupPlayer({0, 0, 0}, PLAYER_CONTROLL_ENABLE, SHIP_ADD_NORMAL);
  host.AddFriendlyShip(SHIP_ID_0037, 3, {0, 0, -1000}, 300, FLEET_FORMATION_RANDOM,
                       SHIP_GROUP_FRIENDLY_01, SHIP_ADD_NORMAL);
  EXPECT_EQ(host.GetGameSceneWorkData(ESCORT_TARGET_NUM).number, 0);  // not escorted yet
  host.SetFrame(100);
  EXPECT_EQ(host.LivingEscorts(), 0);
  host.SetEscortTarget(SHIP_GROUP_FRIENDLY_01, TRUE);
  EXPECT_EQ(host.GetGameSceneWorkData(ESCORT_TARGET_NUM).number, 3);
  host.SetFrame(159);
  EXPECT_EQ(host.LivingEscorts(), 3);
  host.SetFrame(160);
  EXPECT_EQ(host.LivingEscorts(), 2);
  host.SetFrame(220);
  EXPECT_EQ(host.GetGameSceneWorkData(ESCORT_TARGET_NUM).number, 0);
  EXPECT_EQ(host.Living(SIDE_FLEET_PLAYER, SHIP_GROUP_PLAYER), 1);  // the player never falls
}

TEST(ReferenceHost, KillsWaitForPlayFollowTheirScheduleAndRestWhileNoneIsLeft) {
  Scenario s = Quiet();
  s.startHoldFrames = 100;
  s.enemyKills = KillSchedule::Every(30, 10, 4);
  ReferenceHost host(s);
  host.AddEnemyShip(SHIP_ID_1005, 2, {0, 0, -2000}, 500, FLEET_FORMATION_RANDOM, SHIP_GROUP_01,
                    SHIP_ADD_NORMAL);
  host.SetFrame(129);
  EXPECT_EQ(EnemyNum(host, SHIP_GROUP_ALL), 2);  // nobody fights during the start hold
  host.SetFrame(130);
  EXPECT_EQ(EnemyNum(host, SHIP_GROUP_ALL), 1);
  host.SetFrame(140);
  EXPECT_EQ(EnemyNum(host, SHIP_GROUP_ALL), 0);
  // A later wave waits the delay again, and the limit of four stops the schedule.
  host.SetFrame(500);
  host.AddEnemyShip(SHIP_ID_1005, 5, {0, 0, -2000}, 500, FLEET_FORMATION_RANDOM, SHIP_GROUP_01,
                    SHIP_ADD_NORMAL);
  host.SetFrame(529);
  EXPECT_EQ(EnemyNum(host, SHIP_GROUP_ALL), 5);
  host.SetFrame(10000);
  EXPECT_EQ(EnemyNum(host, SHIP_GROUP_ALL), 3);
  // The oldest ship falls first.
  EXPECT_FALSE(host.Ships(SIDE_FLEET_ENEMY)[2].alive);
  EXPECT_TRUE(host.Ships(SIDE_FLEET_ENEMY)[4].alive);
}

TEST(ReferenceHost, PhaseClockIsSetFrozenResumedRestartedAndEnded) {
  ReferenceHost host(Quiet());
  EXPECT_EQ(host.IsPhaseTimeOver(), FALSE);  // no clock
  host.SetFrame(10);
  host.SetLastPhaseTime(100);
  host.SetFrame(109);
  EXPECT_EQ(host.IsPhaseTimeOver(), FALSE);
  host.SetFrame(110);
  EXPECT_EQ(host.IsPhaseTimeOver(), TRUE);

  host.SetLastPhaseTime(100);  // restarts
  EXPECT_EQ(host.IsPhaseTimeOver(), FALSE);
  host.SetFrame(150);
  host.StopLastPhaseTime(TRUE);
  host.SetFrame(5000);
  EXPECT_EQ(host.IsPhaseTimeOver(), FALSE);  // frozen with 60 frames left
  EXPECT_EQ(host.ClockRemaining(), 60);
  host.StopLastPhaseTime(FALSE);
  host.SetFrame(5059);
  EXPECT_EQ(host.IsPhaseTimeOver(), FALSE);
  host.SetFrame(5060);
  EXPECT_EQ(host.IsPhaseTimeOver(), TRUE);
  host.EndLastPhaseTime();
  EXPECT_EQ(host.IsPhaseTimeOver(), FALSE);
  EXPECT_FALSE(host.ClockSet());
}

struct EndCase {
  long failureDelay;
  long endAt;       // negative: none
  long failureAt;   // negative: no failure
  long firstEnded;  // the first frame on which IsEnd is TRUE; negative: never within 1000
};

class HostEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(HostEnd, IsEndTurnsTrueAfterFailureOrAtTheEndFrame) {
  const EndCase c = GetParam();
  Scenario s = Quiet();
  s.failureEndDelay = c.failureDelay;
  s.endAtFrame = c.endAt;
  ReferenceHost host(s);
  long first = -1;
  for (long f = 0; f <= 1000 && first < 0; ++f) {
    host.SetFrame(f);
    if (f == c.failureAt) host.SetMissionFailure(TRUE);
    if (host.IsEnd() == TRUE) first = f;
  }
  EXPECT_EQ(first, c.firstEnded);
}

void PrintTo(const EndCase& c, std::ostream* out) {
  *out << "delay " << c.failureDelay << ", end at " << c.endAt << ", failure at " << c.failureAt;
}

INSTANTIATE_TEST_SUITE_P(Cases, HostEnd,
                         ::testing::Values(EndCase{0, -1, 300, 300}, EndCase{45, -1, 300, 345},
                                           EndCase{0, 700, -1, 700}, EndCase{0, 700, 300, 300},
                                           EndCase{0, -1, -1, -1}));

TEST(ReferenceHost, FailureWithFalseDoesNotEndTheMission) {
  ReferenceHost host(Quiet());
  host.SetMissionFailure(FALSE);
  host.SetFrame(100);
  EXPECT_EQ(host.IsEnd(), FALSE);
  EXPECT_FALSE(host.FailureReported());
}

TEST(ReferenceHost, HoldsTheStartAndTheHomePositionSetting) {
  Scenario s = Quiet();
  s.startHoldFrames = 120;
  s.homePositionFrames = 180;
  {
    ReferenceHost host(s);
    host.SetFrame(119);
    EXPECT_EQ(host.IsMissionStartWaiting(), TRUE);
    host.SetFrame(120);
    EXPECT_EQ(host.IsMissionStartWaiting(), FALSE);
    host.SetFrame(400);
    host.StartHomePositionSetting(3);
    host.SetFrame(579);
    EXPECT_EQ(host.IsMissionStartWaiting(), TRUE);
    host.SetFrame(580);
    EXPECT_EQ(host.IsMissionStartWaiting(), FALSE);
  }
  {
    // A header that asks for the home-position setting gets it before play starts.
    const MissionDefinition header{.homePositionSettingFlag = TRUE};
    ReferenceHost host(s, &header);
    host.SetFrame(299);
    EXPECT_EQ(host.IsMissionStartWaiting(), TRUE);
    host.SetFrame(300);
    EXPECT_EQ(host.IsMissionStartWaiting(), FALSE);
  }
}

// The host plays a header as the catalogue reads it: a field left out takes the one default.
TEST(ReferenceHost, PlaysAnUndeclaredHeaderFieldWithTheCataloguesDefault) {
  Scenario s = Quiet();
  s.startHoldFrames = 120;
  s.homePositionFrames = 180;
  for (const MissionDefinition& header :
       {MissionDefinition{},
        MissionDefinition{.homePositionSettingFlag = FALSE, .playerFleetShipNum = 3}}) {
    const HeaderReading reading = ReadHeader(header);
    ReferenceHost host(s, &header);
    host.SetupPlayer({0, 0, 0}, PLAYER_CONTROLL_ENABLE, SHIP_ADD_NORMAL);
    EXPECT_EQ(host.Living(SIDE_FLEET_PLAYER, SHIP_GROUP_PLAYER_FLEET), reading.playerFleetShipNum);
    const long start = 120 + (reading.homePositionSettingFlag == TRUE ? 180 : 0);
    host.SetFrame(start - 1);
    EXPECT_EQ(host.IsMissionStartWaiting(), TRUE);
    host.SetFrame(start);
    EXPECT_EQ(host.IsMissionStartWaiting(), FALSE);
  }
  EXPECT_EQ(ReadHeader(MissionDefinition{}).homePositionSettingFlag,
            kHeaderDefaults.homePositionSettingFlag);
}

TEST(ReferenceHost, PlayerFliesToTheNewestMarkerWhenTheScenarioSays) {
  Scenario s = Quiet();
  s.naviArrivalFrames = 100;
  ReferenceHost host(s);
  host.SetupPlayer({0, 0, 0}, PLAYER_CONTROLL_ENABLE, SHIP_ADD_NORMAL);
  host.SetLocateNavi(NAVI_POINT_0, {0, 0, -10000}, 1000, "", "終点");
  EXPECT_EQ(host.IsIntoLocateArea(0), FALSE);
  host.SetFrame(89);  // 8900 units out: not yet inside the 1000 radius
  EXPECT_EQ(host.IsIntoLocateArea(NAVI_POINT_0), FALSE);
  host.SetFrame(90);
  EXPECT_EQ(host.IsIntoLocateArea(NAVI_POINT_0), TRUE);
  EXPECT_EQ(host.IsIntoLocateArea(1), FALSE);  // no marker in slot 1
  EXPECT_EQ(host.GetGameSceneWorkData(PLAYER_SHIP_POS).pos, (Position{0, 0, -9000}));
  // Removing the markers stops the flight where it is.
  host.RemoveLocateNavi();
  host.SetFrame(200);
  EXPECT_EQ(host.IsIntoLocateArea(NAVI_POINT_0), FALSE);
  EXPECT_EQ(host.PlayerPosition(), (Position{0, 0, -9000}));
}

TEST(ReferenceHost, PlayerWhoNeverGoesThereIsNeverInside) {
  ReferenceHost host(Quiet());
  host.SetupPlayer({0, 0, 0}, PLAYER_CONTROLL_ENABLE, SHIP_ADD_NORMAL);
  host.SetLocateNavi(NAVI_POINT_0, {0, 0, -10000}, 1000, "", "終点");
  host.SetFrame(100000);
  EXPECT_EQ(host.IsIntoLocateArea(NAVI_POINT_0), FALSE);
  // A marker about the player's own place is entered at once.
  host.SetLocateNavi(NAVI_POINT_0, {0, 0, 300}, 500, "", "");
  EXPECT_EQ(host.IsIntoLocateArea(NAVI_POINT_0), TRUE);
}

TEST(ReferenceHost, PlacementsDependOnTheSeedOnly) {
  const auto positions = [](std::uint64_t seed) {
    Scenario s = Quiet();
    s.seed = seed;
    ReferenceHost host(s);
    host.SetMissionRandSeed(0);
    host.AddEnemyShip(SHIP_ID_1005, 6, {0, -500, -7500}, 4000, FLEET_FORMATION_RANDOM,
                      SHIP_GROUP_01, SHIP_ADD_NORMAL);
    std::vector<Position> out;
    for (const auto& ship : host.Ships(SIDE_FLEET_ENEMY)) {
      out.push_back(host.PositionOf(ship));
      EXPECT_LE(std::hypot(out.back().x, out.back().y + 500, out.back().z + 7500), 4001.0);
    }
    return out;
  };
  EXPECT_EQ(positions(3), positions(3));
  EXPECT_NE(positions(3), positions(4));
}

TEST(ReferenceHost, CallsWhileTheScriptWaitsOrAfterItSawTheEndBreakTheRules) {
  Scenario s = Quiet();
  s.endAtFrame = 50;
  ReferenceHost host(s);
  host.SetWait(30);
  host.SetFrame(10);
  host.ShowTerop(TEROP_TYPE_MISSION_UPDATE, 0);  // the script should be waiting
  EXPECT_EQ(host.InvariantBreaks(), 1);
  host.SetFrame(30);
  host.ShowTerop(TEROP_TYPE_MISSION_UPDATE, 0);  // the wait is over
  EXPECT_EQ(host.InvariantBreaks(), 1);

  host.SetFrame(50);
  EXPECT_EQ(host.IsEnd(), TRUE);
  host.CallbackMissionCompete();  // the one call still allowed
  EXPECT_EQ(host.InvariantBreaks(), 1);
  host.ShowPhaseScore();
  EXPECT_EQ(host.InvariantBreaks(), 2);
  EXPECT_EQ(host.Notes().back().kind, HostNote::Kind::InvariantBreak);
  EXPECT_NE(host.Notes().back().text.find("ShowPhaseScore"), std::string::npos);
}

TEST(ReferenceHost, AnswersTheScenariosPlayerAndDevice) {
  Scenario s = Quiet();
  s.operationMode = PLAYER_OPERATION_EXPERT;
  s.playerLevel = 4;
  s.missionRank = 3;
  s.screenWidth = 1136;
  s.screenHeight = 640;
  s.aspect = 2.0;
  ReferenceHost host(s);
  EXPECT_EQ(host.GetGameSceneWorkData(PLAYER_OPERATION_MODE_TYPE).number, PLAYER_OPERATION_EXPERT);
  EXPECT_EQ(host.GetGameSceneWorkData(PLAYER_LV).number, 4);
  EXPECT_EQ(host.GetGameSceneWorkData(MISSION_RANK).number, 3);
  EXPECT_EQ(host.GetSystemInfo(SYSTEM_INFO_SCREEN_W), 1136);
  EXPECT_EQ(host.GetSystemInfo(SYSTEM_INFO_SCREEN_H), 640);
  EXPECT_EQ(host.GetSystemInfo(SYSTEM_INFO_SCREEN_ASPECT), 2.0);
}

}  // namespace
}  // namespace sortie::testing
