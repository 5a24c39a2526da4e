// Plays one mission module on the reference host under a scenario, frame by frame, and says
// how it went.
//
// Every call makes its own module instance, host and script thread and shares nothing with
// any other call, so runs may go on side by side on many threads. With the calls not recorded
// a run keeps only counts and the host's notes.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/mission_driver.h"
#include "host/module_tree.h"
#include "sim/game_data.h"
#include "sim/host_call.h"
#include "sim/reference_host.h"
#include "sim/scenario.h"

namespace sortie {

enum class Outcome {
  Completed,   // the script ran to its end and no failure was reported
  Failed,      // the mission reported SetMissionFailure(TRUE)
  Ended,       // the host ended the mission and the script saw it
  Unfinished,  // the script did not run to its end: the frame budget ran out or it was stopped
};
std::string_view OutcomeName(Outcome outcome);

// The rule that ended a play, in the words that every output uses: the outcome line of the
// timeline, the summary of JSON Lines and Chrome traces, the page and the sweep.
enum class EndReason {
  MissionComplete,  // the mission ran to its end: completed
  MissionRule,      // failed by a rule of the mission's own
  TimeOver,         // failed: the phase clock ran out
  EscortsLost,      // failed: escorted ships fell
  FortressLost,     // failed: an escorted ship that cannot move fell
  PlayerDestroyed,  // failed: the player's ship was destroyed and the host ended the play
  HostEnd,          // the host ended the mission (--end-at)
  FrameBudget,      // the frame budget ran out first
  ScriptFault,      // the script thread was stopped by a fault
  Stopped,          // the run was stopped before its end (at a save point)
};
// "mission complete", "mission rule", "time over", "escorts lost", "fortress lost", "player
// destroyed", "host end", "frame budget", "script fault", "stopped".
std::string_view EndReasonName(EndReason reason);
// The reason of a failed play: the host's cause of the failure.
EndReason ReasonOfFailure(FailureCause cause);

struct PhaseEntry {
  int phase = 0;
  long frame = 0;  // the frame on which its start function ran
};

struct PlayResult;

// Takes a run's trace while the run goes, so that a writer can write it out as it is made
// instead of keeping it: the calls of each step once the step is over (a SetWait with where
// the script waits), the host's notes in their places among them, each phase once its start
// function has run, and the summary at the end.
class TraceSink {
 public:
  virtual ~TraceSink() = default;
  // Before the first frame; `run` has its module, titles and scenario.
  virtual void Begin(const PlayResult& run) = 0;
  virtual void Call(const HostCall& call) = 0;
  virtual void Note(const HostNote& note) = 0;
  // A phase's start function has run (the next entry of PlayResult::phases).
  virtual void Phase(const PhaseEntry& entry) = 0;
  // After the last frame: the whole result, without its calls.
  virtual void End(const PlayResult& result) = 0;
};

// Something that takes part in a run: it stands between the module and the host, and sees the
// run after every frame. Saving and resuming (sim/play_save.h) play through one.
class PlayHook {
 public:
  // The host that the module is loaded with, in front of `host` (the traced reference host).
  virtual MissionHost& Bind(MissionHost& host) = 0;
  // After StartMission (frame 0) and after each later frame's step; false stops the run there.
  virtual bool AfterFrame(long frame, const MissionDriver& driver) = 0;

 protected:
  ~PlayHook() = default;
};

struct PlayOptions {
  // Keep every host call in the result, each SetWait with where the script waits.
  bool recordCalls = false;
  // Hand every host call to this sink as the run goes rather than keep it (recordCalls need
  // not be set). Not owned; may be null.
  TraceSink* sink = nullptr;
  // Called with the host after frame 0 and after every frame, for tools that follow the
  // battle as it goes (ships, counts, the clock). Not called when empty.
  std::function<void(const ReferenceHost&)> sample = nullptr;
  // Takes part in the run when given.
  PlayHook* hook = nullptr;
  // The game's data to play on in place of the tree's (ship records, the mission's header);
  // null: the tree's own. Not owned; it outlives the run.
  const GameData* data = nullptr;
  // The recorded calls and the notes begin after this frame: those of the frames up to it are
  // left out of the result (its counts and phases still cover them). Negative: from the start.
  long traceAfter = -1;
  // Where the host finds the ships' records; none: the built-in catalogue.
  ReferenceHost::ShipRecords shipRecords = nullptr;
};

struct PlayResult {
  std::string module;  // the module's path
  std::string_view titleJp;
  std::string_view titleEn;
  Scenario scenario;
  // Where the game's data came from when it was not the tree's own (GameData::Source); empty
  // for the tree's data, and then no output names it.
  std::string data;

  std::string_view label;  // the mission's label: "MISSION 1-1"

  Outcome outcome = Outcome::Unfinished;
  EndReason reason = EndReason::FrameBudget;  // the rule that ended the play
  long frames = 0;                            // the last frame run
  long completedAt = -1;                      // the frame of the first CallbackMissionCompete
  std::vector<PhaseEntry> phases;
  long hostCalls = 0;
  bool budgetExhausted = false;
  long invariantBreaks = 0;
  long remarks = 0;
  std::string fault;  // why the script thread was stopped, when it was

  // The module's standard output, the host's remarks and the invariant breaks, in call order.
  std::vector<HostNote> notes;
  std::vector<HostCall> calls;  // with PlayOptions::recordCalls

  // A run that is not a clean outcome: the budget ran out, the script was stopped or a host
  // invariant broke. (A failed mission is a clean outcome.)
  bool Ok() const {
    return outcome != Outcome::Unfinished && invariantBreaks == 0 && fault.empty();
  }
  // What went wrong, in one line, when not Ok().
  std::string Problem() const;
};

// Plays `entry` (which must have a loader) under `scenario`.
PlayResult Play(const MissionModuleEntry& entry, const Scenario& scenario,
                const PlayOptions& options = {});

}  // namespace sortie
