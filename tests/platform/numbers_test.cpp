#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <climits>
#include <locale.h>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>

#include "common/test_util.h"
#include "platform/numbers.h"

using namespace zul;

namespace {

struct FixedCase {
  double v;
  int d;
  int width;
  const char *text;
};
struct GeneralCase {
  double v;
  const char *text;
};
#include "number_table.inc"

// What a reader takes a number text for: the C++ library's locale-free,
// correctly rounded reading (blanks before it passed over).
double readBack(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

// Ties and extremes where a fast path could go wrong, each form also through
// its held text and appended to a buffer.
void checkTable() {
  for (const auto &c : kFixedTable) {
    EXPECT_EQ(formatFixed(c.v, c.d, c.width), c.text) << std::hexfloat << c.v << " " << c.d;
    std::string out = "x";
    appendFixed(out, c.v, c.d, c.width);
    EXPECT_EQ(out, std::string("x") + c.text);
    EXPECT_EQ(fixedText(c.v, c.d, c.width).view(), c.text);
    // With the value the text reads back as.
    const FixedNumber n = fixedNumber(c.v, c.d, c.width);
    EXPECT_EQ(n.text.view(), c.text);
    if (std::isfinite(c.v)) {
      EXPECT_EQ(n.value, readBack(c.text)) << std::hexfloat << c.v << " " << c.d;
    }
  }
  for (const auto &c : kGeneralTable) {
    EXPECT_EQ(formatGeneral(c.v), c.text) << std::hexfloat << c.v;
    std::string out = "x";
    appendGeneral(out, c.v);
    EXPECT_EQ(out, std::string("x") + c.text);
  }
  EXPECT_EQ(formatInt(LLONG_MIN), "-9223372036854775808");
  EXPECT_EQ(formatInt(-42, 6), "   -42");
  EXPECT_EQ(formatFixed(NAN, 2, 5), "  NAN");
  EXPECT_EQ(formatFixed(-INFINITY, 1), "-INF");
  EXPECT_EQ(formatGeneral(INFINITY), "INF");
}

void checkFormats() {
  checkTable();
  struct Fixed { double v; int d; const char *text; };
  const Fixed fixed[] = {
      {2.25, 1, "2.3"},   {0.125, 2, "0.13"}, {-2.25, 1, "-2.3"}, {2.5, 2, "2.50"},
      {-0.0001, 2, "0.00"}, {-0.0, 1, "0.0"}, {1234.5, 0, "1235"}, {0.35, 1, "0.3"},
      {9.995, 2, "9.99"}, {99.95, 1, "100.0"}, {-0.5, 0, "-1"},   {1e6, 3, "1000000.000"},
  };
  for (const auto &c : fixed) EXPECT_EQ(formatFixed(c.v, c.d), c.text) << c.v << " " << c.d;
  EXPECT_EQ(formatFixed(3.14159, 2, 8), "    3.14");

  struct General { double v; const char *text; };
  const General general[] = {
      {0.1, "0.1"},         {2100000, "2100000"},   {1e-6, "0.000001"},
      {1e20, "100000000000000000000"}, {-1.5e-7, "-0.00000015"}, {1e-16, "0"},
      {1.0 / 3, "0.333333333333333"},  {-0.0, "0"},  {123456789012345678.0, "123456789012346000"},
  };
  for (const auto &c : general) EXPECT_EQ(formatGeneral(c.v), c.text) << c.v;

  EXPECT_EQ(parseRealStrict("3.5"), 3.5);
  EXPECT_EQ(parseRealStrict(" -2.5e3 "), -2500.0);
  EXPECT_FALSE(parseRealStrict("3,5"));
  EXPECT_FALSE(parseRealStrict(""));
  EXPECT_FALSE(parseRealStrict("1.5x"));
  EXPECT_FALSE(parseRealStrict("-"));
  // What the C library would also take: hexadecimal, infinities, not-a-number.
  for (const char *bad : {"0x10", "inf", "-INF", "nan", "infinity", ".", ".e3", "+-1", "1e5e5", "1.5.2"})
    EXPECT_FALSE(parseRealStrict(bad)) << bad;
  // Too large for a double is no number; too small is 0.
  for (const std::string &big : {std::string("1e999"), std::string("-1E400"), std::string(400, '9')})
    EXPECT_FALSE(parseRealStrict(big)) << big;
  EXPECT_EQ(parseRealStrict("1e-999"), 0.0);
  EXPECT_EQ(parseRealLenient("1e999"), 0.0);
  EXPECT_EQ(parseIntStrict("42"), 42);
  EXPECT_EQ(parseIntStrict(" -7 "), -7);
  EXPECT_EQ(parseIntStrict("+3"), 3);
  for (const char *bad : {"4.2", "", "-", "--5", "+-5", "-+5", "2 3", "99999999999999999999"})
    EXPECT_FALSE(parseIntStrict(bad)) << bad;
  struct IntField { double v; long long n; };
  const IntField fields[] = {
      {2.9995, 3}, {2.4985, 2}, {-1.0, -1}, {7, 7}, {1e30, LLONG_MAX}, {-1e30, LLONG_MIN},
  };
  for (const auto &c : fields) EXPECT_EQ(realToIntField(c.v), c.n) << c.v;
  EXPECT_DOUBLE_EQ(parseRealLenient("1E-6"), 0.000001);
  EXPECT_EQ(parseRealLenient(""), 0.0);
  EXPECT_EQ(parseRealLenient("  7"), 7.0);
  EXPECT_EQ(parseRealLenient("1.5x"), 0.0);
}

} // namespace

TEST(Numbers, FormsAndReadings) { checkFormats(); }

// The fixed form against a slow one worked from the value's whole decimal
// expansion (every double has at most 1074 decimals): random values of every
// size, decimal halves and their neighbours; as a text, in a field, and laid
// out in place with a least gap before it.
TEST(Numbers, FixedFormAgreesWithTheWholeExpansion) {
  auto slow = [](double v, int d) {
    static char buf[1500];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed, 1100);
    std::string s(buf, r.ptr);
    const size_t point = s.find('.');
    std::string kept = s.substr(0, point + (d > 0 ? static_cast<size_t>(d) + 1 : 0));
    if (s[point + 1 + static_cast<size_t>(d)] >= '5') { // half or more: up
      int i = static_cast<int>(kept.size()) - 1;
      for (; i >= 0; --i) {
        if (kept[static_cast<size_t>(i)] == '.') continue;
        if (kept[static_cast<size_t>(i)] != '9') {
          ++kept[static_cast<size_t>(i)];
          break;
        }
        kept[static_cast<size_t>(i)] = '0';
      }
      if (i < 0) kept.insert(kept.begin(), '1');
    }
    const bool zero = kept.find_first_not_of("0.") == std::string::npos;
    return (std::signbit(v) && !zero ? "-" : "") + kept;
  };
  std::mt19937_64 random(19);
  std::uniform_real_distribution<double> unit(-1, 1);
  std::uniform_int_distribution<int> decimals(0, 6), scale(-12, 16);
  int placed = 0;
  for (int i = 0; i < 20000; ++i) {
    const int d = decimals(random);
    double v = unit(random) * std::pow(10.0, scale(random));
    if (i % 2) { // a decimal half at d decimals, or a neighbour of it
      v = (std::floor(v * std::pow(10.0, d)) + 0.5) / std::pow(10.0, d);
      if (i % 3 == 1) v = std::nextafter(v, 0.0);
      if (i % 3 == 2) v = std::nextafter(v, 2 * v);
    }
    ASSERT_EQ(formatFixed(v, d), slow(v, d)) << std::hexfloat << v << " " << d;
    // The same text in a field: right-aligned, as held and as appended.
    const int width = i % 24;
    const std::string text = slow(v, d);
    const std::string field =
        std::string(text.size() < static_cast<size_t>(width) ? width - text.size() : 0, ' ') + text;
    std::string out = "|";
    appendFixed(out, v, d, width);
    ASSERT_EQ(out, "|" + field) << std::hexfloat << v << " " << d << " " << width;
    ASSERT_EQ(fixedText(v, d, width).view(), field) << std::hexfloat << v << " " << d << " " << width;
    const FixedNumber n = fixedNumber(v, d, width);
    ASSERT_EQ(n.text.view(), field) << std::hexfloat << v << " " << d << " " << width;
    ASSERT_EQ(n.value, readBack(text)) << std::hexfloat << v << " " << d;
    // In place: nothing written when it declines (the exact way's values),
    // else the field with at least `gap` blanks, and nothing past it.
    const int gap = i % 4;
    char room[80];
    std::memset(room, '#', sizeof room);
    if (char *end = putFixed(room, v, d, width, gap)) {
      ++placed;
      const size_t blanks = std::max<long long>({static_cast<long long>(width) - static_cast<long long>(text.size()), gap, 0});
      ASSERT_EQ(std::string(room, end), std::string(blanks, ' ') + text)
          << std::hexfloat << v << " " << d << " " << width << " " << gap;
      ASSERT_EQ(std::string(end, room + sizeof room).find_first_not_of("# "), std::string::npos);
    } else {
      ASSERT_EQ(std::string(room, sizeof room), std::string(sizeof room, '#'));
    }
  }
  // A good share goes the quick way (not the halves at the last decimal, nor
  // values of 2^40 units or more).
  EXPECT_GT(placed, 5000);
}

// The fixed form that keeps a value read from a file: the fewest decimals, at
// least the least asked for, whose text reads back as the value itself.
TEST(Numbers, KeptFixedFormIsTheFewestDecimalsThatReadBack) {
  struct Kept { double v; int least; std::string text; };
  const Kept kept[] = {
      {1.1049, 2, "1.1049"}, {1.105, 2, "1.105"},  {0.1875, 2, "0.1875"}, {-0.0004, 2, "-0.0004"},
      {1, 2, "1.00"},        {0.95, 2, "0.95"},    {-1.5, 2, "-1.50"},    {-0.0, 2, "0.00"},
      {0.1 + 0.2, 2, "0.30000000000000004"},        {1e-20, 2, "0.00000000000000000001"},
      {1e20, 2, "100000000000000000000.00"},        {2.5, 0, "2.5"},       {3, 0, "3"},
      {123456.7, 3, "123456.700"},                  {5e-324, 0, "0." + std::string(323, '0') + "5"},
  };
  for (const auto &c : kept) EXPECT_EQ(formatFixedKept(c.v, c.least), c.text) << c.v;
  EXPECT_EQ(formatFixedKept(INFINITY, 2), "INF");
  // Random values of every size: the text reads back as the value, and one
  // decimal fewer (while above the least) does not.
  std::mt19937_64 random(61);
  std::uniform_real_distribution<double> unit(-1, 1);
  std::uniform_int_distribution<int> scale(-30, 20), digits(1, 17), least(0, 3);
  for (int i = 0; i < 20000; ++i) {
    double v = unit(random) * std::pow(10.0, scale(random));
    if (i % 2) { // a number of few digits, as a file holds them
      const double unitPlace = std::pow(10.0, scale(random) / 3 - digits(random) / 3);
      v = std::round(v / unitPlace) * unitPlace;
    }
    const int d = least(random);
    const std::string text = formatFixedKept(v, d);
    ASSERT_EQ(readBack(text), v) << std::hexfloat << v << " " << text;
    const size_t point = text.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
    ASSERT_GE(decimals, d) << text;
    if (decimals > d) {
      ASSERT_NE(readBack(formatFixed(v, decimals - 1)), v) << std::hexfloat << v << " " << text;
    }
  }
}

// Significant digits against a slow rounding of the value's whole decimal
// expansion (at most 767 significant digits): random values of every size,
// halves at the last digit kept (in the fraction and in the tens and
// hundreds of large integers), their neighbours, and values that round up
// into a new first digit.
TEST(Numbers, SignificantDigitsAgreeWithTheWholeExpansion) {
  auto slow = [](double v, int p) {
    static char buf[1000];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 780);
    const char *e = std::find(buf, r.ptr, 'e');
    std::string all(1, buf[0]);
    all.append(buf + 2, static_cast<size_t>(e - (buf + 2)));
    int exponent = std::atoi(e + 1);
    std::string kept = all.substr(0, static_cast<size_t>(p));
    if (all[static_cast<size_t>(p)] >= '5') { // half or more: up
      int i = p - 1;
      for (; i >= 0 && kept[static_cast<size_t>(i)] == '9'; --i) kept[static_cast<size_t>(i)] = '0';
      if (i >= 0) {
        ++kept[static_cast<size_t>(i)];
      } else {
        kept.insert(kept.begin(), '1');
        kept.pop_back();
        ++exponent;
      }
    }
    while (!kept.empty() && kept.back() == '0') kept.pop_back();
    return kept + "e" + std::to_string(exponent);
  };
  auto fast = [](double v, int p) {
    const SignificantDigits s = significantDigits(v, p);
    return std::string(s.view()) + "e" + std::to_string(s.exponent);
  };
  std::mt19937_64 random(23);
  std::uniform_real_distribution<double> unit(0.1, 1);
  std::uniform_int_distribution<int> precision(1, 17), scale(-40, 40);
  for (int i = 0; i < 30000; ++i) {
    const int p = precision(random);
    double v = unit(random) * std::pow(10.0, scale(random));
    if (i % 2) { // a half at the last digit kept, or a neighbour of it
      const double unitPlace = std::pow(10.0, std::floor(std::log10(v)) - p + 1);
      v = (std::floor(v / unitPlace) + 0.5) * unitPlace;
      if (i % 5 == 1) v = std::nextafter(v, 0.0);
      if (i % 5 == 2) v = std::nextafter(v, 2 * v);
      if (i % 5 == 3) v = std::floor(v * 1e6) / 1e6 + 0.5; // ties of a few decimals
      if (i % 5 == 4) v = std::ldexp(std::floor(std::ldexp(v, 3)), -3); // eighths
    }
    ASSERT_EQ(fast(v, p), slow(v, p)) << std::hexfloat << v << " p" << p;
    ASSERT_EQ(fast(-v, p), slow(v, p)) << std::hexfloat << -v << " p" << p;
  }
  for (double v : {0.0, -0.0, double(INFINITY), double(NAN)}) EXPECT_EQ(significantDigits(v, 5).count, 0) << v;
  // By hand: a tie at the tens (1250 to 2 digits), a carry into a new first
  // digit (9.96 to 2), the smallest subnormal, 1234.5 to 3.
  EXPECT_EQ(fast(1250, 2), "13e3");
  EXPECT_EQ(fast(9.96, 2), "1e1");
  EXPECT_EQ(fast(1234.5, 3), "123e3");
  EXPECT_EQ(fast(4.9406564584124654e-324, 2), "49e-324");
}

// The strict field readers: the value, or NotANumber naming the field as the
// messages show it.
// The strict reading against the C library's conversion in the C locale, bit
// for bit: texts of every shape the files hold (integers, fixed decimals with
// and without sign, leading zeros, exponents) and the edges of the exact
// short cut: 19 and 20 significant digits, mantissas about 2^53, powers of
// ten about 10^22, halfway cases, and negative zero.
TEST(Numbers, StrictReadingAgreesWithTheCLibrary) {
  const locale_t c = ::newlocale(LC_ALL_MASK, "C", nullptr);
  ASSERT_NE(c, nullptr);
  auto check = [&](const std::string &text) {
    const std::optional<double> v = parseRealStrict(text);
    const double expected = ::strtod_l(text.c_str(), nullptr, c);
    ASSERT_TRUE(v) << text;
    EXPECT_EQ(std::memcmp(&*v, &expected, sizeof expected), 0)
        << text << ": " << *v << " against " << expected;
  };
  for (const char *text :
       {"0", "-0", "-0.000", "+0.0e5", "007.50", "-48.000", "0.1", ".5", "5.", "1e22", "1e23",
        "-1e-22", "1e-23", "9007199254740992", "9007199254740993", "9007199254740995",
        "900719925474099.3", "1234567890123456789", "12345678901234567890",
        "0.12345678901234567890", "4503599627370497.5", "2.2250738585072014e-308",
        "1.7976931348623157e308", "123.456e-5", "1E+3", "0.000000000000000000000000001",
        "4.9e-324", "-2.2250738585072011e-308", "1e-310", "2.4703282292062328e-324",
        "9999999999999999999", "18446744073709551617", "9007199254740993e-5", "9007199254740992e23",
        "00000000000000000000000000001.5", "1234567890123456789012345678901234567890",
        "0.000000000000000000000000000000000000000001234", "1e00000000000000000000022", "5.e3"})
    check(text);
  std::mt19937_64 random(2718);
  for (int round = 0; round < 200000; ++round) {
    std::string text;
    if (random() % 2) text += '-';
    const int whole = static_cast<int>(random() % 12), fraction = static_cast<int>(random() % 12);
    for (int k = 0; k < whole; ++k) text += static_cast<char>('0' + random() % 10);
    if (fraction > 0 || whole == 0) {
      text += '.';
      for (int k = 0; k < std::max(fraction, 1); ++k) text += static_cast<char>('0' + random() % 10);
    }
    if (random() % 4 == 0) text += "e" + std::to_string(static_cast<int>(random() % 61) - 30);
    check(text);
  }
  ::freelocale(c);
}

// A number read where it stands in a text ends where its text ends, with the
// value of that text: the plain form of the files (read in line) and every
// other form (exponents, 20 digits and more, mantissas above 2^53) alike.
TEST(Numbers, ScannedNumberEndsWhereItsTextEnds) {
  struct Case {
    std::string text;
    long end; // 0: no number begins there
    double value;
  };
  const Case cases[] = {
      {"-41.000   -40.000", 7, -41.0},
      {"0.000400\r\n", 8, 0.0004},
      {"5. 6", 2, 5.0},
      {".5x", 2, 0.5},
      {"+3,5", 2, 3.0},
      {"7-8", 1, 7.0},
      {"2e3 ", 3, 2000.0},
      {"2E-2;", 4, 0.02},
      {"1.5e", 3, 1.5}, // an exponent mark without digits is not part of it
      {"1.5e+x", 3, 1.5},
      {"1234567890123456789 ", 19, 1234567890123456789.0},
      {"12345678901234567890 ", 20, 12345678901234567890.0},
      {"0.0000000000000000001 ", 21, 1e-19},
      {"9007199254740993 ", 16, 9007199254740992.0}, // halfway: to the even one
      {"-0.000 ", 6, -0.0},
      {std::string("12\0", 3), 2, 12.0},
      {"-", 0, 0},
      {".", 0, 0},
      {"-.e5", 0, 0},
      {"x1", 0, 0},
      {"", 0, 0},
  };
  for (const Case &c : cases) {
    const char *const first = c.text.data();
    double v = 99;
    const char *const end = scanReal(first, first + c.text.size(), v);
    EXPECT_EQ(end - first, c.end) << c.text;
    if (c.end == 0) continue;
    EXPECT_EQ(v, c.value) << c.text;
    EXPECT_EQ(std::signbit(v), std::signbit(c.value)) << c.text;
  }
}

// Integers of every length up to the largest: the short ones summed at once
// and the long ones through the full reading give the same answers.
TEST(Numbers, StrictIntegersOfEveryLength) {
  struct Case {
    const char *text;
    std::optional<long long> value;
  };
  const Case cases[] = {
      {"0", 0},
      {"000123", 123},
      {"999999999999999999", 999999999999999999LL},
      {"1000000000000000000", 1000000000000000000LL},
      {"9223372036854775807", LLONG_MAX},
      {"-9223372036854775807", -LLONG_MAX},
      {"9223372036854775808", std::nullopt},
      {"\t12\t", 12},
      {"12a", std::nullopt},
      {"1 2", std::nullopt},
      {"١٢", std::nullopt}, // digits of another script are no digits
  };
  for (const Case &c : cases) EXPECT_EQ(parseIntStrict(c.text), c.value) << c.text;
}

TEST(Numbers, StrictFieldReaders) {
  EXPECT_EQ(readIntField(" 42 "), 42);
  EXPECT_EQ(readIntField("-2147483648"), INT32_MIN);
  EXPECT_EQ(readIntField("7", 0, 9), 7);
  EXPECT_EQ(readRealField("-1.5e3"), -1500.0);
  struct Bad { std::string field; bool integer; long long min, max; const char *message; };
  const Bad cases[] = {
      {"2.5", true, INT32_MIN, INT32_MAX, "'2.5' không phải là số nguyên"},
      {"2147483648", true, INT32_MIN, INT32_MAX, "'2147483648' không phải là số nguyên"},
      {"10", true, 0, 9, "'10' không phải là số nguyên"},
      {"", true, INT32_MIN, INT32_MAX, "'' không phải là số nguyên"},
      {"1,5", false, 0, 0, "'1,5' không phải là số"},
      {"1e999", false, 0, 0, "'1e999' không phải là số"},
      {std::string("1\0", 2), false, 0, 0, "'1(mã 0)' không phải là số"},
      // Forty bytes of a longer field, then "…"; forty exactly are shown whole.
      {std::string(40, '9') + "x", false, 0, 0,
       "'9999999999999999999999999999999999999999…' không phải là số"},
      {std::string(39, '9') + "x", true, INT32_MIN, INT32_MAX,
       "'999999999999999999999999999999999999999x' không phải là số nguyên"},
  };
  for (const auto &c : cases) {
    try {
      if (c.integer)
        readIntField(c.field, c.min, c.max);
      else
        readRealField(c.field);
      ADD_FAILURE() << c.message;
    } catch (const NotANumber &e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

// The same under a locale whose decimal separator is ','.
TEST(Numbers, FormsAndReadingsUnderCommaLocale) {
  const char *names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "vi_VN.UTF-8"};
  const char *found = nullptr;
  for (const char *n : names)
    if (std::setlocale(LC_ALL, n)) { found = n; break; }
  ZUL_NEEDS(found, "ZUL_REQUIRE_LOCALE", "a locale with a decimal comma");
  checkFormats();
  std::setlocale(LC_ALL, "C");
}
