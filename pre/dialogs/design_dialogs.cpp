/*
 * Builds the concrete design dialog shared by the column and beam commands, the steel truss
 * dialog, and the function that shows the one an operation asks for. Each accept reads and checks
 * every field first. It then adds the built TKe record to its kind's design-group list unless an
 * equal one is already there, copies the values into the kind's staging record and closes with
 * result 1; cancel closes with 2. The concrete dialog resets its drop-downs on each programmatic
 * show. The truss dialog fills its grade list once and keeps the strength fields in step with the
 * chosen grade.
 */
#include "pre/dialogs/design_dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <cstdint>
#include <optional>

#include "model/blocks.h"
#include "model/steel_tables.h"
#include "model/text_helpers.h"
#include "platform/numbers.h"
#include "platform/qt_layer.h"
#include "pre/dialogs/dialog_parts.h"
#include "pre/dialog_buttons.h"
#include "pre/dialogs/arch_dialog.h"
#include "pre/edit_fields.h"

namespace zulpre {

using zul::qs;

namespace {

// The steel groups, diameters and concrete grades are used by their text, stored or parsed as
// numbers, never by their index.
const char *const kSteelGroups[] = {"AI", "AII", "AIII", "AIV", "CI", "CII", "CIII", "CIV"};
const char *const kBarDiameters[] = {"12", "14", "16", "18", "20", "22", "25", "28", "30", "32"};
const char *const kStirrupDiameters[] = {"6", "8", "10", "12", "14"};
const char *const kConcreteGrades[] = {"150", "200", "250", "300", "350", "400", "500", "600"};
// The end fixities as listed, and as the file writes them.
const char *const kFixityChoices[] = {"Ngàm-Ngàm", "Ngàm-Khớp", "Khớp-Khớp", "Ngàm-Tự do"};
// Codes pair with the choices by index, so each pair of arrays must keep the same length and
// order.
const char *const kFixityCodes[] = {"N-N", "N-K", "K-K", "N-TD"};
const char *const kLayoutChoices[] = {"Đối xứng", "Không đối xứng"};
const char *const kLayoutCodes[] = {"DX", "KDX"};

// An editable box takes typed values, and NoInsert keeps a typed text out of the list, so the
// choices stay as given.
template <size_t N>
QComboBox *comboBox(QWidget *parent, const char *name, const char *const (&choices)[N],
                    bool typed) {
  auto *c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setEditable(typed);
  if (typed) c->setInsertPolicy(QComboBox::NoInsert);
  for (const char *choice : choices) c->addItem(qs(choice));
  return c;
}

// A text not in the list gives index -1, which leaves the box with no selection.
void select(QComboBox *c, const char *choice) { c->setCurrentIndex(c->findText(qs(choice))); }

// A value refused at accept: the message, the focus back on its control.
void refuse(QWidget *control, const char *text) {
  zul::showMessage(text);
  control->setFocus();
}

// The upper bound 255 matches the uint8_t fields the values are cast to; `low` is 1 for diameters
// and 0 for stirrup legs.
bool inByteRange(int v, int low) { return v >= low && v <= 255; }

// The number in a field, read with the dialogs' field readers ("Bạn chưa vào
// dữ liệu", "Sai kiểu dữ liệu"); a refused entry puts the focus back on its
// field.
template <class Field> std::optional<int> intField(Field *field) {
  int value = 0;
  if (zulpre::readEditInt(field, value)) return value;
  field->setFocus();
  return std::nullopt;
}

// Unlike intField, it does not move the focus itself.
std::optional<double> realField(QLineEdit *edit) {
  double value = 0;
  if (zulpre::readEditReal(edit, value)) return value;
  return std::nullopt;
}

} // namespace

// ---------------------------------------------------------------- columns and beams

ConcreteDesignDialog::ConcreteDesignDialog(Bien::Model &m, bool column, QWidget *parent)
    : QDialog(parent), m_(m), column_(column) {
  setFont(zul::fontByName("CD Sans Serif", 9));
  auto *layout = new QVBoxLayout(this);
  auto *grid = new QGridLayout;
  layout->addLayout(grid);

  cbnct = comboBox(this, "cbnct", kSteelGroups, false);
  cbdknnCot = comboBox(this, "cbdknnCot", kBarDiameters, true);
  cbdklnCot = comboBox(this, "cbdklnCot", kBarDiameters, true);
  cbnctd = comboBox(this, "cbnctd", kSteelGroups, false);
  cbdkd = comboBox(this, "cbdkd", kStirrupDiameters, false);
  ednd = lineEdit(this, "ednd", "2");
  cbmbt = comboBox(this, "cbmbt", kConcreteGrades, false);
  edac1 = lineEdit(this, "edac1", "0.04");
  edac2 = lineEdit(this, "edac2", "0.04");
  edmcnn = lineEdit(this, "edmcnn", "0.04");
  addRow(grid, "Nhóm cốt thép chịu lực", cbnct);
  addRow(grid, "Đường kính thép nhỏ nhất", cbdknnCot);
  addRow(grid, "Đường kính thép lớn nhất", cbdklnCot);
  addRow(grid, "Nhóm cốt thép đai", cbnctd);
  addRow(grid, "Đường kính thép đai (mm)", cbdkd);
  addRow(grid, "Số nhánh thép đai", ednd);
  addRow(grid, "Bê tông mác", cbmbt);
  // The two distances are left and right for a column, bottom and top for a beam; either way they
  // go to BarCentreDistance1 and BarCentreDistance2.
  addRow(grid, column ? "KC đến TT thép bên trái" : "KC đến TT thép bên dưới", edac1);
  addRow(grid, column ? "KC đến TT thép bên phải" : "KC đến TT thép bên trên", edac2);
  addRow(grid, "Hàm lượng tối thiểu  ( %)", edmcnn);
  // For a beam cbLienket and Cbkdtc stay null, so each later use of them is guarded by column_.
  if (column) {
    cbLienket = comboBox(this, "cbLienket", kFixityChoices, false);
    Cbkdtc = comboBox(this, "Cbkdtc", kLayoutChoices, false);
    addRow(grid, "Liên kết 2 đầu cột", cbLienket);
    addRow(grid, "Thép đặt trong tiết diện", Cbkdtc);
  }

  const auto buttons = addDialogButtons(this, layout);
  BitBtn1 = buttons.ok;
  btketthuc = buttons.quit;
  btketthuc->setObjectName(QStringLiteral("btketthuc"));
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(btketthuc, &QPushButton::clicked, this, [this] { btketthucClick(); });
}

void ConcreteDesignDialog::showEvent(QShowEvent *event) {
  // Only programmatic shows reset the drop-downs; a restore from the window system keeps the
  // choices made.
  if (!event->spontaneous()) FormShow();
  QDialog::showEvent(event);
}

// Resets only the drop-downs to their defaults; the line edits keep the texts they were made with
// or the texts typed since.
void ConcreteDesignDialog::FormShow() {
  select(cbnct, "AII");
  select(cbdknnCot, "14");
  select(cbdklnCot, "25");
  select(cbnctd, "AI");
  select(cbdkd, "8");
  select(cbmbt, "200");
  if (column_) {
    select(cbLienket, "Ngàm-Ngàm");
    select(Cbkdtc, "Đối xứng");
  }
}

void ConcreteDesignDialog::BitBtn1Click() {
  // Every value is read and checked, in the order the staging record is
  // filled, before anything is stored: a refused value leaves the staging
  // record and the group list as they were, and the dialog open.
  const Bien::ColumnBeamTexts &msg = column_ ? Bien::kColumnTexts : Bien::kBeamTexts;
  // The concrete grade is parsed from the box's text as an integer; with intField a refused entry
  // puts the focus back on the box.
  const auto grade = intField(cbmbt);
  if (!grade) return;
  const auto cover1 = realField(edac1);
  if (!cover1) return;
  const auto cover2 = realField(edac2);
  if (!cover2) return;
  const auto ratio = realField(edmcnn);
  if (!ratio) return;
  const auto minDiameter = intField(cbdknnCot);
  if (!minDiameter) return;
  const auto maxDiameter = intField(cbdklnCot);
  if (!maxDiameter) return;
  // Diameters and legs are kept in one byte each; the reader of the design
  // block refuses a zero diameter, so the dialog does too.
  if (*minDiameter == 0 || *maxDiameter == 0)
    return refuse(*minDiameter == 0 ? cbdknnCot : cbdklnCot, msg.noDiameter);
  if (!inByteRange(*minDiameter, 1)) return refuse(cbdknnCot, msg.minDiameter);
  if (!inByteRange(*maxDiameter, 1)) return refuse(cbdklnCot, msg.maxDiameter);
  const auto stirrupDiameter = intField(cbdkd);
  if (!stirrupDiameter) return;
  if (!inByteRange(*stirrupDiameter, 1)) return refuse(cbdkd, msg.stirrupDiameter);
  const auto legs = intField(ednd);
  if (!legs) return;
  // Zero legs pass, since their range starts at 0.
  if (!inByteRange(*legs, 0)) return refuse(ednd, msg.stirrupLegs);

  Bien::TKe group;
  group.DesignKind = column_ ? "COT" : "DAM";
  group.ConcreteGrade = *grade;
  group.BarCentreDistance1 = *cover1;
  group.BarCentreDistance2 = *cover2;
  group.MinSteelRatio = *ratio;
  if (column_) {
    // std::max turns a missing selection (-1) into the first code, so the code arrays are never
    // indexed at -1.
    group.EndFixity = kFixityCodes[std::max(0, cbLienket->currentIndex())];
    group.BarLayout = kLayoutCodes[std::max(0, Cbkdtc->currentIndex())];
  }
  // The steel groups are kept as the boxes' text in UTF-8.
  group.MainBarGroup = zul::u8(cbnct->currentText());
  group.MinBarDiameter = static_cast<uint8_t>(*minDiameter);
  group.MaxBarDiameter = static_cast<uint8_t>(*maxDiameter);
  group.StirrupGroup = zul::u8(cbnctd->currentText());
  group.StirrupDiameter = static_cast<uint8_t>(*stirrupDiameter);
  group.StirrupLegs = static_cast<uint8_t>(*legs);

  // Listed once; a full list refuses with the store's message.
  const bool listed =
      column_ ? Bien::IsListed(m_.ColumnDesignGroups, m_.ColumnDesignGroupCount, group) ||
                    Bien::AddColumnDesignGroup(m_, group)
              : Bien::IsListed(m_.BeamDesignGroups, m_.BeamDesignGroupCount, group) ||
                    Bien::AddBeamDesignGroup(m_, group);
  // A refused add leaves the staging record untouched and the dialog open.
  if (!listed) return;

  // Only the fields set from the dialog are copied; DesignKind and the staged record's other
  // members keep their values.
  Bien::TKe &staged = column_ ? m_.PendingColumnDesign : m_.PendingBeamDesign;
  staged.ConcreteGrade = group.ConcreteGrade;
  staged.MinBarDiameter = group.MinBarDiameter;
  staged.MaxBarDiameter = group.MaxBarDiameter;
  staged.StirrupDiameter = group.StirrupDiameter;
  staged.StirrupLegs = group.StirrupLegs;
  staged.BarCentreDistance1 = group.BarCentreDistance1;
  staged.BarCentreDistance2 = group.BarCentreDistance2;
  staged.MinSteelRatio = group.MinSteelRatio;
  staged.MainBarGroup = group.MainBarGroup;
  staged.StirrupGroup = group.StirrupGroup;
  if (column_) {
    staged.EndFixity = group.EndFixity;
    staged.BarLayout = group.BarLayout;
  }
  done(1);
}

// Closes with result 2; reject() comes here too, so Escape and the close button give the same
// result.
void ConcreteDesignDialog::btketthucClick() { done(2); }

TfrmtkCot::TfrmtkCot(Bien::Model &m, QWidget *parent) : ConcreteDesignDialog(m, true, parent) {
  setObjectName(QStringLiteral("frmtkCot"));
  setWindowTitle(qs("Thiết kế cột"));
}

TFrmTKDam::TFrmTKDam(Bien::Model &m, QWidget *parent) : ConcreteDesignDialog(m, false, parent) {
  setObjectName(QStringLiteral("FrmTKDam"));
  setWindowTitle(qs("Thiết kế dầm"));
}

// ---------------------------------------------------------------- trusses

TFrmTKDan::TFrmTKDan(Bien::Model &m, QWidget *parent) : QDialog(parent), m_(m) {
  dialogFrame(this, "FrmTKDan", "Thiết kế dàn");
  auto *layout = new QVBoxLayout(this);
  auto *grid = new QGridLayout;
  layout->addLayout(grid);

  // The grade table must hold at least one entry: the first one gives the initial strengths and
  // modulus, matching the grade FormShow selects.
  const auto first = Bien::SteelGrades()[0];
  Edit18 = lineEdit(this, "Edit18", "1");
  Edit19 = lineEdit(this, "Edit19", "1");
  Edit20 = lineEdit(this, "Edit20", "1");
  Edit26 = lineEdit(this, "Edit26", "120");
  Edit27 = lineEdit(this, "Edit27", "400");
  Edit28 = lineEdit(this, "Edit28", "0");
  ComboBox3 = new QComboBox(this);
  ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
  ComboBox3->setEditable(true);
  ComboBox3->setInsertPolicy(QComboBox::NoInsert);
  Edit21 = lineEdit(this, "Edit21", zul::formatGeneral(first.TensileStrength).c_str());
  Edit22 = lineEdit(this, "Edit22", zul::formatGeneral(first.ShearStrength).c_str());
  Edit23 = lineEdit(this, "Edit23", zul::formatGeneral(first.YieldLimit).c_str());
  Edit24 = lineEdit(this, "Edit24", "0.3");
  Edit25 = lineEdit(this, "Edit25", zul::formatGeneral(first.ElasticModulus).c_str());
  addRow(grid, "Hệ số điều kiện làm việc (Gm)", Edit18);
  addRow(grid, "HS chiều dài TT trong MP (Mx)", Edit19);
  addRow(grid, "HS chiều dài TT ngoài MP(My)", Edit20);
  addRow(grid, "Độ mảnh GH kéo", Edit26);
  addRow(grid, "Độ mảnh GH nén", Edit27);
  addRow(grid, "DT giảm yếu (cm2)", Edit28);
  addRow(grid, "Mác thép", ComboBox3);
  addRow(grid, "Cường độ kéo (nén )", Edit21);
  addRow(grid, "Cường độ chịu cắt ", Edit22);
  addRow(grid, "Giới hạn chảy", Edit23);
  addRow(grid, "Hệ số Poát xông", Edit24);
  addRow(grid, "Mô đun đàn hồi", Edit25);

  const auto buttons = addDialogButtons(this, layout);
  BitBtn1 = buttons.ok;
  btketthuc = buttons.quit;
  btketthuc->setObjectName(QStringLiteral("btketthuc"));
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(btketthuc, &QPushButton::clicked, this, [this] { btketthucClick(); });
  // The list is filled before the change signal is connected, and FormShow blocks signals too, so
  // filling it never overwrites the initial strength texts.
  FormShow();
  connect(ComboBox3, &QComboBox::currentTextChanged, this, [this] { ComboBox3Change(); });
}

void TFrmTKDan::showEvent(QShowEvent *event) {
  if (!event->spontaneous()) FormShow();
  QDialog::showEvent(event);
}

void TFrmTKDan::FormShow() {
  // The grade list, in table order; its text stays as it is.
  if (ComboBox3->count() > 0) return;
  // Blocking signals keeps currentTextChanged from firing for each item added and for the first
  // selection.
  const QSignalBlocker quiet(ComboBox3);
  for (const Bien::KThep &g : Bien::SteelGrades()) ComboBox3->addItem(qs(g.Name));
  ComboBox3->setCurrentIndex(0);
}

void TFrmTKDan::ComboBox3Change() {
  // The found index doubles as the grade's index because the list was filled in table order; a
  // typed text that names no grade leaves the fields as they are.
  const int i = ComboBox3->findText(ComboBox3->currentText(), Qt::MatchExactly);
  if (i < 0) return;
  const Bien::KThep &g = Bien::SteelGrades()[static_cast<size_t>(i)];
  Edit21->setText(qs(zul::formatGeneral(g.TensileStrength)));
  Edit22->setText(qs(zul::formatGeneral(g.ShearStrength)));
  Edit23->setText(qs(zul::formatGeneral(g.YieldLimit)));
  Edit25->setText(qs(zul::formatGeneral(g.ElasticModulus)));
}

void TFrmTKDan::BitBtn1Click() {
  // The eleven values in the order of the design record; all of them are
  // read before any is stored.
  QLineEdit *const edits[11] = {Edit18, Edit19, Edit20, Edit21, Edit22, Edit23,
                                Edit24, Edit25, Edit26, Edit27, Edit28};
  double v[11];
  for (int k = 0; k < 11; ++k) {
    const auto read = realField(edits[k]);
    if (!read) return;
    v[k] = *read;
  }
  Bien::TKe group;
  group.DesignKind = "DAN";
  double *const fields[11] = {&group.WorkingConditionFactor, &group.LengthFactorInPlane,
                              &group.LengthFactorOutOfPlane,  &group.TensileStrength,
                              &group.ShearStrength,           &group.YieldLimit,
                              &group.PoissonRatio,            &group.ElasticModulus,
                              &group.SlendernessLimitTension, &group.SlendernessLimitCompression,
                              &group.WeakenedArea};
  // The grade's name itself is not kept; only the eleven numbers are.
  for (int k = 0; k < 11; ++k) *fields[k] = v[k];
  if (!Bien::IsListed(m_.TrussDesignGroups, m_.TrussDesignGroupCount, group) &&
      !Bien::AddTrussDesignGroup(m_, group))
    return;

  // The same eleven values go to the staging record, field for field and in the same order.
  Bien::TKe &staged = m_.PendingTrussDesign;
  double *const stagedFields[11] = {
      &staged.WorkingConditionFactor, &staged.LengthFactorInPlane,
      &staged.LengthFactorOutOfPlane, &staged.TensileStrength,
      &staged.ShearStrength,          &staged.YieldLimit,
      &staged.PoissonRatio,           &staged.ElasticModulus,
      &staged.SlendernessLimitTension, &staged.SlendernessLimitCompression,
      &staged.WeakenedArea};
  for (int k = 0; k < 11; ++k) *stagedFields[k] = v[k];
  done(1);
}

void TFrmTKDan::btketthucClick() { done(2); }

// ---------------------------------------------------------------- the commands' value dialogs

int ShowDesignValueDialog(int op, Bien::Model &m, QWidget *parent) {
  switch (op) {
  case 23: {
    TFrmSLKienTruc d(m, parent);
    return zul::showModal(d);
  }
  case 24: {
    TfrmtkCot d(m, parent);
    return zul::showModal(d);
  }
  case 25: {
    TFrmTKDam d(m, parent);
    return zul::showModal(d);
  }
  case 40: {
    TFrmTKDan d(m, parent);
    return zul::showModal(d);
  }
  default:
    return 0;
  }
}

} // namespace zulpre
