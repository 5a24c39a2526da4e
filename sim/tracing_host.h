// A MissionHost that records every call (frame, operation, arguments, result) and passes it
// on to another host. The reference host and the tests' scripted host sit behind it.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "host/mission_host.h"
#include "sim/host_call.h"

namespace sortie {

class TracingHost final : public MissionHost {
 public:
  // `frame` is read at every call: the frame the run is in.
  TracingHost(MissionHost& inner, const long& frame) : inner_(inner), frame_(frame) {}

  // With recording off the calls are only counted and passed on (no allocation).
  void SetRecording(bool on) { recording_ = on; }
  bool Recording() const { return recording_; }
  const std::vector<HostCall>& Calls() const { return calls_; }
  std::vector<HostCall> TakeCalls() { return std::exchange(calls_, {}); }
  // For a run that hands its calls on as it goes: they may be amended, then forgotten (the
  // storage is kept for the next ones).
  std::vector<HostCall>& Calls() { return calls_; }
  void ClearCalls() { calls_.clear(); }
  long CallCount() const { return callCount_; }
  // Called after each recorded call (for live checks and writers).
  void SetObserver(std::function<void(const HostCall&)> observer) {
    observer_ = std::move(observer);
  }

  // Every operation: recorded and passed on.
#define SORTIE_OPERATION SORTIE_OP_OVERRIDE
#include "host/mission_operations.def"

 private:
  // Records a call, with its result when the operation gives one.
  void Record(Operation op, std::initializer_list<CallValue> args);
  void Record(Operation op, std::initializer_list<CallValue> args, int result);
  void Record(Operation op, std::initializer_list<CallValue> args, double result);
  void Record(Operation op, std::initializer_list<CallValue> args, const WorkData& result);
  HostCall& Add(Operation op, std::initializer_list<CallValue> args);
  bool Skip() {
    ++callCount_;
    return !recording_;
  }

  MissionHost& inner_;
  const long& frame_;
  bool recording_ = true;
  long callCount_ = 0;
  std::vector<HostCall> calls_;
  std::function<void(const HostCall&)> observer_;
};

}  // namespace sortie
