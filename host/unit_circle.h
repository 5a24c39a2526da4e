// The cosine and sine of a fraction of a full turn, from + - * / alone (and the exact floor), so
// that every platform places the same: the math library's sin and cos may differ in the last
// bit between platforms. Used by the formations' placements and by the reference host.
#pragma once

#include <cmath>

namespace sortie {

struct CosSin {
  double c, s;
};

// cos and sin of `turn` full turns (0.25 is a quarter turn).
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

}  // namespace sortie
