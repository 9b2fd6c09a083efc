/*
 * Hosts the model picture in a Qt scroll view: it sizes the scrollable surface from the Picture's
 * screen metrics and hands every paint to Picture::ReDraw. Zoom to fit takes its metrics from a
 * fixed size, else the view's screen, else the primary screen. It then stores them, fits, resizes
 * the surface and scrolls home, in that order, so the surface matches the new metrics before the
 * scroll.
 */
#include "picture_view.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace NhapSL {

PictureView::PictureView(Picture &picture, QWidget *parent)
    : zul::SurfaceView(parent), picture_(picture) {
  sizeSurface();
  setPainter([this](zul::Canvas &canvas) { picture_.ReDraw(canvas); });
  // Every repaint fills the whole paint box black first: no background fill
  // before it.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureView::sizeSurface() {
  const ScreenMetrics &s = picture_.Screen;
  // Negative screen sizes count as 0; a 1024 x 768 screen gives a surface of 12048 x 11536.
  setSurfaceSize({kPaintBoxSize + 2 * std::max(s.Width, 0), kPaintBoxSize + 2 * std::max(s.Height, 0)});
}

void PictureView::Home() { scrollTo(-kPaintBoxLeft, -kPaintBoxTop); }

void PictureView::ZoomAll(int toolbarHeights) {
  ScreenMetrics metrics = picture_.Screen;
  if (!fixedScreen_.isEmpty())
    metrics = {fixedScreen_.width(), fixedScreen_.height(), toolbarHeights};
  else if (const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen())
    metrics = {s->size().width(), s->size().height(), toolbarHeights};
  // Also covers the case where no screen is found and the previous metrics are kept.
  metrics.ToolbarHeights = toolbarHeights;
  ZoomAll(metrics);
}

void PictureView::ZoomAll(const ScreenMetrics &screen) {
  picture_.Screen = screen;
  picture_.ZoomAll();
  sizeSurface();
  Home();
}

} // namespace NhapSL
