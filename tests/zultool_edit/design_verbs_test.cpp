// zultool edit: the verbs of the design, architectural-data and drawing
// dialogs.
#include <gtest/gtest.h>

#include "common/test_util.h"
#include "edit_run.h"
#include "portal.h"

using zultest::crlf;
using zultest::runEdit;

namespace {

// The portal of the edit tests with columns 1 and 3 on axis A, and a drawing
// block whose frame scale, 45, is none of the dialog's choices.
const std::string kDrawn = zultest::kPortalFrame +
                           "BAN VE\n"
                           "SL COT\n"
                           "NGAM=0 HSCT=1\n"
                           "1,3 LT=0 TKT=A\n"
                           "SL KHUNG\n"
                           "TEN=K-2 SL=3\n"
                           "LOP VE\n"
                           "TLK=45 TLMC=25 KTC=2.5\n"
                           "0 Continuous 7\n"
                           "Thep Continuous 1\n"
                           "Text Continuous 3\n"
                           "Defpoints Continuous 5\n"
                           "Gchan Continuous 8\n"
                           "\n"
                           "KET THUC\n";

// kDrawn with its frame and layer lines replaced.
std::string drawnWith(const std::string &frame, const std::string &layers) {
  std::string text = kDrawn;
  // Everything from the frame header up to the newline before "KET THUC" is cut out, so the layers
  // text must end in a newline to keep the blank line before the end marker.
  const size_t from = text.find("SL KHUNG\n");
  const size_t to = text.find("\nKET THUC");
  return text.substr(0, from) + frame + layers + text.substr(to);
}

// kDrawn with a fourth element, a brace from node 1 to node 3.
std::string braced() {
  // The brace line is put just after the first line reading "3 3 4", written in the same node-node
  // layout as that line.
  std::string text = kDrawn;
  const std::string third = "3 3 4\n";
  return text.insert(text.find(third) + third.size(), "4 1 3\n");
}

// The text of a data file from the line `from` to the end, LF line ends.
std::string tailFrom(const std::string &text, const std::string &from) {
  std::string lf;
  for (char c : text)
    if (c != '\r') lf += c;
  // The name is searched with a newline on each side, so it must be a whole line that is not the
  // first one. A file without it gives "", which fails the comparison instead of throwing.
  const size_t at = lf.find("\n" + from + "\n");
  return at == std::string::npos ? std::string() : lf.substr(at + 1);
}

} // namespace

TEST(DesignVerbs, StagedValuesAreGivenToTheListedElements) {
  // A drop-down given as "" stays as the dialog shows it.
  const auto r = runEdit(braced(), "stage column-design cbdknnCot=\"\" cbLienket=\"\"\n"
                                   "apply 24 list 3,4\n"
                                   "stage column-design cbdknnCot=abc\n"
                                   "stage column-design cbdknnCot=300\n"
                                   "stage column-design ednd=0 cbnct=CII cbdknnCot=30\n"
                                   "apply 24 list 1\n"
                                   "stage beam-design cbmbt=300 edac1=0.05\n"
                                   "apply 25 list 2\n"
                                   "stage arch column A 0.15\n"
                                   "apply 23 list 3,4\n"
                                   "stage arch beam MD 0.1 0.2 0.12 0.12 Edit7=1.2\n"
                                   "apply 23 list 2\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "Sai kiểu dữ liệu\n"
                   "Sai dữ liệu về đường kính thép nhỏ nhất cột.\n");
  EXPECT_EQ(tailFrom(r.zul, "THIET KE"),
            "THIET KE\n"
            "COT\n"
            "3,4 BT=200 CT=AII,14,25 CD=AI,2,8 ABV=0.04,0.04 MUY=0.04 KDT=DX LK=N-N\n"
            "1 BT=200 CT=CII,30,25 CD=AI,0,8 ABV=0.04,0.04 MUY=0.04 KDT=DX LK=N-N\n"
            "DAM\n"
            "2 BT=300 CT=AII,14,25 CD=AI,2,8 ABV=0.05,0.04 MUY=0.04\n"
            "\n"
            "BAN VE\n"
            "SL COT\n"
            "NGAM=0 HSCT=1\n"
            "1 LT=0 TKT=A\n"
            "3,4 LT=0.15 TKT=A\n"
            "SL DAM\n"
            "HSCT=1.2\n"
            "2 KIEU=MD,0.1,0.2,0.12,0.12\n"
            "SL KHUNG\n"
            "TEN=K-2 SL=3\n"
            "LOP VE\n"
            "TLK=45 TLMC=25 KTC=2.5\n"
            "0 Continuous 7\n"
            "Thep Continuous 1\n"
            "Text Continuous 3\n"
            "Defpoints Continuous 5\n"
            "Gchan Continuous 8\n"
            "\n"
            "KET THUC\n");
}

TEST(DesignVerbs, TheTrussDialogStagesItsStartingValuesOrAGradesStrengths) {
  const auto r = runEdit(braced(), "stage truss-design\n"
                                   "apply 40 list 2\n"
                                   "stage truss-design grade 09G2-G Edit24=0.25\n"
                                   "apply 40 list 4\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(tailFrom(r.zul, "THIET KE").substr(0, tailFrom(r.zul, "THIET KE").find("\n\n")),
            "THIET KE\n"
            "DAN\n"
            "2 GM=1 MXY=1,1 AGY=0 LDG=400,120 R=21500 RC=12500 FY=30000 PX=0.3 E=21000000\n"
            "4 GM=1 MXY=1,1 AGY=0 LDG=400,120 R=29000 RC=17000 FY=30000 PX=0.25 E=21000000");
}

// The three "" words keep TLK=45 even though it is no choice, and the file is saved byte for byte
// as read.
TEST(DrawingVerb, AcceptedUnchangedKeepsASettingThatIsNoChoice) {
  const auto r = runEdit(kDrawn, "drawing K-2 3 \"\" \"\" \"\"\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.zul, crlf(kDrawn));
}

// Layer 3 takes a new name, type and colour. Layer 5 keeps its name and type through "", and only
// its colour changes. The expectation writes colour 65535 as 2 and 255 as 1.
TEST(DrawingVerb, ChoicesAndARenamedLayerAreWritten) {
  const auto r = runEdit(kDrawn, "drawing Khung-B 2 50 20 3 layer 3 Chu Hidden 65535 "
                                 "layer 5 \"\" \"\" 255\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.zul, crlf(drawnWith("SL KHUNG\nTEN=Khung-B SL=2\nLOP VE\nTLK=50 TLMC=20 KTC=3\n",
                                  "0 Continuous 7\nThep Continuous 1\nChu Hidden 2\n"
                                  "Defpoints Continuous 5\nGchan Continuous 1\n")));
}

// Both names are refused, the second one reading like a further field. The layer change given with
// the first is not stored either.
TEST(DrawingVerb, AFrameNameWithABlankIsRefusedAndNothingIsStored) {
  const auto r = runEdit(kDrawn, "drawing \"K 1\" 4 20 \"\" \"\" layer 1 Nen Center 255\n"
                                 "drawing \"B SL=2\" 4 20 \"\" \"\"\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "Sai kiểu dữ liệu\nSai kiểu dữ liệu\n");
  EXPECT_EQ(r.zul, crlf(kDrawn));
}

TEST(DrawingVerb, WordsTheDialogCannotTakeStopTheScript) {
  const std::pair<const char *, const char *> cases[] = {
      {"drawing K 1 45 \"\" \"\"\n", "TLK '45' is none of the dialog's choices"},
      {"drawing K 1 \"\" \"\" 2.8\n", "KTC '2.8' is none of the dialog's choices"},
      {"drawing K 1 \"\" \"\" \"\" layer 6 A Hidden 1\n", "layer 1 to 5, not 6"},
      {"drawing K 1 \"\" \"\" \"\" layer 2 A Dashed 1\n",
       "line type Continuous, Hidden or Center, not 'Dashed'"},
      {"drawing K 1 \"\" \"\" \"\" lop 2 A Hidden 1\n",
       "'layer K NAME TYPE COLOUR' expected, not 'lop'"},
  };
  for (const auto &[script, message] : cases) {
    const auto r = runEdit(kDrawn, script);
    EXPECT_EQ(r.status, 2) << script;
    EXPECT_EQ(r.err, std::string("zultool edit: line 1: ") + message + "\n");
    EXPECT_FALSE(r.written);
  }
}

// Eight stagings give seven messages, so one of them is taken without a word. Because nothing is
// applied, the file is saved unchanged.
TEST(DesignVerbs, RefusedValuesGiveTheirMessagesInOrder) {
  const auto r = runEdit(kDrawn, "stage column-design cbdknnCot=abc\n"
                                 "stage column-design cbdknnCot=300\n"
                                 "stage column-design ednd=0\n"
                                 "stage column-design \"Cbkdtc=Không đối xứng\" cbdklnCot=0\n"
                                 "stage beam-design ednd=256\n"
                                 "stage truss-design grade 09G2-G Edit24=\"\"\n"
                                 "stage arch column A 0.15 Edit7=x\n"
                                 "stage arch beam MD 0.1 \"\" 0.12 0.12\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "Sai kiểu dữ liệu\n"
                   "Sai dữ liệu về đường kính thép nhỏ nhất cột.\n"
                   "Không tồn tại đường kính thép trong cột.\n"
                   "Sai dữ liệu về số nhánh thép đai trong dầm.\n"
                   "Bạn chưa vào dữ liệu\n"
                   "Sai kiểu dữ liệu\n"
                   "Bạn chưa vào dữ liệu\n");
  // Staged values reach the file only through the elements.
  EXPECT_EQ(r.zul, crlf(kDrawn));
}

TEST(DesignVerbs, WordsTheDialogsCannotTakeStopTheScript) {
  const std::pair<const char *, const char *> cases[] = {
      {"stage column-design nosuch=1\n", "the dialog has no field 'nosuch'"},
      {"stage column-design cbnct=BX\n", "'BX' is none of the choices of cbnct"},
      {"stage column-design ednd\n", "FIELD=TEXT expected, not 'ednd'"},
      {"stage beam-design grade 09G2-G\n", "only the truss dialog has a steel grade"},
      {"stage truss-design grade XX\n", "no steel grade 'XX'"},
      {"stage arch roof A 1\n", "stage arch column or beam, not 'roof'"},
      {"stage arch beam MX 1 1 1 1\n", "beam alignment MT or MD, not 'MX'"},
      {"stage arch column A\n", "a word is missing after 'A'"},
  };
  for (const auto &[script, message] : cases) {
    const auto r = runEdit(kDrawn, script);
    EXPECT_EQ(r.status, 2) << script;
    EXPECT_EQ(r.err, std::string("zultool edit: line 1: ") + message + "\n");
  }
}

// The script rebuilds, in order, the embedment depth with axis A on element 1, axis B on element
// 3, the beam on element 2, then the frame and its scales.
TEST(DrawingVerb, TheSamplesDrawingDataAreRebuiltWithTheDialogVerbs) {
  // The sample project without its drawing block, and the script that gives
  // it back: the two column axes (the embedment depth with the first), the
  // beam on its top, then the frame and the scales.
  std::string sample;
  for (char c : zultest::readAll(zultest::sourceDir() + "/examples/khung.zul"))
    if (c != '\r') sample += c;
  // Cutting from "BAN VE" drops the rest of the file, end marker included, and the end marker is
  // then put back. The expectation therefore holds only while the drawing block is the last one in
  // the sample.
  const size_t from = sample.find("\nBAN VE\n");
  ASSERT_NE(from, std::string::npos);
  const std::string bare = sample.substr(0, from) + "\nKET THUC\n";
  const auto r = runEdit(bare, "stage arch column A 0 Edit1=1.5\n"
                               "apply 23 list 1\n"
                               "stage arch column B 0\n"
                               "apply 23 list 3\n"
                               "stage arch beam MT 0.3 0.5 0.1 0.1\n"
                               "apply 23 list 2\n"
                               "drawing K1 1 50 20 2.5\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The rebuilt project must match the CR-stripped sample once its line ends are CRLF again.
  EXPECT_EQ(r.zul, crlf(sample));
}
