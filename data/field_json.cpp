#include "data/field_json.h"

#include <string>

#include "host/define_names.h"

namespace sortie {

namespace {

// "12", "-1": an optional minus and up to 18 digits, which std::stoll reads without overflow.
bool IsIntegerText(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  return !text.empty() && text.size() <= 18 &&
         text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

nlohmann::ordered_json ToJson(const FieldValue& value) {
  using Kind = FieldValue::Kind;
  switch (value.kind) {
    case Kind::None:
      return nullptr;
    case Kind::Int:
      if (!value.family.empty()) {
        if (const auto family = FamilyByName(value.family)) {
          const std::string_view name = ValueName(*family, static_cast<int>(value.integer));
          if (!name.empty()) return std::string(name);
        }
        if (value.integer == INVALID) return "INVALID";
      }
      return value.integer;
    case Kind::Real:
      return value.real;
    case Kind::Text:
      return value.text;
    case Kind::List: {
      auto list = nlohmann::ordered_json::array();
      for (const FieldValue& item : value.list)
        list.push_back(ToJson(item));
      return list;
    }
    case Kind::Map: {
      // Keys of an enumeration by their names where they have one.
      const auto keyFamily = FamilyByName(value.keyFamily);
      auto map = nlohmann::ordered_json::object();
      for (const auto& [key, item] : value.entries) {
        const std::string_view name =
            keyFamily ? ValueName(*keyFamily, static_cast<int>(key)) : std::string_view{};
        map[name.empty() ? std::to_string(key) : std::string(name)] = ToJson(item);
      }
      return map;
    }
    case Kind::Record: {
      auto record = nlohmann::ordered_json::object();
      for (const FieldMember& member : value.fields) {
        if (member.value.HasValue()) record[member.name] = ToJson(member.value);
      }
      return record;
    }
  }
  return nullptr;
}

FieldValue FromJson(const nlohmann::ordered_json& json) {
  FieldValue value;
  using Kind = FieldValue::Kind;
  if (json.is_null()) return value;
  if (json.is_number_integer()) {
    value.kind = Kind::Int;
    value.integer = json.get<long long>();
  } else if (json.is_number()) {
    value.kind = Kind::Real;
    value.real = json.get<double>();
  } else if (json.is_string()) {
    value.kind = Kind::Text;
    value.text = json.get<std::string>();
    if (const auto named = ValueOf(value.text)) {
      value.namesValue = true;
      value.integer = *named;
    }
  } else if (json.is_array()) {
    value.kind = Kind::List;
    for (const auto& item : json)
      value.list.push_back(FromJson(item));
  } else if (json.is_object()) {
    // An object whose keys are all integers is a map by index or by enumeration value; so is
    // an empty object.
    bool numericKeys = true;
    for (const auto& [key, item] : json.items())
      numericKeys = numericKeys && IsIntegerText(key);
    if (numericKeys) {
      value.kind = Kind::Map;
      for (const auto& [key, item] : json.items()) {
        value.entries.push_back({std::stoll(key), FromJson(item)});
      }
    } else {
      // Members named by a number or by a value of `define` keep that value as their key, so
      // that a map whose keys were written by name reads back as the map.
      value.kind = Kind::Record;
      for (const auto& [key, item] : json.items()) {
        FieldMember member{key, FromJson(item)};
        if (IsIntegerText(key)) {
          member.value.memberKey = std::stoll(key);
        } else if (const auto named = ValueOf(key)) {
          member.value.memberKey = *named;
        }
        value.fields.push_back(std::move(member));
      }
    }
  }
  return value;
}

}  // namespace sortie
