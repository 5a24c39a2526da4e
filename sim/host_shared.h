// What the parts of the reference host share: the two sides' slots, a little vector
// arithmetic and the names that remarks use. Internal to sim/.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "host/define_names.h"
#include "host/mission_host.h"
#include "host/unit_circle.h"

namespace sortie::host_detail {

inline constexpr int kPlayerSlot = 0;
inline constexpr int kEnemySlot = 1;

inline Position Add(Position a, Position b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Position Scale(Position a, double f) {
  return {a.x * f, a.y * f, a.z * f};
}
inline double Distance(Position a, Position b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                   (a.z - b.z) * (a.z - b.z));
}
// Placements are kept to whole units, so that traces stay readable.
inline Position Whole(Position a) {
  return {std::round(a.x), std::round(a.y), std::round(a.z)};
}

// Angles from arithmetic alone, shared with the runtime's formations.
using sortie::CosSin;
using sortie::UnitCircle;

// The cube root of a value in [0, 1], by Newton's steps from above.
inline double CubeRoot(double u) {
  if (u <= 0) return 0;
  double x = 1.0;
  for (int i = 0; i < 60; ++i)
    x = (2.0 * x + u / (x * x)) / 3.0;
  return x;
}

inline std::string SideName(int slot) {
  return slot == kPlayerSlot ? "the player's side" : "the enemy side";
}

inline std::string Named(Family family, int value) {
  const std::string_view name = ValueName(family, value);
  return name.empty() ? std::to_string(value) : std::string(name);
}

}  // namespace sortie::host_detail
