#include "pre/dialogs/steel_profile_dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "model/steel_tables.h"
#include "platform/choice_buttons.h"
#include "platform/messages.h"
#include "platform/qt_layer.h"

namespace zul {

namespace {
// The codes handed to done, which a caller of exec compares with.
constexpr int kResultOk = 1;
constexpr int kResultCancel = 2;
} // namespace

TFrmTietDienThep::TFrmTietDienThep(Bien::Model &model, QWidget *parent) : QDialog(parent), model_(model) {
  setObjectName(QStringLiteral("FrmTietDienThep"));
  setWindowTitle(qs("Thép dát định hình"));
  setFont(fontByName("CD Sans Serif", 8));

  RadioGroup1 = new QGroupBox(qs("Loại tiết diện thép hình  "), this);
  RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
  familyButtons_ = addChoiceButtons(
      RadioGroup1, this,
      {"Mặt cắt chữ I", "Mặt cắt chữ C", "Thép góc đều cạnh", "Thép góc không đều cạnh"},
      ChoiceLayout::Column);
  // With an item checked from the start, family() returns 0 to 3 rather than -1.
  familyButtons_->button(0)->setChecked(true);
  connect(familyButtons_, &QButtonGroup::idClicked, this, [this](int) { RadioGroup1Click(); });

  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));

  RadioGroup2 = new QGroupBox(this);
  RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
  memberButtons_ = new QButtonGroup(this);
  auto *memberLayout = new QGridLayout(RadioGroup2);
  const char *members[] = {"1 thanh", "2 thanh"};
  for (int i = 0; i < 2; ++i) {
    auto *b = new QRadioButton(qs(members[i]), RadioGroup2);
    memberButtons_->addButton(b, i);
    memberLayout->addWidget(b, 0, i);
  }
  memberButtons_->button(0)->setChecked(true);
  // Disabled at first because the I-beam family is checked; RadioGroup1Click enables it for the
  // other families.
  RadioGroup2->setEnabled(false);

  BitBtn1 = new QPushButton(qs("&Nhận"), this);
  BitBtn2 = new QPushButton(qs("&Thoát"), this);
  BitBtn1->setDefault(true);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

  auto *left = new QVBoxLayout;
  left->addWidget(RadioGroup1);
  left->addWidget(RadioGroup2);
  left->addStretch();
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  auto *top = new QHBoxLayout;
  top->addLayout(left);
  top->addWidget(ListBox1, 1);
  auto *outer = new QVBoxLayout(this);
  outer->addLayout(top);
  outer->addLayout(buttons);
}

int TFrmTietDienThep::family() const { return familyButtons_->checkedId(); }

void TFrmTietDienThep::setFamily(int index) {
  // An out-of-range index gives no button and changes nothing. setChecked does not emit idClicked,
  // so the list is refilled by the explicit call.
  if (QAbstractButton *b = familyButtons_->button(index)) {
    b->setChecked(true);
    RadioGroup1Click();
  }
}

int TFrmTietDienThep::members() const { return memberButtons_->checkedId(); }

void TFrmTietDienThep::setMembers(int index) {
  if (QAbstractButton *b = memberButtons_->button(index)) b->setChecked(true);
}

void TFrmTietDienThep::RadioGroup1Click() {
  // The cast needs the button ids to follow the order of Bien::SteelFamily.
  const auto fam = static_cast<Bien::SteelFamily>(family());
  ListBox1->clear();
  const int rows = static_cast<int>(Bien::SteelTable(fam).size());
  // Table rows are numbered from 1, so list line k-1 shows row k.
  for (int row = 1; row <= rows; ++row) ListBox1->addItem(qs(Bien::SteelListLine(fam, row)));
  // No row is preselected, so accepting without a click shows the message.
  ListBox1->setCurrentRow(-1);
  // The one/two choice keeps its item while disabled.
  RadioGroup2->setEnabled(fam != Bien::SteelFamily::IBeam);
}

void TFrmTietDienThep::FormShow() { RadioGroup1Click(); }

void TFrmTietDienThep::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // Only a show the program makes refills the list. A spontaneous one, such as a restore from
  // minimised, keeps the user's selection.
  if (!event->spontaneous()) FormShow();
}

bool TFrmTietDienThep::BitBtn1Click() {
  // The list's 0-based row becomes the table's 1-based row; no current row gives 0.
  const int row = ListBox1->currentRow() + 1;
  // The selection is checked too, since a current row can remain without a selected item.
  if (row < 1 || ListBox1->selectedItems().isEmpty()) {
    showMessage("Bạn chưa chọn tiết diện thép hình");
    return false;
  }
  const auto fam = static_cast<Bien::SteelFamily>(family());
  // The pair flag is true whenever "2 thanh" is checked, for any family.
  const std::string name = Bien::SteelSectionNameFor(fam, row, members() == 1);
  // A name is listed once; a new name past the capacity is refused and the
  // dialog stays open, so no element gets a section the file would not carry.
  const bool listed = Bien::IsListed(model_.SteelSectionNames, model_.SteelSectionNameCount,
                                     Bien::ThepHinhGhi{name});
  if (!listed && !Bien::AddSteelSectionName(model_, name)) return false;
  SteelSectionName = name;
  done(kResultOk);
  return true;
}

void TFrmTietDienThep::BitBtn2Click() {
  model_.ResumeOperation = 0;
  done(kResultCancel);
}

// Esc and the window's close leave as "&Thoát" does, so that a pan or zoom
// afterwards does not bring the abandoned operation back.
void TFrmTietDienThep::reject() { BitBtn2Click(); }

} // namespace zul
