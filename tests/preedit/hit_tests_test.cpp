#include <gtest/gtest.h>

#include "pre/hit_tests.h"

using namespace zulpre;

// The hit tests against items given by their offset from the origin.
TEST(HitTests, EdgeCasesOfThePickTolerances) {
  const PixelOrigin o{100, 400};
  struct Case {
    const char *what;
    bool hit;
    bool expect;
  };
  const Case cases[] = {
      // A node displayed at (150, 300), offset (50, -100).
      {"9 right, 9 below picks", NearPoint(o, 159, 309, 50, -100), true},
      {"9 left, 9 above picks", NearPoint(o, 141, 291, 50, -100), true},
      {"10 right does not", NearPoint(o, 160, 300, 50, -100), false},
      {"10 below does not", NearPoint(o, 150, 310, 50, -100), false},
      {"a square, not a circle: corner 9, 9", pointUnderMouse(9, 9, 0, 0), true},
      // A horizontal element from (200, 300) to (300, 300) on screen.
      {"5 above the middle", NearSegment(o, 250, 295, 100, -100, 200, -100), true},
      {"3 beyond the right end", NearSegment(o, 303, 300, 100, -100, 200, -100), false},
      {"on the end itself", NearSegment(o, 300, 300, 100, -100, 200, -100), false},
      // A vertical element from (200, 100) to (200, 300).
      {"vertical: 9 beside", NearSegment(o, 209, 200, 100, -300, 100, -100), true},
      {"vertical: below the end", NearSegment(o, 200, 305, 100, -300, 100, -100), false},
      // An inclined element displayed at (100, 300)-(200, 100): origin 0.
      {"inclined, band 138 < x < 158", NearSegment({0, 0}, 145, 205, 100, 300, 200, 100), true},
      {"inclined, x = 138 is outside", NearSegment({0, 0}, 138, 205, 100, 300, 200, 100), false},
      {"inclined, x = 157 inside", NearSegment({0, 0}, 157, 205, 100, 300, 200, 100), true},
      {"inclined, outside the box", NearSegment({0, 0}, 150, 305, 100, 300, 200, 100), false},
      // A flat inclined element (0, 0)-(100, 20): y of the line at x = 50 is 10.
      {"flat: 9 below the line", NearSegment({0, 0}, 50, 19, 0, 0, 100, 20), true},
      {"flat: 10 below the line", NearSegment({0, 0}, 50, 20, 0, 0, 100, 20), false},
      {"zero length never hits", NearSegment({0, 0}, 5, 5, 5, 5, 5, 5), false},
      // Windows, corners in either order, bounds included.
      {"node on the border", PointInBox(o, 100, 100, 200, 200, 0, -300), true},
      {"corners reversed", PointInBox(o, 200, 200, 100, 100, 100, -200), true},
      {"just outside", PointInBox(o, 100, 100, 200, 200, 101, -200), false},
      {"element wholly in", SegmentInBox(o, 100, 100, 200, 200, 0, -300, 100, -200), true},
      {"one end only", SegmentInBox(o, 100, 100, 200, 200, 0, -300, 101, -200), false},
  };
  for (const Case &c : cases) EXPECT_EQ(c.hit, c.expect) << c.what;
}

TEST(HitTests, ZoomedOffsetsRoundHalvesToEven) {
  EXPECT_EQ(zoomedOffset(5, 0.5), 2);   // 2.5
  EXPECT_EQ(zoomedOffset(7, 0.5), 4);   // 3.5
  EXPECT_EQ(zoomedOffset(-5, 0.5), -2); // -2.5
  EXPECT_EQ(zoomedOffset(10, 1.331), 13);
}
