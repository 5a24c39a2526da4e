// Between a mission and its engine: the mission's calls go on to the engine's table unchanged,
// and the two reports that decide the outcome are noted on the mission's script thread, as is
// the engine's own end of the mission (IsEnd answered TRUE before either report), so that the
// frame loop (MissionDriver, the C interface) can say whether the mission runs, completed,
// failed or was ended by the engine without the engine keeping count itself.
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

  // An action passes on; a question's answer is seen on its way back (IsEnd's).
#define SORTIE_WATCH_PASS_VOID(id, call) call
#define SORTIE_WATCH_PASS_TRUTH(id, call) return Answered<Operation::id>(call)
#define SORTIE_WATCH_PASS_INDEX(id, call) return call
#define SORTIE_WATCH_PASS_REAL(id, call) return call
#define SORTIE_WATCH_PASS_WORK(id, call) return call
#define SORTIE_OPERATION(id, name, kind, result, params)                    \
  SORTIE_OP_CXX_RESULT(result) name(SORTIE_OP_SIGNATURE(params)) const {    \
    Note<Operation::id>(SORTIE_OP_NAMES(params));                           \
    SORTIE_WATCH_PASS_##result(id, target_->name(SORTIE_OP_NAMES(params))); \
  }
#include "host/mission_operations.def"
#undef SORTIE_WATCH_PASS_WORK
#undef SORTIE_WATCH_PASS_REAL
#undef SORTIE_WATCH_PASS_INDEX
#undef SORTIE_WATCH_PASS_TRUTH
#undef SORTIE_WATCH_PASS_VOID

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

  // IsEnd answered TRUE before the mission reported a failure or its completion: the engine
  // ended it for reasons of its own.
  template <Operation op>
  int Answered(int answer) const noexcept {
    if constexpr (op == Operation::IsEnd) {
      if (answer == kTrue) thread_->NoteEndSeen();
    }
    return answer;
  }

  static constexpr int kTrue = 1;  // TRUE of `define`: SetMissionFailure(TRUE) is a failure

  MissionHost* target_;
  ScriptThread* thread_;
};

}  // namespace sortie
