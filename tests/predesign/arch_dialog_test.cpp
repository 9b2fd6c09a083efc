// The architectural-data dialog: the open page decides column or beam data;
// every field is read before anything is stored.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include "dialog_fixture.h"
#include "model/data_file_writer.h"
#include "platform/messages.h"
#include "platform/qt_layer.h"
#include "pre/dialogs/arch_dialog.h"
#include "pre/dialogs/design_dialogs.h"

using zul::qs;
using zulpre::TFrmSLKienTruc;
using zultest::press;

TEST(ArchDialog, ColumnPageStagesAnAxisAndWritesItForTheChosenColumns) {
  auto m = zultest::smallModel();
  TFrmSLKienTruc d(*m);
  zultest::showFor(d);
  // The column page opens by default, with an empty axis name and the alignment list on its first
  // entry, so accepting without changing the tab stages column data.
  EXPECT_EQ(d.windowTitle(), qs("Số liệu kiến trúc"));
  EXPECT_EQ(d.PageControl1->currentWidget(), d.TabSheet1);
  EXPECT_EQ(d.Edit2->text(), "");
  EXPECT_EQ(d.ComboBox1->currentText(), qs("Căn đỉnh dầm"));
  // On the column page Edit2 holds the axis name and Edit3 its offset; these become AxisName and
  // AxisOffset of a "COT" record, and every beam field stays zero or empty.
  d.Edit2->setText("A");
  d.Edit3->setText("0.15");
  // Values of the other page are not taken.
  d.Edit4->setText("9");
  // press gives the dialog's result: 1 when the accept went through and 0 when the dialog stayed
  // open, so the staged record is only read after a 1.
  ASSERT_EQ(press(d, d.BitBtn1), 1);
  // p is a reference, so every check below reads the model's staged record itself.
  const Bien::TrucKT &p = m->PendingAxisData;
  EXPECT_EQ(p.ArchKind, "COT");
  EXPECT_EQ(p.AxisName, "A");
  EXPECT_EQ(p.AxisOffset, 0.15);
  EXPECT_EQ(p.BeamAlignment, "");
  EXPECT_EQ(p.BeamDistanceH1, 0);
  EXPECT_EQ(p.BeamDistanceH2, 0);
  EXPECT_EQ(p.SlabThicknessLeft, 0);
  EXPECT_EQ(p.SlabThicknessRight, 0);
  // AxisDefs is indexed from 1: the single listed entry sits at index 1 and equals the staged
  // record.
  ASSERT_EQ(m->AxisDefCount, 1);
  EXPECT_EQ(m->AxisDefs[1], p);
  // Both factors were 0: shown as 1 and stored as 1.
  EXPECT_EQ(m->ColumnSteelFactor, 1);
  EXPECT_EQ(m->BeamSteelFactor, 1);
  // Unlike the two steel factors, a zero embedment depth stays 0.
  EXPECT_EQ(m->EmbedmentDepth, 0);

  // Given to columns 3 and 4 as the architectural-data operation does.
  m->ModelElements[3].Arch = p;
  m->ModelElements[4].Arch = p;
  // In the "SL COT" block NGAM comes from EmbedmentDepth and HSCT from ColumnSteelFactor, then the
  // element numbers joined by commas (3,4) with LT= offset and TKT= axis name; the expected text
  // goes on through the blocks that follow it.
  EXPECT_EQ(zultest::blockFrom(Bien::DataFileText(*m), "SL COT"),
            "SL COT\nNGAM=0 HSCT=1\n3,4 LT=0.15 TKT=A\nSL KHUNG\nTEN=K-1 SL=1\nLOP VE\n"
            "TLK=40 TLMC=20 KTC=3\n0 Continuous 7\nThep Continuous 1\nText Continuous 3\n"
            "Defpoints Continuous 5\nGchan Continuous 8\n");
}

// The fields open with the model's current values (1.2, 1.1, 0.9 and offset 0.25). On the beam
// page the staged record gets kind "DAM" with the axis name and offset cleared, even though the
// model held an offset of 0.25.
TEST(ArchDialog, BeamPageStagesTheAlignmentAndTheFourValues) {
  auto m = zultest::smallModel();
  m->EmbedmentDepth = 1.2;
  m->ColumnSteelFactor = 1.1;
  m->BeamSteelFactor = 0.9;
  m->PendingAxisData.AxisOffset = 0.25;
  TFrmSLKienTruc d(*m);
  zultest::showFor(d);
  EXPECT_EQ(d.Edit1->text(), "1.2");
  EXPECT_EQ(d.Edit6->text(), "1.1");
  EXPECT_EQ(d.Edit7->text(), "0.9");
  EXPECT_EQ(d.Edit3->text(), "0.25");
  // Only the current tab decides which data is taken, so the axis name typed into Edit2 afterwards
  // is ignored.
  d.PageControl1->setCurrentWidget(d.TabSheet2);
  // This entry is staged as the code MD; index 0 of the same list gives MT, as shown at the end.
  d.ComboBox1->setCurrentText(qs("Căn đáy dầm"));
  d.Edit4->setText("0.1");
  d.Edit5->setText("0.2");
  d.Edit8->setText("0.12");
  d.Edit9->setText("0.12");
  d.Edit2->setText("not taken");
  ASSERT_EQ(press(d, d.BitBtn1), 1);
  const Bien::TrucKT &p = m->PendingAxisData;
  EXPECT_EQ(p.ArchKind, "DAM");
  EXPECT_EQ(p.AxisName, "");
  EXPECT_EQ(p.AxisOffset, 0);
  EXPECT_EQ(p.BeamAlignment, "MD");
  EXPECT_EQ(p.BeamDistanceH1, 0.1);
  EXPECT_EQ(p.BeamDistanceH2, 0.2);
  EXPECT_EQ(p.SlabThicknessLeft, 0.12);
  EXPECT_EQ(p.SlabThicknessRight, 0.12);
  EXPECT_EQ(m->EmbedmentDepth, 1.2);
  m->ModelElements[2].Arch = p;
  // The "SL DAM" block has HSCT from BeamSteelFactor, then element 2 with KIEU= alignment code
  // followed by H1, H2, left and right slab thickness, in that order.
  EXPECT_EQ(zultest::blockFrom(Bien::DataFileText(*m), "SL DAM"),
            "SL DAM\nHSCT=0.9\n2 KIEU=MD,0.1,0.2,0.12,0.12\nSL KHUNG\nTEN=K-1 SL=1\nLOP VE\n"
            "TLK=40 TLMC=20 KTC=3\n0 Continuous 7\nThep Continuous 1\nText Continuous 3\n"
            "Defpoints Continuous 5\nGchan Continuous 8\n");

  // The same data again is listed once.
  ASSERT_EQ(press(d, d.BitBtn1), 1);
  EXPECT_EQ(m->AxisDefCount, 1);
  // Changing the alignment makes a record unlike the listed one, so it is appended as a second
  // entry.
  d.ComboBox1->setCurrentIndex(0);
  ASSERT_EQ(press(d, d.BitBtn1), 1);
  EXPECT_EQ(m->PendingAxisData.BeamAlignment, "MT");
  EXPECT_EQ(m->AxisDefCount, 2);
}

// Each case uses a fresh model and puts one bad text into one field on the chosen page. It expects
// a 0 result, a single message box and an untouched model: staged record, list and all three
// numbers. Edit1, Edit6 and Edit7 are refused from either page, so these shared fields are read
// whatever page is open.
TEST(ArchDialog, ARefusedFieldKeepsTheDialogOpenAndStoresNothing) {
  struct Case {
    int page;
    const char *field;
    const char *text;
    const char *message;
  } cases[] = {
      {0, "Edit3", "", "Bạn chưa vào dữ liệu"},
      {0, "Edit3", "0.1.5", "Sai kiểu dữ liệu"},
      {1, "Edit9", "x", "Sai kiểu dữ liệu"},
      {0, "Edit1", "", "Bạn chưa vào dữ liệu"},
      {1, "Edit6", "1,5", "Sai kiểu dữ liệu"},
      {0, "Edit7", "a", "Sai kiểu dữ liệu"},
  };
  for (const Case &c : cases) {
    auto m = zultest::smallModel();
    TFrmSLKienTruc d(*m);
    zultest::showFor(d);
    d.PageControl1->setCurrentIndex(c.page);
    // Edit2 and Edit1 first get valid text, so only the case's field can cause the refusal.
    d.Edit2->setText("B");
    d.Edit1->setText("0.5");
    // The table gives object names, looked up with findChild, so they must match the dialog's
    // field names.
    d.findChild<QLineEdit *>(QString::fromLatin1(c.field))->setText(qs(c.text));
    // boxes.shown collects each message box raised by the press, with its text and first button.
    zul::ScriptedBoxes boxes;
    EXPECT_EQ(press(d, d.BitBtn1), 0) << c.field;
    ASSERT_EQ(boxes.shown.size(), 1u) << c.field;
    EXPECT_EQ(boxes.shown[0].text, c.message) << c.field;
    EXPECT_EQ(boxes.shown[0].button1, "&Nhận");
    EXPECT_EQ(m->PendingAxisData, Bien::TrucKT{}) << c.field;
    EXPECT_EQ(m->AxisDefCount, 0) << c.field;
    EXPECT_EQ(m->EmbedmentDepth, 0) << c.field;
    EXPECT_EQ(m->ColumnSteelFactor, 0) << c.field;
    EXPECT_EQ(m->BeamSteelFactor, 0) << c.field;
  }
}

// The list is filled with kMaxListValues column axes named "1" upward. A new axis "X" then has no
// room: the press is refused with one message, and nothing is stored, not even the depth 2 from
// Edit1.
TEST(ArchDialog, AFullListRefusesNewDataAndLeavingDropsTheResumedOperation) {
  auto m = zultest::smallModel();
  for (int k = 1; k <= Bien::kMaxListValues; ++k) {
    Bien::TrucKT a;
    a.ArchKind = "COT";
    a.AxisName = std::to_string(k);
    ASSERT_TRUE(Bien::AddAxisDef(*m, a));
  }
  TFrmSLKienTruc d(*m);
  zultest::showFor(d);
  d.Edit2->setText("X");
  d.Edit1->setText("2");
  zul::ScriptedBoxes boxes;
  EXPECT_EQ(press(d, d.BitBtn1), 0);
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(m->PendingAxisData, Bien::TrucKT{});
  EXPECT_EQ(m->EmbedmentDepth, 0);
  // An axis that is listed is taken.
  d.Edit2->setText("7");
  // Axis "7" with the offset left as shown equals a listed record, so it needs no new slot and is
  // staged together with depth 2.
  EXPECT_EQ(press(d, d.BitBtn1), 1);
  EXPECT_EQ(m->PendingAxisData.AxisName, "7");
  EXPECT_EQ(m->EmbedmentDepth, 2);

  // Leaving through BitBtn2 returns 2 and clears ResumeOperation. The earlier staged record stays
  // as it was.
  m->ResumeOperation = 23;
  TFrmSLKienTruc again(*m);
  // again is never shown; the button press still closes it with 2.
  EXPECT_EQ(press(again, again.BitBtn2), 2);
  EXPECT_EQ(m->ResumeOperation, 0);
  EXPECT_EQ(m->PendingAxisData.AxisName, "7");
}

// Operation 23 opens a TFrmSLKienTruc. The hook sees which dialog was opened and returns 2 in
// place of a user's choice, and that value is what ShowDesignValueDialog returns.
TEST(ArchDialog, IsTheValueDialogOfOperation23) {
  auto m = zultest::smallModel();
  bool seen = false;
  zul::setModalHook([&](QDialog &d) -> std::optional<int> {
    seen = dynamic_cast<TFrmSLKienTruc *>(&d) != nullptr;
    return 2;
  });
  EXPECT_EQ(zulpre::ShowDesignValueDialog(23, *m, nullptr), 2);
  // Clearing the hook keeps it from answering dialogs opened by later tests.
  zul::setModalHook(nullptr);
  EXPECT_TRUE(seen);
}

// The focus moves to the first field of whichever page becomes current, each time the page
// changes, not only on opening.
TEST(ArchDialog, TheOpenPagesFirstFieldTakesTheKeys) {
  auto m = zultest::smallModel();
  TFrmSLKienTruc d(*m);
  d.show();
  EXPECT_EQ(d.focusWidget(), d.Edit2);
  d.PageControl1->setCurrentWidget(d.TabSheet2);
  EXPECT_EQ(d.focusWidget(), d.Edit4);
  d.PageControl1->setCurrentWidget(d.TabSheet1);
  EXPECT_EQ(d.focusWidget(), d.Edit2);
  d.hide();
}
