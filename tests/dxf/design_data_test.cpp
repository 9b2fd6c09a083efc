// The design-results file (base + ".slv") and its edge cases.
#include <gtest/gtest.h>

#include "dxf/design_data.h"

using namespace zuldxf;

namespace {

// A beam of the design-results file as text: a, b, c and d are the four lines before the groups,
// and the defaults give a beam from x 0 to 6 at level 3.6 on two supports with no bars, pairs or
// runs.
struct Beam {
  std::string a = "SAN 0 0 0 0", b = "KHUNG 3.6", c = "0 3.6 6 3.6", d = "1 0.5 0.22";
  std::vector<std::string> bars, pairs, runs, segments = {"0 0.15 0.3", "5.7 5.85 6"};
  // Each group is written as its word and the size of its vector, then one line per item, so a
  // count always matches its items; HET closes the beam and every line ends in CR LF.
  std::string text() const {
    std::string s = a + "\r\n" + b + "\r\n" + c + "\r\n" + d + "\r\n";
    auto group = [&](const char *word, const std::vector<std::string> &items) {
      s += std::string(word) + " " + std::to_string(items.size()) + "\r\n";
      for (const auto &i : items) s += i + "\r\n";
    };
    group("THEP", bars);
    group("GIA", pairs);
    group("DAI", runs);
    group("GOI", segments);
    return s + "HET\r\n";
  }
};

struct Column {
  std::string header = "TRUC 0 C1";
  std::vector<std::string> storeys = {"1 0.3 0.4 3.1 3.6 0"}, bars, runs;
  std::string text() const {
    // The storey count goes on the header line, after the axis and the name, not on a line of its
    // own as the bar and run counts do.
    std::string s = "COT\r\n" + header + " " + std::to_string(storeys.size()) + "\r\n";
    for (const auto &st : storeys) s += st + "\r\n";
    s += "THEP " + std::to_string(bars.size()) + "\r\n";
    for (const auto &i : bars) s += i + "\r\n";
    s += "DAI " + std::to_string(runs.size()) + "\r\n";
    for (const auto &i : runs) s += i + "\r\n";
    return s + "HET\r\n";
  }
};

std::string slv(const std::vector<Beam> &beams, const std::vector<Column> &columns) {
  std::string s = "TIEU DE\r\n" + std::to_string(beams.size()) + " " + std::to_string(columns.size()) + "\r\n";
  for (const auto &b : beams) s += b.text();
  for (const auto &c : columns) s += c.text();
  return s;
}

// Gives the message of the InputError the reader throws, or an empty string when the bytes read
// without one; any other exception passes through and fails the test.
std::string failure(const std::string &bytes) {
  try {
    ReadDesignData(bytes, "p.slv");
  } catch (const InputError &e) {
    return e.what();
  }
  return "";
}

} // namespace

// Each field of a beam and a column is read back from its place on its line, including a second
// bar, a second support and a second storey.
TEST(DesignData, RecordsAsRead) {
  Beam b;
  // Several blanks between numbers read as one separator.
  b.a = "SAN  0.1   0.2 0.12   0.1";
  b.bars = {"1 18 0 6 2 1", "2   16 4.5  6 3 4"};
  b.pairs = {"9 12"};
  b.runs = {"5 6 0.3 1.2 100"};
  b.segments = {"0 0.15 0.3", "4.8 5.0 5.2"};
  Column c;
  c.header = "TRUC 6.5 C2";
  // The second storey has kind 3 and only four numbers: as checked below, its B and H stay 0 and
  // the three numbers after the kind are its face top, level and x offset.
  c.storeys = {"1 0.3 0.4 3.1 3.6 0", "3 6.7 7.2 0.05"};
  c.bars = {"10 20 -0.5 4.2 4 1"};
  c.runs = {"12 6 0 3.1 150"};
  DesignData d = ReadDesignData(slv({b}, {c}), "p.slv");
  ASSERT_EQ(d.Beams.size(), 1u);
  const BeamRecord &r = d.Beams[0];
  EXPECT_EQ(r.LeftSlabTop, 0.1);
  EXPECT_EQ(r.RightSlabTop, 0.2);
  EXPECT_EQ(r.LeftSlabThickness, 0.12);
  EXPECT_EQ(r.RightSlabThickness, 0.1);
  EXPECT_EQ(r.Level, 3.6);
  EXPECT_EQ(r.X2, 6);
  EXPECT_EQ(r.Depth, 0.5);
  EXPECT_EQ(r.Width, 0.22);
  ASSERT_EQ(r.Bars.size(), 2u);
  // The bar line "2 16 4.5 6 3 4" gives diameter 16, start 4.5, count 3 and kind 4, from its
  // second, third, fifth and sixth numbers.
  EXPECT_EQ(r.Bars[1].Diameter, 16);
  EXPECT_EQ(r.Bars[1].Start, 4.5);
  EXPECT_EQ(r.Bars[1].Count, 3);
  EXPECT_EQ(r.Bars[1].Kind, 4);
  EXPECT_EQ(r.Pairs.at(0).SideBarDiameter, 12);
  EXPECT_EQ(r.Runs.at(0).RunSpacing, 100);
  EXPECT_EQ(r.Segments.at(1).SegmentStart, 4.8);
  EXPECT_EQ(r.Segments.at(1).SegmentAxis, 5.0);
  EXPECT_EQ(r.Segments.at(1).SegmentEnd, 5.2);
  ASSERT_EQ(d.Columns.size(), 1u);
  const ColumnRecord &col = d.Columns[0];
  EXPECT_EQ(col.AxisX, 6.5);
  EXPECT_EQ(col.Name, "C2");
  // storey() counts from 1, so the first storey line is storey(1).
  EXPECT_EQ(col.storey(1).SectionB, 0.3);
  EXPECT_EQ(col.storey(1).SectionH, 0.4);
  EXPECT_EQ(col.storey(1).FaceTopLevel, 3.1);
  EXPECT_EQ(col.storey(1).StoreyLevel, 3.6);
  EXPECT_EQ(col.storey(2).StoreyKind, 3);
  EXPECT_EQ(col.storey(2).SectionB, 0);
  EXPECT_EQ(col.storey(2).SectionH, 0);
  EXPECT_EQ(col.storey(2).FaceTopLevel, 6.7);
  EXPECT_EQ(col.storey(2).StoreyLevel, 7.2);
  EXPECT_EQ(col.storey(2).XOffset, 0.05);
  EXPECT_EQ(col.storey(0).StoreyLevel, 0); // below storey 1
  // A bar may start below the column's base: a negative start reads as it is.
  EXPECT_EQ(col.Bars.at(0).Start, -0.5);
  EXPECT_EQ(col.Runs.at(0).RunEnd, 3.1);
}

// The first number of the section line is a flag: Depth and Width take the two numbers after it
// only when it is 1, CutDepth and CutWidth take them whatever it is, and a 2 alone on the line
// reads without error, while a lone 1 is refused in FaultsNameFileAndLine.
TEST(DesignData, SectionLineAndStructureKind) {
  struct Case {
    const char *lineD;
    int flag;
    double depth, width, cutDepth, cutWidth;
  } cases[] = {
      {"0 0 0", 0, 0, 0, 0, 0},
      {"1 0.6 0.3", 1, 0.6, 0.3, 0.6, 0.3},
      {"0 0.6 0.3", 0, 0, 0, 0.6, 0.3}, // the sections still see the numbers
      {"2", 2, 0, 0, 0, 0},
  };
  for (const Case &c : cases) {
    Beam b;
    b.d = c.lineD;
    DesignData d = ReadDesignData(slv({b}, {}), "p.slv");
    EXPECT_EQ(d.Beams[0].SectionFlag, c.flag) << c.lineD;
    EXPECT_EQ(d.Beams[0].Depth, c.depth) << c.lineD;
    EXPECT_EQ(d.Beams[0].Width, c.width) << c.lineD;
    EXPECT_EQ(d.Beams[0].CutDepth, c.cutDepth) << c.lineD;
    EXPECT_EQ(d.Beams[0].CutWidth, c.cutWidth) << c.lineD;
  }
  Beam lower, upper;
  lower.b = "dlt 0";
  upper.b = "KHUNG 3.6";
  // StructureKind is the first word of the second line of the last beam read, KHUNG here and "dlt"
  // with the order turned round; continuousBeam() is false for the first and true for the second.
  DesignData d1 = ReadDesignData(slv({lower, upper}, {}), "p.slv");
  EXPECT_EQ(d1.StructureKind, "KHUNG");
  EXPECT_FALSE(d1.continuousBeam());
  DesignData d2 = ReadDesignData(slv({upper, lower}, {}), "p.slv");
  EXPECT_EQ(d2.StructureKind, "dlt");
  EXPECT_TRUE(d2.continuousBeam());
  // With no beams there is no line to take the kind from, and StructureKind stays empty.
  DesignData none = ReadDesignData(slv({}, {}), "p.slv");
  EXPECT_TRUE(none.Beams.empty());
  EXPECT_EQ(none.StructureKind, "");
}

// The callback gets one call per beam and per column, in file order, each with a label and a
// percentage.
TEST(DesignData, ProgressPerRecord) {
  std::vector<std::pair<std::string, int>> steps;
  auto record = [&](const std::string &t, int p) { steps.emplace_back(t, p); };
  ReadDesignData(slv({Beam{}, Beam{}, Beam{}}, {Column{}, Column{}, Column{}, Column{}}), "p.slv", record);
  // The expected numbers fit beams sharing 5 to 15 and columns 15 to 25: three beams give 5 +
  // 10·k/3 = 8.3, 11.7, 15, so 8, 12, 15; four columns give 15 + round(10·k/4) = 17, 20, 23, 25.
  std::vector<std::pair<std::string, int>> expected = {
      {"Đọc số liệu dầm ", 8},  {"Đọc số liệu dầm ", 12}, {"Đọc số liệu dầm ", 15},
      {"Đọc số liệu cột ", 17}, {"Đọc số liệu cột ", 20}, {"Đọc số liệu cột ", 23},
      {"Đọc số liệu cột ", 25}};
  EXPECT_EQ(steps, expected); // 2.5 -> 2 and 7.5 -> 8: halves to even
  steps.clear();
  // A single column with no beams before it still ends at 25.
  ReadDesignData(slv({}, {Column{}}), "p.slv", record);
  EXPECT_EQ(steps, (std::vector<std::pair<std::string, int>>{{"Đọc số liệu cột ", 25}}));
}

// Fifty bars on one beam and twenty storeys on one column are the most accepted; one more of
// either is refused at the line that holds that count.
TEST(DesignData, Limits) {
  Beam full;
  for (int i = 0; i < 50; ++i) full.bars.push_back("1 16 0 6 2 1");
  Column tall;
  tall.storeys.assign(20, "1 0.3 0.4 3.1 3.6 0");
  DesignData d = ReadDesignData(slv({full}, {tall}), "p.slv");
  EXPECT_EQ(d.Beams[0].Bars.size(), 50u);
  EXPECT_EQ(d.Columns[0].Storeys.size(), 20u);
  // The count of beams and columns has no limit of its own: 120 of each read.
  d = ReadDesignData(slv(std::vector<Beam>(120), std::vector<Column>(120)), "p.slv");
  EXPECT_EQ(d.Beams.size(), 120u);
  EXPECT_EQ(d.Columns.size(), 120u);

  full.bars.push_back("1 16 0 6 2 1");
  EXPECT_EQ(failure(slv({full}, {})), "Sai số liệu ở file p.slv, dòng 7: quá 50 thanh thép (có 51)");
  tall.storeys.push_back("1 0.3 0.4 3.1 3.6 0");
  EXPECT_EQ(failure(slv({}, {tall})), "Sai số liệu ở file p.slv, dòng 4: quá 20 tầng (có 21)");

  // The bars of one bar line: a cross-section draws at most 496 (its list of
  // 500 points less the four of a second group), and never fewer than none.
  struct BarCount { const char *count; bool ok; };
  // 2147483647, the largest 32-bit int, and -1 get the same range message as any other count
  // outside 0..496.
  const BarCount counts[] = {{"0", true},           {"496", true},      {"497", false},
                             {"1000000", false},    {"2000000000", false}, {"2147483647", false},
                             {"-1", false}};
  for (const auto &c : counts) {
    SCOPED_TRACE(c.count);
    Column column;
    // The check is per bar line: the first line's 4 bars are not added to the second line's count,
    // so 496 there still reads.
    column.bars = {"4 18 0 4.2 4 1", std::string("8 16 0 4.2 ") + c.count + " 2"};
    Beam beam;
    beam.bars = {std::string("1 16 0 6 ") + c.count + " 1"};
    // In both files the bar line with the count is line 8.
    for (const std::string &text : {slv({}, {column}), slv({beam}, {})})
      EXPECT_EQ(failure(text), c.ok ? std::string()
                                    : std::string("Sai số liệu ở file p.slv, dòng 8: số thanh ") +
                                          c.count + " không nằm trong khoảng 0..496 mà một mặt cắt vẽ được");
  }
}

// Each fault names the line where reading stopped: a count that is no integer, a counts line
// without the column count, a decimal comma, an ends line with three numbers, a file ending after
// its SAN line (blamed on the line after its last), a bar count of 2.5, and a section flag 1 with
// no sizes.
TEST(DesignData, FaultsNameFileAndLine) {
  struct Case {
    std::string bytes;
    const char *message;
  } cases[] = {
      {"T\r\n1 x\r\n", "Sai số liệu ở file p.slv, dòng 2: 'x' không phải là số nguyên"},
      {"T\r\n1\r\n", "Sai số liệu ở file p.slv, dòng 2: thiếu số liệu"},
      {"T\r\n1 0\r\nSAN 0 0 0 0\r\nKHUNG 3,6\r\n", "Sai số liệu ở file p.slv, dòng 4: '3,6' không phải là số"},
      {"T\r\n1 0\r\nSAN 0 0 0 0\r\nKHUNG 3.6\r\n0 3.6 6\r\n", "Sai số liệu ở file p.slv, dòng 5: thiếu số liệu"},
      {"T\r\n1 0\r\nSAN 0 0 0 0\r\n", "Sai số liệu ở file p.slv, dòng 4: file kết thúc trước khi đủ số liệu"},
      {"T\r\n1 0\r\nSAN 0 0 0 0\r\nKHUNG 3.6\r\n0 3.6 6 3.6\r\n1 0.5 0.2\r\nTHEP 1\r\n1 16 0 6 2.5 1\r\n",
       "Sai số liệu ở file p.slv, dòng 8: '2.5' không phải là số nguyên"},
      {"T\r\n1 0\r\nSAN 0 0 0 0\r\nKHUNG 3.6\r\n0 3.6 6 3.6\r\n1\r\n",
       "Sai số liệu ở file p.slv, dòng 6: thiếu số liệu"},
  };
  for (const Case &c : cases) EXPECT_EQ(failure(c.bytes), c.message);
}

// The range check names the first line, in file order, holding a value that
// the drawing at the given scale cannot hold: a metre is drawn 1000 / scale
// units and the drawing holds 10^9, so at 1:20 values up to 2e7 m.
TEST(DesignData, FirstLineBeyondTheDrawingIsNamed) {
  // ReadDesignData runs outside the try, so values such as 1e308 must read without error; only
  // CheckDrawingRange, given the scale, may refuse them.
  auto refusedLine = [](const std::string &bytes, int scale) -> std::string {
    const DesignData d = ReadDesignData(bytes, "p.slv");
    try {
      CheckDrawingRange(d, scale, "p.slv");
    } catch (const InputError &e) {
      return e.what();
    }
    return "";
  };
  auto refusal = [](int line, int scale) {
    return "Sai số liệu ở file p.slv, dòng " + std::to_string(line) + ": số quá lớn để vẽ: ở tỷ lệ 1:" +
           std::to_string(scale) + " vượt quá 1000000000 đơn vị bản vẽ";
  };
  // The records are declared once, and every case sets all four lines it varies, so nothing
  // carries over from the case before.
  Beam first, second;
  Column column;
  // Lines: 5 the first beam's ends, 11 its first support (after the section
  // and the four counts, none but the supports with items), 16 the second
  // beam's ends, 27 the column's storey.
  struct Case {
    std::string firstEnds, firstSupport, secondEnds, storey;
    int scale;
    std::string expected;
  } cases[] = {
      {"0 3.6 6 3.6", "0 0.15 0.3", "6 3.6 12 3.6", "1 0.3 0.4 3.1 3.6 0", 20, ""},
      // Exactly at the bound, and just beyond it.
      {"0 3.6 20000000 3.6", "0 0.15 0.3", "6 3.6 12 3.6", "1 0.3 0.4 3.1 3.6 0", 20, ""},
      {"0 3.6 20000000.1 3.6", "0 0.15 0.3", "6 3.6 12 3.6", "1 0.3 0.4 3.1 3.6 0", 20, refusal(5, 20)},
      {"0 3.6 -20000000.1 3.6", "0 0.15 0.3", "6 3.6 12 3.6", "1 0.3 0.4 3.1 3.6 0", 20, refusal(5, 20)},
      // The same value at a smaller scale (a larger drawing) and a larger one.
      {"0 3.6 20000000.1 3.6", "0 0.15 0.3", "6 3.6 12 3.6", "1 0.3 0.4 3.1 3.6 0", 1, refusal(5, 1)},
      {"0 3.6 20000000.1 3.6", "0 0.15 0.3", "6 3.6 12 3.6", "1 0.3 0.4 3.1 3.6 0", 25, ""},
      // A large value within the bound before one beyond it: the later line.
      {"0 3.6 1e7 3.6", "0 0.15 1e308", "6 3.6 12 3.6", "1 0.3 0.4 3.1 3.6 0", 20, refusal(11, 20)},
      // Two lines beyond: the first, though the later value is larger.
      {"0 3.6 6 3.6", "0 0.15 1e300", "6 3.6 1e308 3.6", "1 0.3 0.4 3.1 3.6 0", 20, refusal(11, 20)},
      {"0 3.6 6 3.6", "0 0.15 0.3", "6 3.6 1e300 3.6", "1 0.3 0.4 1e308 3.6 0", 20, refusal(16, 20)},
      {"0 3.6 6 3.6", "0 0.15 0.3", "6 3.6 12 3.6", "1 0.3 0.4 3.1 3.6 -1e308", 20, refusal(27, 20)},
  };
  for (const Case &c : cases) {
    first.c = c.firstEnds;
    first.segments[0] = c.firstSupport;
    second.c = c.secondEnds;
    column.storeys[0] = c.storey;
    // At 1:25 a metre is 40 units, so 20000000.1 m gives about 8e8 and is accepted; at 1:1 it is
    // 1000 units and the same value gives 2e10, refused.
    EXPECT_EQ(refusedLine(slv({first, second}, {column}), c.scale), c.expected)
        << c.firstEnds << " | " << c.firstSupport << " | " << c.secondEnds << " | " << c.storey << " 1:" << c.scale;
  }
}
