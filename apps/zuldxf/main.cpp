// zuldxf: converts the design results of the current project (named by
// zulin.sys in the current folder) into one DXF drawing, then ends.
#include <QLocale>

#include <memory>

#include "dxf/export_road.h"
#include "dxf/status_window.h"
#include "platform/messages.h"
#include "platform/qt_layer.h"

int main(int argc, char **argv) {
  zul::setProgramStyle(zul::ProgramStyle::Dxf);
  zul::setBatchMode(true); // every message also on standard error
  if (!zul::displayAvailable()) {
    zuldxf::SilentProgress progress;
    return zul::runReportingOutOfMemory([&] { return zuldxf::RunExport(".", progress); });
  }
  zul::Application app(argc, argv);
  QLocale::setDefault(QLocale::c());
  zul::installQtBoxes();
  return zul::runReportingOutOfMemory([] {
    zuldxf::StatusWindow status;
    return zuldxf::RunExport(".", status);
  });
}
