// The calls of one operation in a run's calls, and their frames: what the tests' hosts and the
// tests that play a whole run pick calls with.
#pragma once

#include <span>
#include <vector>

#include "host/mission_operations.h"
#include "sim/host_call.h"

namespace sortie {

inline std::vector<HostCall> CallsOf(std::span<const HostCall> calls, Operation op) {
  std::vector<HostCall> found;
  for (const HostCall& call : calls) {
    if (call.Is(op)) found.push_back(call);
  }
  return found;
}

inline std::vector<long> FramesOf(std::span<const HostCall> calls, Operation op) {
  std::vector<long> frames;
  for (const HostCall& call : calls) {
    if (call.Is(op)) frames.push_back(call.frame);
  }
  return frames;
}

}  // namespace sortie
