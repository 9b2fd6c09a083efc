/*
 * Keeps the model's list of measured node pairs and draws each pair as a dimension mark.
 * AddDimensionEntry and ClearDimensions maintain DimensionTable, which is used from index 1 up to
 * DimensionCount. DrawNodeDimension and PrintNodeDimension set the canvas style and map both nodes
 * to device pixels. They report those positions through MarkReach and pass them, with
 * DimensionText's distance, to drawMark. drawMark hands the sizes and paint callbacks to the
 * shared DrawDimensionMark.
 */
#include "post/dimensions.h"

#include <cmath>

#include "platform/shown_numbers.h"
#include "post/drawn_extents.h"
#include "shared_ui/dimension_mark.h"

namespace zulpost {

using zul::Canvas;

namespace {

// A node index counts only from 1 up to both NodeCount and the table's size, so an index that
// passes can be used on NodeTable; 0 and negatives fail.
bool isNode(const ResultModel &m, int i) { return i >= 1 && i <= m.NodeCount && i <= m.NodeTable.size(); }

// The mark's sizes on the screen and on paper (pixels of each).
constexpr common::DimensionMarkSizes kScreenSizes{10, 25, 20, 10, 25, 20, 2, 5, 5};
constexpr common::DimensionMarkSizes kPaperSizes{30, 75, 60, 20, 50, 40, 4, 15, 15};

// Yellow dots on the screen, black on paper; the text in the font set.
void drawMark(Canvas &c, bool paper, int xa, int ya, int xb, int yb, bool rising, const std::string &t) {
  // On paper the first callback leaves the brush as the caller set it, which PrintNodeDimension
  // made black.
  const common::DimensionMarkPaint paint{
      [paper](Canvas &cv) {
        if (!paper) cv.brush.colour = zul::colours::Yellow;
      },
      [](Canvas &cv) { cv.brush.colour = zul::colours::Black; },
      [paper, &t](Canvas &cv, int x, int y, int escapement) {
        cv.font.escapement = escapement;
        if (paper)
          DrawLabel(cv, t, x, y);
        else
          cv.textOut(x, y, t);
      }};
  common::DrawDimensionMark(c, paper ? kPaperSizes : kScreenSizes, xa, ya, xb, yb, rising, paint);
}

// True when b lies up-right or down-left of a, e.g. (0,0) to (4,3); (0,3) to (4,0) and any pair
// sharing an x or a y give false.
bool risesToTheRight(const NodeRecord &a, const NodeRecord &b) {
  return (a.X < b.X && a.Y < b.Y) || (a.X > b.X && a.Y > b.Y);
}

} // namespace

std::string DimensionText(const ResultModel &m, int a, int b) {
  const NodeRecord &na = m.NodeTable[a], &nb = m.NodeTable[b];
  double d;
  if (na.Y == nb.Y)
    d = na.X - nb.X;
  else if (na.X == nb.X)
    d = na.Y - nb.Y;
  else
    d = std::hypot(na.X - nb.X, na.Y - nb.Y);
  // fabs makes the text the same in either node order: X of 8 and 4 on one horizontal give 4 both
  // ways, and (0,3) and (4,0) give 5 by hypot.
  return zul::shownNumbers().number(std::fabs(d), 10, 2);
}

DimensionAdded AddDimensionEntry(ResultModel &m, int a, int b) {
  // Bad indexes are rejected first, then a pair present in either order (e.g. (5,3) with (3,5)
  // stored), even when the table is also full.
  if (!isNode(m, a) || !isNode(m, b)) return DimensionAdded::NotNodes;
  for (int i = 1; i <= m.DimensionCount; ++i) {
    const DimensionEntry &e = m.DimensionTable[i];
    if ((e.Node1 == a && e.Node2 == b) || (e.Node1 == b && e.Node2 == a)) return DimensionAdded::Present;
  }
  if (m.DimensionCount >= kMaxDimensions) return DimensionAdded::Full;
  // Raising the count before writing keeps entry n the n-th pair added, starting at index 1.
  ++m.DimensionCount;
  m.DimensionTable[m.DimensionCount] = {a, b};
  return DimensionAdded::Added;
}

void ClearDimensions(ResultModel &m) {
  for (int i = 1; i <= m.DimensionCount; ++i) m.DimensionTable[i] = {};
  m.DimensionCount = 0;
}

void DrawNodeDimension(Canvas &c, const ResultModel &m, int a, int b) {
  if (!isNode(m, a) || !isNode(m, b)) return;
  const NodeRecord &na = m.NodeTable[a], &nb = m.NodeTable[b];
  const double s = m.DrawScale;
  auto x = [s](double v) { return Pixel(v * s) + static_cast<int>(kOriginX); };
  // Larger world y draws higher: y is subtracted from the origin while x is added to it, e.g.
  // scale 22 and x 4 give 88 pixels right of kOriginX.
  auto y = [s](double v) { return static_cast<int>(kOriginY) - Pixel(v * s); };
  c.pen = {zul::colours::Yellow, 1, zul::PenStyle::Solid, zul::PenMode::Copy};
  c.brush.style = zul::BrushStyle::Solid;
  c.font.name = ".VnTime";
  c.font.size = 10;
  c.font.bold = false;
  c.font.italic = true;
  c.font.colour = zul::colours::White;
  c.textAlign = {zul::HAlign::Centre, zul::VAlign::Top};
  MarkReach(c, ViewX(na.X, s), ViewY(na.Y, s));
  MarkReach(c, ViewX(nb.X, s), ViewY(nb.Y, s));
  drawMark(c, false, x(na.X), y(na.Y), x(nb.X), y(nb.Y), risesToTheRight(na, nb),
           DimensionText(m, a, b));
}

void PrintNodeDimension(Canvas &c, const ResultModel &m, int a, int b, const PrintMapping &map) {
  if (!isNode(m, a) || !isNode(m, b)) return;
  const NodeRecord &na = m.NodeTable[a], &nb = m.NodeTable[b];
  c.pen = {zul::colours::Black, 1, zul::PenStyle::Solid, zul::PenMode::Copy};
  c.brush = {zul::colours::Black, zul::BrushStyle::Solid};
  c.font.name = ".VnArial";
  c.font.size = 9;
  c.font.bold = false;
  c.font.italic = true;
  c.font.colour = zul::colours::Black;
  c.textAlign = {zul::HAlign::Centre, zul::VAlign::Top};
  // The reach gets the unrounded print coordinates; the mark itself gets them rounded by Pixel.
  MarkReach(c, map.x(na.X), map.y(na.Y));
  MarkReach(c, map.x(nb.X), map.y(nb.Y));
  drawMark(c, true, Pixel(map.x(na.X)), Pixel(map.y(na.Y)), Pixel(map.x(nb.X)),
           Pixel(map.y(nb.Y)), risesToTheRight(na, nb), DimensionText(m, a, b));
}

} // namespace zulpost
