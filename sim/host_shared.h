// What the parts of the reference host share: the two sides' slots, a little vector
// arithmetic and the names that remarks use. Internal to sim/.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "host/define_names.h"
#include "host/mission_host.h"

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

// The cosine and sine of a fraction of a full turn, from + - * / alone (and the exact floor), so
// that every platform places the same: the library's functions may differ in the last bit.
struct CosSin {
  double c, s;
};
inline CosSin UnitCircle(double turn) {
  const double t = turn - std::floor(turn);
  const int quadrant = static_cast<int>(t * 4.0 + 0.5);
  const double r = (t - quadrant * 0.25) * 6.283185307179586;  // |r| <= pi / 4
  const double r2 = r * r;
  const double s =
      r *
      (1.0 -
       r2 / 6.0 * (1.0 - r2 / 20.0 * (1.0 - r2 / 42.0 * (1.0 - r2 / 72.0 * (1.0 - r2 / 110.0)))));
  const double c =
      1.0 - r2 / 2.0 *
                (1.0 - r2 / 12.0 *
                           (1.0 - r2 / 30.0 *
                                      (1.0 - r2 / 56.0 * (1.0 - r2 / 90.0 * (1.0 - r2 / 132.0)))));
  switch (quadrant & 3) {
    case 1:
      return {-s, c};
    case 2:
      return {-c, -s};
    case 3:
      return {s, -c};
    default:
      return {c, s};
  }
}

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
