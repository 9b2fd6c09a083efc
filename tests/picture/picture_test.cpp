// The pre-processor's picture: the view transform, zoom to fit and the
// repaint, on the recording canvas against figures worked out by hand, and a
// few pixels of a real image.
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "model/model_store.h"
#include "model/data_file_reader.h"
#include "platform/canvas_qt.h"
#include "platform/canvas_record.h"
#include "shared_ui/load_symbols.h"
#include "pre/picture.h"
#include "pre/picture_view.h"

using namespace zul;
using Kind = CanvasOp::Kind;
using Figures = std::vector<std::string>;

namespace {

// The members are built in declaration order, so the model is allocated before m binds to it and
// the picture receives m. Moving picture above model would hand it a reference to an object not
// yet made.
struct Fixture {
  std::unique_ptr<Bien::Model> model = std::make_unique<Bien::Model>();
  Bien::Model &m = *model;
  NhapSL::Picture picture{m};

  // A fixed view: 50 pixels per model unit, the origin at paint-box (1000, 9000).
  Fixture() {
    // With factor 1 and zoom 1 a model unit is exactly 50 pixels. So a node at (4, 3) lands at
    // paint-box (1200, 8850): x grows right from 1000, and a model y going up lowers the pixel y
    // from 9000.
    m.UnitFactor = 1;
    m.ViewScale = 50;
    m.ViewZoom = 1;
    m.OriginX = 1000;
    m.OriginY = 9000;
    // Switches go back to DisplaySwitches' own defaults, so every fixture starts alike; tests that
    // need a known set call only().
    picture.Switches = {};
  }
  // Returns the index NewNode gives; the support code is cut to uint8_t, so only values up to 255
  // survive, 111 included.
  int node(double x, double y, int support = 0) {
    int i = Bien::NewNode(m, x, y);
    m.ModelNodes[i].SupportCode = static_cast<uint8_t>(support);
    return i;
  }
  // The ends are tied to the nodes through their Number fields, not their indices; the element's
  // index is returned.
  int element(int a, int b) {
    int e = Bien::NewElement(m);
    m.ModelElements[e].End1.Number = m.ModelNodes[a].Number;
    m.ModelElements[e].End2.Number = m.ModelNodes[b].Number;
    return e;
  }
  // Screen positions are recomputed before the repaint because ReDraw reads the stored ones. A
  // test that changes the view and paints through another path must recompute first, as
  // PixelsOnAnImage does.
  RecordingCanvas draw() {
    Bien::RecomputeScreenPositions(m);
    RecordingCanvas c;
    picture.ReDraw(c);
    return c;
  }
  // Only these switches on.
  void only(std::initializer_list<bool NhapSL::DisplaySwitches::*> on) {
    // Six switches are cleared here; any switch not named on the next lines keeps its
    // DisplaySwitches default.
    NhapSL::DisplaySwitches none;
    none.Nodes = none.Supports = none.NodeLoads = none.MemberLoads = none.Grid =
        none.CoordinateAxes = false;
    // Each pointer to member names one switch to turn on, so only({}) leaves all six of them off.
    for (auto member : on) none.*member = true;
    picture.Switches = none;
  }
};

// Drops the black ground fill that opens every repaint, so the lists hold only the marks.
Figures withoutBlack(const RecordingCanvas &c) {
  Figures out;
  for (const CanvasOp &op : c.ops())
    if (op.kind != Kind::FillBlack) out.push_back(op.str());
  return out;
}

} // namespace

TEST(ViewTransform, LengthUnitFactors) {
  EXPECT_EQ(NhapSL::LengthUnitFactor(1), 1000.0);
  EXPECT_EQ(NhapSL::LengthUnitFactor(2), 100.0);
  EXPECT_EQ(NhapSL::LengthUnitFactor(3), 1.0);
  // A code outside 1 to 3, such as 0, falls back to factor 1, the same as code 3.
  EXPECT_EQ(NhapSL::LengthUnitFactor(0), 1.0);
}

// The origin follows from the minima: X is 1030 minus the rounded pixel size of minX, and Y is the
// screen height plus 8850 plus that of minY. For example, 768 + 8850 = 9618, and with minima -2
// and -1 it becomes 1030 + 189 = 1219 and 9618 - 94 = 9524.
TEST(ViewTransform, ZoomAllFitsTheModelToTheScreen) {
  struct Case {
    const char *what;
    int width, height, toolbars;
    double limitX, limitY, minX, minY;
    uint8_t unit;
    double scale;
    int originX, originY;
    double limitXAfter, limitYAfter;
  } cases[] = {
      // W = 944, H = 590: the width decides (94.4 < 118).
      {"wide", 1024, 768, 58, 10, 5, 0, 0, 0, 94.4, 1030, 9618, 10, 5},
      // Negative minima move the origin by their pixel size: Round(-188.8) = -189, Round(-94.4) = -94.
      {"negative minima", 1024, 768, 58, 10, 5, -2, -1, 0, 94.4, 1219, 9524, 10, 5},
      // An empty model is fitted as 30 x 30; the height decides.
      {"empty", 1024, 768, 58, 0, 0, 0, 0, 0, 590.0 / 30, 1030, 9618, 30, 30},
      {"only a height", 1024, 768, 58, 0, 4, 0, 0, 0, 147.5, 1030, 9618, 0, 4},
      {"only a width", 1024, 768, 58, 8, 0, 0, 0, 0, 118, 1030, 9618, 8, 0},
      // Centimetres: W = 1000, scale 1000 / 8000; the minima give -62.5 pixels,
      // which rounds to -62 (plain rounding would give -63).
      {"tie", 1080, 800, 0, 8, 1, -0.5, -0.5, 1, 0.125, 1092, 9588, 8, 1},
  };
  // Every case starts at zoom 3, so the expected 1.0 shows ZoomAll resets the zoom. The limits
  // after show that only an all-zero pair becomes 30 x 30; a single zero limit stays zero and is
  // left out of the fit.
  for (const Case &c : cases) {
    Fixture f;
    f.m.ViewZoom = 3;
    f.m.LengthUnit = c.unit;
    f.m.DrawingLimitX = c.limitX;
    f.m.DrawingLimitY = c.limitY;
    f.picture.ModelMinX = c.minX;
    f.picture.ModelMinY = c.minY;
    f.picture.Screen = {c.width, c.height, c.toolbars};
    f.picture.ZoomAll();
    EXPECT_DOUBLE_EQ(f.m.ViewScale, c.scale) << c.what;
    EXPECT_EQ(f.m.OriginX, c.originX) << c.what;
    EXPECT_EQ(f.m.OriginY, c.originY) << c.what;
    EXPECT_EQ(f.m.ViewZoom, 1.0) << c.what;
    EXPECT_EQ(f.m.UnitFactor, NhapSL::LengthUnitFactor(c.unit)) << c.what;
    EXPECT_EQ(f.m.DrawingLimitX, c.limitXAfter) << c.what;
    EXPECT_EQ(f.m.DrawingLimitY, c.limitYAfter) << c.what;
  }
}

// ScreenX is x times ViewScale times UnitFactor, rounded half to even. ScreenY is the same value
// negated, so model y up is screen y down.
TEST(ViewTransform, ScreenAndPixelPositionsRoundHalvesToEven) {
  Fixture f;
  f.m.LengthUnit = 1;
  f.m.DrawingLimitX = 8;
  f.m.DrawingLimitY = 1;
  f.picture.Screen = {1080, 800, 0};
  // This fit leaves the origin at (1030, 9650), with 9650 = 800 + 8850; the pixel checks below add
  // to these.
  f.picture.ZoomAll(); // 0.125 pixel per unit, factor 1000
  EXPECT_EQ(NhapSL::ScreenX(f.m, 2.5), 312);  // 312.5
  EXPECT_EQ(NhapSL::ScreenX(f.m, 2.6), 325);
  EXPECT_EQ(NhapSL::ScreenY(f.m, 1.5), -188); // -(187.5 -> 188)
  EXPECT_EQ(NhapSL::ScreenY(f.m, 2.5), -312);
  // The zoom is applied only in the pixel step: PixelX is OriginX plus round(screen value x zoom),
  // with ties going to the even neighbour as in the screen step.
  f.m.ViewZoom = 1.5;
  EXPECT_EQ(NhapSL::PixelX(f.m, 5), 1030 + 8);  // 7.5
  EXPECT_EQ(NhapSL::PixelX(f.m, 7), 1030 + 10); // 10.5
  EXPECT_EQ(NhapSL::PixelY(f.m, -5), 9650 - 8);
  EXPECT_DOUBLE_EQ(NhapSL::PixelXF(f.m, 7), 1040.5);

  // The stored positions of nodes and element ends.
  int a = f.node(2.5, 1.5), b = f.node(-2.5, 0);
  f.element(a, b);
  // Nodes get the rounded screen values above. Each element end takes the model X and the screen
  // position of the node its Number names; the first element created has index 1.
  Bien::RecomputeScreenPositions(f.m);
  EXPECT_EQ(f.m.ModelNodes[a].ScreenX, 312);
  EXPECT_EQ(f.m.ModelNodes[a].ScreenY, -188);
  EXPECT_EQ(f.m.ModelNodes[b].ScreenX, -312);
  EXPECT_EQ(f.m.ModelElements[1].End1.ScreenY, -188);
  EXPECT_EQ(f.m.ModelElements[1].End2.X, -2.5);
}

// Every op is put in a numbered layer by its kind, pen, font and alignment. A run of ops in one
// layer folds into a single entry, so a layer drawn in two runs or out of order breaks the
// expected list, and an op that fits no layer fails the ASSERT.
TEST(Repaint, LayersComeInTheirOrder) {
  Fixture f;
  f.m.GridColour = 0x404040; // apart from the axes
  // Support code 111 on n1 brings the polygon and width-1 support lines of layer 3; n3 carries the
  // Fx 2.5 whose label is layer 14.
  int n1 = f.node(0, 0, 111), n2 = f.node(4, 0), n3 = f.node(4, 3);
  int e1 = f.element(n1, n2);
  f.element(n2, n3);
  f.m.ModelElements[e1].SectionKind = "CN";
  f.m.ModelElements[e1].SectionValues[1] = 0.2;
  f.m.ModelElements[e1].SectionValues[2] = 0.3;
  // Release code 3 marks both ends, giving the element-coloured ellipses of layer 7.
  f.m.ModelElements[e1].ReleaseCode = 3;
  Bien::SetGridColumnCount(f.m, 1);
  Bien::SetGridRowCount(f.m, 1);
  f.m.GridColumnSpacings[1] = 4;
  f.m.GridRowSpacings[1] = 3;
  Bien::AddLoadCase(f.m, "TT");
  f.m.CurrentCase = 1;
  f.m.ModelNodes[n3].NodeLoads[1].Fx = 2.5;
  // Values from index 1 hold the start and end positions, then the start and end values: here from
  // 0 to 4, with 1 at both ends.
  Bien::TaiThanh load{"PHANBO", "DP", {}};
  load.Values[2] = 4, load.Values[3] = 1, load.Values[4] = 1;
  Bien::AddMemberLoad(f.m, e1, 1, load);
  Bien::AddMeasurement(f.m, n1, n2);
  // Eleven initializers set every switch, in declaration order, to on.
  f.picture.Switches = {true, true, true, true, true, true, true, true, true, true, true};

  const RecordingCanvas c = f.draw();
  // Light-cyan 0xEAFFFF pens and bold text are the axes. Centred text, centred ellipses and
  // centred yellow lines are the measurement (16). Lime lines are local axes unless their font is
  // lime too, which marks the node-load arrow (14).
  auto layer = [&f](const CanvasOp &op) {
    const bool centred = op.textAlign.h == HAlign::Centre;
    switch (op.kind) {
    case Kind::FillBlack: return 1;
    case Kind::Polygon: return 3;
    case Kind::Rectangle: return 11;
    case Kind::Ellipse:
      if (centred) return 16;
      return op.pen.colour == f.m.ElementColour ? 7 : 0;
    case Kind::Text:
      if (centred) return 16;
      if (op.font.bold) return op.font.colour == 0xEAFFFF ? 2 : 6;
      if (op.text.rfind("CN", 0) == 0) return 8;
      if (op.text == "2.5") return 14;
      if (op.font.colour == f.m.NodeNameColour) return 12;
      return op.font.colour == colours::Yellow ? 15 : 0;
    case Kind::Line:
      if (op.pen.colour == 0xEAFFFF) return 2;
      if (op.pen.colour == f.m.SupportColour && op.pen.width == 1) return 3;
      if (op.pen.colour == 0x404040) return 4;
      if (op.pen.width == 2) return 5;
      if (op.pen.colour == colours::White) return 10;
      if (op.pen.colour == colours::Lime) return op.font.colour == colours::Lime ? 14 : 10;
      if (op.pen.colour == colours::Yellow) return centred ? 16 : 15;
      return 0;
    default: return 0;
    }
  };
  std::vector<int> layers;
  for (const CanvasOp &op : c.ops()) {
    int l = layer(op);
    ASSERT_NE(l, 0) << op.str();
    // Only a change of layer adds an entry, so repeated ops of one layer count once.
    if (layers.empty() || layers.back() != l) layers.push_back(l);
  }
  // Layers 9 and 13 are never produced by this classifier, so they do not appear.
  EXPECT_EQ(layers, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 14, 15, 16}));
}

// The element is 6 units, so it runs 300 pixels to 1300. The X arrowheads at 1550 go 10 back and 3
// to each side, and the element line is drawn even though only the axes switch is on.
TEST(Repaint, AxesGridElementsAndNodes) {
  Fixture f;
  int a = f.node(0, 0), b = f.node(6, 0);
  f.element(a, b);
  f.only({&NhapSL::DisplaySwitches::CoordinateAxes});
  EXPECT_EQ(withoutBlack(f.draw()),
            (Figures{"line 1000,9000 1550,9000", "line 1000,9000 1000,8700",
                     "line 1550,9000 1540,8997", "line 1550,9000 1540,9003", "text 1540,9005 X",
                     "line 1000,8700 1003,8710", "line 1000,8700 997,8710", "text 984,8695 Y",
                     "line 1000,9000 1300,9000"}));
  RecordingCanvas c = f.draw();
  // The ground fill covers the whole paint box, 0 to 10000 both ways, before anything else.
  EXPECT_EQ(c.ops().front().str(), "black 0,0 10000,10000");
  const CanvasOp &x = *c.ofKind(Kind::Text)[0];
  EXPECT_TRUE(x.font.bold);
  EXPECT_EQ(x.font.name, ".VnTime");
  EXPECT_EQ(x.font.size, 10);
  EXPECT_EQ(x.textBackground, TextBackground::Opaque);
  EXPECT_EQ(x.brush.colour, colours::Black);

  // The element line: width 2 in the element colour, green on its layer.
  const CanvasOp &line = *c.ofKind(Kind::Line).back();
  EXPECT_EQ(line.pen.width, 2);
  EXPECT_EQ(line.pen.colour, f.m.ElementColour);
  // With ElementLayer 3 and release code 2, the same element line is drawn in 0x008000 instead of
  // the element colour.
  f.m.ElementLayer = 3;
  f.m.ModelElements[1].ReleaseCode = 2;
  const RecordingCanvas green = f.draw();
  EXPECT_EQ(green.ofKind(Kind::Line).back()->pen.colour, 0x008000u);

  // Grid: one row of 3, columns of 4 and 2: 4 + 3 segments, points recomputed.
  Fixture g;
  // Columns of 4 and 2 put grid x at 0, 4 and 6, pixels 1000, 1200 and 1300; the row of 3 puts y
  // at 9000 and 8850. Two level lines of two segments each plus three plumb lines make seven.
  Bien::SetGridColumnCount(g.m, 2);
  Bien::SetGridRowCount(g.m, 1);
  g.m.GridColumnSpacings[1] = 4, g.m.GridColumnSpacings[2] = 2, g.m.GridRowSpacings[1] = 3;
  g.only({&NhapSL::DisplaySwitches::Grid});
  EXPECT_EQ(withoutBlack(g.draw()),
            (Figures{"line 1000,9000 1200,9000", "line 1200,9000 1300,9000", "line 1000,8850 1200,8850",
                     "line 1200,8850 1300,8850", "line 1000,9000 1000,8850", "line 1200,9000 1200,8850",
                     "line 1300,9000 1300,8850"}));
  // GridPoints is indexed by row, then column, from 0. So [1][2] is (4 + 2, 3), stored at 50
  // pixels per unit with y negated.
  EXPECT_EQ(g.m.GridPoints[1][2].X, 6);
  EXPECT_EQ(g.m.GridPoints[1][2].Y, 3);
  EXPECT_EQ(g.m.GridPoints[1][2].ScreenX, 300);
  EXPECT_EQ(g.m.GridPoints[1][2].ScreenY, -150);

  // No node: no axes either, only the black ground.
  Fixture empty;
  // With no node even the axes are skipped, so only the ground is painted.
  EXPECT_TRUE(withoutBlack(empty.draw()).empty());
}

TEST(Repaint, NodesAndCoincidentNodes) {
  Fixture f;
  f.node(0, 0);
  f.node(2, 0);
  f.node(0, 0); // on node 1
  f.node(0, 1);
  f.only({&NhapSL::DisplaySwitches::Nodes});
  f.m.NodeLayer = 3;
  // The index is 1-based: 2 selects the second node, whose square below is green.
  Bien::AddSelectedNode(f.m, 2);
  RecordingCanvas c = f.draw();
  // Each node is a square 3 pixels either side of its point. The third node, sharing the first's
  // position, draws its square and then a ring of radius 8.
  EXPECT_EQ(withoutBlack(c), (Figures{"rect 997,8997 1003,9003", "rect 1097,8997 1103,9003",
                                      "rect 997,8997 1003,9003", "ellipse 992,8992 1008,9008",
                                      "rect 997,8947 1003,8953"}));
  const auto rects = c.ofKind(Kind::Rectangle);
  EXPECT_EQ(rects[0]->brush.colour, colours::Yellow);
  EXPECT_EQ(rects[1]->brush.colour, 0x008000u); // selected
  EXPECT_EQ(c.ofKind(Kind::Ellipse)[0]->pen.colour, 0xF0CAA6u);
  EXPECT_EQ(c.ofKind(Kind::Ellipse)[0]->brush.style, BrushStyle::Clear);
  EXPECT_EQ(rects[3]->pen.colour, f.m.NodeColour); // the ring leaves the outline alone
  EXPECT_EQ(rects[3]->pen.width, 1);

  // Numbers sit 5 right of and 18 above their node: node 2 at (1100, 9000) gives (1105, 8982); the
  // coincident node is numbered too.
  f.only({&NhapSL::DisplaySwitches::NodeNumbers});
  const RecordingCanvas numbers = f.draw();
  const auto texts = numbers.ofKind(Kind::Text);
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[1]->str(), "text 1105,8982 2");
  EXPECT_TRUE(texts[1]->font.italic);
  EXPECT_EQ(texts[1]->font.colour, f.m.NodeNameColour);
  EXPECT_EQ(texts[1]->textBackground, TextBackground::Transparent);
}

TEST(Repaint, ElementNumbersReleasesAndSectionLabels) {
  Fixture f;
  // In pixels: a (1000, 9000), b (1200, 9000), c3 (1200, 8850), d (1350, 8650).
  int a = f.node(0, 0), b = f.node(4, 0), c3 = f.node(4, 3), d = f.node(7, 7);
  int e1 = f.element(a, b), e2 = f.element(b, c3), e3 = f.element(c3, d);
  auto &E = f.m.ModelElements;
  E[e1].SectionKind = "CN", E[e1].SectionValues[1] = 0.22, E[e1].SectionValues[2] = 0.5;
  E[e2].SectionKind = "TR", E[e2].SectionValues[1] = 0.3;
  E[e3].SectionKind = "I"; // inclined: no label
  E[e1].ReleaseCode = 3, E[e2].ReleaseCode = 2, E[e3].ReleaseCode = 1;

  // Element numbers 4 left of and 8 above the midpoint, bold, on black.
  f.only({&NhapSL::DisplaySwitches::ElementNumbers});
  RecordingCanvas c = f.draw();
  // Each number sits at the element midpoint less (4, 8): element 2's midpoint (1200, 8925) gives
  // (1196, 8917), and element 3's (1275, 8750) gives (1271, 8742).
  EXPECT_EQ(c.figures(Kind::Text),
            (Figures{"text 1096,8992 1", "text 1196,8917 2", "text 1271,8742 3"}));
  EXPECT_TRUE(c.ofKind(Kind::Text)[0]->font.bold);
  EXPECT_EQ(c.ofKind(Kind::Text)[0]->textBackground, TextBackground::Opaque);
  EXPECT_EQ(c.ofKind(Kind::Text)[0]->font.colour, f.m.ElementNameColour);

  // Release marks: both ends of element 1, end 2 of element 2 (toward end 1,
  // below it), end 1 of the inclined element 3 (up and right).
  f.only({&NhapSL::DisplaySwitches::Releases});
  c = f.draw();
  // Code 1 marks end 1, code 2 end 2 and code 3 both. Each box starts 3 pixels from its end and
  // reaches 9, toward the other end.
  EXPECT_EQ(c.figures(Kind::Ellipse), (Figures{"ellipse 1003,8997 1009,9003", "ellipse 1191,8997 1197,9003",
                                               "ellipse 1197,8853 1203,8859", "ellipse 1203,8841 1209,8847"}));
  EXPECT_EQ(c.ofKind(Kind::Ellipse)[0]->pen.colour, f.m.ElementColour);

  f.only({&NhapSL::DisplaySwitches::Sections});
  c = f.draw();
  // The level label sits at end 1 plus (20, -16). The plumb one sits 16 left of and 10 above b at
  // (1200, 9000) and is turned 900 tenths.
  EXPECT_EQ(c.figures(Kind::Text), (Figures{"text 1020,8984 CN 0.22,0.5", "text 1184,8990 TR 0.3"}));
  const auto texts = c.ofKind(Kind::Text);
  EXPECT_EQ(texts[0]->font.escapement, 0);
  EXPECT_EQ(texts[1]->font.escapement, 900);
  EXPECT_TRUE(texts[1]->font.italic);
  EXPECT_EQ(texts[1]->textBackground, TextBackground::Transparent);
}

TEST(Repaint, ReleaseMarkBoxes) {
  struct Case {
    int xa, ya, xb, yb;
    const char *expected;
  } cases[] = {
      {100, 100, 100, 50, "ellipse 97,91 103,97"},   // vertical, b above
      {100, 100, 100, 150, "ellipse 97,103 103,109"}, // vertical, b below
      {100, 100, 50, 100, "ellipse 91,97 97,103"},   // horizontal, b left
      {100, 100, 150, 100, "ellipse 103,97 109,103"}, // horizontal, b right
      {100, 100, 150, 50, "ellipse 103,91 109,97"},  // up and right
      {100, 100, 50, 150, "ellipse 91,103 97,109"},  // down and left
  };
  // Along each axis where b differs from a, the box spans 3 to 9 pixels from a toward b; where
  // they match, it spans 3 on either side.
  for (const Case &c : cases) {
    RecordingCanvas canvas;
    NhapSL::DrawReleaseMark(canvas, c.xa, c.ya, c.xb, c.yb);
    EXPECT_EQ(canvas.figures(), Figures{c.expected});
  }
}

// The elements are 200 and 100 pixels long, so both get arrows of 200 / 5 = 40.
TEST(Repaint, LocalAxesUseAFifthOfTheLongestElement) {
  Fixture f;
  int a = f.node(0, 0), b = f.node(4, 0), c3 = f.node(4, 2);
  f.element(a, b);
  f.element(b, c3);
  f.only({&NhapSL::DisplaySwitches::LocalAxes});
  // lines[0] and lines[1] are the element lines. lines[3] points down on screen from the first
  // midpoint, and lines[8] runs up along the second element from its midpoint (1200, 8950).
  const Figures lines = f.draw().figures(Kind::Line);
  // After the two element lines: the longest element is 200 pixels, so the
  // arrows are 40 long from the midpoints.
  EXPECT_EQ(lines[2], "line 1100,9000 1140,9000");
  EXPECT_EQ(lines[3], "line 1100,9000 1100,9040");
  EXPECT_EQ(lines[8], "line 1200,8950 1200,8910");
}

TEST(Repaint, NodeLoadsOfTheCurrentCase) {
  Fixture f;
  int a = f.node(0, 0), b = f.node(4, 0);
  f.element(a, b);
  Bien::AddLoadCase(f.m, "TT");
  f.m.ModelNodes[b].NodeLoads[1].Fx = 3;
  f.m.CurrentCase = 1;
  f.only({&NhapSL::DisplaySwitches::NodeLoads});
  // No member load: the automatic scale is 10, so 3 units are 30 pixels.
  RecordingCanvas c = f.draw();
  EXPECT_EQ(f.picture.AutoLoadScale, 10.0);
  Figures expected{"line 1170,9000 1200,9000", "line 1200,9000 1192,8997", "line 1200,9000 1192,9003",
                   "text 1170,9001 3"};
  Figures got = withoutBlack(c);
  got.erase(got.begin()); // the element line
  EXPECT_EQ(got, expected);
  EXPECT_EQ(c.ofKind(Kind::Text)[0]->font.colour, colours::Lime);
  EXPECT_TRUE(c.ofKind(Kind::Text)[0]->font.italic);
  EXPECT_EQ(c.ofKind(Kind::Text)[0]->textBackground, TextBackground::Transparent);

  // The concentrated-load factor and the zoom scale it.
  f.m.ConcentratedLoadScale = 2;
  EXPECT_EQ(f.draw().figures(Kind::Text), (Figures{"text 1140,9001 3"}));
}

TEST(Repaint, MemberLoadsOfEveryKindGoToTheirPainters) {
  // Element from (1000, 9000) to (1200, 9000): 50 pixels per unit, so the
  // position factor is 50; the largest value 4 over the length 4 gives the
  // automatic scale 10 * 4 / (2 * 4) = 5.
  auto run = [](const Bien::TaiThanh *load, const char *concAxes, auto expectedPainter) {
    Fixture f;
    int a = f.node(0, 0), b = f.node(4, 0);
    int e = f.element(a, b);
    Bien::AddLoadCase(f.m, "TT");
    if (load) Bien::AddMemberLoad(f.m, e, 1, *load);
    if (concAxes) Bien::AddConcentratedLoad(f.m, e, 1, concAxes, 2, 1, -4, 0.5);
    f.m.CurrentCase = 1;
    f.only({&NhapSL::DisplaySwitches::MemberLoads});
    RecordingCanvas got = f.draw();
    RecordingCanvas expected;
    expectedPainter(expected);
    Figures g = withoutBlack(got);
    g.erase(g.begin()); // the element line
    EXPECT_EQ(g, expected.figures()) << (load ? load->Kind + " " + load->Axes : concAxes);
    return f.picture.AutoLoadScale;
  };
  // Values are filled from index 1, matching the layout ReDraw reads.
  auto def = [](const char *kind, const char *axes, std::initializer_list<double> v) {
    Bien::TaiThanh t{kind, axes, {}};
    int i = 1;
    for (double x : v) t.Values[i++] = x;
    return t;
  };
  // The positions 1 and 3 become 50 and 150 pixels along the element; the values 2 and -4 pass
  // unscaled, with the scale 5 last.
  Bien::TaiThanh local = def("PHANBO", "DP", {1, 3, 2, -4});
  EXPECT_EQ(run(&local, nullptr, [](Canvas &c) {
              common::DrawDistributedLoadLocal(c, 50, 150, 1000, 9000, 1200, 9000, 2, -4, 5);
            }),
            5.0);
  // The global painter gets the four stored values as they are, with no position turned into
  // pixels.
  Bien::TaiThanh global = def("PHANBO", "TT", {0, 0, 4, 2});
  run(&global, nullptr, [](Canvas &c) {
    common::DrawDistributedLoadGlobal(c, 1000, 9000, 1200, 9000, 0, 0, 4, 2, 5);
  });
  Bien::TaiThanh tri = def("TAMGIAC", "", {1, 3, 1, 4});
  run(&tri, nullptr, [](Canvas &c) { common::DrawTriangularLoad(c, 50, 150, 1000, 9000, 1200, 9000, 1, 4, 5); });
  // The three positions 0.5, 1 and 3.5 become 25, 50 and 175 pixels; the values 2 and 4 follow.
  Bien::TaiThanh trap = def("THANG", "", {0.5, 1, 3.5, 2, 4});
  run(&trap, nullptr, [](Canvas &c) {
    common::DrawTrapezoidalLoad(c, 25, 50, 175, 1000, 9000, 1200, 9000, 2, 4, 5);
  });
  Bien::TaiThanh axial = def("DOCTRUC", "", {4, -1});
  run(&axial, nullptr, [](Canvas &c) { common::DrawAxialLoad(c, 1000, 9000, 1200, 9000, 4, -1, 5); });
  // Concentrated loads: (x 2, Fx 1, Fy -4, M 0.5); the largest of Fx and Fy is 4.
  EXPECT_EQ(run(nullptr, "DP", [](Canvas &c) {
              common::DrawConcentratedLoadLocal(c, 100, 1000, 9000, 1200, 9000, 1, -4, 0.5, 5);
            }),
            5.0);
  run(nullptr, "TT", [](Canvas &c) {
    common::DrawConcentratedLoadGlobal(c, 100, 1000, 9000, 1200, 9000, 1, -4, 0.5, 5);
  });
}

// AutoLoadScale is 10 x length / (2 x largest magnitude): here the member loads give -1 and -3, so
// 10 x 4 / 6. The node load -2 is below that largest magnitude and does not change it.
TEST(Repaint, NoLoadIsDrawnWithoutACurrentCase) {
  Fixture f;
  int a = f.node(0, 0), b = f.node(4, 0);
  int e = f.element(a, b);
  Bien::AddLoadCase(f.m, "TT");
  f.m.ModelNodes[b].NodeLoads[1].Fy = -2;
  Bien::TaiThanh t{"PHANBO", "TT", {}};
  t.Values[3] = -1, t.Values[4] = -1;
  Bien::AddMemberLoad(f.m, e, 1, t);
  Bien::AddConcentratedLoad(f.m, e, 1, "TT", 1, 0, -3, 0);
  // Case 0 means no current case. This draw uses the fixture's default switches, and turning the
  // load switches off must give the same figures.
  f.m.CurrentCase = 0;
  const Figures withSwitches = f.draw().figures();
  f.picture.Switches.NodeLoads = f.picture.Switches.MemberLoads = false;
  EXPECT_EQ(withSwitches, f.draw().figures());
  f.m.CurrentCase = 1;
  f.picture.Switches.NodeLoads = f.picture.Switches.MemberLoads = true;
  EXPECT_GT(f.draw().figures().size(), withSwitches.size());
  EXPECT_EQ(f.picture.AutoLoadScale, 10 * 4 / (2 * 3.0));
}

TEST(Repaint, Measurements) {
  Fixture f;
  int a = f.node(0, 0), b = f.node(4, 0), up = f.node(0, 3), c3 = f.node(3, 4), d = f.node(0, 4), e = f.node(3, 0);
  // Nothing of the repaint is needed; DrawMeasurement is called directly below.
  f.only({});

  auto measure = [&f](int p, int q) {
    RecordingCanvas c;
    f.picture.DrawMeasurement(c, p, q);
    return c;
  };
  // Level: the label above a dimension line 20 pixels below the nodes.
  RecordingCanvas c = measure(a, b);
  // For a level pair, extension lines run from 10 to 25 pixels below, the dimension line sits at
  // 20 and the dots have radius 2. The length 4 is written with two decimals.
  EXPECT_EQ(c.figures(), (Figures{"line 1000,9010 1000,9025", "line 1200,9010 1200,9025",
                                  "line 1000,9020 1200,9020", "ellipse 998,9018 1002,9022",
                                  "ellipse 1198,9018 1202,9022", "text 1100,9005 4.00"}));
  const CanvasOp &label = *c.ofKind(Kind::Text)[0];
  EXPECT_EQ(label.textAlign, (TextAlign{HAlign::Centre, VAlign::Top}));
  EXPECT_EQ(label.brush.colour, colours::Black);
  EXPECT_EQ(label.textBackground, TextBackground::Opaque);
  EXPECT_TRUE(label.font.italic);
  EXPECT_EQ(c.ofKind(Kind::Line)[0]->pen.colour, colours::Yellow);

  // Plumb: the label turned upwards.
  c = measure(up, a);
  // For a plumb pair, the same offsets go to the right, and the label stands at x 1004, turned a
  // quarter.
  EXPECT_EQ(c.figures(), (Figures{"line 1010,8850 1025,8850", "line 1010,9000 1025,9000",
                                  "line 1020,8850 1020,9000", "ellipse 1018,8848 1022,8852",
                                  "ellipse 1018,8998 1022,9002", "text 1004,8925 3.00"}));
  EXPECT_EQ(c.ofKind(Kind::Text)[0]->font.escapement, 900);

  // Rising to the right: sin 0.8, cos 0.6, turned by 531 tenths of a degree.
  c = measure(a, c3);
  // The offsets go along the normal (0.8, 0.6) from a: 10 gives (8, 6), 25 gives (20, 15) and 20
  // gives (16, 12). The length is 5.
  EXPECT_EQ(c.figures(), (Figures{"line 1008,9006 1020,9015", "line 1158,8806 1170,8815",
                                  "line 1016,9012 1166,8812", "ellipse 1014,9010 1018,9014",
                                  "ellipse 1164,8810 1168,8814", "text 1075,8902 5.00"}));
  EXPECT_EQ(c.ofKind(Kind::Text)[0]->font.escapement, 531);
  // Falling to the right: the other side, turned the other way.
  c = measure(d, e);
  // Falling to the right mirrors the normal's x, so 10 gives (-8, 6) from d at (1000, 8800).
  EXPECT_EQ(c.figures(), (Figures{"line 992,8806 980,8815", "line 1142,9006 1130,9015",
                                  "line 984,8812 1134,9012", "ellipse 982,8810 986,8814",
                                  "ellipse 1132,9010 1136,9014", "text 1075,8902 5.00"}));
  EXPECT_EQ(c.ofKind(Kind::Text)[0]->font.escapement, -531);

  // The repaint draws the stored ones, always.
  Bien::AddMeasurement(f.m, a, b);
  EXPECT_EQ(f.draw().figures(Kind::Text), (Figures{"text 1100,9005 4.00"}));
}

TEST(Repaint, PixelsOnAnImage) {
  Fixture f;
  int a = f.node(0, 0, 111), b = f.node(4, 0), c3 = f.node(4, 3);
  f.element(a, b);
  f.element(b, c3);
  f.m.ModelElements[1].SectionKind = "CN";
  f.m.ModelElements[1].SectionValues[1] = 0.2;
  f.m.ModelElements[1].SectionValues[2] = 0.3;
  f.m.ModelElements[2].SectionKind = "TR";
  f.m.ModelElements[2].SectionValues[1] = 0.4;
  Bien::AddLoadCase(f.m, "TT");
  f.m.CurrentCase = 1;
  f.m.ModelNodes[c3].NodeLoads[1].Fx = 2;
  Bien::TaiThanh t{"PHANBO", "DP", {}};
  t.Values[2] = 4, t.Values[3] = -1, t.Values[4] = -1.5;
  Bien::AddMemberLoad(f.m, 1, 1, t);
  Bien::AddMeasurement(f.m, a, b);
  f.picture.Switches = {true, true, true, true, true, true, true, true, true, true, true};
  Bien::RecomputeScreenPositions(f.m);

  // The part of the paint box from (900, 8700), as the view would show it.
  QImage img(500, 400, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    // The translation makes paint-box point (900, 8700) the image's (0, 0), as a view scrolled
    // there would show it.
    p.translate(-900, -8700);
    QtCanvas canvas(p);
    f.picture.ReDraw(canvas);
  }
  // Takes paint-box coordinates and masks off the alpha byte.
  auto at = [&img](int x, int y) { return img.pixel(x - 900, y - 8700) & 0xFFFFFF; };
  EXPECT_EQ(at(905, 8705), 0u);                           // black ground
  EXPECT_EQ(at(1050, 9000), qRgb(255, 0, 0) & 0xFFFFFF);   // element 1, $0000FF is red
  EXPECT_EQ(at(1202, 8852), qRgb(255, 255, 0) & 0xFFFFFF); // node square, $00FFFF is yellow
  // The turned "TR 0.4" label lies left of the vertical element, taller than wide.
  QRect box;
  // Unites every pixel with a nonzero green channel in the strip left of the plumb element into
  // one bounding rectangle.
  for (int y = 8850; y < 9000; ++y)
    for (int x = 1170; x < 1195; ++x)
      if ((at(x, y) >> 8) & 0xFF) box |= QRect(x, y, 1, 1); // the teal label has green in it
  EXPECT_GT(box.height(), 2 * box.width());
}

TEST(PictureView, ShowsTheHomePartOfThePaintBox) {
  Fixture f;
  int a = f.node(0, 0), b = f.node(4, 0);
  f.element(a, b);
  f.only({});
  // The view draws the fixture's picture; its scroll bars are turned off so the viewport keeps the
  // full 400 x 300.
  NhapSL::PictureView view(f.picture);
  view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view.resize(400, 300);
  // ZoomAll scrolls the view to (1000, 9000) and fits with origin X 1030 and Y at screen height
  // plus 8850, as in the ZoomAll cases.
  view.ZoomAll(0);
  EXPECT_EQ(view.scrollPosition(), QPoint(1000, 9000));
  EXPECT_EQ(f.m.OriginX, 1030);
  EXPECT_EQ(f.m.OriginY, f.picture.Screen.Height + 8850);
  // Put the origin inside the small view: the element starts 30 pixels from the left.
  f.m.OriginY = 9000 + 150;
  Bien::RecomputeScreenPositions(f.m);
  // Grabbing the viewport paints it through the view at its scroll position.
  const QImage shot = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shot.pixel(5, 5) & 0xFFFFFF, 0u);
  // Point (40, 150) lies on the element line, which runs from 30 to 230 across the viewport.
  EXPECT_EQ(shot.pixel(40, 150) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF);
}
