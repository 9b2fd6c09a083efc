/*
 * A dialog that offers two exclusive choices, measuring the distance between two nodes or deleting
 * every measured distance, with buttons that accept or reject it. choice() and setChoice() turn
 * the checked button into 0 or 1 and back.
 */
#include "pre/dialogs/dim.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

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
  measure_->setChecked(true);
  layout->addWidget(group);
  auto *buttons = new QHBoxLayout;
  auto *ok = new QPushButton(zul::qs("&Nhận"), this);
  ok->setObjectName("BitBtn1");
  auto *quit = new QPushButton(zul::qs("&Thoát"), this);
  quit->setObjectName("BitBtn2");
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(quit);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(quit, &QPushButton::clicked, this, &QDialog::reject);
}

// Returns 1 only when deleteAll_ is checked. Any other state, including the measure_ default set
// in the constructor, gives 0.
int TFrmDim::choice() const { return deleteAll_->isChecked() ? 1 : 0; }

// Any index other than 1 checks measure_. For example, setChoice(5) selects measuring.
void TFrmDim::setChoice(int index) { (index == 1 ? deleteAll_ : measure_)->setChecked(true); }

} // namespace zulpre
