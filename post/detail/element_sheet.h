#pragma once
// The printed element sheet: one portrait page that the section, force,
// envelope and design details print.
//
// Page space is the print port's (1/300 inch, x to the right, y down, an A4
// sheet 2480 x 3508). Every text is turned 90 degrees (escapement 900, the
// rest of the font kept), so the sheet is read with the page turned a
// quarter turn clockwise. The parts, in drawing order:
//
//   DrawSheetElement      the page frame (100, 100)-(2200, 3200); the element
//                         as a bar (400, 1300)-(600, 2500) in pen width 3,
//                         node 1 at the y 2500 end; its length mark to the
//                         right with the text of lbL; the section sketch of
//                         the form's section kind (DrawSectionSketch); the
//                         node numbers at (340, 2500) and (340, 1370) and the
//                         element number at (540, 1900) in ".VnArialH" 10
//   DrawSheetCoordinates  "Tọa độ nút:" and the node numbers in ".VnArialH"
//                         9, "X", "Y", the four coordinates and the units
//                         line "Đơn vị tính: " + units in ".VnArial" 8
//   DrawSheetTitleBlock   the title strip's lines at x 2000 and y 850, the
//                         title at (x, 3000) in ".VnArialH" 14, then centred
//                         and bottom-aligned "Z U L", the version and the
//                         program's name
//
// The section sketches (DrawSectionSketch), by kind: the outline of the
// shape between x 400 and 600 around y 825 to 1050, with the dimension marks
// of frame_painter.h carrying the panel's label texts (kinds 1-5); the outline
// of the rolled profile drawn with arcs of radius 50 and lines, and the
// profile's name at (650, c + w/2), centred on y c by its printed width w
// (kinds 6-12); the word "TDBK" at x 500 and the text of lbTD ("A= ... - I=
// ...") at x 650, both centred on y 975 by the width of the lbTD text (kind
// 13). Another kind draws nothing.
//
// Until the title block the texts keep the alignment the canvas had (left
// and top on a new job); the force and envelope pages set left-and-bottom just
// before "Tọa độ nút:". The brush stays solid white throughout.
#include <functional>
#include <string>

#include "platform/canvas.h"
#include "platform/print_port.h"
#include "post/detail/detail_model.h"

namespace zulpost {

inline constexpr const char *kSheetTitle = "Chi tiết nội lực cấu kiện ";
inline constexpr const char *kSheetCoordinatesText = "Tọa độ nút:";
inline constexpr const char *kSheetUnitsText = "Đơn vị tính: ";
inline constexpr const char *kSheetProgramMark = "Z U L";
inline constexpr const char *kSheetVersionText = "Phiên bản 6.11";
inline constexpr const char *kSheetProgramName = "ZUL-Phân tích thiết kế khung phẳng";
// The title's x on the page of the section detail and of the force details.
constexpr int kSectionSheetTitleX = 2050;
constexpr int kForceSheetTitleX = 2130;

// The page as the section detail prints it, or as the force and envelope
// details print it (bottom-aligned from the coordinates on, the title at
// x 2130).
enum class SheetPage { Section, Force };

// Sets a printer font turned 90 degrees (name and size; the rest kept).
void SheetFont(zul::Canvas &canvas, const char *name, int size);

// The font of the printed station tables: "VnMono" 8, regular, turned 90
// degrees, right- and bottom-aligned.
void StationTableFont(zul::Canvas &canvas);

void DrawSheetElement(zul::Canvas &canvas, const DetailFormModel &form);
void DrawSectionSketch(zul::Canvas &canvas, const DetailFormModel &form);
void DrawSheetCoordinates(zul::Canvas &canvas, const DetailFormModel &form);
void DrawSheetTitleBlock(zul::Canvas &canvas, const std::string &title, int titleX);

// The page of the form (everything above in order). `afterUnits` draws
// between the units line and the title strip.
void DrawElementSheet(zul::Canvas &canvas, const DetailFormModel &form, SheetPage page,
                      const std::function<void(zul::Canvas &)> &afterUnits = {});

// One portrait page through the print port (a job offering base name +
// ".pdf"), the brush solid white before `draw`. A failed job is reported by
// the port; the result says how the job ended.
zul::PrintStatus PrintSheet(const std::string &baseName,
                            const std::function<void(zul::Canvas &)> &draw);

// The section detail's page: DrawElementSheet of the form as the section
// detail prints it, titled with the element's number, as one job.
zul::PrintStatus ElementDetailSheet(const DetailFormModel &form);

} // namespace zulpost
