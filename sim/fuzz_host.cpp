/*
 * Plays a mission module against a host whose answers are drawn from a string of bytes, and
 * reports the first problem met. Bytes are used up in the order the script asks its questions, so
 * a change to how many bytes one answer takes shifts the meaning of those after it. The play loop
 * owns the frame counter, asks the host when the mission should end and steps the driver, while an
 * observer on the traced calls feeds the checker. The entry for one raw input spends its first two
 * bytes on the module and debug mode and leaves the rest to the host.
 */
#include "sim/fuzz_host.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "Resoruces/Script/CommonFunction.h"
#include "host/mission_driver.h"
#include "sim/invariants.h"
#include "sim/tracing_host.h"

namespace sortie {

namespace {

// Values of no family that a faulty engine might give for a truth value, and odd counts.
constexpr int kOddTruths[] = {INVALID, 2, -2, 3, 100, 255, INT_MIN, INT_MAX};
constexpr int kOddCounts[] = {-1, -5, 40, 64, 100, 999, 100000, 1000000};
// Calls kept in memory at most: the checker has seen them already.
constexpr std::size_t kKeptCalls = 4096;

}  // namespace

FuzzHost::FuzzHost(std::span<const std::uint8_t> input, const long& frame)
    : input_(input), frame_(frame) {
  // Two bytes for the end frame: below 0xC000 the host ends the mission at half that frame
  // (0 to 24575); above, not by itself. One byte for the delay after a failure.
  const long end = Byte() | (static_cast<long>(Byte()) << 8);
  // A raw value of 528 ends the mission at frame 264.
  if (end < 0xC000) endFrame_ = end / 2;
  failureDelay_ = 2L * Byte();
}

// Input that has run out reads as zeros, so a short or empty input still gives a complete play.
std::uint8_t FuzzHost::Byte() {
  return next_ < input_.size() ? input_[next_++] : 0;
}

// Half the byte values give FALSE, and the top eight pick from the table by their low three bits:
// 0xFA takes entry 2, which is -2. The table must keep eight entries.
int FuzzHost::Truth() {
  const std::uint8_t b = Byte();
  if (b < 0x80) return FALSE;
  if (b < 0xF8) return TRUE;
  return kOddTruths[b & 7];
}

// Mostly small counts, where the missions' thresholds lie; now and then an odd one.
int FuzzHost::Count() {
  const std::uint8_t b = Byte();
  if (b < 0xF0) return b % 40;
  // 0xF3 takes entry 3, which is 64.
  return kOddCounts[b & 7];
}

// Multiples of 8 from -262144 to 262136.
double FuzzHost::Coordinate() {
  const auto raw = static_cast<std::int16_t>(Byte() | (Byte() << 8));
  return 8.0 * raw;
}

// Only the first call counts: the play loop calls this on each frame past its budget, and a moving
// end would never let the grace period run out.
void FuzzHost::EndNow() {
  if (forcedFrame_ == kNever) forcedFrame_ = frame_;
}

// The earliest of the ends that are set. A failure at frame 100 with a delay of 40 gives 140,
// which wins over a planned end at 264.
long FuzzHost::EndFrame() const {
  long end = kNever;
  const auto earliest = [&end](long frame) {
    if (frame != kNever && (end == kNever || frame < end)) end = frame;
  };
  earliest(endFrame_);
  earliest(forcedFrame_);
  if (failureFrame_ != kNever) earliest(failureFrame_ + failureDelay_);
  return end;
}

int FuzzHost::IsEnd() {
  const long end = EndFrame();
  return end != kNever && frame_ >= end ? TRUE : FALSE;
}

// Later failures don't postpone the end, and a flag other than TRUE doesn't take a failure back.
void FuzzHost::SetMissionFailure(int flag) {
  if (flag == TRUE && failureFrame_ == kNever) failureFrame_ = frame_;
}

double FuzzHost::GetSystemInfo(int key) {
  switch (key) {
    case SYSTEM_INFO_SCREEN_W:
      // The added 1 keeps the screen's sizes and aspect above zero when the byte is 0.
      return 1.0 + 8.0 * Byte();
    case SYSTEM_INFO_SCREEN_H:
      return 1.0 + 4.0 * Byte();
    case SYSTEM_INFO_SCREEN_ASPECT:
      return (1.0 + Byte()) / 64.0;
    default:
      return 0.0;
  }
}

WorkData FuzzHost::GetGameSceneWorkData(int key) {
  switch (key) {
    case PLAYER_LV:
    case MISSION_RANK:
      return {static_cast<double>(Byte()), {}};
    case PLAYER_OPERATION_MODE_TYPE: {
      const std::uint8_t b = Byte();
      // Remainders 0 to 2 are given as they are; a byte with remainder 3, such as 7, is given
      // whole.
      return {static_cast<double>(b % 4 < 3 ? b % 4 : b), {}};  // now and then no known mode
    }
    case PLAYER_SHIP_POS:
    case ENEMY_SHIP_POS:
    case FRIENDLY_SHIP_POS: {
      const Position pos{Coordinate(), Coordinate(), Coordinate()};
      return {pos.x, pos};
    }
    case ENEMY_SHIP_NUM:
    case ESCORT_TARGET_NUM:
      return {static_cast<double>(Count()), {}};
    default:
      return {};
  }
}

WorkData FuzzHost::GetGameSceneWorkData(int key, int) {
  return GetGameSceneWorkData(key);
}

int FuzzHost::AddEnemyShip(int, int count, Position, double, int, int, int) {
  if (count <= 0) return INVALID;
  const int first = nextEnemy_;
  // Each call takes a block of `count` indices and returns its first; the clamp keeps the sum from
  // overflowing at INT_MAX.
  nextEnemy_ += std::min(count, INT_MAX - nextEnemy_);
  return first;
}

int FuzzHost::AddFriendlyShip(int, int count, Position, double, int, int, int) {
  if (count <= 0) return INVALID;
  const int first = nextFriendly_;
  nextFriendly_ += std::min(count, INT_MAX - nextFriendly_);
  return first;
}

FuzzVerdict FuzzPlay(const MissionModuleEntry& entry, bool debug,
                     std::span<const std::uint8_t> input, long frameBudget) {
  FuzzVerdict verdict;
  verdict.module = entry.path;
  verdict.debug = debug;
  const auto fail = [&verdict](std::string problem) {
    // The first problem is kept, so a fault in the script is reported ahead of broken invariants.
    if (verdict.ok) verdict.problem = std::move(problem);
    verdict.ok = false;
  };

  long frame = 0;
  FuzzHost host(input, frame);
  TracingHost trace(host, frame);
  InvariantChecker checker;
  trace.SetObserver([&checker](const HostCall& call) { checker.Observe(call); });
  std::unique_ptr<MissionModule> module = entry.load(trace);
  if (debug && module->HasPhaseRunner()) module->DebugOn();
  if (auto* writer = module->StandardOutputOf()) {
    writer->SetStandardOutput(&host);
  }

  MissionDriver driver(*module);
  ScriptThread::State state = driver.Start();
  int ticksAfterCompletion = 0;
  while (state != ScriptThread::State::Faulted) {
    // The script gets two more ticks after completion, so that what it still calls then is checked
    // too.
    if (host.Completions() > 0 && ticksAfterCompletion >= 2) break;
    // Spending the budget doesn't stop the loop; it makes the host end the mission, which must
    // then complete within the grace period.
    if (frame >= frameBudget) host.EndNow();
    const long end = host.EndFrame();
    if (host.Completions() == 0 && end != FuzzHost::kNever && frame >= end + kFuzzEndGrace) {
      fail("the host ended the mission at frame " + std::to_string(end) +
           " and no CallbackMissionCompete came by frame " + std::to_string(frame));
      break;
    }
    ++frame;
    const long ticks = driver.Ticks();
    // Read before the step, so the tick that brings the completion isn't itself counted.
    const bool completed = host.Completions() > 0;
    state = driver.Step();
    if (completed && driver.Ticks() != ticks) ++ticksAfterCompletion;
    if (trace.Calls().size() > kKeptCalls) trace.TakeCalls();
  }
  verdict.frames = frame;
  if (state == ScriptThread::State::Faulted) {
    fail("the script was stopped: " + module->Thread().Fault());
  }
  checker.Finish(frame);
  if (checker.Count() > 0) {
    const InvariantBreak& first = checker.Breaks().front();
    fail(std::to_string(checker.Count()) + " invariant break" + (checker.Count() == 1 ? "" : "s") +
         "; the first, at frame " + std::to_string(first.frame) + ": " + first.text);
  }
  return verdict;
}

FuzzVerdict FuzzOneInput(std::span<const std::uint8_t> data) {
  std::vector<const MissionModuleEntry*> playable;
  for (const MissionModuleEntry& entry : MissionModules()) {
    if (entry.load != nullptr) playable.push_back(&entry);
  }
  if (playable.empty()) return {};
  const std::uint8_t pick = data.empty() ? 0 : data[0];
  const bool debug = data.size() > 1 && (data[1] & 1) != 0;
  // With five playable modules, a first byte of 13 picks index 3. The minimum keeps the offset
  // within inputs shorter than two bytes.
  return FuzzPlay(*playable[pick % playable.size()], debug,
                  data.subspan(std::min<std::size_t>(2, data.size())));
}

}  // namespace sortie
