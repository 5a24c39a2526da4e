// Drives a mission's script thread frame by frame, as an engine's frame loop does.
//
// Frame 0 is the frame of StartMission. A script tick falls on every frame that is a
// multiple of ScriptFrameRate (6). A wait of n frames set during frame f resumes the thread
// at frame f + n exactly. At most one entry into the script happens per frame: when a resume
// falls on a tick frame, the resume takes the frame and that tick is skipped, since the
// script was busy.
#pragma once

#include <cstdint>
#include <string>

#include "host/mission_module.h"

namespace sortie {

class StandardOutput;

// How a mission stands, from its own reports and the engine's answers: Running until it reports
// either; Failed from its SetMissionFailure(TRUE) on (the engine then ends it: IsEnd gives
// TRUE); Completed when it reports CallbackMissionCompete with no failure before and without
// the engine having ended it; Ended when it reports CallbackMissionCompete after the engine
// ended it (IsEnd gave TRUE) before any failure or completion: the player quit, or the engine
// stopped the mission for reasons of its own, and nothing was won. A script that was stopped
// (ScriptThread::State::Faulted) keeps the outcome it had: its state says it was stopped.
enum class MissionOutcome { Running, Completed, Failed, Ended };

class MissionDriver {
 public:
  // The length of a script tick in frames: the one definition (the C interface's
  // SORTIE_TICK_FRAMES is checked against it).
  static constexpr int kTickFrames = 6;

  explicit MissionDriver(MissionModule& module) : module_(module) {}

  // Calls StartMission during the current frame (0 unless frames were skipped before).
  ScriptThread::State Start();
  // Moves to the next frame and runs what is due in it: a resume or a MissionTask tick.
  ScriptThread::State Step();

  std::int64_t Frame() const noexcept { return frame_; }
  // The frame at which a suspended thread resumes.
  std::int64_t ResumeFrame() const noexcept { return resumeFrame_; }
  ScriptThread::State State() const noexcept { return module_.Thread().CurrentState(); }
  // Where a suspended script waits, outermost first: "Mission0008 > PhaseTask_0001 >
  // WaitingTargetAllDestroy > SetWaitOrExit(6)" (ScriptThread::WaitChain). Empty while it does
  // not wait. For an engine's log when a mission seems stuck.
  std::string WaitChain() const { return module_.Thread().WaitChain(); }
  std::int64_t Ticks() const noexcept { return ticks_; }
  // Moves on over the frames in which Step would run nothing (those before a resume or the
  // next tick), up to `limit` at most, as that many Steps would. For a replay that needs no
  // per-frame work of its own.
  void SkipQuietFrames(std::int64_t limit) noexcept;

  // The mission's outcome so far, and the frame of the report that decided it (-1 while it
  // runs): the frame of SetMissionFailure(TRUE) for a failure, of the first
  // CallbackMissionCompete for a completion or an end by the engine.
  MissionOutcome Outcome() const noexcept { return outcome_; }
  std::int64_t OutcomeFrame() const noexcept { return outcomeFrame_; }
  // Whether the mission has reported CallbackMissionCompete, whatever the outcome: it is over
  // and the engine may stop stepping it. -1 until then.
  bool Over() const noexcept { return overFrame_ >= 0; }
  std::int64_t OverFrame() const noexcept { return overFrame_; }

 private:
  ScriptThread::State Settle(ScriptThread::State state);

  MissionModule& module_;
  std::int64_t frame_ = 0;
  std::int64_t resumeFrame_ = 0;
  std::int64_t ticks_ = 0;
  MissionOutcome outcome_ = MissionOutcome::Running;
  std::int64_t outcomeFrame_ = -1;
  std::int64_t overFrame_ = -1;
};

// Hands `sink` to the module's standard output when the module writes one (the debug mission
// does), and says whether it does (MissionModule::StandardOutputOf).
bool ConnectStandardOutput(MissionModule& module, StandardOutput* sink) noexcept;

}  // namespace sortie
