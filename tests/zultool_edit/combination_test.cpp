// The combination verbs of zultool edit: the three dialogs driven from a
// script, what they print and write, and the projects they make read by the
// combination program's own reader and run through it with the sample's
// member forces. Rows, lines and combinations are worked out by hand.
#include <gtest/gtest.h>

#include <QProcess>

#include <filesystem>

#include <string>
#include <vector>

#include "common/test_util.h"
#include "edit_run.h"
#include "formed_combinations.h"
#include "portal.h"

using zultest::combinationsOf;
using zultest::crlf;
using zultest::portalWithCases;
using zultest::runEdit;

namespace {

// The TO HOP block of a written data file, from its heading to the empty
// line before the next block (or the end), CR LF taken off.
std::string toHopOf(const std::string &zul) {
  const std::string text = zultest::lf(zul);
  const size_t start = text.find("TO HOP\n");
  if (start == std::string::npos) return "";
  const size_t end = text.find("KET THUC", start);
  return text.substr(start, end - start);
}

struct CombineRun {
  int status = -1;
  std::string err, tt;
};

// Runs the combination program on a written project beside the sample's
// member forces and section counts.
CombineRun runCombination(const std::string &zul) {
  zultest::TempDir dir;
  const std::string examples = zultest::sourceDir() + "/examples/";
  zultest::writeAll(dir.file("khung.zul"), zul);
  zultest::writeAll(dir.file("khung.vux"), zultest::readAll(examples + "khung.vux"));
  zultest::writeAll(dir.file("khung.mct"), zultest::readAll(examples + "khung.mct"));
  zultest::writeAll(dir.file("zulin.sys"), dir.file("khung.zul") + "\r\n");
  QProcess p;
  p.setProgram(QStringLiteral(ZULTOHOP_EXE));
  p.setWorkingDirectory(QString::fromStdString(dir.path()));
  auto env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  p.setProcessEnvironment(env);
  p.start();
  p.waitForFinished(120000);
  CombineRun r;
  r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.err = p.readAllStandardError().toStdString();
  for (const char *ext : {".th", ".th1", ".bdb"})
    EXPECT_TRUE(std::filesystem::exists(dir.file(std::string("khung") + ext))) << ext;
  if (std::filesystem::exists(dir.file("khung.tt"))) r.tt = zultest::readAll(dir.file("khung.tt"));
  return r;
}

// The long-term table's line for member 1 at its first station.
std::string firstLongTermLine(const std::string &tt) {
  const std::string head = "\r\n1---\r\n";
  const size_t p = tt.find(head);
  if (p == std::string::npos) return "";
  const size_t start = p + head.size();
  return tt.substr(start, tt.find("\r\n", start) - start);
}

} // namespace

TEST(EditCombination, KindsDefaultsAndOneCasePerKind) {
  const auto r = runEdit(portalWithCases(3), "open kinds\n"
                                     "list kinds\n"
                                     "default\n"
                                     "row 2 2 1 1 1 1   # Tĩnh tải to case 2: case 1 has it\n"
                                     "row 3 1 1.5 1 1 1 # Không tên\n"
                                     "list kinds\n"
                                     "ok\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "  1       Không tên\n"
                   "  2       Không tên\n"
                   "  3       Không tên\n"
                   "  1        Tĩnh tải  1.00   1.00   1.00  0.95\n"
                   "  2      Hoạt tải 1  1.00   0.90   1.00  0.80\n"
                   "  3       Không tên\n");
  // Case 3 has no kind and so no line.
  EXPECT_EQ(toHopOf(r.zul), "TO HOP\nKTH=1\n"
                            "    1=TT       HSTH=1.00,1.00,1.00,0.95\n"
                            "    2=HT1      HSTH=1.00,0.90,1.00,0.80\n\n");
}

TEST(EditCombination, GroupsInCaseOrderAndTheirRelations) {
  const auto r = runEdit(portalWithCases(5), "open groups\n"
                                     "add HTDL 5 1 0.9\n"
                                     "add HTDL 2 1.2 1.1\n"
                                     "add HTDL 4 1.2 1.1\n"
                                     "list groups HTDL\n"
                                     "relation add 3,2\n"
                                     "relation add 2,2\n"
                                     "relation add 1,3\n"
                                     "relation add 5,2\n"
                                     "list relations\n"
                                     "relation add 2,3,4\n"
                                     "relation delete 1\n"
                                     "relation add 2,3\n"
                                     "list relations\n"
                                     "ok\n"
                                     // Ticking the special combination empties every group.
                                     "open groups\n"
                                     "list groups HTDL\n"
                                     "special on\n"
                                     "list groups HTDL\n"
                                     "add HTDB 1 1 1 1 0.9\n"
                                     "list groups HTDB\n"
                                     "cancel\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "  2 1.20 1.10\n"
                   "  4 1.20 1.10\n"
                   "  5 1.00 0.90\n"
                   "2,3\n"
                   "2,3,4\n"
                   "  2 1.20 1.10\n"
                   "  4 1.20 1.10\n"
                   "  5 1.00 0.90\n"
                   "  1 1.00 0.90\n");
  // The cancelled second dialog stored nothing.
  EXPECT_EQ(toHopOf(r.zul), "TO HOP\nKTH=2\n  HTDL\n"
                            "   2      HSTH=1.20,1.10,0.00,0.00\n"
                            "   4      HSTH=1.20,1.10,0.00,0.00\n"
                            "   5      HSTH=1.00,0.90,0.00,0.00\n\n"
                            "  QHNT\n   HTDL  HTXK  HTDT\n\n");
}

TEST(EditCombination, ExplicitTermsRowsAndARefusedLongTermNumber) {
  // Mode 3 ends with an empty line of its own, then the one before KET THUC.
  const std::string block = "TO HOP\nKTH=3\n   2=TT\n   1  1,1.00  2,1.00\n\n\n";
  const auto r = runEdit(portalWithCases(4, block), "open explicit\n"
                                            "list combinations\n"
                                            "term 2 1\n"
                                            "term 2 0.9\n"
                                            "list terms\n"
                                            "unterm 2\n"
                                            "term 1 1\n"
                                            "term 3 0.9\n"
                                            "add\n"
                                            "list combinations\n"
                                            "longterm 5\n"
                                            "ok\n"
                                            "cancel\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "   1   1(1.00)   2(1.00)\n"
                   "2,0.90 \n"
                   "   1   1(1.00)   2(1.00)\n"
                   "   2   1(1.00)   3(0.90)\n");
  EXPECT_EQ(r.err, "Thứ tự của phương án không hợp lệ.\n");
  // The whole project comes back as it was.
  EXPECT_EQ(r.zul, crlf(portalWithCases(4, block)));
}

TEST(EditCombination, ScriptFaultsInsideADialogNameTheirLine) {
  struct Case {
    const char *script, *message;
  } cases[] = {
      {"open kinds\nrow 4 1 1 1 1 1\n", "zultool edit: line 2: row 4 is not in the list\n"},
      {"open kinds\nrow 1 9 1 1 1 1\n", "zultool edit: line 2: kind 9 is not in the list\n"},
      {"open kinds\n\n# none\nterm 1 1\n",
       "zultool edit: line 4: 'term' is no verb of the kinds dialog\n"},
      {"open groups\nadd XX 1 1 1\n",
       "zultool edit: line 2: group TT, HTDL, HTXK, HTDT or HTDB, not 'XX'\n"},
      {"open groups\nlist terms\n",
       "zultool edit: line 2: 'list terms' needs the explicit dialog open\n"},
      {"open groups\nlist lines\n", "zultool edit: line 2: no list 'lines' in the groups dialog\n"},
      {"open explicit\nterm 1 1\n",
       "zultool edit: line 2: the script ends with the explicit dialog open (ok or cancel closes "
       "it)\n"},
      {"list kinds\n", "zultool edit: line 1: 'list kinds' needs the kinds dialog open\n"},
      {"open nothing\n", "zultool edit: line 1: open kinds, groups or explicit, not 'nothing'\n"},
  };
  for (const Case &c : cases) {
    const auto r = runEdit(portalWithCases(3), c.script);
    EXPECT_EQ(r.status, 2) << c.script;
    EXPECT_EQ(r.err, c.message) << c.script;
    EXPECT_FALSE(r.written) << c.script;
  }
}

// Each mode, made with the verbs on the sample project, read back by the
// combination program and run with the sample's member forces. The sample's
// cases: 1 dead load, 2 live load, 3 and 4 wind from either side.
TEST(EditCombination, EachModeReachesTheCombinationProgram) {
  struct Case {
    const char *mode, *script;
    std::vector<std::string> combinations;
    int longTerm;
    const char *longTermLine;
  };
  // Member 1, station 1 (N Q M): case 1 7.5 1.305 1.563, case 2 3.6 0.626 0.75.
  const Case cases[] = {
      {"kinds",
       "open kinds\ndefault\n"
       "row 4 6 1.2 1.08 \"\" \"\"\n" // wind from the right (the special pair is greyed)
       "row 3 5 1.2 1.08 \"\" \"\"\n"
       "ok\n",
       // Dead load; with live load 1; then each wind on these two: with
       // three terms every factor is its case's second one, with two the
       // wind takes its first.
       {"1: 1*1", "1,2: 1*1 2*1", "1,2,3: 1*1 2*0.9 3*1.08", "1,3: 1*1 3*1.2",
        "1,2,4: 1*1 2*0.9 4*1.08", "1,4: 1*1 4*1.2"},
       1, "  0.00       1.305       1.563       7.500         1"},
      {"groups",
       "open groups\nadd TT 1 1 1\nadd HTDL 2 1 0.9\nadd HTXK 4 1 0.9\nadd HTXK 3 1 0.9\n"
       "relation add 3,2\nok\n",
       // The relation keeps the live load away from the winds.
       {"1: 1*1", "1,2: 1*1 2*1", "1,3: 1*1 3*1", "1,4: 1*1 4*1"},
       1, "  0.00       1.305       1.563       7.500         1"},
      {"explicit",
       "open explicit\n"
       "term 1 1.1\nterm 2 1.2\nadd\n"
       "term 1 1.1\nterm 3 1.2\nadd\n"
       "term 1 1\nterm 2 0.9\nterm 4 0.9\nadd\n"
       "ok\n",
       {"1,2: 1*1.1 2*1.2", "1,3: 1*1.1 3*1.2", "1,2,4: 1*1 2*0.9 4*0.9"},
       1, // Q 1.4355 + 0.7512, M 1.7193 + 0.9, N 8.25 + 4.32
       "  0.00       2.187       2.619      12.570       1,2"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.mode);
    const auto r = runEdit(zultest::sample(".zul"), c.script, zultest::sample(".mct"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    int longTerm = 0;
    EXPECT_EQ(combinationsOf(r.zul, &longTerm), c.combinations);
    EXPECT_EQ(longTerm, c.longTerm);
    const CombineRun run = runCombination(r.zul);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(firstLongTermLine(run.tt), c.longTermLine);
  }
}
