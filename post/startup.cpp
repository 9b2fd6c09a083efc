/*
 * Starts the viewer. The single-instance lock is taken first, so a second copy reports on stderr
 * and in an error box and returns 1 before any window exists. Number display and the locale are
 * set next. Then, inside the out-of-memory guard, a splash is shown and given a chance to paint,
 * the main window and its run-long dialogs are built, the splash is destroyed, and the maximised
 * window runs the event loop until it ends.
 */
#include "post/startup.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>
#include <utility>

#include "platform/messages.h"
#include "platform/qt_layer.h"
#include "platform/shown_numbers.h"
#include "platform/single_instance.h"
#include "post/factors_dialog.h"
#include "post/main_window.h"
#include "shared_ui/open_dialog.h"

using zul::qs;

TfrmLoad::TfrmLoad(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("frmLoad"));
  setFixedSize(323, 46);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto *panel = new QFrame(this);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(2);
  auto *inner = new QVBoxLayout(panel);
  Label1 = new QLabel(qs("Đang chạy chương trình, chờ một chút . . ."), panel);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setFont(zul::fontByName("CD", 9, true));
  Label1->setStyleSheet(QStringLiteral("color: navy"));
  inner->addWidget(Label1);
  layout->addWidget(panel);
}

namespace zulpost {

std::unique_ptr<TfmBDO> createMainWindow(MainWindowOptions options) {
  auto w = std::make_unique<TfmBDO>(std::move(options));
  // Both dialogs are given the window as parent and are created in start-up order.
  w->addLifetimeDialog(new TfrmHS(w.get()));
  w->addLifetimeDialog(new TfmOpen(TfmOpen::Style::Post, w.get()));
  return w;
}

int runZulPost(int argc, char **argv) {
  zul::Application app(argc, argv);
  zul::installQtBoxes();
  zul::showFileWaitsAsBusy();
  // One running copy: a second start says so and ends, leaving the first as it is.
  zul::SingleInstance instance(kInstanceLockName);
  if (!instance.acquired()) {
    std::fprintf(stderr, "%s\n", kAlreadyRunningText);
    zul::BoxRequest r;
    r.kind = zul::BoxKind::Error;
    r.text = kAlreadyRunningText;
    r.caption = kAlreadyRunningCaption;
    r.button1 = "OK";
    zul::showBox(r);
    return 1;
  }
  // Numbers never go through the locale; shown numbers take the user's separators.
  zul::setShownNumbers(zul::systemShownNumbers());
  // The shown-number separators are taken from the system first; after that, Qt's default locale
  // becomes C, so QLocale formatting and parsing do not follow the user's decimal mark.
  QLocale::setDefault(QLocale::c());
  zul::setProgramStyle(zul::ProgramStyle::Post);

  return zul::runReportingOutOfMemory([&app] {
    auto splash = std::make_unique<TfrmLoad>();
    if (QScreen *screen = splash->screen())
      splash->move(screen->availableGeometry().center() - splash->rect().center());
    splash->show();
    // Pumping the events once lets the splash paint before the window's construction holds the
    // thread.
    app.processEvents();

    app.setApplicationName(QStringLiteral("DAR-EDOZ"));
    const std::unique_ptr<TfmBDO> window = createMainWindow();
    splash->hide();
    // The splash is destroyed before the main window is shown, so the two never overlap on screen.
    splash.reset();

    // Maximised; without a window manager the window still takes the whole screen.
    if (QScreen *screen = window->screen()) window->setGeometry(screen->availableGeometry());
    window->showMaximized();
    // The event loop's return value becomes the program's exit status through the guard.
    return app.exec();
  });
}

} // namespace zulpost
