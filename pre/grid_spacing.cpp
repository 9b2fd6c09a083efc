/*
 * Edits the owner's spacing list in place, through its count reference and an accessor that
 * returns references to values 1..capacity. add and remove remember the position they were given,
 * and select remembers a clicked line; change then writes at that remembered position, so it needs
 * one of those calls first. lines formats the list with its running sums.
 */
#include "pre/grid_spacing.h"

#include "model/text_helpers.h"
#include "platform/numbers.h"

namespace zulpre {

GridSpacingList::GridSpacingList(int &count, std::function<double &(int)> spacing, int capacity,
                                 Rules rules)
    : count_(count), spacing_(std::move(spacing)), capacity_(capacity), rules_(rules) {}

GridSpacingList::Result GridSpacingList::add(int i, int n, double d) {
  index_ = i;
  if (i < 1 || i > count_ + 1) return Result::BadPosition;
  const bool positive = rules_ == Rules::PositiveLengths;
  if (positive && n < 1) return Result::BadCount;
  if (i == count_ + 1) {
    // The d split into n equal spacings must be above 0; the negated test also refuses a NaN.
    // Example: n = 3 and d = 6 append three spacings of 2 at i..i+2.
    if (positive && !(d / n > 0)) return Result::BadLength;
    // Only the grid gets here with n <= 0: it appends nothing and reports Done.
    if (n <= 0) return Result::Done;
    if (n > capacity_ - count_) return Result::Full;
    const int last = count_ + n;
    for (int k = i; k <= last; ++k) spacing_(k) = d / n;
    count_ = last;
    return Result::Done;
  }
  if (n > 1) return Result::InsertOnlyOne;
  if (positive && !(d > 0)) return Result::BadLength;
  if (count_ >= capacity_) return Result::Full;
  // The values move up from the top down, so each one is copied before the value below overwrites
  // it.
  for (int k = count_; k >= i; --k) spacing_(k + 1) = spacing_(k);
  spacing_(i) = d;
  ++count_;
  return Result::Done;
}

GridSpacingList::Result GridSpacingList::change(double d) {
  if (index_ < 1 || index_ > count_) return Result::Nothing;
  if (rules_ == Rules::PositiveLengths && !(d > 0)) return Result::BadLength;
  spacing_(index_) = d;
  return Result::Done;
}

GridSpacingList::Result GridSpacingList::remove(int i) {
  index_ = i;
  if (count_ == 0 || i < 1 || i > count_) return Result::Nothing;
  for (int k = i; k < count_; ++k) spacing_(k) = spacing_(k + 1);
  // The slot left empty at the old end is zeroed.
  spacing_(count_) = 0;
  --count_;
  return Result::Done;
}

std::vector<std::string> GridSpacingList::lines() const {
  std::vector<std::string> out;
  double at = 0;
  for (int k = 1; k <= count_; ++k) {
    at += spacing_(k);
    out.push_back(zul::formatInt(k) + zul::padLeft(Thuvien::FormatReal(2, at), 12) +
                  zul::padLeft(Thuvien::FormatReal(2, spacing_(k)), 12));
  }
  return out;
}

} // namespace zulpre
