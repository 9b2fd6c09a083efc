/*
 * Builds the general parameters dialog: five labelled line edits and six colour buttons side by
 * side, with a button row. Construction ends by filling every field from the pointers in the
 * binding, so they must be valid before the dialog is made. The accept handler writes the fields
 * back through the same pointers and closes; the cancel handler only closes.
 */
#include "pre/params_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "pre/dialog_buttons.h"
#include "model/text_helpers.h"
#include "platform/numbers.h"
#include "platform/qt_layer.h"
#include "shared_ui/colour_button.h"
#include "pre/edit_fields.h"

using zul::qs;

TFrmThamSo::TFrmThamSo(ParamsBinding binding, QWidget *parent)
    : QDialog(parent), b_(std::move(binding)) {
  setObjectName(QStringLiteral("FrmThamSo"));
  setWindowTitle(qs("Tham số chung được sử dụng trong toàn bộ chương trình"));
  setFont(zul::fontByName("CD Sans Serif", 9));
  auto *layout = new QHBoxLayout(this);

  auto *fields = new QGridLayout;
  // Label order matches the binding: the first four edits hold reals, the fifth the integer text
  // height.
  const char *labels[5] = {"Tỷ lệ phóng to", "Tỷ lệ thu nhỏ", "Tỷ lệ vẽ lực PB", "Tỷ lệ vẽ lực TT",
                           "Chiều cao chữ"};
  for (int i = 0; i < 5; ++i) {
    Edits[i] = new QLineEdit(this);
    Edits[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
    fields->addWidget(new QLabel(qs(labels[i]), this), i, 0);
    fields->addWidget(Edits[i], i, 1);
  }
  layout->addLayout(fields);

  auto *group = new QGroupBox(qs("Màu vẽ "), this);
  auto *colours = new QGridLayout(group);
  // Same order as the binding's six colours.
  const char *names[6] = {"Lưới", "Nút", "Phần tử", "ĐK Biên", "Tên nút", "Tên phần tử"};
  for (int i = 0; i < 6; ++i) {
    DFSColorButtons[i] = new ColourButton(group);
    DFSColorButtons[i]->setObjectName(QStringLiteral("DFSColorButton%1").arg(i + 1));
    colours->addWidget(new QLabel(qs(names[i]), group), i, 0);
    colours->addWidget(DFSColorButtons[i], i, 1);
  }
  layout->addWidget(group);

  zulpre::addDialogButtonRow(this, layout, "&Huỷ", true);

  FormShow();
}

void TFrmThamSo::FormShow() {
  for (int i = 0; i < 6; ++i) DFSColorButtons[i]->setColour(*b_.Colours[i]);
  const double *reals[4] = {b_.ZoomInRatio, b_.ZoomOutRatio, b_.DistributedLoadScale,
                            b_.ConcentratedLoadScale};
  for (int i = 0; i < 4; ++i) Edits[i]->setText(qs(zul::formatGeneral(*reals[i])));
  Edits[4]->setText(qs(zul::formatInt(*b_.LabelTextHeight)));
}

void TFrmThamSo::BitBtn1Click() {
  // Each value is stored as soon as it is read; the first bad one stops.
  double *reals[4] = {b_.ZoomInRatio, b_.ZoomOutRatio, b_.DistributedLoadScale,
                      b_.ConcentratedLoadScale};
  for (int i = 0; i < 4; ++i) {
    double v = 0;
    // A bad entry leaves the dialog open, with the values read before it already stored.
    if (!zulpre::readEditReal(Edits[i], v)) return;
    *reals[i] = v;
  }
  int height = 0;
  if (!zulpre::readEditInt(Edits[4], height)) return;
  *b_.LabelTextHeight = height;
  for (int i = 0; i < 6; ++i) *b_.Colours[i] = DFSColorButtons[i]->colour();
  // An empty redraw function is skipped.
  if (b_.ReDraw) b_.ReDraw();
  // Result 1 equals QDialog::Accepted.
  done(1);
}

// Result 2 is neither QDialog::Accepted nor QDialog::Rejected, and nothing is written back.
void TFrmThamSo::BitBtn2Click() { done(2); }
