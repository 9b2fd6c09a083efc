#pragma once
// The DXF text form of zuldxf's drawings.
//
// A group is a code line and a value line, each ending in CR LF. A code line
// is either padded (the code right-aligned in three columns, "  0", " 10") or
// plain ("0", "10"); every writer says which it uses. Reals are written w:d:
// d decimals, halves away from zero, '.' always, right-aligned in w columns
// (a longer value is written whole).
//
// The names of the anonymous dimension blocks ("*D" and a number) are kept
// as references, not as text, so that two drawings can be joined by
// renumbering one of them (see merge.h).
#include <string>
#include <string_view>
#include <vector>

namespace zuldxf {

// Real in w:d form.
std::string real(double value, int width, int decimals);
// Integer right-aligned in `width` columns ("    64").
std::string integer(long long value, int width = 0);

class DxfOut {
public:
  // One line, CR LF added.
  void line(std::string_view text);
  // A code line as given ("  0" or "0") and its value line.
  void group(std::string_view codeLine, std::string_view value) {
    line(codeLine);
    line(value);
  }
  // A code line and the name "*D" + number of dimension block `number`
  // (numbered within this drawing from 0).
  void dimensionBlockName(std::string_view codeLine, int number);
  // Appends everything another writer collected.
  void append(const DxfOut &other);

  // The bytes, with every dimension block number raised by `blockOffset`.
  std::string bytes(int blockOffset = 0) const;
  bool empty() const { return pieces_.empty(); }

private:
  struct Piece {
    std::string text;     // complete lines
    int blockNumber = -1; // >= 0: a "*D" name line follows the text
  };
  std::vector<Piece> pieces_;
};

} // namespace zuldxf
