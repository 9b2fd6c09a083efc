/*
 * Draws the continuous beam's supports and the section-cut marks of the elevation into the DXF
 * output, with every model length in metres scaled to drawing units by 1000 / FrameScale.
 * WriteSupports walks each column record storey by storey and draws on layer 1, while both
 * cut-mark writers draw numbers and strokes on layer 5 through a SheetWriter. kH and kD size and
 * shift the numbers of both mark kinds.
 */
#include "supports_cuts.h"

#include <string>

#include "column_elevation.h"
#include "framework.h"
#include "sections/sheet_writer.h"

namespace zuldxf {

namespace {

// kH also sets the strokes' length and how far they stand from the numbers.
constexpr double kH = 3.0; // height of the numbers
// Horizontal shift of the numbers from the cut point.
constexpr double kD = 1.0;

} // namespace

void WriteSupports(DxfOut &out, const DesignData &design, const DrawingParams &p) {
  const int T = p.FrameScale;
  const std::string &l1 = p.LayerNames[1];
  for (const ColumnRecord &col : design.Columns) {
    const int n = static_cast<int>(col.Storeys.size());
    for (int j = 1; j <= n; ++j) {
      const StoreyItem st = col.storey(j);
      const double b = st.SectionB;
      // Example: AxisX 6, XOffset 0, b 0.3, T 100 gives xL = 5.85*10 = 58.5 and xR = 61.5.
      const double xL = (col.AxisX + st.XOffset - b / 2) * 1000 / T;
      const double xR = xL + b * 1000 / T;
      // The face runs up from the level of the storey below, which is storey(0) for the first.
      const double yB = col.storey(j - 1).StoreyLevel * 1000 / T;
      const double yT = st.FaceTopLevel * 1000 / T;
      const double yS = st.StoreyLevel * 1000 / T;
      // The stub above the beam rises by the section width b.
      const double yU = (st.StoreyLevel + b) * 1000 / T;
      WriteStoreyFaces(out, l1, xL, xR, yB, yT);
      // A support without width is its face line alone: its breaks and the
      // stub above the beam would be of no size.
      if (!st.hasWidth()) continue;
      // Only the lowest storey gets the foot break.
      if (j == 1) WriteFootBreak(out, p, xL, xR, yB, b);
      // With b 0.3 and T 100, third = 1.0 and h = 0.5, so the Z break leaves the left face at
      // xL+1, rises 0.5, crosses down to xR-1, and returns to the right face.
      const double third = b * 1000 / (3.0 * T);
      const double xA = xL + third, xC = xR - third, h = 50.0 / T;
      WriteDxfLine(out, l1, xL, yS, xL, yU);
      WriteDxfLine(out, l1, xR, yS, xR, yU);
      WriteDxfLine(out, l1, xL, yU, xA, yU);
      WriteDxfLine(out, l1, xR, yU, xC, yU);
      WriteDxfLine(out, l1, xA, yU, xA, yU + h);
      WriteDxfLine(out, l1, xC, yU, xC, yU - h);
      WriteDxfLine(out, l1, xA, yU + h, xC, yU - h);
    }
  }
}

void WriteBeamCutMarks(DxfOut &out, const SectionTables &sections, const DrawingParams &p) {
  SheetWriter w(out, p);
  const double s = 1000.0 / p.FrameScale;
  const double V = 3.0;
  const std::string &l5 = p.LayerNames[5];
  for (const SectionCutRecord &cut : sections.BeamCuts) {
    const double x0 = cut.CutX * s + kD, yA = cut.CutY * s, yC = (cut.CutY - cut.CutSize) * s;
    const std::string number = std::to_string(cut.CutSectionNumber);
    w.labelText(l5, x0, yA + V, kH, number);
    w.labelText(l5, x0, yC - V - kH, kH, number);
    // The stroke stands after the digits: 3.9 past x0 for a one-digit number, and 6.9 for a longer
    // one.
    const double xS = cut.CutSectionNumber < 10 ? x0 + 1.3 * kH : x0 + 2.3 * kH;
    // Each stroke spans the number's height plus 1 above and below.
    WriteDxfLine(out, l5, xS, yA + V + kH + 1.0, xS, yA + V - 1.0);
    WriteDxfLine(out, l5, xS, yC - V + 1.0, xS, yC - V - kH - 1.0);
  }
}

void WriteColumnCutMarks(DxfOut &out, const SectionTables &sections, const DrawingParams &p) {
  SheetWriter w(out, p);
  const double s = 1000.0 / p.FrameScale;
  const double V = 2.0;
  const std::string &l5 = p.LayerNames[5];
  for (const SectionCutRecord &cut : sections.ColumnCuts) {
    const double xl = (cut.CutX - cut.CutSize) * s, xr = (cut.CutX + cut.CutSize) * s, y0 = cut.CutY * s;
    const std::string number = std::to_string(cut.CutSectionNumber);
    // The left number ends kD short of the column's left mark, and the right number starts kD
    // before the right mark.
    w.labelText(l5, xl - kH - kD, y0, kH, number);
    w.labelText(l5, xr - kD, y0, kH, number);
    // The stroke lies V above the numbers' top.
    const double y = y0 + kH + V;
    if (cut.CutSectionNumber < 10) {
      WriteDxfLine(out, l5, xl - kH - kD, y, xl - kD, y);
      WriteDxfLine(out, l5, xr - kD, y, xr + kH - kD, y);
    } else {
      // Numbers of two or more digits get a stroke one kH longer on each side.
      WriteDxfLine(out, l5, xl - kH - kD, y, xl - kD + kH, y);
      WriteDxfLine(out, l5, xr - kD, y, xr + 2 * kH - kD, y);
    }
  }
}

} // namespace zuldxf
