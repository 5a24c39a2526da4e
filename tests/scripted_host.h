// The tests' host: answers each query from a schedule, by frame or by the number of the call,
// and records every call with its frame (through a TracingHost).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/default_host.h"
#include "host/mission_driver.h"
#include "host/mission_module.h"
#include "sim/tracing_host.h"
#include "tests/host_calls.h"

namespace sortie::testing {

class ScriptedHost : public DefaultHost {
 public:
  explicit ScriptedHost(const long& frame) : frame_(frame) {}

  // From `frame` on, `op` (keyed by `key` for the keyed queries) answers `value`. Both forms of
  // GetGameSceneWorkData answer from the rules of Operation::GetGameSceneWorkData.
  ScriptedHost& AtFrame(Operation op, long frame, double value, int key = -1000) {
    rules_[{op, key}].push_back({Rule::By::Frame, frame, value});
    return *this;
  }
  // From its `call`-th call on (1 = first), `op` answers `value`.
  ScriptedHost& OnCall(Operation op, long call, double value, int key = -1000) {
    rules_[{op, key}].push_back({Rule::By::Call, call, value});
    return *this;
  }
  // Work data by key: counts, levels, modes. The group argument is ignored.
  ScriptedHost& WorkAtFrame(int key, long frame, double value) {
    return AtFrame(Operation::GetGameSceneWorkData, frame, value, key);
  }

  int IsEnd() override { return Int(Operation::IsEnd, FALSE); }
  int IsMissionStartWaiting() override { return Int(Operation::IsMissionStartWaiting, FALSE); }
  int IsAllTargetDestory() override { return Int(Operation::IsAllTargetDestory, FALSE); }
  int IsPhaseTimeOver() override { return Int(Operation::IsPhaseTimeOver, FALSE); }
  int IsIntoLocateArea(int) override { return Int(Operation::IsIntoLocateArea, FALSE); }
  double GetSystemInfo(int key) override {
    const double fallback = key == SYSTEM_INFO_SCREEN_W   ? 536.0
                            : key == SYSTEM_INFO_SCREEN_H ? 320.0
                                                          : 1.0;
    return Answer(Operation::GetSystemInfo, key, fallback);
  }
  WorkData GetGameSceneWorkData(int key) override {
    return {Answer(Operation::GetGameSceneWorkData, key, key == PLAYER_LV ? 1.0 : 0.0), {}};
  }
  WorkData GetGameSceneWorkData(int key, int) override { return GetGameSceneWorkData(key); }
  int AddEnemyShip(int, int count, Position, double, int, int, int) override {
    const int first = nextEnemy_;
    nextEnemy_ += count;
    return first;
  }
  int AddFriendlyShip(int, int count, Position, double, int, int, int) override {
    const int first = nextFriendly_;
    nextFriendly_ += count;
    return first;
  }

 private:
  struct Rule {
    enum class By { Frame, Call };
    By by;
    long from;
    double value;
  };
  int Int(Operation op, int fallback) { return static_cast<int>(Answer(op, -1000, fallback)); }
  double Answer(Operation op, int key, double fallback) {
    const long call = ++calls_[{op, key}];
    auto found = rules_.find({op, key});
    if (found == rules_.end()) return fallback;
    double value = fallback;
    long best = -1;
    for (const Rule& rule : found->second) {
      const long now = rule.by == Rule::By::Frame ? frame_ : call;
      if (now >= rule.from && rule.from >= best) {
        best = rule.from;
        value = rule.value;
      }
    }
    return value;
  }

  const long& frame_;
  std::map<std::pair<Operation, int>, std::vector<Rule>> rules_;
  std::map<std::pair<Operation, int>, long> calls_;
  int nextEnemy_ = 0;
  int nextFriendly_ = 1;  // index 0 of the player's side is the player's ship
};

// A mission under test with its scripted host: frames advance one by one, as an engine's.
template <class Module>
class ScriptedRun {
 public:
  template <class... Args>
  explicit ScriptedRun(Args&&... args)
      : host(frame_),
        trace(host, frame_),
        module(trace, std::forward<Args>(args)...),
        driver(module) {}

  void Start() {
    frame_ = driver.Frame();
    driver.Start();
  }
  // Runs frame by frame up to and including `last`.
  void RunTo(long last) {
    while (driver.Frame() < last) {
      frame_ = driver.Frame() + 1;
      driver.Step();
    }
  }
  long Frame() const { return frame_; }

  const std::vector<HostCall>& Calls() const { return trace.Calls(); }
  // The calls of one operation.
  std::vector<HostCall> CallsOf(Operation op) const { return sortie::CallsOf(trace.Calls(), op); }
  // The frames of the calls of one operation.
  std::vector<long> FramesOf(Operation op) const { return sortie::FramesOf(trace.Calls(), op); }
  // The names of the actions (queries left out), in order.
  std::vector<std::string> Actions() const {
    std::vector<std::string> ops;
    for (const HostCall& call : trace.Calls()) {
      if (!call.query) ops.emplace_back(call.Name());
    }
    return ops;
  }

 private:
  long frame_ = 0;

 public:
  ScriptedHost host;
  TracingHost trace;
  Module module;
  MissionDriver driver;
};

}  // namespace sortie::testing
