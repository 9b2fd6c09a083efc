#include <gtest/gtest.h>

#include "pre/renumber.h"

using namespace zulpre;

TEST(Renumber, RowsFromTheBottomLeftToRight) {
  // Two rows given in a scrambled order.
  const std::vector<PlanePoint> points = {{3, 3}, {0, 0}, {3, 0}, {0, 3}, {6, 0}};
  EXPECT_EQ(renumberOrder(points), (std::vector<int>{1, 2, 4, 3, 0}));
  EXPECT_TRUE(renumberOrder({}).empty());
}

TEST(Renumber, PointsWithinTheToleranceShareARow) {
  // Either of the two may be the higher one by a hair: x decides.
  EXPECT_EQ(renumberOrder({{1, 0.000005}, {2, 0}}), (std::vector<int>{0, 1}));
  EXPECT_EQ(renumberOrder({{2, 0}, {1, 0.000005}}), (std::vector<int>{1, 0}));
  // Beyond the tolerance y decides.
  EXPECT_EQ(renumberOrder({{1, 0.0001}, {2, 0}}), (std::vector<int>{1, 0}));
}
