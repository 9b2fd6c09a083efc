// ZULPre in one process, on a project at the suite's capacity (see
// make_pre_project.py): opening it in the main window (load, zoom to fit,
// first repaint of the drawing) next to the same at model level (the load
// sequence and the picture painted on an image of the drawing's size), and a
// repaint of the drawing with and without a load case shown.
//   bench_zulpre [--runs N] [--warmup N] PROJECT.zul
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
  const zulbench::Options options = zulbench::parseOptions(args, 25);
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: bench_zulpre [--runs N] [--warmup N] PROJECT.zul\n");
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
  }, options);

  model->CurrentCase = bare->CurrentCase = 0;
  const zulbench::Pair plain =
      zulbench::timePair([&] { drawing->repaint(); }, paintBare, options);
  model->CurrentCase = bare->CurrentCase = 1;
  const zulbench::Pair loadCase =
      zulbench::timePair([&] { drawing->repaint(); }, paintBare, options);

  char title[200];
  std::snprintf(title, sizeof title,
                "ZULPre: a project of %d elements and %d load cases, drawing %dx%d pixels",
                model->ModelElementCount, model->ModelCaseCount, viewSize.width(),
                viewSize.height());
  zulbench::printHeader(title, options);
  zulbench::printColumns();
  std::printf("open + zoom to fit + first repaint\n");
  zulbench::printPair("open", "main window", "model level", open, zulbench::Goal::Both, 1.5);
  std::printf("a repaint of the drawing, in the main window and on an image\n");
  zulbench::printPair("no load case", "main window", "on an image", plain, zulbench::Goal::Both, 0);
  zulbench::printPair("load case 1", "main window", "on an image", loadCase, zulbench::Goal::Both,
                      0);
  const double repaint = loadCase.work.wall().median;
  std::printf("%-40s goal: wall median of a main-window repaint with load case 1 <= 2 ms: %s\n",
              "", repaint <= 2 ? "met" : "NOT met");
  zulbench::printFooter();
  return 0;
}
