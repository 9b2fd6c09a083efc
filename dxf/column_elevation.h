#pragma once
// Columns in the frame elevation, storey by storey: faces, ledges where the
// width changes, bars with their connections, laps and extension into the
// top, stirrup-zone lines, the foot break and the top line.
#include <string>

#include "design_data.h"
#include "drawing_params.h"
#include "dxf_out.h"

namespace zuldxf {

// The outline of storey j of a column, paper units.
struct StoreyOutline {
  double xL = 0; // left face
  double xR = 0; // right face
  double yB = 0; // foot: the Start of the column's bar item j
  double yT = 0; // where the faces stop under the beam above
  double yS = 0; // top of the storey
};
StoreyOutline ComputeStoreyOutline(const ColumnRecord &column, int j, int frameScale);

// Bar item k of a column counted from 1 (zeros past the list).
BarItem ColumnBar(const ColumnRecord &column, int k);

// Every column (not called for a continuous beam).
void WriteColumnElevation(DxfOut &out, const DesignData &design, const DrawingParams &params);

// The left and the right face of a storey of a column or support, from yB up
// to yT; a storey of no width, its faces written alike, is drawn as its one
// face line.
void WriteStoreyFaces(DxfOut &out, const std::string &layer, double xL, double xR, double yB, double yT);

// The five lines of the break at the foot of a column or support.
void WriteFootBreak(DxfOut &out, const DrawingParams &params, double xL, double xR, double yB, double b);

} // namespace zuldxf
