#include "sim/reference_host.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "host/define_names.h"
#include "host/mission_catalogue.h"

namespace sortie {

namespace {

constexpr int kPlayerSlot = 0;
constexpr int kEnemySlot = 1;
constexpr long kMaxNotedBreaks = 50;
constexpr long kMaxRemarks = 200;

Position Add(Position a, Position b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Position Scale(Position a, double f) {
  return {a.x * f, a.y * f, a.z * f};
}
double Distance(Position a, Position b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                   (a.z - b.z) * (a.z - b.z));
}
// Placements are kept to whole units, so that traces stay readable.
Position Whole(Position a) {
  return {std::round(a.x), std::round(a.y), std::round(a.z)};
}

std::string SideName(int slot) {
  return slot == kPlayerSlot ? "the player's side" : "the enemy side";
}

std::string Named(Family family, int value) {
  const std::string_view name = ValueName(family, value);
  return name.empty() ? std::to_string(value) : std::string(name);
}

}  // namespace

ReferenceHost::ReferenceHost(Scenario scenario, const MissionDefinition* header)
    : scenario_(std::move(scenario)) {
  startHoldEnd_ = std::max(0L, scenario_.startHoldFrames);
  // Host's choice: a header that asks for the home-position setting gets it right after the
  // start hold, before play starts.
  if (header != nullptr && ReadHeader(*header).homePositionSettingFlag == TRUE) {
    startHoldEnd_ += std::max(0L, scenario_.homePositionFrames);
  }
  if (header != nullptr) fleetShips_ = std::max(0, ReadHeader(*header).playerFleetShipNum);
  falls_[static_cast<int>(Falls::Targets)].schedule = scenario_.targetKills;
  falls_[static_cast<int>(Falls::Enemies)].schedule = scenario_.enemyKills;
  falls_[static_cast<int>(Falls::Escorts)].schedule = scenario_.escortLosses;
  random_ = scenario_.seed;
  playerSide_.reserve(64);
  enemies_.reserve(128);
}

// ---------------------------------------------------------------------------------------------
// The run.

void ReferenceHost::SetFrame(long frame) {
  frame_ = std::max(frame_, frame);
  if (nextEvent_ != kNever && frame_ >= nextEvent_) RunEvents();
}

bool ReferenceHost::Ended() const {
  if (scenario_.endAtFrame >= 0 && frame_ >= scenario_.endAtFrame) return true;
  return failureFrame_ >= 0 && frame_ >= failureFrame_ + std::max(0L, scenario_.failureEndDelay);
}

void ReferenceHost::Enter(std::string_view op) {
  ++calls_;
  if (frame_ < resumeFrame_) {
    NoteInvariantBreak(std::string(op) + " was called while the script thread waits (until frame " +
                       std::to_string(resumeFrame_) + ")");
  }
  if ((endSeen_ || completeCount_ > 0) && op != "CallbackMissionCompete") {
    NoteInvariantBreak(std::string(op) + " was called after the script " +
                       (endSeen_ ? "saw the end of the mission" : "reported its completion"));
  }
}

void ReferenceHost::NoteInvariantBreak(std::string text) {
  ++breaks_;
  if (breaks_ > kMaxNotedBreaks) return;
  if (breaks_ == kMaxNotedBreaks) text += " (further breaks are counted, not listed)";
  notes_.push_back({HostNote::Kind::InvariantBreak, frame_, calls_, std::move(text)});
}

void ReferenceHost::Remark(std::string text) {
  if (static_cast<long>(notes_.size()) >= kMaxRemarks + kMaxNotedBreaks) return;
  notes_.push_back({HostNote::Kind::Remark, frame_, calls_, std::move(text)});
}

void ReferenceHost::WriteLine(std::string_view line) {
  notes_.push_back({HostNote::Kind::StandardOutput, frame_, calls_, std::string(line)});
}

// ---------------------------------------------------------------------------------------------
// Ships and groups.

int ReferenceHost::SideSlot(int side) {
  if (side == SIDE_FLEET_PLAYER || side == SIDE_FLEET_FRIENDLY) return kPlayerSlot;
  if (side == SIDE_FLEET_ENEMY) return kEnemySlot;
  return -1;
}

ReferenceHost::Group& ReferenceHost::GroupOf(int slot, int group) {
  for (Group& g : groups_) {
    if (g.side == slot && g.group == group) return g;
  }
  Group& g = groups_.emplace_back();
  g.side = slot;
  g.group = group;
  // A group first addressed after an order to the whole side takes that order's speed.
  if (group != SHIP_GROUP_ALL) {
    for (const Group& all : groups_) {
      if (all.side == slot && all.group == SHIP_GROUP_ALL) g.speed = all.speed;
    }
  }
  return groups_.back();
}

double ReferenceHost::SpeedOf(int slot, int group) const {
  double speed = kDefaultSpeed;
  for (const Group& g : groups_) {
    if (g.side != slot) continue;
    if (g.group == group) return g.speed;
    if (g.group == SHIP_GROUP_ALL) speed = g.speed;
  }
  return speed;
}

bool ReferenceHost::InGroup(const Ship& ship, int group) const {
  if (ship.side == kPlayerSlot && ship.index == 0) return group == SHIP_GROUP_PLAYER;
  return group == SHIP_GROUP_ALL || ship.group == group;
}

bool ReferenceHost::IsTarget(const Ship& ship) const {
  if (ship.side != kEnemySlot) return false;
  for (int g : targetGroups_) {
    if (g == SHIP_GROUP_ALL || g == ship.group) return true;
  }
  return false;
}

bool ReferenceHost::IsEscort(const Ship& ship) const {
  if (ship.side != kPlayerSlot || ship.index == 0) return false;
  for (int g : escortGroups_) {
    if (g == SHIP_GROUP_ALL || g == ship.group) return true;
  }
  return false;
}

bool ReferenceHost::Awake(const Ship& ship) const {
  for (const Group& g : groups_) {
    if (g.side == ship.side && (g.group == ship.group || g.group == SHIP_GROUP_ALL) &&
        g.ai != INVALID) {
      return true;
    }
  }
  return false;
}

bool ReferenceHost::Falling(Falls kind, const Ship& ship) const {
  if (!ship.alive) return false;
  if (kind != Falls::Escorts && scenario_.idleEnemiesHold && !Awake(ship)) return false;
  switch (kind) {
    case Falls::Targets:
      return IsTarget(ship);
    case Falls::Enemies:
      return ship.side == kEnemySlot && !IsTarget(ship);
    case Falls::Escorts:
      return IsEscort(ship);
  }
  return false;
}

int ReferenceHost::Living(int side, int group) const {
  const int slot = SideSlot(side);
  if (slot < 0) return 0;
  int n = 0;
  for (const Ship& ship : SideShips(slot)) {
    if (ship.alive && InGroup(ship, group)) ++n;
  }
  return n;
}

int ReferenceHost::LivingEscorts() const {
  int n = 0;
  for (const Ship& ship : playerSide_) {
    if (ship.alive && IsEscort(ship)) ++n;
  }
  return n;
}

int ReferenceHost::LivingTargets() const {
  int n = 0;
  for (const Ship& ship : enemies_) {
    if (ship.alive && IsTarget(ship)) ++n;
  }
  return n;
}

std::span<const ReferenceHost::Ship> ReferenceHost::Ships(int side) const {
  const int slot = SideSlot(side);
  if (slot < 0) return {};
  return SideShips(slot);
}

Position ReferenceHost::At(const Ship& ship, long frame) const {
  if (!ship.alive && ship.goneFrame >= 0) frame = std::min(frame, ship.goneFrame);
  if (ship.moveFrames <= 0 || frame >= ship.moveStart + ship.moveFrames) return ship.to;
  if (frame <= ship.moveStart) return ship.from;
  const double t =
      static_cast<double>(frame - ship.moveStart) / static_cast<double>(ship.moveFrames);
  return Add(ship.from, Scale(Add(ship.to, Scale(ship.from, -1.0)), t));
}

Position ReferenceHost::PositionOf(const Ship& ship) const {
  return At(ship, frame_);
}

Position ReferenceHost::PlayerPosition() const {
  return playerSide_.empty() ? Position{} : At(playerSide_.front(), frame_);
}

// Host's choice of the placement patterns, as fractions of the sphere's radius:
// FLEET_FORMATION_RANDOM anywhere in the sphere; FLEET_FORMATION_RANDOM_Y anywhere in a flat
// disc about the centre, a quarter of the radius high; FLEET_FORMATION_CIRCLE_Z evenly on the
// circle about the z axis; FLEET_FORMATION_HORIZONTAL_Z2 a line across x in two rows along z.
// Any other value places as FLEET_FORMATION_RANDOM.
Position ReferenceHost::Spread(int pattern, int i, int count) {
  constexpr double kTau = 2.0 * std::numbers::pi;
  switch (pattern) {
    case FLEET_FORMATION_CIRCLE_Z: {
      const double angle = kTau * i / count;
      return {std::cos(angle), std::sin(angle), 0.0};
    }
    case FLEET_FORMATION_HORIZONTAL_Z2: {
      const int perRow = (count + 1) / 2;
      const int column = i / 2;
      const double x = perRow == 1 ? 0.0 : -1.0 + 2.0 * column / (perRow - 1);
      return {x * 0.9, 0.0, i % 2 == 0 ? -0.25 : 0.25};
    }
    case FLEET_FORMATION_RANDOM_Y: {
      const double angle = kTau * Uniform();
      const double r = std::sqrt(Uniform());
      return {r * std::cos(angle), (Uniform() * 2.0 - 1.0) * 0.25, r * std::sin(angle)};
    }
    default: {
      const double z = Uniform() * 2.0 - 1.0;
      const double angle = kTau * Uniform();
      const double r = std::cbrt(Uniform());
      const double ring = std::sqrt(std::max(0.0, 1.0 - z * z));
      return {r * ring * std::cos(angle), r * ring * std::sin(angle), r * z};
    }
  }
}

int ReferenceHost::Place(int slot, int shipId, int count, Position centre, double radius,
                         int pattern, int group) {
  std::vector<Ship>& ships = SideShips(slot);
  const int first = static_cast<int>(ships.size());
  // Every ship kind a mission places has a record; the player's own fleet (INVALID) is the
  // engine's and has none here.
  const ShipDefinition* record = shipId == INVALID ? nullptr : FindShipRecord(shipId);
  if (shipId != INVALID && record == nullptr) {
    NoteInvariantBreak("ship id " + std::to_string(shipId) + " placed in group " +
                       std::to_string(group) + " has no ship record");
  }
  for (int i = 0; i < count; ++i) {
    Ship& ship = ships.emplace_back();
    ship.side = slot;
    ship.index = first + i;
    ship.group = group;
    ship.shipId = shipId;
    ship.record = record;
    ship.spread = Spread(pattern, i, count);
    ship.from = ship.to = Whole(Add(centre, Scale(ship.spread, radius)));
    ship.moveStart = frame_;
    ship.placedFrame = frame_;
  }
  ships[first].returned = true;
  Rearm();
  return first;
}

void ReferenceHost::MoveGroup(int slot, int group, Position centre, double radius, long frames,
                              bool bySpeed) {
  const double speed = SpeedOf(slot, group);
  for (Ship& ship : SideShips(slot)) {
    if (!ship.alive || !InGroup(ship, group)) continue;
    if (slot == kPlayerSlot && ship.index == 0) continue;  // the player steers its own ship
    const Position here = At(ship, frame_);
    ship.from = here;
    ship.to = Whole(Add(centre, Scale(ship.spread, radius)));
    ship.moveStart = frame_;
    if (bySpeed) {
      ship.moveFrames =
          speed > 0 ? static_cast<long>(std::ceil(Distance(here, ship.to) / speed)) : 0;
      if (speed <= 0) ship.to = here;  // a group at speed 0 stays
    } else {
      ship.moveFrames = std::max(1L, frames);
    }
  }
}

WorkData ReferenceHost::ShipPosition(int key, int index) {
  const int slot = key == ENEMY_SHIP_POS ? kEnemySlot : kPlayerSlot;
  const std::vector<Ship>& ships = SideShips(slot);
  const bool exists = index >= 0 && index < static_cast<int>(ships.size());
  if (!exists || !ships[index].returned) {
    Remark(Named(Family::WorkData, key) + " asks for index " + std::to_string(index) +
           ", which the host never returned for " + SideName(slot) +
           (exists ? "; answered with that ship's position"
                   : "; no ship has it, answered with the origin"));
  }
  if (!exists) return {};
  const Position pos = At(ships[index], frame_);
  return {pos.x, pos};
}

// ---------------------------------------------------------------------------------------------
// Kill schedules: events in virtual time, worked out when the run reaches their frame, before
// the script runs in it.

long ReferenceHost::PlayStart() const {
  return std::max(startHoldEnd_, homePositionEnd_);
}

void ReferenceHost::Rearm() {
  for (int k = 0; k < 3; ++k) {
    KillClock& clock = falls_[k];
    bool any = false;
    for (const Ship& ship : k == static_cast<int>(Falls::Escorts) ? playerSide_ : enemies_) {
      if (Falling(static_cast<Falls>(k), ship)) {
        any = true;
        break;
      }
    }
    const bool spent = clock.schedule.limit >= 0 && clock.done >= clock.schedule.limit;
    if (!any || spent || !clock.schedule.Enabled()) {
      clock.next = kNever;
    } else if (clock.next == kNever) {
      // Kills fall between frames, so the first comes on the next frame at the earliest.
      clock.next = std::max(frame_, PlayStart()) + std::max(1L, clock.schedule.delay);
    }
  }
  UpdateNextEvent();
}

void ReferenceHost::UpdateNextEvent() {
  nextEvent_ = kNever;
  for (const KillClock& clock : falls_) {
    if (clock.next != kNever && (nextEvent_ == kNever || clock.next < nextEvent_)) {
      nextEvent_ = clock.next;
    }
  }
}

void ReferenceHost::RunEvents() {
  while (nextEvent_ != kNever && nextEvent_ <= frame_) {
    int k = 0;
    while (falls_[k].next != nextEvent_)
      ++k;
    KillClock& clock = falls_[k];
    const long at = clock.next;
    if (at < PlayStart()) {
      // Due during a home-position setting that began after it was set: after the setting.
      clock.next = PlayStart();
      UpdateNextEvent();
      continue;
    }
    std::vector<Ship>& ships = k == static_cast<int>(Falls::Escorts) ? playerSide_ : enemies_;
    Ship* victim = nullptr;
    for (Ship& ship : ships) {
      if (Falling(static_cast<Falls>(k), ship)) {
        victim = &ship;
        break;
      }
    }
    if (victim == nullptr) {
      clock.next = kNever;
      UpdateNextEvent();
      continue;
    }
    victim->alive = false;
    victim->destroyed = true;
    victim->goneFrame = at;
    ++clock.done;
    const bool spent = clock.schedule.limit >= 0 && clock.done >= clock.schedule.limit;
    clock.next = spent ? kNever : at + clock.schedule.interval;
    // One left to fall? Otherwise the schedule rests until another appears.
    bool any = false;
    for (const Ship& ship : ships) {
      if (Falling(static_cast<Falls>(k), ship)) {
        any = true;
        break;
      }
    }
    if (!any) clock.next = kNever;
    UpdateNextEvent();
  }
}

// Host's choice: the host's random numbers (placements) come from the scenario's seed mixed
// with the mission's own seed, so that a mission that seeds the same way places the same way.
std::uint64_t ReferenceHost::NextRandom() {
  std::uint64_t z = (random_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

double ReferenceHost::Uniform() {
  return static_cast<double>(NextRandom() >> 11) * 0x1.0p-53;
}

long ReferenceHost::ClockRemaining() const {
  if (!clock_.set) return 0;
  if (clock_.frozen) return clock_.remaining;
  return std::max(0L, clock_.deadline - frame_);
}

// ---------------------------------------------------------------------------------------------
// Run.

void ReferenceHost::SetWait(int frames) {
  Enter("SetWait");
  if (frames < 0) Remark("SetWait with " + std::to_string(frames) + " frames waits none");
  resumeFrame_ = frame_ + std::max(0, frames);
}

int ReferenceHost::IsEnd() {
  Enter("IsEnd");
  if (!Ended()) return FALSE;
  endSeen_ = true;
  return TRUE;
}

int ReferenceHost::IsMissionStartWaiting() {
  Enter("IsMissionStartWaiting");
  return frame_ < startHoldEnd_ || frame_ < homePositionEnd_ ? TRUE : FALSE;
}

// Host's choice: the setting lasts the scenario's home-position time, whatever the count (the
// engine's countdown on screen); the arrival mode is the engine's to show.
void ReferenceHost::StartHomePositionSetting(int count) {
  Enter("StartHomePositionSetting");
  (void)count;
  homePositionEnd_ =
      std::max(homePositionEnd_, frame_ + std::max(0L, scenario_.homePositionFrames));
}

void ReferenceHost::StartHomePositionSetting(int count, int arrival) {
  Enter("StartHomePositionSetting");
  (void)count;
  (void)arrival;
  homePositionEnd_ =
      std::max(homePositionEnd_, frame_ + std::max(0L, scenario_.homePositionFrames));
}

void ReferenceHost::CallbackMissionStart() {
  Enter("CallbackMissionStart");
}

void ReferenceHost::CallbackPhaseStart() {
  Enter("CallbackPhaseStart");
  ++phaseStarts_;
  // Host's choice: the goals of a phase are those it sets itself.
  targetGroups_.clear();
  escortGroups_.clear();
  Rearm();
}

void ReferenceHost::CallbackPhaseFinish() {
  Enter("CallbackPhaseFinish");
}

void ReferenceHost::CallbackMissionCompete() {
  Enter("CallbackMissionCompete");
  if (completeCount_++ == 0) firstCompleteFrame_ = frame_;
}

void ReferenceHost::SetMissionFailure(int flag) {
  Enter("SetMissionFailure");
  if (flag == TRUE && failureFrame_ == kNever) failureFrame_ = frame_;
}

void ReferenceHost::SetMissionRandSeed(int seed) {
  Enter("SetMissionRandSeed");
  random_ = scenario_.seed * 0x9E3779B97F4A7C15ULL + static_cast<std::uint32_t>(seed);
}

// ---------------------------------------------------------------------------------------------
// Queries.

double ReferenceHost::GetSystemInfo(int key) {
  Enter("GetSystemInfo");
  switch (key) {
    case SYSTEM_INFO_SCREEN_W:
      return scenario_.screenWidth;
    case SYSTEM_INFO_SCREEN_H:
      return scenario_.screenHeight;
    case SYSTEM_INFO_SCREEN_ASPECT:
      return scenario_.aspect;
    case SYSTEM_INFO_TYPE_NONE:
      return 0.0;
    default:
      Remark("GetSystemInfo with the unknown key " + std::to_string(key) + "; answered 0");
      return 0.0;
  }
}

WorkData ReferenceHost::GetGameSceneWorkData(int key) {
  Enter("GetGameSceneWorkData");
  return WorkFor(key);
}

WorkData ReferenceHost::WorkFor(int key) {
  switch (key) {
    case PLAYER_LV:
      return {static_cast<double>(scenario_.playerLevel), {}};
    case MISSION_RANK:
      return {static_cast<double>(scenario_.missionRank), {}};
    case PLAYER_OPERATION_MODE_TYPE:
      return {static_cast<double>(scenario_.operationMode), {}};
    case PLAYER_SHIP_POS: {
      const Position pos = PlayerPosition();
      return {pos.x, pos};
    }
    case ENEMY_SHIP_NUM:
      return {static_cast<double>(Living(SIDE_FLEET_ENEMY, SHIP_GROUP_ALL)), {}};
    case ESCORT_TARGET_NUM:
      return {static_cast<double>(LivingEscorts()), {}};
    case ENEMY_SHIP_POS:
    case FRIENDLY_SHIP_POS:
      Remark(Named(Family::WorkData, key) + " without a ship index; answered with the origin");
      return {};
    default:
      Remark("GetGameSceneWorkData with the unknown key " + std::to_string(key) + "; answered 0");
      return {};
  }
}

WorkData ReferenceHost::GetGameSceneWorkData(int key, int groupOrIndex) {
  Enter("GetGameSceneWorkData");
  switch (key) {
    case ENEMY_SHIP_POS:
    case FRIENDLY_SHIP_POS:
      return ShipPosition(key, groupOrIndex);
    case ENEMY_SHIP_NUM:
      return {static_cast<double>(Living(SIDE_FLEET_ENEMY, groupOrIndex)), {}};
    case ESCORT_TARGET_NUM: {
      int n = 0;
      for (const Ship& ship : playerSide_) {
        if (ship.alive && IsEscort(ship) && InGroup(ship, groupOrIndex)) ++n;
      }
      return {static_cast<double>(n), {}};
    }
    default:
      // The other keys take no group or index; the extra argument is ignored.
      return WorkFor(key);
  }
}

// ---------------------------------------------------------------------------------------------
// Ships.

void ReferenceHost::SetupPlayer(Position pos, int control, int arrival) {
  Enter("SetupPlayer");
  (void)arrival;
  control_ = control;
  const bool first = playerSide_.empty();
  if (first) playerSide_.emplace_back();
  Ship& player = playerSide_.front();
  player = Ship{};
  player.side = kPlayerSlot;
  player.group = SHIP_GROUP_PLAYER;
  player.from = player.to = pos;
  player.placedFrame = frame_;
  player.returned = true;
  if (first && fleetShips_ > 0) {
    Place(kPlayerSlot, INVALID, static_cast<int>(fleetShips_), pos, 300.0, FLEET_FORMATION_RANDOM,
          SHIP_GROUP_PLAYER_FLEET);
    playerSide_[1].returned = false;  // the fleet's indices are the host's own
  }
}

int ReferenceHost::AddEnemyShip(int shipId, int count, Position pos, double radius, int pattern,
                                int group, int arrival) {
  Enter("AddEnemyShip");
  (void)arrival;
  if (count <= 0) {
    Remark("AddEnemyShip with a count of " + std::to_string(count) + " places none; gave INVALID");
    return INVALID;
  }
  return Place(kEnemySlot, shipId, count, pos, radius, pattern, group);
}

int ReferenceHost::AddFriendlyShip(int shipId, int count, Position pos, double radius, int pattern,
                                   int group, int arrival) {
  Enter("AddFriendlyShip");
  (void)arrival;
  if (count <= 0) {
    Remark("AddFriendlyShip with a count of " + std::to_string(count) +
           " places none; gave INVALID");
    return INVALID;
  }
  if (playerSide_.empty()) {
    // Index 0 of the player's side is the player's ship, even before SetupPlayer.
    Ship& player = playerSide_.emplace_back();
    player.group = SHIP_GROUP_PLAYER;
    player.returned = true;
  }
  return Place(kPlayerSlot, shipId, count, pos, radius, pattern, group);
}

void ReferenceHost::KillShip(int side, int group, int removal) {
  Enter("KillShip");
  (void)removal;
  const int slot = SideSlot(side);
  if (slot < 0) {
    Remark("KillShip for the unknown side " + std::to_string(side) + " removes nothing");
    return;
  }
  if (slot == kPlayerSlot && group == SHIP_GROUP_PLAYER) {
    Remark("KillShip does not remove the player's own ship");
    return;
  }
  for (Ship& ship : SideShips(slot)) {
    if (!ship.alive || !InGroup(ship, group)) continue;
    if (slot == kPlayerSlot && ship.index == 0) continue;
    ship.alive = false;
    ship.goneFrame = frame_;
  }
  Rearm();
}

void ReferenceHost::ShipWarp(int side, int group, int arrival) {
  Enter("ShipWarp");
  (void)side;
  (void)group;
  (void)arrival;
}

void ReferenceHost::ResetPlayerPos(Position pos, Position direction, int flag) {
  Enter("ResetPlayerPos");
  (void)direction;
  (void)flag;
  if (playerSide_.empty()) return;
  Ship& player = playerSide_.front();
  player.from = player.to = pos;
  player.moveFrames = 0;
}

void ReferenceHost::PlayerRecovery() {
  Enter("PlayerRecovery");
  ++recoveries_;
}

void ReferenceHost::SetShipRecoveryCapacity(int side, int group, int capacity) {
  Enter("SetShipRecoveryCapacity");
  const int slot = SideSlot(side);
  if (slot >= 0) GroupOf(slot, group).recoveryCapacity = capacity;
}

// ---------------------------------------------------------------------------------------------
// AI. The behaviours are recorded; ships move only by the move orders.

void ReferenceHost::SetFriendlyAI(int group, int behaviour) {
  Enter("SetFriendlyAI");
  GroupOf(kPlayerSlot, group).ai = behaviour;
}

void ReferenceHost::SetEnemyAI(int group, int behaviour) {
  Enter("SetEnemyAI");
  GroupOf(kEnemySlot, group).ai = behaviour;
  if (scenario_.idleEnemiesHold) Rearm();  // a woken group's ships may fall from now on
}

void ReferenceHost::SetAiAttackMode(int side, int group, int mode) {
  Enter("SetAiAttackMode");
  const int slot = SideSlot(side);
  if (slot >= 0) GroupOf(slot, group).attackMode = mode;
}

void ReferenceHost::SetShipSpeed(int side, int group, double speed) {
  Enter("SetShipSpeed");
  const int slot = SideSlot(side);
  if (slot < 0) return;
  GroupOf(slot, group).speed = speed;
  if (group == SHIP_GROUP_ALL) {
    for (Group& g : groups_) {
      if (g.side == slot) g.speed = speed;
    }
  }
}

void ReferenceHost::SetShipArea(int side, int group, Position pos, double radius1, double radius2,
                                double radius3) {
  Enter("SetShipArea");
  const int slot = SideSlot(side);
  if (slot < 0) return;
  Group& g = GroupOf(slot, group);
  g.hasArea = true;
  g.areaCentre = pos;
  g.areaRadii[0] = radius1;
  g.areaRadii[1] = radius2;
  g.areaRadii[2] = radius3;
}

void ReferenceHost::SetShipMove(int side, int group, Position pos, double radius, int frames) {
  Enter("SetShipMove");
  const int slot = SideSlot(side);
  if (slot >= 0) MoveGroup(slot, group, pos, radius, frames, false);
}

void ReferenceHost::SetShipMoveArea(int side, int group, Position pos, double radius) {
  Enter("SetShipMoveArea");
  const int slot = SideSlot(side);
  if (slot >= 0) MoveGroup(slot, group, pos, radius, 0, true);
}

void ReferenceHost::SetShipAngle(int side, int group, Position direction, double unused) {
  Enter("SetShipAngle");
  (void)side;
  (void)group;
  (void)direction;
  (void)unused;
}

void ReferenceHost::SetLeaderShip(int side, int group, int mode) {
  Enter("SetLeaderShip");
  const int slot = SideSlot(side);
  if (slot >= 0) GroupOf(slot, group).leaderMode = mode;
}

// ---------------------------------------------------------------------------------------------
// Goals.

void ReferenceHost::SetDestoryTarget(int group, int flag) {
  Enter("SetDestoryTarget");
  const auto found = std::find(targetGroups_.begin(), targetGroups_.end(), group);
  if (flag == TRUE && found == targetGroups_.end()) targetGroups_.push_back(group);
  if (flag != TRUE && found != targetGroups_.end()) targetGroups_.erase(found);
  Rearm();
}

void ReferenceHost::SetEscortTarget(int group, int flag) {
  Enter("SetEscortTarget");
  const auto found = std::find(escortGroups_.begin(), escortGroups_.end(), group);
  if (flag == TRUE && found == escortGroups_.end()) escortGroups_.push_back(group);
  if (flag != TRUE && found != escortGroups_.end()) escortGroups_.erase(found);
  Rearm();
}

int ReferenceHost::IsAllTargetDestory() {
  Enter("IsAllTargetDestory");
  for (const Ship& ship : enemies_) {
    if (!ship.alive) continue;
    if (targetGroups_.empty() || IsTarget(ship)) return FALSE;
  }
  return TRUE;
}

void ReferenceHost::ShowDestoryTargetNavi(int unused) {
  Enter("ShowDestoryTargetNavi");
  (void)unused;
}
void ReferenceHost::AddDestoryTargetNavi(int count) {
  Enter("AddDestoryTargetNavi");
  (void)count;
}
void ReferenceHost::HideDestoryTargetNavi() {
  Enter("HideDestoryTargetNavi");
}
void ReferenceHost::ShowEscortTargetNavi(int unused) {
  Enter("ShowEscortTargetNavi");
  (void)unused;
}
void ReferenceHost::HideEscortTargetNavi() {
  Enter("HideEscortTargetNavi");
}

void ReferenceHost::SetLastPhaseTime(int frames) {
  Enter("SetLastPhaseTime");
  clock_.set = true;
  clock_.frozen = false;
  clock_.deadline = frame_ + frames;
}

int ReferenceHost::IsPhaseTimeOver() {
  Enter("IsPhaseTimeOver");
  return clock_.set && ClockRemaining() <= 0 ? TRUE : FALSE;
}

void ReferenceHost::StopLastPhaseTime(int flag) {
  Enter("StopLastPhaseTime");
  if (!clock_.set) return;
  if (flag == TRUE && !clock_.frozen) {
    clock_.remaining = ClockRemaining();
    clock_.frozen = true;
  } else if (flag != TRUE && clock_.frozen) {
    clock_.deadline = frame_ + clock_.remaining;
    clock_.frozen = false;
  }
}

void ReferenceHost::EndLastPhaseTime() {
  Enter("EndLastPhaseTime");
  clock_ = {};
}

void ReferenceHost::ShowPhaseScore() {
  Enter("ShowPhaseScore");
}

// Host's choice: a marker in a slot replaces the slot's marker; when the scenario says so, the
// player flies straight to the newest marker, arriving at its centre after the scenario's
// arrival time (counted from the start of play at the earliest).
void ReferenceHost::SetLocateNavi(int slot, Position pos, double radius, std::string_view labelEn,
                                  std::string_view labelJp) {
  Enter("SetLocateNavi");
  (void)labelEn;
  (void)labelJp;
  auto found = std::find_if(navis_.begin(), navis_.end(),
                            [slot](const Navi& navi) { return navi.slot == slot; });
  if (found == navis_.end()) found = navis_.insert(navis_.end(), Navi{});
  *found = Navi{slot, pos, radius};
  if (scenario_.naviArrivalFrames >= 0 && !playerSide_.empty()) {
    Ship& player = playerSide_.front();
    player.from = At(player, frame_);
    player.to = pos;
    player.moveStart = std::max(frame_, PlayStart());
    player.moveFrames = std::max(1L, scenario_.naviArrivalFrames);
  }
}

int ReferenceHost::IsIntoLocateArea(int slot) {
  Enter("IsIntoLocateArea");
  for (const Navi& navi : navis_) {
    if (navi.slot == slot)
      return Distance(PlayerPosition(), navi.centre) <= navi.radius ? TRUE : FALSE;
  }
  return FALSE;
}

// Removes every marker; a player flying to one stops where it is.
void ReferenceHost::RemoveLocateNavi() {
  Enter("RemoveLocateNavi");
  navis_.clear();
  if (!playerSide_.empty()) {
    Ship& player = playerSide_.front();
    player.from = player.to = At(player, frame_);
    player.moveFrames = 0;
  }
}

void ReferenceHost::SetFrontLine(Position pos, double radius) {
  Enter("SetFrontLine");
  frontLineCentre_ = pos;
  frontLineRadius_ = radius;
}

void ReferenceHost::SetPlayAreaBox(double width, double height, double depth) {
  Enter("SetPlayAreaBox");
  playArea_[0] = width;
  playArea_[1] = height;
  playArea_[2] = depth;
}

// ---------------------------------------------------------------------------------------------
// Player.

void ReferenceHost::SetPlayerControllMode(int control, int camera) {
  Enter("SetPlayerControllMode");
  control_ = control;
  camera_ = camera;
}

void ReferenceHost::SetPlayerNoPoermission(int control, int flag) {
  Enter("SetPlayerNoPoermission");
  if (control < 0 || control >= 32) return;
  const std::uint32_t bit = 1u << control;
  withheldControls_ = flag == TRUE ? (withheldControls_ | bit) : (withheldControls_ & ~bit);
}

void ReferenceHost::SetEventCameraPos(Position pos, int frames) {
  Enter("SetEventCameraPos");
  (void)pos;
  (void)frames;
}

void ReferenceHost::SetEventCameraLookAtShip(int side, int index, int frames) {
  Enter("SetEventCameraLookAtShip");
  (void)frames;
  const int slot = SideSlot(side);
  if (slot < 0) return;
  const std::vector<Ship>& ships = SideShips(slot);
  if (index < 0 || index >= static_cast<int>(ships.size()) || !ships[index].returned) {
    Remark("SetEventCameraLookAtShip looks at index " + std::to_string(index) +
           ", which the host never returned for " + SideName(slot));
  }
}

// ---------------------------------------------------------------------------------------------
// Screen and sound: shown by the engine; the reference host keeps the music only.

void ReferenceHost::ShowMessage(int place, std::string_view textEn, std::string_view textJp) {
  Enter("ShowMessage");
  (void)place;
  (void)textEn;
  (void)textJp;
}
void ReferenceHost::ShowMessageType(int place, int message) {
  Enter("ShowMessageType");
  (void)place;
  (void)message;
}
void ReferenceHost::ShowTerop(int caption, int number) {
  Enter("ShowTerop");
  (void)caption;
  (void)number;
}
void ReferenceHost::ShowTeropMsg(std::string_view textEn, std::string_view textJp) {
  Enter("ShowTeropMsg");
  (void)textEn;
  (void)textJp;
}
void ReferenceHost::ShowImageTerop(int slot, std::string_view image1, std::string_view image2,
                                   double x, double y, double w, double h, int appearance,
                                   int effect, int frames) {
  Enter("ShowImageTerop");
  (void)slot;
  (void)image1;
  (void)image2;
  (void)x;
  (void)y;
  (void)w;
  (void)h;
  (void)appearance;
  (void)effect;
  (void)frames;
}
void ReferenceHost::HideImageTerop(int slot) {
  Enter("HideImageTerop");
  (void)slot;
}
void ReferenceHost::ShowScreenImage(std::string_view image1, std::string_view image2, double w,
                                    double h, int frames) {
  Enter("ShowScreenImage");
  (void)image1;
  (void)image2;
  (void)w;
  (void)h;
  (void)frames;
}
void ReferenceHost::ScreenFade(int mode) {
  Enter("ScreenFade");
  (void)mode;
}
void ReferenceHost::PlayBGM(int piece, int loop) {
  Enter("PlayBGM");
  (void)loop;
  bgm_ = piece;
}
void ReferenceHost::StopBGM() {
  Enter("StopBGM");
  bgm_ = INVALID;
}
void ReferenceHost::AddGameObject(int layer, int count, Position pos, double radius, int placement,
                                  int object) {
  Enter("AddGameObject");
  (void)layer;
  (void)pos;
  (void)radius;
  (void)placement;
  (void)object;
  gameObjects_ += std::max(0, count);
}
void ReferenceHost::DebugPrint(std::string_view text) {
  Enter("DebugPrint");
  (void)text;
}

}  // namespace sortie
