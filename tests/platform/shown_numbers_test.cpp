/*
 * Tests ShownNumbers, which turns doubles into shown text with its own decimal and thousands
 * separators. general() keeps a number of significant digits and switches to an exponent form;
 * number() groups thousands and pads to fixed decimals; format() fills a printf-like pattern. Each
 * case is run with point and with comma separators, and only the separators may differ. The last
 * test takes the separators from a QLocale, sets the shared shownNumbers(), and checks that the C
 * library's locale is ignored.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "common/test_util.h"
#include "platform/shown_numbers.h"

using namespace zul;

namespace {

// The constructor takes the decimal separator first, then the thousands separator; an empty
// thousands separator means no grouping, as in 1234567.
const ShownNumbers kPoint;                     // 1,234.5
const ShownNumbers kComma(",", ".");           // 1.234,5
const ShownNumbers kNoBreak(",", "\u00A0");    // 1 234,5 with a no-break space
const ShownNumbers kUngrouped(".", "");

} // namespace

// Expected texts worked by hand. Binary values that matter: 2.25, 0.125,
// 12345.5, 0.5 and 1234567.25 are exact (ties go away from zero); 1.005 is
// 1.00499999..., 2.675 is 2.67499999..., 0.0005 is 0.000500000000000000010...
TEST(ShownNumbers, GeneralFormKeepsItsDigitsAndTheExponentRule) {
  // precision counts significant digits; exponentDigits pads the exponent, so 123456 at precision
  // 5 is "1.2346E005" with 3 and "1.2346E5" with 0.
  struct Case {
    double value;
    int precision, exponentDigits;
    const char *point, *comma;
  };
  // The exponent form is taken once the rounded value needs more integer digits than precision, or
  // is below 0.00001: 10000 stays at precision 5 while 100000 does not, and 99999.7 rounds up to
  // 100000 first. 0.00001 stays fixed while 0.0000099 becomes 9.9E-6. Trailing zeros are dropped.
  const Case cases[] = {
      {0.0, 15, 0, "0", "0"},
      {-0.0, 15, 0, "0", "0"},
      {1.5, 15, 0, "1.5", "1,5"},
      {-1.5, 15, 0, "-1.5", "-1,5"},
      {0.1 + 0.2, 15, 0, "0.3", "0,3"},
      {1234.5678, 5, 3, "1234.6", "1234,6"},
      {1234.5678, 15, 0, "1234.5678", "1234,5678"},
      {12345.5, 5, 3, "12346", "12346"},
      {-12345.5, 5, 3, "-12346", "-12346"},
      {2.25, 2, 0, "2.3", "2,3"},
      {0.125, 2, 0, "0.13", "0,13"},
      {1.005, 3, 0, "1", "1"},
      {10000, 5, 3, "10000", "10000"},
      {100000, 5, 3, "1E005", "1E005"},
      {99999.7, 5, 3, "1E005", "1E005"},
      {123456, 5, 3, "1.2346E005", "1,2346E005"},
      {123456, 5, 0, "1.2346E5", "1,2346E5"},
      {999999999999999, 15, 0, "999999999999999", "999999999999999"},
      {1e15, 15, 0, "1E15", "1E15"},
      {1.2345678901234568e17, 15, 0, "1.23456789012346E17", "1,23456789012346E17"},
      {0.00001, 15, 0, "0.00001", "0,00001"},
      {0.000012345, 5, 3, "0.000012345", "0,000012345"},
      {0.0000099, 15, 0, "9.9E-6", "9,9E-6"},
      {0.0000012345, 5, 3, "1.2345E-006", "1,2345E-006"},
      {-1e-6, 15, 0, "-1E-6", "-1E-6"},
      {0.000417, 15, 0, "0.000417", "0,000417"},
      {0.05, 15, 0, "0.05", "0,05"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(kPoint.general(c.value, c.precision, c.exponentDigits), c.point) << c.value << " p" << c.precision;
    EXPECT_EQ(kComma.general(c.value, c.precision, c.exponentDigits), c.comma) << c.value << " p" << c.precision;
  }
  // Precision defaults to 15 and the exponent has no padding.
  EXPECT_EQ(kPoint.general(1234.5), "1234.5"); // 15 digits by default
  // Infinities and NaN are shown in capitals, with a sign for negative infinity.
  EXPECT_EQ(kPoint.general(std::numeric_limits<double>::infinity()), "INF");
  EXPECT_EQ(kPoint.general(-std::numeric_limits<double>::infinity()), "-INF");
  EXPECT_EQ(kPoint.general(std::numeric_limits<double>::quiet_NaN()), "NAN");
}

TEST(ShownNumbers, NumberFormGroupsThousandsWithExactDecimals) {
  struct Case {
    double value;
    int precision, decimals;
    const char *point, *comma;
  };
  // Significant digits are cut first and the decimals filled with zeros: 1234.5678 at precision 5
  // is 1234.6, shown as 1,234.600. When the integer part alone is longer than precision, as with
  // 123456.7 at 5, general's exponent form is used. A value that rounds to zero loses its minus
  // sign (-0.0004), but -0.5 rounded to -1 keeps it.
  const Case cases[] = {
      {1234.5, 11, 3, "1,234.500", "1.234,500"},
      {1234.5678, 5, 3, "1,234.600", "1.234,600"},
      {1234.5, 10, 2, "1,234.50", "1.234,50"},
      {-1234567.891, 11, 3, "-1,234,567.891", "-1.234.567,891"},
      {999.9996, 11, 3, "1,000.000", "1.000,000"},
      {12.345678, 5, 3, "12.346", "12,346"},
      {0.12345678, 5, 3, "0.123", "0,123"},
      {0, 11, 3, "0.000", "0,000"},
      {-0.0004, 11, 3, "0.000", "0,000"},
      {0.0005, 11, 3, "0.001", "0,001"},
      {2.25, 15, 1, "2.3", "2,3"},
      {-2.25, 15, 1, "-2.3", "-2,3"},
      {0.125, 15, 2, "0.13", "0,13"},
      {1.005, 15, 2, "1.00", "1,00"},
      {0.5, 11, 0, "1", "1"},
      {-0.5, 11, 0, "-1", "-1"},
      {0.4, 11, 0, "0", "0"},
      {123, 11, 0, "123", "123"},
      {1234, 11, 0, "1,234", "1.234"},
      {100, 5, 3, "100.000", "100,000"},
      {123456.7, 5, 3, "1.2346E005", "1,2346E005"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(kPoint.number(c.value, c.precision, c.decimals), c.point) << c.value;
    EXPECT_EQ(kComma.number(c.value, c.precision, c.decimals), c.comma) << c.value;
  }
  // Each group gets the separator as given, even a multibyte one.
  EXPECT_EQ(kNoBreak.number(1234567.25, 11, 2), "1\u00A0234\u00A0567,25");
  EXPECT_EQ(kUngrouped.number(1234567, 11, 0), "1234567");
}

TEST(ShownNumbers, FormatFillsFixedWidthsWithTheDecimalSeparator) {
  struct Case {
    const char *pattern;
    std::initializer_list<ShownArg> args;
    const char *point, *comma;
  };
  // A width pads on the left, or on the right with "-", and never cuts: "%3d" of 12345 keeps all
  // five digits. "%f" without a precision gives two decimals, an integer is accepted for "%f" and
  // a size_t for "%d", and 2.675 is "2.67" because its binary value lies just below.
  const Case cases[] = {
      {"%8.2f", {3.14159}, "    3.14", "    3,14"},
      {"%8.2f", {2.675}, "    2.67", "    2,67"},
      {"%6.1f", {2.25}, "   2.3", "   2,3"},
      {"%6.1f", {-2.25}, "  -2.3", "  -2,3"},
      {"%8.3f", {-0.0004}, "   0.000", "   0,000"},
      {"%12.5f", {0.123456}, "     0.12346", "     0,12346"},
      {"%20.3f", {1234567.5}, "         1234567.500", "         1234567,500"},
      {"%f", {1.5}, "1.50", "1,50"},
      {"%8.2f", {3}, "    3.00", "    3,00"},
      {"%6d", {42}, "    42", "    42"},
      {"%6d", {-42}, "   -42", "   -42"},
      {"%3d", {12345}, "12345", "12345"},
      {"%-6d|", {42}, "42    |", "42    |"},
      {"%d", {std::size_t{7}}, "7", "7"},
      {"%d%%", {50}, "50%", "50%"},
      {"%s: %d", {"Nút", 3}, "Nút: 3", "Nút: 3"},
      {"Trang %d", {3}, "Trang 3", "Trang 3"},
      {"Chuyển vị lớn nhất phương X: %8.3f(cm) - Chuyển vị lớn nhất phương Y: %8.3f(cm)",
       {0.5, -12.25},
       "Chuyển vị lớn nhất phương X:    0.500(cm) - Chuyển vị lớn nhất phương Y:  -12.250(cm)",
       "Chuyển vị lớn nhất phương X:    0,500(cm) - Chuyển vị lớn nhất phương Y:  -12,250(cm)"},
      {"Giá trị biểu đồ bao mômen lớn nhất: %20.3f - tại phần tử %d",
       {12.5, 7},
       "Giá trị biểu đồ bao mômen lớn nhất:               12.500 - tại phần tử 7",
       "Giá trị biểu đồ bao mômen lớn nhất:               12,500 - tại phần tử 7"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(kPoint.format(c.pattern, c.args), c.point) << c.pattern;
    EXPECT_EQ(kComma.format(c.pattern, c.args), c.comma) << c.pattern;
  }
  // Widths count characters: a separator of two bytes is one column.
  EXPECT_EQ(ShownNumbers("\u066B", ",").format("%6.1f", {2.5}), "   2\u066B5");
}

// Each throw is a pattern that does not fit its arguments: a wrong type for the conversion, an
// unknown conversion, too few arguments, or a spec with no conversion letter.
TEST(ShownNumbers, AFormatTheCodeGotWrongThrows) {
  EXPECT_THROW(kPoint.format("%d", {1.5}), std::invalid_argument);
  EXPECT_THROW(kPoint.format("%f", {"x"}), std::invalid_argument);
  EXPECT_THROW(kPoint.format("%s", {3}), std::invalid_argument);
  EXPECT_THROW(kPoint.format("%x", {1}), std::invalid_argument);
  EXPECT_THROW(kPoint.format("%d %d", {1}), std::invalid_argument);
  EXPECT_THROW(kPoint.format("%8.2", {1.0}), std::invalid_argument);
}

TEST(ShownNumbers, SeparatorsComeFromTheLocaleAndNotFromTheCLibrary) {
  // The C locale gives '.' and ','; German and Vietnamese give ',' and '.'.
  EXPECT_EQ(shownNumbersOf(QLocale::c()).decimalSeparator(), ".");
  EXPECT_EQ(shownNumbersOf(QLocale::c()).thousandsSeparator(), ",");
  for (const QLocale &l : {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::Vietnamese, QLocale::Vietnam)}) {
    EXPECT_EQ(shownNumbersOf(l).decimalSeparator(), ",") << l.name().toStdString();
    EXPECT_EQ(shownNumbersOf(l).thousandsSeparator(), ".") << l.name().toStdString();
  }

  // Until the viewer sets them, '.' and ','.
  EXPECT_EQ(shownNumbers().number(1234.5, 11, 3), "1,234.500");
  // Changes the shared value for everything that follows, so it is put back to the default right
  // after.
  setShownNumbers(kComma);
  EXPECT_EQ(shownNumbers().number(1234.5, 11, 3), "1.234,500");
  setShownNumbers(ShownNumbers());

  // A C library switched to a decimal comma changes nothing.
  const char *names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "vi_VN.UTF-8"};
  // Locale names differ from system to system, so the first one that setlocale accepts is used.
  const char *found = nullptr;
  for (const char *n : names)
    if (std::setlocale(LC_ALL, n)) {
      found = n;
      break;
    }
  ZUL_NEEDS(found, "ZUL_REQUIRE_LOCALE", "a locale with a decimal comma");
  // Under a C library with a decimal comma, all three forms must still give exactly what they give
  // under "C", which is restored afterwards.
  EXPECT_EQ(kPoint.format("%8.2f", {3.14159}), "    3.14");
  EXPECT_EQ(kPoint.general(1234.5678, 5), "1234.6");
  EXPECT_EQ(kPoint.number(1234.5, 11, 3), "1,234.500");
  std::setlocale(LC_ALL, "C");
}
