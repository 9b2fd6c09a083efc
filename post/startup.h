#pragma once
// zulpost's start-up: one running copy, the splash window, the main window
// and the dialogs that live for the whole run, the message loop.
#include <QWidget>

#include <memory>

#include "post/main_window.h"

class QLabel;

namespace zulpost {

// The name of the lock that keeps the viewer to one running copy.
inline constexpr const char *kInstanceLockName = "ZULPOSTAppMutex";
inline constexpr const char *kAlreadyRunningText = "Instance of this application is already running.";
inline constexpr const char *kAlreadyRunningCaption = "Application already running";

// The main window as the program starts it, with the dialogs that live for
// the whole run (the factors dialog, the open dialog in the viewer's look;
// created in start-up order and owned by the window). The program and the
// tests build the window here, so what they try is what the program runs.
std::unique_ptr<TfmBDO> createMainWindow(MainWindowOptions options = {});

// The program: start-up, message loop, exit status (1 when another copy runs).
int runZulPost(int argc, char **argv);

} // namespace zulpost

// The splash window shown while the windows are made.
class TfrmLoad : public QWidget {
  Q_OBJECT
public:
  explicit TfrmLoad(QWidget *parent = nullptr);
  QLabel *Label1 = nullptr;
};
