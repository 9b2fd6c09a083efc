/*
 * Implements the list and geometry helpers of the editing operations. ExpandNumberList and
 * ExpandNumberListWithin both go through expandWithin, which splits comma items and hands each
 * range item to expandRange together with a shared budget of range numbers. The geometry functions
 * work on plain PointXY ends: element lengths, whether a new node falls inside an element, and the
 * mirror image of a point. SplitsElement is the only one that reads the model, for the element's
 * member loads.
 */
#include "model/helpers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "model/text_helpers.h"
#include "platform/numbers.h"

namespace Bien {

namespace {

// Appends " a b a+s a+2s ..." for a range item; nothing when a field is no
// integer. False, with nothing more appended, once more than `budget` numbers
// in all would be given (the budget is what is left of it).
bool expandRange(std::string_view item, std::string &out, long long &budget) {
  // a-b-s, or a-b with step 1.
  auto fields = Thu_vien::SplitList(item, '-');
  // An item that does not split into two or three fields, or has a non-integer field, returns true
  // with nothing appended, so it is dropped from the result without failing the whole list.
  if (fields.size() != 2 && fields.size() != 3) return true;
  auto a = zul::parseIntStrict(fields[0]);
  auto b = zul::parseIntStrict(fields[1]);
  std::optional<long long> s =
      fields.size() == 2 ? std::optional<long long>(1) : zul::parseIntStrict(fields[2]);
  if (!a || !b || !s) return true;
  // a and b are charged to the budget before any stepped value, so a budget below 2 fails every
  // range.
  if ((budget -= 2) < 0) return false;
  out += ' ' + std::to_string(*a) + ' ' + std::to_string(*b);
  // A zero or negative step gives only a and b. b is written even when it lies below a: "5-2"
  // gives " 5 2".
  if (*s <= 0) return true;
  long long v = 0;
  // Stepping stops when the next value would overflow long long, so a range near the top of long
  // long ends instead of wrapping. Example "2-10-3": a=2, b=10, then 5 and 8; 11 is not below 10,
  // so the result is " 2 10 5 8" and 4 numbers of the budget are used.
  bool past = __builtin_add_overflow(*a, *s, &v);
  while (!past && v < *b) {
    if (--budget < 0) return false;
    out += ' ' + std::to_string(v);
    past = __builtin_add_overflow(v, *s, &v);
  }
  return true;
}

// The expansion with at most `budget` numbers from ranges.
std::optional<std::string> expandWithin(std::string_view text, int &itemCount, long long budget) {
  itemCount = 0;
  // Comma branch: items are trimmed, plain items are copied as written without any number check,
  // and ranges are expanded in place. Example "1, 3-5" gives "  1 3 5 4 ": the leading blank, "
  // 1", then " 3 5 4", then the closing blank.
  if (text.find(',') != std::string_view::npos) {
    std::vector<std::string> items;
    size_t start = 0;
    while (true) {
      size_t comma = text.find(',', start);
      items.push_back(Thu_vien::Trimmed(text.substr(start, comma == std::string_view::npos
                                                                ? std::string_view::npos
                                                                : comma - start)));
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    itemCount = static_cast<int>(items.size());
    std::string out = " ";
    for (const auto &item : items) {
      if (item.find('-') != std::string::npos) {
        if (!expandRange(item, out, budget)) return std::nullopt;
      } else {
        out += ' ' + item;
      }
    }
    return out + ' ';
  }
  // A single range without a comma keeps itemCount at 0 and has only the blank expandRange puts
  // before each number: "3-5" gives " 3 5 4".
  if (text.find('-') != std::string_view::npos) {
    std::string out;
    if (!expandRange(text, out, budget)) return std::nullopt;
    return out;
  }
  return std::string(text);
}

} // namespace

std::string ExpandNumberList(std::string_view text, int &itemCount) {
  // The budget is the largest long long, so ranges are expanded without the bound the Within form
  // applies.
  return *expandWithin(text, itemCount, std::numeric_limits<long long>::max());
}

std::optional<std::string> ExpandNumberListWithin(std::string_view text, int &itemCount,
                                                  int maxRangeNumbers) {
  // The int limit is widened to long long. With 0, any range fails at once, while text holding no
  // range still passes.
  return expandWithin(text, itemCount, maxRangeNumbers);
}

bool BeyondElementLength(double L, PointXY a, PointXY b) {
  double length;
  // Exact equality picks the axis-aligned shortcuts. Unlike ElementLength, the slanted length is
  // not rounded here.
  if (a.Y == b.Y)
    length = std::fabs(b.X - a.X);
  else if (a.X == b.X)
    length = std::fabs(b.Y - a.Y);
  else
    length = std::hypot(b.X - a.X, b.Y - a.Y);
  // L must be strictly longer and by at least 0.00001. For a length of 3, L = 3.000005 gives
  // false.
  return L > length && L - length >= 0.00001;
}

double RoundTo2(double x) {
  // Rounds by formatting with two decimals and reading the text back, so the value equals what
  // that text shows. If the text does not parse, x comes back unchanged.
  auto v = zul::parseRealStrict(zul::formatFixed(x, 2));
  return v ? *v : x;
}

double ElementLength(PointXY a, PointXY b) {
  if (a.Y == b.Y) return std::fabs(b.X - a.X);
  if (a.X == b.X) return std::fabs(b.Y - a.Y);
  // Only slanted lengths are rounded: (0,0)-(1,1) gives 1.41421… which becomes 1.41.
  return RoundTo2(std::hypot(b.X - a.X, b.Y - a.Y));
}

SplitResult SplitsElement(const Model &m, int i, PointXY p, PointXY a, PointXY b) {
  constexpr double tol = 0.0001;
  const double minX = std::min(a.X, b.X), maxX = std::max(a.X, b.X);
  const double minY = std::min(a.Y, b.Y), maxY = std::max(a.Y, b.Y);
  bool inside = false;
  // A horizontal element, with ends within tol in Y: the point must be on its Y within tol and
  // strictly between the X ends, at least tol away from each. A point at an end therefore never
  // splits.
  if (std::fabs(a.Y - b.Y) < tol) {
    inside = std::fabs(p.Y - maxY) < tol && p.X > minX && p.X < maxX &&
             std::fabs(p.X - minX) >= tol && std::fabs(p.X - maxX) >= tol;
  } else if (std::fabs(a.X - b.X) < tol) {
    inside = std::fabs(p.X - maxX) < tol && p.Y > minY && p.Y < maxY &&
             std::fabs(p.Y - minY) >= tol && std::fabs(p.Y - maxY) >= tol;
  } else if (p.X > minX && p.X < maxX && p.Y > minY && p.Y < maxY) {
    // Distance of the point from the element's line.
    double dx = b.X - a.X, dy = b.Y - a.Y;
    // Cross product over length is the perpendicular distance from the line. It is reached only
    // when the point lies strictly inside the ends' bounding box.
    double distance = std::fabs(dy * (p.X - a.X) - dx * (p.Y - a.Y)) / std::hypot(dx, dy);
    inside = distance < tol;
  }
  bool loaded = false;
  const Phantu &e = m.ModelElements[i];
  // Only member-load lists are counted, for cases 1..min(ModelCaseCount, kMaxCases). Concentrated
  // loads do not make the element loaded.
  for (int c = 1; c <= m.ModelCaseCount && c <= kMaxCases; ++c)
    if (e.MemberLoads[c].Count >= 1) loaded = true;
  SplitResult r;
  // Three outcomes follow. Inside and unloaded: split. Inside and loaded: not allowed. Outside:
  // allowed, with no split.
  r.SplitAllowed = inside && !loaded;
  r.Allowed = !(inside && loaded);
  return r;
}

PointXY MirrorPoint(PointXY l1, PointXY l2, PointXY p) {
  constexpr double tol = 0.00001;
  const bool vertical = std::fabs(l1.X - l2.X) < tol;
  const bool horizontal = std::fabs(l1.Y - l2.Y) < tol;
  // Coincident line points give no line, and the result is (0, 0).
  if (vertical && horizontal) return {0, 0};
  if (vertical) return {2 * l1.X - p.X, p.Y};
  if (horizontal) return {p.X, 2 * l1.Y - p.Y};
  // Foot of the perpendicular from p, then the point as far beyond it.
  double dx = l2.X - l1.X, dy = l2.Y - l1.Y;
  // t is the projection of p onto l1→l2. Example: l1=(0,0), l2=(1,1), p=(1,0) gives t=0.5, foot
  // (0.5,0.5) and mirror (0,1).
  double t = ((p.X - l1.X) * dx + (p.Y - l1.Y) * dy) / (dx * dx + dy * dy);
  double fx = l1.X + t * dx, fy = l1.Y + t * dy;
  return {2 * fx - p.X, 2 * fy - p.Y};
}

} // namespace Bien
