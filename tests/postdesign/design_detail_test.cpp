// The design detail: a click in detail mode on the design-check view opens
// TfrmQueryKT filled from the design-check table; its "&In" prints the
// design sheet; Enter and "&Thoát" close it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <functional>
#include <map>

#include "design_fixture.h"
#include "platform/canvas_record.h"
#include "platform/messages.h"
#include "platform/print_port.h"
#include "platform/qt_layer.h"
#include "platform/shown_numbers.h"
#include "post/detail/design_detail.h"
#include "post/open_result_set.h"
#include "post/result_view.h"
#include "post/settings.h"

using namespace zulpost;

namespace {

// Nodes 1 (0,0), 2 (0,3), 3 (4,3) and 4 (4,0); element 7 joins 1-2, element 3 joins 2-3 and
// element 5 joins 4-3. That makes slot 1 a column 3 long, slot 2 a beam 4 long and slot 3 a member
// 3 long, which are the lengths the lbL labels expect.
std::string threeLineProject() {
  return designtest::project({"1 0 0", "2 0 3", "3 4 3", "4 4 0"}, {"7 1 2", "3 2 3", "5 4 3"},
                             "1,4");
}

// One design-area line per slot: element number, kind (0, 1, 2), then six values. In the truss
// line the last field drives GT3: 1 gives "Đạt" here, and 0 gives "Không đạt" in the failed-check
// test.
const char *const kThreeLines =
    "7 0 1.5 2 3.25 4 5 6.5\r\n3 1 10 20 30 40 50 60\r\n5 2 -1.2 -0.8 1 2.5 1.9 1\r\n";

// What a shown form held.
struct Shown {
  // Only className and result are filled for a dialog that is not a TfrmQueryKT; the other fields
  // stay empty.
  std::string className, caption, title, panel;
  // A label that form->label cannot find is absent from the map, so the full-map comparison below
  // fails on a missing label.
  std::map<std::string, std::string> labels; // the form's labels as shown, by name
  int result = -1;
};

// Opens the project on a view of 1000 x 700, presses btnKTD, arms the detail
// mode and clicks the middle of element `index`; the form that opens is
// read and answered by `answer` (a click on one of its buttons, a key).
// The boxes of the opening (the sample's missing result files) are cleared.
std::vector<Shown> clickDetail(zul::ScriptedBoxes &boxes, const std::string &zul, int index,
                               const std::function<void(TfrmQueryKT &)> &answer,
                               void (ResultView::*command)() = &ResultView::btnKTDClick) {
  std::vector<Shown> shown;
  // The hook answers every modal dialog the click opens and returns its result as the dialog's
  // outcome. It is removed at the end so later tests run without it.
  zul::setModalHook([&](QDialog &dialog) -> std::optional<int> {
    Shown s;
    s.className = dialog.metaObject()->className();
    if (auto *form = dynamic_cast<TfrmQueryKT *>(&dialog)) {
      s.caption = zul::u8(form->caption());
      s.title = zul::u8(form->windowTitle());
      s.panel = zul::u8(form->shownPanel());
      for (const char *name : {"lbGT", "GT1", "GT2", "GT3", "GT4", "GT5", "GT6", "lbL", "lbTenThanh",
                               "lbTenNut1", "lbTenNut2", "lbDV"})
        if (QLabel *l = form->label(name)) s.labels[name] = zul::u8(l->text());
      // The answer runs before dialog.result() is read, so the recorded result is the one left by
      // the answer's button or key.
      answer(*form);
    }
    s.result = dialog.result();
    shown.push_back(s);
    return s.result;
  });
  FixedViewHost host(1000, 700);
  // The view and the settings are both given a path that does not exist.
  ResultView view(host, "/nonexistent/DUZURE.INI");
  auto opened = ReadResultSet(zul, LoadViewerSettings("/nonexistent/DUZURE.INI"));
  // EXPECT rather than ASSERT, so that on failure the function still reaches the line that removes
  // the modal hook.
  EXPECT_TRUE(opened);
  if (opened) {
    view.model() = std::move(*opened);
    view.ShowOpened();
    // Clearing here keeps only the boxes raised by the command and the click. The missing-file
    // message checked in a later test appears after this point.
    boxes.clear();
    (view.*command)();
    // The detail mode is armed after the view command, so that the click below is taken as a
    // detail request.
    view.mnDetailClick();
    const ResultModel &m = view.model();
    // ElementTable is indexed from 1 by slot, so index 1 is element 7, not element 1.
    const KieuThanh &e = m.ElementTable[index];
    // Takes the element's midpoint in view units and turns it into a pixel: slot 1 runs from (0,0)
    // to (0,3), so the click lands at world (0,1.5) through ViewX/ViewY at the model's DrawScale.
    const int x = Pixel((ViewX(e.X1, m.DrawScale) + ViewX(e.X2, m.DrawScale)) / 2);
    const int y = Pixel((ViewY(e.Y1, m.DrawScale) + ViewY(e.Y2, m.DrawScale)) / 2);
    // A press and release at the same pixel make up the click.
    view.ImageMouseDown(MouseButton::Left, x, y);
    view.ImageMouseUp(MouseButton::Left, x, y);
  }
  zul::setModalHook(nullptr);
  return shown;
}

void closeWithOk(TfrmQueryKT &form) { form.btnOK->click(); }
void closeWithPrint(TfrmQueryKT &form) { form.btnIN->click(); }

} // namespace

TEST(DesignDetail, ColumnBeamAndTrussValuesInTheirColumnsAsWorkedByHand) {
  zul::ScriptedBoxes boxes;
  designtest::DesignProject p(threeLineProject(), kThreeLines);
  struct Case {
    int index;
    const char *title, *heading;
    std::array<const char *, 6> values; // GT1 ... GT6
    const char *length;
  } cases[] = {
      // Column 7 0 1.5 2 3.25 4 5 6.5: fields 3 and 6 at node 1 (left), 5 and 8 at node 2 (right).
      {1, "Chi tiết thiết kế phần tử: 7", "Diện tích thép cột",
       {"   1.500", "   4.000", "", "", "   3.250", "   6.500"}, "3.000"},
      // Beam 3 1 10 20 30 40 50 60: fields 3, 5, 7.
      {2, "Chi tiết thiết kế phần tử: 3", "Diện tích thép dầm",
       {"  10.000", "", "", "  30.000", "  50.000", ""}, "4.000"},
      {3, "Chi tiết kiểm tra phần tử: 5", "Giá trị ứng suất nhỏ nhất, lớn nhất và kiểm tra",
       {"-1.2", "-0.8", "Đạt", "", "2.5", "1.9"}, "3.000"},
  };
  // Each case reopens the project through clickDetail, while the box recorder is shared across all
  // cases.
  for (const Case &c : cases) {
    const std::vector<Shown> shown = clickDetail(boxes, p.zul, c.index, closeWithOk);
    ASSERT_EQ(shown.size(), 1u) << c.index;
    const Shown &s = shown.front();
    EXPECT_EQ(s.className, "TfrmQueryKT");
    // The form's caption stays empty; the heading goes to the window title.
    EXPECT_EQ(s.caption, "");
    EXPECT_EQ(s.title, c.title);
    EXPECT_EQ(s.panel, "pnCN");
    EXPECT_EQ(s.result, kDetailClosed);
    // Node labels follow the elements' node lists. Slot 1 (element 7) has nodes 1 and 2, slot 2
    // (element 3) has 2 and 3, and slot 3 (element 5) has 4 and 3, hence the conditional picks.
    const std::map<std::string, std::string> expected = {
        {"lbGT", c.heading},     {"GT1", c.values[0]}, {"GT2", c.values[1]}, {"GT3", c.values[2]},
        {"GT4", c.values[3]},    {"GT5", c.values[4]}, {"GT6", c.values[5]}, {"lbL", c.length},
        {"lbTenThanh", c.index == 1 ? "7" : c.index == 2 ? "3" : "5"},
        {"lbTenNut1", c.index == 3 ? "4" : std::to_string(c.index)},
        {"lbTenNut2", c.index == 1 ? "2" : "3"},
        {"lbDV", "T,M"},
    };
    EXPECT_EQ(s.labels, expected) << c.index;
  }
  // With the design-area file present, neither the command nor the click raises any box.
  EXPECT_TRUE(boxes.texts().empty());
}

TEST(DesignDetail, FailedCheckAndTheUsersDecimalMark) {
  zul::ScriptedBoxes boxes;
  designtest::DesignProject p(threeLineProject(),
                              "7 0 1.5 2 3.25 4 5 6.5\r\n3 1 10 20 30 40 50 60\r\n"
                              "5 2 -1.2 -0.8 1 2.5 1.9 0\r\n");
  // Comma as decimal mark. It is reset before the assertions so that an ASSERT failure cannot
  // leave it set for other tests.
  zul::setShownNumbers(zul::ShownNumbers(",", "."));
  const std::vector<Shown> truss = clickDetail(boxes, p.zul, 3, closeWithOk);
  const std::vector<Shown> column = clickDetail(boxes, p.zul, 1, closeWithOk);
  zul::setShownNumbers(zul::ShownNumbers());
  ASSERT_EQ(truss.size(), 1u);
  // Only the last field of the truss line changed, from 1 to 0, and GT3 turns to "Không đạt".
  EXPECT_EQ(truss[0].labels.at("GT3"), "Không đạt");
  EXPECT_EQ(truss[0].labels.at("GT1"), "-1,2");
  ASSERT_EQ(column.size(), 1u);
  // Column values keep their padded "%8.3f" width; only the mark changes.
  EXPECT_EQ(column[0].labels.at("GT1"), "   1,500");
  EXPECT_EQ(column[0].labels.at("lbL"), "3,000");
}

TEST(DesignDetail, EnterClosesTheFormAsThoatDoesAndOtherViewsOpenNoDesignDetail) {
  zul::ScriptedBoxes boxes;
  designtest::DesignProject p(threeLineProject(), kThreeLines);
  // The recorder shows whether closing with Enter printed anything or even asked the printer.
  zul::RecordingPrinter printer;
  const std::vector<Shown> shown = clickDetail(boxes, p.zul, 1, [](TfrmQueryKT &form) {
    // The key event goes straight to the form, as if Enter were pressed while it has focus.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&form, &enter);
  });
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].result, kDetailClosed);
  EXPECT_TRUE(printer.jobs.empty());
  // Zero requests means Enter never reached the print path, not merely that a print failed.
  EXPECT_EQ(printer.requests, 0);
  // The steel-area view has no detail.
  EXPECT_TRUE(clickDetail(boxes, p.zul, 1, closeWithOk, &ResultView::btnCHTClick).empty());
}

namespace {

// Flattens every text operation to "x y font size escapement h,v text". The h and v arrays are
// indexed by the alignment enums' integer values, so their order must match the enums' order.
std::vector<std::string> textOps(const zul::RecordedPrintJob &job) {
  std::vector<std::string> out;
  for (const zul::CanvasOp &op : job.canvas.ops()) {
    if (op.kind != zul::CanvasOp::Kind::Text) continue;
    static const char *const h[] = {"left", "centre", "right"};
    static const char *const v[] = {"top", "baseline", "bottom"};
    out.push_back(std::to_string(op.points[0].x) + " " + std::to_string(op.points[0].y) + " " +
                  op.font.name + " " + std::to_string(op.font.size) + " " +
                  std::to_string(op.font.escapement) + " " + h[static_cast<int>(op.textAlign.h)] +
                  "," + v[static_cast<int>(op.textAlign.v)] + " " + op.text);
  }
  return out;
}

} // namespace

TEST(DesignDetail, PrintedSheetCarriesTheTitleTheBarAndBothRowsThenTheFormCloses) {
  zul::ScriptedBoxes boxes;
  designtest::DesignProject p(threeLineProject(), kThreeLines);
  zul::RecordingPrinter printer;
  const std::vector<Shown> shown = clickDetail(boxes, p.zul, 1, closeWithPrint);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].result, kDetailClosed);
  ASSERT_EQ(printer.jobs.size(), 1u);
  const zul::RecordedPrintJob &job = printer.jobs.front();
  // The recorded page is 2480 x 3508 in portrait.
  EXPECT_EQ(job.pageLine(), "page 2480 3508 portrait");
  const std::vector<std::string> texts = textOps(job);
  // The sheet's tail after the element part: title strip, then the values.
  const std::vector<std::string> tail = {
      "2050 3000 .VnArialH 14 900 left,top Chi tiết thiết kế phần tử: 7",
      "2090 500 .VnArialH 14 900 centre,bottom Z U L",
      "2140 500 .VnArial 8 900 centre,bottom Phiên bản 6.11",
      "2180 500 .VnArial 8 900 centre,bottom ZUL-Phân tích thiết kế khung phẳng",
      "960 2500 .VnArial 8 900 left,baseline Diện tích thép cột",
      "1160 2500 .VnArial 8 900 left,baseline    1.500",
      "1260 2500 .VnArial 8 900 left,baseline    4.000",
      "1160 1300 .VnArial 8 900 right,baseline    3.250",
      "1260 1300 .VnArial 8 900 right,baseline    6.500",
  };
  // The tail must be the last entries of the sheet, in this exact order, after everything the
  // element drawing put down.
  ASSERT_GE(texts.size(), tail.size());
  EXPECT_EQ(std::vector<std::string>(texts.end() - static_cast<long>(tail.size()), texts.end()), tail);
  // The element part: its numbers and the length mark's text.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "340 2500 .VnArialH 10 900 left,top 1"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "540 1900 .VnArialH 10 900 left,top 7"), texts.end());
  // The black bar between the rows, the brush white again after it.
  const auto rects = job.canvas.ofKind(zul::CanvasOp::Kind::Rectangle);
  // The bar is the 5-unit-wide rectangle from (1200,1300) to (1205,2500), lying between the
  // left-aligned and right-aligned value rows.
  const auto bar = std::find_if(rects.begin(), rects.end(), [](const zul::CanvasOp *op) {
    return op->points[0] == zul::Point{1200, 1300} && op->points[1] == zul::Point{1205, 2500};
  });
  ASSERT_NE(bar, rects.end());
  EXPECT_EQ((*bar)->brush, (zul::Brush{zul::colours::Black, zul::BrushStyle::Solid}));
  // The first rectangle on the sheet is drawn with a solid white brush.
  EXPECT_EQ(rects.front()->brush, (zul::Brush{zul::colours::White, zul::BrushStyle::Solid}));
}

TEST(DesignDetail, WithoutADesignAreaFileTheFormKeepsItsTitleAndTheSheetStillHasTitleAndBar) {
  zul::ScriptedBoxes boxes;
  // An empty text makes DesignProject skip writing p.sdt, so the project has no design-area file
  // at all.
  designtest::DesignProject p(threeLineProject(), "");
  zul::RecordingPrinter printer;
  const std::vector<Shown> shown = clickDetail(boxes, p.zul, 2, closeWithPrint);
  // The message is seen exactly once, after the opening's boxes were cleared.
  EXPECT_EQ(boxes.texts(), (std::vector<std::string>{
                               "Không có tập tin diện tích thép!. Sơ đồ diện tích thép sẽ không thể hiện đúng."}));
  ASSERT_EQ(shown.size(), 1u);
  // Without values the form keeps the title "frmQuery" and its value labels stay empty, though the
  // element number is still shown.
  EXPECT_EQ(shown[0].title, "frmQuery");
  for (const char *name : {"lbGT", "GT1", "GT2", "GT3", "GT4", "GT5", "GT6"})
    EXPECT_EQ(shown[0].labels.at(name), "") << name;
  EXPECT_EQ(shown[0].labels.at("lbTenThanh"), "3");
  ASSERT_EQ(printer.jobs.size(), 1u);
  const std::vector<std::string> texts = textOps(printer.jobs.front());
  // The program-name line is the last text, so no heading or value row is printed after it.
  EXPECT_EQ(texts.back(), "2180 500 .VnArial 8 900 centre,bottom ZUL-Phân tích thiết kế khung phẳng");
  EXPECT_NE(std::find(texts.begin(), texts.end(), "2050 3000 .VnArialH 14 900 left,top frmQuery"),
            texts.end());
  const auto rects = printer.jobs.front().canvas.ofKind(zul::CanvasOp::Kind::Rectangle);
  EXPECT_TRUE(std::any_of(rects.begin(), rects.end(), [](const zul::CanvasOp *op) {
    return op->points[0] == zul::Point{1200, 1300} && op->points[1] == zul::Point{1205, 2500} &&
           op->brush.colour == zul::colours::Black;
  }));
}

TEST(DesignDetail, AFailedPrintLeavesTheFormOpen) {
  zul::ScriptedBoxes boxes;
  designtest::DesignProject p(threeLineProject(), kThreeLines);
  zul::RecordingPrinter printer;
  // The recorder refuses the job with Failed, so pressing "&In" produces no recorded job.
  printer.refuse = zul::PrintStatus::Failed;
  const std::vector<Shown> shown = clickDetail(boxes, p.zul, 1, [](TfrmQueryKT &form) {
    form.btnIN->click();
    // A result of 0 while the form is still showing means the failed print did not close it. Only
    // the OK button then closes it.
    EXPECT_EQ(form.result(), 0); // still open
    form.btnOK->click();
  });
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].result, kDetailClosed);
  EXPECT_TRUE(printer.jobs.empty());
}

TEST(DesignDetail, PostDetailOfViewNineThroughZultool) {
  // The column line: fields 3 and 6 left, 5 and 8 right, "%8.3f"; the truss
  // line with a failed second check.
  designtest::DesignProject p(threeLineProject(),
                              "7 0 1.5 2 3.25 4 5 6.5\r\n3 1 10 20 30 40 50 60\r\n5 2 -1.2 -0.8 1 2.5 1.9 0\r\n");
  // Runs view 9 for slot 1, which is element 7, the column line.
  const auto column = designtest::runTool("post-detail", p.arg() + " 9 1");
  EXPECT_EQ(column.status, 0);
  EXPECT_EQ(designtest::linesWith(column.out, "label GT"),
            (std::vector<std::string>{"label GT1 \"   1.500\"", "label GT2 \"   4.000\"", "label GT3 \"\"",
                                      "label GT4 \"\"", "label GT5 \"   3.250\"", "label GT6 \"   6.500\""}));
  EXPECT_EQ(designtest::linesWith(column.out, "title "),
            (std::vector<std::string>{"title \"Chi tiết thiết kế phần tử: 7\""}));
  const auto truss = designtest::runTool("post-detail", p.arg() + " 9 3");
  EXPECT_EQ(designtest::linesWith(truss.out, "label GT3"), (std::vector<std::string>{"label GT3 \"Không đạt\""}));

  // A slot no line reached: the sheet still has the form's title and the bar, and no values.
  designtest::DesignProject one(threeLineProject(), "7 0 1.5 2 3.25 4 5 6.5\r\n");
  // --sheet makes the tool also draw the printed sheet for slot 2.
  const auto sheet = designtest::runTool("post-detail", one.arg() + " 9 2 --sheet");
  EXPECT_EQ(sheet.status, 0);
  EXPECT_EQ(designtest::linesWith(sheet.out, "label GT"), std::vector<std::string>{});
  EXPECT_EQ(designtest::linesWith(sheet.out, "\"frmQuery\""),
            (std::vector<std::string>{"title \"frmQuery\"",
                                      "text 2050 3000 font=\".VnArialH\",14,-,-,0,900 align=left,top "
                                      "bg=opaque \"frmQuery\""}));
  EXPECT_EQ(designtest::linesWith(sheet.out, "rect 1200 1300 1205 2500"),
            (std::vector<std::string>{"rect 1200 1300 1205 2500 pen=0,1,solid,copy brush=0,solid"}));
  // The value rows and their heading are baseline-aligned, as the printed-sheet test shows, so no
  // ",baseline " line means none of them were drawn.
  EXPECT_EQ(designtest::linesWith(sheet.out, ",baseline "), std::vector<std::string>{});
}
