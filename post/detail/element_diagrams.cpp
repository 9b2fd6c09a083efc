/*
 * Draws one element's N, Q or M diagram from a case's station values, both on the force form's
 * image and on the printed sheet. Every member slices the element's 27 values out of the buffer
 * with elementValues. It then builds a Layout with layOut: the chosen component's nine values, the
 * scale from their largest magnitude, the axis points and the offset points, forward or reversed.
 * It writes labels into the form model or texts on the canvas, and draws the outline with
 * drawOutline. The screen members keep their texts inside the image through formLabel; the print
 * members write with DrawLabel and add the station table.
 */
#include "post/detail/element_diagrams.h"

#include <algorithm>
#include <cmath>

#include "platform/shown_numbers.h"
#include "post/detail/element_sheet.h"
#include "post/diagrams/diagram_geometry.h"
#include "post/frame_painter.h"

namespace zulpost {

using zul::Canvas;

namespace {

// The paper axis runs upward from y 2500 to y 1300 at a fixed x, so the value side on paper is
// kLeft.
constexpr DevicePoint kScreenNode1{0, 75}, kScreenNode2{315, 75};
constexpr DevicePoint kPaperNode1{1000, 2500}, kPaperNode2{1000, 1300};
constexpr DevicePoint kUp{0, -1}, kDown{0, 1}, kLeft{-1, 0};

const char *const kValueLabels[kStationCount] = {"L08", "L18", "L28", "L38", "L48",
                                                 "L58", "L68", "L78", "L88"};
const char *const kTableCaptions[kStationCount] = {"  0 L: ", "1/8 L: ", "2/8 L: ",
                                                   "3/8 L: ", "4/8 L: ", "5/8 L: ",
                                                   "6/8 L: ", "7/8 L: ", "  1 L: "};

// The element's 27 values of the case, zeros where the values do not reach.
StationValues elementValues(const std::vector<double> &values, int index) {
  // The array starts zeroed, so a buffer shorter than the element's slice leaves the rest at 0.
  StationValues v{};
  if (index < 1) return v;
  // Example: index 2 starts at entry 27 and takes entries 27 to 53.
  const size_t start = static_cast<size_t>(index - 1) * kStationValueCount;
  for (size_t j = 0; j < v.size() && start + j < values.size(); ++j) v[j] = values[start + j];
  return v;
}

uint8_t flagOf(const ResultModel &m, int index) {
  // Any index outside the range gives flag 0, the forward, upward case.
  return index >= 1 && index <= m.SlotOrderFlags.size() ? m.SlotOrderFlags[index] : 0;
}

// One drawing laid out: the axis, where each station stands, its offset point.
struct Layout {
  DevicePoint Node1, Node2;
  bool Reversed = false;
  std::array<double, kStationCount> v{};
  StationPoints Axis;    // axis point of position p (0 at node 1)
  StationPoints Offset;  // offset point of station k
  // Reversed maps position 0 to station 8 and position 8 to station 0; position 4 stays station 4.
  int stationAt(int p) const { return Reversed ? 8 - p : p; }
  DevicePoint atNode1() const { return Offset[static_cast<size_t>(stationAt(0))]; }
  DevicePoint middle() const { return Offset[4]; }
  DevicePoint atNode2() const { return Offset[static_cast<size_t>(stationAt(8))]; }
  double valueAt(int p) const { return v[static_cast<size_t>(stationAt(p))]; }
};

// Z = half of `span` over the largest |v|, 0 when every value is 0.
Layout layOut(const StationValues &values27, int component, DevicePoint node1, DevicePoint node2,
              bool reversed, DevicePoint side, double span) {
  Layout l;
  l.Node1 = node1;
  l.Node2 = node2;
  l.Reversed = reversed;
  double largest = 0;
  for (int k = 0; k < kStationCount; ++k) {
    // Entry 3k + c: the shear (c 1) at station 2 is entry 7.
    l.v[static_cast<size_t>(k)] = values27[static_cast<size_t>(3 * k + component)];
    largest = std::max(largest, std::fabs(l.v[static_cast<size_t>(k)]));
  }
  // Example: span 85 and a largest magnitude of 20 give z 2.125, so a value of 20 sits 42.5 units
  // off the axis.
  const double z = largest > 0 ? span / (2 * largest) : 0;
  l.Axis = LayOutStations(node1, node2);
  // A reversed layout lays the stations out from node 2 to node 1, so station k stands where
  // station 8 - k would.
  const StationPoints standing = reversed ? LayOutStations(node2, node1) : l.Axis;
  l.Offset = OffsetPoints(standing, OrdinatesOf(values27.data(), component), z, side);
  return l;
}

void drawOutline(Canvas &c, const Layout &l, bool withAxis) {
  auto line = [&](DevicePoint a, DevicePoint b) {
    DrawLine(c, kElementDiagramColour, 1, a.x, a.y, b.x, b.y);
  };
  if (withAxis) line(l.Node1, l.Node2);
  // The outline leaves the axis at node 1, follows the offset points in axis order and returns at
  // node 2; the ordinates are drawn only for the seven interior positions because the end offsets
  // already join the nodes.
  line(l.Node1, l.atNode1());
  for (int p = 0; p < 8; ++p)
    line(l.Offset[static_cast<size_t>(l.stationAt(p))], l.Offset[static_cast<size_t>(l.stationAt(p + 1))]);
  line(l.atNode2(), l.Node2);
  for (int p = 1; p < 8; ++p) line(l.Offset[static_cast<size_t>(l.stationAt(p))], l.Axis[static_cast<size_t>(p)]);
}

using Labeller = void (*)(Canvas &, const std::string &, double, double);

// DrawLabel's text moved, the least, to lie inside the form's drawing area
// (from its top left corner, where DrawLabel puts it, 10 right of and below
// (x, y)).
void formLabel(Canvas &c, const std::string &text, double x, double y) {
  // Example: a text at 335 with width 20 in a room of 341 is kept at 321; one at -5 is kept at 0.
  auto kept = [](int at, int size, int room) { return std::max(0, std::min(at, room - size)); };
  const int left = kept(Pixel(x) + 10, c.textWidth(text), kForceImageWidth);
  const int top = kept(Pixel(y) + 10, c.textHeight(text), kForceImageHeight);
  // The 10 is taken off again because DrawLabel adds it back.
  DrawLabel(c, text, left - 10, top - 10);
}

// The three texts at the ends and the middle: |v| of the station drawn there.
void endTexts(Canvas &c, const Layout &l, Labeller label, DevicePoint a, DevicePoint mid,
              DevicePoint b) {
  const DevicePoint A = l.atNode1(), C = l.middle(), B = l.atNode2();
  label(c, DetailValueText(std::fabs(l.valueAt(0))), A.x + a.x, A.y + a.y);
  // The middle station is 4 in either order, so the stored value is read directly.
  label(c, DetailValueText(std::fabs(l.v[4])), C.x + mid.x, C.y + mid.y);
  label(c, DetailValueText(std::fabs(l.valueAt(8))), B.x + b.x, B.y + b.y);
}

void valueLabels(DetailFormModel &form, const Layout &l, bool byPosition) {
  for (int k = 0; k < kStationCount; ++k)
    form.setLabel(kValueLabels[k],
                  DetailValueText(std::fabs(byPosition ? l.valueAt(k) : l.v[static_cast<size_t>(k)])));
}

// The printed table of the nine stations, by axis point.
void valueTable(Canvas &c, const Layout &l) {
  StationTableFont(c);
  for (int j = 0; j < kStationCount; ++j) {
    // The nine columns step 50 units, from x 1100 for 0 L to 1500 for 1 L.
    c.textOut(1100 + 50 * j, 750, kTableCaptions[j]);
    c.textOut(1100 + 50 * j, 550, DetailTableValueText(std::fabs(l.valueAt(j))));
  }
}

// The texts first, then the lines.
void printForceAndTable(Canvas &c, const Layout &l) {
  endTexts(c, l, DrawLabel, {-10, -10}, {0, 10}, {-35, 10});
  valueTable(c, l);
  drawOutline(c, l, true);
}

// The side the axial texts go to: +1 below (right on paper), -1 above (left).
int axialTextSide(const Layout &l) {
  // Example: v(0) 0 and v(8) 3 give side -3, so the texts go above (left); both 0 give +1.
  const double side = l.v[0] != 0 ? l.v[0] : -l.v[8];
  return side < 0 ? -1 : 1;
}

std::string nodeLabel(int node) { return "N" + std::to_string(node) + "="; }

} // namespace

// The form labels use the general form; the printed table uses the number form with 3 decimals.
std::string DetailValueText(double value) { return zul::shownNumbers().general(value, 5, 3); }

std::string DetailTableValueText(double value) { return zul::shownNumbers().number(value, 5, 3); }

void DrawElementMoment(Canvas &c, const ResultModel &m, const std::vector<double> &values,
                       int component, int index, DetailFormModel &form) {
  // For the moment the flag flips the side the outline lies on, not the order of the stations.
  const bool below = flagOf(m, index) == 1;
  const Layout l = layOut(elementValues(values, index), std::clamp(component, 0, 2), kScreenNode1,
                          kScreenNode2, false, below ? kDown : kUp, 85);
  valueLabels(form, l, false);
  endTexts(c, l, formLabel, {10, -10}, {0, 10}, {-35, 10});
  drawOutline(c, l, false);
}

void DrawElementShearForce(Canvas &c, const ResultModel &m, const std::vector<double> &values,
                           int component, int index, DetailFormModel &form) {
  // For the shear on screen the flag reverses the station order instead.
  const bool reversed = flagOf(m, index) == 1;
  const Layout l = layOut(elementValues(values, index), std::clamp(component, 0, 2), kScreenNode1,
                          kScreenNode2, reversed, kUp, 85);
  valueLabels(form, l, true);
  endTexts(c, l, formLabel, {10, 0}, {0, 0}, {-35, 0});
  drawOutline(c, l, false);
}

void DrawElementAxialForce(Canvas &c, const ResultModel &m, const std::vector<double> &values,
                           int component, int index, DetailFormModel &form) {
  const Layout l = layOut(elementValues(values, index), std::clamp(component, 0, 2), kScreenNode1,
                          kScreenNode2, false, kUp, 85);
  // These two labels are signed, with station 8 negated, unlike the magnitudes the other members
  // write.
  form.setLabel("L08", DetailValueText(l.v[0]));
  form.setLabel("L88", DetailValueText(-l.v[8]));
  const bool known = IsElementIndex(m, index);
  // An unknown index labels both ends with node 0.
  form.setLabel("lbNJ", nodeLabel(known ? m.ElementTable[index].Node1 : 0));
  form.setLabel("lbNK", nodeLabel(known ? m.ElementTable[index].Node2 : 0));
  // Screen y grows downward, so 85 is below the axis at 75 and 55 above it.
  const double y = axialTextSide(l) > 0 ? 85 : 55;
  formLabel(c, DetailValueText(l.v[0]), 2, y);
  // The 7/8 station's x plus 2.
  formLabel(c, DetailValueText(-l.v[8]), l.Axis[7].x + 2, y);
  drawOutline(c, l, false);
}

void PrintElementMoment(Canvas &c, const ResultModel &m, const std::vector<double> &values,
                        int component, int index) {
  const bool reversed = flagOf(m, index) == 1;
  // On paper the moment's flag reverses the order; the side stays left.
  printForceAndTable(c, layOut(elementValues(values, index), std::clamp(component, 0, 2),
                               kPaperNode1, kPaperNode2, reversed, kLeft, 500));
}

void PrintElementShearForce(Canvas &c, const ResultModel &, const std::vector<double> &values,
                            int component, int index) {
  printForceAndTable(c, layOut(elementValues(values, index), std::clamp(component, 0, 2),
                               kPaperNode1, kPaperNode2, false, kLeft, 500));
}

void PrintElementAxialForce(Canvas &c, const ResultModel &, const std::vector<double> &values,
                            int component, int index) {
  const Layout l = layOut(elementValues(values, index), std::clamp(component, 0, 2), kPaperNode1,
                          kPaperNode2, false, kLeft, 500);
  // The end magnitudes go into the table's value row at y 550, at the columns of 0 L and 1/8 L.
  DrawLabel(c, DetailTableValueText(std::fabs(l.v[0])), 1050, 550);
  DrawLabel(c, DetailTableValueText(std::fabs(l.v[8])), 1100, 550);
  // On paper x 1100 is right of the axis at 1000 and x 900 left of it.
  const double x = axialTextSide(l) > 0 ? 1100 : 900;
  DrawLabel(c, DetailValueText(l.v[0]), x, 2490);
  // The 7/8 station's y minus 10.
  DrawLabel(c, DetailValueText(-l.v[8]), x, l.Axis[7].y - 10);
  // The printed axial diagram draws its own axis, as the print members do.
  drawOutline(c, l, true);
}

} // namespace zulpost
