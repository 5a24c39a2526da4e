// What the reference host plays a mission against: the player's settings and device, how the
// battle goes (who is destroyed when, whether markers are reached), when the host ends the
// mission and how long a run may last. A run is deterministic from its scenario.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "Resoruces/Script/define.h"

namespace sortie {

// Ships of one kind fall one at a time: the first `delay` frames after there is one to fall
// (and not before play has started; on the next frame at the earliest), then one every
// `interval` frames while any is left, at most `limit` in all (negative: no limit). A negative
// delay or an interval below 1 means none ever falls. Ships fall at the start of a frame,
// before the script runs in it.
struct KillSchedule {
  long delay = -1;
  long interval = 0;
  long limit = -1;

  bool Enabled() const { return delay >= 0 && interval > 0 && limit != 0; }
  friend bool operator==(const KillSchedule&, const KillSchedule&) = default;
  static KillSchedule Never() { return {}; }
  static KillSchedule Every(long delay, long interval, long limit = -1) {
    return {delay, interval, limit};
  }
};

// How the player plays while the controls are the player's.
enum class PlayerModel {
  Competent,  // flies to the markers, fights every destroy target first, awake or idle
              // (those nearest the escorted ships first), and every fighting enemy after them,
              // with what the mission has unlocked; after a lesson it learns (sim/battle.cpp)
  Harmless,   // flies as the competent player does, but the player's side never destroys
              // anything
  Passive,    // holds its fire, and the player's side with it, while escorted ships live; then
              // plays as the competent player
  Idle,       // does nothing at all, and the player's side destroys nothing
};
std::string_view PlayerModelName(PlayerModel model);

// The highest player level a play takes (the lowest is 1).
inline constexpr int kMaxPlayerLevel = 99;

struct Scenario {
  std::string name = "clear";

  // The start: IsMissionStartWaiting is TRUE for `startHoldFrames` from the first frame, plus
  // `homePositionFrames` when the mission's header asks the host for the home-position
  // setting; StartHomePositionSetting holds the start `homePositionFrames` from its call.
  long startHoldFrames = 120;
  long homePositionFrames = 180;

  // The player and the device.
  int operationMode = PLAYER_OPERATION_TOUCH;
  int playerLevel = 1;
  int missionRank = 0;
  int screenWidth = 536;
  int screenHeight = 320;
  double aspect = 1.0;
  bool debug = false;  // the mission's debug switch is on from the start

  // The battle. With `battle` the host fights it out: ships move and fire by their orders and
  // records, the player's ship is flown by `player`; without, only the kill schedules remove
  // ships. The kill schedules work in either case, as explicit overrides.
  bool battle = true;
  PlayerModel player = PlayerModel::Idle;
  KillSchedule targetKills;   // ships of destroy-target groups
  KillSchedule enemyKills;    // every other enemy ship
  KillSchedule escortLosses;  // escorted ships of the player's side
  // An enemy group that the mission has not yet given an AI behaviour stands idle. With
  // `idleEnemiesHold` the kill schedules pass its ships over until the mission wakes the group
  // (SetEnemyAI for it or for SHIP_GROUP_ALL, also through the default-AI routines); without,
  // idle ships fall like any other.
  bool idleEnemiesHold = false;
  // A flight of the scenario's own: the player flies straight to each navi marker once it is
  // set (and play has started), arriving after this many frames, whatever the player model
  // does meanwhile; negative: none (the player model flies).
  long naviArrivalFrames = -1;

  // The end. After SetMissionFailure(TRUE), IsEnd turns TRUE `failureEndDelay` frames later.
  // `endAtFrame` (negative: none) is the frame from which the host ends the mission.
  long failureEndDelay = 0;
  long endAtFrame = -1;

  // A run stops after this frame even if the mission has not ended.
  long frameBudget = 30L * 60 * 60;  // thirty minutes of play
  // Ticks played after the first CallbackMissionCompete, to see it repeated.
  int ticksAfterCompletion = 2;

  // Seeds the host's random numbers (placements), together with the mission's own seed.
  std::uint64_t seed = 0;
};

// The named presets, each a player model: "clear" (a competent player), "timeout" (a player
// who flies to the markers but destroys nothing), "escort-lost" (a passive player while the
// enemy goes for the escorted ships), "idle" (the player does nothing at all).
std::span<const std::string_view> ScenarioPresetNames();

// The operation mode's name as the command takes it: touch, beginner, expert ("unknown" for
// any other value).
std::string_view OperationModeName(int mode);
std::optional<Scenario> ScenarioPreset(std::string_view name);

}  // namespace sortie
