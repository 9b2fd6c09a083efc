#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstdlib>
#include <string>

#include "platform/numbers.h"

using namespace zul;

namespace {

void checkFormats() {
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

// The strict field readers: the value, or NotANumber naming the field as the
// messages show it.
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
  if (!found) {
    if (std::getenv("ZUL_REQUIRE_LOCALE")) FAIL() << "no locale with a decimal comma";
    GTEST_SKIP() << "no locale with a decimal comma installed";
  }
  checkFormats();
  std::setlocale(LC_ALL, "C");
}
