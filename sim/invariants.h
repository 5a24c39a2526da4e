// The rules that a mission keeps with every engine, checked from the calls it made.
//
// The reference host checks the end rules while it plays; this checker works from the trace
// alone, so that it also judges runs against other hosts (the fuzzing host) and adds the rules
// that need the whole run:
//   - end: once the script has seen the end (IsEnd gave TRUE) or reported its completion, it
//     makes no call but CallbackMissionCompete, and it reports that on every tick from then
//     on, once;
//   - waits: no call while the script thread waits (between SetWait(n) and n frames later);
//   - ship indices: a ship position query or an event-camera target names an index that the
//     host returned for that side (index 0 of the player's side is the player's ship);
//   - ship records: every ship id placed has a ship record;
//   - texts: every text handed to the host is valid UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sim/host_call.h"
#include "sim/play.h"

namespace sortie {

struct InvariantBreak {
  long frame = 0;
  std::string text;
};

// True when `text` is well-formed UTF-8: no stray continuation byte, no truncated or overlong
// sequence, no surrogate and nothing above U+10FFFF. When not, `at` gets the offset of the
// first bad byte.
bool IsValidUtf8(std::string_view text, std::size_t* at = nullptr);

class InvariantChecker {
 public:
  struct Checks {
    bool end = true;  // the end rules and the waits
    bool shipIndices = true;
    bool shipRecords = true;
    bool texts = true;
  };

  InvariantChecker() : InvariantChecker(Checks{}) {}
  explicit InvariantChecker(Checks checks) : checks_(checks) {}

  // Every call of the run, in order.
  void Observe(const HostCall& call);
  // The run is over after `lastFrame`: checks the completion reports of the ticks after the
  // end. Call once, after the last Observe.
  void Finish(long lastFrame);

  long Count() const { return count_; }
  // The first breaks (at most kKept), in the order they happened.
  const std::vector<InvariantBreak>& Breaks() const { return breaks_; }
  static constexpr long kKept = 20;

 private:
  void Break(long frame, std::string text);
  void CheckIndex(long frame, std::string_view op, bool enemySide, long long index);

  Checks checks_;
  long count_ = 0;
  std::vector<InvariantBreak> breaks_;

  long waitUntil_ = 0;  // the script thread waits until this frame
  bool over_ = false;   // the script has seen the end or reported its completion
  long overFrame_ = -1;
  std::vector<long> completeFrames_;  // of the CallbackMissionCompete calls from overFrame_ on
  std::vector<long long> enemyIndices_;
  std::vector<long long> playerIndices_;
};

// Checks a run played with its calls recorded.
InvariantChecker CheckInvariants(const PlayResult& result, InvariantChecker::Checks checks = {});

}  // namespace sortie
