/*
 * Draws each column of the frame elevation storey by storey, in paper units: a length in metres
 * times 1000 over FrameScale. WriteColumnElevation walks storeys 1 to n. For each storey it
 * computes the outline and writes the faces, any ledge where the width changes, the bars, the
 * stirrup-zone lines and the bar marks; on the first and last storey it also writes the foot break
 * and the top line. Two pieces of state last across one column's storeys: the count of
 * second-layer bars met so far, and the top points of every bar item drawn, kept by item number so
 * that writeBars can join an item to the one before it.
 */
#include "column_elevation.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "bar_marks.h"
#include "framework.h"

namespace zuldxf {

namespace {

struct Pt {
  double x, y;
};

// The top points of a bar item drawn in this column.
struct TopPoints {
  Pt left, right;
};

void line(DxfOut &out, const std::string &layer, Pt a, Pt b) { WriteDxfLine(out, layer, a.x, a.y, b.x, b.y); }

// Ticks one unit long, 30° off vertical: sin 30 = 0.5 across and cos 30 ≈ 0.866 up, while the 150°
// pair has the same x and points down.
const double kSin30 = std::sin(std::numbers::pi / 6);
const double kCos30 = std::cos(std::numbers::pi / 6);
const double kSin150 = std::sin(5 * std::numbers::pi / 6);
const double kCos150 = std::cos(5 * std::numbers::pi / 6);

// Lap length of a bar of diameter d: thirty diameters at the frame scale.
double lap(int diameter, int t) { return 30.0 * diameter / t; }

// Draws only the items whose End equals storey j's level exactly, each as two vertical lines from
// yB to yT set in from the faces: kind 1 by the cover c, kind 2 by 2c, and other kinds not at all.
// A cover of 0.025 at scale 50 gives c = 0.5. Because secondLayer counts across all storeys, only
// the column's first kind 2 item is kept from joining the item before it.
void writeBars(DxfOut &out, const DrawingParams &p, const ColumnRecord &col, int j, int n,
               const StoreyOutline &o, std::vector<std::optional<TopPoints>> &tops, int &secondLayer) {
  const int t = p.FrameScale;
  const double c = p.BarCover * 1000 / t;
  const std::string &l2 = p.LayerNames[2];
  const double level = col.storey(j).StoreyLevel;
  for (int k = 1; k <= static_cast<int>(col.Bars.size()); ++k) {
    const BarItem &bar = col.Bars[static_cast<size_t>(k - 1)];
    if (bar.End != level) continue;
    double a;
    if (bar.Kind == 1) {
      a = c;
    } else if (bar.Kind == 2) {
      a = 2 * c;
      ++secondLayer;
    } else {
      continue;
    }
    const double L = lap(bar.Diameter, t);
    const Pt P{o.xL + a, o.yB}, Q{o.xR - a, o.yB}, R{o.xL + a, o.yT}, S{o.xR - a, o.yT};
    line(out, l2, P, R);
    line(out, l2, Q, S);
    const bool firstSecondLayer = bar.Kind == 2 && secondLayer == 1;
    // Connections through the floor to the item below, when it was drawn in this column.
    if (j != 1 && !firstSecondLayer && k >= 2 && tops[static_cast<size_t>(k - 1)]) {
      const TopPoints &below = *tops[static_cast<size_t>(k - 1)];
      line(out, l2, Q, below.right);
      line(out, l2, P, below.left);
    }
    if (j == n) {
      line(out, l2, R, {o.xL + a, o.yS});
      line(out, l2, S, {o.xR - a, o.yS});
    }
    // Ticks at the foot and at foot + L; a 20 mm bar at scale 50 gives L = 600 / 50 = 12 units.
    if (j != 1) {
      line(out, l2, P, {P.x + kSin30, o.yB + kCos30});
      line(out, l2, Q, {Q.x - kSin30, o.yB + kCos30});
      line(out, l2, {P.x, o.yB + L}, {P.x + kSin150, o.yB + kCos150 + L});
      line(out, l2, {Q.x, o.yB + L}, {Q.x - kSin150, o.yB + kCos150 + L});
    }
    // Kept under item k so that item k + 1 can join these points; slot 0 is never set.
    tops[static_cast<size_t>(k)] = TopPoints{R, S};
  }
}

// Inside the covers, draws the limits of a foot zone from yB + c to yB + L − c and of a top zone
// from yT − L to yT, each with a centre line on layer 3. L comes from bar item j's diameter. With
// yB 100, c 0.5 and L 12, the foot zone runs from 100.5 to 111.5.
void writeZoneLines(DxfOut &out, const DrawingParams &p, const ColumnRecord &col, int j, int n,
                    const StoreyOutline &o) {
  if (j == 1 || n == 1) return;
  const int t = p.FrameScale;
  const double c = p.BarCover * 1000 / t;
  const double L = lap(ColumnBar(col, j).Diameter, t);
  const double xM = o.xL + c + ((o.xR - c) - (o.xL + c)) / 2;
  const std::string &l2 = p.LayerNames[2], &l3 = p.LayerNames[3];
  line(out, l2, {o.xL + c, o.yB + c}, {o.xR - c, o.yB + c});
  const double y2 = (o.yB + c) + L - 2 * c;
  line(out, l2, {o.xL + c, y2}, {o.xR - c, y2});
  line(out, l2, {o.xL + c, o.yT - L}, {o.xR - c, o.yT - L});
  line(out, l2, {o.xL + c, o.yT}, {o.xR - c, o.yT});
  line(out, l3, {xM, o.yB + c}, {xM, y2});
  line(out, l3, {xM, o.yT - L}, {xM, o.yT});
}

} // namespace

BarItem ColumnBar(const ColumnRecord &column, int k) { return ItemAt(column.Bars, k); }

// With AxisX 6, no offset, width 0.3 and scale 50: xL = 5.85 × 20 = 117 and xR = 123.
StoreyOutline ComputeStoreyOutline(const ColumnRecord &col, int j, int t) {
  const StoreyItem st = col.storey(j);
  StoreyOutline o;
  o.xL = (col.AxisX + st.XOffset - st.SectionB / 2) * 1000 / t;
  o.xR = o.xL + st.SectionB * 1000 / t;
  o.yB = ColumnBar(col, j).Start * 1000 / t;
  o.yT = st.FaceTopLevel * 1000 / t;
  o.yS = st.StoreyLevel * 1000 / t;
  return o;
}

void WriteStoreyFaces(DxfOut &out, const std::string &layer, double xL, double xR, double yB, double yT) {
  line(out, layer, {xL, yB}, {xL, yT});
  if (!writtenAlike(xL, xR, 3)) line(out, layer, {xR, yB}, {xR, yT});
}

void WriteFootBreak(DxfOut &out, const DrawingParams &p, double xL, double xR, double yB, double b) {
  const int t = p.FrameScale;
  const double third = b * 1000 / (3.0 * t), half = b * 1000 / (2.0 * t), h = 50.0 / t;
  const Pt P1{xL + third, yB}, P2{xR - third, yB}, P3{xL + half, yB + h}, P4{xR - half, yB - h};
  const std::string &l1 = p.LayerNames[1];
  line(out, l1, {xL, yB}, P1);
  line(out, l1, {xR, yB}, P2);
  line(out, l1, P1, P3);
  line(out, l1, P2, P4);
  line(out, l1, P3, P4);
}

void WriteColumnElevation(DxfOut &out, const DesignData &design, const DrawingParams &p) {
  const int t = p.FrameScale;
  const std::string &l1 = p.LayerNames[1];
  for (const ColumnRecord &col : design.Columns) {
    int secondLayer = 0;
    const int n = static_cast<int>(col.Storeys.size());
    std::vector<std::optional<TopPoints>> tops(col.Bars.size() + 1);
    for (int j = 1; j <= n; ++j) {
      const StoreyOutline o = ComputeStoreyOutline(col, j, t);
      const StoreyItem st = col.storey(j);
      WriteStoreyFaces(out, l1, o.xL, o.xR, o.yB, o.yT);
      // The ledge runs from the new face to where the old face stood. Centred, each side takes
      // half the change: going from 0.4 to 0.3 at scale 50 gives delta −2, so each side gets a
      // 1-unit ledge outward. A positive offset puts the whole step at the right face, a negative
      // one at the left.
      if (j >= 2 && st.SectionB != col.storey(j - 1).SectionB) {
        const double b0 = col.storey(j - 1).SectionB;
        const double delta = (st.SectionB - b0) * 1000 / t;
        // (A step of widths that differ by less than the drawing writes has
        // no length and is not written.)
        if (st.XOffset == 0) {
          const double half = (st.SectionB - b0) * 1000 / (2.0 * t);
          line(out, l1, {o.xL, o.yB}, {o.xL + half, o.yB});
          line(out, l1, {o.xR, o.yB}, {o.xR - half, o.yB});
        } else if (st.XOffset > 0) {
          line(out, l1, {o.xR, o.yB}, {o.xR - delta, o.yB});
        } else {
          line(out, l1, {o.xL, o.yB}, {o.xL + delta, o.yB});
        }
      }
      writeBars(out, p, col, j, n, o, tops, secondLayer);
      writeZoneLines(out, p, col, j, n, o);
      WriteColumnBarMarks(out, p, col, j, o);
      // A storey without width is drawn as its one face line: the foot break
      // and the top line across it would be of no size.
      if (j == 1 && n != 1 && st.hasWidth()) WriteFootBreak(out, p, o.xL, o.xR, o.yB, st.SectionB);
      if (j == n && st.hasWidth()) line(out, l1, {o.xL, o.yS}, {o.xL + st.SectionB * 1000 / t, o.yS});
    }
  }
}

} // namespace zuldxf
