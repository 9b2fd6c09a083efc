// The listings of a dragged window on the sample: which elements and nodes
// the band takes, the rows and heads as worked by hand from the sample's
// result files, the case chooser driven with keys and clicks offscreen, the
// two listing windows' keys, and their printed pages.
//
// The sample at view scale 20 (x = 20 X + 1250, y = 19500 - 20 Y): node 1
// (1250,19500), node 2 (1250,19428), node 3 (1370,19428), node 4
// (1370,19500); element 1 from node 1 to 2, element 2 from 2 to 3 (the beam),
// element 3 from 4 to 3.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>

#include <functional>
#include <optional>

#include "../post/post_fixture.h"
#include "platform/print_port.h"
#include "platform/qt_layer.h"
#include "platform/shown_numbers.h"
#include "post/listing_windows.h"
#include "post/listings.h"
#include "post/open_result_set.h"
#include "post/result_view.h"
#include "post/settings.h"

using namespace zulpost;
using zul::Point;

namespace {

void key(QWidget *target, int k) {
  QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
}

// What the listing of one release showed.
struct Shown {
  std::vector<std::string> dialogs; // object names, in order
  std::string caption;
  std::vector<std::string> screen, print;
};

class ListingTest : public ::testing::Test {
protected:
  void SetUp() override {
    auto opened = ReadResultSet(sample_.zul, LoadViewerSettings(settings()));
    ASSERT_TRUE(opened);
    view_.model() = std::move(*opened);
    view_.ShowOpened();
    view_.model().DrawScale = 20;
    boxes_.clear();
  }
  void TearDown() override { zul::setModalHook(nullptr); }
  std::string settings() const { return config_.file("DUZURE.INI"); }

  // Drags the band from a to b in listing mode; the chooser is answered by
  // `choose`, a listing window by `onListing` (after it has been recorded),
  // which closes it with its "&Thoát" when it does not itself.
  Shown drag(Point a, Point b, std::function<std::optional<int>(TfmChonPATT &)> choose,
             std::function<void(ListingForm &)> onListing = nullptr) {
    Shown shown;
    zul::setModalHook([&](QDialog &d) -> std::optional<int> {
      shown.dialogs.push_back(zul::u8(d.objectName()));
      if (auto *chooser = qobject_cast<TfmChonPATT *>(&d)) return choose(*chooser);
      auto *form = qobject_cast<ListingForm *>(&d);
      if (!form) return QDialog::Rejected;
      shown.caption = zul::u8(form->windowTitle());
      for (int i = 0; i < form->lbResult->count(); ++i)
        shown.screen.push_back(zul::u8(form->lbResult->item(i)->text()));
      shown.print = form->PrintLines();
      if (onListing) onListing(*form);
      return QDialog::Accepted;
    });
    view_.mnChitietNLClick();
    view_.ImageMouseDown(MouseButton::Left, a.x, a.y);
    view_.ImageMouseMove(b.x, b.y);
    view_.ImageMouseUp(MouseButton::Left, b.x, b.y);
    zul::setModalHook(nullptr);
    return shown;
  }

  posttest::SampleCopy sample_;
  zultest::TempDir config_;
  zul::ScriptedBoxes boxes_;
  FixedViewHost host_{1000, 700};
  ResultView view_{host_, settings()};
};

// The chooser shown offscreen: Enter after clicking item `item` (0: no click).
std::optional<int> clickAndEnter(TfmChonPATT &chooser, int item) {
  chooser.show();
  QApplication::processEvents();
  EXPECT_FALSE(chooser.SpeedButton1->isEnabled()); // "&Chọn" starts disabled
  if (item > 0) {
    QWidget *viewport = chooser.lbTT->viewport();
    const QPoint at = chooser.lbTT->visualItemRect(chooser.lbTT->item(item - 1)).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QApplication::sendEvent(viewport, &release);
    EXPECT_TRUE(chooser.SpeedButton1->isEnabled());
  }
  chooser.lbTT->setFocus();
  key(chooser.lbTT, Qt::Key_Return);
  return chooser.result();
}

const std::string kForceHead1 = "                    Nội lực điểm đầu                   Nội lực điểm cuối";
const std::string kForceHead2 = "Phần tử        N           Q           M           N           Q           M";
const std::string kDisplacementHead = "    Nút      Dx(m)      Dy(m)  Góc TETA(radial)";

} // namespace

TEST_F(ListingTest, BandTakesElementsWithBothEndsInsideAndNodesOnItsEdges) {
  const ResultModel &m = view_.model();
  struct Case {
    Point a, b;
    std::vector<int> elements, nodes;
  };
  const Case cases[] = {
      {{1240, 19420}, {1380, 19440}, {2}, {2, 3}},             // around the beam only
      {{1380, 19440}, {1240, 19420}, {2}, {2, 3}},             // the corners in the other order
      {{1250, 19428}, {1370, 19428}, {2}, {2, 3}},             // a band of no height through both ends
      {{1251, 19420}, {1380, 19440}, {}, {3}},                 // node 2 one pixel outside
      {{1240, 19420}, {1260, 19510}, {1}, {1, 2}},             // the left column
      {{1240, 19420}, {1380, 19500}, {1, 2, 3}, {1, 2, 3, 4}}, // the bottom edge through the feet
      {{1240, 19420}, {1380, 19499}, {2}, {2, 3}},             // one pixel short of the feet
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.a.x) + "," + std::to_string(c.a.y) + " " + std::to_string(c.b.x) + "," +
                 std::to_string(c.b.y));
    EXPECT_EQ(ElementsInBand(m, c.a, c.b), c.elements);
    EXPECT_EQ(NodesInBand(m, c.a, c.b), c.nodes);
  }
}

TEST_F(ListingTest, RowsAndHeadsAsWorkedFromTheSampleFiles) {
  ResultModel &m = view_.model();
  // khung.nl1, element 2: 1.305 -7.500 -3.135 -1.305 -7.500 3.135.
  Listing forces = EndForceListing(m, {2}, 1);
  EXPECT_EQ(forces.Caption, "Chi tiết nội lực phần tử - Phương án tải trọng 1");
  EXPECT_EQ(forces.PageHeader, "          Chi tiết nội lục phần tử - Phương án tải trọng 1");
  EXPECT_EQ(forces.ScreenRows,
            std::vector<std::string>{"\t  2\t\t   1.305\t\t  -7.500\t\t  -3.135\t\t  -1.305\t\t  -7.500\t\t   3.135"});
  EXPECT_EQ(forces.PrintLines, (std::vector<std::string>{
                                   kForceHead1, kForceHead2, "",
                                   "     2       1.305      -7.500      -3.135      -1.305      -7.500       3.135"}));

  // khung.cv3: 0.001368 0.000005 0.000112 (node 2), 0.001360 -0.000005 0.000111 (node 3).
  Listing shifts = DisplacementListing(m, {2, 3}, 3);
  EXPECT_EQ(shifts.Caption, "Chi tiết chuyển vị nút - Phương án tải trọng 3");
  EXPECT_EQ(shifts.PageHeader, "          Chi tiết chuyển vị nút - Phương án tải trọng 3");
  EXPECT_EQ(shifts.ScreenRows, (std::vector<std::string>{"\t  2\t\t 0.00137\t\t 0.00001\t\t 0.00011",
                                                         "\t  3\t\t 0.00136\t\t-0.00001\t\t 0.00011"}));
  EXPECT_EQ(shifts.PrintLines,
            (std::vector<std::string>{kDisplacementHead, "", "     2     0.00137     0.00001     0.00011",
                                      "     3     0.00136    -0.00001     0.00011"}));

  // The rows carry the numbers written in the project, and the user's decimal
  // separator; khung.nl2, element 3: 3.600 -0.626 -0.750 -3.600 0.626 -1.505.
  m.ElementTable[3].Number = 1003;
  zul::setShownNumbers(zul::ShownNumbers(",", "."));
  forces = EndForceListing(m, {3}, 2);
  zul::setShownNumbers(zul::ShownNumbers());
  EXPECT_EQ(forces.ScreenRows.at(0), "\t1003\t\t   3,600\t\t  -0,626\t\t  -0,750\t\t  -3,600\t\t   0,626\t\t  -1,505");
  EXPECT_EQ(forces.PrintLines.at(3), "  1003       3,600      -0,626      -0,750      -3,600       0,626      -1,505");
}

TEST_F(ListingTest, CaseChooserEscEnterAndSecondItem) {
  view_.btnKhungClick();
  const Point a{1240, 19420}, b{1380, 19440}; // around the beam
  const size_t windowsBefore = QApplication::topLevelWidgets().size();

  // The chooser's items, and Esc: nothing listed.
  Shown esc = drag(a, b, [](TfmChonPATT &c) -> std::optional<int> {
    EXPECT_EQ(c.windowTitle(), zul::qs("Chọn phương án"));
    EXPECT_EQ(c.lbTT->count(), 4);
    EXPECT_EQ(c.lbTT->item(3)->text(), zul::qs("Phương án tải trọng 4"));
    c.show();
    key(c.lbTT, Qt::Key_Escape);
    return c.result();
  });
  EXPECT_EQ(esc.dialogs, std::vector<std::string>{"fmChonPATT"});

  // Enter with no item chosen: nothing listed.
  Shown none = drag(a, b, [](TfmChonPATT &c) { return clickAndEnter(c, 0); });
  EXPECT_EQ(none.dialogs, std::vector<std::string>{"fmChonPATT"});

  // Item 2 clicked, then Enter: the end forces of case 2 (khung.nl2, element 2).
  Shown second = drag(a, b, [](TfmChonPATT &c) { return clickAndEnter(c, 2); });
  EXPECT_EQ(second.dialogs, (std::vector<std::string>{"fmChonPATT", "fmNLT"}));
  EXPECT_EQ(second.caption, "Chi tiết nội lực phần tử - Phương án tải trọng 2");
  EXPECT_EQ(second.screen,
            std::vector<std::string>{"\t  2\t\t   0.626\t\t  -3.600\t\t  -1.505\t\t  -0.626\t\t  -3.600\t\t   1.505"});
  EXPECT_EQ(second.print.back(), "     2       0.626      -3.600      -1.505      -0.626      -3.600       1.505");

  // The keys alone: the first Down chooses the first item (khung.nl1, element 2).
  Shown down = drag(a, b, [](TfmChonPATT &c) -> std::optional<int> {
    c.show();
    c.lbTT->setFocus();
    QApplication::processEvents();
    key(c.lbTT, Qt::Key_Down);
    EXPECT_TRUE(c.SpeedButton1->isEnabled());
    key(c.lbTT, Qt::Key_Return);
    return c.result();
  });
  EXPECT_EQ(down.caption, "Chi tiết nội lực phần tử - Phương án tải trọng 1");
  EXPECT_EQ(down.screen,
            std::vector<std::string>{"\t  2\t\t   1.305\t\t  -7.500\t\t  -3.135\t\t  -1.305\t\t  -7.500\t\t   3.135"});

  // "&Không" declines too; a band that holds no whole element asks nothing.
  Shown no = drag(a, b, [](TfmChonPATT &c) {
    c.SpeedButton2->click();
    return std::optional<int>(c.result());
  });
  EXPECT_EQ(no.dialogs, std::vector<std::string>{"fmChonPATT"});
  Shown outside = drag({1251, 19420}, b, [](TfmChonPATT &) { return std::optional<int>(QDialog::Accepted); });
  EXPECT_TRUE(outside.dialogs.empty());

  // Every path freed its windows, said nothing, and the mode stays for the next drag.
  EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore);
  EXPECT_TRUE(boxes_.shown.empty());
  EXPECT_EQ(view_.model().MouseMode, MouseWindowListing);
  EXPECT_FALSE(view_.bandActive());
}

TEST_F(ListingTest, DisplacementListingTakesTheCaseShown) {
  view_.setChooserIndex(ChooserDisplacement, 2);
  view_.btnCVClick();
  boxes_.clear();
  Shown s = drag({1240, 19420}, {1380, 19440}, [](TfmChonPATT &) { return std::optional<int>(); });
  EXPECT_EQ(s.dialogs, std::vector<std::string>{"fmNLN"}); // no chooser
  EXPECT_EQ(s.caption, "Chi tiết chuyển vị nút - Phương án tải trọng 3");
  EXPECT_EQ(s.screen.size(), 2u);
  EXPECT_EQ(s.print.size(), 4u);

  // No node inside: nothing shown. Another view: the press ends the mode.
  EXPECT_TRUE(drag({0, 0}, {10, 10}, nullptr).dialogs.empty());
  view_.btnTaiClick();
  EXPECT_TRUE(drag({1240, 19420}, {1380, 19440}, nullptr).dialogs.empty());
  EXPECT_EQ(view_.model().MouseMode, MouseNothing);
  EXPECT_TRUE(boxes_.shown.empty());
}

TEST(ListingWindows, EnterClosesTheDisplacementListingOnly) {
  Listing l;
  l.Caption = "x";
  l.ScreenRows = {"\t  1\t\t 0.00000"};
  l.PrintLines = {"a"};
  TfmNLN nln;
  nln.Load(l);
  nln.show();
  nln.lbResult->setFocus();
  key(nln.lbResult, Qt::Key_Return);
  EXPECT_FALSE(nln.isVisible());
  EXPECT_EQ(nln.result(), QDialog::Accepted);

  TfmNLT nlt;
  nlt.Load(l);
  nlt.show();
  nlt.lbResult->setFocus();
  key(nlt.lbResult, Qt::Key_Return);
  EXPECT_TRUE(nlt.isVisible());
  nlt.SpeedButton2->click(); // "&Thoát"
  EXPECT_FALSE(nlt.isVisible());

  // Clicking "&In" leaves the keys with the window: Enter still closes it.
  {
    zul::RecordingPrinter printer;
    TfmNLN printed;
    printed.Load(l);
    printed.show();
    printed.lbResult->setFocus();
    // Pressed through the window, as the mouse does, so that a button that
    // takes the focus on a click gets it.
    QWindow *window = printed.windowHandle();
    ASSERT_NE(window, nullptr);
    const QPointF at = printed.SpeedButton2->mapTo(&printed, printed.SpeedButton2->rect().center());
    QMouseEvent press(QEvent::MouseButtonPress, at, at, window->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, window->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(window, &press);
    QApplication::sendEvent(window, &release);
    ASSERT_EQ(printer.jobs.size(), 1u);
    ASSERT_NE(printed.focusWidget(), nullptr);
    key(printed.focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(printed.isVisible());
  }

  // The window's own texts.
  EXPECT_EQ(nlt.windowTitle(), zul::qs("x"));
  EXPECT_EQ(nlt.SpeedButton1->text(), zul::qs("&In"));
  EXPECT_EQ(nln.SpeedButton2->text(), zul::qs("&In"));
  EXPECT_EQ(TfmNLN().windowTitle(), zul::qs("Chi tiết chuyển vị nút"));
  EXPECT_EQ(TfmNLT().windowTitle(), zul::qs("Chi tiết nội lực phần tử"));
  EXPECT_EQ(nlt.mmKQ->font().family(), QStringLiteral("Liberation Mono"));
  EXPECT_EQ(nlt.lbResult->font().family(), QStringLiteral("Liberation Mono"));
}

// Printed pages in page units (300 a inch): left margins 1.5 cm -> 177 and
// 2.7 cm -> 319, right 1 cm -> 2480 - 118 = 2362; the header centred at
// 2480 / 2 = 1240, 0.6 cm -> 71 from the top; the rows from 118 down, 40 apart
// (8 pt x 1.2); "Trang 1" right-aligned at 2362, 0.5 cm -> 59 above the foot.
TEST_F(ListingTest, ListingsPrintTheirPrintBoxWithTheirMarginsAndHeader) {
  zul::RecordingPrinter printer;
  view_.btnKhungClick();
  int pages = -1;
  drag(
      {1240, 19420}, {1380, 19440}, [](TfmChonPATT &c) { return clickAndEnter(c, 1); },
      [&](ListingForm &f) { pages = static_cast<TfmNLT &>(f).SpeedButton1Click(); });
  ASSERT_EQ(pages, 1);
  ASSERT_EQ(printer.jobs.size(), 1u);
  const zul::RecordedPrintJob &job = printer.jobs[0];
  EXPECT_EQ(job.orientation, zul::PageOrientation::Portrait);
  EXPECT_EQ(job.baseName, view_.model().BaseName);
  std::vector<std::string> texts;
  for (const zul::CanvasOp &op : job.pageOps(0)) texts.push_back(op.str());
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "text 1240,71           Chi tiết nội lục phần tử - Phương án tải trọng 1",
                       "text 177,118 " + kForceHead1, "text 177,158 " + kForceHead2,
                       "text 177,238      2       1.305      -7.500      -3.135      -1.305      -7.500       3.135",
                       "text 2362,3449 Trang 1"}));
  EXPECT_EQ(job.pageOps(0)[0].font, (zul::Font{".VnArialH", 14, true}));

  view_.setChooserIndex(ChooserDisplacement, 0);
  view_.btnCVClick();
  drag({1240, 19420}, {1380, 19440}, nullptr,
       [&](ListingForm &f) { pages = static_cast<TfmNLN &>(f).SpeedButton2Click(); });
  ASSERT_EQ(printer.jobs.size(), 2u);
  EXPECT_EQ(printer.jobs[1].pageOps(0)[1].str(), "text 319,118 " + kDisplacementHead);
  EXPECT_EQ(printer.jobs[1].pageOps(0)[0].text, "          Chi tiết chuyển vị nút - Phương án tải trọng 1");

  // A printer that fails: reported, nothing printed, and the window still closes.
  boxes_.clear();
  printer.refuse = zul::PrintStatus::Failed;
  Shown failed = drag({1240, 19420}, {1380, 19440}, nullptr,
                      [&](ListingForm &f) { pages = static_cast<TfmNLN &>(f).SpeedButton2Click(); });
  EXPECT_EQ(pages, 0);
  EXPECT_EQ(failed.dialogs, std::vector<std::string>{"fmNLN"});
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].kind, zul::BoxKind::Error);
}
