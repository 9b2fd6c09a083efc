/*
 * Checks the text helpers used to read data-file lines: splitting into words, fields and lists,
 * trimming, case change and heading search, each on ordinary, empty and very long input.
 */
#include <gtest/gtest.h>

#include "model/text_helpers.h"
#include "platform/messages.h"
#include "platform/qt_layer.h"

TEST(Thuvien, StringHelpers) {
  EXPECT_EQ(Thu_vien::ValueAfterKey("KTH=", "TO HOP KTH= 2 X"), "2");
  EXPECT_EQ(Thu_vien::ValueAfterKey("KTH=", "TO HOP"), "");
  EXPECT_EQ(Thu_vien::FirstWord("1,3 TD=CN 0.2"), "1,3");
  EXPECT_EQ(Thu_vien::FirstWord("TC"), "TC");
  EXPECT_EQ(Thu_vien::AfterFirstBlank("1,3  TD=CN 0.2 "), "TD=CN 0.2");
  EXPECT_EQ(Thu_vien::AfterFirstBlank("TC"), "");
  EXPECT_EQ(Thu_vien::AfterFirst("KIEU=THANG", "="), "THANG");
  EXPECT_EQ(Thu_vien::AfterFirst("THANG", "="), "THANG");
  EXPECT_EQ(Thuvien::SplitFields("5-8", '-', 3), (std::vector<std::string>{"5", "", ""}));
  EXPECT_EQ(Thuvien::SplitFields(" a ; b ; c d ", ';', 3), (std::vector<std::string>{"a", "b", "c d"}));
  // Control characters and blanks go from both ends, while the blank inside "1 2" stays.
  EXPECT_EQ(Thu_vien::TrimmedControls("\t 1 2\r\x01 "), "1 2");
  EXPECT_EQ(Thu_vien::TrimmedControls(" \t"), "");
  EXPECT_EQ(Thu_vien::SplitList("1,,2", ','), (std::vector<std::string>{"1", "", "2"}));
  EXPECT_EQ(Thu_vien::SplitList("  ", ',').size(), 0u);
  // A line of any length is split whole, in one pass.
  std::string longLine;
  for (int i = 0; i < 400000; ++i) longLine += " 1 ";
  const auto items = Thu_vien::SplitList(longLine + "2", ' ');
  ASSERT_EQ(items.size(), 400001u);
  EXPECT_EQ(items.back(), "2");
  // The third field is the trimmed rest: dropping the first two " 1 " groups (6 characters) and
  // the leading blank, then adding "2", leaves exactly longLine.size() - 6 characters.
  EXPECT_EQ(Thu_vien::SplitFields(longLine + "2", ' ', 3)[2].size(), longLine.size() - 6);
  // Only the first items, when that is all a reader uses; an empty item counts.
  EXPECT_EQ(Thu_vien::SplitList(longLine + "2", ' ', 2), (std::vector<std::string>{"1", "1"}));
  EXPECT_EQ(Thu_vien::SplitList(" a ,, b,c", ',', 3), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(Thu_vien::SplitList("7 2", ' ', 3), (std::vector<std::string>{"7", "2"}));
  // A limit of 0 yields no items.
  EXPECT_EQ(Thu_vien::SplitList("7 2", ' ', 0).size(), 0u);
  EXPECT_EQ(Thuvien::FormatReal(2, 2.5), "2.50");
  std::string s = "  \tab  ";
  Thu_vien::TrimBlanks(s);
  // Only spaces are trimmed, so the leading tab survives.
  EXPECT_EQ(s, "\tab");
  std::string u = "tai tr\xE4ng";
  Thu_vien::UpperCaseText(u);
  // Byte 0xE4 passes through unchanged while the ASCII letters are raised.
  EXPECT_EQ(u, "TAI TR\xE4NG");
  std::vector<std::string> lines = {"HE THONG", "  to hop  ", "x"};
  // The result is the 1-based line number, matched after trimming and ignoring case, and -1 when
  // no line matches; passing true also accepts a prefix.
  EXPECT_EQ(Thu_vien::FindHeadingLine("TO HOP", lines), 2);
  EXPECT_EQ(Thu_vien::FindHeadingLine("TO HO", lines), -1);
  EXPECT_EQ(Thu_vien::FindHeadingLine("TO HO", lines, true), 2);
}
