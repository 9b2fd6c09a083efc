#include "picture_view.h"

#include <QGuiApplication>
#include <QScreen>

namespace NhapSL {

PictureView::PictureView(Picture &picture, QWidget *parent)
    : zul::SurfaceView(parent), picture_(picture) {
  setSurfaceSize({kPaintBoxSize, kPaintBoxSize});
  setPainter([this](zul::Canvas &canvas) { picture_.ReDraw(canvas); });
}

void PictureView::Home() { scrollTo(-kPaintBoxLeft, -kPaintBoxTop); }

void PictureView::ZoomAll(int toolbarHeights) {
  const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!fixedScreen_.isEmpty())
    picture_.Screen = {fixedScreen_.width(), fixedScreen_.height(), toolbarHeights};
  else if (s) picture_.Screen = {s->size().width(), s->size().height(), toolbarHeights};
  else picture_.Screen.ToolbarHeights = toolbarHeights;
  picture_.ZoomAll();
  Home();
}

} // namespace NhapSL
