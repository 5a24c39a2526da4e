#include "sweep/sweep_expectations.h"

#include <cstddef>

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

// How a mission ends under the presets, as the mission list (MissionModules.def) says it.
enum class Ending { Timed, Tutorial, Test, Template, Escort };

struct ListedMission {
  std::string_view path;
  Ending ending;
};

constexpr ListedMission kMissions[] = {
#define SORTIE_MISSION(Name, Folder, Listed, End) {Folder #Name, Ending::End},
#include "Resoruces/Script/Mission/MissionModules.def"
#undef SORTIE_MISSION
};

// The row of a mission that ends in its own way; a timed battle takes the default row.
constexpr MissionExpectation RowOf(std::string_view module, Ending ending) {
  switch (ending) {
    case Ending::Tutorial:
      return {module, "the tutorial never fails; its practice waits end by time",
              Outcomes(kCompleted, kCompleted, kCompleted, kCompleted)};
    case Ending::Test:
      return {module,
              "the test mission never fails: its end point, its clock or its last wave ends it",
              Outcomes(kCompleted, kCompleted, kCompleted, kCompleted)};
    case Ending::Template:
      // The template stays in phase 1 until the engine ends it: a minute of play shows that it
      // neither ends nor breaks a rule; the end-every-tick sweep ends it on each of those ticks.
      return {module, "the template ends only when the engine ends it",
              Outcomes(kUnfinished, kUnfinished, kUnfinished, kUnfinished), 60L * 60};
    case Ending::Escort:
      // Missions with escort targets also fail when the escorted ships are lost.
      return {module, "fails when its escorted ships are lost",
              Outcomes(kCompleted, kFailed, kFailed, kFailed)};
    case Ending::Timed:
      break;
  }
  // Every campaign mission fights under a phase clock: cleared when the competent player
  // destroys its targets in time, failed when the clock runs out (under timeout and idle,
  // where the player's side destroys nothing) or its escorted ships fall.
  return {module, "a timed battle: failed when its clock runs out",
          Outcomes(kCompleted, kFailed, kCompleted, kFailed)};
}

constexpr std::size_t kSpecial = [] {
  std::size_t count = 0;
  for (const ListedMission& mission : kMissions)
    count += mission.ending != Ending::Timed ? 1 : 0;
  return count;
}();

// The default row first (a timed battle), then one row per mission that ends in its own way,
// in the list's order.
constexpr auto kExpectations = [] {
  std::array<MissionExpectation, kSpecial + 1> rows{};
  rows[0] = RowOf("", Ending::Timed);
  std::size_t next = 1;
  for (const ListedMission& mission : kMissions) {
    if (mission.ending != Ending::Timed) rows[next++] = RowOf(mission.path, mission.ending);
  }
  return rows;
}();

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
