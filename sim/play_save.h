// Saving a play on the reference host at a frame, and resuming it in another process.
//
// A play's save is a mission save (host/mission_save.h) whose application data is the play's
// scenario. Resuming reads it, loads a fresh module and plays the run's own frame loop (Play)
// from frame 0 with the module bound to a recorder that answers from the save. The reference
// host rebuilds its world from what the replay does: it gets every call of the replay at the
// frame it was made, and is advanced frame by frame exactly as the play loop advances it, so
// any deterministic host model comes back to where it was; its answers must equal the save's
// (a difference is an error). The script's state comes from the save's answers. At the save
// point the replay is checked (frames, calls, call hash, every answer used) and the recorder
// switches to the live host: from the next frame on the run goes on as the uninterrupted run.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/module_tree.h"
#include "sim/play.h"
#include "sim/scenario.h"

namespace sortie {

// A save that cannot be made or resumed; what() is one line that says why.
class PlaySaveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The first play option of `scenario` that a play's save cannot hold, as "key=value (it takes
// ...)"; none when every option fits. A save holds exactly what `sortie play` can set: a
// preset's name, frames up to a day of play, a player level of 1 to kMaxPlayerLevel, kill
// schedules of "never" or in the command's ranges. The same check runs when a save is written
// (a save that could not be resumed is never written) and when it is read.
std::optional<std::string> PlayOptionsProblem(const Scenario& scenario);

// The scenario as a save's application data (each option once, in a fixed order), and back;
// DecodeScenario throws PlaySaveError for bytes that are not a scenario of this build.
std::vector<std::uint8_t> EncodeScenario(const Scenario& scenario);
// DecodeScenario takes every option exactly once (saves written before that carry `battle`
// and `player` twice, alike, and are read as well).
Scenario DecodeScenario(std::span<const std::uint8_t> bytes);

struct SavedPlay {
  PlayResult result;  // the run up to and including the save frame
  std::vector<std::uint8_t> save;
};

// Plays `entry` under `scenario` up to and including frame `saveAt`, saves it there and stops.
// Throws PlaySaveError when the run ends before that frame or cannot be saved, and before
// anything is played when a save cannot hold the scenario (PlayOptionsProblem).
SavedPlay PlayAndSave(const MissionModuleEntry& entry, const Scenario& scenario, long saveAt,
                      const PlayOptions& options = {});

// Plays `entry` under `scenario` to its end and saves it after every frame for which
// `saveHere` is true, handing each save to `saved` (its bytes live until `saved` returns).
PlayResult PlaySavingAt(const MissionModuleEntry& entry, const Scenario& scenario,
                        const std::function<bool(long frame)>& saveHere,
                        const std::function<void(long frame, std::span<const std::uint8_t>)>& saved,
                        const PlayOptions& options = {});

// What a play's save says, without resuming it.
struct PlaySaveInfo {
  const MissionModuleEntry* entry = nullptr;
  Scenario scenario;
  long frame = 0;
};
// Throws PlaySaveError for a save that is not sound or not of a module of `modules`.
PlaySaveInfo ReadPlaySave(std::span<const std::uint8_t> save,
                          std::span<const MissionModuleEntry> modules = MissionModules());

// Resumes a play's save on a rebuilt reference host and plays it to its end. The result is
// the uninterrupted run's, with the trace beginning after the save frame. Throws
// PlaySaveError when the save is refused or does not replay.
// `atSavePoint` is called once the replay has reached the save point and passed its checks,
// before the first frame after it: what the run writes before that is of a save that may yet
// be refused.
PlayResult ResumePlay(std::span<const std::uint8_t> save, const PlayOptions& options = {},
                      std::span<const MissionModuleEntry> modules = MissionModules(),
                      const std::function<void()>& atSavePoint = {});

}  // namespace sortie
