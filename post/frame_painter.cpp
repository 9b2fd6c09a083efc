/*
 * Maps world coordinates to clamped, rounded device pixels and draws the frame's elements, nodes,
 * numbers, supports, dimension marks and local-axis arrows on a screen or printer canvas. Each
 * painter uses Canvas::isPrinter to choose between the settings' screen colours and black paper
 * fonts, and sets the pen, brush or font it needs before drawing. Painters pass the mapped points
 * that scale with the drawing to MarkReach, so a measuring canvas can separate scaled reach from
 * fixed-size overhang. PrintPageTitle writes inside a TitleBlockDrawing, so the title is measured
 * apart from the picture.
 */
#include "post/frame_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/rounding.h"
#include "post/drawn_extents.h"
#include "shared_ui/support_symbols.h"

namespace zulpost {

using zul::Canvas;

double ClampPixel(double v) {
  // NaN is turned into 0 first because std::clamp returns a NaN argument unchanged. Infinities
  // clamp to the limit.
  if (std::isnan(v)) return 0;
  return std::clamp(v, -kPixelLimit, kPixelLimit);
}

// Clamping before rounding keeps the value inside int, e.g. 1e12 becomes 4000000.
int Pixel(double v) { return zul::roundHalfEven(ClampPixel(v)); }

DeviceMapping DeviceMapping::For(const zul::Canvas &canvas, double drawScale,
                                 const PrintMapping &paper) {
  DeviceMapping d;
  d.Paper = canvas.isPrinter();
  d.DrawScale = drawScale;
  d.Map = paper;
  return d;
}

double ElementTextAngle(double x1, double y1, double x2, double y2) {
  // dy is taken as y2 - y1 because device y grows downward. Swapping the ends negates both dx and
  // dy, so the angle is unchanged. E.g. (0,0)-(100,-100) gives dx = -100, dy = -100, atan(1), so
  // 450.
  const double dx = x1 - x2, dy = y2 - y1;
  // A vertical element gets exactly 900 instead of a division by zero. Other angles stay strictly
  // inside (-900, 900).
  if (dx == 0) return 900;
  return std::atan(dy / dx) * 1800 / std::numbers::pi;
}

int ElementTextEscapement(double x1, double y1, double x2, double y2) {
  return zul::roundHalfEven(ElementTextAngle(x1, y1, x2, y2));
}

namespace {

// Tolerance in device units for deciding that an element's two ends share an x or a y.
bool nearlyEqual(double a, double b) { return std::fabs(a - b) < 0.001; }

} // namespace

void SetPaperFont(Canvas &c, const char *name, int size, bool bold) {
  c.font = zul::Font{name, size, bold, false, zul::colours::Black, 0};
}

void SetViewFont(Canvas &c, zul::Colour colour, bool bold) {
  c.font = zul::Font{kViewFontName, kViewFontSize, bold, false, colour, 0};
}

// One fixed square is filled; a measuring canvas keeps this black fill out of the picture's box.
void ClearView(Canvas &canvas) { canvas.fillBlack(0, 0, 20000, 20000); }

void DrawLine(Canvas &canvas, zul::Colour colour, int width, double x1, double y1, double x2,
              double y2) {
  canvas.pen.colour = colour;
  canvas.pen.width = width;
  canvas.line(Pixel(x1), Pixel(y1), Pixel(x2), Pixel(y2));
}

void DrawLabel(Canvas &canvas, const std::string &text, double x, double y) {
  // The background is set on every call because canvas state carries over from earlier painters.
  canvas.textBackground = zul::TextBackground::Transparent;
  canvas.textOut(Pixel(x) + 10, Pixel(y) + 10, text);
}

void DrawNode(Canvas &canvas, const ViewerSettings &s, int number, bool showNumber, double x,
              double y) {
  const int px = Pixel(x), py = Pixel(y);
  if (canvas.isPrinter()) {
    SetPaperFont(canvas, ".VnArial", 9, true);
    // The paper branch sets only the font; the box is drawn with the pen and brush already on the
    // canvas.
    if (showNumber) DrawLabel(canvas, std::to_string(number), x + 5, y - 55);
    canvas.rectangle(px - 3, py - 3, px + 3, py + 3);
    return;
  }
  SetViewFont(canvas, static_cast<zul::Colour>(s.NodeNumberColour), true);
  // The centre-baseline alignment is set on the screen only; on paper the alignment is left as
  // found.
  canvas.textAlign = {zul::HAlign::Centre, zul::VAlign::Baseline};
  if (showNumber) DrawLabel(canvas, std::to_string(number), x, y - 25);
  canvas.pen.width = 1;
  canvas.pen.colour = static_cast<zul::Colour>(s.NodeColour);
  canvas.brush = {static_cast<zul::Colour>(s.NodeColour), zul::BrushStyle::Solid};
  canvas.rectangle(px - 3, py - 3, px + 3, py + 3);
}

void DrawElementNumber(Canvas &canvas, const ViewerSettings &s, int number, double x1, double y1,
                       double x2, double y2) {
  const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
  const std::string text = std::to_string(number);
  if (canvas.isPrinter()) {
    SetPaperFont(canvas, ".VnTime", 8, true);
    DrawLabel(canvas, text, mx + 6, my - 5);
    return;
  }
  SetViewFont(canvas, static_cast<zul::Colour>(s.ElementNumberColour), true);
  // A horizontal element's number moves 15 left of the midpoint. Vertical and slanted elements
  // keep it at the midpoint.
  const bool vertical = nearlyEqual(std::fabs(x1), std::fabs(x2));
  const bool horizontal = !vertical && nearlyEqual(std::fabs(y1), std::fabs(y2));
  DrawLabel(canvas, text, horizontal ? mx - 15 : mx, my);
}

void DrawFrame(Canvas &canvas, const ResultModel &m, const ViewerSettings &s, int count,
               bool showNodeNumbers, bool showElementNumbers, bool drawSupports, double scale) {
  const zul::Colour colour = static_cast<zul::Colour>(s.ElementColour);
  // The count is capped by the table size. Elements are read at indices 1..count.
  count = std::min(count, m.ElementTable.size());
  for (int i = 1; i <= count; ++i) {
    const KieuThanh &e = m.ElementTable[i];
    const double x1 = ViewX(e.X1, scale), y1 = ViewY(e.Y1, scale);
    const double x2 = ViewX(e.X2, scale), y2 = ViewY(e.Y2, scale);
    // Only the element ends are marked as reach; node boxes, numbers and line width are fixed
    // parts that overhang them.
    MarkReach(canvas, x1, y1);
    MarkReach(canvas, x2, y2);
    DrawLine(canvas, colour, 2, x1, y1, x2, y2);
    DrawNode(canvas, s, e.Node1, showNodeNumbers, x1, y1);
    DrawNode(canvas, s, e.Node2, showNodeNumbers, x2, y2);
    if (showElementNumbers) DrawElementNumber(canvas, s, e.Number, x1, y1, x2, y2);
  }
  if (!drawSupports || m.SupportEntryCount <= 0) return;
  const Ve1::SupportLook look = Ve1::ViewerLook();
  // Nodes are walked up to NodeCount but never past the table. A node counts as reach only when
  // DrawSupport reports that it drew a symbol there.
  for (int i = 1; i <= std::min(m.NodeCount, m.NodeTable.size()); ++i) {
    const NodeRecord &n = m.NodeTable[i];
    if (Ve1::DrawSupport(canvas, look, n.Restraint, kScreenSupportSize, ViewX(n.X, scale),
                         ViewY(n.Y, scale)))
      MarkReach(canvas, ViewX(n.X, scale), ViewY(n.Y, scale));
  }
}

void PrintFrame(Canvas &canvas, ResultModel &m, const ViewerSettings &s, int count,
                bool showNodeNumbers, bool showElementNumbers, bool drawSupports,
                const PrintMapping &map) {
  // The settings' width is stored in the model before the loop, so every frame line of this print
  // uses it.
  m.FrameLineWidth = s.FrameLineWidth;
  count = std::min(count, m.ElementTable.size());
  for (int i = 1; i <= count; ++i) {
    const KieuThanh &e = m.ElementTable[i];
    const double x1 = map.x(e.X1), y1 = map.y(e.Y1), x2 = map.x(e.X2), y2 = map.y(e.Y2);
    MarkReach(canvas, x1, y1);
    MarkReach(canvas, x2, y2);
    DrawLine(canvas, zul::colours::Black, m.FrameLineWidth, x1, y1, x2, y2);
    // On paper node boxes come only with node numbers; the screen draws a box for every node.
    if (showNodeNumbers) {
      DrawNode(canvas, s, e.Node1, true, x1, y1);
      DrawNode(canvas, s, e.Node2, true, x2, y2);
    }
    if (showElementNumbers) DrawElementNumber(canvas, s, e.Number, x1, y1, x2, y2);
  }
  // The local axes are drawn after the whole frame and before the supports.
  if (m.ShowLocalAxes) PrintAllLocalAxes(canvas, m, map);
  if (!drawSupports || m.SupportEntryCount <= 0) return;
  const Ve1::SupportLook look = Ve1::ViewerLook();
  for (int i = 1; i <= std::min(m.NodeCount, m.NodeTable.size()); ++i) {
    const NodeRecord &n = m.NodeTable[i];
    if (Ve1::DrawSupport(canvas, look, n.Restraint, kPaperSupportSize, map.x(n.X), map.y(n.Y)))
      MarkReach(canvas, map.x(n.X), map.y(n.Y));
  }
}

void PrintPageTitle(Canvas &canvas, const std::string &text, double pageWidth) {
  // The guard lives until the function returns, so the title text goes to the title-block box. The
  // font set afterwards stays in force for later drawing.
  const TitleBlockDrawing titleBlock(canvas);
  SetPaperFont(canvas, ".VnArialH", 16, true);
  canvas.textAlign = {zul::HAlign::Centre, zul::VAlign::Baseline};
  canvas.textOut(Pixel(pageWidth / 2), 100, text);
  SetPaperFont(canvas, ".VnArial", 8, false);
}

namespace {

// The dimension text's font and the width of "0.000" in it.
int dimensionFont(Canvas &canvas, int escapement) {
  canvas.font.name = ".VnArialH";
  canvas.font.size = 8;
  canvas.font.escapement = escapement;
  // The turned escapement stays on the canvas afterwards; painters that write later set their
  // whole font.
  return canvas.textWidth("0.000");
}

} // namespace

void DrawDimensionAbove(Canvas &c, int x1, int y1, int x2, int y2, const std::string &text) {
  // Text turned 180 degrees runs leftward from its anchor, so adding w / 2 centres a "0.000"-wide
  // text on the midpoint. E.g. w = 60 puts the anchor 30 to the right.
  const int w = dimensionFont(c, 1800);
  // Extension lines run from 10 to 110 above each point. The dimension line lies 100 above, inset
  // 10 at each end, with a 45-degree tick crossing it at each end.
  c.line(x1, y1 - 10, x1, y1 - 110);
  c.line(x2, y2 - 10, x2, y2 - 110);
  c.line(x1 + 10, y1 - 100, x2 - 10, y2 - 100);
  c.line(x1 - 10, y1 - 90, x1 + 10, y1 - 110);
  c.line(x2 - 10, y2 - 90, x2 + 10, y2 - 110);
  c.textOut((x1 + x2) / 2 + w / 2, y1 - 50, text);
}

void DrawDimensionRight(Canvas &c, int x1, int y1, int x2, int y2, const std::string &text) {
  // Text turned 90 degrees runs up the page, so an anchor w / 2 below the midpoint centres it.
  const int w = dimensionFont(c, 900);
  c.line(x1 + 10, y1, x1 + 110, y1);
  c.line(x2 + 10, y2, x2 + 110, y2);
  c.line(x1 + 100, y1 + 10, x2 + 100, y2 - 10);
  c.line(x1 + 90, y1 - 10, x1 + 110, y1 + 10);
  c.line(x2 + 90, y2 - 10, x2 + 110, y2 + 10);
  c.textOut(x1 + 50, (y1 + y2) / 2 + w / 2, text);
}

void DrawDimensionLeft(Canvas &c, int x1, int y1, int x2, int y2, const std::string &text) {
  const int w = dimensionFont(c, 900);
  c.line(x1 - 10, y1, x1 - 110, y1);
  c.line(x2 - 10, y2, x2 - 110, y2);
  c.line(x1 - 100, y1 + 10, x2 - 100, y2 - 10);
  c.line(x1 - 90, y1 - 10, x1 - 110, y1 + 10);
  c.line(x2 - 90, y2 - 10, x2 - 110, y2 + 10);
  // The left side mirrors the right, with the text anchored 100 to the left of x1.
  c.textOut(x1 - 100, (y1 + y2) / 2 + w / 2, text);
}

void DrawAllLocalAxes(Canvas &canvas, const ResultModel &m) {
  for (int i = 1; i <= std::min(m.ElementCount, m.ElementTable.size()); ++i) {
    const KieuThanh &e = m.ElementTable[i];
    Ve1::DrawLocalAxes(canvas, kAxisColour, kNormalColour, ViewX(e.X1, m.DrawScale),
                       ViewY(e.Y1, m.DrawScale), ViewX(e.X2, m.DrawScale),
                       ViewY(e.Y2, m.DrawScale), m.AxisArrowLength);
  }
}

void PrintElementLocalAxes(Canvas &c, double h, double x1, double y1, double x2, double y2) {
  const double length = std::hypot(x2 - x1, y2 - y1);
  // A zero-length or non-finite element has no direction, so it gets no arrows.
  if (length == 0 || !std::isfinite(length)) return;
  const double ux = (x2 - x1) / length, uy = (y2 - y1) / length;
  // The normal is the direction turned a quarter. E.g. u = (1, 0) gives n = (0, 1), which points
  // down on the device.
  const double nx = -uy, ny = ux;
  const int mx = Pixel((x1 + x2) / 2), my = Pixel((y1 + y2) / 2);
  c.pen = {zul::colours::Black, 1, zul::PenStyle::Solid, zul::PenMode::Copy};
  // An arrow from the midpoint along d, its head strokes set off along e.
  auto arrow = [&](double dx, double dy, double ex, double ey) {
    // On the page the arrows are as long as a part of the longest element.
    MarkReach(c, (x1 + x2) / 2 + h * dx, (y1 + y2) / 2 + h * dy);
    // The tip is the rounded midpoint plus h along d, while the reach point uses the unrounded
    // midpoint.
    const int tx = Pixel(mx + h * dx), ty = Pixel(my + h * dy);
    c.line(mx, my, tx, ty);
    // Two head strokes start 40 back along d and 15 to either side along e, and meet at the tip.
    for (int side : {1, -1})
      c.line(Pixel(tx - 40 * dx + side * 15 * ex), Pixel(ty - 40 * dy + side * 15 * ey), tx, ty);
  };
  // The first arrow points along the element with its head spread along the normal. The second
  // points along the normal with its head spread along the element.
  arrow(ux, uy, nx, ny);
  arrow(nx, ny, ux, uy);
}

void PrintAllLocalAxes(Canvas &canvas, const ResultModel &m, const PrintMapping &map) {
  // h is a fifth of the longest element in device units, e.g. a longest element of 10 at ScaleX
  // 300 gives 600.
  const double h = m.MaxElementLength * map.ScaleX / 5;
  for (int i = 1; i <= std::min(m.ElementCount, m.ElementTable.size()); ++i) {
    const KieuThanh &e = m.ElementTable[i];
    PrintElementLocalAxes(canvas, h, map.x(e.X1), map.y(e.Y1), map.x(e.X2), map.y(e.Y2));
  }
}

} // namespace zulpost
