#include "dxf/sections/sheet_writer.h"

#include "dxf/framework.h"

namespace zuldxf {

void SheetWriter::line(const std::string &l, double x1, double y1, double x2, double y2) {
  WriteDxfLine(out_, l, x1, y1, x2, y2);
}

void SheetWriter::donut(double cx, double cy) {
  const std::string &l = layer(2);
  group("  0", "POLYLINE");
  group("  8", l);
  group(" 66", "     1");
  group(" 10", "0.0");
  group(" 20", "0.0");
  group(" 30", "0.0");
  group(" 70", "     1");
  group(" 40", "0.5");
  group(" 41", "0.5");
  for (double dx : {-0.25, 0.25}) {
    group("  0", "VERTEX");
    group("  8", l);
    group(" 10", real(cx + dx, 3, 1));
    group(" 20", real(cy, 3, 1));
    group(" 30", "0.0");
    group(" 42", "1.0");
  }
  group("  0", "SEQEND");
  group("  8", "0");
}

void SheetWriter::bubble(double x, double y, int radius) {
  group("  0", "CIRCLE");
  group("  8", layer(3));
  group("10", real(x, 5, 3));
  group("20", real(y, 5, 3));
  group("30", "0.000");
  group("40", integer(radius, 5));
}

void SheetWriter::circle(const std::string &l, double x, double y, double radius) {
  group("  0", "CIRCLE");
  group("  8", l);
  group("10", real(x, 5, 3));
  group("20", real(y, 5, 3));
  group("30", "0.000");
  group("40", real(radius, 5, 3));
}

void SheetWriter::solid(const std::string &l, const double (&x)[4], const double (&y)[4]) {
  group("  0", "SOLID");
  group("  8", l);
  const char *codes[4][3] = {{"10", "20", "30"}, {"11", "21", "31"}, {"12", "22", "32"}, {"13", "23", "33"}};
  for (int k = 0; k < 4; ++k) {
    group(codes[k][0], real(x[k], 5, 3));
    group(codes[k][1], real(y[k], 5, 3));
    group(codes[k][2], "0.000");
  }
}

void SheetWriter::verticalText(const std::string &l, double x, double y, double height,
                               std::string_view text) {
  labelText(l, x, y, height, text);
  group("50", "90.000");
}

void SheetWriter::labelText(const std::string &l, double x, double y, double height,
                            std::string_view text) {
  group("  0", "TEXT");
  group("  8", l);
  group("10", real(x, 5, 3));
  group("20", real(y, 5, 3));
  group("30", "0.000");
  group("40", real(height, 5, 3));
  group("  1", text);
}

void SheetWriter::markText(const std::string &l, double x, double y, double height,
                           std::string_view text) {
  labelText(l, x, y, height, text);
  group("72", " 4");
  group("73", " 0");
  group("11", real(x, 5, 3));
  group("21", real(y, 5, 3));
  group("31", "0.000");
}

} // namespace zuldxf
