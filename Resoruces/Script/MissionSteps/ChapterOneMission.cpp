/*
 * Thin helpers over the mission host for the chapter's own phase coroutines. Both placements pick
 * a ship kind by `missionDiff`, leave it in `shipID` and return an index that EnemyShipPosition
 * can turn into a position later.
 */
#include "Resoruces/Script/MissionSteps/ChapterOneMission.h"

namespace sortie::script {

bool ChapterOneMission::TouchControl() {
  return OperationMode() == PLAYER_OPERATION_TOUCH;
}

int ChapterOneMission::PlaceWave(int count, ShipIdTable table, Position centre, double radius,
                                 int formation, int group, int arrival) {
  shipID = GetShipID(missionDiff, table);
  return Place(count, table, centre, radius, formation, group, arrival);
}

int ChapterOneMission::PlaceFixed(int count, ShipIdTable table, Position centre, double radius,
                                  int formation, int group, int arrival) {
  shipID = GetShipID(missionDiff, table);
  // Asking the host directly bypasses the count adjustment in Place, so the number passed is the
  // number requested.
  return Mission->AddEnemyShip(shipID, count, centre, radius, formation, group, arrival);
}

ScriptTask<void> ChapterOneMission::HomePositionSetting() {
  Mission->StartHomePositionSetting(HomePostionSettingWait);
  co_await WaitForStart();
}

ScriptTask<void> ChapterOneMission::HomePositionSetting(int arrival) {
  Mission->StartHomePositionSetting(HomePostionSettingWait, arrival);
  co_await WaitForStart();
}

void ChapterOneMission::CameraTravel(Position from, Position to, int frames) {
  // Zero frames makes this a jump. It has to come first, because the second call then travels from
  // this point.
  Mission->SetEventCameraPos(from, 0);
  Mission->SetEventCameraPos(to, frames);
}

Position ChapterOneMission::EnemyShipPosition(int index) {
  return Mission->GetGameSceneWorkData(ENEMY_SHIP_POS, index).pos;
}

void ChapterOneMission::HideTouchMarkers() {
  Mission->HideImageTerop(0);
  Mission->HideImageTerop(1);
}

}  // namespace sortie::script
