#pragma once
// Joins the elevation and the section sheet into one drawing: a header with
// the extents of both, the tables of the elevation, the blocks of both (the sheet's dimension blocks
// numbered after the elevation's), the entities of the elevation followed by
// those of the sheet.
#include <string>

#include "framework.h"

namespace zuldxf {

std::string MergeDrawings(const Drawing &frame, const Drawing &sections);

} // namespace zuldxf
