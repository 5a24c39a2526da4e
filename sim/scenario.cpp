#include "sim/scenario.h"

#include <array>

namespace sortie {

namespace {

constexpr std::array<std::string_view, 4> kPresetNames = {"clear", "timeout", "escort-lost",
                                                          "idle"};

// A competent player: a destroy target falls every second from two seconds after it appears,
// other enemies every one and a half seconds from three seconds on, escorted ships survive
// and a marker is reached ten seconds after it is set.
Scenario Clear() {
  Scenario s;
  s.name = "clear";
  s.targetKills = KillSchedule::Every(120, 60);
  s.enemyKills = KillSchedule::Every(180, 90);
  s.escortLosses = KillSchedule::Never();
  s.naviArrivalFrames = 600;
  return s;
}

}  // namespace

std::span<const std::string_view> ScenarioPresetNames() {
  return kPresetNames;
}

std::optional<Scenario> ScenarioPreset(std::string_view name) {
  if (name == "clear") return Clear();
  if (name == "timeout") {
    // The player fights without effect: nothing falls, no marker is reached, the escorted
    // ships hold out, so the clocks decide.
    Scenario s;
    s.name = "timeout";
    return s;
  }
  if (name == "escort-lost") {
    // As clear, but the escorted ships are lost one every half second from one second after
    // they become escort targets.
    Scenario s = Clear();
    s.name = "escort-lost";
    s.escortLosses = KillSchedule::Every(60, 30);
    return s;
  }
  if (name == "idle") {
    // The player does nothing at all: nothing falls to the player, no marker is reached, and
    // the escorted ships, left undefended, fall one every ten seconds from fifteen seconds on.
    Scenario s;
    s.name = "idle";
    s.escortLosses = KillSchedule::Every(900, 600);
    return s;
  }
  return std::nullopt;
}

}  // namespace sortie
