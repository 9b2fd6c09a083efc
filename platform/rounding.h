#pragma once
// Rounding of coordinates to pixels: to the nearest integer, a tie going to
// the even integer (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -2.5 -> -2).
#include <climits>
#include <cmath>

namespace zul {

inline int roundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  const double below = std::floor(value);
  const double rest = value - below;
  double result = below;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(below, 2.0) != 0.0)) result = below + 1.0;
  return static_cast<int>(result);
}

} // namespace zul
