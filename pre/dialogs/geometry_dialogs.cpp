/*
 * Dialogs that finish element and node edit operations: copying selected elements or moving
 * selected nodes by an offset, dividing selected elements, and choosing how to mirror. OK runs the
 * model function, ends the operation by clearing EditOperation, the layer and the selections, and
 * asks Host to mark the model changed and redraw. Cancel, including any close routed through
 * reject, also ends the operation. The mirror dialog instead arms operation 39 with a pick mode
 * and leaves the work to later picks.
 */
#include "pre/dialogs/geometry_dialogs.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <vector>

#include "model/text_helpers.h"
#include "platform/messages.h"
#include "platform/qt_layer.h"
#include "pre/dialogs/dialog_parts.h"
#include "pre/dialog_buttons.h"
#include "pre/frame_editor.h"
#include "pre/geometry_operations.h"
#include "pre/item_operations.h"
#include "pre/edit_fields.h"

using zul::qs;

namespace zulpre {

namespace {

// Used both when the count is typed and when OK is pressed.
const char *const kTooManyPieces = "Chương trình chỉ cho phép bạn tự chia phần tử ra dưới 5 đoạn !";

// The element operation is over: nothing armed, no layer shown, both
// selections empty.
void endElementOperation(Bien::Model &m) {
  m.EditOperation = 0;
  m.ElementLayer = 0;
  EmptySelections(m);
}

// Caption in column 0 and the edit in column 1 of the given row.
QLineEdit *field(QWidget *parent, QGridLayout *grid, int row, const char *caption, const char *name) {
  grid->addWidget(new QLabel(qs(caption), parent), row, 0);
  QLineEdit *edit = lineEdit(parent, QString::fromLatin1(name));
  grid->addWidget(edit, row, 1);
  return edit;
}

// The two choices of the divide and mirror dialogs, RadioButton1 (checked)
// and RadioButton2, one under the other.
void radioPair(QDialog *dialog, QVBoxLayout *layout, const char *first, const char *second,
               QRadioButton *&RadioButton1, QRadioButton *&RadioButton2) {
  RadioButton1 = new QRadioButton(qs(first), dialog);
  RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
  RadioButton2 = new QRadioButton(qs(second), dialog);
  RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
  auto *choice = new QButtonGroup(dialog);
  choice->addButton(RadioButton1);
  choice->addButton(RadioButton2);
  // The button group keeps the pair exclusive, with the first choice checked.
  RadioButton1->setChecked(true);
  layout->addWidget(RadioButton1);
  layout->addWidget(RadioButton2);
}

} // namespace

// ---------------------------------------------------------------- copy, move

OffsetDialog::OffsetDialog(Bien::Model &model, QWidget *parent, const char *name, const char *caption)
    : QDialog(parent), model_(model) {
  dialogFrame(this, name, caption);
  auto *layout = new QVBoxLayout(this);
  auto *grid = new QGridLayout;
  Edit1 = field(this, grid, 0, "Phương X", "Edit1");
  Edit2 = field(this, grid, 1, "Phương Y", "Edit2");
  layout->addLayout(grid);
  addDialogButtonRow(this, layout);
}

void OffsetDialog::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // Focus is set after the base showEvent, once the dialog is shown.
  Edit1->setFocus();
}

void OffsetDialog::BitBtn1Click() {
  double dx = 0, dy = 0;
  // Both offsets must read; otherwise the dialog stays open and nothing moves.
  if (!zulpre::readEditReal(Edit1, dx) || !zulpre::readEditReal(Edit2, dy)) return;
  // apply returns how many items changed. Only a positive count marks the model changed, but the
  // redraw happens either way.
  const int changed = apply(dx, dy);
  endOperation();
  // With no Host, the model changes without a redraw.
  if (Host) {
    if (changed > 0) Host->markChanged();
    Host->redraw();
  }
  done(kModalOk);
}

void OffsetDialog::BitBtn2Click() {
  endOperation();
  done(kModalCancel);
}

// Closing the window goes through cancel, so the operation is ended either way.
void OffsetDialog::reject() { BitBtn2Click(); }

TFrmCopyPhanTu::TFrmCopyPhanTu(Bien::Model &model, QWidget *parent)
    : OffsetDialog(model, parent, "FrmCopyPhanTu", "Sao chép phần tử") {}

int TFrmCopyPhanTu::apply(double dx, double dy) { return CopySelectedElements(model_, dx, dy); }

void TFrmCopyPhanTu::endOperation() {
  endElementOperation(model_);
}

TFrmDichChuyenNut::TFrmDichChuyenNut(Bien::Model &model, QWidget *parent)
    : OffsetDialog(model, parent, "FrmDichChuyenNut", "Dịch chuyển nút") {}

int TFrmDichChuyenNut::apply(double dx, double dy) { return MoveSelectedNodes(model_, dx, dy); }

void TFrmDichChuyenNut::endOperation() {
  // Like endElementOperation, but clears NodeLayer instead of ElementLayer.
  model_.EditOperation = 0;
  model_.NodeLayer = 0;
  EmptySelections(model_);
}

// ---------------------------------------------------------------- divide

TFrmChiaPT::TFrmChiaPT(Bien::Model &model, QWidget *parent) : QDialog(parent), model_(model) {
  dialogFrame(this, "FrmChiaPT", "Chia cắt phần tử");
  auto *layout = new QVBoxLayout(this);
  auto *top = new QGridLayout;
  Edit1 = field(this, top, 0, "Số đoạn chia", "Edit1");
  Edit1->setText(QStringLiteral("2"));
  layout->addLayout(top);
  radioPair(this, layout, "Máy tính tự chia", "Người sử dụng chia", RadioButton1, RadioButton2);
  auto *group = new QGroupBox(qs("Chiều dài các đoạn chia"), this);
  auto *grid = new QGridLayout(group);
  static const char *const captions[4] = {"Đoạn 1", "Đoạn 2", "Đoạn 3", "Đoạn 4"};
  static const char *const names[4] = {"Edit2", "Edit3", "Edit4", "Edit5"};
  for (int k = 0; k < 4; ++k) Lengths[size_t(k)] = field(group, grid, k, captions[k], names[k]);
  layout->addWidget(group);
  addDialogButtonRow(this, layout, "&Huỷ bỏ");
  BitBtn1->setText(qs("&Đồng ý"));
  // Automatic division is the default, so no length field takes input.
  enableLengths(0);
  connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButtonClick(); });
  connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButtonClick(); });
  // Editing the count re-checks it live. For example, typing 3 with user division chosen enables
  // lengths 1 to 3.
  connect(Edit1, &QLineEdit::textChanged, this, [this] { RadioButtonClick(); });
}

void TFrmChiaPT::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // Each show returns to automatic division, with every length field disabled.
  RadioButton1->setChecked(true);
  enableLengths(0);
  Edit1->setFocus();
}

void TFrmChiaPT::enableLengths(int count) {
  for (int k = 0; k < 4; ++k) {
    QLineEdit *edit = Lengths[size_t(k)];
    // For a count of 3, fields 0 to 2 are enabled and field 3 is greyed.
    const bool on = k < count;
    edit->setEnabled(on);
    // $00EAFFFF when it takes a length, $00E6E6E6 when not.
    edit->setStyleSheet(on ? QStringLiteral("background-color: #FFFFEA")
                           : QStringLiteral("background-color: #E6E6E6"));
  }
}

void TFrmChiaPT::RadioButtonClick() {
  // Any failure, or automatic division, leaves every length field disabled.
  int enabled = 0;
  if (RadioButton2->isChecked()) {
    int n = 0;
    if (zulpre::readEditInt(Edit1, n)) {
      if (n < 2) {
        zul::showMessage("Sai kiểu dữ liệu");
        Edit1->setFocus();
      } else if (n > 4) {
        zul::showMessage(kTooManyPieces);
        Edit1->setFocus();
      } else {
        enabled = n;
      }
    }
  }
  enableLengths(enabled);
}

void TFrmChiaPT::BitBtn1Click() {
  int n = 0;
  if (!zulpre::readEditInt(Edit1, n)) return;
  // 1 gets its own message; 0 and negatives get "Sai kiểu dữ liệu".
  if (n == 1) {
    zul::showMessage("Không chia cắt phần tử thành 1 phần tử");
    return;
  }
  if (n < 1) {
    zul::showMessage("Sai kiểu dữ liệu");
    Edit1->setFocus();
    return;
  }
  // lengths stays empty for automatic division. The limit of 4 applies only to user division.
  std::vector<double> lengths;
  if (RadioButton2->isChecked()) {
    if (n > 4) {
      zul::showMessage(kTooManyPieces);
      Edit1->setFocus();
      return;
    }
    for (int k = 0; k < n; ++k) {
      QLineEdit *edit = Lengths[size_t(k)];
      double length = 0;
      // Each of the first n lengths must be positive, and the first that fails stops OK.
      if (!zulpre::readEditReal(edit, length, zulpre::FieldRange::Positive)) return;
      lengths.push_back(length);
    }
  }
  // A change in the element count is what marks the model changed.
  const int elementsBefore = model_.ModelElementCount;
  // Any result other than Done keeps the dialog open and the operation armed.
  if (DivideSelectedElements(model_, n, lengths) != DivideResult::Done) return;
  endElementOperation(model_);
  if (Host) {
    if (model_.ModelElementCount != elementsBefore) Host->markChanged();
    Host->redraw();
  }
  done(kModalOk);
}

void TFrmChiaPT::BitBtn2Click() {
  endElementOperation(model_);
  done(kModalCancel);
}

void TFrmChiaPT::reject() { BitBtn2Click(); }

// ---------------------------------------------------------------- mirror

TFrmDoixung::TFrmDoixung(Bien::Model &model, QWidget *parent) : QDialog(parent), model_(model) {
  dialogFrame(this, "FrmDoixung", "Tạo phần tử đối xứng");
  auto *layout = new QVBoxLayout(this);
  radioPair(this, layout, "Đối xứng qua một phần tử", "Đối xứng qua hai nút", RadioButton1, RadioButton2);
  addDialogButtonRow(this, layout, "&Huỷ bỏ");
  BitBtn1->setText(qs("&Đồng ý"));
}

void TFrmDoixung::BitBtn1Click() {
  // Arms operation 39. Pick mode 3 mirrors about one element and mode 4 about two nodes; the
  // selections are not cleared here, unlike on cancel.
  model_.EditOperation = 39;
  model_.ElementPickMode = RadioButton1->isChecked() ? 3 : 4;
  if (Host) Host->setViewCursor(EditCursor::Default);
  done(kModalOk);
}

void TFrmDoixung::BitBtn2Click() {
  endElementOperation(model_);
  done(kModalCancel);
}

// Closing the window cancels, so the element operation is ended.
void TFrmDoixung::reject() { BitBtn2Click(); }

} // namespace zulpre
