#pragma once
// Column cross-sections of the section sheet, rectangular and round.
#include "dxf/sections/beam_section.h"

namespace zuldxf {

// Column section `a` (slot on the column grid), drawn at the project's section scale.
void WriteRectColumnSection(SheetWriter &w, int a, const ColumnSectionRecord &section,
                            const SheetAnchor &anchor);
void WriteRoundColumnSection(SheetWriter &w, int a, const ColumnSectionRecord &section,
                             const SheetAnchor &anchor);

// A real in the two-digit exponent form of a round section's radius:
// 10 -> " 1.0E+0001", 7.5 -> " 7.5E+0000".
std::string ExponentReal(double v);

} // namespace zuldxf
