#pragma once
// The steel schedule drawn from the bar list.
#include <vector>

#include "dxf/sections/bar_list.h"
#include "dxf/sections/section_layout.h"
#include "dxf/sections/sheet_writer.h"

namespace zuldxf {

// The table's top-left corner: column 1 of the first row of the column grid
// below the rows the column sections use.
SheetPoint ScheduleOrigin(int columnSectionCount, const SheetAnchor &anchor, const DrawingParams &params);

// Header, one row per item, the closing lines and the three totals.
void WriteSteelSchedule(SheetWriter &w, const std::vector<BarListItem> &items, int columnSectionCount,
                        const SheetAnchor &anchor);

} // namespace zuldxf
