// A MissionHost that does nothing and gives neutral answers: FALSE for every question, 0 for
// numbers, the origin for positions, index 0 for placements. A base for hosts that care about
// a few operations only.
#pragma once

#include "Resoruces/Script/define.h"
#include "host/mission_host.h"

namespace sortie {

// Overrides the host operations with empty bodies and fixed answers, holding no state, so that a
// derived host writes only the operations it cares about. Since nothing is remembered, no call
// influences a later answer: a reported failure does not make IsEnd turn TRUE, and placements do
// not advance an index. A derived host that needs such links must keep the state itself.
class NullHost : public MissionHost {
 public:
  // Returns at once and records nothing; a host that must know how long the script waits has to
  // override this.
  void SetWait(int) override {}
  // Stays FALSE for the whole run, so a script that leaves a loop only on IsEnd needs a derived
  // host that ends the mission.
  int IsEnd() override { return FALSE; }
  int IsMissionStartWaiting() override { return FALSE; }
  void StartHomePositionSetting(int) override {}
  void StartHomePositionSetting(int, int) override {}
  void CallbackMissionStart() override {}
  void CallbackPhaseStart() override {}
  void CallbackPhaseFinish() override {}
  void CallbackMissionCompete() override {}
  void SetMissionFailure(int) override {}
  void SetMissionRandSeed(int) override {}
  double GetSystemInfo(int) override { return 0.0; }
  // The two overloads are separate virtual functions. A derived class that declares just one hides
  // the other for calls made through the derived type, though calls through MissionHost still
  // reach both.
  WorkData GetGameSceneWorkData(int) override { return {}; }
  WorkData GetGameSceneWorkData(int, int) override { return {}; }
  void SetupPlayer(Position, int, int) override {}
  // Each placement gets the same index, so ships cannot be told apart by it; a host that answers
  // per ship must hand out its own indices. As 0 is not negative, InvariantChecker records it as a
  // valid index.
  int AddEnemyShip(int, int, Position, double, int, int, int) override { return 0; }
  int AddFriendlyShip(int, int, Position, double, int, int, int) override { return 0; }
  void KillShip(int, int, int) override {}
  void ShipWarp(int, int, int) override {}
  void ResetPlayerPos(Position, Position, int) override {}
  void PlayerRecovery() override {}
  void SetShipRecoveryCapacity(int, int, int) override {}
  void SetFriendlyAI(int, int) override {}
  void SetEnemyAI(int, int) override {}
  void SetAiAttackMode(int, int, int) override {}
  void SetShipSpeed(int, int, double) override {}
  void SetShipArea(int, int, Position, double, double, double) override {}
  void SetShipMove(int, int, Position, double, int) override {}
  void SetShipMoveArea(int, int, Position, double) override {}
  void SetShipAngle(int, int, Position, double) override {}
  void SetLeaderShip(int, int, int) override {}
  void SetDestoryTarget(int, int) override {}
  void SetEscortTarget(int, int) override {}
  // With this, IsPhaseTimeOver and IsIntoLocateArea fixed at FALSE, a phase that waits for one of
  // them gets no further through these answers.
  int IsAllTargetDestory() override { return FALSE; }
  void ShowDestoryTargetNavi(int) override {}
  void AddDestoryTargetNavi(int) override {}
  void HideDestoryTargetNavi() override {}
  void ShowEscortTargetNavi(int) override {}
  void HideEscortTargetNavi() override {}
  void SetLastPhaseTime(int) override {}
  int IsPhaseTimeOver() override { return FALSE; }
  void StopLastPhaseTime(int) override {}
  void EndLastPhaseTime() override {}
  void ShowPhaseScore() override {}
  void SetLocateNavi(int, Position, double, std::string_view, std::string_view) override {}
  int IsIntoLocateArea(int) override { return FALSE; }
  void RemoveLocateNavi() override {}
  void SetFrontLine(Position, double) override {}
  void SetPlayAreaBox(double, double, double) override {}
  void SetPlayerControllMode(int, int) override {}
  void SetPlayerNoPoermission(int, int) override {}
  void SetEventCameraPos(Position, int) override {}
  void SetEventCameraLookAtShip(int, int, int) override {}
  // The texts come as views that own nothing; a derived host that keeps them beyond the call must
  // copy them, as CallValue::Text does.
  void ShowMessage(int, std::string_view, std::string_view) override {}
  void ShowMessageType(int, int) override {}
  void ShowTerop(int, int) override {}
  void ShowTeropMsg(std::string_view, std::string_view) override {}
  void ShowImageTerop(int, std::string_view, std::string_view, double, double, double, double, int,
                      int, int) override {}
  void HideImageTerop(int) override {}
  void ShowScreenImage(std::string_view, std::string_view, double, double, int) override {}
  void ScreenFade(int) override {}
  void PlayBGM(int, int) override {}
  void StopBGM() override {}
  void AddGameObject(int, int, Position, double, int, int) override {}
  void DebugPrint(std::string_view) override {}
};

}  // namespace sortie
