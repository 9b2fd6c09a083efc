// zultool post-sdt P: the two readings of the design-area file as the viewer
// makes them. The project is opened as the viewer opens it, then the
// steel-area button (btnCHT) and the design-check button (btnKTD) are
// pressed; per element slot the steel-area record and the design-check
// record are printed, and last the status line that the steel-area button
// left.
#include <QGuiApplication>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/shown_numbers.h"
#include "post/open_result_set.h"
#include "post/result_view.h"
#include "post/settings.h"
#include "zultool.h"

namespace {

using namespace zulpost;

std::string g(double v) { return zul::formatGeneral(v); }

template <typename Table>
std::string joined(const Table &values, int count) {
  std::string s;
  for (int i = 1; i <= count; ++i) s += (i > 1 ? "," : "") + g(values[i]);
  return s;
}

int postSdt(const std::vector<std::string> &args) {
  std::string project, decimal = ".", group = ",";
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string &a = args[i];
    if ((a == "--decimal" || a == "--group") && i + 1 < args.size()) {
      (a == "--decimal" ? decimal : group) = args[++i];
    } else if (a.rfind("--", 0) == 0 || !project.empty()) {
      std::fprintf(stderr, "không hiểu: %s\n", a.c_str());
      project.clear();
      break;
    } else {
      project = a;
    }
  }
  if (project.empty()) {
    std::fprintf(stderr, "usage: zultool post-sdt PROJECT.zul [--decimal C --group C]\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char name[] = "zultool";
  char *argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);
  zul::setProgramStyle(zul::ProgramStyle::Post);
  zul::setShownNumbers(zul::ShownNumbers(decimal, group));

  auto opened = ReadResultSet(project, LoadViewerSettings());
  if (!opened) return 1;
  FixedViewHost host(1000, 700);
  ResultView view(host);
  view.model() = std::move(*opened);
  view.ShowOpened();
  view.btnCHTClick();
  view.btnKTDClick();

  const ResultModel &m = view.model();
  for (int i = 1; i <= m.ElementCount; ++i) {
    const SteelAreaRecord &s = m.SteelAreaTable[i];
    std::printf("steel %d element=%d kind=%d", i, s.Element, s.Kind);
    for (int a = 1; a <= 6; ++a) std::printf(" %s", g(s.Area[a]).c_str());
    std::printf("\n");
    const DesignCheckRecord &c = m.DesignCheckTable[i];
    std::printf("check %d element=%d kind=%d col=%s beam=%s v=%s,%s,%s,%s pass=%d,%d\n", i,
                c.Element, c.Kind, joined(c.ColumnArea, 4).c_str(), joined(c.BeamArea, 3).c_str(),
                g(c.CheckValue1).c_str(), g(c.CheckValue2).c_str(), g(c.CheckValue3).c_str(),
                g(c.CheckValue4).c_str(), c.CheckPass1, c.CheckPass2);
  }
  std::printf("status \"%s\"\n", view.statusText().c_str());
  return 0;
}

} // namespace

ZULTOOL_COMMAND("post-sdt", "post-sdt PROJECT.zul [--decimal C --group C]", postSdt);
