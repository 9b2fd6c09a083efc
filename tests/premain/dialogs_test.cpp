/*
 * Tests each preprocessor dialog without showing it, by clicking its buttons directly. Units and
 * parameter dialogs receive a binding of pointers to local variables. On accept they write the
 * edited values through those pointers, so each test reads the variables afterwards. Message boxes
 * are captured by ScriptedBoxes and checked by their text. Callbacks such as the parameter
 * dialog's redraw and the display dialog's ReDraw and ShowToolbar are replaced with lambdas that
 * record each call.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QButtonGroup>
#include <QTimer>

#include "platform/messages.h"
#include "platform/qt_layer.h"
#include "shared_ui/about_dialog.h"
#include "shared_ui/colour_button.h"
#include "pre/dialogs/display_dialog.h"
#include "pre/params_dialog.h"
#include "pre/units_dialog.h"

using zul::qs;

namespace {

// Values the units dialog is bound to; binding() hands out their addresses, and the tests read
// these members after a click to see what the dialog stored.
struct Units {
  std::uint8_t force = 3, length = 1; // KN, CM
  double limitX = 0, limitY = 0;
  std::uint8_t th = 0, ct = 0, bv = 1;
  UnitsBinding binding() { return {&force, &length, &limitX, &limitY, &th, &ct, &bv}; }
};

// Runs a click on a dialog that is not shown and returns its result (0 when
// it stays open).
int clickResult(QDialog &d, QPushButton *b) {
  // Clearing the result first means a click that neither accepts nor rejects reads as 0, not as a
  // result left from an earlier click.
  d.setResult(0);
  b->click();
  return d.result();
}

} // namespace

TEST(UnitsDialog, OpensFromTheProjectAndKeepsUnitsOnAccept) {
  Units u;
  TFrmGioiHanVe dlg(u.binding());
  EXPECT_EQ(dlg.windowTitle(), qs("Đơn vị sử dụng, giới hạn vẽ"));
  EXPECT_EQ(dlg.lengthItems->checkedId(), 1);
  EXPECT_EQ(dlg.forceItems->checkedId(), 3);
  EXPECT_EQ(dlg.Edit1->text(), "10.00"); // limit 0 keeps the design text
  // The flags are not loaded: TH and CT open ticked, BV clear.
  EXPECT_TRUE(dlg.CheckBox1->isChecked());
  EXPECT_TRUE(dlg.CheckBox2->isChecked());
  EXPECT_FALSE(dlg.CheckBox3->isChecked());
  // BitBtn1 accepts with result 1, and BitBtn2 leaves with result 2.
  EXPECT_EQ(clickResult(dlg, dlg.BitBtn1), 1);
  EXPECT_EQ(u.force, 3);
  EXPECT_EQ(u.length, 1);
  EXPECT_EQ(u.limitX, 10.0);
  EXPECT_EQ(u.limitY, 10.0);
  // Flags come from the ticks, not the bound values: th=0, ct=0, bv=1 go in and 1, 1, 0 come out.
  EXPECT_EQ(u.th, 1);
  EXPECT_EQ(u.ct, 1);
  EXPECT_EQ(u.bv, 0);
}

TEST(UnitsDialog, CheckBoxChainAndFlags) {
  struct Case {
    bool th, ct, bv;           // ticks after the clicks
    bool ctEnabled, bvEnabled; // expected enabled states
    std::uint8_t fth, fct, fbv; // expected flags
  };
  // Second row: clearing "Tính thép" greys "Bản vẽ", and its flag is stored as 0 although the box
  // is still ticked.
  const Case cases[] = {
      {true, true, true, true, true, 1, 1, 1},
      {true, false, true, true, false, 1, 0, 0},
      // "Tổ hợp" off greys both and clears all three, even ticked ones.
      {false, true, true, false, false, 0, 0, 0},
  };
  for (const Case &c : cases) {
    Units u;
    TFrmGioiHanVe dlg(u.binding());
    // "Bản vẽ" is ticked first, while it is still enabled; clicking a disabled Qt button does
    // nothing.
    dlg.CheckBox3->click(); // tick "Bản vẽ"
    if (!c.ct) dlg.CheckBox2->click();
    if (!c.th) dlg.CheckBox1->click();
    EXPECT_EQ(dlg.CheckBox2->isEnabled(), c.ctEnabled);
    EXPECT_EQ(dlg.CheckBox3->isEnabled(), c.bvEnabled);
    EXPECT_EQ(clickResult(dlg, dlg.BitBtn1), 1);
    EXPECT_EQ(u.th, c.fth);
    EXPECT_EQ(u.ct, c.fct);
    EXPECT_EQ(u.bv, c.fbv);
  }
  // Ticking "Tổ hợp" again brings "Bản vẽ" back only with "Tính thép" ticked.
  Units u;
  TFrmGioiHanVe dlg(u.binding());
  // "Tính thép" is cleared, so re-ticking "Tổ hợp" enables it again but leaves "Bản vẽ" greyed.
  dlg.CheckBox2->click();
  dlg.CheckBox1->click();
  dlg.CheckBox1->click();
  EXPECT_TRUE(dlg.CheckBox2->isEnabled());
  EXPECT_FALSE(dlg.CheckBox3->isEnabled());
}

TEST(UnitsDialog, BadLimitKeepsDialogOpenAfterStoringX) {
  zul::ScriptedBoxes boxes;
  Units u;
  u.limitX = 12.5;
  TFrmGioiHanVe dlg(u.binding());
  EXPECT_EQ(dlg.Edit1->text(), "12.50");
  dlg.Edit1->setText("7.25");
  dlg.Edit2->setText("abc");
  // Force 0 is chosen to show where reading stops: the bad Y returns before the units are taken,
  // so force stays 3.
  dlg.forceItems->button(0)->click();
  EXPECT_EQ(clickResult(dlg, dlg.BitBtn1), 0);
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Sai kiểu dữ liệu"});
  EXPECT_EQ(u.limitX, 7.25); // stored before Y failed
  EXPECT_EQ(u.force, 3);     // not reached
  // Cancelling still closes the dialog after the refused accept.
  EXPECT_EQ(clickResult(dlg, dlg.BitBtn2), 2);
}

TEST(ParamsDialog, CommaInAFieldIsRefusedAndTheDialogStaysOpen) {
  zul::ScriptedBoxes boxes;
  double zin = 1.1, zout = 0.9, pb = 1, tt = 1;
  int height = 10;
  // Colours use 0x00BBGGRR order, as the ColourButton test below checks.
  std::uint32_t colours[6] = {0xEAFFFF, 0x00FFFF, 0x0000FF, 0x0000FF, 0x00FF00, 0x808000};
  int redraws = 0;
  // The lambda counts redraws: none after a refused accept, one after a good one.
  ParamsBinding b{&zin, &zout, &pb, &tt, &height,
                  {&colours[0], &colours[1], &colours[2], &colours[3], &colours[4], &colours[5]},
                  [&] { ++redraws; }};
  TFrmThamSo dlg(b);
  EXPECT_EQ(dlg.windowTitle(), qs("Tham số chung được sử dụng trong toàn bộ chương trình"));
  EXPECT_EQ(dlg.Edits[0]->text(), "1.1");
  EXPECT_EQ(dlg.Edits[4]->text(), "10");
  EXPECT_EQ(dlg.DFSColorButtons[5]->colour(), 0x808000u);
  dlg.Edits[0]->setText("2");
  // "3,5" is refused, but Edits[0] has already been read, so zin is 2.
  dlg.Edits[1]->setText("3,5");
  EXPECT_EQ(clickResult(dlg, dlg.BitBtn1), 0);
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Sai kiểu dữ liệu"});
  EXPECT_EQ(zin, 2.0); // read before the bad field
  EXPECT_EQ(zout, 0.9);
  EXPECT_EQ(redraws, 0);
  dlg.Edits[1]->setText("0.5");
  dlg.DFSColorButtons[0]->setColour(0x7F007F);
  EXPECT_EQ(clickResult(dlg, dlg.BitBtn1), 1);
  EXPECT_EQ(zout, 0.5);
  EXPECT_EQ(colours[0], 0x7F007Fu);
  EXPECT_EQ(redraws, 1);
}

TEST(ColourButton, KeepsWindowsByteOrder) {
  EXPECT_EQ(ColourButton::toQColor(0x0000FF), QColor(255, 0, 0)); // $0000FF is red
  // QColor(0, 0x80, 0x80) has blue 0x80 in the high byte, green 0x80 in the middle and red 0 in
  // the low byte, giving 0x808000.
  EXPECT_EQ(ColourButton::fromQColor(QColor(0, 0x80, 0x80)), 0x808000u);
  EXPECT_EQ(ColourButton::kPalette[1], 0x0000FFu);
  EXPECT_EQ(ColourButton::kPalette.size(), 20u);
}

TEST(DisplayDialog, SwitchesStartAsDesignedAndToolbarFollows) {
  TFrmHienThi dlg;
  EXPECT_EQ(dlg.windowTitle(), qs("Hiển thị trên màn hình"));
  // One entry per switch in enum order; the loop reads SwitchCount entries from this array.
  const bool atStart[] = {true, false, false, false, false, true, true, true, true, true, false, true};
  for (int i = 0; i < TFrmHienThi::SwitchCount; ++i)
    EXPECT_EQ(dlg.isOn(static_cast<TFrmHienThi::Switch>(i)), atStart[i]) << i;
  EXPECT_EQ(dlg.CheckBoxes[TFrmHienThi::MemberLoads]->text(), qs("Tải trọng thanh "));
  std::vector<std::string> calls;
  dlg.ReDraw = [&] { calls.push_back("redraw"); };
  dlg.ShowToolbar = [&](bool on) { calls.push_back(on ? "show" : "hide"); };
  dlg.CheckBoxes[TFrmHienThi::Toolbar]->setChecked(false);
  dlg.CheckBoxes[TFrmHienThi::NodeNames]->setChecked(true);
  EXPECT_EQ(clickResult(dlg, dlg.BitBtn1), 1);
  // The redraw comes before the toolbar is hidden, and it runs on accept.
  EXPECT_EQ(calls, (std::vector<std::string>{"redraw", "hide"}));
  EXPECT_TRUE(dlg.isOn(TFrmHienThi::NodeNames));
}

TEST(AboutBox, OpensAndClosesWithItsCaption) {
  for (auto style : {TfrmAbout::Style::Pre, TfrmAbout::Style::Post}) {
    TfrmAbout about(style);
    QString title;
    // The hook stands in for the modal loop: it records the caption, presses SpeedButton1, and
    // returns the result that the button set.
    zul::setModalHook([&](QDialog &d) -> std::optional<int> {
      title = d.windowTitle();
      static_cast<TfrmAbout &>(d).SpeedButton1->click();
      return d.result();
    });
    EXPECT_EQ(zul::showModal(about), 1);
    // The hook is reset, so later dialogs in the loop and in other tests are not answered by this
    // lambda.
    zul::setModalHook(nullptr);
    EXPECT_EQ(title, qs("Thông tin về chương trình"));
    EXPECT_EQ(about.SpeedButton1->text(), qs("&Cảm ơn"));
    EXPECT_EQ(about.ScrollTimer->interval(), 30);
  }
}

// Each program's box names that program and says what it is for: the viewer's
// is not the pre-processor's.
TEST(AboutBox, EachProgramTellsItsOwnNameAndPurpose) {
  struct Case {
    TfrmAbout::Style style;
    const char *name;
    const char *purpose;
    const char *notShown;
  } cases[] = {
      {TfrmAbout::Style::Pre, "ZULPRE", "Chương trình nhập số liệu", "ZULPOST"},
      {TfrmAbout::Style::Post, "ZULPOST", "Chương trình xem kết quả tính toán", "nhập số liệu"},
  };
  QImage titles[2];
  for (int k = 0; k < 2; ++k) {
    const Case &c = cases[k];
    TfrmAbout about(c.style);
    EXPECT_EQ(about.ProgramName, qs(c.name));
    ASSERT_FALSE(about.Lines.isEmpty());
    EXPECT_EQ(about.Lines.front(), qs(c.purpose));
    EXPECT_FALSE(about.Lines.join(' ').contains(qs(c.notShown))) << c.name;
    EXPECT_FALSE(about.ProgramName.contains(qs(c.notShown))) << c.name;
    // Both title labels get the same size, so the two grabs differ only by what is painted on
    // them.
    about.TitleLabel->resize(320, 64);
    titles[k] = about.TitleLabel->grab().toImage();
  }
  EXPECT_NE(titles[0], titles[1]); // the title paints the name
}
