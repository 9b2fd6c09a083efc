#pragma once
// Bar marks of the elevation (a label "count/gdiameter", a leader and a
// numbered bubble) and the axis bubbles under the columns.
#include "column_elevation.h"
#include "design_data.h"
#include "drawing_params.h"
#include "dxf_out.h"
#include "elevation.h"

namespace zuldxf {

// The marks of every beam bar, at the corners the elevation computed.
void WriteBeamBarMarks(DxfOut &out, const DesignData &design, const DrawingParams &params,
                       const std::vector<BeamCorners> &corners);
// The marks of the column bars that end at the top of storey j.
void WriteColumnBarMarks(DxfOut &out, const DrawingParams &params, const ColumnRecord &column, int j,
                         const StoreyOutline &outline);
// A bubble with the column's name under every column axis.
void WriteAxisBubbles(DxfOut &out, const DesignData &design, const DrawingParams &params);

} // namespace zuldxf
