// Picking an element near the mouse and a point in a box.
#include <gtest/gtest.h>

#include "post/hit_tests.h"

using zulpost::HitBox;
using zulpost::HitSegment;

TEST(HitSegment, NearTheSegmentAndStrictlyWithinItsExtent) {
  struct Case {
    const char *what;
    int x, y;
    double x1, y1, x2, y2;
    bool hit;
  };
  const Case cases[] = {
      {"horizontal, 3 above", 150, 197, 100, 200, 200, 200, true},
      {"horizontal, 3 below", 150, 203, 100, 200, 200, 200, true},
      {"horizontal, 4 above", 150, 196, 100, 200, 200, 200, false},
      {"horizontal, on the end node's x", 100, 200, 100, 200, 200, 200, false},
      {"horizontal, past the end", 201, 200, 200, 200, 100, 200, false},
      {"vertical, 3 right", 103, 150, 100, 100, 100, 200, true},
      {"vertical, 4 right", 104, 150, 100, 100, 100, 200, false},
      {"vertical, on the end node's y", 100, 200, 100, 100, 100, 200, false},
      {"zero length", 100, 100, 100, 100, 100, 100, false},
      // 45 degrees: the line's x at y = 53 is 53; round(49) < 50 < round(57).
      {"inclined, near", 50, 53, 0, 0, 100, 100, true},
      {"inclined, 10 across", 50, 60, 0, 0, 100, 100, false},
      // A steep element whose x extent is one pixel: the extent is tested
      // along it (y), the tolerance across it (x). xl = 100.5 at y = 150.
      {"steep, dx 1", 100, 150, 100, 100, 101, 200, true},
      {"steep, dx 1, given from the other end", 101, 150, 101, 200, 100, 100, true},
      {"steep, dx 1, 4 across", 104, 150, 100, 100, 101, 200, false},
      {"steep, dx 1, past its end", 100, 201, 100, 100, 101, 200, false},
      {"steep, dx 1, on its end node's y", 100, 200, 100, 100, 101, 200, false},
      // A flat element whose y extent is one pixel: yl = 100.5 at x = 150.
      {"flat, dy 1", 150, 100, 100, 100, 200, 101, true},
      {"flat, dy 1, past its end", 99, 100, 100, 100, 200, 101, false},
  };
  for (const auto &c : cases)
    EXPECT_EQ(HitSegment(c.x, c.y, c.x1, c.y1, c.x2, c.y2), c.hit) << c.what;
}

TEST(HitBox, EdgesBelongToTheBoxAndCornersComeInEitherOrder) {
  EXPECT_TRUE(HitBox(10, 20, 10, 20, 30, 40));
  EXPECT_TRUE(HitBox(30, 40, 10, 20, 30, 40));
  EXPECT_TRUE(HitBox(20, 30, 30, 40, 10, 20));
  EXPECT_TRUE(HitBox(10, 30, 30, 20, 10, 40));
  EXPECT_FALSE(HitBox(9.5, 30, 10, 20, 30, 40));
  EXPECT_FALSE(HitBox(20, 40.5, 30, 40, 10, 20));
}
