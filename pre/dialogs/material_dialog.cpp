/*
 * Sets the elastic modulus and unit weight of a material in model_.PendingMaterial, either from
 * tables for concrete grades and steel, converted to the model's units, or as typed values. With
 * choice 0 the edits are refilled from DefaultValues whenever the choice, material or grade
 * changes; choice 1 shows the values staged last. Accepting validates both edits, adds the value
 * to the model's material list when it is not listed, and stages it. Cancelling or closing records
 * the choice and sets ResumeOperation to 0.
 */
#include "pre/dialogs/material_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "model/text_helpers.h"
#include "model/units.h"
#include "platform/choice_buttons.h"
#include "platform/numbers.h"
#include "platform/qt_layer.h"
#include "pre/dialogs/dialog_parts.h"
#include "pre/dialog_buttons.h"
#include "pre/edit_fields.h"

using zul::qs;

namespace zulpre {

namespace {

// A concrete grade name and its modulus. Only concrete looks its grade up; every steel grade uses
// kSteelE.
struct Grade {
  const char *name;
  double e; // T/m²
};

const Grade kConcrete[] = {{"150", 2100000}, {"200", 2400000}, {"250", 2650000},
                           {"300", 2900000}, {"350", 3100000}, {"400", 3300000},
                           {"500", 3600000}, {"600", 3800000}};
const char *const kSteelGrades[] = {"BCT3KP2-G",   "BCT3KP2-T",   "BCT3KPC61-T", "BCT3KPC62-T",
                                    "BCT3KPC51-T", "BCT3KPC52-T", "09G2-G",      "18KP-G",
                                    "2CGp1-T",     "G2CGp2-T",    "14G2-G",      "15XCHD-G",
                                    "10XCHD-G"};
constexpr double kSteelE = 21000000;         // T/m²
constexpr double kConcreteUnitWeight = 2.5;  // T/m³
constexpr double kSteelUnitWeight = 7.85;    // T/m³
// Written into PendingMaterial.ALPHA whenever default values are filled.
constexpr double kDefaultAlpha = 0.000001;

// The edits show the general form, so that small values in CM and MM keep
// their digits.
QString shown(double v) { return qs(zul::formatGeneral(v)); }

} // namespace

TFrmVatlieuBT::TFrmVatlieuBT(Bien::Model &model, QWidget *parent) : QDialog(parent), model_(model) {
  dialogFrame(this, "FrmVatlieuBT", "Vật liệu ");
  auto *layout = new QVBoxLayout(this);

  RadioGroup1 = new QGroupBox(this);
  RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
  choices_ = zul::addChoiceButtons(RadioGroup1, this, {"Giá trị mặc định", "Giá trị nhập vào"},
                                  zul::ChoiceLayout::Column);
  choices_->button(0)->setChecked(true);
  layout->addWidget(RadioGroup1);

  auto *form = new QFormLayout;
  cbtenvl = new QComboBox(this);
  cbtenvl->setObjectName(QStringLiteral("cbtenvl"));
  cbtenvl->addItems({qs("Bê tông"), qs("Thép")});
  cbmbt = new QComboBox(this);
  cbmbt->setObjectName(QStringLiteral("cbmbt"));
  for (const Grade &g : kConcrete) cbmbt->addItem(qs(g.name));
  cbnct = new QComboBox(this);
  cbnct->setObjectName(QStringLiteral("cbnct"));
  for (const char *g : kSteelGrades) cbnct->addItem(qs(g));
  cbnct->hide();
  auto *grades = new QVBoxLayout;
  grades->addWidget(cbmbt);
  grades->addWidget(cbnct);
  EditE = new QLineEdit(this);
  EditE->setObjectName(QStringLiteral("EditE"));
  EditTLR = new QLineEdit(this);
  EditTLR->setObjectName(QStringLiteral("EditTLR"));
  form->addRow(new QLabel(qs("Vật liệu"), this), cbtenvl);
  form->addRow(new QLabel(qs("Mác"), this), grades);
  form->addRow(new QLabel(qs("Modun đàn hồi"), this), EditE);
  form->addRow(new QLabel(qs("Trọng lượng riêng"), this), EditTLR);
  layout->addLayout(form);

  addDialogButtonRow(this, layout);
  connect(choices_, &QButtonGroup::idClicked, this, [this](int) { FillValues(); });
  // Switching material swaps the visible grade box; in typed mode the edits are left as they are.
  connect(cbtenvl, &QComboBox::currentIndexChanged, this, [this](int material) {
    cbmbt->setVisible(material == 0);
    cbnct->setVisible(material == 1);
    if (choice() == 0) FillValues();
  });
  // A grade change refills the edits even in typed mode, which reloads the staged values into
  // them.
  connect(cbmbt, &QComboBox::currentIndexChanged, this, [this](int) { FillValues(); });
  connect(cbnct, &QComboBox::currentIndexChanged, this, [this](int) { FillValues(); });
}

// Any id other than 1, including none checked, counts as choice 0.
int TFrmVatlieuBT::choice() const { return choices_->checkedId() == 1 ? 1 : 0; }

// click() emits idClicked, so setting the choice also refills the edits.
void TFrmVatlieuBT::setChoice(int index) { choices_->button(index == 1 ? 1 : 0)->click(); }

void TFrmVatlieuBT::DefaultValues(const Bien::Model &m, int material, const QString &concreteGrade,
                                  double &e, double &unitWeight) {
  // Steel values are the starting point, and concrete overrides the unit weight and takes the
  // modulus of the grade whose name matches.
  e = kSteelE;
  unitWeight = kSteelUnitWeight;
  if (material == 0) {
    unitWeight = kConcreteUnitWeight;
    for (const Grade &g : kConcrete)
      if (concreteGrade == QLatin1String(g.name)) e = g.e;
  }
  // From T and m to the project's units: tonnes per force unit, length
  // units per metre.
  const double f = 0.001 / Bien::ForceUnitsPerKilogram(m.ForceUnit);
  const double l = Bien::LengthUnitsPerMetre(m.LengthUnit);
  // Example: with one force unit per kilogram and 100 length units per metre, f is 0.001. Grade
  // 200 then gives 2400000 / 0.001 / 10000 = 240000, and its unit weight 2.5 / 0.001 / 1000000 =
  // 0.0025.
  e = e / f / (l * l);
  unitWeight = unitWeight / f / (l * l * l);
}

// Unlike the load dialogs, every show, spontaneous ones included, resets the edits.
void TFrmVatlieuBT::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  FormShow();
}

void TFrmVatlieuBT::FormShow() {
  choices_->button(model_.PendingMaterial.Choice == 1 ? 1 : 0)->setChecked(true);
  // setChecked emits no idClicked, and the index setters emit only when the index actually
  // changes, so FillValues is called explicitly at the end.
  cbtenvl->setCurrentIndex(0);
  cbmbt->setCurrentText(QStringLiteral("200"));
  cbnct->setCurrentText(QStringLiteral("BCT3KP2-T"));
  FillValues();
}

void TFrmVatlieuBT::FillValues() {
  if (choice() == 1) {
    // Typed values: the staged ones, to be changed.
    EditE->setFocus();
    EditE->setText(shown(model_.PendingMaterial.E));
    EditTLR->setText(shown(model_.PendingMaterial.TLR));
    return;
  }
  double e = 0, unitWeight = 0;
  DefaultValues(model_, cbtenvl->currentIndex(), cbmbt->currentText(), e, unitWeight);
  EditE->setText(shown(e));
  EditTLR->setText(shown(unitWeight));
  // Only default filling sets ALPHA; typed mode keeps the staged value.
  model_.PendingMaterial.ALPHA = kDefaultAlpha;
}

bool TFrmVatlieuBT::BitBtn1Click() {
  // The choice is recorded even when a read below fails and the dialog stays open.
  model_.PendingMaterial.Choice = static_cast<uint8_t>(choice());
  double e = 0, unitWeight = 0;
  if (!zulpre::readEditReal(EditE, e, zulpre::FieldRange::Positive) ||
      !zulpre::readEditReal(EditTLR, unitWeight, zulpre::FieldRange::NotNegative))
    return false;
  const Bien::MaterialValue value{e, unitWeight, model_.PendingMaterial.ALPHA};
  // A value already in the list is not added again. A refused add keeps the dialog open with
  // nothing staged.
  if (!Bien::IsListed(model_.MaterialValues, model_.MaterialValueCount, value) &&
      !Bien::AddMaterialValue(model_, value))
    return false;
  model_.PendingMaterial.E = e;
  model_.PendingMaterial.TLR = unitWeight;
  done(kModalOk);
  return true;
}

void TFrmVatlieuBT::BitBtn2Click() {
  model_.PendingMaterial.Choice = static_cast<uint8_t>(choice());
  model_.ResumeOperation = 0;
  done(kModalCancel);
}

// Escape and the window's close button go through reject, so they act like cancel.
void TFrmVatlieuBT::reject() { BitBtn2Click(); }

} // namespace zulpre
