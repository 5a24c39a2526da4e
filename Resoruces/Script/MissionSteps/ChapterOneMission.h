// The steps that the missions of chapter 1 (MISSION 1-1 to 1-7, modules Mission0003 to
// Mission0009) share: their enemy ship tables, the operation-mode test of the lessons, the
// placements that keep the ship kind, the home-position setting that a mission starts itself
// and the event camera's travel. Each mission of the chapter derives from ChapterOneMission.
// Marking and destroying the targets and the enemy's withdrawal are CommonFunction's.
#pragma once

#include <string_view>

#include "Resoruces/Script/CommonFunction.h"

namespace sortie::script {

class ChapterOneMission : public CommonFunction {
 protected:
  using CommonFunction::CommonFunction;

  // The Empire's lines, by mission level; a wave always takes the first ship of its table.
  static constexpr int ENEMY_ID_TABLE_01[] = {SHIP_ID_1005, 1, SHIP_ID_1006, 2,
                                              SHIP_ID_1007, 3, SHIP_ID_1008, 4};
  static constexpr int ENEMY_ID_TABLE_02[] = {SHIP_ID_1001, 1, SHIP_ID_1002, 2,
                                              SHIP_ID_1003, 3, SHIP_ID_1004, 4};
  static constexpr int ENEMY_ID_TABLE_03[] = {SHIP_ID_1009, 1, SHIP_ID_1010, 2,
                                              SHIP_ID_1011, 3, SHIP_ID_1012, 4};

  // The operator's call that opens missions 1-4 and 1-5: the enemy is back, intercept.
  static constexpr TextPair INTERCEPT_AGAIN_TEXT{
      "", "オペレーター：敵が再び侵攻を開始しました。\nただちに迎撃してください。"};

  // The ship kind last picked for a placement, and the first ship of the placement that an
  // event camera shows.
  int shipID = INVALID;
  int shipIndex = INVALID;

  // Whether the player steers with the virtual joystick; every other mode tilts the device.
  // The lessons and their touch markers differ between the two.
  bool TouchControl();

  // Place n x table as CommonFunction::Place does (GetEnemyPutNum(n) ships of the table's
  // first kind), keeping the kind in shipID. Gives the index of the first ship placed.
  int PlaceWave(int count, ShipIdTable table, Position centre, double radius, int formation,
                int group, int arrival);
  // Places exactly `count` ships of the table's first kind, whatever the debug switch.
  int PlaceFixed(int count, ShipIdTable table, Position centre, double radius, int formation,
                 int group, int arrival);

  // The home-position setting that a mission starts itself, then the wait for it to finish.
  ScriptTask<void> HomePositionSetting();
  // The same, with the player's fleet arriving as `arrival` says.
  ScriptTask<void> HomePositionSetting(int arrival);

  // The event camera jumps to `from` and travels to `to` in `frames`.
  void CameraTravel(Position from, Position to, int frames);

  // Where enemy ship `index` (as a placement gave it) is now.
  Position EnemyShipPosition(int index);

  // Hides both touch-marker slots.
  void HideTouchMarkers();
};

}  // namespace sortie::script
