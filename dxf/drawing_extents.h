#pragma once
// The extents of what a drawing draws, for its header: a reader that trusts
// $EXTMIN and $EXTMAX shows only what lies between them. The entity writers
// take in every point they write, as its text reads back (dxf_out.h): line
// ends, points, circles and arcs whole, solid corners, polyline vertices with
// their arcs and width, dimension points, and the box of every text. A
// block's own base point is no drawing.
#include <cstddef>
#include <string_view>

namespace zuldxf {

struct Extents {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool any = false; // false: nothing drawn yet

  void add(double x, double y);
  // A square of half side r around (x, y).
  void add(double x, double y, double r);
  void add(const Extents &other);
};

// A TEXT entity as its groups give it, for the box it shows.
struct TextBox {
  double x = 0, y = 0;  // first point (10, 20)
  double height = 0;    // 40
  std::string_view text; // 1
  double widthFactor = 1; // 41
  double rotation = 0;    // 50, degrees
  int align = 0, valign = 0; // 72, 73
  bool aligned = false;      // an alignment point (11, 21) is given
  double alignX = 0, alignY = 0;
};

// Takes in the box of a text: a character taken as wide as the text is high,
// so that no text of a narrower font sticks out, with room for descenders; an
// aligned text both where it is aligned and where a reader that ignores the
// alignment would set it (from its first point).
void AddText(Extents &e, const TextBox &t);

// Takes in a polyline drawn `halfWidth` to each side of its vertices, each
// vertex with the bulge of the segment that starts there: every vertex, and
// the whole circle of every arc.
void AddPolyline(Extents &e, const double (*points)[2], const double *bulges, size_t count, double halfWidth,
                 bool closed);

} // namespace zuldxf
