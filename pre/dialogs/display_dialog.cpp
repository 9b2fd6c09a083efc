/*
 * Builds the display-switch dialog from a table of captions and starting states, one checkbox per
 * Switch, in two columns of six. The checkboxes themselves hold the switch state, and isOn and
 * setOn read and write them. OK calls the ReDraw callback, closes with result 1, then passes the
 * toolbar box to ShowToolbar. Quit closes with 2 and calls neither callback.
 */
#include "pre/dialogs/display_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "pre/dialog_buttons.h"
#include "platform/qt_layer.h"

using zul::qs;

namespace {

// One switch: its caption and whether its box starts ticked.
struct SwitchText {
  const char *caption;
  bool atStart;
};

// The table is indexed by Switch, so its order must follow the enum. Moving an entry would put the
// wrong caption and starting state on that switch.
constexpr SwitchText kSwitches[TFrmHienThi::SwitchCount] = {
    {"Nút", true},           {"Tên nút", false},        {"Tên phần tử", false},
    {"Phần tử đặc biệt", false}, {"Tiết diện", false},  {"Điều kiện biên", true},
    {"Tải trọng nút", true}, {"Tải trọng thanh ", true}, {"Hệ lưới", true},
    {"Hệ trục toạ độ", true}, {"Trục ĐP thanh", false}, {"Thanh công cụ", true},
};

} // namespace

TFrmHienThi::TFrmHienThi(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmHienThi"));
  setWindowTitle(qs("Hiển thị trên màn hình"));
  setFont(zul::fontByName("CD Sans Serif", 9));
  auto *layout = new QVBoxLayout(this);
  auto *grid = new QGridLayout;
  for (int i = 0; i < SwitchCount; ++i) {
    CheckBoxes[i] = new QCheckBox(qs(kSwitches[i].caption), this);
    CheckBoxes[i]->setChecked(kSwitches[i].atStart);
    // Row i % 6, column i / 6. For example, MemberLoads (7) lands at row 1, column 1.
    grid->addWidget(CheckBoxes[i], i % 6, i / 6);
  }
  layout->addLayout(grid);
  const auto buttons = zulpre::addDialogButtons(this, layout);
  BitBtn1 = buttons.ok;
  BitBtn2 = buttons.quit;
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  // Quit does not untick what the user changed, so the boxes keep those states for the next
  // redraw.
  connect(BitBtn2, &QPushButton::clicked, this, [this] { done(2); });
}

// The boxes are the switches: what is ticked is what the drawing shows, from
// the next redraw on.
bool TFrmHienThi::isOn(Switch s) const { return CheckBoxes[s]->isChecked(); }

void TFrmHienThi::setOn(Switch s, bool on) { CheckBoxes[s]->setChecked(on); }

void TFrmHienThi::BitBtn1Click() {
  // Either callback may be unset, and each is tested before it is called.
  if (ReDraw) ReDraw();
  done(1);
  if (ShowToolbar) ShowToolbar(isOn(Toolbar));
}
