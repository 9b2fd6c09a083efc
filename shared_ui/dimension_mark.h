#pragma once
// The mark of a distance measured between two nodes, as ZULPre's picture and
// zulpost's view and paper draw it: two extension lines, the dimension line
// with a dot at each end, and the distance written along it.
//
// The mark stands below a level pair of points, right of a plumb pair, and on
// the lower side of an inclined pair: its offsets are then taken along
// (sin a, cos a) of the pair's angle a with the horizontal, rounded to pixels
// (ties to even). The text of an inclined mark is turned by that angle in
// tenths of a degree (rising to the right) or by its opposite (falling), and
// stands at the middle, shifted down by 5/2 or 4/2 of round(2 cos a).
#include <functional>

#include "platform/canvas.h"

namespace common {

// Pixel sizes: the extension lines run from `nearOff` to `farOff` off the
// measured line and the dimension line lies at `lineOff` on a level or plumb
// mark; `inclinedNear`, `inclinedFar`, `inclinedLine` the same on an inclined
// one. The text stands `levelTextOffset` below a level pair and
// `plumbTextOffset` right of a plumb one.
struct DimensionMarkSizes {
  int nearOff, farOff, lineOff;
  int inclinedNear, inclinedFar, inclinedLine;
  int dotRadius;
  int levelTextOffset, plumbTextOffset;
};

// What each program sets itself: the canvas before the dots and the text
// (its colours, its text background) and how the text is written at (x, y)
// turned by `escapement` tenths of a degree.
struct DimensionMarkPaint {
  std::function<void(zul::Canvas &)> beforeDots;
  std::function<void(zul::Canvas &)> beforeText;
  std::function<void(zul::Canvas &, int x, int y, int escapement)> text;
};

// The mark between the canvas points (xa, ya) and (xb, yb) in the canvas's
// pen: three lines, the two dots, the text. `rising`: the two nodes rise to
// the right in the world (the canvas's y grows downwards).
void DrawDimensionMark(zul::Canvas &canvas, const DimensionMarkSizes &sizes, int xa, int ya, int xb,
                       int yb, bool rising, const DimensionMarkPaint &paint);

} // namespace common
