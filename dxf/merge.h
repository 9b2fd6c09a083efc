#pragma once
// Joins the elevation and the section sheet into one drawing: a header with
// the extents of both, the tables of the elevation, the blocks of both (the sheet's dimension blocks
// numbered after the elevation's), the entities of the elevation followed by
// those of the sheet.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "framework.h"

namespace zuldxf {

// The joined drawing in file order, as pieces: the two drawings' texts where
// they stand and the few lines between them, to be written one after another
// without joining them in memory. The header, with the extents of both, and
// a sheet whose dimension blocks were not named on from
// the elevation's (its dimensionBlockBase), renumbered, are kept in `held`,
// which must live as long as the pieces.
std::vector<std::string_view> MergedPieces(const Drawing &frame, const Drawing &sections,
                                           std::deque<std::string> &held);

// The joined drawing in one piece.
std::string MergeDrawings(const Drawing &frame, const Drawing &sections);

} // namespace zuldxf
