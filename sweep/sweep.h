// The sweep: every playable mission module under every scenario preset, with the debug switch
// off and on, and in every operation mode for the modules that read it, each run played twice
// on its own module instance and host, on many threads.
//
// A run passes when it breaks no rule of the host (sim/invariants.h and the reference host's
// own checks), its script is not stopped, its outcome is the one that the expectation table
// gives for its module and scenario (sweep/sweep_expectations.h), and both plays give the same
// trace. The frame budget running out fails a run unless the table expects it not to end.
//
// Whether a module reads the operation mode is seen in its runs in the scenario's mode: when
// any of them asks for PLAYER_OPERATION_MODE_TYPE, the module is played in the other modes too.
//
// With `endEveryTick`, every run is played again with the host ending the mission at each tick
// from the start to the run's natural end (the frame of its first CallbackMissionCompete, or
// its last frame when it does not end). Each such run must keep the rules, report its
// completion before ten ticks past the natural end, and end as the run itself did or as ended.
//
// With `resumeEveryTick`, every run is played again with its mission saved after every tick
// frame (every `resumeStep`th), from frame 0 to its end, and each save is resumed in a fresh
// module instance and host (sim/play_save.h). The resumed run's trace (JSON Lines, from the
// save point on) must equal the uninterrupted run's byte for byte, and its outcome the same.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/module_tree.h"
#include "sim/play.h"
#include "sweep/sweep_expectations.h"

namespace sortie {

struct SweepOptions {
  int jobs = 1;  // threads; at least one is used
  bool endEveryTick = false;
  bool resumeEveryTick = false;
  int resumeStep = 1;  // save at every this many ticks
  std::span<const MissionModuleEntry> modules = MissionModules();
  std::span<const MissionExpectation> expectations = SweepExpectations();
  // Only these modules (paths) and scenario presets (names); empty: all of them.
  std::vector<std::string_view> onlyModules{};
  std::vector<std::string_view> onlyScenarios{};
  // Told, from any of the threads, how far the sweep is: `done` of `total` of its current
  // stage ("runs", "end-every-tick runs", "resume-every-tick runs"); none: not told.
  std::function<void(std::string_view stage, std::size_t done, std::size_t total)> progress{};
  // The game's data to play on in place of the tree's (not owned); null: the tree's own. The
  // expectations stay those of the tree's data, so a sweep on edited data says where the
  // edit changed an outcome.
  const GameData* data = nullptr;
  // How a run is played; Play unless a test puts its own in.
  std::function<PlayResult(const MissionModuleEntry&, const Scenario&, const PlayOptions&)> play{};
};

// One run of the sweep.
struct SweepRun {
  std::string_view module;
  std::string scenario;
  int mode = 0;  // PLAYER_OPERATION_
  bool debug = false;
  Outcome expected = Outcome::Completed;
  bool hasExpectation = false;

  Outcome outcome = Outcome::Unfinished;
  EndReason reason = EndReason::FrameBudget;
  long frames = 0;
  long completedAt = -1;
  long hostCalls = 0;
  std::uint64_t traceHash = 0;
  bool readsMode = false;  // the run asked for PLAYER_OPERATION_MODE_TYPE
  std::vector<std::string> problems;

  bool Passed() const { return problems.empty(); }
};

// The end-every-tick runs of one run of the sweep, summed up.
struct EndEveryTickRow {
  std::string_view module;
  std::string scenario;
  int mode = 0;
  bool debug = false;
  long naturalEnd = 0;  // the last frame at which the host ends the mission
  long endedRuns = 0;
  long resumedRuns = 0;
  long failedRuns = 0;
  // The most frames from the host's end to the mission's first CallbackMissionCompete.
  long slowestEnd = 0;
  std::string firstProblem;  // of the first failed run, with its end frame

  bool Passed() const { return failedRuns == 0; }
};

// The resumed runs of one run of the sweep, summed up.
struct ResumeEveryTickRow {
  std::string_view module;
  std::string scenario;
  int mode = 0;
  bool debug = false;
  long savePoints = 0;  // saves made and resumed
  long failedResumes = 0;
  std::size_t largestSave = 0;  // bytes
  std::string firstProblem;     // of the first failed resume, with its save frame

  bool Passed() const { return failedResumes == 0; }
};

struct SweepReport {
  std::vector<SweepRun> runs;
  std::vector<EndEveryTickRow> endRows;
  std::vector<ResumeEveryTickRow> resumeRows;
  std::vector<std::string_view> notPlayable;  // modules whose phases are not built yet
  long passed = 0;  // rows: runs, end-every-tick and resume-every-tick rows
  long failed = 0;
  long endedRuns = 0;
  long resumedRuns = 0;
  std::string data;  // the data the runs played on (GameData::Source); empty: the tree's own

  bool Passed() const { return failed == 0; }
};

SweepReport RunSweep(const SweepOptions& options);

// FNV-1a (64 bits) over the run's trace in its JSON Lines form (what `sortie play --format
// jsonl` writes for the same run).
std::uint64_t TraceHash(const PlayResult& result);

// An aligned table of the runs (and of the end-every-tick rows), the modules left out, and the
// last line "N passed, N failed".
void WriteSweepText(std::ostream& out, const SweepReport& report);
// The same as one JSON object.
void WriteSweepJson(std::ostream& out, const SweepReport& report);
// The same as JSON Lines: {"run": {...}} for each run, then the end-every-tick and
// resume-every-tick rows, and {"summary": {...}} last.
void WriteSweepJsonLines(std::ostream& out, const SweepReport& report);

}  // namespace sortie
