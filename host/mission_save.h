// Saving a running mission and bringing it back in another process.
//
// A save is a small self-describing blob:
//
//   "SORTIESV"            8 bytes, what the bytes are
//   version               the format's version (kMissionSaveVersion)
//   length                of the whole save, checksum included
//   module path           the module tree's path of the mission
//   build identity        8 bytes: a hash over the module's sources and the runtime's, made by
//                         the build (MissionModuleEntry::buildIdentity): for information
//   arithmetic            8 bytes: ArithmeticIdentity() of the build
//   frame, resume frame,  the driver's frame loop at the save point, and whether the script
//   ticks, thread state   waits there or is idle
//   calls, call hash      how many host calls the mission made up to the save point, and a
//                         hash over them (operation and arguments, in order)
//   answers               how many answers the host gave
//   application data      bytes of the engine's own, given back on restore
//   call trail            the calls, compactly (CallTrail)
//   channels              the answers (host/recording_host.h)
//   checksum              8 bytes: FNV-1a of everything before it
//
// Numbers are LEB128 (zigzag where signed), fixed fields little-endian: the same bytes on every
// compiler and CPU. A save taken on one device is restored on another, and by later builds
// whose mission still makes the same calls up to the save point.
//
// Restoring loads a fresh instance of the module bound to a recorder that answers from the
// save and passes nothing on, plays the script frame by frame up to the save point exactly as
// the driver did, checks that it made the same calls (count and hash) and asked for every
// answer of the save, then switches the recorder to the engine's live host. From the next
// frame on the engine sees exactly the calls the uninterrupted mission would have made. The
// engine restores its own world from its own save.
//
// A save that does not fit is refused with one line that says why, and nothing is left
// half-restored: not a save, another format version, truncated, bytes changed, another module,
// a build that computes reals otherwise, answers that run out or are left over, other calls.
//
// Compatibility is decided by the replay: a save restores into any build in which its mission
// makes the same calls up to the save point, call for call. A comment, a later phase, another
// mission or the tools may change. Where the replay makes another call, the save is refused
// naming the module, the frame and the first call that differs (the trail keeps every call's
// operation and a byte of a hash of its arguments).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/mission_driver.h"
#include "host/module_tree.h"
#include "host/recording_host.h"
#include "host/standard_output.h"

namespace sortie {

// Version 2 added the arithmetic identity and the call trail, and no longer refuses a save of
// another build of its module. A version 1 save is still read, and restores by replay as a
// version 2 save does, its call count and call hash at the save point deciding (it has no
// trail to name a differing call by); it was made by a build of the standard arithmetic, so
// only such a build takes it.
inline constexpr std::uint32_t kMissionSaveVersion = 2;
inline constexpr std::uint32_t kOldestMissionSaveVersion = 1;
// The most frames a save may stand at: a day of play at 60 frames a second.
inline constexpr std::int64_t kMaxSaveFrame = std::int64_t{24} * 60 * 60 * 60;
// The largest save, in bytes, and the most channels of answers it holds: the writer writes
// none larger and the reader reads none larger. A day of play saves in well under a
// kilobyte; the call trail stops growing at 1 MiB.
inline constexpr std::uint64_t kMaxSaveBytes = std::uint64_t{16} << 20;
inline constexpr std::uint64_t kMaxSaveChannels = 4096;

// What a save holds, read and checked.
struct MissionSaveData {
  std::uint32_t version = kMissionSaveVersion;
  std::string module;
  std::uint64_t buildIdentity = 0;
  std::uint64_t arithmetic = 0;  // ArithmeticIdentity() of the build that wrote it (version 2)
  std::int64_t frame = 0;
  std::int64_t resumeFrame = 0;
  std::int64_t ticks = 0;
  ScriptThread::State state = ScriptThread::State::Idle;
  std::uint64_t calls = 0;
  std::uint64_t callHash = 0;
  std::uint64_t answers = 0;
  std::vector<std::uint8_t> applicationData;
  std::uint64_t trailCalls = 0;     // the calls its trail covers
  std::vector<std::uint8_t> trail;  // CallTrail's runs (version 2)
  AnswerSource channels;
};

// How this build computes with reals: a hash of the bits of a few operations that fused
// multiply-add, reassociation, reciprocal division, flushed denormals or finite-only and
// sign-blind math change, worked out once at run time from values the compiler cannot see. A
// mission plays the same in every build of the same identity; a save records it and is refused
// by a build of another.
std::uint64_t ArithmeticIdentity();
// What ArithmeticIdentity() gives in a build that computes as IEEE 754 asks.
inline constexpr std::uint64_t kStandardArithmetic = 0xbef527f751ea56baULL;
// Empty in such a build; otherwise one line that says how this one computes otherwise.
std::string ArithmeticProblem();

// Replays the save's answers in `recorder` (BeginReplay), expecting its calls.
void BeginSaveReplay(RecordingHost& recorder, MissionSaveData& save,
                     MissionHost* rebuild = nullptr);

struct MissionSaveRead {
  std::unique_ptr<MissionSaveData> save;  // null when the bytes are not a sound save
  std::string error;                      // why, when they are not
};

// Reads and checks a save's bytes (not yet against a module): never more than it is given,
// whatever the bytes.
MissionSaveRead ReadMissionSave(std::span<const std::uint8_t> bytes);

// Writes the save of a recorded mission between frames. Gives the reason it cannot (the
// script was stopped, the recorder is replaying, an answer that a save cannot carry) and then
// leaves `out` as it was.
std::string WriteMissionSave(std::vector<std::uint8_t>& out, std::string_view modulePath,
                             std::uint64_t buildIdentity, const MissionDriver& driver,
                             const RecordingHost& recorder,
                             std::span<const std::uint8_t> applicationData = {});

// Why the mission cannot be saved now; empty when it can.
std::string SaveProblem(std::string_view modulePath, const MissionDriver& driver,
                        const RecordingHost& recorder,
                        std::span<const std::uint8_t> applicationData = {});

// Bytes of a save as an error line quotes them: printable ASCII as it is, a backslash doubled,
// every other byte as \xNN, so that what a save holds never breaks the line or the terminal.
std::string EscapedSaveText(std::string_view bytes);

// The checksum of a save: FNV-1a (64 bits) of its bytes but the last eight.
std::uint64_t MissionSaveChecksum(std::span<const std::uint8_t> bytes);

// How a restore goes.
struct RestoreOptions {
  // Gets every call of the replay (and answers it, for the check against the save) when given:
  // a host that rebuilds its world from the calls. Null for an engine that has its own save.
  MissionHost* rebuild = nullptr;
  // Called before the replay plays each frame (0 for StartMission), e.g. to advance `rebuild`.
  std::function<void(std::int64_t frame)> beforeFrame{};
  // The module's standard output once the replay is over; the replay's own lines are dropped.
  StandardOutput* standardOutput = nullptr;
  // Called with the fresh module before the replay, to set it up as the saved mission was
  // before its StartMission (a debug switch, say; the application data may carry that).
  std::function<void(MissionModule& module)> prepare{};
};

// A mission that can be saved between any two frames: a fresh instance of a module bound to a
// recorder in front of the engine's host, and the driver of its frame loop. The engine drives
// it as it drives a MissionDriver.
class RecordedMission {
 public:
  // Loads `entry` (which must have a loader) in front of `live`; throws std::invalid_argument
  // when it has none.
  RecordedMission(const MissionModuleEntry& entry, MissionHost& live);
  RecordedMission(const RecordedMission&) = delete;
  RecordedMission& operator=(const RecordedMission&) = delete;

  ScriptThread::State Start() { return driver_.Start(); }
  ScriptThread::State Step() { return driver_.Step(); }

  MissionModule& Module() noexcept { return *module_; }
  MissionDriver& Driver() noexcept { return driver_; }
  const MissionDriver& Driver() const noexcept { return driver_; }
  RecordingHost& Recorder() noexcept { return *recorder_; }
  const RecordingHost& Recorder() const noexcept { return *recorder_; }
  const MissionModuleEntry& Entry() const noexcept { return entry_; }

  // Writes the save of the mission as it is now (between frames) to `out`, replacing what it
  // held; gives the reason when it cannot and leaves `out` alone then.
  std::string Save(std::vector<std::uint8_t>& out,
                   std::span<const std::uint8_t> applicationData = {}) const;

  struct Restored {
    std::unique_ptr<RecordedMission> mission;  // null when the save was refused
    std::string error;                         // why it was
    std::vector<std::uint8_t> applicationData;
  };
  // Restores a save of `entry` in front of `live`. On any error nothing remains of the attempt
  // and `live` has not been called.
  static Restored Restore(std::span<const std::uint8_t> save, const MissionModuleEntry& entry,
                          MissionHost& live, const RestoreOptions& options = {});
  // The same, finding the save's module in `modules` by its path.
  static Restored Restore(std::span<const std::uint8_t> save,
                          std::span<const MissionModuleEntry> modules, MissionHost& live,
                          const RestoreOptions& options = {});

 private:
  const MissionModuleEntry& entry_;
  std::unique_ptr<RecordingHost> recorder_;
  std::unique_ptr<MissionModule> module_;
  MissionDriver driver_;
};

// The arithmetic check of a save, the same at every restore: a version 2 save's identity must
// be this build's, a version 1 save needs a build of the standard arithmetic. Empty when it
// fits.
std::string CheckSaveArithmetic(const MissionSaveData& save);

// Checks a save against the module it is to restore: its path and its arithmetic. Empty when
// it fits.
std::string CheckSaveModule(const MissionSaveData& save, const MissionModuleEntry& entry);

// Plays a fresh module (bound to `recorder`, driven by `driver`) up to the save point of `save`,
// the way the driver played it (a restore's replay, also for a play loop of its own: give
// `beforeFrame` to do its per-frame work). Ends the replay there. Gives the reason when the
// replay does not reach the save point as the save says.
std::string ReplayToSavePoint(const MissionSaveData& save, RecordingHost& recorder,
                              MissionDriver& driver,
                              const std::function<void(std::int64_t frame)>& beforeFrame = {});
// The checks at the save point only: the driver's frames and the thread's state, then the
// recorder's calls and answers. Ends the replay when they hold. A refusal names the module,
// the frame of the call that differs (or of the save point) and what differs.
std::string CheckSavePoint(const MissionSaveData& save, RecordingHost& recorder,
                           const MissionDriver& driver);

// A replay's refusal as one line: "MODULE, frame F: PROBLEM", F the frame of the call that
// differs where the recorder knows it, else `frame`.
std::string ReplayRefusal(std::string_view module, const RecordingHost& recorder,
                          std::int64_t frame, std::string_view problem);

}  // namespace sortie
