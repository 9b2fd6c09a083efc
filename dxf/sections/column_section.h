#pragma once
// Column cross-sections of the section sheet, rectangular and round.
#include "dxf/sections/beam_section.h"

namespace zuldxf {

// Column section `a` (slot on the column grid), drawn at the project's section scale.
void WriteRectColumnSection(SheetWriter &w, int a, const ColumnSectionRecord &section,
                            const SheetAnchor &anchor);
void WriteRoundColumnSection(SheetWriter &w, int a, const ColumnSectionRecord &section,
                             const SheetAnchor &anchor);

} // namespace zuldxf
