// The design-area file: the two readings of its lines (by pairs of areas for
// the steel-area view, by what the kind uses for the design checks), the
// tokens, and what a short line or a bad number leaves; zultool post-sdt.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "design_fixture.h"
#include "platform/numbers.h"
#include "post/design_area_file.h"

using namespace zulpost;
using designtest::lines;
using designtest::runTool;

namespace {

ResultModel threeSlots() {
  ResultModel m;
  m.ElementCount = 3;
  m.ElementTable.resize(3);
  SizeResultTables(m);
  return m;
}

std::string steelText(const SteelAreaRecord &r) {
  std::string s = std::to_string(r.Element) + " " + std::to_string(r.Kind);
  for (int a = 1; a <= 6; ++a) s += " " + zul::formatGeneral(r.Area[a]);
  return s;
}

std::string checkText(const DesignCheckRecord &r) {
  if (!r.Filled) return "-";
  std::string s = std::to_string(r.Element) + " " + std::to_string(r.Kind) + " col";
  for (int a = 1; a <= 4; ++a) s += " " + zul::formatGeneral(r.ColumnArea[a]);
  s += " beam";
  for (int a = 1; a <= 3; ++a) s += " " + zul::formatGeneral(r.BeamArea[a]);
  s += " v " + zul::formatGeneral(r.CheckValue1) + " " + zul::formatGeneral(r.CheckValue2) + " " +
       zul::formatGeneral(r.CheckValue3) + " " + zul::formatGeneral(r.CheckValue4) + " pass " +
       std::to_string(r.CheckPass1) + " " + std::to_string(r.CheckPass2);
  return s;
}

// The three lines of the tests: a column, a beam and a truss-member check.
const char *const kColumnLine = "7 0 1.5 2 3.25 4 5 6.5";
const char *const kBeamLine = "3 1 10 20 30 40 50 60";
const char *const kTrussLine = "5 2 -1.2 -0.8 1 2.5 1.9 1";

// Worked by hand. Steel areas by pairs: Area[1], [2] = fields 3, 6; [3], [4]
// = 4, 7; [5], [6] = 5, 8.
const char *const kColumnSteel = "7 0 1.5 4 2 5 3.25 6.5";
const char *const kBeamSteel = "3 1 10 40 20 50 30 60";
const char *const kTrussSteel = "5 2 -1.2 2.5 -0.8 1.9 1 1";
// Design checks: a column keeps fields 3, 5, 6, 8, a beam 3, 5, 7, a truss
// member all six.
const char *const kColumnCheck = "7 0 col 1.5 3.25 4 6.5 beam 0 0 0 v 0 0 0 0 pass 0 0";
const char *const kBeamCheck = "3 1 col 0 0 0 0 beam 10 30 50 v 0 0 0 0 pass 0 0";
const char *const kTrussCheck = "5 2 col 0 0 0 0 beam 0 0 0 v -1.2 -0.8 2.5 1.9 pass 1 1";
const char *const kEmptySteel = "0 0 0 0 0 0 0 0";

} // namespace

TEST(DesignAreaFile, NextTokenCutsAtTheFirstBlankOrTabAndDropsTheSeparatorsAfterIt) {
  struct Case {
    std::string text, token, rest;
  } cases[] = {
      {"7 0 1.5", "7", "0 1.5"},
      {"7    0", "7", "0"},
      {"7\t0", "7", "0"},
      {"7 \t \t0 1", "7", "0 1"},
      {"1.5", "1.5", ""},
      {"", "", ""},
      {" 7 0", "", "7 0"}, // a text that begins with a blank: an empty token, the blanks gone
  };
  for (const Case &c : cases) {
    std::string text = c.text, token = "x";
    NextToken(text, token);
    EXPECT_EQ(token, c.token) << c.text;
    EXPECT_EQ(text, c.rest) << c.text;
  }
}

TEST(DesignAreaFile, BothReadingsOfTheThreeLinesAsWorkedByHand) {
  // Blanks, tabs, CR LF or LF, fields after the eighth, and lines after the
  // last element do not change what is read.
  const std::string layouts[] = {
      std::string(kColumnLine) + "\r\n" + kBeamLine + "\r\n" + kTrussLine + "\r\n",
      "  7  0\t1.5 \t 2\t\t3.25 4 5 6.5  \n3\t1\t10\t20\t30\t40\t50\t60\n5 2 -1.2 -0.8 1 2.5 1.9 1 9 "
      "words\n",
      std::string(kColumnLine) + "\r\n" + kBeamLine + "\r\n" + kTrussLine + "\r\nnot read\r\n",
  };
  for (const std::string &bytes : layouts) {
    ResultModel m = threeSlots();
    EXPECT_FALSE(ReadSteelAreas(m, bytes));
    EXPECT_FALSE(ReadDesignChecks(m, bytes));
    EXPECT_EQ(steelText(m.SteelAreaTable[1]), kColumnSteel);
    EXPECT_EQ(steelText(m.SteelAreaTable[2]), kBeamSteel);
    EXPECT_EQ(steelText(m.SteelAreaTable[3]), kTrussSteel);
    EXPECT_EQ(checkText(m.DesignCheckTable[1]), kColumnCheck);
    EXPECT_EQ(checkText(m.DesignCheckTable[2]), kBeamCheck);
    EXPECT_EQ(checkText(m.DesignCheckTable[3]), kTrussCheck);
  }
}

TEST(DesignAreaFile, AShortLineOrABadNumberStopsAtItsLineKeepsTheSlotsBeforeAndEmptiesTheRest) {
  using K = ResultReadError::Kind;
  struct Case {
    const char *name;
    std::string bytes;
    // What stopped each reading: its line (0: read to the end), kind and text.
    int steelLine;
    K steelKind;
    const char *steelToken;
    int checkLine;
    K checkKind;
    const char *checkToken;
    // The slots after the reading ("-": a design-check slot no line reached).
    std::array<const char *, 3> steel, check;
  };
  const std::string col = kColumnLine, beam = kBeamLine, truss = kTrussLine;
  const Case cases[] = {
      {"short second line", col + "\r\n3 1 10 20 30 40 50\r\n" + truss, 2, K::CutShort, "", 2,
       K::CutShort, "", {kColumnSteel, kEmptySteel, kEmptySteel}, {kColumnCheck, "-", "-"}},
      {"blank line between", col + "\r\n\r\n" + truss, 2, K::CutShort, "", 2, K::CutShort, "",
       {kColumnSteel, kEmptySteel, kEmptySteel}, {kColumnCheck, "-", "-"}},
      {"comma as the decimal mark", col + "\r\n" + beam + "\r\n5 2 -1.2 -0,8 1 2.5 1.9 1", 3,
       K::NotANumber, "-0,8", 3, K::NotANumber, "-0,8",
       {kColumnSteel, kBeamSteel, kEmptySteel}, {kColumnCheck, kBeamCheck, "-"}},
      {"kind that is no integer", "7 0.0 1.5 2 3.25 4 5 6.5\r\n" + beam + "\r\n" + truss, 1,
       K::NotAnInteger, "0.0", 1, K::NotAnInteger, "0.0", {kEmptySteel, kEmptySteel, kEmptySteel},
       {"-", "-", "-"}},
      // The design checks do not convert the fields a column leaves unused.
      {"text in a column's unused fields", "7 0 1.5 x 3.25 4 y 6.5\r\n" + beam + "\r\n" + truss, 1,
       K::NotANumber, "x", 0, K::NotANumber, "", {kEmptySteel, kEmptySteel, kEmptySteel},
       {kColumnCheck, kBeamCheck, kTrussCheck}},
      // A pass flag must be an integer for the design checks; the steel areas read it as a real.
      {"pass flag written as a real", col + "\r\n" + beam + "\r\n5 2 -1.2 -0.8 1.0 2.5 1.9 1", 0,
       K::CutShort, "", 3, K::NotAnInteger, "1.0",
       {kColumnSteel, kBeamSteel, "5 2 -1.2 2.5 -0.8 1.9 1 1"}, {kColumnCheck, kBeamCheck, "-"}},
      // Lines missing at the end (blank lines there too) leave their slots empty, without a word.
      {"two lines for three elements", col + "\r\n" + beam + "\r\n\r\n  \r\n", 0, K::CutShort, "",
       0, K::CutShort, "", {kColumnSteel, kBeamSteel, kEmptySteel},
       {kColumnCheck, kBeamCheck, "-"}},
      {"empty file", "", 0, K::CutShort, "", 0, K::CutShort, "",
       {kEmptySteel, kEmptySteel, kEmptySteel}, {"-", "-", "-"}},
  };
  for (const Case &c : cases) {
    ResultModel m = threeSlots();
    // What an earlier reading left is not kept.
    ASSERT_FALSE(ReadSteelAreas(m, "9 1 1 1 1 1 1 1\n9 1 1 1 1 1 1 1\n9 1 1 1 1 1 1 1\n"));
    ASSERT_FALSE(ReadDesignChecks(m, "9 1 1 1 1 1 1 1\n9 1 1 1 1 1 1 1\n9 1 1 1 1 1 1 1\n"));
    const ResultReadStatus steel = ReadSteelAreas(m, c.bytes);
    const ResultReadStatus check = ReadDesignChecks(m, c.bytes);
    EXPECT_EQ(steel ? steel->Line : 0, c.steelLine) << c.name;
    EXPECT_EQ(check ? check->Line : 0, c.checkLine) << c.name;
    if (steel) {
      EXPECT_EQ(steel->What, c.steelKind) << c.name;
      EXPECT_EQ(steel->Token, c.steelToken) << c.name;
    }
    if (check) {
      EXPECT_EQ(check->What, c.checkKind) << c.name;
      EXPECT_EQ(check->Token, c.checkToken) << c.name;
    }
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(steelText(m.SteelAreaTable[i]), c.steel[static_cast<size_t>(i - 1)]) << c.name << " slot " << i;
      EXPECT_EQ(checkText(m.DesignCheckTable[i]), c.check[static_cast<size_t>(i - 1)]) << c.name << " slot " << i;
    }
  }
}

TEST(DesignAreaFile, ALineOfAnotherKindLeavesTheClearedSlotWhichCountsAsAColumnOfZeros) {
  ResultModel m = threeSlots();
  ASSERT_FALSE(ReadDesignChecks(m, std::string(kColumnLine) + "\n" + kBeamLine + "\n" + kTrussLine));
  ASSERT_FALSE(ReadDesignChecks(m, std::string(kColumnLine) + "\n4 3 1 2 3 4 5 6\n" + kTrussLine));
  EXPECT_EQ(checkText(m.DesignCheckTable[2]), "0 0 col 0 0 0 0 beam 0 0 0 v 0 0 0 0 pass 0 0");
}

TEST(DesignAreaFile, TheMessageNamesTheFileAndTheLine) {
  zultest::TempDir dir;
  const std::string file = dir.file("p.sdt");
  ResultModel m = threeSlots();
  zultest::writeAll(file, std::string(kColumnLine) + "\r\n3 1 10 20\r\n");
  EXPECT_EQ(ReadSteelAreaFile(m, file),
            "Dòng không đủ 8 số (tệp " + file + ", dòng 2)" + kKeptRecordsText);
  zultest::writeAll(file, std::string(kColumnLine) + "\r\n" + kBeamLine + "\r\n5 2 -1.2 -0,8 1 2.5 1.9 1\r\n");
  EXPECT_EQ(ReadDesignCheckFile(m, file), "Sai kiểu dữ liệu: '-0,8' không phải là số (tệp " +
                                              file + ", dòng 3)" + kKeptRecordsText);
  EXPECT_FALSE(ReadDesignCheckFile(m, dir.file("none.sdt")));
  EXPECT_FALSE(m.DesignCheckTable[1].Filled); // a missing file leaves the design checks empty
}

TEST(DesignAreaFile, AFileThatIsThereButCannotBeReadLeavesNothingOfTheReadingBefore) {
  zultest::TempDir dir;
  const std::string file = dir.file("p.sdt");
  ResultModel m = threeSlots();
  zultest::writeAll(file, std::string(kColumnLine) + "\r\n" + kBeamLine + "\r\n" + kTrussLine + "\r\n");
  ASSERT_FALSE(ReadSteelAreaFile(m, file));
  ASSERT_FALSE(ReadDesignCheckFile(m, file));
  ASSERT_EQ(steelText(m.SteelAreaTable[2]), kBeamSteel);
  // A folder of that name: found, but it gives no bytes.
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  const std::optional<std::string> steel = ReadSteelAreaFile(m, file);
  const std::optional<std::string> check = ReadDesignCheckFile(m, file);
  ASSERT_TRUE(steel);
  ASSERT_TRUE(check);
  EXPECT_NE(steel->find(file), std::string::npos) << *steel;
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(steelText(m.SteelAreaTable[i]), kEmptySteel) << "slot " << i;
    EXPECT_EQ(checkText(m.DesignCheckTable[i]), "-") << "slot " << i;
  }
}

// ------------------------------------------------------------ zultool post-sdt

namespace {

std::string threeLineProject() {
  return designtest::project({"1 0 0", "2 0 3", "3 4 3", "4 4 0"}, {"7 1 2", "3 2 3", "5 4 3"},
                             "1,4");
}

} // namespace

TEST(PostSdt, MapsTheThreeLinesFieldsToTheAreasTheSameWithTabsAndWithACommaShown) {
  const std::vector<std::string> expected = {
      "steel 1 element=7 kind=0 1.5 4 2 5 3.25 6.5",
      "check 1 element=7 kind=0 col=1.5,3.25,4,6.5 beam=0,0,0 v=0,0,0,0 pass=0,0",
      "steel 2 element=3 kind=1 10 40 20 50 30 60",
      "check 2 element=3 kind=1 col=0,0,0,0 beam=10,30,50 v=0,0,0,0 pass=0,0",
      "steel 3 element=5 kind=2 -1.2 2.5 -0.8 1.9 1 1",
      "check 3 element=5 kind=2 col=0,0,0,0 beam=0,0,0 v=-1.2,-0.8,2.5,1.9 pass=1,1",
  };
  // The largest column area is the larger end pair of slot 1, 3.25 + 6.5 =
  // 9.75; the largest beam area is taken over all six areas of slot 2, 60.
  // Both name their element's number.
  const std::string status =
      "status \"Diện tích thép cột lớn nhất:     9.75 (7) -  Diện tích thép dầm lớn nhất:    60.00 (3)\"";
  const std::string statusComma =
      "status \"Diện tích thép cột lớn nhất:     9,75 (7) -  Diện tích thép dầm lớn nhất:    60,00 (3)\"";

  const std::string blanks = std::string(kColumnLine) + "\r\n" + kBeamLine + "\r\n" + kTrussLine + "\r\n";
  std::string tabs = blanks;
  for (char &c : tabs)
    if (c == ' ') c = '\t';
  struct Run {
    std::string sdt, options, status;
  } runs[] = {{blanks, "", status}, {tabs, "", status}, {blanks, " --decimal , --group .", statusComma}};
  for (const Run &r : runs) {
    designtest::DesignProject p(threeLineProject(), r.sdt);
    const auto result = runTool("post-sdt", p.arg() + r.options);
    EXPECT_EQ(result.status, 0);
    std::vector<std::string> want = expected;
    want.push_back(r.status);
    EXPECT_EQ(lines(result.out), want) << r.options;
    EXPECT_EQ(result.err.find("Dòng"), std::string::npos) << result.err;
  }
}

TEST(PostSdt, ABadLineIsSaidOncePerButtonAndAMissingFileByEachButtonsMessage) {
  designtest::DesignProject bad(threeLineProject(),
                                std::string(kColumnLine) + "\r\n3 1 10 20 30\r\n" + kTrussLine + "\r\n");
  const auto r = runTool("post-sdt", bad.arg());
  EXPECT_EQ(r.status, 0);
  const std::string message =
      "Dòng không đủ 8 số (tệp " + bad.dir.file("p.sdt") + ", dòng 2)" + kKeptRecordsText;
  EXPECT_EQ(designtest::linesWith(r.err, "Dòng không đủ"),
            (std::vector<std::string>{message, message})); // btnCHT, then btnKTD
  const std::vector<std::string> out = lines(r.out);
  ASSERT_EQ(out.size(), 7u);
  EXPECT_EQ(out[2], "steel 2 element=0 kind=0 0 0 0 0 0 0");
  EXPECT_EQ(out[5], "check 3 element=0 kind=0 col=0,0,0,0 beam=0,0,0 v=0,0,0,0 pass=0,0");
  // No beam was read: 0.00 and the index left by the earlier computation, 0 after the opening.
  EXPECT_EQ(out[6],
            "status \"Diện tích thép cột lớn nhất:     9.75 (7) -  Diện tích thép dầm lớn nhất:     0.00 (0)\"");

  designtest::DesignProject missing(threeLineProject(), "");
  const auto m = runTool("post-sdt", missing.arg());
  EXPECT_EQ(m.status, 0);
  EXPECT_EQ(designtest::linesWith(m.err, "diện tích thép"),
            (std::vector<std::string>{
                "Không có tập tin diện tích thép!. Sơ đồ diện tích thép sẽ không thể hiện đúng.",
                "Không có tập tin diện tích thép!. Sơ đồ diện tích thép sẽ không thể hiện đúng."}));
  EXPECT_EQ(lines(m.out).back(), "status \"\"");
}

TEST(PostSdt, StandardErrorHoldsOnlyTheProgramsOwnMessages) {
  // The toolkit's notes on its environment (a missing runtime folder, for
  // one) are no message of the program: post-sdt says what post-open says,
  // the result files the opening misses, and nothing more.
  const char *runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string saved = runtime ? runtime : "";
  ::unsetenv("XDG_RUNTIME_DIR");
  designtest::DesignProject p(threeLineProject(),
                              std::string(kColumnLine) + "\r\n" + kBeamLine + "\r\n" + kTrussLine + "\r\n");
  const auto sdt = runTool("post-sdt", p.arg());
  const auto open = runTool("post-open", p.arg());
  if (runtime) ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
  EXPECT_EQ(sdt.status, 0);
  EXPECT_FALSE(open.err.empty());
  EXPECT_EQ(lines(sdt.err), lines(open.err));
}
