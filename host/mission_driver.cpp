/*
 * Turns a script's waits and reports into frame numbers. Start and Step enter the script through
 * its thread and hand the state it comes back with to Settle, which works out the frame of the
 * next resume and fixes the outcome the first time a report decides it. Start has to come before
 * the first Step, since StartMission runs before any tick.
 */
#include "host/mission_driver.h"

#include <algorithm>

#include "host/standard_output.h"

namespace sortie {

ScriptThread::State MissionDriver::Start() {
  return Settle(module_.Thread().Call(module_.StartMission()));
}

ScriptThread::State MissionDriver::Step() {
  ++frame_;
  ScriptThread& thread = module_.Thread();
  switch (thread.CurrentState()) {
    case ScriptThread::State::Suspended:
      if (frame_ >= resumeFrame_) return Settle(thread.Resume());
      return thread.CurrentState();
    case ScriptThread::State::Idle:
      if (frame_ % kTickFrames == 0) {
        ++ticks_;
        return Settle(thread.Call(module_.MissionTask()));
      }
      return thread.CurrentState();
    case ScriptThread::State::Faulted:
      break;
  }
  return thread.CurrentState();
}

void MissionDriver::SkipQuietFrames(std::int64_t limit) noexcept {
  std::int64_t due = limit + 1;  // the next frame in which Step runs something
  switch (module_.Thread().CurrentState()) {
    case ScriptThread::State::Suspended:
      due = std::max(frame_ + 1, resumeFrame_);
      break;
    case ScriptThread::State::Idle:
      // From frame 7 the next tick is (7 / 6 + 1) * 6 = 12, so the counter stops at 11 and the
      // next Step runs it; from frame 12 it is 18.
      due = (frame_ / kTickFrames + 1) * kTickFrames;
      break;
    case ScriptThread::State::Faulted:
      break;
  }
  frame_ = std::max(frame_, std::min(due - 1, limit));
}

ScriptThread::State MissionDriver::Settle(ScriptThread::State state) {
  const ScriptThread& thread = module_.Thread();
  if (state == ScriptThread::State::Suspended) {
    resumeFrame_ = frame_ + thread.WaitFrames();
  }
  // The reports came during this frame's entry into the script.
  if (outcome_ == MissionOutcome::Running && thread.FailureReported()) {
    // Settled before the completion below, so a script that reports both in one entry has failed;
    // overFrame_ is set all the same.
    outcome_ = MissionOutcome::Failed;
    outcomeFrame_ = frame_;
  }
  if (overFrame_ < 0 && thread.CompletionReported()) {
    overFrame_ = frame_;
    if (outcome_ == MissionOutcome::Running) {
      outcome_ = thread.EndedByEngine() ? MissionOutcome::Ended : MissionOutcome::Completed;
      outcomeFrame_ = frame_;
    }
  }
  return state;
}

bool ConnectStandardOutput(MissionModule& module, StandardOutput* sink) noexcept {
  StandardOutputWriter* writer = module.StandardOutputOf();
  if (writer != nullptr) writer->SetStandardOutput(sink);
  return writer != nullptr;
}

}  // namespace sortie
