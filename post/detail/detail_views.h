#pragma once
// The detail of one element, opened by a click in detail mode, and the
// dispatch of that click by the view shown.
//
// DetailClick (the main view's ShowDetail), by the view mode:
//   1     ShowElementDetail of the element hit
//   3-5   the station-force file of the case chosen in cbLD, cbLC or cbMM is
//         read whole into the station buffer (27 values per element) and the
//         value of largest magnitude of the component (0 N, 1 Q, 2 M) over
//         every element and station is found (a later value replaces it only
//         when strictly larger); on a hit the form model of the component gets
//         that magnitude in lbNMAX, lbQMAX or lbMMAX (thousands separators, 3
//         decimals, 11 significant digits) and ShowAxialForceDetail,
//         ShowShearForceDetail or ShowMomentDetail runs. A missing file gives
//         kNoStationFileText with "Tiếp tục" and no form; a file that cannot
//         be read gives its error and no form; both before the hit test, so a
//         click beside every element still reads the file.
//   6     ShowEnvelopeDetail with the component chosen in cbBDB and its
//         envelope scale; nothing when no component is chosen
//   2, 7, 8  no detail (view 9's design detail belongs to the design views)
// Elements are hit as the main view hits them: the first by index.
//
// The detail functions check the element index (1 to the element count;
// another index opens nothing) and each lives from the form's creation to its
// end: the form model filled, its Qt form bound to it and shown modally,
// printed when asked, and freed on every path.
//
// ShowElementDetail: TfrmQuery with the section panel, the element's fields,
// and the caption-text control (the window title) "Chi tiết phần tử: " +
// number; its "&In" prints the section sheet while the form is open.
//
// The force and envelope details (one family): the section panel; the form's
// own caption "Chi tiết phần tử: " + number while the caption-text control
// keeps "Chi tiết nội lực cấu kiện"; the drawing area cleared to white (a
// white rectangle (0, 0)-(320, 130)) with the element's axis, a red line of
// width 3 from (0, 75) to (320, 75); the screen drawing of the member; the
// element's fields; the form shown. When it closes with "&In" (6) one
// portrait page is printed: the element sheet as the force pages print it,
// with, between the units line and the title strip (".VnArial" 8 turned,
// bottom-aligned), the largest-value line, the caption of the values and the
// axial page's end labels:
//                 largest-value line                 caption of the values          end labels
//   N (3)  "Giá trị lực dọc lớn nhất: " (1550, 1000)  "Giá trị lực dọc:" (1000, 1000)  "  N" n1 " = " (1050, 950), "  N" n2 " = " (1100, 950)
//   Q (4)  "Giá trị lực cắt lớn nhất: " (1550, 1000)  "Giá trị lực cắt tại:" (1000, 1000)
//   M (5)  "Giá trị Mô men lớn nhất: " (1600, 1000)   "Giá trị Mô men tại:" (1050, 1000)
//   bao    none
// followed by the largest-value label's text; after the title block the
// printer drawing of the member. A page that fails is reported by the
// print port.
//
// The envelope detail's ordinate factor is BDBao x envelope scale x the main
// view's scale / 60 on the form and / 10 on paper; a "BDBao" that is no
// number counts as 1 and is said once (FactorNotANumberText).
#include <string>
#include <vector>

#include "post/detail/detail_model.h"
#include "post/result_model.h"
#include "post/result_view.h"
#include "post/settings.h"

namespace zulpost {

inline constexpr const char *kElementCaptionPrefix = "Chi tiết phần tử: ";
inline constexpr const char *kForceFormTitle = "Chi tiết nội lực cấu kiện";
inline constexpr const char *kSectionFormCaption = "frmQuery";

// The largest-value label of a component: lbNMAX, lbQMAX, lbMMAX.
const char *LargestValueLabel(int component);
// Its text: the magnitude with thousands separators, 3 decimals, 11 digits.
std::string LargestValueText(double value);

// DetailClick(view, x, y) is declared with the view (post/result_view.h).

void ShowElementDetail(const ResultModel &model, int index);

// `form` is the model of the form the caller made, with its largest-value
// label written; `values` the station values of the case (27 per element).
void ShowAxialForceDetail(const ResultModel &model, int index, const std::vector<double> &values,
                          int component, DetailFormModel &form);
void ShowShearForceDetail(const ResultModel &model, int index, const std::vector<double> &values,
                          int component, DetailFormModel &form);
void ShowMomentDetail(const ResultModel &model, int index, const std::vector<double> &values,
                      int component, DetailFormModel &form);

void ShowEnvelopeDetail(const ResultModel &model, const ViewerSettings &settings, int index,
                        int component, double envelopeScale);

} // namespace zulpost
