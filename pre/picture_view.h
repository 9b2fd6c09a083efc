#pragma once
// The main window's drawing area: the scroll box over the 10000 x 10000
// paint box, painting the model picture (only the visible part of it).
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
  // The paint box at left kPaintBoxLeft, top kPaintBoxTop.
  void Home();
  // Fits for a screen of this size instead of the one the view is on (batch
  // runs); an empty size goes back to the real screen.
  void setFixedScreen(QSize size) { fixedScreen_ = size; }

private:
  Picture &picture_;
  QSize fixedScreen_;
};

} // namespace NhapSL
