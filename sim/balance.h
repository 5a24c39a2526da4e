// The balance figures of the campaign: every mission played by the competent player on the
// reference host, its clear time against its phase clocks, the escorted ships and the player's
// durability left, and over several seeds the share of plays cleared. The figures are the
// reference host's battle model, not the engine's.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/module_tree.h"
#include "sim/play.h"

namespace sortie {

// One play of a mission: how and when it ended.
struct BalancePlay {
  std::uint64_t seed = 0;
  Outcome outcome = Outcome::Unfinished;
  FailureCause cause = FailureCause::None;  // why it failed, when it did
  long endFrame = 0;  // the frame of the clear, of the failure, or the last frame run
  double hullShare = 1.0;
  double usedShare = -1;  // the share of its tightest phase clock used; -1: no clock
};

struct BalanceRow {
  std::string module;  // the module's path
  std::string_view label;
  std::string_view titleEn;
  std::string_view titleJp;
  int level = 1;  // the player's level of the plays

  // The play with the first seed.
  Outcome outcome = Outcome::Unfinished;
  FailureCause cause = FailureCause::None;
  double endSeconds = 0;        // when it cleared or failed (or stopped)
  double clearSeconds = -1;     // when the mission completed without failure; -1 otherwise
  double clockSeconds = 0;      // the length of the tightest phase clock
  double marginSeconds = -1;    // what was left on the tightest clock when it stopped
  double usedShare = -1;        // the share of the tightest clock used; -1: no clock
  double clockOutSeconds = -1;  // when the tightest clock ran out or would have; -1: no clock
  int escortsLeft = -1;         // -1: the mission escorts nobody
  int escortsOf = 0;            // the most escorted ships alive at once
  double hullShare = 1.0;       // the player's ship's durability left at the end

  // Over every seed.
  int seeds = 0;
  int cleared = 0;
  std::vector<BalancePlay> plays;  // every seed's play, the first seed first
};

struct BalanceOptions {
  std::vector<int> levels;  // empty: each mission at the level that opens it
  int seeds = 5;
  // The game's data to play on; null: the tree's own. Not owned.
  const GameData* data = nullptr;
  // Told after each row how many rows of how many are measured; none: not told.
  std::function<void(std::size_t done, std::size_t total)> progress{};
  // Where the plays find the ships' records; none: the built-in catalogue.
  ReferenceHost::ShipRecords shipRecords{};
};

// The campaign missions: playable, listed, of the normal mission type.
std::vector<const MissionModuleEntry*> CampaignMissions();

// One row for every campaign mission and level, in catalogue order.
std::vector<BalanceRow> MeasureBalance(const BalanceOptions& options);
BalanceRow MeasureMission(const MissionModuleEntry& entry, int level, int seeds,
                          const GameData* data = nullptr,
                          const ReferenceHost::ShipRecords& shipRecords = {});
// The same with the ships' records from a lookup (an edited copy of the data).
inline BalanceRow MeasureMission(const MissionModuleEntry& entry, int level, int seeds,
                                 const ReferenceHost::ShipRecords& shipRecords) {
  return MeasureMission(entry, level, seeds, nullptr, shipRecords);
}

}  // namespace sortie
