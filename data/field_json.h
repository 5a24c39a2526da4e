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
// False when the JSON does not fit the record's fields: a key that is no field, a value of
// the wrong type, a name of another family (`"shipType": "FORCE_02"`); `error`, when given,
// names the key and says why.
template <FieldRecord R>
bool RecordFromJson(const nlohmann::ordered_json& json, R& out, FieldReadError* error = nullptr) {
  return FromFieldValue(FromJson(json), out, error);
}

}  // namespace sortie
