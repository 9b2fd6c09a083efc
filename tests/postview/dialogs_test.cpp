// The three settings dialogs: the display options with their preview
// pictures, the colours and factors, the animation factors.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <filesystem>

#include "common/test_util.h"
#include "platform/messages.h"
#include "platform/profile_file.h"
#include "platform/qt_layer.h"
#include "post/colours_dialog.h"
#include "post/display_options_dialog.h"
#include "post/factors_dialog.h"
#include "post/settings.h"
#include "shared_ui/colour_button.h"

using namespace zulpost;
using zul::qs;

namespace {

std::string value(const std::string &path, const char *section, const char *key) {
  return zul::ProfileFile::open(path).readString(section, key, "<none>");
}

} // namespace

TEST(DisplayOptionsDialog, PreviewPictureIsNamedByTheFourUpperBoxes) {
  zultest::TempDir dir;
  ResultModel m;
  TfrmHethong d(m, dir.file("DUZURE.INI"));
  EXPECT_EQ(d.windowTitle(), qs("Đặt cấu hình"));
  d.FormActivate();
  // The 16 pictures, N T D C counted as bits 8 4 2 1.
  const char *const names[16] = {"K", "K_C", "K_D", "K_DC", "T",  "T_C",  "T_D",  "T_DC",
                                 "N", "N_C", "N_D", "N_DC", "NT", "NT_C", "NT_D", "NT_DC"};
  QCheckBox *boxes[4] = {d.chkHienTenNut, d.chkHienTenThanh, d.chkHienThepDam, d.chkHienThepCot};
  for (int bits = 0; bits < 16; ++bits) {
    // Set the boxes by clicks, as the user does: each click chooses anew.
    for (int b = 0; b < 4; ++b)
      if (boxes[b]->isChecked() != bool(bits & (8 >> b))) boxes[b]->click();
    EXPECT_EQ(d.pictureName(), names[bits]) << bits;
    EXPECT_EQ(PreviewPictureName(bits & 8, bits & 4, bits & 2, bits & 1), names[bits]);
  }
  // The pictures differ: numbers and steel marks change what is drawn.
  EXPECT_NE(PreviewPicture(false, false, false, false), PreviewPicture(true, false, false, false));
  EXPECT_NE(PreviewPicture(false, false, false, false), PreviewPicture(false, false, true, false));
  EXPECT_NE(PreviewPicture(false, false, true, false), PreviewPicture(false, false, false, true));
  EXPECT_FALSE(d.Image1->pixmap().isNull());
}

TEST(DisplayOptionsDialog, DefaultsOkWritesAndCancelRestores) {
  zultest::TempDir dir;
  const std::string ini = dir.file("DUZURE.INI");
  ResultModel m;
  {
    TfrmHethong d(m, ini);
    d.FormActivate();
    // A missing file: every option at its default.
    EXPECT_TRUE(d.chkHienTenNut->isChecked());
    EXPECT_TRUE(d.chkHienTenThanh->isChecked());
    EXPECT_TRUE(d.chkHienThepDam->isChecked());
    EXPECT_TRUE(d.chkHienThepCot->isChecked());
    EXPECT_TRUE(d.chkGTBD->isChecked());
    EXPECT_FALSE(d.chkTrucDiaPhuong->isChecked());
    EXPECT_EQ(d.pictureName(), "NT_DC");
    EXPECT_TRUE(m.ShowDiagramValues);
    // Cancel after changes: nothing written, boxes and flags back to the file.
    d.chkHienTenNut->click();
    d.chkGTBD->setChecked(false);
    d.chkTrucDiaPhuong->setChecked(true);
    d.btnCancelClick();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_FALSE(std::filesystem::exists(ini));
    EXPECT_TRUE(d.chkHienTenNut->isChecked());
    EXPECT_TRUE(d.chkGTBD->isChecked());
    EXPECT_TRUE(m.ShowDiagramValues);
    EXPECT_FALSE(m.ShowLocalAxes);
    // OK writes the six keys and sets the two flags.
    d.chkHienTenThanh->click();
    d.chkGTBD->setChecked(false);
    d.chkTrucDiaPhuong->setChecked(true);
    d.btnOKClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
  }
  EXPECT_EQ(value(ini, "Cau hinh", "Hien ten nut"), "1");
  EXPECT_EQ(value(ini, "Cau hinh", "Hien ten thanh"), "0");
  EXPECT_EQ(value(ini, "Cau hinh", "Hien thep dam"), "1");
  EXPECT_EQ(value(ini, "Cau hinh", "Hien thep cot"), "1");
  EXPECT_EQ(value(ini, "Cau hinh", "GTBD"), "0");
  EXPECT_EQ(value(ini, "Cau hinh", "Truc dia phuong"), "1");
  EXPECT_FALSE(m.ShowDiagramValues);
  EXPECT_TRUE(m.ShowLocalAxes);
  // The next showing reads what was written.
  TfrmHethong again(m, ini);
  again.FormActivate();
  EXPECT_FALSE(again.chkHienTenThanh->isChecked());
  EXPECT_EQ(again.pictureName(), "N_DC");
}

TEST(ColoursDialog, ShowsDefaultsWritesAsTypedAndDefaultsStayWritten) {
  zultest::TempDir dir;
  const std::string ini = dir.file("DUZURE.INI");
  {
    TfrmCauhinh d(ini);
    EXPECT_EQ(d.windowTitle(), qs("Thiết lập cấu hình"));
    d.FormShow();
    const uint32_t expected[10] = {255, 65535, 16711680, 16777215, 16777215,
                                   16777215, 16777215, 16777215, 16777215, 16777215};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(d.ColourButtons[i]->colour(), expected[i]) << i;
    EXPECT_EQ(d.seNetkhung->value(), 4);
    EXPECT_EQ(d.seNetbieudo->value(), 2);
    for (QLineEdit *e : d.FactorEdits) EXPECT_EQ(e->text(), "1");
    // OK writes every control, a factor exactly as typed.
    d.FactorEdits[6]->setText(QStringLiteral("abc"));
    d.FactorEdits[0]->setText(QStringLiteral("2,5"));
    d.ColourButtons[0]->setColour(65280);
    d.seNetkhung->setValue(7);
    d.btnOKClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
  }
  EXPECT_EQ(value(ini, "Heso", "IN"), "abc");
  EXPECT_EQ(value(ini, "Heso", "LucDoc"), "2,5");
  EXPECT_EQ(value(ini, "Heso", "BDB"), "1");
  EXPECT_EQ(value(ini, "Heso", "Netkhung"), "7");
  EXPECT_EQ(value(ini, "Heso", "Netbieudo"), "2");
  EXPECT_EQ(value(ini, "Mau", "MauPhantu"), "65280");
  EXPECT_EQ(value(ini, "Mau", "MauThepCot"), "16777215");

  // Cancel writes nothing.
  const std::string before = zultest::readAll(ini);
  {
    TfrmCauhinh d(ini);
    d.FormShow();
    EXPECT_EQ(d.FactorEdits[6]->text(), "abc");
    EXPECT_EQ(d.ColourButtons[0]->colour(), 65280u);
    d.FactorEdits[6]->setText(QStringLiteral("3"));
    d.btnCancelClick();
    EXPECT_EQ(d.result(), QDialog::Rejected);
  }
  EXPECT_EQ(zultest::readAll(ini), before);

  // Defaults are written at once and a Cancel afterwards keeps them; the
  // steel colours become white, so the views draw them white from then on.
  {
    TfrmCauhinh d(ini);
    d.FormShow();
    d.btnDefaultClick();
    EXPECT_TRUE(d.isVisible() || d.result() == 0); // still open
    EXPECT_EQ(d.FactorEdits[6]->text(), "1");
    d.btnCancelClick();
  }
  EXPECT_EQ(value(ini, "Heso", "IN"), "1");
  EXPECT_EQ(value(ini, "Heso", "Netkhung"), "4");
  EXPECT_EQ(value(ini, "Mau", "MauPhantu"), "255");
  EXPECT_EQ(value(ini, "Mau", "MauThepDam"), "16777215");
  EXPECT_EQ(LoadViewerSettings(ini).BeamSteelColour, 16777215);
}

TEST(FactorsDialog, FieldsAsIntegersWithTheirFallbacks) {
  TfrmHS d;
  EXPECT_EQ(d.windowTitle(), qs("Đặt hệ số"));
  EXPECT_EQ(d.edHS->text(), "1000");
  EXPECT_EQ(d.edSpeed->text(), "100");
  EXPECT_EQ(d.DisplacementFactor(), 1000);
  EXPECT_EQ(d.AnimationSpeed(), 100);
  struct Case {
    const char *text;
    int factor, speed;
  };
  const Case cases[] = {{"abc", 500, 100}, {"", 500, 100}, {" 250 ", 250, 250},
                        {"2.5", 500, 100}, {"99999999999", 500, 100}, {"-40", -40, -40}};
  for (const Case &c : cases) {
    d.edHS->setText(QString::fromLatin1(c.text));
    d.edSpeed->setText(QString::fromLatin1(c.text));
    EXPECT_EQ(d.DisplacementFactor(), c.factor) << c.text;
    EXPECT_EQ(d.AnimationSpeed(), c.speed) << c.text;
  }
  // "&Nhận" closes with OK; Enter is its key.
  EXPECT_TRUE(d.btnOK->isDefault());
  d.btnOK->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
}
