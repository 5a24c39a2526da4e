/*
 * Plays campaign missions under the "clear" scenario and measures how close each play came to its
 * limits: time left on the phase clock, hull, escorts. MeasureBalance walks the missions and
 * levels and calls MeasureMission for each pair, which runs one play per seed. During a play the
 * sample callback feeds a BalanceWatch, whose tightest clock is read once the play is over. Times
 * stay in frames until they are written into a row as seconds.
 */
#include "sim/balance.h"

#include <algorithm>

#include "sim/scenario.h"

namespace sortie {

namespace {

constexpr double kFps = 60.0;

// Follows one play: the phase clocks as they run and stop, the escorted ships.
struct BalanceWatch {
  bool running = false;
  long length = 0;  // frames of the clock that runs
  long last = 0;    // what was left on it at the last frame
  // -1 until a first clock closes, since 0 is a real margin: a clock that ran right out.
  long tightest = -1;
  long tightestLength = 0;
  long lastFrame = 0;     // the frame of the last sample in which the clock ran
  long tightestOut = -1;  // the frame at which the tightest clock ran out or would have
  int escortsOf = 0;
  int escortsLeft = -1;

  // Ends the current clock and keeps it if it had the least left; on a tie the earlier one stays.
  // A clock last seen at frame 5000 with 900 frames left gives tightestOut 5900. Without a running
  // clock it does nothing, so repeated calls do no harm.
  void Close() {
    if (!running) return;
    running = false;
    if (tightest < 0 || last < tightest) {
      tightest = last;
      tightestLength = length;
      tightestOut = lastFrame + last;
    }
  }

  // Expects samples in frame order. A clock that is frozen and then resumes counts as a new one,
  // its length being what was left at the first sample after the freeze.
  void Sample(const ReferenceHost& host) {
    if (!host.ClockSet() || host.ClockFrozen()) {
      Close();
    } else {
      const long remaining = host.ClockRemaining();
      if (running && remaining > last) Close();  // set again: a new clock
      if (!running) {
        running = true;
        length = remaining;
      }
      last = remaining;
      lastFrame = host.Frame();
    }
    if (host.EscortsSet()) {
      const int living = host.LivingEscorts();
      // The most escorts seen alive at once stands for their number; escortsLeft stays -1 if none
      // were ever set.
      escortsOf = std::max(escortsOf, living);
      escortsLeft = living;
    }
  }
};

}  // namespace

std::vector<const MissionModuleEntry*> CampaignMissions() {
  std::vector<const MissionModuleEntry*> missions;
  for (const MissionModuleEntry& entry : MissionModules()) {
    // The test for load comes first, so header() is not called on an entry without one.
    if (entry.load == nullptr || !entry.listed) continue;
    if (entry.header().missionType != MISSION_TYPE_NORMAL) continue;
    missions.push_back(&entry);
  }
  return missions;
}

BalanceRow MeasureMission(const MissionModuleEntry& entry, int level, int seeds,
                          const GameData* data,
                          const ReferenceHost::ShipRecords& shipRecords) {
  const MissionDefinition& header = HeaderIn(data, entry);
  BalanceRow row;
  row.module = std::string(entry.path);
  row.label = header.missionLabel_en.empty() ? std::string_view(header.missionLabel_jp)
                                             : std::string_view(header.missionLabel_en);
  row.titleEn = header.missionTitle_en;
  row.titleJp = header.missionTitle_jp;
  row.level = level;
  // At least one play, because seed 0 fills the row's single-play fields below.
  row.seeds = std::max(1, seeds);
  for (int seed = 0; seed < row.seeds; ++seed) {
    Scenario scenario = *ScenarioPreset("clear");
    scenario.playerLevel = level;
    scenario.seed = static_cast<std::uint64_t>(seed);
    BalanceWatch watch;
    double hull = 1.0;
    PlayOptions options;
    options.data = data;
    options.shipRecords = shipRecords;
    FailureCause cause = FailureCause::None;
    long failedAt = -1;
    // The first reported failure is latched, and that frame is still sampled because the watch
    // runs before the check. Hull goes on being updated afterwards, so it is the share at the last
    // sample.
    options.sample = [&watch, &hull, &cause, &failedAt](const ReferenceHost& host) {
      // A clock stops counting when the play fails: what it left then is the margin.
      if (failedAt < 0) watch.Sample(host);
      hull = host.PlayerHullShare();
      if (failedAt < 0 && host.FailureReported()) {
        failedAt = host.FailureFrame();
        cause = host.Failure();
      }
    };
    const PlayResult result = Play(entry, scenario, options);
    // A clock still running when the play ends has not been compared yet.
    watch.Close();
    if (result.outcome == Outcome::Completed) ++row.cleared;
    BalancePlay play;
    play.seed = scenario.seed;
    play.outcome = result.outcome;
    play.cause = result.outcome == Outcome::Failed ? cause : FailureCause::None;
    play.endFrame = result.outcome == Outcome::Failed && failedAt >= 0 ? failedAt
                    : result.completedAt >= 0                          ? result.completedAt
                                                                       : result.frames;
    play.hullShare = hull;
    // The length check avoids a division by zero. A clock of 3600 frames with 900 left gives (3600
    // - 900) / 3600 = 0.75.
    if (watch.tightest >= 0 && watch.tightestLength > 0) {
      play.usedShare = static_cast<double>(watch.tightestLength - watch.tightest) /
                       static_cast<double>(watch.tightestLength);
    }
    row.plays.push_back(play);
    // Later seeds add only to the cleared count and the list of plays.
    if (seed != 0) continue;
    row.outcome = result.outcome;
    row.cause = play.cause;
    row.endSeconds = static_cast<double>(play.endFrame) / kFps;
    if (result.outcome == Outcome::Completed && result.completedAt >= 0) {
      row.clearSeconds = static_cast<double>(result.completedAt) / kFps;
    }
    if (watch.tightest >= 0) {
      row.marginSeconds = static_cast<double>(watch.tightest) / kFps;
      row.clockSeconds = static_cast<double>(watch.tightestLength) / kFps;
      row.usedShare = play.usedShare;
      row.clockOutSeconds = static_cast<double>(watch.tightestOut) / kFps;
    }
    row.escortsLeft = watch.escortsLeft;
    row.escortsOf = watch.escortsOf;
    row.hullShare = hull;
  }
  return row;
}

std::vector<BalanceRow> MeasureBalance(const BalanceOptions& options) {
  std::vector<BalanceRow> rows;
  const std::vector<const MissionModuleEntry*> missions = CampaignMissions();
  // Without levels each mission gives one row, at its own level; 10 missions at 3 levels give 30.
  const std::size_t total = missions.size() * (options.levels.empty() ? 1 : options.levels.size());
  const auto measured = [&](BalanceRow row) {
    rows.push_back(std::move(row));
    if (options.progress) options.progress(rows.size(), total);
  };
  for (const MissionModuleEntry* entry : missions) {
    if (options.levels.empty()) {
      const int level = std::max(1, HeaderIn(options.data, *entry).playPlayerLv);
      measured(MeasureMission(*entry, level, options.seeds, options.data, options.shipRecords));
      continue;
    }
    for (int level : options.levels)
      measured(MeasureMission(*entry, level, options.seeds, options.data, options.shipRecords));
  }
  return rows;
}

}  // namespace sortie
