// The main window's combination commands ("Tổ hợp tải trọng"): each disarms
// the editing operation and shows its combination dialog.
#include "pre/main_window.h"

#include "platform/qt_layer.h"
#include "pre/dialogs/explicit_combinations_dialog.h"
#include "pre/dialogs/load_groups_dialog.h"
#include "pre/dialogs/load_kinds_dialog.h"

using namespace zulpre;

void TFrmChinh::Tntrnghpti1Click() { combinationDialog(1); }
void TFrmChinh::Nhmtitrng1Click() { combinationDialog(2); }
void TFrmChinh::Nhptctip1Click() { combinationDialog(3); }

void TFrmChinh::combinationDialog(int mode) {
  model_.EditOperation = 0;
  model_.ResumeOperation = 0;
  model_.ElementLayer = 0;
  model_.NodeLayer = 0;
  Bien::CancelPendingElement(model_);
  ReDraw();
  model_.CombinationCaseCount = static_cast<uint8_t>(model_.ModelCaseCount & 0xFF);
  if (mode == 1) {
    TfrmslTentai dialog(model_, this);
    zul::showModal(dialog);
  } else if (mode == 2) {
    TfrmslNhomtai dialog(model_, this);
    zul::showModal(dialog);
  } else {
    TfrmpaTaidh dialog(model_, this);
    zul::showModal(dialog);
  }
  // The check marks show the mode in force, whichever button closed the dialog.
  setCombinationChecks(model_.CombinationMode);
}
