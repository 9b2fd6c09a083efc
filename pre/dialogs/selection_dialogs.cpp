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

#include <array>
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

// What sets the element and node dialogs apart (the captions of the items
// are given where the buttons are made).
struct ChoiceKind {
  const char *name;
  const char *caption;
  int count;                // of the items
  std::array<int, 6> modes; // the pick mode of each item
  int fallback;             // the pick mode with no item checked
};

const ChoiceKind &choiceKind(PickedItems picked) {
  static const ChoiceKind elements{
      "FrmChonPt", "Chọn phần tử", 6,
      {kPickAll, kPickSingle, kPickWindow, kPickList, kPickParallelX, kPickParallelY}, kPickWindow};
  static const ChoiceKind nodes{"FrmChonNut", "Chọn nút", 4,
                                {kPickAll, kPickList, kPickSingle, kPickWindow, 0, 0}, kPickSingle};
  return picked == PickedItems::Elements ? elements : nodes;
}

struct ListKind {
  const char *name;
  const char *caption;
  const char *label;
  int capacity;
};

const ListKind &listKind(PickedItems picked) {
  static const ListKind elements{"FrmDanhSachPT", "Danh sách ", "Tên phần tử ", kElementListCapacity};
  static const ListKind nodes{"FrmDSNut", "Danh sách nút  ", "Tên nút ", kNodeListCapacity};
  return picked == PickedItems::Elements ? elements : nodes;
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

// ---------------------------------------------------------------- choice

// A radio group of two columns, filled down the first column first, with
// item 2 chosen, over the buttons.
ItemChoiceDialog::ItemChoiceDialog(Bien::Model &model, PickedItems picked, QWidget *parent)
    : QDialog(parent), model_(model), picked_(picked) {
  const ChoiceKind &kind = choiceKind(picked);
  fixedDialog(this, kind.name, kind.caption);
  auto *layout = new QVBoxLayout(this);
  RadioGroup1 = new QGroupBox(this);
  RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
  items_ = picked == PickedItems::Elements
               ? zul::addChoiceButtons(RadioGroup1, this,
                                       {"Tất cả", "Phần tử", "Cửa sổ", "Danh sách", "Song song X", "Song song Y"},
                                       zul::ChoiceLayout::TwoColumns)
               : zul::addChoiceButtons(RadioGroup1, this, {"Tất cả", "Danh sách", "Nút", "Cửa sổ"},
                                       zul::ChoiceLayout::TwoColumns);
  items_->button(2)->setChecked(true);
  layout->addWidget(RadioGroup1);
  addDialogButtonRow(this, layout);
}

int ItemChoiceDialog::item() const { return items_->checkedId(); }

void ItemChoiceDialog::setItem(int item) {
  if (QAbstractButton *b = items_->button(item)) b->setChecked(true);
}

void ItemChoiceDialog::BitBtn1Click() {
  const ChoiceKind &kind = choiceKind(picked_);
  const int it = item();
  const int mode = it >= 0 && it < kind.count ? kind.modes[static_cast<size_t>(it)] : kind.fallback;
  const bool elements = picked_ == PickedItems::Elements;
  (elements ? model_.ElementPickMode : model_.NodePickMode) = mode;
  if (Host) {
    Host->setViewCursor(mode == kPickWindow ? EditCursor::Cross : EditCursor::Default);
    if (elements) {
      if ((mode == kPickAll || mode == kPickParallelX || mode == kPickParallelY) &&
          !ApplyToChosenElements(model_, *Host, mode))
        return; // a check refused an element: the dialog stays open
    } else if (mode == kPickAll) {
      ApplyToAllNodes(model_, *Host);
    }
  }
  done(kModalOk);
}

// "&Thoát": the view's cursor back to normal.
void ItemChoiceDialog::BitBtn2Click() {
  if (Host) Host->setViewCursor(EditCursor::Default);
  done(kModalCancel);
}

void ItemChoiceDialog::reject() { BitBtn2Click(); }

// ---------------------------------------------------------------- list

// A framed bevel with the bold label and the edit, over the buttons.
ItemListDialog::ItemListDialog(Bien::Model &model, PickedItems picked, QWidget *parent)
    : QDialog(parent), model_(model), picked_(picked) {
  const ListKind &kind = listKind(picked);
  fixedDialog(this, kind.name, kind.caption);
  auto *layout = new QVBoxLayout(this);
  auto *bevel = new QFrame(this);
  bevel->setFrameStyle(QFrame::Box | QFrame::Raised);
  auto *row = new QHBoxLayout(bevel);
  Label1 = new QLabel(qs(kind.label), bevel);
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
  addDialogButtonRow(this, layout);
}

void ItemListDialog::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  Edit1->setFocus();
}

void ItemListDialog::changeEvent(QEvent *event) {
  QDialog::changeEvent(event);
  if (picked_ == PickedItems::Nodes && event->type() == QEvent::ActivationChange && isActiveWindow())
    Edit1->setFocus();
}

void ItemListDialog::BitBtn1Click() {
  const auto numbers = readList(Edit1, listKind(picked_).capacity);
  if (!numbers) return;
  if (Host) {
    if (picked_ == PickedItems::Elements) {
      if (!ApplyToListedElements(model_, *Host, *numbers)) return;
    } else {
      ApplyToListedNodes(model_, *Host, *numbers);
    }
  }
  Edit1->setFocus();
  done(kModalOk);
}

void ItemListDialog::BitBtn2Click() { done(kModalCancel); }

} // namespace zulpre
