#pragma once
// What the post-… commands share: the view's arguments, the view opened and
// prepared as the viewer would show it, the line of one draw operation, and
// the answering of modal dialogs.
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas_record.h"
#include "platform/qt_layer.h"
#include "post/result_view.h"

namespace zultool::post {

struct RenderArgs {
  std::string project;
  int view = -1;
  int loadCase = 0;       // 0: as the opening left the chooser
  int component = -1;     // -1: as the opening left it
  double scale = 0;       // 0: as fitted
  int width = 1000, height = 700;
  bool fit = false; // --fit given: the view shown is fitted after its command
  std::string png;
  std::vector<std::pair<int, int>> dims; // node index pairs
  bool print = false;
  std::string pdf; // post-print
  std::string decimal = ".", group = ",";
};

// The options that several post-… commands take; a command names the ones
// it takes.
enum ViewOption : unsigned {
  OptionNumbers = 1,   // --decimal C, --group C
  OptionCase = 2,      // --case K
  OptionComponent = 4, // --component N|Q|M
  OptionScale = 8,     // --scale S
  OptionFit = 16,      // --fit WxH
  OptionPdf = 32,      // --pdf OUT
};
enum class OptionRead { Taken, NotOurs, Bad };
// Reads args[i] as one of the options in `takes`, with its value. Taken:
// `r` holds it and i is on the value. NotOurs: args[i] is no such option,
// or it has no value after it. Bad: the value is not one the option takes.
OptionRead readViewOption(const std::vector<std::string> &args, size_t &i, unsigned takes,
                          RenderArgs &r);

// The project and --decimal C --group C, all that some commands take. False
// (with a line on standard error for a word it does not take) when there is
// no project or more than one.
bool parseProjectArgs(const std::vector<std::string> &args, RenderArgs &r);

// One draw operation as the tool prints it (ZULTOOL.md).
std::string opLine(const zul::CanvasOp &op);

// Opens the project as the viewer does on a view of the given size, sets the
// case, component and scale, adds the dimensions with the mouse and runs the
// view command; with --fit the zoom-to-fit command follows, as the user fits
// the view shown. 0 when it ran; otherwise the exit status.
int prepareView(const RenderArgs &args, zulpost::ResultView &view);

// Answers the program's modal dialogs with `hook` while it lives.
struct ModalHookGuard {
  explicit ModalHookGuard(zul::ModalHook hook) { zul::setModalHook(std::move(hook)); }
  ~ModalHookGuard() { zul::setModalHook(nullptr); }
};

} // namespace zultool::post
