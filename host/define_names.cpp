/*
 * Expands the family lists into constant tables and answers lookups between names, values and
 * families by scanning them in order, so the first match wins. The member tables and the table of
 * families come from the same SORTIE_FAMILIES list.
 */
#include "host/define_names.h"

#include <array>

namespace sortie {

namespace {

#define SORTIE_NAMED_VALUE(name, value) NamedValue{#name, value},
#define SORTIE_FAMILY_TABLE(family, list) \
  constexpr NamedValue k##family##Members[] = {list(SORTIE_NAMED_VALUE)};
SORTIE_FAMILIES(SORTIE_FAMILY_TABLE)
#undef SORTIE_FAMILY_TABLE
#undef SORTIE_NAMED_VALUE

struct FamilyRow {
  std::string_view name;
  std::span<const NamedValue> members;
};

// A Family is cast straight to an index here, and FamilyByName casts the index back, so row i must
// belong to the enumerator of value i.
constexpr FamilyRow kFamilies[] = {
#define SORTIE_FAMILY_ROW(family, list) FamilyRow{#family, k##family##Members},
    SORTIE_FAMILIES(SORTIE_FAMILY_ROW)
#undef SORTIE_FAMILY_ROW
};

}  // namespace

std::span<const NamedValue> FamilyMembers(Family family) {
  return kFamilies[static_cast<int>(family)].members;
}

std::string_view FamilyName(Family family) {
  return kFamilies[static_cast<int>(family)].name;
}

std::optional<Family> FamilyByName(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kFamilies); ++i) {
    if (kFamilies[i].name == name) return static_cast<Family>(i);
  }
  return std::nullopt;
}

std::string_view ValueName(Family family, int value) {
  for (const NamedValue& member : FamilyMembers(family)) {
    if (member.value == value) return member.name;
  }
  return {};
}

// INVALID is answered before the tables are searched. FamilyOfName has no such case and finds it
// only if a family lists it.
std::optional<int> ValueOf(std::string_view name) {
  if (name == "INVALID") return INVALID;
  for (const FamilyRow& row : kFamilies) {
    for (const NamedValue& member : row.members) {
      if (member.name == name) return member.value;
    }
  }
  return std::nullopt;
}

std::optional<Family> FamilyOfName(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kFamilies); ++i) {
    for (const NamedValue& member : kFamilies[i].members) {
      if (member.name == name) return static_cast<Family>(i);
    }
  }
  return std::nullopt;
}

}  // namespace sortie
