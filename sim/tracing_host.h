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

  void SetWait(int frames) override;
  int IsEnd() override;
  int IsMissionStartWaiting() override;
  void StartHomePositionSetting(int count) override;
  void StartHomePositionSetting(int count, int arrival) override;
  void CallbackMissionStart() override;
  void CallbackPhaseStart() override;
  void CallbackPhaseFinish() override;
  void CallbackMissionCompete() override;
  void SetMissionFailure(int flag) override;
  void SetMissionRandSeed(int seed) override;
  double GetSystemInfo(int key) override;
  WorkData GetGameSceneWorkData(int key) override;
  WorkData GetGameSceneWorkData(int key, int groupOrIndex) override;
  void SetupPlayer(Position pos, int control, int arrival) override;
  int AddEnemyShip(int shipId, int count, Position pos, double radius, int pattern, int group,
                   int arrival) override;
  int AddFriendlyShip(int shipId, int count, Position pos, double radius, int pattern, int group,
                      int arrival) override;
  void KillShip(int side, int group, int removal) override;
  void ShipWarp(int side, int group, int arrival) override;
  void ResetPlayerPos(Position pos, Position direction, int flag) override;
  void PlayerRecovery() override;
  void SetShipRecoveryCapacity(int side, int group, int capacity) override;
  void SetFriendlyAI(int group, int behaviour) override;
  void SetEnemyAI(int group, int behaviour) override;
  void SetAiAttackMode(int side, int group, int mode) override;
  void SetShipSpeed(int side, int group, double speed) override;
  void SetShipArea(int side, int group, Position pos, double radius1, double radius2,
                   double radius3) override;
  void SetShipMove(int side, int group, Position pos, double radius, int frames) override;
  void SetShipMoveArea(int side, int group, Position pos, double radius) override;
  void SetShipAngle(int side, int group, Position direction, double unused) override;
  void SetLeaderShip(int side, int group, int mode) override;
  void SetDestoryTarget(int group, int flag) override;
  void SetEscortTarget(int group, int flag) override;
  int IsAllTargetDestory() override;
  void ShowDestoryTargetNavi(int unused) override;
  void AddDestoryTargetNavi(int count) override;
  void HideDestoryTargetNavi() override;
  void ShowEscortTargetNavi(int unused) override;
  void HideEscortTargetNavi() override;
  void SetLastPhaseTime(int frames) override;
  int IsPhaseTimeOver() override;
  void StopLastPhaseTime(int flag) override;
  void EndLastPhaseTime() override;
  void ShowPhaseScore() override;
  void SetLocateNavi(int slot, Position pos, double radius, std::string_view labelEn,
                     std::string_view labelJp) override;
  int IsIntoLocateArea(int slot) override;
  void RemoveLocateNavi() override;
  void SetFrontLine(Position pos, double radius) override;
  void SetPlayAreaBox(double width, double height, double depth) override;
  void SetPlayerControllMode(int control, int camera) override;
  void SetPlayerNoPoermission(int control, int flag) override;
  void SetEventCameraPos(Position pos, int frames) override;
  void SetEventCameraLookAtShip(int side, int index, int frames) override;
  void ShowMessage(int place, std::string_view textEn, std::string_view textJp) override;
  void ShowMessageType(int place, int message) override;
  void ShowTerop(int caption, int number) override;
  void ShowTeropMsg(std::string_view textEn, std::string_view textJp) override;
  void ShowImageTerop(int slot, std::string_view image1, std::string_view image2, double x,
                      double y, double w, double h, int appearance, int effect,
                      int frames) override;
  void HideImageTerop(int slot) override;
  void ShowScreenImage(std::string_view image1, std::string_view image2, double w, double h,
                       int frames) override;
  void ScreenFade(int mode) override;
  void PlayBGM(int piece, int loop) override;
  void StopBGM() override;
  void AddGameObject(int layer, int count, Position pos, double radius, int placement,
                     int object) override;
  void DebugPrint(std::string_view text) override;

 private:
  // Records an action (no result).
  void Act(std::string_view op, std::initializer_list<CallValue> args);
  // Records a query with its result.
  void Ask(std::string_view op, std::initializer_list<CallValue> args, CallValue result);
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
