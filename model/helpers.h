#pragma once
// Small list and geometry helpers of the editing operations.
#include <optional>
#include <string>
#include <string_view>

#include "model/model_store.h"

namespace Bien {

// Expands a typed number list: comma items, ranges a-b (step 1) and a-b-s.
// A range gives a, b, then a + s, a + 2s, ... below b. Returns the numbers
// separated by blanks (a comma list starts and ends with a blank; text with
// neither "," nor "-" comes back unchanged); `itemCount` is the number of
// comma items (0 without a comma).
std::string ExpandNumberList(std::string_view text, int &itemCount);
// The same, bounded before anything is expanded: nothing when its ranges
// would give more than `maxRangeNumbers` numbers ("1-1000000000").
std::optional<std::string> ExpandNumberListWithin(std::string_view text, int &itemCount,
                                                  int maxRangeNumbers);

struct PointXY {
  double X = 0, Y = 0;
};

// True when L exceeds the element's length by at least 0.00001.
bool BeyondElementLength(double L, PointXY a, PointXY b);
// The real rounded to two decimals (through its two-decimal text).
double RoundTo2(double x);
// |dx| for a horizontal element, |dy| for a vertical one, otherwise the
// Euclidean length rounded to two decimals.
double ElementLength(PointXY a, PointXY b);

struct SplitResult {
  bool SplitAllowed = false; // the point lies inside the element and it carries no load
  bool Allowed = true;       // false when it lies inside a loaded element
};
// Whether a new node at `p` splits element i (table index) with ends a, b.
// Distributed-type loads of cases 1..ModelCaseCount make it loaded.
SplitResult SplitsElement(const Model &m, int i, PointXY p, PointXY a, PointXY b);

// The mirror image of p in the line through l1 and l2; (0, 0) when the two
// line points coincide.
PointXY MirrorPoint(PointXY l1, PointXY l2, PointXY p);

} // namespace Bien
