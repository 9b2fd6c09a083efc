/*
 * Prints the current view as one page. PageOfView turns the view mode and the choosers into a
 * ViewPage: the title, the file the page needs with the text for its absence, and a Draw callback
 * for everything after the title. PrintView builds the node box, the orientation and the print
 * factor, and refuses to start when there is no page, no box size or no required file. It then
 * opens the job and sets a mapping that fits the box to 0.6 of the page diagonal. For views that
 * draw beyond the frame, layOutPicture may replace that mapping after a measuring pass, and the
 * title and Draw then run once on the real canvas.
 */
#include "post/view_printing.h"

#include <algorithm>
#include <cmath>

#include "platform/files.h"
#include "platform/messages.h"
#include "post/design_check_view.h"
#include "post/steel_area_view.h"
#include "post/diagrams/envelopes.h"
#include "post/diagrams/force_diagrams.h"
#include "post/dimensions.h"
#include "post/drawn_extents.h"
#include "post/displaced_shape.h"
#include "post/load_view.h"
#include "post/open_result_set.h"
#include "post/result_files.h"

namespace zulpost {

void PrintViewFrame(zul::Canvas &canvas, ViewContext &ctx, const PrintSetup &setup) {
  const ViewerSettings &s = ctx.Settings;
  PrintFrame(canvas, ctx.Model, s, ctx.Model.ElementCount, s.ShowNodeNumbers, s.ShowElementNumbers,
             true, setup.Map);
}

std::optional<ViewPage> PageOfView(ViewContext &ctx) {
  const ResultModel &m = ctx.Model;
  // Turns a chooser's index into a case number through ChosenCase, so an empty chooser (-1) names
  // case 0.
  auto chosen = [&ctx](ChooserId id) { return ChosenCase(ctx.Choosers[id]); };
  ViewPage page;
  switch (m.ViewMode) {
  case ViewFrame:
    page.Title = "Sơ đồ khung";
    // Captures nothing. The dimensions are walked through the same table, indexed from 1, that the
    // screen redraw uses.
    page.Draw = [](zul::Canvas &c, ViewContext &x, const PrintSetup &p) {
      PrintViewFrame(c, x, p);
      const ResultModel &model = x.Model;
      for (int i = 1; i <= model.DimensionCount; ++i)
        PrintNodeDimension(c, model, model.DimensionTable[i].Node1, model.DimensionTable[i].Node2,
                           p.Map);
    };
    return page;
  case ViewLoads:
    page.Title = "Sơ đồ tải trọng - Phương án: " + std::to_string(chosen(ChooserLoads));
    page.Draw = [](zul::Canvas &c, ViewContext &x, const PrintSetup &p) {
      PrintViewFrame(c, x, p);
      PrintLoadView(c, x, p.Map);
    };
    return page;
  case ViewDisplacedShape: {
    const int k = chosen(ChooserDisplacement);
    page.Title = "Sơ đồ chuyển vị - Phương án: " + std::to_string(k);
    page.RequiredFile = DisplacementFileName(m.BaseName, k);
    page.MissingText = kNoDisplacementPrintText;
    // The file name is captured by value, so the drawing reads the same file whose existence
    // PrintView checked before starting the job.
    page.Draw = [file = page.RequiredFile](zul::Canvas &c, ViewContext &x, const PrintSetup &p) {
      PrintViewFrame(c, x, p);
      PrintDisplacedShape(c, x, file, p.Map);
    };
    return page;
  }
  case ViewAxialForce:
  case ViewShearForce:
  case ViewMoment: {
    static const char *const titles[3] = {"Biểu đồ lực dọc - Phương án: ",
                                          "Biểu đồ lực cắt - Phương án: ",
                                          "Biểu đồ Mo men - Phương án: "};
    static const ChooserId choosers[3] = {ChooserAxial, ChooserShear, ChooserMoment};
    // Only views 3 to 5 reach this case, so the component is 0, 1 or 2 and indexes both tables.
    const int component = m.ViewMode - ViewAxialForce;
    const int k = chosen(choosers[component]);
    page.Title = titles[component] + std::to_string(k);
    page.RequiredFile = StationForceFileName(m.BaseName, k);
    page.MissingText = kNoStationForcePrintText;
    page.Draw = [component, file = page.RequiredFile](zul::Canvas &c, ViewContext &x,
                                                      const PrintSetup &p) {
      // The summary is drawn before the diagram, so it shows the largest values that the last
      // drawing left in the model. This is why layOutPicture restores those values after its
      // measuring draw.
      PrintDiagramSummary(c, x.Model, component, p.PageWidth);
      PrintViewFrame(c, x, p);
      DrawCaseDiagram(c, x, component, file, p.Map);
    };
    return page;
  }
  case ViewEnvelope: {
    static const char *const titles[3] = {"Biểu đồ bao lực dọc", "Biểu đồ bao lực cắt",
                                          "Biểu đồ bao mo men"};
    const int component = ctx.Choosers[ChooserEnvelope];
    const bool known = component >= 0 && component <= 2;
    // With no valid component the title stays empty.
    if (known) page.Title = titles[component];
    page.Draw = [component, known](zul::Canvas &c, ViewContext &x, const PrintSetup &p) {
      PrintViewFrame(c, x, p);
      // The early return also keeps the EnvelopeScale index from ever being taken with an
      // out-of-range component.
      if (!known) return; // no component chosen: the frame alone
      PrintEnvelopeSummary(c, x.Model, component, p.PageWidth);
      DrawEnvelopeDiagram(c, x, component, x.Model.EnvelopeScale[static_cast<size_t>(component)],
                          p.Map);
    };
    return page;
  }
  case ViewSteelAreas: return SteelAreaPage(ctx);
  case ViewDesignChecks: return DesignCheckPage(ctx);
  default:
    // View 0 prints nothing.
    return std::nullopt;
  }
}

namespace {

// The mapping of a page whose picture reaches beyond the frame: the rule's
// mapping when the picture lies in the room under the title block, else the
// largest scale not above the rule's at which it does, centred there.
void layOutPicture(zul::Canvas &page, ViewContext &ctx, const ViewPage &viewPage, PrintSetup &setup) {
  // The measuring pass draws on a copy at a small fraction of the rule's scale. The real setup
  // changes only if the picture turns out not to fit.
  PrintSetup measured = setup;
  measured.Map.ScaleX = measured.Map.ScaleY = setup.Map.ScaleX * kMeasuringFraction;
  const double originX = setup.Map.OffsetX;
  const double originY = setup.Map.PageHeight - setup.Map.OffsetY;
  // The summary line shows the largest value of the component's last drawing
  // (the one on the screen); the measuring draw leaves them as they were.
  ResultModel &m = ctx.Model;
  // The measuring draw runs the page's own Draw callback, which can overwrite these maxima, so
  // they are saved here and put back below.
  const double largest[3] = {m.MaxAxialForce, m.MaxShearForce, m.MaxMoment};
  ExtentBox titleBlock;
  const DrawingExtent extent = MeasureDrawing(
      true, page, page, originX, originY, measured.Map.ScaleX,
      [&](zul::Canvas &c) {
        PrintPageTitle(c, viewPage.Title, setup.PageWidth);
        if (viewPage.Draw) viewPage.Draw(c, ctx, measured);
      },
      &titleBlock);
  m.MaxAxialForce = largest[0];
  m.MaxShearForce = largest[1];
  m.MaxMoment = largest[2];

  const double pageHeight = setup.Map.PageHeight;
  // The room is the page minus kPrintMargin on every side. Its top edge also sits a margin below
  // the title block, or simply a margin below the top when nothing was measured for the title.
  const ExtentBox room{kPrintMargin, (titleBlock.empty() ? 0 : titleBlock.MaxY) + kPrintMargin,
                       setup.PageWidth - kPrintMargin, pageHeight - kPrintMargin};
  // The rule's mapping stays when nothing was drawn, when the margins leave no room, or when the
  // picture at the rule's scale already lies inside the room.
  if (extent.empty() || room.empty() ||
      extent.At(setup.Map.ScaleX, originX, originY).inside(room))
    return;
  const std::optional<double> fitted =
      extent.LargestScale(room.MaxX - room.MinX, room.MaxY - room.MinY);
  if (!fitted) return;
  // The scale never grows beyond the rule's. For example, a picture that would fit at 3 while the
  // rule gives 2 keeps 2 and is only recentred.
  const double scale = std::min(*fitted, setup.Map.ScaleX);
  const ExtentBox box = extent.At(scale, 0, 0);
  setup.Map.ScaleX = setup.Map.ScaleY = scale;
  // Puts the box's centre on the room's centre. With the room running 100 to 2400 and the box at
  // -50 to 950, OffsetX = (2500 - 900) / 2 = 800, so the box spans 750 to 1750 around its centre
  // of 1250.
  setup.Map.OffsetX = (room.MinX + room.MaxX - box.MinX - box.MaxX) / 2;
  // Stored as page height minus the centring, matching the way originY above is taken as
  // PageHeight - OffsetY.
  setup.Map.OffsetY = pageHeight - (room.MinY + room.MaxY - box.MinY - box.MaxY) / 2;
}

} // namespace

PrintOutcome PrintView(ViewContext &ctx) {
  ResultModel &m = ctx.Model;
  const ViewerSettings &s = ctx.Settings;
  m.ShowDiagramValues = s.ShowDiagramValues;
  PrintSetup setup;
  // When "IN" is not a number, the factor falls back to 1 and the status names the key.
  setup.PrintFactor = FactorOrOne(s.PrintFactor, "IN", ctx.Status);
  // The count is bounded by the table's size as well as by NodeCount.
  const int nodes = std::min(m.NodeCount, m.NodeTable.size());
  // The box starts at 0 on every side, so it always takes in the origin.
  for (int i = 1; i <= nodes; ++i) {
    setup.MaxNodeX = std::max(setup.MaxNodeX, m.NodeTable[i].X);
    setup.MaxNodeY = std::max(setup.MaxNodeY, m.NodeTable[i].Y);
    setup.MinNodeX = std::min(setup.MinNodeX, m.NodeTable[i].X);
    setup.MinNodeY = std::min(setup.MinNodeY, m.NodeTable[i].Y);
  }
  const double width = setup.MaxNodeX - setup.MinNodeX, height = setup.MaxNodeY - setup.MinNodeY;
  // A square box (W == H) prints portrait.
  setup.Orientation =
      width > height ? zul::PageOrientation::Landscape : zul::PageOrientation::Portrait;

  PrintOutcome outcome;
  const std::optional<ViewPage> page = PageOfView(ctx);
  // A mode without a page returns NotStarted and shows no message.
  if (!page) return outcome;
  const double diagonal = std::hypot(width, height);
  // The negated test also rejects NaN. The diagonal is 0 when every node lies at the origin.
  if (!(diagonal > 0) || !std::isfinite(diagonal)) {
    zul::showMessage(kNothingToPrintText);
    return outcome;
  }
  if (!page->RequiredFile.empty() && !zul::resolveExisting(page->RequiredFile)) {
    zul::showMessage(page->MissingText, kContinueButton);
    return outcome;
  }

  std::unique_ptr<zul::PrintJob> job = zul::createPrintJob(m.BaseName);
  zul::Canvas *canvas = job->begin(setup.Orientation);
  // The status is read right after begin, so a job that fails to begin still reports its state.
  outcome.Status = job->status();
  if (!canvas) return outcome;
  setup.PageWidth = job->pageWidth();
  const double pageHeight = job->pageHeight();
  // For example, a 2400 x 3300 page (diagonal about 4080), a 10 x 10 node box (about 14.14) and
  // factor 1 give a scale of about 173.
  const double scale =
      std::hypot(setup.PageWidth, pageHeight) / diagonal * 0.6 * setup.PrintFactor;
  setup.Map.PageHeight = pageHeight;
  setup.Map.ScaleX = setup.Map.ScaleY = scale;
  // Places the box's centre, (MinNodeX + MaxNodeX) / 2 scaled, on the middle of the page.
  setup.Map.OffsetX = (setup.PageWidth - (setup.MinNodeX + setup.MaxNodeX) * scale) / 2;
  setup.Map.OffsetY = (pageHeight - (setup.MinNodeY + setup.MaxNodeY) * scale) / 2;
  if (DrawsBeyondFrame(m.ViewMode)) layOutPicture(*canvas, ctx, *page, setup);
  // Records the mapping as it stands after any relayout, which is the one the page is drawn with.
  outcome.Setup = setup;

  PrintPageTitle(*canvas, page->Title, setup.PageWidth);
  if (page->Draw) page->Draw(*canvas, ctx, setup);
  job->end();
  outcome.Status = job->status();
  return outcome;
}

} // namespace zulpost
