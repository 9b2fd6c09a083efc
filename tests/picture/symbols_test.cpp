// The support symbols, local axes and load symbols, against figures worked
// out by hand from the symbol tables (u = Size / 60, every point rounded
// half to even).
#include <gtest/gtest.h>

#include "platform/canvas_record.h"
#include "shared_ui/load_symbols.h"
#include "shared_ui/support_symbols.h"

using namespace zul;
using Kind = CanvasOp::Kind;
using Figures = std::vector<std::string>;

namespace {

// Draws one support on a fresh recording canvas and returns its figures as strings. EXPECT_TRUE
// does not stop the test, so a code that DrawSupport rejects still returns a figure list, and the
// comparison that follows fails as well.
Figures support(const Ve1::SupportLook &look, int code, double size, double x, double y) {
  RecordingCanvas c;
  EXPECT_TRUE(Ve1::DrawSupport(c, look, code, size, x, y));
  return c.figures();
}

} // namespace

// Most offsets here are not whole multiples of u, so most points depend on the rounding. For
// example, the block of code 111 is 24 pixels wide, which is 14.4u.
TEST(SupportSymbols, PreProportionsAtSize100) {
  // u = 5/3 at the node (100, 200). Ties such as 202.5 and 102.5 go to the
  // even pixel.
  const auto look = Ve1::PreLook(colours::Red);
  // Pairs a support code with its whole figure list in drawing order: the block polygon, the
  // ground line, then the link ellipses and lines.
  struct Case {
    int code;
    Figures expected;
  } cases[] = {
      {111, {"polygon 88,200 112,200 112,208 88,208", "line 88,200 112,200"}},
      {10,
       {"polygon 87,216 113,216 113,224 87,224", "line 87,216 113,216", "ellipse 98,202 102,208",
        "ellipse 98,211 102,216", "line 100,208 100,211"}},
      {100,
       {"polygon 116,187 124,187 124,213 116,213", "line 116,187 116,213", "ellipse 102,198 108,202",
        "ellipse 111,198 116,202", "line 108,200 111,200"}},
      {110,
       {"polygon 87,216 113,216 113,224 87,224", "line 87,216 113,216", "ellipse 98,202 102,208",
        "line 100,208 95,216", "line 100,208 105,216"}},
      {11,
       {"polygon 87,216 113,216 113,224 87,224", "line 87,216 113,216", "ellipse 92,202 97,208",
        "ellipse 92,211 97,216", "ellipse 103,202 108,208", "ellipse 103,211 108,216",
        "line 94,208 94,211", "line 106,208 106,211", "line 95,202 105,202"}},
      {101,
       {"polygon 116,187 124,187 124,213 116,213", "line 116,187 116,213", "ellipse 102,192 108,197",
        "ellipse 102,203 108,208", "ellipse 111,192 116,197", "ellipse 111,203 116,208",
        "line 108,194 111,194", "line 108,206 111,206", "line 102,195 102,205"}},
  };
  // Every case uses size 100 at (100, 200). Streaming the code names the failing case, since the
  // figures alone do not say which support they came from.
  for (const Case &c : cases) EXPECT_EQ(support(look, c.code, 100, 100, 200), c.expected) << c.code;
}

// With u = 120 / 60 = 2, each offset from the node (300, 400) is an even number of pixels (10 and
// 6 for the block of code 111), so none of these points lands on a tie.
TEST(SupportSymbols, ViewerProportionsAtSize120) {
  const auto look = Ve1::ViewerLook();
  EXPECT_EQ(support(look, 111, 120, 300, 400),
            (Figures{"polygon 290,400 310,400 310,406 290,406", "line 290,400 310,400"}));
  // The pin's block starts 10 pixels (5u) below the node, with the ellipse and two slanted lines
  // between. Code 111's block starts at the node itself.
  EXPECT_EQ(support(look, 110, 120, 300, 400),
            (Figures{"polygon 290,410 310,410 310,416 290,416", "line 290,410 310,410",
                     "ellipse 298,400 302,404", "line 300,404 296,410", "line 300,404 304,410"}));
  // Code 101 stands to the right: the block's left edge is 10 pixels right of the node, and its
  // ground line is vertical.
  EXPECT_EQ(support(look, 101, 120, 300, 400),
            (Figures{"polygon 310,390 316,390 316,410 310,410", "line 310,390 310,410",
                     "ellipse 300,394 304,398", "ellipse 300,402 304,406", "ellipse 306,394 310,398",
                     "ellipse 306,402 310,406", "line 304,396 306,396", "line 304,404 306,404",
                     "line 300,396 300,404"}));
}

// Runs each of codes 111 and 110 once on screen and once on paper. It checks the block, the ground
// line and every later op against the look's colour.
TEST(SupportSymbols, ColoursAndHatchingOnScreenAndPaper) {
  for (bool paper : {false, true}) {
    for (int code : {111, 110}) {
      RecordingCanvas c(paper);
      Ve1::DrawSupport(c, Ve1::PreLook(0x123456), code, 100, 50, 50);
      // Op 0 is the block. The ASSERT stops this case before the brush of some other kind of op is
      // read.
      const CanvasOp &block = c.ops()[0];
      ASSERT_EQ(block.kind, Kind::Polygon);
      EXPECT_EQ(block.brush.colour, 0x123456u);
      // The hatching direction alone tells paper from screen: forward diagonal on paper, backward
      // on screen.
      EXPECT_EQ(block.brush.style, paper ? BrushStyle::FDiagonal : BrushStyle::BDiagonal);
      // The pin's block keeps a black outline on paper; the others turn white there.
      EXPECT_EQ(block.pen.colour, paper && code != 110 ? colours::White : colours::Black);
      if (paper) {
        // The zero width is checked only on paper; the screen outline width is left unchecked.
        EXPECT_EQ(block.pen.width, 0);
      }
      // Op 1 is the ground line: black and 2 wide on paper, the look's colour and 1 wide on
      // screen.
      const CanvasOp &groundLine = c.ops()[1];
      EXPECT_EQ(groundLine.pen.colour, paper ? colours::Black : 0x123456u);
      EXPECT_EQ(groundLine.pen.width, paper ? 2 : 1);
      // Every op after the ground line must share its pen, so a link drawn in another colour or
      // width fails here.
      for (size_t i = 2; i < c.ops().size(); ++i) {
        EXPECT_EQ(c.ops()[i].brush.style, BrushStyle::Clear); // links are not filled
        EXPECT_EQ(c.ops()[i].pen, groundLine.pen);
      }
    }
  }
  // The viewer's symbols are red whatever the model says, outlined white on paper.
  RecordingCanvas paper(true);
  // ViewerLook takes no colour argument, so the red checked below comes from the look itself. Size
  // 500 and code 110 only reach the colour choice.
  Ve1::DrawSupport(paper, Ve1::ViewerLook(), 110, 500, 50, 50);
  EXPECT_EQ(paper.ops()[0].brush.colour, colours::Red);
  EXPECT_EQ(paper.ops()[0].pen.colour, colours::White);

  // Code 1 is not a support code: DrawSupport reports false and records nothing, so a caller can
  // tell an unknown code from a drawn one.
  RecordingCanvas none;
  EXPECT_FALSE(Ve1::DrawSupport(none, Ve1::PreLook(colours::Red), 1, 100, 0, 0));
  EXPECT_TRUE(none.ops().empty());
}

// The element (100, 300) to (400, 300) has its midpoint at (250, 300). The local x arrow runs 60
// along the element to (310, 300). The local y arrow runs 60 along n = (-ty, tx) = (0, 1), down
// the screen to (250, 360). Each head is two lines drawn to the tip from 8 back and 3 aside.
TEST(LocalAxes, ArrowsFromTheMidpointWithHeadsInTheNormalColour) {
  RecordingCanvas c;
  Ve1::DrawLocalAxes(c, colours::Lime, colours::White, 100, 300, 400, 300, 60);
  EXPECT_EQ(c.figures(), (Figures{"line 250,300 310,300", "line 250,300 250,360",
                                  "line 302,297 310,300", "line 302,303 310,300",
                                  "line 247,352 250,360", "line 253,352 250,360"}));
  // Only the first op, the local x shaft, takes the first colour; the y shaft and all four head
  // lines take the second.
  EXPECT_EQ(c.ops()[0].pen.colour, colours::Lime);
  for (size_t i = 1; i < 6; ++i) EXPECT_EQ(c.ops()[i].pen.colour, colours::White);

  c.clear();
  // Here t = (0.6, 0.8), so the x tip is (15 + 6, 20 + 8) = (21, 28). Its head base lies 8 back at
  // (16.2, 21.6), and 3 aside along n = (-0.8, 0.6) gives (18.6, 19.8) and (13.8, 23.4). These
  // round to (19, 20) and (14, 23).
  Ve1::DrawLocalAxes(c, colours::Lime, colours::White, 0, 0, 30, 40, 10);
  EXPECT_EQ(c.figures(), (Figures{"line 15,20 21,28", "line 15,20 7,26", "line 19,20 21,28",
                                  "line 14,23 21,28", "line 12,24 7,26", "line 15,19 7,26"}));

  // The midpoint (2.5, 0.5) rounds to (2, 0).
  c.clear();
  // Rounding half up would give (3, 1) instead, so this case pins down half to even.
  Ve1::DrawLocalAxes(c, colours::Lime, colours::White, 0, 0, 5, 1, 10);
  EXPECT_EQ(c.ops()[0].points[0], (Point{2, 0}));

  // Zero length: nothing. An element crossing x = 0 still has its arrows.
  c.clear();
  // Equal end points give no direction, so not even a point is recorded.
  Ve1::DrawLocalAxes(c, colours::Lime, colours::White, 7, 7, 7, 7, 10);
  EXPECT_TRUE(c.ops().empty());
  // The midpoint is (0, 10), so the first shaft ends 20 along the element at (20, 10).
  Ve1::DrawLocalAxes(c, colours::Lime, colours::White, -50, 10, 50, 10, 20);
  EXPECT_EQ(c.figures()[0], "line 0,10 20,10");
}

// Along the x axis, the screen head lines reach 8 back and 3 aside from the tip, to (12, ±3). On
// paper they reach 40 back and 15 aside, five times as far, ending at (-20, ±15) beyond the tail.
TEST(LoadSymbols, ArrowHeadsOnScreenAndPaper) {
  RecordingCanvas screen, paper(true);
  common::DrawArrow(screen, colours::Yellow, 0, 0, 20, 0);
  common::DrawArrow(paper, colours::Yellow, 0, 0, 20, 0);
  EXPECT_EQ(screen.figures(), (Figures{"line 0,0 20,0", "line 20,0 12,-3", "line 20,0 12,3"}));
  EXPECT_EQ(paper.figures(), (Figures{"line 0,0 20,0", "line 20,0 -20,-15", "line 20,0 -20,15"}));
  EXPECT_EQ(screen.ops()[0].pen.colour, colours::Yellow);
  screen.clear();
  // Equal ends give no direction, so nothing is recorded.
  common::DrawArrow(screen, colours::Yellow, 5, 5, 5, 5);
  EXPECT_TRUE(screen.ops().empty());
}

TEST(LoadSymbols, NodeLoads) {
  // Fx = 3 alone: one green arrow from the left ending at the node, 3 at its tail.
  RecordingCanvas c;
  // The shaft is 30 pixels for Fx = 3 here and 20 for Fy = -2 below, the value times the last
  // argument 10 in both. The value is written at the tail, one pixel under a horizontal shaft.
  common::DrawNodeLoad(c, 500, 400, 3, 0, 0, 10);
  EXPECT_EQ(c.figures(), (Figures{"line 470,400 500,400", "line 500,400 492,397",
                                  "line 500,400 492,403", "text 470,401 3"}));
  EXPECT_EQ(c.ops()[0].pen.colour, colours::Lime);

  // Fy = -2 points down onto the node, its value 5 pixels right of the tail.
  c.clear();
  // A negative Fy puts the tail above the node at y 380, so the arrow points down the screen onto
  // the node.
  common::DrawNodeLoad(c, 500, 400, 0, -2, 0, 10);
  EXPECT_EQ(c.figures(), (Figures{"line 500,380 500,400", "line 500,400 503,392",
                                  "line 500,400 497,392", "text 505,380 -2"}));
}

TEST(LoadSymbols, MomentsTurnByTheirSign) {
  RecordingCanvas c;
  // The arc's box, 80 to 120 about (100, 100), gives a radius of 20, the moment 2 times 10; the
  // 1.5 moment further down gives 15. The arc's ends sit at 45 degrees: 100 + 20 cos 45 = 114.1
  // rounds to 114.
  common::DrawMomentArc(c, 100, 100, 2, 10);
  EXPECT_EQ(c.figures(), (Figures{"line 114,86 114,81", "line 114,86 109,85", "line 100,100 87,84",
                                  "text 114,86 2", "arc 80,80 120,120 114,86 86,86"}));
  c.clear();
  // The arc is the same for either sign; only the head, the text and the line from the centre
  // move. The head sits at (114, 86) for a positive moment and at (86, 86) for a negative one.
  common::DrawMomentArc(c, 100, 100, -2, 10);
  EXPECT_EQ(c.figures(), (Figures{"line 86,86 86,81", "line 86,86 91,85", "line 100,100 114,86",
                                  "text 86,86 -2", "arc 80,80 120,120 114,86 86,86"}));
  c.clear();
  // A zero moment draws nothing, not even the arc.
  common::DrawMomentArc(c, 100, 100, 0, 10);
  EXPECT_TRUE(c.ops().empty());
}

TEST(LoadSymbols, DistributedLoadInLocalAxes) {
  RecordingCanvas c;
  // The load runs from 30 to 130 along the element from (100, 300), so from x 130 to 230. Its
  // ordinates are q times 5, 10 for 2 and 20 for 4, on the side n = (ty, -tx) = (0, -1), up the
  // screen.
  common::DrawDistributedLoadLocal(c, 30, 130, 100, 300, 400, 300, 2, 4, 5);
  // Each value is written 2 right of and 1 below the top of its ordinate.
  EXPECT_EQ(c.figures(Kind::Text), (Figures{"text 132,291 2", "text 232,281 4"}));
  const Figures lines = c.figures(Kind::Line);
  // Ten lines: the top line, then three arrows of a shaft and two head lines each, at the start (1
  // to 3), the end (4 to 6) and the middle (7 to 9).
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], "line 130,290 230,280");
  EXPECT_EQ(lines[1], "line 130,290 130,300");
  EXPECT_EQ(lines[4], "line 230,280 230,300");
  // The middle ordinate is the mean of the ends, (10 + 20) / 2 = 15, so its top is at y 285.
  EXPECT_EQ(lines[7], "line 180,285 180,300");
  for (const CanvasOp *op : c.ofKind(Kind::Line)) EXPECT_EQ(op->pen.colour, colours::Yellow);

  // On paper: black, no values.
  RecordingCanvas paper(true);
  common::DrawDistributedLoadLocal(paper, 30, 130, 100, 300, 400, 300, 2, 4, 5);
  EXPECT_TRUE(paper.figures(Kind::Text).empty());
  for (const CanvasOp *op : paper.ofKind(Kind::Line)) EXPECT_EQ(op->pen.colour, colours::Black);

  // A vertical element drawn downwards: n = (ty, -tx) = (1, 0), the load stands to its right.
  c.clear();
  common::DrawDistributedLoadLocal(c, 0, 100, 50, 0, 50, 200, 1, 1, 10);
  // The top line stands q 1 times 10 = 10 pixels right of x = 50.
  EXPECT_EQ(c.figures(Kind::Line)[0], "line 60,0 60,100");

  // A zero-length element has no direction: nothing is drawn.
  c.clear();
  common::DrawDistributedLoadLocal(c, 0, 1, 50, 50, 50, 50, 1, 1, 10);
  common::DrawConcentratedLoadLocal(c, 0, 50, 50, 50, 50, 1, 1, 1, 10);
  EXPECT_TRUE(c.ops().empty());
}

TEST(LoadSymbols, DistributedLoadInGlobalAxes) {
  // Both pairs given: only the x pair is drawn, all four values are written.
  RecordingCanvas c;
  // The x values 1 and 2 are scaled by 10 and laid along the element: the line starts 10 before
  // the start node (x 90) and ends 20 short of the end node (x 380). An arrow runs from each line
  // end onto its node. The middle arrow at x 250 is 15 long, the mean of the two.
  common::DrawDistributedLoadGlobal(c, 100, 300, 400, 300, 1, 2, 3, 4, 10);
  EXPECT_EQ(c.figures(Kind::Text),
            (Figures{"text 92,301 1", "text 382,301 2", "text 92,301 3", "text 382,301 4"}));
  const Figures lines = c.figures(Kind::Line);
  EXPECT_EQ(lines[0], "line 90,300 380,300");
  EXPECT_EQ(lines[1], "line 90,300 100,300");
  EXPECT_EQ(lines[4], "line 380,300 400,300");
  EXPECT_EQ(lines[7], "line 235,300 250,300");

  // The y pair: arrows up for positive values.
  c.clear();
  // With both y values 2, the line lies 20 below the element, and each arrow rises 20 onto it.
  common::DrawDistributedLoadGlobal(c, 100, 300, 400, 300, 0, 0, 2, 2, 10);
  EXPECT_EQ(c.figures(Kind::Line)[0], "line 100,320 400,320");
  EXPECT_EQ(c.figures(Kind::Line)[1], "line 100,320 100,300");
  EXPECT_EQ(c.figures(Kind::Text), (Figures{"text 102,321 2", "text 402,321 2"}));

  // All four zero: nothing.
  c.clear();
  common::DrawDistributedLoadGlobal(c, 100, 300, 400, 300, 0, 0, 0, 0, 10);
  EXPECT_TRUE(c.ops().empty());
}

TEST(LoadSymbols, TriangularTrapezoidalAndAxialLoads) {
  // Triangular with q1 = 0: the peak value alone.
  RecordingCanvas c;
  // Over 0 to 100 along the element (x 100 to 200), the outline rises to a peak 3 times 10 = 30
  // pixels up at the span's middle, x 150, and falls back to the element at x 200.
  common::DrawTriangularLoad(c, 0, 100, 100, 300, 400, 300, 0, 3, 10);
  EXPECT_EQ(c.figures(Kind::Text), (Figures{"text 152,271 3"}));
  Figures lines = c.figures(Kind::Line);
  EXPECT_EQ(lines[0], "line 100,300 150,270");
  EXPECT_EQ(lines[1], "line 150,270 200,300");
  EXPECT_EQ(lines.back(), "line 150,300 147,292"); // the middle arrow's head, TM -> Am

  c.clear();
  // The span runs from 0 to 200 along the element (x 100 to 300), with a 50-pixel ramp at each
  // end. The ends stand 1 times 10 = 10 up, and the plateau from x 150 to 250 stands 2 times 10 =
  // 20 up.
  common::DrawTrapezoidalLoad(c, 0, 50, 200, 100, 300, 400, 300, 1, 2, 10);
  lines = c.figures(Kind::Line);
  EXPECT_EQ(lines[0], "line 100,290 150,280");
  EXPECT_EQ(lines[1], "line 150,280 250,280");
  EXPECT_EQ(lines[2], "line 250,280 300,290");
  EXPECT_EQ(lines[3], "line 100,290 100,300");
  // lines[3] and lines[9] are the ordinates at the span's start and at the plateau's right end.
  EXPECT_EQ(lines[9], "line 250,280 250,300");
  EXPECT_EQ(c.figures(Kind::Text), (Figures{"text 102,291 1", "text 152,281 2"}));

  // Axial: four arrows set off 4 pixels from the element, pointing along it.
  c.clear();
  // Arrows start every 100 pixels along the 400-pixel element, each 10 past its start point and 30
  // long. So the first runs 110 to 140 and the last 410 to 440, making 12 lines in all.
  common::DrawAxialLoad(c, 100, 300, 500, 300, 4, 7, 50);
  lines = c.figures(Kind::Line);
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0], "line 110,296 140,296");
  EXPECT_EQ(lines[3], "line 210,296 240,296");
  EXPECT_EQ(lines[9], "line 410,296 440,296");
  EXPECT_EQ(c.figures(Kind::Text), (Figures{"text 112,297 4", "text 412,297 7"}));
  c.clear();
  // A negative value reverses the arrows, putting the tip at 110, and moves them to the other side
  // at y 304. A zero end value writes no text.
  common::DrawAxialLoad(c, 100, 300, 500, 300, -4, 0, 50);
  EXPECT_EQ(c.figures(Kind::Line)[0], "line 140,304 110,304");
  EXPECT_EQ(c.figures(Kind::Text), (Figures{"text 112,305 -4"}));
}

TEST(LoadSymbols, ConcentratedMemberLoads) {
  RecordingCanvas c;
  // The load point is 100 along the element, at (200, 300). As for node loads, each arrow is the
  // value times 10. A positive local Fy of 3 points down the screen, from y 270.
  common::DrawConcentratedLoadLocal(c, 100, 100, 300, 400, 300, 2, 3, 0, 10);
  EXPECT_EQ(c.figures(), (Figures{"line 180,300 200,300", "line 200,300 192,297",
                                  "line 200,300 192,303", "text 180,301 2", "line 200,270 200,300",
                                  "line 200,300 203,292", "line 200,300 197,292", "text 205,270 3"}));
  c.clear();
  // In global axes, -1 puts the x tail right of the point, at 210. A positive Fy of 2 points up
  // the screen, from y 320, the opposite of the local case above.
  common::DrawConcentratedLoadGlobal(c, 100, 100, 300, 400, 300, -1, 2, 0, 10);
  EXPECT_EQ(c.figures(Kind::Text), (Figures{"text 210,301 -1", "text 205,320 2"}));
  EXPECT_EQ(c.figures(Kind::Line)[0], "line 210,300 200,300");
  EXPECT_EQ(c.figures(Kind::Line)[3], "line 200,320 200,300");
  // A moment is drawn at the load point.
  c.clear();
  // The radius is 1.5 times 10 = 15 about (200, 300). 200 + 15 cos 45 = 210.6 and 300 - 10.6 =
  // 289.4, which round to (211, 289).
  common::DrawConcentratedLoadGlobal(c, 100, 100, 300, 400, 300, 0, 0, 1.5, 10);
  EXPECT_EQ(c.figures(Kind::Arc), (Figures{"arc 185,285 215,315 211,289 189,289"}));
}
