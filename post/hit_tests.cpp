/*
 * Tests whether a device point lies near a segment or inside a box. Level and upright segments are
 * checked by distance on one axis. Other segments are checked by solving the line at the point's y
 * (steep) or x (shallow), with a band of 4 on each side. The point must lie strictly between the
 * segment's ends, while HitBox includes its edges.
 */
#include "post/hit_tests.h"

#include <algorithm>
#include <cmath>

#include "platform/rounding.h"

namespace zulpost {

namespace {
constexpr double kTolerance = 4;
}

bool HitSegment(int x, int y, double x1, double y1, double x2, double y2) {
  const double minX = std::min(x1, x2), maxX = std::max(x1, x2);
  const double minY = std::min(y1, y2), maxY = std::max(y1, y2);
  const double dx = maxX - minX, dy = maxY - minY;
  // The point must lie strictly between the ends, so a click exactly on an end is missed.
  if (dy == 0) return std::abs(y - maxY) < kTolerance && minX < x && x < maxX;
  if (dx == 0) return std::abs(x - maxX) < kTolerance && minY < y && y < maxY;
  if (dy >= dx) {
    // Steep: across is x, along is y.
    const double xl = x1 + (x1 - x2) * (y - y1) / (y1 - y2);
    return zul::roundHalfEven(xl - kTolerance) < x && x < zul::roundHalfEven(xl + kTolerance) &&
           minY < y && y < maxY;
  }
  const double yl = y1 + (y1 - y2) * (x - x1) / (x1 - x2);
  return zul::roundHalfEven(yl - kTolerance) < y && y < zul::roundHalfEven(yl + kTolerance) &&
         minX < x && x < maxX;
}

bool HitBox(double px, double py, double ax, double ay, double bx, double by) {
  return std::min(ax, bx) <= px && px <= std::max(ax, bx) && std::min(ay, by) <= py &&
         py <= std::max(ay, by);
}

} // namespace zulpost
