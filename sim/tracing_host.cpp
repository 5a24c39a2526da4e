#include "sim/tracing_host.h"

#include <cmath>

namespace sortie {

namespace {

using F = Family;
CallValue I(long long v, std::optional<Family> family = std::nullopt) {
  return CallValue::Int(v, family);
}
CallValue R(double v) {
  return CallValue::Real(v);
}
CallValue T(std::string_view v) {
  return CallValue::Text(v);
}
CallValue P(Position v) {
  return CallValue::At(v);
}

bool IsPositionKey(int key) {
  return key == PLAYER_SHIP_POS || key == ENEMY_SHIP_POS || key == FRIENDLY_SHIP_POS;
}

// Whether a long long holds the number's whole part (converting a number beyond that range, an
// infinity or NaN to an integer is undefined).
bool FitsLongLong(double x) {
  return x >= -0x1p63 && x < 0x1p63;
}

CallValue WorkDataResult(int key, const WorkData& data) {
  if (IsPositionKey(key)) return P(data.pos);
  if (!FitsLongLong(data.number)) return R(data.number);
  if (key == PLAYER_OPERATION_MODE_TYPE) {
    return I(static_cast<long long>(data.number), F::OperationMode);
  }
  if (std::floor(data.number) == data.number) return I(static_cast<long long>(data.number));
  return R(data.number);
}

}  // namespace

void TracingHost::Act(std::string_view op, std::initializer_list<CallValue> args) {
  HostCall& call = calls_.emplace_back();
  call.frame = frame_;
  call.op = op;
  call.args.assign(args.begin(), args.end());
  if (observer_) observer_(call);
}

void TracingHost::Ask(std::string_view op, std::initializer_list<CallValue> args,
                      CallValue result) {
  HostCall& call = calls_.emplace_back();
  call.frame = frame_;
  call.op = op;
  call.args.assign(args.begin(), args.end());
  call.result = std::move(result);
  call.query = true;
  if (observer_) observer_(call);
}

// Each operation passes the call on and records it: actions before they reach the inner
// host (so the trace keeps the mission's order), queries after, with their answer.

void TracingHost::SetWait(int frames) {
  if (!Skip()) Act("SetWait", {I(frames)});
  inner_.SetWait(frames);
}
int TracingHost::IsEnd() {
  const int r = inner_.IsEnd();
  if (!Skip()) Ask("IsEnd", {}, I(r, F::Truth));
  return r;
}
int TracingHost::IsMissionStartWaiting() {
  const int r = inner_.IsMissionStartWaiting();
  if (!Skip()) Ask("IsMissionStartWaiting", {}, I(r, F::Truth));
  return r;
}
void TracingHost::StartHomePositionSetting(int count) {
  if (!Skip()) Act("StartHomePositionSetting", {I(count)});
  inner_.StartHomePositionSetting(count);
}
void TracingHost::StartHomePositionSetting(int count, int arrival) {
  if (!Skip()) Act("StartHomePositionSetting", {I(count), I(arrival, F::ShipAdd)});
  inner_.StartHomePositionSetting(count, arrival);
}
void TracingHost::CallbackMissionStart() {
  if (!Skip()) Act("CallbackMissionStart", {});
  inner_.CallbackMissionStart();
}
void TracingHost::CallbackPhaseStart() {
  if (!Skip()) Act("CallbackPhaseStart", {});
  inner_.CallbackPhaseStart();
}
void TracingHost::CallbackPhaseFinish() {
  if (!Skip()) Act("CallbackPhaseFinish", {});
  inner_.CallbackPhaseFinish();
}
void TracingHost::CallbackMissionCompete() {
  if (!Skip()) Act("CallbackMissionCompete", {});
  inner_.CallbackMissionCompete();
}
void TracingHost::SetMissionFailure(int flag) {
  if (!Skip()) Act("SetMissionFailure", {I(flag, F::Truth)});
  inner_.SetMissionFailure(flag);
}
void TracingHost::SetMissionRandSeed(int seed) {
  if (!Skip()) Act("SetMissionRandSeed", {I(seed)});
  inner_.SetMissionRandSeed(seed);
}
double TracingHost::GetSystemInfo(int key) {
  const double r = inner_.GetSystemInfo(key);
  if (!Skip()) Ask("GetSystemInfo", {I(key, F::SystemInfo)}, R(r));
  return r;
}
WorkData TracingHost::GetGameSceneWorkData(int key) {
  const WorkData r = inner_.GetGameSceneWorkData(key);
  if (!Skip()) Ask("GetGameSceneWorkData", {I(key, F::WorkData)}, WorkDataResult(key, r));
  return r;
}
WorkData TracingHost::GetGameSceneWorkData(int key, int groupOrIndex) {
  const WorkData r = inner_.GetGameSceneWorkData(key, groupOrIndex);
  if (!Skip()) {
    const std::optional<Family> second =
        IsPositionKey(key) ? std::nullopt : std::optional<Family>(F::ShipGroup);
    Ask("GetGameSceneWorkData", {I(key, F::WorkData), I(groupOrIndex, second)},
        WorkDataResult(key, r));
  }
  return r;
}
void TracingHost::SetupPlayer(Position pos, int control, int arrival) {
  if (!Skip()) Act("SetupPlayer", {P(pos), I(control, F::PlayerControll), I(arrival, F::ShipAdd)});
  inner_.SetupPlayer(pos, control, arrival);
}
int TracingHost::AddEnemyShip(int shipId, int count, Position pos, double radius, int pattern,
                              int group, int arrival) {
  const int r = inner_.AddEnemyShip(shipId, count, pos, radius, pattern, group, arrival);
  if (!Skip()) {
    Ask("AddEnemyShip",
        {I(shipId, F::ShipId), I(count), P(pos), R(radius), I(pattern, F::FleetFormation),
         I(group, F::ShipGroup), I(arrival, F::ShipAdd)},
        I(r));
    calls_.back().query = false;  // it places ships: an action that answers
  }
  return r;
}
int TracingHost::AddFriendlyShip(int shipId, int count, Position pos, double radius, int pattern,
                                 int group, int arrival) {
  const int r = inner_.AddFriendlyShip(shipId, count, pos, radius, pattern, group, arrival);
  if (!Skip()) {
    Ask("AddFriendlyShip",
        {I(shipId, F::ShipId), I(count), P(pos), R(radius), I(pattern, F::FleetFormation),
         I(group, F::ShipGroup), I(arrival, F::ShipAdd)},
        I(r));
    calls_.back().query = false;
  }
  return r;
}
void TracingHost::KillShip(int side, int group, int removal) {
  if (!Skip()) {
    Act("KillShip", {I(side, F::FleetSide), I(group, F::ShipGroup), I(removal, F::ShipKill)});
  }
  inner_.KillShip(side, group, removal);
}
void TracingHost::ShipWarp(int side, int group, int arrival) {
  if (!Skip()) {
    Act("ShipWarp", {I(side, F::FleetSide), I(group, F::ShipGroup), I(arrival, F::ShipAdd)});
  }
  inner_.ShipWarp(side, group, arrival);
}
void TracingHost::ResetPlayerPos(Position pos, Position direction, int flag) {
  if (!Skip()) Act("ResetPlayerPos", {P(pos), P(direction), I(flag, F::Truth)});
  inner_.ResetPlayerPos(pos, direction, flag);
}
void TracingHost::PlayerRecovery() {
  if (!Skip()) Act("PlayerRecovery", {});
  inner_.PlayerRecovery();
}
void TracingHost::SetShipRecoveryCapacity(int side, int group, int capacity) {
  if (!Skip()) {
    Act("SetShipRecoveryCapacity", {I(side, F::FleetSide), I(group, F::ShipGroup), I(capacity)});
  }
  inner_.SetShipRecoveryCapacity(side, group, capacity);
}
void TracingHost::SetFriendlyAI(int group, int behaviour) {
  if (!Skip()) Act("SetFriendlyAI", {I(group, F::ShipGroup), I(behaviour, F::FriendlyAi)});
  inner_.SetFriendlyAI(group, behaviour);
}
void TracingHost::SetEnemyAI(int group, int behaviour) {
  if (!Skip()) Act("SetEnemyAI", {I(group, F::ShipGroup), I(behaviour, F::EnemyAi)});
  inner_.SetEnemyAI(group, behaviour);
}
void TracingHost::SetAiAttackMode(int side, int group, int mode) {
  if (!Skip()) {
    Act("SetAiAttackMode", {I(side, F::FleetSide), I(group, F::ShipGroup), I(mode, F::AttackMode)});
  }
  inner_.SetAiAttackMode(side, group, mode);
}
void TracingHost::SetShipSpeed(int side, int group, double speed) {
  if (!Skip()) Act("SetShipSpeed", {I(side, F::FleetSide), I(group, F::ShipGroup), R(speed)});
  inner_.SetShipSpeed(side, group, speed);
}
void TracingHost::SetShipArea(int side, int group, Position pos, double radius1, double radius2,
                              double radius3) {
  if (!Skip()) {
    Act("SetShipArea", {I(side, F::FleetSide), I(group, F::ShipGroup), P(pos), R(radius1),
                        R(radius2), R(radius3)});
  }
  inner_.SetShipArea(side, group, pos, radius1, radius2, radius3);
}
void TracingHost::SetShipMove(int side, int group, Position pos, double radius, int frames) {
  if (!Skip()) {
    Act("SetShipMove",
        {I(side, F::FleetSide), I(group, F::ShipGroup), P(pos), R(radius), I(frames)});
  }
  inner_.SetShipMove(side, group, pos, radius, frames);
}
void TracingHost::SetShipMoveArea(int side, int group, Position pos, double radius) {
  if (!Skip()) {
    Act("SetShipMoveArea", {I(side, F::FleetSide), I(group, F::ShipGroup), P(pos), R(radius)});
  }
  inner_.SetShipMoveArea(side, group, pos, radius);
}
void TracingHost::SetShipAngle(int side, int group, Position direction, double unused) {
  if (!Skip()) {
    Act("SetShipAngle", {I(side, F::FleetSide), I(group, F::ShipGroup), P(direction), R(unused)});
  }
  inner_.SetShipAngle(side, group, direction, unused);
}
void TracingHost::SetLeaderShip(int side, int group, int mode) {
  if (!Skip()) {
    Act("SetLeaderShip", {I(side, F::FleetSide), I(group, F::ShipGroup), I(mode, F::ShipLeader)});
  }
  inner_.SetLeaderShip(side, group, mode);
}
void TracingHost::SetDestoryTarget(int group, int flag) {
  if (!Skip()) Act("SetDestoryTarget", {I(group, F::ShipGroup), I(flag, F::Truth)});
  inner_.SetDestoryTarget(group, flag);
}
void TracingHost::SetEscortTarget(int group, int flag) {
  if (!Skip()) Act("SetEscortTarget", {I(group, F::ShipGroup), I(flag, F::Truth)});
  inner_.SetEscortTarget(group, flag);
}
int TracingHost::IsAllTargetDestory() {
  const int r = inner_.IsAllTargetDestory();
  if (!Skip()) Ask("IsAllTargetDestory", {}, I(r, F::Truth));
  return r;
}
void TracingHost::ShowDestoryTargetNavi(int unused) {
  if (!Skip()) Act("ShowDestoryTargetNavi", {I(unused)});
  inner_.ShowDestoryTargetNavi(unused);
}
void TracingHost::AddDestoryTargetNavi(int count) {
  if (!Skip()) Act("AddDestoryTargetNavi", {I(count)});
  inner_.AddDestoryTargetNavi(count);
}
void TracingHost::HideDestoryTargetNavi() {
  if (!Skip()) Act("HideDestoryTargetNavi", {});
  inner_.HideDestoryTargetNavi();
}
void TracingHost::ShowEscortTargetNavi(int unused) {
  if (!Skip()) Act("ShowEscortTargetNavi", {I(unused)});
  inner_.ShowEscortTargetNavi(unused);
}
void TracingHost::HideEscortTargetNavi() {
  if (!Skip()) Act("HideEscortTargetNavi", {});
  inner_.HideEscortTargetNavi();
}
void TracingHost::SetLastPhaseTime(int frames) {
  if (!Skip()) Act("SetLastPhaseTime", {I(frames)});
  inner_.SetLastPhaseTime(frames);
}
int TracingHost::IsPhaseTimeOver() {
  const int r = inner_.IsPhaseTimeOver();
  if (!Skip()) Ask("IsPhaseTimeOver", {}, I(r, F::Truth));
  return r;
}
void TracingHost::StopLastPhaseTime(int flag) {
  if (!Skip()) Act("StopLastPhaseTime", {I(flag, F::Truth)});
  inner_.StopLastPhaseTime(flag);
}
void TracingHost::EndLastPhaseTime() {
  if (!Skip()) Act("EndLastPhaseTime", {});
  inner_.EndLastPhaseTime();
}
void TracingHost::ShowPhaseScore() {
  if (!Skip()) Act("ShowPhaseScore", {});
  inner_.ShowPhaseScore();
}
void TracingHost::SetLocateNavi(int slot, Position pos, double radius, std::string_view labelEn,
                                std::string_view labelJp) {
  // Navi slots are written as numbers: `define` names slot 0 only, and modules address every
  // slot by its number, so that slot 0 and slot 1 read the same way.
  if (!Skip()) Act("SetLocateNavi", {I(slot), P(pos), R(radius), T(labelEn), T(labelJp)});
  inner_.SetLocateNavi(slot, pos, radius, labelEn, labelJp);
}
int TracingHost::IsIntoLocateArea(int slot) {
  const int r = inner_.IsIntoLocateArea(slot);
  if (!Skip()) Ask("IsIntoLocateArea", {I(slot)}, I(r, F::Truth));
  return r;
}
void TracingHost::RemoveLocateNavi() {
  if (!Skip()) Act("RemoveLocateNavi", {});
  inner_.RemoveLocateNavi();
}
void TracingHost::SetFrontLine(Position pos, double radius) {
  if (!Skip()) Act("SetFrontLine", {P(pos), R(radius)});
  inner_.SetFrontLine(pos, radius);
}
void TracingHost::SetPlayAreaBox(double width, double height, double depth) {
  if (!Skip()) Act("SetPlayAreaBox", {R(width), R(height), R(depth)});
  inner_.SetPlayAreaBox(width, height, depth);
}
void TracingHost::SetPlayerControllMode(int control, int camera) {
  if (!Skip()) {
    Act("SetPlayerControllMode", {I(control, F::PlayerControll), I(camera, F::PlayerCamera)});
  }
  inner_.SetPlayerControllMode(control, camera);
}
void TracingHost::SetPlayerNoPoermission(int control, int flag) {
  if (!Skip()) {
    Act("SetPlayerNoPoermission", {I(control, F::PlayerNoPermission), I(flag, F::Truth)});
  }
  inner_.SetPlayerNoPoermission(control, flag);
}
void TracingHost::SetEventCameraPos(Position pos, int frames) {
  if (!Skip()) Act("SetEventCameraPos", {P(pos), I(frames)});
  inner_.SetEventCameraPos(pos, frames);
}
void TracingHost::SetEventCameraLookAtShip(int side, int index, int frames) {
  if (!Skip()) Act("SetEventCameraLookAtShip", {I(side, F::FleetSide), I(index), I(frames)});
  inner_.SetEventCameraLookAtShip(side, index, frames);
}
void TracingHost::ShowMessage(int place, std::string_view textEn, std::string_view textJp) {
  if (!Skip()) Act("ShowMessage", {I(place, F::MessagePlace), T(textEn), T(textJp)});
  inner_.ShowMessage(place, textEn, textJp);
}
void TracingHost::ShowMessageType(int place, int message) {
  if (!Skip()) Act("ShowMessageType", {I(place, F::MessagePlace), I(message, F::MessageType)});
  inner_.ShowMessageType(place, message);
}
void TracingHost::ShowTerop(int caption, int number) {
  if (!Skip()) Act("ShowTerop", {I(caption, F::TeropType), I(number)});
  inner_.ShowTerop(caption, number);
}
void TracingHost::ShowTeropMsg(std::string_view textEn, std::string_view textJp) {
  if (!Skip()) Act("ShowTeropMsg", {T(textEn), T(textJp)});
  inner_.ShowTeropMsg(textEn, textJp);
}
void TracingHost::ShowImageTerop(int slot, std::string_view image1, std::string_view image2,
                                 double x, double y, double w, double h, int appearance, int effect,
                                 int frames) {
  if (!Skip()) {
    Act("ShowImageTerop",
        {I(slot), T(image1), T(image2), R(x), R(y), R(w), R(h), I(appearance, F::ImageTeropType),
         I(effect, F::ImageTeropEffect), I(frames)});
  }
  inner_.ShowImageTerop(slot, image1, image2, x, y, w, h, appearance, effect, frames);
}
void TracingHost::HideImageTerop(int slot) {
  if (!Skip()) Act("HideImageTerop", {I(slot)});
  inner_.HideImageTerop(slot);
}
void TracingHost::ShowScreenImage(std::string_view image1, std::string_view image2, double w,
                                  double h, int frames) {
  if (!Skip()) Act("ShowScreenImage", {T(image1), T(image2), R(w), R(h), I(frames)});
  inner_.ShowScreenImage(image1, image2, w, h, frames);
}
void TracingHost::ScreenFade(int mode) {
  if (!Skip()) Act("ScreenFade", {I(mode, F::ScreenFade)});
  inner_.ScreenFade(mode);
}
void TracingHost::PlayBGM(int piece, int loop) {
  if (!Skip()) Act("PlayBGM", {I(piece, F::Bgm), I(loop, F::BgmLoop)});
  inner_.PlayBGM(piece, loop);
}
void TracingHost::StopBGM() {
  if (!Skip()) Act("StopBGM", {});
  inner_.StopBGM();
}
void TracingHost::AddGameObject(int layer, int count, Position pos, double radius, int placement,
                                int object) {
  if (!Skip()) {
    Act("AddGameObject", {I(layer), I(count), P(pos), R(radius), I(placement, F::ObjectPlacement),
                          I(object, F::GameObjectId)});
  }
  inner_.AddGameObject(layer, count, pos, radius, placement, object);
}
void TracingHost::DebugPrint(std::string_view text) {
  if (!Skip()) Act("DebugPrint", {T(text)});
  inner_.DebugPrint(text);
}

}  // namespace sortie
