#pragma once
// Ordering for the renumbering commands: bottom row first, left to right
// within a row (rows within 1e-5 in y count as one).
#include <vector>

namespace zulpre {

struct PlanePoint {
  double x = 0;
  double y = 0;
};

// The indices of `points` (0-based) in numbering order, by an exchange sort
// (the row tolerance makes the comparison non-transitive, so the order of the
// exchanges is part of the result). Two points whose y differ by no more than
// the tolerance are ordered by x alone, whichever is lower.
std::vector<int> renumberOrder(const std::vector<PlanePoint> &points);

} // namespace zulpre
