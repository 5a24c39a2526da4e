#include "sweep/sweep_expectations.h"

namespace sortie {

namespace {

constexpr Outcome kCompleted = Outcome::Completed;
constexpr Outcome kFailed = Outcome::Failed;
constexpr Outcome kUnfinished = Outcome::Unfinished;

// The presets are player models in the reference host's battle: "clear" (a competent player:
// the targets fall, the escorts are protected, the markers are reached), "timeout" (the player
// flies to the markers but its side destroys nothing: the clocks, or the enemy, decide),
// "escort-lost" (the player holds back while the enemy goes for the escorted ships) and "idle"
// (the player does nothing at all).
constexpr std::array<ScenarioOutcome, 4> Outcomes(Outcome clear, Outcome timeout,
                                                  Outcome escortLost, Outcome idle) {
  return {{{"clear", clear}, {"timeout", timeout}, {"escort-lost", escortLost}, {"idle", idle}}};
}

constexpr std::string_view kEscortReason = "fails when its escorted ships are lost";
constexpr auto kEscortMission = Outcomes(kCompleted, kFailed, kFailed, kFailed);

constexpr MissionExpectation kExpectations[] = {
    // Every campaign mission fights under a phase clock: cleared when the competent player
    // destroys its targets in time, failed when the clock runs out (under timeout and idle,
    // where the player's side destroys nothing) or its escorted ships fall.
    {"", "a timed battle: failed when its clock runs out",
     Outcomes(kCompleted, kFailed, kCompleted, kFailed)},
    {"Mission/Mission/Mission0001", "the tutorial never fails; its practice waits end by time",
     Outcomes(kCompleted, kCompleted, kCompleted, kCompleted)},
    {"Mission/Mission/Mission0002",
     "the test mission never fails: its end point, its clock or its last wave ends it",
     Outcomes(kCompleted, kCompleted, kCompleted, kCompleted)},
    // The template stays in phase 1 until the engine ends it: a minute of play shows that it
    // neither ends nor breaks a rule; the end-every-tick sweep ends it on each of those ticks.
    {"Mission/Mission/MissionTemplate", "the template ends only when the engine ends it",
     Outcomes(kUnfinished, kUnfinished, kUnfinished, kUnfinished), 60L * 60},
    // Missions with escort targets also fail when the escorted ships are lost.
    {"Mission/Mission/backup/Mission0014", kEscortReason, kEscortMission},  // 2-5
    {"Mission/Mission/backup/Mission0020", kEscortReason, kEscortMission},  // 3-1
    {"Mission/Mission/backup/Mission0021", kEscortReason, kEscortMission},  // 3-2
    {"Mission/Mission/backup/Mission0023", kEscortReason, kEscortMission},  // 3-4
    {"Mission/Mission/backup/Mission0024", kEscortReason, kEscortMission},  // 3-5
    {"Mission/Mission/backup/Mission0025", kEscortReason, kEscortMission},  // 3-6
};

}  // namespace

std::span<const MissionExpectation> SweepExpectations() {
  return kExpectations;
}

const MissionExpectation* ExpectationFor(std::span<const MissionExpectation> table,
                                         std::string_view module) {
  const MissionExpectation* fallback = nullptr;
  for (const MissionExpectation& row : table) {
    if (row.module == module) return &row;
    if (row.module.empty() && fallback == nullptr) fallback = &row;
  }
  return fallback;
}

std::optional<Outcome> ExpectedOutcome(const MissionExpectation& row, std::string_view scenario) {
  for (const ScenarioOutcome& entry : row.outcomes) {
    if (entry.scenario == scenario) return entry.outcome;
  }
  return std::nullopt;
}

}  // namespace sortie
