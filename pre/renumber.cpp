/*
 * Orders points for renumbering with an exchange sort over (index, point) pairs. A later entry is
 * swapped forward when it lies in a lower row, or in the same row further left; the original
 * indices are then returned in that order.
 */
#include "pre/renumber.h"

#include <cmath>
#include <utility>

namespace zulpre {

std::vector<int> renumberOrder(const std::vector<PlanePoint> &points) {
  struct Entry {
    int index;
    PlanePoint p;
  };
  std::vector<Entry> list;
  list.reserve(points.size());
  for (size_t k = 0; k < points.size(); ++k) list.push_back({int(k), points[k]});
  const size_t n = list.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    for (size_t j = i + 1; j < n; ++j) {
      const PlanePoint &a = list[i].p, &b = list[j].p;
      // The row tolerance is inclusive: y values exactly 1e-5 apart share a row.
      const bool sameRow = std::fabs(a.y - b.y) <= 1e-5;
      if ((!sameRow && a.y > b.y) || (sameRow && a.x > b.x)) std::swap(list[i], list[j]);
    }
  }
  std::vector<int> order;
  order.reserve(n);
  for (const Entry &e : list) order.push_back(e.index);
  return order;
}

} // namespace zulpre
