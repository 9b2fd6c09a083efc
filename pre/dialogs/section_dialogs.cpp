/*
 * Two section dialogs read positive sizes from their edits and add the resulting section to the
 * model unless it is already listed. They then stage the values in public fields for the caller.
 * The geometric dialog builds one tab per shape from kPages and keeps each tab's edits in edits_
 * in label order. The current tab index therefore picks both the shape number and the edits that
 * BitBtn1Click reads. A failed read or a refused add returns false and keeps the dialog open;
 * cancel clears ResumeOperation.
 */
#include "pre/dialogs/section_dialogs.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "model/text_helpers.h"
#include "platform/qt_layer.h"
#include "pre/dialogs/dialog_parts.h"
#include "pre/dialog_buttons.h"
#include "pre/edit_fields.h"

using zul::qs;

namespace zulpre {

namespace {

// One tab: its caption, the kind text stored with the section, and one label per value in the
// order the values are read.
struct Page {
  const char *caption;
  const char *kind;
  std::vector<const char *> labels;
};

// The label counts are 2, 1, 6, 4 and 4, so none exceeds the six slots of SectionValues.
const Page kPages[5] = {
    {"Chữ nhật", "CN", {"Chiều rộng (b)", "Chiều cao (h)"}},
    {"Hình tròn", "TR", {"Đường kính (b)"}},
    {"Chữ I",
     "I",
     {"Chiều rộng bản bụng (b)", "Chiều cao tiết diện (h)", "Chiều rộng cánh trên (b1)",
      "Chiều rộng cánh dưới (b2)", "Chiều cao cánh trên (h1)", "Chiều cao cánh dưới (h2)"}},
    {"Chữ T",
     "TE",
     {"Chiều rộng cách trên (a)", "Chiều rộng bản bụng (b)", "Chiều cao cánh trên (h1)",
      "Chiều cao tiết diện (h)"}},
    {"Hình hộp",
     "HOP",
     {"Chiều rộng tiết diện (a)", "Khoảng rỗng trong (b)", "Chiều dầy sườn (h1)",
      "Chiều cao tiết diện (h)"}},
};

} // namespace

// ---------------------------------------------------------------- geometric section

TFrmTietDienHH::TFrmTietDienHH(Bien::Model &model, QWidget *parent) : QDialog(parent), model_(model) {
  dialogFrame(this, "FrmTietDienHH", "Dạng tiết diện hình học");
  auto *layout = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setUsesScrollButtons(false); // every page tab in sight
  for (int p = 0; p < 5; ++p) {
    auto *page = new QWidget(PageControl1);
    page->setObjectName(QStringLiteral("TabSheet%1").arg(p + 1));
    auto *form = new QFormLayout(page);
    int k = 0;
    for (const char *label : kPages[p].labels) {
      // Names join the page and field numbers: the third field of page 3 ("Chữ I") is "Edit33".
      QLineEdit *e = lineEdit(page, QStringLiteral("Edit%1%2").arg(p + 1).arg(++k));
      form->addRow(new QLabel(qs(label), page), e);
      edits_[size_t(p)].push_back(e);
    }
    PageControl1->addTab(page, qs(kPages[p].caption));
  }
  // Showing a page puts the focus on its first edit.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int p) {
    // The range check skips -1, which QTabWidget reports when there is no current tab.
    if (p >= 0 && p < 5) edits_[size_t(p)].front()->setFocus();
  });
  layout->addWidget(PageControl1);
  addDialogButtonRow(this, layout);
}

void TFrmTietDienHH::setPage(int page) { PageControl1->setCurrentIndex(page); }

void TFrmTietDienHH::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // Each showing focuses the first edit of whichever tab is current.
  edits_[size_t(PageControl1->currentIndex())].front()->setFocus();
}

bool TFrmTietDienHH::BitBtn1Click() {
  const int page = PageControl1->currentIndex();
  const std::vector<QLineEdit *> &fields = edits_[size_t(page)];
  // Every value is a size of the section: above 0.
  Bien::OneBased<double, 6> values;
  // Values fill from index 1 in label order; slots past the page's label count are not written
  // here.
  for (size_t k = 0; k < fields.size(); ++k)
    if (!zulpre::readEditReal(fields[k], values[int(k) + 1], zulpre::FieldRange::Positive)) return false;
  // The section is listed once; a full list refuses it and nothing is staged.
  const Bien::KTTDGhi def{kPages[page].kind, values};
  // A definition already listed is accepted without another add.
  if (!Bien::IsListed(model_.SectionDefs, model_.SectionDefCount, def) &&
      !Bien::AddSectionDef(model_, def))
    return false;
  // Shape is the tab index plus one, so the "Chữ T" tab (index 3) gives 4.
  Shape = page + 1;
  // Nothing is staged on a refused accept, so the previous Shape and values stay.
  SectionValues = values;
  done(kModalOk);
  return true;
}

void TFrmTietDienHH::BitBtn2Click() {
  model_.ResumeOperation = 0;
  done(kModalCancel);
}

void TFrmTietDienHH::reject() { BitBtn2Click(); }

// ---------------------------------------------------------------- general section

TFrmTDBK::TFrmTDBK(Bien::Model &model, QWidget *parent) : QDialog(parent), model_(model) {
  dialogFrame(this, "FrmTDBK", "Đặc trưng hình học");
  auto *layout = new QVBoxLayout(this);
  auto *form = new QFormLayout;
  Edit1 = lineEdit(this, QStringLiteral("Edit1"));
  Edit2 = lineEdit(this, QStringLiteral("Edit2"));
  form->addRow(new QLabel(qs("Diện tích"), this), Edit1);
  form->addRow(new QLabel(qs("Momen quán tính"), this), Edit2);
  layout->addLayout(form);
  addDialogButtonRow(this, layout);
}

void TFrmTDBK::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  Edit1->setFocus();
}

bool TFrmTDBK::BitBtn1Click() {
  double area = 0, inertia = 0;
  if (!zulpre::readEditReal(Edit1, area, zulpre::FieldRange::Positive) ||
      !zulpre::readEditReal(Edit2, inertia, zulpre::FieldRange::Positive))
    return false;
  // "TDBK" serves the duplicate check; the add itself receives only area and inertia.
  const Bien::TDBK def{"TDBK", area, inertia};
  if (!Bien::IsListed(model_.GeneralSections, model_.GeneralSectionCount, def) &&
      !Bien::AddGeneralSection(model_, area, inertia))
    return false;
  // Staged only after the section is listed.
  Area = area;
  Inertia = inertia;
  done(kModalOk);
  return true;
}

void TFrmTDBK::BitBtn2Click() {
  model_.ResumeOperation = 0;
  done(kModalCancel);
}

void TFrmTDBK::reject() { BitBtn2Click(); }

} // namespace zulpre
