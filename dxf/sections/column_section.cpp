#include "dxf/sections/column_section.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "dxf/dxf_out.h"
#include "platform/rounding.h"

namespace zuldxf {

namespace {

std::string barLabel(const BarGroup &g) {
  return std::to_string(g.Count) + "/g" + std::to_string(g.Diameter);
}

// The bar list of the section being drawn, indices 1..; reads outside it give
// no point (the lines that would use them are not drawn).
class BarList {
public:
  explicit BarList(int n) : pts_(static_cast<size_t>(std::max(n, 0) + 6)) {}
  bool has(int i) const { return i >= 1 && static_cast<size_t>(i) < pts_.size(); }
  SheetPoint &operator[](int i) { return pts_[static_cast<size_t>(i)]; }

private:
  std::vector<SheetPoint> pts_;
};

struct RectCtx {
  SheetWriter &w;
  const ColumnSectionRecord &s;
  ColumnSectionGeometry g;
  double T, Tc, K, R;
  double S, Sx;
};

// A bar is one filled dot: a second one on the same spot adds nothing to the
// drawing (the format needs no repeat) and only doubles what a reader loads.
void drawBar(SheetWriter &w, const SheetPoint &p) { w.donut(p.x, p.y); }

void rectStirrupLabel(RectCtx &c) {
  SheetWriter &w = c.w;
  const std::string &l = w.layer(3);
  const double xs = c.g.P[1].x + 20 / c.Tc, ys = c.g.P[1].y - c.g.h / 2;
  w.line(l, xs, ys, xs - 15, ys);
  w.bubble(xs - 15 - c.R, ys, kMarkBubbleRadius);
  w.labelText(l, xs - 8 - c.R, ys + c.K, c.K, "%%c" + std::to_string(c.s.StirrupDiameter));
  w.labelText(l, xs - 5 * c.R, ys - 1.5 * c.K, c.K, "a" + std::to_string(c.s.StirrupSpacing));
  w.markText(l, c.g.P[1].x - 340 / c.Tc, ys, c.K, std::to_string(c.s.StirrupMark));
}

} // namespace

void WriteRectColumnSection(SheetWriter &w, int a, const ColumnSectionRecord &s, const SheetAnchor &anchor) {
  const DrawingParams &p = w.params();
  RectCtx c{w, s, LayOutColumnSection(a, s.Width, s.Depth, anchor, p.FrameScale, p.ColumnSectionScale),
            static_cast<double>(p.BeamSectionScale), static_cast<double>(p.ColumnSectionScale),
            p.DrawingTextHeight, static_cast<double>(kMarkBubbleRadius), 0, 0};
  const auto &g = c.g;
  const double Tc = c.Tc, T = c.T, K = c.K, R = c.R;
  c.S = g.h - 2 * (20 / Tc) - 2;
  c.Sx = g.b - 2 * (20 / Tc) - 2;
  const std::string &l1 = w.layer(1), &l2 = w.layer(2), &l3 = w.layer(3);
  for (int i = 1; i <= 4; ++i) {
    const auto &a1 = g.P[static_cast<size_t>(i)], &a2 = g.P[static_cast<size_t>(i % 4 + 1)];
    w.line(l1, a1.x, a1.y, a2.x, a2.y);
  }
  // The stirrup (S1 top left, S3 bottom right), where it has room.
  if (StirrupHasRoom(g.S[1], g.S[3]))
    for (int i = 1; i <= 4; ++i) {
      const auto &a1 = g.S[static_cast<size_t>(i)], &a2 = g.S[static_cast<size_t>(i % 4 + 1)];
      w.line(l2, a1.x, a1.y, a2.x, a2.y);
    }

  const int c1 = s.MainBars.Count, c2 = s.ExtraBars.Count;
  const int N = c2 != 0 ? c1 + c2 : c1;
  BarList B(std::max(N, c1) + 4);
  B[1] = g.B1;
  // Steps over a face; a face of one bar or none is not stepped.
  auto step = [](int count) { return count - 1 > 0 ? static_cast<double>(count - 1) : 1.0; };

  // The first group on the left and right faces.
  const int H = zul::roundHalfEven(c1 / 2.0);
  for (int j = 2; j <= H; ++j) B[j] = {g.B1.x, g.B1.y - c.S * (j - 1) / step(H)};
  for (int j = 1; j <= H; ++j) drawBar(w, B[j]);
  for (int j = std::max(H + 1, 1); j <= c1; ++j) {
    B[j] = {g.B1.x + c.Sx, g.B1.y - c.S * (j - H - 1) / step(H)};
    drawBar(w, B[j]);
  }
  auto lineBetween = [&](int i, int j) {
    if (B.has(i) && B.has(j) && i <= std::max(N, c1) && j <= std::max(N, c1))
      w.line(l3, B[i].x, B[i].y, B[j].x, B[j].y);
  };

  if (c2 != 0) {
    const int H2 = zul::roundHalfEven((N - 4) / 2.0);
    for (int j = 2; j <= H2; ++j) B[j] = {g.B1.x, g.B1.y - c.S * (j - 1) / step(H2)};
    const SheetPoint extra[4] = {{g.B1.x + 60 / Tc, g.B1.y},
                                 {g.B1.x + 60 / Tc, g.B1.y - c.S},
                                 {g.B1.x + c.Sx - 60 / Tc, g.B1.y},
                                 {g.B1.x + c.Sx - 60 / Tc, g.B1.y - c.S}};
    for (int k = 0; k < 4; ++k) {
      const int idx = 2 * H2 + 1 + k;
      if (B.has(idx)) B[idx] = extra[k];
      drawBar(w, extra[k]);
    }
    // Labels of the two groups.
    const bool bracket = B.has(H2) && B.has(N - 4) && B.has(H2 + 1);
    const SheetPoint top = B.has(H2 + 1) ? B[H2 + 1] : g.B1;
    if (bracket) {
      w.line(l3, B[H2].x, B[H2].y, g.B1.x, g.B1.y + 5);
      w.line(l3, B[N - 4].x, B[N - 4].y, top.x, top.y + 5);
    }
    w.line(l3, g.B1.x, g.B1.y + 5, top.x + 5, top.y + 5);
    w.bubble(top.x + 5 + R, top.y + 5, kMarkBubbleRadius);
    const double midX = bracket ? B[H2].x + (B[N - 4].x - B[H2].x) / 2 : g.M.x;
    w.markText(l3, midX, top.y + 5 + R, K, barLabel(s.MainBars));
    w.markText(l3, top.x + 5 + R, top.y + 5, K, std::to_string(s.MainBars.Mark));
    lineBetween(N - 3, N);
    lineBetween(N - 2, N - 1);
    const double hm = s.Depth * 1000;
    const SheetPoint Q{g.M.x + (hm + 100) / (2 * T), g.M.y - (hm + 300) / (2 * T)};
    w.line(l3, g.M.x, g.M.y, Q.x - 100 / T, Q.y);
    w.line(l3, Q.x - 100 / T, Q.y, Q.x + 150 / T, Q.y);
    w.bubble(Q.x + 150 / T + R, Q.y, kMarkBubbleRadius);
    w.markText(l3, Q.x + 25 / T, Q.y + R, K, barLabel(s.ExtraBars));
    w.markText(l3, Q.x + 150 / T + R, Q.y, K, std::to_string(s.ExtraBars.Mark));
    rectStirrupLabel(c);
  } else {
    lineBetween(1, c1);
    lineBetween(H, H + 1);
    const double hm = s.Depth * 1000;
    const SheetPoint Q{g.M.x + (hm + 100) / (2 * T), g.M.y + (hm + 300) / (2 * T) - 60 / T};
    w.line(l3, g.M.x, g.M.y, Q.x - 100 / T, Q.y);
    w.line(l3, Q.x - 100 / T, Q.y, Q.x + 140 / T, Q.y);
    w.bubble(Q.x + 140 / T + R, Q.y, kMarkBubbleRadius);
    w.labelText(l3, Q.x - 100 / T, Q.y + 2, K, barLabel(s.MainBars));
    w.markText(l3, Q.x + 200 / T, Q.y, K, std::to_string(s.MainBars.Mark));
    rectStirrupLabel(c);
  }

  const std::string n = std::to_string(s.SectionNumber);
  w.markText(w.layer(5), g.P[1].x + (g.P[2].x - g.P[1].x) / 2, g.P[1].y + 15, 1.5 * K,
             "%%u" + n + "-" + n + "%%u");
}

void WriteRoundColumnSection(SheetWriter &w, int a, const ColumnSectionRecord &s, const SheetAnchor &anchor) {
  const DrawingParams &p = w.params();
  const ColumnSectionGeometry g =
      LayOutColumnSection(a, s.Width, s.Depth, anchor, p.FrameScale, p.ColumnSectionScale);
  const double Tc = p.ColumnSectionScale, T = p.BeamSectionScale, K = p.DrawingTextHeight;
  const double R = kMarkBubbleRadius;
  const double X0 = g.X0, Y0 = g.Y0;
  const double R0 = s.Width * 1000 / (2 * Tc), Rs = R0 - 20 / Tc, Rb = Rs - 20 / Tc;
  // The outline and the stirrup ring, their radii with three decimals like
  // every other circle (two significant digits would draw a 450 mm column at
  // 1:20 with radius 11 instead of 11.25, off its own dimension). A column
  // of 40 mm across or less has no room for the ring inside the 20 mm cover:
  // where its radius is written 0 or less, it is not drawn.
  w.circle(w.layer(1), X0, Y0, R0);
  if (writtenPositive(Rs, 3)) w.circle(w.layer(2), X0, Y0, Rs);
  const int c1 = s.MainBars.Count;
  SheetPoint last{};
  for (int j = 1; j <= c1; ++j) {
    const double t = (2 * M_PI / c1) * j;
    last = {X0 + Rb * std::cos(t), Y0 + Rb * std::sin(t)};
    drawBar(w, last);
  }
  const std::string &l3 = w.layer(3);
  const double xs = X0 - R0 + 20 / Tc;
  w.line(l3, xs, Y0, xs - 15, Y0);
  w.bubble(xs - 15 - R, Y0, kMarkBubbleRadius);
  w.labelText(l3, xs - 15 - R + 8, Y0 + 2, K, "%%c" + std::to_string(s.StirrupDiameter));
  w.labelText(l3, xs - 15 - R + 5, Y0 - 4, K, "a" + std::to_string(s.StirrupSpacing));
  w.markText(l3, X0 - R0 - 340 / Tc, Y0, K, std::to_string(s.StirrupMark));
  if (c1 > 0) {
    const double angle = 60.0 * M_PI / 180.0;
    const SheetPoint G{last.x + 10 * std::cos(angle), last.y + 10 * std::sin(angle)};
    w.line(l3, last.x, last.y, G.x, G.y);
    w.line(l3, G.x, G.y, G.x + 15, G.y);
    w.bubble(G.x + 15 + R, G.y, kMarkBubbleRadius);
    w.labelText(l3, G.x + R, G.y + 2, K, barLabel(s.MainBars));
    w.markText(l3, G.x + 360 / T, G.y, K, std::to_string(s.MainBars.Mark));
  }
  const std::string n = std::to_string(s.SectionNumber);
  w.markText(w.layer(5), X0, Y0 + 15 + R0, 1.5 * K, "%%u" + n + "-" + n + "%%u");
}

} // namespace zuldxf
