#include <gtest/gtest.h>

#include <vector>

#include "model/tokenizer.h"
#include "platform/messages.h"

using Giaima::ParseStatus;
using Giaima::Tokenizer;
using Giaima::Variant;

namespace {
std::vector<double> values(const Tokenizer &t) {
  return std::vector<double>(t.LineValues.begin(), t.LineValues.begin() + t.LineValueCount);
}
} // namespace

TEST(Giaima, DataLines) {
  struct Case { const char *line; std::vector<double> expect; };
  const Case cases[] = {
      {"3 4*0 7", {3, 0, 0, 0, 0, 7}},
      {"2(1 2 3)", {1, 2, 3}},
      {"1 0*5 -2*5 2", {1, 2}},
      {"1 2 x", {1, 2}},
      {"4*2.5", {2.5, 2.5, 2.5, 2.5}},
      {"00*** 7", {7}}, // a count below one passes the whole token over
      {"  -1.5   +2  ", {-1.5, 2}},
      {"1\t2 3", {3}}, // a tab inside a token drops it
      {"", {}},
  };
  zul::ScriptedBoxes boxes;
  for (const auto &c : cases) {
    Tokenizer t;
    EXPECT_EQ(t.ParseDataLine(c.line), ParseStatus::Ok) << c.line;
    EXPECT_EQ(values(t), c.expect) << c.line;
  }
  EXPECT_TRUE(boxes.shown.empty());
}

TEST(Giaima, FormatErrorsAreReportedWithTheLineCounter) {
  zul::ScriptedBoxes boxes;
  Tokenizer t;
  t.ParseDataLine("1 2");
  t.LineValues[0] = 9;
  EXPECT_EQ(t.ParseDataLine("1,5 2"), ParseStatus::BadCharacter);
  EXPECT_EQ(t.LineValues[0], 0);
  EXPECT_EQ(t.ParseDataLine("2(1 2"), ParseStatus::UnbalancedParen);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].text, "Có ký tự lạ: , ở dòng 2");
  EXPECT_EQ(boxes.shown[0].kind, zul::BoxKind::Error);
  EXPECT_EQ(boxes.shown[1].text, "Thiếu ( hoặc ) tại vị trí dòng: 3");
}

// The messages of a line whose file and line the reader named carry one line
// number, the file's; a byte that would show nothing, or cut the message
// short, appears as its code.
TEST(Giaima, MessagesOfALocatedLineNameItsFileAndLineOnce) {
  struct Case { std::string line; const char *message; };
  const Case cases[] = {
      {"1 2,5 3", "Có ký tự lạ: , (tệp a.zul, dòng 7)"},
      {std::string("4 6\0 0", 6), "Có ký tự lạ: (mã 0) (tệp a.zul, dòng 7)"},
      {"4 \x1b 0", "Có ký tự lạ: (mã 27) (tệp a.zul, dòng 7)"},
      {"2(1 2", "Thiếu ( hoặc ) (tệp a.zul, dòng 7)"},
      {"1 2.3.4", "Sai kiểu dữ liệu: '2.3.4' không phải là số (tệp a.zul, dòng 7)"},
      {"1.5(1 2)", "Sai kiểu dữ liệu: '1.5' không phải là số nguyên (tệp a.zul, dòng 7)"},
      {"30*1 20*2", "Dòng có quá 40 số, chỉ đọc 40 số đầu (tệp a.zul, dòng 7)"},
  };
  for (const auto &c : cases) {
    zul::ScriptedBoxes boxes;
    Tokenizer t;
    t.ParseDataLine("1"); // the counter is at 2 for the line below
    t.SetLocation("a.zul", 7);
    EXPECT_NE(t.ParseDataLine(c.line), ParseStatus::Ok) << c.message;
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{c.message});
  }
}

// A line of any length is read whole, once: a million bytes of tokens that
// append nothing, of dropped tokens, of comma items and of keys.
TEST(Giaima, LongLinesAreReadWhole) {
  zul::ScriptedBoxes boxes;
  std::string repeatsOfNothing, dropped, items, keys;
  for (int i = 0; i < 250000; ++i) {
    repeatsOfNothing += "0*1 ";
    dropped += "1\t1 ";
    items += "2,";
    keys += "A=3 ";
  }
  Tokenizer t;
  EXPECT_EQ(t.ParseDataLine(repeatsOfNothing + "7"), ParseStatus::Ok);
  EXPECT_EQ(values(t), std::vector<double>{7});
  EXPECT_EQ(t.ParseDataLine(dropped + "8"), ParseStatus::Ok);
  EXPECT_EQ(values(t), std::vector<double>{8});
  // One token of a long count below one and as many stars: the count is
  // read once, not once for each star.
  EXPECT_EQ(t.ParseDataLine(std::string(400000, '0') + std::string(400000, '*') + " 9"),
            ParseStatus::Ok);
  EXPECT_EQ(values(t), std::vector<double>{9});
  EXPECT_EQ(t.ParseCommaList(items + "4"), Giaima::kValueSlots);
  EXPECT_EQ(t.LineValues[Giaima::kValueSlots - 1], 2);
  EXPECT_EQ(t.ParseKeyValues(keys), Giaima::kValueSlots);
  EXPECT_EQ(t.KeyValues[Giaima::kValueSlots - 1], 3);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST(Giaima, TextWhereANumberMustBeIsReportedNotRaised) {
  const char *lines[] = {"1 2.3.4", "(1 2)", "3*+ 1", "1*2*3", "- 5"};
  for (const char *line : lines) {
    zul::ScriptedBoxes boxes;
    Tokenizer t;
    t.SetLocation("/dự án/khung.zul", 12);
    EXPECT_EQ(t.ParseDataLine(line), ParseStatus::NotANumber) << line;
    ASSERT_EQ(boxes.shown.size(), 1u) << line;
    EXPECT_NE(boxes.shown[0].text.find("tệp /dự án/khung.zul, dòng 12"), std::string::npos);
    EXPECT_EQ(t.LineValueCount, 0);
  }
}

TEST(Giaima, MoreThanFortyNumbersAreReportedAndCut) {
  zul::ScriptedBoxes boxes;
  Tokenizer t;
  EXPECT_EQ(t.ParseDataLine("30*1 20*2"), ParseStatus::TooManyValues);
  EXPECT_EQ(t.LineValueCount, 40);
  EXPECT_EQ(t.LineValues[39], 2);
  EXPECT_EQ(t.LineValues[40], 0);
  EXPECT_EQ(boxes.shown.size(), 1u);
  // A huge count and a very long line neither hang nor overrun.
  EXPECT_EQ(t.ParseDataLine("2000000000*1"), ParseStatus::TooManyValues);
  EXPECT_EQ(t.ParseDataLine(std::string(100000, '7') + " " + std::string(5000, '(')),
            ParseStatus::UnbalancedParen);
}

// Every variant: any byte, any length; a bad line is reported at most once and
// never more than 40 values are kept.
TEST(Giaima, EveryByteIsSafe) {
  std::vector<std::string> lines;
  for (int b = 0; b < 256; ++b) {
    std::string line = "1 ";
    line += static_cast<char>(b);
    line += " 2";
    lines.push_back(line);
  }
  lines.push_back("30*1 20*2");
  lines.push_back("2000000000*1");
  lines.push_back("3(" + std::string(100000, '1') + ")");
  lines.push_back(std::string(100000, '7') + " " + std::string(5000, '('));
  std::string many;
  for (int i = 0; i < 20000; ++i) many += "1 ";
  lines.push_back(many);
  for (Variant v : {Variant::Pre, Variant::Post, Variant::Dxf}) {
    Tokenizer t(v);
    for (const auto &line : lines) {
      zul::ScriptedBoxes boxes;
      t.ParseDataLine(line);
      EXPECT_LE(boxes.shown.size(), 1u)
          << static_cast<int>(v) << ": " << line.substr(0, 20);
      EXPECT_LE(t.LineValueCount, Giaima::kMaxLineValues);
    }
  }
}

TEST(Giaima, OtherProgramsCopies) {
  zul::ScriptedBoxes boxes;
  Tokenizer dxf(Variant::Dxf);
  EXPECT_EQ(dxf.ParseDataLine("3(1 2)"), ParseStatus::Ok);
  EXPECT_EQ(dxf.RepeatFactor, 3);
  EXPECT_EQ(values(dxf), (std::vector<double>{1, 2}));
  EXPECT_EQ(dxf.ParseDataLine("1 a 2"), ParseStatus::BadCharacter);
  EXPECT_TRUE(boxes.shown.empty()); // the converter says nothing of a bad line

  Tokenizer post(Variant::Post);
  EXPECT_EQ(post.ParseDataLine("2(1 2 3)"), ParseStatus::Ok);
  EXPECT_EQ(values(post), (std::vector<double>{2}));
  post.ParseDataLine("1 x 2");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, zul::BoxKind::Message);
  EXPECT_EQ(boxes.shown[0].button1, "Thoát");
  post.ParseListHead("tc GT=1");
  EXPECT_EQ(post.ListValueCount, 1);
}

TEST(Giaima, ListHeadsCommaListsAndKeyValues) {
  Tokenizer t;
  t.ParseListHead("tc GT=1");
  EXPECT_EQ(t.ListValueCount, 0);
  t.ParseListHead("3,7,12 E=1");
  EXPECT_EQ(t.ListValueCount, 3);
  EXPECT_EQ(t.LineValues[0], 3);
  EXPECT_EQ(t.LineValues[1], 7);
  EXPECT_EQ(t.LineValues[2], 12);
  t.ParseListHead("5");
  EXPECT_EQ(t.ListValueCount, 1);
  EXPECT_EQ(t.LineValues[0], 0);

  EXPECT_EQ(t.ParseCommaList(" 1, 2.5 ,x"), 3);
  EXPECT_EQ(t.LineValues[1], 2.5);
  EXPECT_EQ(t.LineValues[2], 0);

  EXPECT_EQ(t.ParseKeyValues("E=2100000 TLR=2.5 ALPHA=1E-6"), 3);
  EXPECT_EQ(t.KeyValues[0], 2100000);
  EXPECT_EQ(t.KeyValues[1], 2.5);
  EXPECT_DOUBLE_EQ(t.KeyValues[2], 0.000001);
}
