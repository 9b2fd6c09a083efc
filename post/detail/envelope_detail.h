#pragma once
// The envelope detail of one element: its two envelope curves of one force
// component drawn along a fixed axis, and the table of the smallest and
// largest N, Q and M at its nine stations.
//
// Values: Envelope1 (largest) and Envelope2 (smallest) of the element, the
// value of component c at station m at 3m + c. Station 0 is stored with the
// opposite sign (and there line 1 holds the smallest stored values), so the
// curves use u(0) = -v(0), u(m) = v(m): curve 1 is the curve of the largest
// values throughout. The tables show the stored values, station 0 included.
//
// Geometry (y down):
//   form (the Image of TfrmQuerybao)  node 1 (0, 75), node 2 (315, 75),
//        station m at (39.375 m, 75), positive side above the axis,
//        k = BDBao x EnvelopeScale x DrawScale / 60
//   page (the element sheet)  node 1 (1000, 2500), node 2 (1000, 1300),
//        station m at (1000, 2500 - 150 m), positive side left of the axis,
//        k = BDBao x EnvelopeScale x DrawScale / 10
// with "BDBao" of "Heso" (1 when it is no number; the caller says so) and
// the main view's scale, so the detail grows with the zoom. The offset of a
// value is d(m) = k u(m), its offset point O(m) the station moved by d(m) to
// the positive side.
//
// A curve (curve 1 with its side values a = d, curve 2 with a = -d, so that
// curve 1 shows on the positive side and curve 2 on the negative side):
//   1. when a(0) > 0, the closing line from node 1 to O(0);
//   2. for m = 0..7 the part between stations m and m + 1 (EnvelopeSegment of
//      the whole-frame envelope: the segment when both a >= 0 and one > 0, a
//      cut at the axis where the signs differ, t = a(m) / (a(m) - a(m + 1)));
//   3. when a(8) > 0, the closing line from O(8) to node 2;
//   4. the ordinate from O(m) to station m for m = 1..7 where a(m) > 0.
// On the form curve 1 is blue ($FF0000) and curve 2 dark green ($008000) of
// width 1; on paper both black of the settings' width "Netbieudo", after the
// axis line.
//
// Labels of the form, by component (LD N, LC Q, MM M), station (m followed by
// 8) and column (N smallest, L largest): LD08N ... MM88L, 54 in all, the
// stored values in the general form of 15 digits. The printed table, in
// "VnMono" 8 turned 90 degrees and right- and bottom-aligned, has two head
// lines at x 1400 and 1450 and one row per station at x 1500 + 50 m: M
// largest and smallest at y 160 and 370, Q at 640 and 850, N at 1130 and
// 1340, and the station's name at 1580; values with thousands separators, 3
// decimals and 11 significant digits.
#include <string>

#include "platform/canvas.h"
#include "post/detail/detail_model.h"
#include "post/result_model.h"

namespace zulpost {

inline constexpr zul::Colour kEnvelopeCurve1Colour = 0xFF0000;
inline constexpr zul::Colour kEnvelopeCurve2Colour = 0x008000;
inline constexpr const char *kEnvelopeTableHead1 =
    "          Giá trị lực dọc         Giá trị lực cắt         Giá trị mô men   ";
inline constexpr const char *kEnvelopeTableHead2 =
    "Vị trí   Nhỏ nhất   Lớn nhất     Nhỏ nhất   Lớn nhất     Nhỏ nhất   Lớn nhất";

// The name of a value label: "LD", "LC" or "MM", the station, "8", then "N"
// for the smallest or "L" for the largest value.
std::string EnvelopeLabelName(int component, int station, bool largest);

// The two curves of `component` of element `index` on the form's canvas,
// with the ordinate factor `factor` (BDBao x EnvelopeScale x DrawScale / 60),
// and the 54 value labels into `form`.
void DrawEnvelopeDetail(zul::Canvas &canvas, const ResultModel &model, int index, int component,
                        double factor, DetailFormModel &form);

// On the printer's canvas: the axis and the two curves of `component` with
// the ordinate factor `factor` (BDBao x EnvelopeScale x DrawScale / 10) in
// pen width `lineWidth`, then the table of the three components.
void PrintEnvelopeDetail(zul::Canvas &canvas, const ResultModel &model, int index, int component,
                         double factor, int lineWidth);

} // namespace zulpost
