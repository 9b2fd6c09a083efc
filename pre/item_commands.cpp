/*
 * Wires the main window's element and node menu and toolbar items to commands that arm an edit
 * operation in the model, show a value dialog and then the element or node selection dialogs, and
 * it also serves as the frame editor's click hooks and the selection dialogs' SelectionHost.
 * Arming goes through the kArming table, so a command and ArmAsCommand set the same op and
 * highlight layers. Each picked item goes to ApplyElementOperation or ApplyNodeOperation with a
 * fresh snapshot from values(). The outcome decides the change mark and whether a click or window
 * scan goes on. Within one selection window a single OverwriteQuestion is shared, so one Yes
 * covers the window's remaining items.
 */
#include "pre/item_commands.h"

#include <QCheckBox>

#include "pre/dialogs/steel_profile_dialog.h"
#include "platform/qt_layer.h"
#include "pre/dialog_buttons.h"
#include "pre/dialogs/material_dialog.h"
#include "pre/dialogs/output_sections_dialog.h"
#include "pre/dialogs/release_support_dialogs.h"
#include "pre/dialogs/load_dialogs.h"
#include "pre/dialogs/section_dialogs.h"
#include "pre/dialogs/selection_dialogs.h"
#include "pre/dialogs/wind_dialog.h"
#include "pre/main_window.h"
#include "pre/window_commands.h"

namespace zulpre {

namespace {

// What each command arms: the operation, the highlight layers, and whether
// it redraws at once.
struct Arming {
  int op;
  int elementLayer;
  int nodeLayer;
  bool redraw;
};

// Searched linearly by ArmAsCommand, so an op absent here (for instance 4) is not armed and
// ArmAsCommand returns false. Example: op 6 matches {6, 0, 1, true}, giving element layer 0, node
// layer 1 and an immediate redraw. Ops 14, 19, 20, 37 and 38 arm without redrawing.
const Arming kArming[] = {
    {2, 0, 0, true},   {3, 0, 0, true},   {5, 1, 0, true},   {6, 0, 1, true},
    {7, 5, 0, true},   {8, 3, 0, true},   {9, 2, 0, true},   {10, 0, 2, true},
    {11, 1, 0, true},  {12, 2, 0, true},  {13, 3, 0, true},  {14, 0, 0, false},
    {15, 4, 0, true},  {16, 5, 0, true},  {17, 0, 1, true},  {19, 6, 0, false},
    {20, 0, 3, false}, {22, 1, 0, true},  {23, 7, 0, true},  {24, 8, 0, true},
    {25, 8, 0, true},  {26, 1, 0, true},  {30, 9, 0, true},  {31, 8, 0, true},
    {32, 7, 0, true},  {36, 10, 0, true}, {37, 6, 0, false}, {38, 6, 0, false},
    {40, 8, 0, true},
};

} // namespace

// Each selection and section dialog is created here. values() later reads fields of these same
// section dialog objects, so what a command staged in them is what the clicks apply.
ItemCommands::ItemCommands(TFrmChinh &window, FrameEditor &editor, EditorHost &host)
    : window_(window), m_(window.model()), editor_(editor), host_(host) {
  chonPt_ = lifetimeDialog<TFrmChonPt>(window_);
  danhSachPT_ = lifetimeDialog<TFrmDanhSachPT>(window_);
  chonNut_ = lifetimeDialog<TFrmChonNut>(window_);
  dsNut_ = lifetimeDialog<TFrmDSNut>(window_);
  tietDienHH_ = lifetimeDialog<TFrmTietDienHH>(window_);
  tdbk_ = lifetimeDialog<TFrmTDBK>(window_);
  tietDienThep_ = lifetimeDialog<zul::TFrmTietDienThep>(window_);
  // Only the four selection dialogs get this object as Host; the section dialogs are only shown
  // and read back.
  chonPt_->Host = this;
  danhSachPT_->Host = this;
  chonNut_->Host = this;
  dsNut_->Host = this;

  struct Item {
    const char *name;
    void (ItemCommands::*handler)();
  };
  // Toolbar buttons share the handler of the menu item they duplicate, so both arm the same op.
  const Item items[] = {
      {"Dngtitdinhnhhc1Click", &ItemCommands::Dngtitdinhnhhc1Click},
      {"ToolbarButton9712", &ItemCommands::Dngtitdinhnhhc1Click},
      {"Titdinthphnh1Click", &ItemCommands::Titdinthphnh1Click},
      {"Titdinbtk1Click", &ItemCommands::Titdinbtk1Click},
      {"Xotitdin1Click", &ItemCommands::Xotitdin1Click},
      {"Vtliubtng1Click", &ItemCommands::Vtliubtng1Click},
      {"ToolbarButton9710", &ItemCommands::Vtliubtng1Click},
      {"Xovtliu1Click", &ItemCommands::Xovtliu1Click},
      {"Phntcbit1Click", &ItemCommands::Phntcbit1Click},
      {"ToolbarButton971", &ItemCommands::Phntcbit1Click},
      {"MatcatthanhClick", &ItemCommands::MatcatthanhClick},
      {"Xophntcbit1Click", &ItemCommands::Xophntcbit1Click},
      {"dkbientonngquatClick", &ItemCommands::dkbientonngquatClick},
      {"ToolbarButton9721", &ItemCommands::dkbientonngquatClick},
      {"Xoiukinbin1Click", &ItemCommands::Xoiukinbin1Click},
      {"Thitkct1Click", &ItemCommands::Thitkct1Click},
      {"ToolbarButton979", &ItemCommands::Thitkct1Click},
      {"Thitkdm1Click", &ItemCommands::Thitkdm1Click},
      {"ToolbarButton977", &ItemCommands::Thitkdm1Click},
      {"MnTKDanClick", &ItemCommands::MnTKDanClick},
      {"Sliukintrc1Click", &ItemCommands::Sliukintrc1Click},
      {"ToolbarButton9713", &ItemCommands::Sliukintrc1Click},
      {"Xothitk1Click", &ItemCommands::Xothitk1Click},
      {"Xosliukintrc1Click", &ItemCommands::Xosliukintrc1Click},
  };
  // The handler pointer is copied into the lambda because items is a local array that no longer
  // exists when a click arrives.
  for (const Item &i : items) connectItem(i.name, [this, h = i.handler] { (this->*h)(); });
  // Each fixed support item calls FixedSupport with its own code. The code is copied into the
  // lambda for the same reason as the handlers above.
  const std::pair<const char *, uint8_t> supports[] = {
      {"dkbngamClick", 111},      {"dkbgoicodinhClick", 110},  {"dkbgoididongxClick", 10},
      {"dkbgoididongyClick", 100}, {"dkbngamtruotxClick", 11}, {"dkbngamtruotyClick", 101},
  };
  for (const auto &[name, code] : supports) connectItem(name, [this, c = code] { FixedSupport(c); });
}

void ItemCommands::connectItem(const char *name, std::function<void()> handler) {
  connectCommand(window_, name, this, std::move(handler));
}

// ---------------------------------------------------------------- steps

void ItemCommands::Arm(int op, int elementLayer, int nodeLayer, bool redraw) {
  // Both EditOperation and ResumeOperation take op, and any half-added element is dropped before
  // the optional redraw.
  m_.EditOperation = op;
  m_.ResumeOperation = op;
  m_.ElementLayer = elementLayer;
  m_.NodeLayer = nodeLayer;
  Bien::CancelPendingElement(m_);
  if (redraw) host_.redraw();
}

// Example: ArmAsCommand(5) finds {5, 1, 0, true} and calls Arm(5, 1, 0, true), which is exactly
// what Dngtitdinhnhhc1Click does before its dialog.
bool ItemCommands::ArmAsCommand(int op) {
  for (const Arming &a : kArming)
    if (a.op == op) {
      Arm(op, a.elementLayer, a.nodeLayer, a.redraw);
      return true;
    }
  return false;
}

// Exactly the codes that have a case in ApplyNodeOperation. Example: 3 is a node operation, 5 is
// not.
bool ItemCommands::IsNodeOperation(int op) {
  return op == 3 || op == 6 || op == 10 || op == 14 || op == 17 || op == 20;
}

void ItemCommands::ElementChoice() {
  // A cancelled choice disarms by zeroing EditOperation only; ResumeOperation keeps the op.
  if (!ChooseElements()) m_.EditOperation = 0;
}

void ItemCommands::NodeChoice() {
  if (!ChooseNodes()) m_.EditOperation = 0;
}

bool ItemCommands::ChooseElements() {
  // Loops so that cancelling the list dialog returns to the selection dialog instead of ending.
  // Only the selection dialog's cancel returns false. A pick mode other than kPickList confirms
  // right after the selection dialog.
  for (;;) {
    if (zul::showModal(*chonPt_) != kModalOk) return false;
    if (m_.ElementPickMode != kPickList) return true;
    if (zul::showModal(*danhSachPT_) == kModalOk) return true;
  }
}

bool ItemCommands::ChooseNodes() {
  for (;;) {
    if (zul::showModal(*chonNut_) != kModalOk) return false;
    if (m_.NodePickMode != kPickList) return true;
    if (zul::showModal(*dsNut_) == kModalOk) return true;
  }
}

void ItemCommands::ValueThenElements(const ValueDialog &dialog) {
  // An empty dialog, as valueDialogOf gives for an unregistered op, runs the choice once with the
  // values staged earlier. Otherwise the value dialog comes back after each editor step while
  // editor_.selectionDone stays false. A cancel in any round zeroes EditOperation and ends.
  if (!dialog) return ElementChoice();
  do {
    if (dialog() != kModalOk) {
      m_.EditOperation = 0;
      return;
    }
    editor_.NhapTietdien(editor_.selectionDone);
  } while (!editor_.selectionDone);
}

void ItemCommands::ValueThenNodes(const ValueDialog &dialog) {
  // Same loop for nodes, with the editor's node step in place of the section step.
  if (!dialog) return NodeChoice();
  do {
    if (dialog() != kModalOk) {
      m_.EditOperation = 0;
      return;
    }
    editor_.NhapDKBien(editor_.selectionDone);
  } while (!editor_.selectionDone);
}

ItemCommands::ValueDialog ItemCommands::valueDialogOf(int op) const {
  auto found = valueDialogs_.find(op);
  // An op without a SetValueDialog entry yields an empty ValueDialog, which sends its command
  // straight to the choice.
  return found == valueDialogs_.end() ? ValueDialog() : found->second;
}

// ---------------------------------------------------------------- effects

OperationValues ItemCommands::values() const {
  // A fresh snapshot is taken on each call, so every applied item sees the dialogs' current
  // contents.
  OperationValues v;
  v.SectionShape = tietDienHH_->Shape;
  v.SectionValues = tietDienHH_->SectionValues;
  v.SteelSectionName = tietDienThep_->SteelSectionName;
  v.GeneralArea = tdbk_->Area;
  v.GeneralInertia = tdbk_->Inertia;
  // The load dialogs (pre/load_commands.h).
  if (const auto *d = window_.dialog<TFrmTTThanh>()) {
    v.StagedKind = d->StagedKind;
    v.StagedAxes = d->StagedAxes;
    v.StagedValues = d->StagedValues;
    v.LocalAxes = d->axes() == 1;
  }
  if (const auto *d = window_.dialog<TFrmXoaTaiTrongThanh>()) {
    v.DeleteSelfWeight = d->CheckBox1->isChecked();
    v.DeleteMemberLoads = d->CheckBox2->isChecked();
  }
  if (const auto *d = window_.dialog<TFrmXoaTaiTrongNut>()) {
    v.DeleteNodeLoads = d->CheckBox1->isChecked();
    v.DeleteDisplacements = d->CheckBox2->isChecked();
  }
  if (const auto *d = window_.dialog<TFrmTTGio>()) v.Wind = d->Parameters;
  return v;
}

void ItemCommands::windowBegins() {
  // Replaces any earlier window question, so a Yes remembered in a previous window does not carry
  // over.
  windowQuestion_ = std::make_unique<OverwriteQuestion>(OverwriteQuestion::Road::Window);
}

ItemResult ItemCommands::clickItem(int op, bool inWindow,
                                   const std::function<ItemOutcome(OverwriteQuestion &)> &apply) {
  // The click question lives only for this call, while the window question persists across all of
  // a window's items.
  OverwriteQuestion click(OverwriteQuestion::Road::Click);
  if (inWindow && !windowQuestion_) windowBegins();
  const ItemOutcome outcome = apply(inWindow ? *windowQuestion_ : click);
  // Ops that only collect a selection (see CollectsSelection) never mark the model changed, and
  // neither do outcomes other than Applied.
  if (outcome == ItemOutcome::Applied && !CollectsSelection(op)) host_.markChanged();
  // One item picked: a declined item lets some operations go on to the next
  // item under the mouse. A window goes on until an item is declined, refused
  // or stopped.
  if (!inWindow)
    return outcome == ItemOutcome::Declined && DeclineGoesOn(op) ? ItemResult::Continue
                                                                 : ItemResult::Done;
  // Example: in a window, Applied or Nothing goes on to the next item, while a declined overwrite
  // ends the scan. On a single click with op 5 that same decline returns Continue because
  // DeclineGoesOn(5) holds.
  return outcome == ItemOutcome::Declined || outcome == ItemOutcome::Refused ||
                 outcome == ItemOutcome::Stopped
             ? ItemResult::Done
             : ItemResult::Continue;
}

ItemResult ItemCommands::clickElement(int op, int element, bool inWindow) {
  return clickItem(op, inWindow, [&](OverwriteQuestion &question) {
    return ApplyElementOperation(m_, values(), op, element, question);
  });
}

ItemResult ItemCommands::clickNode(int op, int node, bool inWindow) {
  return clickItem(op, inWindow, [&](OverwriteQuestion &question) {
    return ApplyNodeOperation(m_, values(), op, node, question);
  });
}

ItemOutcome ItemCommands::applyToElement(int op, int element) {
  // The Dialog road never asks, so items applied from the selection dialogs overwrite existing
  // data without a question.
  OverwriteQuestion never(OverwriteQuestion::Road::Dialog);
  const ItemOutcome outcome = ApplyElementOperation(m_, values(), op, element, never);
  if (outcome == ItemOutcome::Applied && !CollectsSelection(op)) host_.markChanged();
  return outcome;
}

ItemOutcome ItemCommands::applyToNode(int op, int node) {
  OverwriteQuestion never(OverwriteQuestion::Road::Dialog);
  const ItemOutcome outcome = ApplyNodeOperation(m_, values(), op, node, never);
  if (outcome == ItemOutcome::Applied && !CollectsSelection(op)) host_.markChanged();
  return outcome;
}

bool ItemCommands::checkElements(int op, const std::vector<int> &elements) {
  // Only member loads (7) and wind (30) get a real whole-selection precheck; every other op
  // passes.
  return CheckElementOperation(m_, values(), op, elements);
}

void ItemCommands::elementsDeleted() { host_.markChanged(); }

void ItemCommands::redraw() { host_.redraw(); }

void ItemCommands::setViewCursor(EditCursor cursor) { host_.setViewCursor(cursor); }

// ---------------------------------------------------------------- commands

void ItemCommands::XoaPTThanhClick() {
  ArmAsCommand(2);
  ElementChoice();
}

void ItemCommands::Dngtitdinhnhhc1Click() {
  ArmAsCommand(5);
  // The staged shape and values live in tietDienHH_, which values() reads back when op 5 is
  // applied.
  ValueThenElements([this] { return zul::showModal(*tietDienHH_); });
}

void ItemCommands::Titdinthphnh1Click() {
  ArmAsCommand(22);
  ValueThenElements([this] { return zul::showModal(*tietDienThep_); });
}

void ItemCommands::Titdinbtk1Click() {
  ArmAsCommand(26);
  ValueThenElements([this] { return zul::showModal(*tdbk_); });
}

void ItemCommands::Xotitdin1Click() {
  ArmAsCommand(11);
  ElementChoice();
}

void ItemCommands::Vtliubtng1Click() {
  ArmAsCommand(9);
  ValueThenElements([this] { return showCreated<TFrmVatlieuBT>(window_); });
}

void ItemCommands::Xovtliu1Click() {
  ArmAsCommand(12);
  ElementChoice();
}

void ItemCommands::Phntcbit1Click() {
  ArmAsCommand(8);
  ValueThenElements([this] { return showCreated<TFrmPhantuDB>(window_); });
}

void ItemCommands::MatcatthanhClick() {
  ArmAsCommand(36);
  ValueThenElements([this] { return showCreated<TFrmMCThanh>(window_); });
}

void ItemCommands::Xophntcbit1Click() {
  ArmAsCommand(13);
  ElementChoice();
}

void ItemCommands::dkbientonngquatClick() {
  // Set before arming so the secondary button knows to reopen the support dialog.
  SupportFromDialog = true;
  ArmAsCommand(3);
  ValueThenNodes([this] { return showCreated<TFrmDKBien>(window_); });
}

void ItemCommands::FixedSupport(uint8_t code) {
  SupportFromDialog = false;
  ArmAsCommand(3);
  // Picks apply m_.PendingSupportCode through ApplyNodeOperation, so it is set before chonNut_
  // opens. No value dialog or list dialog is shown on this path.
  m_.PendingSupportCode = code;
  const int result = zul::showModal(*chonNut_);
  // The code is listed once, whatever the dialog's result.
  if (!Bien::IsListed(m_.SupportCodes, m_.SupportCodeCount, code)) Bien::AddSupportCode(m_, code);
  if (code == 111 && result != kModalOk) m_.EditOperation = 0;
}

void ItemCommands::Xoiukinbin1Click() {
  ArmAsCommand(14);
  NodeChoice();
}

void ItemCommands::Thitkct1Click() {
  ArmAsCommand(24);
  // The design dialogs are registered elsewhere with SetValueDialog; without a registration this
  // command goes straight to ElementChoice.
  ValueThenElements(valueDialogOf(24));
}

void ItemCommands::Thitkdm1Click() {
  ArmAsCommand(25);
  ValueThenElements(valueDialogOf(25));
}

void ItemCommands::MnTKDanClick() {
  ArmAsCommand(40);
  ValueThenElements(valueDialogOf(40));
}

void ItemCommands::Sliukintrc1Click() {
  ArmAsCommand(23);
  ValueThenElements(valueDialogOf(23));
}

void ItemCommands::Xothitk1Click() {
  ArmAsCommand(31);
  ElementChoice();
}

void ItemCommands::Xosliukintrc1Click() {
  ArmAsCommand(32);
  ElementChoice();
}

} // namespace zulpre
