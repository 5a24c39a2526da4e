// The battle of the reference host: a small deterministic model in steps of kBattleStep frames.
//
// Every ship takes its durability, volley, interval, firing distance, firing arc, speed and turn
// from its record (its volley from its beam batteries); enemy ships' durability and volleys are
// scaled by the play's difficulty and the header's attack factor. A ship whose group has an AI
// behaviour (or was attacked while it had none, or is an enemy ordered to attack on a scripted
// move, which it breaks off to fight) looks for a foe, moves by its behaviour, turns
// its bow to the foe and fires at it while it lies within its firing distance and arc, at the
// rate of its attack mode. The player's fleet with no orders follows the
// player's ship. The player's ship follows the scripted moves while its control is not the
// player's and is flown by the scenario's player model otherwise, with what the mission has
// unlocked; when its durability runs out the host ends the play as failed. The model's own
// constants are one calibration, kModel. Only + - * / and sqrt decide anything, so that every
// platform plays the same.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "sim/host_shared.h"
#include "sim/reference_host.h"

namespace sortie {

using namespace host_detail;

namespace {

// A ship without an area looks this far for a foe.
constexpr double kSight = 5000.0;
// An attacking enemy finds the player's ship this far away, in its area or not; one ordered to
// attack hard, this far.
constexpr double kHuntSight = 12000.0;
constexpr double kHardHuntSight = 20000.0;
// A computer-flown ship looks for a better foe every two seconds while it has one, every second
// while it has none; the player twice a second; each at once when its foe is gone. They look
// among the positions of the last roll call, taken twice a second.
constexpr long kRetargetFrames = 120;
constexpr long kSearchFrames = 60;
constexpr long kPlayerRetargetFrames = 30;
constexpr long kContactFrames = 30;
// Record units (the calibration table of docs/designer-guide.md): atkInterval and
// atkIntervalMax in tenths of a second; strikingDistance, the firing distance, in tens of world
// units; attackRange, the firing arc, in degrees across (a ship fires at what lies within half
// of it either side of its bow); speed in twentieths of a world unit per frame (a record's 100
// is the host's default 5 per frame); mobilityYaw and mobilityPich, the turn, in degrees per
// second (the two averaged).
constexpr long kFramesPerInterval = 6;
constexpr double kUnitsPerDistance = 10.0;
constexpr double kSpeedPerRecordSpeed = 1.0 / 20.0;
constexpr double kTurnPerMobility = 1.0;
// Ships hold this share of their range from the foe they close in on.
constexpr double kCloseIn = 0.8;
// The player's fleet, while it has no orders, keeps this far about its flagship (a loose
// escort: each ship at its place of the fleet's spread, scaled) and fights what comes in range.
constexpr double kEscortSpread = 600.0;
constexpr double kEscortSlack = 150.0;
constexpr long kEscortLegFrames = 48;
constexpr double kEscortCatchUp = 1.25;

// The engine's own ships, which have no record here: the player's flagship and the ships of
// the player's fleet; and a ship whose kind has no record.
struct Profile {
  double hull, shot;  // durability; damage of one volley that hits
  long interval;      // frames between volleys
  double range, cruise;
  double arc, turn;  // degrees across its firing arc; degrees per second it turns
};

// The model's own constants, chosen together in one place. The calibration that chose them
// (docs/designer-guide.md, "Calibration of the battle"): the competent player at each
// campaign mission's own level clears using between a quarter and nine tenths of the mission's
// tightest phase clock. Nothing else in the model is tuned.
struct Calibration {
  Profile player;  // the player's flagship
  Profile fleet;   // a ship of the player's fleet
  Profile unknown;
  // Of the player's main shots, this share hits; of a player still being taught (a mission that
  // has shown a lesson), this share of that.
  double playerHitShare;
  double learnerAim;
  // The torpedo, while the mission has unlocked it, adds this share of the main shot's damage
  // (a player fires it as it charges).
  double specialShare;
  // The burst, while unlocked, speeds the player's ship by this factor on its way to a foe
  // farther than twice its range.
  double burstSpeed;
  // The lock-on beam, while unlocked, strikes every this many frames each enemy within reach of
  // the player's foe (up to a number of them, the foe first) with a share of a main shot: this
  // share while the clock leaves time to spare, ...
  long lockOnFrames;
  double lockOnReach;
  int lockOnShips;
  double lockOnShare;
  // ... and up to this share as the clock presses: the player holds each lock for a full charge
  // once the destroy targets' durability left would take its main shot alone more than
  // `pressEasy` times the clock left, fully at `pressHard` times (in between, in proportion).
  double lockOnPressedShare;
  double pressEasy;
  double pressHard;
  // A lone foe is worth the lock-on beam while it has more durability than this many of them.
  double lockOnWorth;
  // On a lone foe the beam's locks fall on one ship: it strikes with this share of the damage.
  double lockOnLoneShare;
  // Of a computer-flown ship's volley (its record's firepower from every beam battery, by the
  // battery's fire rate), this share hits.
  double volleyHitShare;
  // The enemy's ships hit, of that, this share of a ship that holds its course or its place
  // (escorted ships, ships on a move, standing ships), ...
  double enemySteadyShare;
  // ... this share of a ship that manoeuvres (the player's ship while the player flies it,
  // ships with area AI), ...
  double enemyDodgeShare;
  // ... and this share of a ship that cannot move at all (its record's speed is 0: a fortress).
  double enemyFixedShare;
  // ... and of the player's ship (the one the enemy aims at most), this share while the player
  // flies it and this share while it holds its course.
  double enemyFlagshipDodgeShare;
  double enemyFlagshipShare;
  // Of the enemies that fire at the player's ship, as many as this hit it at their share; a
  // larger crowd shares that.
  double flagshipShooters;
  // An enemy looking for a foe counts the player's ship this much nearer than it is; one ordered
  // to attack hard, this much.
  double flagshipNearer;
  double flagshipHardNearer;
  // Of an enemy ship's volley, this share misses a foe at its firing distance (less
  // nearer), and this share one at the edge of its firing arc (less nearer its bow).
  double rangeFalloff;
  double arcFalloff;
  // Enemy durability and damage grow by this share for each step of difficulty; the player's
  // ship's and fleet's by this share for each level the player stands above the mission's own.
  double difficultyStep;
  double levelStep;
  // With no enemy fighting, the competent player waits this long for orders before it goes
  // for the enemies that stand idle and are no destroy target.
  long patienceFrames;
};

constexpr Calibration kModel = {
    .player = {12000.0, 600.0, 30, 1000.0, 16.0, 100.0, 180.0},
    .fleet = {2000.0, 3.0, 60, 1000.0, 6.0, 100.0, 100.0},
    .unknown = {1000.0, 50.0, 60, 1000.0, 5.0, 100.0, 100.0},
    .playerHitShare = 0.048,
    .learnerAim = 0.5,
    .specialShare = 0.3,
    .burstSpeed = 2.0,
    .lockOnFrames = 240,
    .lockOnReach = 1600.0,
    .lockOnShips = 6,
    .lockOnShare = 8.5,
    .lockOnPressedShare = 32.0,
    .pressEasy = 1.0,
    .pressHard = 4.0,
    .lockOnWorth = 2.0,
    .lockOnLoneShare = 0.3,
    .volleyHitShare = 0.25,
    .enemySteadyShare = 0.054,
    .enemyDodgeShare = 0.026,
    .enemyFixedShare = 0.09,
    .enemyFlagshipDodgeShare = 0.083,
    .enemyFlagshipShare = 0.33,
    .flagshipShooters = 3.0,
    .flagshipNearer = 0.5,
    .flagshipHardNearer = 0.1,
    .rangeFalloff = 0.5,
    .arcFalloff = 0.5,
    .difficultyStep = 0.25,
    .levelStep = 0.15,
    .patienceFrames = 1800,
};

// A ship whose bow is this close to its foe's bearing (the squared cosine) does not turn.
constexpr double kOnBearing = 0.9999999;

// A learner tries a weapon that a lesson has just released for this long.
constexpr long kLearnerTryFrames = 20 * 60;

// In the tutorial the player's ship keeps this share of its durability whatever hits it.
constexpr double kTutorialFloor = 0.25;

// Supply ships restore their record's recoveryRate, in hundredths of the full durability, to
// the most damaged ship of their side within reach, once every few seconds.
constexpr double kRecoveryReach = 2000.0;
constexpr long kRecoveryFrames = 300;

// A record's volley: its firepower from every beam battery (torpedo launch points aside), by
// each battery's fire rate; one battery when the record names none.
double Volley(const ShipDefinition& r) {
  double rate = 0;
  for (const auto& [index, battery] : Batteries(r)) {
    (void)index;
    if (battery.interval == SP_TORPEDO) continue;
    rate += std::max(0.0, battery.fireRate);
  }
  if (rate <= 0) rate = 1.0;
  return std::max(0, r.firepower) * rate;
}

double Squared(Position a, Position b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z);
}

bool Roams(int ai) {
  // Area AI (both sides' value 0) and a group that fights back with no AI of its own go after
  // their foe; the others hold where their moves took them and fire at what comes in range.
  return ai == ENEMY_AI_AREA || ai == INVALID;
}

long IntervalFor(long interval, int mode) {
  if (mode == ATTACK_MODE_LOW) return interval * 2;
  if (mode == ATTACK_MODE_HIGH) return std::max(1L, interval * 2 / 3);
  return interval;
}

}  // namespace

void ReferenceHost::Equip(Ship& ship) {
  Profile p = kModel.unknown;
  if (ship.record != nullptr) {
    const ShipDefinition& r = *ship.record;
    const int interval =
        r.atkInterval.value_or(r.atkIntervalMax.value_or(kShipDefaults.atkInterval));
    const int yaw = r.mobilityYaw.value_or(kShipDefaults.mobility);
    const int pitch = r.mobilityPich.value_or(kShipDefaults.mobility);
    p = {static_cast<double>(std::max(1, r.shield)),
         Volley(r) * kModel.volleyHitShare,
         std::max(1, interval) * kFramesPerInterval,
         std::max(1, r.strikingDistance) * kUnitsPerDistance,
         std::max(0, r.speed) * kSpeedPerRecordSpeed,
         static_cast<double>(std::max(1, r.attackRange)),
         std::max(0, yaw + pitch) * 0.5 * kTurnPerMobility};
  } else if (ship.side == kPlayerSlot && ship.index == 0) {
    p = kModel.player;
  } else if (ship.side == kPlayerSlot && ship.group == SHIP_GROUP_PLAYER_FLEET) {
    p = kModel.fleet;
  }
  if (ship.side == kEnemySlot) {
    const double scale = 1.0 + kModel.difficultyStep * difficulty_;
    p.hull *= scale;
    p.shot *= scale * attackRate_;
  } else if (ship.record == nullptr) {
    // The player's own ship and fleet, the engine's, grow with the player's level.
    const double scale = 1.0 + kModel.levelStep * playerGrowth_;
    p.hull *= scale;
    p.shot *= scale;
  }
  ship.hull = ship.maxHull = p.hull;
  ship.shot = p.shot;
  ship.interval = p.interval;
  ship.range = p.range;
  ship.cruise = p.cruise;
  // The arc's half and a step's turn, as cosines and sines from arithmetic alone.
  ship.arcCos = p.arc >= 360.0 ? -1.0 : UnitCircle(p.arc / 720.0).c;
  const double turn = std::min(180.0, p.turn * static_cast<double>(kBattleStep) / 60.0);
  const CosSin t = UnitCircle(turn / 360.0);
  ship.turnCos = t.c;
  ship.turnSin = t.s;
  // Host's choice: a ship is placed with its bow towards the other side: an enemy's towards
  // the player's ship, the player's side's ahead (negative z), as the missions face them, until
  // it turns or the mission turns it (SetShipAngle).
  ship.heading = {0, 0, -1};
  if (ship.side == kEnemySlot && !playerSide_.empty()) {
    const Position d = Add(At(playerSide_.front(), frame_), Scale(At(ship, frame_), -1.0));
    const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    ship.heading = length > 0 ? Scale(d, 1.0 / length) : Position{0, 0, 1};
  }
  ship.nextShot = frame_;
  ship.foe = -1;
  ship.retarget = frame_;
}

void ReferenceHost::Turn(Ship& ship, Position toward) const {
  const Position d = Add(toward, Scale(At(ship, frame_), -1.0));
  const double squared = d.x * d.x + d.y * d.y + d.z * d.z;
  if (squared <= 0) return;
  const Position h = ship.heading;
  const double along = h.x * d.x + h.y * d.y + h.z * d.z;
  // Already on its bearing (within a few hundredths of a degree): nothing to turn, no root.
  if (along > 0 && along * along >= kOnBearing * squared && ship.laid) return;
  const double length = std::sqrt(squared);
  const Position want = Scale(d, 1.0 / length);
  const double c = along / length;
  if (ship.turnSin <= 0) {
    // Host's choice: a ship that cannot turn (a fortress) is laid once, towards the first foe
    // it fights, and holds that bearing after.
    if (!ship.laid) ship.heading = want;
    ship.laid = true;
    return;
  }
  ship.laid = true;
  if (c >= ship.turnCos) {
    ship.heading = want;
    return;
  }
  // The way round: the part of `want` square to the bow (any square way when it lies astern).
  Position u = Add(want, Scale(h, -c));
  double across = std::sqrt(u.x * u.x + u.y * u.y + u.z * u.z);
  if (across <= 1e-9) {
    u = std::abs(h.y) < 0.9 ? Position{-h.z, 0, h.x} : Position{0, h.z, -h.y};
    across = std::sqrt(u.x * u.x + u.y * u.y + u.z * u.z);
  }
  const Position turned = Add(Scale(h, ship.turnCos), Scale(u, ship.turnSin / across));
  const double norm = std::sqrt(turned.x * turned.x + turned.y * turned.y + turned.z * turned.z);
  ship.heading = Scale(turned, 1.0 / norm);
}

bool ReferenceHost::InArc(const Ship& ship, Position at) const {
  if (ship.arcCos <= -1.0) return true;
  const Position d = Add(at, Scale(At(ship, frame_), -1.0));
  const double squared = d.x * d.x + d.y * d.y + d.z * d.z;
  if (squared <= 0) return true;
  const Position h = ship.heading;
  const double along = h.x * d.x + h.y * d.y + h.z * d.z;
  // along >= arcCos * |d|, in squares where the signs allow (no root).
  if (ship.arcCos >= 0) return along >= 0 && along * along >= ship.arcCos * ship.arcCos * squared;
  return along >= 0 || along * along <= ship.arcCos * ship.arcCos * squared;
}

// An enemy ship's aim: of its volley, a share falls off with the distance to its foe
// (at its firing distance half of it misses) and with the bearing off its bow (at the edge of
// its arc half of it misses).
double ReferenceHost::Aim(const Ship& ship, const Ship& foe) const {
  const Position d = Add(At(foe, frame_), Scale(At(ship, frame_), -1.0));
  const double distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  if (distance <= 0) return 1.0;
  const double near = 1.0 - kModel.rangeFalloff * std::min(1.0, distance / ship.range);
  if (ship.arcCos <= -1.0) return near;
  const Position h = ship.heading;
  const double c = (h.x * d.x + h.y * d.y + h.z * d.z) / distance;
  const double off = std::clamp((1.0 - c) / (1.0 - ship.arcCos), 0.0, 1.0);
  return near * (1.0 - kModel.arcFalloff * off);
}

bool ReferenceHost::CanHit(const Ship& ship, const Ship& foe) const {
  const Position at = At(foe, frame_);
  return Squared(At(ship, frame_), at) <= ship.range * ship.range && InArc(ship, at);
}

bool ReferenceHost::Moving(const Ship& ship) const {
  return !ship.steered && ship.moveFrames > 0 && frame_ < ship.moveStart + ship.moveFrames;
}

double ReferenceHost::ShipSpeed(const Ship& ship) const {
  if (ship.groupSlot >= 0) {
    const Group& g = groups_[static_cast<std::size_t>(ship.groupSlot)];
    if (g.speedSet) return g.speed;
  }
  return ship.cruise;
}

bool ReferenceHost::Fights(const Ship& ship) const {
  if (ship.groupSlot < 0) return false;
  const Group& g = groups_[static_cast<std::size_t>(ship.groupSlot)];
  return g.ai != INVALID || g.engaged || AttacksOnCourse(ship);
}

bool ReferenceHost::AttacksOnCourse(const Ship& ship) const {
  if (ship.side != kEnemySlot || ship.groupSlot < 0) return false;
  const Group& g = groups_[static_cast<std::size_t>(ship.groupSlot)];
  return g.attackMode != INVALID && g.attackMode != ATTACK_MODE_NONE &&
         (ship.offCourse || Moving(ship));
}

ReferenceHost::Ship* ReferenceHost::FoeOf(const Ship& ship) {
  if (ship.foe < 0) return nullptr;
  std::vector<Ship>& other = SideShips(ship.side == kPlayerSlot ? kEnemySlot : kPlayerSlot);
  if (ship.foe >= static_cast<int>(other.size())) return nullptr;
  Ship& foe = other[static_cast<std::size_t>(ship.foe)];
  return foe.alive ? &foe : nullptr;
}

int ReferenceHost::LivingEscortGroups() const {
  return escortGroups_.empty() ? 0 : LivingEscorts();
}

// Host's choice: enemy ships go for the escorted ships first, the nearest of them, wherever
// they are (a ship that holds its place only when in range); otherwise, as friendly ships do,
// for the nearest ship of the other side within reach: inside their area and its range when
// they have an area, within sight otherwise, within range when they hold their place. Friendly
// ships fight only enemies that fight.
int ReferenceHost::ChooseFoe(const Ship& ship) const {
  const Group& g = groups_[static_cast<std::size_t>(ship.groupSlot)];
  const bool roams = Roams(g.ai);
  const Position here = At(ship, frame_);
  const bool enemy = ship.side == kEnemySlot;
  const std::vector<Ship>& other = SideShips(enemy ? kPlayerSlot : kEnemySlot);
  const bool forEscorts = enemy && escortsLiving_ > 0;
  const double areaReach = g.hasArea ? std::max(g.areaRadii[0], g.areaRadii[2]) + ship.range : 0;
  const bool attacks = g.attackMode != ATTACK_MODE_NONE;
  const bool hard = g.attackMode == ATTACK_MODE_HIGH;
  const double nearer = hard ? kModel.flagshipHardNearer : kModel.flagshipNearer;
  // An enemy that goes for the escorted ships stays with its prey until it falls.
  if (forEscorts && ship.foe >= 0 && ship.foe < static_cast<int>(other.size())) {
    const Ship& prey = other[static_cast<std::size_t>(ship.foe)];
    if (prey.alive && IsEscort(prey)) return ship.foe;
  }
  int best = -1;
  double bestDistance = 0;
  for (const Contact& c :
       forEscorts ? escortContacts_ : contacts_[enemy ? kPlayerSlot : kEnemySlot]) {
    if (!enemy && !c.fights) continue;
    if (!other[static_cast<std::size_t>(c.index)].alive) continue;  // fell in this step
    double d = Squared(here, c.pos);
    if (!roams) {
      if (d > ship.range * ship.range) continue;
    } else if (!forEscorts) {
      // An attacking enemy also goes for the player's ship far beyond its area: the player
      // cannot stand off the fight it was sent to.
      const double hunt = hard ? kHardHuntSight : kHuntSight;
      const bool hunted = enemy && c.index == 0 && attacks && d <= hunt * hunt;
      if (hunted) {
        // found wherever it is
      } else if (g.hasArea) {
        if (Squared(g.areaCentre, c.pos) > areaReach * areaReach) continue;
      } else if (d > kSight * kSight) {
        continue;
      }
    }
    // Of the escorted ships within its range, the most damaged first: it finishes what the
    // supply ships would mend.
    if (forEscorts && d <= ship.range * ship.range) {
      const Ship& prey = other[static_cast<std::size_t>(c.index)];
      d = prey.hull - prey.maxHull - 1.0;
    }
    // The enemy aims at the player's ship before the ships about it.
    if (enemy && c.index == 0) d *= nearer * nearer;
    if (best < 0 || d < bestDistance) {
      best = c.index;
      bestDistance = d;
    }
  }
  return best;
}

// The competent player fights, nearest first: the destroy targets, awake or idle (those nearest
// an escorted ship first, when there are escorts), and enemies that threaten an escorted ship;
// then any enemy that fights. Other enemies that stand idle it leaves until it has had nothing
// to fight for a while: then, with no target group set, every enemy. It stays with its foe
// until the foe falls or one of a higher rank turns up.
bool ReferenceHost::Threatens(const Ship& enemy) const {
  if (enemy.foe < 0 || escortsLiving_ <= 0) return false;
  const Ship& prey = playerSide_[static_cast<std::size_t>(enemy.foe)];
  return prey.alive && IsEscort(prey) &&
         Squared(At(prey, frame_), At(enemy, frame_)) <= enemy.range * enemy.range;
}

int ReferenceHost::ChoosePlayerFoe(const Ship& player) const {
  const Position here = At(player, frame_);
  const bool patient = frame_ - playerIdleSince_ < kModel.patienceFrames;
  int best = -1;
  int bestRank = 0;
  double bestDistance = 0;
  for (const Contact& c : contacts_[kEnemySlot]) {
    const Ship& enemy = enemies_[static_cast<std::size_t>(c.index)];
    if (!enemy.alive) continue;
    const bool target = c.target;
    const bool fights = c.fights;
    int rank = 0;  // lower is first
    // An enemy in range of the escorted ship it goes for is fought as a target.
    const bool threat = fights && !target && Threatens(enemy);
    if (target || threat) {
      rank = 0;
    } else if (fights) {
      rank = 1;
    } else if (!patient && targetGroups_.empty()) {
      rank = 2;
    } else {
      continue;
    }
    double d = Squared(here, c.pos);
    if ((target || threat) && escortsLiving_ > 0) {
      double nearestEscort = -1;
      for (const Contact& escort : escortContacts_) {
        if (!playerSide_[static_cast<std::size_t>(escort.index)].alive) continue;
        const double e = Squared(escort.pos, c.pos);
        if (nearestEscort < 0 || e < nearestEscort) nearestEscort = e;
      }
      if (nearestEscort >= 0) d = nearestEscort;
    }
    if (enemy.index == player.foe) d = -1;  // it keeps its foe while no rank is before it
    if (best < 0 || rank < bestRank || (rank == bestRank && d < bestDistance)) {
      best = enemy.index;
      bestRank = rank;
      bestDistance = d;
    }
  }
  return best;
}

// Moves a ship that is on no scripted move towards `goal` for one step (or `frames`) at
// `speed`, stopping `stop` short of it: a linear move over those frames, so that positions
// between steps lie on the way.
void ReferenceHost::Steer(Ship& ship, Position goal, double speed, double stop, long frames) {
  const Position here = At(ship, frame_);
  const double squared = Squared(here, goal);
  if (squared <= stop * stop || speed <= 0 || squared <= 0) {
    if (ship.moveFrames != 0) {
      ship.from = ship.to = here;
      ship.moveFrames = 0;
      ship.steered = false;
    }
    return;
  }
  const double d = std::sqrt(squared);
  const double step = std::min(d - stop, speed * static_cast<double>(frames));
  ship.from = here;
  ship.to = Add(here, Scale(Add(goal, Scale(here, -1.0)), step / d));
  ship.moveStart = frame_;
  ship.moveFrames = frames;
  ship.steered = true;
}

void ReferenceHost::Fire(Ship& ship, Ship& foe, int mode, bool harmless) {
  // Shots keep their cadence between the steps: the next is due an interval after this one was.
  ship.nextShot =
      std::max(ship.nextShot, frame_ - kBattleStep + 1) + IntervalFor(ship.interval, mode);
  Group& foeGroup = groups_[static_cast<std::size_t>(foe.groupSlot)];
  // Attacked first, a group with no orders fights back; the player's fleet keeps following.
  if (harmless) {
    if (foeGroup.ai == INVALID && !FollowsFlagship(foe)) foeGroup.engaged = true;
    return;
  }
  const bool player = ship.side == kPlayerSlot && ship.index == 0;
  double damage = ship.shot;
  if (player) damage *= PlayerAim() * PlayerWeaponShare();
  if (ship.side == kEnemySlot) {
    const bool flagship = foe.side == kPlayerSlot && foe.index == 0;
    const bool dodges = flagship ? scenario_.player != PlayerModel::Idle
                                 : Roams(foeGroup.ai) && foeGroup.ai != INVALID && !Moving(foe);
    const bool fixed = !flagship && foe.cruise <= 0;
    // Of a crowd that fires at the player's ship only so many find it at once.
    const double crowd = flagship && onFlagship_ > kModel.flagshipShooters
                             ? kModel.flagshipShooters / onFlagship_
                             : 1.0;
    damage *= Aim(ship, foe);
    damage *= flagship
                  ? crowd * (dodges ? kModel.enemyFlagshipDodgeShare : kModel.enemyFlagshipShare)
              : fixed  ? kModel.enemyFixedShare
              : dodges ? kModel.enemyDodgeShare
                       : kModel.enemySteadyShare;
  }
  Strike(ship, foe, damage);
}

void ReferenceHost::Destroy(Ship& ship) {
  ship.alive = false;
  ship.destroyed = true;
  ship.goneFrame = frame_;
  ship.hull = 0;
  Rearm();
}

void ReferenceHost::StepBattle() {
  if (frame_ < PlayStart()) return;  // nobody fights before play starts
  // Who is where, twice a second: what the ships look for their foes among.
  if (frame_ >= contactsDue_) {
    contactsDue_ = frame_ + kContactFrames;
    escortContacts_.clear();
    for (int slot : {kPlayerSlot, kEnemySlot}) {
      std::vector<Contact>& contacts = contacts_[slot];
      contacts.clear();
      for (const Ship& ship : SideShips(slot)) {
        if (!ship.alive) continue;
        const Contact c{ship.index, At(ship, frame_), Fights(ship), IsTarget(ship)};
        contacts.push_back(c);
        if (IsEscort(ship)) escortContacts_.push_back(c);
      }
    }
  }
  onFlagship_ = 0;
  for (const Ship& ship : enemies_) {
    if (ship.alive && ship.foe == 0) ++onFlagship_;
  }
  if (!playerSide_.empty() && playerSide_.front().alive) StepPlayer(playerSide_.front());
  // The fleet keeps about its flagship, a spread ahead of it towards the flagship's foe: its
  // guns reach what the flagship fights.
  Position flagship = PlayerPosition();
  if (!playerSide_.empty() && playerSide_.front().alive) {
    if (const Ship* lead = FoeOf(playerSide_.front())) {
      const Position d = Add(At(*lead, frame_), Scale(flagship, -1.0));
      const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
      if (length > 0) {
        flagship = Add(flagship, Scale(d, std::min(length, kEscortSpread) / length));
      }
    }
  }
  // The following fleet keeps about the flagship: with no enemy that fights near the flagship,
  // a ship of it has nothing to do but its legs.
  bool fleetCombat = false;
  const double combatReach = kModel.fleet.range + kEscortSpread + 2.0 * kEscortSlack;
  for (const Contact& c : contacts_[kEnemySlot]) {
    if (c.fights && Squared(c.pos, flagship) <= combatReach * combatReach) {
      fleetCombat = true;
      break;
    }
  }
  for (std::size_t i = 1; i < playerSide_.size(); ++i) {
    Ship& ship = playerSide_[i];
    if (!ship.alive) continue;
    if (FollowsFlagship(ship)) {
      // On its leg, it has something to do only when it may look for a foe or fire.
      const bool onLeg = ship.steered && frame_ < ship.moveStart + ship.moveFrames;
      const bool looks = frame_ >= ship.retarget || (ship.foe >= 0 && FoeOf(ship) == nullptr);
      const bool fires = ship.foe >= 0 && frame_ >= ship.nextShot;
      if (onLeg && (!fleetCombat || (!looks && !fires))) continue;
      StepFleetShip(ship, flagship, fleetCombat);
    } else {
      StepShip(ship);
    }
  }
  for (Ship& ship : enemies_) {
    if (ship.alive) StepShip(ship);
  }
}

void ReferenceHost::StepShip(Ship& ship) {
  if (!Fights(ship)) return;  // stands where its moves took it until attacked or ordered
  Group& g = groups_[static_cast<std::size_t>(ship.groupSlot)];
  if (ship.record != nullptr && ship.record->recoveryRate > 0) Recover(g);
  // A ship looks again when its time comes or its foe is gone (not every step while it has none).
  if (frame_ >= ship.retarget || (ship.foe >= 0 && FoeOf(ship) == nullptr)) {
    ship.foe = ChooseFoe(ship);
    ship.retarget = frame_ + (ship.foe >= 0 ? kRetargetFrames : kSearchFrames);
  }
  Ship* foe = FoeOf(ship);
  // Host's choice: an enemy ordered to attack breaks off its scripted move to fight the foe it
  // found, and takes the move up again, with the frames it had left, once it finds none.
  if (AttacksOnCourse(ship)) {
    if (foe != nullptr && Moving(ship)) {
      ship.offCourse = true;
      ship.course = ship.to;
      ship.courseFrames = ship.moveStart + ship.moveFrames - frame_;
      ship.from = ship.to = At(ship, frame_);
      ship.moveStart = frame_;
      ship.moveFrames = 0;
    } else if (foe == nullptr && ship.offCourse) {
      ship.offCourse = false;
      ship.from = At(ship, frame_);
      ship.to = ship.course;
      ship.moveStart = frame_;
      ship.moveFrames = std::max(1L, ship.courseFrames);
      ship.steered = false;
    }
  }
  if (!Moving(ship) && (Roams(g.ai) || ship.offCourse)) {
    if (foe != nullptr) {
      const Position there = At(*foe, frame_);
      const double stop = ship.range * kCloseIn;
      // Already close enough and still: nothing to steer (the common case in a fight).
      if (ship.moveFrames != 0 || Squared(At(ship, frame_), there) > stop * stop) {
        Steer(ship, there, ShipSpeed(ship), stop);
      }
    } else if (g.hasArea && Squared(At(ship, frame_), g.areaCentre) >
                                std::max(g.areaRadii[0], 1.0) * std::max(g.areaRadii[0], 1.0)) {
      Steer(ship, Add(g.areaCentre, Scale(ship.spread, g.areaRadii[0] * 0.5)), ShipSpeed(ship), 0);
    }
  }
  if (foe == nullptr) return;
  // It turns its bow to its foe, step by step.
  Turn(ship, At(*foe, frame_));
  if (frame_ < ship.nextShot) return;
  const int mode = g.attackMode == INVALID ? ATTACK_MODE_NORMAL : g.attackMode;
  if (mode == ATTACK_MODE_NONE) return;
  const bool playerSide = ship.side == kPlayerSlot;
  if (playerSide && PlayerSideHolds()) return;
  if (!CanHit(ship, *foe)) return;
  Fire(ship, *foe, mode, playerSide && PlayerSideHarmless());
}

bool ReferenceHost::PlayerSideHolds() const {
  switch (scenario_.player) {
    case PlayerModel::Competent:
      return false;
    case PlayerModel::Passive:
      return escortsLiving_ > 0;
    case PlayerModel::Harmless:
    case PlayerModel::Idle:
      return true;
  }
  return true;
}

bool ReferenceHost::PlayerSideHarmless() const {
  return scenario_.player == PlayerModel::Harmless || scenario_.player == PlayerModel::Idle;
}

void ReferenceHost::StepPlayer(Ship& player) {
  flagshipSpeed_ = 0;  // what it flies at this step, when it flies itself
  // While the control is not the player's the scripted moves carry the ship; so does the
  // scenario's own flight to the markers.
  if (control_ != PLAYER_CONTROLL_ENABLE) {
    playerIdleSince_ = frame_;
    return;
  }
  if (scenario_.naviArrivalFrames >= 0 && Moving(player)) return;
  if (scenario_.player == PlayerModel::Idle) return;
  const double speed = ShipSpeed(player);
  if (scenario_.player == PlayerModel::Harmless) {
    if (!navis_.empty()) Steer(player, navis_.back().centre, speed, 0);
    return;
  }
  if (PlayerSideHolds()) return;
  if (frame_ >= player.retarget || (player.foe >= 0 && FoeOf(player) == nullptr)) {
    player.foe = ChoosePlayerFoe(player);
    player.retarget = frame_ + kPlayerRetargetFrames;
  }
  Ship* foe = FoeOf(player);
  if (foe == nullptr) {
    if (!navis_.empty()) {
      Steer(player, navis_.back().centre, speed, 0);
      playerIdleSince_ = frame_;
    }
    return;
  }
  if (Fights(*foe)) playerIdleSince_ = frame_;
  const double far = 2.0 * player.range;
  const bool burst = !Withheld(PLAYER_CONTROLL_NO_PERMISSION_BURST) &&
                     Squared(At(player, frame_), At(*foe, frame_)) > far * far;
  flagshipSpeed_ = burst ? speed * kModel.burstSpeed : speed;
  Steer(player, At(*foe, frame_), flagshipSpeed_, player.range * kCloseIn);
  Turn(player, At(*foe, frame_));
  if (!PlayerMayFire()) return;
  if (!CanHit(player, *foe)) return;
  if (frame_ >= player.nextShot) Fire(player, *foe, ATTACK_MODE_NORMAL, false);
  if (frame_ >= lockOnDue_ && !Withheld(PLAYER_CONTROLL_NO_PERMISSION_LOCKON) &&
      FoeOf(player) != nullptr) {
    LockOn(player, *FoeOf(player));
  }
}

// The lock-on beam: the foe and the enemies within reach of it (the destroy targets first), in
// the order of their indices, each struck once.
void ReferenceHost::LockOn(Ship& player, Ship& foe) {
  // Pressed by the clock, the player spends a fuller charge on its locks.
  const double pressure = ClockPressure(player);
  const double pressed =
      std::clamp((pressure - kModel.pressEasy) / (kModel.pressHard - kModel.pressEasy), 0.0, 1.0);
  const double share =
      kModel.lockOnShare + (kModel.lockOnPressedShare - kModel.lockOnShare) * pressed;
  double damage = player.shot * PlayerAim() * share;
  const Position centre = At(foe, frame_);
  const double reach = kModel.lockOnReach * kModel.lockOnReach;
  int near = 0;
  for (const Ship& enemy : enemies_) {
    if (enemy.alive && &enemy != &foe && Squared(At(enemy, frame_), centre) <= reach) ++near;
  }
  // Kept for a crowd or a foe worth it (one that many main shots would take): for a lesser
  // lone ship the main shot does; it looks again later.
  if (near == 0 && foe.hull < damage * kModel.lockOnWorth) {
    lockOnDue_ = frame_ + kContactFrames;
    return;
  }
  if (near == 0) damage *= kModel.lockOnLoneShare;
  lockOnDue_ = frame_ + kModel.lockOnFrames;
  // Its locks go to the destroy targets and the enemies that fire on an escorted ship first,
  // then to the others.
  int locked = 1;
  for (const bool targets : {true, false}) {
    for (Ship& enemy : enemies_) {
      if (locked >= kModel.lockOnShips) break;
      if (!enemy.alive || &enemy == &foe || (IsTarget(enemy) || Threatens(enemy)) != targets) {
        continue;
      }
      if (Squared(At(enemy, frame_), centre) > reach) continue;
      ++locked;
      Strike(player, enemy, damage);
    }
  }
  Strike(player, foe, damage);
}

void ReferenceHost::Strike(Ship& ship, Ship& foe, double damage) {
  Group& foeGroup = groups_[static_cast<std::size_t>(foe.groupSlot)];
  if (foeGroup.ai == INVALID && !FollowsFlagship(foe)) foeGroup.engaged = true;
  const bool flagship = foe.side == kPlayerSlot && foe.index == 0;
  if (flagship && tutorial_) {
    // The tutorial's floor: damage that would take the player's ship below it is not taken.
    damage = std::max(0.0, std::min(damage, foe.hull - foe.maxHull * kTutorialFloor));
    if (damage <= 0) return;
  }
  foe.hull -= damage;
  ship.damageDealt += damage;
  const bool kill = foe.hull <= 0;
  if (recordBattle_ && (kill || flagship || (ship.side == kPlayerSlot && ship.index == 0))) {
    NoteFire(ship, foe, damage, kill);
  }
  if (!kill) return;
  if (flagship) {
    DestroyPlayer(foe);
    return;
  }
  Destroy(foe);
}

namespace {

std::string ShipName(const ReferenceHost::Ship& ship) {
  if (ship.side == kPlayerSlot && ship.index == 0) return "the player's ship";
  std::string name = ship.side == kPlayerSlot ? "friendly " : "enemy ";
  name += std::to_string(ship.index);
  if (ship.record != nullptr && !ship.record->name.empty()) {
    name += " (" + ship.record->name + ")";
  } else if (ship.group == SHIP_GROUP_PLAYER_FLEET) {
    name += " (the player's fleet)";
  }
  return name;
}

}  // namespace

void ReferenceHost::NoteFire(const Ship& ship, const Ship& foe, double damage, bool kill) {
  char amount[32];
  std::snprintf(amount, sizeof amount, "%.1f", damage);
  std::string text = ShipName(ship) + (kill ? " destroyed " : " hit ") + ShipName(foe);
  text += kill ? " (its last " : " for ";
  text += amount;
  if (kill) text += ')';
  HostNote note{HostNote::Kind::Battle, frame_, calls_, std::move(text)};
  note.fire = {kill, ship.side, ship.index, foe.side, foe.index, damage};
  notes_.push_back(std::move(note));
}

// The player fires only what the mission has unlocked: the main shot while the beam is not
// withheld. After a lesson's image, the player learns: it holds its fire until the mission
// watches a running clock or its targets (the lessons before are the mission's to play out,
// with the enemy in front of the player), but for a while after the mission releases a weapon,
// when the lesson tells it to try that one.
bool ReferenceHost::PlayerMayFire() const {
  if (Withheld(PLAYER_CONTROLL_NO_PERMISSION_BEAM)) return false;
  return !LearnerHolds();
}

double ReferenceHost::PlayerAim() const {
  return kModel.playerHitShare * (lessonShown_ ? kModel.learnerAim : 1.0);
}

bool ReferenceHost::LearnerHolds() const {
  return lessonShown_ && !(clock_.set && fightWatched_) && frame_ >= tryUntil_;
}

void ReferenceHost::NoteWeaponReleased() {
  tryUntil_ = frame_ + kLearnerTryFrames;
}

// How hard the clock presses: the frames the player's main shot alone would take to wear down
// the destroy targets' durability left, over the frames left on the running clock (0 with no
// running clock or no target left).
double ReferenceHost::ClockPressure(const Ship& player) const {
  if (!clock_.set || clock_.frozen || targetGroups_.empty()) return 0;
  double hull = 0;
  for (const Ship& enemy : enemies_) {
    if (enemy.alive && IsTarget(enemy)) hull += enemy.hull;
  }
  const double perFrame =
      player.shot * kModel.playerHitShare / static_cast<double>(player.interval);
  if (hull <= 0 || perFrame <= 0) return 0;
  const long left = ClockRemaining();
  if (left <= 0) return kModel.pressHard;
  return hull / perFrame / static_cast<double>(left);
}

double ReferenceHost::PlayerWeaponShare() const {
  double share = 1.0;
  if (!Withheld(PLAYER_CONTROLL_NO_PERMISSION_TORPEDO)) share += kModel.specialShare;
  return share;
}

// The player's fleet with no orders of its own (no AI behaviour given to it or to the whole
// side, on no scripted move) follows its flagship.
bool ReferenceHost::FollowsFlagship(const Ship& ship) const {
  if (ship.side != kPlayerSlot || ship.group != SHIP_GROUP_PLAYER_FLEET || ship.groupSlot < 0) {
    return false;
  }
  const Group& g = groups_[static_cast<std::size_t>(ship.groupSlot)];
  return g.ai == INVALID && !playerSide_.empty() && playerSide_.front().alive;
}

// Host's choice: when the player's ship is put somewhere else, the fleet that follows it comes
// along and takes its places about it.
void ReferenceHost::BringFleetAlong() {
  if (playerSide_.empty()) return;
  const Position centre = At(playerSide_.front(), frame_);
  for (Ship& ship : playerSide_) {
    if (!ship.alive || !FollowsFlagship(ship)) continue;
    ship.from = ship.to = Add(centre, Scale(ship.spread, kEscortSpread));
    ship.moveFrames = 0;
    ship.steered = false;
  }
}

// A ship of the following fleet keeps its place about the flagship, a loose escort: it steers
// for it in legs of a few steps, and not while it is near enough. It fires at the nearest enemy
// that fights within its range.
void ReferenceHost::StepFleetShip(Ship& ship, Position flagship, bool combat) {
  if (!Moving(ship) && !(ship.steered && frame_ < ship.moveStart + ship.moveFrames)) {
    const Position place = Add(flagship, Scale(ship.spread, kEscortSpread));
    const Position here = At(ship, frame_);
    if (Squared(here, place) <= kEscortSlack * kEscortSlack) {
      // Near enough: it holds there for a leg.
      ship.from = ship.to = here;
      ship.moveStart = frame_;
      ship.moveFrames = kEscortLegFrames;
      ship.steered = true;
    } else {
      // It keeps up with the flagship however fast it goes (its burst too), and catches up.
      Steer(ship, place,
            std::max(ShipSpeed(ship),
                     kEscortCatchUp * std::max(flagshipSpeed_, ShipSpeed(playerSide_.front()))),
            kEscortSlack, kEscortLegFrames);
    }
  }
  if (!combat) {
    ship.foe = -1;  // nothing that fights is near: it looks again once something is
    return;
  }
  if (frame_ >= ship.retarget || (ship.foe >= 0 && FoeOf(ship) == nullptr)) {
    ship.foe = -1;
    double bestDistance = 0;
    const Position here = At(ship, frame_);
    for (const Contact& c : contacts_[kEnemySlot]) {
      if (!c.fights || !enemies_[static_cast<std::size_t>(c.index)].alive) continue;
      const double d = Squared(here, c.pos);
      if (d > ship.range * ship.range) continue;
      if (ship.foe < 0 || d < bestDistance) {
        ship.foe = c.index;
        bestDistance = d;
      }
    }
    ship.retarget = frame_ + (ship.foe >= 0 ? kRetargetFrames : kSearchFrames);
  }
  Ship* foe = FoeOf(ship);
  if (foe != nullptr) Turn(ship, At(*foe, frame_));
  if (frame_ < ship.nextShot) return;
  if (foe == nullptr || PlayerSideHolds()) return;
  if (!CanHit(ship, *foe)) return;
  const Group& g = groups_[static_cast<std::size_t>(ship.groupSlot)];
  const int mode = g.attackMode == INVALID ? ATTACK_MODE_NORMAL : g.attackMode;
  if (mode == ATTACK_MODE_NONE) return;
  Fire(ship, *foe, mode, PlayerSideHarmless());
}

// Host's choice: a supply ship's group restores one ship of its side (the most damaged within
// reach) every few seconds; a recovery capacity, when set, is how many restorations the group
// has left (0: none).
void ReferenceHost::Recover(Group& group) {
  if (frame_ < group.nextRecovery || group.recoveryCapacity == 0) return;
  group.nextRecovery = frame_ + kRecoveryFrames;
  const std::vector<Ship>& ships = SideShips(group.side);
  for (const Ship& supply : ships) {
    if (!supply.alive || supply.groupSlot < 0 ||
        &groups_[static_cast<std::size_t>(supply.groupSlot)] != &group ||
        supply.record == nullptr || supply.record->recoveryRate <= 0) {
      continue;
    }
    Ship* worst = nullptr;
    const Position here = At(supply, frame_);
    for (Ship& ship : SideShips(group.side)) {
      if (!ship.alive || ship.hull >= ship.maxHull) continue;
      if (Squared(here, At(ship, frame_)) > kRecoveryReach * kRecoveryReach) continue;
      if (worst == nullptr || ship.hull / ship.maxHull < worst->hull / worst->maxHull) {
        worst = &ship;
      }
    }
    if (worst == nullptr) continue;
    worst->hull = std::min(worst->maxHull,
                           worst->hull + worst->maxHull * supply.record->recoveryRate / 100.0);
    if (group.recoveryCapacity > 0 && --group.recoveryCapacity == 0) return;
  }
}

// ---------------------------------------------------------------------------------------------
// The battle, for tools.

int ReferenceHost::FiringAt(const Ship& ship) const {
  if (!ship.alive || ship.foe < 0) return -1;
  const std::vector<Ship>& other = SideShips(ship.side == kPlayerSlot ? kEnemySlot : kPlayerSlot);
  if (ship.foe >= static_cast<int>(other.size())) return -1;
  const Ship& foe = other[static_cast<std::size_t>(ship.foe)];
  return foe.alive && CanHit(ship, foe) ? ship.foe : -1;
}

double ReferenceHost::PlayerHullShare() const {
  if (playerSide_.empty() || playerSide_.front().maxHull <= 0) return 1.0;
  return playerSide_.front().hull / playerSide_.front().maxHull;
}

double ReferenceHost::GroupStrength(int side, int group) const {
  const int slot = SideSlot(side);
  if (slot < 0) return 0;
  double hull = 0;
  for (const Ship& ship : SideShips(slot)) {
    if (ship.alive && InGroup(ship, group)) hull += ship.hull;
  }
  return hull;
}

bool ReferenceHost::GroupFights(int side, int group) const {
  const int slot = SideSlot(side);
  for (const Group& g : groups_) {
    if (g.side == slot && g.group == group) return g.ai != INVALID || g.engaged;
  }
  return false;
}

bool ReferenceHost::IsTargetGroup(int group) const {
  for (int g : targetGroups_) {
    if (g == SHIP_GROUP_ALL || g == group) return true;
  }
  return false;
}

}  // namespace sortie
