/*
 * Computes sheet coordinates for section drawings placed on a grid of five slots per row.
 * SectionCell turns a slot number into a column from 1 to 5 and a row. The layout functions place
 * a section's origin from the anchor divided by the frame scale. They then derive the outline,
 * stirrup and bar positions from sizes in metres divided by the section scale. Covers are fixed in
 * millimetres: 20 to the stirrup, 40 to bar centres and 80 to a second beam layer.
 */
#include "dxf/sections/section_layout.h"

#include "dxf/dxf_out.h"

namespace zuldxf {

// Slots count from 1, so a = 7 gives column 2, row 1. Without the correction, a = 5 would give
// column 0, row 1; the correction makes it column 5, row 0.
SheetCell SectionCell(int a) {
  SheetCell c;
  c.col = a % 5;
  c.row = a / 5;
  if (c.col == 0) {
    c.col = 5;
    c.row -= 1;
  }
  return c;
}

BeamSectionGeometry LayOutBeamSection(int a, const BeamSectionShape &shape, const SheetAnchor &anchor,
                                      int frameScale, int sectionScale) {
  BeamSectionGeometry g;
  const SheetCell cell = SectionCell(a);
  const double K = frameScale, T = sectionScale;
  // The anchor is scaled by 1000 / K, then shifted 30 to the right. Each slot adds 80 across and
  // 80 down per row; column sections start a further 400 to the right.
  g.X0 = anchor.largestEndX * 1000.0 / K + 30 + 80.0 * cell.col;
  g.Y0 = anchor.largestEndY * 1000.0 / K - 80.0 * cell.row;
  const double X0 = g.X0, Y0 = g.Y0;
  // Sizes in metres become sheet units, so a 0.3 m width at T = 20 gives 15.
  const double bs = shape.Width * 1000.0 / T;
  const double h = shape.Depth * 1000.0 / T;
  const double tL = shape.LeftSlabTop * 1000.0 / T, tR = shape.RightSlabTop * 1000.0 / T;
  const double eL = shape.LeftSlabThickness, eR = shape.RightSlabThickness;
  const double eLs = eL * 1000.0 / T, eRs = eR * 1000.0 / T;
  // Each slab stub reaches 100 mm beyond its beam face.
  const double xE = X0 + (shape.Width * 1000.0 + 100) / T;
  const double xW = X0 - 100 / T;
  g.widthOnSheet = bs;
  auto &P = g.P;
  P[1] = {X0, Y0};
  P[2] = {X0 + bs, Y0};
  P[3] = {X0 + bs, Y0 - tR};
  P[4] = {xE, Y0 - tR};
  P[5] = {xE, Y0 - (tR + eRs)};
  P[6] = {X0 + bs, Y0 - (tR + eRs)};
  P[7] = {X0 + bs, Y0 - h};
  P[8] = {X0, Y0 - h};
  P[9] = {X0, Y0 - (tL + eLs)};
  P[10] = {xW, Y0 - (tL + eLs)};
  P[11] = {xW, Y0 - tL};
  P[12] = {X0, Y0 - tL};
  // Right-hand zigzag heights at 2/5 and 3/5 of the slab thickness below the slab top; the
  // left-hand ones follow the same rule.
  const double y13 = Y0 - 2 * eR * 1000.0 / (5 * T) - tR;
  const double y15 = Y0 - 3 * eR * 1000.0 / (5 * T) - tR;
  P[13] = {xE, y13};
  P[14] = {xE + 1, y13};
  P[15] = {xE - 1, y15};
  P[16] = {xE, y15};
  const double y17 = Y0 - 2 * eL * 1000.0 / (5 * T) - tL;
  const double y19 = Y0 - 3 * eL * 1000.0 / (5 * T) - tL;
  P[17] = {xW, y17};
  P[18] = {xW + 1, y17};
  P[19] = {xW - 1, y19};
  P[20] = {xW, y19};
  g.S[1] = {X0 + 20 / T, Y0 - 20 / T};
  g.S[2] = {X0 + bs - 20 / T, Y0 - 20 / T};
  g.S[3] = {X0 + 20 / T, Y0 - h + 20 / T};
  g.S[4] = {X0 + bs - 20 / T, Y0 - h + 20 / T};
  g.xL = X0 + 40 / T;
  g.xR = X0 + bs - 40 / T;
  g.xM = X0 + bs / 2;
  // x1 and x2 split the span between the corner bars into thirds for the inner groups.
  g.x1 = g.xL + (g.xR - g.xL) / 3;
  g.x2 = g.xL + 2 * (g.xR - g.xL) / 3;
  g.yT = Y0 - 40 / T;
  g.yT2 = Y0 - 80 / T;
  g.yB = Y0 - h + 40 / T;
  g.yB2 = Y0 - h + 80 / T;
  g.yM = (g.yT + g.yB) / 2;
  return g;
}

// Compares coordinates as they will be written with three decimals, so a stirrup whose corners
// meet or cross on output is refused even if the doubles differ slightly.
bool StirrupHasRoom(const SheetPoint &topLeft, const SheetPoint &bottomRight) {
  return written(topLeft.x, 3) < written(bottomRight.x, 3) && written(bottomRight.y, 3) < written(topLeft.y, 3);
}

DimensionPoints BeamSectionDimensionPoints(const BeamSectionGeometry &g, double width, int sectionScale) {
  DimensionPoints d;
  const double T = sectionScale;
  // Horizontal dimensions sit 20 below the beam at scales up to 20, and 15 below at larger scales.
  const double o = sectionScale <= 20 ? 20 : 15;
  // The vertical dimension stands past the right slab stub: beam width plus 100 mm at scale, plus
  // 25 sheet units.
  const double stub = (width * 1000.0 + 100) / T + 25;
  d.X[1] = g.P[8].x;
  d.Y[1] = g.P[8].y - o;
  d.X[2] = g.P[7].x;
  d.Y[2] = g.P[7].y - o;
  d.X[3] = g.P[1].x + stub;
  d.Y[3] = g.P[1].y;
  d.X[4] = g.P[8].x + stub;
  d.Y[4] = g.P[8].y;
  return d;
}

ColumnSectionGeometry LayOutColumnSection(int a, double width, double depth, const SheetAnchor &anchor,
                                          int frameScale, int columnScale) {
  ColumnSectionGeometry g;
  const SheetCell cell = SectionCell(a);
  const double K = frameScale, Tc = columnScale;
  g.X0 = anchor.largestEndX * 1000.0 / K + 30 + 80.0 * cell.col + 400;
  g.Y0 = anchor.largestEndY * 1000.0 / K - 80.0 * cell.row;
  const double X0 = g.X0, Y0 = g.Y0;
  const double b = width * 1000.0 / Tc, h = depth * 1000.0 / Tc;
  const double i = 20 / Tc, e = 40 / Tc;
  g.b = b;
  g.h = h;
  g.P[1] = {X0, Y0};
  g.P[2] = {X0 + b, Y0};
  g.P[3] = {X0 + b, Y0 - h};
  g.P[4] = {X0, Y0 - h};
  g.S[1] = {X0 + i, Y0 - i};
  g.S[2] = {X0 + b - i, Y0 - i};
  g.S[3] = {X0 + b - i, Y0 - h + i};
  g.S[4] = {X0 + i, Y0 - h + i};
  // B1 is the top left bar at 40 mm cover. M is the centre of the rectangle through B1, B2 and B4.
  const SheetPoint B1{X0 + e, Y0 - e}, B2{X0 + b - e, Y0 - e}, B4{X0 + e, Y0 - h + e};
  g.B1 = B1;
  g.M = {B1.x + (B2.x - B1.x) / 2, B4.y + (B1.y - B4.y) / 2};
  return g;
}

} // namespace zuldxf
