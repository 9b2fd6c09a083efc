// Columns in elevation, supports, section-cut marks, bar marks, axis bubbles,
// stirrup zones and level marks.
#include <gtest/gtest.h>

#include "dxf/bar_marks.h"
#include "dxf/column_elevation.h"
#include "dxf/merge.h"
#include "dxf/passes.h"
#include "dxf/stirrup_zones.h"
#include "dxf/supports_cuts.h"
#include "sheet_fixture.h"

using namespace zuldxf;
using namespace sheettest;

namespace {

BarItem bar(int mark, int diameter, double start, double end, int count, int kind) {
  BarItem b;
  b.Mark = mark;
  b.Diameter = diameter;
  b.Start = start;
  b.End = end;
  b.Count = count;
  b.Kind = kind;
  return b;
}

StoreyItem storey(double b, double e, double faceTop, double level) {
  StoreyItem s;
  s.StoreyKind = 1;
  s.SectionB = b;
  s.SectionH = b;
  s.XOffset = e;
  s.FaceTopLevel = faceTop;
  s.StoreyLevel = level;
  return s;
}

RunItem run(int diameter, double end, int spacing) {
  RunItem r;
  r.RunDiameter = diameter;
  r.RunEnd = end;
  r.RunSpacing = spacing;
  return r;
}

// The worked column: axis 6 m, storeys 0.4 then 0.3 m wide.
ColumnRecord workedColumn() {
  ColumnRecord c;
  c.AxisX = 6.0;
  c.Name = "C2";
  c.Storeys = {storey(0.4, 0, 3.1, 3.6), storey(0.3, 0, 6.7, 7.2)};
  c.Bars = {bar(5, 20, 0, 3.6, 4, 1), bar(6, 16, 3.6, 7.2, 4, 1)};
  return c;
}

// The worked beam: 0 to 6 m at level 3.6, 0.5 deep, supports at both ends.
BeamRecord workedBeam() {
  BeamRecord b;
  b.X1 = 0;
  b.X2 = 6;
  b.Y1 = b.Y2 = 3.6;
  b.Level = 3.6;
  b.Depth = 0.5;
  SegmentItem s1, s2;
  s1.SegmentStart = -0.125;
  s1.SegmentEnd = 0.125;
  s2.SegmentStart = 5.875;
  s2.SegmentEnd = 6.125;
  b.Segments = {s1, s2};
  return b;
}

Want Circle(double x, double y, double r) { return {"CIRCLE", "text", {x, y, r}}; }

std::vector<dxftest::Entity> entities(const DxfOut &out) { return dxftest::parseEntities(out.bytes()); }

const DrawingParams kP = params(50, 20, 2.5);

// The marks of beam `b` holding the one bar `only`: exactly `marks`.
void expectOneBarMarks(BeamRecord b, const BarItem &only, const std::vector<Want> &marks) {
  b.Bars = {only};
  DesignData d;
  d.Beams = {b};
  DxfOut out;
  WriteBeamBarMarks(out, d, kP, ComputeBeamGeometry(d, kP.FrameScale));
  const auto e = entities(out);
  ASSERT_EQ(e.size(), marks.size()) << "kind " << only.Kind;
  expectEntities(e, 0, marks);
}

} // namespace

TEST(ColumnElevation, WorkedColumn) {
  DesignData d;
  d.Columns = {workedColumn()};
  DxfOut out;
  WriteColumnElevation(out, d, kP);
  const auto e = entities(out);
  const double tick = 0.8660254037844386;
  expectEntities(
      e, 0,
      {// storey 1
       L("0", 116, 0, 116, 62), L("0", 124, 0, 124, 62), L("thep", 117, 0, 117, 62), L("thep", 123, 0, 123, 62),
       T(125.25, 35, 2.5, "4/g20"), M(136.5, 34, 2.5, "5"), L("text", 117, 34, 134, 34), Circle(136.5, 34, 2.5),
       L("0", 116, 0, 118 + 2.0 / 3, 0), L("0", 124, 0, 122 - 2.0 / 3, 0), L("0", 118 + 2.0 / 3, 0, 120, 1),
       L("0", 122 - 2.0 / 3, 0, 120, -1), L("0", 120, 1, 120, -1),
       // storey 2
       L("0", 117, 72, 117, 134), L("0", 123, 72, 123, 134), L("0", 117, 72, 116, 72), L("0", 123, 72, 124, 72),
       L("thep", 118, 72, 118, 134), L("thep", 122, 72, 122, 134), L("thep", 122, 72, 123, 62),
       L("thep", 118, 72, 117, 62), L("thep", 118, 134, 118, 144), L("thep", 122, 134, 122, 144),
       L("thep", 118, 72, 118.5, 72 + tick), L("thep", 122, 72, 121.5, 72 + tick),
       L("thep", 118, 81.6, 118.5, 81.6 - tick), L("thep", 122, 81.6, 121.5, 81.6 - tick),
       L("thep", 118, 73, 122, 73), L("thep", 118, 80.6, 122, 80.6), L("thep", 118, 124.4, 122, 124.4),
       L("thep", 118, 134, 122, 134), L("text", 120, 73, 120, 80.6), L("text", 120, 124.4, 120, 134),
       T(124.25, 107, 2.5, "4/g16"), M(135.5, 106, 2.5, "6"), L("text", 118, 106, 133, 106),
       Circle(135.5, 106, 2.5), L("0", 117, 144, 123, 144)});
  EXPECT_EQ(e.size(), 38u);
}

TEST(ColumnElevation, ConnectionsOnlyToItemsDrawnInThisColumn) {
  // Item 1 ends at no storey level: item 2 has nothing to connect to. Item 3,
  // the first second-layer bar, gets no connection at its lowest storey.
  DesignData d;
  ColumnRecord c = workedColumn();
  c.Bars = {bar(5, 20, 0, 9.9, 4, 1), bar(6, 16, 3.6, 7.2, 4, 1), bar(7, 16, 3.6, 7.2, 2, 2)};
  d.Columns = {c};
  DxfOut out;
  WriteColumnElevation(out, d, kP);
  int barLines = 0;
  for (const auto &x : entities(out))
    if (x.type == "LINE" && x.get("8") == "thep") ++barLines;
  // Storey 2: two items, each 2 bar lines + 2 extensions + 4 ticks; zone lines 4.
  EXPECT_EQ(barLines, 2 * 8 + 4);
  // A one-storey column: no ledge, connection, tick, zone line or foot break.
  ColumnRecord one;
  one.AxisX = 6;
  one.Storeys = {storey(0.4, 0, 3.1, 3.6)};
  one.Bars = {bar(5, 20, 0, 3.6, 4, 1)};
  d.Columns = {one};
  DxfOut single;
  WriteColumnElevation(single, d, kP);
  const auto e = withoutDonuts(entities(single));
  ASSERT_EQ(e.size(), 2u + 4 + 4 + 1);
  expectEntities(e, 2, {L("thep", 117, 0, 117, 62), L("thep", 123, 0, 123, 62), L("thep", 117, 62, 117, 72),
                        L("thep", 123, 62, 123, 72)});
}

TEST(SupportsAndCuts, WorkedExamples) {
  DesignData d;
  ColumnRecord s;
  s.AxisX = 6;
  s.Storeys = {storey(0.3, 0, 3.1, 3.6)};
  d.Columns = {s};
  DxfOut out;
  WriteSupports(out, d, kP);
  expectEntities(entities(out), 0,
                 {L("0", 117, 0, 117, 62), L("0", 123, 0, 123, 62), L("0", 117, 0, 119, 0), L("0", 123, 0, 121, 0),
                  L("0", 119, 0, 120, 1), L("0", 121, 0, 120, -1), L("0", 120, 1, 120, -1), L("0", 117, 72, 117, 78),
                  L("0", 123, 72, 123, 78), L("0", 117, 78, 119, 78), L("0", 123, 78, 121, 78),
                  L("0", 119, 78, 119, 79), L("0", 121, 78, 121, 77), L("0", 119, 79, 121, 77)});
  EXPECT_EQ(entities(out).size(), 14u);

  SectionTables t;
  SectionCutRecord beamCut{3.0, 3.6, 0.5, 7}, columnCut{6.0, 1.5, 0.4, 12};
  t.BeamCuts = {beamCut};
  t.ColumnCuts = {columnCut};
  DxfOut cuts;
  WriteBeamCutMarks(cuts, t, kP);
  WriteColumnCutMarks(cuts, t, kP);
  const auto e = entities(cuts);
  expectEntities(e, 0,
                 {T(61, 75, 3, "7", "Gchan"), T(61, 56, 3, "7", "Gchan"), L("Gchan", 64.9, 79, 64.9, 74),
                  L("Gchan", 64.9, 60, 64.9, 55), T(108, 30, 3, "12", "Gchan"), T(127, 30, 3, "12", "Gchan"),
                  L("Gchan", 108, 35, 114, 35), L("Gchan", 127, 35, 133, 35)});
  std::vector<std::string> codes;
  for (const auto &g : e[0].groups) codes.push_back(g.first + "=" + g.second);
  EXPECT_EQ(codes, (std::vector<std::string>{"  0=TEXT", "  8=Gchan", "10=61.000", "20=75.000", "30=0.000",
                                             "40=3.000", "  1=7"}));
  // Number 9 and 10: strokes at 1.3 H or 2.3 H (beam), of length H or 2 H (column).
  t.BeamCuts[0].CutSectionNumber = 10;
  t.ColumnCuts[0].CutSectionNumber = 9;
  DxfOut other;
  WriteBeamCutMarks(other, t, kP);
  WriteColumnCutMarks(other, t, kP);
  const auto o = entities(other);
  expectEntity(o[2], L("Gchan", 67.9, 79, 67.9, 74), "beam 10");
  expectEntity(o[6], L("Gchan", 108, 35, 111, 35), "column 9");
  expectEntity(o[7], L("Gchan", 127, 35, 130, 35), "column 9");
}

TEST(BarMarks, WorkedBeamMarkAndVariants) {
  DesignData d;
  BeamRecord b = workedBeam();
  b.Bars = {bar(3, 18, 0, 6, 2, 1), bar(10, 18, 0, 6, 2, 1), bar(2, 16, 0, 6, 2, 2), bar(4, 20, 0, 6, 3, 4),
            bar(5, 20, 0, 6, 3, 4)};
  d.Beams = {b};
  DxfOut out;
  WriteBeamBarMarks(out, d, kP, ComputeBeamGeometry(d, kP.FrameScale));
  const auto e = entities(out);
  ASSERT_EQ(e.size(), 4u * 5);
  expectEntities(e, 0,
                 {T(43.5, 76, 2.5, "2/g18"), M(57, 75.25, 2.5, "3"), L("text", 43.3, 71, 43.3, 75.25),
                  L("text", 43.3, 75.25, 54.5, 75.25), Circle(57, 75.25, 2.5)});
  // Mark 10: the bubble 1.5 w further right. The kind-2 bar gets none.
  expectEntity(e[6], M(58.5, 75.25, 2.5, "10"), "mark 10");
  // Kind 4 over the whole beam: one mark per span; the twin 10 K further right.
  const double xt = -0.125 * 20 + 0.75 * (5.875 - 0.125) * 20;
  const double yf = (3.6 - 0.5) * 20 + 1, yk = yf - (0.05 + 0.25) * 20;
  expectEntities(e, 10,
                 {T(xt, 72 - 14, 2.5, "3/g20"), M(xt + 12.5 + 1, yk, 2.5, "4"), L("text", xt - 0.2, yf, xt - 0.2, yk)});
  expectEntity(e[15], T(xt + 25, 58, 2.5, "3/g20"), "twin");

  // One segment: f = 0.8 and X2 for the next support; kind 4 gets no mark.
  b.Segments.pop_back();
  b.Bars = {bar(3, 18, 0, 6, 2, 1), bar(4, 20, 0, 6, 3, 4)};
  d.Beams = {b};
  DxfOut one;
  WriteBeamBarMarks(one, d, kP, ComputeBeamGeometry(d, kP.FrameScale));
  const auto o = entities(one);
  ASSERT_EQ(o.size(), 5u);
  expectEntity(o[0], T((-0.125 + 0.8 * (6 - 0.125)) * 20, 76, 2.5, "2/g18"), "one segment");
}

// A beam of a second bay, 5.775 to 11.775 m (115.5 to 235.5 units at 1:50),
// with top bars from 7 to 10 m (140 to 200): the mark of a bar that neither
// starts at the beam's start nor ends at its end stands over the bar, its
// label 5 K = 12.5 left of the bar's end, at x 187.5.
TEST(BarMarks, MidBeamTopBarsOfABeamFarFromTheOrigin) {
  BeamRecord b = workedBeam();
  b.X1 = 5.775;
  b.X2 = 11.775;
  b.Segments[0].SegmentStart = 5.65;
  b.Segments[0].SegmentEnd = 5.9;
  b.Segments[1].SegmentStart = 11.65;
  b.Segments[1].SegmentEnd = 11.9;
  struct Case {
    int kind;
    std::vector<Want> marks;
  } cases[] = {
      // Kind 1: label 400/T = 8 above the top face (72), leader foot on the
      // bar at c = 1 below it, knee 350/T + K/2 = 8.25 above the foot.
      {1,
       {T(187.5, 80, 2.5, "2/g18"), M(201, 79.25, 2.5, "3"), L("text", 187.3, 71, 187.3, 79.25),
        L("text", 187.3, 79.25, 198.5, 79.25), Circle(201, 79.25, 2.5)}},
      // Kind 2: label 200/T = 4 above, foot at 2c = 2 below, knee
      // (0.15 + c) s + K/2 = 5.25 above the foot.
      {2,
       {T(187.5, 76, 2.5, "2/g18"), M(201, 75.25, 2.5, "3"), L("text", 187.3, 70, 187.3, 75.25),
        L("text", 187.3, 75.25, 198.5, 75.25), Circle(201, 75.25, 2.5)}},
  };
  for (const Case &c : cases) expectOneBarMarks(b, bar(3, 18, 7, 10, 2, c.kind), c.marks);
}

// A cantilever on one support, 5.85 to 7.5 m (117 to 150 units at 1:50),
// the support from 5.85 to 6.15: its top bars from the beam's start to 7 m
// are marked a sixth of the span from the support to the beam's end (7.5 -
// 6.15 = 1.35 m, 27 units) past the start, at x 121.5, over the bar (its
// leader 0.2 left of that). With the missing second support taken as x = 0
// the mark stood at 117 - 6.15 x 20 / 6 = 96.5, left of the beam.
TEST(BarMarks, TopBarFromTheStartOfABeamOnOneSupport) {
  BeamRecord b = workedBeam();
  b.X1 = 5.85;
  b.X2 = 7.5;
  b.Segments.resize(1);
  b.Segments[0].SegmentStart = 5.85;
  b.Segments[0].SegmentEnd = 6.15;
  struct Case {
    int kind;
    std::vector<Want> marks;
  } cases[] = {
      // Kind 1: label 500/T = 10 above the top face (72), foot on the bar at
      // c = 1 below it, knee 450/T + K/2 = 10.25 above the foot; bubble at
      // xt + 5K + w = 135.
      {1,
       {T(121.5, 82, 2.5, "2/g18"), M(135, 81.25, 2.5, "3"), L("text", 121.3, 71, 121.3, 81.25),
        L("text", 121.3, 81.25, 132.5, 81.25), Circle(135, 81.25, 2.5)}},
      // Kind 2: label 200/T = 4 above, foot at 2c = 2 below, knee
      // (0.15 + c) s + K/2 = 5.25 above the foot.
      {2,
       {T(121.5, 76, 2.5, "2/g18"), M(135, 75.25, 2.5, "3"), L("text", 121.3, 70, 121.3, 75.25),
        L("text", 121.3, 75.25, 132.5, 75.25), Circle(135, 75.25, 2.5)}},
  };
  for (const Case &c : cases) expectOneBarMarks(b, bar(3, 18, 5.85, 7, 2, c.kind), c.marks);
}

TEST(BarMarks, AxisBubbles) {
  DesignData d;
  d.Columns = {workedColumn()};
  DxfOut out;
  WriteAxisBubbles(out, d, kP);
  expectEntities(entities(out), 0,
                 {L("text", 120, -35, 120, -45), Circle(120, -50, 5), M(120, -50, 5, "C2", "Gchan")});
}

TEST(StirrupZones, WorkedBeamZones) {
  DesignData d;
  BeamRecord b = workedBeam();
  b.Runs = {run(8, 1.25, 100), run(8, 4.75, 200), run(8, 6, 100)};
  d.Beams = {b};
  DxfOut out;
  WriteBeamStirrupZones(out, d, kP);
  const auto e = entities(out);
  ASSERT_EQ(e.size(), 15u);
  expectEntities(e, 0,
                 {L("text", 2.5, 37, 2.5, 35), L("text", 25, 37, 25, 35), L("text", 95, 37, 95, 35),
                  L("text", 117.5, 37, 117.5, 35), L("text", 1.5, 35, 3.5, 37), L("text", 24, 35, 26, 37),
                  L("text", 94, 35, 96, 37), L("text", 116.5, 35, 118.5, 37), L("text", 2.5, 36, 117.5, 36),
                  T(8.125, 37, 2.5, "12%%c8"), T(8.125, 32.5, 2.5, "a100"), T(100.625, 37, 2.5, "12%%c8"),
                  T(100.625, 32.5, 2.5, "a100"), T(60, 37, 2.5, "3500"), T(60, 32.5, 2.5, "a200")});
  // A spacing of 0 writes the count 0 and keeps the other texts.
  d.Beams[0].Runs[0].RunSpacing = 0;
  DxfOut zero;
  WriteBeamStirrupZones(zero, d, kP);
  const auto z = entities(zero);
  EXPECT_EQ(z[9].get("1"), "0%%c8");
  EXPECT_EQ(z[10].get("1"), "a0");
}

// A beam of two spans whose file gives four stirrup runs: the second span
// has no three runs of its own and gets no zones (its missing runs would
// read as x = 0: ticks at the origin, a negative middle length); with one
// run even the first span has none.
TEST(StirrupZones, SpanWithoutItsThreeRunsHasNoZones) {
  BeamRecord b = workedBeam();
  b.X2 = 12;
  SegmentItem s3;
  s3.SegmentStart = 11.875;
  s3.SegmentEnd = 12.125;
  b.Segments.push_back(s3);
  b.Runs = {run(8, 1.25, 100), run(8, 4.75, 200), run(8, 6, 100), run(8, 7.25, 100)};
  DesignData d;
  d.Beams = {b};
  DxfOut out;
  WriteBeamStirrupZones(out, d, kP);
  const auto e = entities(out);
  ASSERT_EQ(e.size(), 15u);
  expectEntities(e, 0, {L("text", 2.5, 37, 2.5, 35), L("text", 25, 37, 25, 35)});
  d.Beams[0].Runs.resize(1);
  DxfOut one;
  WriteBeamStirrupZones(one, d, kP);
  EXPECT_TRUE(one.empty());
}

TEST(StirrupZones, CountsAndLevels) {
  EXPECT_EQ(StirrupCount(800, 100), 9);
  EXPECT_EQ(StirrupCount(625, 250), 3); // 2.5 goes to 2
  EXPECT_EQ(StirrupCount(800, 0), 0);
  EXPECT_EQ(StirrupCount(800, -5), 0);
  EXPECT_EQ(StirrupCount(3e9, 1), 3000000001LL); // past the int range
  struct Case {
    double level;
    bool base;
    const char *text;
  } cases[] = {{0, true, "+0.00"}, {3.3, false, "+3.3"}, {12, false, "+12"}, {-1.5, false, "-1.5"},
               {0, false, "+0"}};
  for (const auto &c : cases) EXPECT_EQ(LevelText(c.level, c.base), c.text);
}

TEST(StirrupZones, ColumnZonesAndLevelMarksOfTheFirstTallestColumn) {
  DesignData d;
  ColumnRecord low;
  low.Storeys = {storey(0.3, 0, 3.1, 3.6)};
  ColumnRecord tall = workedColumn();
  tall.Runs = {run(8, 0, 100), run(8, 0, 200), run(8, 0, 100), run(6, 0, 150), run(6, 0, 0), run(6, 0, 150)};
  ColumnRecord later = tall;
  later.Storeys[0].StoreyLevel = 9; // equal count: not taken
  d.Columns = {low, tall, later};
  DxfOut out;
  WriteColumnStirrupZones(out, d, kP);
  const auto e = entities(out);
  ASSERT_EQ(e.size(), 2u * 15 + 3 * 7);
  // Storey 1: lap 30 x 20 / 50 = 12; zones 0..12 (600 mm at 100: 7), 12..50, 50..72.
  expectEntities(e, 0, {L("text", -20, 0, -18, 0), L("text", -20, 12, -18, 12), L("text", -20, 50, -18, 50),
                        L("text", -20, 72, -18, 72)});
  expectEntity(e[9], T(-20, 2.4, 2.5, "7%%c8"), "bottom zone");
  EXPECT_EQ(e[9].get("50"), "90.000");
  expectEntity(e[11], T(-20, 21.5, 2.5, "1900"), "middle zone");
  expectEntity(e[13], T(-20, 55.5, 2.5, "12%%c8"), "top zone");
  // Storey 2's middle zone has spacing 0: its length is still written.
  EXPECT_EQ(e[15 + 12].get("1"), "a0");
  // Level marks at 0, 3.6 and 7.2.
  expectEntities(e, 30,
                 {L("text", -20, 0, -35, 0), L("text", -35, 0, -37, 2), L("text", -37, 2, -30, 2),
                  L("text", -35, 0, -35, 12), L("text", -37, 5, -25, 5), T(-35, 8, 2.5, "+0.00")});
  EXPECT_EQ(e[36].type, "SOLID");
  EXPECT_EQ(e[36].get("12"), e[36].get("13"));
  EXPECT_EQ(e[42].get("1"), "+3.6");
  EXPECT_EQ(e[49].get("1"), "+7.2");
  // No columns: nothing to draw.
  DxfOut none;
  WriteColumnStirrupZones(none, DesignData{}, kP);
  EXPECT_TRUE(none.empty());
}

// A frame whose columns stand at 10 and 16 m (200 and 320 units): the strip
// of column stirrup zones and level marks stands left of the leftmost axis,
// at 200 - 20 and 200 - 35 rather than at -20 and -35 over nothing.
TEST(StirrupZones, StripStandsLeftOfTheLeftmostAxis) {
  DesignData d;
  ColumnRecord low;
  low.AxisX = 10;
  low.Storeys = {storey(0.3, 0, 3.1, 3.6)};
  ColumnRecord tall = workedColumn();
  tall.AxisX = 16;
  tall.Runs = {run(8, 0, 100), run(8, 0, 200), run(8, 0, 100)};
  d.Columns = {tall, low};
  DxfOut out;
  WriteColumnStirrupZones(out, d, kP);
  const auto e = entities(out);
  ASSERT_EQ(e.size(), 2u * 15 + 3 * 7);
  // Storey 1: lap 12, zones 0..12, 12..50, 50..72.
  expectEntities(e, 0,
                 {L("text", 180, 0, 182, 0), L("text", 180, 12, 182, 12), L("text", 180, 50, 182, 50),
                  L("text", 180, 72, 182, 72), L("text", 182, -1, 180, 1), L("text", 182, 11, 180, 13),
                  L("text", 182, 49, 180, 51), L("text", 182, 71, 180, 73), L("text", 181, 0, 181, 72),
                  T(180, 2.4, 2.5, "7%%c8"), T(185, 2.4, 2.5, "a100"), T(180, 21.5, 2.5, "1900")});
  expectEntities(e, 30,
                 {L("text", 180, 0, 165, 0), L("text", 165, 0, 163, 2), L("text", 163, 2, 170, 2),
                  L("text", 165, 0, 165, 12), L("text", 163, 5, 175, 5), T(165, 8, 2.5, "+0.00")});
  EXPECT_EQ(e[36].type, "SOLID");
  EXPECT_EQ(e[36].get("10"), "165.000");
  EXPECT_EQ(e[36].get("11"), "163.000");
  EXPECT_EQ(e[36].get("12"), "165.000");
}

// A storey 3000 km high, within what the drawing holds: its middle zone,
// (3,000,000 x 20 - 12 - 12) x 50 = 2,999,998,800 mm, and a top zone of
// 2,200 km at a spacing of 1 mm, (44,000,012 units x 50 = 2,200,000,600 mm)
// with 2,200,000,601 stirrups, are written in full, not cut at the largest
// int.
TEST(StirrupZones, LengthsAndCountsBeyondTheIntRangeWrittenInFull) {
  DesignData d;
  ColumnRecord c;
  c.Storeys = {storey(0.4, 0, 3000000, 5200000)};
  c.Bars = {bar(5, 20, 0, 5200000, 4, 1)};
  c.Runs = {run(8, 0, 100), run(8, 0, 200), run(8, 0, 1)};
  d.Columns = {c};
  DxfOut out;
  WriteColumnStirrupZones(out, d, kP);
  const auto e = entities(out);
  ASSERT_GE(e.size(), 15u);
  EXPECT_EQ(e[11].get("1"), "2999998800");
  EXPECT_EQ(e[13].get("1"), "2200000601%%c8");
}

TEST(ElevationPass, ContinuousBeamDrawsSupportsAndNoColumnParts) {
  DxfJob job;
  job.Params = kP;
  job.Design.StructureKind = "Dlt";
  BeamRecord b = workedBeam();
  b.SectionFlag = 1;
  b.Width = 0.25;
  b.CutDepth = 0.5;
  b.CutWidth = 0.25;
  b.Bars = {bar(1, 16, 0, 6, 2, 1), bar(2, 16, 0, 6, 2, 4)};
  b.Runs = {run(6, 1.25, 100), run(6, 4.75, 200), run(6, 6, 100)};
  job.Design.Beams = {b};
  for (double x : {0.0, 6.0}) {
    ColumnRecord s;
    s.AxisX = x;
    s.Name = x == 0 ? "A" : "B";
    s.Storeys = {storey(0.25, 0, 3.1, 3.6)};
    job.Design.Columns.push_back(s);
  }
  const Drawing frame = WriteFrameDrawing(job);
  int zBreaks = 0, solids = 0, turned = 0, axisNames = 0;
  for (const auto &e : entities(frame.entities)) {
    if (e.type == "SOLID") ++solids;
    if (e.type == "TEXT" && e.get("50") == "90.000") ++turned;
    if (e.type == "TEXT" && (e.get("1") == "A" || e.get("1") == "B")) ++axisNames;
    if (e.type == "LINE" && e.get("8") == "0" && e.num("20") > e.num("21") + 1.5) ++zBreaks;
  }
  EXPECT_EQ(solids, 0);
  EXPECT_EQ(turned, 0);
  EXPECT_EQ(axisNames, 2);
  EXPECT_GE(zBreaks, 2); // the Z breaks of the two upper stubs
  // Column cuts exist in the tables but are not marked; beam cuts are.
  int cutNumbers = 0;
  for (const auto &e : entities(frame.entities))
    if (e.type == "TEXT" && e.get("8") == "Gchan" && e.get("40") == "3.000") ++cutNumbers;
  EXPECT_EQ(cutNumbers, 2 * static_cast<int>(job.Sections.BeamCuts.size()));
  EXPECT_GT(job.Sections.BeamCuts.size(), 0u);

  // Scales as large as the file's integers allow, supports and columns of two
  // storeys with foot breaks: every product of a scale is formed without
  // overflow (the sanitizer build stops on one).
  for (const char *kind : {"Dlt", "KHUNG"}) {
    DxfJob big = job;
    big.Design.StructureKind = kind;
    big.Params.FrameScale = big.Params.BeamSectionScale = big.Params.ColumnSectionScale = 2147483647;
    for (ColumnRecord &c : big.Design.Columns) {
      c.Storeys.push_back(storey(0.25, 0, 6.7, 7.2));
      c.Bars = {bar(5, 16, 0, 3.6, 4, 1), bar(6, 16, 3.6, 7.2, 4, 1)};
    }
    const Drawing frame = WriteFrameDrawing(big);
    EXPECT_FALSE(MergeDrawings(frame, WriteSectionsDrawing(big)).empty()) << kind;
  }
}
