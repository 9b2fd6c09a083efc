#pragma once
// The envelope of the load combinations (view 6): for every element the
// curve of the largest values (Envelope1) where it lies on its side of the
// axis and the curve of the smallest values (Envelope2) where it lies on the
// other, each closed against the axis by ordinates and cut where it crosses.
//
// Scales (ComputeEnvelopeScales, at the envelope command): per component the
// value of largest magnitude in the station-force file of load case 1 gives
//     EnvelopeScale[c] = k ReferenceLength / |value|,  k = 0.3 N, 0.15 Q, 0.3 M
// When case 1 holds only zeros for a component, the envelope's own largest
// magnitude of that component stands in for it, so that an envelope is still
// drawn; only an envelope of zeros gives the scale 0.
//
// Drawing (DrawEnvelopeDiagram): the drawing scale is
//     s = Scale x (the device's units per world unit) / 50 x factor
// with the settings' factor "BDB"; on the screen in the colour "MauBDBAO"
// and width 1, on paper black in the width "Netbieudo". Each element goes to
// DrawElementEnvelope by its orientation case; one whose ends meet on the
// device is skipped and keeps its SlotOrderFlags entry. Last the status names
// the largest envelope ordinate and the number of its element.
//
// One element (DrawElementEnvelope): with U(0) = -V(0), U(m) = V(m) the
// ordinates of a line and n the normal of the case table, the offset points
// are O(m) = S(m) + s U(m) n, and a line's side values a(m) = s U1(m) for
// line 1 and -s U2(m) for line 2. Between neighbouring stations A and B:
//   - both a >= 0 and one of them > 0: the segment O(A) O(B) (so an
//     envelope that is 0 at a pinned end still reaches the end);
//   - one a > 0 and the other < 0: from the offset point of the positive end
//     to where the segment O(A) O(B) meets the axis,
//     X = O(A) + t (O(B) - O(A)), t = a(A) / (a(A) - a(B));
//   - otherwise nothing.
// And the ordinate from S(m) to O(m) at every station where a > 0.
//
//   case      N         Q         M        SlotOrderFlags N / Q / M
//   1, 2      n+        n-        n+       0 / 1 / 0
//   3, 4, 6, 8  n+ for every component     0 / 0 / 0
//   5, 7      n-        n-        n+       1 / 1 / 1
// Every station stands at its own place along the element (forward).
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/canvas.h"
#include "post/diagrams/diagram_geometry.h"
#include "post/diagrams/force_diagrams.h"
#include "post/result_model.h"
#include "post/settings.h"
#include "post/view_drawing.h"

namespace zulpost {

inline constexpr std::array<const char *, 3> kEnvelopeStatusFormats = {
    "Giá trị biểu đồ bao lực dọc lớn nhất =%20.3f - tại phần tử %d",
    "Giá trị biểu đồ bao lực cắt lớn nhất =%20.3f - tại phần tử %d",
    "Giá trị biểu đồ bao mômen lớn nhất =%20.3f - tại phần tử %d",
};
inline constexpr std::array<const char *, 3> kEnvelopeSummaryFormats = {
    "Giá trị biểu đồ bao lực dọc lớn nhất: %20.3f - tại phần tử %d",
    "Giá trị biểu đồ bao lực cắt lớn nhất: %20.3f - tại phần tử %d",
    "Giá trị biểu đồ bao mômen lớn nhất: %20.3f - tại phần tử %d",
};
inline constexpr std::array<double, 3> kEnvelopeScaleConstants = {0.3, 0.15, 0.3};

// The largest magnitude of `component` over both envelope lines of every
// element (elements in index order, Envelope1 before Envelope2, stations in
// order; the first among equals) and the index of its element (0: none).
struct EnvelopeLargest {
  double Magnitude = 0;
  int Element = 0;
};
EnvelopeLargest LargestEnvelopeOrdinate(const ResultModel &model, int component);

// The largest magnitude; EnvelopeMaxElement[component] becomes the number of
// its element, 0 when every value is 0 (every search starts afresh).
double MaxEnvelopeValue(ResultModel &model, int component);

// The three scales from the station-force file `fileName` of load case 1.
// Missing: the scales stay and `message` names the file. Failed: the file
// cannot be read to its end; the scales come from what it kept and
// `message` says why.
StationFileRead ComputeEnvelopeScales(ResultModel &model, const std::string &fileName,
                                      std::string &message);

// The part of one envelope curve between two neighbouring stations A and B,
// with side values aA, aB (positive on the curve's own side) and offset
// points oA, oB: the segment oA oB when both are >= 0 and one of them > 0;
// when one is > 0 and the other < 0, the line from the offset point of the
// positive end to where oA oB meets the axis, X = oA + t (oB - oA) with
// t = aA / (aA - aB); otherwise nothing. The element's envelope and the
// one-element envelope detail draw their curves with it.
struct DeviceSegment {
  DevicePoint From, To;
};
std::optional<DeviceSegment> EnvelopeSegment(double aA, double aB, DevicePoint oA, DevicePoint oB);

// On which side the ordinates of one case and component stand, and the
// SlotOrderFlags entry the element gets.
struct EnvelopeBranch {
  bool NormalPlus = true;
  uint8_t Flag = 0;
};
EnvelopeBranch EnvelopeBranchOf(int orientationCase, int component);

// The two curves of element `index` placed at `element`, drawing scale `s`.
void DrawElementEnvelope(zul::Canvas &canvas, ResultModel &model, int index,
                         const DeviceElement &element, int component, double s,
                         zul::Colour colour, int width);

// The envelope of `component` over the whole frame with the envelope scale
// `scale`; on the printer's canvas in the print mapping `paper`. A component
// outside 0..2 draws nothing.
void DrawEnvelopeDiagram(zul::Canvas &canvas, ViewContext &context, int component, double scale,
                         const PrintMapping &paper = {});

// The summary line of a printed envelope (MaxEnvelopeValue first).
void PrintEnvelopeSummary(zul::Canvas &canvas, ResultModel &model, int component,
                          double pageWidth);

} // namespace zulpost
