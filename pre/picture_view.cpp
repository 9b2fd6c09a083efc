#include "picture_view.h"

#include <QGuiApplication>
#include <QScreen>

namespace NhapSL {

PictureView::PictureView(Picture &picture, QWidget *parent)
    : zul::SurfaceView(parent), picture_(picture) {
  setSurfaceSize({kPaintBoxSize, kPaintBoxSize});
  setPainter([this](zul::Canvas &canvas) { picture_.ReDraw(canvas); });
  // Every repaint fills the whole paint box black first: no background fill
  // before it.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureView::Home() { scrollTo(-kPaintBoxLeft, -kPaintBoxTop); }

void PictureView::ZoomAll(int toolbarHeights) {
  const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
  if (s) picture_.Screen = {s->size().width(), s->size().height(), toolbarHeights};
  else picture_.Screen.ToolbarHeights = toolbarHeights;
  picture_.ZoomAll();
  Home();
}

} // namespace NhapSL
