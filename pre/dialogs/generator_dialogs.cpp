/*
 * Implements the structure-generator dialogs. GeneratorDialog adds the "&Xem" and "&Nhận" row.
 * Each subclass's build reads its input, puts it in the model, and calls its generator; any result
 * other than BuildResult::Kept closes the dialog. "&Nhận" also sets EditOperation to 0, while
 * "&Xem" leaves it as it is. The frame and beam dialogs edit model lists through
 * SpacingListEditor, refreshed on every show, and the truss dialogs reload their fields from the
 * model's truss values on every show.
 */
#include "pre/dialogs/generator_dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/model_store.h"
#include "model/text_helpers.h"
#include "platform/numbers.h"
#include "platform/qt_layer.h"
#include "pre/structure_generators.h"
#include "pre/edit_fields.h"

namespace zulpre {

namespace {

using Values = Bien::OneBased<double, Bien::kMaxGeneratorEntries>;

// The accessor returns a reference into values, and count is passed by reference, so the list
// works on the model's own count and array. It holds at most kMaxGeneratorEntries entries under
// the PositiveLengths rule.
GridSpacingList generatorList(int &count, Values &values) {
  return GridSpacingList(
      count, [&values](int k) -> double & { return values[k]; }, Bien::kMaxGeneratorEntries,
      GridSpacingList::Rules::PositiveLengths);
}

// Shown when a bay or storey list is full.
const char *const kFullBays = "Không thể thêm nhịp: chương trình chỉ chứa được tối đa 100 nhịp.";
const char *const kFullStoreys = "Không thể thêm tầng: chương trình chỉ chứa được tối đa 100 tầng.";

// The bay captions are shared by the frame and the beam; the callers differ only in the button
// captions and the font.
SpacingListTexts bayTexts(const char *add, const char *change, const char *remove, const char *font) {
  return {"Lưới nhịp",    "Tên nhịp", "Số nhịp", "Tổng khoảng cách",
          "Toạ độ theo X", "Cot",      add,       change,
          remove,          font,       "Bạn chỉ được chèn vào giữa một nhịp",
          kFullBays};
}

SpacingListTexts storeyTexts() {
  return {"Lưới tầng",    "Tên tầng", "Số tầng", "Tổng chiều cao",
          "Toạ độ theo Y", "Hang",     "Thêm",    "Sửa",
          "Xoá",           "vnmono",   "Bạn chỉ được chèn vào giữa một tầng",
          kFullStoreys};
}

} // namespace

// ---------------------------------------------------------------- common

GeneratorDialog::GeneratorDialog(Bien::Model &m, EditorHost &host, const char *objectName,
                                 const char *caption, QWidget *parent)
    : QDialog(parent), m_(m), host_(host) {
  setObjectName(QString::fromLatin1(objectName));
  setWindowTitle(zul::qs(caption));
}

void GeneratorDialog::addButtons(QBoxLayout *layout) {
  auto *row = new QHBoxLayout;
  row->addStretch();
  BitBtXem = new QPushButton(zul::qs("&Xem"), this);
  BitBtXem->setObjectName(QStringLiteral("BitBtXem"));
  BitBtNhan = new QPushButton(zul::qs("&Nhận"), this);
  BitBtNhan->setObjectName(QStringLiteral("BitBtNhan"));
  // Enter triggers "&Nhận".
  BitBtNhan->setDefault(true);
  row->addWidget(BitBtXem);
  row->addWidget(BitBtNhan);
  row->addStretch();
  layout->addLayout(row);
  connect(BitBtXem, &QPushButton::clicked, this, [this] { XemClick(); });
  connect(BitBtNhan, &QPushButton::clicked, this, [this] { NhanClick(); });
}

void GeneratorDialog::XemClick() {
  // Same build as "&Nhận", but EditOperation is left untouched.
  if (build()) accept();
}

void GeneratorDialog::NhanClick() {
  if (!build()) return;
  // Disarms the operation before the dialog closes.
  m_.EditOperation = 0;
  accept();
}

// ---------------------------------------------------------------- plane frame

TFrmThuVienKP::TFrmThuVienKP(Bien::Model &m, EditorHost &host, QWidget *parent)
    : GeneratorDialog(m, host, "TFrmThuVienKP", "Thư viện khung phẳng", parent),
      bays(generatorList(m.BayCount, m.BayWidths), bayTexts("Thêm", "Sửa", "Xoá", "vnmono")),
      storeys(generatorList(m.StoreyCount, m.StoreyHeights), storeyTexts()) {
  // Bays on the left and storeys on the right, over the button row.
  auto *layout = new QVBoxLayout(this);
  auto *groups = new QHBoxLayout;
  groups->addWidget(bays.makeGroup(this));
  groups->addWidget(storeys.makeGroup(this));
  layout->addLayout(groups);
  addButtons(layout);
}

void TFrmThuVienKP::showEvent(QShowEvent *event) {
  // Refreshes on every show, so both lists show the model's current values.
  bays.refresh();
  storeys.refresh();
  QDialog::showEvent(event);
}

bool TFrmThuVienKP::build() {
  // With either list empty nothing happens: the dialog stays as it is.
  if (m_.BayCount < 1 || m_.StoreyCount < 1) return false;
  // Kept means the generator left the model as it was, so false keeps the dialog open.
  return GeneratePlaneFrame(m_, host_) != BuildResult::Kept;
}

// ---------------------------------------------------------------- continuous beam

TFrmTVDamLT::TFrmTVDamLT(Bien::Model &m, EditorHost &host, QWidget *parent)
    : GeneratorDialog(m, host, "TFrmTVDamLT", "Thư viện dầm liên tục", parent),
      spans(generatorList(m.SpanCount, m.SpanLengths), bayTexts("&Thêm", "&Sửa", "&Xoá", "VNmono")) {
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(spans.makeGroup(this));
  addButtons(layout);
}

void TFrmTVDamLT::showEvent(QShowEvent *event) {
  spans.refresh();
  QDialog::showEvent(event);
  // Focus is set after the base showEvent, once the dialog is shown.
  spans.name->setFocus();
}

bool TFrmTVDamLT::build() {
  // Same Kept rule as the frame.
  return GenerateContinuousBeam(m_, host_) != BuildResult::Kept;
}

// ---------------------------------------------------------------- trusses

TrussDialog::TrussDialog(Bien::Model &m, EditorHost &host, bool trapezoid, QWidget *parent)
    : GeneratorDialog(m, host, trapezoid ? "TFrmTVDanHT" : "TFrmTVDanTG",
                      trapezoid ? "Thư viện dàn hình thang" : "Thư viện dàn tam giác", parent),
      trapezoid_(trapezoid) {
  auto *layout = new QVBoxLayout(this);
  auto *group = new QGroupBox(zul::qs("Thông số hình học của dàn "), this);
  auto *grid = new QGridLayout(group);
  auto field = [&](const char *label, const char *objectName) {
    // Each call takes the next free row, so the fields stack in call order.
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(zul::qs(label), group), row, 0);
    auto *e = new QLineEdit(group);
    e->setObjectName(QString::fromLatin1(objectName));
    grid->addWidget(e, row, 1);
    return e;
  };
  Edit1 = field("Khoảng cách nhịp", "Edit1");
  Edit2 = field("Số khoang", "Edit2");
  Edit3 = field(trapezoid ? "Chiều cao đầu dàn" : "Chiều cao dàn", "Edit3");
  // Edit4 stays null for the triangle; showEvent and build test it.
  if (trapezoid) Edit4 = field("Chiều cao giữa dàn", "Edit4");
  layout->addWidget(group);
  addButtons(layout);
}

void TrussDialog::showEvent(QShowEvent *event) {
  // The model's stored values for this truss kind fill the fields.
  const Bien::TrussValues &t = trapezoid_ ? m_.TrapezoidalTruss : m_.TriangularTruss;
  Edit1->setText(QString::fromLatin1(zul::formatGeneral(t.Span)));
  Edit2->setText(QString::number(t.Panels));
  Edit3->setText(QString::fromLatin1(zul::formatGeneral(t.Height)));
  if (Edit4) Edit4->setText(QString::fromLatin1(zul::formatGeneral(t.MiddleHeight)));
  QDialog::showEvent(event);
  Edit1->setFocus();
}

bool TrussDialog::build() {
  // Every field is read into a local first, and the model's truss values are replaced only once
  // all fields read.
  Bien::TrussValues t;
  // An unreadable field takes the focus and stops the build.
  auto real = [](QLineEdit *edit, double &value) {
    if (zulpre::readEditReal(edit, value)) return true;
    edit->setFocus();
    return false;
  };
  if (!real(Edit1, t.Span)) return false;
  if (!zulpre::readEditInt(Edit2, t.Panels)) {
    Edit2->setFocus();
    return false;
  }
  if (!real(Edit3, t.Height)) return false;
  if (Edit4 && !real(Edit4, t.MiddleHeight)) return false;
  if (trapezoid_) {
    // Stored before generating, because the generator is given only the model.
    m_.TrapezoidalTruss = t;
    return GenerateTrapezoidalTruss(m_, host_) != BuildResult::Kept;
  }
  m_.TriangularTruss = t;
  return GenerateTriangularTruss(m_, host_) != BuildResult::Kept;
}

// false selects the triangular truss.
TFrmTVDanTG::TFrmTVDanTG(Bien::Model &m, EditorHost &host, QWidget *parent)
    : TrussDialog(m, host, false, parent) {}

TFrmTVDanHT::TFrmTVDanHT(Bien::Model &m, EditorHost &host, QWidget *parent)
    : TrussDialog(m, host, true, parent) {}

} // namespace zulpre
