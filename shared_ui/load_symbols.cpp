/*
 * Draws load symbols from element end points given in pixels. Each element painter builds a frame
 * from the element's start point and unit tangent, places points along the tangent and off it
 * along the normal, and draws through a few shared helpers. Distributed loads go through
 * drawLoadBand, which draws the value line and three arrows. Concentrated and node loads draw one
 * arrow per non-zero component and pass any moment to DrawMomentArc. On paper, the distributed
 * bands turn black and their values are not written.
 */
#include "load_symbols.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "platform/numbers.h"
#include "platform/rounding.h"

using zul::Canvas;
using zul::roundHalfEven;
namespace colours = zul::colours;

namespace common {

namespace {

int R(double v) { return roundHalfEven(v); }

struct P {
  int x;
  int y;
};

P rounded(double x, double y) { return {R(x), R(y)}; }

// The frame of an element: start point and unit vectors along and across.
struct Frame {
  double x1, y1, tx, ty;
  double nx() const { return ty; }
  double ny() const { return -tx; }
  // Rounded point at distance s along the element, moved off it by `off` along n.
  P at(double s, double off = 0) const {
    // For example, on the element (0, 0)-(10, 0), at(3, 5) is (3, -5): five pixels above the point
    // three pixels along.
    return rounded(x1 + s * tx + off * nx(), y1 + s * ty + off * ny());
  }
};

std::optional<Frame> frameOf(double x1, double y1, double x2, double y2) {
  const double d = std::hypot(x2 - x1, y2 - y1);
  // A zero or non-finite length has no direction, so the painters return instead of dividing by
  // it.
  if (d == 0 || !std::isfinite(d)) return std::nullopt;
  return Frame{x1, y1, (x2 - x1) / d, (y2 - y1) / d};
}

void solidPen(Canvas &c, zul::Colour colour) {
  c.pen.colour = colour;
  c.pen.width = 1;
  c.pen.style = zul::PenStyle::Solid;
}

void label(Canvas &c, P at, int dx, int dy, double value) {
  c.textOut(at.x + dx, at.y + dy, zul::generalText(value));
}

void arrow(Canvas &c, zul::Colour colour, P from, P to) {
  DrawArrow(c, colour, from.x, from.y, to.x, to.y);
}

void segment(Canvas &c, P a, P b) { c.line(a.x, a.y, b.x, b.y); }

} // namespace

void DrawArrow(Canvas &c, const ArrowLook &look, zul::Colour colour, double x1, double y1,
               double x2, double y2) {
  const double d = std::hypot(x2 - x1, y2 - y1);
  if (d == 0 || !std::isfinite(d)) return;
  c.pen.colour = colour;
  c.pen.width = look.penWidth;
  c.pen.style = zul::PenStyle::Solid;
  const int ex = R(x2), ey = R(y2);
  c.line(R(x1), R(y1), ex, ey);
  const double h = c.isPrinter() ? look.paperLength : look.screenLength;
  const double w = c.isPrinter() ? look.paperHalfWidth : look.screenHalfWidth;
  const double tx = (x2 - x1) / d, ty = (y2 - y1) / d;
  // Left of the shaft: tip - h t + w (ty, -tx); right: tip - h t - w (ty, -tx).
  const P left{R(x2 - (h * tx - w * ty)), R(y2 - (h * ty + w * tx))};
  const P right{R(x2 - (h * tx + w * ty)), R(y2 - (h * ty - w * tx))};
  const P first = look.rightStrokeFirst ? right : left;
  const P second = look.rightStrokeFirst ? left : right;
  c.line(ex, ey, first.x, first.y);
  c.line(ex, ey, second.x, second.y);
}

void DrawArrow(Canvas &c, zul::Colour colour, double x1, double y1, double x2, double y2) {
  DrawArrow(c, kPreArrow, colour, x1, y1, x2, y2);
}

namespace {

// A distributed load: the line of its values (t1-t2) with arrows to the
// element's ends (p1, p2) and one in the middle; black on paper.
void drawLoadBand(Canvas &c, bool paper, P t1, P t2, P p1, P p2) {
  const zul::Colour colour = paper ? colours::Black : colours::Yellow;
  solidPen(c, colour);
  segment(c, t1, t2);
  arrow(c, colour, t1, p1);
  arrow(c, colour, t2, p2);
  // The middle arrow joins the midpoints of the two rounded pairs; DrawArrow rounds those halves
  // again, ties to even.
  DrawArrow(c, colour, (t1.x + t2.x) / 2.0, (t1.y + t2.y) / 2.0, (p1.x + p2.x) / 2.0,
            (p1.y + p2.y) / 2.0);
}

} // namespace

void DrawMomentArc(Canvas &c, double x, double y, double m, double scale) {
  if (m == 0) return;
  c.pen.style = zul::PenStyle::Solid;
  // r is the moment's size in pixels. For example, m = -20 at scale 1 gives r = 20, with pr at (x
  // + 14, y - 14) and pl at (x - 14, y - 14).
  const double r = std::fabs(m * scale);
  const double quarter = std::numbers::pi / 4;
  const P pr = rounded(x + r * std::cos(-quarter), y + r * std::sin(-quarter));
  const P pl = rounded(x + r * std::cos(-3 * quarter), y + r * std::sin(-3 * quarter));
  // A negative moment puts its head strokes at pl and runs its radius line to pr. A positive
  // moment mirrors this, and its radius line ends one pixel right and two pixels up from the
  // unrounded left point.
  if (m < 0) {
    c.line(pl.x, pl.y, pl.x, pl.y - 5);
    c.line(pl.x, pl.y, pl.x + 5, pl.y - 1);
    c.line(R(x), R(y), pr.x, pr.y);
    label(c, pl, 0, 0, m);
  } else {
    c.line(pr.x, pr.y, pr.x, pr.y - 5);
    c.line(pr.x, pr.y, pr.x - 5, pr.y - 1);
    c.line(R(x), R(y), R(x + r * std::cos(-3 * quarter) + 1), R(y + r * std::sin(-3 * quarter) - 2));
    label(c, pr, 0, 0, m);
  }
  c.arc(R(x - r), R(y - r), R(x + r), R(y + r), pr.x, pr.y, pl.x, pl.y);
}

void DrawDistributedLoadLocal(Canvas &c, double a, double b, double x1, double y1, double x2,
                              double y2, double q1, double q2, double scale) {
  const auto f = frameOf(x1, y1, x2, y2);
  if (!f) return;
  const P pa = f->at(a), pb = f->at(b);
  // Values become normal offsets: q1 = 10 at scale 2 puts t1 20 pixels off the element at a.
  const P t1 = f->at(a, scale * q1), t2 = f->at(b, scale * q2);
  const bool paper = c.isPrinter();
  drawLoadBand(c, paper, t1, t2, pa, pb);
  if (!paper) {
    label(c, t1, 2, 1, q1);
    label(c, t2, 2, 1, q2);
  }
}

void DrawDistributedLoadGlobal(Canvas &c, double x1, double y1, double x2, double y2, double qx1,
                               double qx2, double qy1, double qy2, double scale) {
  // In the x pair, tails sit scale*qx left of the ends, so positive values point right. In the y
  // pair, tails sit scale*qy below, so positive values point up the screen.
  const bool xPair = qx1 != 0 || qx2 != 0;
  const bool yPair = qy1 != 0 || qy2 != 0;
  if (!xPair && !yPair) return;
  P t1, t2;
  if (xPair) {
    t1 = rounded(x1 - scale * qx1, y1);
    t2 = rounded(x2 - scale * qx2, y2);
  } else {
    t1 = rounded(x1, y1 + scale * qy1);
    t2 = rounded(x2, y2 + scale * qy2);
  }
  const P p1 = rounded(x1, y1), p2 = rounded(x2, y2);
  const bool paper = c.isPrinter();
  drawLoadBand(c, paper, t1, t2, p1, p2);
  if (paper) return;
  if (xPair) {
    label(c, t1, 2, 1, qx1);
    label(c, t2, 2, 1, qx2);
  }
  if (yPair) {
    // When both pairs are non-zero, the tails follow the x pair, and the y values are written at
    // those same tails.
    label(c, t1, 2, 1, qy1);
    label(c, t2, 2, 1, qy2);
  }
}

void DrawTriangularLoad(Canvas &c, double a, double b, double x1, double y1, double x2, double y2,
                        double q1, double q2, double scale) {
  const auto f = frameOf(x1, y1, x2, y2);
  if (!f) return;
  const P pa = f->at(a), pb = f->at(b);
  const P am = rounded((pa.x + pb.x) / 2.0, (pa.y + pb.y) / 2.0);
  // Both ends of the stretch take q1 and only its middle takes q2, which forms a peak at (a + b) /
  // 2.
  const P ta = f->at(a, scale * q1), tb = f->at(b, scale * q1);
  const P tm = f->at(a + (b - a) / 2, scale * q2);
  solidPen(c, colours::Yellow);
  segment(c, ta, tm);
  segment(c, tm, tb);
  arrow(c, colours::Yellow, ta, pa);
  arrow(c, colours::Yellow, tb, pb);
  arrow(c, colours::Yellow, tm, am);
  if (q1 != 0) label(c, ta, 2, 1, q1);
  label(c, tm, 2, 1, q2);
}

void DrawTrapezoidalLoad(Canvas &c, double a, double b, double cc, double x1, double y1, double x2,
                         double y2, double q1, double q2, double scale) {
  const auto f = frameOf(x1, y1, x2, y2);
  if (!f) return;
  // The fall d..cc is as long as the rise a..b. For example, a = 0, b = 20 and cc = 100 give d =
  // 80.
  const double d = cc - (b - a);
  const P pa = f->at(a), pb = f->at(b), pd = f->at(d), pc = f->at(cc);
  const P ta = f->at(a, scale * q1), tb = f->at(b, scale * q2);
  const P td = f->at(d, scale * q2), tc = f->at(cc, scale * q1);
  solidPen(c, colours::Yellow);
  segment(c, ta, tb);
  segment(c, tb, td);
  segment(c, td, tc);
  arrow(c, colours::Yellow, ta, pa);
  arrow(c, colours::Yellow, tb, pb);
  arrow(c, colours::Yellow, td, pd);
  arrow(c, colours::Yellow, tc, pc);
  if (q1 != 0) label(c, ta, 2, 1, q1);
  label(c, tb, 2, 1, q2);
}

void DrawAxialLoad(Canvas &c, double x1, double y1, double x2, double y2, double q1, double q2,
                   double scale) {
  const auto f = frameOf(x1, y1, x2, y2);
  if (!f) return;
  const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
  const double sx[4] = {x1, (x1 + mx) / 2, mx, (mx + x2) / 2};
  const double sy[4] = {y1, (y1 + my) / 2, my, (my + y2) / 2};
  solidPen(c, colours::Yellow);
  P first{}, last{};
  for (int k = 0; k < 4; ++k) {
    // Each arrow spans 0.2 to 0.8 of scale along t, and the row sits q1 pixels off along n without
    // scaling. For example, element (0,0)-(100,0) with scale 10 and q1 = 5 gives its first arrow
    // from (2, -5) to (8, -5).
    const P fk = rounded(sx[k] + 0.2 * scale * f->tx + q1 * f->nx(),
                         sy[k] + 0.2 * scale * f->ty + q1 * f->ny());
    const P gk = rounded(sx[k] + 0.8 * scale * f->tx + q1 * f->nx(),
                         sy[k] + 0.8 * scale * f->ty + q1 * f->ny());
    // Positive q1 points toward P2; zero or a negative value points back toward P1.
    if (q1 > 0)
      arrow(c, colours::Yellow, fk, gk);
    else
      arrow(c, colours::Yellow, gk, fk);
    if (k == 0) first = fk;
    last = fk;
  }
  if (q1 != 0) label(c, first, 2, 1, q1);
  if (q2 != 0) label(c, last, 2, 1, q2);
}

void DrawConcentratedLoadLocal(Canvas &c, double s, double x1, double y1, double x2, double y2,
                               double n, double p, double m, double scale) {
  const auto f = frameOf(x1, y1, x2, y2);
  if (!f) return;
  const double pcx = x1 + s * f->tx, pcy = y1 + s * f->ty;
  const P pc = rounded(pcx, pcy);
  if (n != 0) {
    // The tail sits scale*n back along t, so a positive n pushes toward P2. A positive p places
    // its tail on the normal side, with the arrow pointing back to the element.
    const P tn = rounded(pcx - scale * n * f->tx, pcy - scale * n * f->ty);
    arrow(c, colours::Yellow, tn, pc);
    label(c, tn, 0, 1, n);
  }
  if (p != 0) {
    const P tp = rounded(pcx + scale * p * f->nx(), pcy + scale * p * f->ny());
    arrow(c, colours::Yellow, tp, pc);
    label(c, tp, 5, 0, p);
  }
  if (m != 0) DrawMomentArc(c, pc.x, pc.y, m, scale);
}

void DrawConcentratedLoadGlobal(Canvas &c, double s, double x1, double y1, double x2, double y2,
                                double fx, double fy, double m, double scale) {
  const auto f = frameOf(x1, y1, x2, y2);
  if (!f) return;
  const double pcx = x1 + s * f->tx, pcy = y1 + s * f->ty;
  const P pc = rounded(pcx, pcy);
  if (fx != 0) {
    // A positive fx arrow comes from the left, and a positive fy arrow comes from below.
    const P tx = rounded(pcx - scale * fx, pcy);
    arrow(c, colours::Yellow, tx, pc);
    label(c, tx, 0, 1, fx);
  }
  if (fy != 0) {
    const P ty = rounded(pcx, pcy + scale * fy);
    arrow(c, colours::Yellow, ty, pc);
    label(c, ty, 5, 0, fy);
  }
  if (m != 0) DrawMomentArc(c, pc.x, pc.y, m, scale);
}

void DrawNodeLoad(Canvas &c, double x, double y, double fx, double fy, double m, double scale) {
  if (fx != 0) {
    const P tx = rounded(x - scale * fx, y);
    // Node loads use lime. Only the tail is rounded here; the tip passes unrounded to DrawArrow.
    DrawArrow(c, colours::Lime, tx.x, tx.y, x, y);
    label(c, tx, 0, 1, fx);
  }
  if (fy != 0) {
    const P ty = rounded(x, y + scale * fy);
    DrawArrow(c, colours::Lime, ty.x, ty.y, x, y);
    label(c, ty, 5, 0, fy);
  }
  if (m != 0) DrawMomentArc(c, x, y, m, scale);
}

} // namespace common
