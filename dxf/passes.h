#pragma once
// The two drawings of a run: the frame elevation and the section sheet. The
// elevation runs first: its section collection fills the tables that the
// section sheet draws.
#include "framework.h"
#include "job.h"

namespace zuldxf {

// Header, tables, the frame dimension blocks and the elevation's entities.
Drawing WriteFrameDrawing(DxfJob &job);
// Header, tables, the section dimension blocks and the sheet's entities;
// its dimension blocks are named on from `dimensionBlockBase`.
Drawing WriteSectionsDrawing(DxfJob &job, int dimensionBlockBase = 0);

// The contents of the BLOCKS section of either drawing.
void WriteBlocksSection(DxfJob &job, Drawing &drawing, bool sectionSheet);
// The contents of the ENTITIES sections.
void WriteFrameEntities(DxfJob &job, Drawing &drawing);
void WriteSectionEntities(DxfJob &job, Drawing &drawing);

} // namespace zuldxf
