#pragma once
// The main window's drawing area: the scroll box over the 10000 x 10000
// paint box and a margin beyond it, painting the model picture (only the visible part of it).
#include "platform/surface_view.h"
#include "pre/picture.h"

namespace NhapSL {

class PictureView : public zul::SurfaceView {
  Q_OBJECT
public:
  PictureView(Picture &picture, QWidget *parent = nullptr);

  Picture &picture() { return picture_; }
  // Zoom to fit for the screen the view is on (toolbarHeights: the current
  // heights of the two top toolbars), with the paint box back at its home
  // place. The caller recomputes the screen positions and repaints.
  void ZoomAll(int toolbarHeights);
  // The same for a screen of the given size.
  void ZoomAll(const ScreenMetrics &screen);
  // The paint box at left kPaintBoxLeft, top kPaintBoxTop.
  void Home();
  // Fits for a screen of this size instead of the one the view is on (batch
  // runs); an empty size goes back to the real screen.
  void setFixedScreen(QSize size) { fixedScreen_ = size; }

private:
  // The surface the view scrolls over: the paint box grown right and down by
  // twice the screen. The home position puts the origin screen height - 150
  // below the visible top, so on a tall screen a surface of only the paint
  // box would cut off the bottom of the model (and the scroll range would
  // stop the view short of it); the margin also lets the picture be dragged
  // well past the model.
  void sizeSurface();

  Picture &picture_;
  QSize fixedScreen_;
};

} // namespace NhapSL
