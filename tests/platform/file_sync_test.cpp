// How a file set reaches the disk: this program takes the place of the
// system's fsync (the calls go on to the system unchanged, or fail when a
// test says so) to see which file each call flushes, on which thread, and
// what the targets hold at that moment.
#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/test_util.h"
#include "platform/files.h"

namespace {

struct SyncCall {
  std::thread::id thread;
  std::string file; // the name of the file flushed
  std::vector<std::string> targets; // what the watched targets held then
};

std::mutex gMutex;
std::vector<SyncCall> gCalls;
std::vector<std::string> gWatched; // targets whose bytes each call notes
int gFailCall = -1;                // the call (counted from 0) that fails with EIO

void watch(const std::vector<std::string> &targets, int failCall) {
  std::lock_guard lock(gMutex);
  gCalls.clear();
  gWatched = targets;
  gFailCall = failCall;
}

std::vector<SyncCall> calls() {
  std::lock_guard lock(gMutex);
  gWatched.clear();
  gFailCall = -1;
  return gCalls;
}

std::string fileNameOf(int fd) {
  std::error_code ec;
  const auto target = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
  return ec ? std::string("?") : target.filename().string();
}

} // namespace

extern "C" int fsync(int fd) {
  {
    std::lock_guard lock(gMutex);
    if (!gWatched.empty()) {
      SyncCall call{std::this_thread::get_id(), fileNameOf(fd), {}};
      for (const std::string &t : gWatched)
        call.targets.push_back(std::filesystem::exists(t) ? zultest::readAll(t) : "(none)");
      const bool fails = static_cast<int>(gCalls.size()) == gFailCall;
      gCalls.push_back(std::move(call));
      if (fails) {
        errno = EIO;
        return -1;
      }
    }
  }
  return static_cast<int>(syscall(SYS_fsync, fd));
}

namespace {

const auto entries = zultest::folderEntries;

} // namespace

// Each file of the set is flushed once, in the order given, by the thread
// that commits, and all of them before the first target is replaced; then
// the set's record and its folder, still before the first rename, and the
// folder again once every target is replaced (before the record goes).
TEST(FileSync, EveryFileFlushedInTurnBeforeAnyIsReplaced) {
  zultest::TempDir dir;
  const std::vector<std::string> targets = {dir.file("k.th"), dir.file("k.th1"), dir.file("k.tt"),
                                            dir.file("k.bdb")};
  for (const std::string &t : targets) zultest::writeAll(t, "old");
  zul::FileSetWriter set;
  std::string err;
  ASSERT_TRUE(set.open(targets, &err)) << err;
  for (size_t i = 0; i < targets.size(); ++i) ASSERT_TRUE(set.append(i, "new " + std::to_string(i), &err));
  watch(targets, -1);
  const bool committed = set.commit(&err);
  const std::vector<SyncCall> seen = calls();
  ASSERT_TRUE(committed) << err;
  ASSERT_EQ(seen.size(), targets.size() + 3);
  for (size_t i = 0; i < targets.size(); ++i) {
    // The temporary file beside target i: ".k.th~zul.XXXXXX".
    const std::string name = "." + std::filesystem::path(targets[i]).filename().string() + "~zul.";
    EXPECT_EQ(seen[i].file.substr(0, name.size()), name) << "call " << i;
    EXPECT_EQ(seen[i].file.size(), name.size() + 6) << "call " << i;
    EXPECT_EQ(seen[i].thread, std::this_thread::get_id()) << "call " << i;
    EXPECT_EQ(seen[i].targets, std::vector<std::string>(targets.size(), "old")) << "call " << i;
  }
  const std::string record = ".k.th~zul-set.", folder = std::filesystem::path(dir.path()).filename();
  EXPECT_EQ(seen[4].file.substr(0, record.size()), record);
  EXPECT_EQ(seen[4].file.size(), record.size() + 6);
  EXPECT_EQ(seen[5].file, folder);
  EXPECT_EQ(seen[6].file, folder);
  for (size_t i = 4; i < 6; ++i)
    EXPECT_EQ(seen[i].targets, std::vector<std::string>(targets.size(), "old")) << "call " << i;
  EXPECT_EQ(seen[6].targets, (std::vector<std::string>{"new 0", "new 1", "new 2", "new 3"}));
  for (size_t i = 0; i < targets.size(); ++i) EXPECT_EQ(zultest::readAll(targets[i]), "new " + std::to_string(i));
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"k.bdb", "k.th", "k.th1", "k.tt"}));
}

// A flush that fails is a failed commit: told with the file and the reason,
// every target as it was, a new one not made, nothing left beside them.
TEST(FileSync, AFailedFlushReplacesNothing) {
  struct Case {
    const char *what;
    int failCall;
    const char *file; // the file named in the message
  } cases[] = {{"the first file", 0, "k.th"},
               {"the second file", 1, "k.th1"},
               {"the last file", 2, "k.tt"},
               {"the set's record", 3, ".k.th~zul-set"},
               {"the folder after the record", 4, ".k.th~zul-set"}};
  for (const Case &c : cases) {
    zultest::TempDir dir;
    const std::vector<std::string> targets = {dir.file("k.th"), dir.file("k.th1"), dir.file("k.tt")};
    zultest::writeAll(targets[0], "old th");
    zultest::writeAll(targets[1], "old th1"); // k.tt is new
    zul::FileSetWriter set;
    std::string err;
    ASSERT_TRUE(set.open(targets, &err)) << err;
    for (size_t i = 0; i < targets.size(); ++i) ASSERT_TRUE(set.append(i, "new", &err));
    watch(targets, c.failCall);
    const bool committed = set.commit(&err);
    calls();
    EXPECT_FALSE(committed) << c.what;
    const std::string what = c.failCall < 3 ? "ghi" : "ghi lại bộ tệp";
    EXPECT_EQ(err, "Không ghi được tệp " + dir.file(c.file) + " (" + what + ": lỗi đọc ghi trên ổ đĩa)")
        << c.what;
    EXPECT_EQ(zultest::readAll(targets[0]), "old th") << c.what;
    EXPECT_EQ(zultest::readAll(targets[1]), "old th1") << c.what;
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"k.th", "k.th1"})) << c.what;
  }
}

// Where the drive has no locks, the set's lock is a file that names its
// holder: that line is flushed to the disk before the lock takes its name
// (so that a power cut of this machine leaves no placed lock naming
// nobody), and a flush that fails leaves no lock and is said.
TEST(FileSync, ALockWhereTheDriveHasNoneIsFlushedBeforeItIsPlaced) {
  const auto keptLock = zul::detail::lockFile;
  zul::detail::lockFile = [](int, int) { return errno = ENOLCK, -1; };
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "the flush fails" : "flushed");
    zultest::TempDir dir;
    const std::vector<std::string> targets = {dir.file("k.zul"), dir.file("k.mct")};
    const std::string lock = dir.file(".k.zul~zul-lock");
    watch({lock}, fails ? 0 : -1);
    zul::FileSetWriter set;
    std::string err;
    const bool opened = set.open(targets, &err);
    const std::vector<SyncCall> seen = calls();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].file.rfind(".k.zul~zul-lk.", 0), 0u) << seen[0].file;
    EXPECT_EQ(seen[0].targets, std::vector<std::string>{"(none)"});
    EXPECT_EQ(opened, !fails) << err;
    if (fails) {
      EXPECT_EQ(err, "Không ghi được tệp " + targets[0] + " (không dùng được tệp khoá " + lock +
                         ": lỗi đọc ghi trên ổ đĩa; khi không còn chương trình nào của bộ chương trình làm việc "
                         "với dự án này, bạn có thể xoá tệp khoá ấy rồi thử lại)");
      EXPECT_EQ(entries(dir.path()), std::vector<std::string>());
    } else {
      EXPECT_EQ(zultest::readAll(lock).rfind("zul-lock " + std::to_string(::getpid()) + " ", 0), 0u);
    }
  }
  zul::detail::lockFile = keptLock;
}
