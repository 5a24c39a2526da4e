// The steps that the fleet battles of chapter 2 share, for missions that derive from
// FleetSteps in place of CommonFunction:
//
// - the pursuit: asteroid clusters on the fleeing fleet's path, the front line and the play
//   area, the attack modes and flight orders of the fleeing groups, the event camera on the
//   fleeing fleet, the chase itself under its clock and the warning ten seconds before the
//   enemy gets away;
// - the event camera on a fleet that has just warped in;
// - the close of a mission: the operation is complete, then the score.
//
// Each mission still writes its phases as its own list of steps and names its own per-second
// routines; these only do what several missions do alike, with what differs passed in. The
// escort watch and the enemy's withdrawal are CommonFunction's (EscortLost, Withdrawal).
#pragma once

#include <span>
#include <string_view>

#include "Resoruces/Script/CommonFunction.h"

namespace sortie::script {

// An enemy group and the attack mode it gets.
struct GroupMode {
  int group = INVALID;
  int attackMode = ATTACK_MODE_NONE;
};

// A flight order of the pursuit: the enemy group flies to `target`.
struct FlightOrder {
  int group = INVALID;
  Position target{};
};

class FleetSteps : public CommonFunction {
 public:
  using CommonFunction::CommonFunction;

 protected:
  // --- The pursuit ---

  // Ten asteroids within 4000 of each point that lies `distance` beyond the start area's
  // centre along the fleet's way (negative z), one cluster per distance.
  void PlaceAsteroidClusters(const BattleArea& start, std::span<const double> distances);
  // The front line around the origin, reaching `frontLineBeyond` past the withdrawal point,
  // and the box in which ships may travel, 30000 deeper than the withdrawal point.
  void SetPursuitBounds(const BattleArea& withdrawal, double frontLineBeyond);
  // Sets the attack mode of each enemy group, in order.
  void SetEnemyAttackModes(std::span<const GroupMode> modes);
  // Every group flies to its target within `radius`, taking `frames`; then every group turns
  // to face the negative z direction at once. Groups in the order given.
  void OrderFlight(std::span<const FlightOrder> orders, double radius, int frames);
  // The event camera on the fleeing ship `index`: kept in view for 720 frames (two messages
  // and a second), seen from above and behind, then closing in; then 5 frames.
  ScriptTask<void> ShootFleeingFleet(int index);
  // The chase: the target group becomes the destroy target with its markers, the caption,
  // the fleet opens fire with `openFire` (none: it fires already), the clock of `phaseTime`
  // seconds starts and the mission waits for the targets, calling `everySecond` once a
  // second; then 5 frames and the clock and markers are closed. On time over the wait has
  // shown the time-over caption and reported the failure; the engine then ends the mission.
  template <class M>
  ScriptTask<void> Chase(int phaseTime, std::span<const GroupMode> openFire,
                         ScriptTask<SecondResult> (M::*everySecond)(int)) {
    return Chase(phaseTime, openFire, static_cast<SecondRoutine>(everySecond));
  }
  // The chase itself, no template (see DestroyTargets).
  ScriptTask<void> Chase(int phaseTime, std::span<const GroupMode> openFire,
                         SecondRoutine everySecond);
  // The chase's per-second step: ten seconds before the clock of `phaseTime` seconds runs
  // out, `warning` says that the enemy is about to get away (no wait, so the chase goes on
  // meanwhile). Never clears or fails the phase itself.
  ScriptTask<SecondResult> WarnBeforeEscape(int seconds, int phaseTime, TextPair warning);

  // --- Cameras ---

  // The event camera on a fleet that has just warped in around enemy ship `index`: from
  // behind, to the left and above, then CameraCloseInTime closing in; then 5 frames.
  ScriptTask<void> ShootArrivingFleet(int index);

  // --- Closing ---

  // The stock message that the operation is complete, then the phase score.
  ScriptTask<void> Completion();
};

// The pursuits 2-1 and 2-3, whose runs are one flow: asteroid clusters on the fleeing fleet's
// way and the pursuit's bounds, the event camera on the fleet while headquarters orders the
// chase, the home-position setting, the chase under its clock with the warning before the
// enemy gets away, then the enemy's withdrawal and the completion. Each mission places and
// sends off its own fleet in its PhaseStart_0001 (setting `shipIndex`) and gives its values
// and texts here.
class PursuitSteps : public FleetSteps {
 public:
  struct Knobs {
    std::span<const double> asteroidDistances;  // beyond the start area, one cluster each
    double frontLineBeyond = 0.0;               // past the withdrawal point
    int phaseTime = 0;                          // the pursuit's time in seconds
    std::span<const GroupMode> openFire;        // the fleet's attack modes in the chase
    TextPair retreat;                           // the opening's two orders
    TextPair order;
    TextPair escaping;  // ten seconds before the time is up
    TextPair enough;    // after the chase
  };

  // `start` is the fleeing fleet's start area, `withdrawal` the point beyond which its flight
  // ends.
  PursuitSteps(MissionHost& host, std::string_view path, const MissionDefinition& header,
               std::span<const PhaseTriple> phases, const Knobs& knobs, BattleArea start,
               BattleArea withdrawal)
      : FleetSteps(host, path, header, phases),
        BattleField(start),
        BattleField2(withdrawal),
        knobs_(knobs) {}

  ScriptTask<void> StartMission() override;
  ScriptTask<void> PhaseTask_0001();
  ScriptTask<void> PhaseFinish_0001();
  // Ten seconds before the time is up: the enemy is about to leave the front line.
  ScriptTask<SecondResult> changeEnemyAi(int time) {
    return WarnBeforeEscape(time, knobs_.phaseTime, knobs_.escaping);
  }

 protected:
  // The fleeing fleet's start area; the withdrawal point, beyond which its flight ends.
  BattleArea BattleField;
  BattleArea BattleField2;
  // A ship of the target group: the one that the opening camera shows.
  int shipIndex = INVALID;

 private:
  const Knobs& knobs_;
};

}  // namespace sortie::script
