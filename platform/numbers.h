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

// General form: at most 15 significant digits, no trailing zeros, never an
// exponent (plain decimals instead; magnitudes below 1e-15 are "0").
std::string formatGeneral(double value);

// Integer right-aligned in `width` columns (no padding when width <= length).
std::string formatInt(long long value, int width = 0);

// Pads `text` on the left (or right) with blanks to `width` columns.
std::string padLeft(std::string_view text, int width);
std::string padRight(std::string_view text, int width);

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

} // namespace zul
