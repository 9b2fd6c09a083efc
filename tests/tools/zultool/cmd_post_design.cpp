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
#include "headless_app.h"
#include "post_tool.h"
#include "zultool.h"

namespace {

using namespace zulpost;
using namespace zultool::post;

std::string g(double v) { return zul::formatGeneral(v); }

template <typename Table>
std::string joined(const Table &values, int count) {
  std::string s;
  for (int i = 1; i <= count; ++i) s += (i > 1 ? "," : "") + g(values[i]);
  return s;
}

int postSdt(const std::vector<std::string> &args) {
  RenderArgs a;
  a.view = ViewSteelAreas; // the steel-area button first
  if (!parseProjectArgs(args, a)) {
    std::fprintf(stderr, "usage: zultool post-sdt PROJECT.zul [--decimal C --group C]\n");
    return 2;
  }
  zultool::HeadlessApplication<QGuiApplication> tool;
  zul::setProgramStyle(zul::ProgramStyle::Post);
  FixedViewHost host(a.width, a.height);
  ResultView view(host);
  if (int status = prepareView(a, view)) return status;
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
