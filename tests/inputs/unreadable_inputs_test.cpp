// Every program on a copy of the sample project in which one input is no file
// that can be read whole: a FIFO that nobody writes, a sparse file of 2 GB, a
// link to /dev/zero, a folder, a file the user may not read. Each must end at
// once with a message that names the input once, the exit status the program
// gives for an input it cannot read, and nothing written: the old outputs
// stay as they were and no file is added.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/test_util.h"

using zultest::readAll;
using zultest::Unreadable;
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

// A copy of the sample project in "du an" under `top`, with zulin.sys naming
// it, open to everyone (the programs may run as an ordinary user).
std::string sampleProject(const zultest::TempDir &top) {
  const std::string dir = top.file("du an");
  fs::create_directory(dir);
  for (const auto &e : fs::directory_iterator(kExamples))
    if (e.is_regular_file()) fs::copy_file(e.path(), dir + "/" + e.path().filename().string());
  writeAll(dir + "/zulin.sys", dir + "/khung.zul\r\n");
  fs::permissions(top.path(), fs::perms::all);
  fs::permissions(dir, fs::perms::all);
  return dir;
}

// How often `what` stands in `text`.
int count(const std::string &text, const std::string &what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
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

// Runs `command` in `dir` without a display, as an ordinary user when
// `ordinaryUser` (root reads any file). The watchdog only turns a program that
// would wait forever into a failure instead of a hung test.
Outcome run(const std::string &dir, const std::string &command, bool ordinaryUser = false) {
  const std::string err = dir + "/../stderr.txt";
  const std::string as =
      ordinaryUser && ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  const std::string cmd = "cd '" + dir + "' && env -u DISPLAY -u WAYLAND_DISPLAY " +
                          "QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME='" + dir +
                          "/../config' timeout -k 10 300 " + as + command +
                          " </dev/null >/dev/null 2>'" + err + "'";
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
      // What zuldxf reads, read without drawing.
      {"zultool dxf-read", tool + " dxf-read khung.zul", {"khung.slv", "khung.zul", "khung.tkt"}, {}},
      // zulpost's opening: the project data file cannot be opened at all.
      {"zultool post-open", tool + " post-open khung.zul", {"khung.zul"}, {}},
  };
  if (::geteuid() == 0) {
    ASSERT_TRUE(zultest::haveCommands("setpriv"));
  }
  for (const Program &p : programs)
    for (const char *input : p.inputs)
      for (Unreadable kind : zultest::kUnreadableKinds) {
        SCOPED_TRACE(std::string(p.name) + ", " + input + " as a " + zultest::unreadableName(kind));
        zultest::TempDir top;
        const std::string dir = sampleProject(top);
        for (const char *out : p.outputs) writeAll(dir + "/" + out, std::string("cu ") + out);
        for (const auto &e : fs::directory_iterator(dir)) fs::permissions(e.path(), fs::perms::all);
        zultest::makeUnreadable(dir + "/" + input, kind);
        const auto before = listing(dir);

        const Outcome o = run(dir, p.command, kind == Unreadable::NoReadRight);
        EXPECT_EQ(o.status, 1) << o.err;
        EXPECT_EQ(count(o.err, input), 1) << o.err;
        EXPECT_EQ(listing(dir), before);
      }
}

// zulpost reads a result file that cannot be read as it reads a broken one:
// it says so once, with the reader's reason naming the file, shows that
// file's values as zeros and goes on. A report that cannot be read is said
// the same way and not shown.
TEST(UnreadableInputs, ViewerTellsAResultFileAndGoesOn) {
  const std::string tool = std::string("'") + ZULTOOL_EXE + "'";
  const struct {
    const char *input;
    std::string command;
    const char *after; // what the message says after the reason
  } cases[] = {
      {"khung.nl1", tool + " post-open khung.zul", " Mọi số của tệp lấy bằng 0."},
      {"khung.cv2", tool + " post-open khung.zul", " Mọi số của tệp lấy bằng 0."},
      {"khung.bdb", tool + " post-open khung.zul", " Mọi số của tệp lấy bằng 0."},
      {"khung.vu1", tool + " post-render khung.zul 3 --case 1", " Mọi số của tệp lấy bằng 0."},
      {"khung.sdt", tool + " post-render khung.zul 7", " Mọi số của tệp lấy bằng 0."},
      {"khung.nlf", tool + " post-report khung.zul nlf", ""},
  };
  if (::geteuid() == 0) {
    ASSERT_TRUE(zultest::haveCommands("setpriv"));
  }
  for (const auto &c : cases)
    for (Unreadable kind : zultest::kUnreadableKinds) {
      SCOPED_TRACE(std::string(c.input) + " as a " + zultest::unreadableName(kind));
      zultest::TempDir top;
      const std::string dir = sampleProject(top);
      writeAll(dir + "/khung.bdb", "");
      for (const auto &e : fs::directory_iterator(dir)) fs::permissions(e.path(), fs::perms::all);
      zultest::makeUnreadable(dir + "/" + c.input, kind);
      const auto before = listing(dir);

      const Outcome o = run(dir, c.command, kind == Unreadable::NoReadRight);
      EXPECT_EQ(o.status, 0) << o.err;
      EXPECT_EQ(count(o.err, "Không đọc được tệp " + std::string(c.input) + ": " + zultest::unreadableReason(kind) +
                                 c.after + "\n"),
                1)
          << o.err;
      EXPECT_EQ(count(o.err, c.input), 1) << o.err;
      EXPECT_EQ(listing(dir), before);
    }
}
