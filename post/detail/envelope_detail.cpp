#include "post/detail/envelope_detail.h"

#include <algorithm>

#include "platform/shown_numbers.h"
#include "post/detail/element_sheet.h"
#include "post/diagrams/diagram_geometry.h"
#include "post/diagrams/envelopes.h"
#include "post/frame_painter.h"

namespace zulpost {

using zul::Canvas;

namespace {

// How far the curves may reach from the axis: on the form up to the top
// (y 0) and the bottom (y 130) of the cleared area; on paper as far as the
// printed force diagrams reach (250), clear of the element's length mark on
// the left and of the coordinates on the right.
constexpr double kFormRoomAbove = 75, kFormRoomBelow = 55, kPageRoom = 250;

const char *const kStationNames[kStationCount] = {"  0 L:", "1/8 L:", "2/8 L:", "3/8 L:", "4/8 L:",
                                                  "5/8 L:", "6/8 L:", "7/8 L:", "  1 L:"};

const KieuThanh *elementOf(const ResultModel &m, int index) {
  return IsElementIndex(m, index) ? &m.ElementTable[index] : nullptr;
}

// Curve `line` (1 or 2) of the element along the axis node1-node2, the
// positive side along `positive`.
void drawCurve(Canvas &c, const StationValues &values, int component, double k, bool curve1,
               DevicePoint node1, DevicePoint node2, DevicePoint positive, zul::Colour colour,
               int width) {
  const StationPoints s = LayOutStations(node1, node2);
  const StationOrdinates u = OrdinatesOf(values.data(), component);
  const StationPoints o = OffsetPoints(s, u, k, positive);
  StationOrdinates a;
  for (int m = 0; m < kStationCount; ++m) a[m] = curve1 ? k * u[m] : -k * u[m];
  auto line = [&](DevicePoint p, DevicePoint q) { DrawLine(c, colour, width, p.x, p.y, q.x, q.y); };
  if (a[0] > 0) line(node1, o[0]);
  for (int m = 0; m < 8; ++m)
    if (const std::optional<DeviceSegment> piece = EnvelopeSegment(a[m], a[m + 1], o[m], o[m + 1]))
      line(piece->From, piece->To);
  if (a[8] > 0) line(o[8], node2);
  for (int m = 1; m < 8; ++m)
    if (a[m] > 0) line(o[m], s[m]);
}

// The factor k, or a smaller one of the same sign when the curves would
// leave their area: curve 1 reaches k u1 on the positive side, curve 2 -k u2
// on the negative side; the farther one is brought to the edge of its room.
double keptInside(double k, const StationValues &line1, const StationValues &line2, int component,
                  double positiveRoom, double negativeRoom) {
  const StationOrdinates u1 = OrdinatesOf(line1.data(), component);
  const StationOrdinates u2 = OrdinatesOf(line2.data(), component);
  double ratio = 1;
  for (int m = 0; m < kStationCount; ++m) {
    const double positive = k * u1[m], negative = -k * u2[m];
    if (positive > positiveRoom) ratio = std::min(ratio, positiveRoom / positive);
    if (negative > negativeRoom) ratio = std::min(ratio, negativeRoom / negative);
  }
  return k * ratio;
}

} // namespace

std::string EnvelopeLabelName(int component, int station, bool largest) {
  static const char *const prefixes[3] = {"LD", "LC", "MM"};
  return std::string(prefixes[std::clamp(component, 0, 2)]) + std::to_string(station) + "8" +
         (largest ? "L" : "N");
}

void DrawEnvelopeDetail(Canvas &c, const ResultModel &m, int index, int component, double k,
                        DetailFormModel &form) {
  const KieuThanh *e = elementOf(m, index);
  const StationValues none{};
  const StationValues &line1 = e ? e->Envelope1 : none;
  const StationValues &line2 = e ? e->Envelope2 : none;
  if (component >= 0 && component <= 2) {
    constexpr DevicePoint node1{0, 75}, node2{315, 75}, up{0, -1};
    k = keptInside(k, line1, line2, component, kFormRoomAbove, kFormRoomBelow);
    drawCurve(c, line1, component, k, true, node1, node2, up, kEnvelopeCurve1Colour, 1);
    drawCurve(c, line2, component, k, false, node1, node2, up, kEnvelopeCurve2Colour, 1);
  }
  const zul::ShownNumbers &shown = zul::shownNumbers();
  for (int station = 0; station < kStationCount; ++station)
    for (int comp = 0; comp < 3; ++comp) {
      const size_t at = static_cast<size_t>(3 * station + comp);
      form.setLabel(EnvelopeLabelName(comp, station, false), shown.general(line2[at]));
      form.setLabel(EnvelopeLabelName(comp, station, true), shown.general(line1[at]));
    }
}

void PrintEnvelopeDetail(Canvas &c, const ResultModel &m, int index, int component, double k,
                         int lineWidth) {
  const KieuThanh *e = elementOf(m, index);
  const StationValues none{};
  const StationValues &line1 = e ? e->Envelope1 : none;
  const StationValues &line2 = e ? e->Envelope2 : none;
  if (component >= 0 && component <= 2) {
    constexpr DevicePoint node1{1000, 2500}, node2{1000, 1300}, left{-1, 0};
    k = keptInside(k, line1, line2, component, kPageRoom, kPageRoom);
    DrawLine(c, zul::colours::Black, lineWidth, node1.x, node1.y, node2.x, node2.y);
    drawCurve(c, line1, component, k, true, node1, node2, left, zul::colours::Black, lineWidth);
    drawCurve(c, line2, component, k, false, node1, node2, left, zul::colours::Black, lineWidth);
  }
  StationTableFont(c);
  c.textOut(1400, 160, kEnvelopeTableHead1);
  c.textOut(1450, 160, kEnvelopeTableHead2);
  const zul::ShownNumbers &shown = zul::shownNumbers();
  auto value = [&](double v) { return shown.number(v, 11, 3); };
  for (int station = 0; station < kStationCount; ++station) {
    const int x = 1500 + 50 * station;
    const size_t n = static_cast<size_t>(3 * station), q = n + 1, mo = n + 2;
    c.textOut(x, 160, value(line1[mo]));
    c.textOut(x, 370, value(line2[mo]));
    c.textOut(x, 640, value(line1[q]));
    c.textOut(x, 850, value(line2[q]));
    c.textOut(x, 1130, value(line1[n]));
    c.textOut(x, 1340, value(line2[n]));
    c.textOut(x, 1580, kStationNames[station]);
  }
}

} // namespace zulpost
