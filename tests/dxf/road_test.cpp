// The converter's road: the real executable on prepared folders, and the
// road in-process for its progress and its stop button.
#include <sys/wait.h>

#include <QPushButton>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "common/test_util.h"
#include "dxf/export_road.h"
#include "dxf/status_window.h"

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
