/*
 * Writes the section sheet's own entities as DXF groups through DxfOut. Each writer also records
 * the shape in out_.drawn(), using the coordinates realGroup returns, so the recorded copy uses
 * the values as written. The TEXT variants share textGroups for the groups up to the text and then
 * append their own rotation or alignment groups, which is why those groups always follow group 1.
 */
#include "dxf/sections/sheet_writer.h"

#include "dxf/framework.h"

namespace zuldxf {

void SheetWriter::line(const std::string &l, double x1, double y1, double x2, double y2) {
  WriteDxfLine(out_, l, x1, y1, x2, y2);
}

void SheetWriter::donut(double cx, double cy) {
  const std::string &l = layer(2);
  // The header gives the polyline a start and end width of 0.5 and marks it closed (70 = 1), with
  // vertices following (66 = 1).
  group("  0", "POLYLINE");
  group("  8", l);
  group(" 66", "     1");
  group(" 10", "0.0");
  group(" 20", "0.0");
  group(" 30", "0.0");
  group(" 70", "     1");
  group(" 40", "0.5");
  group(" 41", "0.5");
  double points[2][2];
  const double bulges[2] = {1.0, 1.0};
  int k = 0;
  // The two vertices lie 0.25 either side of the centre, each with bulge 1, so the two arcs are
  // half circles of radius 0.25.
  for (double dx : {-0.25, 0.25}) {
    group("  0", "VERTEX");
    group("  8", l);
    points[k][0] = out_.realGroup(" 10", cx + dx, 3, 1);
    points[k][1] = out_.realGroup(" 20", cy, 3, 1);
    group(" 30", "0.0");
    group(" 42", "1.0");
    ++k;
  }
  group("  0", "SEQEND");
  // SEQEND is written on layer "0", not on the bar layer.
  group("  8", "0");
  // Two half circles, closed, 0.5 wide.
  AddPolyline(out_.drawn(), points, bulges, 2, 0.25, true);
}

void SheetWriter::bubble(double x, double y, int radius) {
  group("  0", "CIRCLE");
  group("  8", layer(3));
  // These codes carry no leading spaces; group writes a code exactly as it is given.
  const double cx = out_.realGroup("10", x, 5, 3), cy = out_.realGroup("20", y, 5, 3);
  group("30", "0.000");
  // Only the bubble writes its radius as an integer; circle writes it 5:3 and records the value as
  // written.
  group("40", integer(radius, 5));
  out_.drawn().add(cx, cy, radius);
}

void SheetWriter::circle(const std::string &l, double x, double y, double radius) {
  group("  0", "CIRCLE");
  group("  8", l);
  const double cx = out_.realGroup("10", x, 5, 3), cy = out_.realGroup("20", y, 5, 3);
  group("30", "0.000");
  out_.drawn().add(cx, cy, out_.realGroup("40", radius, 5, 3));
}

void SheetWriter::solid(const std::string &l, const double (&x)[4], const double (&y)[4]) {
  group("  0", "SOLID");
  group("  8", l);
  const char *codes[4][3] = {{"10", "20", "30"}, {"11", "21", "31"}, {"12", "22", "32"}, {"13", "23", "33"}};
  for (int k = 0; k < 4; ++k) {
    const double cx = out_.realGroup(codes[k][0], x[k], 5, 3), cy = out_.realGroup(codes[k][1], y[k], 5, 3);
    group(codes[k][2], "0.000");
    out_.drawn().add(cx, cy);
  }
}

// The groups stop at the text so each caller can append its rotation or alignment groups after it.
TextBox SheetWriter::textGroups(const std::string &l, double x, double y, double height, std::string_view text) {
  TextBox box;
  group("  0", "TEXT");
  group("  8", l);
  box.x = out_.realGroup("10", x, 5, 3);
  box.y = out_.realGroup("20", y, 5, 3);
  group("30", "0.000");
  box.height = out_.realGroup("40", height, 5, 3);
  group("  1", text);
  box.text = text;
  return box;
}

void SheetWriter::verticalText(const std::string &l, double x, double y, double height,
                               std::string_view text) {
  TextBox box = textGroups(l, x, y, height, text);
  group("50", "90.000");
  box.rotation = 90;
  AddText(out_.drawn(), box);
}

void SheetWriter::labelText(const std::string &l, double x, double y, double height,
                            std::string_view text) {
  AddText(out_.drawn(), textGroups(l, x, y, height, text));
}

void SheetWriter::markText(const std::string &l, double x, double y, double height,
                           std::string_view text) {
  TextBox box = textGroups(l, x, y, height, text);
  // In DXF, horizontal justification 4 is "middle" and vertical 0 is the baseline; the second
  // alignment point, which such a justification needs, repeats (x, y).
  group("72", " 4");
  group("73", " 0");
  box.align = 4;
  box.aligned = true;
  box.alignX = out_.realGroup("11", x, 5, 3);
  box.alignY = out_.realGroup("21", y, 5, 3);
  group("31", "0.000");
  AddText(out_.drawn(), box);
}

} // namespace zuldxf
