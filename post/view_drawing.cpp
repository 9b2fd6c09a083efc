#include "post/view_drawing.h"

#include "post/frame_painter.h"

namespace zulpost {

void RedrawFrame(zul::Canvas &canvas, ViewContext &ctx) {
  ResultModel &m = ctx.Model;
  const ViewerSettings &s = ctx.Settings;
  m.ShowLocalAxes = s.ShowLocalAxes;
  ClearView(canvas);
  DrawFrame(canvas, m, s, m.ElementCount, s.ShowNodeNumbers, s.ShowElementNumbers, true,
            m.DrawScale);
  if (m.ShowLocalAxes) DrawAllLocalAxes(canvas, m);
}

void DrawView(zul::Canvas &canvas, ViewContext &ctx) {
  switch (ctx.Model.ViewMode) {
  case ViewFrame: RedrawFrame(canvas, ctx); break;
  case ViewLoads: RedrawFrame(canvas, ctx); break;
  case ViewAxialForce: RedrawFrame(canvas, ctx); break;
  case ViewShearForce: RedrawFrame(canvas, ctx); break;
  case ViewMoment: RedrawFrame(canvas, ctx); break;
  case ViewEnvelope: RedrawFrame(canvas, ctx); break;
  case ViewSteelAreas: RedrawFrame(canvas, ctx); break;
  case ViewDisplacedShape: RedrawFrame(canvas, ctx); break;
  case ViewDesignChecks: RedrawFrame(canvas, ctx); break;
  default: break; // view 0: nothing
  }
}

} // namespace zulpost
