// ZULPre in one process, on a project at the suite's capacity (see
// make_pre_project.py): opening it in the main window (load, zoom to fit,
// first repaint of the drawing) next to the same at model level (the load
// sequence and the picture painted on an image of the drawing's size), and a
// repaint of the drawing with and without a load case shown.
//   bench_zulpre [--runs N] PROJECT.zul
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_timer.h"
#include "model/data_file_reader.h"
#include "platform/canvas_qt.h"
#include "platform/messages.h"
#include "platform/qt_layer.h"
#include "platform/surface_view.h"
#include "pre/editor_binding.h"
#include "pre/main_window.h"
#include "pre/picture.h"
#include "pre/startup.h"

int main(int argc, char **argv) {
  zul::useOffscreenWhenHeadless();
  std::vector<std::string> args(argv + 1, argv + argc);
  const int runs = zulbench::runsArgument(args, 25);
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: bench_zulpre [--runs N] PROJECT.zul\n");
    return 2;
  }
  const std::string project = args[0];
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale::c());
  zul::setProgramStyle(zul::ProgramStyle::Pre);
  zul::setBatchMode(true);
  QTemporaryDir settings; // no zulin.sys, a recent-file list of its own
  const std::string folder = settings.path().toStdString();

  auto model = std::make_unique<zulpre::PreModel>();
  Bien::ResetModel(*model);
  const zulpre::ProgramWindow program = zulpre::createMainWindow(*model, {folder, folder + "/zulpre.mru"});
  TFrmChinh &window = *program.window;
  window.setGeometry(0, 0, 1280, 960);
  window.show();
  QCoreApplication::processEvents();
  QWidget *drawing = window.SB->viewport();
  const QSize viewSize = drawing->size();

  // Model level: the load sequence with zoom to fit, the picture painted on
  // an image as large as the window's drawing, from the home position.
  auto bare = std::make_unique<zulpre::PreModel>();
  Bien::ResetModel(*bare);
  NhapSL::Picture picture(*bare);
  QImage image(viewSize, QImage::Format_RGB32);
  const QSize screen = QGuiApplication::primaryScreen()->size();
  auto paintBare = [&] {
    QPainter painter(&image);
    painter.translate(NhapSL::kPaintBoxLeft, NhapSL::kPaintBoxTop);
    painter.setClipRect(QRect(QPoint(-NhapSL::kPaintBoxLeft, -NhapSL::kPaintBoxTop), viewSize));
    zul::QtCanvas canvas(painter);
    picture.ReDraw(canvas);
  };
  auto openBare = [&] {
    Bien::LoadProject(*bare, project, [&](Bien::Model &m) {
      picture.ModelMinX = m.ModelMinX;
      picture.ModelMinY = m.ModelMinY;
      picture.Screen = {screen.width(), screen.height(), 0};
      picture.ZoomAll();
    });
    paintBare();
  };
  auto openWindow = [&] {
    model->DataFileName = project;
    window.LoadProject();
    drawing->repaint();
  };
  openWindow();
  if (model->ModelElementCount == 0) {
    std::fprintf(stderr, "%s: nothing loaded\n", project.c_str());
    return 1;
  }
  const zulbench::Pair open = zulbench::timePair(openWindow, [&] {
    openBare();
    QCoreApplication::processEvents(); // the window's pending repaint, untimed
  }, runs);

  model->CurrentCase = bare->CurrentCase = 0;
  const zulbench::Pair plain = zulbench::timePair([&] { drawing->repaint(); }, paintBare, runs);
  model->CurrentCase = bare->CurrentCase = 1;
  const zulbench::Pair loadCase = zulbench::timePair([&] { drawing->repaint(); }, paintBare, runs);

  std::printf("ZULPre, in-process, median of %d runs, drawing %dx%d, %d elements, %d cases\n", runs,
              viewSize.width(), viewSize.height(), model->ModelElementCount, model->ModelCaseCount);
  std::printf("open + fit + first repaint (target: main window <= 1.5x model level)\n");
  std::printf("  main window %.2f ms, model level %.2f ms, ratio %.2f; processor time %.2f ms, "
              "%.2f ms, ratio %.2f\n",
              open.work, open.floor, open.ratio(), open.workCpu, open.floorCpu, open.cpuRatio());
  std::printf("repaint of the drawing in the main window (target with a load case: <= 2 ms), "
              "and on an image\n");
  std::printf("  without a load case %.2f ms (processor %.2f ms), on an image %.2f ms\n", plain.work,
              plain.workCpu, plain.floor);
  std::printf("  with load case 1    %.2f ms (processor %.2f ms), on an image %.2f ms\n",
              loadCase.work, loadCase.workCpu, loadCase.floor);
  return 0;
}
