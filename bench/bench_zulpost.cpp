// zulpost in one process, on a result set at the viewer's capacity (see
// make_result_set.py: 400 elements, 20 load cases, every result file and the
// design-area file).
//
// - The opening in the main window (its open command: the project and every
//   result file read, the frame shown and fitted to the window) with the
//   first paint of the view into an image as large as the window's view,
//   next to the bare read of the files the opening reads (their bytes read
//   and split into lines), and next to ReadResultSet alone (the reading
//   without the window). Goal: opening <= 4 x bare read, in processor time
//   and, where the machine counts them, in instructions.
// - The redraw of each view (its command, with load case 1 and component N
//   chosen, and the paint into the image). Goal: every view's median wall
//   time <= 16 ms.
//
//   bench_zulpost [--runs N] [--warmup N] [--only open|read|parse] FOLDER
//
// --only runs the warm-ups of one piece and then the piece once inside
// zulpostMeasuredRound, for a profiler (callgrind --toggle-collect, see the
// README).
#include <QApplication>
#include <QImage>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_timer.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/qt_layer.h"
#include "platform/surface_view.h"
#include "post/main_window.h"
#include "post/open_result_set.h"
#include "post/result_files.h"
#include "post/settings.h"
#include "post/startup.h"

namespace {

size_t gSink = 0; // keeps the bare read's work from being optimised away

// The files the opening reads, in its order.
std::vector<std::string> openedFiles(const std::string &base, int cases) {
  std::vector<std::string> files{base + ".zul"};
  for (int k = 1; k <= cases; ++k) files.push_back(zulpost::EndForceFileName(base, k));
  for (int k = 1; k <= cases; ++k) files.push_back(zulpost::DisplacementFileName(base, k));
  files.push_back(zulpost::EnvelopeFileName(base));
  return files;
}

void bareRead(const std::vector<std::string> &files) {
  for (const std::string &name : files) {
    const std::optional<std::string> bytes = zul::readFileBytes(name);
    if (bytes) gSink += zul::splitLines(*bytes).size();
  }
}

} // namespace

// One run of a piece, outside the warm-ups: callgrind collects here.
__attribute__((noinline)) void zulpostMeasuredRound(const std::function<void()> &piece) {
  piece();
}

int main(int argc, char **argv) {
  zul::useOffscreenWhenHeadless();
  std::vector<std::string> args(argv + 1, argv + argc);
  const zulbench::Options options = zulbench::parseOptions(args, 15);
  std::string only;
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "--only") {
      only = args[i + 1];
      args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
      break;
    }
  if (args.size() != 1 || !(only.empty() || only == "open" || only == "read" || only == "parse")) {
    std::fprintf(stderr,
                 "usage: bench_zulpost [--runs N] [--warmup N] [--only open|read|parse] FOLDER\n");
    return 2;
  }
  const std::string base = args[0] + "/lon";
  const std::string project = base + ".zul";

  QApplication app(argc, argv);
  QLocale::setDefault(QLocale::c());
  zul::setProgramStyle(zul::ProgramStyle::Post);
  // Every box is counted and said on standard error, none waits for an answer.
  int boxes = 0;
  zul::setBoxHandler([&](const zul::BoxRequest &r) {
    if (boxes++ == 0) std::fprintf(stderr, "message: %s\n", r.text.c_str());
    return zul::kResultYes;
  });
  QTemporaryDir settings; // a settings file of its own
  const std::string settingsPath = settings.path().toStdString() + "/DUZURE.INI";

  std::unique_ptr<TfmBDO> window = zulpost::createMainWindow({{}, settingsPath});
  window->setGeometry(0, 0, 1280, 960);
  window->show();
  QCoreApplication::processEvents();
  QWidget *viewport = window->SB->viewport();
  QImage image(viewport->size(), QImage::Format_RGB32);
  // The view painted as the window paints it, into the image.
  auto paint = [&] { viewport->render(&image); };
  auto open = [&] {
    window->OpenResultSet(project);
    paint();
  };
  open();
  const zulpost::ResultModel &model = window->model();
  if (model.ElementCount == 0 || boxes > 0) {
    std::fprintf(stderr, "%s: not opened whole\n", project.c_str());
    return 1;
  }
  const std::vector<std::string> files = openedFiles(base, model.LoadCaseCount);
  auto read = [&] { bareRead(files); };
  const zulpost::ViewerSettings defaults = zulpost::LoadViewerSettings(settingsPath);
  auto parse = [&] { (void)zulpost::ReadResultSet(project, defaults); };

  if (!only.empty()) {
    const std::function<void()> piece = only == "open" ? std::function<void()>(open)
                                        : only == "read" ? std::function<void()>(read)
                                                         : std::function<void()>(parse);
    for (int i = 0; i < options.warmup; ++i) piece();
    zulpostMeasuredRound(piece);
    return 0;
  }

  const zulbench::Pair openRead = zulbench::timePair(open, read, options);
  const zulbench::Pair openParse = zulbench::timePair(open, parse, options);
  const zulbench::Pair parseRead = zulbench::timePair(parse, read, options);
  const std::optional<long long> openCount = zulbench::countInstructions(open);
  const std::optional<long long> readCount = zulbench::countInstructions(read);
  const std::optional<long long> parseCount = zulbench::countInstructions(parse);

  // Each view's command with load case 1 (and N of the envelopes) chosen.
  zulpost::ResultView &view = window->view();
  std::vector<zulbench::Piece> views;
  for (int v = zulpost::ViewFrame; v <= zulpost::ViewDesignChecks; ++v)
    views.push_back(zulbench::timeOne(
        [&] {
          view.ShowView(v);
          paint();
        },
        options));

  size_t bytes = 0;
  for (const std::string &name : files)
    if (auto b = zul::readFileBytes(name)) bytes += b->size();
  char title[240];
  std::snprintf(title, sizeof title,
                "zulpost: a result set of %d elements, %d nodes and %d load cases (%zu files, "
                "%.1f MB, read by the opening), view %dx%d pixels",
                model.ElementCount, model.NodeCount, model.LoadCaseCount, files.size(),
                static_cast<double>(bytes) / 1e6, image.width(), image.height());
  zulbench::printHeader(title, options);
  zulbench::printColumns();
  std::printf("open + fit + first paint, in the main window\n");
  zulbench::printPair("open", "main window", "bare read", openRead, zulbench::Goal::Cpu, 4.0);
  zulbench::printPair("open", "main window", "ReadResultSet", openParse, zulbench::Goal::Cpu, 0);
  zulbench::printPair("reading", "ReadResultSet", "bare read", parseRead, zulbench::Goal::Cpu, 0);
  if (openCount && readCount && parseCount) {
    const double ratio = static_cast<double>(*openCount) / static_cast<double>(*readCount);
    std::printf("instructions: open %.1f M, ReadResultSet %.1f M, bare read %.1f M\n",
                static_cast<double>(*openCount) / 1e6, static_cast<double>(*parseCount) / 1e6,
                static_cast<double>(*readCount) / 1e6);
    std::printf("%-40s goal: instruction ratio open / bare read %.2f <= 4.0: %s\n", "", ratio,
                ratio <= 4.0 ? "met" : "NOT met");
  } else {
    std::printf("instructions: not countable on this machine (no performance counters); "
                "count them with callgrind (README, Benchmarks)\n");
  }
  std::printf("a redraw of each view (its command and the paint), load case 1\n");
  bool viewsMet = true;
  for (size_t i = 0; i < views.size(); ++i) {
    zulbench::printPiece("view " + std::to_string(i + 1), views[i]);
    viewsMet = viewsMet && views[i].wall().median <= 16.0;
  }
  std::printf("%-40s goal: wall median of every view's redraw <= 16 ms: %s\n", "",
              viewsMet ? "met" : "NOT met");
  if (boxes > 0) std::printf("messages shown during the runs: %d\n", boxes);
  zulbench::printFooter();
  return 0;
}
