/*
 * Draws a dimension mark by sorting the two points into left, right, top and bottom, then choosing
 * one of three cases: a level pair, a plumb pair, or an inclined pair whose offsets are scaled by
 * the pair's angle. In every case the two extension lines come first, then the dimension line with
 * its dots, then the text through the caller's callback.
 */
#include "shared_ui/dimension_mark.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/rounding.h"

namespace common {

using zul::roundHalfEven;

void DrawDimensionMark(zul::Canvas &c, const DimensionMarkSizes &z, int xa, int ya, int xb, int yb,
                       bool rising, const DimensionMarkPaint &paint) {
  const int l = std::min(xa, xb), r = std::max(xa, xb);
  const int top = std::min(ya, yb), bottom = std::max(ya, yb);
  // The caller's hooks run between steps: beforeDots after the line, so the dots can take their
  // own settings, and beforeText after the dots, so the text can too.
  auto dimensionLine = [&](int x1, int y1, int x2, int y2) {
    c.line(x1, y1, x2, y2);
    if (paint.beforeDots) paint.beforeDots(c);
    const int d = z.dotRadius;
    c.ellipse(x1 - d, y1 - d, x1 + d, y1 + d);
    c.ellipse(x2 - d, y2 - d, x2 + d, y2 + d);
    if (paint.beforeText) paint.beforeText(c);
  };
  if (top == bottom) {
    c.line(l, top + z.nearOff, l, top + z.farOff);
    c.line(r, top + z.nearOff, r, top + z.farOff);
    dimensionLine(l, top + z.lineOff, r, top + z.lineOff);
    paint.text(c, (l + r) / 2, top + z.levelTextOffset, 0);
    return;
  }
  if (l == r) {
    c.line(l + z.nearOff, top, l + z.farOff, top);
    c.line(l + z.nearOff, bottom, l + z.farOff, bottom);
    dimensionLine(l + z.lineOff, top, l + z.lineOff, bottom);
    paint.text(c, l + z.plumbTextOffset, (top + bottom) / 2, 900);
    return;
  }
  // The angle lies strictly between 0 and 90 degrees, since both zero-difference cases have
  // already returned. For example, (0, 0) and (100, 100) give 45 degrees with sin and cos 0.7071,
  // so e = 450; an inclinedNear of 10 then gives s1 = c1 = 7.
  const double alpha = std::atan(static_cast<double>(bottom - top) / (r - l));
  const double sn = std::sin(alpha), cs = std::cos(alpha);
  const int s1 = roundHalfEven(z.inclinedNear * sn), s2 = roundHalfEven(z.inclinedLine * sn),
            s3 = roundHalfEven(z.inclinedFar * sn);
  const int c1 = roundHalfEven(z.inclinedNear * cs), c2 = roundHalfEven(z.inclinedLine * cs),
            c3 = roundHalfEven(z.inclinedFar * cs);
  const int k = roundHalfEven(2 * cs);
  const int e = roundHalfEven(alpha * 180 / std::numbers::pi * 10);
  if (rising) {
    // From (l, bottom) up to (r, top).
    c.line(l + s1, bottom + c1, l + s3, bottom + c3);
    c.line(r + s1, top + c1, r + s3, top + c3);
    dimensionLine(l + s2, bottom + c2, r + s2, top + c2);
    // With k = round(1.414) = 1, the text y is (0 + 100 + 5) / 2 = 52 by integer division.
    paint.text(c, (l + r) / 2, (top + bottom + 5 * k) / 2, e);
  } else {
    // From (l, top) down to (r, bottom).
    c.line(l - s1, top + c1, l - s3, top + c3);
    c.line(r - s1, bottom + c1, r - s3, bottom + c3);
    dimensionLine(l - s2, top + c2, r - s2, bottom + c2);
    paint.text(c, (l + r) / 2, (top + bottom + 4 * k) / 2, -e);
  }
}

} // namespace common
