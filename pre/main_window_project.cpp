// The main window's side of the model: load, save, reset, redraw.
#include "pre/main_window.h"

#include <QAction>
#include <QColorDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QScreen>
#include <QToolBar>

#include <algorithm>
#include <cmath>

#include "model/data_file_reader.h"
#include "model/data_file_writer.h"
#include "pre/data_file_editor.h"
#include "pre/dialogs/steel_profile_dialog.h"
#include "model/text_helpers.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "shared_ui/about_dialog.h"
#include "pre/dialogs/add_element_dialog.h"
#include "pre/dialogs/design_dialogs.h"
#include "pre/dialogs/display_dialog.h"
#include "pre/dialogs/geometry_dialogs.h"
#include "pre/dialogs/grid_dialog.h"
#include "pre/dialogs/load_dialogs.h"
#include "pre/dialogs/material_dialog.h"
#include "pre/dialogs/measure_dialog.h"
#include "pre/dialogs/output_sections_dialog.h"
#include "pre/dialogs/release_support_dialogs.h"
#include "pre/dialogs/section_dialogs.h"
#include "pre/dialogs/selection_dialogs.h"
#include "pre/dialogs/wind_dialog.h"
#include "shared_ui/open_dialog.h"
#include "pre/params_dialog.h"
#include "pre/picture_view.h"
#include "platform/qt_layer.h"
#include "platform/surface_view.h"

using namespace zulpre;

void TFrmChinh::resetModel() {
  Bien::ResetModel(model_);
  Panel1->setText(zul::qs(model_.CaseStatusText));
}

void TFrmChinh::LoadProject() {
  // Reset, the readers, the node extent, zoom to fit, the screen positions,
  // the element end copies and the last numbers.
  Bien::LoadProject(model_, model_.DataFileName, [this](Bien::Model &) { ZoomAll(); });
  Panel1->setText(zul::qs(model_.CaseStatusText));
  setCombinationChecks(model_.CombinationMode);
  ReDraw();
  markSaved();
}

// Fits the model to the screen, puts the paint box back at its home place and
// enables the zoom-window button again. The fit may change the scale (new
// drawing limits, toolbars shown or hidden), so the nodes' stored screen
// positions are brought to it at once: points are matched by them.
void TFrmChinh::ZoomAll() {
  // A toolbar takes height from the drawing only when it lies across the
  // window; docked at a side it spans the whole height and takes none.
  auto across = [](const QToolBar *t) {
    return t->isVisible() && t->orientation() == Qt::Horizontal ? t->height() : 0;
  };
  const int toolbars = across(Toolbar972) + across(Toolbar971);
  picture_.ModelMinX = model_.ModelMinX;
  picture_.ModelMinY = model_.ModelMinY;
  view_->ZoomAll(toolbars);
  Bien::RecomputeScreenPositions(model_);
  action(QStringLiteral("ZoomWin"))->setEnabled(projectPresent_);
  // The mouse-coordinate panel shows "x : y" with two decimals: it is made
  // wide enough for the largest coordinates the drawing limits take in, and
  // for every point of the screen at the home position, which shows more
  // (the fit keeps the model's proportions, and the toolbars leave room
  // above it), with their signs (three or four integer digits in a
  // centimetre project).
  double largest =
      std::max({std::fabs(model_.ModelMinX), std::fabs(model_.ModelMinY),
                std::fabs(model_.ModelMinX + model_.DrawingLimitX),
                std::fabs(model_.ModelMinY + model_.DrawingLimitY)});
  const double perUnit = model_.ViewScale * model_.UnitFactor;
  if (perUnit > 0) {
    const NhapSL::ScreenMetrics &screen = picture_.Screen;
    const double left = (-NhapSL::kPaintBoxLeft - model_.OriginX) / perUnit;
    const double top = (model_.OriginY + NhapSL::kPaintBoxTop) / perUnit;
    largest = std::max({largest, std::fabs(left), std::fabs(left + screen.Width / perUnit),
                        std::fabs(top), std::fabs(top - screen.Height / perUnit)});
  }
  const std::string widest = "-" + Thuvien::FormatReal(2, largest);
  const QString shown = Panel2->text();
  Panel2->setText(zul::qs(widest + " : " + widest));
  Panel2->setMinimumWidth(0); // the text's own width, not the one it has now
  const int needed = Panel2->sizeHint().width();
  Panel2->setText(shown);
  Panel2->setFixedWidth(std::max(80, needed));
}

void TFrmChinh::ReDraw() {
  emit redrawn();
  SB->viewport()->update();
}

bool TFrmChinh::saveAs(const std::string &name) {
  if (!Bien::SaveProject(model_, name)) return false;
  markSaved();
  return true;
}

void TFrmChinh::markSaved() { savedChangeCount_ = model_.ChangeCount; }

bool TFrmChinh::hasChanges() const { return model_.ChangeCount != savedChangeCount_; }

void TFrmChinh::dialogClosed(QDialog &dialog, int result) {
  if (result != QDialog::Accepted) return;
  // Dialogs that only show, look or measure, the file dialogs (a load or a
  // save follows them), the grid dialog (its command compares the grid) and
  // the colour picker (the dialog it serves decides).
  if (dynamic_cast<TfmOpen *>(&dialog) || dynamic_cast<TFrmHienThi *>(&dialog) ||
      dynamic_cast<TFrmThamSo *>(&dialog) || dynamic_cast<TfrmAbout *>(&dialog) ||
      dynamic_cast<zul::TEditForm *>(&dialog) || dynamic_cast<TFrmDim *>(&dialog) ||
      dynamic_cast<TFrmNhapLD *>(&dialog) || dynamic_cast<QColorDialog *>(&dialog))
    return;
  // The choice of elements or nodes and the values an operation gives them
  // are only staged: the store counts a value it lists anew, and the editor
  // each item the operation changes.
  if (dynamic_cast<ItemChoiceDialog *>(&dialog) || dynamic_cast<ItemListDialog *>(&dialog) ||
      dynamic_cast<TFrmTietDienHH *>(&dialog) || dynamic_cast<TFrmTDBK *>(&dialog) ||
      dynamic_cast<zul::TFrmTietDienThep *>(&dialog) || dynamic_cast<TFrmVatlieuBT *>(&dialog) ||
      dynamic_cast<TFrmPhantuDB *>(&dialog) || dynamic_cast<TFrmDKBien *>(&dialog) ||
      dynamic_cast<TFrmMCThanh *>(&dialog) || dynamic_cast<ConcreteDesignDialog *>(&dialog) ||
      dynamic_cast<TFrmTKDan *>(&dialog) || dynamic_cast<TFrmTTThanh *>(&dialog) ||
      dynamic_cast<ThreeValueDialog *>(&dialog) || dynamic_cast<TFrmTLBanThan *>(&dialog) ||
      dynamic_cast<LoadDeletionDialog *>(&dialog) || dynamic_cast<TFrmTTGio *>(&dialog))
    return;
  // Dialogs that count what they change themselves (and close accepted also
  // when they only arm an operation or change nothing).
  if (dynamic_cast<TFrmThemPT *>(&dialog) || dynamic_cast<OffsetDialog *>(&dialog) ||
      dynamic_cast<TFrmChiaPT *>(&dialog) || dynamic_cast<TFrmDoixung *>(&dialog))
    return;
  Bien::MarkChanged(model_);
}

namespace {

// "Tệp tin: " + the file's full path in capitals.
QString editorCaption(const std::string &path) {
  return zul::qs("Tệp tin: ") + QFileInfo(QFile::decodeName(path.c_str())).absoluteFilePath().toUpper();
}

} // namespace

void TFrmChinh::SuaTepTinClick() {
  auto existing = model_.DataFileName.empty() ? std::nullopt : zul::resolveExisting(model_.DataFileName);
  if (existing) {
    // A save in the editor reloads the project from its file and replaces
    // the model in memory: unsaved changes are offered for saving first, so
    // the editor also shows them.
    if (!offerSave()) return;
    bool saved = false;
    {
      zul::TEditForm editor(this);
      editor.setWindowTitle(editorCaption(*existing));
      if (!editor.LoadFile(*existing)) return;
      zul::showModal(editor);
      saved = editor.saved();
    }
    // A save in the editor, even under another name, reloads the project
    // from its own file.
    if (!saved) return;
    EnableProjectCommands();
    LoadProject();
    SetCaption();
    ShowUnitsStatus();
    return;
  }
  // No project file yet: the open/save dialog as it was last prepared picks
  // a file to look at; nothing is reloaded.
  auto *dlg = dialog<TfmOpen>();
  if (!dlg || zul::showModal(*dlg) != QDialog::Accepted) return;
  const std::string path = dlg->chosenPath();
  zul::TEditForm editor(this);
  editor.setWindowTitle(editorCaption(path));
  if (!editor.LoadFile(path)) return;
  zul::showModal(editor);
}
