// Fleet formations and the mission formation sets.
//
// A formation places up to 21 ships around a fleet's reference point: slot k is row k of its
// table, four reals {x, y, z, turn}. x is the sideways offset in formation units, y the
// vertical one, z the offset along the fleet's heading (negative is ahead, where the bows
// point), turn the ship's angle in degrees about the vertical axis, positive turning the bow
// towards negative x. The slots fill a grid of three rows of seven columns:
//
//   slot 0          row C, column x = 0
//   slots 1 to 6    row A, columns x = -20 to 30
//   slots 7 to 13   row B, columns x = -30 to 30
//   slots 14 to 16  row C, columns x = -30 to -10
//   slot 17         row A, column x = -30
//   slots 18 to 20  row C, columns x = 10 to 30
//
// and each formation sets the depths of its three rows. Module Formation/Formation gives the
// tables, module Formation/FormationSet the sets: lists of up to 32 formations, the
// formations first and FORMATION_NONE filling the rest.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/record_fields.h"

namespace sortie {

// The entry that ends a formation set: FORMATION_NONE.
inline constexpr int kFormationNone = -1;
inline constexpr std::size_t kFormationSlots = 21;
inline constexpr std::size_t kFormationSetEntries = 32;

// The 21 slot rows of a formation, slot 0 first, each {x, y, z, turn}.
using FormationTable = std::vector<std::vector<double>>;

// One formation of the formation module: its FORMATION_ identifier and its table.
struct FormationEntry {
  int id = 0;  // FORMATION_ family
  FormationTable table = {};
};

// Module Formation/Formation: every formation, in module order.
struct FormationModule {
  std::vector<FormationEntry> formations = {};
};

// Module Formation/FormationSet: the sets, each a list of FORMATION_ identifiers.
struct FormationSetModule {
  std::vector<int> MISSION_FORMATION_SET_A = {};
  std::vector<int> MISSION_FORMATION_SET_B = {};
  std::vector<int> MISSION_FORMATION_SET_C = {};
  std::vector<int> MISSION_FORMATION_SET_D = {};
  std::vector<int> MISSION_FORMATION_SET_E = {};
  std::vector<int> MISSION_FORMATION_SET_F = {};
  std::vector<int> MISSION_FORMATION_SET_G = {};
  std::vector<int> MISSION_FORMATION_SET_H = {};
  std::vector<int> MISSION_FORMATION_SET_X = {};
  std::vector<int> MISSION_FORMATION_SET_Y = {};
  std::vector<int> MISSION_FORMATION_SET_Z = {};
};

std::span<const RecordField<FormationEntry>> FieldsOf(const FormationEntry*);
std::span<const RecordField<FormationModule>> FieldsOf(const FormationModule*);
std::span<const RecordField<FormationSetModule>> FieldsOf(const FormationSetModule*);

// One slot of a formation, read from its row.
struct FormationSlot {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  double turn = 0.0;
  friend bool operator==(const FormationSlot&, const FormationSlot&) = default;
};
using FormationSlots = std::array<FormationSlot, kFormationSlots>;

// Reads a table's 21 slots. Gives none and says why in `error` when the table does not hold
// 21 rows of four numbers.
std::optional<FormationSlots> ReadFormationTable(const FormationTable& table, std::string& error);

// The table of a formation in the module, or null when the module has none with that id.
const FormationEntry* FindFormation(const FormationModule& module, int formationID);

// A set of the set module by name ("MISSION_FORMATION_SET_A"), with its entries.
struct NamedFormationSet {
  std::string_view name;
  const std::vector<int>* entries = nullptr;
};
// Every set of the module, in module order.
std::array<NamedFormationSet, 11> FormationSets(const FormationSetModule& sets);
// The entries of a set by name, or null for a name that is not a set.
const std::vector<int>* FindFormationSet(const FormationSetModule& sets, std::string_view name);

// Reads a set: its entries in order up to the first FORMATION_NONE (or its end), each
// resolved to its table in `formations`; these are the fleet's choices in that order. Gives
// none and says why in `error` when an entry before the first FORMATION_NONE names no table
// of the module (never a silent gap), or the set holds more than 32 entries.
std::optional<std::vector<const FormationEntry*>> ReadFormationSet(
    std::span<const int> entries, const FormationModule& formations, std::string& error);

// Where a slot puts its ship in the world.
struct SlotPlacement {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  double heading = 0.0;  // degrees; 0 faces negative z, positive turns the bow to negative x
};

// World units per formation unit: neighbouring columns 10 units apart lie 400 world units
// apart, and rows at least 7 units apart 280, room for ships up to 200 long.
inline constexpr double kFormationUnitScale = 40.0;

// The placement of a slot for a fleet whose reference point is (x, y, z) and whose heading
// is `heading` degrees (same sign rule as the turn): the slot's offset is scaled by `scale`
// and turned with the heading, and the ship faces the heading turned by the slot's angle.
SlotPlacement PlaceSlot(const FormationSlot& slot, double x, double y, double z, double heading,
                        double scale = kFormationUnitScale);

// A module of the tree with its record, for tools.
struct FormationModuleEntry {
  std::string_view path;  // "Formation/Formation"
  const FormationModule& (*definition)();
};
struct FormationSetModuleEntry {
  std::string_view path;  // "Formation/FormationSet"
  const FormationSetModule& (*definition)();
};
std::span<const FormationModuleEntry> FormationModules();
std::span<const FormationSetModuleEntry> FormationSetModules();

}  // namespace sortie
