#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/test_util.h"
#include "platform/failing_disk.h"
#include "platform/files.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zul;

TEST(Files, BaseName) {
  struct Case { const char *path; const char *base; };
  const Case cases[] = {
      {"/home/a/khung.zul", "/home/a/khung"},
      {"/home/du.an/khung.zul", "/home/du.an/khung"},
      {"/x/khung.v2.zul", "/x/khung"},
      {"/x/khung", "/x/khung"},
      {"khung.zul", "khung"},
  };
  for (const auto &c : cases) EXPECT_EQ(baseName(c.path), c.base) << c.path;
}

TEST(Files, SplitLinesAcceptsEveryLineEnd) {
  auto lines = splitLines("a\r\nb\nc\rd");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[3], "d");
  EXPECT_EQ(splitLines("a\r\n\r\nb\r\n").size(), 3u);
  EXPECT_TRUE(splitLines("").empty());
}

TEST(Files, AtomicWriteAndCaseInsensitiveLookup) {
  zultest::TempDir dir;
  LineWriter w;
  w.line("HE THONG");
  w.line("KET THUC");
  std::string err;
  ASSERT_TRUE(w.commit(dir.file("KHUNG.ZUL"), &err)) << err;
  EXPECT_EQ(zultest::readAll(dir.file("KHUNG.ZUL")), "HE THONG\r\nKET THUC\r\n");

  auto found = resolveExisting(dir.file("khung.zul"));
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, dir.file("KHUNG.ZUL"));
  EXPECT_EQ(readFileBytes(dir.file("Khung.Zul")).value(), "HE THONG\r\nKET THUC\r\n");
  EXPECT_FALSE(readFileBytes(dir.file("none.zul"), &err));
  EXPECT_FALSE(err.empty());
}

// A name not found as it stands is looked up without regard to case, and
// only a single match is taken: where two files differ from it only in case,
// neither is the one meant, and reading one of them would give another
// project's data.
TEST(Files, LookupWithoutRegardToCaseTakesOnlyAUniqueMatch) {
  struct Case {
    const char *what;
    std::vector<std::string> files; // in the folder, each holding its own name
    const char *found;              // nullptr: none
    bool unreadable = false;        // the look at the exact name fails (an error of the disk)
  } cases[] = {
      {"the exact name", {"khung.zul", "KHUNG.ZUL"}, "khung.zul"},
      // (Taken for no file, it was looked for in other cases and said not found.)
      {"the exact name that cannot be looked at", {"khung.zul", "KHUNG.ZUL"}, "khung.zul", true},
      {"one in another case", {"KHUNG.ZUL", "khung.mct"}, "KHUNG.ZUL"},
      {"two in other cases", {"Khung.zul", "KHUNG.ZUL"}, nullptr},
      {"none", {"khung.zu", "khung.zull"}, nullptr},
  };
  for (const Case &c : cases) {
    zultest::TempDir dir;
    for (const std::string &f : c.files) zultest::writeAll(dir.file(f), f);
    std::optional<FailingDisk> failing;
    if (c.unreadable) failing.emplace(dir.file("khung.zul"), true);
    const std::optional<std::string> found = resolveExisting(dir.file("khung.zul"));
    std::string err;
    const std::optional<std::string> bytes = readFileBytes(dir.file("khung.zul"), &err);
    if (c.found) {
      EXPECT_EQ(found, dir.file(c.found)) << c.what;
      EXPECT_EQ(bytes, c.found) << c.what;
    } else {
      EXPECT_EQ(found, std::nullopt) << c.what;
      EXPECT_EQ(bytes, std::nullopt) << c.what;
      EXPECT_EQ(err, "Không tìm thấy tệp " + dir.file("khung.zul")) << c.what;
    }
  }
}

// Only "no such file" says that a file is not there. Where the look at the
// name or the folder's listing fails with an error of the disk, nothing tells
// whether the file is there: it is never read as missing (a project would be
// shown without its section counts, the tables written short, in silence),
// and no file of other capitals is taken in its place. The lookup gives the
// name as asked with the cause, and the reading says it.
TEST(Files, AnErrorOfTheDiskIsNeverTakenForAFileNotThere) {
  struct Case {
    const char *what;
    std::vector<std::string> files; // in the folder, each holding its own name
    bool nameFails;                 // the look at "khung.zul" fails
    int listingFailsAfter;          // names the listing gives before it fails; -1: it does not
    const char *found;              // what is read; nullptr: the error of the disk is said
  } cases[] = {
      {"the name cannot be looked at, and is not listed", {"khung.mct"}, true, -1, nullptr},
      {"the name cannot be looked at, one of other capitals is listed", {"KHUNG.ZUL"}, true, -1, nullptr},
      {"the listing fails at its first name", {"KHUNG.ZUL"}, false, 0, nullptr},
      {"the listing fails at its first name, no file of that name", {"khung.mct"}, false, 0, nullptr},
      {"the listing fails after some names", {"a.zul", "b.zul", "c.zul", "KHUNG.ZUL"}, false, 3, nullptr},
      {"the listing fails after some names, no file of that name", {"a.zul", "b.zul", "c.zul", "d.zul"},
       false, 3, nullptr},
      // The name itself looked at: no listing is needed.
      {"the name is there, the listing would fail", {"khung.zul", "KHUNG.ZUL"}, false, 0, "khung.zul"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    zultest::TempDir dir;
    for (const std::string &f : c.files) zultest::writeAll(dir.file(f), f);
    const std::string path = dir.file("khung.zul");
    FailingDisk failing(c.nameFails ? path : "", true, c.listingFailsAfter >= 0,
                        std::max(c.listingFailsAfter, 0));
    int cause = -1;
    const std::optional<std::string> found = resolveExisting(path, &cause);
    std::string err;
    const std::optional<std::string> bytes = readFileBytes(path, &err);
    if (c.found) {
      EXPECT_EQ(found, dir.file(c.found));
      EXPECT_EQ(cause, 0);
      EXPECT_EQ(bytes, c.found);
    } else {
      EXPECT_EQ(found, path);
      EXPECT_EQ(cause, EIO);
      EXPECT_EQ(bytes, std::nullopt);
      EXPECT_EQ(err, "Không đọc được tệp " + path + ": lỗi đọc ghi trên ổ đĩa.");
    }
  }
}

namespace {

// The process's umask while it lives.
class Umask {
public:
  explicit Umask(mode_t mask) : saved_(::umask(mask)) {}
  ~Umask() { ::umask(saved_); }
  Umask(const Umask &) = delete;
  Umask &operator=(const Umask &) = delete;

private:
  mode_t saved_;
};

} // namespace

// A replaced file keeps its mode: a project the user keeps from other eyes
// (0600) stays so after a save, and one shared with the group stays shared,
// whatever the umask. A new file takes 0666 less the umask, as every program
// gives it: a user who keeps their files private (umask 077) finds a new
// project private too.
TEST(Files, AReplacedFileKeepsItsModeAndANewOneFollowsTheUmask) {
  using std::filesystem::perms;
  struct Case {
    const char *what;
    mode_t umask;
    bool existed;
    perms before, after;
  } cases[] = {
      {"private", 022, true, perms(0600), perms(0600)},
      {"for the group", 022, true, perms(0660), perms(0660)},
      {"readable by all", 022, true, perms(0644), perms(0644)},
      {"for the group, umask 077", 077, true, perms(0640), perms(0640)},
      {"readable by all, umask 077", 077, true, perms(0644), perms(0644)},
      {"new, umask 022", 022, false, perms::none, perms(0644)},
      {"new, umask 077", 077, false, perms::none, perms(0600)},
      {"new, umask 027", 027, false, perms::none, perms(0640)},
      {"new, umask 002", 002, false, perms::none, perms(0664)},
      {"new, umask 0", 0, false, perms::none, perms(0666)},
  };
  for (const Case &c : cases) [&] {
    zultest::TempDir dir;
    const std::string target = dir.file("k.zul");
    if (c.existed) {
      zultest::writeAll(target, "old\r\n");
      std::filesystem::permissions(target, c.before);
    }
    std::string err;
    {
      Umask umask(c.umask);
      ASSERT_TRUE(writeFileAtomic(target, "new\r\n", &err)) << c.what << ": " << err;
    }
    EXPECT_EQ(zultest::readAll(target), "new\r\n") << c.what;
    EXPECT_EQ(std::filesystem::status(target).permissions(), c.after) << c.what;
  }();
}

TEST(Files, FailedWriteLeavesTheOldTargetAndNoTemporaryFile) {
  zultest::TempDir dir;
  // A target that cannot be replaced: a folder with something in it.
  std::filesystem::create_directory(dir.file("a.zul"));
  zultest::writeAll(dir.file("a.zul/keep"), "old");
  std::string err;
  EXPECT_FALSE(writeFileAtomic(dir.file("a.zul"), "new", &err));
  EXPECT_EQ(zultest::readAll(dir.file("a.zul/keep")), "old");
  EXPECT_FALSE(err.empty());
  int entries = 0;
  for (auto &e : std::filesystem::directory_iterator(dir.path())) (void)e, ++entries;
  EXPECT_EQ(entries, 1);

  // A file marked read-only is refused, whoever runs the program.
  zultest::writeAll(dir.file("b.zul"), "old");
  std::filesystem::permissions(dir.file("b.zul"), std::filesystem::perms::owner_read |
                                                      std::filesystem::perms::group_read |
                                                      std::filesystem::perms::others_read);
  err.clear();
  EXPECT_FALSE(writeFileAtomic(dir.file("b.zul"), "new", &err));
  EXPECT_EQ(err, "Không ghi được tệp " + dir.file("b.zul") + " (tệp chỉ đọc)");
  EXPECT_EQ(zultest::readAll(dir.file("b.zul")), "old");
  entries = 0;
  for (auto &e : std::filesystem::directory_iterator(dir.path())) (void)e, ++entries;
  EXPECT_EQ(entries, 2);
}

// Files written piece by piece replace their targets together at commit,
// and not at all when the set is dropped or cannot be opened.
TEST(Files, FileSetReplacesEveryTargetOrNone) {
  zultest::TempDir dir;
  auto entries = [&] { return zultest::folderEntries(dir.path()); };
  const std::string a = dir.file("k.th"), b = dir.file("k.bdb");
  zultest::writeAll(a, "old a");
  zultest::writeAll(b, "old b");
  {
    FileSetWriter set;
    std::string err;
    ASSERT_TRUE(set.open({a, b}, &err)) << err;
    ASSERT_TRUE(set.append(0, "new ", &err) && set.append(1, "B", &err) && set.append(0, "a", &err));
    EXPECT_EQ(zultest::readAll(a), "old a"); // nothing replaced before the commit
    EXPECT_EQ(entries().size(), 5u);          // and the pieces wait beside the targets, with the set's lock
  }                                           // dropped: the old files stay, nothing is left
  EXPECT_EQ(zultest::readAll(a), "old a");
  EXPECT_EQ(entries(), (std::vector<std::string>{"k.bdb", "k.th"}));

  FileSetWriter set;
  std::string err;
  ASSERT_TRUE(set.open({a, b, dir.file("k.tt")}, &err)) << err;
  ASSERT_TRUE(set.append(0, "new ", &err) && set.append(0, "a", &err) && set.append(1, "B", &err));
  ASSERT_TRUE(set.commit(&err)) << err;
  EXPECT_EQ(zultest::readAll(a), "new a");
  EXPECT_EQ(zultest::readAll(b), "B");
  EXPECT_EQ(zultest::readAll(dir.file("k.tt")), ""); // a file given nothing is written empty
  EXPECT_EQ(entries(), (std::vector<std::string>{"k.bdb", "k.th", "k.tt"}));

  // One target that cannot be replaced: no file is begun, none replaced.
  std::filesystem::create_directory(dir.file("k.th1"));
  EXPECT_FALSE(set.open({a, dir.file("k.th1")}, &err));
  EXPECT_EQ(err, "Không ghi được tệp " + dir.file("k.th1") + " (không phải là tệp)");
  EXPECT_EQ(zultest::readAll(a), "new a");
  EXPECT_EQ(entries(), (std::vector<std::string>{"k.bdb", "k.th", "k.th1", "k.tt"}));
}

// One file named twice in a set would hold only the later of its two
// contents: the set is refused before anything is written.
TEST(Files, FileSetRefusesOneFileNamedTwice) {
  zultest::TempDir dir;
  const std::string a = dir.file("k.mct");
  zultest::writeAll(a, "old");
  for (const std::string &again : {a, dir.path() + "/./k.mct"}) {
    FileSetWriter set;
    std::string err;
    EXPECT_FALSE(set.open({a, dir.file("k.th"), again}, &err)) << again;
    EXPECT_EQ(err, "Không ghi được tệp " + again + " (trùng tên với một tệp khác được ghi cùng lúc)");
    EXPECT_EQ(zultest::readAll(a), "old");
    std::vector<std::string> left;
    for (auto &e : std::filesystem::directory_iterator(dir.path())) left.push_back(e.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{"k.mct"}) << again;
  }
}

namespace {

// While it lives, the file-set writer meets a file system without hard links
// (a FAT or exFAT stick, some network shares): link() fails as it does there.
class NoHardLinks {
public:
  NoHardLinks() : saved_(detail::linkOldFile) {
    detail::linkOldFile = [](const char *, const char *) {
      errno = EPERM;
      return -1;
    };
  }
  ~NoHardLinks() { detail::linkOldFile = saved_; }
  NoHardLinks(const NoHardLinks &) = delete;
  NoHardLinks &operator=(const NoHardLinks &) = delete;

private:
  int (*saved_)(const char *, const char *);
};

// An old project file longer than the pieces a copy goes in (64 KB), with no
// piece like another: numbered lines, 200 000 bytes and a few.
std::string longOldFile() {
  std::string bytes;
  for (int i = 0; bytes.size() < 200000; ++i) bytes += "PT " + std::to_string(i) + " 1.5 -2.25\r\n";
  return bytes;
}

} // namespace

// A replacement that fails after others of the set were made (here a folder
// that took a target's name while the set was written: the rename onto it
// fails, for root too) puts those back: every target holds exactly its old
// bytes, a target that was not there before is gone again, and nothing is
// left beside them. The message names the file and the system's reason. On a
// file system without hard links the old files are kept as copies, and a copy
// comes back byte for byte with the mode of its file.
TEST(Files, FileSetPutsBackWhatItReplacedWhenALaterFileCannotTakeItsPlace) {
  struct Case {
    const char *what;
    bool firstExisted;
    size_t failing; // index of the target that cannot be replaced
  } cases[] = {
      {"the second of two old files", true, 1},
      {"the second, the first new", false, 1},
      {"the third, two before it", true, 2},
  };
  const std::vector<std::string> old = {longOldFile(), "old th1\r\n", "old tt\r\n"};
  for (const bool hardLinks : {true, false}) {
    std::optional<NoHardLinks> noHardLinks;
    if (!hardLinks) noHardLinks.emplace();
    for (const Case &c : cases) [&] {
      SCOPED_TRACE(std::string(c.what) + (hardLinks ? "" : ", no hard links"));
      zultest::TempDir dir;
      const std::vector<std::string> targets = {dir.file("k.th"), dir.file("k.th1"), dir.file("k.tt")};
      const size_t count = c.failing + 1;
      for (size_t i = 0; i < count; ++i)
        if (i > 0 || c.firstExisted) zultest::writeAll(targets[i], old[i]);
      if (c.firstExisted)
        std::filesystem::permissions(targets[0], std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::owner_write |
                                                     std::filesystem::perms::others_read);
      FileSetWriter set;
      std::string err;
      ASSERT_TRUE(set.open({targets.begin(), targets.begin() + static_cast<long>(count)}, &err)) << err;
      for (size_t i = 0; i < count; ++i) ASSERT_TRUE(set.append(i, "new\r\n", &err)) << err;
      std::filesystem::remove(targets[c.failing]);
      std::filesystem::create_directory(targets[c.failing]);
      zultest::writeAll(targets[c.failing] + "/keep", "kept");
      EXPECT_FALSE(set.commit(&err));
      EXPECT_EQ(err, "Không ghi được tệp " + targets[c.failing] +
                         " (đổi tên: đã có một thư mục mang tên này)");
      for (size_t i = 0; i < c.failing; ++i) {
        if (i == 0 && !c.firstExisted) {
          EXPECT_FALSE(std::filesystem::exists(targets[0]));
        } else {
          const std::string back = zultest::readAll(targets[i]);
          EXPECT_EQ(back.size(), old[i].size()) << i;
          EXPECT_TRUE(back == old[i]) << i; // (not printed: 200 KB)
        }
      }
      EXPECT_EQ(zultest::readAll(targets[c.failing] + "/keep"), "kept");
      if (c.firstExisted) { // the old file, or its copy, with its mode
        EXPECT_EQ(std::filesystem::status(targets[0]).permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                      std::filesystem::perms::others_read);
      }
      std::vector<std::string> left;
      for (auto &e : std::filesystem::directory_iterator(dir.path())) left.push_back(e.path().filename());
      std::sort(left.begin(), left.end());
      std::vector<std::string> expected;
      for (size_t i = 0; i < count; ++i)
        if (i > 0 || c.firstExisted) expected.push_back(std::filesystem::path(targets[i]).filename());
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(left, expected);
    }();
  }
}

// A target of a save that cannot be looked at (an error of the disk) is no
// new file: the save fails before anything is renamed and says so, and every
// file holds its old bytes. (Taken for a new file, the .zul had no second
// name, and when the rename of the .mct then failed, the rollback removed the
// project's data file as a file the save had made.) Each look on the way: the
// check of the targets in open(), the old file's second name, the mode the
// new file takes over.
TEST(Files, ATargetThatCannotBeLookedAtFailsTheSaveBeforeAnythingIsRenamed) {
  const struct Case {
    const char *what;
    const char *unreadable; // the target whose look fails
    bool follow;            // the look by stat (else by lstat)
    bool fromOpen;          // failing from open() on (else from commit() on)
    const char *said;       // the message after the file's name
  } cases[] = {
      {"the second name of the .zul, the .mct's rename failing", "k.zul", false, false,
       " (xem tệp cũ: lỗi đọc ghi trên ổ đĩa)"},
      {"the mode of the .mct", "k.mct", true, false, " (xem tệp cũ: lỗi đọc ghi trên ổ đĩa)"},
      {"the check of the .zul in open()", "k.zul", true, true, " (xem tệp cũ: lỗi đọc ghi trên ổ đĩa)"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    zultest::TempDir dir;
    const std::vector<std::string> targets = {dir.file("k.zul"), dir.file("k.mct")};
    zultest::writeAll(targets[0], "old zul");
    zultest::writeAll(targets[1], "old mct");
    const std::string unreadable = dir.file(c.unreadable);
    std::optional<FailingDisk> failing;
    if (c.fromOpen) failing.emplace(unreadable, c.follow);
    FileSetWriter set;
    std::string err;
    bool done = set.open(targets, &err);
    // The check in open() refuses there and then, not at a later commit.
    if (c.fromOpen) {
      EXPECT_FALSE(done);
    }
    if (done) {
      ASSERT_TRUE(set.append(0, "new zul", &err) && set.append(1, "new mct", &err)) << err;
      // The .mct's rename fails: a folder took its name.
      std::filesystem::rename(targets[1], dir.file("mct.saved"));
      std::filesystem::create_directory(targets[1]);
      if (!c.fromOpen) failing.emplace(unreadable, c.follow);
      done = set.commit(&err);
      failing.reset();
      std::filesystem::remove(targets[1]);
      std::filesystem::rename(dir.file("mct.saved"), targets[1]);
    }
    failing.reset();
    EXPECT_FALSE(done);
    EXPECT_EQ(err, "Không ghi được tệp " + unreadable + c.said);
    EXPECT_EQ(zultest::readAll(targets[0]), "old zul");
    EXPECT_EQ(zultest::readAll(targets[1]), "old mct");
    EXPECT_EQ(zultest::folderEntries(dir.path()), (std::vector<std::string>{"k.mct", "k.zul"}));
  }
}

// A write past the user's limit on file sizes is a failed write like a full
// disk: told, the old files kept, nothing left behind (and the program not
// ended on the spot).
TEST(Files, FileSizeLimitIsAFailedWrite) {
  zultest::TempDir dir;
  const std::string a = dir.file("k.th"), b = dir.file("k.th1");
  zultest::writeAll(a, "old a");
  zultest::writeAll(b, "old b");
  rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  FileSetWriter set;
  std::string err;
  const bool opened = set.open({a, b}, &err);
  const bool first = opened && set.append(0, std::string(4000, 'a'), &err);
  const bool second = first && set.append(1, std::string(10000, 'b'), &err);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ASSERT_TRUE(first) << err;
  EXPECT_FALSE(second);
  EXPECT_EQ(err, "Không ghi được tệp " + b + " (ghi: tệp lớn quá mức hệ thống cho phép)");
  EXPECT_EQ(zultest::readAll(a), "old a");
  EXPECT_EQ(zultest::readAll(b), "old b");
  int entries = 0;
  for (auto &e : std::filesystem::directory_iterator(dir.path())) (void)e, ++entries;
  EXPECT_EQ(entries, 2);
}

// Sets or clears a file's "immutable" flag (chattr +i); false where the file
// system has none or the process may not set it. (Also used by the recovery's
// tests.)
bool setImmutable(const std::string &path, bool on) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}

// A target that no one may change (an immutable file) is refused before
// anything is written, and the message says the file is locked, not that it
// is marked read-only (its rights allow writing). Its bytes stay. Only root
// can lock a file (no user namespace gives that right), on a file system that
// keeps the mark (ext4 does): where it cannot, the test is skipped, or fails
// under the test command.
TEST(Files, ALockedTargetIsRefusedAsLocked) {
  zultest::TempDir dir;
  const std::string target = dir.file("khoa.zul");
  zultest::writeAll(target, "old\r\n");
  const bool locked = setImmutable(target, true);
  ZUL_NEEDS(locked, "ZUL_REQUIRE_ROOT",
            "the right to lock a file (root, on a file system such as ext4)");
  std::string err;
  const bool written = writeFileAtomic(target, "new\r\n", &err);
  setImmutable(target, false);
  EXPECT_FALSE(written);
  EXPECT_EQ(err, "Không ghi được tệp " + target + " (tệp hay thư mục bị khoá, không được phép thay đổi)");
  EXPECT_EQ(zultest::readAll(target), "old\r\n");
}

// The system's reasons are said in the programs' language, each as it is met
// when a file is read and when one is written; one without a text of its own
// keeps its number.
TEST(Files, SystemReasonsAreSaidInVietnamese) {
  struct Case {
    int cause;
    const char *read, *write;
  } cases[] = {
      {ENOENT, "không có tệp này", "không có thư mục này"},
      {EACCES, "không có quyền đọc tệp", "không có quyền ghi vào thư mục"},
      {EPERM, "không có quyền đọc tệp", "tệp hay thư mục bị khoá, không được phép thay đổi"},
      {EROFS, "ổ đĩa chỉ đọc", "ổ đĩa chỉ đọc"},
      {ENOSPC, "ổ đĩa đã đầy", "ổ đĩa đã đầy"},
      {EDQUOT, "đã dùng hết dung lượng ổ đĩa được cấp", "đã dùng hết dung lượng ổ đĩa được cấp"},
      {EISDIR, "đã có một thư mục mang tên này", "đã có một thư mục mang tên này"},
      {ENOTDIR, "một phần của đường dẫn là tệp, không phải thư mục",
       "một phần của đường dẫn là tệp, không phải thư mục"},
      {EFBIG, "tệp lớn quá mức hệ thống cho phép", "tệp lớn quá mức hệ thống cho phép"},
      {EIO, "lỗi đọc ghi trên ổ đĩa", "lỗi đọc ghi trên ổ đĩa"},
      {EBUSY, "tệp hay thư mục đang được hệ thống dùng", "tệp hay thư mục đang được hệ thống dùng"},
      {ENOSYS, "hệ thống tệp của ổ đĩa này không hỗ trợ thao tác này",
       "hệ thống tệp của ổ đĩa này không hỗ trợ thao tác này"},
      {EOPNOTSUPP, "ổ đĩa này không hỗ trợ thao tác này", "ổ đĩa này không hỗ trợ thao tác này"},
      {ENAMETOOLONG, "tên tệp dài quá mức ổ đĩa cho phép", "tên tệp dài quá mức ổ đĩa cho phép"},
      {EWOULDBLOCK, "một chương trình khác đang giữ tệp này", "một chương trình khác đang giữ tệp này"},
      {123, "lỗi hệ thống số 123", "lỗi hệ thống số 123"},
      {ELOOP, "lỗi hệ thống số 40", "lỗi hệ thống số 40"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(systemReason(c.cause, FileAccess::Read), c.read) << c.cause;
    EXPECT_EQ(systemReason(c.cause, FileAccess::Write), c.write) << c.cause;
  }
}

// A save into a folder that is not there, or under a path one part of which
// is a file: the old files are untouched and the message names the file and
// says why in the programs' language.
TEST(Files, FailedWriteIntoMissingFolderSaysSo) {
  zultest::TempDir dir;
  zultest::writeAll(dir.file("tep"), "x");
  struct Case {
    std::string path, reason;
  } cases[] = {
      {"/nonexistent-folder-zul/a.txt", "không có thư mục này"},
      // A folder named in UTF-8 (as the file system holds it) is named so.
      {"/khong-co-zul/Tải trọng/a.zul", "không có thư mục này"},
      {dir.file("tep/a.zul"), "một phần của đường dẫn là tệp, không phải thư mục"},
  };
  for (const Case &c : cases) {
    std::string err;
    EXPECT_FALSE(writeFileAtomic(c.path, "x", &err));
    EXPECT_EQ(err, "Không ghi được tệp " + c.path + " (tạo tệp tạm: " + c.reason + ")");
  }
  EXPECT_EQ(zultest::readAll(dir.file("tep")), "x");
}

// A name longer than the 255 bytes a file system takes cannot be saved:
// refused before anything is made, said in the programs' language, for one
// file and for a project's two, and nothing is left behind.
TEST(Files, ANameTooLongForTheDriveIsSaid) {
  zultest::TempDir dir;
  const std::string base(252, 'k'); // 256 bytes with ".zul"
  const std::vector<std::string> one = {dir.file(base + ".zul")};
  const std::vector<std::string> two = {dir.file(base + ".zul"), dir.file(base + ".mct")};
  for (const auto &targets : {one, two}) {
    FileSetWriter set;
    std::string err;
    bool done = set.open(targets, &err);
    for (size_t i = 0; done && i < targets.size(); ++i) done = set.append(i, "x", &err);
    EXPECT_FALSE(done && set.commit(&err));
    EXPECT_EQ(err, "Không ghi được tệp " + targets[0] + " (tên tệp dài quá mức ổ đĩa cho phép)");
    EXPECT_EQ(zultest::folderEntries(dir.path()), std::vector<std::string>{});
  }
}

TEST(Files, PathsInMessagesAreUtf8OrElseTcvn3) {
  struct Case { std::string path; const char *shown; };
  const Case cases[] = {
      {"/home/a/khung.zul", "/home/a/khung.zul"},
      {"/home/Tải trọng/khung.zul", "/home/Tải trọng/khung.zul"},
      {"/home/T\xB6i tr\xE4ng/khung.zul", "/home/Tải trọng/khung.zul"}, // TCVN3 bytes
      {"/x/\xE2\x82", "/x/õ\xEF\x9E\x82"}, // a cut UTF-8 letter: read as TCVN3
  };
  for (const auto &c : cases) EXPECT_EQ(pathForDisplay(c.path), c.shown) << c.path;
}

TEST(Files, ReadErrorsNameThePathAsTheSystemGivesIt) {
  std::string err;
  EXPECT_FALSE(readFileBytes("/không có/khung.zul", &err));
  EXPECT_EQ(err, "Không tìm thấy tệp /không có/khung.zul");
}

// What is no regular file, or far larger than any project's file, is refused
// at once (a FIFO without a writer would hold the open, /dev/zero and a huge
// file would fill the memory), and so is a file the user may not read, with a
// message in the programs' language that names the file.
TEST(Files, ReadRefusesWhatIsNoProjectFile) {
  zultest::TempDir dir;
  // Open to everyone, so that only the file's own mode stands in the way of
  // an ordinary user.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all |
                                               std::filesystem::perms::group_exec |
                                               std::filesystem::perms::others_exec);
  const std::string fifo = dir.file("fifo.vux"), zero = dir.file("zero.slv"),
                    huge = dir.file("huge.zul"), folder = dir.file("folder.nl1"),
                    atBound = dir.file("bound.cv1"), closed = dir.file("closed.tkt");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  writeFileAtomic(closed, "1 2 3\r\n");
  std::filesystem::permissions(closed, std::filesystem::perms::owner_write);
  std::filesystem::create_symlink("/dev/zero", zero);
  std::filesystem::create_directory(folder);
  for (auto [path, size] : {std::pair{huge, (2ull << 30)}, std::pair{atBound, kMaxReadFileBytes + 1}}) {
    std::FILE *f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fclose(f);
    std::filesystem::resize_file(path, size); // sparse: no disk taken
  }
  const std::string notAFile = ": đây không phải là tệp dữ liệu (mà là ống dẫn, thiết bị hay ổ cắm).";
  struct Case {
    std::string path, message;
    bool ordinaryUser = false; // read as an ordinary user (root reads any file)
  };
  const Case cases[] = {
      {fifo, "Không đọc được tệp " + fifo + notAFile},
      {zero, "Không đọc được tệp " + zero + notAFile},
      {folder, "Không đọc được tệp " + folder + ": đây là một thư mục, không phải tệp."},
      {huge, "Không đọc được tệp " + huge +
                 ": tệp lớn quá (2048 MB), không thể là tệp của một dự án (chương trình đọc "
                 "tệp đến 256 MB)."},
      {atBound, "Không đọc được tệp " + atBound +
                    ": tệp lớn quá (256.1 MB), không thể là tệp của một dự án (chương trình đọc "
                    "tệp đến 256 MB)."},
      {closed, "Không đọc được tệp " + closed + ": không có quyền đọc tệp.", true},
  };
  for (const auto &c : cases) [&] {
    std::optional<zultest::OrdinaryUserRights> ordinary;
    if (c.ordinaryUser) {
      ordinary.emplace();
      ASSERT_TRUE(ordinary->inForce()) << "root's right to read any file cannot be dropped";
    }
    std::string err;
    EXPECT_FALSE(readFileBytes(c.path, &err)) << c.path;
    EXPECT_EQ(err, c.message);
  }();
}

// A file is read whole, whatever its size against the pieces the system
// reads in; an empty file is an empty text, not a failure. A file longer than
// the size the system gave for it (one that grew, or one of /proc, given as
// empty) is read to its end as well.
TEST(Files, ReadTakesTheWholeFile) {
  const auto status = readFileBytes("/proc/self/status");
  ASSERT_TRUE(status);
  EXPECT_EQ(status->rfind("Name:", 0), 0u) << *status;
  EXPECT_NE(status->find("\nPid:"), std::string::npos);
  zultest::TempDir dir;
  std::string big;
  for (int i = 0; big.size() < 300000; ++i) big += "# " + std::to_string(i) + " 4.5\r\n";
  for (const std::string &bytes : {std::string(), std::string("1"), big}) [&] {
    writeFileAtomic(dir.file("a.vux"), bytes);
    std::string err;
    const auto got = readFileBytes(dir.file("a.vux"), &err);
    ASSERT_TRUE(got) << err;
    EXPECT_EQ(*got, bytes);
  }();
}
