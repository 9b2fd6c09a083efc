/*
 * Grows a bounding box over drawn points, dropping any non-finite coordinate; the first finite
 * point sets all four bounds, and later ones only widen them. Circles and other boxes are taken in
 * through two opposite corners. A text's box is its shown characters times its height and width
 * factor, turned about its base point. A polyline adds each vertex padded by half its width, plus
 * the whole circle of each bulged segment.
 */
#include "drawing_extents.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace zuldxf {

void Extents::add(double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  if (!any) {
    minX = maxX = x;
    minY = maxY = y;
    any = true;
    return;
  }
  minX = std::min(minX, x);
  maxX = std::max(maxX, x);
  minY = std::min(minY, y);
  maxY = std::max(maxY, y);
}

void Extents::add(double x, double y, double r) {
  r = std::fabs(r);
  add(x - r, y - r);
  add(x + r, y + r);
}

void Extents::add(const Extents &other) {
  // An empty box still holds zeros, which would otherwise pull the bounds out to the origin.
  if (!other.any) return;
  add(other.minX, other.minY);
  add(other.maxX, other.maxY);
}

namespace {

// The characters a TEXT value shows: the control codes %%u and %%o show
// nothing, %%c, %%d, %%p and %%% one character.
int shownLength(std::string_view t) {
  int n = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    // A "%%" with nothing after it counts as two plain characters; for example, "A%%uB" counts 2.
    if (t.compare(i, 2, "%%") == 0 && i + 2 < t.size()) {
      const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(t[i + 2])));
      if (c != 'u' && c != 'o') ++n;
      i += 2;
      continue;
    }
    ++n;
  }
  return n;
}

} // namespace

void AddText(Extents &e, const TextBox &t) {
  const double h = t.height;
  const double w = shownLength(t.text) * h * t.widthFactor;
  const double a = t.rotation * M_PI / 180;
  const double c = std::cos(a), s = std::sin(a);
  // The box from its base point, turned with the text.
  auto box = [&](double bx, double by, double left, double bottom, double top) {
    for (double dx : {left, left + w})
      for (double dy : {bottom, top}) e.add(bx + dx * c - dy * s, by + dx * s + dy * c);
  };
  box(t.x, t.y, 0, -h / 4, h);
  // Unaligned text, or text with both alignment codes 0, needs only the box at its first point.
  if ((t.align == 0 && t.valign == 0) || !t.aligned) return;
  double left = 0, bottom = -h / 4, top = h;
  if (t.align == 1 || t.align == 4) left = -w / 2;
  if (t.align == 2) left = -w;
  if (t.align == 4 || t.valign == 2) bottom = -h / 2, top = h / 2;
  if (t.valign == 1) bottom = 0;
  if (t.valign == 3) bottom = -h, top = 0;
  box(t.alignX, t.alignY, left, bottom, top);
}

void AddPolyline(Extents &e, const double (*points)[2], const double *bulges, size_t n, double halfWidth,
                 bool closed) {
  for (size_t i = 0; i < n; ++i) {
    e.add(points[i][0], points[i][1], halfWidth);
    // The last vertex of an open polyline starts no segment, so its bulge is ignored.
    if (bulges[i] == 0 || (i + 1 == n && !closed)) continue;
    const double x1 = points[i][0], y1 = points[i][1];
    const double x2 = points[(i + 1) % n][0], y2 = points[(i + 1) % n][1];
    const double dx = x2 - x1, dy = y2 - y1, chord = std::hypot(dx, dy);
    if (chord == 0) continue;
    // The arc's whole circle: centre off the chord's middle along its normal.
    const double b = bulges[i];
    // For bulge 1 (a half circle), off is 0, so the centre is the chord's middle and r is half the
    // chord.
    const double off = (1 - b * b) / (4 * b);
    const double cx = (x1 + x2) / 2 - dy * off, cy = (y1 + y2) / 2 + dx * off;
    const double r = chord * (1 + b * b) / (4 * std::fabs(b));
    e.add(cx, cy, r + halfWidth);
  }
}

} // namespace zuldxf
