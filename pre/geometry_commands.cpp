/*
 * Runs the main window's geometric editing commands and opens their dialogs. The constructor
 * creates the add, copy and move dialogs once for the window's life, points their Host at the
 * editor host, and gives GeometryEditor a callback to showOperationDialog, so right clicks in the
 * drawing reach the same dialogs. Copy and move reuse the item commands' selection dialogs; divide
 * and mirror build their own, which are destroyed when ownElementChoice returns.
 */
#include "pre/geometry_commands.h"

#include "platform/qt_layer.h"
#include "pre/dialog_buttons.h"
#include "pre/dialogs/add_element_dialog.h"
#include "pre/dialogs/geometry_dialogs.h"
#include "pre/dialogs/selection_dialogs.h"
#include "pre/item_commands.h"
#include "pre/main_window.h"
#include "pre/selection.h"
#include "pre/window_commands.h"

namespace zulpre {

GeometryCommands::GeometryCommands(TFrmChinh &window, FrameEditor &editor, ItemCommands &items,
                                   EditorHost &host)
    : window_(window), m_(window.model()), items_(items), host_(host),
      editor_(window.model(), editor, host, [this](int op) { showOperationDialog(op); }) {
  themPT_ = lifetimeDialog<TFrmThemPT>(window_);
  copyPhanTu_ = lifetimeDialog<TFrmCopyPhanTu>(window_);
  dichChuyenNut_ = lifetimeDialog<TFrmDichChuyenNut>(window_);
  themPT_->Host = &host_;
  copyPhanTu_->Host = &host_;
  dichChuyenNut_->Host = &host_;
  connectItem("SaochepPTClick", &GeometryCommands::SaochepPTClick);
  connectItem("MoveNutClick", &GeometryCommands::MoveNutClick);
  connectItem("ChiacatPTClick", &GeometryCommands::ChiacatPTClick);
  connectItem("TaoPTdoixungClick", &GeometryCommands::TaoPTdoixungClick);
}

void GeometryCommands::connectItem(const char *name, void (GeometryCommands::*handler)()) {
  connectCommand(window_, name, this, handler);
}

// ---------------------------------------------------------------- commands

void GeometryCommands::ThemPTThanhClick() {
  items_.Arm(1, 0, 0);
  // Any result other than OK disarms the operation, so a cancelled dialog leaves no add-element
  // picking armed.
  if (zul::showModal(*themPT_) != kModalOk) m_.EditOperation = 0;
}

void GeometryCommands::showAddElementDialog(double x, double y) {
  themPT_->FillFirstEnd(x, y);
  zul::showModal(*themPT_);
}

void GeometryCommands::SaochepPTClick() {
  items_.ArmAsCommand(19);
  m_.SelectedElementCount = 0;
  choice(19, *items_.chonPt(), *items_.danhSachPT(), m_.ElementPickMode, m_.SelectedElementCount);
}

void GeometryCommands::MoveNutClick() {
  items_.ArmAsCommand(20);
  m_.SelectedNodeCount = 0;
  choice(20, *items_.chonNut(), *items_.dsNut(), m_.NodePickMode, m_.SelectedNodeCount);
}

void GeometryCommands::ChiacatPTClick() { ownElementChoice(37); }

void GeometryCommands::TaoPTdoixungClick() { ownElementChoice(38); }

void GeometryCommands::ownElementChoice(int op) {
  items_.ArmAsCommand(op);
  m_.SelectedElementCount = 0;
  TFrmChonPt choose(m_, &window_);
  TFrmDanhSachPT list(m_, &window_);
  choose.Host = &items_;
  list.Host = &items_;
  choice(op, choose, list, m_.ElementPickMode, m_.SelectedElementCount);
}

void GeometryCommands::choice(int op, QDialog &choose, QDialog &list, const int32_t &pickMode,
                              const int32_t &chosen) {
  // The loop ends on a cancelled selection (disarmed), on any pick mode but a typed list (picking
  // goes on in the drawing), on a list closed with OK, or on a list left otherwise with chosen > 0
  // (the operation's dialog opens). A list left with nothing chosen shows the selection dialog
  // again.
  for (;;) {
    if (zul::showModal(choose) != kModalOk) {
      m_.EditOperation = 0;
      return;
    }
    // pickMode and chosen are references, so each test sees what the dialogs just wrote.
    if (pickMode != kPickList) return;
    if (zul::showModal(list) == kModalOk) return;
    if (chosen > 0) {
      showOperationDialog(op);
      return;
    }
  }
}

void GeometryCommands::showOperationDialog(int op) {
  switch (op) {
  case 19:
    zul::showModal(*copyPhanTu_);
    return;
  case 20:
    zul::showModal(*dichChuyenNut_);
    return;
  case 37: {
    TFrmChiaPT dialog(m_, &window_);
    dialog.Host = &host_;
    zul::showModal(dialog);
    return;
  }
  case 38:
  // 39 is the axis step of mirroring and opens the same mirror dialog as 38.
  case 39: {
    TFrmDoixung dialog(m_, &window_);
    dialog.Host = &host_;
    zul::showModal(dialog);
    return;
  }
  default:
    return;
  }
}

} // namespace zulpre
