// A loaded mission module, as an engine sees it: its header, its two entry points, the script
// thread on which they run, and what the frame loop, saves and the C interface read of it (the
// debug switch, the phase, the standard output), reached without RTTI: an engine built with
// -fno-rtti uses every part of it.
#pragma once

#include <string_view>

#include "host/mission_definition.h"
#include "host/script_task.h"

namespace sortie {

class StandardOutputWriter;

class MissionModule {
 public:
  virtual ~MissionModule() = default;

  // The module's path in the module tree, e.g. "Mission/Mission/Mission0003".
  virtual std::string_view Path() const = 0;
  virtual const MissionDefinition& Definition() const = 0;

  // Called once, before the first tick.
  virtual ScriptTask<void> StartMission() = 0;
  // Called once per script tick (every 6 frames) while the thread is not suspended.
  virtual ScriptTask<void> MissionTask() = 0;

  // The thread that runs the entry points: Call(StartMission()), then Call(MissionTask())
  // each tick, and Resume() when a wait is over.
  virtual ScriptThread& Thread() = 0;

  // Whether the module has the phase runner (every mission module does), and the runner's
  // debug switch: whether it is on, and turning it on (before StartMission).
  virtual bool HasPhaseRunner() const { return false; }
  virtual bool DebugEnabled() const { return false; }
  virtual void DebugOn() {}
  // The phase the runner is in (0 before the first) and its state (PHASE_START, PHASE_TASK,
  // PHASE_FINISH, ...; -1 for a module without a runner).
  virtual int CurrentPhase() const { return 0; }
  virtual int PhaseState() const { return -1; }
  // Where the module's standard-output lines can be sent, for a module that writes them (the
  // debug mission does); null for the others.
  virtual StandardOutputWriter* StandardOutputOf() noexcept { return nullptr; }
  // Plays with `header` in place of the module's own header (edited data; not owned, it
  // outlives the mission). Called before StartMission; a module that reads no header ignores it.
  virtual void UseDefinition(const MissionDefinition& /*header*/) {}
};

}  // namespace sortie
