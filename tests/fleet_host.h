// A test host that keeps count of the ships a mission places: living enemies per group, the
// escorted ships, the destroy targets, a phase clock, and the end that follows a failure.
// Kills and escort losses are scheduled relative to the phase clocks the mission sets, so a
// test can say "the targets fall 600 frames into the second clock". Positions of placed ships
// are answered per ship, so a query with a wrong index gives a wrong place (or is counted as
// stray when no such ship was placed on that side).
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Resoruces/Script/CommonFunction.h"
#include "Resoruces/Script/ModuleTree.h"
#include "host/mission_driver.h"
#include "host/module_tree.h"
#include "scripted_host.h"
#include "sim/tracing_host.h"
#include "tests/host_calls.h"

namespace sortie::testing {

class FleetHost : public ScriptedHost {
 public:
  explicit FleetHost(const long& frame) : ScriptedHost(frame), now_(frame) {}

  // While the `clock`-th phase clock is the latest one set, from `delay` frames after it was
  // set, at most `atMost` ships of `group` (SHIP_GROUP_ALL: of each enemy group) live. Clock 0
  // is the start of the run and lasts the whole run.
  FleetHost& Cap(int clock, long delay, int group, int atMost) {
    caps_.push_back({clock, delay, group, atMost});
    return *this;
  }
  // `lost` escorted ships are destroyed `delay` frames after the `clock`-th clock was set.
  FleetHost& LoseEscorts(int clock, long delay, int lost) {
    losses_.push_back({clock, delay, lost, false});
    return *this;
  }
  // Frames from SetMissionFailure to the end of the mission; negative: the host never ends it.
  FleetHost& EndAfterFailure(long delay) {
    endDelay_ = delay;
    return *this;
  }

  // How long a home-position setting holds the start once the mission starts it.
  FleetHost& HomePositionTakes(long frames) {
    homeFrames_ = frames;
    return *this;
  }

  // Position queries with an index that was never placed on that side.
  int strayPositions = 0;

  // The position of a placed ship: its batch's centre, 10 units apart along x per ship.
  Position ShipPosition(int side, int index) {
    for (const Batch& batch : side == SIDE_FLEET_ENEMY ? enemyBatches_ : friendlyBatches_) {
      if (index >= batch.first && index < batch.first + batch.count) {
        return {batch.centre.x + 10.0 * (index - batch.first), batch.centre.y, batch.centre.z};
      }
    }
    ++strayPositions;
    return {1e9, 1e9, 1e9};
  }

  int AddEnemyShip(int shipId, int count, Position pos, double radius, int pattern, int group,
                   int arrival) override {
    const int first =
        ScriptedHost::AddEnemyShip(shipId, count, pos, radius, pattern, group, arrival);
    enemyBatches_.push_back({first, count, pos});
    enemies_[group] += count;
    return first;
  }
  int AddFriendlyShip(int shipId, int count, Position pos, double radius, int pattern, int group,
                      int arrival) override {
    const int first =
        ScriptedHost::AddFriendlyShip(shipId, count, pos, radius, pattern, group, arrival);
    friendlyBatches_.push_back({first, count, pos});
    if (group == SHIP_GROUP_FRIENDLY_01) escorts_ += count;
    return first;
  }
  void KillShip(int side, int group, int) override {
    if (side != SIDE_FLEET_ENEMY) return;
    for (auto& [g, n] : enemies_) {
      if (group == SHIP_GROUP_ALL || g == group) n = 0;
    }
  }
  void SetDestoryTarget(int group, int flag) override {
    if (flag == TRUE) targets_.insert(group);
  }
  int IsAllTargetDestory() override {
    Apply();
    if (targets_.empty()) return ScriptedHost::IsAllTargetDestory();
    for (const int group : targets_) {
      if (enemies_[group] > 0) return FALSE;
    }
    return TRUE;
  }

  void SetLastPhaseTime(int frames) override {
    clockStarts_.push_back(now_);
    clock_ = {true, now_, frames, -1};
  }
  void StopLastPhaseTime(int) override {
    if (clock_.running && clock_.stoppedAt < 0) clock_.stoppedAt = now_;
  }
  void EndLastPhaseTime() override { clock_.running = false; }
  int IsPhaseTimeOver() override {
    if (clock_.running) {
      const long at = clock_.stoppedAt >= 0 ? clock_.stoppedAt : now_;
      if (at - clock_.start >= clock_.limit) return TRUE;
    }
    return ScriptedHost::IsPhaseTimeOver();
  }

  void StartHomePositionSetting(int) override { homeUntil_ = now_ + homeFrames_; }
  void StartHomePositionSetting(int, int) override { homeUntil_ = now_ + homeFrames_; }
  int IsMissionStartWaiting() override {
    return now_ < homeUntil_ ? TRUE : ScriptedHost::IsMissionStartWaiting();
  }

  void SetMissionFailure(int) override {
    if (failedAt_ < 0) failedAt_ = now_;
  }
  int IsEnd() override {
    if (failedAt_ >= 0 && endDelay_ >= 0 && now_ >= failedAt_ + endDelay_) return TRUE;
    return ScriptedHost::IsEnd();
  }

  WorkData GetGameSceneWorkData(int key) override {
    if (key == ESCORT_TARGET_NUM) {
      Apply();
      return {static_cast<double>(escorts_), {}};
    }
    return ScriptedHost::GetGameSceneWorkData(key);
  }
  WorkData GetGameSceneWorkData(int key, int groupOrIndex) override {
    if (key == ESCORT_TARGET_NUM) return GetGameSceneWorkData(key);
    if (key == ENEMY_SHIP_NUM) {
      Apply();
      int n = 0;
      for (const auto& [g, count] : enemies_) {
        if (groupOrIndex == SHIP_GROUP_ALL || g == groupOrIndex) n += count;
      }
      return {static_cast<double>(n), {}};
    }
    if (key == ENEMY_SHIP_POS || key == FRIENDLY_SHIP_POS) {
      const Position at = ShipPosition(
          key == ENEMY_SHIP_POS ? SIDE_FLEET_ENEMY : SIDE_FLEET_FRIENDLY, groupOrIndex);
      return {at.x, at};
    }
    return ScriptedHost::GetGameSceneWorkData(key, groupOrIndex);
  }

 private:
  struct Batch {
    int first;
    int count;
    Position centre;
  };
  struct CapRule {
    int clock;
    long delay;
    int group;
    int atMost;
  };
  struct Loss {
    int clock;
    long delay;
    int lost;
    bool done;
  };
  struct Clock {
    bool running = false;
    long start = 0;
    long limit = 0;
    long stoppedAt = -1;
  };

  bool Due(int clock, long delay) const {
    if (clock == 0) return now_ >= delay;
    return static_cast<int>(clockStarts_.size()) == clock &&
           now_ >= clockStarts_[static_cast<std::size_t>(clock - 1)] + delay;
  }
  bool Started(int clock, long delay) const {
    if (clock == 0) return now_ >= delay;
    return static_cast<int>(clockStarts_.size()) >= clock &&
           now_ >= clockStarts_[static_cast<std::size_t>(clock - 1)] + delay;
  }
  void Apply() {
    for (const CapRule& cap : caps_) {
      if (!Due(cap.clock, cap.delay)) continue;
      for (auto& [g, n] : enemies_) {
        if (cap.group == SHIP_GROUP_ALL || g == cap.group) n = std::min(n, cap.atMost);
      }
    }
    for (Loss& loss : losses_) {
      if (loss.done || !Started(loss.clock, loss.delay)) continue;
      escorts_ = std::max(0, escorts_ - loss.lost);
      loss.done = true;
    }
  }

  const long& now_;
  std::vector<Batch> enemyBatches_;
  std::vector<Batch> friendlyBatches_;
  std::map<int, int> enemies_;
  std::set<int> targets_;
  int escorts_ = 0;
  std::vector<CapRule> caps_;
  std::vector<Loss> losses_;
  std::vector<long> clockStarts_;
  Clock clock_;
  long failedAt_ = -1;
  long endDelay_ = 0;
  long homeFrames_ = 0;
  long homeUntil_ = -1;
};

// A mission of the module tree played on a FleetHost, frame by frame as an engine plays it.
class FleetPlay {
 public:
  explicit FleetPlay(std::string_view module, bool debug = false)
      : host(frame_), trace(host, frame_), module_(Load(module, trace)), driver(*module_) {
    if (debug) Runtime().DebugOn();
  }

  void Start() {
    frame_ = driver.Frame();
    driver.Start();
  }
  void RunTo(long last) {
    while (driver.Frame() < last) {
      frame_ = driver.Frame() + 1;
      driver.Step();
    }
  }
  // Plays until the module reports completion (true) or `budget` frames have passed.
  bool RunToEnd(long budget) {
    while (driver.Frame() < budget) {
      frame_ = driver.Frame() + 1;
      driver.Step();
      if (!trace.Calls().empty() && trace.Calls().back().Is(Operation::CallbackMissionCompete)) {
        return true;
      }
    }
    return false;
  }

  script::CommonFunction& Runtime() { return dynamic_cast<script::CommonFunction&>(*module_); }
  const std::vector<HostCall>& Calls() const { return trace.Calls(); }
  // The calls of one operation.
  std::vector<HostCall> CallsOf(Operation op) const { return sortie::CallsOf(trace.Calls(), op); }
  // The frames of the calls of one operation.
  std::vector<long> FramesOf(Operation op) const { return sortie::FramesOf(trace.Calls(), op); }

 private:
  static std::unique_ptr<MissionModule> Load(std::string_view name, MissionHost& host) {
    std::string error;
    const MissionModuleEntry* entry = FindModule(MissionModules(), name, error);
    if (entry == nullptr) throw std::runtime_error(error);
    if (entry->load == nullptr) throw std::runtime_error(std::string(name) + " has no phases");
    return entry->load(host);
  }

  long frame_ = 0;

 public:
  FleetHost host;
  TracingHost trace;

 private:
  std::unique_ptr<MissionModule> module_;

 public:
  MissionDriver driver;
};

}  // namespace sortie::testing
