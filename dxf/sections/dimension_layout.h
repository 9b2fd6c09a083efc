#pragma once
// One associative dimension: its anonymous block "*D" + number (lines, ticks,
// text, definition points) and the DIMENSION entity that names it.
#include <string>

#include "dxf/drawing_params.h"
#include "dxf/dxf_out.h"

namespace zuldxf {

struct DimensionGeometry {
  double Ext1X = 0, Ext1Y = 0; // extension-line origins
  double Ext2X = 0, Ext2Y = 0;
  double DefX = 0, DefY = 0;   // definition point on the dimension line
  double TextX = 0, TextY = 0; // middle of the text
  std::string Text;
  bool Vertical = false;
};

// The block of dimension block number `number` (named "*D" + number).
void WriteDimensionBlock(DxfOut &out, const DrawingParams &params, int number, const DimensionGeometry &d);
// The DIMENSION entity naming block `number`.
void WriteDimensionEntity(DxfOut &out, const DrawingParams &params, int number, const DimensionGeometry &d);

} // namespace zuldxf
