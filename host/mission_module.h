// A loaded mission module, as an engine sees it: its header, its two entry points and the
// script thread on which they run.
#pragma once

#include <string_view>

#include "host/mission_definition.h"
#include "host/script_task.h"

namespace sortie {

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
};

}  // namespace sortie
