// The sample project rebuilt with the dialog verbs on its bare frame: sections,
// supports, output sections, load cases and loads, the combination kinds and
// the drawing data; then the combination program and the drawing converter
// run on it beside the sample's result files, as they run on the sample.
//
// Two lines of the sample are out of the verbs' reach and are compared as the
// dialogs write them: the frame generator numbers a portal bottom row first
// (the sample numbers it around), so the frame is taken from the sample; and
// the kinds dialog gives a wind case no special factors, where the sample's
// two wind rows carry 1.00, 1.00.
#include <gtest/gtest.h>

#include <QProcess>

#include <filesystem>
#include <string>

#include "common/test_util.h"
#include "edit_run.h"

using zultest::crlf;
using zultest::runEdit;

namespace {

std::string lf(const std::string &text) {
  std::string out;
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}

std::string replaced(std::string text, const std::string &from, const std::string &to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

struct ProgramRun {
  int status = -1;
  std::string err;
};

// Runs a batch program in `dir` without a display.
ProgramRun runIn(const std::string &dir, const char *program) {
  QProcess p;
  p.setProgram(QString::fromUtf8(program));
  p.setWorkingDirectory(QString::fromStdString(dir));
  auto env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  p.setProcessEnvironment(env);
  p.start();
  p.waitForFinished(120000);
  ProgramRun r;
  r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.err = p.readAllStandardError().toStdString();
  return r;
}

} // namespace

TEST(SampleRoad, TheSampleRebuiltWithTheVerbsRunsThroughTheBatchPrograms) {
  const std::string examples = zultest::sourceDir() + "/examples/";
  const std::string sample = lf(zultest::readAll(examples + "khung.zul"));
  const std::string frame = sample.substr(0, sample.find("TIET DIEN\n")) + "KET THUC\n";
  const auto r = runEdit(frame, "stage section CN 0.22 0.3\n"
                                "apply 5 list 1,3\n"
                                "stage section CN 0.22 0.5\n"
                                "apply 5 list 2\n"
                                "stage support 1 1 1\n"
                                "apply 3 list 1,4\n"
                                "stage sections 5\n"
                                "apply 36 list 2\n"
                                "stage sections 2\n"
                                "apply 36 list 3\n"
                                "case add 1 \"TINH TAI\"\n"
                                "case add 2 \"HOAT TAI\"\n"
                                "case add 3 \"GIO TRAI\"\n"
                                "case add 4 \"GIO PHAI\"\n"
                                "case current 1\n"
                                "stage member-load 1 DP 0 6 2.5 2.5\n"
                                "apply 7 list 2\n"
                                "case current 2\n"
                                "stage member-load 1 DP 0 6 1.2 1.2\n"
                                "apply 7 list 2\n"
                                "case current 3\n"
                                "stage node-load 0.8 0 0\n"
                                "apply 6 list 2\n"
                                "case current 4\n"
                                "stage node-load -0.8 0 0\n"
                                "apply 6 list 3\n"
                                "open kinds\n"
                                "row 1 2 1.1 1.1 1 1\n"
                                "row 2 3 1.2 1.08 1 1\n"
                                "row 3 5 1.2 1.08 \"\" \"\"\n"
                                "row 4 6 1.2 1.08 \"\" \"\"\n"
                                "ok\n"
                                "stage arch column A 0 Edit1=1.5\n"
                                "apply 23 list 1\n"
                                "stage arch column B 0\n"
                                "apply 23 list 3\n"
                                "stage arch beam MT 0.3 0.5 0.1 0.1\n"
                                "apply 23 list 2\n"
                                "drawing K1 1 50 20 2.5\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string expected =
      replaced(replaced(sample, "3=GX1      HSTH=1.20,1.08,1.00,1.00", "3=GX1      HSTH=1.20,1.08,0.00,0.00"),
               "4=GX2      HSTH=1.20,1.08,1.00,1.00", "4=GX2      HSTH=1.20,1.08,0.00,0.00");
  ASSERT_NE(expected, sample);
  EXPECT_EQ(r.zul, crlf(expected));
  EXPECT_EQ(r.mct, zultest::readAll(examples + "khung.mct"));

  // Beside the sample's member forces and design results.
  zultest::TempDir dir;
  for (const auto &e : std::filesystem::directory_iterator(examples)) {
    const std::string name = e.path().filename().string();
    if (e.is_regular_file() && name.rfind("khung.", 0) == 0 && name != "khung.zul" && name != "khung.mct")
      zultest::writeAll(dir.file(name), zultest::readAll(e.path().string()));
  }
  zultest::writeAll(dir.file("khung.zul"), r.zul);
  zultest::writeAll(dir.file("khung.mct"), r.mct);
  zultest::writeAll(dir.file("zulin.sys"), dir.file("khung.zul") + "\r\n");
  for (const char *program : {ZULTOHOP_EXE, ZULDXF_EXE}) {
    const ProgramRun run = runIn(dir.path(), program);
    EXPECT_EQ(run.status, 0) << program;
    EXPECT_EQ(run.err, "") << program;
  }
  for (const char *written : {"khung.th", "khung.tt", "khung.dxf"})
    EXPECT_TRUE(std::filesystem::exists(dir.file(written))) << written;
}
