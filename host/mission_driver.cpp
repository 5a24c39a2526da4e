#include "host/mission_driver.h"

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

ScriptThread::State MissionDriver::Settle(ScriptThread::State state) {
  if (state == ScriptThread::State::Suspended) {
    resumeFrame_ = frame_ + module_.Thread().WaitFrames();
  }
  return state;
}

}  // namespace sortie
