// The steps that the escort missions of the Velga sector share (the fortress escorts 3-1, 3-2
// and 3-6, the supply fleet escorts 3-4 and 3-5): the goals of an escort battle, the fortress
// watch of 3-1 and 3-2, the reinforcement waves and the default AI of a list of groups. Each is
// parameterised by what differs between the missions (text, groups, counts), so that every
// mission still reads as its own list of steps. The watch over the escorted ships and the
// enemy's withdrawal are CommonFunction's (EscortLost, Withdrawal).
#pragma once

#include <span>
#include <string_view>

#include "Resoruces/Script/CommonFunction.h"

namespace sortie::script {

// The default AI of one group: the area it keeps to, its speed and its attack mode.
struct GroupAi {
  int group = SHIP_GROUP_01;
  BattleArea area;
  double speed = 0.0;
  int attackMode = ATTACK_MODE_NORMAL;
};

// When a wave comes: while fewer than `maxWaves` have come, as soon as fewer than
// `fewestTargets` destroy targets or fewer than `fewestEnemies` enemies in all are left.
struct WaveRule {
  int maxWaves = 0;
  int fewestTargets = 0;
  int fewestEnemies = 0;
};

class EscortSteps : public CommonFunction {
 protected:
  using CommonFunction::CommonFunction;

  // The goals of an escort battle: the target groups with their markers, the escorted group
  // SHIP_GROUP_FRIENDLY_01 with its markers, and the phase clock of `frames`.
  void SetEscortGoals(std::span<const int> targetGroups, int frames);

  // A fortress of the escorted group SHIP_GROUP_FRIENDLY_01, ship kind `shipId`, at `area`
  // (within its radius); gives its index.
  int PlaceFortress(int shipId, const BattleArea& area);
  // The fortresses stand and fight back, and the attackers are placed at once (random-Y
  // formation) with their default AI: the battle of 3-1, 3-2 and 3-6 is under way.
  void FortressesUnderAttack(std::span<const FleetBatch> attackers,
                             std::span<const GroupAi> attackerAi);

  // The fortress watch of a per-second routine: once no fortress is left it shows
  // `fortressLost`, holds it for MessageWaitTime and fails the phase. A mission's own
  // checkEscortDestroy(time) passes its text to this one.
  ScriptTask<SecondResult> checkEscortDestroy(int time, const TextPair& fortressLost);

  // Whether a wave comes now, `wavesSent` having come so far. Counts the living ships of the
  // target groups and of every enemy group, whether or not a wave may still come.
  bool WaveComes(int wavesSent, const WaveRule& rule, std::span<const int> targetGroups);
  // New destroy targets: every target group again, and one marker for each of the `ships`
  // that were just placed in them.
  void MarkNewTargets(std::span<const int> targetGroups, int ships);
  // The default AI of each group, in order (target groups with the target form).
  void SetGroupsAi(std::span<const GroupAi> groups);
  // The reinforcement stock message, shown without a wait: the battle goes on under it.
  void AnnounceWave();
};

// The supply fleet escorts 3-4 and 3-5, whose battle is one flow: an opening event on a ship
// of the battle, the home-position setting, the escort goals and briefing, the target loop
// with up to two waves (new targets with the first) and the watch over the supply fleet, then
// the remnant, the withdrawal and the fleet's thanks. Each mission places its own fleets in
// its PhaseStart_0001 (setting `openingShip`) and gives its values, texts and groups here.
class SupplyEscortSteps : public EscortSteps {
 public:
  struct Knobs {
    // The opening camera: it follows `openingShip` of `openingSide` (whose position key is
    // `openingPosition`) and moves from `cameraFrom` to `cameraTo` beside it.
    int openingSide = SIDE_FLEET_ENEMY;
    int openingPosition = ENEMY_SHIP_POS;
    Position cameraFrom{};
    Position cameraTo{};
    TextPair attacked;                   // the opening's message
    std::span<const TextPair> briefing;  // after the escort telop
    TextPair fleetLost;                  // half of the supply fleet is lost: the mission fails
    std::span<const TextPair> thanks;    // after the withdrawal
    int escortMax = 0;                   // supply ships; at least half must survive
    std::span<const int> targetGroups;
    int phaseTime = 0;
    WaveRule waveRule;
    std::span<const FleetBatch> firstWaveTargets;  // placed with the first wave only
    std::span<const FleetBatch> waveEscorts;       // placed with every wave
    std::span<const GroupAi> waveAi;               // set again by every wave
  };

  SupplyEscortSteps(MissionHost& host, std::string_view path, const MissionDefinition& header,
                    std::span<const PhaseTriple> phases, const Knobs& knobs)
      : EscortSteps(host, path, header, phases), knobs_(knobs) {}

  ScriptTask<void> PhaseTask_0001();
  ScriptTask<void> PhaseFinish_0001();
  // Once a second: a wave while the enemy runs low, then the watch over the supply fleet.
  ScriptTask<SecondResult> checkEscortShip(int time);

 protected:
  int openingShip = INVALID;  // the ship that the opening camera follows
  int addEnemyCount = 0;      // reinforcement waves sent since the target loop began

 private:
  const Knobs& knobs_;
};

}  // namespace sortie::script
