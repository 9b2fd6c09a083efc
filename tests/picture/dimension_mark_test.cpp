// The dimension mark both window programs draw, against figures worked out
// by hand. The sizes are all different so that each lands where it is seen:
// extension lines from 1 to 2, dimension line at 3 (inclined: 4, 5, 6),
// dots of radius 1, the text 7 below a level pair and 8 right of a plumb one.
#include <gtest/gtest.h>

#include "platform/canvas_record.h"
#include "shared_ui/dimension_mark.h"

using namespace zul;
using Kind = CanvasOp::Kind;
using Figures = std::vector<std::string>;

namespace {

constexpr common::DimensionMarkSizes kSizes{1, 2, 3, 4, 5, 6, 1, 7, 8};

// The mark with red dots and a blue text brush; the text written as "t".
RecordingCanvas mark(int xa, int ya, int xb, int yb, bool rising) {
  RecordingCanvas c;
  const common::DimensionMarkPaint paint{
      [](Canvas &cv) { cv.brush.colour = colours::Red; },
      [](Canvas &cv) { cv.brush.colour = colours::Blue; },
      [](Canvas &cv, int x, int y, int escapement) {
        cv.font.escapement = escapement;
        cv.textOut(x, y, "t");
      }};
  common::DrawDimensionMark(c, kSizes, xa, ya, xb, yb, rising, paint);
  return c;
}

} // namespace

TEST(DimensionMark, LevelPlumbRisingAndFalling) {
  // Inclined pairs 30 across and 40 down: sin 0.8, cos 0.6; along the mark
  // 4, 5, 6 give s = 3, 4, 5 (3.2, 4.0, 4.8) and c = 2, 3, 4 (2.4, 3.0, 3.6);
  // k = round(1.2) = 1; the angle 53.13 degrees is 531 tenths.
  struct Case {
    const char *what;
    int xa, ya, xb, yb;
    bool rising;
    Figures expected;
    int escapement;
  } cases[] = {
      {"level, from the right", 100, 50, 40, 50, false,
       {"line 40,51 40,52", "line 100,51 100,52", "line 40,53 100,53", "ellipse 39,52 41,54",
        "ellipse 99,52 101,54", "text 70,57 t"},
       0},
      {"plumb, from below", 10, 80, 10, 20, false,
       {"line 11,20 12,20", "line 11,80 12,80", "line 13,20 13,80", "ellipse 12,19 14,21",
        "ellipse 12,79 14,81", "text 18,50 t"},
       900},
      {"rising: (0,40) up to (30,0)", 0, 40, 30, 0, true,
       {"line 3,42 4,43", "line 33,2 34,3", "line 5,44 35,4", "ellipse 4,43 6,45", "ellipse 34,3 36,5",
        "text 15,22 t"},
       531},
      {"falling: (0,0) down to (30,40), the marks on the left", 0, 0, 30, 40, false,
       {"line -3,2 -4,3", "line 27,42 26,43", "line -5,4 25,44", "ellipse -6,3 -4,5",
        "ellipse 24,43 26,45", "text 15,22 t"},
       -531},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.what);
    const RecordingCanvas c = mark(k.xa, k.ya, k.xb, k.yb, k.rising);
    EXPECT_EQ(c.figures(), k.expected);
    ASSERT_EQ(c.ops().size(), 6u);
    EXPECT_EQ(c.ops().back().font.escapement, k.escapement);
    // The program's own brush for the dots, then for the text.
    EXPECT_EQ(c.ops()[3].brush.colour, colours::Red);
    EXPECT_EQ(c.ops()[4].brush.colour, colours::Red);
    EXPECT_EQ(c.ops()[5].brush.colour, colours::Blue);
  }
  // Either end first: the same mark.
  EXPECT_EQ(mark(30, 0, 0, 40, true).figures(), mark(0, 40, 30, 0, true).figures());
}
