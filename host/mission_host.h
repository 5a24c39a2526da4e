// The boundary between a mission and the engine that plays it: the operation table `Mission`.
//
// A running mission drives the engine only through these operations. Every value that
// crosses is an integer of a `define` family, a real, a text or a position; there are no
// error codes and no exceptions. Names are the table's own, misspellings included
// (SetDestoryTarget, SetPlayerNoPoermission, IsAllTargetDestory), because engine-side code
// and content are written against them.
#pragma once

#include <string_view>

namespace sortie {

// World coordinates. The bow of a ship points towards negative z.
struct Position {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  friend bool operator==(const Position&, const Position&) = default;
};

// What GetGameSceneWorkData gives: one number (a level, a rank, a mode, a count of living
// ships) or, for the *_SHIP_POS keys, a position. `number` is the first result either way
// (x of a position).
struct WorkData {
  double number = 0.0;
  Position pos{};
};

class MissionHost {
 public:
  virtual ~MissionHost() = default;

  // Run.
  // Suspends the script thread for `frames`; the engine makes no MissionTask call meanwhile.
  virtual void SetWait(int frames) = 0;
  virtual int IsEnd() = 0;
  virtual int IsMissionStartWaiting() = 0;
  virtual void StartHomePositionSetting(int count) = 0;
  virtual void StartHomePositionSetting(int count, int arrival) = 0;
  virtual void CallbackMissionStart() = 0;
  virtual void CallbackPhaseStart() = 0;
  virtual void CallbackPhaseFinish() = 0;
  virtual void CallbackMissionCompete() = 0;
  virtual void SetMissionFailure(int flag) = 0;
  virtual void SetMissionRandSeed(int seed) = 0;

  // Queries.
  virtual double GetSystemInfo(int key) = 0;
  virtual WorkData GetGameSceneWorkData(int key) = 0;
  virtual WorkData GetGameSceneWorkData(int key, int groupOrIndex) = 0;

  // Ships. AddEnemyShip and AddFriendlyShip give the index of the first ship placed.
  virtual void SetupPlayer(Position pos, int control, int arrival) = 0;
  virtual int AddEnemyShip(int shipId, int count, Position pos, double radius, int pattern,
                           int group, int arrival) = 0;
  virtual int AddFriendlyShip(int shipId, int count, Position pos, double radius, int pattern,
                              int group, int arrival) = 0;
  virtual void KillShip(int side, int group, int removal) = 0;
  virtual void ShipWarp(int side, int group, int arrival) = 0;
  virtual void ResetPlayerPos(Position pos, Position direction, int flag) = 0;
  virtual void PlayerRecovery() = 0;
  virtual void SetShipRecoveryCapacity(int side, int group, int capacity) = 0;

  // AI.
  virtual void SetFriendlyAI(int group, int behaviour) = 0;
  virtual void SetEnemyAI(int group, int behaviour) = 0;
  virtual void SetAiAttackMode(int side, int group, int mode) = 0;
  virtual void SetShipSpeed(int side, int group, double speed) = 0;
  virtual void SetShipArea(int side, int group, Position pos, double radius1, double radius2,
                           double radius3) = 0;
  virtual void SetShipMove(int side, int group, Position pos, double radius, int frames) = 0;
  virtual void SetShipMoveArea(int side, int group, Position pos, double radius) = 0;
  // Turns the group at once to face `direction` (a direction vector, not a point).
  virtual void SetShipAngle(int side, int group, Position direction, double unused) = 0;
  virtual void SetLeaderShip(int side, int group, int mode) = 0;

  // Goals.
  virtual void SetDestoryTarget(int group, int flag) = 0;
  virtual void SetEscortTarget(int group, int flag) = 0;
  virtual int IsAllTargetDestory() = 0;
  virtual void ShowDestoryTargetNavi(int unused) = 0;
  virtual void AddDestoryTargetNavi(int count) = 0;
  virtual void HideDestoryTargetNavi() = 0;
  virtual void ShowEscortTargetNavi(int unused) = 0;
  virtual void HideEscortTargetNavi() = 0;
  virtual void SetLastPhaseTime(int frames) = 0;
  virtual int IsPhaseTimeOver() = 0;
  virtual void StopLastPhaseTime(int flag) = 0;
  virtual void EndLastPhaseTime() = 0;
  virtual void ShowPhaseScore() = 0;
  virtual void SetLocateNavi(int slot, Position pos, double radius, std::string_view labelEn,
                             std::string_view labelJp) = 0;
  virtual int IsIntoLocateArea(int slot) = 0;
  virtual void RemoveLocateNavi() = 0;
  virtual void SetFrontLine(Position pos, double radius) = 0;
  virtual void SetPlayAreaBox(double width, double height, double depth) = 0;

  // Player.
  virtual void SetPlayerControllMode(int control, int camera) = 0;
  virtual void SetPlayerNoPoermission(int control, int flag) = 0;
  // frames 0 puts the camera there at once.
  virtual void SetEventCameraPos(Position pos, int frames) = 0;
  virtual void SetEventCameraLookAtShip(int side, int index, int frames) = 0;

  // Screen and sound.
  virtual void ShowMessage(int place, std::string_view textEn, std::string_view textJp) = 0;
  virtual void ShowMessageType(int place, int message) = 0;
  virtual void ShowTerop(int caption, int number) = 0;
  virtual void ShowTeropMsg(std::string_view textEn, std::string_view textJp) = 0;
  // Shown until HideImageTerop(slot) when `frames` is INVALID.
  virtual void ShowImageTerop(int slot, std::string_view image1, std::string_view image2, double x,
                              double y, double w, double h, int appearance, int effect,
                              int frames) = 0;
  virtual void HideImageTerop(int slot) = 0;
  virtual void ShowScreenImage(std::string_view image1, std::string_view image2, double w, double h,
                               int frames) = 0;
  virtual void ScreenFade(int mode) = 0;
  virtual void PlayBGM(int piece, int loop) = 0;
  virtual void StopBGM() = 0;
  virtual void AddGameObject(int layer, int count, Position pos, double radius, int placement,
                             int object) = 0;

  // The engine's debug log, outside the table.
  virtual void DebugPrint(std::string_view text) = 0;
};

}  // namespace sortie
