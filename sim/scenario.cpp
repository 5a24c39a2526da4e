/*
 * Builds a named preset from a default Scenario by changing just its name and player model, and
 * turns player models and operation modes into text.
 */
#include "sim/scenario.h"

#include <array>

namespace sortie {

namespace {

// ScenarioPreset repeats these names by hand, so a name added only here would be listed yet give
// nullopt.
constexpr std::array<std::string_view, 4> kPresetNames = {"clear", "timeout", "escort-lost",
                                                          "idle"};

Scenario WithPlayer(std::string_view name, PlayerModel model) {
  Scenario s;
  s.name = std::string(name);
  s.player = model;
  return s;
}

}  // namespace

std::span<const std::string_view> ScenarioPresetNames() {
  return kPresetNames;
}

std::string_view PlayerModelName(PlayerModel model) {
  switch (model) {
    case PlayerModel::Competent:
      return "competent";
    case PlayerModel::Harmless:
      return "harmless";
    case PlayerModel::Passive:
      return "passive";
    case PlayerModel::Idle:
      return "idle";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "idle";
}

std::optional<Scenario> ScenarioPreset(std::string_view name) {
  // Not the same as a default Scenario, which is also named "clear" but has an Idle player.
  if (name == "clear") return WithPlayer(name, PlayerModel::Competent);
  if (name == "timeout") return WithPlayer(name, PlayerModel::Harmless);
  if (name == "escort-lost") return WithPlayer(name, PlayerModel::Passive);
  if (name == "idle") return WithPlayer(name, PlayerModel::Idle);
  // Matching is exact, so "Clear" ends here too.
  return std::nullopt;
}

std::string_view OperationModeName(int mode) {
  switch (mode) {
    case PLAYER_OPERATION_TOUCH:
      return "touch";
    case PLAYER_OPERATION_BEGINNER:
      return "beginner";
    case PLAYER_OPERATION_EXPERT:
      return "expert";
    default:
      return "unknown";
  }
}

}  // namespace sortie
