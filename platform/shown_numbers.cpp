/*
 * Turns doubles into texts a person reads, with configurable decimal and thousands separators.
 * Each form first reduces the magnitude to a Digits value, rounded either to significant digits or
 * to fixed decimals through numbers.h. It then lays those digits out as plain decimals, grouped
 * decimals or exponent form, and puts any minus sign in front only at the end. format parses a
 * printf-like pattern and takes one argument, in order, for each conversion. The process-wide
 * instance starts with '.' and ',' and changes only through setShownNumbers.
 */
#include "shown_numbers.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "numbers.h"
#include "qt_layer.h"

namespace zul {
namespace {

// A positive value as decimal digits: value = 0.d1 d2 d3 ... x 10^exponent,
// d1 not 0. No digits stands for zero.
struct Digits {
  // Holds no leading or trailing zeros: 1234.5 is "12345" with exponent 4, and 0.0417 is "417"
  // with exponent -1.
  std::string digits;
  int exponent = 0;
};

// The digits of a value rounded by the numbers' one rule (numbers.h).
Digits digitsOf(const SignificantDigits &s) {
  Digits d;
  d.digits.assign(s.view());
  // The added one moves the exponent from one digit before the point (1.2345e3) to no digit before
  // it (0.12345e4). A count of zero means zero and gets exponent 0.
  d.exponent = s.count > 0 ? s.exponent + 1 : 0;
  return d;
}

// Rounded to `keep` significant digits.
Digits significant(double magnitude, int keep) { return digitsOf(significantDigits(magnitude, keep)); }

// Rounded to `decimals` decimals.
Digits fixed(double magnitude, int decimals) {
  const NumberText text = fixedText(magnitude, decimals);
  Digits d;
  const std::string_view t = text.view();
  // A text without a point is all integer, so the point is taken to lie past its end.
  const size_t point = std::min(t.find('.'), t.size());
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '.' || (d.digits.empty() && t[i] == '0')) continue;
    // The exponent counts places from the point to the first nonzero digit. In "0.0417" the '4' is
    // at index 3 and the point at 1, giving -(3 - 1 - 1) = -1. In "1234.600" the '1' at index 0
    // gives 4.
    if (d.digits.empty()) d.exponent = i < point ? static_cast<int>(point - i) : -static_cast<int>(i - point - 1);
    d.digits += t[i];
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.exponent = 0;
  return d;
}

// The place of the first digit of the value as it is: 0.d1 d2 ... x
// 10^exponent. Only a value that rounds to a power of ten can have its first
// digit elsewhere than its rounded form has it; its whole expansion decides.
int firstPlace(double magnitude) {
  // Seventeen significant digits decide the place, except when rounding carried up to a single 1,
  // as for a value just below 0.1 that rounds to 0.1.
  const SignificantDigits s = significantDigits(magnitude, 17);
  if (s.count != 1 || s.digits[0] != '1') return s.exponent + 1;
  // A per-thread buffer for the long scientific text below, whose exponent follows the value's own
  // digits rather than a rounded form.
  static thread_local char whole[800];
  const auto r = std::to_chars(whole, whole + sizeof whole, magnitude, std::chars_format::scientific, 766);
  const char *e = std::find(whole, r.ptr, 'e');
  int exponent = 0;
  // Skips an explicit '+' after the 'e', since from_chars reads a '-' itself. "1.2e-02" gives -2,
  // so the first place is -1.
  std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), r.ptr, exponent);
  return exponent + 1;
}

std::string nonFinite(double value) {
  if (std::isnan(value)) return "NAN";
  return value > 0 ? "INF" : "-INF";
}

// "1.2346E5" / "1E-006": the digits with the point after the first one.
std::string exponentForm(const Digits &d, const std::string &decimal, int exponentDigits) {
  // Needs at least one digit. {"12346", 6} with three exponent digits gives "1.2346E005", and
  // {"1", -5} gives "1E-6".
  std::string s(1, d.digits[0]);
  if (d.digits.size() > 1) s += decimal + d.digits.substr(1);
  const int exp10 = d.exponent - 1;
  std::string e = std::to_string(exp10 < 0 ? -exp10 : exp10);
  if (static_cast<int>(e.size()) < exponentDigits) e.insert(0, static_cast<size_t>(exponentDigits) - e.size(), '0');
  return s + "E" + (exp10 < 0 ? "-" : "") + e;
}

// Puts the separator before each position whose count of remaining digits is a multiple of three,
// so "1234567" becomes "1,234,567". The integer carries no sign.
std::string grouped(const std::string &integer, const std::string &thousands) {
  if (thousands.empty()) return integer;
  std::string out;
  const size_t n = integer.size();
  for (size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += thousands;
    out += integer[i];
  }
  return out;
}

[[noreturn]] void badFormat(std::string_view pattern, const char *why) {
  throw std::invalid_argument("format \"" + std::string(pattern) + "\": " + why);
}

// Default-constructed, so it uses '.' and ',' until setShownNumbers replaces it.
ShownNumbers gShown;

} // namespace

ShownNumbers::ShownNumbers(std::string decimal, std::string thousands)
    : decimal_(std::move(decimal)), thousands_(std::move(thousands)) {}

std::string ShownNumbers::general(double value, int precision, int exponentDigits) const {
  if (!std::isfinite(value)) return nonFinite(value);
  if (precision < 1) precision = 1;
  const Digits d = significant(std::fabs(value), precision);
  // Zero and any value that rounds to zero, negative zero included, show as "0" with no minus.
  if (d.digits.empty()) return "0";
  std::string s;
  // Exponent form applies past precision digits before the point or below 0.00001. Exponent -4 is
  // still 0.0000xyz, while 1e-6 has exponent -5.
  if (d.exponent > precision || d.exponent < -4) {
    s = exponentForm(d, decimal_, exponentDigits);
  } else if (d.exponent <= 0) {
    // 0.000417 is "417" with exponent -3, giving "0." followed by three zeros and the digits.
    s = "0" + decimal_ + std::string(static_cast<size_t>(-d.exponent), '0') + d.digits;
  } else if (static_cast<int>(d.digits.size()) <= d.exponent) {
    // When every digit is an integer digit, "12" with exponent 4 is padded to "1200", with no
    // separator after it.
    s = d.digits + std::string(static_cast<size_t>(d.exponent) - d.digits.size(), '0');
  } else {
    const auto point = static_cast<size_t>(d.exponent);
    // 1234.5678 at five digits is "12346" with exponent 4, which becomes "1234.6".
    s = d.digits.substr(0, point) + decimal_ + d.digits.substr(point);
  }
  return std::signbit(value) ? "-" + s : s;
}

std::string ShownNumbers::number(double value, int precision, int decimals) const {
  if (!std::isfinite(value)) return nonFinite(value);
  if (precision < 1) precision = 1;
  if (decimals < 0) decimals = 0;
  // Rounded to `precision` significant digits or to `decimals` decimals,
  // whichever keeps fewer.
  const double magnitude = std::fabs(value);
  Digits d;
  // firstPlace + decimals is the number of significant digits that rounding to decimals keeps, so
  // the smaller rounding wins. 1234.5678 with p 5, d 3 has 4 + 3 = 7 >= 5 and keeps five
  // significant digits. 1234.5 with p 10, d 2 has 6 < 10 and keeps two decimals. A zero magnitude
  // leaves the digits empty.
  if (magnitude > 0)
    d = precision <= firstPlace(magnitude) + decimals ? significant(magnitude, precision)
                                                      : fixed(magnitude, decimals);
  // More integer digits than precision, such as 1234567 at p 5, gives the exponent form, with
  // decimals as the exponent width.
  if (d.exponent > precision) {
    const std::string s = exponentForm(d, decimal_, decimals);
    return std::signbit(value) ? "-" + s : s;
  }
  // Integer part and exactly `decimals` fraction digits.
  std::string integer = "0", fraction(static_cast<size_t>(decimals), '0');
  if (!d.digits.empty()) {
    if (d.exponent > 0) {
      // The integer digits are padded with zeros up to the place of the point.
      integer = d.digits.substr(0, std::min(d.digits.size(), static_cast<size_t>(d.exponent)));
      integer.append(static_cast<size_t>(d.exponent) - integer.size(), '0');
    }
    // Digit i lands at fraction position i - exponent, so "417" with exponent -1 and four decimals
    // fills "0417". Integer digits have negative positions and are skipped.
    for (size_t i = 0; i < d.digits.size(); ++i) {
      const int place = static_cast<int>(i) - d.exponent; // 0: first decimal
      if (place >= 0 && place < decimals) fraction[static_cast<size_t>(place)] = d.digits[i];
    }
  }
  std::string s = grouped(integer, thousands_);
  if (decimals > 0) s += decimal_ + fraction;
  // No minus is shown when everything rounded away, so -0.0001 with two decimals is "0.00".
  return (std::signbit(value) && !d.digits.empty()) ? "-" + s : s;
}

std::string ShownNumbers::format(std::string_view pattern, std::initializer_list<ShownArg> args) const {
  std::string out;
  auto arg = args.begin();
  size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i++];
    if (c != '%') {
      out += c;
      continue;
    }
    if (i < pattern.size() && pattern[i] == '%') {
      out += '%';
      ++i;
      continue;
    }
    bool left = false;
    if (i < pattern.size() && pattern[i] == '-') {
      left = true;
      ++i;
    }
    int width = 0;
    while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9') width = width * 10 + (pattern[i++] - '0');
    int precision = -1;
    if (i < pattern.size() && pattern[i] == '.') {
      ++i;
      precision = 0;
      while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9')
        precision = precision * 10 + (pattern[i++] - '0');
    }
    if (i >= pattern.size()) badFormat(pattern, "unfinished conversion");
    const char conversion = pattern[i++];
    if (arg == args.end()) badFormat(pattern, "too few arguments");
    const auto &v = arg->value();
    ++arg;
    std::string text;
    switch (conversion) {
    case 'd':
      if (precision >= 0) badFormat(pattern, "%d takes no precision");
      // %d accepts only integers; a real is refused rather than truncated.
      if (!std::holds_alternative<long long>(v)) badFormat(pattern, "%d needs an integer");
      text = formatInt(std::get<long long>(v));
      break;
    case 'f': {
      double x = 0;
      if (std::holds_alternative<double>(v))
        x = std::get<double>(v);
      else if (std::holds_alternative<long long>(v))
        x = static_cast<double>(std::get<long long>(v));
      else
        badFormat(pattern, "%f needs a number");
      if (!std::isfinite(x)) {
        text = nonFinite(x);
        break;
      }
      // Without a precision %f shows two decimals. The '.' of the fixed text is swapped for the
      // decimal separator, and no thousands separator is added.
      text = formatFixed(x, precision < 0 ? 2 : precision);
      if (const size_t point = text.find('.'); point != std::string::npos) text.replace(point, 1, decimal_);
      break;
    }
    case 's':
      if (precision >= 0) badFormat(pattern, "%s takes no precision");
      if (!std::holds_alternative<std::string>(v)) badFormat(pattern, "%s needs a text");
      text = std::get<std::string>(v);
      break;
    default:
      badFormat(pattern, "unknown conversion");
    }
    // Widths count characters, not bytes (a separator may be several bytes).
    int length = 0;
    // Counts each byte that is not a UTF-8 continuation byte (10xxxxxx), which is one per
    // character, so a multi-byte separator counts once.
    for (unsigned char b : text)
      if ((b & 0xC0) != 0x80) ++length;
    if (width > length) {
      const std::string blanks(static_cast<size_t>(width - length), ' ');
      text = left ? text + blanks : blanks + text;
    }
    out += text;
  }
  return out;
}

ShownNumbers shownNumbersOf(const QLocale &locale) {
  // Takes the locale's decimal point and group separator as UTF-8.
  return ShownNumbers(u8(locale.decimalPoint()), u8(locale.groupSeparator()));
}

ShownNumbers systemShownNumbers() { return shownNumbersOf(QLocale::system()); }

const ShownNumbers &shownNumbers() { return gShown; }

// Copies into the process-wide instance, so references obtained from shownNumbers() see the new
// separators.
void setShownNumbers(const ShownNumbers &numbers) { gShown = numbers; }

} // namespace zul
