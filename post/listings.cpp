/*
 * Finds the elements and nodes whose view points fall inside a dragged band and turns their
 * results for one load case into Listing texts. Each world point is mapped through ViewX and ViewY
 * at the model's DrawScale and tested with HitBox. addRows writes each item's screen row and print
 * row together, so ScreenRows and the print lines after the heads hold one line per item in the
 * same order. Both listings print with one page setup that differs only in the left margin.
 */
#include "post/listings.h"

#include "platform/shown_numbers.h"
#include "post/frame_painter.h"
#include "post/hit_tests.h"

namespace zulpost {

namespace {

bool inBand(double x, double y, zul::Point a, zul::Point b) { return HitBox(x, y, a.x, a.y, b.x, b.y); }

const char *const kEndForceHead1 = "                    Nội lực điểm đầu                   Nội lực điểm cuối";
const char *const kEndForceHead2 = "Phần tử        N           Q           M           N           Q           M";
const char *const kDisplacementHead = "    Nút      Dx(m)      Dy(m)  Góc TETA(radial)";

// The rows of one element or node: the screen row (tab, "%3d" of the number,
// then two tabs and `screenFormat` per value) and the print row ("%6d", then
// `printFormat` per value).
void addRows(Listing &l, int number, std::initializer_list<double> values, const char *screenFormat,
             const char *printFormat) {
  const zul::ShownNumbers &f = zul::shownNumbers();
  // The screen row is a leading tab and the number, then two tabs before each value;
  // fieldPositions measures this layout to place the heads. The print row gives the number at
  // least 6 characters and each value at least 12, so six values make at least 78.
  std::string screen = "\t" + f.format("%3d", {number});
  std::string print = f.format("%6d", {number});
  for (double v : values) {
    screen += "\t\t" + f.format(screenFormat, {v});
    print += f.format(printFormat, {v});
  }
  l.ScreenRows.push_back(std::move(screen));
  l.PrintLines.push_back(std::move(print));
}

zul::TextPageSetup listingPageSetup(double leftCm, const std::string &header) {
  zul::TextPageSetup s;
  s.orientation = zul::PageOrientation::Portrait;
  s.leftCm = leftCm;
  s.topCm = 1.0;
  s.rightCm = 1.0;
  s.bottomCm = 1.0;
  s.header = header;
  s.headerFont = {".VnArialH", 14, true};
  s.headerTopCm = 0.6;
  s.bodyFont = {"VnMono", 8};
  s.pageNumberFormat = "Trang %d";
  return s;
}

} // namespace

std::vector<std::string> LoadCaseListItems(const ResultModel &m) {
  std::vector<std::string> items;
  for (int i = 1; i <= m.LoadCaseCount; ++i) items.push_back("Phương án tải trọng " + std::to_string(i));
  return items;
}

std::vector<int> ElementsInBand(const ResultModel &m, zul::Point a, zul::Point b) {
  std::vector<int> inside;
  const double scale = m.DrawScale;
  // The tables are read from index 1 to the count; index 0 is never used.
  for (int i = 1; i <= m.ElementCount; ++i) {
    const KieuThanh &e = m.ElementTable[i];
    // Both ends must lie inside, so an element crossing the band's edge is left out.
    if (inBand(ViewX(e.X1, scale), ViewY(e.Y1, scale), a, b) && inBand(ViewX(e.X2, scale), ViewY(e.Y2, scale), a, b))
      inside.push_back(i);
  }
  return inside;
}

std::vector<int> NodesInBand(const ResultModel &m, zul::Point a, zul::Point b) {
  std::vector<int> inside;
  for (int i = 1; i <= m.NodeCount; ++i) {
    const NodeRecord &n = m.NodeTable[i];
    if (inBand(ViewX(n.X, m.DrawScale), ViewY(n.Y, m.DrawScale), a, b)) inside.push_back(i);
  }
  return inside;
}

Listing EndForceListing(const ResultModel &m, const std::vector<int> &elements, int k) {
  Listing l;
  const zul::ShownNumbers &f = zul::shownNumbers();
  l.Caption = "Chi tiết nội lực phần tử - Phương án tải trọng " + std::to_string(k);
  l.PageHeader = f.format("          Chi tiết nội lục phần tử - Phương án tải trọng %d", {k});
  // Two heads and a blank line come before the rows, so PrintLines has three more lines than
  // ScreenRows.
  l.PrintLines = {kEndForceHead1, kEndForceHead2, ""};
  for (int i : elements) {
    const EndForceRecord &r = m.EndForceTable[i];
    // The row shows the element's own Number, while the force table is read at index i. Each value
    // is taken for case k.
    addRows(l, m.ElementTable[i].Number, {r.N1[k], r.Q1[k], r.M1[k], r.N2[k], r.Q2[k], r.M2[k]}, "%8.3f", "%12.3f");
  }
  return l;
}

Listing DisplacementListing(const ResultModel &m, const std::vector<int> &nodes, int k) {
  Listing l;
  const zul::ShownNumbers &f = zul::shownNumbers();
  l.Caption = "Chi tiết chuyển vị nút - Phương án tải trọng " + std::to_string(k);
  l.PageHeader = f.format("          Chi tiết chuyển vị nút - Phương án tải trọng %d", {k});
  l.PrintLines = {kDisplacementHead, ""};
  for (int i : nodes) {
    const NodeRecord &n = m.NodeTable[i];
    // Rows follow the order of `nodes`, and each shows the node's own Number.
    addRows(l, n.Number, {n.Dx[k], n.Dy[k], n.Rotation[k]}, "%8.5f", "%12.5f");
  }
  return l;
}

// Only the left margin tells the two page setups apart.
zul::TextPageSetup EndForcePageSetup(const std::string &header) { return listingPageSetup(1.5, header); }

zul::TextPageSetup DisplacementPageSetup(const std::string &header) { return listingPageSetup(2.7, header); }

} // namespace zulpost
