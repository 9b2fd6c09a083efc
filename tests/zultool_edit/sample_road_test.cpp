// The sample project rebuilt from a new project with the dialog verbs only:
// units, the frame drawn element by element with the add-element dialog,
// sections, supports, output sections, load cases and loads, the combination
// kinds, the architectural data and the drawing parameters. The data file and
// the section-count file it writes are the sample's own, byte for byte; the
// combination program and the drawing converter then run on it beside the
// sample's result files and write what they write for the sample itself.
//
// The frame is drawn with the add-element dialog because the sample numbers
// its portal around the frame (1 (0,0), 2 (0,3.6), 3 (6,3.6), 4 (6,0); the
// right column 3 runs from node 4 up to node 3): the frame generator and the
// renumbering commands number the bottom row first, so they cannot give it.
#include <gtest/gtest.h>

#include <QProcess>

#include <filesystem>
#include <string>

#include "common/test_util.h"
#include "edit_run.h"
#include "sample_loads.h"

using zultest::runEdit;

namespace {

const std::string kScript = std::string("units T M\n"
                                        // The portal: left column, beam, right column from its foot.
                                        "add 0 0 0 3.6\n"
                                        "add 0 3.6 6 3.6\n"
                                        "add 6 0 6 3.6\n"
                                        "stage section CN 0.22 0.3\n"
                                        "apply 5 list 1,3\n"
                                        "stage section CN 0.22 0.5\n"
                                        "apply 5 list 2\n"
                                        "stage support 1 1 1\n"
                                        "apply 3 list 1,4\n"
                                        "stage sections 5\n"
                                        "apply 36 list 2\n"
                                        "stage sections 2\n"
                                        "apply 36 list 3\n") +
                            zultest::kSampleLoadsScript +
                            // Dead load, live load 1 and the two senses of wind;
                            // a wind kind has no special factors to type.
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
                            "drawing K1 1 50 20 2.5\n";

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

// A folder holding the sample's result files with the given project and
// section-count file, run through the combination program and the drawing
// converter.
struct SampleRun {
  zultest::TempDir dir;
  ProgramRun combine, drawing;
};

void runSample(SampleRun &run, const std::string &zul, const std::string &mct) {
  const std::string examples = zultest::sourceDir() + "/examples/";
  for (const auto &e : std::filesystem::directory_iterator(examples)) {
    const std::string name = e.path().filename().string();
    if (e.is_regular_file() && name.rfind("khung.", 0) == 0 && name != "khung.zul" && name != "khung.mct")
      zultest::writeAll(run.dir.file(name), zultest::readAll(e.path().string()));
  }
  zultest::writeAll(run.dir.file("khung.zul"), zul);
  zultest::writeAll(run.dir.file("khung.mct"), mct);
  zultest::writeAll(run.dir.file("zulin.sys"), run.dir.file("khung.zul") + "\r\n");
  run.combine = runIn(run.dir.path(), ZULTOHOP_EXE);
  run.drawing = runIn(run.dir.path(), ZULDXF_EXE);
}

} // namespace

TEST(SampleRoad, TheSampleRebuiltFromANewProjectRunsThroughTheBatchProgramsAsTheSampleDoes) {
  const std::string examples = zultest::sourceDir() + "/examples/";
  const auto r = runEdit("-", kScript);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.zul, zultest::readAll(examples + "khung.zul"));
  EXPECT_EQ(r.mct, zultest::readAll(examples + "khung.mct"));

  SampleRun rebuilt, sample;
  runSample(rebuilt, r.zul, r.mct);
  runSample(sample, zultest::readAll(examples + "khung.zul"), zultest::readAll(examples + "khung.mct"));
  for (const SampleRun *run : {&rebuilt, &sample}) {
    EXPECT_EQ(run->combine.status, 0);
    EXPECT_EQ(run->combine.err, "");
    EXPECT_EQ(run->drawing.status, 0);
    EXPECT_EQ(run->drawing.err, "");
  }
  for (const char *written : {"khung.th", "khung.th1", "khung.tt", "khung.bdb", "khung.dxf"}) {
    ASSERT_TRUE(std::filesystem::exists(rebuilt.dir.file(written))) << written;
    const std::string bytes = zultest::readAll(rebuilt.dir.file(written));
    EXPECT_FALSE(bytes.empty()) << written;
    EXPECT_EQ(bytes, zultest::readAll(sample.dir.file(written))) << written;
  }
}
