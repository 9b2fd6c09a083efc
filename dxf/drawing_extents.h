#pragma once
// The extents of what a drawing draws, for its header: a reader that trusts
// $EXTMIN and $EXTMAX shows only what lies between them.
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

// Reads the entities back from their groups (an ENTITIES section's contents,
// or a BLOCKS section's, whose blocks the dimensions show in place) and takes
// in every point they draw: line ends, points, circles and arcs whole, solid
// corners, polyline vertices with their arcs and width, dimension points, and
// the box of every text (a character taken as wide as the text is high, so
// that no text of a narrower font sticks out; an aligned text both where it
// is aligned and where a reader that ignores the alignment would set it). A
// block's own base point is no drawing.
Extents DrawnExtents(std::string_view groups);

} // namespace zuldxf
