// zultool post-report and post-list: the viewer's text reports and the
// listings of a dragged window, without a window on screen.
//
// post-report P EXT [--pdf OUT]: opens P as the viewer does and runs the
// report command whose shown file has the extension EXT (nlf, cvi, th, thp,
// thd, thc, ktd); prints the report window's text, one line each, or (from
// the command's message) nothing. With --pdf the window's "&In" prints it
// into OUT through the real print path.
//
// post-list P forces|displacements K X1 Y1 X2 Y2 [--scale S | --fit WxH]
// [--pdf OUT]: opens P on a view of W x H pixels (1000 x 700), shows the frame
// (forces) or the displaced shape of case K (displacements), arms the listing
// and drags the band from (X1, Y1) to (X2, Y2) in view coordinates. The case
// chooser is answered with item K. Prints the listing window as it is shown:
// `caption "<>"`, `screen "<row>"` per row of the list (tabs as \t) and
// `print "<line>"` per line of the print box; nothing when no window is shown.
// With --pdf the window's "&In" prints it into OUT.
#include <QApplication>
#include <QListWidget>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/qt_layer.h"
#include "platform/shown_numbers.h"
#include "post/listing_windows.h"
#include "post/open_result_set.h"
#include "post/report_window.h"
#include "post/result_view.h"
#include "post/settings.h"
#include "headless_app.h"
#include "post_tool.h"
#include "zultool.h"

namespace {

using namespace zulpost;
using namespace zultool::post;

// The widgets of the report and listing windows.
using WidgetApplication = zultool::HeadlessApplication<QApplication>;

// Tabs written as \t.
std::string escapedTabs(const std::string &text) {
  std::string out;
  for (char c : text) out += c == '\t' ? std::string("\\t") : std::string(1, c);
  return out;
}

bool printsTo(const std::string &pdf) {
  if (pdf.empty()) return false;
  ::setenv("ZUL_PRINT_TO", pdf.c_str(), 1);
  return true;
}

// ------------------------------------------------------------ post-report

int postReport(const std::vector<std::string> &args) {
  std::vector<std::string> words;
  std::string pdf;
  bool understood = true;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--pdf" && i + 1 < args.size())
      pdf = args[++i];
    else if ((args[i] == "--decimal" || args[i] == "--group") && i + 1 < args.size())
      ++i; // a report has no shown numbers
    else if (args[i].rfind("--", 0) == 0)
      understood = false;
    else
      words.push_back(args[i]);
  }
  const ReportEntry *report = understood && words.size() == 2 ? ReportByExtension(words[1]) : nullptr;
  if (!report) {
    std::fprintf(
        stderr,
        "usage: zultool post-report PROJECT.zul nlf|cvi|th|thp|thd|thc|ktd [--decimal C --group C] [--pdf OUT]\n");
    return 2;
  }
  WidgetApplication tool;
  zul::setProgramStyle(zul::ProgramStyle::Post);
  const auto model = ReadResultSet(words[0], LoadViewerSettings());
  if (!model) return 1;

  bool printFailed = false;
  ModalHookGuard hook([&](QDialog &d) -> std::optional<int> {
    auto *window = qobject_cast<TfmKetQua *>(&d);
    if (!window) return QDialog::Rejected;
    for (const std::string &line : window->Lines()) std::printf("%s\n", line.c_str());
    if (printsTo(pdf) && window->BitBtn2Click() == 0) printFailed = true;
    window->SpeedButton1Click();
    return window->result();
  });
  ShowReport(model->BaseName, *report);
  return printFailed ? 1 : 0;
}

// ------------------------------------------------------------ post-list

// The list's load case is a word of its own, not --case.
struct ListArgs : RenderArgs {
  bool forces = true;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

bool parseListArgs(const std::vector<std::string> &args, ListArgs &r) {
  std::vector<std::string> words;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string &a = args[i];
    const OptionRead read =
        readViewOption(args, i, OptionNumbers | OptionScale | OptionFit | OptionPdf, r);
    if (read == OptionRead::Bad) return false;
    if (read == OptionRead::Taken) continue;
    if (a.rfind("--", 0) == 0) return false;
    words.push_back(a);
  }
  if (words.size() != 7 || (words[1] != "forces" && words[1] != "displacements")) return false;
  r.project = words[0];
  r.forces = words[1] == "forces";
  int *const numbers[] = {&r.loadCase, &r.x1, &r.y1, &r.x2, &r.y2};
  for (size_t i = 0; i < 5; ++i) {
    auto v = zul::parseIntStrict(words[2 + i]);
    if (!v || *v < -kPaintBoxSize || *v > 2 * kPaintBoxSize) return false;
    *numbers[i] = static_cast<int>(*v);
  }
  return r.loadCase >= 1 && r.loadCase <= kMaxLoadCases;
}

int postList(const std::vector<std::string> &args) {
  ListArgs a;
  if (!parseListArgs(args, a)) {
    std::fprintf(stderr, "usage: zultool post-list PROJECT.zul forces|displacements K X1 Y1 X2 Y2 "
                         "[--scale S | --fit WxH] [--decimal C --group C] [--pdf OUT]\n");
    return 2;
  }
  WidgetApplication tool;
  zul::setProgramStyle(zul::ProgramStyle::Post);
  FixedViewHost host(a.width, a.height);
  ResultView view(host);
  // The forces are listed over the frame, the displacements over the
  // displaced shape of the case.
  a.view = a.forces ? ViewFrame : ViewDisplacedShape;
  if (int status = prepareView(a, view)) return status;
  if (a.loadCase > view.model().LoadCaseCount) {
    std::fprintf(stderr, "không có phương án tải %d\n", a.loadCase);
    return 2;
  }

  bool printFailed = false;
  ModalHookGuard hook([&](QDialog &d) -> std::optional<int> {
    if (auto *chooser = qobject_cast<TfmChonPATT *>(&d)) {
      chooser->FormActivate();
      chooser->lbTT->setCurrentRow(a.loadCase - 1);
      chooser->SpeedButton1Click();
      return chooser->result();
    }
    auto *form = qobject_cast<ListingForm *>(&d);
    if (!form) return QDialog::Rejected;
    std::printf("caption \"%s\"\n", zul::u8(form->windowTitle()).c_str());
    for (int i = 0; i < form->lbResult->count(); ++i)
      std::printf("screen \"%s\"\n", escapedTabs(zul::u8(form->lbResult->item(i)->text())).c_str());
    for (const std::string &line : form->PrintLines()) std::printf("print \"%s\"\n", line.c_str());
    // "&In", then "&Thoát".
    if (auto *nlt = qobject_cast<TfmNLT *>(form)) {
      if (printsTo(a.pdf) && nlt->SpeedButton1Click() == 0) printFailed = true;
      nlt->SpeedButton2Click();
    } else if (auto *nln = qobject_cast<TfmNLN *>(form)) {
      if (printsTo(a.pdf) && nln->SpeedButton2Click() == 0) printFailed = true;
      nln->SpeedButton1Click();
    }
    return form->result();
  });
  view.mnChitietNLClick();
  view.ImageMouseDown(MouseButton::Left, a.x1, a.y1);
  view.ImageMouseMove(a.x2, a.y2);
  view.ImageMouseUp(MouseButton::Left, a.x2, a.y2);
  return printFailed ? 1 : 0;
}

} // namespace

ZULTOOL_COMMAND("post-report", "post-report PROJECT.zul nlf|cvi|th|thp|thd|thc|ktd [--decimal C --group C] [--pdf OUT]",
                postReport);
ZULTOOL_COMMAND("post-list",
                "post-list PROJECT.zul forces|displacements K X1 Y1 X2 Y2 [--scale S | --fit WxH] "
                "[--decimal C --group C] [--pdf OUT]",
                postList);
