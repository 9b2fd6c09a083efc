#pragma once
// The thin Qt layer: text conversion, fonts by name, modal showing, the Qt
// message boxes and the programs' application object.
#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "messages.h"

namespace zul {

// UTF-8 <-> QString.
QString qs(std::string_view utf8);
std::string u8(const QString &text);
// TCVN3 bytes <-> QString; typed text is taken in composed form first.
QString tcvn3ToQString(std::string_view bytes);
std::string qstringToTcvn3(const QString &text);

// The installed family that stands in for a font the programs name
// (".VnTime" -> "Liberation Serif", ".VnArial"/"CD" -> "Liberation Sans",
// "VnMono" -> "Liberation Mono"); other names are returned unchanged.
QString mapFontFamily(std::string_view name);
QFont fontByName(std::string_view name, int pointSize = 10, bool bold = false, bool italic = false);

// True when a window system is reachable (DISPLAY or WAYLAND_DISPLAY set, or
// an explicit QT_QPA_PLATFORM other than offscreen/minimal).
bool displayAvailable();
// For tests and batch runs: use the offscreen platform when no display is set.
void useOffscreenWhenHeadless();

// Every modal dialog of the suite is shown through here. A test installs a
// hook that answers the dialog (returning its result) without running it;
// a hook returning nothing lets the dialog run normally.
using ModalHook = std::function<std::optional<int>(QDialog &)>;
int showModal(QDialog &dialog);
void setModalHook(ModalHook hook);
// Told of every dialog shown through showModal once it has closed, with its
// result (run or answered by the hook); message boxes are left out.
using ModalObserver = std::function<void(QDialog &, int result)>;
void setModalObserver(ModalObserver observer);

// The application object of every program. An allocation that fails inside
// an event handler (opening a project from the menu, say) ends the program
// there with tellOutOfMemory() and exit status 1: the handler's own work has
// unwound by then, and nothing would be gained by going on.
class Application : public QApplication {
public:
  Application(int &argc, char **argv) : QApplication(argc, argv) {}
  bool notify(QObject *receiver, QEvent *event) override;
};

// Routes the message-box port to real Qt boxes (for the GUI programs, and for
// the batch programs when a display is there).
void installQtBoxes();
// While the program waits for another program to finish writing the files it
// reads or writes (the wait runs on the window's thread, some seconds at
// most), the busy cursor shows over its windows, which go on painting
// themselves; what the user clicks or types meanwhile is taken after the wait.
void showFileWaitsAsBusy();
// The window a message box belongs to: the active window, or when none is
// active, the program's main window on the screen (none: nullptr).
QWidget *boxParent();
// Builds the dialog for a request, as the current program style shows it.
QDialog *createBoxDialog(const BoxRequest &request, QWidget *parent = nullptr);

} // namespace zul
