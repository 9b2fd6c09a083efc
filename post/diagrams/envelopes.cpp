/*
 * Draws the envelope view. For each element, the curves of Envelope1 and Envelope2 are offset from
 * the axis by the scaled ordinates of one component. EnvelopeSegment clips each curve to its own
 * side, and ordinates close it. ComputeEnvelopeScales fills EnvelopeScale from the load case 1
 * station file ahead of drawing. DrawEnvelopeDiagram places each element, takes its normal and
 * SlotOrderFlags entry from EnvelopeBranchOf and draws it through DrawElementEnvelope. Afterwards
 * MaxEnvelopeValue refreshes EnvelopeMaxElement for the status line, and PrintEnvelopeSummary does
 * the same before printing.
 */
#include "post/diagrams/envelopes.h"

#include <algorithm>
#include <cmath>

#include "platform/shown_numbers.h"
#include "post/drawn_extents.h"

namespace zulpost {

using zul::Canvas;

EnvelopeLargest LargestEnvelopeOrdinate(const ResultModel &m, int component) {
  EnvelopeLargest largest;
  // A component outside 0..2 returns magnitude 0 with element 0, the result meaning none.
  if (component < 0 || component > 2) return largest;
  const int count = std::min(m.ElementCount, m.ElementTable.size());
  for (int i = 1; i <= count; ++i) {
    const KieuThanh &e = m.ElementTable[i];
    for (const StationValues *line : {&e.Envelope1, &e.Envelope2})
      for (int j = 0; j < kStationCount; ++j) {
        // Station j's three values sit at 3j, 3j + 1 and 3j + 2, so this picks one component.
        const double v = std::fabs((*line)[static_cast<size_t>(3 * j + component)]);
        // The strict > keeps the first of equal magnitudes, and an envelope of zeros leaves
        // Element at 0.
        if (v > largest.Magnitude) largest = {v, i};
      }
  }
  return largest;
}

double MaxEnvelopeValue(ResultModel &m, int component) {
  const EnvelopeLargest largest = LargestEnvelopeOrdinate(m, component);
  // A component out of range leaves EnvelopeMaxElement untouched, and the magnitude returned is
  // then 0.
  if (component >= 0 && component <= 2)
    m.EnvelopeMaxElement[static_cast<size_t>(component)] =
        largest.Element > 0 ? m.ElementTable[largest.Element].Number : 0;
  return largest.Magnitude;
}

StationFileRead ComputeEnvelopeScales(ResultModel &m, const std::string &fileName,
                                      std::string &message) {
  std::vector<double> values;
  const StationFileRead outcome = LoadStationForces(fileName, m.ElementCount, values, message);
  // On Missing the scales keep whatever values they held before.
  if (outcome == StationFileRead::Missing) return outcome;
  for (int c = 0; c < 3; ++c) {
    double largest = std::fabs(LargestStationValue(values, m.ElementCount, c));
    // A case 1 without this force: the envelope's own largest value sets the scale.
    if (largest == 0) largest = LargestEnvelopeOrdinate(m, c).Magnitude;
    // Example: a largest value of -250 from the file, ReferenceLength 10 and the M constant 0.3
    // give 0.3 x 10 / 250 = 0.012.
    m.EnvelopeScale[static_cast<size_t>(c)] =
        largest != 0 ? kEnvelopeScaleConstants[static_cast<size_t>(c)] * m.ReferenceLength / largest
                     : 0;
  }
  return outcome;
}

std::optional<DeviceSegment> EnvelopeSegment(double aA, double aB, DevicePoint oA, DevicePoint oB) {
  // Example: aA = 0 and aB = 2 draw oA to oB, so a curve that is zero at a station still reaches
  // it.
  if (aA >= 0 && aB >= 0 && (aA > 0 || aB > 0)) return DeviceSegment{oA, oB};
  if ((aA > 0 && aB < 0) || (aA < 0 && aB > 0)) {
    // The signs differ, so aA - aB is never 0. Example: aA = 2 and aB = -1 give t = 2 / 3, and the
    // piece runs from oA to X, two thirds of the way towards oB.
    const double t = aA / (aA - aB);
    const DevicePoint x{oA.x + t * (oB.x - oA.x), oA.y + t * (oB.y - oA.y)};
    return DeviceSegment{aA > 0 ? oA : oB, x};
  }
  // Nothing is drawn when both values are 0, both are negative, or one is 0 and the other
  // negative.
  return std::nullopt;
}

EnvelopeBranch EnvelopeBranchOf(int orientationCase, int component) {
  constexpr EnvelopeBranch plus0{true, 0};
  constexpr EnvelopeBranch minus1{false, 1};
  constexpr EnvelopeBranch plus1{true, 1};
  // [case][component N, Q, M]
  static constexpr EnvelopeBranch table[9][3] = {
      {plus0, plus0, plus0},   // no case: never drawn
      {plus0, minus1, plus0},  // 1 up-left
      {plus0, minus1, plus0},  // 2 down-left
      {plus0, plus0, plus0},   // 3 up-right
      {plus0, plus0, plus0},   // 4 down-right
      {minus1, minus1, plus1}, // 5 straight up
      {plus0, plus0, plus0},   // 6 straight down
      {minus1, minus1, plus1}, // 7 straight left
      {plus0, plus0, plus0},   // 8 straight right
  };
  // Clamping sends a case below 0 to row 0 and one above 8 to row 8; a component out of range
  // becomes N or M.
  return table[std::clamp(orientationCase, 0, 8)][std::clamp(component, 0, 2)];
}

void DrawElementEnvelope(Canvas &c, ResultModel &m, int index, const DeviceElement &e,
                         int component, double s, zul::Colour colour, int width) {
  const EnvelopeBranch branch = EnvelopeBranchOf(e.Case, component);
  // The flag is written before any drawing, so it follows the element's current case even when
  // none of its curve is drawn.
  m.SlotOrderFlags[index] = branch.Flag;
  const StationPoints along = LayOutStations(e.P1, e.P2);
  const DevicePoint n = branch.NormalPlus ? e.NormalPlus() : e.NormalMinus();
  // Every line of an envelope follows the scale.
  auto line = [&](DevicePoint a, DevicePoint b) {
    MarkReach(c, a.x, a.y);
    MarkReach(c, b.x, b.y);
    DrawLine(c, colour, width, a.x, a.y, b.x, b.y);
  };

  const KieuThanh &el = m.ElementTable[index];
  for (int k = 1; k <= 2; ++k) {
    const StationOrdinates u = OrdinatesOf((k == 1 ? el.Envelope1 : el.Envelope2).data(), component);
    const StationPoints o = OffsetPoints(along, u, s, n);
    StationOrdinates a;
    for (int j = 0; j < kStationPointCount; ++j) a[j] = k == 1 ? s * u[j] : -s * u[j];
    for (int p = 0; p < 8; ++p)
      if (const std::optional<DeviceSegment> piece = EnvelopeSegment(a[p], a[p + 1], o[p], o[p + 1]))
        line(piece->From, piece->To);
    // Ordinates are drawn only at stations strictly on the line's own side; a zero ordinate draws
    // nothing.
    for (int p = 0; p < kStationPointCount; ++p)
      if (a[p] > 0) line(along[p], o[p]);
  }
}

void DrawEnvelopeDiagram(Canvas &c, ViewContext &ctx, int component, double scale,
                         const PrintMapping &paper) {
  ResultModel &m = ctx.Model;
  const ViewerSettings &settings = ctx.Settings;
  if (component < 0 || component > 2) return;
  std::optional<std::string> factorNote;
  const double factor = FactorOrOne(settings.EnvelopeFactor, "BDB", factorNote);
  const DeviceMapping map = DeviceMapping::For(c, m.DrawScale, paper);
  zul::Colour colour = static_cast<zul::Colour>(settings.EnvelopeColour);
  // On paper the pen is black and uses the settings' width; on the screen the width is 1. Either
  // width is stored in the model.
  if (map.Paper) {
    colour = zul::colours::Black;
    m.DiagramLineWidth = settings.DiagramLineWidth;
  } else {
    m.DiagramLineWidth = 1;
  }
  // Example: scale 2, a mapping factor of 100 and factor 1 give s = 2 x 100 / 50 x 1 = 4.
  const double s = scale * map.Factor() / 50 * factor;
  const int count = std::min({m.ElementCount, m.ElementTable.size(), m.SlotOrderFlags.size()});
  // A non-finite s skips every element, but the status below is still written.
  for (int i = 1; std::isfinite(s) && i <= count; ++i) {
    const KieuThanh &el = m.ElementTable[i];
    const std::optional<DeviceElement> e =
        PlaceElement(map.x(el.X1), map.y(el.Y1), map.x(el.X2), map.y(el.Y2));
    if (e) DrawElementEnvelope(c, m, i, *e, component, s, colour, m.DiagramLineWidth);
  }
  // This runs after drawing. It sets EnvelopeMaxElement, which the status text reads next.
  const double largest = MaxEnvelopeValue(m, component);
  std::string status = zul::shownNumbers().format(
      kEnvelopeStatusFormats[static_cast<size_t>(component)],
      {largest, m.EnvelopeMaxElement[static_cast<size_t>(component)]});
  if (factorNote) status += " - " + *factorNote;
  ctx.Status = status;
}

void PrintEnvelopeSummary(Canvas &c, ResultModel &m, int component, double pageWidth) {
  if (component < 0 || component > 2) return;
  // Called first so EnvelopeMaxElement matches the magnitude printed.
  const double largest = MaxEnvelopeValue(m, component);
  PrintSummaryLine(c,
                   zul::shownNumbers().format(kEnvelopeSummaryFormats[static_cast<size_t>(component)],
                                              {largest, m.EnvelopeMaxElement[static_cast<size_t>(component)]}),
                   pageWidth);
}

} // namespace zulpost
