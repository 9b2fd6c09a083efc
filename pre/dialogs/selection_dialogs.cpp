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

void fixedDialog(QDialog *dialog, const char *name, const char *caption) {
  dialogFrame(dialog, name, caption);
  dialog->setWindowFlags(dialog->windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
}

// The "&Nhận" and "&Thoát" row at the foot of `layout`, wired to the
// dialog's two handlers.
template <class Dialog>
void addButtons(Dialog *dialog, QVBoxLayout *layout) {
  const auto buttons = addDialogButtons(dialog, layout);
  dialog->BitBtn1 = buttons.ok;
  dialog->BitBtn2 = buttons.quit;
  QObject::connect(dialog->BitBtn1, &QPushButton::clicked, dialog, [dialog] { dialog->BitBtn1Click(); });
  QObject::connect(dialog->BitBtn2, &QPushButton::clicked, dialog, [dialog] { dialog->BitBtn2Click(); });
}

// The choice dialogs: a radio group of two columns, filled down the first
// column first, with item 2 chosen, over the buttons.
template <class Dialog>
QButtonGroup *buildPickDialog(Dialog *dialog, const char *name, const char *caption,
                              std::initializer_list<const char *> items) {
  fixedDialog(dialog, name, caption);
  auto *layout = new QVBoxLayout(dialog);
  dialog->RadioGroup1 = new QGroupBox(dialog);
  dialog->RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
  QButtonGroup *group =
      zul::addChoiceButtons(dialog->RadioGroup1, dialog, items, zul::ChoiceLayout::TwoColumns);
  group->button(2)->setChecked(true);
  layout->addWidget(dialog->RadioGroup1);
  addButtons(dialog, layout);
  return group;
}

void checkItem(QButtonGroup *items, int item) {
  if (QAbstractButton *b = items->button(item)) b->setChecked(true);
}

// "&Thoát" of the choice dialogs: the view's cursor back to normal.
void leavePick(QDialog *dialog, SelectionHost *host) {
  if (host) host->setViewCursor(EditCursor::Default);
  dialog->done(kModalCancel);
}

// The list dialogs: a framed bevel with the bold label and the edit, over the
// buttons.
template <class Dialog>
void buildListDialog(Dialog *dialog, const char *name, const char *caption, const char *label) {
  fixedDialog(dialog, name, caption);
  auto *layout = new QVBoxLayout(dialog);
  auto *bevel = new QFrame(dialog);
  bevel->setFrameStyle(QFrame::Box | QFrame::Raised);
  auto *row = new QHBoxLayout(bevel);
  dialog->Label1 = new QLabel(qs(label), bevel);
  dialog->Label1->setObjectName(QStringLiteral("Label1"));
  QFont bold = dialog->Label1->font();
  bold.setBold(true);
  dialog->Label1->setFont(bold);
  dialog->Edit1 = new QLineEdit(bevel);
  dialog->Edit1->setObjectName(QStringLiteral("Edit1"));
  dialog->Edit1->setFont(bold);
  dialog->Edit1->setStyleSheet(QStringLiteral("background-color: #FFFFEA")); // $00EAFFFF
  row->addWidget(dialog->Label1);
  row->addWidget(dialog->Edit1);
  layout->addWidget(bevel);
  addButtons(dialog, layout);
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
  items_ = buildPickDialog(this, "FrmChonPt", "Chọn phần tử",
                           {"Tất cả", "Phần tử", "Cửa sổ", "Danh sách", "Song song X", "Song song Y"});
}

int TFrmChonPt::item() const { return items_->checkedId(); }

void TFrmChonPt::setItem(int item) { checkItem(items_, item); }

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

void TFrmChonPt::BitBtn2Click() { leavePick(this, Host); }

void TFrmChonPt::reject() { BitBtn2Click(); }

TFrmDanhSachPT::TFrmDanhSachPT(Bien::Model &model, QWidget *parent) : QDialog(parent), model_(model) {
  buildListDialog(this, "FrmDanhSachPT", "Danh sách ", "Tên phần tử ");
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
  items_ = buildPickDialog(this, "FrmChonNut", "Chọn nút", {"Tất cả", "Danh sách", "Nút", "Cửa sổ"});
}

int TFrmChonNut::item() const { return items_->checkedId(); }

void TFrmChonNut::setItem(int item) { checkItem(items_, item); }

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

void TFrmChonNut::BitBtn2Click() { leavePick(this, Host); }

void TFrmChonNut::reject() { BitBtn2Click(); }

TFrmDSNut::TFrmDSNut(Bien::Model &model, QWidget *parent) : QDialog(parent), model_(model) {
  buildListDialog(this, "FrmDSNut", "Danh sách nút  ", "Tên nút ");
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
