// zultool edit on the element and node commands: what the data file holds
// after sections, supports, materials and deletions are given by the
// selection dialogs and by clicks. Expected files are written by hand.
#include <gtest/gtest.h>

#include <string>

#include "edit_run.h"
#include "portal.h"

using zultest::crlf;
using zultest::kPortal;
using zultest::kPortalCases;
using zultest::kPortalFrame;
using zultest::runEdit;

namespace {

// A beam of five elements of 2 m; the third has a section.
const char *const kBeam = "C Chuong trinh tinh toan khung phang\n"
                          "HE THONG\n"
                          "DONVI=T,M PHANTICH=TH,CT\n"
                          "\n"
                          "NUT\n"
                          "1 0 0\n2 2 0\n3 4 0\n4 6 0\n5 8 0\n6 10 0\n"
                          "\n"
                          "PHAN TU\n"
                          "1 1 2\n2 2 3\n3 3 4\n4 4 5\n5 5 6\n"
                          "\n"
                          "TIET DIEN\n"
                          "3 TD=CN 0.2,0.4\n"
                          "\n"
                          "KET THUC\n";

const char *const kSectionQuestion =
    "Phần tử đã có tiết diện,bạn có muốn nhập tiết diện mới vào không ?\n";

// The part of a data file from its line `from` to the next blank line.
std::string block(const std::string &zul, const std::string &from) {
  const size_t at = zul.find(from + "\r\n");
  if (at == std::string::npos) return {};
  return zul.substr(at, zul.find("\r\n\r\n", at) + 2 - at);
}

} // namespace

TEST(EditItems, SectionsForAllAndSupportsByList) {
  const auto r = runEdit(kPortal, "stage section CN 0.3 0.5\n"
                                  "apply 5 all\n"
                                  "stage support 1 1 1\n"
                                  "apply 3 list 1,4\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.zul, crlf(kPortalFrame + "TIET DIEN\n1,2,3 TD=CN 0.3,0.5\n\nDK BIEN\n1,4 BIEN=111\n\n" + kPortalCases));
}

TEST(EditItems, SizesAtOrBelowZeroAreRefusedAsText) {
  // Each refused stage leaves the section or material staged before it, so
  // the elements get the last values taken; a unit weight of 0 is taken. The
  // thermal coefficient is the one of the first showing's default fill.
  const auto r = runEdit(kPortal, "stage section CN 0.3 0.5\n"
                                  "stage section CN 0.3 -0.5\n"
                                  "apply 5 all\n"
                                  "stage general 0 1\n"
                                  "stage material typed 2100000 2.5\n"
                                  "stage material typed -2100000 2.5\n"
                                  "stage material typed 2100000 -2.5\n"
                                  "apply 9 list 1\n"
                                  "stage material typed 2100000 0\n"
                                  "apply 9 list 2\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "Sai kiểu dữ liệu\nSai kiểu dữ liệu\nSai kiểu dữ liệu\nSai kiểu dữ liệu\n");
  EXPECT_EQ(block(r.zul, "VAT LIEU"), crlf("VAT LIEU\n1 E=2100000 TLR=2.5 ALPHA=0.000001\n"
                                           "2 E=2100000 TLR=0 ALPHA=0.000001\n"));
  EXPECT_EQ(block(r.zul, "TIET DIEN"), crlf("TIET DIEN\n1,2,3 TD=CN 0.3,0.5\n"));
}

TEST(EditItems, AListThatIsNoNumberSaysSoOnceAndChangesNothing) {
  const auto r = runEdit(kPortal, "apply 11 list abc\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "Sai dữ liệu\n");
  EXPECT_EQ(r.zul, crlf(kPortal));
  // A range far past what the list takes is refused before it is expanded.
  const auto big = runEdit(kPortal, "stage release 3\napply 8 list 1-1000000000\nstate\n");
  ASSERT_EQ(big.status, 0) << big.err;
  EXPECT_EQ(big.err, "Sai dữ liệu\n");
  EXPECT_EQ(big.zul, crlf(kPortal));
}

TEST(EditItems, AClickAsksForEachSectionedElementUnderTheMouse) {
  // Element 1 has a section, element 2 not; the click is next to their
  // joint, on both. "&Không" for element 1: the geometric section goes on to
  // element 2, the rolled-steel section ends the click.
  struct Case {
    const char *stage;
    const char *click;
    const char *sections;
  } cases[] = {
      {"stage section CN 0.3 0.5\n", "click 5 0.05 2.95\n",
       "TIET DIEN\n1 TD=CN 0.2,0.4\n2 TD=CN 0.3,0.5\n"},
      {"stage steel I20a\n", "click 22 0.05 2.95\n", "TIET DIEN\n1 TD=CN 0.2,0.4\n"},
  };
  for (const Case &c : cases) {
    const auto r = runEdit(kPortal, std::string("stage section CN 0.2 0.4\napply 5 list 1\n") +
                                        c.stage + "answer no\n" + c.click);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, kSectionQuestion) << c.click;
    EXPECT_EQ(block(r.zul, "TIET DIEN"), crlf(c.sections)) << c.click;
  }
}

TEST(EditItems, AWindowAsksOnceAtTheFirstSectionedElement) {
  struct Case {
    const char *answer;
    const char *sections;
  } cases[] = {
      {"no", "TIET DIEN\n3 TD=CN 0.2,0.4\n1,2 TD=TDBK 1,2\n"},
      {"yes", "TIET DIEN\n1,2,3,4,5 TD=TDBK 1,2\n"},
  };
  for (const Case &c : cases) {
    const auto r = runEdit(kBeam, std::string("stage general 1 2\nanswer ") + c.answer +
                                      " yes yes\nwindow 26 -1 -1 11 1\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, kSectionQuestion) << c.answer;
    EXPECT_EQ(block(r.zul, "TIET DIEN"), crlf(c.sections)) << c.answer;
  }
}

TEST(EditItems, DeletingEverythingKeepsTheLoadCases) {
  const auto r = runEdit(kPortal, "stage section CN 0.3 0.5\napply 5 all\napply 2 all\nstate\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "op=2 pick=1/1 case=0 selected=0/0 nodes=0 elements=0\n");
  EXPECT_EQ(r.zul, crlf("C Chuong trinh tinh toan khung phang\n"
                        "HE THONG\n"
                        "DONVI=T,M PHANTICH=TH,CT\n"
                        "\n" +
                        kPortalCases));
  EXPECT_EQ(r.mct, "");
}

TEST(EditItems, DefaultMaterialInTheProjectsUnits) {
  // Concrete 300: 2900000 T/m² and 2.5 T/m³; in KG and M a thousand times
  // that, in T and CM per cm² (/ 100²) and per cm³ (/ 100³).
  // The grade "" leaves the list as shown: 200, 2400000 T/m².
  struct Case {
    const char *units;
    const char *grade;
    const char *line;
  } cases[] = {
      {"T M", "300", "1 E=2900000 TLR=2.5 ALPHA=0.000001"},
      {"KG M", "300", "1 E=2900000000 TLR=2500 ALPHA=0.000001"},
      {"T CM", "300", "1 E=290 TLR=0.0000025 ALPHA=0.000001"},
      {"KN MM", "300", "1 E=29 TLR=0.000000025 ALPHA=0.000001"},
      {"T M", "\"\"", "1 E=2400000 TLR=2.5 ALPHA=0.000001"},
  };
  for (const Case &c : cases) {
    const auto r = runEdit(kPortal, std::string("units ") + c.units +
                                        "\nstage material default concrete " + c.grade +
                                        "\napply 9 list 1\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(block(r.zul, "VAT LIEU"), crlf(std::string("VAT LIEU\n") + c.line + "\n")) << c.units;
  }
}

TEST(EditItems, FieldsThePageDoesNotHaveAndDropDownsLeftAsShown) {
  // The rectangle has two fields: the other four are given as "" and
  // ignored. The material list given as "" stays as shown, "Bê tông", so
  // the grade is a concrete grade: 250, 2650000 T/m².
  const auto r = runEdit(kPortal, "stage section CN 0.3 0.5 \"\" \"\" \"\" \"\"\n"
                                  "apply 5 list 1\n"
                                  "stage material default \"\" 250\n"
                                  "apply 9 list 2\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(block(r.zul, "TIET DIEN"), crlf("TIET DIEN\n1 TD=CN 0.3,0.5\n"));
  EXPECT_EQ(block(r.zul, "VAT LIEU"), crlf("VAT LIEU\n2 E=2650000 TLR=2.5 ALPHA=0.000001\n"));
  // A value for a field the page does not have is no empty field.
  const auto extra = runEdit(kPortal, "stage section TR 0.3 \"\" 0.5\n");
  EXPECT_EQ(extra.status, 2);
  EXPECT_EQ(extra.err.rfind("zultool edit: line 1: ", 0), 0u) << extra.err;
}

TEST(EditItems, ReleasesSupportCodesAndOutputSections) {
  const auto r = runEdit(kPortal, "stage release 3\n"
                                  "apply 8 parallel-x\n"
                                  "stage material typed 2100000 7.85 0.000012\n"
                                  "apply 9 parallel-y\n"
                                  "stage support-code 110\n"
                                  "state\n"
                                  "apply 3 list 4\n"
                                  "stage support-code 111\n"
                                  "state\n"
                                  "apply 3 list 1\n"
                                  "stage sections 9\n"
                                  "click 36 3 3\n"
                                  "stage sections \"\"\n" // the first item, 2
                                  "click 36 0 1\n"
                                  "stage release 1\n"
                                  "apply 8 list 1\n"
                                  "stage release 0\n" // nothing ticked: no release
                                  "apply 8 list 2\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The fixed-code commands leave the node choice with "Thoát": "Ngàm cứng"
  // disarms, the others keep the support operation armed.
  EXPECT_EQ(r.out, "op=3 pick=6/1 case=0 selected=0/0 nodes=4 elements=3\n"
                   "op=0 pick=6/2 case=0 selected=0/0 nodes=4 elements=3\n");
  EXPECT_EQ(r.zul, crlf(kPortalFrame +
                        "VAT LIEU\n1,3 E=2100000 TLR=7.85 ALPHA=0.000012\n\n"
                        "LIEN KET\n1 GT=0,1\n\n"
                        "DK BIEN\n4 BIEN=110\n1 BIEN=111\n\n" +
                        kPortalCases));
  EXPECT_EQ(r.mct, crlf("1 2\n2 9\n3 3\n"));
}

TEST(EditItems, ScriptLinesTheVerbsDoNotTake) {
  const char *scripts[] = {
      "apply 3 parallel-x\n",          // nodes have no parallel choice
      "apply 1 all\n",                 // adding elements is no item operation
      "apply 5 some\n",
      "click 5 a 1\n",
      "stage section XX 1\n",
      "stage section CN 1 2 3\n",      // the page has two fields
      "stage steel I99z\n",
      "stage material default concrete 275\n",
      "stage support 1 2 0\n",
      "stage support-code 1\n",
      "stage sections 4\n",
      "stage release 4\n",
      "stage colour 1\n",
  };
  for (const char *script : scripts) {
    const auto r = runEdit(kPortal, script);
    EXPECT_EQ(r.status, 2) << script;
    EXPECT_EQ(r.err.rfind("zultool edit: line 1: ", 0), 0u) << script << r.err;
    EXPECT_FALSE(r.written) << script;
  }
}
