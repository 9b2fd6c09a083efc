#pragma once
// View mode 9: the design results of every element written along it from the
// design-check table, on the main view and on paper.
//
// btnKTD reads the design-area file into the table (ReadDesignChecks); the
// redraws and the print only write what the table holds, for the slots a
// line reached:
//   kind 0 (when "Hien thep cot" is on): ColumnArea[1] and [3] right-aligned
//     at (x1 - 4, y1 + 4) and (x1 + 10, y1 + 4), then ColumnArea[2] and [4]
//     left-aligned at (x2 - 4, y2 - 4) and (x2 + 10, y2 - 4); on paper +25 in
//     place of +10; in "MauThepCot" on the screen
//   kind 1 (when "Hien thep dam" is on): BeamArea[1] left-aligned at
//     (x1 + 15, y1 - 10), BeamArea[2] centred at (xm, ym + 20), BeamArea[3]
//     right-aligned at (x2 - 15, y2 - 10); on paper (x1 + 25, y1 - 15),
//     (xm, ym + 25), (x2 - 25, y2 - 15); in "MauThepDam" on the screen
//   kind 2 (always): the smaller of CheckValue1, CheckValue2, "-", the larger
//     of CheckValue3, CheckValue4, centred at (xm - 4, ym - 4) when y1 > y2,
//     else at (xm - 4, ym - 5) when x1 = x2, else at (xm, ym - 5); on the
//     screen bright green ($00FF00) when both checks passed (CheckPass1 +
//     CheckPass2 >= 2), dark green ($008000) otherwise
// Every text on its baseline, transparent, in ".VnTime" 8 upright (black on
// paper), turned by ElementTextEscapement, its value in the shown general form
// (zeros too), at the point rounded to pixels.
#include <optional>
#include <string>

#include "platform/canvas.h"
#include "post/steel_area_view.h"
#include "post/diagrams/diagram_geometry.h"
#include "post/frame_painter.h"
#include "post/result_model.h"
#include "post/view_drawing.h"
#include "post/view_printing.h"

namespace zulpost {

inline constexpr zul::Colour kCheckPassedColour = 0x00FF00;
inline constexpr zul::Colour kCheckFailedColour = 0x008000;

// The design-check texts of every element on the main view, or on paper in
// the print mapping. The file is not read.
void DrawDesignChecks(zul::Canvas &canvas, ViewContext &context);
void DrawDesignChecks(zul::Canvas &canvas, ViewContext &context, const PrintMapping &mapping);

// A message a view command shows once, after its view is drawn.
struct ViewMessage {
  std::string Text;
  bool Error = false; // the error box; otherwise the message box with "Tiếp tục"
  void show() const;
};

// btnKTD's reading: the design-check table cleared and filled from the
// design-area file. The message it shows after the view is drawn: the
// missing file's (the table then stays empty and the view shows the frame
// alone), or the one of a file that could not be read whole.
std::optional<ViewMessage> DesignCheckCommand(ResultModel &m);

// The page of print mode 9: title "Kết quả thiết kế kiểm tra cấu kiện", the
// frame and the texts.
ViewPage DesignCheckPage(ViewContext &context);

} // namespace zulpost
