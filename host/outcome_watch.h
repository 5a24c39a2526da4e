// Between a mission and its engine: the mission's calls go on to the engine's table unchanged,
// and the two reports that decide the outcome are noted on the mission's script thread, so
// that the frame loop (MissionDriver, the C interface) can say whether the mission runs,
// completed or failed without the engine keeping count itself.
//
// Every forwarder is made from the operation list and is an inline, non-virtual call: the
// mission reaches the engine's table with the one virtual call it always made.
#pragma once

#include <string_view>

#include "host/mission_host.h"
#include "host/mission_operations.h"
#include "host/script_task.h"

namespace sortie {

class OutcomeWatch {
 public:
  OutcomeWatch(MissionHost& target, ScriptThread& thread) noexcept
      : target_(&target), thread_(&thread) {}

#define SORTIE_OPERATION(id, name, kind, result, params)                 \
  SORTIE_OP_CXX_RESULT(result) name(SORTIE_OP_SIGNATURE(params)) const { \
    Note<Operation::id>(SORTIE_OP_NAMES(params));                        \
    return target_->name(SORTIE_OP_NAMES(params));                       \
  }
#include "host/mission_operations.def"

  MissionHost& Target() const noexcept {
    return *target_;
  }

 private:
  // Only a failure reported as TRUE fails the mission; CallbackMissionCompete completes it.
  template <Operation op, class... Args>
  void Note([[maybe_unused]] const Args&... args) const noexcept {
    if constexpr (op == Operation::SetMissionFailure) {
      if (((args == kTrue) && ...)) thread_->NoteFailure();
    } else if constexpr (op == Operation::CallbackMissionCompete) {
      thread_->NoteCompletion();
    }
  }

  static constexpr int kTrue = 1;  // TRUE of `define`: SetMissionFailure(TRUE) is a failure

  MissionHost* target_;
  ScriptThread* thread_;
};

}  // namespace sortie
