// Plays a mission module against a host whose every answer comes from a string of bytes, and
// checks that the mission keeps the host's rules whatever the answers: the fuzz target and the
// randomized test both play through here.
//
// The bytes decide, in the order the mission asks: every truth value (start hold, targets
// destroyed, time over, marker reached; now and then a value of no family, as a faulty engine
// might give), every count of living ships, every position, the operation mode (now and then
// an unknown one), the player's level and rank and the screen. The first bytes decide when the
// host ends the mission and how long after SetMissionFailure; once the input runs out every
// answer is neutral (FALSE, 0, the origin). IsEnd answers from the host's own state and never
// turns back to FALSE. Placements give the next index of the side, as an engine does.
//
// A run is good when the script is never stopped, no rule of sim/invariants.h breaks, and the
// mission either reports its completion within the frame budget or, once the host ends it (at
// the input's end frame, after a failure, or at the budget), reports it within a minute.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "host/default_host.h"
#include "host/module_tree.h"
#include "host/standard_output.h"

namespace sortie {

class FuzzHost final : public DefaultHost, public StandardOutput {
 public:
  static constexpr long kNever = -1;

  // Reads the end frame and the failure's end delay from the first bytes of `input`; `frame`
  // is the frame the run is in.
  FuzzHost(std::span<const std::uint8_t> input, const long& frame);

  // The host ends the mission from now on (if it has not yet).
  void EndNow();
  // The first frame at which IsEnd gives TRUE; kNever while that is not known.
  long EndFrame() const;
  long Completions() const { return completions_; }

  void WriteLine(std::string_view) override {}  // the module's standard output is dropped

  int IsEnd() override;
  int IsMissionStartWaiting() override { return Truth(); }
  void CallbackMissionCompete() override { ++completions_; }
  void SetMissionFailure(int flag) override;
  double GetSystemInfo(int key) override;
  WorkData GetGameSceneWorkData(int key) override;
  WorkData GetGameSceneWorkData(int key, int groupOrIndex) override;
  int AddEnemyShip(int shipId, int count, Position pos, double radius, int pattern, int group,
                   int arrival) override;
  int AddFriendlyShip(int shipId, int count, Position pos, double radius, int pattern, int group,
                      int arrival) override;
  int IsAllTargetDestory() override { return Truth(); }
  int IsPhaseTimeOver() override { return Truth(); }
  int IsIntoLocateArea(int) override { return Truth(); }

 private:
  std::uint8_t Byte();
  int Truth();
  int Count();
  double Coordinate();

  std::span<const std::uint8_t> input_;
  std::size_t next_ = 0;
  const long& frame_;
  long endFrame_ = kNever;      // from the input
  long failureDelay_ = 0;       // frames from SetMissionFailure(TRUE) to the end
  long failureFrame_ = kNever;  // of the first SetMissionFailure(TRUE)
  long forcedFrame_ = kNever;   // of EndNow
  long completions_ = 0;
  int nextEnemy_ = 0;
  int nextFriendly_ = 1;  // index 0 of the player's side is the player's ship
};

struct FuzzVerdict {
  bool ok = true;
  std::string problem;  // when not ok: what went wrong, in one line
  std::string_view module;
  bool debug = false;
  long frames = 0;
};

// Frames a fuzzed run may play before the host ends the mission itself.
inline constexpr long kFuzzFrameBudget = 24000;
// Frames a mission has, once the host has ended it, to report its completion.
inline constexpr long kFuzzEndGrace = 3600;

// Plays `entry` (which must have a loader) against a FuzzHost reading `input`.
FuzzVerdict FuzzPlay(const MissionModuleEntry& entry, bool debug,
                     std::span<const std::uint8_t> input, long frameBudget = kFuzzFrameBudget);
// The fuzz target's whole input: its first byte picks a playable module of the tree, the
// second one's lowest bit the debug switch, and the rest is FuzzPlay's input.
FuzzVerdict FuzzOneInput(std::span<const std::uint8_t> data);

}  // namespace sortie
