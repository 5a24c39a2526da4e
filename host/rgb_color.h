// A colour of three reals {r, g, b}, used as they stand (values above 1.0 brighten). Ship and
// game-object records share it.
#pragma once

#include <span>
#include <variant>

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

// A colour slot of a ship's model and emission groups and of a game object's emission: an
// explicit colour or one of the named unit colours (`UNIT_EM_COLOR_0` ...
// `UNIT_ENEMY_EM_COLOR_3`, family "UnitColor").
using ColorSlot = std::variant<RgbColor, int>;

}  // namespace sortie
