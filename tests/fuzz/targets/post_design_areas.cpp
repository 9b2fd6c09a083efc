// The design-area file (".sdt") as the viewer reads it into the sample
// project, both ways: by pairs of areas for the steel-area view and by what
// the kind uses for the design checks; then both views drawn from what was
// read, on the screen and on paper, and the status line of the largest areas.
#include "platform/canvas_record.h"
#include "post/design_area_file.h"
#include "post/design_check_view.h"
#include "post/steel_area_view.h"
#include "post_road.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  zulfuzz::quiet();
  auto m = zulfuzz::sampleResultModel();
  const std::string_view bytes = zulfuzz::bytes(data, size);
  zulfuzz::reportResult(zulpost::ReadSteelAreas(*m, bytes), "fuzz.sdt");
  zulfuzz::reportResult(zulpost::ReadDesignChecks(*m, bytes), "fuzz.sdt");
  (void)zulpost::SteelSummaryText(*m);

  const zulpost::ViewerSettings settings;
  zulpost::ViewContext ctx{*m, settings, {-1, -1, -1, -1, -1, -1}, std::nullopt};
  zulpost::PrintMapping paper;
  paper.PageHeight = 3508;
  paper.ScaleX = paper.ScaleY = 400;
  paper.OffsetX = 500;
  paper.OffsetY = 600;
  for (bool printer : {false, true}) {
    zul::RecordingCanvas canvas(printer);
    if (printer) {
      zulpost::DrawSteelLabels(canvas, ctx, paper);
      zulpost::DrawDesignChecks(canvas, ctx, paper);
    } else {
      zulpost::DrawSteelLabels(canvas, ctx);
      zulpost::DrawDesignChecks(canvas, ctx);
    }
  }
  return 0;
}
