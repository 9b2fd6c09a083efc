#pragma once
// Beam cross-sections of the section sheet.
#include "dxf/sections/section_layout.h"
#include "dxf/section_collection.h"
#include "dxf/sections/sheet_writer.h"

namespace zuldxf {

// The outline values of a section record.
BeamSectionShape ShapeOf(const BeamSectionRecord &section);

// Writes every entity of beam section `a` (its slot on the sheet's grid).
void WriteBeamSection(SheetWriter &w, int a, const BeamSectionRecord &section, const SheetAnchor &anchor);

} // namespace zuldxf
