#pragma once
// Locale-free number text. Files always use '.', whatever the locale; nothing
// here goes through the C library's or Qt's locale.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zul {

// Fixed form with `decimals` decimals; exact binary ties round half away from
// zero (2.25 -> "2.3"); a value that rounds to zero has no minus sign. When
// `width` is larger than the text, blanks are put before it.
std::string formatFixed(double value, int decimals, int width = 0);

// Fixed form with the fewest decimals, at least `minDecimals`, whose text
// reads back as `value` itself: with at least two, 1.1049 is "1.1049", 1 is
// "1.00" and -0.0004 is "-0.0004". For a number read from a file and written
// back, which must stay the number it was (a value that is not finite is
// written as the fixed form writes it).
std::string formatFixedKept(double value, int minDecimals);

// General form: at most 15 significant digits, no trailing zeros, never an
// exponent (plain decimals instead; magnitudes below 1e-15 are "0"). Ties at
// the fifteenth digit round half away from zero, as in the fixed form.
std::string formatGeneral(double value);

// Integer right-aligned in `width` columns (no padding when width <= length).
std::string formatInt(long long value, int width = 0);

// The text of one number, held in place: the writers append it to their
// output without a heap allocation (a text longer than the inline room, as a
// fixed form of 1e300, goes to the heap). Converts to std::string_view.
class NumberText {
public:
  std::string_view view() const { return {base() + begin_, end_ - begin_}; }
  operator std::string_view() const { return view(); }
  size_t size() const { return end_ - begin_; }
  friend bool operator==(const NumberText &a, std::string_view b) { return a.view() == b; }

private:
  friend struct NumberTextAccess;
  static constexpr size_t kInline = 48;
  const char *base() const { return big_.empty() ? small_ : big_.data(); }
  char small_[kInline];
  std::string big_;
  size_t begin_ = 0, end_ = 0;
};

// The forms above as held texts, and appended to an output buffer.
NumberText fixedText(double value, int decimals, int width = 0);
NumberText generalText(double value);
NumberText intText(long long value, int width = 0);
void appendFixed(std::string &out, double value, int decimals, int width = 0);
// The fixed form of most values written at `out`, right-aligned in `width`
// columns with at least `gap` blanks before it (`out` must have room for
// max(width, 18 + max(gap, 0)) characters: the digits, a point and a sign
// take up to 18, and the first 16 places are written even before a shorter
// field): returns the end of what was written, or
// nullptr, having written nothing, for a value that only fixedText writes
// (near a rounding tie, 2^40 units or more, more than 15 decimals, not
// finite) or a width or gap past 40. For a writer that lays out its own text.
char *putFixed(char *out, double value, int decimals, int width, int gap = 0);
// The fixed form and the value it reads back as (what a reader of the text
// takes it for).
struct FixedNumber {
  NumberText text;
  double value = 0;
};
FixedNumber fixedNumber(double value, int decimals, int width = 0);
void appendGeneral(std::string &out, double value);
void appendInt(std::string &out, long long value, int width = 0);

// A value's magnitude rounded to `precision` significant digits (1 to 40),
// exact binary ties half away from zero: its digits without the zeros after
// the last (none for zero, infinity and NaN), and the power of ten of the
// first: 1234.5 to 3 digits is "123" with exponent 3 (1.23 x 10^3). The
// general form above is these digits at 15, in plain decimals.
struct SignificantDigits {
  static constexpr int kMost = 40;
  char digits[kMost];
  int count = 0;
  int exponent = 0;
  std::string_view view() const { return {digits, static_cast<size_t>(count)}; }
};
SignificantDigits significantDigits(double value, int precision);

// Pads `text` on the left (or right) with blanks to `width` columns.
std::string padLeft(std::string_view text, int width);
std::string padRight(std::string_view text, int width);

// The number that begins at `first` (before `last`): [sign] digits [. digits]
// [e [sign] digits], at least one digit before the exponent, '.' as decimal
// point (an 'e' without digits after it is not part of it). Returns where
// its text ends, with its value in `value` (infinite when too large for a
// double, 0 when too small); `first` when no number begins there. A number
// of at most 19 significant digits that is an integer of at most 2^53 times
// a power of ten from 10^-22 to 10^22 (as the files' numbers are) is worked
// out with one exact multiplication or division, which rounds as the full
// conversion does; any other goes through the full conversion.
//
// The common number of the files, at most 19 digits with no exponent, is read
// in line (callers read thousands); any other is read by scanRealFull. Both
// give the same value.
inline const char *scanReal(const char *first, const char *last, double &value);
const char *scanRealFull(const char *first, const char *last, double &value);

// Strict readings: the whole text (blanks around allowed) must be a number,
// '.' as decimal point; anything else gives nothing.
std::optional<double> parseRealStrict(std::string_view text);
std::optional<long long> parseIntStrict(std::string_view text);

// The strict field readers of every reader of the suite's files: the whole
// field (blanks around allowed) is the number, '.' the decimal point; an
// integer must also lie in [min, max] (by default a 32-bit one). Anything
// else throws NotANumber, whose text the reader puts before the file and line.
class NotANumber : public std::runtime_error {
public:
  // what(): "'1,5' không phải là số", or "... số nguyên" for an integer
  // field (UTF-8; bytes that would show nothing appear as their code; a field
  // longer than 40 bytes shows those and "…").
  NotANumber(std::string_view field, bool integer);
};
long long readIntField(std::string_view field, long long min = INT32_MIN, long long max = INT32_MAX);
double readRealField(std::string_view field);

// Lenient reading of a data-file item: leading blanks, optional sign, digits,
// optional '.' and digits, optional exponent. Empty text or text that is not a
// well-formed number gives 0; it never fails.
double parseRealLenient(std::string_view text);

// An integer given in a real-valued field: the nearest integer to value + 0.001.
long long realToIntField(double value);

// ------------------------------------------------------------------ inline

namespace detail {

// The powers of ten that a double holds exactly.
inline constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Adds the digits from `p` on to `mantissa` (wrapping past 19 digits) and
// returns where they end. A byte is a digit when it lies no more than 9
// above '0' taken without sign: one comparison per byte.
inline const char *addDigits(const char *p, const char *last, uint64_t &mantissa) {
  uint64_t m = mantissa;
  for (unsigned d; p != last && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p)
    m = m * 10 + d;
  mantissa = m;
  return p;
}

} // namespace detail

inline const char *scanReal(const char *first, const char *last, double &value) {
  // [sign] digits [. digits]: at most 19 digits (the mantissa does not wrap),
  // divided by the power of ten of its decimals, at most 10^19, which a
  // double holds exactly. The byte after it must not carry the number on
  // (an exponent).
  const char *p = first;
  bool negative = false;
  if (p != last && (*p == '-' || *p == '+')) negative = *p++ == '-';
  uint64_t mantissa = 0;
  const char *const wholeStart = p;
  p = detail::addDigits(p, last, mantissa);
  long digits = p - wholeStart;
  long decimals = 0;
  if (p != last && *p == '.') {
    const char *const fractionStart = ++p;
    p = detail::addDigits(p, last, mantissa);
    decimals = p - fractionStart;
    digits += decimals;
  }
  if (digits == 0 || digits > 19 || mantissa > (uint64_t{1} << 53) ||
      (p != last && (*p == 'e' || *p == 'E')))
    return scanRealFull(first, last, value);
  const double v = static_cast<double>(mantissa) / detail::kExactPowersOfTen[decimals];
  value = negative ? -v : v;
  return p;
}

} // namespace zul
