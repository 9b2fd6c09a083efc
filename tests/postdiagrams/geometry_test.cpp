// The orientation cases, the side each component's ordinates take in each
// case (force diagram and envelope), the SlotOrderFlags they leave, the value
// labels, and elements that cannot be drawn: all worked by hand on small
// models drawn on a recording canvas.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/canvas_record.h"
#include "post/diagrams/envelopes.h"
#include "post/diagrams/force_diagrams.h"

using namespace zulpost;
using zul::CanvasOp;
using zul::RecordingCanvas;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Elements given by their world ends, numbered 1, 2, ...
ResultModel elements(std::initializer_list<std::array<double, 4>> ends) {
  ResultModel m;
  for (const auto &e : ends) {
    KieuThanh &k = m.ElementTable.append();
    k.Number = m.ElementTable.size();
    k.X1 = e[0];
    k.Y1 = e[1];
    k.X2 = e[2];
    k.Y2 = e[3];
  }
  m.ElementCount = m.ElementTable.size();
  m.SlotOrderFlags.resize(m.ElementCount);
  m.DrawScale = 20;
  m.ReferenceLength = 100;
  return m;
}

// 27 station values of a force that is 1 along the whole element in every
// component (station 0 written with the opposite sign).
StationValues constantOne() {
  StationValues v;
  v.fill(1);
  for (int c = 0; c < 3; ++c) v[static_cast<size_t>(c)] = -1;
  return v;
}

zul::Point delta(const CanvasOp &op) {
  return {op.points[1].x - op.points[0].x, op.points[1].y - op.points[0].y};
}

} // namespace

TEST(Orientation, EightCasesByExactComparisonAndNoneForOnePointOrNoNumber) {
  struct Row {
    double x1, y1, x2, y2;
    int expected;
  };
  const Row rows[] = {
      {10, 10, 4, 2, 1},   {10, 10, 4, 18, 2},  {10, 10, 16, 2, 3},  {10, 10, 16, 18, 4},
      {10, 10, 10, 2, 5},  {10, 10, 10, 18, 6}, {10, 10, 4, 10, 7},  {10, 10, 16, 10, 8},
      {10, 10, 10, 10, 0}, {kNaN, 10, 4, 2, 0}, {10, 10, 10, kNaN, 0},
      // Exact: the smallest difference already leaves the vertical and horizontal cases.
      {10, 10, std::nextafter(10.0, 11.0), 2, 3}, {10, 10, 4, std::nextafter(10.0, 9.0), 1},
  };
  for (const Row &r : rows) {
    EXPECT_EQ(ClassifyOrientation(r.x1, r.y1, r.x2, r.y2), r.expected)
        << r.x1 << "," << r.y1 << " " << r.x2 << "," << r.y2;
    EXPECT_EQ(PlaceElement(r.x1, r.y1, r.x2, r.y2).has_value(), r.expected != 0);
  }
}

TEST(Orientation, StationsLieAtEighthsAndTheNormalsAreLeftAndRightOfTheDirection) {
  const DeviceElement e = *PlaceElement(100, 200, 180, 140); // 80 right, 60 up: L 100
  EXPECT_DOUBLE_EQ(e.L, 100);
  EXPECT_DOUBLE_EQ(e.cs, 0.8);
  EXPECT_DOUBLE_EQ(e.sn, -0.6);
  EXPECT_DOUBLE_EQ(e.NormalPlus().x, -0.6); // up and to the left of the direction
  EXPECT_DOUBLE_EQ(e.NormalPlus().y, -0.8);
  const StationPoints s = LayOutStations(e.P1, e.P2);
  for (int m = 0; m <= 8; ++m) {
    EXPECT_DOUBLE_EQ(s[m].x, 100 + 10 * m) << m;
    EXPECT_DOUBLE_EQ(s[m].y, 200 - 7.5 * m) << m;
  }
}

// Each direction from world (5, 5) (view point (1350, 19400) at the scale
// 20), 5 long (100 pixels): node 2 up-left (-3, 4) is device (-60, -80),
// cs = -0.6, sn = -0.8, n+ = (sn, -cs) = (-0.8, 0.6), n- = (0.8, -0.6); and
// so on. A force of 1 everywhere at k = 0.5 x 20 = 10 pixels per unit puts
// every ordinate 10 pixels along the normal of its arrangement: the first
// line (node 1 to O(0)) is that offset.
TEST(Orientation, TableOfEightDirectionsTimesNQMForDiagramsAndEnvelopes) {
  struct Row {
    double dx, dy;
    int orientation;
    zul::Point diagram[3];
    int diagramFlag[3];
    zul::Point envelope[3];
    int envelopeFlag[3];
  };
  const Row rows[] = {
      // N and Q of the diagram reversed (n-), M forward (n+); the envelope's
      // Q on n- (forward stations), N and M on n+.
      {-3, 4, 1, {{8, -6}, {8, -6}, {-8, 6}}, {1, 1, 0}, {{-8, 6}, {8, -6}, {-8, 6}}, {0, 1, 0}},
      {-3, -4, 2, {{-8, -6}, {-8, -6}, {8, 6}}, {1, 1, 0}, {{8, 6}, {-8, -6}, {8, 6}}, {0, 1, 0}},
      {3, 4, 3, {{-8, -6}, {-8, -6}, {-8, -6}}, {0, 0, 0}, {{-8, -6}, {-8, -6}, {-8, -6}}, {0, 0, 0}},
      {3, -4, 4, {{8, -6}, {8, -6}, {8, -6}}, {0, 0, 0}, {{8, -6}, {8, -6}, {8, -6}}, {0, 0, 0}},
      // Straight up: N and Q to the right (n-), M to the left (n+).
      {0, 5, 5, {{10, 0}, {10, 0}, {-10, 0}}, {1, 1, 0}, {{10, 0}, {10, 0}, {-10, 0}}, {1, 1, 1}},
      {0, -5, 6, {{10, 0}, {10, 0}, {10, 0}}, {0, 0, 0}, {{10, 0}, {10, 0}, {10, 0}}, {0, 0, 0}},
      // Straight left: N and Q above (n-), M below (n+).
      {-5, 0, 7, {{0, -10}, {0, -10}, {0, 10}}, {1, 1, 0}, {{0, -10}, {0, -10}, {0, 10}}, {1, 1, 1}},
      {5, 0, 8, {{0, -10}, {0, -10}, {0, -10}}, {0, 0, 0}, {{0, -10}, {0, -10}, {0, -10}}, {0, 0, 0}},
  };
  const ViewerSettings settings;
  for (const Row &r : rows) {
    ResultModel m = elements({{5, 5, 5 + r.dx, 5 + r.dy}});
    const std::optional<DeviceElement> e =
        PlaceElement(ViewX(5, 20), ViewY(5, 20), ViewX(5 + r.dx, 20), ViewY(5 + r.dy, 20));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Case, r.orientation);
    const StationValues one = constantOne();
    const std::vector<double> values(one.begin(), one.end());
    m.ElementTable[1].Envelope1 = one;
    for (int c = 0; c < 3; ++c) {
      SCOPED_TRACE("case " + std::to_string(r.orientation) + " component " + std::to_string(c));
      RecordingCanvas diagram;
      m.SlotOrderFlags[1] = 9;
      DrawForceDiagram(diagram, m, settings, DeviceMapping::For(diagram, 20, {}), values, c, 0.5,
                       0xFFFFFF);
      ASSERT_EQ(diagram.ops().size(), 17u);
      EXPECT_EQ(diagram.ops()[0].points[0], (zul::Point{1350, 19400}));
      EXPECT_EQ(delta(diagram.ops()[0]), r.diagram[c]);
      // The outline runs parallel to the element: O(8) - O(0) = P2 - P1.
      EXPECT_EQ(diagram.ops()[9].points[0].x - diagram.ops()[0].points[1].x,
                static_cast<int>(std::lround(r.dx * 20)));
      EXPECT_EQ(m.SlotOrderFlags[1], r.diagramFlag[c]);

      // The envelope: line 1 only (line 2 is 0 everywhere), its eight
      // segments, then its nine ordinates from the axis, node 1's first.
      RecordingCanvas envelope;
      m.SlotOrderFlags[1] = 9;
      ViewContext ctx(m, settings);
      DrawEnvelopeDiagram(envelope, ctx, c, 25); // s = 25 x 20 / 50 = 10
      ASSERT_EQ(envelope.ops().size(), 17u);
      EXPECT_EQ(envelope.ops()[8].points[0], (zul::Point{1350, 19400}));
      EXPECT_EQ(delta(envelope.ops()[8]), r.envelope[c]);
      EXPECT_EQ(m.SlotOrderFlags[1], r.envelopeFlag[c]);
    }
  }
}

TEST(Orientation, ElementsWithCoincidentEndsAreSkippedAndKeepTheirFlag) {
  ResultModel m = elements({{0, 0, 10, 0}, {3, 3, 3, 3}, {0, 0, 0, 5}});
  const StationValues one = constantOne();
  std::vector<double> values;
  for (int i = 0; i < 3; ++i) values.insert(values.end(), one.begin(), one.end());
  for (KieuThanh &e : m.ElementTable) e.Envelope1 = one;
  m.SlotOrderFlags[2] = 1;
  RecordingCanvas c;
  const ViewerSettings settings;
  DrawForceDiagram(c, m, settings, DeviceMapping::For(c, 20, {}), values, ComponentM, 0.5,
                   0xFFFFFF);
  EXPECT_EQ(c.ops().size(), 34u); // elements 1 and 3
  EXPECT_EQ(m.SlotOrderFlags[2], 1);
  ViewContext ctx(m, settings);
  RecordingCanvas env;
  DrawEnvelopeDiagram(env, ctx, ComponentN, 25);
  EXPECT_EQ(env.ops().size(), 34u);
  EXPECT_EQ(m.SlotOrderFlags[2], 1);
  EXPECT_EQ(m.SlotOrderFlags[3], 1); // straight up: the envelope's N lies on n-
}

TEST(Orientation, OrdinatesTooLongAreHeldAtTheLimitAndAnEndlessScaleDrawsNothing) {
  ResultModel m = elements({{0, 0, 10, 0}});
  const StationValues one = constantOne();
  const std::vector<double> values(one.begin(), one.end());
  RecordingCanvas c;
  DrawForceDiagram(c, m, ViewerSettings{}, DeviceMapping::For(c, 20, {}), values, ComponentM, 1e300,
                   0xFFFFFF);
  ASSERT_EQ(c.ops().size(), 17u);
  EXPECT_EQ(c.ops()[0].points[1], (zul::Point{1250, -4000000})); // 2e301 pixels up, held
  EXPECT_EQ(c.ops()[9].points[1], (zul::Point{1450, 19500}));

  m.SlotOrderFlags[1] = 1;
  RecordingCanvas none;
  DrawForceDiagram(none, m, ViewerSettings{}, DeviceMapping::For(none, 20, {}), values, ComponentM,
                   1e308, 0xFFFFFF); // k = 2e309: no number to draw with
  EXPECT_TRUE(none.ops().empty());
  EXPECT_EQ(m.SlotOrderFlags[1], 1);
}

// ------------------------------------------------------------------ labels

namespace {

struct Label {
  zul::Point at;
  zul::HAlign align;
  std::string text;
};

std::vector<Label> labels(const RecordingCanvas &c) {
  std::vector<Label> out;
  for (const CanvasOp *op : c.ofKind(CanvasOp::Kind::Text)) {
    EXPECT_EQ(op->textAlign.v, zul::VAlign::Bottom); // the text stands on its anchor
    EXPECT_EQ(op->font.name, ".VnArial");
    EXPECT_FALSE(op->font.bold);
    out.push_back({op->points[0], op->textAlign.h, op->text});
  }
  return out;
}

// Station values with v(0), v(4), v(8) of every component as given.
StationValues ends(double v0, double v4, double v8) {
  StationValues v{};
  for (int c = 0; c < 3; ++c) {
    v[static_cast<size_t>(c)] = v0;
    v[static_cast<size_t>(12 + c)] = v4;
    v[static_cast<size_t>(24 + c)] = v8;
  }
  return v;
}

} // namespace

TEST(DiagramValues, PaperAnchorsOfAHorizontalElementDrawnFromRightToLeft) {
  RecordingCanvas paper(true);
  const DeviceElement e = *PlaceElement(1000, 500, 600, 500); // case 7
  const StationValues v = ends(-1.5, 2.0625, 12345.6789);
  DrawDiagramValues(paper, e, ComponentQ, v.data());
  const std::vector<Label> l = labels(paper);
  ASSERT_EQ(l.size(), 3u);
  // Node 1 is the right end: right-aligned 10 to its left and 50 down.
  EXPECT_EQ(l[0].at, (zul::Point{990, 550}));
  EXPECT_EQ(l[0].align, zul::HAlign::Right);
  EXPECT_EQ(l[0].text, "   1.500");
  EXPECT_EQ(l[1].at, (zul::Point{610, 550}));
  EXPECT_EQ(l[1].align, zul::HAlign::Left);
  EXPECT_EQ(l[1].text, "12345.679"); // wider than 8 columns: nothing cut
  EXPECT_EQ(l[2].at, (zul::Point{800, 550}));
  EXPECT_EQ(l[2].align, zul::HAlign::Centre);
  EXPECT_EQ(l[2].text, "   2.063"); // 2.0625 exactly: the tie rounds away from zero
  for (const CanvasOp *op : paper.ofKind(CanvasOp::Kind::Text)) {
    EXPECT_EQ(op->font.size, 6);
    EXPECT_EQ(op->font.colour, 0u);
    EXPECT_EQ(op->font.escapement, 0);
  }
}

TEST(DiagramValues, PaperAnchorsOfAVerticalElementDrawnUpwardsReadUpwards) {
  RecordingCanvas paper(true);
  const DeviceElement e = *PlaceElement(500, 1000, 500, 600); // case 5: node 1 is the lower end
  const StationValues v = ends(1, 2, 3);
  DrawDiagramValues(paper, e, ComponentM, v.data());
  const std::vector<Label> l = labels(paper);
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0].at, (zul::Point{550, 950}));
  EXPECT_EQ(l[0].align, zul::HAlign::Left);
  EXPECT_EQ(l[1].at, (zul::Point{550, 650}));
  EXPECT_EQ(l[1].align, zul::HAlign::Right);
  EXPECT_EQ(l[2].at, (zul::Point{550, 800}));
  EXPECT_EQ(paper.ops()[0].font.escapement, 900);
}

TEST(DiagramValues, ScreenLabelsOfAnInclinedElementTurnWithItInTheirOwnFont) {
  RecordingCanvas screen;
  // What an earlier painter left: another face, size, style and turn.
  screen.font = {".VnTime", 11, true, true, 0x00FFFF, 450};
  // Case 1: node 2 up and to the left; the left end is node 2, and the text
  // runs from it to node 1: (60, 80) on the device, -53.13 degrees.
  const DeviceElement e = *PlaceElement(160, 180, 100, 100);
  const StationValues v = ends(0, 0, 0);
  DrawDiagramValues(screen, e, ComponentM, v.data());
  const std::vector<Label> l = labels(screen);
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0].at, (zul::Point{160, 180}));
  EXPECT_EQ(l[0].align, zul::HAlign::Right);
  EXPECT_EQ(l[1].at, (zul::Point{100, 100}));
  EXPECT_EQ(l[1].align, zul::HAlign::Left);
  EXPECT_EQ(l[2].at, (zul::Point{130, 140}));
  EXPECT_EQ(l[0].text, "   0.000");
  for (const CanvasOp *op : screen.ofKind(CanvasOp::Kind::Text)) {
    // ".VnArial" in the view's size 8, regular, white.
    EXPECT_EQ(op->font, (zul::Font{".VnArial", 8, false, false, 0xFFFFFF, -531}));
    EXPECT_EQ(op->textBackground, zul::TextBackground::Transparent);
  }
  // Up and to the right: 80 right, 60 up reads at +36.87 degrees.
  EXPECT_EQ(DiagramValueEscapement(*PlaceElement(100, 200, 180, 140)), 369);
}

TEST(DiagramValues, EachEndOfTheAxialForceTakesTheSuffixOfItsOwnSign) {
  struct Row {
    double v0, v8;
    const char *node1, *node2;
  };
  // Station 0 is written with the opposite sign: v(0) = 3 is a compression
  // of 3 at node 1 ("(N)"), v(8) = 2 a tension of 2 at node 2 ("(K)").
  const Row rows[] = {
      {3, 2, "   3.000(N)", "   2.000(K)"},
      {-3, -2, "   3.000(K)", "   2.000(N)"},
      {7.5, -7.5, "   7.500(N)", "   7.500(N)"}, // constant compression
      {0, 0, "   0.000(K)", "   0.000(K)"},
  };
  for (const Row &r : rows) {
    RecordingCanvas c;
    const StationValues v = ends(r.v0, 99, r.v8);
    DrawDiagramValues(c, *PlaceElement(0, 0, 100, 0), ComponentN, v.data());
    const std::vector<Label> l = labels(c);
    ASSERT_EQ(l.size(), 2u); // no midspan value for N
    EXPECT_EQ(l[0].text, r.node1);
    EXPECT_EQ(l[1].text, r.node2);
  }
}
