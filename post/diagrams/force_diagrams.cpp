/*
 * Draws one load case's force diagrams over the frame and prints their summaries. Each entry goes
 * through DrawCaseDiagram. CaseDiagramOf supplies the component's settings, LoadStationForces
 * reads the station file, and LargestStationValue fixes the scale and the model's Largest field.
 * DrawForceDiagram then places each element, picks its arrangement, offsets the stations, and
 * draws 17 lines plus, when enabled, the DrawDiagramValues labels. PrintDiagramSummary reads back
 * the Largest value stored by the last draw, so a diagram is drawn before its summary is printed.
 */
#include "post/diagrams/force_diagrams.h"

#include <algorithm>
#include <cmath>

#include "platform/files.h"
#include "platform/shown_numbers.h"
#include "post/drawn_extents.h"
#include "post/open_result_set.h"
#include "post/result_files.h"

namespace zulpost {

using zul::Canvas;

const CaseDiagramKind &CaseDiagramOf(int component) {
  static const CaseDiagramKind kinds[3] = {
      {ComponentN, &ViewerSettings::AxialDiagramColour, &ViewerSettings::AxialDiagramFactor,
       "BDLucDoc", 0.02, &ResultModel::MaxAxialForce, kAxialStatusFormat},
      {ComponentQ, &ViewerSettings::ShearDiagramColour, &ViewerSettings::ShearDiagramFactor,
       "BDLucCat", 0.01, &ResultModel::MaxShearForce, kShearStatusFormat},
      {ComponentM, &ViewerSettings::MomentDiagramColour, &ViewerSettings::MomentDiagramFactor,
       "BDMomen", 0.02, &ResultModel::MaxMoment, kMomentStatusFormat},
  };
  // A component below 0 is treated as N, and one above 2 as M.
  return kinds[std::clamp(component, 0, 2)];
}

// --------------------------------------------------------------- file

StationFileRead LoadStationForces(const std::string &fileName, int elementCount,
                                  std::vector<double> &values, std::string &message) {
  // Reading into a local buffer lets a Missing file leave the caller's values untouched. The
  // buffer is moved out in every other outcome, Failed included.
  std::vector<double> read;
  const StationFileRead outcome = ReadResultFile(
      fileName,
      [&](std::string_view bytes) { return ReadStationForceFile(bytes, elementCount, read); },
      message);
  if (outcome == StationFileRead::Missing)
    message = kProjectNotFoundText + zul::pathForDisplay(fileName);
  else
    values = std::move(read);
  return outcome;
}

double LargestStationValue(const std::vector<double> &values, int elementCount, int component) {
  double largest = 0;
  // A negative elementCount counts as 0, and a short buffer ends the scan at its own size, so the
  // loop never reads past values.
  const size_t count =
      std::min(values.size(), static_cast<size_t>(std::max(elementCount, 0)) * kStationValueCount);
  for (size_t i = static_cast<size_t>(component); i < count; i += 3)
    if (std::fabs(values[i]) > std::fabs(largest)) largest = values[i];
  return largest;
}

// --------------------------------------------------------------- drawing

Arrangement DiagramArrangement(int orientationCase, int component) {
  // M is always forward. N and Q are reversed for cases 1, 2, 5 and 7, where node 2 lies to the
  // left of or straight above node 1.
  if (component == ComponentM) return Arrangement::Forward;
  switch (orientationCase) {
  case OrientationUpLeft:
  case OrientationDownLeft:
  case OrientationUp:
  case OrientationLeft: return Arrangement::Reversed;
  default: return Arrangement::Forward;
  }
}

StationPoints DiagramOffsets(const DeviceElement &e, const StationPoints &s,
                             const StationOrdinates &u, double k) {
  return OffsetPoints(s, u, k, e.NormalPlus());
}

// Same as DiagramOffsets with the opposite normal, so every ordinate moves to the other side.
StationPoints DiagramOffsetsReversed(const DeviceElement &e, const StationPoints &s,
                                     const StationOrdinates &u, double k) {
  return OffsetPoints(s, u, k, e.NormalMinus());
}

void DrawForceDiagram(Canvas &c, ResultModel &m, const ViewerSettings &settings,
                      const DeviceMapping &map, const std::vector<double> &values, int component,
                      double scale, zul::Colour colour) {
  // The settings' width is stored in the model on the screen too, though the screen pen below uses
  // width 1.
  m.DiagramLineWidth = settings.DiagramLineWidth;
  const zul::Colour pen = map.Paper ? zul::colours::Black : colour;
  const int width = map.Paper ? m.DiagramLineWidth : 1;
  const double k = scale * map.Factor();
  if (!std::isfinite(k)) return; // a factor too large to draw with
  // The count is also bounded by the values, so element i's block at (i - 1) x kStationValueCount
  // always lies inside the buffer.
  const int count = std::min({m.ElementCount, m.ElementTable.size(), m.SlotOrderFlags.size(),
                              static_cast<int>(values.size() / kStationValueCount)});
  for (int i = 1; i <= count; ++i) {
    const KieuThanh &el = m.ElementTable[i];
    const std::optional<DeviceElement> e =
        PlaceElement(map.x(el.X1), map.y(el.Y1), map.x(el.X2), map.y(el.Y2));
    if (!e) continue;
    const Arrangement arrangement = DiagramArrangement(e->Case, component);
    // The flag is written only for placed elements; a skipped element keeps its previous flag.
    m.SlotOrderFlags[i] = arrangement == Arrangement::Reversed ? 1 : 0;
    const StationPoints s = LayOutStations(e->P1, e->P2);
    // Elements are numbered from 1, so element i's values start i - 1 blocks into the buffer.
    const double *v = values.data() + static_cast<size_t>(i - 1) * kStationValueCount;
    const StationOrdinates u = OrdinatesOf(v, component);
    const StationPoints o = arrangement == Arrangement::Reversed
                                ? DiagramOffsetsReversed(*e, s, u, k)
                                : DiagramOffsets(*e, s, u, k);
    // Every line of a diagram follows the scale.
    auto line = [&](DevicePoint a, DevicePoint b) {
      MarkReach(c, a.x, a.y);
      MarkReach(c, b.x, b.y);
      DrawLine(c, pen, width, a.x, a.y, b.x, b.y);
    };
    // Node 1 to O(0) and O(8) to node 2 close the two ends, so the loop at the end draws ordinates
    // only for stations 1..7.
    line(e->P1, o[0]);
    for (int j = 0; j < 8; ++j) line(o[j], o[j + 1]);
    line(o[8], e->P2);
    for (int j = 1; j < 8; ++j) line(o[j], s[j]);
    // Labels are written after the element's own lines, one element at a time.
    if (m.ShowDiagramValues) DrawDiagramValues(c, *e, component, v);
  }
}

// --------------------------------------------------------------- values

namespace {

bool vertical(int orientation) { return orientation == OrientationUp || orientation == OrientationDown; }
bool horizontal(int orientation) {
  return orientation == OrientationLeft || orientation == OrientationRight;
}

// Node 1 is the left end: the smaller x, or for a vertical element the lower
// node on the page (the greater y).
bool nodeOneIsLeft(const DeviceElement &e) {
  // y grows downwards on the device, so the greater y is the lower node.
  if (vertical(e.Case)) return e.P1.y > e.P2.y;
  return e.P1.x < e.P2.x;
}

} // namespace

int DiagramValueEscapement(const DeviceElement &e) {
  // 900 tenths of a degree turns the text upright on a vertical element; a level one keeps 0.
  if (vertical(e.Case)) return 900;
  if (horizontal(e.Case)) return 0;
  return ElementTextEscapement(e.P1.x, e.P1.y, e.P2.x, e.P2.y);
}

void DrawDiagramValues(Canvas &c, const DeviceElement &e, int component, const double *v) {
  const bool paper = c.isPrinter();
  // ".VnArial" 6 black on paper, 8 white on the screen, turned along the element.
  c.font = zul::Font{".VnArial", paper ? 6 : kViewFontSize, false, false,
                     paper ? zul::colours::Black : zul::colours::White, DiagramValueEscapement(e)};
  // Labels over the diagram's lines: never a filled box behind them.
  c.textBackground = zul::TextBackground::Transparent;

  // Offsets of the anchors on paper: left end, right end, midspan.
  DevicePoint leftOffset, rightOffset, midOffset;
  // On the screen all three offsets stay at (0, 0). On paper a sloped element gets end offsets
  // only, since it has no midspan offset.
  if (paper) {
    if (vertical(e.Case)) {
      leftOffset = {50, -50};
      rightOffset = {50, 50};
      midOffset = {50, 0};
    } else if (horizontal(e.Case)) {
      leftOffset = {10, 50};
      rightOffset = {-10, 50};
      midOffset = {0, 50};
    } else {
      leftOffset = {50, 50};
      rightOffset = {-50, 50};
    }
  }
  const bool oneLeft = nodeOneIsLeft(e);
  auto label = [&](DevicePoint at, DevicePoint offset, zul::HAlign align, const std::string &text) {
    // Bottom alignment puts each label on top of its anchor point.
    c.textAlign = {align, zul::VAlign::Bottom};
    c.textOut(Pixel(at.x + offset.x), Pixel(at.y + offset.y), text);
  };
  auto endLabel = [&](DevicePoint node, bool left, const std::string &text) {
    // The left end's text is left-aligned and the right end's right-aligned, so both run inward
    // from their node along the element.
    label(node, left ? leftOffset : rightOffset, left ? zul::HAlign::Left : zul::HAlign::Right, text);
  };
  const zul::ShownNumbers &shown = zul::shownNumbers();
  // Stations lie three values apart. Station 0 is at index component, negated as its stored sign
  // is opposite; station 8 is at 24 + component and station 4, midspan, at 12 + component.
  const double u0 = -v[component], u8 = v[24 + component];
  auto magnitude = [&](double value) { return shown.format("%8.3f", {std::fabs(value)}); };
  // For N only the two ends are labelled, each suffix chosen by that end's own sign; the return
  // skips the midspan label.
  if (component == ComponentN) {
    // Each end's own sign: below 0 the end is compressed.
    endLabel(e.P1, oneLeft, magnitude(u0) + (u0 < 0 ? "(N)" : "(K)"));
    endLabel(e.P2, !oneLeft, magnitude(u8) + (u8 < 0 ? "(N)" : "(K)"));
    return;
  }
  endLabel(e.P1, oneLeft, magnitude(u0));
  endLabel(e.P2, !oneLeft, magnitude(u8));
  const DevicePoint mid{(e.P1.x + e.P2.x) / 2, (e.P1.y + e.P2.y) / 2};
  label(mid, midOffset, zul::HAlign::Centre, magnitude(v[12 + component]));
}

// --------------------------------------------------------------- entries

bool DrawCaseDiagram(Canvas &c, ViewContext &ctx, int component, const std::string &fileName,
                     const PrintMapping &paper) {
  const CaseDiagramKind &kind = CaseDiagramOf(component);
  ResultModel &m = ctx.Model;
  const ViewerSettings &s = ctx.Settings;
  const zul::Colour colour = static_cast<zul::Colour>(s.*kind.Colour);
  std::optional<std::string> factorNote;
  const double factor = FactorOrOne(s.*kind.Factor, kind.FactorKey, factorNote);

  std::vector<double> values;
  std::string message;
  const StationFileRead outcome = LoadStationForces(fileName, m.ElementCount, values, message);
  // A missing file stops here: the status names it, the model's Largest keeps its old value and
  // nothing is drawn.
  if (outcome == StationFileRead::Missing) {
    ctx.Status = message;
    return false;
  }

  const double largest = LargestStationValue(values, m.ElementCount, kind.Component);
  // Stored so PrintDiagramSummary can print it after this call returns.
  m.*kind.Largest = largest;
  // Example: largest -40, ReferenceLength 8, constant 0.02 and factor 1 give 0.02 x 8 / 40 =
  // 0.004. Using the magnitude means the sign of largest never flips the diagram.
  const double scale =
      largest != 0 ? kind.ScaleConstant * m.ReferenceLength / std::fabs(largest) * factor : 0;
  // The moment's values stay in the station buffer for the detail views.
  const std::vector<double> *drawn = &values;
  // After the move `values` is empty, so drawing has to go through `drawn`, which points at the
  // buffer that now holds them.
  if (kind.Component == ComponentM) {
    m.StationBuffer = std::move(values);
    drawn = &m.StationBuffer;
  }
  DrawForceDiagram(c, m, s, DeviceMapping::For(c, m.DrawScale, paper), *drawn, kind.Component,
                   scale, colour);
  // Built in every case but replaced by the message when the read Failed.
  std::string status = zul::shownNumbers().format(kind.StatusFormat, {std::fabs(largest)});
  if (factorNote) status += " - " + *factorNote;
  // A file that stopped its reader: the status keeps saying so.
  if (outcome == StationFileRead::Failed) ctx.Status = ctx.Failure = message;
  else ctx.Status = status;
  // Also true on Failed, because the diagram was drawn from what the file kept.
  return true;
}

// Each of these three entries only fixes the component passed on to DrawCaseDiagram.
bool DrawAxialForceDiagram(Canvas &c, ViewContext &ctx, const std::string &fileName,
                           const PrintMapping &paper) {
  return DrawCaseDiagram(c, ctx, ComponentN, fileName, paper);
}

bool DrawShearForceDiagram(Canvas &c, ViewContext &ctx, const std::string &fileName,
                           const PrintMapping &paper) {
  return DrawCaseDiagram(c, ctx, ComponentQ, fileName, paper);
}

bool DrawMomentDiagram(Canvas &c, ViewContext &ctx, const std::string &fileName,
                       const PrintMapping &paper) {
  return DrawCaseDiagram(c, ctx, ComponentM, fileName, paper);
}

// --------------------------------------------------------------- summary

void PrintSummaryLine(Canvas &c, const std::string &text, double pageWidth) {
  // titleBlock lives until the function returns, so it spans the text drawn below.
  const TitleBlockDrawing titleBlock(c);
  SetPaperFont(c, ".VnArial", 8, false);
  c.textAlign = {zul::HAlign::Centre, zul::VAlign::Baseline};
  // The x is half the page width with centred alignment, and y = 200 is the baseline.
  c.textOut(Pixel(pageWidth / 2), 200, text);
}

void PrintDiagramSummary(Canvas &c, const ResultModel &m, int component, double pageWidth) {
  static const char *const formats[3] = {kAxialSummaryFormat, kShearSummaryFormat,
                                         kMomentSummaryFormat};
  // A component out of range prints nothing.
  if (component < 0 || component > 2) return;
  // The value is the one the last DrawCaseDiagram stored for this component, printed as a
  // magnitude.
  const double largest = m.*CaseDiagramOf(component).Largest;
  PrintSummaryLine(c, zul::shownNumbers().format(formats[component], {std::fabs(largest)}),
                   pageWidth);
}

} // namespace zulpost
