/*
 * Redraws the main view by switching on the model's view mode. Every mode but 0 first rebuilds the
 * frame through RedrawFrame and then draws its own layer on top. The force, envelope and
 * displaced-shape layers take their load case or component from the toolbar choosers, and the
 * steel-area layer reads the design-area file on each redraw. Only the steel-area case can leave a
 * text in the context's Failure.
 */
#include "post/view_drawing.h"

#include "post/design_check_view.h"
#include "post/steel_area_view.h"
#include "post/diagrams/envelopes.h"
#include "post/diagrams/force_diagrams.h"
#include "post/dimensions.h"
#include "post/displaced_shape.h"
#include "post/frame_painter.h"
#include "post/load_view.h"
#include "post/result_files.h"

namespace zulpost {

void RedrawFrame(zul::Canvas &canvas, ViewContext &ctx) {
  ResultModel &m = ctx.Model;
  const ViewerSettings &s = ctx.Settings;
  // The flag is copied into the model before drawing, so the check below and any later reader of
  // the model see this redraw's setting.
  m.ShowLocalAxes = s.ShowLocalAxes;
  ClearView(canvas);
  DrawFrame(canvas, m, s, m.ElementCount, s.ShowNodeNumbers, s.ShowElementNumbers, true,
            m.DrawScale);
  for (int i = 1; i <= m.DimensionCount; ++i)
    DrawNodeDimension(canvas, m, m.DimensionTable[i].Node1, m.DimensionTable[i].Node2);
  if (m.ShowLocalAxes) DrawAllLocalAxes(canvas, m);
}

// Depends on the view-mode constants running without a gap from ViewLoads to ViewDesignChecks:
// views 2 to 9 give true, views 0 and 1 give false.
bool DrawsBeyondFrame(int viewMode) { return viewMode >= ViewLoads && viewMode <= ViewDesignChecks; }

void DrawView(zul::Canvas &canvas, ViewContext &ctx) {
  switch (ctx.Model.ViewMode) {
  case ViewFrame: RedrawFrame(canvas, ctx); break;
  case ViewLoads:
    RedrawFrame(canvas, ctx);
    DrawLoadView(canvas, ctx);
    break;
  case ViewAxialForce:
  case ViewShearForce:
  case ViewMoment: {
    RedrawFrame(canvas, ctx);
    // Views 3 to 5 give components 0 to 2. Any component that is neither N nor Q takes the moment
    // chooser.
    const int component = ctx.Model.ViewMode - ViewAxialForce;
    const ChooserId chooser = component == ComponentN   ? ChooserAxial
                              : component == ComponentQ ? ChooserShear
                                                        : ChooserMoment;
    // ChosenCase adds 1 to the chooser's index, so an empty chooser (-1) asks for the file of case
    // 0.
    DrawCaseDiagram(canvas, ctx, component,
                    StationForceFileName(ctx.Model.BaseName, ChosenCase(ctx.Choosers[chooser])));
    break;
  }
  case ViewEnvelope: {
    RedrawFrame(canvas, ctx);
    const int component = ctx.Choosers[ChooserEnvelope];
    // An index outside 0 to 2, such as -1 when nothing is chosen, draws the frame alone and never
    // indexes EnvelopeScale.
    if (component >= 0 && component <= 2)
      DrawEnvelopeDiagram(canvas, ctx, component,
                          ctx.Model.EnvelopeScale[static_cast<size_t>(component)]);
    break;
  }
  case ViewSteelAreas:
    RedrawFrame(canvas, ctx);
    // Failure is written only when a problem comes back, so an earlier text stays through a redraw
    // that reports none.
    if (auto problem = DrawSteelAreas(canvas, ctx, DesignAreaFileName(ctx.Model.BaseName)))
      ctx.Failure = problem;
    break;
  case ViewDisplacedShape:
    RedrawFrame(canvas, ctx);
    DrawDisplacedShape(canvas, ctx,
                       DisplacementFileName(ctx.Model.BaseName,
                                            ChosenCase(ctx.Choosers[ChooserDisplacement])));
    break;
  case ViewDesignChecks:
    RedrawFrame(canvas, ctx);
    DrawDesignChecks(canvas, ctx);
    break;
  default: break; // view 0: nothing
  }
}

} // namespace zulpost
