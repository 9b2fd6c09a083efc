// Every program on a copy of the sample project in which one input is no file
// that can be read whole: a FIFO that nobody writes, a sparse file of 2 GB, a
// link to /dev/zero. Each must end at once with a message that names the
// input, the exit status the program gives for an input it cannot read, and
// nothing written: the old outputs stay as they were and no file is added.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/test_util.h"

using zultest::readAll;
using zultest::writeAll;

namespace {

namespace fs = std::filesystem;

const std::string kExamples = zultest::sourceDir() + "/examples/";

// What a program runs on and what it would write.
struct Program {
  const char *name;
  // The shell command, run in the project folder.
  std::string command;
  std::vector<const char *> inputs;
  std::vector<const char *> outputs; // present before the run, with old contents
};

// How an input is replaced.
enum class Kind { Fifo, Sparse2G, DevZero };
const char *kindName(Kind k) {
  return k == Kind::Fifo ? "FIFO" : k == Kind::Sparse2G ? "sparse 2 GB file" : "/dev/zero link";
}

void replaceInput(const std::string &path, Kind kind) {
  fs::remove(path);
  switch (kind) {
  case Kind::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path; break;
  case Kind::Sparse2G:
    writeAll(path, "");
    fs::resize_file(path, 2ull << 30);
    break;
  case Kind::DevZero: fs::create_symlink("/dev/zero", path); break;
  }
}

// Names and contents of the folder's entries (a special entry by its kind only).
std::map<std::string, std::string> listing(const std::string &dir) {
  std::map<std::string, std::string> out;
  for (const auto &e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    out[name] = e.is_symlink() || !e.is_regular_file() || e.file_size() > (1u << 20)
                    ? "(special)"
                    : readAll(e.path().string());
  }
  return out;
}

struct Outcome {
  int status = -1; // exit status; 124 when the watchdog had to end it
  std::string err;
};

// Runs `command` in `dir` without a display. The watchdog only turns a
// program that would wait forever into a failure instead of a hung test.
Outcome run(const std::string &dir, const std::string &command) {
  const std::string err = dir + "/../stderr.txt";
  const std::string cmd = "cd '" + dir + "' && env -u DISPLAY -u WAYLAND_DISPLAY " +
                          "QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME='" + dir +
                          "/../config' timeout -k 10 300 " + command + " </dev/null >/dev/null 2>'" +
                          err + "'";
  const int status = std::system(cmd.c_str());
  Outcome o;
  if (WIFEXITED(status)) o.status = WEXITSTATUS(status);
  o.err = readAll(err);
  return o;
}

} // namespace

TEST(UnreadableInputs, EveryProgramEndsWithAMessageAndWritesNothing) {
  const std::string tool = std::string("'") + ZULTOOL_EXE + "'";
  const std::vector<Program> programs = {
      {"zultohop", std::string("'") + ZULTOHOP_EXE + "'",
       {"zulin.sys", "khung.zul", "khung.mct", "khung.vux"},
       {"khung.th", "khung.th1", "khung.tt", "khung.bdb"}},
      {"zuldxf", std::string("'") + ZULDXF_EXE + "'",
       {"zulin.sys", "khung.zul", "khung.slv", "khung.tkt"},
       {"khung.dxf"}},
      // ZULPre's load and save, and its open command in the main window.
      {"zultool roundtrip", tool + " roundtrip khung.zul ra.zul", {"khung.zul", "khung.mct"},
       {"ra.zul", "ra.mct"}},
      {"zultool edit", tool + " edit khung.zul ra.zul", {"khung.zul", "khung.mct"},
       {"ra.zul", "ra.mct"}},
      // zulpost's opening: the project data file cannot be opened at all.
      {"zultool post-open", tool + " post-open khung.zul", {"khung.zul"}, {}},
  };
  for (const Program &p : programs)
    for (const char *input : p.inputs)
      for (Kind kind : {Kind::Fifo, Kind::Sparse2G, Kind::DevZero}) {
        SCOPED_TRACE(std::string(p.name) + ", " + input + " as a " + kindName(kind));
        zultest::TempDir top;
        const std::string dir = top.file("du an");
        fs::create_directory(dir);
        for (const auto &e : fs::directory_iterator(kExamples))
          if (e.is_regular_file()) fs::copy_file(e.path(), dir + "/" + e.path().filename().string());
        writeAll(dir + "/zulin.sys", dir + "/khung.zul\r\n");
        for (const char *out : p.outputs) writeAll(dir + "/" + out, std::string("cu ") + out);
        replaceInput(dir + "/" + input, kind);
        const auto before = listing(dir);

        const Outcome o = run(dir, p.command);
        EXPECT_EQ(o.status, 1) << o.err;
        EXPECT_NE(o.err.find(input), std::string::npos) << o.err;
        EXPECT_EQ(listing(dir), before);
      }
}

// zulpost reads a result file that cannot be read as it reads a broken one:
// it says so, naming the file, shows the case as zeros and goes on.
TEST(UnreadableInputs, ViewerTellsAResultFileAndGoesOn) {
  for (const char *input : {"khung.nl1", "khung.cv2", "khung.bdb"})
    for (Kind kind : {Kind::Fifo, Kind::Sparse2G, Kind::DevZero}) {
      SCOPED_TRACE(std::string(input) + " as a " + kindName(kind));
      zultest::TempDir top;
      const std::string dir = top.file("du an");
      fs::create_directory(dir);
      for (const char *f : {"khung.zul", "khung.nl1", "khung.nl2", "khung.nl3", "khung.nl4",
                            "khung.cv1", "khung.cv2", "khung.cv3", "khung.cv4"})
        fs::copy_file(kExamples + f, dir + "/" + f);
      writeAll(dir + "/khung.bdb", "");
      replaceInput(dir + "/" + input, kind);
      const auto before = listing(dir);

      const Outcome o = run(dir, std::string("'") + ZULTOOL_EXE + "' post-open khung.zul");
      EXPECT_EQ(o.status, 0) << o.err;
      EXPECT_NE(o.err.find(std::string("Không đọc được tệp ") + input), std::string::npos)
          << o.err;
      EXPECT_EQ(listing(dir), before);
    }
}
