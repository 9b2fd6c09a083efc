#pragma once
// Numbers as the viewer shows them: on its forms, views, printed pages and
// status lines, with the user's own decimal and thousands separators.
//
// Files always use '.' (numbers.h); this is only for what a person reads. The
// separators are taken explicitly, never from printf, std::locale or the C
// locale: the viewer reads them once at start-up from the user's locale,
//     zul::setShownNumbers(zul::systemShownNumbers());
// and its painters and forms then write through zul::shownNumbers(). Without
// that call (tests, zultool) the separators are '.' and ','.
//
// The three forms (every one rounds exact binary ties half away from zero,
// 2.25 -> 2.3, and never shows a minus before a value that rounds to zero):
//
//   general(v, p, e)   the shortest text with at most p significant digits
//                      (p = 15: labels, areas, section values; p = 5: the
//                      one-element detail diagrams). Trailing zeros dropped,
//                      no separator after an integer. Plain decimals for
//                      magnitudes from 0.00001 up to p digits before the point,
//                      else exponent form "1.2346E5", "1E-6": the exponent has
//                      a minus sign only when negative and at least e digits
//                      ("1.2346E005" with e = 3).
//                        general(1234.5678, 5) == "1234.6"
//                        general(0.000417)     == "0.000417"
//                        general(1e-6)         == "1E-6"
//
//   number(v, p, d)    thousands separators and exactly d decimals, the value
//                      rounded to at most p significant digits and to d
//                      decimals, whichever keeps fewer. A value with more than
//                      p digits before the point is shown in the exponent form
//                      of general(v, p, d).
//                        number(1234.5, 11, 3)    == "1,234.500"
//                        number(1234.5678, 5, 3)  == "1,234.600"
//                        number(1234.5, 10, 2)    == "1,234.50"
//
//   format(f, {args})  printf-like texts: "%8.3f" (at least 8 columns, blanks
//                      in front, 3 decimals with the decimal separator and no
//                      thousands separator; "%f" has 2 decimals), "%6d",
//                      "%s", a '-' flag to left-justify ("%-6d") and "%%".
//                        format("Trang %d", {3})           == "Trang 3"
//                        format("%8.2f", {-1.005})         == "   -1.00"  (-1.005 lies below the tie)
//                        format("%20.3f - tại phần tử %d", {12.5, 7})
//                      A conversion it does not know, an argument of the wrong
//                      kind or too few arguments throw std::invalid_argument
//                      (a fault of the calling code, found by its tests).
//
// Infinite and NaN values show as "INF", "-INF" and "NAN" in every form.
#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

class QLocale;

namespace zul {

// One argument of ShownNumbers::format: an integer, a real or a text (UTF-8).
class ShownArg {
public:
  template <std::integral T>
  ShownArg(T value) : value_(static_cast<long long>(value)) {}
  template <std::floating_point T>
  ShownArg(T value) : value_(static_cast<double>(value)) {}
  ShownArg(const char *text) : value_(std::string(text)) {}
  ShownArg(std::string_view text) : value_(std::string(text)) {}
  ShownArg(const std::string &text) : value_(text) {}

  const std::variant<long long, double, std::string> &value() const { return value_; }

private:
  std::variant<long long, double, std::string> value_;
};

class ShownNumbers {
public:
  // '.' between integer and fraction, ',' between thousands.
  ShownNumbers() = default;
  // Separators as UTF-8 texts (a locale's may be a no-break space); an empty
  // thousands separator writes the digits ungrouped.
  ShownNumbers(std::string decimal, std::string thousands);

  const std::string &decimalSeparator() const { return decimal_; }
  const std::string &thousandsSeparator() const { return thousands_; }

  std::string general(double value, int precision = 15, int exponentDigits = 0) const;
  std::string number(double value, int precision, int decimals) const;
  std::string format(std::string_view pattern, std::initializer_list<ShownArg> args) const;

private:
  std::string decimal_ = ".";
  std::string thousands_ = ",";
};

// The separators of a locale; of the user's locale (QLocale::system(), which
// the suite's setting of Qt's default locale to C does not change).
ShownNumbers shownNumbersOf(const QLocale &locale);
ShownNumbers systemShownNumbers();

// The separators the viewer shows numbers with, set once at start-up.
const ShownNumbers &shownNumbers();
void setShownNumbers(const ShownNumbers &numbers);

} // namespace zul
