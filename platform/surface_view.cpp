/*
 * Shows a virtual surface through a scroll area, where the scroll bars' values are the surface
 * point at the viewport's top-left corner. Each paint hands the painter a canvas translated to
 * surface coordinates and clipped to the requested, existing part. Mouse events go out as signals
 * with their points shifted the same way. Scroll ranges depend on both the surface size and the
 * viewport size, so they are recomputed after either changes.
 */
#include "surface_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include "canvas_qt.h"

namespace zul {

SurfaceView::SurfaceView(QWidget *parent) : QAbstractScrollArea(parent) {
  QPalette pal = viewport()->palette();
  pal.setColor(QPalette::Window, Qt::black);
  viewport()->setPalette(pal);
  viewport()->setAutoFillBackground(true);
  // Move signals are sent even when no button is held.
  viewport()->setMouseTracking(true);
  horizontalScrollBar()->setTracking(true);
  verticalScrollBar()->setTracking(true);
  updateScrollBars();
}

void SurfaceView::setSurfaceSize(QSize size) {
  surface_ = size;
  updateScrollBars();
  viewport()->update();
}

QPoint SurfaceView::scrollPosition() const {
  return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void SurfaceView::scrollTo(int x, int y) {
  horizontalScrollBar()->setValue(x);
  verticalScrollBar()->setValue(y);
  viewport()->update();
}

QRect SurfaceView::visibleRect() const { return QRect(scrollPosition(), viewport()->size()); }

QPoint SurfaceView::toSurface(QPoint viewportPoint) const { return viewportPoint + scrollPosition(); }

void SurfaceView::updateScrollBars() {
  const QSize view = viewport()->size();
  // The largest value brings the surface's far edge to the viewport's edge. A surface 10000 wide
  // with a view 800 wide gives 0..9200, and a surface smaller than the view gives 0..0.
  horizontalScrollBar()->setRange(0, std::max(0, surface_.width() - view.width()));
  horizontalScrollBar()->setPageStep(view.width());
  horizontalScrollBar()->setSingleStep(20);
  verticalScrollBar()->setRange(0, std::max(0, surface_.height() - view.height()));
  verticalScrollBar()->setPageStep(view.height());
  verticalScrollBar()->setSingleStep(20);
}

void SurfaceView::resizeEvent(QResizeEvent *event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollBars();
}

void SurfaceView::paintEvent(QPaintEvent *event) {
  // Without a painter, only the black background fills the view.
  if (!painter_) return;
  QPainter painter(viewport());
  const QPoint origin = scrollPosition();
  painter.translate(-origin);
  // Only the part the event asks for, and never outside the surface.
  const QRect wanted = event->rect().translated(origin) & QRect(QPoint(0, 0), surface_);
  if (wanted.isEmpty()) return;
  painter.setClipRect(wanted);
  QtCanvas canvas(painter);
  painter_(canvas);
}

void SurfaceView::mousePressEvent(QMouseEvent *event) {
  emit mousePressed(toSurface(event->position().toPoint()), event->button(), event->modifiers());
}

void SurfaceView::mouseMoveEvent(QMouseEvent *event) {
  emit mouseMoved(toSurface(event->position().toPoint()), event->buttons(), event->modifiers());
}

void SurfaceView::mouseReleaseEvent(QMouseEvent *event) {
  emit mouseReleased(toSurface(event->position().toPoint()), event->button(), event->modifiers());
}

} // namespace zul
