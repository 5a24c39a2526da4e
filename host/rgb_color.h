// A colour of three reals {r, g, b}, used as they stand (values above 1.0 brighten). Ship and
// game-object records share it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "host/record_fields.h"

namespace sortie {

struct RgbColor {
  double r = 0.0;
  double g = 0.0;
  double b = 0.0;
  friend bool operator==(const RgbColor&, const RgbColor&) = default;
};

inline std::span<const RecordField<RgbColor>> FieldsOf(const RgbColor*) {
  static const RecordField<RgbColor> fields[] = {
      Field<&RgbColor::r>("r"),
      Field<&RgbColor::g>("g"),
      Field<&RgbColor::b>("b"),
  };
  return fields;
}

// A colour reads as a record {r, g, b} (as an export writes it), and also as `sortie show`
// prints it, "(0.5, 0.15, 0.0)", or as a list of three numbers.
template <>
struct FieldCodec<RgbColor> {
  static FieldValue To(const RgbColor& color) {
    FieldValue f;
    f.kind = FieldValue::Kind::Record;
    for (const RecordField<RgbColor>& field : FieldsOf(static_cast<const RgbColor*>(nullptr)))
      f.fields.push_back({std::string(field.name), field.get(color)});
    return f;
  }
  static bool From(const FieldValue& f, RgbColor& out, FieldReadError* error) {
    std::optional<std::vector<double>> numbers;
    if (f.kind == FieldValue::Kind::Text) numbers = NumbersInText(f.text);
    if (f.kind == FieldValue::Kind::List) {
      std::vector<double> items;
      for (const FieldValue& item : f.list) {
        double number = 0;
        if (!FromFieldValue(item, number)) break;
        items.push_back(number);
      }
      if (items.size() == f.list.size()) numbers = std::move(items);
    }
    if (numbers) {
      if (numbers->size() != 3) {
        return detail::Misfit(error, "holds " + std::to_string(numbers->size()) +
                                         " numbers; a colour takes three (r, g, b)");
      }
      out = {(*numbers)[0], (*numbers)[1], (*numbers)[2]};
      return true;
    }
    if (f.kind != FieldValue::Kind::Record) {
      return detail::Misfit(error, "is " + detail::KindWord(f) +
                                       ", not a colour ({\"r\": ..., \"g\": ..., \"b\": ...} "
                                       "or \"(r, g, b)\")");
    }
    RgbColor color;
    for (const FieldMember& member : f.fields) {
      double* slot = member.name == "r"   ? &color.r
                     : member.name == "g" ? &color.g
                     : member.name == "b" ? &color.b
                                          : nullptr;
      if (slot == nullptr) {
        detail::Misfit(error, "is no field of a colour (r, g, b)");
        detail::Within(error, member.name);
        return false;
      }
      if (!FromFieldValue(member.value, *slot, error)) {
        detail::Within(error, member.name);
        return false;
      }
    }
    out = color;
    return true;
  }
};

// A colour slot of a ship's model and emission groups and of a game object's emission: an
// explicit colour or one of the named unit colours (`UNIT_EM_COLOR_0` ...
// `UNIT_ENEMY_EM_COLOR_3`, family "UnitColor").
using ColorSlot = std::variant<RgbColor, int>;

}  // namespace sortie
