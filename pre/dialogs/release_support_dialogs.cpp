/*
 * Two checkbox dialogs turn the ticked boxes into a numeric code and make sure the model lists
 * that code. They then stage it for the pending operation. On accept, listCode adds the code to
 * the model's list only when it is nonzero and new. A refused add returns false, keeps the dialog
 * open and stages nothing. Cancel, Esc and closing the window all clear ResumeOperation.
 */
#include "pre/dialogs/release_support_dialogs.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt_layer.h"
#include "pre/dialog_buttons.h"

using zul::qs;

namespace zulpre {

namespace {

// Boxes stack in the order of the calls, and each gets an object name for lookup.
QCheckBox *box(QWidget *parent, QVBoxLayout *layout, const char *name, const char *caption) {
  auto *b = new QCheckBox(qs(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  layout->addWidget(b);
  return b;
}

// A code is listed once; code 0 (nothing ticked) is no entry. False when the
// list is full (with the store's message).
bool listCode(Bien::OneBased<uint8_t, Bien::kMaxListValues> &list, int32_t count, uint8_t code,
              bool (*add)(Bien::Model &, uint8_t, std::string_view), Bien::Model &m) {
  // The order of the short circuit matters: add runs only for a nonzero code not found among the
  // first count entries, so a duplicate never grows the list.
  return code == 0 || Bien::IsListed(list, count, code) || add(m, code, {});
}

} // namespace

// ---------------------------------------------------------------- releases

TFrmPhantuDB::TFrmPhantuDB(Bien::Model &model, QWidget *parent) : QDialog(parent), model_(model) {
  setObjectName(QStringLiteral("FrmPhantuDB"));
  setWindowTitle(qs("Giải phóng liên kết "));
  setFont(zul::fontByName("CD Sans Serif", 9));
  auto *layout = new QVBoxLayout(this);
  CheckBox1 = box(this, layout, "CheckBox1", "Giải phóng liên kết tại nút đầu phần tử");
  CheckBox2 = box(this, layout, "CheckBox2", "Giải phóng liên kết tại cuối phần tử");
  addDialogButtonRow(this, layout);
}

bool TFrmPhantuDB::BitBtn1Click() {
  // Nothing ticked: no release.
  const uint8_t code = uint8_t((CheckBox1->isChecked() ? 1 : 0) + (CheckBox2->isChecked() ? 2 : 0));
  if (!listCode(model_.ReleaseCodes, model_.ReleaseCodeCount, code, Bien::AddReleaseCode, model_))
    return false;
  // Staged only after listing succeeds; 0 is staged without being listed.
  model_.PendingRelease = code;
  done(kModalOk);
  return true;
}

void TFrmPhantuDB::BitBtn2Click() {
  // Cancel clears ResumeOperation, while accept leaves it as it was.
  model_.ResumeOperation = 0;
  done(kModalCancel);
}

// Esc and the window's close take the same path as "&Thoát".
void TFrmPhantuDB::reject() { BitBtn2Click(); }

// ---------------------------------------------------------------- supports

TFrmDKBien::TFrmDKBien(Bien::Model &model, QWidget *parent) : QDialog(parent), model_(model) {
  setObjectName(QStringLiteral("FrmDKBien"));
  setWindowTitle(qs("Điều kiện biên"));
  setFont(zul::fontByName("CD Sans Serif", 9));
  auto *layout = new QVBoxLayout(this);
  CheckBox1 = box(this, layout, "CheckBox1", "Chuyển vị theo phương X");
  CheckBox2 = box(this, layout, "CheckBox2", "Chuyển vị theo phương Y");
  CheckBox3 = box(this, layout, "CheckBox3", "Quay quanh trục Z");
  addDialogButtonRow(this, layout);
}

bool TFrmDKBien::BitBtn1Click() {
  // Each box is one decimal digit: X is hundreds, Y tens and rotation units. X and rotation ticked
  // give 101, and the largest code, 111, fits in uint8_t.
  const uint8_t code = uint8_t((CheckBox1->isChecked() ? 100 : 0) + (CheckBox2->isChecked() ? 10 : 0) +
                               (CheckBox3->isChecked() ? 1 : 0));
  if (!listCode(model_.SupportCodes, model_.SupportCodeCount, code, Bien::AddSupportCode, model_))
    return false;
  model_.PendingSupportCode = code;
  done(kModalOk);
  return true;
}

void TFrmDKBien::BitBtn2Click() {
  model_.ResumeOperation = 0;
  done(kModalCancel);
}

// Esc and close clear ResumeOperation as the button does.
void TFrmDKBien::reject() { BitBtn2Click(); }

} // namespace zulpre
