#include "numbers.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

#include "tcvn3.h"

namespace zul {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The value of a well-formed number text; infinite when it is too large for
// a double (so that no reader takes "1e999" for 0), 0 when too small.
double toDouble(std::string_view s) {
  // from_chars does not take a leading '+'.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double v = 0;
  auto res = std::from_chars(s.data(), s.data() + s.size(), v);
  if (res.ec == std::errc::result_out_of_range) {
    // Out of range either way: the C-locale reading tells which.
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", nullptr);
    const std::string text(s);
    const double r = ::strtod_l(text.c_str(), nullptr, cLocale);
    return std::isinf(r) ? r : 0;
  }
  return v;
}

} // namespace

const char *scanRealFull(const char *first, const char *last, double &value) {
  const char *p = first;
  bool negative = false;
  if (p < last && (*p == '+' || *p == '-')) negative = *p++ == '-';
  // The digits, with the zeros before the first significant one passed over;
  // past 19 significant digits the mantissa wraps, and is not used.
  uint64_t mantissa = 0;
  const char *const wholeStart = p;
  while (p < last && *p == '0') ++p;
  const char *significantStart = p;
  p = detail::addDigits(p, last, mantissa);
  size_t digits = static_cast<size_t>(p - wholeStart);
  size_t significant = static_cast<size_t>(p - significantStart);
  int scale = 0;
  if (p < last && *p == '.') {
    const char *const fractionStart = ++p;
    if (significant == 0)
      while (p < last && *p == '0') ++p;
    significantStart = p;
    p = detail::addDigits(p, last, mantissa);
    digits += static_cast<size_t>(p - fractionStart);
    significant += static_cast<size_t>(p - significantStart);
    scale = -static_cast<int>(p - fractionStart);
  }
  if (digits == 0) return first;
  int exponent = 0;
  if (p < last && (*p == 'e' || *p == 'E')) {
    const char *q = p + 1;
    bool negativeExponent = false;
    if (q < last && (*q == '+' || *q == '-')) negativeExponent = *q++ == '-';
    const char *const exponentStart = q;
    for (; q < last && isDigit(*q); ++q)
      if (exponent < 100000) exponent = exponent * 10 + (*q - '0');
    if (q > exponentStart) {
      p = q;
      if (negativeExponent) exponent = -exponent;
    } else {
      exponent = 0;
    }
  }
  const int power = scale + exponent;
  if (significant <= 19 && mantissa <= (uint64_t{1} << 53) && power >= -22 && power <= 22) {
    const double m = static_cast<double>(mantissa);
    const double *const tens = detail::kExactPowersOfTen;
    const double v = power >= 0 ? m * tens[power] : m / tens[-power];
    value = negative ? -v : v;
  } else {
    value = toDouble(std::string_view(first, static_cast<size_t>(p - first)));
  }
  return p;
}

namespace {

// The value of `s` when the whole of it is a well-formed number; nothing
// otherwise.
std::optional<double> wholeNumber(std::string_view s) {
  double v = 0;
  const char *const end = s.data() + s.size();
  const char *const p = scanReal(s.data(), end, v);
  if (p == s.data() || p != end) return std::nullopt;
  return v;
}

std::string_view trimSpaces(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

} // namespace

std::string padLeft(std::string_view text, int width) {
  std::string s(text);
  if (width > static_cast<int>(s.size())) s.insert(0, static_cast<size_t>(width) - s.size(), ' ');
  return s;
}

std::string padRight(std::string_view text, int width) {
  std::string s(text);
  if (width > static_cast<int>(s.size())) s.append(static_cast<size_t>(width) - s.size(), ' ');
  return s;
}

std::optional<double> parseRealStrict(std::string_view text) {
  const std::optional<double> v = wholeNumber(trimSpaces(text));
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

std::optional<long long> parseIntStrict(std::string_view text) {
  // Up to 18 plain digits, the usual field, cannot overflow: summed at once.
  if (!text.empty() && text.size() <= 18) {
    long long v = 0;
    size_t i = 0;
    for (; i < text.size(); ++i) {
      const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
      if (digit > 9) break;
      v = v * 10 + digit;
    }
    if (i == text.size()) return v;
  }
  std::string_view s = trimSpaces(text);
  if (s.empty()) return std::nullopt;
  bool negative = false;
  if (s.front() == '+' || s.front() == '-') {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // One sign at most: "--5" and "+-5" are no integers.
  if (s.empty() || !isDigit(s.front())) return std::nullopt;
  long long v = 0;
  auto res = std::from_chars(s.data(), s.data() + s.size(), v);
  if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return std::nullopt;
  return negative ? -v : v;
}

namespace {
// A field of any length shows its first 40 bytes and "…" in the message.
std::string notANumberText(std::string_view field, bool integer) {
  constexpr size_t kShown = 40;
  std::string shown = tcvn3ToUtf8Shown(field.substr(0, kShown));
  if (field.size() > kShown) shown += "…";
  return "'" + shown + (integer ? "' không phải là số nguyên" : "' không phải là số");
}
} // namespace

NotANumber::NotANumber(std::string_view field, bool integer)
    : std::runtime_error(notANumberText(field, integer)) {}

long long readIntField(std::string_view field, long long min, long long max) {
  auto v = parseIntStrict(field);
  if (!v || *v < min || *v > max) throw NotANumber(field, true);
  return *v;
}

double readRealField(std::string_view field) {
  auto v = parseRealStrict(field);
  if (!v) throw NotANumber(field, false);
  return *v;
}

double parseRealLenient(std::string_view text) {
  std::string_view s = text;
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  const std::optional<double> v = wholeNumber(s);
  return v && std::isfinite(*v) ? *v : 0;
}

long long realToIntField(double value) {
  const double r = std::floor(value + 0.001 + 0.5);
  // Beyond the integer range (a field of twenty digits) the nearest end is
  // taken: converting such a double would be undefined.
  if (std::isnan(r)) return 0;
  if (r >= 9223372036854775807.0) return LLONG_MAX;
  if (r <= -9223372036854775808.0) return LLONG_MIN;
  return static_cast<long long>(r);
}

} // namespace zul
