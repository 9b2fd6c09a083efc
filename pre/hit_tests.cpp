/*
 * Turns zoomed coordinates into clamped pixel offsets and tests the mouse pixel against items:
 * near a point, or near a segment. It also tests whether an item or a segment lies inside a
 * selection window. Each test that takes item offsets adds the view origin first.
 */
#include "pre/hit_tests.h"

#include <algorithm>
#include <cstdlib>

#include "platform/rounding.h"

namespace zulpre {

int pixelOffset(double value) {
  return std::clamp(zul::roundHalfEven(value), -kPixelOffsetLimit, kPixelOffsetLimit);
}

int zoomedOffset(int screen, double zoom) { return pixelOffset(screen * zoom); }

bool pointUnderMouse(int x, int y, int px, int py) {
  return std::abs(x - px) < 10 && std::abs(y - py) < 10;
}

bool NearPoint(PixelOrigin origin, int x, int y, int px, int py) {
  return pointUnderMouse(x, y, px + origin.x, py + origin.y);
}

bool PointInBox(PixelOrigin origin, int x1, int y1, int x2, int y2, int px, int py) {
  const int x = px + origin.x;
  const int y = py + origin.y;
  return std::min(x1, x2) <= x && x <= std::max(x1, x2) && std::min(y1, y2) <= y &&
         y <= std::max(y1, y2);
}

bool SegmentInBox(PixelOrigin origin, int x1, int y1, int x2, int y2, int ax, int ay, int bx,
                  int by) {
  return PointInBox(origin, x1, y1, x2, y2, ax, ay) && PointInBox(origin, x1, y1, x2, y2, bx, by);
}

bool NearSegment(PixelOrigin origin, int x, int y, int ax, int ay, int bx, int by) {
  ax += origin.x;
  bx += origin.x;
  ay += origin.y;
  by += origin.y;
  const int xmin = std::min(ax, bx), xmax = std::max(ax, bx);
  const int ymin = std::min(ay, by), ymax = std::max(ay, by);
  const int dx = xmax - xmin, dy = ymax - ymin;
  // A level or upright segment needs only the distance across it, and the range along it is
  // strict, so its end pixels themselves never count as hits.
  if (dy == 0) return std::abs(y - ymax) < 10 && xmin < x && x < xmax;
  if (dx == 0) return std::abs(x - xmax) < 10 && ymin < y && y < ymax;
  const bool inBox = xmin < x && x < xmax && ymin < y && y < ymax;
  if (!inBox) return false;
  // The line is solved along its longer extent, so the divisor is never zero. Example: a = (0, 0),
  // b = (10, 40), mouse y = 20 gives xl = (-10)(20)/(-40) + 0 = 5, so -5 < x < 15 hits.
  if (dy >= dx) {
    // Steep: the x of the line at the mouse's height.
    const double xl = double(ax - bx) * double(y - ay) / double(ay - by) + ax;
    return zul::roundHalfEven(xl - 10) < x && x < zul::roundHalfEven(xl + 10);
  }
  // Here dx > dy >= 1, so ax differs from bx.
  const double yl = double(ay - by) * double(x - ax) / double(ax - bx) + ay;
  return zul::roundHalfEven(yl - 10) < y && y < zul::roundHalfEven(yl + 10);
}

} // namespace zulpre
