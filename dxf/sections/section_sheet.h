#pragma once
// The section sheet: beam and column cross-sections with their dimensions,
// then the steel schedule.
#include <vector>

#include "dxf/framework.h"
#include "dxf/job.h"
#include "dxf/dimensions.h"
#include "dxf/sections/section_layout.h"

namespace zuldxf {

// The sheet's reference corner: the largest beam end (0, 0 without beams).
SheetAnchor AnchorOf(const DesignData &design);

// Every dimension of the sheet in block order: beam section n gives its width
// (block 2n - 2) and depth (2n - 1); then, unless the structure is a
// continuous beam, each column section its width and depth, or a round one
// its diameter.
struct SectionDimension {
  int Block = 0;
  DimensionGeometry Geometry;
};
std::vector<SectionDimension> BeamSectionDimensions(const DxfJob &job);
std::vector<SectionDimension> ColumnSectionDimensions(const DxfJob &job);

// The BLOCKS of the sheet; sets the drawing's dimension block count.
void WriteSectionDimensionBlocks(const DxfJob &job, Drawing &drawing);
// The ENTITIES of the sheet: beam sections and their dimensions, column
// sections and theirs, the steel schedule. Reports progress through the job.
void WriteSectionSheet(DxfJob &job, Drawing &drawing);

} // namespace zuldxf
