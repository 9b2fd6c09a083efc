#pragma once
// The load symbols of the pre-processor's picture: arrows, concentrated
// moments, the member loads of every kind and the node loads, each with its
// value written beside it in the canvas's current font and text background.
//
// Coordinates are canvas pixels as reals; every point drawn is rounded to
// the nearest pixel, ties to even. For an element from P1 to P2, t is the
// unit vector from P1 to P2 and n = (ty, -tx) its normal (up the screen for
// an element drawn left to right); positions a, b, c, s are pixel distances
// from P1 along the element, load values are in the model's units and
// `scale` turns a load value into pixels. The element painters draw nothing
// for an element of zero length (it has no direction).
#include "platform/canvas.h"

namespace common {

// How an arrow is drawn: its solid pen's width, its head's length along the
// shaft and half width across it on the screen and on paper, and which of the
// two head strokes comes first (the one right of the shaft, looking from the
// tail to the tip on a canvas whose y grows downwards, or the left one).
struct ArrowLook {
  int penWidth;
  double screenLength, screenHalfWidth;
  double paperLength, paperHalfWidth;
  bool rightStrokeFirst;
};
// The pre-processor's arrows: width 1, heads 8 by 3 on the screen and 40 by 15
// on paper, the left stroke first.
constexpr ArrowLook kPreArrow{1, 8, 3, 40, 15, false};
// The viewer's arrows: the same sizes, the right stroke first.
constexpr ArrowLook kViewerArrow{1, 8, 3, 40, 15, true};
// The viewer's small arrows: the thinnest pen, heads 8 by 3 on paper too.
constexpr ArrowLook kViewerSmallArrow{0, 8, 3, 8, 3, true};

// A line from (x1, y1) to (x2, y2) in `colour` with a head at (x2, y2), as
// `look` draws it. Nothing when both ends meet.
void DrawArrow(zul::Canvas &canvas, const ArrowLook &look, zul::Colour colour, double x1, double y1,
               double x2, double y2);
// The pre-processor's arrow (kPreArrow).
void DrawArrow(zul::Canvas &canvas, zul::Colour colour, double x1, double y1, double x2, double y2);
// A concentrated moment at (X, Y): a quarter arc over the point, its head
// and value right for M > 0 (clockwise), left for M < 0; nothing for M = 0.
void DrawMomentArc(zul::Canvas &canvas, double x, double y, double m, double scale);

void DrawDistributedLoadLocal(zul::Canvas &canvas, double a, double b, double x1, double y1, double x2,
                              double y2, double q1, double q2, double scale);
// Shows the x pair when either x value is non-zero, else the y pair; all
// four values zero draws nothing.
void DrawDistributedLoadGlobal(zul::Canvas &canvas, double x1, double y1, double x2, double y2,
                               double qx1, double qx2, double qy1, double qy2, double scale);
// q1 at both ends of the stretch a..b, q2 at its middle.
void DrawTriangularLoad(zul::Canvas &canvas, double a, double b, double x1, double y1, double x2,
                        double y2, double q1, double q2, double scale);
// q1 at a, rising to q2 at b, q2 up to d = c - (b - a), back to q1 at c.
void DrawTrapezoidalLoad(zul::Canvas &canvas, double a, double b, double c, double x1, double y1,
                         double x2, double y2, double q1, double q2, double scale);
void DrawAxialLoad(zul::Canvas &canvas, double x1, double y1, double x2, double y2, double q1,
                   double q2, double scale);
void DrawConcentratedLoadLocal(zul::Canvas &canvas, double s, double x1, double y1, double x2,
                               double y2, double n, double p, double m, double scale);
void DrawConcentratedLoadGlobal(zul::Canvas &canvas, double s, double x1, double y1, double x2,
                                double y2, double fx, double fy, double m, double scale);
void DrawNodeLoad(zul::Canvas &canvas, double x, double y, double fx, double fy, double m,
                  double scale);

} // namespace common
