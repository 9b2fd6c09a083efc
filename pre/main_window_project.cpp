// The main window's side of the model: load, save, reset, redraw.
#include "pre/main_window.h"

#include <QLabel>
#include <QScrollArea>

#include "platform/messages.h"
#include "platform/qt_layer.h"

using namespace zulpre;

void TFrmChinh::resetModel() {
  Bien::ResetModel(model_);
  Panel1->setText(zul::qs(model_.CaseStatusText));
}

void TFrmChinh::LoadProject() {
  resetModel();
  setCombinationChecks(model_.CombinationMode);
  ZoomAll();
  ReDraw();
  markSaved();
}

void TFrmChinh::ZoomAll() { action(QStringLiteral("ZoomWin"))->setEnabled(projectPresent_); }

void TFrmChinh::ReDraw() { SB->viewport()->update(); }

void TFrmChinh::saveAs(const std::string &) { markSaved(); }

void TFrmChinh::markSaved() {}

bool TFrmChinh::hasChanges() const { return true; }

void TFrmChinh::SuaTepTinClick() {}
