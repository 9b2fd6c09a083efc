/*
 * Places one element on the device and derives the points its diagrams are drawn from.
 * ClassifyOrientation picks the orientation case. PlaceElement turns the two ends into a
 * DeviceElement with length and direction cosines. LayOutStations spreads nine stations between
 * the ends, OrdinatesOf takes one component's station values, and OffsetPoints moves each station
 * along a normal by its scaled ordinate. Callers chain them in that order, and no state is kept
 * between calls.
 */
#include "post/diagrams/diagram_geometry.h"

#include <cmath>

namespace zulpost {

int ClassifyOrientation(double x1, double y1, double x2, double y2) {
  if (x1 > x2 && y1 > y2) return OrientationUpLeft;
  if (x1 > x2 && y1 < y2) return OrientationDownLeft;
  if (x1 < x2 && y1 > y2) return OrientationUpRight;
  if (x1 < x2 && y1 < y2) return OrientationDownRight;
  if (x1 == x2 && y1 > y2) return OrientationUp;
  if (x1 == x2 && y1 < y2) return OrientationDown;
  if (x1 > x2 && y1 == y2) return OrientationLeft;
  if (x1 < x2 && y1 == y2) return OrientationRight;
  // A NaN coordinate fails every comparison above, so it also lands here.
  return OrientationNone; // one point, or a coordinate that is no number
}

std::optional<DeviceElement> PlaceElement(double x1, double y1, double x2, double y2) {
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
    return std::nullopt;
  const int orientation = ClassifyOrientation(x1, y1, x2, y2);
  // Rejecting the no-case element here keeps L above zero, so the two divisions below never divide
  // by zero.
  if (orientation == OrientationNone) return std::nullopt;
  DeviceElement e;
  e.P1 = {x1, y1};
  e.P2 = {x2, y2};
  e.Case = orientation;
  e.L = std::hypot(x2 - x1, y2 - y1);
  e.cs = (x2 - x1) / e.L;
  e.sn = (y2 - y1) / e.L;
  return e;
}

StationPoints LayOutStations(DevicePoint p1, DevicePoint p2) {
  auto mid = [](DevicePoint a, DevicePoint b) { return DevicePoint{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
  StationPoints s;
  s[0] = p1;
  s[8] = p2;
  s[4] = mid(s[0], s[8]);
  s[2] = mid(s[0], s[4]);
  s[6] = mid(s[4], s[8]);
  // The odd stations come last because each needs both even neighbours, which the halvings above
  // have already set.
  for (int m = 1; m < 8; m += 2) s[m] = mid(s[m - 1], s[m + 1]);
  return s;
}

StationOrdinates OrdinatesOf(const double *values27, int component) {
  StationOrdinates u;
  for (int m = 0; m < kStationPointCount; ++m) u[m] = values27[3 * m + component];
  // Station 0 is stored with the opposite sign, so negating it puts all nine ordinates on one
  // convention.
  u[0] = -u[0];
  return u;
}

StationPoints OffsetPoints(const StationPoints &s, const StationOrdinates &u, double k,
                           DevicePoint n) {
  StationPoints o;
  for (int m = 0; m < kStationPointCount; ++m)
    o[m] = {s[m].x + k * u[m] * n.x, s[m].y + k * u[m] * n.y};
  return o;
}

} // namespace zulpost
