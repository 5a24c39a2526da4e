// Names of the values of each `define` family, for traces and tools.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "host/define_values.h"

namespace sortie {

struct NamedValue {
  std::string_view name;
  int value;
};

// Every member of a family, in the order `define` gives them.
std::span<const NamedValue> FamilyMembers(Family family);
// The family's own name ("ShipGroup"), and the family of a name.
std::string_view FamilyName(Family family);
std::optional<Family> FamilyByName(std::string_view name);
// The member of `family` with this value, or empty when the value is none of its members
// (plain numbers are valid in some families, e.g. group 1).
std::string_view ValueName(Family family, int value);
// The value of a member by name, in any family.
std::optional<int> ValueOf(std::string_view name);
// The family that has a member of this name (the first in define's order), or none.
std::optional<Family> FamilyOfName(std::string_view name);

}  // namespace sortie
