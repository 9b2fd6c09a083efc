/*
 * Builds the add-element dialog: two coordinate groups, three buttons, and actions on the model it
 * was given. Accepting reads all four fields, cancels any pending mouse-picked element, records
 * both ends and adds the element, then marks and redraws through Host if one is set. The graphics
 * button switches to mouse picking and closes with kModalOk. Leaving, or pressing Esc, cancels the
 * pending element and closes with kModalCancel.
 */
#include "pre/dialogs/add_element_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "model/text_helpers.h"
#include "platform/numbers.h"
#include "platform/qt_layer.h"
#include "pre/dialog_buttons.h"
#include "pre/dialogs/dialog_parts.h"
#include "pre/frame_editor.h"
#include "pre/geometry_operations.h"
#include "pre/picture.h"
#include "pre/edit_fields.h"

using zul::qs;

namespace zulpre {

namespace {

// A group "Nút k" with its two coordinate fields.
QGroupBox *endGroup(QWidget *parent, const char *caption, QLineEdit *&x, const char *xName,
                    QLineEdit *&y, const char *yName) {
  auto *group = new QGroupBox(qs(caption), parent);
  auto *grid = new QGridLayout(group);
  grid->addWidget(new QLabel(qs("Toạ độ X"), group), 0, 0);
  grid->addWidget(new QLabel(qs("Toạ độ Y"), group), 1, 0);
  // The caller's pointers are set to the new fields, which carry the given object names.
  x = lineEdit(group, QString::fromLatin1(xName));
  y = lineEdit(group, QString::fromLatin1(yName));
  grid->addWidget(x, 0, 1);
  grid->addWidget(y, 1, 1);
  return group;
}

} // namespace

TFrmThemPT::TFrmThemPT(Bien::Model &model, QWidget *parent) : QDialog(parent), model_(model) {
  dialogFrame(this, "FrmThemPT", "Thêm phần tử");
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(endGroup(this, "Nút 1", Edit1, "Edit1", Edit2, "Edit2"));
  layout->addWidget(endGroup(this, "Nút 2", Edit3, "Edit3", Edit4, "Edit4"));
  // A centred row of three buttons, with "&Đồ hoạ" between accept and leave.
  auto *row = new QHBoxLayout;
  BitBtn1 = new QPushButton(qs("&Nhận"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setDefault(true);
  BitBtn3 = new QPushButton(qs("&Đồ hoạ"), this);
  BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
  BitBtn2 = new QPushButton(qs("&Thoát"), this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  row->addStretch();
  row->addWidget(BitBtn1);
  row->addWidget(BitBtn3);
  row->addWidget(BitBtn2);
  row->addStretch();
  layout->addLayout(row);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void TFrmThemPT::FillFirstEnd(double x, double y) {
  Edit1->setText(zul::qs(zul::formatGeneral(x)));
  Edit2->setText(zul::qs(zul::formatGeneral(y)));
  // The second end is cleared so that nothing from an earlier element remains in it.
  Edit3->clear();
  Edit4->clear();
}

void TFrmThemPT::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // When a first end is already picked and its element counted, focus goes to the second end's X
  // field.
  const bool firstEndPicked = model_.AddElementStep == 1 && model_.PendingElementCounted;
  (firstEndPicked ? Edit3 : Edit1)->setFocus();
}

void TFrmThemPT::BitBtn1Click() {
  // Every field is read before anything changes; a bad one keeps the
  // dialog open with the focus on it.
  double v[4];
  QLineEdit *const edits[4] = {Edit1, Edit2, Edit3, Edit4};
  for (int k = 0; k < 4; ++k)
    if (!zulpre::readEditReal(edits[k], v[k])) return;
  // The element counted by a first end picked with the mouse is dropped;
  // the typed ends find its node again.
  Bien::CancelPendingElement(model_);
  // The ends are kept at indices 1 and 2, each with the typed coordinates and their screen
  // positions.
  model_.NewElementEnds[1] = {v[0], v[1], NhapSL::ScreenX(model_, v[0]), NhapSL::ScreenY(model_, v[1])};
  model_.NewElementEnds[2] = {v[2], v[3], NhapSL::ScreenX(model_, v[2]), NhapSL::ScreenY(model_, v[3])};
  const AddResult result = AddElementByCoordinates(model_, v[0], v[1], v[2], v[3]);
  // Without a Host, the model still changes but nothing is redrawn or marked; the change mark is
  // set only when an element was actually added.
  if (!Host) return;
  if (result == AddResult::Added) Host->markChanged();
  Host->redraw();
}

void TFrmThemPT::BitBtn3Click() {
  model_.ElementPickMode = 1;
  done(kModalOk);
}

void TFrmThemPT::BitBtn2Click() {
  // A first end picked with the mouse is abandoned with its new node.
  Bien::CancelPendingElement(model_);
  model_.ResumeOperation = 0;
  // done() comes first, so the window is redrawn after the dialog is hidden.
  done(kModalCancel);
  if (!Host) return;
  Host->redraw();
  Host->setViewCursor(EditCursor::Default);
}

// Esc goes through the leave command, so the pending element is cancelled there too.
void TFrmThemPT::reject() { BitBtn2Click(); }

} // namespace zulpre
