// The world of the reference host: ships by side and group, their placement and motion,
// the host's random numbers, and the operations that place, move and order ships.
#include "sim/reference_host.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "sim/host_shared.h"

namespace sortie {

using namespace host_detail;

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
  // A group first addressed after an order to the whole side takes that order's speed, AI
  // behaviour and attack mode.
  if (group != SHIP_GROUP_ALL) {
    for (const Group& all : groups_) {
      if (all.side != slot || all.group != SHIP_GROUP_ALL) continue;
      g.speed = all.speed;
      g.speedSet = all.speedSet;
      g.ai = all.ai;
      g.attackMode = all.attackMode;
    }
  }
  return groups_.back();
}

bool ReferenceHost::InGroup(const Ship& ship, int group) const {
  if (ship.side == kPlayerSlot && ship.index == 0) return group == SHIP_GROUP_PLAYER;
  return group == SHIP_GROUP_ALL || ship.group == group;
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
// Any other value places as FLEET_FORMATION_RANDOM. Angles and the cube root are worked out with
// arithmetic alone (sim/host_shared.h), not the library's functions, so that every platform
// places alike.
Position ReferenceHost::Spread(int pattern, int i, int count) {
  switch (pattern) {
    case FLEET_FORMATION_CIRCLE_Z: {
      const CosSin a = UnitCircle(static_cast<double>(i) / count);
      return {a.c, a.s, 0.0};
    }
    case FLEET_FORMATION_HORIZONTAL_Z2: {
      const int perRow = (count + 1) / 2;
      const int column = i / 2;
      const double x = perRow == 1 ? 0.0 : -1.0 + 2.0 * column / (perRow - 1);
      return {x * 0.9, 0.0, i % 2 == 0 ? -0.25 : 0.25};
    }
    case FLEET_FORMATION_RANDOM_Y: {
      const CosSin a = UnitCircle(Uniform());
      const double r = std::sqrt(Uniform());
      return {r * a.c, (Uniform() * 2.0 - 1.0) * 0.25, r * a.s};
    }
    default: {
      const double z = Uniform() * 2.0 - 1.0;
      const CosSin a = UnitCircle(Uniform());
      const double r = CubeRoot(Uniform());
      const double ring = std::sqrt(std::max(0.0, 1.0 - z * z));
      return {r * ring * a.c, r * ring * a.s, r * z};
    }
  }
}

int ReferenceHost::Place(int slot, int shipId, int count, Position centre, double radius,
                         int pattern, int group) {
  const int groupSlot = static_cast<int>(&GroupOf(slot, group) - groups_.data());
  std::vector<Ship>& ships = SideShips(slot);
  const int first = static_cast<int>(ships.size());
  // Every ship kind a mission places has a record; the player's own fleet (INVALID) is the
  // engine's and has none here.
  const ShipDefinition* record = shipId == INVALID ? nullptr
                                 : shipRecords_    ? shipRecords_(shipId)
                                                   : ShipRecordIn(data_, shipId);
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
    ship.groupSlot = groupSlot;
    ship.spread = Spread(pattern, i, count);
    ship.from = ship.to = Whole(Add(centre, Scale(ship.spread, radius)));
    ship.moveStart = frame_;
    ship.placedFrame = frame_;
    Equip(ship);
  }
  ships[first].returned = true;
  // The battle's lists of who is where hold every ship placed, without growing during play.
  contacts_[slot].reserve(ships.size());
  escortContacts_.reserve(playerSide_.size());
  Rearm();
  return first;
}

void ReferenceHost::MoveGroup(int slot, int group, Position centre, double radius, long frames,
                              bool bySpeed) {
  for (Ship& ship : SideShips(slot)) {
    if (!ship.alive || !InGroup(ship, group)) continue;
    const double speed = ShipSpeed(ship);
    const Position here = At(ship, frame_);
    ship.from = here;
    ship.to = Whole(Add(centre, Scale(ship.spread, radius)));
    ship.moveStart = frame_;
    ship.steered = false;
    ship.offCourse = false;  // a new order replaces a course it broke off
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

// ---------------------------------------------------------------------------------------------
// Ships.

void ReferenceHost::SetupPlayer(Position pos, int control, int arrival) {
  Enter(Operation::SetupPlayer);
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
  player.groupSlot = static_cast<int>(&GroupOf(kPlayerSlot, SHIP_GROUP_PLAYER) - groups_.data());
  Equip(player);
  if (first && fleetShips_ > 0) {
    Place(kPlayerSlot, INVALID, static_cast<int>(fleetShips_), pos, 300.0, FLEET_FORMATION_RANDOM,
          SHIP_GROUP_PLAYER_FLEET);
    playerSide_[1].returned = false;  // the fleet's indices are the host's own
  }
}

int ReferenceHost::AddEnemyShip(int shipId, int count, Position pos, double radius, int pattern,
                                int group, int arrival) {
  Enter(Operation::AddEnemyShip);
  (void)arrival;
  if (count <= 0) {
    Remark("AddEnemyShip with a count of " + std::to_string(count) + " places none; gave INVALID");
    return INVALID;
  }
  return Place(kEnemySlot, shipId, count, pos, radius, pattern, group);
}

int ReferenceHost::AddFriendlyShip(int shipId, int count, Position pos, double radius, int pattern,
                                   int group, int arrival) {
  Enter(Operation::AddFriendlyShip);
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
    player.groupSlot = static_cast<int>(&GroupOf(kPlayerSlot, SHIP_GROUP_PLAYER) - groups_.data());
    Equip(player);
  }
  return Place(kPlayerSlot, shipId, count, pos, radius, pattern, group);
}

void ReferenceHost::KillShip(int side, int group, int removal) {
  Enter(Operation::KillShip);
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
  Enter(Operation::ShipWarp);
  (void)side;
  (void)group;
  (void)arrival;
}

void ReferenceHost::ResetPlayerPos(Position pos, Position direction, int flag) {
  Enter(Operation::ResetPlayerPos);
  (void)direction;
  (void)flag;
  if (playerSide_.empty()) return;
  Ship& player = playerSide_.front();
  player.from = player.to = pos;
  player.moveFrames = 0;
  player.steered = false;
  BringFleetAlong();
}

void ReferenceHost::PlayerRecovery() {
  Enter(Operation::PlayerRecovery);
  // Host's choice: the player's ship is restored to its full durability.
  if (!playerSide_.empty()) playerSide_.front().hull = playerSide_.front().maxHull;
}

void ReferenceHost::SetShipRecoveryCapacity(int side, int group, int capacity) {
  Enter(Operation::SetShipRecoveryCapacity);
  const int slot = SideSlot(side);
  if (slot >= 0) GroupOf(slot, group).recoveryCapacity = capacity;
}

// ---------------------------------------------------------------------------------------------
// AI: the orders that the battle (sim/battle.cpp) follows. An order to SHIP_GROUP_ALL holds for
// every group of the side, those addressed later included, but the player's own ship.

void ReferenceHost::SetFriendlyAI(int group, int behaviour) {
  Enter(Operation::SetFriendlyAI);
  GroupOf(kPlayerSlot, group).ai = behaviour;
  if (group == SHIP_GROUP_ALL) {
    for (Group& g : groups_) {
      if (g.side == kPlayerSlot && g.group != SHIP_GROUP_PLAYER) g.ai = behaviour;
    }
  }
}

void ReferenceHost::SetEnemyAI(int group, int behaviour) {
  Enter(Operation::SetEnemyAI);
  GroupOf(kEnemySlot, group).ai = behaviour;
  if (group == SHIP_GROUP_ALL) {
    for (Group& g : groups_) {
      if (g.side == kEnemySlot) g.ai = behaviour;
    }
  }
  if (scenario_.idleEnemiesHold) Rearm();  // a woken group's ships may fall from now on
}

void ReferenceHost::SetAiAttackMode(int side, int group, int mode) {
  Enter(Operation::SetAiAttackMode);
  const int slot = SideSlot(side);
  if (slot < 0) return;
  GroupOf(slot, group).attackMode = mode;
  if (group == SHIP_GROUP_ALL) {
    for (Group& g : groups_) {
      if (g.side == slot && g.group != SHIP_GROUP_PLAYER) g.attackMode = mode;
    }
  }
}

void ReferenceHost::SetShipSpeed(int side, int group, double speed) {
  Enter(Operation::SetShipSpeed);
  const int slot = SideSlot(side);
  if (slot < 0) return;
  Group& set = GroupOf(slot, group);
  set.speed = speed;
  set.speedSet = true;
  if (group == SHIP_GROUP_ALL) {
    for (Group& g : groups_) {
      if (g.side != slot || g.group == SHIP_GROUP_PLAYER) continue;
      g.speed = speed;
      g.speedSet = true;
    }
  }
}

void ReferenceHost::SetShipArea(int side, int group, Position pos, double radius1, double radius2,
                                double radius3) {
  Enter(Operation::SetShipArea);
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
  Enter(Operation::SetShipMove);
  const int slot = SideSlot(side);
  if (slot >= 0) MoveGroup(slot, group, pos, radius, frames, false);
}

void ReferenceHost::SetShipMoveArea(int side, int group, Position pos, double radius) {
  Enter(Operation::SetShipMoveArea);
  const int slot = SideSlot(side);
  if (slot >= 0) MoveGroup(slot, group, pos, radius, 0, true);
}

void ReferenceHost::SetShipAngle(int side, int group, Position direction, double unused) {
  Enter(Operation::SetShipAngle);
  (void)unused;
  // The ships of the group turn their bows that way at once.
  const int slot = SideSlot(side);
  const double length = Distance(direction, Position{0, 0, 0});
  if (slot < 0 || length <= 0) return;
  for (Ship& ship : SideShips(slot)) {
    if (ship.alive && InGroup(ship, group)) ship.heading = Scale(direction, 1.0 / length);
  }
}

void ReferenceHost::SetLeaderShip(int side, int group, int mode) {
  Enter(Operation::SetLeaderShip);
  const int slot = SideSlot(side);
  if (slot >= 0) GroupOf(slot, group).leaderMode = mode;
}

}  // namespace sortie
