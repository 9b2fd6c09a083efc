// zultool post-detail P VIEW ELEMENT [--case K] [--component N|Q|M] [--sheet]
// [--decimal C --group C]: opens P as the viewer does on a view of 1000 x 700,
// runs the view command VIEW (with the case or envelope component chosen),
// arms the detail mode and clicks element index ELEMENT where the view draws
// it (the middle of its segment, or the nearest point along it that hits it
// first). The form that opens is printed as it is shown:
//   form <class>
//   caption "<the form's own caption>"
//   title "<the caption-text control's text, the window title>"
//   panel <the section panel brought to the front, or none>
//   label <objectName> "<text>"   every label the program filled, by name
//   image:
//   <the draw operations of the form's drawing area>
// and answered with "&Thoát"; with --sheet it is answered with "&In" and the
// printed sheet follows as `page <W> <H> portrait|landscape` and its draw
// operations, or `page none` when no job started. Messages go to standard
// error; a click that opens no form prints nothing.
#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/print_port.h"
#include "platform/qt_layer.h"
#include "post/detail/element_forms.h"
#include "post/frame_painter.h"
#include "post/result_view.h"
#include "headless_app.h"
#include "post_tool.h"
#include "zultool.h"

namespace {

using namespace zulpost;
using namespace zultool::post;

struct DetailArgs {
  RenderArgs view;
  int element = 0;
  bool sheet = false;
};

bool parseDetailArgs(const std::vector<std::string> &args, DetailArgs &d) {
  std::vector<std::string> words;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string &a = args[i];
    const OptionRead read =
        readViewOption(args, i, OptionNumbers | OptionCase | OptionComponent, d.view);
    if (read == OptionRead::Bad) return false;
    if (read == OptionRead::Taken) continue;
    if (a == "--sheet") {
      d.sheet = true;
    } else if (a.rfind("--", 0) == 0) {
      std::fprintf(stderr, "không hiểu: %s\n", a.c_str());
      return false;
    } else {
      words.push_back(a);
    }
  }
  if (words.size() != 3) return false;
  d.view.project = words[0];
  auto v = zul::parseIntStrict(words[1]);
  auto e = zul::parseIntStrict(words[2]);
  if (!v || *v < 0 || *v > 9 || !e || *e < -1000000 || *e > 1000000) return false;
  d.view.view = static_cast<int>(*v);
  d.element = static_cast<int>(*e);
  return true;
}

// A paint-box point on the element's segment that hits it first, as the
// user's click there would; the middle when it does.
std::optional<zul::Point> clickPointOf(const ResultView &view, int index) {
  const ResultModel &m = view.model();
  const KieuThanh &e = m.ElementTable[index];
  const double x1 = ViewX(e.X1, m.DrawScale), y1 = ViewY(e.Y1, m.DrawScale);
  const double x2 = ViewX(e.X2, m.DrawScale), y2 = ViewY(e.Y2, m.DrawScale);
  for (int steps = 2; steps <= 64; steps *= 2)
    for (int k = 1; k < steps; k += 2) {
      const double t = static_cast<double>(k) / steps;
      const zul::Point p{Pixel(x1 + t * (x2 - x1)), Pixel(y1 + t * (y2 - y1))};
      if (view.ElementAt(p.x, p.y) == index) return p;
    }
  return std::nullopt;
}

void printForm(const DetailForm &form) {
  std::printf("form %s\n", form.metaObject()->className());
  std::printf("caption \"%s\"\n", zul::u8(form.caption()).c_str());
  std::printf("title \"%s\"\n", zul::u8(form.windowTitle()).c_str());
  const std::string panel = zul::u8(form.shownPanel());
  std::printf("panel %s\n", panel.empty() ? "none" : panel.c_str());
  if (const DetailFormModel *model = form.model())
    for (const auto &[name, text] : model->labels()) {
      const QLabel *l = form.label(zul::qs(name));
      std::printf("label %s \"%s\"\n", name.c_str(), l ? zul::u8(l->text()).c_str() : "");
    }
  std::printf("image:\n");
  if (form.Image)
    for (const zul::CanvasOp &op : form.Image->picture().ops())
      std::printf("%s\n", opLine(op).c_str());
}

int postDetail(const std::vector<std::string> &args) {
  DetailArgs d;
  if (!parseDetailArgs(args, d)) {
    std::fprintf(stderr, "usage: zultool post-detail PROJECT.zul VIEW ELEMENT [--case K] "
                         "[--component N|Q|M] [--sheet] [--decimal C --group C]\n");
    return 2;
  }
  zultool::HeadlessApplication<QApplication> tool;
  zul::setProgramStyle(zul::ProgramStyle::Post);
  FixedViewHost host(d.view.width, d.view.height);
  ResultView view(host);
  if (int status = prepareView(d.view, view)) return status;
  const ResultModel &m = view.model();
  if (d.element < 1 || d.element > m.ElementCount) {
    std::fprintf(stderr, "không có phần tử %d\n", d.element);
    return 2;
  }
  const std::optional<zul::Point> at = clickPointOf(view, d.element);
  if (!at) {
    std::fprintf(stderr, "phần tử %d không bấm chọn được trên sơ đồ\n", d.element);
    return 2;
  }

  zul::RecordingPrinter printer;
  ModalHookGuard hook([&d](QDialog &dialog) -> std::optional<int> {
    auto *form = dynamic_cast<DetailForm *>(&dialog);
    if (!form) return std::nullopt;
    printForm(*form);
    (d.sheet ? form->btnIN : form->btnOK)->click();
    return form->result();
  });
  view.mnDetailClick();
  view.ImageMouseDown(MouseButton::Left, at->x, at->y);
  view.ImageMouseUp(MouseButton::Left, at->x, at->y);
  if (d.sheet) {
    if (printer.jobs.empty()) {
      std::printf("page none\n");
    } else {
      const zul::RecordedPrintJob &job = printer.jobs.front();
      std::printf("%s\n", job.pageLine().c_str());
      for (const zul::CanvasOp &op : job.canvas.ops()) std::printf("%s\n", opLine(op).c_str());
    }
  }
  return 0;
}

} // namespace

ZULTOOL_COMMAND("post-detail",
                "post-detail PROJECT.zul VIEW ELEMENT [--case K] [--component N|Q|M] [--sheet] "
                "[--decimal C --group C]",
                postDetail);
