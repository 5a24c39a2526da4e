/*
 * Checks that names written in a field belong to the expected family, and words the complaint when
 * one does not. NameOutsideFamily walks lists recursively and returns at the first misfit. An
 * empty result means no misfit was found or the family name is unknown.
 */
#include "host/record_fields.h"

#include "host/define_names.h"

namespace sortie {

namespace {

bool IsMember(Family family, std::string_view name) {
  if (name == "INVALID") return true;  // "none" in every family
  for (const NamedValue& member : FamilyMembers(family)) {
    if (member.name == name) return true;
  }
  return false;
}

std::string Outside(std::string_view name, Family family) {
  const std::optional<Family> own = FamilyOfName(name);
  return "is " + std::string(name) +
         (own ? ", a value of " + std::string(FamilyName(*own)) : std::string()) + ", not of " +
         std::string(FamilyName(family));
}

}  // namespace

std::string NameOutsideFamily(const FieldValue& value, std::string_view familyName) {
  const std::optional<Family> family = FamilyByName(familyName);
  if (!family) return {};
  switch (value.kind) {
    case FieldValue::Kind::Text:
      if (value.namesValue && !IsMember(*family, value.text)) return Outside(value.text, *family);
      break;
    case FieldValue::Kind::List:
      for (std::size_t i = 0; i < value.list.size(); ++i) {
        std::string outside = NameOutsideFamily(value.list[i], familyName);
        // Nested lists put their indexes outermost first, as in "[2] [0] is ...".
        if (!outside.empty()) return "[" + std::to_string(i) + "] " + outside;
      }
      break;
    case FieldValue::Kind::Record:
      // A map written with its keys by name (missionBonus by GAME_POINT_).
      for (const FieldMember& member : value.fields) {
        // Only the keys are checked here; the members' values are not descended into.
        if (member.value.memberKey && ValueOf(member.name) && !IsMember(*family, member.name)) {
          // Outside starts with "is ", so substr(3) leaves the text from the name on.
          return "has the key " + Outside(member.name, *family).substr(3);
        }
      }
      break;
    default:
      break;
  }
  return {};
}

}  // namespace sortie
