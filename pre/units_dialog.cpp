/*
 * Builds and runs the units and drawing-limits dialog over pointers into the model's globals. The
 * constructor lays out two choice groups, two limit fields and three flag boxes, then FormShow
 * loads them from the binding. The flag boxes form a chain: each is enabled only while the ones
 * before it are ticked. BitBtn1Click writes everything back and closes with result 1; BitBtn2Click
 * closes with 2 and writes nothing.
 */
#include "pre/units_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "pre/dialog_buttons.h"
#include "model/text_helpers.h"
#include "platform/choice_buttons.h"
#include "platform/qt_layer.h"
#include "pre/edit_fields.h"

using zul::qs;

TFrmGioiHanVe::TFrmGioiHanVe(const UnitsBinding &binding, QWidget *parent, bool projectFlags)
    : QDialog(parent), b_(binding), projectFlags_(projectFlags) {
  setObjectName(QStringLiteral("FrmGioiHanVe"));
  setWindowTitle(qs("Đơn vị sử dụng, giới hạn vẽ"));
  setFont(zul::fontByName("CD Sans Serif", 9));
  auto *layout = new QVBoxLayout(this);

  auto *units = new QHBoxLayout;
  Rd_dvcd = new QGroupBox(qs("Đơn vị dài"), this);
  Rd_dvcd->setToolTip(qs("Bảng đơn vị chiều dài dùng trong chương trình"));
  lengthItems = zul::addChoiceButtons(Rd_dvcd, this, {"Mét", "Cm", "Mm"}, zul::ChoiceLayout::Column);
  Rd_dvluc = new QGroupBox(qs("Đơn vị lực"), this);
  Rd_dvluc->setToolTip(qs("Bảng đơn vị lực hay trọng lượng dùng trong chương trình"));
  forceItems = zul::addChoiceButtons(Rd_dvluc, this, {"Tấn", "Kg", "Gam", "KN", "N"},
                                     zul::ChoiceLayout::TwoColumns);
  // These are the defaults for a unit code with no button: FormShow checks a button only when the
  // bound code has one.
  lengthItems->button(0)->setChecked(true);
  forceItems->button(0)->setChecked(true);
  units->addWidget(Rd_dvcd);
  units->addWidget(Rd_dvluc);
  layout->addLayout(units);

  auto *limits = new QGridLayout;
  // "10.00" stays in a field when its bound limit is 0, because FormShow replaces the text only
  // for a nonzero limit.
  Edit1 = new QLineEdit(QStringLiteral("10.00"), this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit2 = new QLineEdit(QStringLiteral("10.00"), this);
  Edit2->setObjectName(QStringLiteral("Edit2"));
  limits->addWidget(new QLabel(qs("Giới hạn theo X"), this), 0, 0);
  limits->addWidget(Edit1, 0, 1);
  limits->addWidget(new QLabel(qs("Giới hạn theo Y"), this), 1, 0);
  limits->addWidget(Edit2, 1, 1);
  layout->addLayout(limits);

  auto *flags = new QHBoxLayout;
  CheckBox1 = new QCheckBox(qs("Tổ hợp"), this);
  CheckBox2 = new QCheckBox(qs("Tính thép"), this);
  CheckBox3 = new QCheckBox(qs("Bản vẽ"), this);
  flags->addWidget(CheckBox1);
  flags->addWidget(CheckBox2);
  flags->addWidget(CheckBox3);
  layout->addLayout(flags);

  zulpre::addDialogButtonRow(this, layout);

  connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
  connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
  FormShow();
}

void TFrmGioiHanVe::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // Focus is set again here because FormShow ran in the constructor, before the window was
  // visible.
  Edit1->setFocus();
}

// Loads the controls from the globals. The boxes show the project's flags
// when asked to (accepting without a change then keeps them); otherwise they
// open with "Tổ hợp" and "Tính thép" ticked and "Bản vẽ" clear.
void TFrmGioiHanVe::FormShow() {
  Edit1->setFocus();
  // The stored unit code is used directly as the button id; QButtonGroup::button gives null for a
  // code with no button, and the default stays checked.
  if (auto *r = lengthItems->button(*b_.LengthUnit)) r->setChecked(true);
  if (auto *r = forceItems->button(*b_.ForceUnit)) r->setChecked(true);
  if (*b_.DrawingLimitX != 0) Edit1->setText(qs(Thuvien::FormatReal(2, *b_.DrawingLimitX)));
  if (*b_.DrawingLimitY != 0) Edit2->setText(qs(Thuvien::FormatReal(2, *b_.DrawingLimitY)));
  CheckBox1->setChecked(projectFlags_ ? *b_.AnalyseCombination != 0 : true);
  CheckBox2->setChecked(projectFlags_ ? *b_.AnalyseDesign != 0 : true);
  CheckBox3->setChecked(projectFlags_ && *b_.AnalyseDrawing != 0);
  CheckBox1->setEnabled(true);
  // Example: project flags TH = 1, CT = 0, BV = 1 open with "Bản vẽ" ticked but disabled, because
  // "Tính thép" is clear.
  CheckBox2->setEnabled(CheckBox1->isChecked());
  CheckBox3->setEnabled(CheckBox1->isChecked() && CheckBox2->isChecked());
}

void TFrmGioiHanVe::CheckBox1Click() {
  // Unticking "Tổ hợp" disables the later boxes without clearing their ticks. Ticking it again
  // re-enables "Bản vẽ" only if "Tính thép" is still ticked.
  if (CheckBox1->isChecked()) {
    CheckBox2->setEnabled(true);
    CheckBox3->setEnabled(CheckBox2->isChecked());
  } else {
    CheckBox2->setEnabled(false);
    CheckBox3->setEnabled(false);
  }
}

// Clicks come only from an enabled box, so "Tổ hợp" is ticked here and "Bản vẽ" depends on "Tính
// thép" alone.
void TFrmGioiHanVe::CheckBox2Click() { CheckBox3->setEnabled(CheckBox2->isChecked()); }

void TFrmGioiHanVe::BitBtn1Click() {
  // Each limit is stored as soon as it is read; a bad field keeps the dialog
  // open. A limit is a width or a height of the drawing: zero or less would
  // fit a mirrored, mostly empty picture, and is refused like text.
  if (!zulpre::readEditReal(Edit1, *b_.DrawingLimitX, zulpre::FieldRange::Positive)) return;
  if (!zulpre::readEditReal(Edit2, *b_.DrawingLimitY, zulpre::FieldRange::Positive)) return;
  *b_.ForceUnit = static_cast<std::uint8_t>(forceItems->checkedId());
  *b_.LengthUnit = static_cast<std::uint8_t>(lengthItems->checkedId());
  *b_.AnalyseCombination = CheckBox1->isChecked() && CheckBox1->isEnabled();
  *b_.AnalyseDesign = CheckBox2->isChecked() && CheckBox2->isEnabled();
  *b_.AnalyseDrawing = CheckBox3->isChecked() && CheckBox3->isEnabled();
  // Each analysis flag was stored as 1 only when its box is both ticked and enabled, so with "Tổ
  // hợp" clear all three are saved as 0. Result 1 tells the caller the values were written.
  done(1);
}

void TFrmGioiHanVe::BitBtn2Click() { done(2); }
