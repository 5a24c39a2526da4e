/*
 * Holds a constant table of bounds for the numeric fields of ship, mission, field and game object
 * records, and answers two questions about a row of it. A caller walks the rows from FieldRanges,
 * matches kind and field itself, then passes the row on: InRange tests a value and RangeText words
 * the bounds for a message. Nothing is stored between calls, so they may come in any order.
 */
#include "host/record_ranges.h"

#include <cstdio>

namespace sortie {

namespace {

// Marks an open side of a row. It is an empty optional and not a huge number, so RangeText can
// word the missing bound and InRange can skip it.
constexpr std::optional<double> kNone = std::nullopt;

// Counts and levels are bounded by what the missions place and play: the player's level runs
// to 99, a formation has 21 slots, a ship's and a chapter's levels are 1 to 4.
constexpr FieldRange kRanges[] = {
    {"ship", "shipLV", 1, 4, "the levels a ship has"},
    {"ship", "shipSubLV", 1, 4, "the levels a ship has"},
    {"ship", "fleetEfficiencyMax", 0, kNone, "a count of ships"},
    {"ship", "gachaRate", 0, kNone, "a draw weight"},
    {"ship", "shield", 1, kNone, "a ship without durability falls to the first shot"},
    {"ship", "firepower", 0, kNone, "damage per shot"},
    {"ship", "atkInterval", 1, kNone, "frames between shots"},
    {"ship", "atkIntervalMax", 1, kNone, "frames between shots"},
    {"ship", "fireCapacity", 0, kNone, "a count of shots"},
    {"ship", "attackRange", 0, 360, "the firing arc, in degrees"},
    {"ship", "strikingDistance", 0, kNone, "a distance"},
    {"ship", "speed", 0, kNone, "a speed"},
    {"ship", "mobilityRoll", 0, kNone, "a turning rate"},
    {"ship", "mobilityPich", 0, kNone, "a turning rate"},
    {"ship", "mobilityYaw", 0, kNone, "a turning rate"},
    {"ship", "mobilitySpeed", 0, kNone, "a turning rate"},
    {"ship", "lockOnAreaSizeRate", 0, kNone, "a factor"},
    {"ship", "lockOnTimeRate", 0, kNone, "a factor"},
    {"ship", "torpedoBulletNumMax", 0, kNone, "a count of torpedoes"},
    {"ship", "burstChargeRate", 0, kNone, "a factor"},
    {"ship", "lockonChargeRate", 0, kNone, "a factor"},
    {"ship", "recoveryRate", 0, kNone, "what a supply ship restores"},
    {"ship", "shotBeamRate", 0, kNone, "how often the AI uses it"},
    {"ship", "lockOnBeamRate", 0, kNone, "how often the AI uses it"},
    {"ship", "torpedoRate", 0, kNone, "how often the AI uses it"},
    {"ship", "burstRate", 0, kNone, "how often the AI uses it"},
    {"ship", "screenOutAttackRate", 0, kNone, "how often the AI uses it"},
    {"ship", "modelRaidus", 0, kNone, "a radius"},
    {"ship", "BatteryPointMax", 0, kNone, "a count of records"},
    {"ship", "lensFlarePointMax", 0, kNone, "a count of records"},
    {"ship", "BurstFlarePointMax", 0, kNone, "a count of records"},
    {"ship", "unlockPoint[]", 0, kNone, "a cost"},
    {"ship", "changeClassSol", 0, kNone, "a cost"},
    {"ship", "unlockMainLV", 0, 99, "a player level, 0 for none"},
    {"ship", "unlockSubLV", 0, 99, "a player level, 0 for none"},
    {"ship", "influencePoints", 0, kNone, "points"},
    {"mission", "missionLv", 0, 4, "the chapter: 1 to 4, 0 for the debug and tutorial missions"},
    {"mission", "missionBonus[]", 0, kNone, "a reward"},
    {"mission", "playerFleetShipNum", 1, 21, "a fleet's formation has 21 slots"},
    {"mission", "showPlayerLv", 1, 99, "a player level"},
    {"mission", "playPlayerLv", 1, 99, "a player level"},
    {"mission", "playClearMissionRank", 0, kNone, "a completion degree"},
    {"mission", "usePlayCost", 0, kNone, "a cost"},
    {"mission", "missionTorpedoMixRate", 0, 1, "the share of torpedoes in the enemy's fire"},
    {"mission", "missionAttackValRate", 0, kNone, "a factor"},
    {"field", "fieldW", 1, kNone, "cells of the grid"},
    {"field", "fieldH", 1, kNone, "cells of the grid"},
    {"field", "fieldSize", 1, kNone, "the edge of a cell"},
    {"game object", "modelRaidus", 0, kNone, "a radius"},
    {"game object", "modelAngleAddRamdomRate", 0, 100, "the spin varies by this percentage"},
};

// Six significant digits without trailing zeros: 360 gives "360" and 0.5 gives "0.5". A bound of a
// million or more would turn to exponent form, 1000000 giving "1e+06".
std::string Number(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

// The span views a constant array of static lifetime, so callers may keep it and the string views
// in its rows.
std::span<const FieldRange> FieldRanges() {
  return kRanges;
}

// The case with both bounds comes first, since the two tests after it look at one bound each and
// would drop the other.
std::string RangeText(const FieldRange& range) {
  if (range.low && range.high) return Number(*range.low) + " to " + Number(*range.high);
  if (range.low) return Number(*range.low) + " or more";
  if (range.high) return "at most " + Number(*range.high);
  return "any number";
}

// Both bounds belong to the range: with 1 to 4, the values 1 and 4 pass and 4.5 fails. An absent
// bound passes. NaN compares false with everything, so it fails wherever a bound is set.
bool InRange(const FieldRange& range, double value) {
  return (!range.low || value >= *range.low) && (!range.high || value <= *range.high);
}

}  // namespace sortie
