#pragma once
// The support symbols (one painter per support code) and the local-axis
// arrows of an element. The pre-processor and the viewer draw the same
// symbols with their own proportions and colours, given as a SupportLook.
#include "platform/canvas.h"

namespace Ve1 {

// Sizes of a support symbol in units of u = Size / 60.
struct SupportProportions {
  double fixedHalfWidth; // half width of the clamped block (code 111)
  double blockHalfWidth; // half width of the ground block of the link symbols
  double blockDepth;     // depth of every ground block
  double groundOffset;   // distance from the node to the ground line of a link symbol
  double linkStart;      // distance from the node to the first link circle
  double circleDiameter; // of the link circles
  double legSpread;      // half the spread of the two legs of the pin (code 110)
  double pairOffset;     // distance of each of two parallel links from the node's axis
  double barHalfLength;  // half length of the bar joining two parallel links
};

struct SupportLook {
  SupportProportions proportions;
  zul::Colour colour; // hatching and the ground line and links on the screen
  // On paper the ground blocks are outlined in white, except the pin's
  // block when this is set (black then).
  bool pinOutlineBlackOnPaper;
};

// The pre-processor's symbols in the support colour of the model.
SupportLook PreLook(zul::Colour supportColour);
// The viewer's smaller symbols, always red.
SupportLook ViewerLook();

// Every support painter draws at (X, Y) (canvas pixels) in proportion to
// Size; the pen, brush and their styles are left as the symbol set them.
void DrawSupport111(zul::Canvas &canvas, const SupportLook &look, double size, double x, double y);
void DrawSupport110(zul::Canvas &canvas, const SupportLook &look, double size, double x, double y);
void DrawSupport100(zul::Canvas &canvas, const SupportLook &look, double size, double x, double y);
void DrawSupport10(zul::Canvas &canvas, const SupportLook &look, double size, double x, double y);
void DrawSupport11(zul::Canvas &canvas, const SupportLook &look, double size, double x, double y);
void DrawSupport101(zul::Canvas &canvas, const SupportLook &look, double size, double x, double y);
// The painter of the code (111, 110, 101, 100, 11, 10); other codes draw
// nothing and give false.
bool DrawSupport(zul::Canvas &canvas, const SupportLook &look, int code, double size, double x,
                 double y);

// Local x (along the element, toward end 2) and y arrows of length
// `arrowLength` from the element's midpoint, with heads 8 long and 3 wide.
// An element of zero length draws nothing.
void DrawLocalAxes(zul::Canvas &canvas, zul::Colour axisColour, zul::Colour normalColour, double x1,
                   double y1, double x2, double y2, double arrowLength);

} // namespace Ve1
