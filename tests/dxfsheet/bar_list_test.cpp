// The bar-list file and the numbers of the steel schedule.
#include <gtest/gtest.h>

#include "dxf/sections/bar_list.h"
#include "platform/numbers.h"
#include "platform/tcvn3.h"

using namespace zuldxf;

namespace {

// Parses under the name p.tkt and reports the parser's message as a test failure, but still
// returns whatever list the parser left, which a refused text leaves empty.
std::vector<BarListItem> parseOk(const std::string &text) {
  std::vector<BarListItem> items;
  std::string error;
  EXPECT_TRUE(ParseBarList(text, "p.tkt", items, error)) << error;
  return items;
}

} // namespace

// Each line reads mark, shape kind, the lengths a, b and c that the kind takes, then diameter and
// count. Kind 2 adds a and b (1500 + 300 = 1800), kind 3 adds all three (300 + 5000 + 300 = 5600),
// and kinds 1 and 9 keep a. Kind 5 gives 942 for 300, which is 300 × π ≈ 942.48 in whole
// millimetres. Kind 4 goes round 2 × (200 + 400) = 1200, then adds 100 for 6 mm bars and 120 for 8
// and 10 mm bars.
TEST(BarList, ItemLinesByShape) {
  struct Case {
    const char *line;
    int mark, kind, a, b, c, d, n;
    long long length;
  } cases[] = {
      {"12 2 1500 300 20 4", 12, 2, 1500, 300, 0, 20, 4, 1800},
      {"7 4 200 400 6 30", 7, 4, 200, 400, 0, 6, 30, 1300},
      {"7 4 200 400 8 30", 7, 4, 200, 400, 0, 8, 30, 1320},
      // Another stirrup diameter takes the 60 mm hooks its sketch shows.
      {"7 4 200 400 10 30", 7, 4, 200, 400, 0, 10, 30, 1320},
      {"9 5 300 8 12", 9, 5, 300, 0, 0, 8, 12, 942},
      {"3 1 6000 16 2", 3, 1, 6000, 0, 0, 16, 2, 6000},
      {"4 3 300 5000 300 18 3", 4, 3, 300, 5000, 300, 18, 3, 5600},
      {"5 9 700 12 1", 5, 9, 700, 0, 0, 12, 1, 700},
      // Several blanks, leading blanks and a tab at the end read the same.
      {"   12   2  1500 300   20 4\t", 12, 2, 1500, 300, 0, 20, 4, 1800},
  };
  for (const auto &c : cases) {
    auto items = parseOk(std::string("head\r\n1\r\n") + c.line + "\r\n");
    ASSERT_EQ(items.size(), 1u) << c.line;
    const auto &it = items[0];
    EXPECT_EQ(it.Mark, c.mark) << c.line;
    EXPECT_EQ(it.ShapeKind, c.kind) << c.line;
    EXPECT_EQ(it.LengthA, c.a) << c.line;
    EXPECT_EQ(it.LengthB, c.b) << c.line;
    EXPECT_EQ(it.LengthC, c.c) << c.line;
    EXPECT_EQ(it.Diameter, c.d) << c.line;
    EXPECT_EQ(it.Count, c.n) << c.line;
    EXPECT_EQ(it.DevelopedLength, c.length) << c.line;
  }
}

TEST(BarList, Faults) {
  struct Case {
    const char *text;
    const char *expected; // part of the message
  } cases[] = {
      {"head\r\n", "dòng 2: thiếu dòng số thanh thép"},
      {"head\r\nx\r\n", "dòng 2: 'x' không phải là số nguyên"},
      {"head\r\n2\r\n1 1 100 10 1\r\n", "dòng 4: thiếu dòng của thanh thép thứ 2"},
      {"head\r\n1\r\n1 2 100 10 1\r\n", "dòng 3: thiếu số liệu"},   // kind 2 needs b
      {"head\r\n1\r\n1 1 100 10 1 7\r\n", "dòng 3: '1 7' không phải"}, // a field too many
      {"head\r\n1\r\n1 1 1.5 10 1\r\n", "dòng 3: '1.5' không phải"},
      {"head\r\n1\r\n1\t1 100 10 1\r\n", "dòng 3: '1\t1' không phải"}, // tabs do not separate
      {"head\r\n201\r\n", "dòng 2: có 201 thanh thép, nhiều hơn 200"},
      {"", "dòng 1: thiếu dòng số thanh thép"},
  };
  for (const auto &c : cases) {
    std::vector<BarListItem> items;
    std::string error;
    EXPECT_FALSE(ParseBarList(c.text, "p.tkt", items, error)) << c.text;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    // Every message must begin with the file name and line; rfind from position 0 checks only that
    // prefix.
    EXPECT_EQ(error.rfind("Sai số liệu ở file p.tkt, dòng ", 0), 0u) << error;
    // A refused file leaves the list empty, even when earlier item lines parsed, as in the third
    // case.
    EXPECT_TRUE(items.empty()) << c.text;
  }
  // The file is named as stored (TCVN3) and shown in UTF-8.
  std::vector<BarListItem> items;
  std::string error;
  // The name goes in as TCVN3 bytes and must come out in UTF-8 in the message, so the parser
  // converts it back for display.
  EXPECT_FALSE(ParseBarList("head\r\nx\r\n", zul::utf8ToTcvn3("bản vẽ.tkt"), items, error));
  EXPECT_NE(error.find("file bản vẽ.tkt, dòng 2"), std::string::npos) << error;
}

// LF endings read like CRLF. A count of zero or below, with blanks around it, gives an empty list
// without fault. Exactly 200 items still read, while 201 is refused.
TEST(BarList, CountZeroOrLessReadsNoItemsAndLfLinesRead) {
  EXPECT_TRUE(parseOk("head\n0\n").empty());
  EXPECT_TRUE(parseOk("head\n -3 \n").empty());
  EXPECT_EQ(parseOk("head\n200\n" + [] {
              std::string s;
              for (int i = 0; i < 200; ++i) s += "1 1 100 10 1\n";
              return s;
            }()).size(),
            200u);
}

// Row 0 is 1800 mm × 4 = 7200 mm, written as 7.20 m and weighing 17.76 kg at 20 mm, about 2.47 kg
// a metre. The sums split by diameter: 10 goes to UpTo10, 18 to UpTo18, and 19 and 20 to Over18.
TEST(BarList, WeightsAndClasses) {
  auto items = parseOk("h\r\n4\r\n12 2 1500 300 20 4\r\n1 1 1000 10 1\r\n2 1 1000 18 1\r\n"
                       "3 1 1000 19 1\r\n");
  EXPECT_EQ(zul::formatFixed(RowLengthMetres(items[0]), 2, 5), " 7.20");
  EXPECT_EQ(zul::formatFixed(RowWeightKg(items[0]), 2, 8), "   17.76");
  const auto w = SumWeights(items);
  EXPECT_DOUBLE_EQ(w.UpTo10, RowWeightKg(items[1]));
  EXPECT_DOUBLE_EQ(w.UpTo18, RowWeightKg(items[2]));
  EXPECT_DOUBLE_EQ(w.Over18, RowWeightKg(items[0]) + RowWeightKg(items[3]));
}

TEST(BarList, LongRowsDoNotOverflow) {
  // 3 000 000 mm times 1000 pieces is past 32 bits.
  auto items = parseOk("h\r\n1\r\n1 1 3000000 10 1000\r\n");
  EXPECT_DOUBLE_EQ(RowLengthMetres(items[0]), 3000000.0);
  // 6 000 000 000 mm times 2 000 000 000 pieces is past 64 bits: the row is
  // refused, not summed into a wrong weight.
  std::string error;
  // A kind 3 row is a + b + c = 6e9 mm. Its product with the count, 1.2e19, is past the signed
  // 64-bit limit 2^63 − 1 ≈ 9.2234e18.
  EXPECT_FALSE(ParseBarList("h\r\n1\r\n1 3 2000000000 2000000000 2000000000 18 2000000000\r\n",
                            "p.tkt", items, error));
  EXPECT_EQ(error, "Sai số liệu ở file p.tkt, dòng 3: chiều dài thanh 6000000000 mm nhân số thanh "
                   "2000000000 vượt quá giới hạn của bảng thống kê thép");
  // The largest row that still fits.
  items = parseOk("h\r\n1\r\n1 3 2000000000 2000000000 2000000000 18 1537228672\r\n");
  // 6e9 × 1537228672 = 9.223372032e18 stays under 2^63 − 1 ≈ 9.2233720369e18, while one more piece
  // gives 9.223372038e18, which is over it.
  EXPECT_DOUBLE_EQ(RowLengthMetres(items[0]), 6e9 * 1537228672 / 1000);
}

// Kilograms become tonnes rounded to three significant digits and shown with three decimals. For
// example, 17.756 kg is 0.017756 t, rounded to 0.0178 and shown as 0.018, and 9996 kg rounds to
// 10.0 t. From 1000 t on, counted after rounding, the text switches to exponent form: 999600 kg is
// 999.6 t, which rounds to 1000 and so reads 1.00E+003.
TEST(BarList, TonnesText) {
  struct Case {
    double kg;
    const char *text;
  } cases[] = {
      {1234.5, "1.230"}, {56, "0.056"},     {0, "0.000"},        {17.756, "0.018"},
      {12345, "12.300"}, {123456, "123.000"}, {9996, "10.000"},  {0.4, "0.000"},
      {1234567, "1.23E+003"}, {999600, "1.00E+003"}, {56.44, "0.056"},
  };
  for (const auto &c : cases) EXPECT_EQ(FormatTonnes(c.kg), c.text) << c.kg;
}
