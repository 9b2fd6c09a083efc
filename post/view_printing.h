#pragma once
// The print of the current view: one page of the print port with a title,
// the frame and the picture of the view mode, the model fitted to the page.
//
// Print mapping. The box printed reaches from the origin out to the farthest
// node on either side: MaxNodeX and MaxNodeY are the largest node x and y,
// MinNodeX and MinNodeY the smallest, all from 0 (a frame at x, y >= 0 has
// the box (0, 0) - (MaxNodeX, MaxNodeY); negative coordinates widen it, so
// that no part of such a frame falls off the page). With W = MaxNodeX -
// MinNodeX and H = MaxNodeY - MinNodeY the page is landscape when W > H, else
// portrait; PageWidth and PageHeight are the job's page in page units. Both
// scales are
//     sqrt(PageWidth^2 + PageHeight^2) / sqrt(W^2 + H^2) 0.6 f
// with f the print factor ("IN" of "Heso", 1 when it is no number: the
// status then names the key), and the offsets centre the box on the page:
//     OffsetX = (PageWidth - (MinNodeX + MaxNodeX) ScaleX) / 2,
//     OffsetY = (PageHeight - (MinNodeY + MaxNodeY) ScaleY) / 2.
// The views that draw beyond the frame (DrawsBeyondFrame: every view but the
// frame's) keep that mapping when their whole picture lies on the
// page at least kPrintMargin from its edges and that far below the title
// block (the title and the summary line). Otherwise the picture takes the
// largest scale, not above the one of the rule, at which it lies there, and
// is centred in that room. The picture is measured by drawing the page once
// at a small part of the rule's scale (post/drawn_extents.h).
// The display options ("Hien ten nut", "Hien ten thanh", "GTBD") are read at
// every print; "GTBD" stays in the model's ShowDiagramValues for the screen
// too.
//
// The pages of the view modes (PageOfView):
//   1  "Sơ đồ khung": the frame and every dimension
//   2  "Sơ đồ tải trọng - Phương án: " k (cbTAI): the frame and the loads
//   3-5 "Biểu đồ lực dọc", "Biểu đồ lực cắt", "Biểu đồ Mo men" + " - Phương
//      án: " k (cbLD, cbLC, cbMM): the summary line, the frame and the
//      diagram; needs the station-force file of the case
//   6  "Biểu đồ bao lực dọc", "... lực cắt", "... mo men" (cbBDB): the frame,
//      the summary line and the envelope with the scale of the last envelope
//      command; no component chosen: the frame alone
//   7  "Sơ đồ diện tích thép": the summary line, the frame and the steel
//      areas (post/steel_area_view.h); needs the design-area file
//   8  "Sơ đồ chuyển vị - Phương án: " k (cbCV): the frame and the shape;
//      needs the displacement file of the case
//   9  "Kết quả thiết kế kiểm tra cấu kiện": the frame and the design checks
// A view mode without a page (0, and every mode whose page is not built)
// prints nothing.
//
// No job starts when the view prints nothing, when the box has no size (every
// node at the origin: no scale; a message says so), or when the file a page
// needs is missing (its message, "Tiếp tục").
#include <functional>
#include <optional>
#include <string>

#include "platform/print_port.h"
#include "post/frame_painter.h"
#include "post/view_drawing.h"

namespace zulpost {

inline constexpr const char *kNoDisplacementPrintText = "Không có tập tin chuyển vị!.";
inline constexpr const char *kNoStationForcePrintText = "Không có tập tin nội lực!.";
inline constexpr const char *kNothingToPrintText = "Sơ đồ không có kích thước, không in được.";
// Page units (1/300 inch) kept clear at the page's edges and under the title block.
constexpr double kPrintMargin = 100;

// What a print set up, kept after it until the next one.
struct PrintSetup {
  double MaxNodeX = 0, MaxNodeY = 0;
  double MinNodeX = 0, MinNodeY = 0;
  double PageWidth = 0;
  double PrintFactor = 1;
  zul::PageOrientation Orientation = zul::PageOrientation::Portrait;
  PrintMapping Map; // PageHeight, ScaleX, ScaleY, OffsetX, OffsetY
};

// The page of one view mode.
struct ViewPage {
  std::string Title; // written by PrintPageTitle
  // A file the page needs, and the message when it is missing ("" none).
  std::string RequiredFile;
  const char *MissingText = nullptr;
  // Everything after the title.
  std::function<void(zul::Canvas &, ViewContext &, const PrintSetup &)> Draw;
};

// The page of the context's view mode; nothing when the mode prints nothing.
std::optional<ViewPage> PageOfView(ViewContext &context);

// The frame on paper as every page draws it: all elements, node and element
// numbers as the settings say, the supports.
void PrintViewFrame(zul::Canvas &canvas, ViewContext &context, const PrintSetup &setup);

struct PrintOutcome {
  // NotStarted when no job was asked for; otherwise the job's end state.
  zul::PrintStatus Status = zul::PrintStatus::NotStarted;
  std::optional<PrintSetup> Setup; // set when a job began
};

// The print of the view through the print port (createPrintJob with the
// model's base name). The context's settings are the snapshot of this print.
PrintOutcome PrintView(ViewContext &context);

} // namespace zulpost
