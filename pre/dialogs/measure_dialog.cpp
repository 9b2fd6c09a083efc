/*
 * Builds a two-choice measure dialog: one group of radio buttons above the shared OK and quit row,
 * with choice() and setChoice() mapping the checked button to 0 or 1 and back.
 */
#include "pre/dialogs/measure_dialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "pre/dialog_buttons.h"
#include "platform/qt_layer.h"

namespace zulpre {

TFrmDim::TFrmDim(QWidget *parent) : QDialog(parent) {
  setObjectName("TFrmDim");
  setWindowTitle(zul::qs("Đo khoảng cách"));
  auto *layout = new QVBoxLayout(this);
  auto *group = new QGroupBox(this);
  group->setObjectName("RadioGroup1");
  auto *groupLayout = new QVBoxLayout(group);
  measure_ = new QRadioButton(zul::qs("Đo khoảng cách giữa hai nút"), group);
  deleteAll_ = new QRadioButton(zul::qs("Xoá tất cả các khoảng cách đã đo"), group);
  groupLayout->addWidget(measure_);
  groupLayout->addWidget(deleteAll_);
  // Measuring starts checked, so choice() gives 0 until the user or setChoice picks deletion.
  measure_->setChecked(true);
  layout->addWidget(group);
  auto [ok, quit] = zulpre::addDialogButtons(this, layout);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(quit, &QPushButton::clicked, this, &QDialog::reject);
}

int TFrmDim::choice() const { return deleteAll_->isChecked() ? 1 : 0; }

// Any index other than 1 checks the measure button; the two buttons share a parent, so checking
// one unchecks the other.
void TFrmDim::setChoice(int index) { (index == 1 ? deleteAll_ : measure_)->setChecked(true); }

} // namespace zulpre
