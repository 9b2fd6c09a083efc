#pragma once
// A scroll area over a large virtual paint surface (10000 x 10000 pixels and
// more). Nothing of the surface is allocated: every paint calls the painter
// with a canvas in surface coordinates, clipped to the visible part.
#include <QAbstractScrollArea>
#include <QPoint>
#include <QSize>

#include <functional>

#include "canvas.h"

namespace zul {

class SurfaceView : public QAbstractScrollArea {
  Q_OBJECT
public:
  using Painter = std::function<void(Canvas &)>;

  explicit SurfaceView(QWidget *parent = nullptr);

  void setSurfaceSize(QSize size);
  QSize surfaceSize() const { return surface_; }
  void setPainter(Painter painter) { painter_ = std::move(painter); }

  // Surface point shown at the top-left corner of the view.
  QPoint scrollPosition() const;
  void scrollTo(int x, int y);
  // The visible part of the surface, in surface coordinates.
  QRect visibleRect() const;
  QPoint toSurface(QPoint viewportPoint) const;

signals:
  // Mouse events in surface coordinates.
  void mousePressed(QPoint surfacePoint, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  void mouseMoved(QPoint surfacePoint, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
  void mouseReleased(QPoint surfacePoint, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  void updateScrollBars();
  QSize surface_{10000, 10000};
  Painter painter_;
};

} // namespace zul
