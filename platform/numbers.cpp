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

// Scans [sign] digits [. digits] [e [sign] digits]; returns the length of the
// well-formed number at the start of `s`, or 0.
size_t scanNumber(std::string_view s, bool allowExponent) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && isDigit(s[i])) { ++i; ++digits; }
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) { ++i; ++digits; }
  }
  if (digits == 0) return 0;
  if (allowExponent && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    size_t expDigits = 0;
    while (j < s.size() && isDigit(s[j])) { ++j; ++expDigits; }
    if (expDigits > 0) i = j;
  }
  return i;
}

std::string_view trimSpaces(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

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
  std::string_view s = trimSpaces(text);
  if (s.empty()) return std::nullopt;
  size_t len = scanNumber(s, true);
  if (len == 0 || len != s.size()) return std::nullopt;
  double v = toDouble(s);
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<long long> parseIntStrict(std::string_view text) {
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
  if (s.empty()) return 0;
  size_t len = scanNumber(s, true);
  if (len == 0 || len != s.size()) return 0;
  double v = toDouble(s);
  return std::isfinite(v) ? v : 0;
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
