#pragma once
// The design detail of one element: a click in detail mode on the
// design-check view opens TfrmQueryKT with the element's sketch, section
// panel, length and units, and two rows of design values under a heading,
// from the design-check table:
//
//   kind  title (caption-text control)        heading (lbGT)
//   0     "Chi tiết thiết kế phần tử: " n      "Diện tích thép cột"
//   1     "Chi tiết thiết kế phần tử: " n      "Diện tích thép dầm"
//   2     "Chi tiết kiểm tra phần tử: " n      "Giá trị ứng suất nhỏ nhất, lớn nhất và kiểm tra"
//
//   kind  GT1 (upper left)  GT2 (lower left)  GT3 (upper centre)  GT4 (lower centre)  GT5 (upper right)  GT6 (lower right)
//   0     ColumnArea[1]     ColumnArea[3]     ""                  ""                  ColumnArea[2]      ColumnArea[4]
//   1     BeamArea[1]       ""                ""                  BeamArea[2]         BeamArea[3]        ""
//   2     CheckValue1       CheckValue2       "Đạt" / "Không đạt" ""                  CheckValue3        CheckValue4
//
// (n the element's number; areas as "%8.3f", stresses in the shown general
// form; "Đạt" when CheckPass1 + CheckPass2 >= 2). A slot that no line of the
// last reading reached leaves the title "frmQuery" and the values empty.
//
// The form's "&In" prints DesignDetailSheet and closes when the page was
// printed; "&Thoát" and Enter close it. The sheet is the element sheet's
// frame, bar, length mark, section sketch and numbers, the title strip with
// the form's title at x 2050, a black bar (1200, 1300)-(1205, 2500) between
// the rows, and in ".VnArial" 8 turned 90 degrees: the heading left-aligned
// at (960, 2500), the upper row on the line x 1160 and the lower row on
// x 1260, the three columns left-aligned at y 2500, centred on 1900 and
// right-aligned at 1300 (on their baselines). Empty labels print nothing.
#include <string>

#include "platform/print_port.h"
#include "post/detail/detail_form.h"
#include "post/detail/detail_model.h"
#include "post/result_model.h"

namespace zulpost {

inline constexpr const char *kDesignFormTitle = "frmQuery";
inline constexpr const char *kDesignTitlePrefix = "Chi tiết thiết kế phần tử: ";
inline constexpr const char *kCheckTitlePrefix = "Chi tiết kiểm tra phần tử: ";
inline constexpr const char *kColumnSteelHeading = "Diện tích thép cột";
inline constexpr const char *kBeamSteelHeading = "Diện tích thép dầm";
inline constexpr const char *kCheckHeading = "Giá trị ứng suất nhỏ nhất, lớn nhất và kiểm tra";
inline constexpr const char *kCheckPassedText = "Đạt";
inline constexpr const char *kCheckFailedText = "Không đạt";

// Fills the form model of element `index` (1..ElementCount) as above.
void FillDesignDetail(DetailFormModel &form, const ResultModel &model, int index);

// The click's detail: TfrmQueryKT of element `index` shown modally and freed;
// another index opens nothing.
void ShowDesignDetail(const ResultModel &model, int index);

// The page of the form's model as one portrait print job.
zul::PrintStatus DesignDetailSheet(const DetailFormModel &form);
// Its drawing on a printer canvas.
void DrawDesignDetailSheet(zul::Canvas &canvas, const DetailFormModel &form);

} // namespace zulpost

// The design detail form: the element sketch, the section panels, the
// heading and the two rows of values with the bar Shape1 between them.
class TfrmQueryKT : public zulpost::DetailForm {
  Q_OBJECT
public:
  explicit TfrmQueryKT(QWidget *parent = nullptr);
  // "&In": prints DesignDetailSheet, then closes with 1 when it was printed.
  void BitBtn2Click() override;
};
