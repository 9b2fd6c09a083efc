/*
 * Builds the dialog as a form layout with two line edits and an OK button, and reads each edit
 * back as an integer on request. A text that is not a whole number in int range gives a fixed
 * fallback instead.
 */
#include "post/factors_dialog.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include <climits>

#include "platform/numbers.h"
#include "platform/qt_layer.h"

using zul::qs;

namespace {

int integerOr(const QLineEdit *edit, int fallback) {
  auto v = zul::parseIntStrict(zul::u8(edit->text()));
  // The parsed value is range-checked before the narrowing cast, so "3000000000" gives the
  // fallback rather than a wrapped number.
  if (!v || *v < INT_MIN || *v > INT_MAX) return fallback;
  return static_cast<int>(*v);
}

} // namespace

TfrmHS::TfrmHS(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmHS"));
  setWindowTitle(qs("Đặt hệ số"));
  setFont(zul::fontByName("CD", 9));
  auto *layout = new QFormLayout(this);
  edHS = new QLineEdit(QStringLiteral("1000"), this);
  edHS->setObjectName(QStringLiteral("edHS"));
  edSpeed = new QLineEdit(QStringLiteral("100"), this);
  edSpeed->setObjectName(QStringLiteral("edSpeed"));
  layout->addRow(qs("Hệ số chuyển vị"), edHS);
  layout->addRow(qs("Tốc độ thay đổi"), edSpeed);
  btnOK = new QPushButton(qs("&Nhận"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  layout->addRow(btnOK);
  // OK only closes the dialog as Accepted; callers read the fields afterwards through
  // DisplacementFactor and AnimationSpeed.
  connect(btnOK, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
}

// The fallback 500 differs from the edit's first text "1000". It applies only when the text does
// not parse.
int TfrmHS::DisplacementFactor() const { return integerOr(edHS, 500); }

int TfrmHS::AnimationSpeed() const { return integerOr(edSpeed, 100); }
