// Records as JSON for tools: every field by its name, fields without a value left out, an
// integer of an enumeration written as its name. Reading the JSON back gives the same values.
#pragma once

#include <nlohmann/json.hpp>

#include "host/record_fields.h"

namespace sortie {

nlohmann::ordered_json ToJson(const FieldValue& value);
// Strings that name a value of `define` also fit integer fields (see FieldValue::namesValue).
FieldValue FromJson(const nlohmann::ordered_json& json);

template <FieldRecord R>
nlohmann::ordered_json RecordToJson(const R& record) {
  return ToJson(ToFieldValue(record));
}
// False when the JSON does not fit the record's fields.
template <FieldRecord R>
bool RecordFromJson(const nlohmann::ordered_json& json, R& out) {
  return FromFieldValue(FromJson(json), out);
}

}  // namespace sortie
