// Number text for the files: fixed and general forms without the locale and
// without a heap allocation per number.
//
// std::to_chars gives the correctly rounded digits, which are the wanted ones
// except at an exact binary tie, where it rounds half to even and the files
// want half away from zero. A tie is recognised exactly (isTie) and its text
// is then taken one digit longer, where it is exact and ends in 5, and rounded
// up by hand.
#include "numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace zul {

// Fills a NumberText: lays the text out in its inline room, or on the heap
// when it does not fit there.
struct NumberTextAccess {
  // `digits(begin, end, limit)` writes the magnitude's text from `begin`
  // and may move `begin` back by one place (a carry); false when it does not
  // fit before `limit`. The sign and the blanks then go before the text.
  template <class Digits>
  static bool layOut(char *lo, char *hi, bool negative, int width, const Digits &digits, char *&b,
                     char *&e) {
    b = lo + 2; // room for a carry and a sign
    if (!digits(b, e, hi)) return false;
    if (negative) {
      bool zero = true;
      for (const char *p = b; p != e && zero; ++p) zero = *p == '0' || *p == '.';
      if (!zero) *--b = '-';
    }
    const size_t len = static_cast<size_t>(e - b);
    if (width > 0 && static_cast<size_t>(width) > len) {
      const size_t pad = static_cast<size_t>(width) - len;
      if (static_cast<size_t>(b - lo) >= pad) {
        b -= pad;
        std::memset(b, ' ', pad);
      } else if (static_cast<size_t>(hi - lo) >= static_cast<size_t>(width)) {
        std::memmove(lo + pad, b, len);
        std::memset(lo, ' ', pad);
        b = lo;
        e = lo + width;
      } else {
        return false;
      }
    }
    return true;
  }

  // `longest`: the length of the longest text `digits` can write.
  template <class Digits>
  static NumberText build(bool negative, int width, size_t longest, const Digits &digits) {
    NumberText t;
    char *b = nullptr, *e = nullptr;
    if (layOut(t.small_, t.small_ + NumberText::kInline, negative, width, digits, b, e)) {
      t.begin_ = static_cast<size_t>(b - t.small_);
      t.end_ = static_cast<size_t>(e - t.small_);
      return t;
    }
    t.big_.assign(longest + static_cast<size_t>(std::max(width, 0)) + 4, ' ');
    char *lo = t.big_.data();
    layOut(lo, lo + t.big_.size(), negative, width, digits, b, e);
    t.begin_ = static_cast<size_t>(b - lo);
    t.end_ = static_cast<size_t>(e - lo);
    return t;
  }

  // The fixed form of most values, laid out in the inline room; false when
  // the value needs the other ways.
  static bool quick(NumberText &t, double value, int decimals, int width, unsigned long long *units = nullptr);

  static NumberText special(double value, int width) {
    const char *text = std::isnan(value) ? "NAN" : "INF";
    const bool negative = !std::isnan(value) && value < 0;
    return build(negative, width, 8, [text](char *&b, char *&e, char *limit) {
      const size_t n = std::strlen(text);
      if (static_cast<size_t>(limit - b) < n) return false;
      std::memcpy(b, text, n);
      e = b + n;
      return true;
    });
  }
};

namespace {

// A value lies exactly halfway between two numbers of `decimals` decimals
// when value * 2^(decimals + 1) is an odd integer: a tie is (2k + 1) / (2 *
// 10^d), and it is a binary fraction only when 5^d divides 2k + 1, which
// leaves an odd number over 2^(d + 1).
bool isTie(double magnitude, int decimals) {
  // A product with a power of two is exact (short of overflow, which gives
  // infinity).
  const double x = decimals < 62 ? magnitude * static_cast<double>(1ULL << (decimals + 1))
                                 : std::ldexp(magnitude, decimals + 1);
  // From 2^53 on every double is an even integer (and infinity is none).
  if (!(x < 9007199254740992.0)) return false;
  const auto n = static_cast<long long>(x);
  return static_cast<double>(n) == x && (n & 1) == 1;
}

// Adds one unit in the last place of the digits [begin, end) (a '.' is
// passed over); a carry out of the first digit puts a '1' before them, so
// there must be room there. Returns the new begin.
char *roundUp(char *begin, char *end) {
  for (char *p = end; p != begin;) {
    --p;
    if (*p == '.') continue;
    if (*p != '9') {
      ++*p;
      return begin;
    }
    *p = '0';
  }
  *--begin = '1';
  return begin;
}

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The quick way's units: the magnitude times 10^decimals rounded to an
// integer. The product, below 2^40, is within 2^-13 of the exact one, so a
// fraction more than 2^-10 away from one half rounds as the exact one would.
// False when the value needs the exact way (not finite, more than 15
// decimals or 2^40 units, a fraction near one half).
inline bool quickUnits(double value, int decimals, unsigned long long &n) {
  if (decimals < 0 || decimals > 15) return false;
  const double scaled = std::fabs(value) * kPowersOfTen[decimals];
  if (!(scaled < 1099511627776.0)) return false; // also infinity and NaN
  n = static_cast<unsigned long long>(scaled);    // its floor
  const double fraction = scaled - static_cast<double>(n);
  if (std::fabs(fraction - 0.5) <= 0.0009765625) return false;
  if (fraction > 0.5) ++n;
  return true;
}

constexpr unsigned long long kUnitPowers[] = {1ULL,           10ULL,           100ULL,
                                              1000ULL,        10000ULL,        100000ULL,
                                              1000000ULL,     10000000ULL,     100000000ULL,
                                              1000000000ULL,  10000000000ULL,  100000000000ULL,
                                              1000000000000ULL, 10000000000000ULL};

// The characters of `n` units at `decimals` decimals: the digits, at least
// one before the point, and the point (no sign).
inline int quickLength(unsigned long long n, int decimals) {
  // From the bit length (n < 2^40 < 10^13): t is the number of digits or one
  // less.
  const int bits = 64 - __builtin_clzll(n | 1);
  const int t = (bits * 1233) >> 12;
  const int digits = std::max(t + (n >= kUnitPowers[t] ? 1 : 0), 1);
  return std::max(digits, decimals + 1) + (decimals > 0 ? 1 : 0);
}

// Writes `n` units at `decimals` decimals backwards so that they end just
// before `end`, with a minus when `minus`; returns the first character.
template <typename Units> char *quickDigits(char *end, Units n, int decimals, bool minus) {
  // Two digits at a time, from the last.
  static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233"
                                   "34353637383940414243444546474849505152535455565758596061626364656667"
                                   "6869707172737475767778798081828384858687888990919293949596979899";
  char *p = end;
  auto pair = [&p, &n] {
    p -= 2;
    std::memcpy(p, kPairs + 2 * (n % 100), 2);
    n /= 100;
  };
  int d = decimals;
  for (; d >= 2; d -= 2) pair();
  if (d == 1) {
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  if (decimals > 0) *--p = '.';
  while (n >= 100) pair();
  if (n >= 10)
    pair();
  else
    *--p = static_cast<char>('0' + n);
  if (minus) *--p = '-';
  return p;
}

inline char *quickDigits(char *end, unsigned long long n, int decimals, bool minus) {
  // In 32 bits where the units fit: the divisions by 100 are cheaper there.
  return n <= 0xffffffffULL ? quickDigits<uint32_t>(end, static_cast<uint32_t>(n), decimals, minus)
                            : quickDigits<unsigned long long>(end, n, decimals, minus);
}

// The fixed form of most values, written backwards so that it ends just
// before `end` (at most 18 characters, and blanks up to `width`). Returns the
// first character, or nullptr when the value needs the exact way (see
// quickUnits) or `width` is past 40. `units`, when given, receives the
// magnitude in units of the last decimal.
char *quickFixed(double value, int decimals, int width, char *end, unsigned long long *units = nullptr) {
  unsigned long long n = 0;
  if (width > 40 || !quickUnits(value, decimals, n)) return nullptr;
  if (units) *units = n;
  char *p = quickDigits(end, n, decimals, n != 0 && std::signbit(value));
  if (end - p < width) {
    const auto blanks = static_cast<size_t>(width - (end - p));
    p -= blanks;
    std::memset(p, ' ', blanks);
  }
  return p;
}

// The magnitude (finite, not negative) with `decimals` decimals.
bool fixedDigits(double magnitude, int decimals, char *&begin, char *&end, char *limit) {
  char room[24];
  if (const char *quick = quickFixed(magnitude, decimals, 0, room + sizeof room)) {
    if (limit - begin < room + sizeof room - quick) return false;
    end = std::copy(quick, static_cast<const char *>(room + sizeof room), begin);
    return true;
  }
  if (!isTie(magnitude, decimals)) {
    const auto r = std::to_chars(begin, limit, magnitude, std::chars_format::fixed, decimals);
    if (r.ec != std::errc()) return false;
    end = r.ptr;
    return true;
  }
  // One decimal more the tie is exact and ends in 5: cut it and round up.
  const auto r = std::to_chars(begin, limit, magnitude, std::chars_format::fixed, decimals + 1);
  if (r.ec != std::errc()) return false;
  end = r.ptr - 1;
  if (decimals == 0) --end; // and the point
  begin = roundUp(begin, end);
  return true;
}

// The digits of an exact text of a magnitude ("0.0130", "1250"), the zeros
// before and after them left out, and the power of ten of the first.
void takeDigits(const char *begin, const char *end, SignificantDigits &s) {
  const char *point = std::find(begin, end, '.');
  s.count = 0;
  s.exponent = 0;
  bool first = true;
  for (const char *p = begin; p != end; ++p) {
    if (*p == '.' || (first && *p == '0')) continue;
    if (first) {
      // The place of this digit: before the point, or after it.
      s.exponent = p < point ? static_cast<int>(point - p) - 1 : -static_cast<int>(p - point);
      first = false;
    }
    if (s.count < SignificantDigits::kMost) s.digits[s.count++] = *p;
  }
  while (s.count > 0 && s.digits[s.count - 1] == '0') --s.count;
}

// The magnitude (at least 1e-15, finite) with 15 significant digits in plain
// decimals.
bool generalDigits(double magnitude, char *&begin, char *&end, char *limit) {
  const SignificantDigits s = significantDigits(magnitude, 15);
  const int whole = s.exponent >= 0 ? s.exponent + 1 : 1;
  const int length = s.exponent >= 0 ? whole + (s.count > whole ? s.count - whole + 1 : 0)
                                     : 1 - s.exponent + s.count;
  if (limit - begin < length) return false;
  char *p = begin;
  if (s.exponent >= 0) {
    // Every digit before the point, zeros after the last; the rest after it.
    for (int k = 0; k < whole; ++k) *p++ = k < s.count ? s.digits[k] : '0';
    if (s.count > whole) {
      *p++ = '.';
      p = std::copy(s.digits + whole, s.digits + s.count, p);
    }
  } else {
    *p++ = '0';
    *p++ = '.';
    p = std::fill_n(p, -s.exponent - 1, '0');
    p = std::copy(s.digits, s.digits + s.count, p);
  }
  end = p;
  return true;
}

} // namespace

bool NumberTextAccess::quick(NumberText &t, double value, int decimals, int width, unsigned long long *units) {
  static_assert(NumberText::kInline >= 41);
  char *end = t.small_ + NumberText::kInline;
  const char *b = quickFixed(value, decimals, width, end, units);
  if (!b) return false;
  t.begin_ = static_cast<size_t>(b - t.small_);
  t.end_ = NumberText::kInline;
  return true;
}

SignificantDigits significantDigits(double value, int precision) {
  SignificantDigits s;
  const double magnitude = std::fabs(value);
  if (!(magnitude > 0) || !std::isfinite(magnitude)) return s;
  precision = std::clamp(precision, 1, SignificantDigits::kMost);
  // The correctly rounded digits, which are the wanted ones but at an exact
  // tie, where they went half to even.
  char sci[64]; // "d.ddd...de-XXX"
  const auto r = std::to_chars(sci, sci + sizeof sci, magnitude, std::chars_format::scientific,
                               precision - 1);
  const char *e = std::find(sci, r.ptr, 'e');
  takeDigits(sci, e, s);
  int exponent = 0;
  std::from_chars(e + 1 + (e[1] == '+'), r.ptr, exponent);
  s.exponent = exponent;
  // Where the rounding fell: `decimals` decimals, or the 10^-decimals place.
  // (When it carried into a new first digit, as 9.5 to 10, a tie there went
  // up anyway, and the test one place further left finds none.)
  const int decimals = precision - 1 - exponent;
  char exact[400];
  if (decimals >= 0) {
    if (!isTie(magnitude, decimals)) return s;
    // One decimal more the tie is exact and ends in 5: cut it and round up.
    char *begin = exact + 1, *end = nullptr;
    if (!fixedDigits(magnitude, decimals, begin, end, exact + sizeof exact)) return s;
    takeDigits(begin, end, s);
    return s;
  }
  // An integer rounded to tens or more. A tie there ends in 5 and zeros; it
  // needs 5^zeros in its 53 bits, so there is none past 10^22, and below
  // that fmod is exact.
  const int zeros = -decimals;
  if (zeros > 22 || std::fmod(magnitude, kPowersOfTen[zeros]) != 5 * kPowersOfTen[zeros - 1]) return s;
  const auto whole = std::to_chars(exact + 1, exact + sizeof exact, magnitude, std::chars_format::fixed, 0);
  if (whole.ec != std::errc()) return s;
  char *end = whole.ptr - zeros;
  char *begin = roundUp(exact + 1, end);
  takeDigits(begin, end, s);
  s.exponent += zeros;
  return s;
}

NumberText fixedText(double value, int decimals, int width) {
  decimals = std::max(decimals, 0);
  NumberText t;
  if (NumberTextAccess::quick(t, value, decimals, width)) return t;
  if (!std::isfinite(value)) return NumberTextAccess::special(value, width);
  const double magnitude = std::fabs(value);
  return NumberTextAccess::build(std::signbit(value), width, 312 + static_cast<size_t>(decimals),
                                 [=](char *&b, char *&e, char *limit) {
                                   return fixedDigits(magnitude, decimals, b, e, limit);
                                 });
}

FixedNumber fixedNumber(double value, int decimals, int width) {
  decimals = std::max(decimals, 0);
  FixedNumber f;
  unsigned long long n = 0;
  if (NumberTextAccess::quick(f.text, value, decimals, width, &n)) {
    // n below 2^40 and 10^decimals are exact: one correctly rounded division
    // gives the double nearest to the text's value, as its reading does.
    const double v = static_cast<double>(n) / kPowersOfTen[decimals];
    f.value = n != 0 && std::signbit(value) ? -v : v;
    return f;
  }
  f.text = fixedText(value, decimals, width);
  f.value = parseRealLenient(f.text.view());
  return f;
}

std::string formatFixedKept(double value, int minDecimals) {
  minDecimals = std::max(minDecimals, 0);
  if (!std::isfinite(value)) return formatFixed(value, minDecimals);
  // The shortest digits that read back as the value, and the decimals they
  // take; the fixed form with as many is those digits, the closest text of
  // its length. Checked all the same, one decimal more at a time.
  char sci[40];
  const auto r = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific);
  const char *e = std::find(sci, r.ptr, 'e');
  int exponent = 0;
  std::from_chars(e + 1 + (e[1] == '+'), r.ptr, exponent);
  const auto digits = static_cast<int>(std::count_if(static_cast<const char *>(sci), e, [](char c) { return c >= '0' && c <= '9'; }));
  for (int decimals = std::max(minDecimals, digits - 1 - exponent);; ++decimals) {
    FixedNumber f = fixedNumber(value, decimals);
    if (f.value == value || decimals > 1100) return std::string(f.text.view());
  }
}

NumberText generalText(double value) {
  if (!std::isfinite(value)) return NumberTextAccess::special(value, 0);
  const double magnitude = std::fabs(value);
  if (magnitude < 1e-15) return intText(0);
  return NumberTextAccess::build(value < 0, 0, 312, [=](char *&b, char *&e, char *limit) {
    return generalDigits(magnitude, b, e, limit);
  });
}

NumberText intText(long long value, int width) {
  return NumberTextAccess::build(false, width, 24, [value](char *&b, char *&e, char *limit) {
    const auto r = std::to_chars(b, limit, value);
    if (r.ec != std::errc()) return false;
    e = r.ptr;
    return true;
  });
}

std::string formatFixed(double value, int decimals, int width) {
  return std::string(fixedText(value, decimals, width).view());
}

std::string formatGeneral(double value) { return std::string(generalText(value).view()); }

std::string formatInt(long long value, int width) {
  return std::string(intText(value, width).view());
}

void appendFixed(std::string &out, double value, int decimals, int width) {
  char room[48];
  char *end = room + sizeof room;
  if (const char *b = quickFixed(value, std::max(decimals, 0), width, end))
    out.append(b, static_cast<size_t>(end - b));
  else
    out.append(fixedText(value, decimals, width).view());
}

char *putFixed(char *out, double value, int decimals, int width, int gap) {
  decimals = std::max(decimals, 0);
  unsigned long long n = 0;
  if (width > 40 || gap > 40 || !quickUnits(value, decimals, n)) return nullptr;
  const bool minus = n != 0 && std::signbit(value);
  const int length = quickLength(n, decimals) + (minus ? 1 : 0);
  const int blanks = std::max({width - length, gap, 0});
  // Sixteen blanks at once (the room holds them), the digits over the rest.
  static constexpr char kBlanks[] = "                ";
  if (blanks <= 16)
    std::memcpy(out, kBlanks, 16);
  else
    std::memset(out, ' ', static_cast<size_t>(blanks));
  char *const end = out + blanks + length;
  quickDigits(end, n, decimals, minus);
  return end;
}

void appendGeneral(std::string &out, double value) { out.append(generalText(value).view()); }

void appendInt(std::string &out, long long value, int width) {
  out.append(intText(value, width).view());
}

} // namespace zul
