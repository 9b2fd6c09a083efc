// zultool edit on the load commands: load cases, the five kinds of member
// load, node loads, displacements, self weight, deletion and wind, as the data
// file holds them; a case deleted under combination input of each mode, read
// back by the combination program's own reader; the sample project's loads
// entered with the verbs. Expected files are written by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit_run.h"
#include "formed_combinations.h"
#include "portal.h"
#include "sample_loads.h"

using zultest::combinationsOf;
using zultest::crlf;
using zultest::kPortalFrame;
using zultest::portalWithCases;
using zultest::runEdit;

namespace {

// The portal frame without load cases.
const std::string kBare = kPortalFrame + "KET THUC\n";

// Text from the line `from` up to (not including) the line `to`.
std::string cut(const std::string &text, const std::string &from, const std::string &to) {
  const size_t a = text.find(from);
  const size_t b = text.find(to, a);
  if (a == std::string::npos || b == std::string::npos) return text;
  return text.substr(0, a) + text.substr(b);
}

} // namespace

TEST(EditLoads, CasesAndALocalDistributedLoad) {
  const auto r = runEdit(kBare, "case add 1 \"Tĩnh tải\"\n"
                                "case add 2 \"Hoạt tải\"\n"
                                "case current 1\n"
                                "state\n"
                                "list cases\n"
                                "stage member-load 1 DP 0 6 2.5 2.5\n"
                                "apply 7 list 2\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "op=0 pick=1/1 case=1 selected=0/0 nodes=4 elements=3\n"
                   "1    Tĩnh tải\n"
                   "2    Hoạt tải\n");
  // The names in TCVN3: ĩ 0xDC, ả 0xB6, ạ 0xB9.
  EXPECT_EQ(r.zul, crlf(kPortalFrame + "TAI TRONG 2\n"
                                 "TH TAI 1 T\xDCnh t\xB6i\n"
                                 "TAITHANH\n"
                                 "2 KIEU=PHANBODP 0,6,2.5,2.5\n"
                                 "TH TAI 2 Ho\xB9t t\xB6i\n"
                                 "\n"
                                 "KET THUC\n"));
}

TEST(EditLoads, TheFiveTabsWriteTheirKindsAndValueOrders) {
  const auto r = runEdit(portalWithCases(1, ""), "case current 1\n"
                                           "stage member-load 1 TT 1 0 -2 -2\n"
                                           "apply 7 list 2\n"
                                           "stage member-load 2 DP 2 0 -5 0.5\n"
                                           "apply 7 list 2\n"
                                           "stage member-load 3 \"\" 0 \"\" 1 2\n"
                                           "apply 7 list 1\n"
                                           "stage member-load 4 DP \"\" 2 \"\" 3 4\n"
                                           "apply 7 list 2\n"
                                           "stage member-load 5 \"\" 1.5 2 \"\" \"\"\n"
                                           "apply 7 list 3\n"
                                           // The distributed load in local axes with an end past the element.
                                           "stage member-load 1 DP 0 3.5 1 1\n"
                                           "apply 7 list 1\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "Tải trọng trên phần tử có chiều dài lớn hơn phần tử\n");
  // Element 1 is 3 long, element 2 6.
  EXPECT_EQ(r.zul, crlf(kPortalFrame + "TAI TRONG 1\n"
                                 "TH TAI 1 A\n"
                                 "TAITHANH\n"
                                 "2 KIEU=PHANBOTT 1,0,-2,-2\n"
                                 "2 KIEU=TAPTRUNGDP 2,0,-5,0.5\n"
                                 "1 KIEU=TAMGIAC 0,3,1,2\n"
                                 "2 KIEU=THANG 0,2,6,3,4\n"
                                 "3 KIEU=DOCTRUC 1.5,2\n"
                                 "\n"
                                 "KET THUC\n"));
}

TEST(EditLoads, NodeLoadsDisplacementsSelfWeightAndTheirDeletion) {
  const auto r = runEdit(portalWithCases(2, ""), "case current 2\n"
                                           "stage node-load 0 0 0\n"
                                           "stage node-load 1 0 0\n"
                                           "apply 6 list 2,3\n"
                                           "stage displacement 0 -0.01 0\n"
                                           "apply 10 list 1\n"
                                           "stage self-weight 1.1\n"
                                           "apply 15 all\n"
                                           "stage member-load 5 \"\" 1 1 \"\" \"\"\n"
                                           "apply 7 all\n"
                                           "case current 1\n"
                                           "stage self-weight 1\n"
                                           "apply 15 list 2\n"
                                           "case current 2\n"
                                           // Only the self weight of element 1; the node loads of node 3.
                                           "stage delete-member-loads 1 0\n"
                                           "apply 16 list 1\n"
                                           "stage delete-node-loads 1 0\n"
                                           "apply 17 list 3,1\n"
                                           // The member loads of element 2 and the displacement of node 1.
                                           "stage delete-member-loads 0 1\n"
                                           "apply 16 list 2\n"
                                           "stage delete-node-loads 0 1\n"
                                           "apply 17 list 1\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "Bạn chưa nhập giá trị của tải trọng\n");
  EXPECT_EQ(r.zul, crlf(kPortalFrame + "TAI TRONG 2\n"
                                 "TH TAI 1 A\n"
                                 "TRONGLUONG\n"
                                 "2 GT=1\n"
                                 "TH TAI 2 B\n"
                                 "TAITHANH\n"
                                 "1,3 KIEU=DOCTRUC 1,1\n"
                                 "TAINUT\n"
                                 "2 GT=1,0,0\n"
                                 "TRONGLUONG\n"
                                 "2,3 GT=1.1\n"
                                 "\n"
                                 "KET THUC\n"));
}

TEST(EditLoads, WindFromTheStandardAndFromTheUsersHeights) {
  // Zone III, terrain B: W0 = 125 KG/m² = 0.125 T/m². The beam at height 3
  // has k 0.80: q = 0.8 0.80 0.125 1.2 6 = 0.576.
  // Zone II, terrain A: 0.083 T/m² with the user's k 1 at 0 and 1.2 at 3:
  // q = 0.8 k 0.083 1.2 6 = 0.47808 k: 0.47808 and 0.573696.
  const auto r = runEdit(portalWithCases(2, ""), "case current 1\n"
                                           "stage wind 3 2 \"\" 0.8 1.2 6\n"
                                           "apply 30 list 2\n"
                                           "case current 2\n"
                                           "stage wind 2 1 \"\" 0.8 1.2 6 user 3:1.2,0:1\n"
                                           "list wind\n"
                                           "apply 30 list 1,3\n"
                                           "stage wind 2 1 \"\" 0.8 1.2 6 user \"\"\n"
                                           "list wind\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "Bạn chưa nhập bảng hệ số độ cao k\n");
  EXPECT_EQ(r.out, "0.0     1.00\n"
                   "3.0     1.20\n");
  EXPECT_EQ(r.zul, crlf(kPortalFrame + "TAI TRONG 2\n"
                                 "TH TAI 1 A\n"
                                 "TAITHANH\n"
                                 "2 KIEU=PHANBOTT 0.58,0.58,0,0\n"
                                 "TH TAI 2 B\n"
                                 "TAITHANH\n"
                                 "1 KIEU=PHANBOTT 0.48,0.57,0,0\n"
                                 "3 KIEU=PHANBOTT 0.57,0.48,0,0\n"
                                 "\n"
                                 "KET THUC\n"));
}

TEST(EditLoads, ClicksAndWindowsAskBeforeAddingAndDeleteInTheCurrentCase) {
  const auto r = runEdit(portalWithCases(1, ""), "case current 1\n"
                                           "stage node-load 0 -1 0\n"
                                           "click 6 0 3\n"
                                           "click 6 6 3\n"
                                           "stage node-load 0 -2 0\n"
                                           "answer no\n"
                                           "click 6 0 3\n"
                                           "stage delete-node-loads 1 0\n"
                                           "click 17 6 3\n"
                                           "stage member-load 5 \"\" 1 1 \"\" \"\"\n"
                                           "window 7 -1 -1 7 4\n"
                                           // Asked once, at the first loaded element of the window.
                                           "stage member-load 3 \"\" \"\" \"\" 1 1\n"
                                           "answer yes\n"
                                           "window 7 -1 -1 7 4\n"
                                           "stage wind 3 2 \"\" 0.8 1.2 6\n"
                                           "click 30 3 3\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "Trên nút đã có tải trọng,bạn có muốn nhập tải trọng mới vào không ?\n"
                   "Trên phần tử đã có tải trọng,bạn có muốn nhập thêm tải trọng mới vào không ?\n");
  // Each triangle runs the whole of its element: 3, 6 and 3 long.
  EXPECT_EQ(r.zul, crlf(kPortalFrame + "TAI TRONG 1\n"
                                 "TH TAI 1 A\n"
                                 "TAITHANH\n"
                                 "1,2,3 KIEU=DOCTRUC 1,1\n"
                                 "1,3 KIEU=TAMGIAC 0,3,1,1\n"
                                 "2 KIEU=TAMGIAC 0,6,1,1\n"
                                 "2 KIEU=PHANBOTT 0.58,0.58,0,0\n"
                                 "TAINUT\n"
                                 "2 GT=0,-1,0\n"
                                 "\n"
                                 "KET THUC\n"));
}

TEST(EditLoads, ASelectionIsCheckedWholeBeforeAnyElementIsLoaded) {
  // A beam of lengths 6, 6 and 4: an end at 5 does not fit the third.
  const std::string beam = "C Chuong trinh tinh toan khung phang\nHE THONG\nDONVI=T,M PHANTICH=TH,CT\n\n"
                           "NUT\n1 0 0\n2 6 0\n3 12 0\n4 16 0\n\n"
                           "PHAN TU\n1 1 2\n2 2 3\n3 3 4\n\n"
                           "TAI TRONG 1\nTH TAI 1 A\n\nKET THUC\n";
  const auto r = runEdit(beam, "case current 1\n"
                               "stage member-load 1 DP \"\" 5 2 2\n"
                               "apply 7 all\n"
                               "apply 7 list 1-3\n"
                               "apply 7 parallel-x\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "Tải trọng trên phần tử có chiều dài lớn hơn phần tử\n"
                   "Tải trọng trên phần tử có chiều dài lớn hơn phần tử\n"
                   "Tải trọng trên phần tử có chiều dài lớn hơn phần tử\n");
  EXPECT_EQ(r.zul, crlf(beam));
}

TEST(EditLoads, WithoutACurrentCaseNothingIsStagedOrLoaded) {
  const auto r = runEdit(portalWithCases(1, ""), "stage member-load 5 \"\" 1 1 \"\" \"\"\n"
                                           "apply 7 all\n"
                                           "case current 2\n"
                                           "case rename 3 X\n"
                                           "case delete 0\n"
                                           "state\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "Bạn chưa nhập trường hợp tải trọng\n"
                   "Trường hợp tải trọng không tồn tại \n"
                   "Trường hợp tải trọng không tồn tại \n"
                   "Bạn không thể xoá được trường hợp tải không tồn tại\n");
  // The member load stays armed for picking.
  EXPECT_EQ(r.out, "op=7 pick=1/1 case=0 selected=0/0 nodes=4 elements=3\n");
  EXPECT_EQ(r.zul, crlf(portalWithCases(1, "")));
}

TEST(EditLoads, DeletingACaseMovesTheCombinationInputOfEachMode) {
  struct Case {
    const char *mode;
    int cases;
    std::string before, after;
    std::vector<std::string> combinations;
    int longTerm;
  };
  const Case table[] = {
      {"kinds", 3,
       "TO HOP\nKTH=1\n"
       "    1=TT       HSTH=1.10,1.10,1.00,1.00\n"
       "    2=HT1      HSTH=1.20,1.08,1.00,1.00\n"
       "    3=GX1      HSTH=1.20,1.08,1.00,1.00\n\n",
       "TO HOP\nKTH=1\n"
       "    1=HT1      HSTH=1.20,1.08,1.00,1.00\n"
       "    2=GX1      HSTH=1.20,1.08,1.00,1.00\n\n",
       // Without a dead load no combination is formed at all.
       {},
       0},
      {"groups", 4,
       "TO HOP\nKTH=2\n"
       "  TT\n   1      HSTH=1.00,1.00,0.00,0.00\n   2      HSTH=1.00,1.00,0.00,0.00\n\n"
       "  HTDL\n   3      HSTH=1.00,0.90,0.00,0.00\n\n"
       "  HTXK\n   4      HSTH=1.00,0.90,0.00,0.00\n\n"
       "  QHNT\n   HTDL  HTXK\n\n",
       "TO HOP\nKTH=2\n"
       "  TT\n   1      HSTH=1.00,1.00,0.00,0.00\n\n"
       "  HTDL\n   2      HSTH=1.00,0.90,0.00,0.00\n\n"
       "  HTXK\n   3      HSTH=1.00,0.90,0.00,0.00\n\n"
       "  QHNT\n   HTDL  HTXK\n\n",
       // The dead load alone, with the independent live load, and with the
       // exclusive one (one term more than TT: its first factor); the two
       // live loads never together.
       {"1: 1*1", "1,2: 1*1 2*1", "1,3: 1*1 3*1"},
       1},
      // The first combination holds case 1 alone and goes; the long-term
      // combination, the third, becomes the second.
      {"explicit", 3,
       "TO HOP\nKTH=3\n   3=TT\n   1  1,1.00\n   2  1,1.10  2,1.20\n   3  2,1.00  3,0.90\n\n\n",
       "TO HOP\nKTH=3\n   2=TT\n   1  1,1.20\n   2  1,1.00  2,0.90\n\n\n",
       {"1: 1*1.2", "1,2: 1*1 2*0.9"},
       2},
  };
  for (const Case &c : table) {
    SCOPED_TRACE(c.mode);
    const auto r = runEdit(portalWithCases(c.cases, c.before), "case delete 1\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::string expected = kPortalFrame + "TAI TRONG " + std::to_string(c.cases - 1) + "\n";
    for (int k = 2; k <= c.cases; ++k)
      expected += "TH TAI " + std::to_string(k - 1) + " " + char('A' + k - 1) + "\n";
    EXPECT_EQ(r.zul, crlf(expected + "\n" + c.after + "KET THUC\n"));
    // The combination program reads it without a message.
    int longTerm = -1;
    const auto formed = combinationsOf(r.zul, &longTerm);
    EXPECT_EQ(formed, c.combinations);
    EXPECT_EQ(longTerm, c.longTerm);
  }
}

TEST(EditLoads, TheSamplesLoadsAreEnteredWithTheVerbs) {
  // The sample without its loads and combination input, and the script that
  // gives the loads back.
  const std::string full = zultest::sample(".zul");
  const std::string bare = cut(cut(full, "TAI TRONG 4\n", "TO HOP\n"), "TO HOP\n", "BAN VE\n");
  ASSERT_NE(bare, full);
  const auto r = runEdit(bare, zultest::kSampleLoadsScript);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.zul, crlf(cut(full, "TO HOP\n", "BAN VE\n")));
}
