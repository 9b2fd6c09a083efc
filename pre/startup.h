#pragma once
// ZULPre's start-up: the main window, the dialogs that live for the whole
// run, the message loop.

class TFrmChinh;

namespace zulpre {

// Creates, in start-up order, the dialogs that live for the whole run and
// hands them to the main window (which owns them). One line per dialog.
void createLifetimeDialogs(TFrmChinh &window);

// The program: start-up, message loop, exit status.
int runZulPre(int argc, char **argv);

} // namespace zulpre
