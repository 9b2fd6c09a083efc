#include "post/dimensions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/shown_numbers.h"
#include "post/drawn_extents.h"

namespace zulpost {

using zul::Canvas;

namespace {

bool isNode(const ResultModel &m, int i) { return i >= 1 && i <= m.NodeCount && i <= m.NodeTable.size(); }

// Sizes of the mark: the extension lines run from `near` to `far` off the
// measured line, the dimension line at `line`; on an inclined mark these
// are taken along (sin, cos) of its angle with inclinedNear, inclinedFar,
// inclinedLine. The text stands `textOffset` below (horizontal) or right of
// (vertical) the measured line.
struct DimensionLook {
  int nearOff, farOff, lineOff;
  int inclinedNear, inclinedFar, inclinedLine;
  int dotRadius;
  int textOffset;
  bool paper;
};

constexpr DimensionLook kScreenLook{10, 25, 20, 10, 25, 20, 2, 5, false};
constexpr DimensionLook kPaperLook{30, 75, 60, 20, 50, 40, 4, 15, true};

void dot(Canvas &c, const DimensionLook &look, int x, int y) {
  const int r = look.dotRadius;
  c.ellipse(x - r, y - r, x + r, y + r);
}

// The dimension line from (x1, y1) to (x2, y2) and its dots.
void dimensionLine(Canvas &c, const DimensionLook &look, int x1, int y1, int x2, int y2) {
  c.line(x1, y1, x2, y2);
  if (!look.paper) c.brush.colour = zul::colours::Yellow;
  dot(c, look, x1, y1);
  dot(c, look, x2, y2);
  c.brush.colour = zul::colours::Black;
}

void text(Canvas &c, const DimensionLook &look, int escapement, int x, int y, const std::string &t) {
  c.font.escapement = escapement;
  if (look.paper)
    DrawLabel(c, t, x, y);
  else
    c.textOut(x, y, t);
}

// The mark between the canvas points (xa, ya) and (xb, yb) of nodes a and b;
// `rising`: the nodes rise to the right in the world.
void drawMark(Canvas &c, const DimensionLook &look, int xa, int ya, int xb, int yb, bool rising,
              const std::string &t) {
  const int l = std::min(xa, xb), r = std::max(xa, xb);
  const int top = std::min(ya, yb), bottom = std::max(ya, yb);
  if (top == bottom) {
    c.line(l, top + look.nearOff, l, top + look.farOff);
    c.line(r, bottom + look.nearOff, r, bottom + look.farOff);
    dimensionLine(c, look, l, top + look.lineOff, r, bottom + look.lineOff);
    text(c, look, 0, (l + r) / 2, top + look.textOffset, t);
    return;
  }
  if (l == r) {
    c.line(l + look.nearOff, top, l + look.farOff, top);
    c.line(r + look.nearOff, bottom, r + look.farOff, bottom);
    dimensionLine(c, look, l + look.lineOff, top, r + look.lineOff, bottom);
    text(c, look, 900, l + look.textOffset, (top + bottom) / 2, t);
    return;
  }
  const double alpha = std::atan(static_cast<double>(bottom - top) / (r - l));
  const double sn = std::sin(alpha), cs = std::cos(alpha);
  const int s1 = Pixel(look.inclinedNear * sn), s2 = Pixel(look.inclinedLine * sn),
            s3 = Pixel(look.inclinedFar * sn);
  const int c1 = Pixel(look.inclinedNear * cs), c2 = Pixel(look.inclinedLine * cs),
            c3 = Pixel(look.inclinedFar * cs);
  const int k = Pixel(2 * cs);
  const int e = Pixel(alpha * 180 / std::numbers::pi * 10);
  if (rising) {
    // On the canvas from (l, bottom) up to (r, top).
    c.line(l + s1, bottom + c1, l + s3, bottom + c3);
    c.line(r + s1, top + c1, r + s3, top + c3);
    dimensionLine(c, look, l + s2, bottom + c2, r + s2, top + c2);
    text(c, look, e, (l + r) / 2, (top + bottom + 5 * k) / 2, t);
  } else {
    // From (l, top) down to (r, bottom).
    c.line(l - s1, top + c1, l - s3, top + c3);
    c.line(r - s1, bottom + c1, r - s3, bottom + c3);
    dimensionLine(c, look, l - s2, top + c2, r - s2, bottom + c2);
    text(c, look, -e, (l + r) / 2, (top + bottom + 4 * k) / 2, t);
  }
}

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
  return zul::shownNumbers().number(std::fabs(d), 10, 2);
}

DimensionAdded AddDimensionEntry(ResultModel &m, int a, int b) {
  if (!isNode(m, a) || !isNode(m, b)) return DimensionAdded::NotNodes;
  for (int i = 1; i <= m.DimensionCount; ++i) {
    const DimensionEntry &e = m.DimensionTable[i];
    if ((e.Node1 == a && e.Node2 == b) || (e.Node1 == b && e.Node2 == a)) return DimensionAdded::Present;
  }
  if (m.DimensionCount >= kMaxDimensions) return DimensionAdded::Full;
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
  drawMark(c, kScreenLook, x(na.X), y(na.Y), x(nb.X), y(nb.Y), risesToTheRight(na, nb),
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
  MarkReach(c, map.x(na.X), map.y(na.Y));
  MarkReach(c, map.x(nb.X), map.y(nb.Y));
  drawMark(c, kPaperLook, Pixel(map.x(na.X)), Pixel(map.y(na.Y)), Pixel(map.x(nb.X)),
           Pixel(map.y(nb.Y)), risesToTheRight(na, nb), DimensionText(m, a, b));
}

} // namespace zulpost
