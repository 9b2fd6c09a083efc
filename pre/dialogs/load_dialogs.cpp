/*
 * Builds the load entry and load deletion dialogs and the checks they share. Each entry dialog's
 * "&Nhận" first makes sure a load case is current through EnsureCurrentCase, then reads its fields
 * into the model's pending value (or the member-load dialog's Staged fields) and lists that value
 * in the model's matching table unless an equal one is there. It closes with kModalOk only when
 * every step succeeds; a failed read, a refused value or a full table returns false and leaves the
 * dialog open. The deletion dialogs only switch the view to the ticked data and close.
 */
#include "pre/dialogs/load_dialogs.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "model/text_helpers.h"
#include "platform/choice_buttons.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/qt_layer.h"
#include "pre/dialog_buttons.h"
#include "pre/dialogs/dialog_parts.h"
#include "pre/frame_editor.h"
#include "pre/item_operations.h"
#include "pre/load_cases.h"
#include "pre/edit_fields.h"

using zul::qs;

namespace zulpre {

namespace {

// These tables are indexed by tab 0..4 in the same order; kTabLabels also fixes how many fields
// each tab has: 4, 4, 4, 5 and 2. The longest tab, "Hình thang", uses all 5 slots of StagedValues.
const char *const kLoadKinds[5] = {"PHANBO", "TAPTRUNG", "TAMGIAC", "THANG", "DOCTRUC"};
const char *const kTabCaptions[5] = {"Phân bố", "Tập trung", "Tam giác", "Hình thang", "Dọc trục"};
const std::vector<const char *> kTabLabels[5] = {
    {"Qxd =", "Qxc =", "Qyd =", "Qyc ="},
    {"x =", "Fx =", "Fy =", "M ="},
    {"x1 =", "x2=", "q1 =", "q2 ="},
    {"x1 =", "x2 =", "x3 =", "q1 =", "q2 ="},
    {"q1 =", "q2 ="},
};
// In local axes these replace the labels of tab 0, where the first two fields become positions.
const char *const kLocalLabels[4] = {"x1 =", "x2 =", "q1 =", "q2 ="};

// Whether field k of a tab is an optional position.
bool optionalField(int page, int k, bool local) {
  // Optional fields may be left blank. Tab 0 has x1 and x2 optional only in local axes; tab 2 has
  // x1 and x2; tab 3 has x1 and x3 (k 0 and 2) while x2 stays required.
  switch (page) {
  case 0: return local && k < 2;
  case 2: return k < 2;
  case 3: return k == 0 || k == 2;
  default: return false;
  }
}

// The shape of each kind of member load, drawn on its tab.
class LoadShape : public QWidget {
public:
  LoadShape(int kind, QWidget *parent) : QWidget(parent), kind_(kind) { setFixedSize(180, 90); }

protected:
  // Draws the beam from x 15 to 165 at y 70 and red load arrows above it. Smaller y is higher, so
  // a top of 15 is the tallest load.
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int left = 15, right = 165, beam = 70;
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(left, beam, right, beam);
    p.setPen(QPen(Qt::red, 1));
    auto arrow = [&p](int x, int top, int bottom) {
      p.drawLine(x, top, x, bottom);
      p.drawLine(x, bottom, x - 3, bottom - 6);
      p.drawLine(x, bottom, x + 3, bottom - 6);
    };
    // The top of the load at x: uniform, triangular, trapezoidal.
    auto top = [&](int x) {
      // t runs from 0 at the left end to 1 at the right. For the triangle, x 15 gives top 60 and x
      // 165 gives top 15. For the trapezoid, x 30 (t 0.1) gives 45, the middle stays at 15, and
      // the top falls back to 60 at the right end.
      const double t = double(x - left) / (right - left);
      switch (kind_) {
      case 2: return int(60 - 45 * t);
      case 3: return t < 0.3 ? int(60 - 45 * t / 0.3) : t > 0.7 ? int(15 + 45 * (t - 0.7) / 0.3) : 15;
      default: return 25;
      }
    };
    switch (kind_) {
    case 1: // concentrated
      arrow(80, 10, beam - 2);
      break;
    case 4: // axial
      // The axial load is drawn as horizontal arrows 18 px long, one every 30 px, just above the
      // beam.
      for (int x = left + 10; x < right; x += 30) {
        p.drawLine(x, beam - 8, x + 18, beam - 8);
        p.drawLine(x + 18, beam - 8, x + 12, beam - 11);
        p.drawLine(x + 18, beam - 8, x + 12, beam - 5);
      }
      break;
    default: {
      QPainterPath outline;
      outline.moveTo(left, beam);
      // The outline is sampled every 5 px and the arrows every 15 px, both following top(x), so
      // they meet the outline.
      for (int x = left; x <= right; x += 5) outline.lineTo(x, top(x));
      outline.lineTo(right, beam);
      p.drawPath(outline);
      for (int x = left + 15; x < right; x += 15) arrow(x, top(x), beam - 2);
    }
    }
  }

private:
  int kind_;
};

// Walks up the parent chain to the first QMainWindow; with none, EnsureCurrentCase shows its
// message but cannot open the load-case command.
QMainWindow *mainWindowOf(QDialog *dialog) {
  for (QWidget *w = dialog->parentWidget(); w; w = w->parentWidget())
    if (auto *main = qobject_cast<QMainWindow *>(w)) return main;
  return nullptr;
}

// Lists a value unless an equal one is listed; false (with the store's
// message) when the list is full. A value of zeros is no entry.
template <typename T, int N, typename Add>
bool listValue(Bien::Model &m, Bien::OneBased<T, N> &list, int32_t count, const T &value, bool zero,
               Add add) {
  // Short-circuits in order: a zero value returns true without listing, an equal listed value
  // returns true, and otherwise the add function's result decides.
  return zero || Bien::IsListed(list, count, value) || add(m, value, {});
}

} // namespace

bool EnsureCurrentCase(Bien::Model &m, QDialog *dialog, int elementLayer, int nodeLayer) {
  // Nothing is shown or changed when a case is already current.
  if (HasCurrentCase(m)) return true;
  zul::showMessage("Bạn chưa nhập trường hợp tải trọng");
  // The load-case command is found as a QAction named "Trnghptitrng1Click" among the main window's
  // children; without it, only the message appears.
  if (QMainWindow *main = mainWindowOf(dialog))
    if (auto *command = main->findChild<QAction *>(QStringLiteral("Trnghptitrng1Click")))
      command->trigger();
  // The layers are set whether or not the command produced a case; -1 leaves a layer as it was.
  if (elementLayer >= 0) m.ElementLayer = elementLayer;
  if (nodeLayer >= 0) m.NodeLayer = nodeLayer;
  // The case is checked again, because the command may have been cancelled without choosing one.
  return HasCurrentCase(m);
}

bool ReadOptionalReal(QLineEdit *edit, double &value) {
  const std::string text = zul::u8(edit->text());
  // Text of only blanks counts as empty and gives PositionNotGiven rather than an error.
  if (Thu_vien::Trimmed(text).empty()) {
    value = Bien::PositionNotGiven;
    return true;
  }
  return zulpre::readEditReal(edit, value);
}

// ---------------------------------------------------------------- member load

TFrmTTThanh::TFrmTTThanh(Bien::Model &model, QWidget *parent) : QDialog(parent), model_(model) {
  dialogFrame(this, "FrmTTThanh", "Tải trọng trên phần tử");
  auto *layout = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setUsesScrollButtons(false);
  // Each tab gets a shape and one field per label, all starting at "0". Field names join tab and
  // field numbers from 1, so tab 2's third field is "Edit23".
  for (int p = 0; p < 5; ++p) {
    auto *page = new QWidget(PageControl1);
    page->setObjectName(QStringLiteral("TabSheet%1").arg(p + 1));
    auto *row = new QHBoxLayout(page);
    row->addWidget(new LoadShape(p, page));
    auto *form = new QFormLayout;
    int k = 0;
    for (const char *label : kTabLabels[p]) {
      QLineEdit *e = lineEdit(page, QStringLiteral("Edit%1%2").arg(p + 1).arg(++k), "0");
      auto *l = new QLabel(qs(label), page);
      form->addRow(l, e);
      edits_[size_t(p)].push_back(e);
      labels_[size_t(p)].push_back(l);
    }
    row->addLayout(form);
    PageControl1->addTab(page, qs(kTabCaptions[p]));
  }
  layout->addWidget(PageControl1);

  RadioGroup1 = new QGroupBox(this);
  RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
  // The axes buttons are looked up by id: 0 is "Tổng thể" and 1 is "Địa phương", and axes()
  // returns the checked id.
  axes_ = zul::addChoiceButtons(RadioGroup1, this, {"Tổng thể", "Địa phương"}, zul::ChoiceLayout::Row);
  axes_->button(0)->setChecked(true);
  layout->addWidget(RadioGroup1);
  connect(axes_, &QButtonGroup::idClicked, this, [this](int) { relabel(); });
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int p) { pageShown(p); });

  addDialogButtonRow(this, layout);
}

void TFrmTTThanh::setPage(int page) { PageControl1->setCurrentIndex(page); }

int TFrmTTThanh::page() const { return PageControl1->currentIndex(); }

void TFrmTTThanh::clickAxes(int index) {
  // While the axes group is disabled (tabs 2 to 4), a programmatic click is ignored so the forced
  // local axes stay.
  if (!RadioGroup1->isEnabled()) return;
  if (QAbstractButton *b = axes_->button(index)) b->click();
}

int TFrmTTThanh::axes() const { return axes_->checkedId(); }

void TFrmTTThanh::pageShown(int page) {
  // currentChanged can report -1 when no tab is current; any index outside the five tabs is
  // ignored.
  if (page < 0 || page > 4) return;
  // Distributed and concentrated loads start in global axes; the other
  // kinds act in the element's own axes only.
  const bool choice = page <= 1;
  axes_->button(choice ? 0 : 1)->setChecked(true);
  RadioGroup1->setEnabled(choice);
  relabel();
  edits_[size_t(page)].front()->setFocus();
}

void TFrmTTThanh::relabel() {
  // Only tab 0 has axis-dependent labels; the other tabs keep theirs.
  const bool local = axes() == 1;
  for (int k = 0; k < 4; ++k)
    labels_[0][size_t(k)]->setText(qs(local ? kLocalLabels[k] : kTabLabels[0][size_t(k)]));
}

void TFrmTTThanh::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  edits_[size_t(page())].front()->setFocus();
}

bool TFrmTTThanh::BitBtn1Click() {
  if (!EnsureCurrentCase(model_, this, 5, -1)) return false;
  const int p = page();
  const bool local = axes() == 1;
  // The kind is 1-based: tab 3 "Hình thang" stages kind 4 and the kind text "THANG".
  StagedKind = p + 1;
  model_.PendingLoadKind = kLoadKinds[p];
  const std::vector<QLineEdit *> &fields = edits_[size_t(p)];
  for (size_t k = 0; k < fields.size(); ++k) {
    double v = 0;
    // For a local trapezoid, a blank x1 becomes PositionNotGiven, x2 must be a number, and a blank
    // x3 becomes PositionNotGiven.
    if (optionalField(p, int(k), local)) {
      if (!ReadOptionalReal(fields[k], v)) return false;
      // In local axes a distributed load from 0 or to 0 covers the element.
      if (p == 0 && v == 0) v = Bien::PositionNotGiven;
    } else if (!zulpre::readEditReal(fields[k], v)) {
      return false;
    }
    // Field k goes to slot k + 1 of the 1-based StagedValues; slots beyond the tab's field count
    // keep earlier values.
    StagedValues[int(k) + 1] = v;
  }
  StagedAxes = local ? "DP" : "TT";
  Bien::TaiThanh def;
  def.Kind = kLoadKinds[p];
  // Only distributed and concentrated loads carry an axes text; the other kinds leave def.Axes at
  // its default.
  if (p <= 1) def.Axes = StagedAxes;
  // Only as many values as the tab has fields are copied, for example 2 for "Dọc trục".
  for (int k = 1; k <= int(fields.size()); ++k) def.Values[k] = StagedValues[k];
  // A member load that cannot be listed keeps the dialog open, with the staged fields already
  // updated.
  if (!ListMemberLoadDef(model_, def)) return false;
  done(kModalOk);
  return true;
}

void TFrmTTThanh::BitBtn2Click() {
  // Cancelling clears ResumeOperation; reject routes Esc and the close button here as well.
  model_.ResumeOperation = 0;
  done(kModalCancel);
}

void TFrmTTThanh::reject() { BitBtn2Click(); }

// ---------------------------------------------------------------- node load, displacement

ThreeValueDialog::ThreeValueDialog(Bien::Model &model, QWidget *parent, const char *name,
                                   const char *caption, std::array<const char *, 3> labels)
    : QDialog(parent), model_(model) {
  dialogFrame(this, name, caption);
  auto *layout = new QVBoxLayout(this);
  auto *form = new QFormLayout;
  // Pointers to the three field members let one loop create and store Edit1..Edit3.
  QLineEdit **edits[3] = {&Edit1, &Edit2, &Edit3};
  for (int k = 0; k < 3; ++k) {
    *edits[k] = lineEdit(this, QStringLiteral("Edit%1").arg(k + 1));
    form->addRow(new QLabel(qs(labels[size_t(k)]), this), *edits[k]);
  }
  layout->addLayout(form);
  addDialogButtonRow(this, layout);
}

// The && stops at the first field that fails; values already read stay in their variables, which
// are the model's pending fields for both subclasses.
bool ThreeValueDialog::readThree(double &a, double &b, double &c) {
  return zulpre::readEditReal(Edit1, a) && zulpre::readEditReal(Edit2, b) &&
         zulpre::readEditReal(Edit3, c);
}

void ThreeValueDialog::showValues(double a, double b, double c) {
  // The fields are prefilled from the last pending values, so the previous entry reappears at each
  // showing.
  Edit1->setText(qs(zul::formatGeneral(a)));
  Edit2->setText(qs(zul::formatGeneral(b)));
  Edit3->setText(qs(zul::formatGeneral(c)));
  Edit1->setFocus();
}

void ThreeValueDialog::BitBtn2Click() {
  model_.ResumeOperation = 0;
  done(kModalCancel);
}

void ThreeValueDialog::reject() { BitBtn2Click(); }

TFrmTTNut::TFrmTTNut(Bien::Model &model, QWidget *parent)
    : ThreeValueDialog(model, parent, "FrmTTNut", "Tải trọng nút", {"Lực Fx =", "Lực Fy =", "Mô men Mz"}) {}

void TFrmTTNut::showEvent(QShowEvent *event) {
  ThreeValueDialog::showEvent(event);
  const Bien::NodeLoadValue &v = model_.PendingNodeLoad;
  showValues(v.Fx, v.Fy, v.M);
}

bool TFrmTTNut::BitBtn1Click() {
  if (!EnsureCurrentCase(model_, this, -1, 1)) return false;
  Bien::NodeLoadValue &v = model_.PendingNodeLoad;
  if (!readThree(v.Fx, v.Fy, v.M)) return false;
  // A node load of all zeros is refused, unlike a zero displacement or self weight, which count as
  // no entry.
  if (v.Fx == 0 && v.Fy == 0 && v.M == 0) {
    zul::showMessage("Bạn chưa nhập giá trị của tải trọng");
    Edit1->setFocus();
    return false;
  }
  // A node load is never treated as zero here, because the all-zero case was already refused
  // above.
  if (!listValue(model_, model_.NodeLoadValues, model_.NodeLoadValueCount, v, false,
                 Bien::AddNodeLoadValue))
    return false;
  done(kModalOk);
  return true;
}

TFrmChuyenVi::TFrmChuyenVi(Bien::Model &model, QWidget *parent)
    : ThreeValueDialog(model, parent, "FrmChuyenVi", "Chuyển vị gối tựa",
                       {"Chuyển vị theo X", "Chuyển vị theo Y", "Xoay quanh Z"}) {}

void TFrmChuyenVi::showEvent(QShowEvent *event) {
  ThreeValueDialog::showEvent(event);
  const Bien::DisplacementValue &v = model_.PendingDisplacement;
  showValues(v.Dx, v.Dy, v.Rotation);
}

bool TFrmChuyenVi::BitBtn1Click() {
  if (!EnsureCurrentCase(model_, this, -1, 2)) return false;
  Bien::DisplacementValue &v = model_.PendingDisplacement;
  if (!readThree(v.Dx, v.Dy, v.Rotation)) return false;
  // Zeros are accepted: they take a displacement away.
  const bool zero = v.Dx == 0 && v.Dy == 0 && v.Rotation == 0;
  if (!listValue(model_, model_.DisplacementValues, model_.DisplacementValueCount, v, zero,
                 Bien::AddDisplacementValue))
    return false;
  done(kModalOk);
  return true;
}

// ---------------------------------------------------------------- self weight

TFrmTLBanThan::TFrmTLBanThan(Bien::Model &model, QWidget *parent) : QDialog(parent), model_(model) {
  dialogFrame(this, "FrmTLBanThan", "Trọng lượng bản thân");
  auto *layout = new QVBoxLayout(this);
  auto *form = new QFormLayout;
  Edit1 = lineEdit(this, QStringLiteral("Edit1"));
  form->addRow(new QLabel(qs("Hệ số trọng lượng theo phương  Y"), this), Edit1);
  layout->addLayout(form);
  addDialogButtonRow(this, layout);
}

void TFrmTLBanThan::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  Edit1->setFocus();
}

bool TFrmTLBanThan::BitBtn1Click() {
  if (!EnsureCurrentCase(model_, this, 4, -1)) return false;
  double &w = model_.PendingSelfWeight;
  if (!zulpre::readEditReal(Edit1, w)) return false;
  // A self-weight factor of 0 is accepted without being listed, the same way as a zero
  // displacement.
  if (!listValue(model_, model_.SelfWeightValues, model_.SelfWeightValueCount, w, w == 0,
                 Bien::AddSelfWeightValue))
    return false;
  done(kModalOk);
  return true;
}

// Unlike the member-load and three-value dialogs, cancelling here leaves ResumeOperation as it is.
void TFrmTLBanThan::BitBtn2Click() { done(kModalCancel); }

void TFrmTLBanThan::reject() { BitBtn2Click(); }

// ---------------------------------------------------------------- deleting loads

LoadDeletionDialog::LoadDeletionDialog(Bien::Model &model, QWidget *parent, const char *name,
                                       const char *caption, const char *first, const char *second,
                                       bool ticked, bool nodes)
    : QDialog(parent), model_(model), nodes_(nodes) {
  dialogFrame(this, name, caption);
  auto *layout = new QVBoxLayout(this);
  CheckBox1 = new QCheckBox(qs(first), this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox2 = new QCheckBox(qs(second), this);
  CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
  CheckBox1->setChecked(ticked);
  CheckBox2->setChecked(ticked);
  layout->addWidget(CheckBox1);
  layout->addWidget(CheckBox2);
  addDialogButtonRow(this, layout);
}

void LoadDeletionDialog::BitBtn1Click() {
  // The view shows the data that is to go.
  if (CheckBox1->isChecked()) {
    (nodes_ ? model_.NodeLayer : model_.ElementLayer) = nodes_ ? 1 : 4;
    if (Host) Host->redraw();
  }
  // With both boxes ticked, the layer is set and the view redrawn twice, and the second box's
  // layer is the one that remains; the element dialog then ends on ElementLayer 5.
  if (CheckBox2->isChecked()) {
    (nodes_ ? model_.NodeLayer : model_.ElementLayer) = nodes_ ? 2 : 5;
    if (Host) Host->redraw();
  }
  // The dialog closes with kModalOk even when neither box is ticked.
  done(kModalOk);
}

void LoadDeletionDialog::BitBtn2Click() { done(kModalCancel); }

void LoadDeletionDialog::reject() { BitBtn2Click(); }

// The layers set by "&Nhận" match those of the entry dialogs: self weight shows ElementLayer 4, as
// TFrmTLBanThan does, and member loads show 5, as TFrmTTThanh does.
TFrmXoaTaiTrongThanh::TFrmXoaTaiTrongThanh(Bien::Model &model, QWidget *parent)
    : LoadDeletionDialog(model, parent, "FrmXoaTaiTrongThanh", "Xoá tải trọng thanh",
                         "Trọng lượng bản thân", "Tải trọng thanh", true, false) {}

// Node loads show NodeLayer 1 and support displacements show 2, the same layers that TFrmTTNut and
// TFrmChuyenVi pass to EnsureCurrentCase.
TFrmXoaTaiTrongNut::TFrmXoaTaiTrongNut(Bien::Model &model, QWidget *parent)
    : LoadDeletionDialog(model, parent, "FrmXoaTaiTrongNut", "Xoá tải trọng nút", "Tải trọng nút",
                         "Chuyển vị gối tựa", false, true) {}

} // namespace zulpre
