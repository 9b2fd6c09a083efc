#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>

#include <memory>

#include "common/test_util.h"
#include "model/model_store.h"
#include "model/data_file_writer.h"
#include "platform/canvas_record.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/qt_layer.h"
#include "platform/surface_view.h"
#include "pre/dialogs/add_element_dialog.h"
#include "pre/dialogs/measure_dialog.h"
#include "pre/dialogs/grid_dialog.h"
#include "pre/dialogs/selection_dialogs.h"
#include "pre/editor_binding.h"
#include "pre/main_window.h"
#include "pre/startup.h"
#include "window_fixture.h"

using namespace zulpre;

namespace {

// The add command's dialog left by "&Đồ hoạ": adding goes on with the mouse.
std::optional<int> addByMouse(QDialog &d) {
  auto *add = qobject_cast<TFrmThemPT *>(&d);
  if (!add) return std::nullopt;
  add->BitBtn3->click();
  return d.result();
}

struct BindingTest : zultest::MainWindowFixture {
  void SetUp() override {
    MainWindowFixture::SetUp();
    window->ZoomAll();
  }
};

} // namespace

TEST_F(BindingTest, DrawAFrameOnTheGridWithTheMouse) {
  // The grid command: 2 columns and 2 rows of 3.
  zul::setModalHook([](QDialog &d) -> std::optional<int> {
    if (auto added = addByMouse(d)) return added;
    auto *grid = qobject_cast<TFrmNhapLD *>(&d);
    if (!grid) return std::nullopt;
    for (auto *side : {&grid->columns, &grid->rows}) {
      side->name->setText("1");
      side->count->setText("2");
      side->distance->setText("6");
      side->add->click();
    }
    d.findChild<QPushButton *>("BitBtn1")->click();
    return d.result();
  });
  trigger("TaoHeluoiClick");
  ASSERT_EQ(model->GridColumnCount, 2);
  EXPECT_EQ(model->GridPoints[1][2].X, 6.0);
  // Adding by the toolbar button: two elements.
  trigger("ToolbarButton974");
  EXPECT_EQ(model->EditOperation, 1);
  press(at(0, 0));
  emit window->SB->mouseMoved(at(0, 3), {}, {});
  EXPECT_EQ(window->Panel2->text(), "0.00 : 3.00");
  EXPECT_FALSE(binding->overlay().empty());
  // A repaint by the main window (here the zoom button) wipes what the
  // editor drew: the end square would stay at its old place.
  trigger("ZoomIn");
  EXPECT_TRUE(binding->overlay().empty());
  press(at(0, 3));
  press(at(0, 3));
  press(at(3, 3));
  EXPECT_EQ(model->ModelElementCount, 2);
  EXPECT_EQ(model->ModelNodeCount, 3);
  EXPECT_TRUE(binding->overlay().empty());
  // The right button with no first end runs the add command again.
  press(at(6, 6), Qt::RightButton);
  EXPECT_EQ(model->EditOperation, 1);
  // Renumbering by the menu.
  trigger("ThanhClick");
  EXPECT_EQ(model->ModelElements[2].Number, 2);
  EXPECT_EQ(model->ModelElements[1].Number, 1);
  // Deleting: the second element by a click on it, chosen one at a time.
  zul::setModalHook([](QDialog &d) -> std::optional<int> {
    auto *choice = qobject_cast<TFrmChonPt *>(&d);
    if (!choice) return std::nullopt;
    choice->setItem(1); // "Phần tử"
    choice->BitBtn1Click();
    return d.result();
  });
  trigger("XoaPTThanhClick");
  EXPECT_EQ(model->EditOperation, 2);
  EXPECT_EQ(model->ElementPickMode, 3);
  press(at(1.5, 3));
  EXPECT_EQ(model->ModelElementCount, 1);
  EXPECT_EQ(model->ModelNodeCount, 2);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(BindingTest, MeasureAndZoomWindow) {
  zul::setModalHook([](QDialog &d) -> std::optional<int> {
    if (!qobject_cast<TFrmDim *>(&d)) return std::nullopt;
    return QDialog::Accepted;
  });
  trigger("Dim");
  EXPECT_EQ(model->EditOperation, 35);
  trigger("ZoomWin");
  EXPECT_EQ(model->EditOperation, 21);
  const double zoom = model->ViewZoom;
  press({2000, 8000});
  press({2064, 8048});
  EXPECT_DOUBLE_EQ(model->ViewZoom, zoom * 10);
  EXPECT_EQ(model->EditOperation, 0);
  EXPECT_FALSE(window->action("ZoomWin")->isEnabled());
}

TEST_F(BindingTest, RealMouseEventsOnTheViewReachTheEditor) {
  window->resize(1000, 700);
  window->show();
  zul::setModalHook(addByMouse);
  trigger("ToolbarButton974");
  QWidget *viewport = window->SB->viewport();
  // The grid point at the origin, shown where the view shows it.
  window->SB->scrollTo(at(0, 0).x() - 100, at(0, 0).y() - 100);
  const QPoint origin = at(0, 0) - window->SB->scrollPosition();
  ASSERT_TRUE(viewport->rect().contains(origin));
  auto send = [&](QEvent::Type type, QPoint p) {
    QMouseEvent e(type, QPointF(p), viewport->mapToGlobal(QPointF(p)), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {});
    QCoreApplication::sendEvent(viewport, &e);
  };
  send(QEvent::MouseButtonPress, origin);
  send(QEvent::MouseButtonRelease, origin);
  EXPECT_EQ(model->AddElementStep, 1);
  EXPECT_EQ(model->ModelNodeCount, 1);
}

// An element whose first end was picked is counted, but it is no element
// yet: the picture and the file are as before the click, and a view command
// that arms its own operation drops it (a click of that operation would
// otherwise leave it in the table with one end).
TEST_F(BindingTest, AHalfAddedElementIsNeverDrawnSavedOrLeftBehind) {
  for (const auto &[x, y] : std::vector<std::pair<double, double>>{{0, 0}, {0, 1}, {4, 3}})
    Bien::NewNode(*model, x, y);
  const int e = Bien::NewElement(*model);
  model->ModelElements[e].End1.Number = 1;
  model->ModelElements[e].End2.Number = 2;
  Bien::AddLoadCase(*model, "TT");
  Bien::AddMemberLoad(*model, e, 1, Bien::TaiThanh{"PHANBO", "TT", {}});
  model->ModelElements[e].MemberLoads[1].Loads[1].Values[3] = 2;
  model->CurrentCase = 1;
  window->ZoomAll();
  NhapSL::DisplaySwitches &on = window->picture().Switches;
  on.ElementNumbers = on.Releases = on.Sections = on.LocalAxes = on.NodeNumbers = true;
  auto picture = [this] {
    zul::RecordingCanvas c;
    window->picture().ReDraw(c);
    return c.figures();
  };
  const auto before = picture();
  const std::string file = Bien::DataFileText(*model);
  zul::setModalHook(addByMouse);
  trigger("ToolbarButton974");
  press(at(4, 3));
  ASSERT_EQ(model->AddElementStep, 1);
  EXPECT_EQ(model->ModelElementCount, 2); // counted
  EXPECT_EQ(picture(), before);
  EXPECT_EQ(Bien::DataFileText(*model), file);
  EXPECT_EQ(Bien::SectionCountText(*model), "1 3\r\n");

  const struct {
    const char *command;
    std::vector<QPoint> clicks;
  } views[] = {{"ZoomWin", {at(-1, -1), at(5, 4)}},
               {"ZoomPan", {at(1, 1)}},
               {"ZoomIn1", {at(1, 1)}},
               {"ZoomOut1", {at(1, 1)}}};
  for (const auto &v : views) {
    trigger("ToolbarButton974");
    press(at(4, 3));
    ASSERT_EQ(model->ModelElementCount, 2) << v.command;
    trigger(v.command);
    for (const QPoint &p : v.clicks) press(p);
    EXPECT_EQ(model->ModelElementCount, 1) << v.command;
    EXPECT_EQ(model->LastElementNumber, 1) << v.command;
    EXPECT_EQ(model->AddElementStep, 0) << v.command;
    EXPECT_EQ(Bien::DataFileText(*model), file) << v.command;
    window->ZoomAll();
  }
  EXPECT_TRUE(boxes.shown.empty());
}

// The coordinate panel shows the mouse position whole, for the largest
// coordinates of a project in metres, centimetres and millimetres, signs
// included, and wherever the mouse is on the screen after the fit: the screen
// shows more than the drawing limits (a frame taller than wide is fitted by
// its height, so x goes far beyond its width, and the toolbars' height puts
// the top of the screen above the limits), where four digits of a
// centimetre project take more room than a sign and three.
TEST_F(BindingTest, TheCoordinatePanelShowsTheWholePosition) {
  const struct {
    const char *units;
    double x1, y1, x2, y2; // the two nodes
    double mx, my;         // the mouse, on one of them
    const char *shown;
  } cases[] = {{"T,M", 0, 0, 6, 3.6, 6, 3.6, "6.00 : 3.60"},
               {"T,CM", 0, 0, 600, 360, 600, 360, "600.00 : 360.00"},
               {"T,CM", 0, 0, 600, 990, 0, 0, "0.00 : 0.00"},
               {"T,M", 0, 0, 6, 9.9, 0, 0, "0.00 : 0.00"},
               {"T,CM", -990, -990, 990, 990, 0, 0, "0.00 : 0.00"},
               {"KN,MM", 0, 0, 6000, 3600, 6000, 3600, "6000.00 : 3600.00"},
               {"T,CM", -250, -120, 350, 240, -250, -120, "-250.00 : -120.00"}};
  // Shown, so that the toolbars take their height from the fit.
  window->show();
  // What the panel's text needs: a label like it, of no fixed width.
  auto shownWhole = [this] {
    QLabel probe(window->Panel2->text());
    probe.setFrameStyle(window->Panel2->frameStyle());
    probe.setFont(window->Panel2->font());
    return probe.sizeHint().width() <= window->Panel2->width();
  };
  for (const auto &c : cases) {
    auto number = [](double v) { return zul::formatGeneral(v); };
    const std::string path = dir.file("k.zul");
    zultest::writeAll(path, std::string("HE THONG\r\nDONVI=") + c.units + " \r\nNUT\r\n1 " + number(c.x1) +
                                " " + number(c.y1) + "\r\n2 " + number(c.x2) + " " + number(c.y2) +
                                "\r\nPHAN TU\r\n1 1 2\r\nKET THUC\r\n");
    model->DataFileName = path;
    window->LoadProject();
    emit window->SB->mouseMoved(at(c.mx, c.my), {}, {});
    EXPECT_EQ(window->Panel2->text(), c.shown) << c.units;
    EXPECT_TRUE(shownWhole()) << c.shown;
    // The screen's corners at the home position, where the view shows the
    // paint box from pixel (1000, 9000) on.
    const NhapSL::ScreenMetrics &screen = window->picture().Screen;
    const int left = -NhapSL::kPaintBoxLeft, top = -NhapSL::kPaintBoxTop;
    for (const QPoint corner : {QPoint(left, top), QPoint(left + screen.Width - 1, top),
                                QPoint(left, top + screen.Height - 1),
                                QPoint(left + screen.Width - 1, top + screen.Height - 1)}) {
      emit window->SB->mouseMoved(corner, {}, {});
      EXPECT_TRUE(shownWhole()) << c.units << " " << zul::u8(window->Panel2->text());
    }
  }
  EXPECT_TRUE(boxes.shown.empty()) << boxes.texts().front();
}
