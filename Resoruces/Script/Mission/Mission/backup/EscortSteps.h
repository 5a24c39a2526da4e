// The steps that the escort missions of the Velga sector, its fierce battle and the assault on
// the large fortress share: the goals of an escort battle, the watch over the escorted ships,
// the reinforcement waves and the enemy's withdrawal. Each is parameterised by what differs
// between the missions (threshold and text, groups, areas, counts), so that every mission
// still reads as its own list of steps.
#pragma once

#include <span>

#include "Resoruces/Script/CommonFunction.h"

namespace sortie::script {

// One batch of a fleet or a wave: `count` ships of the table's kind as `group`, spread within
// `radius` of `area`'s centre. The count goes through GetEnemyPutNum (halved in debug mode).
struct FleetBatch {
  int count = 0;
  ShipIdTable table;
  int group = SHIP_GROUP_01;
  BattleArea area;
  double radius = 0.0;
};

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

  // Whether a wave comes now, `wavesSent` having come so far. Counts the living ships of the
  // target groups and of every enemy group, whether or not a wave may still come.
  bool WaveComes(int wavesSent, const WaveRule& rule, std::span<const int> targetGroups);
  // Places the batches in their order, all with `formation` and `arrival`. Gives the number
  // of ships placed.
  int PlaceBatches(std::span<const FleetBatch> batches, int formation, int arrival);
  // New destroy targets: every target group again, and one marker for each of the `ships`
  // that were just placed in them.
  void MarkNewTargets(std::span<const int> targetGroups, int ships);
  // The default AI of each group, in order (target groups with the target form).
  void SetGroupsAi(std::span<const GroupAi> groups);
  // The reinforcement stock message, shown without a wait: the battle goes on under it.
  void AnnounceWave();
};

}  // namespace sortie::script
