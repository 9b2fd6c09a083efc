/*
 * Drives the grid-spacing list and the two grid dialogs offscreen. GridSpacingList is checked
 * directly against a 41-slot table. TFrmNhapLD is fed text through its fields and buttons, then
 * checked through the same tables, its list widgets, the messages recorded by ScriptedBoxes and a
 * build counter. TFrmDim is checked for its captions and choice, then shown through a modal hook
 * that answers for the user.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <array>

#include "platform/messages.h"
#include "platform/qt_layer.h"
#include "pre/dialogs/measure_dialog.h"
#include "pre/dialogs/grid_dialog.h"
#include "pre/grid_spacing.h"

using namespace zulpre;

namespace {

// A spacing table the size of the model's (entries 1..40).
struct Spacings {
  int count = 0;
  // values() never reads slot 0, so entries live at 1..count; at.at throws std::out_of_range for
  // an index past 40 rather than writing outside the array.
  std::array<double, 41> at{};
  // The list's edits show up in count and the slots, so each test checks its effects through
  // s.count and s.values().
  GridSpacingList list() {
    return GridSpacingList(count, [this](int k) -> double & { return at.at(size_t(k)); });
  }
  std::vector<double> values() const { return {at.begin() + 1, at.begin() + 1 + count}; }
};

} // namespace

TEST(GridSpacings, AppendInsertChangeDelete) {
  Spacings s;
  GridSpacingList list = s.list();
  // Position 1 on an empty list appends 3 spacings that share the distance 9, so each is 9 / 3 =
  // 3; each line shows the position, the running total and the spacing.
  EXPECT_EQ(list.add(1, 3, 9), GridSpacingList::Result::Done);
  EXPECT_EQ(s.values(), (std::vector<double>{3, 3, 3}));
  EXPECT_EQ(list.lines(), (std::vector<std::string>{"1        3.00        3.00",
                                                    "2        6.00        3.00",
                                                    "3        9.00        3.00"}));
  EXPECT_EQ(list.add(2, 1, 1.5), GridSpacingList::Result::Done);
  EXPECT_EQ(s.values(), (std::vector<double>{3, 1.5, 3, 3}));
  // Inserting before an existing entry accepts only a count of 1, and the refusal leaves the
  // values untouched.
  EXPECT_EQ(list.add(2, 2, 1), GridSpacingList::Result::InsertOnlyOne);
  EXPECT_EQ(s.values(), (std::vector<double>{3, 1.5, 3, 3}));
  EXPECT_EQ(list.remove(1), GridSpacingList::Result::Done);
  EXPECT_EQ(s.values(), (std::vector<double>{1.5, 3, 3}));
  // A count of 0: nothing on append, one spacing of the whole distance on insert.
  EXPECT_EQ(list.add(4, 0, 5), GridSpacingList::Result::Done);
  EXPECT_EQ(s.count, 3);
  EXPECT_EQ(list.add(1, 0, 5), GridSpacingList::Result::Done);
  EXPECT_EQ(s.values(), (std::vector<double>{5, 1.5, 3, 3}));
  // Change works on the index of the last click, add or delete.
  list.select(1);
  // select takes a zero-based row, so row 1 is the second spacing, and 1.5 becomes 2.
  EXPECT_EQ(list.change(2), GridSpacingList::Result::Done);
  EXPECT_EQ(s.values(), (std::vector<double>{5, 2, 3, 3}));
}

TEST(GridSpacings, RefusalsLeaveTheListAlone) {
  Spacings s;
  GridSpacingList list = s.list();
  EXPECT_EQ(list.change(4), GridSpacingList::Result::Nothing); // nothing stored yet
  EXPECT_EQ(list.remove(1), GridSpacingList::Result::Nothing); // empty list
  // On an empty list only position 1 is accepted; 0 and 2 are both refused.
  EXPECT_EQ(list.add(2, 1, 1), GridSpacingList::Result::BadPosition);
  EXPECT_EQ(list.add(0, 1, 1), GridSpacingList::Result::BadPosition);
  // A negative count on append behaves like 0: Done, with nothing stored.
  EXPECT_EQ(list.add(1, -2, 1), GridSpacingList::Result::Done);
  EXPECT_EQ(s.count, 0);
  // 39 spacings of 39 / 39 = 1 fill the table, so a 40th is refused whether appended or inserted,
  // and slot 40 is never written.
  EXPECT_EQ(list.add(1, 39, 39), GridSpacingList::Result::Done);
  EXPECT_EQ(list.add(40, 1, 1), GridSpacingList::Result::Full);
  EXPECT_EQ(list.add(5, 1, 1), GridSpacingList::Result::Full);
  EXPECT_EQ(list.remove(40), GridSpacingList::Result::Nothing);
  EXPECT_EQ(s.count, 39);
  EXPECT_EQ(s.at[40], 0.0);
  Spacings t;
  GridSpacingList other = t.list();
  EXPECT_EQ(other.add(1, 40, 40), GridSpacingList::Result::Full);
  EXPECT_EQ(t.count, 0);
}

namespace {

struct GridDialogFixture : ::testing::Test {
  Spacings cols, rows;
  int builds = 0;
  zul::ScriptedBoxes boxes;
  // Declared after the tables, the counter and boxes, so those already exist when the dialog takes
  // their lists and the build callback.
  TFrmNhapLD dialog{cols.list(), rows.list(), [this] { ++builds; }};

  void type(QLineEdit *edit, const char *text) { edit->setText(zul::qs(text)); }
  void press(const char *name) { dialog.findChild<QPushButton *>(name)->click(); }
  QStringList lines(const char *name) {
    QStringList out;
    auto *box = dialog.findChild<QListWidget *>(name);
    for (int i = 0; i < box->count(); ++i) out << box->item(i)->text();
    return out;
  }
};

} // namespace

TEST_F(GridDialogFixture, ButtonsEditTheModelListsInPlace) {
  EXPECT_EQ(dialog.windowTitle(), zul::qs("Nhập lưới điểm"));
  type(dialog.columns.name, "1");
  type(dialog.columns.count, "3");
  type(dialog.columns.distance, "9");
  press("BitBtThemCot");
  EXPECT_EQ(cols.values(), (std::vector<double>{3, 3, 3}));
  // After an append, the position field moves on to count + 1, here 4.
  EXPECT_EQ(dialog.columns.name->text(), "4");
  EXPECT_EQ(lines("ListBoxCot").size(), 3);
  EXPECT_EQ(lines("ListBoxCot")[2], "3        9.00        3.00");
  // Insert two in the middle: refused with the column message.
  type(dialog.columns.name, "2");
  type(dialog.columns.count, "2");
  press("BitBtThemCot");
  EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Bạn chỉ được chèn vào giữa một cột"}));
  EXPECT_EQ(cols.count, 3);
  // Rows get their own message.
  type(dialog.rows.name, "1");
  type(dialog.rows.count, "1");
  type(dialog.rows.distance, "3");
  press("BitBtThemHang");
  type(dialog.rows.name, "1");
  type(dialog.rows.count, "2");
  press("BitBtThemHang");
  EXPECT_EQ(boxes.texts().back(), "Bạn chỉ được chèn vào giữa một hàng");
  EXPECT_EQ(rows.count, 1);
  // A list click fills the fields; Sửa changes that spacing.
  dialog.clickLine(dialog.columns, 1);
  EXPECT_EQ(dialog.columns.name->text(), "2");
  EXPECT_EQ(dialog.columns.count->text(), "1");
  EXPECT_EQ(dialog.columns.distance->text(), "3.00");
  type(dialog.columns.distance, "1.5");
  press("BitBtSuaCot");
  EXPECT_EQ(cols.values(), (std::vector<double>{3, 1.5, 3}));
  type(dialog.columns.name, "1");
  // The delete takes its position from the name field, not the selected row, so the first spacing
  // goes.
  press("BitBtXoaCot");
  EXPECT_EQ(cols.values(), (std::vector<double>{1.5, 3}));
}

TEST_F(GridDialogFixture, BadEntriesAndTheAcceptButton) {
  type(dialog.columns.name, "1");
  // A comma is not read as a decimal point, so "3,5" gets the type message.
  type(dialog.columns.count, "3,5");
  type(dialog.columns.distance, "9");
  press("BitBtThemCot");
  type(dialog.columns.count, "");
  press("BitBtThemCot");
  EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Sai kiểu dữ liệu", "Bạn chưa vào dữ liệu"}));
  EXPECT_EQ(cols.count, 0);
  // 40 spacings exceed the 39 the table holds, which gives a third message and stores nothing.
  type(dialog.columns.count, "40");
  press("BitBtThemCot");
  EXPECT_EQ(cols.count, 0);
  EXPECT_EQ(boxes.shown.size(), 3u);
  // Rows but no columns: "&Nhận" keeps the dialog open and builds nothing.
  type(dialog.rows.name, "1");
  type(dialog.rows.count, "1");
  type(dialog.rows.distance, "3");
  press("BitBtThemHang");
  dialog.open();
  press("BitBtn1");
  EXPECT_EQ(builds, 0);
  EXPECT_TRUE(dialog.isVisible());
  // Position 1 and distance 9 are still in the fields, so this appends 3 columns and the next
  // accept builds.
  type(dialog.columns.count, "3");
  press("BitBtThemCot");
  press("BitBtn1");
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(dialog.isVisible());
}

TEST(MeasureDialog, CaptionsAndChoices) {
  TFrmDim dialog;
  EXPECT_EQ(dialog.windowTitle(), zul::qs("Đo khoảng cách"));
  EXPECT_EQ(dialog.choice(), 0);
  auto radios = dialog.findChildren<QRadioButton *>();
  ASSERT_EQ(radios.size(), 2);
  EXPECT_EQ(radios[1]->text(), zul::qs("Xoá tất cả các khoảng cách đã đo"));
  radios[1]->setChecked(true);
  EXPECT_EQ(dialog.choice(), 1);
  int shown = 0;
  // The hook answers the next showModal by pressing BitBtn2 and returns the dialog's result, so
  // nothing blocks offscreen.
  zul::setModalHook([&](QDialog &d) -> std::optional<int> {
    ++shown;
    d.findChild<QPushButton *>("BitBtn2")->click();
    return d.result();
  });
  EXPECT_EQ(zul::showModal(dialog), QDialog::Rejected);
  // The hook captures the local counter by reference, so it is removed before that local goes out
  // of scope.
  zul::setModalHook(nullptr);
  EXPECT_EQ(shown, 1);
}
