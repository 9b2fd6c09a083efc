// The main view's logic without widgets: fit, zoom steps, pan, mouse modes,
// the rubber band and the view commands' messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "../post/post_fixture.h"
#include "platform/canvas_record.h"
#include "platform/messages.h"
#include "platform/print_port.h"
#include "post/open_result_set.h"
#include "post/result_view.h"

using namespace zulpost;
using zul::CanvasOp;

namespace {

class ResultViewTest : public ::testing::Test {
protected:
  // The sample copy opened on a view of 1000 x 700.
  void open() {
    auto m = ReadResultSet(sample_.zul, ViewerSettings{});
    ASSERT_TRUE(m.has_value());
    view_.model() = std::move(*m);
    view_.ShowOpened();
  }
  const CanvasOp *bandOp() {
    zul::RecordingCanvas c;
    view_.paint(c);
    if (c.ops().size() == view_.picture().ops().size()) return nullptr;
    band_ = c.ops().back();
    return &band_;
  }

  posttest::SampleCopy sample_;
  zul::ScriptedBoxes boxes_;
  zultest::TempDir config_;
  FixedViewHost host_{1000, 700};
  ResultView view_{host_, config_.file("DUZURE.INI")};
  CanvasOp band_{};
};

} // namespace

// The opening's picture is the fitted frame, as the frame command and the
// fit draw it one after the other, whatever the canvas held before: every
// call with the state it draws with (a figure its pen and brush, a text its
// font, alignment and background, and the brush when that is opaque, the
// black fill nothing), and the state
// the picture leaves to the next redraw.
TEST_F(ResultViewTest, OpeningDrawsWhatTheFrameCommandAndTheFitDraw) {
  using Kind = CanvasOp::Kind;
  auto pen = [](const zul::Pen &p) {
    return " pen " + std::to_string(p.colour) + "/" + std::to_string(p.width) + "/" +
           std::to_string(static_cast<int>(p.style)) + "/" + std::to_string(static_cast<int>(p.mode));
  };
  auto brush = [](const zul::Brush &b) {
    return " brush " + std::to_string(b.colour) + "/" + std::to_string(static_cast<int>(b.style));
  };
  auto text = [](const zul::Font &f, zul::TextAlign a, zul::TextBackground b) {
    return " font " + f.name + "/" + std::to_string(f.size) + "/" + std::to_string(f.bold) + "/" +
           std::to_string(f.italic) + "/" + std::to_string(f.colour) + "/" +
           std::to_string(f.escapement) + " align " + std::to_string(static_cast<int>(a.h)) + "/" +
           std::to_string(static_cast<int>(a.v)) + " background " +
           std::to_string(static_cast<int>(b));
  };
  auto calls = [&] {
    std::vector<std::string> out;
    for (const CanvasOp &op : view_.picture().ops()) {
      std::string call = op.str();
      if (op.kind == Kind::Text)
        call += text(op.font, op.textAlign, op.textBackground) +
                (op.textBackground == zul::TextBackground::Opaque ? brush(op.brush) : "");
      else if (op.kind == Kind::Line || op.kind == Kind::Polyline || op.kind == Kind::Arc) call += pen(op.pen);
      else if (op.kind != Kind::FillBlack) call += pen(op.pen) + brush(op.brush);
      out.push_back(call);
    }
    const zul::DisplayList &after = view_.picture();
    out.push_back("after" + pen(after.pen) + brush(after.brush) +
                  text(after.font, after.textAlign, after.textBackground));
    return out;
  };
  open();
  const std::vector<std::string> opened = calls();
  ASSERT_GT(opened.size(), 10u);
  view_.btnKhungClick();
  view_.btnZoomAllClick();
  EXPECT_EQ(calls(), opened);
  // After views that leave other pens, brushes, fonts and alignments.
  for (auto command : {&ResultView::btnTaiClick, &ResultView::btnMMClick, &ResultView::btnCHTClick}) {
    (view_.*command)();
    view_.ShowOpened();
    EXPECT_EQ(calls(), opened);
  }
}

TEST_F(ResultViewTest, OpeningShowsTheFrameFittedWithTheChoosersOnTheirFirstItem) {
  open();
  const ResultModel &m = view_.model();
  EXPECT_EQ(m.ViewMode, ViewFrame);
  EXPECT_EQ(m.MouseMode, MouseNothing);
  EXPECT_NEAR(m.DrawScale, 0.8 * 1000 / 6.0, 1e-9);
  EXPECT_EQ(host_.scrollPosition(), (zul::Point{1200, 18850}));
  for (ChooserId id : {ChooserLoads, ChooserAxial, ChooserShear, ChooserMoment, ChooserDisplacement}) {
    EXPECT_EQ(view_.chooser(id).Items, (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(view_.chooser(id).Index, 0);
  }
  EXPECT_EQ(view_.chooser(ChooserEnvelope).Items, (std::vector<std::string>{"N", "Q", "M"}));
  EXPECT_EQ(view_.chooser(ChooserEnvelope).Index, 0);
}

// A portal 8 wide and 4 high with a cantilever 2 long left of its top
// corner: nodes 1 (0, 0), 2 (0, 4), 3 (8, 4), 4 (8, 0), 5 (-2, 4); no
// supports, node and element numbers off, so that the frame view draws the
// element lines (pen 2) and the 6 x 6 node boxes (pen 1) alone.
//
// The fit by the nodes from the origin: 0.8 min(1000 / 8, 700 / 4) = 100
// pixels a unit, the origin at (1250, 19500) shown 50 from the left: the
// cantilever's tip at 1250 - 200 = 1050 lies left of the window (from 1200).
// So the whole drawing is fitted, as the loads view fits it. Measured at 0.01 of 100 (1 pixel a unit)
// it reaches from x -2 to 8 and y 0 to 4, and the node boxes stand 3 + 0.5
// beyond the reach on every side, 5.5 with the allowance of 2 for rounding.
// At 0.8 of the view: (800 - 11) / 10 = 78.9 across, (560 - 11) / 4 = 137.25
// up: 78.9. The drawing then spans x 1250 - 157.8 - 5.5 = 1086.7 to 1250 +
// 631.2 + 5.5 = 1886.7 and y 19500 - 315.6 - 5.5 = 19178.9 to 19505.5,
// centred: the window's corner at (986.7, 18992.2), rounded (987, 18992).
TEST(ResultViewFit, AFrameLeftOfTheOriginIsFittedWholeOnOpeningAndByTB) {
  zul::ScriptedBoxes boxes;
  zultest::TempDir dir;
  zultest::writeAll(dir.file("congxon.zul"),
                    "HE THONG\r\nDONVI=T,M PHANTICH=TH\r\n\r\n"
                    "NUT\r\n1 0 0\r\n2 0 4\r\n3 8 4\r\n4 8 0\r\n5 -2 4\r\n\r\n"
                    "PHAN TU\r\n1 1 2\r\n2 2 3\r\n3 4 3\r\n4 2 5\r\n\r\n"
                    "TAI TRONG 1\r\nTH TAI 1 TRUONG HOP 1\r\n\r\nKET THUC\r\n");
  zultest::writeAll(dir.file("DUZURE.INI"), "[Cau hinh]\r\nHien ten nut=0\r\nHien ten thanh=0\r\n");
  FixedViewHost host{1000, 700};
  ResultView view{host, dir.file("DUZURE.INI")};
  auto m = ReadResultSet(dir.file("congxon.zul"), ViewerSettings{});
  ASSERT_TRUE(m.has_value());
  view.model() = std::move(*m);

  auto expectFitted = [&](const char *when) {
    SCOPED_TRACE(when);
    EXPECT_NEAR(view.model().DrawScale, 78.9, 1e-9);
    EXPECT_EQ(host.scrollPosition(), (zul::Point{987, 18992}));
    // Every line end inside the window, the tip 105 pixels from its left edge.
    const zul::Point at = host.scrollPosition();
    int lines = 0;
    for (const CanvasOp *op : view.picture().ofKind(CanvasOp::Kind::Line)) {
      for (const zul::Point &p : op->points) {
        EXPECT_TRUE(p.x >= at.x && p.x <= at.x + 1000 && p.y >= at.y && p.y <= at.y + 700)
            << op->str();
      }
      ++lines;
    }
    EXPECT_EQ(lines, 4);
    // The cantilever, from node 2 at (1250, 19500 - 315.6) to 157.8 left of it.
    EXPECT_EQ(view.picture().figures(CanvasOp::Kind::Line).back(), "line 1250,19184 1092,19184");
  };
  view.ShowOpened();
  expectFitted("opened");
  view.ZoomOutClick();
  view.mnPanClick();
  view.ImageMouseDown(MouseButton::Left, 1500, 19000);
  view.ImageMouseUp(MouseButton::Left, 1800, 19100);
  view.btnZoomAllClick();
  expectFitted("TB");
}

TEST_F(ResultViewTest, ZoomStepsMultiplyTheScale) {
  open();
  const double start = view_.model().DrawScale;
  for (int i = 0; i < 3; ++i) view_.ZoomOutClick();
  EXPECT_NEAR(view_.model().DrawScale, start * 1.1 * 1.1 * 1.1, 1e-9);
  view_.btnZoomAllClick();
  view_.ZoomOutClick();
  view_.ZoomInClick();
  EXPECT_NEAR(view_.model().DrawScale, start * 0.99, 1e-9);
  // A click in the enlarge mode enlarges and the mode stays.
  view_.mnZoomOutClick();
  view_.ImageMouseDown(MouseButton::Left, 1500, 19000);
  view_.ImageMouseUp(MouseButton::Left, 1500, 19000);
  EXPECT_NEAR(view_.model().DrawScale, start * 0.99 * 1.1, 1e-9);
  EXPECT_EQ(view_.model().MouseMode, MouseEnlarge);
}

TEST_F(ResultViewTest, MouseModeCommandsSetModeCheckAndCursor) {
  open();
  struct Case {
    void (ResultView::*command)();
    int mode;
    PopupCheck check;
    int cursor;
  };
  const Case cases[] = {
      {&ResultView::mnDetailClick, MouseDetail, PopupCheck::Detail, CursorQuery},
      {&ResultView::mnPanClick, MousePan, PopupCheck::Pan, CursorDrag},
      {&ResultView::mnZoomOutClick, MouseEnlarge, PopupCheck::ZoomOut, CursorZoomOut},
      {&ResultView::mnZoomInClick, MouseReduce, PopupCheck::ZoomIn, CursorZoomIn},
      {&ResultView::mnChitietNLClick, MouseWindowListing, PopupCheck::None, CursorCross},
      {&ResultView::Exit1Click, MouseNothing, PopupCheck::None, CursorDefault},
  };
  for (const Case &c : cases) {
    view_.mnPanClick(); // something else checked before
    (view_.*c.command)();
    EXPECT_EQ(view_.model().MouseMode, c.mode);
    EXPECT_EQ(view_.popupCheck(), c.check) << c.mode;
    EXPECT_EQ(view_.cursor(), c.cursor) << c.mode;
  }
}

TEST_F(ResultViewTest, PanMovesThePaintBoxWithThePointerInWhateverModeWasSet) {
  open();
  view_.mnPanClick();
  const zul::Point before = host_.scrollPosition();
  view_.ImageMouseDown(MouseButton::Left, 2000, 19000);
  EXPECT_TRUE(view_.panning());
  EXPECT_EQ(view_.cursor(), CursorDragDown);
  view_.ImageMouseMove(2050, 19020);
  view_.ImageMouseUp(MouseButton::Left, 2100, 19050);
  // Image.Left += X - PanStartX: the paint box moves right and down.
  EXPECT_EQ(host_.scrollPosition(), (zul::Point{before.x - 100, before.y - 50}));
  EXPECT_FALSE(view_.panning());
  EXPECT_EQ(view_.cursor(), CursorDrag);

  // A reopening sets mode 0 but leaves "Pan" checked: a press pans.
  open();
  EXPECT_EQ(view_.model().MouseMode, MouseNothing);
  view_.ImageMouseDown(MouseButton::Left, 2000, 19000);
  EXPECT_TRUE(view_.panning());
  EXPECT_EQ(view_.model().MouseMode, MousePan);
  // The right button does nothing.
  view_.ImageMouseUp(MouseButton::Left, 2000, 19000);
  view_.ImageMouseDown(MouseButton::Right, 2000, 19000);
  EXPECT_FALSE(view_.panning());
}

TEST_F(ResultViewTest, ListingBandIsAnOverlayRectangleInTheFrameViewOnly) {
  open();
  view_.mnChitietNLClick();
  view_.ImageMouseDown(MouseButton::Left, 300, 400);
  EXPECT_TRUE(view_.bandActive());
  EXPECT_EQ(bandOp(), nullptr); // nothing drawn at the press
  view_.ImageMouseMove(200, 500);
  const CanvasOp *band = bandOp();
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(band->str(), "rect 200,400 300,500");
  EXPECT_EQ(band->pen.colour, kBandRectangleColour);
  EXPECT_EQ(band->pen.mode, zul::PenMode::NotXor);
  EXPECT_EQ(band->pen.style, zul::PenStyle::Dot);
  EXPECT_EQ(band->brush.style, zul::BrushStyle::Clear);
  const size_t pictureOps = view_.picture().ops().size();
  view_.ImageMouseUp(MouseButton::Left, 200, 500);
  EXPECT_FALSE(view_.bandActive());
  EXPECT_EQ(bandOp(), nullptr);
  EXPECT_EQ(view_.picture().ops().size(), pictureOps); // the picture itself never holds the band

  // Outside the frame and displacement views a press leaves the mode.
  view_.btnTaiClick();
  view_.ImageMouseDown(MouseButton::Left, 300, 400);
  EXPECT_FALSE(view_.bandActive());
  EXPECT_EQ(view_.model().MouseMode, MouseNothing);
}

TEST_F(ResultViewTest, DimensionBandIsARedLineAndOneNodeTwiceIsRefused) {
  open();
  ResultModel &m = view_.model();
  m.MouseMode = MouseDimension;
  // Node 1 lies at (1250, 19500) of the paint box.
  const int x = 1250, y = 19500;
  view_.ImageMouseDown(MouseButton::Left, x + 5, y - 5);
  EXPECT_EQ(m.PickedNode1, 1);
  view_.ImageMouseMove(x + 400, y - 100);
  const CanvasOp *band = bandOp();
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(band->str(), "line 1255,19495 1650,19400");
  EXPECT_EQ(band->pen.colour, kBandLineColour);
  EXPECT_EQ(band->pen.mode, zul::PenMode::NotXor);
  boxes_.clear();
  view_.ImageMouseUp(MouseButton::Left, x - 3, y + 2);
  ASSERT_EQ(boxes_.texts(), std::vector<std::string>{kSameNodeText});
  EXPECT_EQ(boxes_.shown[0].button1, "Nhận");
  EXPECT_EQ(m.PickedNode2, 1);

  // A drag that starts away from every node picks nothing, wherever it ends.
  m.PickedNode2 = 0;
  view_.ImageMouseDown(MouseButton::Left, x + 200, y - 200);
  EXPECT_EQ(m.PickedNode1, 0);
  boxes_.clear();
  view_.ImageMouseUp(MouseButton::Left, x, y);
  EXPECT_FALSE(view_.bandActive());
  EXPECT_EQ(m.PickedNode2, 0);
  EXPECT_EQ(m.DimensionCount, 0);
  EXPECT_TRUE(boxes_.shown.empty());
}

TEST_F(ResultViewTest, HitsPickTheFirstElementAndTheLastNode) {
  open();
  const double s = view_.model().DrawScale; // 133.33
  // The beam 2-3 at y = 19500 - 3.6 s, between x = 1250 and 1250 + 6 s.
  const int beamY = static_cast<int>(std::lround(19500 - 3.6 * s));
  EXPECT_EQ(view_.ElementAt(1250 + 300, beamY + 2), 2);
  EXPECT_EQ(view_.ElementAt(1250 + 300, beamY + 5), 0);
  EXPECT_EQ(view_.ElementAt(1252, 19400), 1);
  EXPECT_EQ(view_.NodeAt(1250 + 9, 19500 - 10), 1);
  EXPECT_EQ(view_.NodeAt(1250 + 11, 19500), 0);
}

TEST_F(ResultViewTest, ViewCommandsSayWhichFileIsMissing) {
  sample_.remove(".vu2");
  sample_.remove(".cv1");
  open();
  boxes_.clear();
  view_.setChooserIndex(ChooserShear, 1); // case 2
  view_.btnLCClick();
  EXPECT_EQ(view_.model().ViewMode, ViewShearForce);
  ASSERT_EQ(boxes_.texts(), std::vector<std::string>{kNoStationFileText});
  EXPECT_EQ(boxes_.shown[0].button1, "Tiếp tục");
  boxes_.clear();
  view_.btnLDClick(); // case 1 is there
  EXPECT_TRUE(boxes_.shown.empty());
  view_.btnCVClick();
  EXPECT_EQ(boxes_.texts(), std::vector<std::string>{kNoDisplacementShapeText});

  // Without the first case's station forces the envelope view is left black.
  sample_.remove(".vu1");
  boxes_.clear();
  view_.btnBDBClick();
  EXPECT_EQ(view_.model().ViewMode, ViewEnvelope);
  EXPECT_EQ(boxes_.texts(), std::vector<std::string>{kNoEnvelopeStationFileText});
  ASSERT_EQ(view_.picture().ops().size(), 1u);
  EXPECT_EQ(view_.picture().ops()[0].kind, CanvasOp::Kind::FillBlack);
}

TEST_F(ResultViewTest, EachRedrawTakesTheSettingsFileAsItStandsThen) {
  open();
  zultest::writeAll(config_.file("DUZURE.INI"), "[Mau]\r\nMauPhanTu=65280\r\n");
  EXPECT_EQ(view_.picture().ops()[1].pen.colour, 255u); // drawn before the change
  view_.ZoomOutClick();
  EXPECT_EQ(view_.settings().ElementColour, 65280);
  EXPECT_EQ(view_.picture().ops()[1].pen.colour, 65280u);
}

TEST_F(ResultViewTest, PrintOutcomesAndWhatAPrintLeaves) {
  open();
  zul::RecordingPrinter printer;
  // A job that fails is reported by the port and never counts as printed.
  printer.refuse = zul::PrintStatus::Failed;
  boxes_.clear();
  PrintOutcome o = view_.btnPrintClick();
  EXPECT_EQ(o.Status, zul::PrintStatus::Failed);
  EXPECT_FALSE(o.Setup);
  EXPECT_FALSE(view_.lastPrint());
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].kind, zul::BoxKind::Error);
  // Cancel in the file dialog: no job, nothing said.
  printer.refuse = zul::PrintStatus::Cancelled;
  boxes_.clear();
  EXPECT_EQ(view_.btnPrintClick().Status, zul::PrintStatus::Cancelled);
  EXPECT_TRUE(boxes_.shown.empty());
  EXPECT_TRUE(printer.jobs.empty());

  // A print reads "GTBD" for the screen too and keeps its mapping.
  printer.refuse.reset();
  zultest::writeAll(config_.file("DUZURE.INI"), "[Cau hinh]\r\nGTBD=0\r\n");
  view_.model().ShowDiagramValues = true;
  o = view_.btnPrintClick();
  EXPECT_EQ(o.Status, zul::PrintStatus::Printed);
  ASSERT_TRUE(view_.lastPrint());
  EXPECT_EQ(view_.lastPrint()->Orientation, zul::PageOrientation::Landscape);
  EXPECT_EQ(view_.lastPrint()->MaxNodeX, 6);
  EXPECT_EQ(view_.lastPrint()->MaxNodeY, 3.6);
  EXPECT_FALSE(view_.model().ShowDiagramValues);
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(printer.jobs[0].events, (std::vector<std::string>{"begin 3508 2480 landscape", "end"}));
  EXPECT_EQ(printer.jobs[0].baseName, sample_.dir.file("khung"));
}

// A displacement file that is there but cannot be read to its end: the view
// command says so once; the redraws of zoom and pan put it in the status and
// open no box; the print and the oscillation's start, each a command of its
// own, say it once each. The oscillation swings with what the file kept.
TEST_F(ResultViewTest, AnUnreadableDisplacementFileIsSaidOnceByEachCommandAndNeverByARedraw) {
  open();
  sample_.write(".cv1", "1 0 0 0\r\n2 x 0 0\r\n");
  boxes_.clear();
  view_.btnCVClick();
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].kind, zul::BoxKind::Error);
  EXPECT_NE(boxes_.shown[0].text.find("dòng 2"), std::string::npos) << boxes_.shown[0].text;
  EXPECT_EQ(view_.statusText(), boxes_.shown[0].text);
  const std::string said = boxes_.shown[0].text;

  view_.ZoomOutClick();
  view_.ZoomInClick();
  view_.mnPanClick();
  view_.ImageMouseDown(MouseButton::Left, 1500, 19000);
  view_.ImageMouseMove(1520, 19010);
  view_.ImageMouseUp(MouseButton::Left, 1520, 19010);
  EXPECT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(view_.statusText(), said);

  zul::RecordingPrinter printer;
  view_.btnPrintClick();
  ASSERT_EQ(boxes_.shown.size(), 2u);
  EXPECT_EQ(boxes_.shown[1].text, said);

  EXPECT_TRUE(view_.FillAnimation(view_.DisplacementShapeFile()));
  ASSERT_EQ(boxes_.shown.size(), 3u);
  EXPECT_EQ(boxes_.shown[2].kind, zul::BoxKind::Error);
  EXPECT_EQ(boxes_.shown[2].text, said);
}

namespace {

// Every text of the view's last redraw with its place, font, turn and
// alignment.
std::vector<std::string> textsOf(const ResultView &view) {
  std::vector<std::string> out;
  for (const CanvasOp &op : view.picture().ops()) {
    if (op.kind != CanvasOp::Kind::Text) continue;
    const zul::Font &f = op.font;
    out.push_back(op.str() + " font=" + f.name + "," + std::to_string(f.size) + (f.bold ? ",b" : ",-") +
                  (f.italic ? ",i," : ",-,") + std::to_string(f.colour) + "," +
                  std::to_string(f.escapement) + " align=" +
                  std::to_string(static_cast<int>(op.textAlign.h)) + "," +
                  std::to_string(static_cast<int>(op.textAlign.v)));
  }
  return out;
}

// The sample opened on a view of 1000 x 700 with a settings folder of its own.
struct OpenedSample {
  posttest::SampleCopy sample;
  zultest::TempDir config;
  FixedViewHost host{1000, 700};
  ResultView view{host, config.file("DUZURE.INI")};
  OpenedSample() {
    auto m = ReadResultSet(sample.zul, ViewerSettings{});
    if (m) view.model() = std::move(*m);
    view.ShowOpened();
  }
};

// A dimension from node 1 (0, 0) to node 3 (6, 3.6), rising to the right,
// measured with the mouse.
void slantedDimension(ResultView &v) {
  v.btnDIMClick();
  const double s = v.model().DrawScale;
  v.ImageMouseDown(MouseButton::Left, 1250, 19500);
  v.ImageMouseUp(MouseButton::Left, static_cast<int>(std::lround(1250 + 6 * s)),
                 static_cast<int>(std::lround(19500 - 3.6 * s)));
}

} // namespace

// A painter writes in the font and alignment it chose, whatever the view
// drawn before left on the canvas: a slanted dimension (".VnTime" 10 italic,
// turned along the measured line, anchored at the top) or the design checks
// (".VnTime" 8, turned along the columns). The next redraw of a view writes exactly what it writes after the
// opening; with the dimension kept, the texts drawn after it are those of a
// view without it.
TEST(ResultViewFonts, ARedrawWritesInItsOwnFontsWhateverTheViewBeforeLeft) {
  zul::ScriptedBoxes boxes;
  struct Case {
    const char *what;
    void (*before)(ResultView &);
    void (ResultView::*then)();
  };
  const Case cases[] = {
      {"slanted dimension cleared, then the frame",
       [](ResultView &v) {
         slantedDimension(v);
         v.btnXoaDimClick();
       },
       &ResultView::btnKhungClick},
      {"design checks, then the frame", [](ResultView &v) { v.btnKTDClick(); },
       &ResultView::btnKhungClick},
      {"design checks, then the loads", [](ResultView &v) { v.btnKTDClick(); },
       &ResultView::btnTaiClick},
      {"slanted dimension kept, then the loads", slantedDimension, &ResultView::btnTaiClick},
      // The steel areas stand where they stand without a dimension, whose
      // text is anchored at its top.
      {"slanted dimension kept, then the steel areas", slantedDimension, &ResultView::btnCHTClick},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    OpenedSample fresh;
    (fresh.view.*c.then)();
    const std::vector<std::string> expected = textsOf(fresh.view);
    ASSERT_FALSE(expected.empty());

    OpenedSample used;
    c.before(used.view);
    (used.view.*c.then)();
    std::vector<std::string> got = textsOf(used.view);
    // The kept dimension's own text, turned along the line it measures.
    if (used.view.model().DimensionCount > 0) {
      const auto dimension = std::find_if(got.begin(), got.end(), [](const std::string &t) {
        return t.find(" 7.00 font=.VnTime,10,-,i,16777215,310") != std::string::npos;
      });
      ASSERT_NE(dimension, got.end());
      got.erase(dimension);
    }
    EXPECT_EQ(got, expected);
  }
}
