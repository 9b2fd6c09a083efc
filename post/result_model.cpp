/*
 * Fills the parts of a ResultModel that follow from the element table once it is read. It sizes
 * the per-element result tables to ElementCount and computes the extents that the views scale and
 * fit by. ElementLoadBlock::Append keeps Count and its six one-based tables the same length.
 */
#include "post/result_model.h"

#include <algorithm>
#include <cmath>

namespace zulpost {

namespace {
double length(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }
} // namespace

bool ElementLoadBlock::Append(int32_t kind, const std::array<double, 5> &values) {
  // When the block already holds kMaxMemberLoads loads, nothing is appended, so Count and all six
  // tables stay in step.
  if (Count >= kMaxMemberLoads) return false;
  ++Count;
  Kind.append() = kind;
  Value1.append() = values[0];
  Value2.append() = values[1];
  Value3.append() = values[2];
  Value4.append() = values[3];
  Value5.append() = values[4];
  return true;
}

void SizeResultTables(ResultModel &m) {
  m.EndForceTable.resize(m.ElementCount);
  m.SteelAreaTable.resize(m.ElementCount);
  m.DesignCheckTable.resize(m.ElementCount);
  m.SlotOrderFlags.resize(m.ElementCount);
  m.StationBuffer.assign(static_cast<size_t>(m.ElementCount) * kStationValueCount, 0.0);
}

void ComputeExtents(ResultModel &m) {
  m.MaxElementLength = 0;
  m.ReferenceLength = 0;
  m.ModelMaxX = 0;
  m.ModelMaxY = 0;
  // Reads slots 1..ElementCount; a count above the table's size stops the program through the
  // table's range check.
  for (int i = 1; i <= m.ElementCount; ++i) {
    const KieuThanh &e = m.ElementTable[i];
    m.MaxElementLength = std::max(m.MaxElementLength, length(e.X2 - e.X1, e.Y2 - e.Y1));
    // The same length measured on the view at the scale 20.
    const double vx1 = e.X1 * 20 + 1250, vy1 = 19500 - e.Y1 * 20;
    const double vx2 = e.X2 * 20 + 1250, vy2 = 19500 - e.Y2 * 20;
    m.ReferenceLength = std::max(m.ReferenceLength, length(vx2 - vx1, vy2 - vy1));
    // A vertical element adds no x, so ends (3,0)-(3,4) alone leave ModelMaxX at 0.
    if (e.X1 != e.X2) m.ModelMaxX = std::max(m.ModelMaxX, std::max(e.X1, e.X2));
    if (e.Y1 != e.Y2) m.ModelMaxY = std::max(m.ModelMaxY, std::max(e.Y1, e.Y2));
  }
  // For example, a longest element of 6 world units gives 6 * 20 / 5 = 24.
  m.AxisArrowLength = m.MaxElementLength * 20 / 5;
}

} // namespace zulpost
