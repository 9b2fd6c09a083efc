/*
 * Builds the frame's dimensions and writes each one as a DXF block of lines, text and points, plus
 * a DIMENSION entity that names that block by number. FrameDimensions turns the design into
 * DimensionGeometry records: spans between column axes and beam overhangs below the frame, and
 * storey heights to the left of it. WriteDimensionBlock and WriteDimensionEntity each take one
 * record and a number, so a block and the entity that uses it must be written with the same
 * number. Every coordinate written is also added to out.drawn(), which gathers what the drawing
 * covers.
 */
#include "dimensions.h"

#include <optional>

#include "elevation.h"

namespace zuldxf {

namespace {

// A line of the block, written to tenths: one whose ends are written alike
// (the dimension line of a length under a tenth of a unit on the sheet, as
// a section 1 mm deep drawn at 1:20 has) would be of no length and is left
// out.
void blockLine(DxfOut &out, const DrawingParams &p, double x1, double y1, double x2, double y2) {
  if (writtenAlike(x1, x2, 1) && writtenAlike(y1, y2, 1)) return;
  out.group("  0", "LINE");
  out.group("  8", p.LayerNames[1]);
  out.group("  6", "BYBLOCK");
  const double ax = out.realGroup(" 10", x1, 5, 1), ay = out.realGroup(" 20", y1, 5, 1);
  out.group(" 30", "0.0");
  const double bx = out.realGroup(" 11", x2, 5, 1), by = out.realGroup(" 21", y2, 5, 1);
  out.group(" 31", "0.0");
  // The extent receives the values realGroup returns for what it wrote, not the raw arguments.
  out.drawn().add(ax, ay);
  out.drawn().add(bx, by);
}

void blockPoint(DxfOut &out, const DrawingParams &p, double x, double y) {
  out.group("  0", "POINT");
  out.group("  8", p.LayerNames[4]);
  out.group("  6", "BYBLOCK");
  // Colour 0 is the DXF BYBLOCK colour, matching the BYBLOCK linetype.
  out.group(" 62", "     0");
  const double px = out.realGroup(" 10", x, 5, 1), py = out.realGroup(" 20", y, 5, 1);
  out.group(" 30", "0.0");
  out.drawn().add(px, py);
}

// A frame dimension below the frame.
DimensionGeometry horizontal(double x1, double x2, double textX, int scale) {
  // Extension origins sit at y −25, the dimension line at −35 and the text at −30. For example, x1
  // 100 and x2 220 at scale 50 read 120 × 50 = 6000.
  return HorizontalDimension(x1, x2, -25, -35, textX, -30, DimensionText(x2 - x1, scale));
}

} // namespace

// The extension lines start at (x1, e) and (x2, e); the dimension line runs at y = d, with its
// definition point under or over x2.
DimensionGeometry HorizontalDimension(double x1, double x2, double e, double d, double textX, double textY,
                                      std::string text) {
  DimensionGeometry g;
  g.ext1X = x1;
  g.ext1Y = e;
  g.ext2X = x2;
  g.ext2Y = e;
  g.defX = x2;
  g.defY = d;
  g.textX = textX;
  g.textY = textY;
  g.text = std::move(text);
  return g;
}

// Mirrors the horizontal case: origins at (e, y1) and (e, y2), the dimension line at x = d, and
// its definition point level with y2.
DimensionGeometry VerticalDimension(double y1, double y2, double e, double d, double textX, double textY,
                                    std::string text) {
  DimensionGeometry g;
  g.vertical = true;
  g.ext1X = e;
  g.ext1Y = y1;
  g.ext2X = e;
  g.ext2Y = y2;
  g.defX = d;
  g.defY = y2;
  g.textX = textX;
  g.textY = textY;
  g.text = std::move(text);
  return g;
}

// A length on the sheet times the scale, written with no decimals: 12 units at a scale of 100 read
// 1200.
std::string DimensionText(double drawn, double scale) { return std::string(real(drawn * scale, 0, 0).view()); }

void WriteDimensionBlock(DxfOut &out, const DrawingParams &p, const DimensionGeometry &d, int number) {
  // t is half a tick's size: with t = 1, the tick around (100, −35) runs from (99, −36) to (101,
  // −34).
  const double t = p.DimArrowSize[1];
  out.group("  0", "BLOCK");
  out.group("  8", "0");
  out.dimensionBlockName("  2", number);
  out.group(" 70", "    65");
  out.group(" 10", "0.0");
  out.group(" 20", "0.0");
  out.group(" 30", "0.0");
  out.group("  3", "*D");
  double textFirstX, textFirstY;
  // Horizontal: two extension lines down to the dimension line, the line itself from the first
  // origin's x to defX, and a tick at each end. The text's first point sits t above the line.
  if (!d.vertical) {
    blockLine(out, p, d.ext1X, d.ext1Y, d.ext1X, d.defY);
    blockLine(out, p, d.ext2X, d.ext2Y, d.ext2X, d.defY);
    blockLine(out, p, d.ext1X, d.defY, d.defX, d.defY);
    blockLine(out, p, d.ext1X - t, d.defY - t, d.ext1X + t, d.defY + t);
    blockLine(out, p, d.defX - t, d.defY - t, d.defX + t, d.defY + t);
    textFirstX = d.textX;
    textFirstY = d.defY + t;
  } else {
    blockLine(out, p, d.ext1X, d.ext1Y, d.defX, d.ext1Y);
    blockLine(out, p, d.ext2X, d.ext2Y, d.defX, d.defY);
    blockLine(out, p, d.defX, d.ext1Y, d.defX, d.defY);
    blockLine(out, p, d.defX - t, d.ext1Y + t, d.defX + t, d.ext1Y - t);
    blockLine(out, p, d.defX - t, d.defY + t, d.defX + t, d.defY - t);
    textFirstX = d.defX - t;
    textFirstY = d.textY;
  }
  // The text, centred over the dimension line.
  TextBox box;
  out.group("  0", "TEXT");
  out.group("  8", "0");
  out.group("  6", "BYBLOCK");
  box.x = out.realGroup(" 10", textFirstX, 5, 1);
  box.y = out.realGroup(" 20", textFirstY, 5, 1);
  out.group(" 30", "0.0");
  box.height = out.realGroup(" 40", p.DimTextHeight[1], 3, 1);
  out.group("  1", d.text);
  box.text = d.text;
  if (d.vertical) {
    out.group(" 50", "90.0");
    out.group(" 41", "0.850");
    out.group("  7", p.StyleNames[1]);
    box.rotation = 90;
    box.widthFactor = 0.85;
  }
  // Groups 72 = 1 and 73 = 2 centre the text on its alignment point (textX, textY); box records
  // the same alignment for the drawn extent.
  out.group(" 72", "     1");
  box.alignX = out.realGroup(" 11", d.textX, 5, 1);
  box.alignY = out.realGroup(" 21", d.textY, 5, 1);
  out.group(" 31", "0.0");
  out.group(" 73", "     2");
  box.align = 1;
  box.valign = 2;
  box.aligned = true;
  AddText(out.drawn(), box);
  // Points on layer 4 mark the dimension's definition points.
  if (!d.vertical) {
    blockPoint(out, p, d.ext1X, d.ext1Y);
    blockPoint(out, p, d.ext2X, d.ext2Y);
    blockPoint(out, p, d.defX, d.defY);
  } else {
    blockPoint(out, p, d.defX, d.ext1Y);
    blockPoint(out, p, d.defX, d.defY);
    blockPoint(out, p, d.ext2X, d.ext2Y);
  }
  out.group("  0", "ENDBLK");
  out.group("  8", "0");
}

void WriteDimensionEntity(DxfOut &out, const DrawingParams &p, const DimensionGeometry &d, int number) {
  out.group("  0", "DIMENSION");
  out.group("  8", p.LayerNames[3]);
  out.dimensionBlockName("  2", number);
  // Its definition points: on the dimension line, the text's, the two
  // extension-line origins.
  double x[4], y[4];
  x[0] = out.realGroup(" 10", d.defX, 5, 3);
  y[0] = out.realGroup(" 20", d.defY, 5, 3);
  out.group(" 30", "  0.0");
  x[1] = out.realGroup(" 11", d.textX, 5, 3);
  y[1] = out.realGroup(" 21", d.textY, 5, 3);
  out.group(" 31", "  0.0");
  out.group("  1", d.text);
  x[2] = out.realGroup(" 13", d.ext1X, 5, 3);
  y[2] = out.realGroup(" 23", d.ext1Y, 5, 3);
  out.group(" 33", "  0.0");
  x[3] = out.realGroup(" 14", d.ext2X, 5, 3);
  y[3] = out.realGroup(" 24", d.ext2Y, 5, 3);
  out.group(" 34", "  0.0");
  // The values as written, here to three decimals, go to the drawn extent.
  for (int k = 0; k < 4; ++k) out.drawn().add(x[k], y[k]);
  out.group("  3", p.DimStyleNames[1]);
  if (d.vertical) out.group(" 50", "90.0");
}

std::vector<DimensionGeometry> FrameDimensions(const DesignData &design, const DrawingParams &p) {
  std::vector<DimensionGeometry> dims;
  const int T = p.FrameScale;
  const auto &columns = design.Columns;
  const auto &beams = design.Beams;
  const size_t nc = columns.size();

  // Spans between successive column axes.
  for (size_t i = 0; i + 1 < nc; ++i) {
    const double a1 = columns[i].AxisX, a2 = columns[i + 1].AxisX;
    const double x1 = toPaper(a1, T);
    dims.push_back(horizontal(x1, toPaper(a2, T), x1 + (a2 - a1) * 1000 / (2.0 * T), T));
  }

  // Overhangs of the outermost beams beyond the outer columns. A beam
  // without supports has no overhang to measure (taken as 0).
  if (!beams.empty() && nc > 0) {
    // A beam's overhang on each side runs from its end to the axis of its first or last support.
    auto leftOf = [](const BeamRecord &b) {
      return b.Segments.empty() ? 0.0 : b.Segments.front().SegmentAxis - b.X1;
    };
    auto rightOf = [](const BeamRecord &b) {
      return b.Segments.empty() ? 0.0 : b.X2 - b.Segments.back().SegmentAxis;
    };
    // minX starts from the first beam and maxX from the last; strict comparisons replace them only
    // with an end that reaches strictly further.
    double minX = beams.front().X1, left = leftOf(beams.front());
    double maxX = beams.back().X2, right = rightOf(beams.back());
    for (const BeamRecord &b : beams) {
      if (b.X1 < minX) {
        minX = b.X1;
        left = leftOf(b);
      }
      if (b.X2 > maxX) {
        maxX = b.X2;
        right = rightOf(b);
      }
    }
    const double firstAxis = columns.front().AxisX, lastAxis = columns.back().AxisX;
    bool writeLeft = false, writeRight = false;
    // Both sides are measured only when both overhangs are positive and reach past the outer axes.
    // One side alone is measured only when the other side's overhang is 0 or less.
    if (left > 0 && minX < firstAxis && right > 0 && maxX > lastAxis) {
      writeLeft = writeRight = true;
    } else if (left > 0 && minX < firstAxis && right <= 0) {
      writeLeft = true;
    } else if (left <= 0 && right > 0 && maxX > lastAxis) {
      writeRight = true;
    }
    if (writeLeft) {
      // From the structure's first point to the axis of the first support.
      const double x1 = toPaper(minX, T);
      dims.push_back(horizontal(x1, toPaper(minX + left, T), x1 + left * 1000 / (2.0 * T), T));
    }
    if (writeRight) {
      const double x1 = toPaper(maxX - right, T);
      dims.push_back(horizontal(x1, toPaper(maxX, T), x1 + right * 1000 / (2.0 * T), T));
    }
  }

  // Storey heights of the first column with the most storeys, left of the
  // leftmost column axis.
  if (nc > 0) {
    const double x0 = toPaper(design.leftAxisX(), T);
    size_t k = 0;
    // The first column with the most storeys is used; a later column must have strictly more
    // storeys to replace it.
    for (size_t i = 1; i < nc; ++i)
      if (columns[i].Storeys.size() > columns[k].Storeys.size()) k = i;
    const ColumnRecord &col = columns[k];
    const int storeys = static_cast<int>(col.Storeys.size());
    for (int m = 1; m <= storeys; ++m) {
      // Storey 0 reads as all zero, so the first storey is measured from level 0 and drawn from y
      // 0.
      const double below = col.storey(m - 1).StoreyLevel, level = col.storey(m).StoreyLevel;
      const double yBelow = m == 1 ? 0.0 : toPaper(below, T);
      const double textY = m == 1 ? level * 1000 / (2.0 * T) : yBelow + (level - below) * 1000 / (2.0 * T);
      // The extension lines start 35 units left of the leftmost axis, the dimension line stands 40
      // units left and the text 45. The text reads metres × 1000, so a storey from 3.6 to 7.2
      // reads 3600.
      dims.push_back(VerticalDimension(yBelow, toPaper(level, T), x0 - 35, x0 - 40, x0 - 45, textY,
                                       DimensionText(level - below, 1000)));
    }
  }
  return dims;
}

} // namespace zuldxf
