// Beam cross-sections on the section sheet.
#include <gtest/gtest.h>

#include "dxf/sections/beam_section.h"
#include "dxf/sections/section_layout.h"
#include "sheet_fixture.h"

using namespace zuldxf;
using namespace sheettest;

namespace {

// 0.3 x 0.6 m at 1:20 in slot 1 beside a beam ending at (6, 3.6) at 1:100:
// outline from (170, 36) to (185, 6).
BeamSectionRecord plainSection() {
  // At 1:20 a metre is 50 drawing units, so 0.3 × 0.6 m gives the 15 × 30 outline. Stirrup mark 5,
  // an 8 mm stirrup at 150 mm and section 3 come back as the texts %%c8, a150, 5 and the 3-3
  // title.
  BeamSectionRecord s;
  s.Width = 0.3;
  s.Depth = 0.6;
  s.StirrupMark = 5;
  s.StirrupDiameter = 8;
  s.StirrupSpacing = 150;
  s.SectionNumber = 3;
  return s;
}

// Writes one section into a fresh buffer anchored at (6, 3.6) and returns the entities in the
// order written; the index checks below rely on that order.
std::vector<dxftest::Entity> draw(const BeamSectionRecord &s, int slot = 1, const DrawingParams &p = params()) {
  DxfOut out;
  SheetWriter w(out, p);
  WriteBeamSection(w, slot, s, SheetAnchor{6, 3.6});
  return dxftest::parseEntities(out.bytes());
}

} // namespace

TEST(BeamSection, PlainRectangleHasFourteenEntities) {
  const auto e = draw(plainSection());
  ASSERT_EQ(e.size(), 14u);
  expectEntities(e, 0,
                 {L("0", 170, 36, 185, 36), L("0", 185, 36, 185, 6), L("0", 185, 6, 170, 6),
                  L("0", 170, 6, 170, 36), L("thep", 171, 35, 184, 35), L("thep", 184, 35, 184, 7),
                  L("thep", 171, 7, 184, 7), L("thep", 171, 7, 171, 35),
                  // stirrup label
                  L("text", 184, 21, 196, 21), C(199, 21), T(189, 23, 2.5, "%%c8"),
                  T(186, 17, 2.5, "a150"), M(199, 21, 2.5, "5"),
                  // title
                  M(177.5, 51, 3.75, "%%u3-3 %%u", "Gchan")});
  // Entity 9 is the label circle; its radius is written as an integer right-aligned in five
  // places.
  EXPECT_EQ(e[9].get("40"), "    3");
}

// Slabs scale by 50 as well. Left 0.05 and 0.1 give a stub from y 33.5 down to 28.5, and right
// 0.08 and 0.12 give one from 32 to 26, each 5 wide. P is counted from 1, and points 13 to 20 form
// the zigzag across each stub's cut end.
TEST(BeamSection, SlabCases) {
  // Slab tops 0.05 (left) and 0.08 (right), thicknesses 0.1 and 0.12: stub ends
  // at x 165 and 190.
  struct Pt {
    double x, y;
  };
  const Pt P[21] = {{0, 0},       {170, 36},    {185, 36},  {185, 32},   {190, 32},   {190, 26},
                    {185, 26},    {185, 6},     {170, 6},   {170, 28.5}, {165, 28.5}, {165, 33.5},
                    {170, 33.5},  {190, 29.6},  {191, 29.6}, {189, 28.4}, {190, 28.4}, {165, 31.5},
                    {166, 31.5},  {164, 30.5},  {165, 30.5}};
  using Pairs = std::vector<std::pair<int, int>>;
  struct Case {
    double eL, eR;
    Pairs pairs;
  } cases[] = {
      {0.1, 0.12, {{1, 2}, {2, 3}, {3, 4}, {5, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 10}, {11, 12}, {12, 1},
                   {13, 14}, {14, 15}, {15, 16}, {16, 5}, {13, 4}, {17, 18}, {18, 19}, {19, 20}, {11, 17},
                   {20, 10}}},
      {0, 0, {{1, 2}, {2, 7}, {7, 8}, {8, 1}}},
      {0.1, 0, {{1, 2}, {2, 7}, {7, 8}, {8, 9}, {9, 10}, {10, 20}, {20, 19}, {19, 18}, {18, 17}, {17, 11},
                {11, 12}, {1, 12}}},
      {0, 0.12, {{1, 2}, {2, 3}, {3, 4}, {5, 6}, {6, 7}, {7, 8}, {8, 1}, {13, 14}, {14, 15}, {15, 16},
                 {16, 5}, {13, 4}}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE("eL " + std::to_string(c.eL) + " eR " + std::to_string(c.eR));
    BeamSectionRecord s = plainSection();
    s.LeftSlabTop = 0.05;
    s.RightSlabTop = 0.08;
    s.LeftSlabThickness = c.eL;
    s.RightSlabThickness = c.eR;
    const auto e = draw(s);
    // Each case draws its outline lines plus the same ten other entities as the plain section, so
    // the entity right after the outline is the first stirrup line.
    ASSERT_EQ(e.size(), c.pairs.size() + 10);
    std::vector<Want> want;
    for (const auto &[a, b] : c.pairs) want.push_back(L("0", P[a].x, P[a].y, P[b].x, P[b].y));
    expectEntities(e, 0, want);
    EXPECT_EQ(e[c.pairs.size()].get("8"), "thep"); // the stirrup follows
  }
}

TEST(BeamSection, DonutBytes) {
  DxfOut out;
  const DrawingParams p = params();
  SheetWriter w(out, p);
  w.donut(12.34, 5);
  EXPECT_EQ(out.bytes(),
            "  0\r\nPOLYLINE\r\n  8\r\nthep\r\n 66\r\n     1\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n 30\r\n0.0\r\n"
            " 70\r\n     1\r\n 40\r\n0.5\r\n 41\r\n0.5\r\n  0\r\nVERTEX\r\n  8\r\nthep\r\n 10\r\n12.1\r\n"
            " 20\r\n5.0\r\n 30\r\n0.0\r\n 42\r\n1.0\r\n  0\r\nVERTEX\r\n  8\r\nthep\r\n 10\r\n12.6\r\n"
            " 20\r\n5.0\r\n 30\r\n0.0\r\n 42\r\n1.0\r\n  0\r\nSEQEND\r\n  8\r\n0\r\n");
}

// The third argument of group is what the marker shows: 1, 2, 4 and 9 below.
TEST(BeamSection, BarGroupsAndLabels) {
  BeamSectionRecord s = plainSection();
  s.TopGroups[1] = group(7, 20, 1); // any count draws two bars labelled "2/g"
  s.TopGroups[2] = group(1, 16, 2);
  s.BottomGroups[1] = group(3, 22, 4);
  s.SideGroup = group(2, 12, 9);
  s.TopGroups[4] = group(0, 18, 6); // absent
  // A negative count is absent too: neither absent group draws a dot or a label.
  s.BottomGroups[4] = group(-1, 18, 7);
  const auto all = draw(s);
  const auto e = withoutDonuts(all);
  // Bars: xL 172, xR 183, xM 177.5, yT 34, yB 8, yM 21.
  const auto dots = donutCentres(all);
  // Top bars sit 2 units inside the outline at y 34, bottom bars at y 8 and side bars at mid-depth
  // y 21. A lone bar takes the middle x 177.5 and is listed twice.
  const std::vector<Dot> wantDots = {{172, 34}, {183, 34}, {177.5, 34}, {177.5, 34},
                                     {172, 8},  {183, 8},  {172, 21},   {183, 21}};
  ASSERT_EQ(dots.size(), wantDots.size());
  for (size_t i = 0; i < dots.size(); ++i) {
    EXPECT_NEAR(dots[i].x, wantDots[i].x, 0.051) << i;
    EXPECT_NEAR(dots[i].y, wantDots[i].y, 0.051) << i;
  }
  // Labels start at entity 8, after the outline and stirrup lines, and come in group order. The
  // stirrup label and the title, six entities in all, follow them.
  expectEntities(e, 8,
                 {// group 1
                  L("text", 183, 34, 183, 40), L("text", 172, 34, 172, 40), L("text", 172, 40, 187, 40),
                  C(190, 40), T(177, 43, 2.5, "2/g20"), M(190, 40, 2.5, "1"),
                  // group 2: one bar drawn twice
                  L("text", 177.5, 34, 170.5, 41), L("text", 170.5, 41, 160.5, 41), C(157.5, 41),
                  T(162.5, 44, 2.5, "1/g16"), M(157.5, 41, 2.5, "2"),
                  // group 5
                  L("text", 183, 8, 183, 0), L("text", 172, 8, 172, 0), L("text", 172, 0, 197, 0),
                  C(200, 0), T(186, 3, 2.5, "2/g22"), M(200, 0, 2.5, "4"),
                  // group 9
                  L("text", 172, 21, 172, 18), L("text", 183, 21, 183, 18), L("text", 183, 18, 157, 18),
                  C(154, 18), T(157, 19, 2.5, "2/g12"), M(154, 18, 2.5, "9")});
  EXPECT_EQ(e.size(), 8u + 23 + 6); // group 2 has two leader lines
}

// Slot 5 lies 320 to the right of slot 1 on the same row, and slot 6 returns to slot 1's x one row
// lower, 80 down.
TEST(BeamSection, GridAndDimensionPoints) {
  const SheetAnchor anchor{6, 3.6};
  const BeamSectionShape shape{0.3, 0.6, 0, 0, 0, 0};
  const auto g1 = LayOutBeamSection(1, shape, anchor, 100, 20);
  const auto g5 = LayOutBeamSection(5, shape, anchor, 100, 20);
  const auto g6 = LayOutBeamSection(6, shape, anchor, 100, 20);
  EXPECT_DOUBLE_EQ(g5.X0, g1.X0 + 320);
  EXPECT_DOUBLE_EQ(g5.Y0, g1.Y0);
  EXPECT_DOUBLE_EQ(g6.X0, g1.X0);
  EXPECT_DOUBLE_EQ(g6.Y0, g1.Y0 - 80);
  // At 1:20 the dimension line sits 20 below the outline's bottom edge at y 6, so at −14. X[3] is
  // 215, 45 right of the left edge at 170. At 1:25 the offset below the layout's P[8] shrinks to
  // 15.
  const auto d20 = BeamSectionDimensionPoints(g1, 0.3, 20);
  EXPECT_DOUBLE_EQ(d20.Y[1], 6 - 20);
  EXPECT_DOUBLE_EQ(d20.X[3], 170 + 20 + 25);
  const auto g25 = LayOutBeamSection(1, shape, anchor, 100, 25);
  const auto d25 = BeamSectionDimensionPoints(g25, 0.3, 25);
  EXPECT_DOUBLE_EQ(d25.Y[1], g25.P[8].y - 15);
}
