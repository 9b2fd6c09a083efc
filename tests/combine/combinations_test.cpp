// Forming the combinations: the worked examples and the factor rules of the
// three modes, read from TO HOP blocks as ZULPre writes them.
#include <gtest/gtest.h>

#include <cmath>

#include "combine/zultohop.h"
#include "combine_test_util.h"
#include "platform/messages.h"
#include "platform/numbers.h"

using namespace Zultohop;

namespace {

// A mode-1 line for case c; its factors f1..f4 are c.1, c.2, c.3, c.4.
std::string kindLine(int c, const std::string &kind) {
  // For c = 4 and kind "GX1" this gives "    4=GX1       HSTH=4.1,4.2,4.3,4.4", so the tenth of
  // each factor tells which of the four it is.
  std::string n = std::to_string(c);
  return "    " + n + "=" + kind + "       HSTH=" + n + ".1," + n + ".2," + n + ".3," + n + ".4";
}

// A mode-2 group with its cases, factors as above, and the closing empty line.
std::vector<std::string> group(const std::string &word, const std::vector<int> &cases) {
  // The first line names the group, each case line carries the factors c.1 to c.4 as kindLine
  // does, and the trailing empty line ends the group.
  std::vector<std::string> lines = {"  " + word};
  for (int c : cases) {
    std::string n = std::to_string(c);
    lines.push_back("   " + n + "      HSTH=" + n + ".1," + n + ".2," + n + ".3," + n + ".4");
  }
  lines.push_back("");
  return lines;
}

// "name|fK,fK,..." where fK names which of its case's factors a term carries.
std::vector<std::string> describe(const ControlInfo &info) {
  std::vector<std::string> out;
  for (const auto &k : info.combinations) {
    std::string d = k.name + "|";
    for (size_t t = 0; t < k.terms.size(); ++t) {
      const auto &term = k.terms[t];
      // Subtracting the case number leaves the tenth that marks the factor: case 3 with factor 3.2
      // gives lround(0.2 * 10) = 2, written f2, and lround absorbs the floating error of 3.2 - 3.
      long which = std::lround((term.factor - term.loadCase) * 10);
      d += (t ? ",f" : "f") + std::to_string(which);
    }
    out.push_back(d);
  }
  return out;
}

// Reads a project of `cases` load cases with the given TO HOP lines and builds its combinations,
// failing the test if reading fails or if any box ends up in boxes.shown.
ControlInfo build(int cases, const std::vector<std::string> &toHop) {
  ControlInfo info;
  zul::ScriptedBoxes boxes;
  EXPECT_TRUE(ReadControlInfo(combinetest::projectLines(cases, toHop), "p.zul", info));
  BuildCombinations(info);
  EXPECT_TRUE(boxes.shown.empty());
  return info;
}

std::vector<std::string> concat(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (auto &p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

} // namespace

TEST(Combinations, FormedByRulesOfEachMode) {
  struct Case {
    const char *what;
    int cases;
    std::vector<std::string> toHop;
    std::vector<std::string> expected;
  };
  // These are the names and factors for TT case 1, HTDL cases 2 and 3, HTXK cases 4 and 5 and HTDT
  // case 6. HTDL cases join in any subset, and at most one HTXK case joins. The factor is f1 while
  // the added cases come from one group and f2 once they come from two or more, as 1,2,3 against
  // 1,2,4 shows.
  const std::vector<std::string> worked = {
      "1|f1",           "1,2|f1,f1",       "1,3|f1,f1",        "1,2,3|f1,f1,f1",
      "1,4|f1,f1",      "1,5|f1,f1",       "1,2,4|f2,f2,f2",   "1,3,4|f2,f2,f2",
      "1,2,3,4|f2,f2,f2,f2", "1,2,5|f2,f2,f2", "1,3,5|f2,f2,f2", "1,2,3,5|f2,f2,f2,f2",
      "1,6|f1,f1",      "1,2,6|f2,f2,f2",  "1,3,6|f2,f2,f2",   "1,2,3,6|f2,f2,f2,f2",
      "1,4,6|f2,f2,f2", "1,5,6|f2,f2,f2",  "1,2,4,6|f2,f2,f2,f2", "1,3,4,6|f2,f2,f2,f2",
      "1,2,3,4,6|f2,f2,f2,f2,f2", "1,2,5,6|f2,f2,f2,f2", "1,3,5,6|f2,f2,f2,f2",
      "1,2,3,5,6|f2,f2,f2,f2,f2"};
  const std::vector<std::string> workedGroups =
      concat({{"KTH=2"}, group("TT", {1}), group("HTDL", {2, 3}), group("HTXK", {4, 5}),
              group("HTDT", {6})});
  std::vector<std::string> relatedGroups = workedGroups;
  // QHNT with the line "HTDL  HTXK" relates the two groups, and the expected list for it keeps
  // only the worked entries that never mix an HTDL case with an HTXK case.
  relatedGroups.insert(relatedGroups.end(), {"  QHNT", "   HTDL  HTXK"});

  // In mode 1 every combination starts from the first TT case. As the 7-case row shows, HT or GX
  // cases alone take f1, GX with HT takes f2, and DD cases take f3 alone and f4 with HT. Without a
  // TT case, with mode 4 or with no mode line, nothing is formed.
  const Case cases[] = {
      {"mode 1, one case of each kind", 7,
       {"KTH=1", kindLine(1, "TT "), kindLine(2, "HT1"), kindLine(3, "HT2"), kindLine(4, "GX1"),
        kindLine(5, "GX2"), kindLine(6, "DD1"), kindLine(7, "DD2")},
       {"1|f1", "1,2|f1,f1", "1,2,3|f1,f1,f1", "1,3|f1,f1",
        "1,3,4|f2,f2,f2", "1,2,3,4|f2,f2,f2,f2", "1,2,4|f2,f2,f2", "1,4|f1,f1",
        "1,3,5|f2,f2,f2", "1,2,3,5|f2,f2,f2,f2", "1,2,5|f2,f2,f2", "1,5|f1,f1",
        "1,3,6|f4,f4,f4", "1,2,3,6|f4,f4,f4,f4", "1,2,6|f4,f4,f4", "1,6|f3,f3",
        "1,3,7|f4,f4,f4", "1,2,3,7|f4,f4,f4,f4", "1,2,7|f4,f4,f4", "1,7|f3,f3"}},
      {"mode 1, TT only", 1, {"KTH=1", kindLine(1, "TT ")}, {"1|f1"}},
      {"mode 1, TT and GX1", 2, {"KTH=1", kindLine(1, "TT "), kindLine(2, "GX1")},
       {"1|f1", "1,2|f1,f1"}},
      {"mode 1, TT, HT1 and GX1", 3,
       {"KTH=1", kindLine(1, "TT "), kindLine(2, "HT1"), kindLine(3, "GX1")},
       {"1|f1", "1,2|f1,f1", "1,2,3|f2,f2,f2", "1,3|f1,f1"}},
      {"mode 1, TT and DD1", 2, {"KTH=1", kindLine(1, "TT "), kindLine(2, "DD1")},
       {"1|f1", "1,2|f3,f3"}},
      {"mode 1, two TT cases: the first counts", 3,
       {"KTH=1", kindLine(1, "TT "), kindLine(2, "TT "), kindLine(3, "HT1")},
       {"1|f1", "1,3|f1,f1"}},
      {"mode 1, unknown kind word", 2, {"KTH=1", kindLine(1, "TT "), kindLine(2, "XX1")},
       {"1|f1"}},
      {"mode 1, the later line for a case wins", 2,
       {"KTH=1", kindLine(1, "TT "), kindLine(2, "HT1"), kindLine(2, "DD1")},
       {"1|f1", "1,2|f3,f3"}},
      {"mode 1, comment before the mode line", 1, {"C theo loai tai", "KTH=1", kindLine(1, "TT ")},
       {"1|f1"}},
      {"mode 1 without a TT case", 2, {"KTH=1", kindLine(1, "HT1"), kindLine(2, "GX1")}, {}},
      {"mode 2, worked example", 6, workedGroups, worked},
      {"mode 2, worked example with HTDL and HTXK related", 6, relatedGroups,
       {worked[0], worked[1], worked[2], worked[3], worked[4], worked[5], worked[12], worked[13],
        worked[14], worked[15], worked[16], worked[17]}},
      {"mode 2, empty TT group and one HTDL case", 1, concat({{"KTH=2"}, group("HTDL", {1})}),
       {"|", "1|f1"}},
      {"mode 2, two TT cases and one HTXK case", 3,
       concat({{"KTH=2"}, group("TT", {1, 2}), group("HTXK", {3})}),
       {"1,2|f1,f1", "1,2,3|f1,f1,f1"}},
      {"mode 2, two TT cases and the HTDT group", 3,
       concat({{"KTH=2"}, group("TT", {1, 2}), group("HTDT", {3})}),
       {"1,2|f1,f1", "1,2,3|f2,f2,f2"}},
      {"mode 2, a case above the count is ignored", 5,
       concat({{"KTH=2"}, group("TT", {1}), group("HTDL", {2, 7})}), {"1|f1", "1,2|f1,f1"}},
      {"mode 2, the special group joins nothing", 2,
       concat({{"KTH=2"}, group("TT", {1}), group("HTDB", {2})}), {"1|f1"}},
      {"mode 4", 2, {"KTH=4", kindLine(1, "TT ")}, {}},
      {"no mode line", 2, {kindLine(1, "TT ")}, {}},
  };
  // SCOPED_TRACE labels any failure with the row's what, and the whole list of names is compared
  // in order.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(describe(build(c.cases, c.toHop)), c.expected);
  }
}

TEST(Combinations, Mode3IsTakenAsWrittenAndNamedByItsCases) {
  // In mode 3 the "2=TT" line sets the long-term combination to 2, and each numbered line lists
  // case,factor pairs taken as written. The C line adds no combination, and each combination is
  // named by its case numbers: 1,2,4 and 3.
  ControlInfo info = build(4, {"KTH=3", "   2=TT", "   1  1,1.00  2,1.20  4,0.90",
                               "C mot ghi chu", "   2  3,1.00", ""});
  ASSERT_EQ(info.combinations.size(), 2u);
  EXPECT_EQ(info.longTermCombination, 2);
  const auto &k = info.combinations[0];
  EXPECT_EQ(k.name, "1,2,4");
  ASSERT_EQ(k.terms.size(), 3u);
  EXPECT_DOUBLE_EQ(k.terms[0].factor, 1.0);
  EXPECT_DOUBLE_EQ(k.terms[1].factor, 1.2);
  EXPECT_DOUBLE_EQ(k.terms[2].factor, 0.9);
  EXPECT_EQ(info.combinations[1].name, "3");
}

TEST(Combinations, MoreThanTheTablesHoldIsRefused) {
  // Six independent live loads would give 64 combinations; 21 terms in one.
  struct Case { const char *what; std::vector<std::string> toHop; };
  const Case cases[] = {
      {"64 combinations", concat({{"KTH=2"}, group("TT", {1}), group("HTDL", {2, 3, 4, 5, 6, 7})})},
      {"21 terms", concat({{"KTH=2"}, group("TT", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,
                                                   15, 16, 17, 18, 19, 20}),
                           group("HTDL", {1})})},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    ControlInfo info;
    zul::ScriptedBoxes boxes;
    // Twenty load cases are declared so that every case number in both rows lies within the count;
    // reading succeeds and only BuildCombinations throws.
    ASSERT_TRUE(ReadControlInfo(combinetest::projectLines(20, c.toHop), "p.zul", info));
    EXPECT_THROW(BuildCombinations(info), RunError);
  }
  // Five independent live loads give 32: within the tables.
  ControlInfo info = build(6, concat({{"KTH=2"}, group("TT", {1}), group("HTDL", {2, 3, 4, 5, 6})}));
  EXPECT_EQ(info.combinations.size(), 32u);
}

TEST(Combinations, ExtremesKeepTheLowerNumberOnATie) {
  // Each of the three combinations is one case at factor 1.00, so combination n reproduces case
  // n's forces, and "1=TT" makes combination 1 the long-term one.
  ControlInfo info = build(3, {"KTH=3", "   1=TT", "   1  1,1.00", "   2  2,1.00", "   3  3,1.00",
                               ""});
  MemberForces m;
  // Station 1: cases 2 and 3 give the same largest moment, cases 1 and 3 the same smallest shear.
  m.forces[0][0][CompM] = 1;
  m.forces[0][1][CompM] = 4;
  m.forces[0][2][CompM] = 4;
  m.forces[0][0][CompQ] = -2;
  m.forces[0][1][CompQ] = 5;
  m.forces[0][2][CompQ] = -2;
  CombineMember(info, m);
  // Combinations 2 and 3 both reach M = 4, and the lower number, 2, is kept.
  EXPECT_EQ(m.maxCombination[0][CompM], 2);
  EXPECT_EQ(m.governingName[0][2], "2");
  // Combinations 1 and 3 both give Q = -2, and 1 is kept.
  EXPECT_EQ(m.minCombination[0][CompQ], 1);
  EXPECT_EQ(m.governingName[0][1], "1");
  EXPECT_DOUBLE_EQ(m.governing[0][0][CompQ], 5);
  EXPECT_DOUBLE_EQ(m.governing[0][0][CompM], 4); // the whole triple of the governing one
  // Every station where all agree reports combination 1.
  EXPECT_EQ(m.maxCombination[4][CompN], 1);
  EXPECT_EQ(m.minCombination[4][CompN], 1);
  // The long-term forces are those of combination 1, which is case 1 at factor 1, so M = 1.
  EXPECT_DOUBLE_EQ(m.longTermForces[0][CompM], 1);
}
