// The runaway guard in a runtime built without exceptions (this program and the script thread
// are compiled with -fno-exceptions -fno-rtti): a script that makes an unbounded run of host
// calls is cut off at the bound. Its calls after that reach no engine, IsEnd reads TRUE to it,
// its next wait ends its chain, and the thread is Faulted with the message naming the module
// and the phase, as the throwing guard leaves it. Exit status 0 when all of that holds.
#include <cstdio>
#include <string>

#include "Resoruces/Script/CommonFunction.h"
#include "host/default_host.h"
#include "host/script_task.h"

#if defined(__cpp_exceptions)
#error "built without exceptions, or this checks nothing"
#endif

namespace {

using namespace sortie;

// Counts the calls that reach it; the mission never ends on its side.
class CountingHost final : public DefaultHost {
 public:
  long calls = 0;
  int IsEnd() override {
    ++calls;
    return FALSE;
  }
  void CallbackMissionCompete() override { ++calls; }
};

struct Script {
  static constexpr long kBound = 1000;
  ScriptThread thread{"LeanScript", kBound};
  CountingHost host;
  script::HostTable Mission{host, thread};
  bool pastTheLoop = false;
  bool afterTheWait = false;

  ScriptArena& Arena() { return thread.Arena(); }

  // Polls the engine without waiting until it says the mission is over, then waits as a
  // mission does (SetWaitOrExit: no wait after the end).
  ScriptTask<void> Polls() {
    while (Mission->IsEnd() == FALSE) {
    }
    pastTheLoop = true;
    Mission->CallbackMissionCompete();
    co_await ScriptWait{&thread, 6, Mission->IsEnd() == TRUE};
    afterTheWait = true;
  }
};

int Check(bool holds, const char* what) {
  if (!holds) std::fprintf(stderr, "runaway_cut_off: %s\n", what);
  return holds ? 0 : 1;
}

}  // namespace

int main() {
  Script script;
  script.thread.SetPhase(3);
  const ScriptThread::State state = script.thread.Call(script.Polls());
  int failures = 0;
  failures += Check(state == ScriptThread::State::Faulted, "the thread is not Faulted");
  failures += Check(script.thread.Fault().find("LeanScript, phase 3: 1000 host calls without "
                                               "waiting") != std::string::npos,
                    "the fault does not name the module, the phase and the bound");
  failures += Check(script.host.calls == Script::kBound, "calls past the bound reached the host");
  failures += Check(script.pastTheLoop, "IsEnd did not read TRUE once the script was cut off");
  failures += Check(!script.afterTheWait, "the wait after the cut did not end the chain");
  failures += Check(!script.thread.CompletionReported(), "a cut-off script reported completion");
  failures += Check(script.thread.Arena().BytesInUse() == 0, "the chain's frames were not freed");
  if (failures == 0) std::printf("runaway_cut_off: %s\n", script.thread.Fault().c_str());
  return failures == 0 ? 0 : 1;
}
