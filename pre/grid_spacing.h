#pragma once
// A list of spacings edited as the grid dialog and the structure generators
// edit theirs (the grid's column or row spacings, a frame's bay widths or
// storey heights, a beam's span lengths): append, insert, change, delete, and
// the lines of its list box. It edits the owner's own count and values in
// place.
#include <functional>
#include <string>
#include <vector>

namespace zulpre {

// At most 39 spacings per direction: the point table holds 40 lines each way.
constexpr int kMaxGridSpacings = 39;

class GridSpacingList {
public:
  // What the list accepts besides its capacity. The grid takes any count and
  // distance; the generators' lists take only counts of 1 or more and
  // lengths above 0 (a zero length makes two nodes at one place).
  enum class Rules { Grid, PositiveLengths };

  // `spacing(k)` is the owner's value k, k = 1..capacity.
  GridSpacingList(int &count, std::function<double &(int)> spacing,
                  int capacity = kMaxGridSpacings, Rules rules = Rules::Grid);

  enum class Result {
    Done,
    InsertOnlyOne,  // more than one spacing inserted in the middle
    BadPosition,    // position outside 1..count + 1 (or 1..count)
    BadCount,       // a count below 1 (positive-length lists only)
    BadLength,      // a length of 0 or less (positive-length lists only)
    Full,           // the result would pass the capacity
    Nothing,        // nothing to do (change or delete out of range)
  };

  int count() const { return count_; }
  int capacity() const { return capacity_; }
  double spacing(int k) const { return spacing_(k); }

  // Position i = count + 1 appends n equal spacings dividing d (on the grid
  // n <= 0 adds nothing); a position inside the list inserts one spacing d
  // before it (n must not exceed 1). Remembers i.
  Result add(int i, int n, double d);
  // Spacing at the remembered index := d.
  Result change(double d);
  // Removes spacing i; remembers i.
  Result remove(int i);
  // A click on list line `line` (0-based) remembers line + 1.
  void select(int line) { index_ = line + 1; }
  int storedIndex() const { return index_; }

  // One line per spacing: its number, the running sum up to it and the
  // spacing, both with 2 decimals in 12 columns.
  std::vector<std::string> lines() const;

private:
  int &count_;
  std::function<double &(int)> spacing_;
  int capacity_;
  Rules rules_;
  int index_ = 0;
};

} // namespace zulpre
