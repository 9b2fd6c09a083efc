/*
 * Builds the load-case dialog and carries out its four buttons directly on the model: add or
 * insert, rename, delete, and choose the current case. The number field picks the case for every
 * button, and a click on a list line copies that case's number and name into the two fields. After
 * each change the list is rebuilt from the model's case names, and the host marks the model
 * changed, shows the case status and redraws. Names are kept in TCVN3 in the model and converted
 * to and from QString at the fields.
 */
#include "pre/dialogs/load_case_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

#include "model/text_helpers.h"
#include "platform/messages.h"
#include "platform/qt_layer.h"
#include "pre/dialog_buttons.h"
#include "pre/frame_editor.h"
#include "pre/load_cases.h"
#include "pre/edit_fields.h"

using zul::qs;

namespace zulpre {

namespace {

// Each button is made non-auto-default so that none becomes the dialog's default button and Enter
// in a field does not press it.
QPushButton *button(QWidget *parent, QHBoxLayout *row, const char *name, const char *caption) {
  auto *b = new QPushButton(qs(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  row->addWidget(b);
  return b;
}

} // namespace

TFrmSoTHT::TFrmSoTHT(Bien::Model &model, EditorHost &host, QWidget *parent)
    : QDialog(parent), m_(model), host_(host) {
  setObjectName(QStringLiteral("FrmSoTHT"));
  setWindowTitle(qs("Trường hợp tải"));
  setFont(zul::fontByName("CD Sans Serif", 9));
  auto *layout = new QVBoxLayout(this);
  auto *fields = new QGridLayout;
  EditTHT = new QLineEdit(this);
  EditTHT->setObjectName(QStringLiteral("EditTHT"));
  EditTenTHT = new QLineEdit(this);
  EditTenTHT->setObjectName(QStringLiteral("EditTenTHT"));
  fields->addWidget(new QLabel(qs("Số thứ tự"), this), 0, 0);
  fields->addWidget(new QLabel(qs("Tên trường hợp tải trọng"), this), 0, 1);
  fields->addWidget(EditTHT, 1, 0);
  fields->addWidget(EditTenTHT, 1, 1);
  fields->setColumnStretch(1, 1);
  layout->addLayout(fields);
  layout->addWidget(new QLabel(qs("Danh sách các trường hợp tải trọng"), this));
  ListBoxTHT = new QListWidget(this);
  ListBoxTHT->setObjectName(QStringLiteral("ListBoxTHT"));
  ListBoxTHT->setFont(zul::fontByName("VNMono", 9));
  ListBoxTHT->setMinimumSize(320, 160);
  layout->addWidget(ListBoxTHT);
  auto *row = new QHBoxLayout;
  BitBtn1 = button(this, row, "BitBtn1", "&Thêm");
  SpeedButton1 = button(this, row, "SpeedButton1", "&Sửa");
  BitBtn2 = button(this, row, "BitBtn2", "&Xoá");
  BitBtn3 = button(this, row, "BitBtn3", "&Nhận");
  layout->addLayout(row);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(ListBoxTHT, &QListWidget::itemClicked, this,
          [this](QListWidgetItem *item) { ListBoxTHTClick(ListBoxTHT->row(item)); });
}

void TFrmSoTHT::CapnhatdsTHT() {
  ListBoxTHT->clear();
  // CaseNames is indexed from 1, so list row r shows case r + 1; with 3 cases, rows 0..2 show
  // cases 1..3. The count is capped at kMaxCases, so a larger ModelCaseCount never indexes past
  // the names.
  for (int c = 1; c <= std::min(m_.ModelCaseCount, Bien::kMaxCases); ++c)
    ListBoxTHT->addItem(QString::number(c) + QStringLiteral("    ") +
                        zul::tcvn3ToQString(m_.CaseNames[c]));
}

void TFrmSoTHT::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  CapnhatdsTHT();
  // The list row is the case number minus one; without a current case the number field suggests 1
  // and the name field is left as it was.
  if (HasCurrentCase(m_)) {
    ListBoxTHT->setCurrentRow(m_.CurrentCase - 1);
    EditTHT->setText(QString::number(m_.CurrentCase));
    EditTenTHT->setText(zul::tcvn3ToQString(m_.CaseNames[m_.CurrentCase]));
  } else {
    EditTHT->setText(QStringLiteral("1"));
  }
  EditTHT->setFocus();
}

void TFrmSoTHT::ListBoxTHTClick(int row) {
  // The clicked row becomes a case number; IsLoadCase rejects any row that is not an existing
  // case, leaving both fields untouched.
  const int c = row + 1;
  if (!IsLoadCase(m_, c)) return;
  EditTHT->setText(QString::number(c));
  EditTenTHT->setText(zul::tcvn3ToQString(m_.CaseNames[c]));
  EditTHT->setFocus();
}

bool TFrmSoTHT::readNumber(int &n) {
  // On a failed read the focus goes back to the number field so the user can retype it.
  if (zulpre::readEditInt(EditTHT, n)) return true;
  EditTHT->setFocus();
  return false;
}

void TFrmSoTHT::refresh(int shown) {
  CapnhatdsTHT();
  // CaseLoopCount is brought back in line with ModelCaseCount after every change that calls this.
  m_.CaseLoopCount = m_.ModelCaseCount;
  EditTHT->setText(QString::number(shown));
  EditTHT->setFocus();
}

void TFrmSoTHT::BitBtn1Click() {
  int n = 0;
  if (!readNumber(n)) return;
  const int count = m_.ModelCaseCount;
  if (n <= 0) {
    zul::showMessage("TT trường hợp tải phải lớn hơn 0 !");
    return;
  }
  // Once the model holds kMaxCases cases every number is refused, because n == count + 1 then
  // exceeds kMaxCases and the first test fails.
  if (!(n == count + 1 && n <= Bien::kMaxCases) && count >= Bien::kMaxCases) {
    zul::showMessage("Chương trình chỉ cho phép tính đến 10 trường hợp tải !");
    return;
  }
  // A number from 1 to count inserts before that case and count + 1 appends. With 3 cases, 5 is
  // refused and the field is reset to 4.
  if (n > count + 1) {
    // No case of that number can be made: the numbers stay gapless.
    zul::showMessage("Xem lại tên trường hợp tải!");
    refresh(count + 1);
    return;
  }
  // A non-empty text from KeptBlockRefusal refuses the insert and is shown as the message; the
  // model is left unchanged.
  if (const std::string refusal = KeptBlockRefusal(m_, n, true); !refusal.empty()) {
    zul::showMessage(refusal);
    EditTHT->setFocus();
    return;
  }
  InsertLoadCase(m_, n, zul::qstringToTcvn3(EditTenTHT->text()));
  host_.markChanged();
  // After the insert the field suggests the next free number, one past the new count.
  refresh(m_.ModelCaseCount + 1);
  // An insert moved the current case with its loads.
  host_.showCaseStatus();
  host_.redraw();
}

void TFrmSoTHT::SpeedButton1Click() {
  int n = 0;
  if (!readNumber(n)) return;
  if (!IsLoadCase(m_, n)) {
    zul::showMessage("Trường hợp tải trọng không tồn tại ");
    EditTHT->setFocus();
    return;
  }
  // Renaming replaces only the name; the case number, its loads and the current case stay as they
  // are.
  m_.CaseNames[n] = zul::qstringToTcvn3(EditTenTHT->text());
  host_.markChanged();
  CapnhatdsTHT();
}

void TFrmSoTHT::BitBtn2Click() {
  int n = 0;
  if (!readNumber(n)) return;
  if (!IsLoadCase(m_, n)) {
    zul::showMessage("Bạn không thể xoá được trường hợp tải không tồn tại");
  } else if (const std::string refusal = KeptBlockRefusal(m_, n, false); !refusal.empty()) {
    zul::showMessage(refusal);
  } else {
    DeleteLoadCase(m_, n);
    host_.markChanged();
    host_.showCaseStatus();
    host_.redraw();
  }
  // The list and field are refreshed on every path once a number was read, including both
  // refusals, so the field shows the last case number.
  refresh(m_.ModelCaseCount);
}

void TFrmSoTHT::BitBtn3Click() {
  int n = 0;
  if (!readNumber(n)) return;
  // 0 chooses no case.
  if (n < 0 || n > m_.ModelCaseCount) {
    // Numbers above the case count are refused, as are negative numbers.
    zul::showMessage("Trường hợp tải trọng không tồn tại ");
    EditTHT->setFocus();
    return;
  }
  SetCurrentCase(m_, n);
  // Both layers are set again on every choice, including the choice of 0.
  m_.NodeLayer = 1;
  m_.ElementLayer = 5;
  host_.showCaseStatus();
  host_.redraw();
  // The dialog closes with kModalCancel whatever was chosen; the choice is already stored in the
  // model by SetCurrentCase.
  done(kModalCancel);
}

} // namespace zulpre
