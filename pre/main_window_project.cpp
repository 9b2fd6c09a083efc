// The main window's side of the model: load, save, reset, redraw.
#include "pre/main_window.h"

#include <QAction>
#include <QLabel>
#include <QScreen>
#include <QToolBar>

#include "platform/messages.h"
#include "platform/qt_layer.h"
#include "platform/surface_view.h"

using namespace zulpre;

void TFrmChinh::resetModel() {
  Bien::ResetModel(model_);
  Panel1->setText(zul::qs(model_.CaseStatusText));
}

void TFrmChinh::LoadProject() {
  resetModel();
  setCombinationChecks(model_.CombinationMode);
  ZoomAll();
  NhapSL::RecomputeScreenPositions(model_);
  ReDraw();
  markSaved();
}

// Fits the model to the screen, puts the paint box back at its home place and
// enables the zoom-window button again.
void TFrmChinh::ZoomAll() {
  NhapSL::ScreenMetrics &screen = picture_.Screen;
  if (QScreen *s = this->screen()) {
    screen.Width = s->geometry().width();
    screen.Height = s->geometry().height();
  }
  screen.ToolbarHeights = (Toolbar972->isVisible() ? Toolbar972->height() : 0) +
                          (Toolbar971->isVisible() ? Toolbar971->height() : 0);
  picture_.ZoomAll();
  SB->scrollTo(-NhapSL::kPaintBoxLeft, -NhapSL::kPaintBoxTop);
  action(QStringLiteral("ZoomWin"))->setEnabled(projectPresent_);
}

void TFrmChinh::ReDraw() { SB->viewport()->update(); }

void TFrmChinh::saveAs(const std::string &) { markSaved(); }

void TFrmChinh::markSaved() {}

bool TFrmChinh::hasChanges() const { return true; }

void TFrmChinh::SuaTepTinClick() {}
