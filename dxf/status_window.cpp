/*
 * Shows a frameless 415 by 112 window, centred on the primary screen when one exists, holding a
 * label, a bar from 0 to 100 and a stop button. The label, bar and button are children of a panel
 * that belongs to window_, so Qt deletes them together with it. Clicking the button sets stop_,
 * which stopRequested returns. The click is handled only while step is pumping events.
 */
#include "status_window.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include "platform/qt_layer.h"

namespace zuldxf {

StatusWindow::StatusWindow() : window_(std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint)) {
  window_->setFixedSize(415, 112);
  auto *panel = new QFrame(window_.get());
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Raised);
  panel->setGeometry(0, 0, 415, 112);
  label_ = new QLabel(panel);
  label_->setGeometry(3, 8, 409, 25);
  label_->setAlignment(Qt::AlignCenter);
  label_->setFont(zul::fontByName("CD Sans Serif"));
  bar_ = new QProgressBar(panel);
  bar_->setGeometry(11, 54, 393, 14);
  bar_->setRange(0, 100);
  bar_->setTextVisible(false);
  button_ = new QPushButton(zul::qs("Dừng"), panel);
  button_->setGeometry(160, 80, 75, 25);
  // stop_ is never cleared here, so one request lasts for the life of the window.
  QObject::connect(button_, &QPushButton::clicked, [this] { stop_ = true; });
  if (QScreen *screen = QApplication::primaryScreen()) {
    QRect r = screen->availableGeometry();
    window_->move(r.center() - QPoint(415 / 2, 112 / 2));
  }
}

StatusWindow::~StatusWindow() = default;

void StatusWindow::show() { window_->show(); }
void StatusWindow::hide() { window_->hide(); }

void StatusWindow::step(const std::string &text, int percent) {
  label_->setText(zul::qs(text));
  bar_->setValue(percent);
  // Pumping events here repaints the window and delivers a stop click during a long run.
  QCoreApplication::processEvents();
}

} // namespace zuldxf
