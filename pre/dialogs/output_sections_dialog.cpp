/*
 * Offers a fixed list of output-section counts and, on accept, stores the chosen number in the
 * model's PendingSectionCount before closing with kModalOk; cancel closes with kModalCancel and
 * leaves the model unchanged.
 */
#include "pre/dialogs/output_sections_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "platform/qt_layer.h"
#include "pre/dialog_buttons.h"

using zul::qs;

namespace zulpre {

TFrmMCThanh::TFrmMCThanh(Bien::Model &model, QWidget *parent) : QDialog(parent), model_(model) {
  setObjectName(QStringLiteral("FrmMCThanh"));
  setWindowTitle(qs("Mặt cắt thanh"));
  setFont(zul::fontByName("CD Sans Serif", 9));
  auto *layout = new QVBoxLayout(this);
  auto *row = new QHBoxLayout;
  row->addWidget(new QLabel(qs("Số mặt cắt"), this));
  ComboMC = new QComboBox(this); // a drop-down list: only its items
  ComboMC->setObjectName(QStringLiteral("ComboMC"));
  // Each item has a leading space, which BitBtn1Click trims before converting.
  ComboMC->addItems({QStringLiteral(" 2"), QStringLiteral(" 3"), QStringLiteral(" 5"),
                     QStringLiteral(" 9")});
  row->addWidget(ComboMC);
  layout->addLayout(row);
  addDialogButtonRow(this, layout);
}

void TFrmMCThanh::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // Every showing starts again at " 2", whatever was chosen last time.
  ComboMC->setCurrentIndex(0);
}

void TFrmMCThanh::BitBtn1Click() {
  // For example, " 5" trims to "5" and stores 5.
  model_.PendingSectionCount = ComboMC->currentText().trimmed().toInt();
  done(kModalOk);
}

void TFrmMCThanh::BitBtn2Click() { done(kModalCancel); }

} // namespace zulpre
