/*
 * Draws the steel schedule as a table 200 units wide: a 20-unit header, one 10-unit row for each
 * bar list item, and then three total lines. ScheduleOrigin places its top-left corner in the
 * first slot of a grid row below the column sections. Each row writes its values, its rules and a
 * sketch of the bar shape, and adds its weight to ScheduleWeights for the totals. The left column
 * has no per-row rules; the closing lines draw its edge and bottom.
 */
#include "dxf/sections/steel_schedule.h"

#include <string>

#include "dxf/framework.h"
#include "platform/numbers.h"

namespace zuldxf {

namespace {

// A centred TEXT of the table, with its style named at the end.
void tableText(SheetWriter &w, double x, double y, std::string_view text, const char *style) {
  w.markText(w.layer(3), x, y, w.params().DrawingTextHeight, text);
  // The style group is appended after the alignment groups, so it comes last in each TEXT of the
  // table.
  w.group("7", style);
}

// These are the x offsets of the inner vertical rules. With the outer edges at 0 and 200 they
// bound the eight columns; heading centres sit mid-column, e.g. 27.5 between 20 and 35.
constexpr double kEdges[] = {20, 35, 110, 125, 145, 160, 180};

} // namespace

SheetPoint ScheduleOrigin(int columnSectionCount, const SheetAnchor &anchor, const DrawingParams &p) {
  // With five slots per row: 4 sections give slot 6, while 5 or 7 give slot 11. The width and
  // depth are 0 because only the origin is used.
  const int slot = (columnSectionCount / 5 + 1) * 5 + 1;
  const ColumnSectionGeometry g = LayOutColumnSection(slot, 0, 0, anchor, p.FrameScale, p.ColumnSectionScale);
  return {g.X0, g.Y0};
}

void WriteSteelSchedule(SheetWriter &w, const std::vector<BarListItem> &items, int columnSectionCount,
                        const SheetAnchor &anchor) {
  const DrawingParams &p = w.params();
  const SheetPoint o = ScheduleOrigin(columnSectionCount, anchor, p);
  const double X0 = o.x, Y0 = o.y;
  const double K = p.DrawingTextHeight;
  const std::string &l2 = w.layer(2), &l3 = w.layer(3);

  // Header.
  w.line(l3, X0, Y0, X0 + 200, Y0);
  w.line(l3, X0 + 200, Y0, X0 + 200, Y0 - 20);
  w.line(l3, X0 + 200, Y0 - 20, X0, Y0 - 20);
  w.line(l3, X0, Y0 - 20, X0, Y0);
  for (double e : kEdges) w.line(l3, X0 + e, Y0, X0 + e, Y0 - 20);
  struct Heading {
    double x;
    const char *upper;
    const char *lower;
  };
  const Heading headings[] = {
      {10, "TE/MN", "CK"},
      {27.5, "SO/M/S", "HIE/M/JU"},
      {72.5, "HI/FNH DA/JNG KI/SCH TH/}/{/SC", nullptr},
      {117.5, "/DK", "mm"},
      {135, "C.DA/FI", "mm"},
      {152.5, "SL", "CHIE/M/SC"},
      {170, "TO/M/RNG", "CD(m)"},
      {190, "K.L/}/{/JNG", "(Kg)"},
  };
  for (const auto &h : headings) {
    tableText(w, X0 + h.x, Y0 - 5, h.upper, "ROMANC");
    if (h.lower) tableText(w, X0 + h.x, Y0 - 15, h.lower, "ROMANC");
  }

  // Rows.
  ScheduleWeights weights;
  for (size_t k = 0; k < items.size(); ++k) {
    const BarListItem &it = items[k];
    const double i = static_cast<double>(k + 1);
    // Row i spans from yt to yb with its centre at yc: row 1 runs from Y0 - 20 to Y0 - 30, centred
    // at Y0 - 25.
    const double yt = Y0 - 20 - 10 * (i - 1), yb = Y0 - 20 - 10 * i, yc = Y0 - 20 - 5 * (2 * i - 1);
    const double kg = RowWeightKg(it);
    // The weight is added by diameter, to feed the three totals.
    weights.add(it.Diameter, kg);
    tableText(w, X0 + 27.5, yc, std::to_string(it.Mark), "ROMANS");
    tableText(w, X0 + 72.5, yc, std::to_string(it.LengthA), "ROMANS");
    tableText(w, X0 + 117.5, yc, std::to_string(it.Diameter), "ROMANS");
    tableText(w, X0 + 135, yc, std::to_string(it.DevelopedLength), "ROMANS");
    tableText(w, X0 + 152.5, yc, std::to_string(it.Count), "ROMANS");
    tableText(w, X0 + 170, yc, real(RowLengthMetres(it), 5, 2), "ROMANS");
    tableText(w, X0 + 190, yc, real(kg, 8, 2), "ROMANS");
    for (double e : kEdges) w.line(l3, X0 + e, Y0 - 20, X0 + e, yb);
    w.line(l3, X0 + 200, Y0 - 20, X0 + 200, yb);
    // The bottom rule starts at 20, so the first column stays open down through the rows.
    w.line(l3, X0 + 20, yb, X0 + 200, yb);

    // xs is the left edge of the shape column, which runs from 35 to 110.
    const double xs = X0 + 35;
    auto length = [&](int v, double x, double y) { tableText(w, x, y, integer(v, 4), "ROMANS"); };
    // An unknown shape kind leaves the sketch empty but still writes the row's values.
    switch (it.ShapeKind) {
    case 1:
      w.line(l2, xs + 15, yb + K, xs + 60, yb + K);
      break;
    case 2:
      w.line(l2, xs + 15, yt - K, xs + 60, yt - K);
      w.line(l2, xs + 15, yt - K, xs + 15, yt - 3 * K);
      length(it.LengthB, xs + 10, yc);
      break;
    case 3:
      w.line(l2, xs + 15, yt - K, xs + 60, yt - K);
      w.line(l2, xs + 15, yt - K, xs + 15, yt - 3 * K);
      w.line(l2, xs + 60, yt - K, xs + 60, yt - 3 * K);
      length(it.LengthB, xs + 10, yc);
      length(it.LengthC, xs + 65, yc);
      break;
    case 4:
      w.line(l2, xs + 25, yb + K, xs + 50, yb + K);
      w.line(l2, xs + 25, yt - K, xs + 50 + 0.5 * K, yt - K);
      w.line(l2, xs + 25, yb + K, xs + 25, yt - K);
      w.line(l2, xs + 50, yb + K, xs + 50, yt - 0.5 * K);
      length(it.LengthB, xs + 20, yc);
      // The hook length shown is 50 for diameter 6 and 60 for every other diameter.
      length(it.Diameter == 6 ? 50 : 60, xs + 55, yt - K);
      break;
    case 5:
      w.circle(l2, xs + 37.5, yb + 5, 1.5 * K);
      break;
    default:
      break;
    }
  }

  // Closing lines and totals.
  const double n = static_cast<double>(items.size());
  // This closes the first column under the last item; with no items it falls on the header's
  // bottom line.
  w.line(l3, X0, Y0 - 20 - 10 * n, X0 + 20, Y0 - 20 - 10 * n);
  const std::pair<const char *, double> totals[3] = {
      {"Tro/jng l/]/[/jng the/sp co/s /d/]/[/fng ki/snh <=10 :", weights.UpTo10},
      {"Tro/jng l/]/[/jng the/sp co/s /d/]/[/fng ki/snh <=18 :", weights.UpTo18},
      {"Tro/jng l/]/[/jng the/sp co/s /d/]/[/fng ki/snh > 18 :", weights.Over18},
  };
  // Total k goes on row n + k, at text height 2K, using the style width factor at index 4 and the
  // style name at index 2.
  for (int k = 1; k <= 3; ++k) {
    const auto &[label, kg] = totals[k - 1];
    WriteDxfText(w.out(), l3, std::string(label) + FormatTonnes(kg) + " Ta/m/sn.", X0 + 100,
                 Y0 - 20 - 10 * (n + k), 2 * K, 0, p.StyleWidthFactors[4], p.StyleNames[2]);
  }
  // The frame ends one row below the third total.
  const double bottom = Y0 - 20 - 10 * (n + 4);
  w.line(l3, X0, Y0 - 20, X0, bottom);
  w.line(l3, X0, bottom, X0 + 200, bottom);
  w.line(l3, X0 + 200, Y0 - 20, X0 + 200, bottom);
}

} // namespace zuldxf
