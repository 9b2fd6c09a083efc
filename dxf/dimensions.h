#pragma once
// Associative dimensions: an anonymous block "*D" + number that draws the
// dimension (two extension lines, the dimension line, two oblique ticks, the
// text and three definition points) and a DIMENSION entity that names it.
// The frame's dimensions (spans, overhangs, storeys) are here; the section
// sheet uses the same layout.
#include <string>
#include <vector>

#include "design_data.h"
#include "drawing_params.h"
#include "dxf_out.h"

namespace zuldxf {

// One dimension in paper units.
struct DimensionGeometry {
  bool vertical = false;
  double defX = 0, defY = 0;   // definition point on the dimension line
  double textX = 0, textY = 0; // text point
  double ext1X = 0, ext1Y = 0; // extension-line origins
  double ext2X = 0, ext2Y = 0;
  std::string text; // the measured length in the model's millimetres
};

// A horizontal dimension from x1 to x2: extension lines from y `e` down or up
// to the dimension line at y `d`, the text point (textX, textY).
DimensionGeometry HorizontalDimension(double x1, double x2, double e, double d, double textX, double textY,
                                      std::string text);
// A vertical dimension from y1 (bottom) to y2 (top): extension lines from x
// `e` to the dimension line at x `d`, the text point (textX, textY).
DimensionGeometry VerticalDimension(double y1, double y2, double e, double d, double textX, double textY,
                                    std::string text);
// The text of a dimension: a drawn length times its scale (the model's
// millimetres), no decimals.
std::string DimensionText(double drawn, double scale);

// Block `number` of a dimension, into the BLOCKS section.
void WriteDimensionBlock(DxfOut &out, const DrawingParams &params, const DimensionGeometry &dim, int number);
// The DIMENSION entity that names block `number`.
void WriteDimensionEntity(DxfOut &out, const DrawingParams &params, const DimensionGeometry &dim, int number);

// The frame's dimensions in writing order: spans between column axes,
// overhangs of the beams beyond the outer columns, storey heights.
std::vector<DimensionGeometry> FrameDimensions(const DesignData &design, const DrawingParams &params);

} // namespace zuldxf
