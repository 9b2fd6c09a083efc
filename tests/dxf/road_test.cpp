// The converter's road: the real executable on prepared folders, and the
// road in-process for its progress and its stop button.
#include <sys/wait.h>

#include <QPushButton>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "common/test_util.h"
#include "dxf/export_road.h"
#include "dxf/status_window.h"
#include "dxf_tags.h"
#include "platform/files.h"
#include "platform/messages.h"

namespace fs = std::filesystem;
using zultest::readAll;
using zultest::writeAll;

namespace {

std::string fixture(const std::string &name) {
  return readAll(zultest::sourceDir() + "/tests/dxf/fixtures/motnhip/motnhip" + name);
}

// A complete project "k" in `dir`, named by zulin.sys.
void writeProject(const std::string &dir) {
  writeAll(dir + "/zulin.sys", dir + "/k.zul\r\n");
  writeAll(dir + "/k.zul", fixture(".zul"));
  writeAll(dir + "/k.slv", fixture(".slv"));
  writeAll(dir + "/k.tkt", fixture(".tkt"));
}

std::map<std::string, std::string> snapshot(const std::string &dir) {
  std::map<std::string, std::string> files;
  for (const auto &e : fs::directory_iterator(dir)) files[e.path().filename().string()] = readAll(e.path().string());
  return files;
}

// The file at `path` replaced by a folder of that name.
void replaceByFolder(const std::string &path) {
  fs::remove(path);
  fs::create_directory(path);
}
const std::string kFolder = "đây là một thư mục, không phải tệp.";

struct RunResult {
  int status = -1;
  std::string err;
};

RunResult runZuldxf(const std::string &dir) {
  zultest::TempDir out;
  std::string command = "cd '" + dir + "' && QT_QPA_PLATFORM=offscreen '" + std::string(ZULDXF_EXE) + "' 2> '" +
                        out.file("err") + "'";
  int raw = std::system(command.c_str());
  RunResult r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.err = readAll(out.file("err"));
  return r;
}

} // namespace

TEST(Road, FailuresLeaveTheFolderUnchanged) {
  struct Case {
    const char *name;
    std::function<void(const std::string &)> spoil;
    std::function<std::string(const std::string &)> message;
  } cases[] = {
      {"no zulin.sys", [](const std::string &d) { fs::remove(d + "/zulin.sys"); },
       [](const std::string &) { return std::string("Không thấy file hệ thống ZULIN.SYS"); }},
      {"no project file", [](const std::string &d) { fs::remove(d + "/k.zul"); },
       [](const std::string &d) { return "Không thấy file số liệu " + d + "/k.zul"; }},
      {"empty zulin.sys", [](const std::string &d) { writeAll(d + "/zulin.sys", ""); },
       [](const std::string &) { return std::string("Không thấy file số liệu "); }},
      {"no .slv", [](const std::string &d) { fs::remove(d + "/k.slv"); },
       [](const std::string &d) { return "Không thấy file số liệu " + d + "/k.slv"; }},
      {"no LOP VE", [](const std::string &d) { writeAll(d + "/k.zul", "HE THONG\r\nKET THUC\r\n"); },
       [](const std::string &) { return std::string("Không thấy phần số liệu lớp vẽ ."); }},
      {"LOP VE last", [](const std::string &d) { writeAll(d + "/k.zul", "HE THONG\r\nLOP VE\r\n"); },
       [](const std::string &) { return std::string("Không thấy phần số liệu lớp vẽ ."); }},
      {"no .tkt", [](const std::string &d) { fs::remove(d + "/k.tkt"); },
       [](const std::string &d) { return "Không thấy file số liệu " + d + "/k.tkt"; }},
      // An input that is there but cannot be read: the reason, the file named once.
      {"zulin.sys a folder", [](const std::string &d) { replaceByFolder(d + "/zulin.sys"); },
       [](const std::string &) { return "Không đọc được tệp zulin.sys: " + kFolder; }},
      {".zul a folder", [](const std::string &d) { replaceByFolder(d + "/k.zul"); },
       [](const std::string &d) { return "Không đọc được tệp " + d + "/k.zul: " + kFolder; }},
      {".slv a folder", [](const std::string &d) { replaceByFolder(d + "/k.slv"); },
       [](const std::string &d) { return "Không đọc được tệp " + d + "/k.slv: " + kFolder; }},
      {".tkt a folder", [](const std::string &d) { replaceByFolder(d + "/k.tkt"); },
       [](const std::string &d) { return "Không đọc được tệp " + d + "/k.tkt: " + kFolder; }},
      {"bad .tkt line", [](const std::string &d) { writeAll(d + "/k.tkt", "THONG KE\r\n1\r\n1 1 abc 18 2\r\n"); },
       [](const std::string &d) { return "Sai số liệu ở file " + d + "/k.tkt, dòng 3: 'abc' không phải là số nguyên"; }},
      {"frame scale 0",
       [](const std::string &d) {
         std::string z = fixture(".zul");
         z.replace(z.find("TLK=100"), 7, "TLK=0");
         writeAll(d + "/k.zul", z);
       },
       [](const std::string &d) { return "Tỷ lệ vẽ khung TLK phải lớn hơn 0 (0) ở file " + d + "/k.zul, dòng 4"; }},
      {"section scale 0",
       [](const std::string &d) {
         std::string z = fixture(".zul");
         z.replace(z.find("TLMC=25"), 7, "TLMC=0");
         writeAll(d + "/k.zul", z);
       },
       [](const std::string &d) { return "Tỷ lệ vẽ mặt cắt TLMC phải lớn hơn 0 (0) ở file " + d + "/k.zul, dòng 4"; }},
      {"bad .slv line",
       [](const std::string &d) {
         std::string s = fixture(".slv");
         s.replace(s.find("KHUNG 3.6"), 9, "KHUNG 3.6m");
         writeAll(d + "/k.slv", s);
       },
       [](const std::string &d) { return "Sai số liệu ở file " + d + "/k.slv, dòng 4: '3.6m' không phải là số"; }},
      // A beam end near the largest double: its drawn coordinates would be
      // infinite.
      {"beam end 1e308",
       [](const std::string &d) {
         std::string s = fixture(".slv");
         s.replace(s.find("0 3.6 6 3.6"), 11, "0 3.6 1e308 3.6");
         writeAll(d + "/k.slv", s);
       },
       [](const std::string &d) {
         return "Sai số liệu ở file " + d + "/k.slv, dòng 5: số quá lớn để vẽ: ở tỷ lệ 1:25 vượt quá 1000000000 đơn vị bản vẽ";
       }},
      {"text height 1e308",
       [](const std::string &d) {
         std::string z = fixture(".zul");
         z.replace(z.find("KTC=2.5"), 7, "KTC=1e308");
         writeAll(d + "/k.zul", z);
       },
       [](const std::string &d) {
         return "Chiều cao chữ KTC quá lớn để vẽ: vượt quá 1000000000 đơn vị bản vẽ ở file " + d + "/k.zul, dòng 4";
       }},
      {"bad number after a section flag 0",
       [](const std::string &d) {
         std::string s = fixture(".slv");
         s.replace(s.find("1 0.5 0.22"), 10, "0 0.5.1 0.22");
         writeAll(d + "/k.slv", s);
       },
       [](const std::string &d) {
         // One line number, the file's.
         return "Sai kiểu dữ liệu: '0.5.1' không phải là số (tệp " + d + "/k.slv, dòng 6)";
       }},
  };
  for (const Case &c : cases) {
    zultest::TempDir dir;
    writeProject(dir.path());
    writeAll(dir.file("k.dxf"), "old drawing");
    c.spoil(dir.path());
    auto before = snapshot(dir.path());
    RunResult r = runZuldxf(dir.path());
    EXPECT_NE(r.status, 0) << c.name;
    EXPECT_EQ(r.err, c.message(dir.path()) + "\n") << c.name;
    EXPECT_EQ(snapshot(dir.path()), before) << c.name;
  }
}

// A drawing that cannot be written: the writer's message, which names the
// drawing once and says why; the folder as it was.
TEST(Road, ADrawingThatCannotBeWrittenIsSaidOnce) {
  struct Case {
    const char *name;
    std::function<void(const std::string &)> spoil;
  } cases[] = {
      {"a folder in its place", [](const std::string &d) { replaceByFolder(d + "/k.dxf"); }},
      {"the old drawing marked read-only",
       [](const std::string &d) { fs::permissions(d + "/k.dxf", fs::perms::owner_read | fs::perms::group_read); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    zultest::TempDir dir;
    writeProject(dir.path());
    writeAll(dir.file("k.dxf"), "old drawing");
    c.spoil(dir.path());
    const auto before = snapshot(dir.path());
    const RunResult r = runZuldxf(dir.path());
    EXPECT_NE(r.status, 0);
    const std::string head = "Không ghi được tệp " + dir.file("k.dxf") + " (";
    EXPECT_EQ(r.err.substr(0, head.size()), head) << r.err;
    EXPECT_TRUE(r.err.ends_with(")\n")) << r.err;
    EXPECT_EQ(r.err.find("k.dxf", head.size()), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(snapshot(dir.path()), before);
  }
}

TEST(Road, WritesTheDrawingBesideTheProject) {
  zultest::TempDir dir;
  // A folder with a '.' in its name, a project name with two, the pointer
  // file in capitals.
  std::string sub = dir.file("du.an");
  fs::create_directory(sub);
  writeAll(sub + "/k.v2.zul", fixture(".zul"));
  writeAll(sub + "/k.slv", fixture(".slv"));
  writeAll(sub + "/k.tkt", fixture(".tkt"));
  writeAll(dir.file("ZULIN.SYS"), sub + "/k.v2.zul\r\n");
  RunResult r = runZuldxf(dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  std::string dxf = readAll(sub + "/k.dxf");
  ASSERT_GT(dxf.size(), 100u);
  EXPECT_TRUE(dxf.ends_with("\r\n  0\r\nEOF\r\n"));
  EXPECT_EQ(snapshot(dir.path()).size(), 2u); // nothing else written
  EXPECT_EQ(snapshot(sub).size(), 4u);
}

namespace {

class RecordingProgress : public zuldxf::Progress {
public:
  void step(const std::string &text, int percent) override { steps.emplace_back(text, percent); }
  bool stopRequested() const override { return stopAfter >= 0 && static_cast<int>(steps.size()) > stopAfter; }
  std::vector<std::pair<std::string, int>> steps;
  int stopAfter = -1;
};

} // namespace

TEST(Road, StopLeavesNoDrawing) {
  zultest::TempDir dir;
  writeProject(dir.path());
  auto before = snapshot(dir.path());
  RecordingProgress progress;
  progress.stopAfter = 6; // inside the elevation
  EXPECT_EQ(zuldxf::RunExport(dir.path(), progress), zuldxf::kExitStopped);
  EXPECT_EQ(snapshot(dir.path()), before);

  // The progress window's button.
  zuldxf::StatusWindow window;
  window.stopButton()->click();
  EXPECT_EQ(zuldxf::RunExport(dir.path(), window), zuldxf::kExitStopped);
  EXPECT_EQ(snapshot(dir.path()), before);
}

TEST(Road, ProgressOfACompleteRun) {
  zultest::TempDir dir;
  writeProject(dir.path());
  RecordingProgress progress;
  EXPECT_EQ(zuldxf::RunExport(dir.path(), progress), zuldxf::kExitOk);
  const std::string beam = "Chuyển phần vẽ dầm ra file DXF ", merge = "Chuyển phần bảng thống kê thép ra file DXF ";
  std::vector<std::pair<std::string, int>> expected = {
      {"", 0},
      {"Đọc số liệu ", 5},
      {"Đọc số liệu dầm ", 15},
      {"Đọc số liệu cột ", 20},
      {"Đọc số liệu cột ", 25},
      {"Chuyển phần sơ đồ khung ra file DXF ", 25},
      {beam, 45},
      {"Chuyển phần mặt cắt khung ra file DXF ", 50},
      {beam, 60}, // one beam section
      {beam, 70}, // one column section
      {merge, 75},
      {merge, 80},
      {merge, 85},
      {merge, 90},
      {"Kết thúc ", 100},
  };
  EXPECT_EQ(progress.steps, expected);
  EXPECT_TRUE(fs::exists(dir.file("k.dxf")));
}

namespace {

// The message of an in-process run on the project in `dir` (empty when it
// succeeded) and its result.
std::pair<int, std::string> runInProcess(const std::string &dir) {
  zul::ScriptedBoxes boxes;
  zuldxf::SilentProgress progress;
  const int result = zuldxf::RunExport(dir, progress);
  std::string text;
  for (const std::string &t : boxes.texts()) text += t;
  return {result, text};
}

} // namespace

// Every real field of the design results, in turn near the largest double
// (1e308, whose drawn coordinates would be infinite; -1e308; 1e300, 300
// digits): the run is refused at that line and the folder keeps its old
// drawing. The fixture is drawn at 1:100 and its sections at 1:25: a value
// may be drawn at 1000 / 25 = 40 units a metre, so 2.5e7 m is the largest
// the drawing holds (10^9 units).
TEST(Road, ValuesTheDrawingCannotHoldAreRefusedAtTheirLine) {
  const std::string big = "1" + std::string(308, '0'); // 1e308 as the line parser reads it
  struct Case {
    size_t line; // of motnhip.slv, from 1
    std::string text;
  } cases[] = {
      {3, "SAN 1e308 0 0 0"}, {3, "SAN 0 1e308 0 0"}, {3, "SAN 0 0 1e308 0"}, {3, "SAN 0 0 0 1e308"},
      {4, "KHUNG 1e308"},
      {5, "1e308 3.6 6 3.6"}, {5, "0 1e308 6 3.6"}, {5, "0 3.6 1e308 3.6"}, {5, "0 3.6 6 1e308"},
      {5, "0 3.6 -1e308 3.6"}, {5, "0 3.6 1e300 3.6"}, {5, "0 3.6 26000000 3.6"},
      {6, "1 1e308 0.22"}, {6, "1 0.5 1e308"},
      // After a section flag 0 the numbers reach only the cross-sections.
      {6, "0 " + big + " 0.22"}, {6, "0 0.5 " + big},
      {8, "1 18 1e308 6 2 1"}, {8, "1 18 0 1e308 2 1"}, {9, "2 16 -1e308 6 2 4"},
      {12, "3 6 1e308 1.2 100"}, {12, "3 6 0.3 1e308 100"},
      {14, "1e308 0.15 0.3"}, {14, "0 1e308 0.3"}, {14, "0 0.15 1e308"},
      {18, "TRUC 1e308 C1 1"},
      {19, "1 1e308 0.3 3.1 3.6 0"}, {19, "1 0.3 1e308 3.1 3.6 0"}, {19, "1 0.3 0.3 1e308 3.6 0"},
      {19, "1 0.3 0.3 3.1 1e308 0"}, {19, "1 0.3 0.3 3.1 3.6 1e308"},
      // A storey without a section: three reals.
      {19, "3 1e308 3.6 0"}, {19, "3 3.1 1e308 0"}, {19, "3 3.1 3.6 1e308"},
      {21, "4 18 1e308 4.2 4 1"}, {21, "4 18 0 1e308 4 1"},
      {23, "5 6 1e308 3.1 150"}, {23, "5 6 0 1e308 150"},
      // The second column.
      {26, "TRUC 1e308 C2 1"}, {29, "4 18 0 1e308 4 1"},
  };
  for (const Case &c : cases) {
    zultest::TempDir dir;
    writeProject(dir.path());
    writeAll(dir.file("k.dxf"), "old drawing");
    std::vector<std::string> lines = zul::splitLines(fixture(".slv"));
    ASSERT_LT(c.line - 1, lines.size());
    lines[c.line - 1] = c.text;
    std::string slv;
    for (const std::string &l : lines) slv += l + "\r\n";
    writeAll(dir.file("k.slv"), slv);
    const auto before = snapshot(dir.path());
    const auto [result, message] = runInProcess(dir.path());
    const std::string what = std::to_string(c.line) + ": " + c.text.substr(0, 40);
    EXPECT_EQ(result, zuldxf::kExitFailed) << what;
    EXPECT_EQ(message, "Sai số liệu ở file " + dir.path() + "/k.slv, dòng " + std::to_string(c.line) +
                           ": số quá lớn để vẽ: ở tỷ lệ 1:25 vượt quá 1000000000 đơn vị bản vẽ")
        << what;
    EXPECT_EQ(snapshot(dir.path()), before) << what;
  }

  // The largest value the drawing holds is drawn.
  zultest::TempDir dir;
  writeProject(dir.path());
  std::string s = fixture(".slv");
  s.replace(s.find("0 3.6 6 3.6"), 11, "0 3.6 25000000 3.6");
  writeAll(dir.file("k.slv"), s);
  const auto [result, message] = runInProcess(dir.path());
  EXPECT_EQ(result, zuldxf::kExitOk);
  EXPECT_EQ(message, "");
  // Its beam end, at 1:100.
  EXPECT_NE(readAll(dir.file("k.dxf")).find("\r\n250000000.000\r\n"), std::string::npos);
}

namespace {

std::string gRoadProject;

// The fixture project drawn at 1:50 in place of 1:100.
std::string projectAtHalfScale() {
  std::string zul = fixture(".zul");
  const size_t at = zul.find("TLK=100 ");
  EXPECT_NE(at, std::string::npos);
  if (at != std::string::npos) zul.replace(at, 8, "TLK=50 ");
  return zul;
}

} // namespace

// ZULPre saves the project while the converter reads its files: held after
// the project was read while a whole save runs (the drawing scale changed),
// the converter reads again and draws the new project, as a run on the new
// project alone draws it.
TEST(Road, AWholeSaveWhileTheFilesAreReadIsReadAgain) {
  zultest::TempDir alone;
  writeProject(alone.path());
  writeAll(alone.file("k.zul"), projectAtHalfScale());
  ASSERT_EQ(runInProcess(alone.path()).first, zuldxf::kExitOk);

  zultest::TempDir dir;
  writeProject(dir.path());
  gRoadProject = dir.file("k.zul");
  static int saves;
  saves = 0;
  // The save stands for a program that takes no lock (as an earlier version
  // of the suite): a save that takes the set's lock waits for the reading
  // to end, so that only such a one comes between the files.
  const auto keptLock = zul::detail::lockFile;
  zul::detail::lockFile = [](int, int) { return 0; };
  zul::setSetReadingStepHook([](const std::string &path) {
    if (!path.ends_with("k.slv") || saves++ != 0) return;
    zul::FileSetWriter set;
    EXPECT_TRUE(set.open({gRoadProject, zul::baseName(gRoadProject) + ".mct"}) &&
                set.append(0, projectAtHalfScale()) && set.append(1, "1 3\r\n") && set.commit());
  });
  const auto [result, said] = runInProcess(dir.path());
  zul::setSetReadingStepHook(nullptr);
  zul::detail::lockFile = keptLock;
  EXPECT_EQ(result, zuldxf::kExitOk);
  EXPECT_EQ(said, "");
  EXPECT_EQ(saves, 2);
  EXPECT_TRUE(readAll(dir.file("k.dxf")) == readAll(alone.file("k.dxf")));
}

// Storey lines of every kind, in a frame (the portal frame, its left column
// C1 on line 19, C2 on line 27) and in a continuous beam (the beam on three
// supports, support A on line 27): a storey line of a kind other than 1 or 2
// gives the storey no width, as a width of 0 does, and so does a width the
// section's dimension would write as 0 mm (under half a millimetre); a
// rectangle's other side written so, or negative, leaves the storey without
// a section too. Nothing of no size is drawn for such a storey: no circle of
// radius 0 or less and no line of no length anywhere in the drawing; it has
// no cross-section and no cut mark.
// The frame's one beam section is section 1 (its title, as every beam
// section's, ends in a blank), so its column sections are numbered from 2 (both columns as written share section 2); at the
// sections' 1:25 a round column 0.4 across has the radius 400 / 50 = 8 and
// its stirrup ring 8 - 20 / 25 = 7.2; one 0.6 mm across the radius 0.6 / 50
// = 0.012 and no ring, its dimension reading 1, and its dimension line,
// 0.024 long and written to tenths, left out.
TEST(Road, AStoreyWithoutWidthDrawsNothingOfNoSize) {
  // The drawing of a fixture project with lines of its .slv replaced (from
  // 1; a text may hold several lines), and the number of its circles of no
  // size and lines of no length.
  auto draw = [](const std::string &project, const std::vector<std::pair<size_t, std::string>> &edits,
                 int &noSize) {
    const std::string from = zultest::sourceDir() + "/tests/" + project;
    zultest::TempDir dir;
    writeAll(dir.file("zulin.sys"), dir.file("k.zul") + "\r\n");
    writeAll(dir.file("k.zul"), readAll(from + ".zul"));
    writeAll(dir.file("k.tkt"), readAll(from + ".tkt"));
    std::vector<std::string> lines = zul::splitLines(readAll(from + ".slv"));
    for (const auto &[at, text] : edits) lines.at(at - 1) = text;
    std::string slv;
    for (const std::string &l : lines) slv += l + "\r\n";
    writeAll(dir.file("k.slv"), slv);
    const auto [result, message] = runInProcess(dir.path());
    EXPECT_EQ(result, zuldxf::kExitOk) << message;
    std::vector<dxftest::Entity> entities = dxftest::parse(readAll(dir.file("k.dxf")));
    noSize = 0;
    for (const dxftest::Entity &e : entities) {
      if (e.type == "CIRCLE" && !(e.number(40) > 0)) ++noSize;
      if (e.type == "LINE" && e.number(10) == e.number(11) && e.number(20) == e.number(21)) ++noSize;
    }
    return entities;
  };

  const std::string B = "%%u1-1 %%u"; // the beam section's title
  struct Case {
    const char *name;
    std::vector<std::pair<size_t, std::string>> edits;
    std::vector<std::string> titles; // of the sections
    int cutMarks;                    // column cut mark numbers written (two a cut)
    std::vector<double> radii;       // of the column sections' circles
  } cases[] = {
      {"as written", {}, {B, "%%u2-2%%u"}, 4, {}},
      {"kind 3", {{19, "3 3.1 3.6 0"}}, {B, "%%u2-2%%u"}, 2, {}},
      {"kind 0", {{19, "0 3.1 3.6 0"}}, {B, "%%u2-2%%u"}, 2, {}},
      {"width and depth 0", {{19, "1 0 0 3.1 3.6 0"}}, {B, "%%u2-2%%u"}, 2, {}},
      {"width 0", {{19, "2 0 0.3 3.1 3.6 0"}}, {B, "%%u2-2%%u"}, 2, {}},
      {"round", {{19, "2 0.4 0 3.1 3.6 0"}}, {B, "%%u2-2%%u", "%%u3-3%%u"}, 4, {8, 7.2}},
      {"width 0.4 mm", {{19, "1 0.0004 0.3 3.1 3.6 0"}}, {B, "%%u2-2%%u"}, 2, {}},
      {"round, 0.1 mm across", {{19, "1 0.0001 0 3.1 3.6 0"}}, {B, "%%u2-2%%u"}, 2, {}},
      {"round, 0.6 mm across", {{19, "1 0.0006 0 3.1 3.6 0"}}, {B, "%%u2-2%%u", "%%u3-3%%u"}, 4, {0.012}},
      {"other side 0.4 mm", {{19, "1 0.3 0.0004 3.1 3.6 0"}}, {B, "%%u2-2%%u"}, 2, {}},
      {"other side negative", {{19, "1 0.3 -0.3 3.1 3.6 0"}}, {B, "%%u2-2%%u"}, 2, {}},
      {"both kind 3", {{19, "3 3.1 3.6 0"}, {27, "4 3.1 3.6 0"}}, {B}, 0, {}},
      // The lower of two storeys, whose foot break would be of no size; the
      // upper one shares C2's section.
      {"lower storey",
       {{18, "TRUC 0 C1 2"},
        {19, "3 3.1 3.6 0\r\n1 0.3 0.3 6.7 7.2 0"},
        {20, "THEP 2"},
        {21, "4 18 0 3.6 4 1\r\n4 18 3.6 7.2 4 1"}},
       {B, "%%u2-2%%u"}, 4, {}},
      // Two storeys whose widths differ by 0.01 mm: at 1:100 a step of
      // 0.00005 each side, which the drawing writes as no step; the upper
      // storey a section of its own.
      {"storeys 0.3 and 0.30001 wide",
       {{18, "TRUC 0 C1 2"},
        {19, "1 0.3 0.3 3.1 3.6 0\r\n1 0.30001 0.3 6.7 7.2 0"},
        {20, "THEP 2"},
        {21, "4 18 0 3.6 4 1\r\n4 18 3.6 7.2 4 1"}},
       {B, "%%u2-2%%u", "%%u3-3%%u"}, 6, {}},
  };
  for (const Case &c : cases) {
    int noSize = -1;
    std::vector<std::string> titles;
    std::vector<double> radii;
    int cutMarks = 0;
    for (const dxftest::Entity &e : draw("dxf/fixtures/motnhip/motnhip", c.edits, noSize)) {
      if (e.type == "CIRCLE" && (e.value(8) == "0" || e.value(8) == "thep")) radii.push_back(e.number(40));
      if (e.type != "TEXT" || e.value(8) != "Gchan") continue;
      const std::string text = e.value(1);
      if (text.starts_with("%%u")) titles.push_back(text);
      if (text == "2" || text == "3") ++cutMarks;
    }
    EXPECT_EQ(noSize, 0) << c.name;
    EXPECT_EQ(titles, c.titles) << c.name;
    EXPECT_EQ(cutMarks, c.cutMarks) << c.name;
    EXPECT_EQ(radii, c.radii) << c.name;
  }

  // A support without width: its breaks and its stub above the beam.
  int noSize = -1;
  draw("dxfsheet/fixtures/lientuc/lientuc", {{27, "3 3.1 3.6 0"}}, noSize);
  EXPECT_EQ(noSize, 0) << "support";
}
