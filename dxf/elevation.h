#pragma once
// The frame elevation: its coordinates and the beams with their bars.
//
// Model lengths are metres; the elevation is drawn in paper units (mm of the
// sheet): p' = p * 1000 / FrameScale, the origin of the design tables at the
// origin of the drawing.
#include <vector>

#include "design_data.h"
#include "drawing_params.h"
#include "dxf_out.h"

namespace zuldxf {

// The four corners of a beam's outline in paper units.
struct BeamCorners {
  double xS = 0;  // start (left end)
  double yTS = 0; // top face at the start
  double xE = 0;  // end (right end)
  double yTE = 0; // top face at the end
  double yBS = 0; // bottom face at the start
  double yBE = 0; // bottom face at the end
};

// Paper length of a model length in metres at the frame scale.
inline double toPaper(double metres, int frameScale) { return metres * 1000 / frameScale; }

// The corners of every beam, in the order of the design tables.
std::vector<BeamCorners> ComputeBeamGeometry(const DesignData &design, int frameScale);

// The end lines of a beam: down its start and down its end.
void WriteBeamEndLines(DxfOut &out, const DrawingParams &params, const BeamCorners &c);
// The top and bottom faces of every span and overhang (not across supports).
void WriteBeamSpanOutlines(DxfOut &out, const DesignData &design, const DrawingParams &params,
                           const std::vector<BeamCorners> &corners);
// The longitudinal bars of every beam, by kind, with legs, hooks and end ticks.
void WriteBeamBars(DxfOut &out, const DesignData &design, const DrawingParams &params,
                   const std::vector<BeamCorners> &corners);
// The side bar at mid-depth of every beam with exactly one side-bar entry.
void WriteBeamMidDepthBar(DxfOut &out, const DesignData &design, const DrawingParams &params,
                          const std::vector<BeamCorners> &corners);
// The first and last stirrup of every stirrup run.
void WriteStirrupRunEnds(DxfOut &out, const DesignData &design, const DrawingParams &params,
                         const std::vector<BeamCorners> &corners);

} // namespace zuldxf
