// The elevation geometry and the beams in elevation: the worked beam, its
// cantilever and inclined variants, bar by bar.
#include <gtest/gtest.h>

#include "dxf/elevation.h"
#include "dxf_tags.h"

using namespace zuldxf;
using dxftest::Line;

namespace {

// Every table default is set first, then the frame scale. The tests pass the same scale to
// ComputeBeamGeometry, so one metre is 1000 / 50 = 20 drawing units.
DrawingParams params(int scale) {
  DrawingParams p;
  SetTableDefaults(p);
  p.FrameScale = scale;
  return p;
}

// X1 = 0, X2 = 6, level 3.6, depth 0.5, supports 0-0.3 and 5.7-6.0.
BeamRecord workedBeam() {
  BeamRecord b;
  b.X1 = 0;
  b.X2 = 6;
  b.Y1 = b.Y2 = 3.6;
  b.Level = 3.6;
  b.Depth = 0.5;
  b.Segments = {{0, 0.3, 0.15}, {5.7, 6.0, 5.85}};
  return b;
}

// X1 = 1, X2 = 7, end raised 0.5, supports 1.2-1.5 and 6.5-6.8.
BeamRecord inclinedBeam() {
  BeamRecord b;
  b.X1 = 1;
  b.X2 = 7;
  b.Y1 = 3.6;
  b.Y2 = 4.1;
  b.Level = 3.6;
  b.Depth = 0.5;
  b.Segments = {{1.2, 1.5, 1.35}, {6.5, 6.8, 6.65}};
  return b;
}

DesignData withBeams(std::vector<BeamRecord> beams) {
  DesignData d;
  d.Beams = std::move(beams);
  return d;
}

// Draws the bars of one beam at 1:50 and returns the DXF text. The beam carries only the given
// bars, and the geometry and params share that scale.
std::string barsOf(const BeamRecord &beam, std::vector<BarItem> bars) {
  BeamRecord b = beam;
  b.Bars = std::move(bars);
  DesignData d = withBeams({b});
  DrawingParams p = params(50);
  DxfOut out;
  WriteBeamBars(out, d, p, ComputeBeamGeometry(d, 50));
  return out.bytes();
}

// The bars in these tests differ only in start, end and kind. Their other fields are fixed.
BarItem bar(double start, double end, int kind) { return {1, 16, start, end, 2, kind}; }

} // namespace

TEST(Elevation, Corners) {
  BeamRecord b = workedBeam();
  BeamRecord lifted = b;
  lifted.Y2 = lifted.Y1 + 0.5;
  std::vector<BeamCorners> c = ComputeBeamGeometry(withBeams({b, lifted}), 50);
  ASSERT_EQ(c.size(), 2u);
  // At 1:50 X2 = 6 gives xE = 120, the level 3.6 gives the top 72 and the depth 0.5 the bottom 62.
  // Raising the end by 0.5 moves only the end corners, to 82 and 72.
  EXPECT_DOUBLE_EQ(c[0].xS, 0);
  EXPECT_DOUBLE_EQ(c[0].xE, 120);
  EXPECT_DOUBLE_EQ(c[0].yTS, 72);
  EXPECT_DOUBLE_EQ(c[0].yTE, 72);
  EXPECT_DOUBLE_EQ(c[0].yBS, 62);
  EXPECT_DOUBLE_EQ(c[0].yBE, 62);
  EXPECT_DOUBLE_EQ(c[1].yTE, 82);
  EXPECT_DOUBLE_EQ(c[1].yBE, 72);
  EXPECT_DOUBLE_EQ(c[1].yTS, 72);
  EXPECT_DOUBLE_EQ(c[1].yBS, 62);
  // A design without beams gives no corners.
  EXPECT_TRUE(ComputeBeamGeometry(DesignData{}, 50).empty());
}

TEST(Elevation, OutlinesOfTheWorkedBeam) {
  DrawingParams p = params(50);
  BeamRecord cantilever = workedBeam();
  cantilever.X2 = 7.5;
  BeamRecord single = workedBeam();
  single.Segments.resize(1);
  BeamRecord bare = workedBeam();
  bare.Segments.clear();
  struct Case {
    const char *name;
    BeamRecord beam;
    std::vector<Line> lines;
  } cases[] = {
      {"worked", workedBeam(), {{"0", 6, 72, 114, 72}, {"0", 6, 62, 114, 62}}},
      {"cantilever",
       cantilever,
       {{"0", 6, 72, 114, 72}, {"0", 6, 62, 114, 62}, {"0", 150, 72, 120, 72}, {"0", 150, 62, 120, 62}}},
      {"inclined",
       inclinedBeam(),
       {{"0", 30, 72, 130, 72},
        {"0", 30, 62, 130, 62},
        {"0", 20, 72, 24, 72},
        {"0", 20, 62, 24, 62},
        {"0", 140, 82, 136, 82},
        {"0", 140, 72, 136, 72}}},
      // One support: no span; its right face is not the beam's end.
      {"one support", single, {{"0", 120, 72, 6, 72}, {"0", 120, 62, 6, 62}}},
      {"no support", bare, {}},
  };
  // Spans run between the supports' inner faces, so 0.3 and 5.7 give 6 and 114. A beam running
  // past its last support (X2 = 7.5, end 150) adds lines back to that support's face at 120. The
  // inclined beam draws both overhangs, the right one at the raised 82 and 72.
  for (const Case &c : cases) {
    DesignData d = withBeams({c.beam});
    DxfOut out;
    WriteBeamSpanOutlines(out, d, p, ComputeBeamGeometry(d, 50));
    dxftest::expectLines(out.bytes(), c.lines, c.name);
  }
  DesignData d = withBeams({workedBeam()});
  DxfOut ends;
  // The end lines are verticals from top to bottom at xS and xE.
  WriteBeamEndLines(ends, p, ComputeBeamGeometry(d, 50)[0]);
  dxftest::expectLines(ends.bytes(), {{"0", 0, 72, 0, 62}, {"0", 120, 72, 120, 62}}, "end lines");
}

TEST(Elevation, BarsOfTheWorkedBeam) {
  struct Case {
    const char *name;
    BeamRecord beam;
    std::vector<BarItem> bars;
    std::vector<Line> lines;
  } cases[] = {
      {"A",
       workedBeam(),
       {bar(0, 6, 1)},
       {{"thep", 1, 62, 1, 71},
        {"thep", 1, 71, 119, 71},
        {"thep", 119, 71, 119, 62},
        {"thep", 1, 62, 1.5, 62.866},
        {"thep", 119, 62, 118.5, 62.866}}},
      {"B", workedBeam(), {bar(0, 1.5, 2)}, {{"thep", 1, 62, 1, 70}, {"thep", 1, 70, 29, 70}, {"thep", 29, 70, 28.134, 69.5}}},
      {"C", workedBeam(), {bar(4.5, 6, 1)}, {{"thep", 89, 71, 119, 71}, {"thep", 119, 71, 119, 62}, {"thep", 89, 71, 89.866, 70.5}}},
      {"D", workedBeam(), {bar(2, 4, 1)}, {{"thep", 40, 71, 80, 71}, {"thep", 40, 71, 40.866, 70.5}, {"thep", 80, 71, 79.134, 70.5}}},
      {"kind 3",
       workedBeam(),
       {bar(0, 2, 3), bar(2, 4, 3)},
       {{"thep", 1, 64, 40, 64},
        {"thep", 1, 64, 1.866, 64.5},
        {"thep", 40, 64, 39.134, 64.5},
        {"thep", 40, 64, 79, 64},
        {"thep", 40, 64, 40.866, 64.5},
        {"thep", 79, 64, 78.134, 64.5}}},
      {"kind 4",
       workedBeam(),
       {bar(0, 6, 4)},
       {{"thep", 1, 63, 119, 63}, {"thep", 1, 63, 1.866, 63.5}, {"thep", 119, 63, 118.134, 63.5}}},
      {"kind 5 skipped", workedBeam(), {bar(0, 6, 5), bar(2, 4, 1)},
       {{"thep", 40, 71, 80, 71}, {"thep", 40, 71, 40.866, 70.5}, {"thep", 80, 71, 79.134, 70.5}}},
      {"inclined A",
       inclinedBeam(),
       {bar(1, 7, 1)},
       {{"thep", 21, 62, 21, 71},
        {"thep", 21, 71, 139, 71},
        {"thep", 139, 71, 139, 72},
        {"thep", 21, 62, 21.5, 62.866},
        {"thep", 139, 72, 138.5, 72.866}}},
      {"inclined kind 3",
       inclinedBeam(),
       {bar(1, 3, 3)},
       {{"thep", 20, 64, 59, 74}, {"thep", 20, 64, 20.866, 64.5}, {"thep", 59, 74, 58.134, 74.5}}},
  };
  // A kind 1 bar lies 1 unit (0.05 m) below the top, at 71, and 1 unit in from a beam end. Where
  // it reaches an end it bends down to the bottom 62. Each tick is 1 unit long: (0.5, 0.866) on a
  // leg, (0.866, 0.5) on a run. Kind 2 lies at 70, kind 3 at 64 and kind 4 at 63. Kind 5 draws
  // nothing.
  for (const Case &c : cases) dxftest::expectLines(barsOf(c.beam, c.bars), c.lines, c.name);
}

TEST(Elevation, SideBarAndStirrupRuns) {
  DrawingParams p = params(50);
  // Only exactly one pair draws a side bar, at mid-depth (72 + 62) / 2 = 67. On the inclined beam
  // it rises to 77 with the beam.
  for (size_t pairs : {0u, 1u, 2u}) {
    for (BeamRecord b : {workedBeam(), inclinedBeam()}) {
      b.Pairs.resize(pairs);
      DesignData d = withBeams({b});
      DxfOut out;
      WriteBeamMidDepthBar(out, d, p, ComputeBeamGeometry(d, 50));
      std::vector<Line> expected;
      if (pairs == 1)
        expected = {b.X1 == 0 ? Line{"thep", 1, 67, 119, 67} : Line{"thep", 21, 67, 139, 77}};
      dxftest::expectLines(out.bytes(), expected, "side bar");
    }
  }
  BeamRecord b = workedBeam();
  // The run from 0.3 to 1.2 gives end lines at 6 and 24, each 1 unit inside the top and bottom (71
  // to 63). The second beam has no runs and adds nothing.
  b.Runs = {{5, 6, 0.3, 1.2, 100}};
  DesignData d = withBeams({b, workedBeam()});
  DxfOut out;
  WriteStirrupRunEnds(out, d, p, ComputeBeamGeometry(d, 50));
  dxftest::expectLines(out.bytes(), {{"thep", 6, 71, 6, 63}, {"thep", 24, 71, 24, 63}}, "runs");
}

// The layers come from the table: a LOP VE block renames them everywhere.
TEST(Elevation, LayersFromTheTable) {
  DrawingParams p = params(50);
  p.LayerNames[1] = "vien";
  p.LayerNames[2] = "cot thep";
  BeamRecord b = workedBeam();
  b.Bars = {bar(2, 4, 1)};
  DesignData d = withBeams({b});
  auto corners = ComputeBeamGeometry(d, 50);
  DxfOut out;
  WriteBeamSpanOutlines(out, d, p, corners);
  WriteBeamBars(out, d, p, corners);
  auto got = dxftest::lines(out.bytes());
  // Two outline lines come first and then three bar lines. So the first takes LayerNames[1] and
  // the last LayerNames[2].
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0].layer, "vien");
  EXPECT_EQ(got[4].layer, "cot thep");
}
