// Column cross-sections on the section sheet.
#include <gtest/gtest.h>

#include <cmath>

#include "dxf/sections/column_section.h"
#include "sheet_fixture.h"

using namespace zuldxf;
using namespace sheettest;

namespace {

// 0.4 x 0.4 m at 1:20 in slot 1: outline (570, 36) to (590, 16), corner bar
// B1 (572, 34); bars step over S = 16, the right face at x 588.
ColumnSectionRecord rect(int c1, int c2) {
  ColumnSectionRecord s;
  s.Width = 0.4;
  s.Depth = 0.4;
  s.MainBars = group(c1, 20, 11);
  s.ExtraBars = group(c2, 16, 12);
  s.StirrupMark = 13;
  s.StirrupDiameter = 8;
  s.StirrupSpacing = 200;
  s.SectionNumber = 4;
  return s;
}

std::vector<dxftest::Entity> draw(const ColumnSectionRecord &s, const DrawingParams &p = params()) {
  DxfOut out;
  SheetWriter w(out, p);
  if (s.Depth == 0)
    WriteRoundColumnSection(w, 1, s, SheetAnchor{6, 3.6});
  else
    WriteRectColumnSection(w, 1, s, SheetAnchor{6, 3.6});
  return dxftest::parseEntities(out.bytes());
}

void expectDots(const std::vector<Dot> &got, const std::vector<Dot> &want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 0.051) << i;
    EXPECT_NEAR(got[i].y, want[i].y, 0.051) << i;
  }
}

const double k3 = 34 - 16.0 / 3, k4 = 34 - 32.0 / 3; // the middle bars of a face of four

} // namespace

TEST(ColumnSection, RectangularOneLayer) {
  const auto all = draw(rect(8, 0));
  // One donut per bar: left face top to bottom, then the right face.
  expectDots(donutCentres(all), {{572, 34}, {572, k3}, {572, k4}, {572, 18},
                                 {588, 34}, {588, k3}, {588, k4}, {588, 18}});
  const auto e = withoutDonuts(all);
  ASSERT_EQ(e.size(), 8u + 2 + 5 + 5 + 1);
  expectEntities(e, 0,
                 {L("0", 570, 36, 590, 36), L("0", 590, 36, 590, 16), L("0", 590, 16, 570, 16),
                  L("0", 570, 16, 570, 36), L("thep", 571, 35, 589, 35), L("thep", 589, 35, 589, 17),
                  L("thep", 589, 17, 571, 17), L("thep", 571, 17, 571, 35),
                  // the cross B1-B8 and B4-B5
                  L("text", 572, 34, 588, 18), L("text", 572, 18, 588, 34),
                  // bar label: M (580, 26), Q (580 + 12.5, 26 + 17.5 - 3)
                  L("text", 580, 26, 587.5, 40.5), L("text", 587.5, 40.5, 599.5, 40.5), C(602.5, 40.5),
                  T(587.5, 42.5, 2.5, "8/g20"), M(602.5, 40.5, 2.5, "11"),
                  // stirrup label: xs 571, ys 26
                  L("text", 571, 26, 556, 26), C(553, 26), T(560, 28.5, 2.5, "%%c8"),
                  T(556, 22.25, 2.5, "a200"), M(553, 26, 2.5, "13"),
                  M(580, 51, 3.75, "%%u4-4%%u", "Gchan")});
}

TEST(ColumnSection, RectangularTwoLayers) {
  const auto all = draw(rect(8, 4));
  const auto dots = donutCentres(all);
  ASSERT_EQ(dots.size(), 12u);
  // The four bars of the second group: 60 mm inside the corner bars.
  const std::vector<Dot> extra = {{575, 34}, {575, 18}, {585, 34}, {585, 18}};
  expectDots(std::vector<Dot>(dots.begin() + 8, dots.end()), extra);
  const auto e = withoutDonuts(all);
  expectEntities(e, 8,
                 {// bracket from B4 and B8 over the top
                  L("text", 572, 18, 572, 39), L("text", 588, 18, 588, 39), L("text", 572, 39, 593, 39),
                  C(596, 39), M(580, 42, 2.5, "8/g20"), M(596, 39, 2.5, "11"),
                  // cross through B9..B12
                  L("text", 575, 34, 585, 18), L("text", 575, 18, 585, 34),
                  // second group's label: Q' (592.5, 26 - 17.5)
                  L("text", 580, 26, 587.5, 8.5), L("text", 587.5, 8.5, 600, 8.5), C(603, 8.5),
                  M(593.75, 11.5, 2.5, "4/g16"), M(603, 8.5, 2.5, "12"),
                  L("text", 571, 26, 556, 26)});
}

TEST(ColumnSection, OddAndTinyCountsDrawWithoutFault) {
  // Five bars: two on the left (halves to even), three on the right stepped by S.
  auto dots = donutCentres(draw(rect(5, 0)));
  expectDots(dots, {{572, 34}, {572, 18}, {588, 34}, {588, 18}, {588, 2}});
  // Two bars: one per face, not stepped; one bar; none.
  dots = donutCentres(draw(rect(2, 0)));
  expectDots(dots, {{572, 34}, {588, 34}});
  EXPECT_EQ(donutCentres(draw(rect(1, 0))).size(), 1u);
  EXPECT_EQ(donutCentres(draw(rect(0, 0))).size(), 0u);
  EXPECT_EQ(donutCentres(draw(rect(2, 2))).size(), 6u);
  // The faces that are not stepped keep their bar labels.
  auto labels = [](const std::vector<dxftest::Entity> &all) {
    std::vector<std::string> out;
    for (const auto &e : all)
      if (e.type == "TEXT" && e.get("1").find("/g") != std::string::npos) out.push_back(e.get("1"));
    return out;
  };
  EXPECT_EQ(labels(draw(rect(2, 0))), std::vector<std::string>{"2/g20"});
  EXPECT_EQ(labels(draw(rect(1, 0))), std::vector<std::string>{"1/g20"});
  EXPECT_EQ(labels(draw(rect(2, 2))), (std::vector<std::string>{"2/g20", "2/g16"}));
}

TEST(ColumnSection, RoundAtTwenty) {
  ColumnSectionRecord s = rect(6, 0);
  s.Depth = 0;
  const auto all = draw(s);
  std::vector<Dot> want;
  for (int j = 1; j <= 6; ++j) {
    const double t = 2 * M_PI / 6 * j;
    want.push_back({570 + 8 * std::cos(t), 36 + 8 * std::sin(t)});
  }
  expectDots(donutCentres(all), want);
  const auto e = withoutDonuts(all);
  ASSERT_GE(e.size(), 2u);
  EXPECT_EQ(e[0].type, "CIRCLE");
  EXPECT_EQ(e[0].get("8"), "0");
  EXPECT_EQ(e[0].get("40"), "10.000");
  EXPECT_EQ(e[1].get("8"), "thep");
  EXPECT_EQ(e[1].get("40"), "9.000");
  const double gx = 578 + 10 * std::cos(M_PI / 3), gy = 36 + 10 * std::sin(M_PI / 3);
  expectEntities(e, 2,
                 {L("text", 561, 36, 546, 36), C(543, 36), T(551, 38, 2.5, "%%c8"), T(548, 32, 2.5, "a200"),
                  M(543, 36, 2.5, "13"), L("text", 578, 36, gx, gy), L("text", gx, gy, gx + 15, gy),
                  C(gx + 18, gy), T(gx + 3, gy + 2, 2.5, "6/g20"), M(gx + 18, gy, 2.5, "11"),
                  M(570, 61, 3.75, "%%u4-4%%u", "Gchan")});
}

TEST(ColumnSection, RoundKeepsTheProjectScale) {
  ColumnSectionRecord s = rect(6, 0);
  s.Depth = 0;
  const auto e = withoutDonuts(draw(s, params(100, 25)));
  EXPECT_EQ(e[0].get("40"), "8.000"); // 400 mm at 1:25
  EXPECT_EQ(e[1].get("40"), "7.200");
}

// The radii of a round section carry three decimals: a 450 mm column at 1:20
// is 22.5 wide, radius 11.25 (its dimension says 450); the ring lies 1 inside
// and the bars on a circle 1 further in, clear of the ring.
TEST(ColumnSection, RoundRadiiKeepTheirDecimals) {
  struct Case {
    double diameter;
    const char *outline, *ring;
  } cases[] = {{0.45, "11.250", "10.250"}, {0.3, "7.500", "6.500"}, {0.55, "13.750", "12.750"}};
  for (const Case &c : cases) {
    ColumnSectionRecord s = rect(6, 0);
    s.Depth = 0;
    s.Width = c.diameter;
    const auto all = draw(s);
    const auto e = withoutDonuts(all);
    EXPECT_EQ(e[0].get("40"), c.outline) << c.diameter;
    EXPECT_EQ(e[1].get("40"), c.ring) << c.diameter;
    const double rb = c.diameter * 1000 / 40 - 2;
    for (const Dot &d : donutCentres(all))
      EXPECT_NEAR(std::hypot(d.x - 570, d.y - 36), rb, 0.08) << c.diameter;
  }
}
