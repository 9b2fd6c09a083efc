/*
 * Produces the two drawings of a run, each written into one Drawing as tables, then blocks, then
 * entities. The frame's entities go through beam outlines, bars, marks, dimensions, supports or
 * columns, stirrup zones, axis bubbles and cut marks. Along the way they store the collected
 * sections in the job, where the section sheet reads them.
 */
#include "passes.h"

#include "bar_marks.h"
#include "column_elevation.h"
#include "dimensions.h"
#include "elevation.h"
#include "stirrup_zones.h"
#include "supports_cuts.h"
#include "sections/section_sheet.h"

namespace zuldxf {

namespace {

const char *const kBeamStepText = "Chuyển phần vẽ dầm ra file DXF ";

void writeFramework(DxfJob &job, Drawing &d, bool sectionSheet) {
  WriteTablesSection(d.tables, job.Params);
  WriteBlocksSection(job, d, sectionSheet);
}

} // namespace

void WriteBlocksSection(DxfJob &job, Drawing &d, bool sectionSheet) {
  // Reset at the start, so the count left afterwards reflects only what this call wrote.
  d.dimensionBlockCount = 0;
  if (sectionSheet) {
    WriteSectionDimensionBlocks(job, d);
    return;
  }
  const std::vector<DimensionGeometry> dims = FrameDimensions(job.Design, job.Params);
  for (size_t n = 0; n < dims.size(); ++n) WriteDimensionBlock(d.blocks, job.Params, dims[n], static_cast<int>(n));
  d.dimensionBlockCount = static_cast<int>(dims.size());
}

void WriteFrameEntities(DxfJob &job, Drawing &d) {
  const DesignData &design = job.Design;
  const DrawingParams &p = job.Params;
  DxfOut &out = d.entities;
  const int beams = static_cast<int>(design.Beams.size());
  std::vector<BeamCorners> corners;
  // Corners exist only when there is at least one beam; the loop below reads corners[i - 1] for i
  // = 1..beams and does not run at all when there are no beams.
  if (beams >= 1) {
    corners = ComputeBeamGeometry(design, p.FrameScale);
    WriteBeamSpanOutlines(out, design, p, corners);
  }
  for (int i = 1; i <= beams; ++i) {
    job.step(kBeamStepText, 25 + progressShare(20, beams, i));
    WriteBeamEndLines(out, p, corners[static_cast<size_t>(i - 1)]);
  }
  WriteBeamBars(out, design, p, corners);
  WriteBeamMidDepthBar(out, design, p, corners);
  WriteBeamBarMarks(out, design, p, corners);
  WriteStirrupRunEnds(out, design, p, corners);
  const std::vector<DimensionGeometry> dims = FrameDimensions(design, p);
  // Entity n goes with the block written under the same index n; both come from FrameDimensions on
  // the same design and parameters.
  for (size_t n = 0; n < dims.size(); ++n) WriteDimensionEntity(out, p, dims[n], static_cast<int>(n));
  // A continuous beam gets supports; otherwise the columns are drawn, along with their stirrup
  // zones and cut marks.
  const bool continuous = design.continuousBeam();
  if (continuous)
    WriteSupports(out, design, p);
  else
    WriteColumnElevation(out, design, p);
  WriteBeamStirrupZones(out, design, p);
  if (!continuous) WriteColumnStirrupZones(out, design, p);
  WriteAxisBubbles(out, design, p);
  // Stored in the job before the cut marks are drawn, because the cut marks are taken from it.
  job.Sections = CollectSections(design);
  WriteBeamCutMarks(out, job.Sections, p);
  if (!continuous) WriteColumnCutMarks(out, job.Sections, p);
}

void WriteSectionEntities(DxfJob &job, Drawing &d) { WriteSectionSheet(job, d); }

Drawing WriteFrameDrawing(DxfJob &job) {
  Drawing d;
  writeFramework(job, d, false);
  WriteFrameEntities(job, d);
  return d;
}

Drawing WriteSectionsDrawing(DxfJob &job, int dimensionBlockBase) {
  Drawing d(dimensionBlockBase);
  writeFramework(job, d, true);
  WriteSectionEntities(job, d);
  return d;
}

} // namespace zuldxf
