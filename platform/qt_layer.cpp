#include "qt_layer.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QThread>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "files.h"
#include "tcvn3.h"

namespace zul {

QString qs(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string u8(const QString &text) { return text.toUtf8().toStdString(); }

QString tcvn3ToQString(std::string_view bytes) { return qs(tcvn3ToUtf8(bytes)); }

std::string qstringToTcvn3(const QString &text) {
  return utf8ToTcvn3(u8(text.normalized(QString::NormalizationForm_C)));
}

QString mapFontFamily(std::string_view name) {
  std::string n;
  for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  while (!n.empty() && n.back() == ' ') n.pop_back();
  if (n == ".vntime" || n == ".vntimeh") return QStringLiteral("Liberation Serif");
  if (n == ".vnarial" || n == ".vnarialh" || n == "cd" || n == "cd sans serif")
    return QStringLiteral("Liberation Sans");
  if (n == "vnmono") return QStringLiteral("Liberation Mono");
  return qs(name);
}

QFont fontByName(std::string_view name, int pointSize, bool bold, bool italic) {
  QFont f(mapFontFamily(name));
  if (pointSize > 0) f.setPointSize(pointSize);
  f.setBold(bold);
  f.setItalic(italic);
  if (mapFontFamily(name) == QStringLiteral("Liberation Mono")) f.setStyleHint(QFont::Monospace);
  return f;
}

bool displayAvailable() {
  const char *platform = std::getenv("QT_QPA_PLATFORM");
  if (platform && *platform)
    return std::strcmp(platform, "offscreen") != 0 && std::strcmp(platform, "minimal") != 0;
  const char *x = std::getenv("DISPLAY");
  const char *w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

void useOffscreenWhenHeadless() {
  const char *platform = std::getenv("QT_QPA_PLATFORM");
  const char *x = std::getenv("DISPLAY");
  if ((!platform || !*platform) && (!x || !*x)) setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

static_assert(QDialog::Rejected == kResultDismissed, "Esc and the close button reject a box");

namespace {

ModalHook gModalHook;
ModalObserver gModalObserver;

// The borderless rounded look of the viewer's, the converter's and the
// combination program's boxes.
class RoundedFrame : public QWidget {
public:
  explicit RoundedFrame(QWidget *parent) : QWidget(parent) {}

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    p.fillPath(path, QColor(0xFF, 0xFF, 0xC8)); // $C8FFFF
    p.setPen(QColor(0, 0, 0x80));
    p.drawPath(path);
  }
};

class BoxDialog : public QDialog {
public:
  using QDialog::QDialog;
  bool beep = true;

protected:
  void showEvent(QShowEvent *e) override {
    QDialog::showEvent(e);
    raise();
    if (beep) QApplication::beep();
  }
};

} // namespace

QDialog *createBoxDialog(const BoxRequest &r, QWidget *parent) {
  const ProgramStyle style = programStyle();
  const bool rounded = style != ProgramStyle::Pre;
  auto *dlg = new BoxDialog(parent);
  dlg->beep = r.kind != BoxKind::Error;
  dlg->setWindowTitle(qs(r.caption));
  dlg->setModal(true);

  QWidget *body = dlg;
  auto *outer = new QVBoxLayout(dlg);
  if (rounded) {
    dlg->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    dlg->setAttribute(Qt::WA_TranslucentBackground);
    outer->setContentsMargins(0, 0, 0, 0);
    body = new RoundedFrame(dlg);
    outer->addWidget(body);
    body->setMinimumSize(403, 98);
  } else {
    dlg->setMinimumSize(r.kind == BoxKind::Error ? QSize(293, 88) : QSize(342, 73));
  }
  auto *layout = body == dlg ? outer : new QVBoxLayout(body);

  auto *row = new QHBoxLayout;
  if (r.kind == BoxKind::Error) {
    auto *icon = new QLabel(body);
    icon->setPixmap(dlg->style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    row->addWidget(icon);
  }
  auto *label = new QLabel(qs(r.text), body);
  label->setObjectName(QStringLiteral("message"));
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignCenter);
  const char *fontName = style == ProgramStyle::Pre ? "CD Sans Serif" : "CD";
  // The viewer's and the combination program's text is bold.
  const bool bold = style == ProgramStyle::Post || style == ProgramStyle::Combine;
  label->setFont(fontByName(fontName, 10, bold));
  if (rounded) label->setStyleSheet(QStringLiteral("color: navy"));
  row->addWidget(label, 1);
  layout->addLayout(row);

  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  auto *b1 = new QPushButton(qs(r.button1), body);
  b1->setObjectName(QStringLiteral("button1"));
  b1->setDefault(true);
  if (rounded) b1->setStyleSheet(QStringLiteral("color: blue"));
  if (r.kind == BoxKind::Error) b1->setToolTip(QStringLiteral("Nhận dữ liệu đã nhập"));
  QObject::connect(b1, &QPushButton::clicked, dlg, [dlg] { dlg->done(kResultYes); });
  buttons->addWidget(b1);
  if (r.kind == BoxKind::Query) {
    auto *b2 = new QPushButton(qs(r.button2), body);
    b2->setObjectName(QStringLiteral("button2"));
    if (rounded) b2->setStyleSheet(QStringLiteral("color: blue"));
    QObject::connect(b2, &QPushButton::clicked, dlg, [dlg] { dlg->done(kResultNo); });
    buttons->addWidget(b2);
  }
  buttons->addStretch();
  layout->addLayout(buttons);
  return dlg;
}

int showModal(QDialog &dialog) {
  std::optional<int> answer;
  if (gModalHook) answer = gModalHook(dialog);
  if (answer)
    dialog.setResult(*answer);
  else
    answer = dialog.exec();
  if (gModalObserver && !dynamic_cast<BoxDialog *>(&dialog)) gModalObserver(dialog, *answer);
  return *answer;
}

void setModalHook(ModalHook hook) { gModalHook = std::move(hook); }

void setModalObserver(ModalObserver observer) { gModalObserver = std::move(observer); }

bool Application::notify(QObject *receiver, QEvent *event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::bad_alloc &) {
    tellOutOfMemory();
    std::fflush(nullptr);
    // Not exit(): the event loop, the windows and the program's tables are
    // left in the state the failed handler left them, and none of it is to
    // be run down or saved.
    std::_Exit(1);
  }
}

namespace {

// The cursor and the events belong to the window's thread; a wait on another
// thread shows nothing.
bool onWindowThread() {
  const QCoreApplication *app = QCoreApplication::instance();
  return qobject_cast<const QGuiApplication *>(app) && QThread::currentThread() == app->thread();
}

bool gInWaitTick = false;

} // namespace

void showFileWaitsAsBusy() {
  setRecordWaitHook(
      [](bool waiting) {
        if (!onWindowThread()) return;
        if (waiting) {
          QGuiApplication::setOverrideCursor(Qt::WaitCursor);
          return;
        }
        QGuiApplication::restoreOverrideCursor();
        // The clicks and keys held back meanwhile lie read in the window
        // system's queue, which the event loop looks at again only when
        // woken: it is woken now, so that they are taken at once, not at the
        // next move of the mouse.
        if (QAbstractEventDispatcher *loop = QThread::currentThread()->eventDispatcher())
          loop->wakeUp();
      },
      [] {
        // Meanwhile the windows paint themselves (shown, uncovered, resized),
        // but the user's clicks and keys (and a close from the window
        // manager) stay in the window system's queue until the wait is over,
        // and so do the timers and the sockets: nothing the user or a timer
        // starts can begin another file operation inside this one. (The
        // programs' own calls put off to the event loop start nothing twice:
        // each start-up opening runs once.)
        if (!onWindowThread() || gInWaitTick) return;
        gInWaitTick = true;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::ExcludeSocketNotifiers |
                                        QEventLoop::X11ExcludeTimers);
        gInWaitTick = false;
      });
}

QWidget *boxParent() {
  if (QWidget *active = QApplication::activeWindow()) return active;
  // No window is active yet (a box said at start-up, the main window just
  // shown, or no window manager to make any window active): the box belongs
  // to the program's main window on the screen, so that it stands above it
  // and a window manager keeps it there.
  for (QWidget *w : QApplication::topLevelWidgets())
    if (qobject_cast<QMainWindow *>(w) && w->isVisible()) return w;
  return nullptr;
}

void installQtBoxes() {
  setBoxHandler([](const BoxRequest &r) {
    if (!QApplication::instance()) return r.kind == BoxKind::Query ? kResultNo : kResultYes;
    QDialog *dlg = createBoxDialog(r, boxParent());
    // Esc and the close button give the rejected result, kResultDismissed:
    // showBox makes it "no" where the question cannot be cancelled, and
    // closing a one-button box counts as its button.
    int result = showModal(*dlg);
    delete dlg;
    return result;
  });
}

} // namespace zul
