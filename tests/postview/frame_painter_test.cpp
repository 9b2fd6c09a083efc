// The frame painter on paper and its edge cases, on a recording canvas, with
// figures worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "platform/canvas_record.h"
#include "post/frame_painter.h"
#include "post/view_drawing.h"

using namespace zulpost;
using zul::CanvasOp;
using zul::RecordingCanvas;

namespace {

// The sample's frame: columns 1-2 and 4-3 of 3.6, the beam 2-3 of 6, both
// feet clamped.
ResultModel sampleFrame() {
  ResultModel m;
  const double xy[4][2] = {{0, 0}, {0, 3.6}, {6, 3.6}, {6, 0}};
  for (int i = 0; i < 4; ++i) {
    NodeRecord &n = m.NodeTable.append();
    n.Number = i + 1;
    n.X = xy[i][0];
    n.Y = xy[i][1];
    n.Restraint = (i == 0 || i == 3) ? 111 : 0;
  }
  const int ends[3][2] = {{1, 2}, {2, 3}, {4, 3}};
  for (int i = 0; i < 3; ++i) {
    KieuThanh &e = m.ElementTable.append();
    e.Number = i + 1;
    e.Node1 = ends[i][0];
    e.Node2 = ends[i][1];
    e.X1 = xy[e.Node1 - 1][0];
    e.Y1 = xy[e.Node1 - 1][1];
    e.X2 = xy[e.Node2 - 1][0];
    e.Y2 = xy[e.Node2 - 1][1];
  }
  m.NodeCount = 4;
  m.ElementCount = 3;
  m.SupportEntryCount = 2;
  m.MaxElementLength = 6;
  m.AxisArrowLength = 24;
  return m;
}

// World (X, Y) at (200 + 100 X, 2480 - 100 Y - 200).
const PrintMapping kPage{2480, 100, 100, 200, 200};

std::vector<std::string> figures(const RecordingCanvas &c, CanvasOp::Kind kind) {
  return c.figures(kind);
}

} // namespace

TEST(FramePainter, PrintFrameDrawsBlackLinesNumbersBoxesAndSupportsInThePrintMapping) {
  ResultModel m = sampleFrame();
  ViewerSettings s; // Netkhung 4
  RecordingCanvas paper(true);
  PrintFrame(paper, m, s, m.ElementCount, true, true, true, kPage);
  EXPECT_EQ(m.FrameLineWidth, 4);
  const auto lines = paper.ofKind(CanvasOp::Kind::Line);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0]->str(), "line 200,2280 200,1920");
  EXPECT_EQ(lines[0]->pen.colour, zul::colours::Black);
  EXPECT_EQ(lines[0]->pen.width, 4);
  EXPECT_EQ(lines[1]->str(), "line 200,1920 800,1920");
  EXPECT_EQ(lines[2]->str(), "line 800,2280 800,1920");
  // Node 1: its number at (x + 5, y - 55) + 10 in ".VnArial" 9 bold, then the box.
  const auto texts = paper.ofKind(CanvasOp::Kind::Text);
  ASSERT_EQ(texts.size(), 9u); // six node ends and three element numbers
  EXPECT_EQ(texts[0]->str(), "text 215,2235 1");
  EXPECT_EQ(texts[0]->font.name, ".VnArial");
  EXPECT_EQ(texts[0]->font.size, 9);
  EXPECT_TRUE(texts[0]->font.bold);
  EXPECT_EQ(texts[0]->font.colour, zul::colours::Black);
  // Element 1: midpoint (200, 2100) + (6, -5) + 10 in ".VnTime" 8 bold.
  EXPECT_EQ(texts[2]->str(), "text 216,2105 1");
  EXPECT_EQ(texts[2]->font.name, ".VnTime");
  EXPECT_EQ(texts[2]->font.size, 8);
  EXPECT_EQ(figures(paper, CanvasOp::Kind::Rectangle).front(), "rect 197,2277 203,2283");
  // Supports of size 500 (u = 8.33): the block (x - 5u, y)-(x + 5u, y + 3u)
  // hatched forward in red without a visible outline, the ground line black, width 2.
  const auto blocks = paper.ofKind(CanvasOp::Kind::Polygon);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0]->str(), "polygon 158,2280 242,2280 242,2305 158,2305");
  EXPECT_EQ(blocks[0]->brush.style, zul::BrushStyle::FDiagonal);
  EXPECT_EQ(blocks[0]->brush.colour, zul::colours::Red);
  EXPECT_EQ(blocks[0]->pen.colour, zul::colours::White);
  EXPECT_EQ(lines.back()->str(), "line 758,2280 842,2280");
  EXPECT_EQ(lines.back()->pen.width, 2);
  EXPECT_EQ(lines.back()->pen.colour, zul::colours::Black);
}

TEST(FramePainter, OnPaperNodeBoxesComeOnlyWithNodeNumbers) {
  ResultModel m = sampleFrame();
  RecordingCanvas paper(true);
  PrintFrame(paper, m, ViewerSettings{}, m.ElementCount, false, true, true, kPage);
  EXPECT_TRUE(paper.ofKind(CanvasOp::Kind::Rectangle).empty());
  EXPECT_EQ(paper.ofKind(CanvasOp::Kind::Text).size(), 3u);
}

TEST(FramePainter, PrintedLocalAxesUseTheirOwnLengthAndLeaveTheScreensAlone) {
  ResultModel m = sampleFrame();
  m.ShowLocalAxes = true;
  RecordingCanvas paper(true);
  PrintFrame(paper, m, ViewerSettings{}, m.ElementCount, false, false, false, kPage);
  // Element 1 from (200,2280) to (200,1920): midpoint (200,2100), arrows
  // 6 x 100 / 5 = 120 long; heads 40 back and 15 aside.
  const std::vector<std::string> expected = {
      "line 200,2100 200,1980", "line 215,2020 200,1980", "line 185,2020 200,1980",
      "line 200,2100 320,2100", "line 280,2085 320,2100", "line 280,2115 320,2100"};
  const std::vector<std::string> all = figures(paper, CanvasOp::Kind::Line);
  ASSERT_GE(all.size(), 9u);
  EXPECT_EQ(std::vector<std::string>(all.begin() + 3, all.begin() + 9), expected);
  EXPECT_EQ(m.AxisArrowLength, 24); // the screen's arrows keep their length

  // The screen's arrows after the print are as long as before it.
  ViewerSettings s;
  s.ShowLocalAxes = true;
  ViewContext ctx{m, s, {-1, -1, -1, -1, -1, -1}, std::nullopt};
  RecordingCanvas screen;
  RedrawFrame(screen, ctx);
  EXPECT_NE(screen.figures().end(),
            std::find(screen.figures().begin(), screen.figures().end(), "line 1250,19464 1250,19440"));
}

TEST(FramePainter, EmptyFramesAndMissingSupportEntries) {
  // No element: a black view with the support symbols only.
  ResultModel m = sampleFrame();
  m.ElementCount = 0;
  ViewerSettings s;
  ViewContext ctx{m, s, {-1, -1, -1, -1, -1, -1}, std::nullopt};
  RecordingCanvas screen;
  RedrawFrame(screen, ctx);
  EXPECT_EQ(screen.ops().front().str(), "black 0,0 20000,20000");
  EXPECT_EQ(screen.ofKind(CanvasOp::Kind::Polygon).size(), 2u);
  EXPECT_TRUE(screen.ofKind(CanvasOp::Kind::Text).empty());

  // No DK BIEN line: no symbol, though the nodes carry codes.
  ResultModel n = sampleFrame();
  n.SupportEntryCount = 0;
  ViewContext ctx2{n, s, {-1, -1, -1, -1, -1, -1}, std::nullopt};
  RecordingCanvas screen2;
  RedrawFrame(screen2, ctx2);
  EXPECT_TRUE(screen2.ofKind(CanvasOp::Kind::Polygon).empty());
  EXPECT_EQ(screen2.ofKind(CanvasOp::Kind::Line).size(), 3u);
}

TEST(FramePainter, CoordinatesAreHeldWithinTheLimitAtAnyZoom) {
  ResultModel m = sampleFrame();
  m.DrawScale = 1e12;
  ViewerSettings s;
  s.ShowLocalAxes = true;
  ViewContext ctx{m, s, {-1, -1, -1, -1, -1, -1}, std::nullopt};
  RecordingCanvas screen;
  RedrawFrame(screen, ctx);
  for (const CanvasOp &op : screen.ops())
    for (const zul::Point &p : op.points) {
      EXPECT_LE(std::abs(p.x), 4000000 + 100000) << op.str();
      EXPECT_LE(std::abs(p.y), 4000000 + 100000) << op.str();
    }
  EXPECT_EQ(Pixel(1e300), 4000000);
  EXPECT_EQ(Pixel(-1e300), -4000000);
  EXPECT_EQ(Pixel(std::nan("")), 0);
  EXPECT_EQ(Pixel(2.5), 2); // ties to even, as the view rounds
  EXPECT_EQ(Pixel(3.5), 4);
}

TEST(FramePainter, DimensionMarksAndPageTitle) {
  // w = width of "0.000" in ".VnArialH" 8 on the recording canvas: 5 x 5 = 25.
  RecordingCanvas c(true);
  DrawDimensionAbove(c, 100, 500, 300, 500, "6.00");
  EXPECT_EQ(c.figures(), (std::vector<std::string>{
                             "line 100,490 100,390", "line 300,490 300,390", "line 110,400 290,400",
                             "line 90,410 110,390", "line 290,410 310,390", "text 212,450 6.00"}));
  EXPECT_EQ(c.ops().back().font.escapement, 1800);
  EXPECT_EQ(c.ops().back().font.name, ".VnArialH");
  c.clear();
  DrawDimensionRight(c, 500, 100, 500, 300, "2.00");
  EXPECT_EQ(c.figures(), (std::vector<std::string>{
                             "line 510,100 610,100", "line 510,300 610,300", "line 600,110 600,290",
                             "line 590,90 610,110", "line 590,290 610,310", "text 550,212 2.00"}));
  EXPECT_EQ(c.ops().back().font.escapement, 900);
  c.clear();
  DrawDimensionLeft(c, 500, 100, 500, 301, "2.01");
  EXPECT_EQ(c.figures(), (std::vector<std::string>{
                             "line 490,100 390,100", "line 490,301 390,301", "line 400,110 400,291",
                             "line 410,90 390,110", "line 410,291 390,311", "text 400,212 2.01"}));
  c.clear();
  PrintPageTitle(c, "Sơ đồ khung", 3508);
  ASSERT_EQ(c.ops().size(), 1u);
  EXPECT_EQ(c.ops()[0].str(), "text 1754,100 Sơ đồ khung");
  EXPECT_EQ(c.ops()[0].font.name, ".VnArialH");
  EXPECT_EQ(c.ops()[0].font.size, 16);
  EXPECT_TRUE(c.ops()[0].font.bold);
  EXPECT_EQ(c.ops()[0].textAlign.h, zul::HAlign::Centre);
  EXPECT_EQ(c.ops()[0].textAlign.v, zul::VAlign::Baseline);
  EXPECT_EQ(c.font.name, ".VnArial");
  EXPECT_EQ(c.font.size, 8);
  EXPECT_FALSE(c.font.bold);
}

TEST(FramePainter, ZeroLengthElementsDrawNoArrows) {
  RecordingCanvas c(true);
  PrintElementLocalAxes(c, 120, 50, 50, 50, 50);
  EXPECT_TRUE(c.ops().empty());
}
