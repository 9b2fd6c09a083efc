#include "pre/startup.h"

#include <QApplication>
#include <QLocale>
#include <QScreen>

#include <memory>
#include <utility>

#include "platform/messages.h"
#include "platform/qt_layer.h"
#include "pre/data_file_highlighter.h"
#include "pre/dialogs/steel_profile_dialog.h"
#include "pre/dialogs/display_dialog.h"
#include "pre/editor_binding.h"
#include "pre/main_window.h"
#include "shared_ui/open_dialog.h"

namespace zulpre {

namespace {

// In start-up order: TFrmThemPT, TFrmChonPt, TFrmDanhSachPT, TFrmChonNut,
// TFrmHienThi, TFrmTietDienHH, TFrmTTThanh, TFrmXoaTaiTrongThanh,
// TFrmXoaTaiTrongNut, TFrmCopyPhanTu, TFrmDichChuyenNut, TFrmTietDienThep,
// TFrmTDBK, TFrmTTGio, (the message and yes/no boxes are made per message by
// the layer), TfmOpen, TFrmDim, TFrmDSNut, TFrmChiaPT, TFrmDoixung.
void createLifetimeDialogs(TFrmChinh &w) {
  w.addLifetimeDialog(new TFrmHienThi(&w));
  w.addLifetimeDialog(new zul::TFrmTietDienThep(w.model(), &w));
  w.addLifetimeDialog(new TfmOpen(TfmOpen::Style::Pre, &w));
}

} // namespace

ProgramWindow createMainWindow(PreModel &model, MainWindowOptions options) {
  ProgramWindow w;
  w.window = std::make_unique<TFrmChinh>(model, std::move(options));
  createLifetimeDialogs(*w.window);
  w.binding = attachFrameEditor(*w.window);
  return w;
}

int runZulPre(int argc, char **argv) {
  zul::Application app(argc, argv);
  // Numbers never go through the locale.
  QLocale::setDefault(QLocale::c());
  zul::setProgramStyle(zul::ProgramStyle::Pre);
  zul::installQtBoxes();
  zul::showFileWaitsAsBusy();
  // The data-file highlighter is known to the editor but attached to none.
  zul::registerMBWSyn();
  return zul::runReportingOutOfMemory([&app] {
    auto model = std::make_unique<PreModel>();
    Bien::ResetModel(*model);
    const ProgramWindow program = createMainWindow(*model);
    TFrmChinh &window = *program.window;
    // Maximised; without a window manager (a bare X server) the window still
    // takes the whole screen.
    if (QScreen *screen = window.screen()) window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    return app.exec();
  });
}

} // namespace zulpre
