#pragma once
// The listings of a window dragged over the view, without their windows:
// which elements and nodes lie inside the band, and the texts the listing
// windows show and print.
//
// In the frame view the band lists the end forces of every element whose two
// ends lie inside it, for one load case the user picks; in the displaced-shape
// view it lists the displacements of every node inside it, for the case shown.
// A point is inside when HitBox holds for its view point and the band's two
// corners (the edges belong to the band).
//
// Each listing has a screen row (the list box: tab-separated, "%8.3f" or
// "%8.5f") and a print row (fixed width: "%6d" and "%12.3f" or "%12.5f") per
// element or node, print heads above the print rows, a caption, and a page
// header that the printed pages carry.
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/text_pages.h"
#include "post/result_model.h"

namespace zulpost {

// The case chooser's items: "Phương án tải trọng 1" ... one per load case.
std::vector<std::string> LoadCaseListItems(const ResultModel &m);

// The indexes of the elements whose two end points lie inside the band with
// corners a and b (view coordinates at the current view scale), in index order.
std::vector<int> ElementsInBand(const ResultModel &m, zul::Point a, zul::Point b);
// The indexes of the nodes whose view point lies inside the band, in index order.
std::vector<int> NodesInBand(const ResultModel &m, zul::Point a, zul::Point b);

// What a listing window holds: its caption, the rows of its list box, the
// lines of its print box (heads first) and the header of its printed pages.
struct Listing {
  std::string Caption;
  std::string PageHeader;
  std::vector<std::string> ScreenRows;
  std::vector<std::string> PrintLines;
};

// The end forces of `elements` (indexes) for load case k.
Listing EndForceListing(const ResultModel &m, const std::vector<int> &elements, int k);
// The displacements of `nodes` (indexes) for load case k.
Listing DisplacementListing(const ResultModel &m, const std::vector<int> &nodes, int k);

// The printed pages of the two listings: portrait, margins in centimetres
// (left 1.5 for the end forces, 2.7 for the displacements; top, right and
// bottom 1), the header centred 0.6 from the top in ".VnArialH" bold 14, the
// rows in "VnMono" 8, "Trang %d" at the bottom right.
zul::TextPageSetup EndForcePageSetup(const std::string &header);
zul::TextPageSetup DisplacementPageSetup(const std::string &header);

} // namespace zulpost
