/*
 * Writes one dimension in DXF group-code form, in two parts. WriteDimensionBlock emits the block
 * with the drawn lines, ticks, text and definition points. WriteDimensionEntity emits the
 * DIMENSION entity that names that same block by number, so both calls must get the same number
 * and geometry. A horizontal dimension keeps its dimension line at height DefY. A vertical one
 * keeps it at x = DefX and turns its text by 90 degrees.
 */
#include "dxf/sections/dimension_layout.h"

namespace zuldxf {

namespace {

// Lines go on LayerNames[1] with linetype BYBLOCK and z fixed at 0.
void blockLine(DxfOut &out, const DrawingParams &p, double x1, double y1, double x2, double y2) {
  out.group("  0", "LINE");
  out.group("  8", p.LayerNames[1]);
  out.group("  6", "BYBLOCK");
  out.group(" 10", real(x1, 5, 1));
  out.group(" 20", real(y1, 5, 1));
  out.group(" 30", real(0, 3, 1));
  out.group(" 11", real(x2, 5, 1));
  out.group(" 21", real(y2, 5, 1));
  out.group(" 31", real(0, 3, 1));
}

// Definition points go on LayerNames[4] with colour 0, which DXF reads as BYBLOCK.
void blockPoint(DxfOut &out, const DrawingParams &p, double x, double y) {
  out.group("  0", "POINT");
  out.group("  8", p.LayerNames[4]);
  out.group("  6", "BYBLOCK");
  out.group(" 62", integer(0, 6));
  out.group(" 10", real(x, 5, 1));
  out.group(" 20", real(y, 5, 1));
  out.group(" 30", real(0, 3, 1));
}

} // namespace

void WriteDimensionBlock(DxfOut &out, const DrawingParams &p, int number, const DimensionGeometry &d) {
  const double t = p.DimArrowSize[1];
  out.group("  0", "BLOCK");
  out.group("  8", "0");
  out.dimensionBlockName("  2", number);
  out.group(" 70", integer(65, 6));
  out.group(" 10", real(0, 3, 1));
  out.group(" 20", real(0, 3, 1));
  out.group(" 30", real(0, 3, 1));
  out.group("  3", "*D");
  double firstX, firstY;
  if (!d.Vertical) {
    blockLine(out, p, d.Ext1X, d.Ext1Y, d.Ext1X, d.DefY);
    blockLine(out, p, d.Ext2X, d.Ext2Y, d.Ext2X, d.DefY);
    blockLine(out, p, d.Ext1X, d.DefY, d.DefX, d.DefY);
    // The ticks are diagonal strokes reaching t = DimArrowSize[1] each way from both ends of the
    // dimension line. In the vertical case they slope the other way.
    blockLine(out, p, d.Ext1X - t, d.DefY - t, d.Ext1X + t, d.DefY + t);
    blockLine(out, p, d.DefX - t, d.DefY - t, d.DefX + t, d.DefY + t);
    firstX = d.TextX;
    firstY = d.DefY + t;
  } else {
    // The second extension line ends at (DefX, DefY), so the dimension line here spans from Ext1Y
    // to DefY.
    blockLine(out, p, d.Ext1X, d.Ext1Y, d.DefX, d.Ext1Y);
    blockLine(out, p, d.Ext2X, d.Ext2Y, d.DefX, d.DefY);
    blockLine(out, p, d.DefX, d.Ext1Y, d.DefX, d.DefY);
    blockLine(out, p, d.DefX - t, d.Ext1Y + t, d.DefX + t, d.Ext1Y - t);
    blockLine(out, p, d.DefX - t, d.DefY + t, d.DefX + t, d.DefY - t);
    firstX = d.DefX - t;
    firstY = d.TextY;
  }
  out.group("  0", "TEXT");
  out.group("  8", "0");
  out.group("  6", "BYBLOCK");
  out.group(" 10", real(firstX, 5, 1));
  out.group(" 20", real(firstY, 5, 1));
  out.group(" 30", real(0, 3, 1));
  out.group(" 40", real(p.DimTextHeight[1], 3, 1));
  out.group("  1", d.Text);
  if (d.Vertical) {
    out.group(" 50", real(90, 3, 1));
    out.group(" 41", real(0.85, 3, 3));
    out.group("  7", p.StyleNames[1]);
  }
  // Group 72 = 1 with 73 = 2 centres the text both ways on the alignment point (TextX, TextY); the
  // first point only sits just above or beside the line.
  out.group(" 72", integer(1, 6));
  out.group(" 11", real(d.TextX, 5, 1));
  out.group(" 21", real(d.TextY, 5, 1));
  out.group(" 31", real(0, 3, 1));
  out.group(" 73", integer(2, 6));
  if (!d.Vertical) {
    blockPoint(out, p, d.Ext1X, d.Ext1Y);
    blockPoint(out, p, d.Ext2X, d.Ext2Y);
    blockPoint(out, p, d.DefX, d.DefY);
  } else {
    // For a vertical dimension the points are written in a different order: the corner at Ext1Y
    // first, then the definition point, then the second origin.
    blockPoint(out, p, d.DefX, d.Ext1Y);
    blockPoint(out, p, d.DefX, d.DefY);
    blockPoint(out, p, d.Ext2X, d.Ext2Y);
  }
  out.group("  0", "ENDBLK");
  out.group("  8", "0");
}

void WriteDimensionEntity(DxfOut &out, const DrawingParams &p, int number, const DimensionGeometry &d) {
  out.group("  0", "DIMENSION");
  out.group("  8", p.LayerNames[3]);
  out.dimensionBlockName("  2", number);
  out.group(" 10", real(d.DefX, 5, 3));
  out.group(" 20", real(d.DefY, 5, 3));
  out.group(" 30", real(0, 5, 1));
  out.group(" 11", real(d.TextX, 5, 3));
  out.group(" 21", real(d.TextY, 5, 3));
  out.group(" 31", real(0, 5, 1));
  out.group("  1", d.Text);
  out.group(" 13", real(d.Ext1X, 5, 3));
  out.group(" 23", real(d.Ext1Y, 5, 3));
  out.group(" 33", real(0, 5, 1));
  out.group(" 14", real(d.Ext2X, 5, 3));
  out.group(" 24", real(d.Ext2Y, 5, 3));
  out.group(" 34", real(0, 5, 1));
  // Group 3 names the dimension style; group 50 is written only for a vertical dimension, carrying
  // its rotation.
  out.group("  3", p.DimStyleNames[1]);
  if (d.Vertical) out.group(" 50", real(90, 3, 1));
}

} // namespace zuldxf
