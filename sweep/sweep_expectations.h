// What the sweep expects of each mission module under each scenario preset: the one table of
// expected outcomes. A module without a row of its own takes the default row (the row with no
// module), which describes a campaign mission: cleared by a competent player, failed when its
// phase clock runs out or when the player does nothing.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "sim/play.h"

namespace sortie {

struct ScenarioOutcome {
  std::string_view scenario;  // a preset's name
  Outcome outcome;
};

struct MissionExpectation {
  std::string_view module;  // the module's path; empty for the default row
  std::string_view reason;  // why, in a few words
  std::array<ScenarioOutcome, 4> outcomes;
  // The frame budget of the module's runs; negative: the scenario's own. An `unfinished`
  // outcome means that the mission does not end by itself within the budget.
  long frameBudget = -1;
};

// The shipped table.
std::span<const MissionExpectation> SweepExpectations();

// The module's row, or the default row; null when the table has neither.
const MissionExpectation* ExpectationFor(std::span<const MissionExpectation> table,
                                         std::string_view module);
// The outcome the row expects under a scenario preset; none when the row does not say.
std::optional<Outcome> ExpectedOutcome(const MissionExpectation& row, std::string_view scenario);

}  // namespace sortie
