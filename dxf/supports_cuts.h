#pragma once
// The supports of a continuous beam and the section-cut marks of the
// elevation.
#include "design_data.h"
#include "drawing_params.h"
#include "dxf_out.h"
#include "section_collection.h"

namespace zuldxf {

// Every support of a continuous beam: a stub below the beam with the foot
// break and a stub above it cut off by a Z-shaped break.
void WriteSupports(DxfOut &out, const DesignData &design, const DrawingParams &params);
// A number and a stroke above and below the beam at every beam cut.
void WriteBeamCutMarks(DxfOut &out, const SectionTables &sections, const DrawingParams &params);
// A number and a stroke on both sides of the column at every column cut.
void WriteColumnCutMarks(DxfOut &out, const SectionTables &sections, const DrawingParams &params);

} // namespace zuldxf
