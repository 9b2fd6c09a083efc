/*
 * Builds the wind-load dialog on two tabs and a side column, and works through Table and
 * Parameters. Each tab's radio group switches between the standard's values and typed ones.
 * applyPressureChoice and applyHeightChoice enable and colour the matching controls. In standard
 * mode Table is filled from StandardWindHeights for the chosen terrain, while user mode empties it
 * for rows added with "&Thêm" and edited with "&Sửa". Every change to Table is followed by
 * refreshList, so list line i shows Table[i]. "&Nhận" reads and checks the fields, requires a
 * non-empty table and copies the result into Parameters.
 */
#include "pre/dialogs/wind_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "model/text_helpers.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/choice_buttons.h"
#include "platform/qt_layer.h"
#include "pre/dialog_buttons.h"
#include "pre/dialogs/dialog_parts.h"
#include "pre/dialogs/load_dialogs.h"
#include "pre/edit_fields.h"

using zul::qs;

namespace zulpre {

namespace {

// $00EAFFFF for a field in use, $00C0C0C0 for one that is not.
const QString kInUse = QStringLiteral("background-color: #FFFFEA");
const QString kNotInUse = QStringLiteral("background-color: #C0C0C0");

// Both groups carry the same two items: id 0 is the standard and id 1 is the user's values. The
// first is checked, so checkedId is never -1.
QGroupBox *choiceGroup(QWidget *parent, const char *name, QButtonGroup *&buttons) {
  auto *group = new QGroupBox(parent);
  group->setObjectName(QString::fromLatin1(name));
  buttons = zul::addChoiceButtons(group, parent, {"TheoTCVN-2737", "Người sử dụng"},
                                 zul::ChoiceLayout::Column);
  buttons->button(0)->setChecked(true);
  return group;
}

QComboBox *combo(QWidget *parent, const char *name, std::initializer_list<const char *> items) {
  auto *c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  for (const char *item : items) c->addItem(qs(item));
  c->setCurrentIndex(0);
  return c;
}

// With auto-default off, Enter in a field does not press this button.
QPushButton *button(QWidget *parent, const char *name, const char *caption) {
  auto *b = new QPushButton(qs(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  return b;
}

// setStyleSheet replaces any sheet the widget had, so the background always matches the enabled
// state.
void inUse(QWidget *w, bool on) {
  w->setEnabled(on);
  w->setStyleSheet(on ? kInUse : kNotInUse);
}

} // namespace

TFrmTTGio::TFrmTTGio(Bien::Model &model, QWidget *parent) : QDialog(parent), model_(model) {
  dialogFrame(this, "FrmTTGio", "Tải trọng gió");
  auto *layout = new QHBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));

  auto *pressurePage = new QWidget(PageControl1);
  pressurePage->setObjectName(QStringLiteral("TabSheet1"));
  auto *pg = new QGridLayout(pressurePage);
  RadioGroup1 = choiceGroup(pressurePage, "RadioGroup1", pressure_);
  ComboBox1 = combo(pressurePage, "ComboBox1", {"I", "II", "III", "IV", "V"});
  ComboBox2 = combo(pressurePage, "ComboBox2", {"A", "B", "C"});
  Edit1 = lineEdit(pressurePage, "Edit1");
  Edit5 = lineEdit(pressurePage, "Edit5");
  pg->addWidget(RadioGroup1, 0, 0, 1, 2);
  pg->addWidget(new QLabel(qs("Vùng áp lực gió"), pressurePage), 1, 0);
  pg->addWidget(ComboBox1, 1, 1);
  pg->addWidget(new QLabel(qs("Dạng địa hình"), pressurePage), 2, 0);
  pg->addWidget(ComboBox2, 2, 1);
  pg->addWidget(new QLabel(qs("Giá trị Wo"), pressurePage), 3, 0);
  pg->addWidget(Edit1, 3, 1);
  pg->addWidget(new QLabel(qs("Bề rộng đón gió"), pressurePage), 4, 0);
  pg->addWidget(Edit5, 4, 1);
  pg->setRowStretch(5, 1);
  PageControl1->addTab(pressurePage, qs("áp lực gió - Wo"));

  auto *heightPage = new QWidget(PageControl1);
  heightPage->setObjectName(QStringLiteral("TabSheet2"));
  auto *hg = new QGridLayout(heightPage);
  RadioGroup2 = choiceGroup(heightPage, "RadioGroup2", heights_);
  ComboBox3 = combo(heightPage, "ComboBox3", {"A", "B", "C"});
  Label2 = new QLabel(qs("Độ cao"), heightPage);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label3 = new QLabel(qs("Giá trị k"), heightPage);
  Label3->setObjectName(QStringLiteral("Label3"));
  Edit2 = lineEdit(heightPage, "Edit2");
  Edit3 = lineEdit(heightPage, "Edit3");
  BitBtn3 = button(heightPage, "BitBtn3", "&Thêm");
  BitBtn4 = button(heightPage, "BitBtn4", "&Sửa");
  ListBox1 = new QListWidget(heightPage);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setFont(zul::fontByName("VNmono", 9));
  ListBox1->setMinimumSize(150, 180);
  hg->addWidget(RadioGroup2, 0, 0, 1, 2);
  hg->addWidget(new QLabel(qs("Dạng địa hình"), heightPage), 1, 0);
  hg->addWidget(ComboBox3, 1, 1);
  hg->addWidget(Label2, 2, 0);
  hg->addWidget(Edit2, 2, 1);
  hg->addWidget(Label3, 3, 0);
  hg->addWidget(Edit3, 3, 1);
  auto *rowButtons = new QHBoxLayout;
  rowButtons->addWidget(BitBtn3);
  rowButtons->addWidget(BitBtn4);
  hg->addLayout(rowButtons, 4, 0, 1, 2);
  hg->addWidget(ListBox1, 0, 2, 6, 1);
  hg->setRowStretch(5, 1);
  PageControl1->addTab(heightPage, qs("Hệ số  độ cao - k"));
  layout->addWidget(PageControl1);

  auto *side = new QVBoxLayout;
  side->addWidget(new QLabel(qs("Hệ số khi động"), this));
  Edit4 = lineEdit(this, "Edit4");
  side->addWidget(Edit4);
  side->addWidget(new QLabel(qs("Hệ số vượt tải"), this));
  Edit6 = lineEdit(this, "Edit6");
  side->addWidget(Edit6);
  addDialogButtonRow(this, side, "&Thoát", true);
  side->addStretch();
  layout->addLayout(side);

  // idClicked fires for a user click and for click(), so choosePressure and chooseHeights also run
  // these slots.
  connect(pressure_, &QButtonGroup::idClicked, this, [this](int) { applyPressureChoice(); });
  connect(heights_, &QButtonGroup::idClicked, this, [this](int) { applyHeightChoice(); });
  // Both terrain drop-downs lead to terrainChanged, which reads only ComboBox3.
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this](int) { terrainChanged(); });
  connect(ComboBox3, &QComboBox::currentIndexChanged, this, [this](int) { terrainChanged(); });
  connect(ListBox1, &QListWidget::itemClicked, this,
          [this](QListWidgetItem *item) { ListBox1Click(ListBox1->row(item)); });
  // A tab change puts the focus on that page's first typed field, but only in user mode.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
    if (page == 0 && pressureChoice() == 1) Edit1->setFocus();
    if (page == 1 && heightChoice() == 1) Edit2->setFocus();
  });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
}

// Example: height 10 and k 1.13 give "10.0" followed by "1.13" padded with five blanks to nine
// characters.
QString TFrmTTGio::rowText(const WindHeightRow &row) {
  return qs(Thu_vien::FormatReal(1, row.Height) + zul::padLeft(Thu_vien::FormatReal(2, row.K), 9));
}

int TFrmTTGio::pressureChoice() const { return pressure_->checkedId(); }
int TFrmTTGio::heightChoice() const { return heights_->checkedId(); }

void TFrmTTGio::choosePressure(int choice) {
  // An id with no button is ignored; click() emits idClicked, so the controls are re-applied.
  if (QAbstractButton *b = pressure_->button(choice)) b->click();
}

void TFrmTTGio::chooseHeights(int choice) {
  if (QAbstractButton *b = heights_->button(choice)) b->click();
}

void TFrmTTGio::applyPressureChoice() {
  const bool standard = pressureChoice() == 0;
  inUse(ComboBox1, standard);
  inUse(ComboBox2, standard);
  inUse(Edit1, !standard);
  // The standard choice clears a typed W0, so no stale value shows while the field is greyed.
  if (standard)
    Edit1->clear();
  else
    Edit1->setFocus();
}

void TFrmTTGio::applyHeightChoice() {
  const bool standard = heightChoice() == 0;
  inUse(ComboBox3, standard);
  for (QWidget *w : {static_cast<QWidget *>(Edit2), static_cast<QWidget *>(Edit3)}) inUse(w, !standard);
  for (QWidget *w : {static_cast<QWidget *>(Label2), static_cast<QWidget *>(Label3),
                     static_cast<QWidget *>(BitBtn3), static_cast<QWidget *>(BitBtn4)})
    w->setEnabled(!standard);
  if (standard) {
    Edit2->clear();
    Edit3->clear();
    // Switching mode replaces the table. Going to the standard drops the user's rows, and going to
    // the user's mode drops the standard rows.
    Table = StandardWindHeights(ComboBox3->currentIndex());
  } else {
    Table.clear();
    Edit2->setFocus();
  }
  refreshList();
}

void TFrmTTGio::terrainChanged() {
  // In user mode a terrain change leaves the user's rows alone.
  if (heightChoice() != 0) return;
  Table = StandardWindHeights(ComboBox3->currentIndex());
  refreshList();
}

void TFrmTTGio::refreshList() {
  ListBox1->clear();
  for (const WindHeightRow &row : Table) ListBox1->addItem(rowText(row));
}

void TFrmTTGio::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  refreshList();
  // The choices are re-applied on every show. This rebuilds Table from the standard, or empties it
  // in user mode, and refreshes the list again.
  applyPressureChoice();
  applyHeightChoice();
  // A zero factor, as before the first accept, shows the defaults 0.8 and 1.2.
  Edit4->setText(Parameters.C == 0 ? QStringLiteral("0.8") : qs(zul::formatGeneral(Parameters.C)));
  Edit6->setText(Parameters.N == 0 ? QStringLiteral("1.2") : qs(zul::formatGeneral(Parameters.N)));
  Edit4->setFocus();
}

void TFrmTTGio::insertRow(const WindHeightRow &row) {
  // The scan goes past every row whose height is not above the new one. With heights 5, 10, 10,
  // 20, a new 10 goes in at index 3, so an ascending table stays ascending.
  auto at = Table.begin();
  while (at != Table.end() && at->Height <= row.Height) ++at;
  Table.insert(at, row);
}

void TFrmTTGio::BitBtn3Click() {
  // Rows are added only in user mode. Both fields must read as reals before the capacity is
  // checked.
  if (heightChoice() != 1) return;
  WindHeightRow row;
  if (!zulpre::readEditRealErrorBox(Edit2, row.Height) || !zulpre::readEditRealErrorBox(Edit3, row.K)) return;
  if (static_cast<int>(Table.size()) >= kMaxWindHeightRows) {
    zul::showMessage("Không thể thêm dòng: bảng hệ số độ cao k chỉ chứa được tối đa " +
                         std::to_string(kMaxWindHeightRows) + " dòng.",
                     "&Nhận");
    return;
  }
  insertRow(row);
  refreshList();
}

void TFrmTTGio::BitBtn4Click() {
  const int selected = ListBox1->currentRow();
  if (heightChoice() != 1 || selected < 0 || selected >= static_cast<int>(Table.size())) return;
  WindHeightRow row;
  if (!zulpre::readEditRealErrorBox(Edit2, row.Height) || !zulpre::readEditRealErrorBox(Edit3, row.K)) return;
  // A change is an erase followed by a sorted insert, so the edited row may move. The size is
  // unchanged, so no capacity check is needed. refreshList clears the list's selection.
  Table.erase(Table.begin() + selected);
  insertRow(row);
  refreshList();
}

void TFrmTTGio::ListBox1Click(int row) {
  // A click copies the row into the fields only in user mode and only for a row in range.
  if (heightChoice() != 1 || row < 0 || row >= static_cast<int>(Table.size())) return;
  Edit2->setText(qs(zul::formatGeneral(Table[size_t(row)].Height)));
  Edit3->setText(qs(zul::formatGeneral(Table[size_t(row)].K)));
}

bool TFrmTTGio::BitBtn1Click() {
  // When this check fails, the dialog stays open and Parameters is untouched.
  if (!EnsureCurrentCase(model_, this, 9, -1)) return false;
  WindParameters &p = Parameters;
  p.UserPressure = pressureChoice() == 1;
  if (p.UserPressure) {
    // A typed W0 is read straight into Parameters; otherwise W0 comes from the zone and terrain
    // indices.
    if (!zulpre::readEditRealErrorBox(Edit1, p.W0)) return false;
  } else {
    p.W0 = StandardWindPressure(ComboBox1->currentIndex(), ComboBox2->currentIndex());
  }
  // The width must be positive. Fields read before a failing one stay written in Parameters.
  if (!zulpre::readEditRealErrorBox(Edit5, p.B, zulpre::FieldRange::Positive) ||
      !zulpre::readEditRealErrorBox(Edit4, p.C) ||
      !zulpre::readEditRealErrorBox(Edit6, p.N))
    return false;
  // An empty table sends the user to the height tab after the other fields have been read.
  if (Table.empty()) {
    zul::showMessage("Bạn chưa nhập bảng hệ số độ cao k", "&Nhận");
    PageControl1->setCurrentIndex(1);
    Edit2->setFocus();
    return false;
  }
  p.StandardHeights = heightChoice() == 0;
  // Parameters takes a copy, so later edits of Table do not reach it until the next accept.
  p.Heights = Table;
  done(kModalOk);
  return true;
}

void TFrmTTGio::BitBtn2Click() { done(kModalCancel); }

// Esc and the window's close leave as "&Thoát" does, keeping the last accepted Parameters.
void TFrmTTGio::reject() { BitBtn2Click(); }

} // namespace zulpre
