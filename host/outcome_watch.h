// Between a mission and its engine: forwards every operation of the table unchanged and notes
// on the mission's script thread the two reports that decide its outcome, so that the frame
// loop (MissionDriver, the C interface) can say whether the mission runs, completed or failed
// without the engine keeping count itself.
#pragma once

#include <string_view>

#include "host/mission_host.h"
#include "host/script_task.h"

namespace sortie {

class OutcomeWatch final : public MissionHost {
 public:
  OutcomeWatch(MissionHost& target, ScriptThread& thread) noexcept
      : target_(target), thread_(thread) {}

  void SetWait(int frames) override { target_.SetWait(frames); }
  int IsEnd() override { return target_.IsEnd(); }
  int IsMissionStartWaiting() override { return target_.IsMissionStartWaiting(); }
  void StartHomePositionSetting(int count) override { target_.StartHomePositionSetting(count); }
  void StartHomePositionSetting(int count, int arrival) override {
    target_.StartHomePositionSetting(count, arrival);
  }
  void CallbackMissionStart() override { target_.CallbackMissionStart(); }
  void CallbackPhaseStart() override { target_.CallbackPhaseStart(); }
  void CallbackPhaseFinish() override { target_.CallbackPhaseFinish(); }
  void CallbackMissionCompete() override {
    thread_.NoteCompletion();
    target_.CallbackMissionCompete();
  }
  void SetMissionFailure(int flag) override {
    if (flag == kTrue) thread_.NoteFailure();
    target_.SetMissionFailure(flag);
  }
  void SetMissionRandSeed(int seed) override { target_.SetMissionRandSeed(seed); }
  double GetSystemInfo(int key) override { return target_.GetSystemInfo(key); }
  WorkData GetGameSceneWorkData(int key) override { return target_.GetGameSceneWorkData(key); }
  WorkData GetGameSceneWorkData(int key, int groupOrIndex) override {
    return target_.GetGameSceneWorkData(key, groupOrIndex);
  }
  void SetupPlayer(Position pos, int control, int arrival) override {
    target_.SetupPlayer(pos, control, arrival);
  }
  int AddEnemyShip(int shipId, int count, Position pos, double radius, int pattern, int group,
                   int arrival) override {
    return target_.AddEnemyShip(shipId, count, pos, radius, pattern, group, arrival);
  }
  int AddFriendlyShip(int shipId, int count, Position pos, double radius, int pattern, int group,
                      int arrival) override {
    return target_.AddFriendlyShip(shipId, count, pos, radius, pattern, group, arrival);
  }
  void KillShip(int side, int group, int removal) override {
    target_.KillShip(side, group, removal);
  }
  void ShipWarp(int side, int group, int arrival) override {
    target_.ShipWarp(side, group, arrival);
  }
  void ResetPlayerPos(Position pos, Position direction, int flag) override {
    target_.ResetPlayerPos(pos, direction, flag);
  }
  void PlayerRecovery() override { target_.PlayerRecovery(); }
  void SetShipRecoveryCapacity(int side, int group, int capacity) override {
    target_.SetShipRecoveryCapacity(side, group, capacity);
  }
  void SetFriendlyAI(int group, int behaviour) override { target_.SetFriendlyAI(group, behaviour); }
  void SetEnemyAI(int group, int behaviour) override { target_.SetEnemyAI(group, behaviour); }
  void SetAiAttackMode(int side, int group, int mode) override {
    target_.SetAiAttackMode(side, group, mode);
  }
  void SetShipSpeed(int side, int group, double speed) override {
    target_.SetShipSpeed(side, group, speed);
  }
  void SetShipArea(int side, int group, Position pos, double radius1, double radius2,
                   double radius3) override {
    target_.SetShipArea(side, group, pos, radius1, radius2, radius3);
  }
  void SetShipMove(int side, int group, Position pos, double radius, int frames) override {
    target_.SetShipMove(side, group, pos, radius, frames);
  }
  void SetShipMoveArea(int side, int group, Position pos, double radius) override {
    target_.SetShipMoveArea(side, group, pos, radius);
  }
  void SetShipAngle(int side, int group, Position direction, double unused) override {
    target_.SetShipAngle(side, group, direction, unused);
  }
  void SetLeaderShip(int side, int group, int mode) override {
    target_.SetLeaderShip(side, group, mode);
  }
  void SetDestoryTarget(int group, int flag) override { target_.SetDestoryTarget(group, flag); }
  void SetEscortTarget(int group, int flag) override { target_.SetEscortTarget(group, flag); }
  int IsAllTargetDestory() override { return target_.IsAllTargetDestory(); }
  void ShowDestoryTargetNavi(int unused) override { target_.ShowDestoryTargetNavi(unused); }
  void AddDestoryTargetNavi(int count) override { target_.AddDestoryTargetNavi(count); }
  void HideDestoryTargetNavi() override { target_.HideDestoryTargetNavi(); }
  void ShowEscortTargetNavi(int unused) override { target_.ShowEscortTargetNavi(unused); }
  void HideEscortTargetNavi() override { target_.HideEscortTargetNavi(); }
  void SetLastPhaseTime(int frames) override { target_.SetLastPhaseTime(frames); }
  int IsPhaseTimeOver() override { return target_.IsPhaseTimeOver(); }
  void StopLastPhaseTime(int flag) override { target_.StopLastPhaseTime(flag); }
  void EndLastPhaseTime() override { target_.EndLastPhaseTime(); }
  void ShowPhaseScore() override { target_.ShowPhaseScore(); }
  void SetLocateNavi(int slot, Position pos, double radius, std::string_view labelEn,
                     std::string_view labelJp) override {
    target_.SetLocateNavi(slot, pos, radius, labelEn, labelJp);
  }
  int IsIntoLocateArea(int slot) override { return target_.IsIntoLocateArea(slot); }
  void RemoveLocateNavi() override { target_.RemoveLocateNavi(); }
  void SetFrontLine(Position pos, double radius) override { target_.SetFrontLine(pos, radius); }
  void SetPlayAreaBox(double width, double height, double depth) override {
    target_.SetPlayAreaBox(width, height, depth);
  }
  void SetPlayerControllMode(int control, int camera) override {
    target_.SetPlayerControllMode(control, camera);
  }
  void SetPlayerNoPoermission(int control, int flag) override {
    target_.SetPlayerNoPoermission(control, flag);
  }
  void SetEventCameraPos(Position pos, int frames) override {
    target_.SetEventCameraPos(pos, frames);
  }
  void SetEventCameraLookAtShip(int side, int index, int frames) override {
    target_.SetEventCameraLookAtShip(side, index, frames);
  }
  void ShowMessage(int place, std::string_view textEn, std::string_view textJp) override {
    target_.ShowMessage(place, textEn, textJp);
  }
  void ShowMessageType(int place, int message) override { target_.ShowMessageType(place, message); }
  void ShowTerop(int caption, int number) override { target_.ShowTerop(caption, number); }
  void ShowTeropMsg(std::string_view textEn, std::string_view textJp) override {
    target_.ShowTeropMsg(textEn, textJp);
  }
  void ShowImageTerop(int slot, std::string_view image1, std::string_view image2, double x,
                      double y, double w, double h, int appearance, int effect,
                      int frames) override {
    target_.ShowImageTerop(slot, image1, image2, x, y, w, h, appearance, effect, frames);
  }
  void HideImageTerop(int slot) override { target_.HideImageTerop(slot); }
  void ShowScreenImage(std::string_view image1, std::string_view image2, double w, double h,
                       int frames) override {
    target_.ShowScreenImage(image1, image2, w, h, frames);
  }
  void ScreenFade(int mode) override { target_.ScreenFade(mode); }
  void PlayBGM(int piece, int loop) override { target_.PlayBGM(piece, loop); }
  void StopBGM() override { target_.StopBGM(); }
  void AddGameObject(int layer, int count, Position pos, double radius, int placement,
                     int object) override {
    target_.AddGameObject(layer, count, pos, radius, placement, object);
  }
  void DebugPrint(std::string_view text) override { target_.DebugPrint(text); }

 private:
  static constexpr int kTrue = 1;  // TRUE of `define`: SetMissionFailure(TRUE) is a failure
  MissionHost& target_;
  ScriptThread& thread_;
};

}  // namespace sortie
