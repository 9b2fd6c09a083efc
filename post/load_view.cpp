/*
 * Draws the load symbols of one load case onto a canvas, which is either the screen or a printer
 * page. drawLoadView first sets the model's LoadScale from the largest load value and the longest
 * element, and reads the two user factors. It then maps each element's ends, dispatches each of
 * its loads by kind to a drawing routine, and finally draws each node's forces and moment. Each
 * routine sets the canvas pen and font itself, and passes to reach the points whose place grows
 * with the symbol scale, so the drawn extents cover the symbols. Screen and paper differ in
 * colours, fonts, and the sizes of arrowheads and offsets in device units.
 */
#include "post/load_view.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "platform/shown_numbers.h"
#include "post/drawn_extents.h"
#include "shared_ui/load_symbols.h"

namespace zulpost {

using zul::Canvas;
namespace colours = zul::colours;

namespace {

struct Pt {
  double x = 0, y = 0;
};
Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
Pt operator*(double k, Pt a) { return {k * a.x, k * a.y}; }
Pt half(Pt a, Pt b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// Points of a symbol that follow the symbol scale.
void reach(Canvas &c, std::initializer_list<Pt> points) {
  for (const Pt &p : points) MarkReach(c, p.x, p.y);
}

// A point rounded to the pixel.
Pt rounded(Pt p) { return {static_cast<double>(Pixel(p.x)), static_cast<double>(Pixel(p.y))}; }

// An element on the canvas: its start, the unit vector u along it and the
// normal n = (uy, -ux).
struct ElementAxes {
  Pt p1, u;
  Pt n() const { return {u.y, -u.x}; }
  Pt at(double t) const { return p1 + t * u; }
};

// A zero-length or non-finite element yields no axes. Every member load on it is then skipped
// instead of dividing by zero.
std::optional<ElementAxes> axesOf(double x1, double y1, double x2, double y2) {
  const double length = std::hypot(x2 - x1, y2 - y1);
  if (length == 0 || !std::isfinite(length)) return std::nullopt;
  return ElementAxes{{x1, y1}, {(x2 - x1) / length, (y2 - y1) / length}};
}

// Eight characters with two decimals, for every value written beside a symbol.
std::string valueText(double v) { return zul::shownNumbers().format("%8.2f", {v}); }

// `value` at the integer halves of the rounded points a and b.
void textBetween(Canvas &c, Pt a, Pt b, double value) {
  // Both points are rounded before averaging, and the sum is halved by integer division. (10, 3)
  // and (15, 8) put the text at (12, 5).
  const int ax = Pixel(a.x), ay = Pixel(a.y), bx = Pixel(b.x), by = Pixel(b.y);
  c.textOut((ax + bx) / 2, (ay + by) / 2, valueText(value));
}

void line(Canvas &c, Pt a, Pt b) { c.line(Pixel(a.x), Pixel(a.y), Pixel(b.x), Pixel(b.y)); }

void arrow(Canvas &c, zul::Colour colour, Pt from, Pt to) {
  DrawArrow(c, colour, from.x, from.y, to.x, to.y);
}

void smallArrow(Canvas &c, Pt from, Pt to) { DrawSmallArrow(c, from.x, from.y, to.x, to.y); }

void bottomCentre(Canvas &c) { c.textAlign = {zul::HAlign::Centre, zul::VAlign::Bottom}; }

// The font of the load values: the view's font, regular and upright, in
// `screenColour` on the screen; ".VnArial" 8 regular in black on paper
// (the page's text font after the title).
void valueFont(Canvas &c, zul::Colour screenColour) {
  if (c.isPrinter())
    SetPaperFont(c, ".VnArial", 8, false);
  else
    SetViewFont(c, screenColour, false);
}

// The pen and font of the distributed kinds: white lines and green texts on
// the screen, black on paper. Gives the colour of their arrows.
zul::Colour distributedStyle(Canvas &c) {
  // The colour is returned so that the arrows match the lines.
  const zul::Colour colour = c.isPrinter() ? colours::Black : kLoadLineColour;
  c.pen.colour = colour;
  c.pen.width = 1;
  valueFont(c, kLoadTextColour);
  bottomCentre(c);
  return colour;
}

} // namespace

LoadFactors ReadLoadFactors(const ViewerSettings &s, std::optional<std::string> &status) {
  LoadFactors f;
  // Load scales the distributed symbols and the moment circles; PointLoad scales the point-force
  // arrows.
  f.Load = FactorOrOne(s.LoadFactor, "TaiTrong", status);
  f.PointLoad = FactorOrOne(s.PointLoadFactor, "TaiTrongTT", status);
  return f;
}

void ComputeLoadScale(ResultModel &m, int loadCase) {
  double largest = 0;
  if (loadCase >= 1 && loadCase <= kMaxLoadCases) {
    // Taking the smaller of the count and the table size keeps the loop inside the table.
    const int count = std::min(m.ElementCount, m.ElementTable.size());
    for (int i = 1; i <= count; ++i) {
      const ElementLoadBlock &b = m.ElementTable[i].Loads[loadCase];
      // All five values of each load count towards the largest, whatever the kind uses them for.
      for (int j = 1; j <= b.Count; ++j)
        for (const auto *v : {&b.Value1, &b.Value2, &b.Value3, &b.Value4, &b.Value5})
          if (std::fabs((*v)[j]) > largest) largest = std::fabs((*v)[j]);
    }
  }
  // Scales so that the largest value spans half the longest element. MaxElementLength 6 with
  // largest 3 gives 1.0. With no loads, or a case out of range, the scale is 1.
  m.LoadScale = largest > 0 ? m.MaxElementLength / (2 * largest) : 1.0;
}

// ------------------------------------------------------------ arrows and moments

void DrawArrow(Canvas &c, zul::Colour colour, double x1, double y1, double x2, double y2) {
  common::DrawArrow(c, common::kViewerArrow, colour, x1, y1, x2, y2);
}

void DrawSmallArrow(Canvas &c, double x1, double y1, double x2, double y2) {
  common::DrawArrow(c, common::kViewerSmallArrow, colours::Black, x1, y1, x2, y2);
}

void DrawMomentSymbol(Canvas &c, const LoadFactors &f, double x, double y, double m, double r) {
  // Callers pass r = s / 25, so the radius is 0.8 × s × Load.
  const double radius = 20 * r * f.Load;
  constexpr double quarter = std::numbers::pi / 4;
  // The arc's two ends lie on the circle at −45° and −135°. They share the same y and are mirrored
  // in x about the centre.
  const int e1x = Pixel(x + radius * std::cos(-quarter)), e1y = Pixel(y + radius * std::sin(-quarter));
  const int e2x = Pixel(x + radius * std::cos(-3 * quarter)),
            e2y = Pixel(y + radius * std::sin(-3 * quarter));
  // The arrowhead strokes and their slant are given separately for screen and paper device units.
  const int stroke = c.isPrinter() ? 25 : 5, rise = c.isPrinter() ? 21 : 1;
  const int cx = Pixel(x), cy = Pixel(y);
  // The circle grows with the symbol scale.
  if (m != 0) reach(c, {{x - radius, y - radius}, {x + radius, y + radius}});
  // The sign picks the end that gets the arrowhead and the value: e2 when negative, e1 when
  // positive. Zero draws nothing.
  if (m < 0) {
    c.line(e2x, e2y, e2x, e2y - stroke);
    c.line(e2x, e2y, e2x + stroke, e2y - rise);
    c.line(cx, cy, e1x, e1y);
    c.textOut(e2x, e2y, valueText(m));
  } else if (m > 0) {
    c.line(e1x, e1y, e1x, e1y - stroke);
    c.line(e1x, e1y, e1x - stroke, e1y - rise);
    c.line(cx, cy, e2x + 1, e2y - 2);
    c.textOut(e1x, e1y, valueText(m));
  }
  // The arc runs from e1 to e2 within the circle's bounding box.
  if (m != 0)
    c.arc(Pixel(x - radius), Pixel(y - radius), Pixel(x + radius), Pixel(y + radius), e1x, e1y, e2x,
          e2y);
}

void DrawNodeLoads(Canvas &c, const LoadFactors &f, double x, double y, double fx, double fy,
                   double m, double s) {
  const bool paper = c.isPrinter();
  // Only the font colour is kept, and it is restored only on screen, where valueFont sets a
  // colour.
  const zul::Colour fontColour = c.font.colour;
  if (!paper) c.textBackground = zul::TextBackground::Transparent;
  valueFont(c, kLoadTextColour);
  bottomCentre(c);
  const Pt node{x, y};
  auto toNode = [&](Pt from) {
    if (paper)
      smallArrow(c, from, rounded(node));
    else
      arrow(c, kPointLoadColour, from, rounded(node));
  };
  if (fx != 0) {
    // fx = 2 with s × PointLoad = 10 starts the arrow 20 to the left of the node, pointing at the
    // node.
    reach(c, {{x - s * f.PointLoad * fx, y}});
    const Pt f1 = rounded({x - s * f.PointLoad * fx, y});
    textBetween(c, f1, node, fx);
    toNode(f1);
  }
  if (fy != 0) {
    // The vertical arrow starts at y + s × PointLoad × fy and ends at the node.
    reach(c, {{x, y + s * f.PointLoad * fy}});
    const Pt f2 = rounded({x, y + s * f.PointLoad * fy});
    textBetween(c, node, f2, fy);
    toNode(f2);
  }
  if (m != 0) DrawMomentSymbol(c, f, x, y, m, s / 25);
  if (!paper) c.font.colour = fontColour;
}

// ------------------------------------------------------------ member loads

void DrawPHANBODP(Canvas &c, const LoadFactors &f, double t1, double t2, double x1, double y1,
                  double x2, double y2, double q1, double q2, double s) {
  const auto e = axesOf(x1, y1, x2, y2);
  if (!e) return;
  const Pt a1 = e->at(t1), a2 = e->at(t2);
  // Each top stands off the axis along the normal by s × Load × q, so unequal q1 and q2 draw a
  // trapezoid.
  const Pt top1 = a1 + (s * f.Load * q1) * e->n(), top2 = a2 + (s * f.Load * q2) * e->n();
  const Pt topMiddle = half(top1, top2), axisMiddle = half(a1, a2);
  reach(c, {a1, a2, top1, top2});
  const zul::Colour colour = distributedStyle(c);
  line(c, top1, top2);
  arrow(c, colour, rounded(top1), rounded(a1));
  textBetween(c, top1, a1, q1);
  arrow(c, colour, rounded(top2), rounded(a2));
  textBetween(c, top2, a2, q2);
  // The middle arrow runs from the top line's midpoint to the axis midpoint and carries no value.
  arrow(c, colour, topMiddle, axisMiddle);
}

void DrawTAPTRUNGDP(Canvas &c, const LoadFactors &f, double t, double x1, double y1, double x2,
                    double y2, double along, double across, double m, double s) {
  const auto e = axesOf(x1, y1, x2, y2);
  if (!e) return;
  const bool paper = c.isPrinter();
  const Pt a = e->at(t);
  // The along force starts s × PointLoad × along back along u and points forward to the base. The
  // across force starts off the axis along the normal.
  const Pt f1 = a - (s * f.PointLoad * along) * e->u;
  const Pt f2 = a + (s * f.PointLoad * across) * e->n();
  reach(c, {a, f1, f2});
  const zul::Colour fontColour = c.font.colour;
  c.pen.colour = paper ? colours::Black : kPointLoadColour;
  c.pen.width = 1;
  valueFont(c, kPointLoadColour);
  bottomCentre(c);
  auto toBase = [&](Pt from) {
    if (paper)
      smallArrow(c, rounded(from), rounded(a));
    else
      arrow(c, kPointLoadColour, rounded(from), rounded(a));
  };
  // A zero PointLoad factor hides an arrow even when its value is non-zero.
  if (f.PointLoad * along != 0) {
    toBase(f1);
    textBetween(c, a, f1, along);
  }
  if (f.PointLoad * across != 0) {
    toBase(f2);
    textBetween(c, a, f2, across);
  }
  if (m != 0) DrawMomentSymbol(c, f, a.x, a.y, m, s / 25);
  if (!paper) c.font.colour = fontColour;
}

void DrawTAMGIAC(Canvas &c, const LoadFactors &f, double t1, double t2, double x1, double y1,
                 double x2, double y2, double qEnds, double qMiddle, double s) {
  const auto e = axesOf(x1, y1, x2, y2);
  if (!e) return;
  const Pt a1 = e->at(t1), a2 = e->at(t2);
  // Both ends share the height of qEnds. Only the apex, at the middle of t1 to t2, uses qMiddle.
  const double h = s * f.Load * qEnds;
  const Pt top1 = a1 + h * e->n(), top2 = a2 + h * e->n();
  const Pt apex = e->at((t1 + t2) / 2) + (s * f.Load * qMiddle) * e->n();
  const Pt middle = rounded(half(a1, a2));
  reach(c, {a1, a2, top1, top2, apex});
  const zul::Colour colour = distributedStyle(c);
  line(c, top1, apex);
  line(c, apex, top2);
  arrow(c, colour, rounded(top1), rounded(a1));
  textBetween(c, top1, a1, qEnds);
  arrow(c, colour, rounded(top2), rounded(a2));
  textBetween(c, top2, a2, qEnds);
  arrow(c, colour, rounded(apex), middle);
  textBetween(c, apex, middle, qMiddle);
}

void DrawTHANG(Canvas &c, const LoadFactors &f, double t1, double t2, double t3, double x1,
               double y1, double x2, double y2, double qEnds, double qFlat, double s) {
  const auto e = axesOf(x1, y1, x2, y2);
  if (!e) return;
  // a3 mirrors a2 about the middle of t1 to t3. With t1 = 0, t2 = 1 and t3 = 4, a2 is at 1 and a3
  // at 3.
  const Pt a1 = e->at(t1), a2 = e->at(t2), a3 = e->at(t1 + t3 - t2), a4 = e->at(t3);
  const double h = s * f.Load * qEnds, g = s * f.Load * qFlat;
  const Pt top1 = a1 + h * e->n(), top2 = a2 + g * e->n(), top3 = a3 + g * e->n(),
           top4 = a4 + h * e->n();
  reach(c, {a1, a2, a3, a4, top1, top2, top3, top4});
  const zul::Colour colour = distributedStyle(c);
  line(c, top1, top2);
  line(c, top2, top3);
  line(c, top3, top4);
  arrow(c, colour, rounded(top1), rounded(a1));
  textBetween(c, top1, a1, qEnds);
  arrow(c, colour, rounded(top2), rounded(a2));
  arrow(c, colour, rounded(top3), rounded(a3));
  // The flat value is written once, between the two inner tops.
  textBetween(c, top2, top3, qFlat);
  arrow(c, colour, rounded(top4), rounded(a4));
  textBetween(c, top4, a4, qEnds);
}

void DrawDOCTRUC(Canvas &c, double x1, double y1, double x2, double y2, double q1, double s) {
  const auto e = axesOf(x1, y1, x2, y2);
  if (!e) return;
  const bool paper = c.isPrinter();
  const zul::Colour colour = paper ? colours::Black : kLoadLineColour;
  c.pen.colour = colour;
  c.pen.width = 1;
  // The sign of q1 picks which side of the axis the arrows stand on and, below, which way they
  // point.
  const double side = (paper ? 25 : 5) * (q1 > 0 ? 1 : -1);
  const Pt p1{x1, y1}, p2{x2, y2}, middle = half(p1, p2);
  // The four arrows start at the element's start, first quarter, middle and third quarter. Each is
  // 0.6 × s long along u.
  for (const Pt base : {p1, half(p1, middle), middle, half(middle, p2)}) {
    // The arrows' length follows the symbol scale, their offset does not.
    reach(c, {base, base + (0.2 * s) * e->u, base + (0.8 * s) * e->u});
    const Pt a = rounded(base + (0.2 * s) * e->u + side * e->n());
    const Pt b = rounded(base + (0.8 * s) * e->u + side * e->n());
    if (q1 > 0)
      arrow(c, colour, a, b);
    else
      arrow(c, colour, b, a);
  }
}

void DrawPHANBOTT(Canvas &c, const LoadFactors &f, double x1, double y1, double x2, double y2,
                  double qx1, double qx2, double qy1, double qy2, double s) {
  if (!axesOf(x1, y1, x2, y2)) return;
  const Pt p1{x1, y1}, p2{x2, y2};
  Pt top1, top2;
  double shown1 = 0, shown2 = 0;
  // Horizontal values take precedence: the vertical ones are drawn only when both horizontal
  // values are zero. With all four zero nothing is drawn.
  if (qx1 != 0 || qx2 != 0) {
    // The tops stand off in −x by s × Load × qx, matching the node forces in x.
    top1 = p1 - Pt{s * f.Load * qx1, 0};
    top2 = p2 - Pt{s * f.Load * qx2, 0};
    shown1 = qx1;
    shown2 = qx2;
  } else if (qy1 != 0 || qy2 != 0) {
    top1 = p1 + Pt{0, s * f.Load * qy1};
    top2 = p2 + Pt{0, s * f.Load * qy2};
    shown1 = qy1;
    shown2 = qy2;
  } else {
    return;
  }
  reach(c, {p1, p2, top1, top2});
  const zul::Colour colour = distributedStyle(c);
  line(c, top1, top2);
  arrow(c, colour, rounded(top1), rounded(p1));
  textBetween(c, top1, p1, shown1);
  arrow(c, colour, rounded(top2), rounded(p2));
  textBetween(c, top2, p2, shown2);
  arrow(c, colour, half(top1, top2), half(p1, p2));
}

void DrawTAPTRUNGTT(Canvas &c, const LoadFactors &f, double t, double x1, double y1, double x2,
                    double y2, double fx, double fy, double m, double s) {
  const auto e = axesOf(x1, y1, x2, y2);
  if (!e) return;
  const bool paper = c.isPrinter();
  const Pt a = e->at(t);
  // Global forces keep the canvas axes. fx is offset in −x and fy in +y from the base, whatever
  // the element's direction.
  const Pt f1 = a - Pt{s * f.PointLoad * fx, 0};
  const Pt f2 = a + Pt{0, s * f.PointLoad * fy};
  reach(c, {a, f1, f2});
  const zul::Colour arrowColour = paper ? colours::Black : kPointLoadColour;
  c.pen.colour = arrowColour;
  c.pen.width = 1;
  valueFont(c, kLoadTextColour);
  bottomCentre(c);
  if (f.PointLoad * fx != 0) {
    arrow(c, arrowColour, rounded(f1), rounded(a));
    textBetween(c, f1, a, fx);
  }
  if (f.PointLoad * fy != 0) {
    arrow(c, arrowColour, rounded(f2), rounded(a));
    textBetween(c, f2, a, fy);
  }
  if (m != 0) DrawMomentSymbol(c, f, a.x, a.y, m, s / 25);
}

void DrawElementLoad(Canvas &c, const LoadFactors &f, int kind, double k, double x1, double y1,
                     double x2, double y2, const std::array<double, 5> &v, double s) {
  switch (kind) {
  // Positions (v[0], v[1], and v[2] for THANG) are multiplied by k to turn lengths along the
  // element into device lengths. Load values pass unscaled, since the routines apply s.
  case LoadPHANBODP: DrawPHANBODP(c, f, v[0] * k, v[1] * k, x1, y1, x2, y2, v[2], v[3], s); break;
  case LoadTAPTRUNGDP: DrawTAPTRUNGDP(c, f, v[0] * k, x1, y1, x2, y2, v[1], v[2], v[3], s); break;
  case LoadTAMGIAC: DrawTAMGIAC(c, f, v[0] * k, v[1] * k, x1, y1, x2, y2, v[2], v[3], s); break;
  case LoadTHANG:
    DrawTHANG(c, f, v[0] * k, v[1] * k, v[2] * k, x1, y1, x2, y2, v[3], v[4], s);
    break;
  // DOCTRUC and PHANBOTT cover the whole element and take no positions.
  case LoadDOCTRUC: DrawDOCTRUC(c, x1, y1, x2, y2, v[0], s); break;
  case LoadPHANBOTT: DrawPHANBOTT(c, f, x1, y1, x2, y2, v[0], v[1], v[2], v[3], s); break;
  case LoadTAPTRUNGTT: DrawTAPTRUNGTT(c, f, v[0] * k, x1, y1, x2, y2, v[1], v[2], v[3], s); break;
  // Unknown kinds draw nothing.
  default: break;
  }
}

// ------------------------------------------------------------ the view

namespace {

// Every load of the case chosen in cbTAI (ComputeLoadScale first): the
// member loads element by element, then the node loads, in `map`. Positions
// along an element take the mapping's scale, the symbols the scale S.
void drawLoadView(Canvas &c, ViewContext &ctx, const DeviceMapping &map) {
  const int k = ChosenCase(ctx.Choosers[ChooserLoads]);
  if (k < 1 || k > kMaxLoadCases) return;
  ResultModel &m = ctx.Model;
  // Writes m.LoadScale, so the scale always matches the case being drawn.
  ComputeLoadScale(m, k);
  const LoadFactors f = ReadLoadFactors(ctx.Settings, ctx.Status);
  // Positions scale with the mapping alone; the symbols also scale with LoadScale.
  const double positionScale = map.Factor(), s = positionScale * m.LoadScale;
  const int elements = std::min(m.ElementCount, m.ElementTable.size());
  for (int i = 1; i <= elements; ++i) {
    const KieuThanh &e = m.ElementTable[i];
    const double x1 = map.x(e.X1), y1 = map.y(e.Y1), x2 = map.x(e.X2), y2 = map.y(e.Y2);
    const ElementLoadBlock &b = e.Loads[k];
    for (int j = 1; j <= b.Count; ++j)
      DrawElementLoad(c, f, b.Kind[j], positionScale, x1, y1, x2, y2,
                      {b.Value1[j], b.Value2[j], b.Value3[j], b.Value4[j], b.Value5[j]}, s);
  }
  const int nodes = std::min(m.NodeCount, m.NodeTable.size());
  for (int i = 1; i <= nodes; ++i) {
    const NodeRecord &n = m.NodeTable[i];
    const NodeLoad &l = n.Load[k];
    // Node loads are drawn after every member load, so they paint over them.
    DrawNodeLoads(c, f, map.x(n.X), map.y(n.Y), l.Fx, l.Fy, l.M, s);
  }
}

} // namespace

void DrawLoadView(Canvas &c, ViewContext &ctx) {
  drawLoadView(c, ctx, DeviceMapping{false, ctx.Model.DrawScale, {}});
}

// The symbols keep their size against the frame as on the screen: a load
// value alone in world lengths would depend on the project's units (and
// runs off the page for a few tonnes per metre on a small frame).
void PrintLoadView(Canvas &c, ViewContext &ctx, const PrintMapping &map) {
  drawLoadView(c, ctx, DeviceMapping{true, 0, map});
}

} // namespace zulpost
