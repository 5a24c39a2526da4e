// Drives a mission's script thread frame by frame, as an engine's frame loop does.
//
// Frame 0 is the frame of StartMission. A script tick falls on every frame that is a
// multiple of ScriptFrameRate (6). A wait of n frames set during frame f resumes the thread
// at frame f + n exactly. At most one entry into the script happens per frame: when a resume
// falls on a tick frame, the resume takes the frame and that tick is skipped, since the
// script was busy.
#pragma once

#include "host/mission_module.h"

namespace sortie {

class MissionDriver {
 public:
  static constexpr int kTickFrames = 6;

  explicit MissionDriver(MissionModule& module) : module_(module) {}

  // Calls StartMission during the current frame (0 unless frames were skipped before).
  ScriptThread::State Start();
  // Moves to the next frame and runs what is due in it: a resume or a MissionTask tick.
  ScriptThread::State Step();

  long Frame() const noexcept { return frame_; }
  // The frame at which a suspended thread resumes.
  long ResumeFrame() const noexcept { return resumeFrame_; }
  ScriptThread::State State() const noexcept { return module_.Thread().CurrentState(); }
  long Ticks() const noexcept { return ticks_; }
  // Moves on over the frames in which Step would run nothing (those before a resume or the
  // next tick), up to `limit` at most, as that many Steps would. For a replay that needs no
  // per-frame work of its own.
  void SkipQuietFrames(long limit) noexcept;

 private:
  ScriptThread::State Settle(ScriptThread::State state);

  MissionModule& module_;
  long frame_ = 0;
  long resumeFrame_ = 0;
  long ticks_ = 0;
};

}  // namespace sortie
