/*
 * Builds the two-page architectural-data dialog and moves values between its fields and the
 * model's PendingAxisData, EmbedmentDepth and steel factors. FormShow loads the fields on each
 * programmatic show, and a show or a page change puts the focus on the open page's first field.
 * BitBtn1Click reads the open page's fields and the three shared ones, then lists the axis record
 * once in AxisDefs. Only after that does it store everything and close with result 1.
 * BitBtn2Click, which reject also reaches, clears ResumeOperation and closes with result 2.
 */
#include "pre/dialogs/arch_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <optional>

#include "model/text_helpers.h"
#include "platform/numbers.h"
#include "platform/qt_layer.h"
#include "pre/dialogs/dialog_parts.h"
#include "pre/dialog_buttons.h"
#include "pre/edit_fields.h"

namespace zulpre {

using zul::qs;

namespace {

// Formats a real through zul::formatGeneral as text for a line edit.
QString general(double v) { return qs(zul::formatGeneral(v)); }

// Returns nullopt when readEditReal refuses the field, so a caller can stop at the first refused
// field.
std::optional<double> readReal(QLineEdit *edit) {
  double v = 0;
  if (!zulpre::readEditReal(edit, v)) return std::nullopt;
  return v;
}

} // namespace

TFrmSLKienTruc::TFrmSLKienTruc(Bien::Model &m, QWidget *parent) : QDialog(parent), m_(m) {
  dialogFrame(this, "FrmSLKienTruc", "Số liệu kiến trúc");
  auto *layout = new QVBoxLayout(this);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  TabSheet1 = new QWidget(PageControl1);
  TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
  auto *columnGrid = new QGridLayout(TabSheet1);
  Edit2 = new QLineEdit(TabSheet1);
  Edit2->setObjectName(QStringLiteral("Edit2"));
  Edit3 = lineEdit(TabSheet1, "Edit3", "0");
  addRow(columnGrid, "Tên trục kiến trúc", Edit2);
  addRow(columnGrid, "Độ lệch giữa trục KT và trục cột", Edit3);
  // A stretching empty row under the last one keeps the column rows packed at the top of the page.
  columnGrid->setRowStretch(columnGrid->rowCount(), 1);
  PageControl1->addTab(TabSheet1, qs("Số liệu về cột"));

  TabSheet2 = new QWidget(PageControl1);
  TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
  auto *beamGrid = new QGridLayout(TabSheet2);
  ComboBox1 = new QComboBox(TabSheet2);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->addItem(qs("Căn đỉnh dầm"));
  ComboBox1->addItem(qs("Căn đáy dầm"));
  Edit4 = lineEdit(TabSheet2, "Edit4", "0");
  Edit5 = lineEdit(TabSheet2, "Edit5", "0");
  Edit8 = lineEdit(TabSheet2, "Edit8", "0");
  Edit9 = lineEdit(TabSheet2, "Edit9", "0");
  addRow(beamGrid, "Kiểu đặt dầm", ComboBox1);
  addRow(beamGrid, "Khoảng cách h1", Edit4);
  addRow(beamGrid, "Khoảng cách h2", Edit5);
  addRow(beamGrid, "Bề dầy sàn trái", Edit8);
  addRow(beamGrid, "Bề dầy sàn phải", Edit9);
  PageControl1->addTab(TabSheet2, qs("Số liệu về dầm"));
  layout->addWidget(PageControl1);

  auto *common = new QGridLayout;
  Edit1 = lineEdit(this, "Edit1", "0");
  Edit6 = lineEdit(this, "Edit6", "0");
  Edit7 = lineEdit(this, "Edit7", "0");
  addRow(common, "Chiều sâu ngàm", Edit1);
  addRow(common, "Hệ số thép cột", Edit6);
  addRow(common, "Hệ số thép dầm", Edit7);
  layout->addLayout(common);

  addDialogButtonRow(this, layout);
  // Switching pages moves the focus to the new page's first field: page 0 is the column page, any
  // other the beam page.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
    if (page == 0)
      TabSheet1Show();
    else
      TabSheet2Show();
  });
  // Starts on "Căn đỉnh dầm", index 0, which BitBtn1Click writes as "MT".
  ComboBox1->setCurrentIndex(0);
}

void TFrmSLKienTruc::showEvent(QShowEvent *event) {
  // Spontaneous show events come from the window system, such as a restore after minimizing;
  // skipping them keeps typed values instead of reloading the model's.
  if (!event->spontaneous()) {
    FormShow();
    // The open page is shown with the dialog: its first field takes the keys.
    if (PageControl1->currentIndex() == 0)
      TabSheet1Show();
    else
      TabSheet2Show();
  }
  QDialog::showEvent(event);
}

void TFrmSLKienTruc::FormShow() {
  // The column offset and the beam distances all come from the one staging record, whatever kind
  // it last held; the axis name and the beam alignment are not loaded.
  const Bien::TrucKT &p = m_.PendingAxisData;
  Edit1->setText(general(m_.EmbedmentDepth));
  Edit3->setText(general(p.AxisOffset));
  Edit4->setText(general(p.BeamDistanceH1));
  Edit5->setText(general(p.BeamDistanceH2));
  Edit8->setText(general(p.SlabThicknessLeft));
  Edit9->setText(general(p.SlabThicknessRight));
  // A factor not yet given shows 1.
  Edit6->setText(m_.ColumnSteelFactor == 0 ? QStringLiteral("1") : general(m_.ColumnSteelFactor));
  Edit7->setText(m_.BeamSteelFactor == 0 ? QStringLiteral("1") : general(m_.BeamSteelFactor));
}

void TFrmSLKienTruc::TabSheet1Show() { Edit2->setFocus(); }

void TFrmSLKienTruc::TabSheet2Show() { Edit4->setFocus(); }

void TFrmSLKienTruc::BitBtn1Click() {
  // Every field is read before anything is stored: the first one refused
  // leaves the dialog open and the model as it was.
  Bien::TrucKT a;
  // Only the open page's fields are read; the other kind's members of `a` keep their default
  // values.
  if (PageControl1->currentIndex() == 0) {
    a.ArchKind = "COT";
    // The axis name is stored converted to TCVN3 text and is not checked.
    a.AxisName = zul::qstringToTcvn3(Edit2->text());
    const auto offset = readReal(Edit3);
    if (!offset) return;
    a.AxisOffset = *offset;
  } else {
    a.ArchKind = "DAM";
    // Index 1, "Căn đỉnh dầm"'s partner "Căn đáy dầm", gives "MD"; index 0 or no selection gives
    // "MT".
    a.BeamAlignment = ComboBox1->currentIndex() == 1 ? "MD" : "MT";
    // Pointers and edits pair up by position, so h1, h2, the left slab and the right slab are read
    // in that order and the first refused one stops the read.
    double *const values[4] = {&a.BeamDistanceH1, &a.BeamDistanceH2, &a.SlabThicknessLeft,
                               &a.SlabThicknessRight};
    QLineEdit *const edits[4] = {Edit4, Edit5, Edit8, Edit9};
    for (int k = 0; k < 4; ++k) {
      const auto v = readReal(edits[k]);
      if (!v) return;
      *values[k] = *v;
    }
  }
  const auto depth = readReal(Edit1);
  if (!depth) return;
  const auto columnFactor = readReal(Edit6);
  if (!columnFactor) return;
  const auto beamFactor = readReal(Edit7);
  if (!beamFactor) return;

  // Listed once; a full list refuses with the store's message.
  if (!Bien::IsListed(m_.AxisDefs, m_.AxisDefCount, a) && !Bien::AddAxisDef(m_, a)) return;

  // Reached only once the record is listed; the whole of `a`, members of the other kind included,
  // replaces the staging record.
  m_.PendingAxisData = a;
  m_.EmbedmentDepth = *depth;
  m_.ColumnSteelFactor = *columnFactor;
  m_.BeamSteelFactor = *beamFactor;
  // Result 1 tells the caller the values were accepted; BitBtn2Click closes with 2.
  done(1);
}

void TFrmSLKienTruc::BitBtn2Click() {
  // reject() routes Escape and the window's close button here too, so every cancel clears
  // ResumeOperation.
  m_.ResumeOperation = 0;
  done(2);
}

} // namespace zulpre
