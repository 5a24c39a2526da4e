#include "minimal_coroutine.h"

namespace sortie::bench::minimal {

// Out of line, as the missions' wait is: the host's two calls are real calls through its table.
bool AskAndSetWait(MissionHost& host, int frames) {
  if (host.IsEnd() != 0) return false;
  host.SetWait(frames);
  return true;
}

bool AskIsEnd(MissionHost& host) {
  return host.IsEnd() != 0;
}

}  // namespace sortie::bench::minimal
