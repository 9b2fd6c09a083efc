#pragma once
// The skeleton of one drawing (HEADER, TABLES, BLOCKS, ENTITIES) and the two
// general entity writers.
#include <string>
#include <string_view>

#include "drawing_extents.h"
#include "drawing_params.h"
#include "dxf_out.h"

namespace zuldxf {

// One drawing in memory: its TABLES section as written, and the contents of
// its BLOCKS and ENTITIES sections (without their framing), so that two
// drawings can be joined (merge.h). The HEADER is written with the bytes,
// when the extents of what was drawn are known.
struct Drawing {
  // A drawing to be joined after another has its dimension blocks named on
  // from that one's count (`dimensionBlockBase`), so that the join copies
  // nothing.
  explicit Drawing(int dimensionBlockBase = 0)
      : blocks(dimensionBlockBase), entities(dimensionBlockBase),
        dimensionBlockBase(dimensionBlockBase) {}
  DxfOut tables;
  DxfOut blocks;
  DxfOut entities;
  int dimensionBlockCount = 0; // "*D" blocks, numbered 0 .. count - 1 within the drawing
  int dimensionBlockBase = 0;  // added to those numbers in the names written
};

// The whole file of one drawing.
std::string DrawingBytes(const Drawing &drawing);

// The HEADER section: $EXTMIN and $EXTMAX hold the extents of what was drawn
// (the A3 sheet when nothing was), widened to whole tenths; the A3 sheet of
// 420 x 297 paper units is kept as the drawing limits, $LIMMIN and $LIMMAX.
void WriteDxfHeader(DxfOut &out, const Extents &drawn);
// What a drawing draws: its entities and the blocks its dimensions show.
Extents DrawingExtents(const Drawing &drawing);
// The TABLES section with the LTYPE, LAYER, STYLE and DIMSTYLE tables.
void WriteTablesSection(DxfOut &out, const DrawingParams &params);
void WriteLineTypeTable(DxfOut &out, const DrawingParams &params, int count);
void WriteLayerTable(DxfOut &out, const DrawingParams &params, int count);
void WriteStyleTable(DxfOut &out, const DrawingParams &params, int count);
void WriteDimStyleTable(DxfOut &out, const DrawingParams &params, int count);

// A LINE from (x1, y1) to (x2, y2), paper units; none where the two ends
// are written alike (a line of no length).
void WriteDxfLine(DxfOut &out, std::string_view layer, double x1, double y1, double x2, double y2);
// A TEXT centred on (x, y).
void WriteDxfText(DxfOut &out, std::string_view layer, std::string_view text, double x, double y,
                  double height, double rotation, double widthFactor, std::string_view style);

} // namespace zuldxf
