/*
 * Turns the common beats of a fleet battle into calls on Mission and strings them into a whole
 * pursuit. StartMission lays out the field and bounds and then chains phase 1, whose
 * PhaseTask_0001 awaits the opening, the chase and the close one after another. Both read the
 * values in knobs_, and the opening camera also needs shipIndex to be set before PhaseTask_0001
 * gets that far.
 */
#include "Resoruces/Script/MissionSteps/FleetSteps.h"

namespace sortie::script {

void FleetSteps::PlaceAsteroidClusters(const BattleArea& start, std::span<const double> distances) {
  for (const double distance : distances) {
    Mission->AddGameObject(1, 10, {start.x, start.y, start.z - distance}, 4000,
                           OBJECT_PLACEMENT_RANDOM, GAME_OBJECT_ID_0001);
  }
}

void FleetSteps::SetPursuitBounds(const BattleArea& withdrawal, double frontLineBeyond) {
  // The negation turns a withdrawal point on negative z into a positive reach: z -40000 with 5000
  // beyond gives a front line of 45000 and a box depth of 70000.
  Mission->SetFrontLine({0.0, 0.0, 0.0}, -withdrawal.z + frontLineBeyond);
  Mission->SetPlayAreaBox(20000, 10000, -withdrawal.z + 30000);
}

void FleetSteps::SetEnemyAttackModes(std::span<const GroupMode> modes) {
  for (const GroupMode& mode : modes) {
    Mission->SetAiAttackMode(SIDE_FLEET_ENEMY, mode.group, mode.attackMode);
  }
}

void FleetSteps::OrderFlight(std::span<const FlightOrder> orders, double radius, int frames) {
  for (const FlightOrder& order : orders) {
    Mission->SetShipMove(SIDE_FLEET_ENEMY, order.group, order.target, radius, frames);
  }
  // A second pass, so that every group has its move order before the first one is turned.
  for (const FlightOrder& order : orders) {
    Mission->SetShipAngle(SIDE_FLEET_ENEMY, order.group, {0.0, 0.0, -1.0}, 0);
  }
}

ScriptTask<void> FleetSteps::ShootFleeingFleet(int index) {
  Mission->SetEventCameraLookAtShip(SIDE_FLEET_ENEMY, index, 2 * MessageWaitTime + 60);
  // Read once, so both camera positions are offsets from where the ship is now, while the look-at
  // keeps the moving ship in view.
  const Position ship = Mission->GetGameSceneWorkData(ENEMY_SHIP_POS, index).pos;
  Mission->SetEventCameraPos({ship.x + 100, ship.y + 400, ship.z + 400}, 0);
  Mission->SetEventCameraPos({ship.x - 50, ship.y, ship.z + 300}, 2 * MessageWaitTime + 60);
  // Far shorter than the camera move, so the caller's messages appear while the camera is still
  // closing in.
  co_await SetWaitOrExit(5);
}

ScriptTask<void> FleetSteps::Chase(int phaseTime, std::span<const GroupMode> openFire,
                                   SecondRoutine everySecond) {
  MarkTargets({SHIP_GROUP_TARGET_01});
  co_await Telop(TEROP_TYPE_ALL_TARGET_KILL_START);
  SetEnemyAttackModes(openFire);
  // Seconds to frames at 60 a second: 180 becomes 10800.
  Mission->SetLastPhaseTime(60 * phaseTime);
  co_await DestroyTargets(everySecond);
}

ScriptTask<SecondResult> FleetSteps::WarnBeforeEscape(int seconds, int phaseTime,
                                                      TextPair warning) {
  // Equality shows the warning at a single second: with a phaseTime of 180, at 170.
  if (seconds == phaseTime - 10) Mission->ShowMessage(MESSAGE_BOTTOM, warning.en, warning.jp);
  co_return SecondResult{FALSE, FALSE};
}

ScriptTask<void> FleetSteps::ShootArrivingFleet(int index) {
  const Position ship = Mission->GetGameSceneWorkData(ENEMY_SHIP_POS, index).pos;
  Mission->SetEventCameraPos({ship.x - 200, ship.y + 100, ship.z + 200}, 0);
  Mission->SetEventCameraPos({ship.x - 50, ship.y, ship.z + 300}, CameraCloseInTime);
  co_await SetWaitOrExit(5);
}

ScriptTask<void> FleetSteps::Completion() {
  co_await StockMessage(MESSAGE_TYPE_MISSION_COMPLETE);
  co_await Score();
}

ScriptTask<void> PursuitSteps::StartMission() {
  BeginMission(PLAYER_CONTROLL_ENABLE, SHIP_ADD_NORMAL);
  PlaceAsteroidClusters(BattleField, knobs_.asteroidDistances);
  SetPursuitBounds(BattleField2, knobs_.frontLineBeyond);
  ChainPhase(1);
  co_return;
}

ScriptTask<void> PursuitSteps::PhaseTask_0001() {
  co_await WaitForStart();

  // Headquarters orders the pursuit while the camera follows the fleeing fleet.
  EventModeOn();
  co_await ShootFleeingFleet(shipIndex);
  co_await Message(knobs_.retreat);
  co_await Message(knobs_.order);
  EventModeOff();
  Mission->PlayBGM(BGM_BATTLE_03, BGM_LOOP);

  Mission->StartHomePositionSetting(HomePostionSettingWait);
  co_await WaitForStart();

  // The warning in changeEnemyAi reads the same phaseTime, so it stays in step with this clock.
  co_await Chase(knobs_.phaseTime, knobs_.openFire, &PursuitSteps::changeEnemyAi);

  co_await Message(knobs_.enough);
  co_await Withdrawal();
  co_await Completion();
}

ScriptTask<void> PursuitSteps::PhaseFinish_0001() {
  ReportPhaseFinish();
  co_return;  // no next phase: the mission ends
}

}  // namespace sortie::script
