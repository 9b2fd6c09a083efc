/*
 * Reads the displacements of one load case, keyed by node number, and draws the frame's elements
 * between their displaced end nodes. The screen and paper paths both read through shapeFor, which
 * copies a read error into the context's Status and Failure. The screen path then replaces Status
 * with the largest displacements, but only when the read had no error. The oscillation keeps its
 * state in OscillationPhases and AnimationTables. Fill must run before dx and dy return anything
 * but 0, and DrawOscillationFrame draws one phase from the tables.
 */
#include "post/displaced_shape.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "model/text_helpers.h"
#include "platform/shown_numbers.h"

namespace zulpost {

using zul::Canvas;

double CentimetresPerLengthUnit(const ResultModel &m) {
  // The unit is the text after the first comma, trimmed and upper-cased: "kN, mm" gives 0.1, and
  // no comma leaves it empty, which counts as metres (100).
  const size_t comma = m.UnitsText.find(',');
  const std::string unit = Thu_vien::UpperCased(Thu_vien::Trimmed(
      comma == std::string::npos ? std::string() : m.UnitsText.substr(comma + 1)));
  if (unit == "CM") return 1;
  if (unit == "MM") return 0.1;
  return 100;
}

std::optional<DisplacementShape> ReadShapeFile(const std::string &fileName, std::string &message) {
  message.clear();
  DisplacementShape shape;
  // Only a missing file gives nothing; a read that stopped early still returns the records read
  // before the fault, with message set.
  if (ReadResultFile(
          fileName, [&](std::string_view bytes) { return ReadDisplacementShape(bytes, shape); },
          message) == ResultFileRead::Missing)
    return std::nullopt;
  return shape;
}

namespace {

// The shape for a drawing; why a file cannot be read to its end goes to the
// context's Status and Failure (`failed`).
std::optional<DisplacementShape> shapeFor(ViewContext &ctx, const std::string &fileName,
                                          bool &failed) {
  std::string message;
  std::optional<DisplacementShape> shape = ReadShapeFile(fileName, message);
  failed = !message.empty();
  if (failed) ctx.Status = ctx.Failure = message;
  return shape;
}

ShapeDisplacement displacementOf(const DisplacementShape &shape, long long number) {
  const auto it = shape.find(number);
  // A node number the file never names gets the default displacement and stays in place.
  return it == shape.end() ? ShapeDisplacement{} : it->second;
}

// Every element between its displaced ends, white on the screen and black on
// paper, width 1.
void drawShape(Canvas &c, const ResultModel &m, const DisplacementShape &shape, double magnification,
               zul::Colour colour, const DeviceMapping &map) {
  const int count = std::min(m.ElementCount, m.ElementTable.size());
  for (int i = 1; i <= count; ++i) {
    const KieuThanh &e = m.ElementTable[i];
    const ShapeDisplacement d1 = displacementOf(shape, e.Node1), d2 = displacementOf(shape, e.Node2);
    // Displacements are added in device units after mapping, so on the screen a Dx of 0.002 at
    // magnification 1000 moves an end 2 units whatever the zoom; Dy is subtracted because device y
    // grows downward.
    DrawLine(c, colour, 1, map.x(e.X1) + magnification * d1.Dx, map.y(e.Y1) - magnification * d1.Dy,
             map.x(e.X2) + magnification * d2.Dx, map.y(e.Y2) - magnification * d2.Dy);
  }
}

} // namespace

void DrawDisplacedShape(Canvas &c, ViewContext &ctx, const std::string &fileName) {
  bool failed = false;
  const std::optional<DisplacementShape> shape = shapeFor(ctx, fileName, failed);
  if (!shape) return;
  const ResultModel &m = ctx.Model;
  drawShape(c, m, *shape, kScreenShapeMagnification, zul::colours::White,
            DeviceMapping{false, m.DrawScale, {}});
  double mx = 0, my = 0;
  const int nodes = std::min(m.NodeCount, m.NodeTable.size());
  for (int i = 1; i <= nodes; ++i) {
    // The maxima are looked up by each node's Number, not its table index, and kept as magnitudes;
    // e.g. an mx of 0.0123 in metres shows as 1.23 cm.
    const ShapeDisplacement d = displacementOf(*shape, m.NodeTable[i].Number);
    mx = std::max(mx, std::fabs(d.Dx));
    my = std::max(my, std::fabs(d.Dy));
  }
  const double cm = CentimetresPerLengthUnit(m);
  // A file that stopped its reader: the status keeps saying so.
  if (!failed) ctx.Status = zul::shownNumbers().format(kDisplacementStatusFormat, {mx * cm, my * cm});
}

void PrintDisplacedShape(Canvas &c, ViewContext &ctx, const std::string &fileName,
                         const PrintMapping &map) {
  bool failed = false;
  const std::optional<DisplacementShape> shape = shapeFor(ctx, fileName, failed);
  if (!shape) return;
  drawShape(c, ctx.Model, *shape, kPaperShapeMagnification, zul::colours::Black,
            DeviceMapping{true, 0, map});
}

// ------------------------------------------------------------ oscillation

std::vector<int> OscillationPhases::Tick() {
  // Traced from the start, phase 0 is pushed and becomes 1. At 7 while rising, 7 is pushed, the
  // direction turns and the falling branch pushes 7 again in the same tick. At 1 while falling, 1
  // is pushed and only the direction turns, so the next tick pushes 1 again.
  std::vector<int> drawn;
  if (AnimationRising) {
    drawn.push_back(AnimationPhase);
    if (AnimationPhase == AnimationTables::kPhases)
      AnimationRising = false;
    else
      ++AnimationPhase;
  }
  if (!AnimationRising) {
    drawn.push_back(AnimationPhase);
    if (AnimationPhase <= 1)
      AnimationRising = true;
    else
      --AnimationPhase;
  }
  return drawn;
}

// A speed of 0 or below gives 100 ms; 50 gives 50.
int OscillationInterval(int speed) { return speed >= 1 ? speed : 100; }

void AnimationTables::Fill(const DisplacementShape &shape) {
  for (const auto &[number, d] : shape) {
    // operator[] creates entries for new numbers and overwrites existing ones; numbers absent from
    // this shape keep the values of an earlier fill.
    Phases &x = AnimationDX[number];
    Phases &y = AnimationDY[number];
    // A Dx of 0.03 gives phases 1..7 as 0.03, 0.02, 0.01, 0, -0.01, -0.02, -0.03; index 0 stays 0.
    x = {0, d.Dx, 2 * d.Dx / 3, d.Dx / 3, 0, -d.Dx / 3, -2 * d.Dx / 3, -d.Dx};
    y = {0, d.Dy, 2 * d.Dy / 3, d.Dy / 3, 0, -d.Dy / 3, -2 * d.Dy / 3, -d.Dy};
  }
}

double AnimationTables::dx(long long number, int phase) const {
  const auto it = AnimationDX.find(number);
  if (it == AnimationDX.end() || phase < 1 || phase > kPhases) return 0;
  return it->second[static_cast<size_t>(phase)];
}

double AnimationTables::dy(long long number, int phase) const {
  const auto it = AnimationDY.find(number);
  if (it == AnimationDY.end() || phase < 1 || phase > kPhases) return 0;
  return it->second[static_cast<size_t>(phase)];
}

void DrawOscillationFrame(Canvas &c, const ResultModel &m, const AnimationTables &tables,
                          int factor, int phase) {
  // Clearing first removes the previous phase's lines, since each frame redraws the whole shape.
  ClearView(c);
  const double s = m.DrawScale;
  const int count = std::min(m.ElementCount, m.ElementTable.size());
  for (int i = 1; i <= count; ++i) {
    const KieuThanh &e = m.ElementTable[i];
    DrawLine(c, zul::colours::White, 1, ViewX(e.X1, s) + factor * tables.dx(e.Node1, phase),
             ViewY(e.Y1, s) - factor * tables.dy(e.Node1, phase),
             ViewX(e.X2, s) + factor * tables.dx(e.Node2, phase),
             ViewY(e.Y2, s) - factor * tables.dy(e.Node2, phase));
  }
}

} // namespace zulpost
