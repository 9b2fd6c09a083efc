// Zultohop: forms the load combinations of the project named in zulin.sys in
// the current folder and writes its combination tables and envelope file.
// It has no window; a message box is shown only when a display is there, and
// every message also goes to standard error.
#include <QLocale>

#include <memory>

#include "combine/zultohop.h"
#include "platform/messages.h"
#include "platform/qt_layer.h"

int main(int argc, char **argv) {
  zul::setProgramStyle(zul::ProgramStyle::Combine);
  zul::setBatchMode(true);
  std::unique_ptr<zul::Application> app;
  if (zul::displayAvailable()) {
    app = std::make_unique<zul::Application>(argc, argv);
    QLocale::setDefault(QLocale::c());
    zul::installQtBoxes();
  }
  return zul::runReportingOutOfMemory([] { return Zultohop::MainCombination(); });
}
