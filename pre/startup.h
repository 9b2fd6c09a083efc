#pragma once
// ZULPre's start-up: the main window with what the program puts on it, the
// dialogs that live for the whole run, the message loop.
#include <memory>

#include "pre/main_window.h"

namespace zulpre {

class FrameEditorBinding;

// The main window as the program starts it: over `model`, with the dialogs
// that live for the whole run (created in start-up order and owned by the
// window) and the frame editor (mouse editing, the
// element and node commands). The program, the tests and the tools all build
// the window here, so what they try is what the program runs.
struct ProgramWindow {
  std::unique_ptr<TFrmChinh> window;
  FrameEditorBinding *binding = nullptr; // owned by the window
};
ProgramWindow createMainWindow(PreModel &model, MainWindowOptions options = {});

// The program: start-up, message loop, exit status.
int runZulPre(int argc, char **argv);

} // namespace zulpre
