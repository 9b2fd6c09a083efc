#pragma once
// Rounding to the nearest integer, a tie going to the even integer (0.5 -> 0,
// 1.5 -> 2, 2.5 -> 2, -2.5 -> -2), whatever the floating-point rounding mode:
// pixels, counts and numbers given in real-valued fields all round this way.
#include <climits>
#include <cmath>

namespace zul {

// As a real, for values of any size (a value too large to have a fraction,
// an infinity or no number comes back as it is).
inline double roundHalfEvenReal(double value) {
  if (!std::isfinite(value)) return value;
  const double below = std::floor(value);
  const double rest = value - below;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(below, 2.0) != 0.0)) return below + 1.0;
  return below;
}

// As an int: a value past the int range gives the nearest end of it, no
// number gives 0.
inline int roundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  const double r = roundHalfEvenReal(value);
  if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(r);
}

} // namespace zul
