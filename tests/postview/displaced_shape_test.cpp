// The displaced shape's pieces: the oscillation's phases and tables, the
// timer interval, the length unit of the status and the shape file's reader.
#include <gtest/gtest.h>

#include "../post/post_fixture.h"
#include "platform/canvas_record.h"
#include "platform/messages.h"
#include "post/displaced_shape.h"

using namespace zulpost;

TEST(Oscillation, TicksRiseToSevenTurnWithinOneTickAndShowOneTwiceAtTheBottom) {
  OscillationPhases p;
  std::vector<std::vector<int>> drawn;
  for (int i = 0; i < 17; ++i) drawn.push_back(p.Tick());
  const std::vector<std::vector<int>> expected = {{0}, {1}, {2}, {3}, {4}, {5}, {6}, {7, 7}, {6},
                                                  {5}, {4}, {3}, {2}, {1}, {1}, {2}, {3}};
  EXPECT_EQ(drawn, expected);
  EXPECT_EQ(p.phase(), 4);
  EXPECT_TRUE(p.rising());
}

TEST(Oscillation, TablesHoldSevenPhasesPerNodeNumberAndKeepEarlierNodes) {
  AnimationTables t;
  t.Fill({{350, {0.003, -0.006}}, {2, {1, 1}}});
  const double third = 0.003 / 3;
  EXPECT_DOUBLE_EQ(t.dx(350, 1), 0.003);
  EXPECT_DOUBLE_EQ(t.dx(350, 2), 2 * 0.003 / 3);
  EXPECT_DOUBLE_EQ(t.dx(350, 3), third);
  EXPECT_EQ(t.dx(350, 4), 0.0);
  EXPECT_DOUBLE_EQ(t.dx(350, 5), -third);
  EXPECT_DOUBLE_EQ(t.dy(350, 7), 0.006);
  EXPECT_EQ(t.dx(350, 0), 0.0); // phase 0: the frame at rest
  EXPECT_EQ(t.dx(7, 1), 0.0);   // a number never filled
  // A later start without node 2 keeps its values.
  t.Fill({{350, {0.3, 0}}});
  EXPECT_DOUBLE_EQ(t.dx(350, 1), 0.3);
  EXPECT_DOUBLE_EQ(t.dx(2, 7), -1.0);

  // One frame: the view cleared, every element white at the phase. Node 350
  // at phase 2 of (0.003, -0.006) with the factor 1000: (+2, +4) view units.
  ResultModel m;
  m.DrawScale = 20;
  m.ElementCount = 1;
  m.ElementTable.resize(1);
  m.ElementTable[1].Node1 = 1;
  m.ElementTable[1].Node2 = 350;
  m.ElementTable[1].X2 = 0;
  m.ElementTable[1].Y2 = 3;
  AnimationTables frame;
  frame.Fill({{350, {0.003, -0.006}}});
  zul::RecordingCanvas c;
  DrawOscillationFrame(c, m, frame, 1000, 2);
  EXPECT_EQ(c.figures(), (std::vector<std::string>{"black 0,0 20000,20000",
                                                   "line 1250,19500 1252,19444"}));
  EXPECT_EQ(c.ops()[1].pen.colour, zul::colours::White);
}

TEST(Oscillation, IntervalGuardsSpeedsBelowOneMillisecond) {
  EXPECT_EQ(OscillationInterval(100), 100);
  EXPECT_EQ(OscillationInterval(1), 1);
  EXPECT_EQ(OscillationInterval(0), 100);
  EXPECT_EQ(OscillationInterval(-40), 100);
}

TEST(DisplacedShape, StatusInCentimetresByTheLengthUnit) {
  ResultModel m;
  for (auto [units, cm] : std::vector<std::pair<std::string, double>>{
           {"T,M", 100}, {"KN,CM", 1}, {"KG,MM", 0.1}, {"T,mm", 0.1}, {"T,", 100}, {"", 100}}) {
    m.UnitsText = units;
    EXPECT_EQ(CentimetresPerLengthUnit(m), cm) << units;
  }
}

TEST(DisplacedShape, ReaderTakesNumberDxDyAndReportsTextWhereANumberBelongs) {
  DisplacementShape shape;
  EXPECT_FALSE(ReadDisplacementShape("  5 0.1 -0.2 9 extra words\r\n  5 0.3 0.4 0\n7 1 2 0", shape));
  ASSERT_EQ(shape.size(), 2u);
  EXPECT_EQ(shape[5].Dx, 0.3);
  EXPECT_EQ(shape[5].Dy, 0.4);
  EXPECT_EQ(shape[7].Dy, 2.0);
  DisplacementShape bad;
  const ResultReadStatus e = ReadDisplacementShape("1 0 0 0\r\n2 x 0 0\r\n", bad);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Line, 2);
  EXPECT_EQ(bad.size(), 1u);

  // An unreadable file draws no shape and opens no box: why goes to the
  // status and to the command that asked for the view. An empty file shows
  // the frame at rest and two zeros.
  posttest::SampleCopy copy;
  ResultModel m;
  m.BaseName = copy.dir.file("khung");
  m.UnitsText = "T,M";
  ViewerSettings s;
  ViewContext ctx{m, s, {-1, -1, -1, -1, -1, -1}, std::nullopt};
  zul::ScriptedBoxes boxes;
  copy.write(".cv3", "1 0 0 0\r\n2 0,5 0 0\r\n");
  zul::RecordingCanvas c;
  DrawDisplacedShape(c, ctx, copy.file(".cv3"));
  EXPECT_TRUE(c.ops().empty());
  EXPECT_TRUE(boxes.shown.empty());
  ASSERT_TRUE(ctx.Failure);
  EXPECT_NE(ctx.Failure->find("dòng 2"), std::string::npos) << *ctx.Failure;
  EXPECT_EQ(ctx.Status, ctx.Failure);
  copy.write(".cv3", "");
  DrawDisplacedShape(c, ctx, copy.file(".cv3"));
  EXPECT_EQ(ctx.Status, "Chuyển vị lớn nhất phương X:    0.000(cm) - Chuyển vị lớn nhất phương Y:    0.000(cm)");
}
