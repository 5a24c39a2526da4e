/*
 * Checks formation data and works out where a formation's slots lie in the world. Slot tables
 * become fixed arrays of slots, sets of ids become lists of formation entries, and PlaceSlot turns
 * one slot into a world position and heading. The lookups return pointers into the modules passed
 * in, so those modules must outlive the results. The readers report a bad row or id through
 * `error` and return nothing.
 */
#include "host/formation.h"

#include "host/unit_circle.h"

namespace sortie {

std::span<const RecordField<FormationEntry>> FieldsOf(const FormationEntry*) {
  static const RecordField<FormationEntry> fields[] = {
      Field<&FormationEntry::id>("id", "Formation"),
      Field<&FormationEntry::table>("table"),
  };
  return fields;
}

std::span<const RecordField<FormationModule>> FieldsOf(const FormationModule*) {
  static const RecordField<FormationModule> fields[] = {
      Field<&FormationModule::formations>("formations"),
  };
  return fields;
}

std::span<const RecordField<FormationSetModule>> FieldsOf(const FormationSetModule*) {
  using S = FormationSetModule;
  // Keep this order the same as that of `members` in FormationSets, which pairs names and lists by
  // index.
  static const RecordField<S> fields[] = {
      Field<&S::MISSION_FORMATION_SET_A>("MISSION_FORMATION_SET_A", "Formation"),
      Field<&S::MISSION_FORMATION_SET_B>("MISSION_FORMATION_SET_B", "Formation"),
      Field<&S::MISSION_FORMATION_SET_C>("MISSION_FORMATION_SET_C", "Formation"),
      Field<&S::MISSION_FORMATION_SET_D>("MISSION_FORMATION_SET_D", "Formation"),
      Field<&S::MISSION_FORMATION_SET_E>("MISSION_FORMATION_SET_E", "Formation"),
      Field<&S::MISSION_FORMATION_SET_F>("MISSION_FORMATION_SET_F", "Formation"),
      Field<&S::MISSION_FORMATION_SET_G>("MISSION_FORMATION_SET_G", "Formation"),
      Field<&S::MISSION_FORMATION_SET_H>("MISSION_FORMATION_SET_H", "Formation"),
      Field<&S::MISSION_FORMATION_SET_X>("MISSION_FORMATION_SET_X", "Formation"),
      Field<&S::MISSION_FORMATION_SET_Y>("MISSION_FORMATION_SET_Y", "Formation"),
      Field<&S::MISSION_FORMATION_SET_Z>("MISSION_FORMATION_SET_Z", "Formation"),
  };
  return fields;
}

std::optional<FormationSlots> ReadFormationTable(const FormationTable& table, std::string& error) {
  if (table.size() != kFormationSlots) {
    error = "the table holds " + std::to_string(table.size()) + " slot rows; a formation has " +
            std::to_string(kFormationSlots);
    return std::nullopt;
  }
  FormationSlots slots{};
  for (std::size_t k = 0; k < kFormationSlots; ++k) {
    const std::vector<double>& row = table[k];
    // Checked before the four reads below. One bad row rejects the whole table, and the message
    // names the first such slot, counted from 0.
    if (row.size() != 4) {
      error = "slot " + std::to_string(k) + " holds " + std::to_string(row.size()) +
              " numbers; a slot row is x, y, z, turn";
      return std::nullopt;
    }
    slots[k] = FormationSlot{row[0], row[1], row[2], row[3]};
  }
  return slots;
}

// If two entries share an id, the first is returned.
const FormationEntry* FindFormation(const FormationModule& module, int formationID) {
  for (const FormationEntry& entry : module.formations) {
    if (entry.id == formationID) return &entry;
  }
  return nullptr;
}

std::array<NamedFormationSet, 11> FormationSets(const FormationSetModule& sets) {
  std::array<NamedFormationSet, 11> named{};
  const auto fields = FieldsOf(static_cast<const FormationSetModule*>(nullptr));
  const std::vector<int>* members[] = {
      &sets.MISSION_FORMATION_SET_A, &sets.MISSION_FORMATION_SET_B, &sets.MISSION_FORMATION_SET_C,
      &sets.MISSION_FORMATION_SET_D, &sets.MISSION_FORMATION_SET_E, &sets.MISSION_FORMATION_SET_F,
      &sets.MISSION_FORMATION_SET_G, &sets.MISSION_FORMATION_SET_H, &sets.MISSION_FORMATION_SET_X,
      &sets.MISSION_FORMATION_SET_Y, &sets.MISSION_FORMATION_SET_Z,
  };
  // Guards the count only; a list in the wrong position would still compile and appear under
  // another set's name.
  static_assert(std::size(members) == std::tuple_size_v<std::array<NamedFormationSet, 11>>);
  for (std::size_t i = 0; i < named.size(); ++i)
    named[i] = NamedFormationSet{fields[i].name, members[i]};
  return named;
}

const std::vector<int>* FindFormationSet(const FormationSetModule& sets, std::string_view name) {
  for (const NamedFormationSet& set : FormationSets(sets)) {
    // The array being walked is a temporary, but `entries` points to a list inside `sets`, so the
    // result stays valid after the loop.
    if (set.name == name) return set.entries;
  }
  return nullptr;
}

std::optional<std::vector<const FormationEntry*>> ReadFormationSet(
    std::span<const int> entries, const FormationModule& formations, std::string& error) {
  // Counts the whole list, including whatever follows a kFormationNone entry.
  if (entries.size() > kFormationSetEntries) {
    error = "the set holds " + std::to_string(entries.size()) + " entries; a set holds at most " +
            std::to_string(kFormationSetEntries);
    return std::nullopt;
  }
  std::vector<const FormationEntry*> chosen;
  // The first kFormationNone ends the set, and later entries are neither read nor checked. An
  // empty list, or one that starts with kFormationNone, gives an empty result rather than an
  // error. Repeated ids are kept, in order.
  for (std::size_t i = 0; i < entries.size() && entries[i] != kFormationNone; ++i) {
    const FormationEntry* entry = FindFormation(formations, entries[i]);
    if (!entry) {
      error = "entry " + std::to_string(i) + " is formation " + std::to_string(entries[i]) +
              ", which has no table in the formation module";
      return std::nullopt;
    }
    chosen.push_back(entry);
  }
  return chosen;
}

// Scales the slot's offset, turns it by the heading in degrees and adds it to the centre. At
// heading 90, c is 0 and s is 1, so a slot at (0, 0, -10) with scale 1 lands at x - 10 with z
// unchanged.
SlotPlacement PlaceSlot(const FormationSlot& slot, double x, double y, double z, double heading,
                        double scale) {
  // Turning by a positive angle takes the bow (negative z) towards negative x:
  // (sx, sz) -> (sx cos + sz sin, -sx sin + sz cos).
  // The angle from arithmetic alone (host/unit_circle.h), so that every platform places alike.
  const CosSin a = UnitCircle(heading / 360.0);
  const double c = a.c;
  const double s = a.s;
  // Scale stretches all three offsets, height included, but not the turn. The angle sum is not
  // wrapped: heading 350 with turn 20 gives 370.
  return SlotPlacement{x + scale * (slot.x * c + slot.z * s), y + scale * slot.y,
                       z + scale * (-slot.x * s + slot.z * c), heading + slot.turn};
}

}  // namespace sortie
