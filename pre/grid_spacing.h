#pragma once
// The spacing list of one direction of the drawing grid (columns along x or
// rows along y), as the grid dialog edits it: append, insert, change, delete,
// and the lines of its list box. It edits the model's own count and spacings
// in place.
#include <functional>
#include <string>
#include <vector>

namespace zulpre {

// At most 39 spacings per direction: the point table holds 40 lines each way.
constexpr int kMaxGridSpacings = 39;

class GridSpacingList {
public:
  // `spacing(k)` is the model's spacing k, k = 1..kMaxGridSpacings.
  GridSpacingList(int &count, std::function<double &(int)> spacing);

  enum class Result {
    Done,
    InsertOnlyOne,  // more than one spacing inserted in the middle
    BadPosition,    // position outside 1..count + 1 (or 1..count)
    Full,           // the result would pass kMaxGridSpacings
    Nothing,        // nothing to do (change or delete out of range)
  };

  int count() const { return count_; }
  double spacing(int k) const { return spacing_(k); }

  // Position i = count + 1 appends n equal spacings dividing d (n <= 0 adds
  // nothing); a position inside the list inserts one spacing d before it (n
  // must not exceed 1). Remembers i.
  Result add(int i, int n, double d);
  // Spacing at the remembered index := d.
  Result change(double d);
  // Removes spacing i; remembers i.
  Result remove(int i);
  // A click on list line `line` (0-based) remembers line + 1.
  void select(int line) { index_ = line + 1; }
  int storedIndex() const { return index_; }

  // One line per spacing: its number, the coordinate of its grid line and the
  // spacing, both with 2 decimals in 12 columns.
  std::vector<std::string> lines() const;

private:
  int &count_;
  std::function<double &(int)> spacing_;
  int index_ = 0;
};

} // namespace zulpre
