#pragma once
// The extents of what a drawing draws, for its header: a reader that trusts
// $EXTMIN and $EXTMAX shows only what lies between them.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// The same reading, given the groups in pieces cut anywhere (a writer's
// blocks as they stand), so that a drawing is read without being joined.
class ExtentsScanner {
public:
  // The next bytes of the groups.
  void feed(std::string_view bytes);
  // What was drawn; a group cut short at the end is not read.
  Extents finish();

private:
  struct Entity {
    std::string type;
    std::vector<std::pair<int, std::string>> groups;
    size_t used = 0; // groups in use; the rest keep their storage for the next entity

    bool has(int code) const;
    std::string_view text(int code) const;
    double num(int code, double missing = 0) const;
  };
  struct Polyline {
    double halfWidth = 0;
    bool closed = false;
    bool open = false;
    std::vector<std::pair<double, double>> points;
    std::vector<double> bulges;
  };
  void line(std::string_view text);
  void take();
  void addText();
  void finishPolyline();

  Extents extents_;
  Entity current_;
  Polyline polyline_;
  std::string partial_;   // a line cut at the end of a piece
  std::optional<long long> code_; // the number of the code line read last
  bool haveCode_ = false;         // code_ waits for its value line
};

} // namespace zuldxf
