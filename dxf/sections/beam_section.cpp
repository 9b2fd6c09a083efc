/*
 * Draws one beam cross-section on the section sheet: the concrete outline with any slab stubs, the
 * stirrup, up to nine labelled bar groups, the stirrup label and the title. All positions come
 * from LayOutBeamSection, which fills the numbered outline points P, the stirrup corners S and the
 * bar rows and columns. This code only chooses which points to join and where leaders and text go.
 * Offsets written as millimetres are divided by the section scale T. Layer 1 carries the outline,
 * layer 2 the stirrup, layer 3 the marks and layer 5 the title.
 */
#include "dxf/sections/beam_section.h"

#include <string>
#include <utility>
#include <vector>

namespace zuldxf {

namespace {

using Pairs = std::vector<std::pair<int, int>>;

// Outline LINEs by which slab stubs are present.
const Pairs &outlinePairs(bool left, bool right) {
  // Each pair joins two indices of P. With both slabs present, the outline runs round both stubs,
  // and the pairs through 13 to 16 and 17 to 20 draw a small zigzag across each stub's free end.
  // The layout places that zigzag at 2/5 and 3/5 of the slab thickness.
  static const Pairs both = {{1, 2},   {2, 3},   {3, 4},   {5, 6},   {6, 7},
                             {7, 8},   {8, 9},   {9, 10},  {11, 12}, {12, 1},
                             {13, 14}, {14, 15}, {15, 16}, {16, 5},  {13, 4},
                             {17, 18}, {18, 19}, {19, 20}, {11, 17}, {20, 10}};
  // Without slabs the outline is the plain rectangle 1-2-7-8; the stub points on the beam sides
  // are skipped.
  static const Pairs none = {{1, 2}, {2, 7}, {7, 8}, {8, 1}};
  // With one slab, the side without a slab is closed by a single line from corner to corner (1-12
  // plus 2-7 here, 8-1 plus 2-7 below).
  static const Pairs leftOnly = {{1, 2},   {2, 7},   {7, 8},   {8, 9},   {9, 10},  {10, 20},
                                 {20, 19}, {19, 18}, {18, 17}, {17, 11}, {11, 12}, {1, 12}};
  static const Pairs rightOnly = {{1, 2}, {2, 3},   {3, 4},   {5, 6},   {6, 7},   {7, 8},
                                  {8, 1}, {13, 14}, {14, 15}, {15, 16}, {16, 5},  {13, 4}};
  // The caller chooses the variant by whether each slab thickness is nonzero.
  if (left && right) return both;
  if (!left && !right) return none;
  return left ? leftOnly : rightOnly;
}

// Placement of one bar group's mark on the sheet. It holds the two bar dots (the same point twice
// for a one-bar middle group), the leader segments, the bubble centre, and where the label and the
// mark number go.
struct BarMark {
  SheetPoint bars[2];
  const char *label; // "2/g" or "1/g"
  std::vector<std::pair<SheetPoint, SheetPoint>> leader;
  SheetPoint bubble;
  SheetPoint labelAt;
  SheetPoint markAt;
  bool markFirst; // the mark TEXT before the label TEXT
};

// The label is the fixed count prefix followed by the group's diameter, so "2/g" with diameter 16
// gives "2/g16". The group's own Count is not written; the caller only tests it.
void writeGroup(SheetWriter &w, double K, const BarMark &m, const BarGroup &group) {
  const std::string &l = w.layer(3);
  w.donut(m.bars[0].x, m.bars[0].y);
  w.donut(m.bars[1].x, m.bars[1].y);
  for (const auto &[a, b] : m.leader) w.line(l, a.x, a.y, b.x, b.y);
  w.bubble(m.bubble.x, m.bubble.y, kMarkBubbleRadius);
  const std::string label = m.label + std::to_string(group.Diameter);
  const std::string mark = std::to_string(group.Mark);
  // The flag changes only the order in which the two texts are emitted, not where they are placed.
  if (m.markFirst) {
    w.markText(l, m.markAt.x, m.markAt.y, K, mark);
    w.labelText(l, m.labelAt.x, m.labelAt.y, K, label);
  } else {
    w.labelText(l, m.labelAt.x, m.labelAt.y, K, label);
    w.markText(l, m.markAt.x, m.markAt.y, K, mark);
  }
}

} // namespace

BeamSectionShape ShapeOf(const BeamSectionRecord &s) {
  return {s.Width, s.Depth, s.LeftSlabTop, s.RightSlabTop, s.LeftSlabThickness, s.RightSlabThickness};
}

void WriteBeamSection(SheetWriter &w, int a, const BeamSectionRecord &s, const SheetAnchor &anchor) {
  const DrawingParams &p = w.params();
  // The frame scale places the slot's origin from the anchor, and the section scale sizes the
  // section itself.
  const BeamSectionGeometry g = LayOutBeamSection(a, ShapeOf(s), anchor, p.FrameScale, p.BeamSectionScale);
  const double T = p.BeamSectionScale;
  const double K = p.DrawingTextHeight;
  const double R = kMarkBubbleRadius;
  const double bs = g.widthOnSheet;
  const auto &P = g.P;
  const auto &S = g.S;

  // Outline (the step down to a slab whose top is flush with the beam's,
  // of no length, is not written).
  for (const auto &[i, j] : outlinePairs(s.LeftSlabThickness != 0, s.RightSlabThickness != 0))
    w.line(w.layer(1), P[static_cast<size_t>(i)].x, P[static_cast<size_t>(i)].y,
           P[static_cast<size_t>(j)].x, P[static_cast<size_t>(j)].y);
  // Stirrup (S1 top left, S4 bottom right), where it has room.
  const std::string &l2 = w.layer(2);
  if (StirrupHasRoom(S[1], S[4])) {
    // S is ordered top left, top right, bottom left, bottom right, so the loop is closed as 1-2,
    // 2-4, 4-3, 3-1.
    w.line(l2, S[1].x, S[1].y, S[2].x, S[2].y);
    w.line(l2, S[2].x, S[2].y, S[4].x, S[4].y);
    w.line(l2, S[3].x, S[3].y, S[4].x, S[4].y);
    w.line(l2, S[3].x, S[3].y, S[1].x, S[1].y);
  }

  // Bar groups 1..9.
  const double xL = g.xL, xR = g.xR, xM = g.xM, x1 = g.x1, x2 = g.x2;
  const double yT = g.yT, yT2 = g.yT2, yB = g.yB, yB2 = g.yB2, yM = g.yM;
  using L = std::pair<SheetPoint, SheetPoint>;
  // Entries follow BarMark's field order. Groups 2 and 6 use one middle point for both dots.
  // Offsets divided by T are millimetres on the section, while the bare 5, 15 and R are already
  // sheet units. For groups 5 to 9 the mark number sits at the bubble centre; for groups 1 to 4 it
  // sits beside the bubble.
  const BarMark marks[9] = {
      // 1 top corners
      {{{xL, yT}, {xR, yT}},
       "2/g",
       {L{{xR, yT}, {xR, yT + 120 / T}}, L{{xL, yT}, {xL, yT + 120 / T}},
        L{{xL, yT + 120 / T}, {xL + 300 / T, yT + 120 / T}}},
       {xL + 300 / T + R, yT + 120 / T},
       {xL + 100 / T, yT + 180 / T},
       {xL + 360 / T, yT + 120 / T},
       false},
      // 2 top middle
      {{{xM, yT}, {xM, yT}},
       "1/g",
       {L{{xM, yT}, {xM - 140 / T, yT + 140 / T}},
        L{{xM - 140 / T, yT + 140 / T}, {xM - 340 / T, yT + 140 / T}}},
       {xM - 340 / T - R, yT + 140 / T},
       {xM - 300 / T, yT + 200 / T},
       {xM - 400 / T, yT + 140 / T},
       false},
      // 3 top second layer
      {{{xL, yT2}, {xR, yT2}},
       "2/g",
       {L{{xL, yT2}, {xL, yT2 - 40 / T}}, L{{xR, yT2}, {xR, yT2 - 40 / T}},
        L{{xR, yT2 - 40 / T}, {xR - 500 / T, yT2 - 40 / T}}},
       {xR - 500 / T - R, yT2 - 40 / T},
       {xR - 500 / T, yT2},
       {xR - 560 / T, yT2 - 40 / T},
       true},
      // 4 top inner
      {{{x1, yT}, {x2, yT}},
       "2/g",
       {L{{x1, yT}, {x1, yT + 80 / T}}, L{{x2, yT}, {x2, yT + 80 / T}},
        L{{x2, yT + 80 / T}, {x2 - 300 / T, yT + 80 / T}}},
       {x2 - 300 / T - R, yT + 80 / T},
       {x2 - 300 / T, yT + 120 / T},
       {x2 - 360 / T, yT + 80 / T},
       true},
      // 5 bottom corners
      {{{xL, yB}, {xR, yB}},
       "2/g",
       {L{{xR, yB}, {xR, yB - 160 / T}}, L{{xL, yB}, {xL, yB - 160 / T}},
        L{{xL, yB - 160 / T}, {xL + 200 / T + bs, yB - 160 / T}}},
       {xL + 200 / T + bs + R, yB - 160 / T},
       {xL + 80 / T + bs - 5, yB - 100 / T},
       {xL + 200 / T + bs + R, yB - 160 / T},
       false},
      // 6 bottom middle
      {{{xM, yB}, {xM, yB}},
       "1/g",
       {L{{xM, yB}, {xM - 140 / T, yB - 140 / T}},
        L{{xM - 140 / T, yB - 140 / T}, {xM - 140 / T - bs, yB - 140 / T}}},
       {xM - 140 / T - bs - R, yB - 140 / T},
       {xM - bs - 5, yB - 100 / T},
       {xM - 140 / T - bs - R, yB - 140 / T},
       false},
      // 7 bottom second layer
      {{{xL, yB2}, {xR, yB2}},
       "2/g",
       {L{{xL, yB2}, {xL, yB2 + 40 / T}}, L{{xR, yB2}, {xR, yB2 + 40 / T}},
        L{{xR, yB2 + 40 / T}, {xR - 400 / T, yB2 + 40 / T}}},
       {xR - 400 / T - R, yB2 + 40 / T},
       {xR - 300 / T - 5, yB2 + 100 / T},
       {xR - 400 / T - R, yB2 + 40 / T},
       false},
      // 8 bottom inner
      {{{x1, yB}, {x2, yB}},
       "2/g",
       {L{{x1, yB}, {x1, yB - 120 / T}}, L{{x2, yB}, {x2, yB - 120 / T}},
        L{{x2, yB - 120 / T}, {x2 - 160 / T - bs, yB - 120 / T}}},
       {x2 - 160 / T - bs - R, yB - 120 / T},
       {x2 - 40 / T - bs - 5, yB - 80 / T},
       {x2 - 160 / T - bs - R, yB - 120 / T},
       false},
      // 9 side bars
      {{{xL, yM}, {xR, yM}},
       "2/g",
       {L{{xL, yM}, {xL, yM - 60 / T}}, L{{xR, yM}, {xR, yM - 60 / T}},
        L{{xR, yM - 60 / T}, {xL - bs, yM - 60 / T}}},
       {xL - bs - R, yM - 60 / T},
       {xL - bs, yT - 15},
       {xL - bs - R, yM - 60 / T},
       false},
  };
  // groups[i] pairs with marks[i]. TopGroups and BottomGroups are read from index 1 to 4 only.
  const BarGroup *groups[9] = {&s.TopGroups[1],    &s.TopGroups[2],    &s.TopGroups[3],
                                    &s.TopGroups[4],    &s.BottomGroups[1], &s.BottomGroups[2],
                                    &s.BottomGroups[3], &s.BottomGroups[4], &s.SideGroup};
  // A group with no bars draws nothing at all, not even its leader or bubble.
  for (int i = 0; i < 9; ++i)
    if (groups[i]->Count > 0) writeGroup(w, K, marks[i], *groups[i]);

  // Stirrup label.
  const std::string &l3 = w.layer(3);
  // The label hangs off the right side of the stirrup at mid-height, between its top right corner
  // S[2] and bottom right corner S[4].
  const double xs = S[2].x, ys = (S[2].y + S[4].y) / 2;
  w.line(l3, xs, ys, xs + 12, ys);
  w.bubble(xs + 12 + R, ys, kMarkBubbleRadius);
  // "%%c" is the AutoCAD text code for the diameter sign, followed by the stirrup diameter. The
  // line below writes "a" followed by the spacing.
  w.labelText(l3, xs + 5, ys + 2, K, "%%c" + std::to_string(s.StirrupDiameter));
  w.labelText(l3, xs + 2, ys - 4, K, "a" + std::to_string(s.StirrupSpacing));
  w.markText(l3, xs + 300 / T, ys, K, std::to_string(s.StirrupMark));

  // Title.
  const std::string n = std::to_string(s.SectionNumber);
  // Each "%%u" toggles underlining in AutoCAD text. The title "n-n" is set at 1.5 times the text
  // height, at the beam's mid-width, 15 units above its top.
  w.markText(w.layer(5), g.X0 + bs / 2, g.Y0 + 15, K * 1.5, "%%u" + n + "-" + n + " %%u");
}

} // namespace zuldxf
