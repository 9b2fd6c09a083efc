// Dimensions: the table's rules, the marks on the view and on paper worked by
// hand on the sample's four nodes, and the commands of the main view.
#include <gtest/gtest.h>

#include "../post/post_fixture.h"
#include "platform/canvas_record.h"
#include "platform/messages.h"
#include "platform/print_port.h"
#include "post/dimensions.h"
#include "post/open_result_set.h"
#include "post/result_view.h"

using namespace zulpost;
using zul::CanvasOp;

namespace {

// The sample's nodes: 1 (0,0), 2 (0,3.6), 3 (6,3.6), 4 (6,0), at scale 20:
// (1250,19500), (1250,19428), (1370,19428), (1370,19500).
ResultModel portal() {
  ResultModel m;
  m.NodeCount = 4;
  m.NodeTable.resize(4);
  const double xy[4][2] = {{0, 0}, {0, 3.6}, {6, 3.6}, {6, 0}};
  for (int i = 1; i <= 4; ++i) {
    m.NodeTable[i].Number = i;
    m.NodeTable[i].X = xy[i - 1][0];
    m.NodeTable[i].Y = xy[i - 1][1];
  }
  m.DrawScale = 20;
  return m;
}

std::vector<std::string> drawn(const ResultModel &m, int a, int b) {
  zul::RecordingCanvas c;
  DrawNodeDimension(c, m, a, b);
  return c.figures();
}

} // namespace

TEST(Dimensions, VerticalAndInclinedMarksOnTheScreen) {
  const ResultModel m = portal();
  // Vertical 1-2: l = r = 1250, t = 19428, b = 19500; the text turned by 90
  // degrees at (l + 5, (t + b) / 2).
  EXPECT_EQ(drawn(m, 1, 2), (std::vector<std::string>{
                                "line 1260,19428 1275,19428", "line 1260,19500 1275,19500",
                                "line 1270,19428 1270,19500", "ellipse 1268,19426 1272,19430",
                                "ellipse 1268,19498 1272,19502", "text 1255,19464 3.60"}));
  zul::RecordingCanvas v;
  DrawNodeDimension(v, m, 1, 2);
  EXPECT_EQ(v.ops().back().font.escapement, 900);
  EXPECT_EQ(v.ops()[3].brush.colour, zul::colours::Yellow);
  EXPECT_EQ(v.brush.colour, zul::colours::Black);

  // Inclined 1-3, rising to the right: dx 120, dy 72, a = atan(0.6) = 30.96
  // degrees, sin 0.5145, cos 0.8575: s1 5, s2 10, s3 13, c1 9, c2 17, c3 21,
  // k = round(1.71) = 2, e = round(309.6) = 310; |d| = sqrt(48.96) = 6.997.
  EXPECT_EQ(drawn(m, 1, 3), (std::vector<std::string>{
                                "line 1255,19509 1263,19521", "line 1375,19437 1383,19449",
                                "line 1260,19517 1380,19445", "ellipse 1258,19515 1262,19519",
                                "ellipse 1378,19443 1382,19447", "text 1310,19469 7.00"}));
  zul::RecordingCanvas rising;
  DrawNodeDimension(rising, m, 3, 1); // the same figure from the other end
  EXPECT_EQ(rising.figures(), drawn(m, 1, 3));
  EXPECT_EQ(rising.ops().back().font.escapement, 310);

  // Inclined 2-4, falling: the marks on the other side, the text at
  // (t + b + 4k) / 2, turned by -e.
  EXPECT_EQ(drawn(m, 2, 4), (std::vector<std::string>{
                                "line 1245,19437 1237,19449", "line 1365,19509 1357,19521",
                                "line 1240,19445 1360,19517", "ellipse 1238,19443 1242,19447",
                                "ellipse 1358,19515 1362,19519", "text 1310,19468 7.00"}));
  zul::RecordingCanvas falling;
  DrawNodeDimension(falling, m, 2, 4);
  EXPECT_EQ(falling.ops().back().font.escapement, -310);
  EXPECT_EQ(falling.ops().back().font.name, ".VnTime");
  EXPECT_EQ(falling.ops().back().font.colour, zul::colours::White);
}

TEST(Dimensions, PaperMarkIsBlackWithLargerOffsetsAndTheLabelsShift) {
  const ResultModel m = portal();
  PrintMapping map;
  map.PageHeight = 1000;
  map.ScaleX = map.ScaleY = 100;
  map.OffsetX = map.OffsetY = 100;
  // Nodes 1 and 4 at (100, 900) and (700, 900).
  zul::RecordingCanvas c(true);
  PrintNodeDimension(c, m, 4, 1, map);
  EXPECT_EQ(c.figures(), (std::vector<std::string>{
                             "line 100,930 100,975", "line 700,930 700,975", "line 100,960 700,960",
                             "ellipse 96,956 104,964", "ellipse 696,956 704,964",
                             "text 410,925 6.00"}));
  for (const CanvasOp &op : c.ops()) {
    EXPECT_EQ(op.pen.colour, zul::colours::Black);
    EXPECT_EQ(op.brush.colour, zul::colours::Black);
  }
  EXPECT_EQ(c.ops().back().font.name, ".VnArial");
  EXPECT_EQ(c.ops().back().font.size, 9);
  EXPECT_TRUE(c.ops().back().font.italic);
  EXPECT_EQ(c.ops().back().textBackground, zul::TextBackground::Transparent);
}

TEST(Dimensions, TableKeepsOnePairEitherWayAndRefusesAFiftyFirst) {
  ResultModel m;
  m.NodeCount = 11;
  m.NodeTable.resize(11);
  EXPECT_EQ(AddDimensionEntry(m, 1, 4), DimensionAdded::Added);
  EXPECT_EQ(AddDimensionEntry(m, 4, 1), DimensionAdded::Present);
  EXPECT_EQ(AddDimensionEntry(m, 0, 4), DimensionAdded::NotNodes);
  EXPECT_EQ(AddDimensionEntry(m, 1, 12), DimensionAdded::NotNodes);
  EXPECT_EQ(m.DimensionCount, 1);
  int added = 1;
  for (int a = 1; a <= 11 && added < kMaxDimensions; ++a)
    for (int b = a + 1; b <= 11 && added < kMaxDimensions; ++b)
      if (AddDimensionEntry(m, a, b) == DimensionAdded::Added) ++added;
  ASSERT_EQ(m.DimensionCount, kMaxDimensions);
  const auto before = m.DimensionTable;
  EXPECT_EQ(AddDimensionEntry(m, 10, 11), DimensionAdded::Full);
  EXPECT_EQ(AddDimensionEntry(m, 4, 1), DimensionAdded::Present);
  EXPECT_EQ(m.DimensionCount, kMaxDimensions);
  for (int i = 1; i <= kMaxDimensions; ++i) {
    EXPECT_EQ(m.DimensionTable[i].Node1, before[i].Node1);
    EXPECT_EQ(m.DimensionTable[i].Node2, before[i].Node2);
  }
  ClearDimensions(m);
  EXPECT_EQ(m.DimensionCount, 0);
  EXPECT_EQ(m.DimensionTable[1].Node1, 0);
}

TEST(Dimensions, CommandsOfTheMainView) {
  posttest::SampleCopy sample;
  zul::ScriptedBoxes boxes;
  zultest::TempDir config;
  FixedViewHost host(1000, 700);
  ResultView view(host, config.file("DUZURE.INI"));
  auto opened = ReadResultSet(sample.zul, ViewerSettings{});
  ASSERT_TRUE(opened);
  view.model() = std::move(*opened);
  view.ShowOpened();
  ResultModel &m = view.model();
  m.DrawScale = 20;
  view.mnDetailClick();
  view.btnDIMClick();
  EXPECT_EQ(m.MouseMode, MouseDimension);
  EXPECT_EQ(view.cursor(), CursorCross);
  EXPECT_EQ(view.popupCheck(), PopupCheck::None);

  // A drag from node 1 to node 4, then from 4 back to 1.
  boxes.clear();
  view.ImageMouseDown(MouseButton::Left, 1251, 19499);
  view.ImageMouseUp(MouseButton::Left, 1369, 19502);
  EXPECT_EQ(m.DimensionCount, 1);
  EXPECT_EQ(view.picture().ofKind(CanvasOp::Kind::Ellipse).size(), 2u);
  view.ImageMouseDown(MouseButton::Left, 1370, 19500);
  view.ImageMouseUp(MouseButton::Left, 1250, 19500);
  ASSERT_EQ(boxes.texts(), std::vector<std::string>{kDimensionPresentText});
  EXPECT_EQ(boxes.shown[0].button1, "Nhận");
  EXPECT_EQ(m.DimensionCount, 1);
  // A drag that begins on no node adds nothing and says nothing.
  boxes.clear();
  view.ImageMouseDown(MouseButton::Left, 1310, 19300);
  view.ImageMouseUp(MouseButton::Left, 1250, 19428);
  EXPECT_EQ(m.DimensionCount, 1);
  EXPECT_TRUE(boxes.shown.empty());

  // Every redraw carries it, and the printed frame too.
  view.btnKhungClick();
  EXPECT_EQ(view.picture().ofKind(CanvasOp::Kind::Ellipse).size(), 2u);
  {
    zul::RecordingPrinter printer;
    view.btnPrintClick();
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0].canvas.ofKind(CanvasOp::Kind::Ellipse).size(), 2u);
  }
  // Cleared: neither the view nor the next print has marks.
  view.btnXoaDimClick();
  EXPECT_EQ(m.DimensionCount, 0);
  EXPECT_EQ(m.MouseMode, MouseNothing);
  EXPECT_TRUE(view.picture().ofKind(CanvasOp::Kind::Ellipse).empty());
  zul::RecordingPrinter printer;
  view.btnPrintClick();
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_TRUE(printer.jobs[0].canvas.ofKind(CanvasOp::Kind::Ellipse).empty());
}
