/*
 * Paints a structure's support symbols and an element's local axes on a zul::Canvas, in
 * proportions measured in u = size/60 and rounded half to even. Each support painter draws a
 * hatched ground block with its ground line, either below the node or to its right, through
 * groundBelow or groundRight, and then the link circles, strokes, legs or bar of its code;
 * DrawSupport picks the painter from the support code. The ground helper also sets the pen for the
 * links and leaves the brush Clear, so the circles drawn after it are outlines only, and the
 * canvas keeps those settings afterwards. Paper and screen differ in outline, hatch direction and
 * line width, chosen through isPrinter.
 */
#include "support_symbols.h"

#include <cmath>

#include "platform/rounding.h"

using zul::Canvas;
using zul::roundHalfEven;
namespace colours = zul::colours;

namespace Ve1 {

namespace {

// Field order: fixedHalfWidth, blockHalfWidth, blockDepth, groundOffset, linkStart,
// circleDiameter, legSpread, pairOffset, barHalfLength. Here the link circles span 1.5 to 4.5 and
// 6.5 to 9.5 units from the node.
constexpr SupportProportions kPreProportions{7, 8, 5, 9.5, 1.5, 3, 3, 3.5, 3};
// The viewer's links start at the node: their circles span 0 to 2 and 3 to 5 units.
constexpr SupportProportions kViewerProportions{5, 5, 3, 5, 0, 2, 2, 2, 2};

// Ties go to the even integer: 109.5 gives 110 and 2.5 gives 2.
int R(double v) { return roundHalfEven(v); }

// The ground block (hatched, outlined) between the corners and the ground
// line along one of its edges, then the pen and brush for the links.
void ground(Canvas &c, const SupportLook &look, bool pin, int left, int top, int right, int bottom,
            int lineX1, int lineY1, int lineX2, int lineY2) {
  const bool paper = c.isPrinter();
  // On paper the outline pen gets width 0; on screen it keeps whatever width the canvas had.
  if (paper) c.pen.width = 0;
  c.pen.style = zul::PenStyle::Solid;
  // On paper the block is outlined in white, except the pin's block when the look asks for black;
  // on screen the outline is black.
  c.pen.colour = paper && !(pin && look.pinOutlineBlackOnPaper) ? colours::White : colours::Black;
  c.brush.colour = look.colour;
  // The hatch leans "\" (FDiagonal) on paper and "/" (BDiagonal) on screen.
  c.brush.style = paper ? zul::BrushStyle::FDiagonal : zul::BrushStyle::BDiagonal;
  c.polygon({{left, top}, {right, top}, {right, bottom}, {left, bottom}});
  c.pen.colour = paper ? colours::Black : look.colour;
  // The ground line is black and 2 wide on paper, or the look's colour and 1 wide on screen, and
  // the link figures drawn afterwards use this pen.
  c.pen.width = paper ? 2 : 1;
  c.line(lineX1, lineY1, lineX2, lineY2);
  // A Clear brush makes the following ellipses unfilled.
  c.brush.style = zul::BrushStyle::Clear;
}

// Ground below the node, its line `offset` units under (X, Y).
void groundBelow(Canvas &c, const SupportLook &look, bool pin, double u, double x, double y,
                 double halfWidth, double offset) {
  const int left = R(x - halfWidth * u), right = R(x + halfWidth * u);
  const int top = R(y + offset * u);
  // The bottom is the top plus the rounded depth, so every block has the same depth wherever the
  // top rounds. Example, Pre look, size 60 (u = 1), node (100, 100), code 10: left 92, right 108,
  // top R(109.5) = 110, bottom 115, with the ground line along y 110.
  const int bottom = top + R(look.proportions.blockDepth * u);
  ground(c, look, pin, left, top, right, bottom, left, top, right, top);
}

// Ground right of the node, its line `offset` units beside (X, Y).
void groundRight(Canvas &c, const SupportLook &look, double u, double x, double y) {
  const SupportProportions &p = look.proportions;
  const int top = R(y - p.blockHalfWidth * u), bottom = R(y + p.blockHalfWidth * u);
  // The block stands to the right of the node, with its ground line along the block's left edge;
  // it never takes the pin's outline.
  const int left = R(x + p.groundOffset * u);
  const int right = left + R(p.blockDepth * u);
  ground(c, look, false, left, top, right, bottom, left, top, left, bottom);
}

// Every coordinate is the node's plus a multiple k of u, rounded.
struct Units {
  double u, x, y;
  // Example: with u 0.5 and x 100, X(3) is R(101.5) = 102.
  int X(double k) const { return R(x + k * u); }
  int Y(double k) const { return R(y + k * u); }
};

// A link of two circles along y from the first circle below the node to the
// ground line, on the vertical at k units from the node.
void verticalLink(Canvas &c, const SupportProportions &p, const Units &at, double k) {
  const double r = p.circleDiameter / 2;
  const double a = p.linkStart, b = a + p.circleDiameter;
  const double g = p.groundOffset, f = g - p.circleDiameter;
  // The first circle spans linkStart to linkStart + diameter below the node; the second ends on
  // the ground line.
  c.ellipse(at.X(k - r), at.Y(a), at.X(k + r), at.Y(b));
  c.ellipse(at.X(k - r), at.Y(f), at.X(k + r), at.Y(g));
}

void horizontalLink(Canvas &c, const SupportProportions &p, const Units &at, double k) {
  const double r = p.circleDiameter / 2;
  const double a = p.linkStart, b = a + p.circleDiameter;
  const double g = p.groundOffset, f = g - p.circleDiameter;
  // The same link turned to run along x, toward ground on the right.
  c.ellipse(at.X(a), at.Y(k - r), at.X(b), at.Y(k + r));
  c.ellipse(at.X(f), at.Y(k - r), at.X(g), at.Y(k + r));
}

// The stroke between the two circles of a link.
void verticalStroke(Canvas &c, const SupportProportions &p, const Units &at, double k) {
  // Joins the bottom of the first circle to the top of the second: from 4.5 to 6.5 units in the
  // Pre look.
  c.line(at.X(k), at.Y(p.linkStart + p.circleDiameter), at.X(k), at.Y(p.groundOffset - p.circleDiameter));
}

void horizontalStroke(Canvas &c, const SupportProportions &p, const Units &at, double k) {
  c.line(at.X(p.linkStart + p.circleDiameter), at.Y(k), at.X(p.groundOffset - p.circleDiameter), at.Y(k));
}

} // namespace

SupportLook PreLook(zul::Colour supportColour) { return {kPreProportions, supportColour, true}; }

SupportLook ViewerLook() { return {kViewerProportions, colours::Red, false}; }

void DrawSupport111(Canvas &c, const SupportLook &look, double size, double x, double y) {
  const double u = size / 60;
  // The clamped symbol is a block directly under the node (offset 0), fixedHalfWidth wide on each
  // side, with no links.
  groundBelow(c, look, false, u, x, y, look.proportions.fixedHalfWidth, 0);
}

void DrawSupport10(Canvas &c, const SupportLook &look, double size, double x, double y) {
  const SupportProportions &p = look.proportions;
  const Units at{size / 60, x, y};
  // A single link straight down to the ground.
  groundBelow(c, look, false, at.u, x, y, p.blockHalfWidth, p.groundOffset);
  verticalLink(c, p, at, 0);
  verticalStroke(c, p, at, 0);
}

void DrawSupport100(Canvas &c, const SupportLook &look, double size, double x, double y) {
  const SupportProportions &p = look.proportions;
  const Units at{size / 60, x, y};
  // A single link straight right to the ground.
  groundRight(c, look, at.u, x, y);
  horizontalLink(c, p, at, 0);
  horizontalStroke(c, p, at, 0);
}

void DrawSupport110(Canvas &c, const SupportLook &look, double size, double x, double y) {
  const SupportProportions &p = look.proportions;
  const Units at{size / 60, x, y};
  // The pin passes true, so on paper its block is outlined in black when the look says so.
  groundBelow(c, look, true, at.u, x, y, p.blockHalfWidth, p.groundOffset);
  const double r = p.circleDiameter / 2;
  const double a = p.linkStart, b = a + p.circleDiameter, g = p.groundOffset;
  c.ellipse(at.X(-r), at.Y(a), at.X(r), at.Y(b));
  // Two legs run from the bottom of the single circle to the ground line at ±legSpread; in the Pre
  // look, from (0, 4.5) to (±3, 9.5).
  c.line(at.X(0), at.Y(b), at.X(-p.legSpread), at.Y(g));
  c.line(at.X(0), at.Y(b), at.X(p.legSpread), at.Y(g));
}

void DrawSupport11(Canvas &c, const SupportLook &look, double size, double x, double y) {
  const SupportProportions &p = look.proportions;
  const Units at{size / 60, x, y};
  groundBelow(c, look, false, at.u, x, y, p.blockHalfWidth, p.groundOffset);
  // Two parallel links at ±pairOffset, joined by a bar at linkStart along the tops of the first
  // circles; in the Pre look the links stand at ±3 and the bar spans -3.5 to 3.5.
  verticalLink(c, p, at, -p.pairOffset);
  verticalLink(c, p, at, p.pairOffset);
  verticalStroke(c, p, at, -p.pairOffset);
  verticalStroke(c, p, at, p.pairOffset);
  c.line(at.X(-p.barHalfLength), at.Y(p.linkStart), at.X(p.barHalfLength), at.Y(p.linkStart));
}

void DrawSupport101(Canvas &c, const SupportLook &look, double size, double x, double y) {
  const SupportProportions &p = look.proportions;
  const Units at{size / 60, x, y};
  groundRight(c, look, at.u, x, y);
  // The circles next to the node first, then those at the ground.
  const double r = p.circleDiameter / 2;
  const double a = p.linkStart, b = a + p.circleDiameter;
  const double g = p.groundOffset, f = g - p.circleDiameter;
  for (double k : {-p.pairOffset, p.pairOffset}) c.ellipse(at.X(a), at.Y(k - r), at.X(b), at.Y(k + r));
  for (double k : {-p.pairOffset, p.pairOffset}) c.ellipse(at.X(f), at.Y(k - r), at.X(g), at.Y(k + r));
  horizontalStroke(c, p, at, -p.pairOffset);
  horizontalStroke(c, p, at, p.pairOffset);
  // The bar joining the two links runs upright at x = linkStart.
  c.line(at.X(p.linkStart), at.Y(-p.barHalfLength), at.X(p.linkStart), at.Y(p.barHalfLength));
}

bool DrawSupport(Canvas &c, const SupportLook &look, int code, double size, double x, double y) {
  switch (code) {
  case 111: DrawSupport111(c, look, size, x, y); return true;
  case 110: DrawSupport110(c, look, size, x, y); return true;
  case 101: DrawSupport101(c, look, size, x, y); return true;
  case 100: DrawSupport100(c, look, size, x, y); return true;
  case 11: DrawSupport11(c, look, size, x, y); return true;
  case 10: DrawSupport10(c, look, size, x, y); return true;
  // Any other code, 0 for one, draws nothing and leaves the canvas's pen and brush untouched.
  default: return false;
  }
}

void DrawLocalAxes(Canvas &c, zul::Colour axisColour, zul::Colour normalColour, double x1, double y1,
                   double x2, double y2, double arrowLength) {
  const double d = std::hypot(x2 - x1, y2 - y1);
  // A zero-length element, or one with infinite or NaN coordinates, draws nothing.
  if (d == 0 || !std::isfinite(d)) return;
  const double tx = (x2 - x1) / d, ty = (y2 - y1) / d;
  const int mx = R(x1 + (x2 - x1) / 2), my = R(y1 + (y2 - y1) / 2);
  const int ax = R(mx + arrowLength * tx), ay = R(my + arrowLength * ty);
  // The y arrow is the unit tangent turned a quarter turn, (-ty, tx). Example: from (0, 0) to
  // (100, 0) with length 20, the midpoint is (50, 0), the x tip is (70, 0) and the y tip is (50,
  // 20).
  const int bx = R(mx - arrowLength * ty), by = R(my + arrowLength * tx);
  c.pen.style = zul::PenStyle::Solid;
  c.pen.width = 1;
  c.pen.colour = axisColour;
  c.line(mx, my, ax, ay);
  c.pen.width = 1;
  // Only the x shaft is drawn in axisColour; the y shaft and all four head strokes use
  // normalColour.
  c.pen.colour = normalColour;
  c.line(mx, my, bx, by);
  // Each head stroke starts 8 back along its arrow and 3 to one side; for the example the x head
  // starts at (62, -3) and (62, 3), and the y head at (47, 12) and (53, 12).
  c.line(R(ax - (8 * tx - 3 * ty)), R(ay - (8 * ty + 3 * tx)), ax, ay);
  c.line(R(ax - (8 * tx + 3 * ty)), R(ay - (8 * ty - 3 * tx)), ax, ay);
  c.line(R(bx + 8 * ty - 3 * tx), R(by - 8 * tx + 3 * ty), bx, by);
  c.line(R(bx + 8 * ty + 3 * tx), R(by - 8 * tx - 3 * ty), bx, by);
}

} // namespace Ve1
