#pragma once
// View mode 7: the steel areas of the design-area file written beside every
// element, on the main view and on paper.
//
// Every redraw and every print of the view reads the file again
// (ReadSteelAreas) and writes, per element, the areas that are not 0 by one
// of two layouts: the column layout (a pair left and right of the element's
// start vertical at node 1, at mid-height and at node 2) or the beam layout
// (a pair above and below at each end and at mid-span). Which one, by the
// element's orientation case on the device (ClassifyOrientation; here named
// A to H for up-left, down-left, up-right, down-right, up, down, left and
// right: node 2 as seen from node 1), no case when both ends lie on one point:
// cases A to D by the kind (0 column layout, 1 beam layout, another nothing),
// E and F always the column layout and G and H always the beam layout. The
// settings "Hien thep cot" and "Hien thep dam" switch the layouts off,
// "Hien ten thanh" moves the beam's Area[4] (SteelLayout). Labels are
// written in the order Area[1], [5], [2], [6], [3], [4] through DrawLabel
// (which adds 10 to both coordinates), in the shown general form, centred on
// their baseline.
//
// On the screen the font is "CD Sans Serif" 8, upright, in "MauThepCot" for
// the column layout and "MauThepDam" for the beam layout; on paper ".VnArial"
// 6, black, turned along the element: -10 atan((y1 - y2) / (x1 - x2))
// degrees (ElementTextEscapement) for cases A to D, 900 for E and F, 0 for G
// and H.
#include <array>
#include <optional>
#include <string>

#include "platform/canvas.h"
#include "post/diagrams/diagram_geometry.h"
#include "post/frame_painter.h"
#include "post/result_model.h"
#include "post/view_drawing.h"
#include "post/view_printing.h"

namespace zulpost {

inline constexpr const char *kNoSteelAreaFileText =
    "Không có tập tin diện tích thép!. Sơ đồ diện tích thép sẽ không thể hiện đúng.";
inline constexpr const char *kNoSteelAreaPrintText = "Không có tập tin diện tích thép!.";
inline constexpr const char *kSteelSummaryFormat =
    "Diện tích thép cột lớn nhất: %8.2f (%d) -  Diện tích thép dầm lớn nhất: %8.2f (%d)";

// A label's point relative to its anchor, before DrawLabel adds its 10.
struct LabelOffset {
  int dx = 0, dy = 0;
  friend bool operator==(const LabelOffset &, const LabelOffset &) = default;
};

// The points of Area[1..6] (Slot[0..5]) of one layout in one case. The
// anchors are, for Area[1] and [2], [3] and [4], [5] and [6]:
//   column layout: (x1, y1), (x1, ym), (x1, y2), all beside node 1's vertical
//   beam layout:   (x1, y1), (xm, ym), (x2, y2)
// with xm, ym the midpoint. Area[4] stands at Slot[3] while element numbers
// are shown and at Area4WithoutNames otherwise (the same point in the column
// layout).
struct SteelLayout {
  std::array<LabelOffset, 6> Slot;
  LabelOffset Area4WithoutNames;
};

// The layouts of an orientation case on the screen or on paper; nothing for
// a case that never takes that layout (beam layout: up and down; column
// layout: left and right).
const SteelLayout *ColumnLayout(int orientation, bool paper);
const SteelLayout *BeamLayout(int orientation, bool paper);

// The steel areas of view mode 7 over the picture: the file `fileName` read
// into the steel-area table, then the labels of every element, on the main
// view or on paper in the print mapping. A missing file draws nothing and
// reads nothing. Gives the message of a file that could not be read whole
// (the slots before the bad line are drawn); redraws show no box.
std::optional<std::string> DrawSteelAreas(zul::Canvas &canvas, ViewContext &context,
                                          const std::string &fileName);
std::optional<std::string> DrawSteelAreas(zul::Canvas &canvas, ViewContext &context,
                                          const std::string &fileName, const PrintMapping &mapping);

// The labels of every element from the steel-area table as it stands (the
// label writer of DrawSteelAreas), on the main view or on paper.
void DrawSteelLabels(zul::Canvas &canvas, ViewContext &context);
void DrawSteelLabels(zul::Canvas &canvas, ViewContext &context, const PrintMapping &mapping);

// The largest steel area of the table's kind-0 (columns) or kind-1 (beams)
// records; 0 for another kind or when no candidate is positive. A column's
// candidates are its two end pairs summed (Area[1] + Area[2], Area[5] +
// Area[6]), a beam's each of its six areas. The slot of the first record
// that reaches the largest goes into MaxColumnSteelElement or
// MaxBeamSteelElement; without a positive candidate that slot stays.
double MaxSteelArea(ResultModel &m, int kind);

// The summary of the largest areas with the numbers of their elements (0
// when no area of the kind is positive, whatever slot an earlier computation
// left): kSteelSummaryFormat in the shown numbers.
std::string SteelSummaryText(ResultModel &m);

// The summary on paper: ".VnArial" 8, black, centred on the page on the
// baseline y = 200.
void PrintSteelSummary(zul::Canvas &canvas, ResultModel &m, double pageWidth);

// The page of print mode 7: title "Sơ đồ diện tích thép", the summary, the
// frame and the areas; needs the design-area file.
ViewPage SteelAreaPage(ViewContext &context);

} // namespace zulpost
