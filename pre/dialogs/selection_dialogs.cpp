#include "pre/dialogs/selection_dialogs.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <optional>

#include "platform/messages.h"
#include "platform/choice_buttons.h"
#include "platform/qt_layer.h"
#include "pre/dialogs/dialog_parts.h"
#include "pre/dialog_buttons.h"
#include "pre/selection.h"

using zul::qs;

namespace zulpre {

namespace {

// A radio group of two columns, filled down the first column first.
QButtonGroup *radioGroup(QDialog *dialog, QGroupBox *&group, std::initializer_list<const char *> items) {
  group = new QGroupBox(dialog);
  group->setObjectName(QStringLiteral("RadioGroup1"));
  return zul::addChoiceButtons(group, dialog, items, zul::ChoiceLayout::TwoColumns);
}

// The framed bevel with the bold label and the edit of the list dialogs.
void listBevel(QDialog *dialog, QVBoxLayout *layout, const char *label, QLabel *&Label1,
               QLineEdit *&Edit1) {
  auto *bevel = new QFrame(dialog);
  bevel->setFrameStyle(QFrame::Box | QFrame::Raised);
  auto *row = new QHBoxLayout(bevel);
  Label1 = new QLabel(qs(label), bevel);
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  Edit1 = new QLineEdit(bevel);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setFont(bold);
  Edit1->setStyleSheet(QStringLiteral("background-color: #FFFFEA")); // $00EAFFFF
  row->addWidget(Label1);
  row->addWidget(Edit1);
  layout->addWidget(bevel);
}

void fixedDialog(QDialog *dialog, const char *name, const char *caption) {
  dialogFrame(dialog, name, caption);
  dialog->setWindowFlags(dialog->windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
}

// The typed list as the list dialogs read it: a message for each item that
// is no number and the focus back into the edit; nothing when the list is
// longer than the dialog takes.
std::optional<std::vector<int>> readList(QLineEdit *edit, int capacity) {
  const TypedList list = ReadTypedList(zul::qstringToTcvn3(edit->text()), capacity);
  if (list.TooLong) {
    zul::showMessage("Sai dữ liệu");
    edit->setFocus();
    return std::nullopt;
  }
  for (int k = 0; k < list.BadItems; ++k) {
    zul::showMessage("Sai dữ liệu");
    edit->setFocus();
  }
  return list.Numbers;
}

} // namespace

// ---------------------------------------------------------------- elements

TFrmChonPt::TFrmChonPt(Bien::Model &model, QWidget *parent) : QDialog(parent), model_(model) {
  fixedDialog(this, "FrmChonPt", "Chọn phần tử");
  auto *layout = new QVBoxLayout(this);
  items_ = radioGroup(this, RadioGroup1,
                      {"Tất cả", "Phần tử", "Cửa sổ", "Danh sách", "Song song X", "Song song Y"});
  items_->button(2)->setChecked(true);
  layout->addWidget(RadioGroup1);
  const auto buttons = addDialogButtons(this, layout);
  BitBtn1 = buttons.ok;
  BitBtn2 = buttons.quit;
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

int TFrmChonPt::item() const { return items_->checkedId(); }

void TFrmChonPt::setItem(int item) {
  if (QAbstractButton *b = items_->button(item)) b->setChecked(true);
}

void TFrmChonPt::BitBtn1Click() {
  static const int modes[6] = {kPickAll, kPickSingle, kPickWindow, kPickList, kPickParallelX,
                               kPickParallelY};
  const int it = item();
  const int mode = it >= 0 && it < 6 ? modes[it] : kPickWindow;
  model_.ElementPickMode = mode;
  if (Host) {
    Host->setViewCursor(mode == kPickWindow ? EditCursor::Cross : EditCursor::Default);
    if ((mode == kPickAll || mode == kPickParallelX || mode == kPickParallelY) &&
        !ApplyToChosenElements(model_, *Host, mode))
      return; // a check refused an element: the dialog stays open
  }
  done(kModalOk);
}

void TFrmChonPt::BitBtn2Click() {
  if (Host) Host->setViewCursor(EditCursor::Default);
  done(kModalCancel);
}

void TFrmChonPt::reject() { BitBtn2Click(); }

TFrmDanhSachPT::TFrmDanhSachPT(Bien::Model &model, QWidget *parent) : QDialog(parent), model_(model) {
  fixedDialog(this, "FrmDanhSachPT", "Danh sách ");
  auto *layout = new QVBoxLayout(this);
  listBevel(this, layout, "Tên phần tử ", Label1, Edit1);
  const auto buttons = addDialogButtons(this, layout);
  BitBtn1 = buttons.ok;
  BitBtn2 = buttons.quit;
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void TFrmDanhSachPT::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  Edit1->setFocus();
}

void TFrmDanhSachPT::BitBtn1Click() {
  const auto numbers = readList(Edit1, kElementListCapacity);
  if (!numbers) return;
  if (Host && !ApplyToListedElements(model_, *Host, *numbers)) return;
  Edit1->setFocus();
  done(kModalOk);
}

void TFrmDanhSachPT::BitBtn2Click() { done(kModalCancel); }

// ---------------------------------------------------------------- nodes

TFrmChonNut::TFrmChonNut(Bien::Model &model, QWidget *parent) : QDialog(parent), model_(model) {
  fixedDialog(this, "FrmChonNut", "Chọn nút");
  auto *layout = new QVBoxLayout(this);
  items_ = radioGroup(this, RadioGroup1, {"Tất cả", "Danh sách", "Nút", "Cửa sổ"});
  items_->button(2)->setChecked(true);
  layout->addWidget(RadioGroup1);
  const auto buttons = addDialogButtons(this, layout);
  BitBtn1 = buttons.ok;
  BitBtn2 = buttons.quit;
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

int TFrmChonNut::item() const { return items_->checkedId(); }

void TFrmChonNut::setItem(int item) {
  if (QAbstractButton *b = items_->button(item)) b->setChecked(true);
}

void TFrmChonNut::BitBtn1Click() {
  const int it = item();
  const int mode = it >= 0 && it < 4 ? it + 1 : kPickSingle;
  model_.NodePickMode = mode;
  if (Host) {
    Host->setViewCursor(mode == kPickWindow ? EditCursor::Cross : EditCursor::Default);
    if (mode == kPickAll) ApplyToAllNodes(model_, *Host);
  }
  done(kModalOk);
}

void TFrmChonNut::BitBtn2Click() {
  if (Host) Host->setViewCursor(EditCursor::Default);
  done(kModalCancel);
}

void TFrmChonNut::reject() { BitBtn2Click(); }

TFrmDSNut::TFrmDSNut(Bien::Model &model, QWidget *parent) : QDialog(parent), model_(model) {
  fixedDialog(this, "FrmDSNut", "Danh sách nút  ");
  auto *layout = new QVBoxLayout(this);
  listBevel(this, layout, "Tên nút ", Label1, Edit1);
  const auto buttons = addDialogButtons(this, layout);
  BitBtn1 = buttons.ok;
  BitBtn2 = buttons.quit;
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void TFrmDSNut::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  Edit1->setFocus();
}

void TFrmDSNut::changeEvent(QEvent *event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Edit1->setFocus();
}

void TFrmDSNut::BitBtn1Click() {
  const auto numbers = readList(Edit1, kNodeListCapacity);
  if (!numbers) return;
  if (Host) ApplyToListedNodes(model_, *Host, *numbers);
  Edit1->setFocus();
  done(kModalOk);
}

void TFrmDSNut::BitBtn2Click() { done(kModalCancel); }

} // namespace zulpre
