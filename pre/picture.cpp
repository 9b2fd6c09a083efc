/*
 * Converts model coordinates to screen units and paint-box pixels, fits the view to the drawing
 * limits, and repaints the model picture layer by layer. ZoomAll sets UnitFactor, ViewScale and
 * the origin on the shared model. ScreenX/ScreenY give the unzoomed offsets stored with nodes and
 * grid points, and PixelX/PixelY add zoom and origin at paint time. ReDraw paints numbered steps
 * over a black paint box, so later layers (nodes, loads, measurements) cover earlier ones. On
 * every paint it also rebuilds the grid points and stores AutoLoadScale. The highlight tests use
 * the model's element and node layer codes and the current load case.
 */
#include "picture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/data_file_reader.h"
#include "model/helpers.h"
#include "model/text_helpers.h"
#include "platform/numbers.h"
#include "platform/rounding.h"
#include "platform/tcvn3.h"
#include "pre/hit_tests.h"
#include "shared_ui/dimension_mark.h"
#include "shared_ui/load_symbols.h"
#include "shared_ui/support_symbols.h"

using zul::Canvas;
using zul::roundHalfEven;
namespace colours = zul::colours;

namespace NhapSL {

namespace {

constexpr zul::Colour kAxesColour = 0xEAFFFF;
constexpr zul::Colour kHighlight = 0x008000;
constexpr zul::Colour kSkyBlue = 0xF0CAA6;
constexpr const char *kLabelFont = ".VnTime";

// Guards every per-case array access: case 0, a negative case or one above kMaxCases yields the
// "no data" answer instead of an index.
bool validCase(int c) { return c >= 1 && c <= Bien::kMaxCases; }

// Sets every font field a label uses, so that text of one layer does not inherit bold, italic or
// colour from the layer painted before it.
void labelFont(Canvas &c, const Bien::Model &m, zul::Colour colour, bool bold, bool italic) {
  c.font.name = kLabelFont;
  c.font.size = m.LabelTextHeight;
  c.font.colour = colour;
  c.font.bold = bold;
  c.font.italic = italic;
}

// Section label of an element: "CN b,h", "TR d", or the kind alone.
std::string sectionLabel(const Bien::Phantu &e) {
  // SectionValues is read from index 1: for "CN" the first two values are joined by a comma, for
  // "TR" only the first is shown.
  if (e.SectionKind == "CN")
    return "CN " + zul::formatGeneral(e.SectionValues[1]) + "," +
           zul::formatGeneral(e.SectionValues[2]);
  if (e.SectionKind == "TR") return "TR " + zul::formatGeneral(e.SectionValues[1]);
  // Any other kind is shown alone, converted from TCVN3 to UTF-8; the "CN" and "TR" tests compare
  // the raw, unconverted text.
  return zul::tcvn3ToUtf8(e.SectionKind);
}

} // namespace

double LengthUnitFactor(uint8_t lengthUnit) {
  switch (lengthUnit) {
  case 1: return 1000.0;
  case 2: return 100.0;
  default: return 1.0;
  }
}

int ScreenX(const Bien::Model &m, double x) { return Bien::ScreenCoordinate(m, x); }
// Negated because model y grows upwards and screen y downwards: with UnitFactor 1 and ViewScale
// 100, y = 2 is stored as -200.
int ScreenY(const Bien::Model &m, double y) { return -Bien::ScreenCoordinate(m, y); }
// The zoom scales the already rounded screen offset, so a node's pixel follows its stored ScreenX;
// positions stored before a scale change keep drawing at the old place until they are recomputed.
int PixelX(const Bien::Model &m, int screenX) { return m.OriginX + zulpre::zoomedOffset(screenX, m.ViewZoom); }
int PixelY(const Bien::Model &m, int screenY) { return m.OriginY + zulpre::zoomedOffset(screenY, m.ViewZoom); }
// Unrounded variants for the painters that take doubles (local axes, loads), keeping sub-pixel
// positions at high zoom.
double PixelXF(const Bien::Model &m, int screenX) { return m.OriginX + screenX * m.ViewZoom; }
double PixelYF(const Bien::Model &m, int screenY) { return m.OriginY + screenY * m.ViewZoom; }

// Spacings are read from index 1, so spacing i lies between point i-1 and point i; row spacings 3
// and 4 with two rows give rows at y = 0, 3 and 7.
void BuildGridPoints(Bien::Model &m) {
  // A negative count leaves only row or column 0, so a single point at the origin when both are
  // negative; counts above kMaxGridSpacings are capped.
  const int rows = std::clamp(m.GridRowCount, 0, Bien::kMaxGridSpacings);
  const int cols = std::clamp(m.GridColumnCount, 0, Bien::kMaxGridSpacings);
  double yi = 0;
  for (int i = 0; i <= rows; ++i) {
    if (i > 0) yi += m.GridRowSpacings[i];
    double xj = 0;
    for (int j = 0; j <= cols; ++j) {
      if (j > 0) xj += m.GridColumnSpacings[j];
      Bien::GridPoint &g = m.GridPoints[static_cast<size_t>(i)][static_cast<size_t>(j)];
      g.X = xj;
      g.Y = yi;
      // Screen positions depend on the current ViewScale, which is why ReDraw calls this before
      // drawing the grid.
      g.ScreenX = ScreenX(m, xj);
      g.ScreenY = ScreenY(m, yi);
    }
  }
}

void Picture::ZoomAll() {
  m.ViewZoom = 1.0;
  // Only when both limits are 0; a single zero limit is handled below by fitting the other
  // dimension alone.
  if (m.DrawingLimitY == 0 && m.DrawingLimitX == 0) {
    m.DrawingLimitX = 30.0;
    m.DrawingLimitY = 30.0;
  }
  m.UnitFactor = LengthUnitFactor(m.LengthUnit);
  // The usable area leaves 80 pixels of width and 120 plus the toolbars of height: a 1024 x 768
  // screen with no toolbars gives 944 x 648.
  const double w = Screen.Width - 80;
  const double h = Screen.Height - Screen.ToolbarHeights - 120;
  if (m.DrawingLimitX == 0) {
    m.ViewScale = h / (m.DrawingLimitY * m.UnitFactor);
  } else if (m.DrawingLimitY == 0) {
    m.ViewScale = w / (m.DrawingLimitX * m.UnitFactor);
  } else {
    m.ViewScale = w / (m.DrawingLimitX * m.UnitFactor);
    const double byHeight = h / (m.DrawingLimitY * m.UnitFactor);
    // The smaller of the two scales fits the area both ways; for 30 x 30 limits with UnitFactor 1
    // on 944 x 648 this is min(31.47, 21.6) = 21.6.
    if (byHeight < m.ViewScale) m.ViewScale = byHeight;
  }
  // Smallest model x and y as unzoomed screen offsets at the new scale; only negative values move
  // the origin.
  const int mx = roundHalfEven(ModelMinX * m.ViewScale * m.UnitFactor);
  const int my = roundHalfEven(ModelMinY * m.ViewScale * m.UnitFactor);
  // The home view starts at paint-box x 1000, so the origin sits 30 pixels in; a negative minimum
  // x moves it right by that many pixels so the leftmost node starts there.
  m.OriginX = mx < 0 ? 1030 - mx : 1030;
  // Home view top is paint-box y 9000, so the origin lies Height - 150 below it (9618 for a 768
  // screen); a negative minimum y, drawn below the origin, lifts the origin by that amount, e.g.
  // my = -100 gives 9518.
  m.OriginY = my < 0 ? Screen.Height + 8850 + my : Screen.Height + 8850;
}

// Layer codes 1 to 10 each ask whether the element carries one kind of data; the per-case layers
// (4, 5, 9) answer false for an invalid case, and any other code answers false.
bool Picture::ElementHighlighted(int i) const {
  const Bien::Phantu &e = m.ModelElements[i];
  const int cc = m.CurrentCase;
  switch (m.ElementLayer) {
  case 1: return !e.SectionKind.empty();
  case 2: return e.E != 0 || e.TLR != 0 || e.ALPHA != 0;
  case 3: return e.ReleaseCode != 0;
  case 4: return validCase(cc) && e.SelfWeightFactors[cc] != 0;
  case 5:
    return validCase(cc) && (e.MemberLoads[cc].Count > 0 || !e.ConcentratedLoads[cc].Kind.empty());
  case 6:
    // Selection lists are 1-based; only the first SelectedElementCount entries, capped at
    // kMaxSelected, are searched, so entries past the count are ignored.
    for (int k = 1; k <= std::min(m.SelectedElementCount, Bien::kMaxSelected); ++k)
      if (m.SelectedElements[k] == i) return true;
    return false;
  case 7: return !e.Arch.ArchKind.empty();
  case 8: return !e.Design.DesignKind.empty();
  case 9: return validCase(cc) && e.WindSlots[cc].Chosen != 0;
  case 10: return e.OutputSectionCount > 0;
  default: return false;
  }
}

// Layer 1 asks for a node load, layer 2 for an imposed displacement, both in the current case;
// layer 3 asks for membership in the node selection.
bool Picture::NodeHighlighted(int i) const {
  const Bien::ModelNode &n = m.ModelNodes[i];
  const int cc = m.CurrentCase;
  switch (m.NodeLayer) {
  case 1: {
    if (!validCase(cc)) return false;
    const Bien::NodeLoadValue &l = n.NodeLoads[cc];
    return l.Fx != 0 || l.Fy != 0 || l.M != 0;
  }
  case 2: {
    if (!validCase(cc)) return false;
    const Bien::DisplacementValue &d = n.Displacements[cc];
    return d.Dx != 0 || d.Dy != 0 || d.Rotation != 0;
  }
  case 3:
    for (int k = 1; k <= std::min(m.SelectedNodeCount, Bien::kMaxSelected); ++k)
      if (m.SelectedNodes[k] == i) return true;
    return false;
  default: return false;
  }
}

// The longest element is measured in model units over the complete elements only.
double Picture::ComputeAutoLoadScale() const {
  const int elements = Bien::CompleteElementCount(m);
  double lm = 0;
  for (int i = 1; i <= elements; ++i) {
    const Bien::Phantu &e = m.ModelElements[i];
    lm = std::max(lm, Bien::ElementLength({e.End1.X, e.End1.Y}, {e.End2.X, e.End2.Y}));
  }
  const int cc = m.CurrentCase;
  // An invalid case returns the default before any per-case load array is read.
  if (!validCase(cc)) return 10.0;
  double pmax = 0;
  auto take = [&pmax](double v) { pmax = std::max(pmax, std::fabs(v)); };
  for (int i = 1; i <= elements; ++i) {
    const Bien::Phantu &e = m.ModelElements[i];
    const Bien::TTphantu &loads = e.MemberLoads[cc];
    for (int k = 1; k <= std::min(loads.Count, Bien::kMaxMemberLoads); ++k) {
      const Bien::TaiThanh &l = loads.Loads[k];
      const auto &v = l.Values;
      // Only the slots that hold load intensities are taken: a local distributed load keeps
      // positions in slots 1 and 2, a trapezoid in 1 to 3; a global distributed load passes all
      // four slots unscaled to its painter, so all four count; unknown kinds add nothing.
      if (l.Kind == "PHANBO" && l.Axes == "DP") {
        take(v[3]), take(v[4]);
      } else if (l.Kind == "PHANBO") {
        take(v[1]), take(v[2]), take(v[3]), take(v[4]);
      } else if (l.Kind == "TAMGIAC") {
        take(v[3]), take(v[4]);
      } else if (l.Kind == "THANG") {
        take(v[4]), take(v[5]);
      } else if (l.Kind == "DOCTRUC") {
        take(v[1]), take(v[2]);
      }
    }
    const Bien::TnutPT &conc = e.ConcentratedLoads[cc];
    // Concentrated loads count with Fx and Fy only; their moments do not enter the maximum.
    if (!conc.Kind.empty())
      for (int k = 1; k <= std::min(conc.Count, Bien::kMaxConcentratedLoads); ++k)
        take(conc.Fx[k]), take(conc.Fy[k]);
  }
  // A longest element of 6 and a largest absolute value of 30 give 10 x 6 / 60 = 1; doubling every
  // load halves the scale.
  return pmax > 0 ? 10 * lm / (2 * pmax) : 10.0;
}

void DrawReleaseMark(Canvas &c, int xa, int ya, int xb, int yb) {
  int x1, x2, y1, y2;
  // A vertical segment gets a box centred on a's x and shifted 3 to 9 pixels in y toward b (ya >
  // yb means b is above).
  if (xb == xa) {
    x1 = xa - 3, x2 = xa + 3;
    if (ya > yb)
      y1 = ya - 9, y2 = ya - 3;
    else
      y1 = ya + 3, y2 = ya + 9;
  } else if (ya == yb) {
    // A horizontal segment gets a box centred on a's y and shifted 3 to 9 pixels in x toward b.
    y1 = ya - 3, y2 = ya + 3;
    if (xb < xa)
      x1 = xa - 9, x2 = xa - 3;
    else
      x1 = xa + 3, x2 = xa + 9;
  } else {
    // An inclined segment shifts both ways toward b: a = (100, 100), b = (200, 50) gives the box
    // (103, 91)-(109, 97).
    if (xb < xa)
      x1 = xa - 9, x2 = xa - 3;
    else
      x1 = xa + 3, x2 = xa + 9;
    if (ya > yb)
      y1 = ya - 9, y2 = ya - 3;
    else
      y1 = ya + 3, y2 = ya + 9;
  }
  c.ellipse(x1, y1, x2, y2);
}

void DrawElementText(Canvas &c, int x1, int y1, int x2, int y2, std::string_view utf8) {
  c.textBackground = zul::TextBackground::Transparent;
  if (x1 == x2) {
    // Escapement 900 turns the text upwards; it is put back to 0 at once so later text on the
    // canvas is not rotated.
    c.font.escapement = 900;
    // Rotated text runs up from its start point, so it starts near the lower end (the larger y)
    // and rises along the segment.
    c.textOut(x1 - 16, std::max(y1, y2) - 10, utf8);
    c.font.escapement = 0;
  } else if (y1 == y2) {
    c.textOut(std::min(x1, x2) + 20, y1 - 16, utf8);
  }
}

void Picture::DrawMeasurement(Canvas &c, int a, int b) {
  // Indices outside 1..kMaxNodes, including 0, draw nothing.
  if (a < 1 || a > Bien::kMaxNodes || b < 1 || b > Bien::kMaxNodes) return;
  const Bien::ModelNode &na = m.ModelNodes[a];
  const Bien::ModelNode &nb = m.ModelNodes[b];
  const double xa = na.X, ya = na.Y, xb = nb.X, yb = nb.Y;

  double distance;
  // The distance is in model units; axis-parallel pairs take the plain coordinate difference.
  if (ya == yb)
    distance = std::fabs(xa - xb);
  else if (xa == xb)
    distance = std::fabs(ya - yb);
  else
    distance = std::hypot(xa - xb, ya - yb);
  const std::string label = Thuvien::FormatReal(2, distance);

  // Pixel ends come straight from model coordinates and are rounded once after zoom, while node
  // marks round before zoom, so a dimension end can sit a pixel off its node mark.
  const double k = m.UnitFactor * m.ViewScale * m.ViewZoom;
  // Model y is subtracted because pixel y grows downwards.
  const int pxa = m.OriginX + zulpre::pixelOffset(xa * k), pya = m.OriginY - zulpre::pixelOffset(ya * k);
  const int pxb = m.OriginX + zulpre::pixelOffset(xb * k), pyb = m.OriginY - zulpre::pixelOffset(yb * k);
  c.pen.style = zul::PenStyle::Solid;
  c.pen.width = 1;
  c.pen.colour = colours::Yellow;
  c.brush.style = zul::BrushStyle::Solid;
  labelFont(c, m, m.ElementNameColour, false, true);
  c.textAlign = {zul::HAlign::Centre, zul::VAlign::Top};

  // Yellow dots; the label on black, its background filled.
  static constexpr common::DimensionMarkSizes kSizes{10, 25, 20, 10, 25, 20, 2, 5, 4};
  // The three callbacks are, in order, the brush for the end dots, the filled ground of the label,
  // and the label text at the escapement the mark drawer passes in, reset to 0 afterwards.
  const common::DimensionMarkPaint paint{
      [](Canvas &cv) { cv.brush.colour = colours::Yellow; },
      [](Canvas &cv) {
        cv.brush.colour = colours::Black;
        cv.brush.style = zul::BrushStyle::Solid;
        cv.textBackground = zul::TextBackground::Opaque;
      },
      [&label](Canvas &cv, int x, int y, int escapement) {
        cv.font.escapement = escapement;
        cv.textOut(x, y, label);
        cv.font.escapement = 0;
      }};
  // True when b lies up-right or down-left of a in model terms; an axis-parallel pair gives false.
  const bool rises = (xa < xb && ya < yb) || (xa > xb && ya > yb);
  common::DrawDimensionMark(c, kSizes, pxa, pya, pxb, pyb, rises, paint);
}

void Picture::ReDraw(Canvas &c) {
  const DisplaySwitches &sw = Switches;
  // A paint starts from the device's defaults for what the painters do not set.
  c.textAlign = {};
  c.textBackground = zul::TextBackground::Opaque;
  c.font.escapement = 0;
  c.pen.mode = zul::PenMode::Copy;

  // Node pixels come from the stored ScreenX/ScreenY, so nodes must have been given screen
  // positions at the current view scale before a paint.
  auto nodePx = [this](const Bien::ModelNode &n) { return zul::Point{PixelX(m, n.ScreenX), PixelY(m, n.ScreenY)}; };
  // Counts are clamped so that every loop stays within the table maxima; a negative count draws
  // nothing.
  const int nodeCount = std::clamp(m.ModelNodeCount, 0, Bien::kMaxNodes);
  const int elementCount = std::clamp(Bien::CompleteElementCount(m), 0, Bien::kMaxElements);

  // 1. The whole paint box black.
  c.fillBlack(0, 0, kPaintBoxSize, kPaintBoxSize);

  // 2. Coordinate axes.
  if (sw.CoordinateAxes && nodeCount >= 1) {
    // The axes start at the model origin: X is 550 pixels long and Y 300, each with a head 10
    // pixels back and 3 to each side; they are drawn only when at least one node exists.
    const int ox = m.OriginX, oy = m.OriginY;
    c.pen.colour = kAxesColour;
    c.pen.style = zul::PenStyle::Solid;
    c.pen.width = 1;
    c.line(ox, oy, ox + 550, oy);
    c.line(ox, oy, ox, oy - 300);
    c.line(ox + 550, oy, ox + 540, oy - 3);
    c.line(ox + 550, oy, ox + 540, oy + 3);
    c.brush.colour = colours::Black;
    c.brush.style = zul::BrushStyle::Solid;
    labelFont(c, m, kAxesColour, true, false);
    c.textBackground = zul::TextBackground::Opaque;
    c.textOut(ox + 540, oy + 5, "X");
    c.line(ox, oy - 300, ox + 3, oy - 290);
    c.line(ox, oy - 300, ox - 3, oy - 290);
    c.textOut(ox - 16, oy - 305, "Y");
  }

  // 3. Supports.
  if (sw.Supports) {
    c.pen.colour = m.SupportColour;
    c.pen.width = 1;
    // The support look is derived once per paint from the support colour and shared by every node.
    const Ve1::SupportLook look = Ve1::PreLook(m.SupportColour);
    for (int i = 1; i <= nodeCount; ++i) {
      const Bien::ModelNode &n = m.ModelNodes[i];
      const zul::Point p = nodePx(n);
      Ve1::DrawSupport(c, look, n.SupportCode, 100.0, p.x, p.y);
    }
  }

  // 4. Grid, its points recomputed at the current scale.
  if (sw.Grid) {
    c.pen.width = 1;
    c.pen.colour = m.GridColour;
    c.pen.style = zul::PenStyle::Solid;
    // Rewrites the model's grid points on each paint, which is one reason ReDraw is not const.
    BuildGridPoints(m);
    const int rows = std::clamp(m.GridRowCount, 0, Bien::kMaxGridSpacings);
    const int cols = std::clamp(m.GridColumnCount, 0, Bien::kMaxGridSpacings);
    auto gridPx = [this](int i, int j) {
      const Bien::GridPoint &g = m.GridPoints[static_cast<size_t>(i)][static_cast<size_t>(j)];
      return zul::Point{PixelX(m, g.ScreenX), PixelY(m, g.ScreenY)};
    };
    // Row lines join neighbouring points of each row, column lines neighbouring points of each
    // column: 2 rows and 3 columns give 3 x 3 + 4 x 2 = 17 segments.
    for (int i = 0; i <= rows; ++i)
      for (int j = 0; j < cols; ++j) {
        const zul::Point a = gridPx(i, j), b = gridPx(i, j + 1);
        c.line(a.x, a.y, b.x, b.y);
      }
    for (int j = 0; j <= cols; ++j)
      for (int i = 0; i < rows; ++i) {
        const zul::Point a = gridPx(i, j), b = gridPx(i + 1, j);
        c.line(a.x, a.y, b.x, b.y);
      }
  }

  // 5. Elements, green where they carry the data of the element layer.
  for (int i = 1; i <= elementCount; ++i) {
    const Bien::Phantu &e = m.ModelElements[i];
    // The pen is reset for each element because a highlighted element changes its colour.
    c.pen.width = 2;
    c.pen.colour = m.ElementColour;
    c.pen.style = zul::PenStyle::Solid;
    if (ElementHighlighted(i)) c.pen.colour = kHighlight;
    const zul::Point a = nodePx(e.End1), b = nodePx(e.End2);
    c.line(a.x, a.y, b.x, b.y);
  }

  // 6. Element numbers on a black ground.
  if (sw.ElementNumbers) {
    c.brush.colour = colours::Black;
    c.brush.style = zul::BrushStyle::Solid;
    c.textBackground = zul::TextBackground::Opaque;
    labelFont(c, m, m.ElementNameColour, true, false);
    for (int i = 1; i <= elementCount; ++i) {
      const Bien::Phantu &e = m.ModelElements[i];
      const zul::Point a = nodePx(e.End1), b = nodePx(e.End2);
      // The number sits at the segment midpoint, shifted 4 pixels left and 8 up.
      c.textOut((a.x + b.x) / 2 - 4, (a.y + b.y) / 2 - 8, zul::formatInt(e.Number));
    }
  }

  // 7. Release marks, filled black so that the hinge shows as a ring.
  if (sw.Releases) {
    c.textBackground = zul::TextBackground::Transparent;
    c.pen.width = 1;
    c.pen.colour = m.ElementColour;
    c.brush.colour = colours::Black;
    c.brush.style = zul::BrushStyle::Solid;
    for (int i = 1; i <= elementCount; ++i) {
      const Bien::Phantu &e = m.ModelElements[i];
      const zul::Point a = nodePx(e.End1), b = nodePx(e.End2);
      // ReleaseCode 1 marks end 1, 2 marks end 2, 3 marks both; any other code draws no mark.
      if (e.ReleaseCode == 1 || e.ReleaseCode == 3) DrawReleaseMark(c, a.x, a.y, b.x, b.y);
      if (e.ReleaseCode == 2 || e.ReleaseCode == 3) DrawReleaseMark(c, b.x, b.y, a.x, a.y);
    }
  }

  // 8. Section labels.
  if (sw.Sections) {
    c.textBackground = zul::TextBackground::Transparent;
    labelFont(c, m, m.ElementNameColour, false, true);
    for (int i = 1; i <= elementCount; ++i) {
      const Bien::Phantu &e = m.ModelElements[i];
      // Elements without a section kind get no label, the same test as element layer 1.
      if (e.SectionKind.empty()) continue;
      const zul::Point a = nodePx(e.End1), b = nodePx(e.End2);
      DrawElementText(c, a.x, a.y, b.x, b.y, sectionLabel(e));
    }
  }

  // 9. Longest element on the screen (unzoomed pixels).
  double longest = 0;
  // The lengths are in unzoomed screen units, so the local-axes length passed below does not
  // change with ViewZoom.
  for (int i = 1; i <= elementCount; ++i) {
    const Bien::Phantu &e = m.ModelElements[i];
    longest = std::max(longest, Bien::ElementLength({double(e.End1.ScreenX), double(e.End1.ScreenY)},
                                                    {double(e.End2.ScreenX), double(e.End2.ScreenY)}));
  }

  // 10. Local axes.
  if (sw.LocalAxes) {
    for (int i = 1; i <= elementCount; ++i) {
      const Bien::Phantu &e = m.ModelElements[i];
      Ve1::DrawLocalAxes(c, 0x00FF00, 0xFFFFFF, PixelXF(m, e.End1.ScreenX), PixelYF(m, e.End1.ScreenY),
                         PixelXF(m, e.End2.ScreenX), PixelYF(m, e.End2.ScreenY), longest / 5);
    }
  }

  // 11. Nodes, and a sky-blue ring where a node lies on an earlier one.
  if (sw.Nodes) {
    c.pen.width = 2;
    c.pen.colour = m.NodeColour;
    c.pen.style = zul::PenStyle::Solid;
    for (int i = 1; i <= nodeCount; ++i) {
      const Bien::ModelNode &n = m.ModelNodes[i];
      const zul::Point p = nodePx(n);
      c.pen.width = 1;
      c.brush.colour = colours::Yellow;
      c.brush.style = zul::BrushStyle::Solid;
      if (NodeHighlighted(i)) c.brush.colour = kHighlight;
      c.rectangle(p.x - 3, p.y - 3, p.x + 3, p.y + 3);
      // Earlier nodes are compared in model coordinates within 1e-6, not in pixels, so nodes that
      // only look close on screen get no ring; a node matching several earlier ones gets its ring
      // drawn again.
      for (int k = 1; k < i; ++k) {
        const Bien::ModelNode &o = m.ModelNodes[k];
        if (std::fabs(o.X - n.X) < 1e-6 && std::fabs(o.Y - n.Y) < 1e-6) {
          c.pen.colour = kSkyBlue;
          c.brush.style = zul::BrushStyle::Clear;
          c.ellipse(p.x - 8, p.y - 8, p.x + 8, p.y + 8);
          // The pen colour is restored for the next node; the brush style is reset at the top of
          // each pass.
          c.pen.colour = m.NodeColour;
        }
      }
    }
  }

  // 12. Node numbers.
  if (sw.NodeNumbers) {
    c.textBackground = zul::TextBackground::Transparent;
    labelFont(c, m, m.NodeNameColour, false, true);
    for (int i = 1; i <= nodeCount; ++i) {
      const Bien::ModelNode &n = m.ModelNodes[i];
      const zul::Point p = nodePx(n);
      // The number sits 5 pixels right of and 18 above the node centre.
      c.textOut(p.x + 5, p.y - 18, zul::formatInt(n.Number));
    }
  }

  // 13. The automatic load scale, and the font of the load values.
  AutoLoadScale = ComputeAutoLoadScale();
  // Keeps the canvas's current font colour; each load layer sets its own colour below.
  labelFont(c, m, c.font.colour, false, true);
  const int cc = m.CurrentCase;

  // 14. Node loads of the current case.
  if (sw.NodeLoads) {
    c.textBackground = zul::TextBackground::Transparent;
    c.pen.width = 1;
    c.pen.colour = m.NodeColour;
    c.font.colour = colours::Lime;
    if (validCase(cc)) {
      // The arrow scale multiplies the zoom, the model's concentrated-load scale and the automatic
      // scale.
      const double scale = m.ViewZoom * m.ConcentratedLoadScale * AutoLoadScale;
      for (int i = 1; i <= nodeCount; ++i) {
        const Bien::ModelNode &n = m.ModelNodes[i];
        const Bien::NodeLoadValue &l = n.NodeLoads[cc];
        if (l.Fx == 0 && l.Fy == 0 && l.M == 0) continue;
        common::DrawNodeLoad(c, PixelXF(m, n.ScreenX), PixelYF(m, n.ScreenY), l.Fx, l.Fy, l.M, scale);
      }
    }
  }

  // 15. Member loads of the current case (a hatched brush: values on a
  // transparent ground).
  if (sw.MemberLoads) {
    c.pen.width = 1;
    c.pen.colour = m.ElementColour;
    c.font.colour = colours::Yellow;
    c.brush.colour = colours::Yellow;
    c.brush.style = zul::BrushStyle::Vertical;
    c.textBackground = zul::TextBackground::Transparent;
    if (validCase(cc)) {
      // f turns positions along the member (in model units) into zoomed pixels, the same factor
      // DrawMeasurement uses; load values go unscaled with sd or sc.
      const double f = m.UnitFactor * m.ViewScale * m.ViewZoom;
      const double sd = m.ViewZoom * m.DistributedLoadScale * AutoLoadScale;
      const double sc = m.ViewZoom * m.ConcentratedLoadScale * AutoLoadScale;
      for (int i = 1; i <= elementCount; ++i) {
        const Bien::Phantu &e = m.ModelElements[i];
        const double x1 = PixelXF(m, e.End1.ScreenX), y1 = PixelYF(m, e.End1.ScreenY);
        const double x2 = PixelXF(m, e.End2.ScreenX), y2 = PixelYF(m, e.End2.ScreenY);
        const Bien::TTphantu &loads = e.MemberLoads[cc];
        for (int k = 1; k <= std::min(loads.Count, Bien::kMaxMemberLoads); ++k) {
          const Bien::TaiThanh &l = loads.Loads[k];
          const auto &v = l.Values;
          // A "DP" distributed load keeps positions in slots 1 and 2 and intensities in 3 and 4;
          // these are the same slots ComputeAutoLoadScale reads.
          if (l.Kind == "PHANBO" && l.Axes == "DP")
            common::DrawDistributedLoadLocal(c, v[1] * f, v[2] * f, x1, y1, x2, y2, v[3], v[4], sd);
          else if (l.Kind == "PHANBO")
            common::DrawDistributedLoadGlobal(c, x1, y1, x2, y2, v[1], v[2], v[3], v[4], sd);
          else if (l.Kind == "TAMGIAC")
            common::DrawTriangularLoad(c, v[1] * f, v[2] * f, x1, y1, x2, y2, v[3], v[4], sd);
          else if (l.Kind == "THANG")
            common::DrawTrapezoidalLoad(c, v[1] * f, v[2] * f, v[3] * f, x1, y1, x2, y2, v[4], v[5], sd);
          else if (l.Kind == "DOCTRUC")
            common::DrawAxialLoad(c, x1, y1, x2, y2, v[1], v[2], sd);
        }
        const Bien::TnutPT &conc = e.ConcentratedLoads[cc];
        // Loads are read up to Count, capped at kMaxConcentratedLoads, and only when a kind is
        // set.
        if (!conc.Kind.empty() && conc.Count > 0) {
          for (int k = 1; k <= std::min(conc.Count, Bien::kMaxConcentratedLoads); ++k) {
            // Axes "DP" draws in the member's local axes; any other text draws in global axes.
            if (conc.Axes[k] == "DP")
              common::DrawConcentratedLoadLocal(c, conc.X[k] * f, x1, y1, x2, y2, conc.Fx[k], conc.Fy[k],
                                                conc.M[k], sc);
            else
              common::DrawConcentratedLoadGlobal(c, conc.X[k] * f, x1, y1, x2, y2, conc.Fx[k],
                                                 conc.Fy[k], conc.M[k], sc);
          }
        }
      }
    }
  }

  // 16. Stored measurements.
  for (int k = 1; k <= std::clamp(m.MeasurementCount, 0, Bien::kMaxMeasurements); ++k)
    DrawMeasurement(c, m.Measurements[k].A, m.Measurements[k].B);
}

} // namespace NhapSL
