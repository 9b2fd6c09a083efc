#pragma once
// Stirrup zones of the beam spans and of the columns, and the level marks.
#include "design_data.h"
#include "drawing_params.h"
#include "dxf_out.h"

namespace zuldxf {

// Three zones under every span: the end zones with their stirrup count,
// diameter and spacing, the middle zone with its length and spacing. Span k
// takes stirrup runs 3k - 2 to 3k; a span the runs do not reach has none.
void WriteBeamStirrupZones(DxfOut &out, const DesignData &design, const DrawingParams &params);
// The zones of every storey of the column with the most storeys, in a strip
// left of the frame's leftmost column axis, then its level marks.
void WriteColumnStirrupZones(DxfOut &out, const DesignData &design, const DrawingParams &params);
// The level marks of `column`, in the strip left of the axis at x0 (drawing
// units).
void WriteLevelMarks(DxfOut &out, const ColumnRecord &column, double x0, const DrawingParams &params);

// The text of a level mark: "+3.6", "+0.00" at the base, "-1.5" below it.
std::string LevelText(double level, bool base);
// Stirrups over a zone of `lengthMm` at `spacing`: both ends counted; a
// spacing of 0 or less gives 0.
long long StirrupCount(double lengthMm, int spacing);

} // namespace zuldxf
