/*
 * Draws dimension strips for stirrup zones: three under every beam span, three for every storey of
 * the tallest column in a strip left of the frame, and then the level marks. Design lengths in
 * metres become drawing units through s = 1000 / T, and drawn lengths times T give millimetres for
 * StirrupCount. Runs are taken three per span or storey through ItemAt, which counts from 1.
 */
#include "stirrup_zones.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework.h"
#include "platform/numbers.h"
#include "platform/rounding.h"
#include "sections/sheet_writer.h"

namespace zuldxf {

namespace {

std::string stirrups(long long count, int diameter) {
  // "%%c" is the DXF control code for the diameter sign, so 9 and 8 give "9%%c8".
  return std::to_string(count) + "%%c" + std::to_string(diameter);
}

std::string spacing(int s) { return "a" + std::to_string(s); }

// A length in millimetres to the nearest whole one, halves to even, written
// in full whatever its size.
std::string wholeNumber(double mm) { return zul::formatFixed(zul::roundHalfEvenReal(mm), 0); }

} // namespace

// 1500 mm at 200 gives 7.5, which rounds to even as 8, plus 1 for both ends, so 9 stirrups.
long long StirrupCount(double lengthMm, int spacingMm) {
  if (spacingMm <= 0) return 0;
  // In 64 bits: a zone as long as the drawing can hold still counts in full.
  const double n = zul::roundHalfEvenReal(lengthMm / spacingMm);
  if (std::isnan(n)) return 0;
  // The clamp keeps the cast within long long; a NaN quotient gives 0 instead.
  return static_cast<long long>(std::clamp(n, -0x1p62, 0x1p62)) + 1;
}

std::string LevelText(double level, bool base) {
  // The base form adds ".00" after the general format.
  if (base) return "+" + zul::formatGeneral(level) + ".00";
  const std::string v = zul::formatGeneral(level);
  // A negative level keeps its own sign: -1.5 gives "-1.5", while 3.6 gives "+3.6".
  return v.front() == '-' ? v : "+" + v;
}

void WriteBeamStirrupZones(DxfOut &out, const DesignData &design, const DrawingParams &p) {
  SheetWriter w(out, p);
  const int T = p.FrameScale;
  const double s = 1000.0 / T;
  const double K = p.DrawingTextHeight;
  const std::string &l3 = p.LayerNames[3];
  for (const BeamRecord &beam : design.Beams) {
    const int n = static_cast<int>(beam.Segments.size());
    // Span k's zones are runs 3k - 2 to 3k. The spans past the runs the
    // file gives have no zones to show: a missing run would read as x = 0.
    const int spans = std::min(n - 1, static_cast<int>(beam.Runs.size()) / 3);
    for (int k = 1; k <= spans; ++k) {
      const RunItem Z1 = ItemAt(beam.Runs, 3 * k - 2), Z2 = ItemAt(beam.Runs, 3 * k - 1),
                    Z3 = ItemAt(beam.Runs, 3 * k);
      // xa is where segment k - 1 ends and xd is where segment k starts; xb and xc are where the
      // first two zones end.
      const double xa = beam.Segments[static_cast<size_t>(k - 1)].SegmentEnd * s;
      const double xb = Z1.RunEnd * s, xc = Z2.RunEnd * s;
      const double xd = beam.Segments[static_cast<size_t>(k)].SegmentStart * s;
      // The strip lies 10 text heights below the beam's underside.
      const double y0 = (beam.Level - beam.Depth) * s - 10 * K;
      for (double x : {xa, xb, xc, xd}) w.line(l3, x, y0, x, y0 - 2);
      for (double x : {xa, xb, xc, xd}) w.line(l3, x - 1, y0 - 2, x + 1, y0);
      w.line(l3, xa, y0 - 1, xd, y0 - 1);
      // The end-zone labels start a quarter of the way into their zones, and the middle label
      // starts halfway along its zone.
      const double x1 = xa + (xb - xa) / 4, x3 = xc + (xd - xc) / 4, x2 = xb + (xc - xb) / 2;
      w.labelText(l3, x1, y0, K, stirrups(StirrupCount((xb - xa) * T, Z1.RunSpacing), Z1.RunDiameter));
      w.labelText(l3, x1, y0 - 2 - K, K, spacing(Z1.RunSpacing));
      w.labelText(l3, x3, y0, K, stirrups(StirrupCount((xd - xc) * T, Z3.RunSpacing), Z3.RunDiameter));
      w.labelText(l3, x3, y0 - 2 - K, K, spacing(Z3.RunSpacing));
      // The middle length is rounded in drawing units before scaling: 37.4 units at T = 100 give
      // 3700.
      w.labelText(l3, x2, y0, K, wholeNumber(zul::roundHalfEvenReal(xc - xb) * T));
      w.labelText(l3, x2, y0 - 2 - K, K, spacing(Z2.RunSpacing));
    }
  }
}

void WriteColumnStirrupZones(DxfOut &out, const DesignData &design, const DrawingParams &p) {
  if (design.Columns.empty()) return; // no column: no reference for zones or levels
  const ColumnRecord *R = &design.Columns.front();
  for (const ColumnRecord &c : design.Columns)
    if (c.Storeys.size() > R->Storeys.size()) R = &c;
  SheetWriter w(out, p);
  const int T = p.FrameScale;
  const double s = 1000.0 / T;
  const double K = p.DrawingTextHeight;
  const std::string &l3 = p.LayerNames[3];
  // The strip stands left of the leftmost column axis.
  const double x0 = design.leftAxisX() * s;
  const int n = static_cast<int>(R->Storeys.size());
  for (int j = 1; j <= n; ++j) {
    const int D = ItemAt(R->Bars, j).Diameter;
    const RunItem Z1 = ItemAt(R->Runs, 3 * j - 2), Z2 = ItemAt(R->Runs, 3 * j - 1), Z3 = ItemAt(R->Runs, 3 * j);
    // The end zones are 30 bar diameters long: D = 20 at T = 100 gives 6 units.
    const double L = 30.0 * D / T;
    // Storey 1 starts at y = 0; each later storey starts at the level of the one below it.
    const double yb = j == 1 ? 0 : R->storey(j - 1).StoreyLevel * s;
    const double y1 = yb + L;
    // The top end zone ends at the storey level, and its length L is measured down from the face
    // top level.
    const double y2 = R->storey(j).FaceTopLevel * s - L;
    const double yt = R->storey(j).StoreyLevel * s;
    for (double y : {yb, y1, y2, yt}) w.line(l3, x0 - 20, y, x0 - 18, y);
    for (double y : {yb, y1, y2, yt}) w.line(l3, x0 - 18, y - 1, x0 - 20, y + 1);
    w.line(l3, x0 - 19, yb, x0 - 19, yt);
    const double ya = yb + (y1 - yb) / 5, ym = y1 + (y2 - y1) / 4, yc = y2 + (yt - y2) / 4;
    w.verticalText(l3, x0 - 20, ya, K, stirrups(StirrupCount((y1 - yb) * T, Z1.RunSpacing), Z1.RunDiameter));
    w.verticalText(l3, x0 - 15, ya, K, spacing(Z1.RunSpacing));
    // Unlike the beam middle zone, this length is not rounded before scaling.
    w.verticalText(l3, x0 - 20, ym, K, wholeNumber((y2 - y1) * T));
    w.verticalText(l3, x0 - 15, ym, K, spacing(Z2.RunSpacing));
    w.verticalText(l3, x0 - 20, yc, K, stirrups(StirrupCount((yt - y2) * T, Z3.RunSpacing), Z3.RunDiameter));
    w.verticalText(l3, x0 - 15, yc, K, spacing(Z3.RunSpacing));
  }
  WriteLevelMarks(out, *R, x0, p);
}

void WriteLevelMarks(DxfOut &out, const ColumnRecord &R, double x0, const DrawingParams &p) {
  SheetWriter w(out, p);
  const double s = 1000.0 / p.FrameScale;
  const double K = p.DrawingTextHeight;
  const std::string &l3 = p.LayerNames[3];
  const int n = static_cast<int>(R.Storeys.size());
  // Mark 0 is the base: it is drawn at y = 0 whatever the level, and it is written in the base
  // form.
  for (int t = 0; t <= n; ++t) {
    const double level = R.storey(t).StoreyLevel;
    const double y = t == 0 ? 0 : level * s;
    w.line(l3, x0 - 20, y, x0 - 35, y);
    w.line(l3, x0 - 35, y, x0 - 37, y + 2);
    w.line(l3, x0 - 37, y + 2, x0 - 30, y + 2);
    w.line(l3, x0 - 35, y, x0 - 35, y + 12);
    w.line(l3, x0 - 37, y + 5, x0 - 25, y + 5);
    w.labelText(l3, x0 - 35, y + 8, K, LevelText(level, t == 0));
    // The third and fourth corners coincide, so the solid is a triangle at the tip of the mark.
    const double xs[4] = {x0 - 35, x0 - 37, x0 - 35, x0 - 35}, ys[4] = {y, y + 2, y + 2, y + 2};
    w.solid(l3, xs, ys);
  }
}

} // namespace zuldxf
