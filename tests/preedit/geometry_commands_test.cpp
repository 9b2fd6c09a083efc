// The geometric editing commands on the main window, offscreen: what each
// command arms and shows, where the right button and the list's "Thoát"
// lead, the add-element dialog with its readers and the first end picked
// with the mouse, and the fields of the divide dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/test_util.h"
#include "model/model_store.h"
#include "platform/messages.h"
#include "platform/qt_layer.h"
#include "platform/surface_view.h"
#include "pre/dialog_buttons.h"
#include "pre/dialogs/add_element_dialog.h"
#include "pre/dialogs/geometry_dialogs.h"
#include "pre/dialogs/selection_dialogs.h"
#include "pre/editor_binding.h"
#include "pre/main_window.h"
#include "pre/selection.h"
#include "pre/startup.h"
#include "window_fixture.h"

using namespace zulpre;

namespace {

using Answer = std::function<int(QDialog &)>;

using zultest::cancel;
using zultest::pick;

using Names = std::vector<std::string>;
using Texts = std::vector<std::string>;

// The portal: nodes (0,0), (0,3), (6,3), (6,0), elements 1-2-3.
struct GeometryCommandsTest : zultest::AnsweredWindowFixture {
  Bien::Model &m = *model;

  void SetUp() override {
    AnsweredWindowFixture::SetUp();
    showPortal();
    answerInTurn(cancel);
  }
};

} // namespace

TEST_F(GeometryCommandsTest, EachCommandArmsItsCodeEmptiesItsSelectionAndShowsItsChoice) {
  struct Case {
    const char *handler;
    int op, elementLayer, nodeLayer;
    const char *choice;
    int item; // "Phần tử" or "Nút"
  } cases[] = {{"SaochepPTClick", 19, 6, 0, "FrmChonPt", 1},
               {"MoveNutClick", 20, 0, 3, "FrmChonNut", 2},
               {"ChiacatPTClick", 37, 6, 0, "FrmChonPt", 1},
               {"TaoPTdoixungClick", 38, 6, 0, "FrmChonPt", 1}};
  for (const Case &c : cases) {
    Bien::AddSelectedElement(m, 1);
    Bien::AddSelectedNode(m, 1);
    shown.clear();
    answers = {pick(c.item)};
    trigger(c.handler);
    EXPECT_EQ(shown, (Names{c.choice})) << c.handler;
    EXPECT_EQ(m.EditOperation, c.op) << c.handler;
    EXPECT_EQ(m.ResumeOperation, c.op) << c.handler;
    EXPECT_EQ(m.ElementLayer, c.elementLayer) << c.handler;
    EXPECT_EQ(m.NodeLayer, c.nodeLayer) << c.handler;
    EXPECT_EQ(c.op == 20 ? m.SelectedNodeCount : m.SelectedElementCount, 0) << c.handler;
    // Leaving the choice disarms.
    trigger(c.handler);
    EXPECT_EQ(m.EditOperation, 0) << c.handler;
    m.SelectedElementCount = m.SelectedNodeCount = 0;
  }
}

TEST_F(GeometryCommandsTest, TheRightButtonInCopy) {
  answers = {pick(1)};
  trigger("SaochepPTClick");
  // Nothing collected: the command again, with its choice.
  answers = {pick(1)};
  press(at(1, 1), Qt::RightButton);
  EXPECT_EQ(shown, (Names{"FrmChonPt", "FrmChonPt"}));
  EXPECT_EQ(m.EditOperation, 19);
  // The beam collected: the copy dialog, whose "&Thoát" ends the operation
  // and empties the selection.
  press(at(3, 3));
  ASSERT_EQ(m.SelectedElementCount, 1);
  press(at(1, 1), Qt::RightButton);
  EXPECT_EQ(shown.back(), "FrmCopyPhanTu");
  EXPECT_EQ(m.EditOperation, 0);
  EXPECT_EQ(m.ElementLayer, 0);
  EXPECT_EQ(m.SelectedElementCount, 0);
  EXPECT_EQ(m.ModelElementCount, 3);
}

TEST_F(GeometryCommandsTest, TheListsThoatOpensTheCopyDialogWhenSomethingWasListed) {
  // Nothing listed: back to the choice, whose "&Thoát" disarms.
  answers = {pick(3), cancel};
  trigger("SaochepPTClick");
  EXPECT_EQ(shown, (Names{"FrmChonPt", "FrmDanhSachPT", "FrmChonPt"}));
  EXPECT_EQ(m.EditOperation, 0);
  // Element 2 listed by the list's own work, then "Thoát": the copy dialog,
  // here the beam copied 6 m to the right.
  shown.clear();
  auto listed = [](QDialog &d) {
    auto &list = dynamic_cast<TFrmDanhSachPT &>(d);
    list.Host->applyToElement(19, 2);
    return cancel(d);
  };
  auto copy = [](QDialog &d) {
    auto &c = dynamic_cast<TFrmCopyPhanTu &>(d);
    c.Edit1->setText("6");
    c.Edit2->setText("0");
    c.BitBtn1->click();
    return c.result();
  };
  answers = {pick(3), listed, copy};
  trigger("SaochepPTClick");
  EXPECT_EQ(shown, (Names{"FrmChonPt", "FrmDanhSachPT", "FrmCopyPhanTu"}));
  ASSERT_EQ(m.ModelElementCount, 4);
  EXPECT_EQ(m.ModelElements[4].End1.Number, 3); // (6, 3) is node 3
  EXPECT_EQ(m.ModelNodes[5].X, 12);
  EXPECT_EQ(m.EditOperation, 0);
  EXPECT_EQ(m.SelectedElementCount, 0);
  // The same for a move by list.
  shown.clear();
  answers = {pick(1), cancel};
  trigger("MoveNutClick");
  EXPECT_EQ(shown, (Names{"FrmChonNut", "FrmDSNut", "FrmChonNut"}));
}

TEST_F(GeometryCommandsTest, TheDivideDialogEnablesTheFirstNLengthFields) {
  TFrmChiaPT d(m, window.get());
  QShowEvent show;
  QCoreApplication::sendEvent(&d, &show);
  auto enabled = [&d] {
    std::vector<bool> on;
    for (QLineEdit *e : d.Lengths) on.push_back(e->isEnabled());
    return on;
  };
  using Bools = std::vector<bool>;
  EXPECT_TRUE(d.RadioButton1->isChecked());
  EXPECT_EQ(enabled(), (Bools{false, false, false, false}));
  d.Edit1->setText("3"); // the equal pieces read nothing
  EXPECT_TRUE(boxes.shown.empty());
  d.RadioButton2->click();
  EXPECT_EQ(enabled(), (Bools{true, true, true, false}));
  EXPECT_NE(d.Lengths[0]->styleSheet().indexOf("#FFFFEA"), -1);
  EXPECT_NE(d.Lengths[3]->styleSheet().indexOf("#E6E6E6"), -1);
  // Every change of the count is read again.
  struct Case {
    const char *text;
    Bools on;
    const char *message; // nullptr: none
  } cases[] = {{"2", {true, true, false, false}, nullptr},
               {"4", {true, true, true, true}, nullptr},
               {"5", {false, false, false, false}, "Chương trình chỉ cho phép bạn tự chia phần tử ra dưới 5 đoạn !"},
               {"1", {false, false, false, false}, "Sai kiểu dữ liệu"},
               {"2.5", {false, false, false, false}, "Sai kiểu dữ liệu"},
               {"", {false, false, false, false}, "Bạn chưa vào dữ liệu"}};
  for (const Case &c : cases) {
    boxes.clear();
    d.Edit1->setText(c.text);
    EXPECT_EQ(enabled(), c.on) << c.text;
    EXPECT_EQ(boxes.texts(), c.message ? Texts{c.message} : Texts{}) << c.text;
  }
  // "&Đồng ý" with five pieces of the user's: refused, the dialog stays open
  // and the element is as it was.
  Bien::AddSelectedElement(m, 1);
  d.Edit1->setText("5");
  boxes.clear();
  d.BitBtn1->click();
  EXPECT_EQ(boxes.texts(), (Texts{"Chương trình chỉ cho phép bạn tự chia phần tử ra dưới 5 đoạn !"}));
  EXPECT_EQ(d.result(), 0);
  EXPECT_EQ(m.ModelElementCount, 3);
  EXPECT_EQ(m.SelectedElementCount, 1);
  // Back to the equal pieces: all fields off, no message.
  boxes.clear();
  d.RadioButton1->click();
  EXPECT_EQ(enabled(), (Bools{false, false, false, false}));
  EXPECT_TRUE(boxes.shown.empty());
  // "&Huỷ bỏ" ends the operation and empties the selection.
  m.EditOperation = 37;
  d.BitBtn2->click();
  EXPECT_EQ(m.EditOperation, 0);
  EXPECT_EQ(m.SelectedElementCount, 0);
}

TEST_F(GeometryCommandsTest, TheAddDialogReadsItsFieldsBeforeAnythingChanges) {
  struct Case {
    const char *fields[4];
    const char *message;
  } cases[] = {{{"", "0", "1", "1"}, "Bạn chưa vào dữ liệu"},
               {{"0", "0", "1a", "1"}, "Sai kiểu dữ liệu"},
               {{"0", "0", "0", "0"}, "Hai nút trùng nhau, không tạo được phần tử"}};
  for (const Case &c : cases) {
    boxes.clear();
    answers = {[&c](QDialog &d) {
      auto &add = dynamic_cast<TFrmThemPT &>(d);
      QLineEdit *edits[4] = {add.Edit1, add.Edit2, add.Edit3, add.Edit4};
      for (int k = 0; k < 4; ++k) edits[k]->setText(c.fields[k]);
      add.setResult(0); // as each showing starts
      add.BitBtn1->click();
      EXPECT_EQ(add.result(), 0); // still open
      return cancel(d);
    }};
    trigger("ThemPTThanhClick");
    EXPECT_EQ(boxes.texts(), (Texts{c.message})) << c.message;
    EXPECT_EQ(m.ModelNodeCount, 4);
    EXPECT_EQ(m.ModelElementCount, 3);
    EXPECT_EQ(m.EditOperation, 0); // "&Thoát" of the command's dialog disarms
  }
  // "&Nhận" keeps the dialog open for the next element; "&Đồ hoạ" goes on
  // with the mouse.
  answers = {[](QDialog &d) {
    auto &add = dynamic_cast<TFrmThemPT &>(d);
    for (auto [x1, y1, x2, y2] : {std::tuple{"0", "3", "-2", "3"}, {"6", "3", "8", "3"}}) {
      add.Edit1->setText(x1);
      add.Edit2->setText(y1);
      add.Edit3->setText(x2);
      add.Edit4->setText(y2);
      add.BitBtn1->click();
    }
    add.BitBtn3->click();
    return add.result();
  }};
  trigger("ToolbarButton974");
  EXPECT_EQ(m.ModelNodeCount, 6);
  EXPECT_EQ(m.ModelElementCount, 5);
  EXPECT_EQ(m.EditOperation, 1);
  EXPECT_EQ(m.ElementPickMode, 1);
}

TEST_F(GeometryCommandsTest, TheRightButtonAfterAFirstEndOpensTheAddDialogWithIt) {
  // A grid of two 3 m columns and one 3 m row: (3, 0) is a grid point on no
  // node.
  m.GridColumnCount = 2;
  m.GridRowCount = 1;
  m.GridColumnSpacings[1] = m.GridColumnSpacings[2] = m.GridRowSpacings[1] = 3;
  BuildGridPoints(m);
  answers = {[](QDialog &d) {
    dynamic_cast<TFrmThemPT &>(d).BitBtn3->click();
    return d.result();
  }};
  trigger("ThemPTThanhClick");
  ASSERT_EQ(m.EditOperation, 1);
  // First end at node 4 (6, 0); the dialog shows it and takes the second.
  press(at(6, 0));
  ASSERT_EQ(m.AddElementStep, 1);
  std::string first[4];
  answers = {[&first](QDialog &d) {
    auto &add = dynamic_cast<TFrmThemPT &>(d);
    QLineEdit *edits[4] = {add.Edit1, add.Edit2, add.Edit3, add.Edit4};
    for (int k = 0; k < 4; ++k) first[k] = edits[k]->text().toStdString();
    add.Edit3->setText("6");
    add.Edit4->setText("-3");
    add.BitBtn1->click();
    return cancel(d);
  }};
  press(at(6, 0), Qt::RightButton);
  EXPECT_EQ((std::vector<std::string>{first[0], first[1], first[2], first[3]}),
            (std::vector<std::string>{"6", "0", "", ""}));
  ASSERT_EQ(m.ModelElementCount, 4);
  EXPECT_EQ(m.ModelElements[4].Number, 4);
  EXPECT_EQ(m.ModelElements[4].End1.Number, 4);
  EXPECT_EQ(m.ModelElements[4].End2.Number, 5);
  EXPECT_EQ(m.ModelNodes[5].Y, -3);
  // The right button's dialog leaves operation 1 armed.
  EXPECT_EQ(m.EditOperation, 1);
  // A first end at the free grid point (3, 0), abandoned by "&Thoát": its
  // new node goes with it.
  press(at(3, 0));
  ASSERT_EQ(m.ModelNodeCount, 6);
  answers = {cancel};
  press(at(3, 0), Qt::RightButton);
  EXPECT_EQ(m.ModelNodeCount, 5);
  EXPECT_EQ(m.LastNodeNumber, 5);
  EXPECT_EQ(m.ModelElementCount, 4);
  EXPECT_EQ(m.LastElementNumber, 4);
  EXPECT_EQ(m.AddElementStep, 0);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(GeometryCommandsTest, TheMirrorDialogArmsTheAxisPick) {
  struct Case {
    bool byPoints;
    int pickMode;
  } cases[] = {{false, 3}, {true, 4}};
  for (const Case &c : cases) {
    TFrmDoixung d(m, window.get());
    EXPECT_TRUE(d.RadioButton1->isChecked());
    (c.byPoints ? d.RadioButton2 : d.RadioButton1)->click();
    m.SelectedElementCount = 0;
    Bien::AddSelectedElement(m, 1);
    d.BitBtn1->click();
    EXPECT_EQ(d.result(), kModalOk);
    EXPECT_EQ(m.EditOperation, 39);
    EXPECT_EQ(m.ElementPickMode, c.pickMode);
    EXPECT_EQ(m.SelectedElementCount, 1);
  }
  TFrmDoixung d(m, window.get());
  m.ElementLayer = 6;
  d.BitBtn2->click();
  EXPECT_EQ(d.result(), kModalCancel);
  EXPECT_EQ(m.EditOperation, 0);
  EXPECT_EQ(m.ElementLayer, 0);
  EXPECT_EQ(m.SelectedElementCount, 0);
}

TEST_F(GeometryCommandsTest, TheCopyAndMoveDialogsReadTheirFields) {
  TFrmCopyPhanTu *copy = binding->geometry().copyPhanTu();
  TFrmDichChuyenNut *move = binding->geometry().dichChuyenNut();
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(copy->windowTitle().toStdString(), "Sao chép phần tử");
  EXPECT_EQ(move->windowTitle().toStdString(), "Dịch chuyển nút");
  Bien::AddSelectedNode(m, 2);
  m.EditOperation = 20;
  m.NodeLayer = 3;
  move->Edit1->setText("1");
  move->Edit2->setText("x");
  move->BitBtn1->click();
  EXPECT_EQ(boxes.texts(), (Texts{"Sai kiểu dữ liệu"}));
  EXPECT_EQ(m.ModelNodes[2].X, 0);
  EXPECT_EQ(m.SelectedNodeCount, 1);
  // Node 2 up by half a metre; the two element ends on it follow.
  move->Edit2->setText("0.5");
  move->BitBtn1->click();
  EXPECT_EQ(m.ModelNodes[2].X, 1);
  EXPECT_EQ(m.ModelNodes[2].Y, 3.5);
  EXPECT_EQ(m.ModelElements[1].End2.Y, 3.5);
  EXPECT_EQ(m.ModelElements[2].End1.X, 1);
  EXPECT_EQ(m.EditOperation, 0);
  EXPECT_EQ(m.NodeLayer, 0);
  EXPECT_EQ(m.SelectedNodeCount, 0);
  // The fields keep what was typed for the next showing.
  EXPECT_EQ(move->Edit2->text().toStdString(), "0.5");
}
