// The drawing-parameters dialog: the settings of the BAN VE block.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "dialog_fixture.h"
#include "model/data_file_writer.h"
#include "platform/messages.h"
#include "platform/qt_layer.h"
#include "shared_ui/colour_button.h"
#include "pre/drawing_params_dialog.h"
#include "pre/main_window.h"
#include "common/test_util.h"

using zul::qs;
using zultest::press;

namespace {

// A model read with column data, frame scale 45 and text height 2.5.
const char *const kBanVe = "BAN VE\nSL COT\nNGAM=0 HSCT=1\n1 LT=0 TKT=A\nSL KHUNG\nTEN=K-2 SL=3\n"
                           "LOP VE\nTLK=45 TLMC=25 KTC=2.5\n0 Continuous 7\nThep Continuous 1\n"
                           "Text Continuous 3\nDefpoints Center 5\nGchan Hidden 8";

// Sets the row, then calls the click handler directly, as a mouse click on the list would; list
// rows count from 0 while DrawingLayers counts from 1.
void clickRow(TFrmTSbanve &d, int row) {
  d.ListBox1->setCurrentRow(row);
  d.ListBox1Click();
}

} // namespace

TEST(DrawingParamsDialog, ShowsTheSettingsAndKeepsOneThatIsNoChoice) {
  auto m = zultest::smallModel(kBanVe);
  ASSERT_EQ(m->FrameScaleSetting, 45);
  TFrmTSbanve d(*m);
  // showFor sends only the show event, so the dialog fills its fields from the model without
  // appearing.
  zultest::showFor(d);
  EXPECT_EQ(d.windowTitle(), qs("Tham số bản vẽ"));
  EXPECT_EQ(d.Edit2->text(), "K-2");
  EXPECT_EQ(d.Edit3->text(), "3");
  // Frame scale 45 is not one of the ComboBox2 choices, so no entry is chosen, and after OK the
  // model still holds 45.
  EXPECT_EQ(d.ComboBox2->currentIndex(), -1);
  EXPECT_EQ(d.ComboBox3->currentText(), "1 : 25");
  EXPECT_EQ(d.ComboBox4->currentText(), "2.5");
  ASSERT_EQ(d.ListBox1->count(), 5);
  // Name right-aligned in 9 columns, line type in the next 15.
  EXPECT_EQ(d.ListBox1->item(0)->text(), "        0     Continuous");
  EXPECT_EQ(d.ListBox1->item(3)->text(), "Defpoints         Center");
  EXPECT_EQ(d.ListBox1->item(4)->text(), "    Gchan         Hidden");
  EXPECT_EQ(d.Edit1->text(), "0");
  EXPECT_EQ(d.DFSColorButtons[1]->colour(), 0x0000FFu);
  EXPECT_EQ(d.DFSColorButtons[4]->colour(), 0x808080u);
  EXPECT_EQ(d.DFSColorButtons[0]->objectName(), "DFSColorButton1");

  ASSERT_EQ(press(d, d.BitBtn1), 1);
  EXPECT_EQ(m->FrameScaleSetting, 45);
  EXPECT_EQ(m->SectionScaleSetting, 25);
  EXPECT_EQ(m->TextHeightSetting, 2.5);
  EXPECT_EQ(m->FrameName, "K-2");
  EXPECT_EQ(m->FrameCount, 3);
  EXPECT_EQ(m->DrawingLayers[4], (Bien::Kieulopve{"Defpoints", "Center", 0xFF0000}));
  // Unchanged settings write the layer lines back exactly as they were read, KTC=2.5 included;
  // blockFrom drops the writer's CRs.
  EXPECT_EQ(zultest::blockFrom(Bien::DataFileText(*m), "LOP VE"),
            "LOP VE\nTLK=45 TLMC=25 KTC=2.5\n0 Continuous 7\nThep Continuous 1\n"
            "Text Continuous 3\nDefpoints Center 5\nGchan Hidden 8\n");
}

TEST(DrawingParamsDialog, ChoicesAndARenamedLayerGoIntoTheLayerLines) {
  auto m = zultest::smallModel(kBanVe);
  TFrmTSbanve d(*m);
  zultest::showFor(d);
  d.ComboBox2->setCurrentText("1 : 30");
  d.ComboBox3->setCurrentText("1 : 20");
  d.ComboBox4->setCurrentText("3.0");
  d.Edit2->setText("K-7");
  d.Edit3->setText("2");
  // Row 2 is the third layer, Text, so the rename lands in DrawingLayers[3].
  clickRow(d, 2);
  EXPECT_EQ(d.Edit1->text(), "Text");
  d.Edit1->setText("Chu");
  d.ComboBox1->setCurrentText("Hidden");
  // BitBtn3Click applies Edit1's name and ComboBox1's line type to the chosen row.
  d.BitBtn3Click();
  EXPECT_EQ(d.ListBox1->item(2)->text(), "      Chu         Hidden");
  d.DFSColorButtons[2]->setColour(0x00FFFF); // yellow
  d.DFSColorButtons[0]->setColour(0x123456); // a colour of its own
  ASSERT_EQ(press(d, d.BitBtn1), 1);
  EXPECT_EQ(m->FrameScaleSetting, 30);
  EXPECT_EQ(m->SectionScaleSetting, 20);
  EXPECT_EQ(m->TextHeightSetting, 3.0);
  EXPECT_EQ(m->DrawingLayers[3], (Bien::Kieulopve{"Chu", "Hidden", 0x00FFFF}));
  EXPECT_EQ(m->DrawingLayers[1].Colour, 0x123456u);
  // The block from SL KHUNG runs on through LOP VE because no empty line lies between; 3.0 is
  // written as KTC=3, and the first layer keeps 0x123456 in the model but is written with colour
  // number 8.
  EXPECT_EQ(zultest::blockFrom(Bien::DataFileText(*m), "SL KHUNG"),
            "SL KHUNG\nTEN=K-7 SL=2\nLOP VE\nTLK=30 TLMC=20 KTC=3\n0 Continuous 8\n"
            "Thep Continuous 1\nChu Hidden 2\nDefpoints Center 5\nGchan Hidden 8\n");
}

TEST(DrawingParamsDialog, ALayerNameIsCutAtItsBlankAndAnEmptyNameChangesNothing) {
  auto m = zultest::smallModel(kBanVe);
  TFrmTSbanve d(*m);
  zultest::showFor(d);
  // No row chosen: nothing changes.
  d.Edit1->setText("X");
  d.BitBtn3Click();
  clickRow(d, 1);
  // Empty and blank-only names both leave row 1 as it was.
  d.Edit1->setText("");
  d.BitBtn3Click();
  d.Edit1->setText("   ");
  d.BitBtn3Click();
  EXPECT_EQ(d.ListBox1->item(1)->text(), "     Thep     Continuous");
  clickRow(d, 4);
  // Only the text before the first blank is kept, so the layer is named Mat, and its colour
  // 0x808080 stays.
  d.Edit1->setText("Mat cat");
  d.ComboBox1->setCurrentText("Center");
  d.BitBtn3Click();
  ASSERT_EQ(press(d, d.BitBtn1), 1);
  EXPECT_EQ(m->DrawingLayers[2], (Bien::Kieulopve{"Thep", "Continuous", 0x0000FF}));
  EXPECT_EQ(m->DrawingLayers[5], (Bien::Kieulopve{"Mat", "Center", 0x808080}));
  // The line reads back.
  const std::string text = Bien::DataFileText(*m);
  // The written file has CRLF line ends; the cut block, with its CRs stripped by blockFrom, is
  // read into a fresh model and gives the same layer back.
  EXPECT_NE(text.find("\r\nMat Center 8\r\n"), std::string::npos);
  auto back = zultest::smallModel(zultest::blockFrom(text, "BAN VE"));
  EXPECT_EQ(back->DrawingLayers[5], m->DrawingLayers[5]);
}

TEST(DrawingParamsDialog, AFrameNameWithABlankOrEqualsSignOrABadCountIsRefused) {
  struct Case {
    const char *name, *count, *message;
  } cases[] = {
      {"K 1", "2", "Sai kiểu dữ liệu"},
      {"B SL=2", "2", "Sai kiểu dữ liệu"},
      {"K=1", "2", "Sai kiểu dữ liệu"},
      {" K1", "2", "Sai kiểu dữ liệu"},
      {"K-1", "", "Bạn chưa vào dữ liệu"},
      {"K-1", "two", "Sai kiểu dữ liệu"},
  };
  // Each case starts from a fresh model and dialog and also changes the frame scale and renames
  // layer 1, so the checks show that a refused OK stores none of these.
  for (const Case &c : cases) {
    auto m = zultest::smallModel(kBanVe);
    TFrmTSbanve d(*m);
    zultest::showFor(d);
    d.Edit2->setText(qs(c.name));
    d.Edit3->setText(qs(c.count));
    d.ComboBox2->setCurrentIndex(0);
    clickRow(d, 0);
    d.Edit1->setText("New");
    d.BitBtn3Click();
    zul::ScriptedBoxes boxes;
    // The dialog stays open after the refusal, so press gives 0, and just one box is shown, with
    // the case's message.
    EXPECT_EQ(press(d, d.BitBtn1), 0) << c.name;
    ASSERT_EQ(boxes.shown.size(), 1u) << c.name;
    EXPECT_EQ(boxes.shown[0].text, c.message) << c.name;
    EXPECT_EQ(m->FrameName, "K-2") << c.name;
    EXPECT_EQ(m->FrameCount, 3) << c.name;
    EXPECT_EQ(m->FrameScaleSetting, 45) << c.name;
    EXPECT_EQ(m->DrawingLayers[1].Name, "0") << c.name;
  }
}

TEST(DrawingParamsDialog, VietnameseNamesAreStoredAsTcvn3AndLeavingStoresNothing) {
  auto m = zultest::smallModel(kBanVe);
  TFrmTSbanve d(*m);
  zultest::showFor(d);
  d.Edit2->setText(qs("Khung-trục-A"));
  clickRow(d, 0);
  d.Edit1->setText(qs("Thép"));
  d.BitBtn3Click();
  ASSERT_EQ(press(d, d.BitBtn1), 1);
  // The split literal ends the hex escape at \xf4, so the c that follows is a letter of its own
  // and not part of the escape.
  EXPECT_EQ(m->FrameName, "Khung-tr\xf4" "c-A");
  EXPECT_EQ(m->DrawingLayers[1].Name, "Th\xd0p");

  // A second dialog on the same model shows the stored name as Unicode again; leaving by BitBtn2
  // gives 2 and stores neither the new name nor the scale choice.
  TFrmTSbanve again(*m);
  zultest::showFor(again);
  EXPECT_EQ(again.Edit2->text(), qs("Khung-trục-A"));
  again.Edit2->setText("Other");
  again.ComboBox2->setCurrentIndex(0);
  EXPECT_EQ(press(again, again.BitBtn2), 2);
  EXPECT_EQ(m->FrameScaleSetting, 45);
  EXPECT_EQ(m->FrameName, "Khung-tr\xf4" "c-A");
}

TEST(DrawingParamsDialog, OpensFromItsMenuItemAndToolbarButton) {
  zultest::TempDir dir;
  auto m = zultest::smallModel(kBanVe);
  zulpre::MainWindowOptions options;
  options.programFolder = dir.path();
  options.recentStore = dir.file("zulpre.mru");
  TFrmChinh window(*m, options);
  window.EnableProjectCommands();
  std::vector<std::string> shown;
  // The hook stands in for the modal run: it records each dialog's name, OKs the drawing dialog
  // with the first frame scale, and returns 2 for any other dialog.
  zul::setModalHook([&](QDialog &d) -> std::optional<int> {
    shown.push_back(d.objectName().toStdString());
    zultest::showFor(d);
    if (auto *t = dynamic_cast<TFrmTSbanve *>(&d)) {
      t->ComboBox2->setCurrentIndex(0);
      return press(d, t->BitBtn1);
    }
    return 2;
  });
  window.action("Thamsbnv1Click")->trigger();
  // The first ComboBox2 entry gives frame scale 20.
  EXPECT_EQ(m->FrameScaleSetting, 20);
  // Put back to 45 so that the toolbar button's run has to set 20 again.
  m->FrameScaleSetting = 45;
  window.action("ToolbarButton978")->trigger();
  zul::setModalHook(nullptr);
  EXPECT_EQ(shown, (std::vector<std::string>{"FrmTSbanve", "FrmTSbanve"}));
  EXPECT_EQ(m->FrameScaleSetting, 20);
}

TEST(DrawingParamsDialog, EachColourButtonStandsBesideItsLayerRow) {
  auto m = zultest::smallModel(kBanVe);
  TFrmTSbanve d(*m);
  d.show();
  // The dialog is really shown and events are processed so that its layout places the buttons and
  // the list rows.
  QCoreApplication::processEvents();
  for (int k = 0; k < 5; ++k) {
    const ColourButton *b = d.DFSColorButtons[static_cast<size_t>(k)];
    // The button's vertical middle and its row's top are both mapped into dialog coordinates, and
    // the middle must fall within the row's height.
    const int middle = b->mapTo(&d, QPoint(0, b->height() / 2)).y();
    const QRect row = d.ListBox1->visualItemRect(d.ListBox1->item(k));
    const int top = d.ListBox1->viewport()->mapTo(&d, row.topLeft()).y();
    EXPECT_GE(middle, top) << "row " << k + 1;
    EXPECT_LT(middle, top + row.height()) << "row " << k + 1;
  }
  d.hide();
}

TEST(DrawingParamsDialog, ARowChosenWithTheKeysPutsItsNameIntoTheEditField) {
  auto m = zultest::smallModel(kBanVe);
  TFrmTSbanve d(*m);
  zultest::showFor(d);
  d.ListBox1->setCurrentRow(3); // as the arrow keys do
  // Changing the current row alone, with no call to the click handler, fills Edit1.
  EXPECT_EQ(d.Edit1->text(), "Defpoints");
  d.Edit1->setText("Kich");
  d.BitBtn3Click();
  // The line type comes from ComboBox1 as it stands, so the row now reads Continuous instead of
  // Center.
  EXPECT_EQ(d.ListBox1->item(3)->text(), "     Kich     Continuous");
}
