// The readers of the rules and of the member-force file, and the number
// layout of the outputs.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "combine/zultohop.h"
#include "combine_test_util.h"
#include "common/test_util.h"
#include "model/data_file_reader.h"
#include "platform/files.h"
#include "platform/messages.h"

using namespace Zultohop;

namespace {

std::string line27(const std::string &first3) {
  std::string s = first3;
  for (int i = 3; i < 27; ++i) s += " 0";
  return s;
}

} // namespace

TEST(ControlInfo, LoadCaseCount) {
  struct Case { const char *line; bool ok; int count; std::vector<std::string> messages; };
  const Case cases[] = {
      {"TAI TRONG 3", true, 3, {}},
      {"   tai trong 4", true, 4, {}},
      {"TAI TRONG 0", false, 0, {"Không đọc được số trường hợp tải trọng."}},
      {"TAI TRONG X", false, 0, {"Không đọc được số trường hợp tải trọng."}},
      {"TAI TRONG 21", false, 0,
       {"Dự án có 21 trường hợp tải trọng; chương trình chỉ tổ hợp được 20 trường hợp."}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.line);
    zul::ScriptedBoxes boxes;
    ControlInfo info;
    std::vector<std::string> lines = {"HE THONG", "DONVI=T,M PHANTICH=TH", c.line, "TO HOP",
                                      "KTH=1", "    1=TT       HSTH=1.00,1.00,1.00,1.00"};
    EXPECT_EQ(ReadControlInfo(lines, "p.zul", info), c.ok);
    EXPECT_EQ(boxes.texts(), c.messages);
    if (c.ok) {
      EXPECT_EQ(info.loadCaseCount, c.count);
      EXPECT_EQ(info.stationCount, 9);
    }
  }
}

TEST(ControlInfo, GroupHeadingsAreExactWordsInsideTheBlock) {
  // A "TT" heading above TO HOP and a "TTX" line inside it are no group headings.
  std::vector<std::string> lines = {
      "HE THONG", "DONVI=T,M PHANTICH=TH", "  TT", "   2      HSTH=1.00,1.00,1.00,1.00", "",
      "TAI TRONG 3", "", "TO HOP", "KTH=2", "  TTX", "   3      HSTH=1.00,1.00,1.00,1.00", "",
      "  TT", "   1      HSTH=1.10,1.20,1.30,1.40", "", "THIET KE", "  HTDL",
      "   2      HSTH=1.00,1.00,1.00,1.00", "", "KET THUC"};
  zul::ScriptedBoxes boxes;
  ControlInfo info;
  ASSERT_TRUE(ReadControlInfo(lines, "p.zul", info));
  ASSERT_EQ(info.groups[GroupTT].size(), 1u);
  EXPECT_EQ(info.groups[GroupTT][0].loadCase, 1);
  EXPECT_DOUBLE_EQ(info.groups[GroupTT][0].f[3], 1.4);
  EXPECT_TRUE(info.groups[GroupHTDL].empty());
  EXPECT_TRUE(boxes.shown.empty());
}

TEST(ControlInfo, TheLastLineOfTheFileIsRead) {
  zul::ScriptedBoxes boxes;
  for (const char *mode : {"1", "3"}) {
    SCOPED_TRACE(mode);
    ControlInfo info;
    std::vector<std::string> lines = {"TAI TRONG 2", "TO HOP", std::string("KTH=") + mode};
    if (mode[0] == '1') {
      lines.push_back("    1=TT       HSTH=1.00,1.00,1.00,1.00");
      lines.push_back("    2=HT1      HSTH=1.00,1.00,1.00,1.00");
    } else {
      lines.push_back("   1=TT");
      lines.push_back("   1  1,1.00  2,1.00");
    }
    ASSERT_TRUE(ReadControlInfo(lines, "p.zul", info));
    BuildCombinations(info);
    ASSERT_FALSE(info.combinations.empty());
    EXPECT_EQ(info.combinations.back().name, "1,2");
  }
}

TEST(ControlInfo, BadLinesAreReportedWithTheirLine) {
  struct Case { std::vector<std::string> toHop; std::string message; };
  const std::string noFactors = "\" không có hệ số tổ hợp; sau trường hợp tải trọng phải có dấu "
                                "cách rồi HSTH= và bốn số cách nhau bởi dấu phẩy.";
  // Past what the tables hold: 51 combinations, 21 terms, 21 items in a group,
  // 11 relation lines.
  std::vector<std::string> combinations51 = {"KTH=3", "   1=TT"};
  for (int k = 1; k <= 51; ++k) combinations51.push_back("   " + std::to_string(k) + "  1,1.00");
  std::string terms21 = "   1";
  for (int k = 1; k <= 21; ++k) terms21 += "  1,1.00";
  std::vector<std::string> items21 = {"KTH=2", "  TT"};
  for (int k = 1; k <= 21; ++k) items21.push_back("   1      HSTH=1.00,1.00,1.00,1.00");
  std::vector<std::string> relations11 = {"KTH=2", "  TT", "   1      HSTH=1.00,1.00,1.00,1.00",
                                          "", "  QHNT"};
  for (int k = 1; k <= 11; ++k) relations11.push_back("   HTDL  HTXK");
  const Case cases[] = {
      {combinations51, "Tệp tin p.zul, dòng 58: khối TO HOP có hơn 50 tổ hợp; chương trình chỉ "
                       "tính được 50 tổ hợp."},
      {{"KTH=3", "   1=TT", terms21}, "Tệp tin p.zul, dòng 8: tổ hợp có hơn 20 thành phần."},
      {items21, "Tệp tin p.zul, dòng 28: nhóm tải TT có hơn 20 trường hợp tải trọng."},
      {relations11, "Tệp tin p.zul, dòng 21: khối QHNT có hơn 10 dòng."},
      {{"KTH=1", "    1=TT       HSTH=1.00,X,1.00,1.00"},
       "Tệp tin p.zul, dòng 7: hệ số tổ hợp (HSTH=) phải là bốn số cách nhau bởi dấu phẩy."},
      {{"KTH=1", "    1=TT       HSTH=1.00,1.00"},
       "Tệp tin p.zul, dòng 7: hệ số tổ hợp (HSTH=) phải là bốn số cách nhau bởi dấu phẩy."},
      {{"KTH=2", "  TT", "   1      HSTH=1.00,1.00,1.00,abc", ""},
       "Tệp tin p.zul, dòng 8: hệ số tổ hợp (HSTH=) phải là bốn số cách nhau bởi dấu phẩy."},
      // Words quoted as the file writes them, not in the capitals they are
      // read in.
      {{"KTH=3", "   1=TT", "   1  1,1.00  2,x"},
       "Tệp tin p.zul, dòng 8: hệ số của \"2,x\" không phải là số."},
      {{"KTH=3", "   1=TT", "   1  1,1.00  a,1.00"},
       "Tệp tin p.zul, dòng 8: số trường hợp tải trọng \"a,1.00\" không hợp lệ."},
      {{"KTH=3", "   1=TT", "   1  1,1e13"},
       "Tệp tin p.zul, dòng 8: giá trị \"1e13\" quá lớn; các bảng tổ hợp chỉ ghi được số nhỏ hơn "
       "10^12 về giá trị tuyệt đối."},
      {{"KTH=1", "    1=TT       hsth=1.00,1.00,1.00,-2e12"},
       "Tệp tin p.zul, dòng 7: giá trị \"-2e12\" quá lớn; các bảng tổ hợp chỉ ghi được số nhỏ hơn "
       "10^12 về giá trị tuyệt đối."},
      {{"KTH=3", "   1=TT", "   un  1,1.00"},
       "Tệp tin p.zul, dòng 8: dòng \"un  1,1.00\" không bắt đầu bằng số thứ tự của tổ hợp; một "
       "dòng tổ hợp là số thứ tự của tổ hợp rồi các thành phần (trường hợp tải trọng, dấu phẩy, hệ "
       "số) cách nhau bằng dấu cách."},
      {{"KTH=3", "   1=TT", "   1  1,1.00  21,1.00"},
       "Tệp tin p.zul, dòng 8: số trường hợp tải trọng \"21,1.00\" không hợp lệ."},
      // A case's line without HSTH= of its own: the case would stand with
      // factors 0, in no combination.
      {{"KTH=1", "    1=TT       HSTH=1.00,1.00,1.00,1.00", "    2=HT1HSTH=1.20,1.20,1.00,0.90"},
       "Tệp tin p.zul, dòng 8: dòng \"2=HT1HSTH=1.20,1.20,1.00,0.90" + noFactors},
      {{"KTH=1", "    1=TT       HSTH=1.00,1.00,1.00,1.00", "    2=HT1"},
       "Tệp tin p.zul, dòng 8: dòng \"2=HT1" + noFactors},
      {{"KTH=1", "    1=TT       HSTH=1.00,1.00,1.00,1.00", "\t2=ht1\thsth"},
       "Tệp tin p.zul, dòng 8: dòng \"2=ht1 hsth" + noFactors},
      {{"KTH=1", "    1=TT       HSTH=1.00,1.00,1.00,1.00", "    2=HT1      XHSTH=1.00,1.00,1.00,1.00"},
       "Tệp tin p.zul, dòng 8: dòng \"2=HT1      XHSTH=1.00,1.00,1.00,1.00" + noFactors},
      {{"KTH=2", "  TT", "   1      HSTH=1.00,1.00,0.00,0.00", "", "  HTDL", "   2", ""},
       "Tệp tin p.zul, dòng 11: dòng \"2" + noFactors},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.message);
    zul::ScriptedBoxes boxes;
    ControlInfo info;
    EXPECT_FALSE(ReadControlInfo(combinetest::projectLines(2, c.toHop), "p.zul", info));
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{c.message});
  }
}

TEST(ControlInfo, Mode3LongTermNumberThatIsNoInteger) {
  zul::ScriptedBoxes boxes;
  ControlInfo info;
  ASSERT_TRUE(ReadControlInfo(combinetest::projectLines(2, {"KTH=3", "   X=TT", "   1  1,1.00"}),
                              "p.zul", info));
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Trường hợp tải trọng dài hạn không hợp lệ."});
  EXPECT_EQ(info.longTermCombination, 0);
  EXPECT_EQ(info.combinations.size(), 1u);
}

// The lines of a block: a tab is read as a blank wherever it stands, so
// that no word is joined to the next; a mode-3 line that gives no term, or
// that does not begin with its number, is refused with its line: neither may
// become a combination of zeros or lose a term.
TEST(ControlInfo, LinesOfTheBlockTabsAndLinesOfNoTermOrNumber) {
  const std::string longTerm = "Trường hợp tải trọng dài hạn không hợp lệ.";
  const std::string form = "một dòng tổ hợp là số thứ tự của tổ hợp rồi các thành phần (trường "
                           "hợp tải trọng, dấu phẩy, hệ số) cách nhau bằng dấu cách.";
  const std::string noTerm = "\" không cho thành phần tổ hợp nào; " + form;
  const std::string noNumber = "\" không bắt đầu bằng số thứ tự của tổ hợp; " + form;
  struct Case {
    std::vector<std::string> toHop;
    std::vector<std::string> messages;
    std::vector<std::string> names; // the combinations read, when nothing is refused
  };
  const Case cases[] = {
      // An empty line taken for the head line: the real head line is no combination.
      {{"KTH=3", "", "   1=TT", "   1  1,1.00", "   2  2,1.00"},
       {longTerm, "Tệp tin p.zul, dòng 8: dòng \"1=TT" + noTerm +
                      " Dòng N=TT phải đứng ngay sau dòng KTH=3, không có dòng trống ở giữa."},
       {}},
      {{"KTH=3", "   1=TT", "   1  1,1.00", "   2"}, {"Tệp tin p.zul, dòng 9: dòng \"2" + noTerm}, {}},
      // A line without its number: its first term would be taken for it.
      {{"KTH=3", "   1=TT", "   1,1.00  2,1.00"},
       {"Tệp tin p.zul, dòng 8: dòng \"1,1.00  2,1.00" + noNumber}, {}},
      {{"KTH=3", "   1=TT", "   1  1,1.00", "   2,1.00"},
       {"Tệp tin p.zul, dòng 9: dòng \"2,1.00" + noNumber}, {}},
      {{"KTH=3", "   1=TT", "   A  1,1.00"}, {"Tệp tin p.zul, dòng 8: dòng \"A  1,1.00" + noNumber}, {}},
      // Mode 3: tabs between the words, before the number and after the last term.
      {{"KTH=3", "   1=TT", "   1\t1,1.00  2,1.00"}, {}, {"1,2"}},
      {{"KTH=3", "   1=TT", "   1\t1,1.00"}, {}, {"1"}},
      {{"KTH=3", "   1=TT", "   1  1,1.00\t2,1.00"}, {}, {"1,2"}},
      {{"KTH=3", "   1=TT", "\t1  1,1.00  \t2,1.00\t", "\t   2  2,1.00"}, {}, {"1,2", "2"}},
      // Mode 1: a tab between the kind word and HSTH=, and after the heading.
      {{"KTH=1\t", "    1=TT\tHSTH=1.00,1.00,1.00,1.00", "\t2=HT1 \tHSTH=1.00,1.00,1.00,1.00\t"},
       {}, {"1", "1,2"}},
      // HSTH= as a word of its own, with a blank after it.
      {{"KTH=1", "    1=TT       HSTH=1.00,1.00,1.00,1.00", "    2=HT1 HSTH= 1.00,1.00,1.00,1.00"},
       {}, {"1", "1,2"}},
      // A comment is passed over whatever it says: one naming a block word
      // ends nothing.
      {{"KTH=1", "C tai trong cua cac nut", "    1=TT       HSTH=1.00,1.00,1.00,1.00",
        "c TAI TRONG 2", "    2=HT1      HSTH=1.00,1.00,1.00,1.00"},
       {}, {"1", "1,2"}},
      // Mode 2: a tab after a group's heading, between a case and HSTH=, and
      // between the groups of a QHNT line.
      {{"KTH=2", "  TT\t", "   1      HSTH=1.00,1.00,0.00,0.00", "", "\tHTDL",
        "   2\tHSTH=1.00,1.00,0.00,0.00", "", "  HTXK", "\t3\tHSTH=1.00,1.00,0.00,0.00", "",
        "  QHNT", "   HTDL\tHTXK"},
       {}, {"1", "1,2", "1,3"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.toHop));
    zul::ScriptedBoxes boxes;
    ControlInfo info;
    const bool ok = ReadControlInfo(combinetest::projectLines(3, c.toHop), "p.zul", info);
    EXPECT_EQ(boxes.texts(), c.messages);
    EXPECT_EQ(ok, c.names.size() > 0);
    if (!ok) continue;
    BuildCombinations(info);
    std::vector<std::string> names;
    for (const auto &k : info.combinations) names.push_back(k.name);
    EXPECT_EQ(names, c.names);
  }
}

TEST(MemberReader, MembersStationsAndComponents) {
  const auto lines = zul::splitLines("Tieu de\n# 1 4\n" + line27("10 -2 3.5") + "\n" +
                                     line27("1 1 1") + "\n\nmot dong thua\n# 2 8.0\n" +
                                     line27("0 0 0") + "\n" + line27("0 0 0") + "\n");
  MemberReader reader(lines, "p.vux", 2);
  MemberForces m;
  ASSERT_TRUE(reader.next(m));
  EXPECT_EQ(m.name, "1");
  const double x[9] = {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4};
  for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(m.stationX[i], x[i]);
  EXPECT_DOUBLE_EQ(m.forces[0][0][CompQ], -2);
  EXPECT_DOUBLE_EQ(m.forces[0][0][CompM], 3.5);
  EXPECT_DOUBLE_EQ(m.forces[0][0][CompN], 10);
  EXPECT_DOUBLE_EQ(m.forces[0][1][CompN], 1);
  ASSERT_TRUE(reader.next(m));
  EXPECT_EQ(m.name, "2");
  EXPECT_DOUBLE_EQ(m.stationX[8], 8);
  EXPECT_FALSE(reader.next(m));
}

TEST(MemberReader, LinesThatCannotBeReadEndTheRun) {
  const std::string kDamagedHeader =
      "dòng bắt đầu bằng \"#\" không đọc được là dòng đầu của một phần tử: dòng đầu phần tử là "
      "\"#\", tên và chiều dài của phần tử, cách nhau bằng dấu cách (không dùng dấu tab).";
  struct Case { std::string text; std::string message; };
  const Case cases[] = {
      {"# 1 4\n" + line27("1 2 x"), "Tệp tin p.vux, dòng 2: nội lực \"x\" không phải là số."},
      {"# 1 4\n1 2 3", "Tệp tin p.vux, dòng 2: dòng nội lực có ít hơn 27 số."},
      {"# 1 4\n" + line27("1 2 3") + " 4", "Tệp tin p.vux, dòng 2: dòng nội lực có nhiều hơn 27 số."},
      {"# 1 bon\n" + line27("1 2 3"), "Tệp tin p.vux, dòng 1: chiều dài phần tử \"bon\" không phải là số."},
      // A line beginning with "#" that is no header: never passed over with its member.
      {"Tieu de\n#\t1\t4\n" + line27("1 2 3"), "Tệp tin p.vux, dòng 2: " + kDamagedHeader},
      {"#1 4\n" + line27("1 2 3"), "Tệp tin p.vux, dòng 1: " + kDamagedHeader},
      {"\t# 1 4\n" + line27("1 2 3"), "Tệp tin p.vux, dòng 1: " + kDamagedHeader},
      {"# 1\t4\n" + line27("1 2 3"), "Tệp tin p.vux, dòng 1: " + kDamagedHeader},
      {"\n# 1 4\n" + line27("1 2 3") + "\n",
       "Tệp tin p.vux kết thúc giữa phần tử 1 (dòng 2): thiếu nội lực của trường hợp tải trọng 2."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.message);
    const auto lines = zul::splitLines(c.text);
    MemberReader reader(lines, "p.vux", 2);
    MemberForces m;
    try {
      reader.next(m);
      ADD_FAILURE() << "no error";
    } catch (const RunError &e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(OutputTables, WideValuesAndLongNamesWidenTheirFields) {
  ControlInfo info;
  info.loadCaseCount = 1;
  Knhomtai k;
  k.name = "1,2,3,4,5,6,7,8";
  info.combinations = {k};
  info.longTermCombination = 1;
  OutputTables out(info, nullptr, "p.mct");
  MemberForces m;
  m.name = "3";
  for (int s = 0; s < 9; ++s)
    for (int r = 0; r < 6; ++r) {
      m.governing[s][r][CompN] = 1234567;
      m.governing[s][r][CompQ] = -0.0004; // rounds to zero: no minus sign
      m.governing[s][r][CompM] = -12.3456;
      m.governingName[s][r] = k.name;
    }
  out.writeMember(m);
  const auto bdb = zul::splitLines(out.bdb.bytes());
  ASSERT_EQ(bdb.size(), 2u);
  EXPECT_EQ(bdb[0].substr(0, 32), " 1234567.000     0.000   -12.346");
  EXPECT_EQ(bdb[0].size(), 9u * (12 + 10 + 10));
  const auto th = zul::splitLines(out.th.bytes());
  // No section-count file: three sections, stations 1, 5 and 9.
  EXPECT_EQ(th[12], "3---");
  EXPECT_EQ(th[13], " 1 0.00    Qln       0.000     -12.346 1234567.000 1,2,3,4,5,6,7,8");
  EXPECT_EQ(th[20], " 2 0.00    Qln       0.000     -12.346              1,2,3,4,5,6,7,8");
  EXPECT_EQ(th[25], " 3 0.00    Qln       0.000     -12.346 1234567.000 1,2,3,4,5,6,7,8");
}

// The sample project's beam loads are the loads its member forces come from.
// Worked by hand: the 6 m beam (element 2, from node 2 at (0, 3.6) to node 3
// at (6, 3.6)) carries a full-span load of q in case 1 (2.5 T/m) and case 2
// (1.2 T/m); it rests on the two columns, so each column takes half of
// q x 6 as axial force: 7.5 T and 3.6 T, at every station of khung.vux.
TEST(Sample, BeamLoadsAgreeWithTheMemberForces) {
  const std::string base = zultest::sourceDir() + "/examples/khung";
  zul::ScriptedBoxes boxes;
  auto m = std::make_unique<Bien::Model>();
  ASSERT_TRUE(Bien::LoadProject(*m, base + ".zul").ok());
  const std::vector<std::string> lines = zul::splitLines(*zul::readFileBytes(base + ".vux"));
  MemberReader reader(lines, "khung.vux", 4);
  std::map<std::string, MemberForces> members;
  for (MemberForces f; reader.next(f);) members[f.name] = f;
  ASSERT_EQ(members.size(), 3u);

  const Bien::Phantu &beam = m->ModelElements[2];
  ASSERT_EQ(beam.Number, 2);
  const double span = 6;
  const struct {
    int loadCase;
    double q, columnForce;
  } cases[] = {{1, 2.5, 7.5}, {2, 1.2, 3.6}};
  for (const auto &c : cases) {
    ASSERT_EQ(beam.MemberLoads[c.loadCase].Count, 1) << c.loadCase;
    const Bien::TaiThanh &load = beam.MemberLoads[c.loadCase].Loads[1];
    EXPECT_EQ(load.Kind, "PHANBO");
    EXPECT_EQ(load.Axes, "DP");
    // Values in the order x1, x2, q1, q2: from end to end, uniform.
    EXPECT_EQ(load.Values[1], 0) << c.loadCase;
    EXPECT_EQ(load.Values[2], span) << c.loadCase;
    EXPECT_EQ(load.Values[3], c.q) << c.loadCase;
    EXPECT_EQ(load.Values[4], c.q) << c.loadCase;
    const double total = (load.Values[3] + load.Values[4]) / 2 * (load.Values[2] - load.Values[1]);
    EXPECT_NEAR(total / 2, c.columnForce, 1e-9) << c.loadCase;
    for (const char *column : {"1", "3"})
      for (int s = 0; s < 9; ++s)
        EXPECT_NEAR(std::fabs(members[column].forces[s][c.loadCase - 1][CompN]), c.columnForce, 1e-9)
            << "column " << column << ", case " << c.loadCase << ", station " << s;
  }
  EXPECT_TRUE(boxes.shown.empty());
}
