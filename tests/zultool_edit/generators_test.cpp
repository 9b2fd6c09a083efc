// zultool edit's generator verbs: the list editors, the builds and their
// refusals, against files worked by hand.
#include <gtest/gtest.h>

#include "common/test_util.h"
#include "edit_run.h"

using zultest::crlf;
using zultest::runEdit;

namespace {

// Fixtures are compared byte for byte with the files the run wrote, so they hold the same CR LF
// line ends the tool writes.
std::string fixture(const std::string &name) {
  return zultest::readAll(zultest::sourceDir() + "/tests/preedit/fixtures/generators/" + name);
}

// A two-node, one-element project with a load case.
const char *const kSmall = "C Chuong trinh tinh toan khung phang\nHE THONG\nDONVI=T,M \n\n"
                           "NUT\n1 0 0\n2 0 3\n\nPHAN TU\n1 1 2\n\nTAI TRONG 1\nTH TAI 1 TT\n\n"
                           "KET THUC\n";

// A new project ("-") is made by the new-project command, whose units dialog
// starts with the combination and design flags set.
std::string asNewProject(std::string zul) {
  // The units line must appear exactly as crlf writes it; if it is missing, find returns npos and
  // replace throws std::out_of_range.
  const std::string units = "DONVI=T,M \r\n";
  return zul.replace(zul.find(units), units.size(), "DONVI=T,M PHANTICH=TH,CT\r\n");
}

} // namespace

TEST(EditGenerators, TwoBaysAndTwoStoreysAsTheDialogListsThem) {
  const auto r = runEdit("-", "bays add 1 2 6\nstoreys add 1 2 7\nlist bays\nlist storeys\n"
                              "generate frame\nstate\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // Each listed row gives the number, the distance reached and the own length. Two bays over 6 m
  // give 3.00/3.00 and 6.00/3.00, and two storeys over 7 m give 3.50 each. The 3 by 3 grid makes 9
  // nodes, and its 6 columns plus 4 beams make 10 elements.
  EXPECT_EQ(r.out, "1        3.00        3.00\n2        6.00        3.00\n"
                   "1        3.50        3.50\n2        7.00        3.50\n"
                   "op=0 pick=1/1 case=0 selected=0/0 nodes=9 elements=10\n");
  EXPECT_EQ(r.zul, asNewProject(fixture("frame_3_3_by_3.5_3.5.zul")));
  EXPECT_EQ(r.mct, fixture("sections_10.mct"));
}

TEST(EditGenerators, HandWorkedExamples) {
  struct Case {
    const char *script;
    const char *zul;
    const char *mct;
  } cases[] = {
      {"bays add 1 1 4\nbays add 1 1 6\nstoreys add 1 2 7\nstoreys change 1 3.5\nstoreys change 2 3\n"
       "generate frame\n",
       "frame_6_4_by_3.5_3.zul", "sections_10.mct"},
      {"spans add 1 1 4\nspans add 2 3 6\nspans delete 3\nspans delete 3\nspans change 2 5\n"
       "generate beam\n",
       "beam_4_5.zul", "sections_2.mct"},
      {"generate truss-tri 12 3 2\n", "truss_tri_12_3_2.zul", "sections_15.mct"},
      {"generate truss-trap 12 2 1 2\n", "truss_trap_12_2_1_2.zul", "sections_13.mct"},
      {"generate truss-trap 12 1 1 2\n", "truss_trap_12_1_1_2.zul", "sections_7.mct"},
  };
  // Every build replaces the small project, so the expected data file and section-count file
  // depend only on the script.
  for (const Case &c : cases) {
    const auto r = runEdit(kSmall, c.script); // replaced whole
    EXPECT_EQ(r.status, 0) << c.script << r.err;
    EXPECT_EQ(r.err, "") << c.script;
    EXPECT_EQ(r.zul, fixture(c.zul)) << c.script;
    EXPECT_EQ(r.mct, fixture(c.mct)) << c.script;
  }
}

TEST(EditGenerators, RefusalsLeaveTheModelUnchanged) {
  struct Case {
    const char *script;
    const char *out;
    const char *err;
  } cases[] = {
      {"generate truss-tri 12 1 2\nstate\n", "op=0 pick=1/1 case=0 selected=0/0 nodes=2 elements=1\n",
       "Chương trình không có thư viện dàn như vậy\n"},
      {"generate truss-trap 12 2 0 2\n", "", "Bạn vào sai kiểu dàn\n"},
      {"generate beam\n", "", "Nhập sai số liệu\n"},
      {"generate truss-tri 12 67 2\n", "",
       "Không thể thêm nút: chương trình chỉ chứa được tối đa 200 nút.\n"},
      {"generate truss-trap 12 x 1 2\n", "", "Sai kiểu dữ liệu\n"},
      {"generate frame\nbays add 1 1 6\ngenerate frame\n", "", ""},
      {"bays add 1 1 3\nbays add 2 1 3\nbays add 1 2 6\nlist bays\n",
       "1        3.00        3.00\n2        6.00        3.00\n",
       "Bạn chỉ được chèn vào giữa một nhịp\n"},
      {"storeys add 2 1 3\nstoreys add 1 0 3\nstoreys add 1 1 0\nspans add 1 1 -4\nlist storeys\n",
       "", "Sai kiểu dữ liệu\nSai kiểu dữ liệu\nSai kiểu dữ liệu\nSai kiểu dữ liệu\n"},
  };
  // Every case must write back the small project exactly as it was read, even when the run printed
  // nothing.
  for (const Case &c : cases) {
    const auto r = runEdit(kSmall, c.script);
    // A refusal is one of the program's own messages on standard error, and the run still ends
    // with status 0, unlike a script line the tool cannot parse.
    EXPECT_EQ(r.status, 0) << c.script;
    EXPECT_EQ(r.out, c.out) << c.script;
    EXPECT_EQ(r.err, c.err) << c.script;
    EXPECT_EQ(r.zul, crlf(kSmall)) << c.script;
  }
}

TEST(EditGenerators, ReplacingAChangedProjectAsksFirst) {
  // The first truss replaces the project as it was read; the second one
  // replaces a truss that was never saved.
  const auto r = runEdit(kSmall, "generate truss-tri 12 3 2\ngenerate truss-trap 12 1 1 2\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "Bạn có muốn ghi lại tệp tin dữ liệu không\n");
  // The saved file is the second truss alone, so asking the question does not stop the
  // replacement.
  EXPECT_EQ(r.zul, fixture("truss_trap_12_1_1_2.zul"));
}

TEST(EditGenerators, ScriptLinesTheToolDoesNotUnderstand) {
  struct Case {
    const char *script;
    const char *message;
  } cases[] = {
      {"generate dome\n", "zultool edit: line 1: frame, beam, truss-tri or truss-trap, not 'dome'\n"},
      {"generate truss-tri 12 3\n", "zultool edit: line 1: 'generate' needs more words\n"},
      {"bays move 1\n", "zultool edit: line 1: add, change or delete, not 'move'\n"},
  };
  for (const Case &c : cases) {
    const auto r = runEdit(kSmall, c.script);
    // A line the tool cannot parse ends the run with status 2 and a message that names the script
    // line, not one of the program's messages.
    EXPECT_EQ(r.status, 2) << c.script;
    EXPECT_EQ(r.err, c.message) << c.script;
  }
}
