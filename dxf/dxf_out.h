#pragma once
// The DXF text form of zuldxf's drawings.
//
// A group is a code line and a value line, each ending in CR LF. A code line
// is either padded (the code right-aligned in three columns, "  0", " 10") or
// plain ("0", "10"); every writer says which it uses. Reals are written w:d:
// d decimals, halves away from zero, '.' always, right-aligned in w columns
// (a longer value is written whole).
//
// A writer also keeps the extents of what it draws: every entity writer takes
// in the points it writes, as their texts read back.
//
// A writer appends its lines to one growing buffer, kept in blocks so that
// growing never moves what is written; numbers are formatted in place. After
// a first small block, the blocks are slices of larger chunks of memory shared
// by all writers (see dxf_out.cpp). The
// names of the anonymous dimension blocks ("*D" and a number) are written
// with the number of the drawing's first block added (so that a drawing to be
// joined after another can be numbered on from it), and their places are
// kept, so that a drawing can also be renumbered afterwards (see merge.h).
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "drawing_extents.h"
#include "platform/numbers.h"

namespace zuldxf {

// Real in w:d form, and an integer right-aligned in `width` columns
// ("    64"); held in place, they convert to std::string_view.
zul::NumberText real(double value, int width, int decimals);
zul::NumberText integer(long long value, int width = 0);

// A number as a group writes it with `decimals` decimals: what a reader of
// the drawing takes it for (what DxfOut::realGroup returns). Whether a thing
// drawn has a size is decided on these numbers, not on the doubles behind
// them: a line whose two ends are written alike has no length, a radius, a
// height or a side written 0 or less draws nothing.
inline double written(double value, int decimals) { return zul::fixedNumber(value, decimals).value; }
inline bool writtenAlike(double a, double b, int decimals) {
  return written(a, decimals) == written(b, decimals);
}
inline bool writtenPositive(double value, int decimals) { return written(value, decimals) > 0; }

// Gives the memory of a writer's block back where it came from: the heap,
// or a chunk of slices.
struct DxfBlockRelease {
  bool slice = false;
  void operator()(char *data) const;
};

class DxfOut {
public:
  // `blockBase`: added to the number of every dimension block name.
  explicit DxfOut(int blockBase = 0) : blockBase_(blockBase) {}
  DxfOut(const DxfOut &other);
  DxfOut &operator=(const DxfOut &other);
  DxfOut(DxfOut &&) = default;
  DxfOut &operator=(DxfOut &&) = default;

  // One line, CR LF added.
  void line(std::string_view text) {
    char *p = room(text.size() + 2);
    p = put(p, text);
    end(p);
  }
  // A code line as given ("  0" or "0") and its value line.
  void group(std::string_view codeLine, std::string_view value) {
    char *p = room(codeLine.size() + value.size() + 4);
    p = put(put(p, codeLine), value);
    end(p);
  }
  // Whole lines of constant text, their CR LF included.
  void text(std::string_view lines) {
    char *p = room(lines.size());
    end(copy(p, lines));
  }
  // A code line and a real in w:d form; returns the value as written (what
  // a reader of the drawing takes it for).
  double realGroup(std::string_view codeLine, double value, int width, int decimals) {
    const zul::FixedNumber n = zul::fixedNumber(value, decimals, width);
    group(codeLine, n.text);
    return n.value;
  }
  // A code line and the name "*D" + number of dimension block `number`
  // (numbered within this drawing from 0).
  void dimensionBlockName(std::string_view codeLine, int number);
  // Appends everything another writer collected, its extents with it.
  void append(const DxfOut &other);

  // What the entities written so far draw (entity writers add to it).
  Extents &drawn() { return drawn_; }
  const Extents &drawn() const { return drawn_; }

  // The bytes, with every dimension block number raised by `blockOffset`.
  std::string bytes(int blockOffset = 0) const;
  // The bytes as written, in pieces, appended to `out`.
  void pieces(std::vector<std::string_view> &out) const;
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

private:
  struct Block {
    std::unique_ptr<char[], DxfBlockRelease> data;
    size_t used = 0, capacity = 0;
  };
  struct Name {
    size_t at = 0, length = 0; // where "*D..." stands in the text
    long long number = 0;      // as written
  };
  // Room for `n` bytes at the end of the last block (a new block when it has
  // not so much left); returns where they go.
  char *room(size_t n) {
    if (blocks_.empty() || blocks_.back().capacity - blocks_.back().used < n) grow(n);
    Block &b = blocks_.back();
    return b.data.get() + b.used;
  }
  void grow(size_t n);
  static char *copy(char *p, std::string_view s) {
    if (!s.empty()) std::memcpy(p, s.data(), s.size());
    return p + s.size();
  }
  // `s` and CR LF.
  static char *put(char *p, std::string_view s) {
    p = copy(p, s);
    *p++ = '\r';
    *p++ = '\n';
    return p;
  }
  // What was written up to `p` in the last block becomes part of the text.
  void end(char *p) {
    Block &b = blocks_.back();
    const size_t n = static_cast<size_t>(p - (b.data.get() + b.used));
    b.used += n;
    size_ += n;
  }

  std::vector<Block> blocks_;
  std::vector<Name> names_;
  size_t size_ = 0;
  int blockBase_ = 0;
  Extents drawn_;
};

} // namespace zuldxf
