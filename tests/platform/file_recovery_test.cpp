// A file set cut short between its renames, and the hidden files a killed
// run leaves: the next program that reads or writes beside them finishes the
// set (or, where it cannot, leaves it and says so) and removes the leftovers.
// The kills are made in a child process at each step of a real commit.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <sstream>
#include <functional>
#include <string>
#include <vector>

#include <grp.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include "common/test_util.h"
#include "platform/failing_disk.h"
#include "platform/other_program.h"
#include "platform/file_sets/descriptors.h"
#include "platform/file_sets/hidden_names.h"
#include "platform/file_sets/record.h"
#include "platform/file_sets/leftovers.h"
#include "platform/file_sets/lock.h"
#include "platform/file_sets/waits.h"
#include "platform/files.h"
#include "platform/messages.h"

using namespace zul;

namespace {

using zultest::hiddenEntries;
const auto entries = zultest::folderEntries;

size_t gKillAt = 0;

// Commits `bytes` to `targets` in a child process that is killed at commit
// step `killAt` (before the rename of that file; the number of files: after
// the last rename). True when the child died so.
bool commitKilledAt(const std::vector<std::string> &targets, const std::vector<std::string> &bytes,
                    size_t killAt) {
  const pid_t child = ::fork();
  if (child == 0) {
    gKillAt = killAt;
    setCommitStepHook([](size_t step) {
      if (step == gKillAt) ::raise(SIGKILL);
    });
    FileSetWriter set;
    bool done = set.open(targets);
    for (size_t i = 0; done && i < targets.size(); ++i) done = set.append(i, bytes[i]);
    if (done) set.commit();
    ::_exit(3);
  }
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) &&
         WTERMSIG(status) == SIGKILL;
}

// Another program inside the set whose lock is at `lock` for `milliseconds`
// (a save stopped there), then killed: started when this returns.
// (Or a reading, `shared`.)
pid_t holdSet(const std::string &lock, int milliseconds, bool shared = false) {
  int told[2];
  if (::pipe(told) != 0) return -1;
  const pid_t holder = ::fork();
  if (holder == 0) {
    ::close(told[0]);
    static detail::SetLock held;
    if (held.take(lock, shared) != 0 || ::write(told[1], "h", 1) != 1) ::_exit(3);
    ::usleep(static_cast<useconds_t>(milliseconds) * 1000);
    ::raise(SIGKILL);
  }
  ::close(told[1]);
  char byte = 0;
  if (::read(told[0], &byte, 1) != 1) holder > 0 && ::kill(holder, SIGKILL);
  ::close(told[0]);
  return holder;
}

// The hash a record gives, in hexadecimal, worked as the format says: FNV-1a
// (64 bits) over the bytes taken eight at a time as a little-endian word, the
// last word filled up with zero bytes.
std::string fnvHex(const std::string &bytes) {
  std::string padded = bytes;
  padded.resize((bytes.size() + 7) / 8 * 8, '\0');
  std::uint64_t h = 14695981039346656037ull;
  for (size_t at = 0; at < padded.size(); at += 8) {
    std::uint64_t word = 0;
    for (size_t i = 0; i < 8; ++i) word |= std::uint64_t(static_cast<unsigned char>(padded[at + i])) << (8 * i);
    h = (h ^ word) * 1099511628211ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

// Puts the time the file at `path` was last written `seconds` back (ahead
// where negative), as if it had been made that long ago.
void writtenAgo(const std::string &path, long seconds) {
  struct timespec times[2] {};
  ::clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec -= seconds;
  times[1] = times[0];
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// The names of `dir` but the set's lock that a killed run left, which the
// next holder of the lock removes.
std::vector<std::string> entriesButTheLock(const std::string &dir) {
  std::vector<std::string> names = entries(dir);
  names.erase(std::remove(names.begin(), names.end(), ".k.zul~zul-lock"), names.end());
  return names;
}

// A small file of the system's, its first word ("-" where it cannot be read).
std::string systemWord(const std::string &path) {
  std::string text = std::filesystem::exists(path) ? zultest::readAll(path) : "";
  text = text.substr(0, text.find_first_of(" \n"));
  return text.empty() ? "-" : text;
}

// The line a lock's holder writes where the drive has no locks ("zul-lock
// PID START BOOT HOST MACHINE PIDNS"), made here from what the system
// gives: by default a process of this machine (its host name and own id),
// this boot and this PID namespace that runs no more (no process has the
// largest number).
struct HolderLine {
  std::string pid = "2147483647", start = "1", boot, host, machine, pidNamespace;
  HolderLine() {
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    host = name;
    boot = systemWord("/proc/sys/kernel/random/boot_id");
    machine = systemWord("/etc/machine-id");
    if (machine == "-") machine = systemWord("/var/lib/dbus/machine-id");
    const std::string ns = std::filesystem::read_symlink("/proc/self/ns/pid").string(); // "pid:[N]"
    pidNamespace = ns.substr(ns.find('[') + 1, ns.find(']') - ns.find('[') - 1);
  }
  // This process, as it started.
  static HolderLine thisProcess() {
    HolderLine line;
    line.pid = std::to_string(::getpid());
    const std::string stat = zultest::readAll("/proc/self/stat");
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    for (int n = 3; n <= 22; ++n) fields >> line.start; // the 22nd field: its start
    return line;
  }
  std::string text() const {
    return "zul-lock " + pid + " " + start + " " + boot + " " + host + " " + machine + " " + pidNamespace + "\n";
  }
};

// Whether the tests run on that kind of drive (file_system_kinds.cpp).
bool onDrive(const char *kind) {
  const char *named = std::getenv("ZUL_TEST_FILE_SYSTEM");
  return named && std::string(named) == kind;
}

// Where a drive locks a file exclusively only where it is open for writing,
// another user's program cannot take the lock this user's killed save left
// (mode 0644): that program says so (ALockThatCannotBeTakenIsSaidByItsNameAndWhy).
constexpr const char *kOthersLockOnNfs = "another user's lock is not that user's to take on this drive";

std::string cutShortText(const std::vector<std::string> &targets) {
  std::string names;
  for (const std::string &t : targets) names += (names.empty() ? "" : ", ") + t;
  return "Lần ghi trước của các tệp " + names +
         " đã bị ngắt giữa chừng (chương trình bị dừng hay mất điện)";
}

} // namespace

bool setImmutable(const std::string &path, bool on); // files_test.cpp

// Killed before each rename, after the last, and after the old files' second
// names went: the next read of any file of the set finds every file new, says
// so once when it had to finish the set (after the last rename, or where
// every file not yet renamed already held its new bytes, the set was already
// whole), and leaves nothing hidden. A target that was new, a set of four (as
// Zultohop writes), names with a blank, and files that a save left as they
// were (a project saved again, Zultohop run again on the same inputs).
TEST(FileRecovery, SetCutShortBetweenItsRenamesIsFinishedByTheNextRead) {
  struct Case {
    const char *what;
    std::vector<const char *> names;
    std::vector<bool> existed;
    size_t killAt, readIndex;
    std::vector<bool> unchanged = {}; // the new file holds the old one's bytes
  } cases[] = {
      {"before the first rename", {"k.zul", "k.mct"}, {true, true}, 0, 1},
      {"before the second rename", {"k.zul", "k.mct"}, {true, true}, 1, 1},
      {"before the second, read the first", {"k.zul", "k.mct"}, {true, true}, 1, 0},
      {"after the last rename", {"k.zul", "k.mct"}, {true, true}, 2, 0},
      {"before the second, which is new", {"k.zul", "k.mct"}, {true, false}, 1, 1},
      {"before the first, which is new", {"k.zul", "k.mct"}, {false, true}, 0, 1},
      {"four tables, before the third", {"k.th", "k.th1", "k.tt", "k.bdb"}, {true, true, true, true}, 2, 3},
      {"four tables, before the fourth", {"k.th", "k.th1", "k.tt", "k.bdb"}, {true, true, true, true}, 3, 0},
      {"after the second names went, before the record", {"k.zul", "k.mct"}, {true, true}, 3, 1},
      {"names with a blank", {"khung nha.zul", "khung nha.mct"}, {true, true}, 1, 1},
      {"a save that changed nothing, before the second rename", {"k.zul", "k.mct"}, {true, true}, 1, 0,
       {true, true}},
      {"four tables, two unchanged, before the second", {"k.th", "k.th1", "k.tt", "k.bdb"},
       {true, true, true, true}, 1, 2, {false, true, false, true}},
      {"four tables, the last two unchanged, before the third", {"k.th", "k.th1", "k.tt", "k.bdb"},
       {true, true, true, true}, 2, 0, {false, false, true, true}},
  };
  for (const Case &c : cases) [&] {
    zultest::TempDir dir;
    std::vector<std::string> targets, old, made;
    for (size_t i = 0; i < c.names.size(); ++i) {
      targets.push_back(dir.file(c.names[i]));
      old.push_back(std::string("old ") + c.names[i] + "\r\n");
      made.push_back(std::string("new ") + c.names[i] + "\r\n" + std::string(i * 100, 'x'));
      if (i < c.unchanged.size() && c.unchanged[i]) old.back() = made.back();
      if (c.existed[i]) zultest::writeAll(targets[i], old[i]);
    }
    // Whether the kill left a file that does not hold its new bytes.
    bool mixed = false;
    for (size_t i = c.killAt; i < targets.size(); ++i) mixed = mixed || !c.existed[i] || old[i] != made[i];
    ASSERT_TRUE(commitKilledAt(targets, made, c.killAt)) << c.what;
    // The set as the kill left it: the renamed files new, the others old.
    for (size_t i = 0; i < targets.size(); ++i) {
      if (i < c.killAt) {
        EXPECT_EQ(zultest::readAll(targets[i]), made[i]) << c.what;
      } else if (c.existed[i]) {
        EXPECT_EQ(zultest::readAll(targets[i]), old[i]) << c.what;
      }
    }
    ASSERT_FALSE(hiddenEntries(dir.path()).empty()) << c.what;

    ScriptedBoxes boxes;
    EXPECT_EQ(readFileBytes(targets[c.readIndex]), made[c.readIndex]) << c.what;
    for (size_t i = 0; i < targets.size(); ++i)
      EXPECT_EQ(readFileBytes(targets[i]), made[i]) << c.what << " " << i;
    if (mixed) {
      ASSERT_EQ(boxes.shown.size(), 1u) << c.what;
      EXPECT_EQ(boxes.shown[0].kind, BoxKind::Message) << c.what;
      EXPECT_EQ(boxes.shown[0].text, cutShortText(targets) +
                                         "; nay đã ghi nốt: các tệp đều là bản của lần ghi ấy.")
          << c.what;
    } else {
      EXPECT_TRUE(boxes.shown.empty()) << c.what;
    }
    EXPECT_EQ(hiddenEntries(dir.path()), std::vector<std::string>{}) << c.what;
    std::vector<std::string> names(c.names.begin(), c.names.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(entries(dir.path()), names) << c.what;
  }();
}

// The next save of the set finishes it too, before it writes its own.
TEST(FileRecovery, SetCutShortIsFinishedByTheNextSave) {
  zultest::TempDir dir;
  const std::vector<std::string> targets = {dir.file("k.zul"), dir.file("k.mct")};
  zultest::writeAll(targets[0], "old zul");
  zultest::writeAll(targets[1], "old mct");
  ASSERT_TRUE(commitKilledAt(targets, {"new zul", "new mct"}, 1));
  ScriptedBoxes boxes;
  FileSetWriter set;
  ASSERT_TRUE(set.open({targets[1]}));
  EXPECT_EQ(zultest::readAll(targets[1]), "new mct");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text,
            cutShortText(targets) + "; nay đã ghi nốt: các tệp đều là bản của lần ghi ấy.");
  ASSERT_TRUE(set.append(0, "newer mct") && set.commit());
  EXPECT_EQ(zultest::readAll(targets[0]), "new zul");
  EXPECT_EQ(zultest::readAll(targets[1]), "newer mct");
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"k.mct", "k.zul"}));
  EXPECT_EQ(boxes.shown.size(), 1u);
}

// A record that cannot be trusted, or whose new files are gone, leaves every
// file as it is (the files, the hidden ones, the record), is said once, and
// keeps a later save from taking its hidden files for a killed run's.
TEST(FileRecovery, DamagedRecordOrNewFilesGoneLeftAsTheyAreAndSaid) {
  enum class Harm {
    ChangedNumber,
    CutShort,
    EndCut,
    NewFileGone,
    NewFileChanged,
    NameOutside
  };
  struct Case {
    const char *what;
    Harm harm;
    bool damaged; // said as a damaged record; else as new files gone
  } cases[] = {
      {"a number changed", Harm::ChangedNumber, true},
      {"cut short in its last file's line", Harm::CutShort, true},
      {"its end line cut off", Harm::EndCut, true},
      {"names a file outside its hidden ones", Harm::NameOutside, true},
      {"the second new file gone", Harm::NewFileGone, false},
      {"the second new file changed", Harm::NewFileChanged, false},
  };
  for (const Case &c : cases) [&] {
    zultest::TempDir dir;
    const std::vector<std::string> targets = {dir.file("k.zul"), dir.file("k.mct")};
    zultest::writeAll(targets[0], "old zul");
    zultest::writeAll(targets[1], "old mct");
    zultest::writeAll(dir.file("x.txt"), "other");
    ASSERT_TRUE(commitKilledAt(targets, {"new zul", "new mct"}, 1)) << c.what;
    const std::string record = dir.file(".k.zul~zul-set");
    ASSERT_TRUE(std::filesystem::exists(record)) << c.what;
    std::string text = zultest::readAll(record);
    std::string pending; // the second file's temporary
    for (const std::string &n : hiddenEntries(dir.path()))
      if (n.size() == std::string(".k.mct~zul.").size() + 6 && n.rfind(".k.mct~zul.", 0) == 0)
        pending = dir.file(n);
    ASSERT_FALSE(pending.empty()) << c.what;
    switch (c.harm) {
    case Harm::ChangedNumber: {
      const size_t at = text.find_last_of("0123456789", text.find("\nend "));
      text[at] = text[at] == '1' ? '2' : '1';
      zultest::writeAll(record, text);
      break;
    }
    // Without its end line, but naming a new file already renamed: no
    // writer's record cut short while it was written.
    case Harm::CutShort: zultest::writeAll(record, text.substr(0, text.find("\nend ") - 5)); break;
    case Harm::EndCut: zultest::writeAll(record, text.substr(0, text.find("\nend ") + 1)); break;
    case Harm::NameOutside: {
      // A well-formed record whose temporary is a file of the user's.
      std::string changed = text;
      const size_t at = changed.find(pending.substr(pending.rfind('/') + 1));
      changed.replace(at, pending.size() - pending.rfind('/') - 1, "x.txt");
      // The checksum over the changed lines, worked as the format says.
      const size_t end = changed.find("end ");
      changed = changed.substr(0, end) + "end 2 " + fnvHex(changed.substr(0, end)) + "\n";
      zultest::writeAll(record, changed);
      break;
    }
    case Harm::NewFileGone: std::filesystem::remove(pending); break;
    case Harm::NewFileChanged: zultest::writeAll(pending, "new mcX"); break;
    }
    const std::vector<std::string> before = entriesButTheLock(dir.path());
    const std::string recordBytes = zultest::readAll(record);
    ScriptedBoxes boxes;
    EXPECT_EQ(readFileBytes(targets[0]), "new zul") << c.what;
    EXPECT_EQ(readFileBytes(targets[1]), "old mct") << c.what;
    {
      FileSetWriter later; // opened and dropped: removes nothing that the record names
      ASSERT_TRUE(later.open(targets)) << c.what;
    }
    EXPECT_EQ(entries(dir.path()), before) << c.what;
    EXPECT_EQ(zultest::readAll(record), recordBytes) << c.what;
    EXPECT_EQ(zultest::readAll(dir.file("x.txt")), "other") << c.what;
    ASSERT_EQ(boxes.shown.size(), 1u) << c.what;
    EXPECT_EQ(boxes.shown[0].kind, BoxKind::Error) << c.what;
    if (c.damaged) {
      EXPECT_EQ(boxes.shown[0].text,
                "Tệp " + record +
                    " (đã hỏng) ghi lại một lần ghi tệp bị ngắt giữa chừng, nhưng không dùng "
                    "được, nên không biết phải hoàn tất lần ghi ấy thế nào: các tệp bên cạnh được "
                    "để nguyên như hiện có, mời bạn kiểm tra lại. Sau đó bạn có thể mở xem tệp "
                    "ghi chép ấy (một tệp ẩn: tên bắt đầu bằng dấu chấm) rồi xoá nó đi.")
          << c.what;
    } else {
      EXPECT_EQ(boxes.shown[0].text,
                cutShortText(targets) + ", và tệp mới của " + targets[1] +
                    " không còn nữa, nên không hoàn tất được: các tệp được để nguyên như hiện có, "
                    "mời bạn kiểm tra lại (ghi chép ở " + record +
                    ", một tệp ẩn: tên bắt đầu bằng dấu chấm).")
          << c.what;
    }
  }();
}

namespace {
OtherProgram *gReader = nullptr; // the reading program of the test below
char gReaderSaid = 0;            // what it told when it was let go into the commit
} // namespace

// A set that a living writer is putting in place is no set cut short: a read
// beside it in the middle of the commit, by another process, waits for the
// commit to end and reads the whole new set, saying nothing. The writer goes
// on only once the reader tells that it waits (or has ended without a wait,
// and the test fails).
TEST(FileRecovery, AReadInTheMiddleOfALivingWritersCommitWaitsForTheWholeSet) {
  zultest::TempDir dir;
  const std::vector<std::string> targets = {dir.file("k.zul"), dir.file("k.mct")};
  zultest::writeAll(targets[0], "old zul");
  zultest::writeAll(targets[1], "old mct");
  // The reader: another process, started before the folder is met, that
  // reads both files when let go, telling "w" when it begins to wait, then
  // what it found.
  static OtherProgram *self;
  OtherProgram reader([&](OtherProgram &me) {
    self = &me;
    me.awaitGo();
    setRecordWaitHook([](bool waiting) {
      if (waiting) self->tell("w");
    });
    ScriptedBoxes boxes;
    // One after another, in this order.
    std::string seen = readFileBytes(targets[1]).value_or("(none)") + "|";
    seen += readFileBytes(targets[0]).value_or("(none)") + "|";
    seen += std::to_string(hiddenEntries(dir.path()).size()) + "|";
    seen += std::to_string(boxes.shown.size());
    me.tell(seen);
    return 0;
  });
  gReader = &reader;
  gReaderSaid = 0;
  setCommitStepHook([](size_t step) {
    if (step != 1) return;
    // The first file renamed, the second not: the reader starts now, and
    // meets the record held while this writer waits for it to wait.
    gReader->go();
    gReaderSaid = gReader->heard();
  });
  FileSetWriter set;
  const bool committed = set.open(targets) && set.append(0, "new zul") && set.append(1, "new mct") &&
                         set.commit();
  setCommitStepHook(nullptr);
  const std::string seen = reader.heardToTheEnd();
  EXPECT_EQ(reader.finished(), 0);
  ASSERT_TRUE(committed);
  EXPECT_EQ(gReaderSaid, 'w');
  // The whole new set, nothing hidden left by then, nothing said.
  EXPECT_EQ(seen, "new mct|new zul|0|0");
  EXPECT_EQ(zultest::readAll(targets[0]), "new zul");
  EXPECT_EQ(zultest::readAll(targets[1]), "new mct");
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"k.mct", "k.zul"}));
}

// A record held past the wait (a writer that hangs) is said, with the files
// read as they are; the next opening of the project, once it is let go,
// finishes the set. Each opening looks at the folder again, though this
// program has read there before.
TEST(FileRecovery, ARecordHeldPastTheWaitIsSaidAndTheNextOpeningFinishesIt) {
  zultest::TempDir dir;
  const std::vector<std::string> targets = {dir.file("k.zul"), dir.file("k.mct")};
  zultest::writeAll(targets[0], "old zul");
  zultest::writeAll(targets[1], "old mct");
  ScriptedBoxes boxes;
  EXPECT_EQ(readFileBytes(targets[0]), "old zul"); // the folder looked at once already
  ASSERT_TRUE(commitKilledAt(targets, {"new zul", "new mct"}, 1));
  // Another process's read now would finish it; this one has looked before.
  EXPECT_EQ(readFileBytes(targets[1]), "old mct");
  const std::string record = dir.file(".k.zul~zul-set");
  // Another program holds the set (its lock), as a save stopped there does.
  const pid_t holder = holdSet(dir.file(".k.zul~zul-lock"), 1000);
  ASSERT_GT(holder, 0);
  const int saved = detail::recordWaitMilliseconds;
  detail::recordWaitMilliseconds = 300;
  recheckSetsBeside(targets[0]);
  detail::recordWaitMilliseconds = saved;
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, BoxKind::Error);
  EXPECT_EQ(boxes.shown[0].text,
            "Tệp " + record + " cho biết một chương trình khác đang ghi các tệp " + targets[0] +
                ", " + targets[1] +
                ", nhưng đã chờ 1 giây mà chương trình ấy vẫn chưa ghi xong, nên các tệp ấy có "
                "thể đang lẫn bản cũ với bản mới: mời bạn chờ chương trình kia ghi xong rồi thử "
                "lại.");
  EXPECT_EQ(zultest::readAll(targets[1]), "old mct");
  int status = 0;
  EXPECT_EQ(::waitpid(holder, &status, 0), holder);
  boxes.clear();
  recheckSetsBeside(targets[1]);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text,
            cutShortText(targets) + "; nay đã ghi nốt: các tệp đều là bản của lần ghi ấy.");
  EXPECT_EQ(zultest::readAll(targets[1]), "new mct");
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"k.mct", "k.zul"}));
}

// What a killed run left beside the targets (temporaries, second names of
// old files, a record's temporary, the set's lock) goes at the next open()
// of those targets, at once; the hidden files of other targets and names of
// another form stay. (A living writer's files are kept by its lock: see
// ASaveHeldAtAnyStepKeepsEveryOtherProgramOutOfItsSet.)
TEST(FileRecovery, OpenRemovesWhatAKilledRunLeftBesideItsTargets) {
  zultest::TempDir dir;
  const std::vector<std::string> targets = {dir.file("k.zul"), dir.file("k.mct")};
  zultest::writeAll(targets[0], "old zul");
  zultest::writeAll(targets[1], "old mct");
  // A run killed while writing its pieces.
  const pid_t child = ::fork();
  if (child == 0) {
    FileSetWriter set;
    if (set.open(targets) && set.append(0, std::string(5000, 'z')) && set.append(1, "m"))
      ::raise(SIGKILL);
    ::_exit(3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(hiddenEntries(dir.path()).size(), 3u); // its two temporaries and its lock
  // Left by runs killed later in their commits: second names and a record's temporary.
  ASSERT_EQ(::link(targets[0].c_str(), dir.file(".k.zul~zul-cu.Ab12Cd").c_str()), 0);
  zultest::writeAll(dir.file(".k.mct~zul-cu.x9Y8z7"), "old mct");
  zultest::writeAll(dir.file(".k.zul~zul-set.Qq11Rr"), "zul-set 2\n");
  // Not this set's: the user's own hidden files (also of the forms this
  // writer used before its names carried a marker), other targets' files,
  // and an old file's second name with the size of its target but other
  // bytes (the old file a failed save could not put back).
  const std::vector<std::string> others = {
      ".k.zu~zul.Ab12Cd", ".k.zull~zul.Ab12Cd", ".k.zul~zul.Ab12C", ".k.zul~zul.Ab12Cde",
      ".k.zul~zul.Ab-2Cd", ".k.zul~zul-cu.Ab12C", ".x.zul~zul.Ab12Cd", "k.zul~zul.Ab12Cd",
      ".k.th~zul.Ab12Cd", ".k.th~zul-cu.Ab12Cd", ".k.zul.Ab12Cd", ".k.zul.cu.Ab12Cd",
      ".k.zul.zul-set.Qq11Rr", ".k.zul.backup", ".k.zul.zul-set.backup", ".k.th.backup",
      ".k.zul~zul-set.Qq11R"};
  zultest::writeAll(dir.file(".k.zul~zul-cu.Zz99Yy"), "old zuX"); // kept: other bytes
  for (const std::string &n : others) zultest::writeAll(dir.file(n), n);

  ScriptedBoxes boxes;
  FileSetWriter set;
  ASSERT_TRUE(set.open(targets));
  std::vector<std::string> expected = others;
  expected.push_back(".k.zul~zul-cu.Zz99Yy");
  expected.push_back("k.mct");
  expected.push_back("k.zul");
  // The two temporaries now there, this set's, and its lock.
  std::vector<std::string> left = entries(dir.path());
  std::vector<std::string> temporaries;
  for (const std::string &n : left)
    if (std::find(expected.begin(), expected.end(), n) == expected.end() && n != ".k.zul~zul-lock")
      temporaries.push_back(n);
  EXPECT_EQ(temporaries.size(), 2u);
  for (const std::string &n : temporaries)
    EXPECT_TRUE(n.rfind(".k.zul~zul.", 0) == 0 || n.rfind(".k.mct~zul.", 0) == 0) << n;
  ASSERT_TRUE(set.append(0, "new zul") && set.append(1, "new mct") && set.commit());
  EXPECT_EQ(zultest::readAll(targets[0]), "new zul");
  EXPECT_EQ(zultest::readAll(targets[1]), "new mct");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(entries(dir.path()), expected);
  for (const std::string &n : others) EXPECT_EQ(zultest::readAll(dir.file(n)), n);
  EXPECT_EQ(zultest::readAll(dir.file(".k.zul~zul-cu.Zz99Yy")), "old zuX");
  EXPECT_TRUE(boxes.shown.empty());
}

// Under the set's lock nobody else is inside the set: a hidden file of the
// set that no record names is a killed run's whatever its age, also one
// dated ahead of this clock (written on a machine whose clock runs ahead),
// and goes at the next save.
TEST(FileRecovery, TheCleanUpTakesAKilledRunsHiddenFilesWhateverTheirAge) {
  const struct Case {
    const char *name, *bytes;
    long ago;
  } cases[] = {
      {".k.zul~zul.Ab12Cd", "new zul", 0},
      {".k.zul~zul.Ab12Cd", "new zul", -3600},
      {".k.zul~zul.Ab12Cd", "new zul", 3600},
      {".k.zul~zul-set.Qq11Rr", "zul-set 2\n", 0},
      {".k.zul~zul-set.Qq11Rr", "zul-set 2\n", -3600},
      {".k.mct~zul-cu.x9Y8z7", "old mct", 0}, // an old file's copy
      {".k.mct~zul-cu.x9Y8z7", "old mct", -3600},
      {".k.zul~zul-lock", "", -3600}, // (a killed holder's, named below)
      {".k.zul~zul-lk.Ab12Cd", "", 0}, // a lock killed before it was given its name
      {".k.th~zul-lk.Ab12Cd", "", 0}, // so, of another set of the folder
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.name) + " written " + std::to_string(c.ago) + " s ago");
    zultest::TempDir dir;
    const std::vector<std::string> targets = {dir.file("k.zul"), dir.file("k.mct")};
    zultest::writeAll(targets[0], "old zul");
    zultest::writeAll(targets[1], "old mct");
    // A lock names a holder of this machine that runs no more (no process
    // has the largest number).
    zultest::writeAll(dir.file(c.name), *c.bytes ? std::string(c.bytes) : HolderLine().text());
    writtenAgo(dir.file(c.name), c.ago);
    {
      FileSetWriter set;
      ASSERT_TRUE(set.open(targets));
    }
    EXPECT_EQ(hiddenEntries(dir.path()), std::vector<std::string>{});
  }
  // A lock moved aside that names a holder still running (on its way back
  // to its name, where a drive without locks has it taken away) stays.
  zultest::TempDir dir;
  const std::vector<std::string> targets = {dir.file("k.zul"), dir.file("k.mct")};
  zultest::writeAll(dir.file(".k.th~zul-lk.Ab12Cd"), HolderLine::thisProcess().text());
  {
    FileSetWriter set;
    ASSERT_TRUE(set.open(targets));
  }
  EXPECT_EQ(hiddenEntries(dir.path()), std::vector<std::string>{".k.th~zul-lk.Ab12Cd"});
}

namespace {

std::string gReplacedLock; // the lock replaced by another holder's as it is locked
int gOtherHolder = -1;     // that holder's descriptor

} // namespace

// The lock's file is removed by its last holder, and only where nobody else
// holds it: two readings hold it shared, the first to end leaves it there,
// the second removes it. A program whose lock's file was removed (and made
// anew by another, who holds it) between its opening and its lock has the
// old file locked, which locks nothing: it takes the one named, so waits.
TEST(FileRecovery, TheLocksFileIsRemovedByItsLastHolderOnly) {
  // (Where the drive has no locks, one program at a time holds it.)
  if (!onDrive("no-locks")) {
    SCOPED_TRACE("two readings");
    zultest::TempDir dir;
    const std::string lock = dir.file(".k.zul~zul-lock");
    detail::SetLock first, second;
    ASSERT_EQ(first.take(lock, true), 0);
    ASSERT_EQ(second.take(lock, true), 0);
    first.release();
    EXPECT_TRUE(std::filesystem::exists(lock));
    second.release();
    EXPECT_FALSE(std::filesystem::exists(lock));
  }
  {
    SCOPED_TRACE("removed and made anew between the opening and the lock");
    zultest::TempDir dir;
    gReplacedLock = dir.file(".k.zul~zul-lock");
    zultest::writeAll(gReplacedLock, "");
    gOtherHolder = -1;
    const auto keptLock = detail::lockFile;
    const int savedWait = detail::recordWaitMilliseconds;
    detail::recordWaitMilliseconds = 100;
    detail::lockFile = [](int fd, int operation) {
      if (gOtherHolder < 0) {
        ::unlink(gReplacedLock.c_str());
        gOtherHolder = ::open(gReplacedLock.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (gOtherHolder < 0 || ::flock(gOtherHolder, LOCK_EX | LOCK_NB) != 0) return errno = EIO, -1;
      }
      return ::flock(fd, operation);
    };
    detail::SetLock lock;
    EXPECT_EQ(lock.take(gReplacedLock, false), EWOULDBLOCK);
    detail::lockFile = keptLock;
    detail::recordWaitMilliseconds = savedWait;
    EXPECT_TRUE(std::filesystem::exists(gReplacedLock));
    ::close(gOtherHolder);
  }
}

namespace {

// The lock's name, and whether it has been swapped yet (see below).
std::string gSwappedLock;
bool gSwapped = false;

} // namespace

// Where the drive has no locks, a lock whose holder runs no more is taken
// away, and a living holder's never: not where another waiter takes away the
// same dead holder's lock and makes its own between this program's look and
// its taking (the look's stat is where that is made to happen); nor is a
// lock ever left at its name without its holder's, also where the drive can
// neither refuse a rename nor link (the lock then made under its name).
TEST(FileRecovery, WhereTheDriveHasNoLocksOnlyALockOfAHolderThatRunsNoMoreIsTakenAway) {
  const std::string dead = HolderLine().text();
  const std::string living = HolderLine::thisProcess().text();
  const auto keptLock = detail::lockFile;
  const auto keptStat = detail::statPath;
  const auto keptRename = detail::renameNoReplaceCall;
  const auto keptLink = detail::linkOldFile;
  const int savedWait = detail::recordWaitMilliseconds;
  detail::lockFile = [](int, int) { return errno = ENOLCK, -1; };
  detail::recordWaitMilliseconds = 200;
  {
    SCOPED_TRACE("another waiter makes its own lock once this one has looked at the dead one");
    zultest::TempDir dir;
    const std::vector<std::string> targets = {dir.file("k.zul"), dir.file("k.mct")};
    zultest::writeAll(targets[0], "old zul");
    zultest::writeAll(targets[1], "old mct");
    gSwappedLock = dir.file(".k.zul~zul-lock");
    gSwapped = false;
    zultest::writeAll(gSwappedLock, dead);
    static std::string gLiving;
    gLiving = living;
    detail::statPath = [](const char *path, struct stat *st, bool follow) {
      const int r = follow ? ::stat(path, st) : ::lstat(path, st);
      if (!gSwapped && path == gSwappedLock) {
        gSwapped = true;
        ::unlink(path);
        zultest::writeAll(path, gLiving);
      }
      return r;
    };
    FileSetWriter set;
    std::string err;
    EXPECT_FALSE(set.open(targets, &err));
    detail::statPath = keptStat;
    EXPECT_TRUE(gSwapped);
    EXPECT_NE(err.find("một chương trình khác đang ghi chính các tệp này"), std::string::npos) << err;
    EXPECT_EQ(zultest::readAll(gSwappedLock), living);
    EXPECT_EQ(hiddenEntries(dir.path()), std::vector<std::string>{".k.zul~zul-lock"});
    ::unlink(gSwappedLock.c_str());
  }
  for (const bool links : {true, false}) {
    SCOPED_TRACE(links ? "the lock made under a name of its own first" : "a drive that can neither refuse a rename nor link");
    if (!links) {
      detail::renameNoReplaceCall = [](const char *, const char *) { return errno = EINVAL, -1; };
      detail::linkOldFile = [](const char *, const char *) { return errno = EPERM, -1; };
    }
    zultest::TempDir dir;
    const std::vector<std::string> targets = {dir.file("k.zul"), dir.file("k.mct")};
    zultest::writeAll(targets[0], "old zul");
    zultest::writeAll(targets[1], "old mct");
    zultest::writeAll(dir.file(".k.zul~zul-lock"), dead);
    FileSetWriter set;
    std::string err;
    ASSERT_TRUE(set.open(targets, &err)) << err;
    // Held by this program, naming it.
    EXPECT_EQ(hiddenEntries(dir.path()).size(), 3u);
    const std::string held = zultest::readAll(dir.file(".k.zul~zul-lock"));
    EXPECT_EQ(held.rfind("zul-lock " + std::to_string(::getpid()) + " ", 0), 0u) << held;
    FileSetWriter other;
    EXPECT_FALSE(other.open(targets, &err));
    EXPECT_TRUE(set.append(0, "new zul", &err) && set.append(1, "new mct", &err) && set.commit(&err)) << err;
    EXPECT_EQ(zultest::readAll(targets[1]), "new mct");
    EXPECT_EQ(hiddenEntries(dir.path()), std::vector<std::string>{});
    detail::renameNoReplaceCall = keptRename;
    detail::linkOldFile = keptLink;
  }
  detail::recordWaitMilliseconds = savedWait;
  detail::lockFile = keptLock;
}

namespace {

std::vector<std::string> gKeptTargets;
std::vector<std::string> gSecondNames; // the second names there once the other save was refused
std::string gOtherSaid;                // what that save said

// The hidden names of `folder` that are an old file's second name.
std::vector<std::string> secondNamesIn(const std::string &folder) {
  std::vector<std::string> names;
  for (const std::string &n : hiddenEntries(folder))
    if (n.find("~zul-cu.") != std::string::npos) names.push_back(n);
  return names;
}

// Runs a save of gKeptTargets in another process, which waits for the set
// a short while only; what it said (its error) comes back.
std::string saveInAnotherProcess() {
  int told[2];
  if (::pipe(told) != 0) return "(no pipe)";
  const pid_t other = ::fork();
  if (other == 0) {
    ::close(told[0]);
    detail::recordWaitMilliseconds = 200;
    FileSetWriter set;
    std::string err;
    const bool saved = set.open(gKeptTargets, &err) && set.append(0, "other zul") &&
                       set.append(1, "other mct") && set.commit(&err);
    if (saved) err = "(saved)";
    const bool sent = ::write(told[1], err.data(), err.size()) == static_cast<ssize_t>(err.size());
    ::_exit(sent ? 0 : 3);
  }
  ::close(told[1]);
  std::string said;
  char buffer[1024];
  for (ssize_t n; (n = ::read(told[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
  ::close(told[0]);
  int status = 0;
  ::waitpid(other, &status, 0);
  return said;
}

} // namespace

// The old files have their second names (hard links, or copies where there
// are no links) and the record stands: another program's save, whose
// clean-up would take any hidden file of the set that no record names,
// comes now. It waits for the set's lock, and past its wait is refused in
// the words for a living save; the second names all stay, and this save ends
// whole, nothing hidden left.
TEST(FileRecovery, AnOldFilesSecondNameIsHeldFromItsFirstMoment) {
  zultest::TempDir dir;
  gKeptTargets = {dir.file("k.zul"), dir.file("k.mct")};
  zultest::writeAll(gKeptTargets[0], "old zul");
  zultest::writeAll(gKeptTargets[1], "old mct");
  gSecondNames.clear();
  gOtherSaid.clear();
  setCommitStepHook([](size_t step) {
    if (step != 0) return;
    gOtherSaid = saveInAnotherProcess();
    gSecondNames = secondNamesIn(folderOf(gKeptTargets[0]));
  });
  FileSetWriter set;
  std::string err;
  const bool saved = set.open(gKeptTargets, &err) && set.append(0, "new zul") &&
                     set.append(1, "new mct") && set.commit(&err);
  setCommitStepHook(nullptr);
  EXPECT_TRUE(saved) << err;
  EXPECT_EQ(gOtherSaid, "Không ghi được tệp " + gKeptTargets[0] +
                            " (một chương trình khác đang ghi chính các tệp này; đã chờ 1 giây mà "
                            "chương trình ấy vẫn chưa ghi xong, mời bạn ghi lại sau)");
  EXPECT_EQ(gSecondNames.size(), 2u);
  EXPECT_EQ(zultest::readAll(gKeptTargets[0]), "new zul");
  EXPECT_EQ(zultest::readAll(gKeptTargets[1]), "new mct");
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"k.mct", "k.zul"}));
}

namespace {
std::string gGoneTemporary;
} // namespace

// A temporary of the set's own that is gone when it is to be renamed (taken
// by a program that did not know it for a living save's) is said as such,
// not as a folder that is not there; every target stays as it was.
TEST(FileRecovery, ATemporaryGoneBeforeItsRenameIsSaidSo) {
  zultest::TempDir dir;
  const std::vector<std::string> targets = {dir.file("k.zul"), dir.file("k.mct")};
  zultest::writeAll(targets[0], "old zul");
  zultest::writeAll(targets[1], "old mct");
  FileSetWriter set;
  ASSERT_TRUE(set.open(targets) && set.append(0, "new zul") && set.append(1, "new mct"));
  gGoneTemporary.clear();
  for (const std::string &n : hiddenEntries(dir.path()))
    if (n.rfind(".k.mct~zul.", 0) == 0) gGoneTemporary = dir.file(n);
  ASSERT_FALSE(gGoneTemporary.empty());
  setCommitStepHook([](size_t step) {
    if (step == 1) ::unlink(gGoneTemporary.c_str());
  });
  std::string err;
  const bool saved = set.commit(&err);
  setCommitStepHook(nullptr);
  EXPECT_FALSE(saved);
  EXPECT_EQ(err, "Không ghi được tệp " + targets[1] + " (đổi tên: tệp tạm " + gGoneTemporary +
                     " đã bị xoá mất trước khi kịp thay cho tệp)");
  EXPECT_TRUE(set.oldFilesInPlace());
  EXPECT_EQ(zultest::readAll(targets[0]), "old zul");
  EXPECT_EQ(zultest::readAll(targets[1]), "old mct");
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"k.mct", "k.zul"}));
}

namespace {
std::vector<bool> gMakingWaits; // what the wait hook was told
pid_t gLetGo = -1;               // the holder killed once the wait begins

} // namespace

// A record without its end line: its writer flushes the whole record before
// the first rename, so a run killed while it made its record (where the
// record is made under its own name at once) renamed nothing, and every new
// file the record names is still under its temporary's name. Where nobody
// is inside the set (nobody holds its lock), a reader and a save remove it
// in silence as a killed run's leftover (the save its hidden files too),
// whatever its age; one whose set somebody holds is waited for as a living
// save's, and then, its holder gone, removed so; a save is never told to
// delete it.
TEST(FileRecovery, ARecordWithoutItsEndLineIsALeftoverOrWaitedFor) {
  const size_t toFirstEntry = std::string("zul-set 2\n").size();
  const struct Case {
    const char *what;
    size_t keep; // bytes of the whole record kept; past the first entry: see below
    bool held;   // another program inside the set when it is met
    bool bySave; // met by a save, else by a read
  } cases[] = {
      {"empty, read", 0, false, false},
      {"the start of its first line, saved", 4, false, true},
      {"its first line, read", toFirstEntry, false, false},
      {"one file's line, held, read", 1, true, false},
      {"all but its end line, saved", 2, false, true},
      {"cut in its end line, held, saved", 3, true, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    zultest::TempDir dir;
    const std::vector<std::string> targets = {dir.file("k.zul"), dir.file("k.mct")};
    const std::string record = dir.file(".k.zul~zul-set");
    zultest::writeAll(targets[0], "old zul");
    zultest::writeAll(targets[1], "old mct");
    ASSERT_TRUE(commitKilledAt(targets, {"new zul", "new mct"}, 0)); // no rename yet
    const std::string whole = zultest::readAll(record);
    const size_t end = whole.find("\nend ") + 1;
    // 1: the first file's line; 2: up to the end line; 3: cut in it.
    const size_t keep = c.keep == 1   ? whole.find('\n', toFirstEntry) + 1
                        : c.keep == 2 ? end
                        : c.keep == 3 ? end + 6
                                      : c.keep;
    zultest::writeAll(record, whole.substr(0, keep));
    // (The holder goes once this program waits for it, whatever the load.)
    const pid_t holder = c.held ? holdSet(dir.file(".k.zul~zul-lock"), 60000) : -1;
    gLetGo = holder;
    gMakingWaits.clear();
    setRecordWaitHook([](bool waiting) {
      gMakingWaits.push_back(waiting);
      if (waiting && gLetGo > 0) ::kill(gLetGo, SIGKILL);
    });
    ScriptedBoxes boxes;
    std::string err;
    bool done = false;
    if (c.bySave) {
      FileSetWriter set;
      done = set.open(targets, &err) && set.append(0, "newer zul") && set.append(1, "newer mct") &&
             set.commit(&err);
    } else {
      done = readFileBytes(targets[0]) == "old zul" && readFileBytes(targets[1]) == "old mct";
    }
    setRecordWaitHook(nullptr);
    if (holder > 0) {
      ::kill(holder, SIGKILL); // (where it was never waited for: the check below fails)
      int status = 0;
      EXPECT_EQ(::waitpid(holder, &status, 0), holder);
      EXPECT_TRUE(WIFSIGNALED(status));
    }
    EXPECT_TRUE(done) << err;
    EXPECT_EQ(boxes.texts(), std::vector<std::string>());
    EXPECT_EQ(gMakingWaits, c.held ? (std::vector<bool>{true, false}) : std::vector<bool>());
    struct stat st {};
    EXPECT_NE(::lstat(record.c_str(), &st), 0);
    if (c.bySave) {
      EXPECT_EQ(zultest::readAll(targets[0]), "newer zul");
      EXPECT_EQ(zultest::readAll(targets[1]), "newer mct");
      EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"k.mct", "k.zul"}));
    }
  }
}

namespace {

// A record made by hand from its lines, with its "end" line worked out as
// the format says.
std::string handRecord(const std::vector<std::string> &lines, const char *header = "zul-set 2") {
  std::string text = std::string(header) + "\n";
  for (const std::string &l : lines) text += l + "\n";
  return text + "end " + std::to_string(lines.size()) + " " + fnvHex(text) + "\n";
}

// One entry of a record: the target, its temporary, the old file's second
// name ("" for none), and what the new and the old file hold.
std::string entry(const std::string &target, const std::string &temporary, const std::string &old,
                  const std::string &made, const std::string &was) {
  return target + " " + temporary + " " + (old.empty() ? "-" : old) + " " +
         std::to_string(made.size()) + " " + fnvHex(made) + " " +
         (old.empty() ? "- -" : std::to_string(was.size()) + " " + fnvHex(was));
}

// Every name under `root` with what it is: inode and bytes of a file, the
// target of a link, or the kind of anything else.
std::vector<std::string> snapshot(const std::string &root) {
  std::vector<std::string> seen;
  for (auto it = std::filesystem::recursive_directory_iterator(root); it != decltype(it)(); ++it) {
    struct stat st {};
    const std::string path = it->path().string();
    ::lstat(path.c_str(), &st);
    std::string what = path + " " + std::to_string(st.st_ino) + " " + std::to_string(st.st_mode) + " ";
    if (S_ISREG(st.st_mode)) what += zultest::readAll(path);
    if (S_ISLNK(st.st_mode)) what += std::filesystem::read_symlink(path).string();
    seen.push_back(what);
  }
  std::sort(seen.begin(), seen.end());
  return seen;
}

} // namespace

// A record made by hand that names anything but a set the suite writes in
// its own folder (a project's data file with its BASE.mct, or Zultohop's
// BASE.th with its other tables), with the writer's own hidden files,
// touches nothing at all: neither a file elsewhere (by its whole path,
// through "..", through a linked folder), nor the user's files beside it (a
// note, a document, a pipe, a hidden backup, a dot file whose bytes anyone
// knows, a file it would make), nor the files of its own set. It is said
// once. Every file a row names is as the record says (an old file holding
// the bytes it gives, a new one absent, each new file under its temporary),
// so that no row is refused as "changed since the cut" before the rule it
// names; the rule is in brackets.
TEST(FileRecovery, HandMadeRecordsTouchNothingOutsideTheirOwnSet) {
  const std::string zul = entry("k.zul", ".k.zul~zul.abc123", ".k.zul~zul-cu.abc123", "new zul", "old zul");
  const std::string mct = entry("k.mct", ".k.mct~zul.abc123", ".k.mct~zul-cu.abc123", "evil", "old mct");
  const std::string bashrc = "# ~/.bashrc: executed by bash(1) for non-login shells.\n";
  const std::string dotBashrc = entry(".bashrc", "..bashrc~zul.abc123", "..bashrc~zul-cu.abc123", "evil", bashrc);
  struct Case {
    const char *what;
    std::vector<std::string> lines; // after the k.zul entry, unless `alone`
    const char *header = "zul-set 2";
    bool alone = false;
    const char *record = ".k.zul~zul-set";
  };
  // The victim's entry, its hidden files named through the same way out of
  // the folder (so that they are there, as the record says).
  const auto victim = [](const std::string &way) {
    return way + "victim.txt " + way + ".victim.txt~zul.abc123 " + way + ".victim.txt~zul-cu.abc123 4 " +
           fnvHex("evil") + " 6 " + fnvHex("victim");
  };
  const Case cases[] = {
      // [each of: a plain name of its own folder, the base, the extension, the
      // writer's forms of a temporary and of an old file's second name; and
      // for a whole path and the folders, a new file there as the record says]
      {"a file elsewhere by its whole path", {victim("@ROOT@/elsewhere/")}},
      {"a file elsewhere through ..", {victim("../elsewhere/")}},
      {"a file elsewhere through a linked folder", {victim("link/")}},
      {"a file elsewhere, its slashes written as %2F", {victim("..%2Felsewhere%2F")}},
      {"the folder itself", {entry(".", "..~zul.abc123", "", "evil", "")}},
      {"the folder above", {entry("..", "...~zul.abc123", "", "evil", "")}},
      // [the base of the first target]
      {"another project's section counts, of another base name",
       {entry("x.mct", ".x.mct~zul.abc123", ".x.mct~zul-cu.abc123", "evil", "x mct")}},
      // [an extension the suite writes with the first target]
      {"the user's k.doc (mode 0600)",
       {entry("k.doc", ".k.doc~zul.abc123", ".k.doc~zul-cu.abc123", "evil", "my doc")}},
      {"a k.bat that is not there (its new file of mode 0777)",
       {entry("k.bat", ".k.bat~zul.abc123", "", "evil", "")}},
      // [the extension]
      {"a pipe of the project's base name", {entry("k.fifo", ".k.fifo~zul.abc123", "", "evil", "")}},
      // [one set: a table set has no section counts]
      {"a table set with the project's section counts",
       {entry("k.th", ".k.th~zul.abc123", "", "evil", ""), mct, entry("k.tt", ".k.tt~zul.abc123", "", "evil", "")},
       "zul-set 2", true, ".k.th~zul-set"},
      // [a first target that does not begin with '.']
      {"a dot file with known bytes, named first",
       {dotBashrc, entry(".mct", "..mct~zul.abc123", "", "evil", "")}, "zul-set 2", true,
       "..bashrc~zul-set"},
      // [a first target that does not begin with '.', and the extension]
      {"a dot file with known bytes beside the dot file .x (a received zip)",
       {entry(".x", "..x~zul.abc123", "", "x", ""), dotBashrc}, "zul-set 2", true, "..x~zul-set"},
      // [the writer's form of a temporary]
      {"the user's hidden backup as a temporary",
       {entry("k.mct", ".k.mct.backup", ".k.mct~zul-cu.abc123", "bk", "old mct")}},
      // [the writer's form of an old file's second name]
      {"the user's note as an old file's second name",
       {entry("k.mct", ".k.mct~zul.abc123", "notes.txt", "evil", "old mct")}},
      // [a temporary is never followed through a link]
      {"a temporary that links to a file elsewhere",
       {entry("k.mct", ".k.mct~zul.abc999", ".k.mct~zul-cu.abc123", "victim", "old mct")}},
      // [each target once, in letters of any case]
      {"a target named twice", {mct, entry("k.mct", ".k.mct~zul.abc124", ".k.mct~zul-cu.abc123", "evil", "old mct")}},
      {"a target named twice, in other letters", {mct, entry("k.MCT", ".k.MCT~zul.abc123", "", "evil", "")}},
      // [the first entry is the record's own target]
      {"its first file not the one it is named after",
       {entry("k.bak", ".k.bak~zul.abc123", ".k.bak~zul-cu.abc123", "evil", "my bak"), mct}, "zul-set 2", true},
      // [the form of a line, the header, the count]
      {"a line short of a field", {"k.mct .k.mct~zul.abc123 - 4 " + fnvHex("evil") + " -"}},
      {"the writer's earlier form", {mct}, "zul-set 1"},
      {"one file alone, which no set is", {zul}, "zul-set 2", true},
  };
  for (const Case &c : cases) [&] {
    SCOPED_TRACE(c.what);
    zultest::TempDir root;
    const std::string proj = root.file("proj"), elsewhere = root.file("elsewhere");
    std::filesystem::create_directory(proj);
    std::filesystem::create_directory(elsewhere);
    auto in = [&](const std::string &name) { return proj + "/" + name; };
    zultest::writeAll(in("k.zul"), "old zul");
    zultest::writeAll(in("k.mct"), "old mct");
    zultest::writeAll(in("x.mct"), "x mct");
    zultest::writeAll(in("k.bak"), "my bak");
    zultest::writeAll(in("k.doc"), "my doc");
    ::chmod(in("k.doc").c_str(), 0600);
    zultest::writeAll(in("notes.txt"), "notes");
    zultest::writeAll(in(".bashrc"), bashrc);
    zultest::writeAll(in(".x"), "x");
    zultest::writeAll(in(".k.mct.backup"), "bk");
    ASSERT_EQ(::mkfifo(in("k.fifo").c_str(), 0644), 0);
    zultest::writeAll(in(".k.zul~zul.abc123"), "new zul");
    zultest::writeAll(in(".k.zul~zul-cu.abc123"), "old zul");
    zultest::writeAll(in(".k.mct~zul-cu.abc123"), "old mct");
    for (const char *made : {".k.mct~zul.abc123", ".k.mct~zul.abc124", ".k.MCT~zul.abc123",
                             ".k.fifo~zul.abc123", ".notes.txt~zul.abc123", ".x.mct~zul.abc123",
                             ".k.doc~zul.abc123", ".k.bat~zul.abc123", ".k.bak~zul.abc123",
                             ".k.th~zul.abc123", ".k.tt~zul.abc123", "..bashrc~zul.abc123",
                             "..mct~zul.abc123"})
      zultest::writeAll(in(made), "evil");
    ::chmod(in(".k.bat~zul.abc123").c_str(), 0777);
    std::filesystem::create_symlink("../elsewhere/victim.txt", in(".k.mct~zul.abc999"));
    std::filesystem::create_directory_symlink("../elsewhere", in("link"));
    zultest::writeAll(elsewhere + "/victim.txt", "victim");
    zultest::writeAll(elsewhere + "/.victim.txt~zul.abc123", "evil");
    zultest::writeAll(elsewhere + "/.victim.txt~zul-cu.abc123", "victim");
    std::vector<std::string> lines = c.lines;
    for (std::string &l : lines)
      for (size_t at; (at = l.find("@ROOT@")) != std::string::npos;) l.replace(at, 6, root.path());
    if (!c.alone) lines.insert(lines.begin(), zul);
    const std::string record = in(c.record);
    zultest::writeAll(record, handRecord(lines, c.header));
    const std::vector<std::string> before = snapshot(root.path());

    ScriptedBoxes boxes;
    EXPECT_EQ(readFileBytes(in("k.zul")), "old zul");
    {
      FileSetWriter later; // opened and dropped: removes nothing the record names
      ASSERT_TRUE(later.open({in("k.zul")}));
    }
    EXPECT_EQ(snapshot(root.path()), before);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, BoxKind::Error);
    EXPECT_NE(boxes.shown[0].text.find(record), std::string::npos) << boxes.shown[0].text;
  }();
}

// An old file's second name goes with a finished set only while it holds
// what the record says the old file held. In a folder that users share, a
// co-user may write a record (its targets holding what it says) that names
// as one a hidden file of the user's: the old file that a failed save could
// not put back and named to the user, which holds other bytes. It stays.
TEST(FileRecovery, AnOldFilesSecondNameGoesOnlyWhileItHoldsWhatTheRecordSays) {
  const struct Case {
    const char *what;
    const char *holds; // the hidden file named as the .zul's old file
    bool goes;
    bool othersRecord = false; // the record written by another user (nobody)
    bool sticky = false;       // in a folder where only a file's owner may remove it (mode 1777)
    // At the first opening, the old file's second name cannot be looked at
    // (an error of the disk), or cannot be removed (an immutable file).
    enum { None, Unseen, Unremovable } trouble = None;
  } cases[] = {
      {"the old file the record gives", "old zul", true},
      {"a hidden file of the user's with other bytes", "my old zul, kept", false},
      {"a hidden file of the user's whose bytes another user's record gives, in a shared folder",
       "old zul", false, true, true},
      {"the old file another user's record gives, where that user may remove it anyway", "old zul",
       true, true},
      {"the old file the record gives, not to be looked at first", "old zul", true, false, false, Case::Unseen},
      {"the old file the record gives, not to be removed first", "old zul", true, false, false,
       Case::Unremovable},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    if (c.othersRecord && ::geteuid() != 0) {
      if (std::getenv("ZUL_REQUIRE_ROOT")) ADD_FAILURE() << "root (to act as another user) is missing";
      continue;
    }
    zultest::TempDir dir;
    zultest::writeAll(dir.file("k.zul"), "new zul");
    zultest::writeAll(dir.file("k.mct"), "new mct");
    zultest::writeAll(dir.file(".k.zul~zul-cu.abc123"), c.holds);
    zultest::writeAll(dir.file(".k.zul~zul-set"),
                      handRecord({entry("k.zul", ".k.zul~zul.abc123", ".k.zul~zul-cu.abc123", "new zul", "old zul"),
                                  entry("k.mct", ".k.mct~zul.abc123", "", "new mct", "")}));
    if (c.othersRecord) {
      ASSERT_EQ(::chown(dir.file(".k.zul~zul-set").c_str(), 65534, 65534), 0);
    }
    ::chmod(dir.path().c_str(), c.sticky ? 01777 : 0700);
    ScriptedBoxes boxes;
    {
      std::optional<FailingDisk> failing;
      if (c.trouble == Case::Unseen) failing.emplace("~zul-cu.abc123");
      if (c.trouble == Case::Unremovable && !setImmutable(dir.file(".k.zul~zul-cu.abc123"), true)) {
        // (Only root may lock a file, where the file system keeps the mark.)
        if (std::getenv("ZUL_REQUIRE_ROOT")) ADD_FAILURE() << "the right to lock a file is missing";
        continue;
      }
      EXPECT_EQ(readFileBytes(dir.file("k.zul")), "new zul");
      if (c.trouble == Case::Unremovable) setImmutable(dir.file(".k.zul~zul-cu.abc123"), false);
      // The set is whole; its record stays, for what it still names.
      if (c.trouble != Case::None) {
        EXPECT_EQ(entries(dir.path()),
                  (std::vector<std::string>{".k.zul~zul-cu.abc123", ".k.zul~zul-set", "k.mct", "k.zul"}));
      }
    }
    // A later look (here the same program's) finishes what the first left.
    recheckSetsBeside(dir.file("k.zul"));
    EXPECT_TRUE(boxes.shown.empty());
    std::vector<std::string> expected = {"k.mct", "k.zul"};
    if (!c.goes) expected.insert(expected.begin(), ".k.zul~zul-cu.abc123");
    EXPECT_EQ(entries(dir.path()), expected);
    if (!c.goes) {
      EXPECT_EQ(zultest::readAll(dir.file(".k.zul~zul-cu.abc123")), c.holds);
    }
  }
}

// A folder copied (cp -a, an archive and back) or its drive mounted again
// gives every file another identity: the copy of a set cut short is finished
// as the original would be, by what the files hold.
TEST(FileRecovery, ACopiedFolderIsFinishedAsTheOriginal) {
  zultest::TempDir root;
  const std::string first = root.file("a"), copy = root.file("b");
  std::filesystem::create_directory(first);
  const std::vector<std::string> targets = {first + "/k.zul", first + "/k.mct"};
  zultest::writeAll(targets[0], "old zul");
  zultest::writeAll(targets[1], "old mct");
  ASSERT_TRUE(commitKilledAt(targets, {"new zul", "new mct"}, 1));
  std::filesystem::copy(first, copy, std::filesystem::copy_options::recursive);
  ScriptedBoxes boxes;
  EXPECT_EQ(readFileBytes(copy + "/k.mct"), "new mct");
  EXPECT_EQ(zultest::readAll(copy + "/k.zul"), "new zul");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, cutShortText({copy + "/k.zul", copy + "/k.mct"}) +
                                     "; nay đã ghi nốt: các tệp đều là bản của lần ghi ấy.");
  EXPECT_EQ(entries(copy), (std::vector<std::string>{"k.mct", "k.zul"}));
  EXPECT_EQ(zultest::readAll(targets[1]), "old mct"); // the original is its own
}

// A target changed after the cut (edited in place, replaced, removed, made
// where the save made a new file) is never overwritten: the set is left as
// it is, the new file stays under its hidden name and is kept under a
// visible one of its own too, the message says both, and a later save of the
// same names keeps what the record still needs. Once the user has deleted
// the record, the next save leaves the kept file as it is.
TEST(FileRecovery, ATargetChangedAfterTheCutIsKept) {
  enum class Change { EditedInPlace, Replaced, Removed, MadeWhereNew };
  struct Case {
    const char *what;
    Change change;
  } cases[] = {
      {"the old .mct edited in place", Change::EditedInPlace},
      {"the old .mct replaced by an editor", Change::Replaced},
      {"the old .mct removed", Change::Removed},
      {"a .mct made where the save made it new", Change::MadeWhereNew},
  };
  for (const Case &c : cases) [&] {
    SCOPED_TRACE(c.what);
    zultest::TempDir dir;
    const std::vector<std::string> targets = {dir.file("k.zul"), dir.file("k.mct")};
    zultest::writeAll(targets[0], "old zul");
    if (c.change != Change::MadeWhereNew) zultest::writeAll(targets[1], "old mct");
    ASSERT_TRUE(commitKilledAt(targets, {"new zul", "new mct"}, 1));
    switch (c.change) {
    case Change::EditedInPlace: { // through the name the old file shares with its second name
      std::FILE *f = std::fopen(targets[1].c_str(), "r+");
      ASSERT_NE(f, nullptr);
      std::fputs("mine", f);
      std::fclose(f);
      break;
    }
    case Change::Replaced:
      zultest::writeAll(targets[1] + ".tmp", "my mct");
      std::filesystem::rename(targets[1] + ".tmp", targets[1]);
      break;
    case Change::Removed: std::filesystem::remove(targets[1]); break;
    case Change::MadeWhereNew: zultest::writeAll(targets[1], "my mct"); break;
    }
    const bool present = c.change != Change::Removed;
    const std::string mine = present ? zultest::readAll(targets[1]) : "";
    std::string pending;
    for (const std::string &n : hiddenEntries(dir.path()))
      if (n.rfind(".k.mct~zul.", 0) == 0) pending = dir.file(n);
    ASSERT_FALSE(pending.empty());
    const std::vector<std::string> before = entriesButTheLock(dir.path());

    ScriptedBoxes boxes;
    recheckSetsBeside(targets[0]);
    {
      FileSetWriter later;
      ASSERT_TRUE(later.open(targets));
    }
    recheckSetsBeside(targets[0]); // said again at the next opening
    const std::string kept = dir.file("k (ban moi).mct");
    std::vector<std::string> after = before;
    after.push_back("k (ban moi).mct"); // once: taken again at the next opening
    std::sort(after.begin(), after.end());
    EXPECT_EQ(entries(dir.path()), after);
    EXPECT_EQ(zultest::readAll(pending), "new mct");
    EXPECT_EQ(zultest::readAll(kept), "new mct");
    EXPECT_EQ(std::filesystem::exists(targets[1]), present);
    if (present) {
      EXPECT_EQ(zultest::readAll(targets[1]), mine);
    }
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].kind, BoxKind::Error);
    EXPECT_EQ(boxes.shown[0].text,
              cutShortText(targets) + ", nhưng không hoàn tất được: tệp " + targets[1] +
                  " đã bị thay đổi sau đó, được giữ nguyên; bản mới của tệp " + targets[1] +
                  " trong lần ghi ấy được giữ ở " + kept +
                  "; các tệp được để nguyên như hiện có, mời bạn kiểm tra lại (ghi chép ở " +
                  dir.file(".k.zul~zul-set") + ", một tệp ẩn: tên bắt đầu bằng dấu chấm).");
    EXPECT_EQ(boxes.shown[1].text, boxes.shown[0].text);
    // The user deletes the record and saves: the kept file stays.
    std::filesystem::remove(dir.file(".k.zul~zul-set"));
    FileSetWriter save;
    ASSERT_TRUE(save.open(targets) && save.append(0, "newer zul") && save.append(1, "newer mct") &&
                save.commit());
    EXPECT_EQ(zultest::readAll(kept), "new mct");
    EXPECT_EQ(zultest::readAll(targets[1]), "newer mct");
    EXPECT_EQ(boxes.shown.size(), 2u);
  }();
}

// Where a target was changed since the cut, every new file not in its
// place is kept under a visible name of its own too, all with one number:
// the first whose base name no file of the user's has, in any case (such a
// file is never touched, nor given a companion), or where the same new file
// stands already (a later opening; a link planted under that name, even to
// the new file's hidden name, is no such file: it goes with the hidden
// file). Without hard links it is a copy, with the new file's mode, and
// nothing half made.
TEST(FileRecovery, NewFilesKeptForAChangedTargetTakeFreeVisibleNames) {
  struct Case {
    const char *what;
    size_t killAt;
    size_t changed;                 // the target changed since the cut
    std::vector<std::string> mine;  // the user's files of those names, before
    bool hardLinks;
    std::vector<const char *> kept; // the visible names, for k.zul and k.mct ("" for none)
    const char *link = nullptr;     // a link planted under this name to the new .mct's hidden file
    bool noName = false;            // the new .mct has none: only its hidden file keeps it
  } cases[] = {
      {"the .mct changed, the .zul renamed before the cut", 1, 1, {}, true, {"", "k (ban moi).mct"}},
      {"the .zul changed, neither renamed", 0, 0, {}, true, {"k (ban moi).zul", "k (ban moi).mct"}},
      {"a file of the user's under the first name", 0, 0, {"k (ban moi).mct"}, true,
       {"k (ban moi 2).zul", "k (ban moi 2).mct"}},
      {"files of the user's under two names", 1, 1, {"k (ban moi).mct", "k (ban moi 2).mct"}, true,
       {"", "k (ban moi 3).mct"}},
      {"no hard links", 0, 0, {}, false, {"k (ban moi).zul", "k (ban moi).mct"}},
      {"a project of the user's of that base name, without its .mct", 1, 1, {"k (ban moi).zul"}, true,
       {"", "k (ban moi 2).mct"}},
      {"the same in capitals", 1, 1, {"K (BAN MOI).ZUL"}, true, {"", "k (ban moi 2).mct"}},
      {"a link to the new file's hidden name under the first name", 1, 1, {}, true,
       {"", "k (ban moi 2).mct"}, "k (ban moi).mct"},
      // (Told only where the new file was, the user deleted the record as the
      // refusal of the next save told, and the clean-up then removed it.)
      {"every name taken by the user's files", 1, 1,
       [] {
         std::vector<std::string> taken = {"k (ban moi).mct"};
         for (int n = 2; n < 100; ++n) taken.push_back("k (ban moi " + std::to_string(n) + ").mct");
         return taken;
       }(),
       true, {"", ""}, nullptr, true},
  };
  for (const Case &c : cases) [&] {
    SCOPED_TRACE(c.what);
    zultest::TempDir dir;
    const std::vector<std::string> targets = {dir.file("k.zul"), dir.file("k.mct")};
    const std::vector<std::string> made = {"new zul", "new mct"};
    zultest::writeAll(targets[0], "old zul");
    zultest::writeAll(targets[1], "old mct");
    ::chmod(targets[0].c_str(), 0640);
    ASSERT_TRUE(commitKilledAt(targets, made, c.killAt));
    zultest::writeAll(targets[c.changed], "mine");
    for (const std::string &n : c.mine) zultest::writeAll(dir.file(n), "user's " + n);
    if (c.link)
      for (const std::string &n : hiddenEntries(dir.path()))
        if (n.rfind(".k.mct~zul.", 0) == 0) std::filesystem::create_symlink(n, dir.file(c.link));
    std::vector<std::string> expected = entriesButTheLock(dir.path());
    int (*const saved)(const char *, const char *) = detail::linkOldFile;
    if (!c.hardLinks)
      detail::linkOldFile = [](const char *, const char *) {
        errno = EPERM;
        return -1;
      };
    ScriptedBoxes boxes;
    recheckSetsBeside(targets[0]);
    recheckSetsBeside(targets[0]); // the same names again
    detail::linkOldFile = saved;
    std::string keptText;
    for (size_t i = 0; i < 2; ++i) {
      if (*c.kept[i] == '\0') continue;
      const std::string kept = dir.file(c.kept[i]);
      EXPECT_EQ(zultest::readAll(kept), made[i]);
      struct stat st {};
      ASSERT_EQ(::stat(kept.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, i == 0 ? 0640u : 0644u);
      expected.push_back(c.kept[i]);
      keptText += "; bản mới của tệp " + targets[i] + " trong lần ghi ấy được giữ ở " + kept;
    }
    std::string pending; // the new .mct's hidden file
    for (const std::string &n : hiddenEntries(dir.path()))
      if (n.rfind(".k.mct~zul.", 0) == 0) pending = dir.file(n);
    if (c.noName)
      keptText += "; bản mới của tệp " + targets[1] + " trong lần ghi ấy vẫn chỉ ở " + pending +
                  " (một tệp ẩn, không đặt được cho nó một tên thấy được: tệp ấy mất đi cùng tệp ghi "
                  "chép, nên mời bạn chép nó sang một tên của riêng bạn trước)";
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries(dir.path()), expected);
    for (const std::string &n : c.mine) EXPECT_EQ(zultest::readAll(dir.file(n)), "user's " + n);
    if (c.link) {
      EXPECT_TRUE(std::filesystem::is_symlink(dir.file(c.link)));
    }
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text,
              cutShortText(targets) + ", nhưng không hoàn tất được: tệp " + targets[c.changed] +
                  " đã bị thay đổi sau đó, được giữ nguyên" + keptText +
                  "; các tệp được để nguyên như hiện có, mời bạn kiểm tra lại (ghi chép ở " +
                  dir.file(".k.zul~zul-set") + ", một tệp ẩn: tên bắt đầu bằng dấu chấm).");
    EXPECT_EQ(boxes.shown[1].text, boxes.shown[0].text);
    if (c.noName) {
      // The refusal of a save names the hidden file to copy before the
      // record is deleted, and the file stays meanwhile.
      FileSetWriter set;
      std::string err;
      ASSERT_TRUE(set.open(targets, &err)) << err;
      ASSERT_TRUE(set.append(0, "newer zul") && set.append(1, "newer mct"));
      EXPECT_FALSE(set.commit(&err));
      EXPECT_EQ(err, "Không ghi được tệp " + dir.file(".k.zul~zul-set") +
                         " (ghi lại bộ tệp: đã có ghi chép của một lần ghi bị ngắt giữa chừng mà chưa "
                         "hoàn tất được; trước hết mời bạn chép tệp ẩn " + pending +
                         " (bản mới của lần ghi ấy, mất đi cùng tệp ghi chép) sang tên của riêng bạn; "
                         "sau đó bạn có thể mở xem tệp ghi chép ấy (một tệp ẩn: tên bắt đầu bằng dấu "
                         "chấm), kiểm tra lại các tệp rồi xoá nó đi trước khi ghi lại)");
      EXPECT_EQ(zultest::readAll(pending), made[1]);
    }
  }();
}

// Every record of a folder that cannot be used is said in one message that
// names each; a record that cannot be read (a folder in its place) is never
// taken for no record: the files it would need stay. A link in a record's
// place is never followed.
TEST(FileRecovery, UnusableRecordsOfAFolderAreSaidInOneMessage) {
  zultest::TempDir dir;
  zultest::writeAll(dir.file(".k.zul~zul-set"), "zul-set 2\nend 0 0\n");
  zultest::writeAll(dir.file(".x.zul~zul-set"), "zul-set 2\nend 2 0000000000000000\n");
  std::filesystem::create_symlink(".x.zul~zul-set", dir.file(".y.zul~zul-set"));
  std::filesystem::create_directory(dir.file(".k.th~zul-set"));
  zultest::writeAll(dir.file("k.th"), "old th");
  zultest::writeAll(dir.file(".k.th~zul.Ab12Cd"), "a killed run's?");
  ScriptedBoxes boxes;
  EXPECT_EQ(readFileBytes(dir.file("k.th")), "old th");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, BoxKind::Error);
  EXPECT_EQ(boxes.shown[0].text,
            "Các tệp " + dir.file(".k.th~zul-set") + " (là một thư mục, không phải tệp); " +
                dir.file(".k.zul~zul-set") + " (đã hỏng); " + dir.file(".x.zul~zul-set") +
                " (đã hỏng); " + dir.file(".y.zul~zul-set") +
                " (là một liên kết, không phải tệp) ghi lại những lần ghi tệp bị ngắt giữa chừng, "
                "nhưng không dùng được, "
                "nên không biết phải hoàn tất các lần ghi ấy thế nào: các tệp bên cạnh được để "
                "nguyên như hiện có, mời bạn kiểm tra lại. Sau đó bạn có thể mở xem các tệp ghi "
                "chép ấy (các tệp ẩn: tên bắt đầu bằng dấu chấm) rồi xoá chúng đi.");
  // A save of k.th with k.tt: the folder in the record's place is named in
  // the refusal, and the hidden file it might need stays.
  FileSetWriter set;
  std::string err;
  ASSERT_TRUE(set.open({dir.file("k.th"), dir.file("k.tt")}, &err)) << err;
  ASSERT_TRUE(set.append(0, "new th") && set.append(1, "new tt"));
  EXPECT_FALSE(set.commit(&err));
  EXPECT_EQ(err, "Không ghi được tệp " + dir.file(".k.th~zul-set") +
                     " (ghi lại bộ tệp: đã có một thư mục mang tên này)");
  EXPECT_EQ(zultest::readAll(dir.file("k.th")), "old th");
  EXPECT_EQ(zultest::readAll(dir.file(".k.th~zul.Ab12Cd")), "a killed run's?");
}

// Two kinds of trouble in one folder, a set whose target was changed since
// the cut and a damaged record, are said in one box, the record that cannot
// be used first.
TEST(FileRecovery, TwoKindsOfTroubleInOneFolderAreSaidInOneBox) {
  zultest::TempDir dir;
  const std::vector<std::string> targets = {dir.file("k.zul"), dir.file("k.mct")};
  zultest::writeAll(targets[0], "old zul");
  zultest::writeAll(targets[1], "old mct");
  ASSERT_TRUE(commitKilledAt(targets, {"new zul", "new mct"}, 1));
  zultest::writeAll(targets[1], "my mct");
  zultest::writeAll(dir.file(".x.zul~zul-set"), "zul-set 2\nend 2 0000000000000000\n");
  ScriptedBoxes boxes;
  recheckSetsBeside(targets[0]);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, BoxKind::Error);
  EXPECT_EQ(boxes.shown[0].text,
            "Tệp " + dir.file(".x.zul~zul-set") +
                " (đã hỏng) ghi lại một lần ghi tệp bị ngắt giữa chừng, nhưng không dùng được, nên "
                "không biết phải hoàn tất lần ghi ấy thế nào: các tệp bên cạnh được để nguyên như "
                "hiện có, mời bạn kiểm tra lại. Sau đó bạn có thể mở xem tệp ghi chép ấy (một tệp "
                "ẩn: tên bắt đầu bằng dấu chấm) rồi xoá nó đi.\n\n" +
                cutShortText(targets) + ", nhưng không hoàn tất được: tệp " + targets[1] +
                " đã bị thay đổi sau đó, được giữ nguyên; bản mới của tệp " + targets[1] +
                " trong lần ghi ấy được giữ ở " + dir.file("k (ban moi).mct") +
                "; các tệp được để nguyên như hiện có, mời bạn kiểm tra lại (ghi chép ở " +
                dir.file(".k.zul~zul-set") + ", một tệp ẩn: tên bắt đầu bằng dấu chấm).");
  EXPECT_EQ(zultest::readAll(targets[1]), "my mct");
}

// A record names the companion files of one project in one folder, and only
// those: a set of files of two projects, or of two folders, is refused before
// anything is written, so that no record the recovery would refuse is made.
TEST(FileRecovery, ASetOfTwoProjectsOrTwoFoldersIsRefused) {
  zultest::TempDir dir;
  std::filesystem::create_directory(dir.file("sub"));
  zultest::writeAll(dir.file("k.zul"), "old");
  for (const std::string &other : {dir.file("x.mct"), dir.file("sub/k.mct")}) {
    FileSetWriter set;
    std::string err;
    EXPECT_FALSE(set.open({dir.file("k.zul"), other}, &err)) << other;
    EXPECT_EQ(err, "Không ghi được tệp " + other +
                       " (các tệp ghi cùng lúc phải là các tệp đi kèm của một dự án, trong cùng "
                       "một thư mục)");
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"k.zul", "sub"}));
  }
  // The same folder spelt otherwise is the same folder.
  FileSetWriter set;
  ASSERT_TRUE(set.open({dir.file("k.zul"), dir.path() + "/sub/../k.mct"}));
}

// The writer records only the sets the suite writes, exactly those the
// recovery takes: each set it accepts, killed between its renames, is
// finished by the next read (where its data file has another name than
// "*.zul", by the opening of that project); each other is refused before
// anything is written. (The letters of a project from Windows in any case.)
TEST(FileRecovery, OnlyTheSetsTheSuiteWritesAreRecorded) {
  const char *const kOneSet = "các tệp ghi cùng lúc phải là các tệp đi kèm của một dự án, trong cùng "
                              "một thư mục";
  struct Case {
    std::vector<const char *> names;
    std::string refusal; // "" where the set is recorded
  } cases[] = {
      {{"khung.zul", "khung.mct"}, ""},
      {{"KHUNG.ZUL", "KHUNG.MCT"}, ""},
      {{"khung", "khung.mct"}, ""},          // a data file without an extension
      {{"khung.th", "khung.mct"}, ""},       // a data file named as a table
      {{"khung 5%.zul", "khung 5%.mct"}, ""},
      {{"khung.th", "khung.th1", "khung.tt", "khung.bdb"}, ""},
      {{"KHUNG.TH", "KHUNG.Th1", "KHUNG.tT", "KHUNG.BDB"}, ""},
      {{"khung.th", "khung.bdb"}, ""},
      {{"khung.zul", "khung.doc"}, kOneSet},
      {{"khung.zul", "khung.bat"}, kOneSet},
      {{"khung.zul", "khung.th1"}, kOneSet},  // a table beside no .th
      {{"khung.zul", "khung.mct", "khung.MCT"}, kOneSet},
      {{"khung.th", "khung.mct", "khung.tt"}, kOneSet},
      {{"khung.th", "khung.tt", "khung.TT"}, kOneSet},
      {{"khung.zul", "nha.mct"}, kOneSet},
      {{".khung.zul", ".mct"}, "tên dự án .khung.zul bắt đầu bằng dấu chấm, không có phần tên trước "
                                "phần mở rộng: mời bạn đặt cho dự án một tên không bắt đầu bằng dấu "
                                "chấm"},
      {{".x", ".bashrc"}, "tên dự án .x bắt đầu bằng dấu chấm, không có phần tên trước phần mở rộng: "
                          "mời bạn đặt cho dự án một tên không bắt đầu bằng dấu chấm"},
  };
  for (const Case &c : cases) [&] {
    SCOPED_TRACE(c.names[0] + std::string(" + ") + c.names[1]);
    zultest::TempDir dir;
    std::vector<std::string> targets, made;
    for (const char *n : c.names) {
      targets.push_back(dir.file(n));
      made.push_back(std::string("new ") + n);
      zultest::writeAll(targets.back(), std::string("old ") + n);
    }
    std::vector<std::string> names(c.names.begin(), c.names.end());
    std::sort(names.begin(), names.end());
    if (!c.refusal.empty()) {
      FileSetWriter set;
      std::string err;
      EXPECT_FALSE(set.open(targets, &err));
      EXPECT_EQ(err, "Không ghi được tệp " + targets.back() + " (" + c.refusal + ")");
      EXPECT_EQ(entries(dir.path()), names);
      return;
    }
    ASSERT_TRUE(commitKilledAt(targets, made, 1));
    ScriptedBoxes boxes;
    const std::string first = c.names[0];
    const bool zul = first.size() > 4 && (first.substr(first.size() - 4) == ".zul" ||
                                          first.substr(first.size() - 4) == ".ZUL");
    const bool tables = first == "khung.th" || first == "KHUNG.TH";
    if (!zul && !tables) {
      // A data file of another name: its set is left to its project's opening.
      EXPECT_EQ(readFileBytes(targets[1]), std::string("old ") + c.names[1]);
      EXPECT_TRUE(boxes.shown.empty());
      recheckSetsBeside(targets[0]);
    }
    for (size_t i = 0; i < targets.size(); ++i) EXPECT_EQ(readFileBytes(targets[i]), made[i]);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              cutShortText(targets) + "; nay đã ghi nốt: các tệp đều là bản của lần ghi ấy.");
    EXPECT_EQ(entries(dir.path()), names);
  }();
}

// A data file may have any name, so a record may name any file of the
// folder as a project's (a received zip holding a record of the user's
// notes.txt, whose bytes its sender knows, and a notes.mct). Such a record is
// passed by, without a word, by every reading, opening and save of another
// project of the folder, and finished only by the opening of that project.
TEST(FileRecovery, ARecordOfAFileNotNamedAsAProjectWaitsForItsProject) {
  zultest::TempDir dir;
  const std::string notes = "my notes\n";
  zultest::writeAll(dir.file("notes.txt"), notes);
  zultest::writeAll(dir.file(".notes.txt~zul.abc123"), "evil");
  zultest::writeAll(dir.file(".notes.txt~zul-cu.abc123"), notes);
  zultest::writeAll(dir.file(".notes.mct~zul.abc123"), "evil mct");
  zultest::writeAll(dir.file(".notes.txt~zul-set"),
                    handRecord({entry("notes.txt", ".notes.txt~zul.abc123", ".notes.txt~zul-cu.abc123",
                                      "evil", notes),
                                entry("notes.mct", ".notes.mct~zul.abc123", "", "evil mct", "")}));
  zultest::writeAll(dir.file("k.zul"), "old zul");
  zultest::writeAll(dir.file("k.mct"), "old mct");
  const std::vector<std::string> before = snapshot(dir.path());

  ScriptedBoxes boxes;
  EXPECT_EQ(readFileBytes(dir.file("k.zul")), "old zul");
  EXPECT_EQ(readFileBytes(dir.file("notes.txt")), notes); // read as a file, not opened as a project
  recheckSetsBeside(dir.file("k.zul"));
  {
    SetReading reading(dir.file("k.zul"), ProjectSets::DataFile);
    EXPECT_EQ(readFileBytes(dir.file("k.mct")), "old mct");
    EXPECT_TRUE(reading.whole());
  }
  EXPECT_EQ(snapshot(dir.path()), before);
  {
    FileSetWriter save;
    ASSERT_TRUE(save.open({dir.file("k.zul"), dir.file("k.mct")}));
    ASSERT_TRUE(save.append(0, "new zul") && save.append(1, "new mct"));
    ASSERT_TRUE(save.commit());
  }
  EXPECT_EQ(zultest::readAll(dir.file("notes.txt")), notes);
  EXPECT_FALSE(std::filesystem::exists(dir.file("notes.mct")));
  EXPECT_TRUE(boxes.shown.empty());

  // The user opens notes.txt as a project: its cut-short save is finished.
  recheckSetsBeside(dir.file("notes.txt"));
  EXPECT_EQ(zultest::readAll(dir.file("notes.txt")), "evil");
  EXPECT_EQ(zultest::readAll(dir.file("notes.mct")), "evil mct");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, cutShortText({dir.file("notes.txt"), dir.file("notes.mct")}) +
                                     "; nay đã ghi nốt: các tệp đều là bản của lần ghi ấy.");
}

// A project from Windows opened under other capitals than it has on the disk
// (zulin.sys naming khung.dat for KHUNG.DAT, as the readers look files up
// without regard to case): its cut-short save is its own, and the opening
// finishes it, also after another reading of the folder passed it by.
// (Also a name of 249 bytes, whose hidden names are shortened.)
TEST(FileRecovery, AProjectOpenedUnderOtherCapitalsFinishesItsOwnSet) {
  for (const std::string &upper : {std::string("KHUNG"), "KHUNG" + std::string(240, 'A')}) {
    std::string lower = upper;
    for (char &c : lower) c = static_cast<char>(c - 'A' + 'a');
    for (const bool passedFirst : {false, true}) [&] {
      SCOPED_TRACE(std::to_string(upper.size()) + (passedFirst ? " after another reading" : " first"));
      zultest::TempDir dir;
      const std::vector<std::string> targets{dir.file(upper + ".DAT"), dir.file(upper + ".MCT")};
      zultest::writeAll(targets[0], "old dat");
      zultest::writeAll(targets[1], "old mct");
      zultest::writeAll(dir.file("zulin.sys"), lower + ".dat\r\n");
      ASSERT_TRUE(commitKilledAt(targets, {"new dat", "new mct"}, 1));
      ScriptedBoxes boxes;
      if (passedFirst) {
        EXPECT_EQ(readFileBytes(dir.file("zulin.sys")), lower + ".dat\r\n");
        EXPECT_TRUE(boxes.shown.empty());
      }
      {
        SetReading reading(dir.file(lower + ".dat"), ProjectSets::DataFile);
        EXPECT_EQ(readFileBytes(dir.file(lower + ".dat")), "new dat");
        EXPECT_EQ(readFileBytes(dir.file(lower + ".mct")), "new mct");
        EXPECT_TRUE(reading.whole());
      }
      ASSERT_EQ(boxes.shown.size(), 1u);
      EXPECT_EQ(boxes.shown[0].text,
                cutShortText(targets) + "; nay đã ghi nốt: các tệp đều là bản của lần ghi ấy.");
      EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{upper + ".DAT", upper + ".MCT", "zulin.sys"}));
    }();
  }
}

// A set of one file is one rename: no second name of its old file is ever
// made, so no kill can leave one.
TEST(FileRecovery, AOneFileSaveMakesNoSecondName) {
  zultest::TempDir dir;
  zultest::writeAll(dir.file("k.dxf"), "old");
  static int links = 0;
  int (*const saved)(const char *, const char *) = detail::linkOldFile;
  detail::linkOldFile = [](const char *a, const char *b) {
    const std::string_view from(a);
    if (from.size() >= 6 && from.substr(from.size() - 6) == "/k.dxf") ++links; // (not the lock's)
    return ::link(a, b);
  };
  const bool written = writeFileAtomic(dir.file("k.dxf"), "new");
  detail::linkOldFile = saved;
  EXPECT_TRUE(written);
  EXPECT_EQ(links, 0);
  EXPECT_EQ(zultest::readAll(dir.file("k.dxf")), "new");
}

namespace {

// Runs `body` in a child process as the user "nobody"; its exit status.
// Each time the child stops itself (SIGSTOP), `whileStopped` runs here
// before the child goes on.
template <class Body> int asAnotherUser(Body body, const std::function<void()> &whileStopped = {}) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
        ::setresuid(65534, 65534, 65534) != 0)
      ::_exit(90);
    ::_exit(body());
  }
  int status = 0;
  for (;;) {
    if (child < 0 || ::waitpid(child, &status, WUNTRACED) != child) return -1;
    if (!WIFSTOPPED(status)) break;
    if (whileStopped) whileStopped();
    ::kill(child, SIGCONT);
  }
  if (!WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

} // namespace

// In a folder that users share, another user's program finishes a set cut
// short: the record has the mode of the files it protects. A record that
// user may not read is said, never taken for no record: that user's save of
// the same names keeps the new files it needs. A rename that fails in the
// middle of the finish stops it, keeps the record and the second names, and
// is said. A file another user owns is said as one this user may not write.
TEST(FileRecovery, AnotherUsersKilledSave) {
  ZUL_NEEDS(::geteuid() == 0, "ZUL_REQUIRE_ROOT", "root (to act as another user)");
  if (onDrive("nfs")) GTEST_SKIP() << kOthersLockOnNfs;
  enum class Folder { Shared, RecordPrivate, NotWritable };
  for (const Folder kind : {Folder::Shared, Folder::RecordPrivate, Folder::NotWritable}) [&] {
    SCOPED_TRACE(static_cast<int>(kind));
    zultest::TempDir root;
    ::chmod(root.path().c_str(), 0755);
    const std::string dir = root.file("shared");
    std::filesystem::create_directory(dir);
    ::chmod(dir.c_str(), kind == Folder::NotWritable ? 0755 : 0777);
    const std::vector<std::string> targets = {dir + "/k.zul", dir + "/k.mct"};
    const mode_t mask = ::umask(022);
    zultest::writeAll(targets[0], "old zul");
    zultest::writeAll(targets[1], "old mct");
    const bool killed = commitKilledAt(targets, {"new zul", "new mct"}, 1);
    ::umask(mask);
    ASSERT_TRUE(killed);
    const std::string record = dir + "/.k.zul~zul-set";
    struct stat st {};
    ASSERT_EQ(::stat(record.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    if (kind == Folder::RecordPrivate) ::chmod(record.c_str(), 0600);
    const std::vector<std::string> before = entriesButTheLock(dir);
    int pipeFd[2];
    ASSERT_EQ(::pipe(pipeFd), 0);
    const int status = asAnotherUser([&] {
      ::close(pipeFd[0]);
      ScriptedBoxes boxes;
      std::string said = readFileBytes(targets[1]).value_or("(none)");
      FileSetWriter later; // a save of the same names, dropped
      std::string err;
      const bool opened = later.open(targets, &err);
      for (const BoxRequest &b : boxes.shown) said += "|" + b.text;
      said += "|" + (opened ? std::string("opened") : err);
      return ::write(pipeFd[1], said.data(), said.size()) == static_cast<ssize_t>(said.size()) ? 0 : 3;
    });
    ::close(pipeFd[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeFd[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
    ::close(pipeFd[0]);
    ASSERT_EQ(status, 0) << said;
    switch (kind) {
    case Folder::Shared:
      EXPECT_EQ(said, "new mct|" + cutShortText(targets) +
                          "; nay đã ghi nốt: các tệp đều là bản của lần ghi ấy.|Không ghi được tệp " +
                          targets[0] + " (bạn không có quyền ghi tệp này)");
      EXPECT_EQ(entries(dir), (std::vector<std::string>{"k.mct", "k.zul"}));
      break;
    case Folder::RecordPrivate:
      EXPECT_EQ(said, "old mct|Tệp " + record +
                          " (không đọc được: không có quyền đọc tệp) ghi lại một lần ghi tệp bị "
                          "ngắt giữa chừng, nhưng không dùng được, nên không biết phải hoàn tất lần "
                          "ghi ấy thế nào: các tệp bên cạnh được để nguyên như hiện có, mời bạn "
                          "kiểm tra lại. Sau đó bạn có thể mở xem tệp ghi chép ấy (một tệp ẩn: tên bắt "
                          "đầu bằng dấu chấm) rồi xoá nó đi.|"
                          "Không ghi được tệp " + targets[0] + " (bạn không có quyền ghi tệp này)");
      EXPECT_EQ(entries(dir), before);
      break;
    case Folder::NotWritable: {
      std::string pending;
      for (const std::string &n : hiddenEntries(dir))
        if (n.rfind(".k.mct~zul.", 0) == 0) pending = dir + "/" + n;
      EXPECT_EQ(said, "old mct|" + cutShortText(targets) + ", và không thay được tệp " + targets[1] +
                          " bằng tệp mới " + pending +
                          " (một tệp ẩn; không có quyền ghi vào thư mục): các tệp được để nguyên như hiện có, "
                          "mời bạn kiểm tra lại (ghi chép ở " + record +
                          ", một tệp ẩn: tên bắt đầu bằng dấu chấm).|Không ghi được tệp " +
                          targets[0] + " (bạn không có quyền ghi tệp này)");
      // (The killed run's lock stays too: this user may not remove it, and
      // it is used as it is by the next holder.)
      EXPECT_EQ(entries(dir).size(), before.size() + 1);
      EXPECT_EQ(entriesButTheLock(dir), before);
      break;
    }
    }
  }();
}

// A target that its owner may write but not read (mode 0200) cannot be kept
// under a second name while the set is put in place: the save is refused,
// saying that the old file cannot be read (not that the folder may not be
// written), and the files stay as they were.
TEST(FileRecovery, AnOldFileThatMayNotBeReadIsSaidAsSuch) {
  ZUL_NEEDS(::geteuid() == 0, "ZUL_REQUIRE_ROOT", "root (to act as another user)");
  zultest::TempDir root;
  ::chmod(root.path().c_str(), 0777);
  const std::vector<std::string> targets = {root.file("k.zul"), root.file("k.mct")};
  zultest::writeAll(targets[0], "old zul");
  zultest::writeAll(targets[1], "old mct");
  for (const std::string &t : targets) ASSERT_EQ(::chown(t.c_str(), 65534, 65534), 0);
  ::chmod(targets[0].c_str(), 0200);
  int pipeFd[2];
  ASSERT_EQ(::pipe(pipeFd), 0);
  const int status = asAnotherUser([&] {
    ::close(pipeFd[0]);
    FileSetWriter set;
    std::string err;
    bool done = set.open(targets, &err);
    for (size_t i = 0; done && i < targets.size(); ++i) done = set.append(i, "new", &err);
    done = done && set.commit(&err);
    const std::string said = done ? "saved" : err;
    return ::write(pipeFd[1], said.data(), said.size()) == static_cast<ssize_t>(said.size()) ? 0 : 3;
  });
  ::close(pipeFd[1]);
  std::string said;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipeFd[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
  ::close(pipeFd[0]);
  ASSERT_EQ(status, 0) << said;
  EXPECT_EQ(said, "Không ghi được tệp " + targets[0] + " (giữ tệp cũ: không có quyền đọc tệp)");
  EXPECT_EQ(zultest::readAll(targets[0]), "old zul");
  EXPECT_EQ(zultest::readAll(targets[1]), "old mct");
  EXPECT_EQ(entries(root.path()), (std::vector<std::string>{"k.mct", "k.zul"}));
}

// A save never puts its record in the place of another. One that a save cut
// short has left since this program last looked there is finished first,
// and the save goes through; one that cannot be finished (a target changed
// since the cut, a damaged record) still tells where the files of the save
// cut short are: the save is refused, and every file stays as it was. What
// the opening of the project said is not said again.
TEST(FileRecovery, ASaveNeverTakesThePlaceOfAnotherRecord) {
  enum class Left { CutShortSinceTheLastLook, TargetChanged, Damaged };
  const struct Case {
    const char *what;
    Left left;
  } cases[] = {
      {"a set cut short since the last look", Left::CutShortSinceTheLastLook},
      {"a target changed since the cut", Left::TargetChanged},
      {"a damaged record", Left::Damaged},
  };
  for (const Case &c : cases) [&] {
    SCOPED_TRACE(c.what);
    zultest::TempDir dir;
    const std::vector<std::string> targets = {dir.file("k.zul"), dir.file("k.mct")};
    const std::string record = dir.file(".k.zul~zul-set");
    zultest::writeAll(targets[0], "old zul");
    zultest::writeAll(targets[1], "old mct");
    ScriptedBoxes boxes;
    EXPECT_EQ(readFileBytes(targets[0]), "old zul"); // the folder looked at once
    ASSERT_TRUE(commitKilledAt(targets, {"new zul", "new mct"}, 1));
    if (c.left == Left::TargetChanged) zultest::writeAll(targets[1], "my mct");
    if (c.left == Left::Damaged) zultest::writeAll(record, "zul-set 2\nend 2 0000000000000000\n");
    if (c.left != Left::CutShortSinceTheLastLook) recheckSetsBeside(targets[0]); // said at the opening
    const std::vector<std::string> before = snapshot(dir.path());

    FileSetWriter set;
    std::string err;
    const bool saved = set.open(targets, &err) && set.append(0, "newer zul") &&
                       set.append(1, "newer mct") && set.commit(&err);
    EXPECT_EQ(boxes.shown.size(), 1u);
    boxes.shown.resize(1); // an empty one where nothing was said
    if (c.left == Left::CutShortSinceTheLastLook) {
      EXPECT_TRUE(saved) << err;
      EXPECT_EQ(boxes.shown[0].text,
                cutShortText(targets) + "; nay đã ghi nốt: các tệp đều là bản của lần ghi ấy.");
      EXPECT_EQ(zultest::readAll(targets[0]), "newer zul");
      EXPECT_EQ(zultest::readAll(targets[1]), "newer mct");
      EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"k.mct", "k.zul"}));
    } else {
      EXPECT_FALSE(saved);
      EXPECT_EQ(boxes.shown[0].kind, BoxKind::Error);
      EXPECT_NE(boxes.shown[0].text.find(record), std::string::npos) << boxes.shown[0].text;
      EXPECT_EQ(err, "Không ghi được tệp " + record +
                         " (ghi lại bộ tệp: đã có ghi chép của một lần ghi bị ngắt giữa chừng mà "
                         "chưa hoàn tất được; bạn có thể mở xem tệp ghi chép ấy (một tệp ẩn: tên bắt "
                         "đầu bằng dấu chấm), kiểm tra lại các tệp rồi xoá nó đi trước khi ghi lại)");
      EXPECT_EQ(snapshot(dir.path()), before);
    }
  }();
}

namespace {

// Another program's save of "zul 1", "mct 1", in a child process, stopped at
// one step of its save for a while: kOpened (its temporaries written, before
// its commit), or a commit step (0: its second names and record made, before
// the first rename; 1: between its renames; 2: after them; 3: its second
// names gone, its record not yet). Started when start() returns.
constexpr size_t kOpened = 99;
std::vector<bool> gWaits; // what the wait hook was told
int gStopTell = -1, gStopMilliseconds = 0;
size_t gStopAt = 0;

class StoppedSave {
public:
  StoppedSave(const std::vector<std::string> &targets, size_t at, int milliseconds) {
    int told[2];
    if (::pipe(told) != 0) return;
    gStopAt = at;
    gStopMilliseconds = milliseconds;
    gStopTell = told[1];
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(told[0]);
      const auto stop = [] {
        if (::write(gStopTell, "g", 1) != 1) ::_exit(4);
        ::usleep(static_cast<useconds_t>(gStopMilliseconds) * 1000);
      };
      setCommitStepHook([](size_t step) {
        if (step == gStopAt) {
          if (::write(gStopTell, "g", 1) != 1) ::_exit(4);
          ::usleep(static_cast<useconds_t>(gStopMilliseconds) * 1000);
        }
      });
      FileSetWriter set;
      bool saved = set.open(targets) && set.append(0, "zul 1") && set.append(1, "mct 1");
      if (saved && gStopAt == kOpened) stop();
      saved = saved && set.commit();
      ::_exit(saved ? 0 : 3);
    }
    ::close(told[1]);
    char go = 0;
    started_ = ::read(told[0], &go, 1) == 1;
    ::close(told[0]);
  }
  bool started() const { return started_; }
  // Whether its save went through.
  bool finished() {
    int status = 0;
    return pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
  }

private:
  pid_t pid_ = -1;
  bool started_ = false;
};

std::string gSecondTemporary; // this save's second new file, removed before its rename


// The words of a save refused for its set's lock at `lock` that cannot be
// taken: `why` it cannot.
std::string lockRefusedText(const std::string &target, const std::string &lock, const std::string &why) {
  return "Không ghi được tệp " + target + " (không dùng được tệp khoá " + lock + ": " + why +
         "; khi không còn chương trình nào của bộ chương trình làm việc với dự án này, bạn có thể xoá "
         "tệp khoá ấy rồi thử lại)";
}

// The words of a save refused past a wait of one second for a living holder.
std::string heldText(const std::string &target) {
  return "Không ghi được tệp " + target +
         " (một chương trình khác đang ghi chính các tệp này; đã chờ 1 giây mà chương trình ấy vẫn chưa "
         "ghi xong, mời bạn ghi lại sau)";
}

// A save of "new zul", "new mct" to `targets`, waiting for the set up to
// `milliseconds`; "" when it is saved, else what it said. The waits shown
// go to gWaits.
std::string saveNew(const std::vector<std::string> &targets, int milliseconds = 300) {
  const int savedWait = detail::recordWaitMilliseconds;
  detail::recordWaitMilliseconds = milliseconds;
  gWaits.clear();
  setRecordWaitHook([](bool waiting) { gWaits.push_back(waiting); });
  FileSetWriter set;
  std::string err;
  const bool saved = set.open(targets, &err) && set.append(0, "new zul", &err) &&
                     set.append(1, "new mct", &err) && set.commit(&err);
  setRecordWaitHook(nullptr);
  detail::recordWaitMilliseconds = savedWait;
  return saved ? std::string() : err.empty() ? std::string("(not saved)") : err;
}

// A drive that carries flock out as a lock of the whole file (NFS): an
// exclusive lock of a file open for reading only is refused.
int lockAsNfs(int fd, int operation) {
  if ((operation & LOCK_EX) && (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY) return errno = EBADF, -1;
  return ::flock(fd, operation);
}

// Puts the seams of the file sets back as they were when it goes.
struct KeptSeams {
  decltype(detail::lockFile) lock = detail::lockFile;
  decltype(detail::renameNoReplaceCall) rename = detail::renameNoReplaceCall;
  decltype(detail::linkOldFile) link = detail::linkOldFile;
  decltype(detail::changeFileMode) mode = detail::changeFileMode;
  decltype(detail::statPath) stat = detail::statPath;
  ~KeptSeams() {
    detail::lockFile = lock;
    detail::renameNoReplaceCall = rename;
    detail::linkOldFile = link;
    detail::changeFileMode = mode;
    detail::statPath = stat;
  }
};

} // namespace

// Another program's save stopped at any step (before its commit, with its
// second names made, between its renames, after them, its record not yet
// gone), while this program saves, reads or looks at the folder: every other
// program stays out of the set until that save ends (waiting for it once,
// showing that it waits), so that nothing of it is taken for a killed run's
// and no save of it is told to delete its record. A save then goes on whole,
// the last one's files standing; where its own second rename fails it puts
// back the other save's files, whole; past the wait it is refused in one
// message, and the other save ends whole. A reading takes the other save's
// set whole. Nothing hidden stays, the lock included, and nothing is said.
// Two projects of one base name share their section counts: a save of the
// one, inside while the other is saved, keeps the hidden files of the file
// they share (the other's clean-up leaves them), and both go through, the
// last one's section counts standing; nothing hidden stays.
TEST(FileRecovery, ASaveOfAProjectSharingItsSectionCountsKeepsTheOthersHiddenFiles) {
  // (Names of 250 bytes too, whose hidden names are shortened.)
  for (const std::string &base : {std::string("k"), std::string(246, 'c')}) {
    SCOPED_TRACE(base.size());
    zultest::TempDir dir;
    const std::vector<std::string> dat = {dir.file(base + ".dat"), dir.file(base + ".mct")};
    const std::vector<std::string> zul = {dir.file(base + ".zul"), dir.file(base + ".mct")};
    zultest::writeAll(dat[0], "dat 0");
    zultest::writeAll(zul[0], "zul 0");
    zultest::writeAll(zul[1], "mct 0");
    ScriptedBoxes boxes;
    StoppedSave other(dat, kOpened, 600); // writes "zul 1", "mct 1"
    ASSERT_TRUE(other.started());
    FileSetWriter set;
    std::string err;
    EXPECT_TRUE(set.open(zul, &err) && set.append(0, "zul 2") && set.append(1, "mct 2") && set.commit(&err))
        << err;
    EXPECT_TRUE(other.finished());
    EXPECT_EQ(boxes.texts(), std::vector<std::string>());
    EXPECT_EQ(zultest::readAll(dat[0]) + "|" + zultest::readAll(zul[0]) + "|" + zultest::readAll(zul[1]),
              "zul 1|zul 2|mct 1");
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{base + ".dat", base + ".mct", base + ".zul"}));
  }
}

TEST(FileRecovery, ASaveHeldAtAnyStepKeepsEveryOtherProgramOutOfItsSet) {
  enum class Act { Save, SaveFailingItsSecondRename, Read, LookAtTheFolder };
  const struct Case {
    const char *what;
    size_t at;
    Act act;
    int stopMilliseconds = 400, waitMilliseconds = 10000;
  } cases[] = {
      {"saved, the other before its commit", kOpened, Act::Save},
      {"saved, the other before its first rename", 0, Act::Save},
      {"saved, the other between its renames", 1, Act::Save},
      {"saved, the other after its renames", 2, Act::Save},
      {"saved, the other's record not yet gone", 3, Act::Save},
      {"saved failing, the other before its first rename", 0, Act::SaveFailingItsSecondRename},
      {"saved failing, the other between its renames", 1, Act::SaveFailingItsSecondRename},
      {"saved past the wait, the other between its renames", 1, Act::Save, 1500, 300},
      {"saved past the wait, the other before its commit", kOpened, Act::Save, 1500, 300},
      {"read, the other before its commit", kOpened, Act::Read},
      {"read, the other before its first rename", 0, Act::Read},
      {"read, the other between its renames", 1, Act::Read},
      {"read, the other's record not yet gone", 3, Act::Read},
      {"looked at, the other between its renames", 1, Act::LookAtTheFolder},
      {"looked at, the other's record not yet gone", 3, Act::LookAtTheFolder},
  };
  for (const Case &c : cases) [&] {
    SCOPED_TRACE(c.what);
    zultest::TempDir dir;
    const std::vector<std::string> targets = {dir.file("k.zul"), dir.file("k.mct")};
    zultest::writeAll(targets[0], "zul 0");
    zultest::writeAll(targets[1], "mct 0");
    ScriptedBoxes boxes;
    StoppedSave other(targets, c.at, c.stopMilliseconds);
    ASSERT_TRUE(other.started());
    const int savedWait = detail::recordWaitMilliseconds;
    detail::recordWaitMilliseconds = c.waitMilliseconds;
    gWaits.clear();
    setRecordWaitHook([](bool waiting) { gWaits.push_back(waiting); });
    std::string err, seen;
    bool done = false;
    const bool pastTheWait = c.stopMilliseconds > c.waitMilliseconds;
    if (c.act == Act::Save || c.act == Act::SaveFailingItsSecondRename) {
      FileSetWriter set;
      done = set.open(targets, &err) && set.append(0, "zul 2") && set.append(1, "mct 2");
      gSecondTemporary.clear();
      for (const std::string &n : hiddenEntries(dir.path()))
        if (n.rfind(".k.mct~zul.", 0) == 0) gSecondTemporary = dir.file(n);
      if (c.act == Act::SaveFailingItsSecondRename)
        setCommitStepHook([](size_t step) {
          if (step == 1) ::unlink(gSecondTemporary.c_str());
        });
      done = done && set.commit(&err);
      setCommitStepHook(nullptr);
    } else if (c.act == Act::Read) {
      SetReading reading(targets[0], ProjectSets::DataFile);
      do
        seen = readFileBytes(targets[0]).value_or("-") + "|" + readFileBytes(targets[1]).value_or("-");
      while (!reading.whole());
    } else {
      recheckSetsBeside(targets[0]);
    }
    setRecordWaitHook(nullptr);
    detail::recordWaitMilliseconds = savedWait;
    EXPECT_TRUE(other.finished());
    EXPECT_EQ(boxes.texts(), std::vector<std::string>());
    if (c.act == Act::LookAtTheFolder) {
      EXPECT_EQ(gWaits, c.at == kOpened ? std::vector<bool>() : (std::vector<bool>{true, false}));
    } else {
      EXPECT_EQ(gWaits, (std::vector<bool>{true, false}));
    }
    std::string want = "zul 1|mct 1";
    if (c.act == Act::Read) {
      EXPECT_EQ(seen, "zul 1|mct 1");
    }
    if (c.act == Act::Save && !pastTheWait) {
      EXPECT_TRUE(done) << err;
      want = "zul 2|mct 2";
    }
    if (c.act == Act::Save && pastTheWait) {
      EXPECT_FALSE(done);
      EXPECT_EQ(err, "Không ghi được tệp " + targets[0] +
                         " (một chương trình khác đang ghi chính các tệp này; đã chờ 1 giây mà chương "
                         "trình ấy vẫn chưa ghi xong, mời bạn ghi lại sau)");
    }
    if (c.act == Act::SaveFailingItsSecondRename) {
      EXPECT_FALSE(done);
      EXPECT_EQ(err, "Không ghi được tệp " + targets[1] + " (đổi tên: tệp tạm " + gSecondTemporary +
                         " đã bị xoá mất trước khi kịp thay cho tệp)");
    }
    EXPECT_EQ(zultest::readAll(targets[0]) + "|" + zultest::readAll(targets[1]), want);
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"k.mct", "k.zul"}));
  }();
}

namespace {
int gModeRefusal = 0; // what the file system gives for a change of mode
} // namespace

// A file system that keeps no modes (FAT through FUSE gives ENOSYS for a
// change of mode) refuses the record's mode, and where it has no hard links
// (the other runs of these tests) the mode of an old file's copy: a save of
// a set and of one file goes on all the same, and a set cut short there is
// recorded whole and finished as anywhere.
TEST(FileRecovery, AFileSystemThatKeepsNoModesSavesAllTheSame) {
  for (const int cause : {ENOSYS, EOPNOTSUPP, EPERM}) [&] {
    SCOPED_TRACE(cause);
    zultest::TempDir dir;
    const std::vector<std::string> targets = {dir.file("k.zul"), dir.file("k.mct")};
    zultest::writeAll(targets[0], "old zul");
    zultest::writeAll(targets[1], "old mct");
    ScriptedBoxes boxes;
    gModeRefusal = cause;
    const auto savedMode = detail::changeFileMode;
    detail::changeFileMode = [](int, unsigned) { return errno = gModeRefusal, -1; };
    FileSetWriter set;
    std::string err;
    const bool saved = set.open(targets, &err) && set.append(0, "new zul") &&
                       set.append(1, "new mct") && set.commit(&err);
    const bool one = writeFileAtomic(dir.file("k.dxf"), "dxf", &err);
    const bool killed = commitKilledAt(targets, {"newer zul", "newer mct"}, 1);
    detail::changeFileMode = savedMode;
    EXPECT_TRUE(saved) << err;
    EXPECT_TRUE(one) << err;
    ASSERT_TRUE(killed);
    recheckSetsBeside(targets[0]);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{cutShortText(targets) +
                                                       "; nay đã ghi nốt: các tệp đều là bản của "
                                                       "lần ghi ấy."});
    EXPECT_EQ(zultest::readAll(targets[0]), "newer zul");
    EXPECT_EQ(zultest::readAll(targets[1]), "newer mct");
    EXPECT_EQ(zultest::readAll(dir.file("k.dxf")), "dxf");
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"k.dxf", "k.mct", "k.zul"}));
  }();
}

// A save that finds a set cut short in its record's place finishes it before
// it keeps the old files and records its own: killed between its own renames
// in turn, it is finished as a whole by the next read.
TEST(FileRecovery, ASaveThatFinishedAnotherIsFinishedInTurnAfterAKill) {
  zultest::TempDir dir;
  const std::vector<std::string> targets = {dir.file("k.zul"), dir.file("k.mct")};
  zultest::writeAll(targets[0], "old zul");
  zultest::writeAll(targets[1], "old mct");
  ScriptedBoxes boxes;
  EXPECT_EQ(readFileBytes(targets[0]), "old zul"); // the folder looked at once, also for the children
  ASSERT_TRUE(commitKilledAt(targets, {"new zul", "new mct"}, 1));
  ASSERT_TRUE(commitKilledAt(targets, {"newer zul", "newer mct"}, 1));
  recheckSetsBeside(targets[0]);
  EXPECT_EQ(zultest::readAll(targets[0]), "newer zul");
  EXPECT_EQ(zultest::readAll(targets[1]), "newer mct");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text,
            cutShortText(targets) + "; nay đã ghi nốt: các tệp đều là bản của lần ghi ấy.");
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"k.mct", "k.zul"}));
}

// What a file holds is added up as its pieces come: pieces cut anywhere (in
// the middle of a word, a byte at a time) give the hash of the whole, which
// is the one the format gives. Zero bytes at the end change the size alone.
TEST(FileRecovery, ContentsAddUpOverPiecesCutAnywhere) {
  std::string bytes;
  for (int i = 0; i < 37; ++i) bytes += static_cast<char>(i * 37 + 200);
  for (size_t length = 0; length <= bytes.size(); ++length) {
    const std::string whole = bytes.substr(0, length);
    for (size_t cut = 0; cut <= length; ++cut) {
      detail::ContentHasher h;
      h.add(whole.substr(0, cut));
      for (size_t at = cut; at < length; ++at) h.add(whole.substr(at, 1));
      const detail::Contents c = h.contents();
      char hex[17];
      std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(c.hash));
      EXPECT_EQ(hex, fnvHex(whole)) << length << " cut at " << cut;
      EXPECT_EQ(c.size, length);
    }
  }
  detail::ContentHasher a, b;
  a.add("abc");
  b.add(std::string("abc\0", 4));
  EXPECT_EQ(a.contents().hash, b.contents().hash);
  EXPECT_NE(a.contents(), b.contents());
}

namespace {

// The set a reading test reads ("k.zul", "k.mct"), and a whole save of it
// made from the reading's step hook: version n holds "zul n" and "mct n".
std::vector<std::string> gReadSet;
int gVersion = 0;
size_t gReads = 0;
bool (*gSaveAfterRead)(size_t read) = nullptr;

// gReadSet as k.zul and k.mct in `dir`, version 0 of both on the disk (of
// k.zul alone where `withMct` is false).
void layReadSet(const zultest::TempDir &dir, bool withMct = true) {
  gReadSet = {dir.file("k.zul"), dir.file("k.mct")};
  zultest::writeAll(gReadSet[0], "zul 0");
  if (withMct) zultest::writeAll(gReadSet[1], "mct 0");
}

bool saveVersion(int version) {
  FileSetWriter set;
  return set.open(gReadSet) && set.append(0, "zul " + std::to_string(version)) &&
         set.append(1, "mct " + std::to_string(version)) && set.commit();
}

// Another program's save of version 1 of gReadSet, in a child process:
// started by start(), which returns once the child is inside its commit
// (its record placed, its first file renamed, its second not yet); the child
// stays there `heldMilliseconds`, then finishes. finished() waits for it:
// true when its save went through.
class HeldSave {
public:
  explicit HeldSave(int heldMilliseconds) {
    held_ = heldMilliseconds;
    if (::pipe(told_) != 0) told_[0] = told_[1] = -1;
  }
  ~HeldSave() {
    for (int fd : told_)
      if (fd >= 0) ::close(fd);
  }
  void start() {
    tell_ = told_[1];
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(told_[0]);
      setCommitStepHook([](size_t step) {
        if (step != 1) return;
        if (::write(tell_, "g", 1) != 1) ::_exit(4);
        ::usleep(static_cast<useconds_t>(held_) * 1000);
      });
      ::_exit(saveVersion(1) ? 0 : 3);
    }
    // Only the child writes to the pipe: where it fails before it tells,
    // the read ends at once.
    ::close(told_[1]);
    told_[1] = -1;
    char go = 0;
    EXPECT_EQ(::read(told_[0], &go, 1), 1);
  }
  bool finished() {
    int status = 0;
    return pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
  }

private:
  static inline int tell_ = -1, held_ = 0;
  int told_[2] = {-1, -1};
  pid_t pid_ = -1;
};

void saveFromReading(const std::string &) {
  if (gSaveAfterRead && gSaveAfterRead(++gReads)) {
    EXPECT_TRUE(saveVersion(++gVersion));
  }
}

// The files `order` (indices in gReadSet) read as one set, each as "-" when
// it cannot be read; how many readings it took.
std::string readAsOneSet(const std::vector<size_t> &order, int &readings) {
  SetReading reading(gReadSet[0], ProjectSets::DataFile);
  std::string seen;
  readings = 0;
  do {
    ++readings;
    seen.clear();
    for (const size_t i : order) seen += (seen.empty() ? "" : "|") + readFileBytes(gReadSet[i]).value_or("-");
  } while (!reading.whole());
  return seen;
}

} // namespace

// A whole save of the set made between the reading of one file and the next
// (the step hook stands for another program): the files are read again, and
// what the reader takes is one whole set. A file that was not there when it
// was looked for counts as one that was replaced once it is there. Where a
// save comes between the files of every reading, the reader gives up after a
// few, says so, and goes on with the last.
TEST(FileRecovery, AReadingBetweenWhoseFilesAWholeSaveRunsReadsOneWholeSet) {
  const std::string gaveUp =
      "Trong khi đọc các tệp của dự án @k.zul, một chương trình khác đã ghi lại chúng: đã đọc 3 lần "
      "mà lần nào cũng có tệp bị thay giữa chừng, nên các tệp vừa đọc có thể lẫn bản cũ với bản "
      "mới. Mời bạn chờ chương trình kia ghi xong rồi làm lại.";
  const struct Case {
    const char *what;
    bool mctThere;
    std::vector<size_t> order;
    bool (*saveAfter)(size_t read);
    const char *seen;
    int readings;
    bool gaveUp;
  } cases[] = {
      {"a save after the first file", true, {0, 1}, [](size_t r) { return r == 1; }, "zul 1|mct 1", 2,
       false},
      {"a save after the first file, read the other way", true, {1, 0}, [](size_t r) { return r == 1; },
       "mct 1|zul 1", 2, false},
      {"a save after the first file, its second file new", false, {1, 0},
       [](size_t r) { return r == 1; }, "mct 1|zul 1", 2, false},
      {"a save after the last file", true, {0, 1}, [](size_t r) { return r == 2; }, "zul 1|mct 1", 2,
       false},
      {"no save", true, {0, 1}, [](size_t) { return false; }, "zul 0|mct 0", 1, false},
      {"a save after the first file of every reading", true, {0, 1},
       [](size_t r) { return r % 2 == 1; }, "zul 2|mct 3", 3, true},
  };
  for (const Case &c : cases) [&] {
    SCOPED_TRACE(c.what);
    zultest::TempDir dir;
    layReadSet(dir, c.mctThere);
    gVersion = 0;
    gReads = 0;
    gSaveAfterRead = c.saveAfter;
    // The saves stand for a program that takes no lock (as an earlier
    // version of the suite): one that takes the set's lock waits for the
    // reading to end, so that only such a one comes between the files.
    const auto keptLock = detail::lockFile;
    detail::lockFile = [](int, int) { return 0; };
    setSetReadingStepHook(saveFromReading);
    ScriptedBoxes boxes;
    int readings = 0;
    const std::string seen = readAsOneSet(c.order, readings);
    setSetReadingStepHook(nullptr);
    detail::lockFile = keptLock;
    EXPECT_EQ(seen, c.seen);
    EXPECT_EQ(readings, c.readings);
    std::string said = boxes.texts().empty() ? "" : boxes.texts().front();
    ASSERT_EQ(boxes.shown.size(), c.gaveUp ? 1u : 0u);
    if (c.gaveUp) {
      EXPECT_EQ(boxes.shown[0].kind, BoxKind::Error);
      std::string text = gaveUp;
      text.replace(text.find('@'), 1, dir.path() + "/");
      EXPECT_EQ(said, text);
    }
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"k.mct", "k.zul"}));
  }();
}

// A save that another program begins between the files of a reading waits
// for the reading to end (the reading holds the set): the reading takes the
// old set whole at once, and the save then goes through whole.
TEST(FileRecovery, AReadingDuringASaveStillGoingOnWaitsForItAndReadsAgain) {
  zultest::TempDir dir;
  layReadSet(dir);
  zultest::writeAll(dir.file("k.vux"), "vux");
  // The other save, begun once the reading has read its first file; the
  // reading goes on once that save tells that it waits (or has ended
  // without a wait, and the test fails).
  static std::unique_ptr<OtherProgram> other;
  static char otherSaid;
  otherSaid = 0;
  setSetReadingStepHook([](const std::string &path) {
    if (path.find("k.vux") == std::string::npos || other) return;
    other = std::make_unique<OtherProgram>([](OtherProgram &me) {
      static OtherProgram *self;
      self = &me;
      setRecordWaitHook([](bool waiting) {
        if (waiting) self->tell("w");
      });
      return saveVersion(1) ? 0 : 3;
    });
    otherSaid = other->heard();
  });
  ScriptedBoxes boxes;
  std::string seen;
  int readings = 0;
  {
    SetReading reading(gReadSet[0], ProjectSets::DataFile);
    do {
      ++readings;
      seen = readFileBytes(dir.file("k.vux")).value_or("-");
      for (const std::string &f : gReadSet) seen += "|" + readFileBytes(f).value_or("-");
    } while (!reading.whole());
  }
  setSetReadingStepHook(nullptr);
  ASSERT_TRUE(other);
  EXPECT_EQ(other->finished(), 0);
  other.reset();
  EXPECT_EQ(otherSaid, 'w');
  EXPECT_EQ(seen, "vux|zul 0|mct 0");
  EXPECT_EQ(readings, 1);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(zultest::readAll(gReadSet[0]) + "|" + zultest::readAll(gReadSet[1]), "zul 1|mct 1");
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"k.mct", "k.vux", "k.zul"}));
}

// A save of another program that was already inside its commit when the
// reading began (its record placed after the folder was last looked at, its
// first file renamed, its second not yet) and that still goes on when the
// reading ends: no file read was replaced meanwhile, and its record is the
// one that stood at the start. The reading waits for that save and reads
// again. Where this program has already waited for that record in vain (a
// writer stopped for longer than the wait) and said so, the reading does not
// wait for it again: the files read are said to be possibly mixed once.
TEST(FileRecovery, AReadingBegunInsideAnotherSavesCommitWaitsForItAndReadsAgain) {
  const struct Case {
    const char *what;
    int heldMilliseconds;      // the other save, after its first rename
    int waitMilliseconds;      // how long this program waits for a record
    bool waitedOutBefore;      // the program looked (and waited) once before the reading
    const char *seen;
    int readings;
    size_t boxes;
  } cases[] = {
      {"a save still going on", 1000, 10000, false, "zul 1|mct 1", 1, 0},
      {"a save already waited for in vain", 2500, 300, true, "zul 1|mct 0", 1, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    zultest::TempDir dir;
    layReadSet(dir);
    ScriptedBoxes boxes;
    EXPECT_EQ(readFileBytes(gReadSet[0]), "zul 0"); // the folder looked at before the save began
    HeldSave other(c.heldMilliseconds);
    other.start();
    const int saved = detail::recordWaitMilliseconds;
    detail::recordWaitMilliseconds = c.waitMilliseconds;
    if (c.waitedOutBefore) recheckSetsBeside(gReadSet[0]);
    int readings = 0;
    const std::string seen = readAsOneSet({0, 1}, readings);
    detail::recordWaitMilliseconds = saved;
    EXPECT_TRUE(other.finished());
    EXPECT_EQ(seen, c.seen);
    EXPECT_EQ(readings, c.readings);
    EXPECT_EQ(boxes.shown.size(), c.boxes);
    EXPECT_EQ(zultest::readAll(gReadSet[1]), "mct 1");
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"k.mct", "k.zul"}));
  }
}

// A program that has already waited in vain for another save's record (and
// said so) does not wait for it a second time when it saves the same files:
// the save is refused at once, and says that another program is writing
// them (Zultohop, which reads and then writes, would wait twice).
TEST(FileRecovery, ASaveAfterAWaitInVainForTheSameRecordIsRefusedAtOnce) {
  zultest::TempDir dir;
  layReadSet(dir);
  ScriptedBoxes boxes;
  HeldSave other(2500);
  other.start();
  const int saved = detail::recordWaitMilliseconds;
  detail::recordWaitMilliseconds = 300;
  recheckSetsBeside(gReadSet[0]); // waits in vain, and says so
  ASSERT_EQ(boxes.shown.size(), 1u);
  gWaits.clear();
  setRecordWaitHook([](bool waiting) { gWaits.push_back(waiting); });
  std::string error;
  {
    FileSetWriter set;
    const bool committed = set.open(gReadSet, &error) && set.append(0, "zul 2") &&
                           set.append(1, "mct 2") && set.commit(&error);
    EXPECT_FALSE(committed);
  }
  setRecordWaitHook(nullptr);
  detail::recordWaitMilliseconds = saved;
  EXPECT_EQ(gWaits, std::vector<bool>{}); // no second wait
  EXPECT_EQ(error, "Không ghi được tệp " + gReadSet[0] +
                       " (một chương trình khác đang ghi chính các tệp này; đã chờ 1 giây mà chương "
                       "trình ấy vẫn chưa ghi xong, mời bạn ghi lại sau)");
  EXPECT_TRUE(other.finished());
  EXPECT_EQ(zultest::readAll(gReadSet[0]), "zul 1");
  EXPECT_EQ(zultest::readAll(gReadSet[1]), "mct 1");
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"k.mct", "k.zul"}));
}

// A folder that another user may search but not list: the opening of a
// project there looks for the project's own records by name, at each opening
// again. A save cut short there is finished where that user may write the
// folder (also one cut short after the program first opened the project),
// and said where it cannot be finished; a folder that cannot be looked at
// even so is said.
TEST(FileRecovery, AFolderThatCannotBeListedIsLookedAtByTheProjectsNames) {
  ZUL_NEEDS(::geteuid() == 0, "ZUL_REQUIRE_ROOT", "root (to act as another user)");
  if (onDrive("nfs")) GTEST_SKIP() << kOthersLockOnNfs;
  enum class Said { Nothing, Finished, CannotBeFinished, CannotBeLookedAt };
  const struct Case {
    const char *what;
    mode_t mode;
    bool cut;
    const char *read;
    Said said;
    bool listingFails = false;       // an error of the disk in the middle of the listing
    bool cutBetweenOpenings = false; // after that user's first opening
  } cases[] = {
      {"writable, a save cut short", 0733, true, "new zul|new mct", Said::Finished},
      {"writable, a save cut short between two openings", 0733, false, "new zul|new mct",
       Said::Finished, false, true},
      // (Taken for the end of the listing, the error showed the mixed set in
      // silence.)
      {"listed, but the listing fails, a save cut short", 0777, true, "new zul|new mct",
       Said::Finished, true},
      {"not writable, a save cut short", 0711, true, "new zul|old mct", Said::CannotBeFinished},
      {"no save cut short", 0711, false, "old zul|old mct", Said::Nothing},
      {"not to be searched", 0700, false, "-|-", Said::CannotBeLookedAt},
  };
  for (const Case &c : cases) [&] {
    SCOPED_TRACE(c.what);
    zultest::TempDir root;
    ::chmod(root.path().c_str(), 0755);
    const std::string dir = root.file("shared");
    std::filesystem::create_directory(dir);
    const std::vector<std::string> targets = {dir + "/k.zul", dir + "/k.mct"};
    const mode_t mask = ::umask(022);
    zultest::writeAll(targets[0], "old zul");
    zultest::writeAll(targets[1], "old mct");
    const bool killed = !c.cut || commitKilledAt(targets, {"new zul", "new mct"}, 1);
    ::umask(mask);
    ASSERT_TRUE(killed);
    ::chmod(dir.c_str(), c.mode);
    int pipeFd[2];
    ASSERT_EQ(::pipe(pipeFd), 0);
    bool killedMeanwhile = false;
    const int status = asAnotherUser([&] {
      ::close(pipeFd[0]);
      ScriptedBoxes boxes;
      std::optional<FailingDisk> failing;
      if (c.listingFails) failing.emplace("", false, true);
      if (c.cutBetweenOpenings) {
        recheckSetsBeside(targets[0]); // nothing to finish yet
        ::raise(SIGSTOP);              // the save cut short meanwhile
      }
      recheckSetsBeside(targets[0]);
      std::string said = readFileBytes(targets[0]).value_or("-") + "|" + readFileBytes(targets[1]).value_or("-");
      for (const BoxRequest &b : boxes.shown) said += "|" + b.text;
      return ::write(pipeFd[1], said.data(), said.size()) == static_cast<ssize_t>(said.size()) ? 0 : 3;
    }, [&] { killedMeanwhile = commitKilledAt(targets, {"new zul", "new mct"}, 1); });
    ::close(pipeFd[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeFd[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
    ::close(pipeFd[0]);
    ::chmod(dir.c_str(), 0755);
    ASSERT_EQ(status, 0) << said;
    EXPECT_EQ(killedMeanwhile, c.cutBetweenOpenings);
    std::string expected = c.read;
    switch (c.said) {
    case Said::Nothing: break;
    case Said::Finished:
      expected += "|" + cutShortText(targets) + "; nay đã ghi nốt: các tệp đều là bản của lần ghi ấy.";
      EXPECT_EQ(hiddenEntries(dir), std::vector<std::string>{});
      break;
    case Said::CannotBeFinished: {
      std::string pending;
      for (const std::string &n : hiddenEntries(dir))
        if (n.rfind(".k.mct~zul.", 0) == 0) pending = dir + "/" + n;
      expected += "|" + cutShortText(targets) + ", và không thay được tệp " + targets[1] +
                  " bằng tệp mới " + pending +
                  " (một tệp ẩn; không có quyền ghi vào thư mục): các tệp được để nguyên như hiện "
                  "có, mời bạn kiểm tra lại (ghi chép ở " + dir +
                  "/.k.zul~zul-set, một tệp ẩn: tên bắt đầu bằng dấu chấm).";
      break;
    }
    case Said::CannotBeLookedAt:
      expected += "|Không xem được thư mục " + dir + "/ (không có quyền vào thư mục), nên không biết "
                  "lần ghi trước của tệp " + targets[0] + " có bị ngắt giữa chừng hay không: mời bạn "
                  "kiểm tra lại các tệp của dự án.";
      break;
    }
    EXPECT_EQ(said, expected);
  }();
}

namespace {

// Whether `bytes` is well-formed UTF-8: each lead byte followed by as many
// continuation bytes (10xxxxxx) as it says.
bool wellFormedUtf8(const std::string &bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > bytes.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

// `piece` as many whole times as fit in `bytes` bytes, then 'a's up to `bytes`.
std::string filled(const std::string &piece, size_t bytes) {
  std::string out;
  while (out.size() + piece.size() <= bytes) out += piece;
  return out + std::string(bytes - out.size(), 'a');
}

// "Tải trọng " in UTF-8 (14 bytes) and in TCVN3 (10 bytes).
const std::string kUtf8Words = "T\xE1\xBA\xA3i tr\xE1\xBB\x8Dng ", kTcvn3Words = "T\xB6i tr\xE4ng ";

} // namespace

// The hidden names beside a target fit in the 255 bytes of a file name
// whatever the target's length, up to the longest name a file system takes: a
// name that leaves room is used as it is, a longer one shortened. A shortened
// name begins as the target does (cut between UTF-8 letters), keeps its
// extension, and tells it from every other name: from one that differs only
// past the cut, and from one that differs only in the capitals there; a name
// under other capitals gives the same hidden names but for their capitals.
TEST(FileRecovery, HiddenNamesOfALongTargetFitAndTellItApart) {
  const detail::Hidden kinds[] = {detail::Hidden::Temporary, detail::Hidden::OldFile,
                                  detail::Hidden::Record, detail::Hidden::RecordTemporary};
  const std::string at239 = std::string(235, 'k') + ".zul";
  EXPECT_EQ(detail::hiddenPath("/d/k.zul", detail::Hidden::Record), "/d/.k.zul~zul-set");
  EXPECT_EQ(detail::hiddenPath("/d/" + at239, detail::Hidden::RecordTemporary),
            "/d/." + at239 + "~zul-set.XXXXXX"); // 255 bytes: as it is
  const struct Case {
    const char *what;
    std::string name, ending; // the ending the hidden names keep
    bool utf8;
  } cases[] = {
      {"240 bytes", std::string(236, 'k') + ".zul", ".zul", true},
      {"UTF-8 letters, 250 bytes", filled(kUtf8Words, 246) + ".zul", ".zul", true},
      // (Three-byte letters cut at their second byte without the step back.)
      {"UTF-8 letters of three bytes", filled("\xE1\xBA\xBF", 245) + ".zul", ".zul", true},
      {"TCVN3 letters, 250 bytes", filled(kTcvn3Words, 246) + ".zul", ".zul", false},
      {"Zultohop's tables, 255 bytes", filled(kUtf8Words, 251) + ".th1", ".th1", true},
      {"a dot early: no extension kept", "Nh\xC3\xA0 3.5 t\xE1\xBA\xA7ng " + filled(kUtf8Words, 232) + ".zul", "",
       true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // The same name but for one letter past the cut, and but for its capitals there.
    std::string other = c.name, capitals = c.name;
    other[other.size() - c.ending.size() - 2] ^= 1;
    for (size_t i = 230; i < capitals.size() - c.ending.size(); ++i)
      if (capitals[i] >= 'a' && capitals[i] <= 'z') capitals[i] = static_cast<char>(capitals[i] - 'a' + 'A');
    ASSERT_NE(capitals, c.name);
    for (const detail::Hidden kind : kinds) {
      const std::string hidden = fileNameOf(detail::hiddenPath("/d/" + c.name, kind));
      EXPECT_LE(hidden.size(), 255u) << hidden;
      EXPECT_EQ(hidden.substr(0, 181), "." + c.name.substr(0, 180));
      EXPECT_EQ(wellFormedUtf8(hidden), c.utf8) << hidden;
      const std::string middle = kind == detail::Hidden::Temporary ? "~zul."
                                 : kind == detail::Hidden::OldFile ? "~zul-cu."
                                 : kind == detail::Hidden::Record  ? "~zul-set"
                                                                   : "~zul-set.";
      const size_t stemEnd = hidden.rfind(middle);
      ASSERT_NE(stemEnd, std::string::npos) << hidden;
      const std::string stem = hidden.substr(1, stemEnd - 1);
      EXPECT_EQ(stem.substr(stem.size() - c.ending.size()), c.ending) << hidden;
      // The stem's extension (from its first '.') is the one kept.
      if (c.ending.empty()) {
        EXPECT_NE(stem.substr(stem.size() - 4), ".zul") << hidden;
      } else {
        EXPECT_EQ(stem.find('.'), stem.size() - c.ending.size()) << hidden;
      }
      const std::string ofOther = fileNameOf(detail::hiddenPath("/d/" + other, kind));
      const std::string ofCapitals = fileNameOf(detail::hiddenPath("/d/" + capitals, kind));
      EXPECT_NE(ofOther, hidden);
      EXPECT_NE(ofCapitals, hidden);
      EXPECT_EQ(::strcasecmp(ofCapitals.c_str(), hidden.c_str()), 0) << ofCapitals << "\n" << hidden;
    }
  }
}

// A project named with 240 to 255 bytes is saved, and a save of it cut short
// at any step is finished by the next opening of the project (any read where
// its record is one that is finished wherever met), with every hidden name
// within 255 bytes: UTF-8 and TCVN3 letters, Zultohop's tables, and a name
// whose first '.' comes early (its hidden names keep no extension: its set,
// with its section counts "Nhà 3.mct", is finished by the project's own
// opening).
TEST(FileRecovery, ALongProjectNameIsSavedAndItsSetFinishedAfterACut) {
  const std::string utf8 = filled(kUtf8Words, 246), tcvn3 = filled(kTcvn3Words, 246),
                    tables = filled(kUtf8Words, 251), early = "Nh\xC3\xA0 3.5 t\xE1\xBA\xA7ng " + filled(kUtf8Words, 232);
  // How a message shows the TCVN3 base, worked by hand: its words in UTF-8.
  const std::string tcvn3Shown = filled(kUtf8Words, 14 * (246 / 10)) + std::string(246 % 10, 'a');
  const struct Case {
    const char *what;
    std::string base, shownBase;
    std::vector<std::string> extensions;
    bool byAnyRead;
  } cases[] = {
      {"UTF-8 letters, 250 bytes", utf8, utf8, {".zul", ".mct"}, true},
      {"TCVN3 letters, 250 bytes", tcvn3, tcvn3Shown, {".zul", ".mct"}, true},
      {"Zultohop's tables, 255 bytes", tables, tables, {".th", ".th1", ".tt", ".bdb"}, true},
      {"a dot early", early, early, {".zul", ".mct"}, false},
  };
  for (const Case &c : cases) {
    for (size_t killAt = 0; killAt <= c.extensions.size(); ++killAt) {
      SCOPED_TRACE(std::string(c.what) + ", killed at " + std::to_string(killAt));
      zultest::TempDir dir;
      std::vector<std::string> targets, shown, old, made;
      // The others named after the first's base, cut at its first '.'.
      for (const std::string &e : c.extensions) {
        const bool first = targets.empty();
        targets.push_back(dir.file((first ? c.base : baseName(c.base + ".zul")) + e));
        shown.push_back(dir.file((first ? c.shownBase : baseName(c.shownBase + ".zul")) + e));
        old.push_back("old " + e);
        made.push_back("new " + e);
      }
      for (size_t i = 0; i < targets.size(); ++i) zultest::writeAll(targets[i], "first " + c.extensions[i]);
      // Saved whole first, in a program of its own (this one has not looked
      // at the folder yet when it reads).
      const pid_t child = ::fork();
      if (child == 0) {
        FileSetWriter set;
        bool done = set.open(targets);
        for (size_t i = 0; done && i < targets.size(); ++i) done = set.append(i, old[i]);
        ::_exit(done && set.commit() ? 0 : 1);
      }
      int status = -1;
      ASSERT_TRUE(child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                  WEXITSTATUS(status) == 0);
      for (size_t i = 0; i < targets.size(); ++i) ASSERT_EQ(zultest::readAll(targets[i]), old[i]);
      ASSERT_TRUE(commitKilledAt(targets, made, killAt));
      ASSERT_FALSE(hiddenEntries(dir.path()).empty());
      for (const std::string &n : hiddenEntries(dir.path())) EXPECT_LE(n.size(), 255u) << n;
      ScriptedBoxes boxes;
      if (c.byAnyRead) {
        EXPECT_EQ(readFileBytes(targets[1]), made[1]);
      } else {
        SetReading reading(dir.file(c.base + ".zul"), ProjectSets::DataFileAndTables);
      }
      for (size_t i = 0; i < targets.size(); ++i) EXPECT_EQ(zultest::readAll(targets[i]), made[i]) << i;
      if (killAt < targets.size()) {
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text,
                  cutShortText(shown) + "; nay đã ghi nốt: các tệp đều là bản của lần ghi ấy.");
      } else {
        EXPECT_TRUE(boxes.shown.empty());
      }
      EXPECT_EQ(hiddenEntries(dir.path()), std::vector<std::string>{});
    }
  }
}

// A shared drop folder (mode 0733): its users may write there but not list
// it, and the folder cannot be opened to be flushed. Saves of a project's
// files and of Zultohop's tables go through all the same, new and over the
// files they replace, and leave nothing hidden; a save there cut short is
// finished by the next opening of the project, which looks for its record by
// name.
TEST(FileRecovery, AFolderThatMayBeWrittenButNotListedIsSavedIn) {
  ZUL_NEEDS(::geteuid() == 0, "ZUL_REQUIRE_ROOT", "root (to act as another user)");
  const std::string longBase = filled(kUtf8Words, 246); // 250 bytes with ".zul"
  const std::vector<std::vector<std::string>> sets = {
      {"k.zul", "k.mct"}, {"k.th", "k.th1", "k.tt", "k.bdb"}, {longBase + ".zul", longBase + ".mct"}};
  for (const std::vector<std::string> &names : sets) {
    SCOPED_TRACE(names[0]);
    zultest::TempDir root;
    ::chmod(root.path().c_str(), 0755);
    const std::string dir = root.file("drop");
    std::filesystem::create_directory(dir);
    ::chmod(dir.c_str(), 0733);
    std::vector<std::string> targets;
    for (const std::string &n : names) targets.push_back(dir + "/" + n);
    int pipeFd[2];
    ASSERT_EQ(::pipe(pipeFd), 0);
    const int status = asAnotherUser([&] {
      ::close(pipeFd[0]);
      ScriptedBoxes boxes;
      std::string said;
      const auto save = [&](const std::string &mark) {
        FileSetWriter set;
        std::string err;
        bool done = set.open(targets, &err);
        for (size_t i = 0; done && i < targets.size(); ++i) done = set.append(i, mark + " " + names[i], &err);
        done = done && set.commit(&err);
        said += "|" + (done ? std::string("saved") : err);
      };
      save("first");
      save("second");
      std::vector<std::string> third;
      for (const std::string &n : names) third.push_back("third " + n);
      said += commitKilledAt(targets, third, 1) ? "|killed" : "|not killed";
      recheckSetsBeside(dir + "/" + baseName(names[0]) + ".zul");
      for (const std::string &t : targets) said += "|" + readFileBytes(t).value_or("-");
      for (const BoxRequest &b : boxes.shown) said += "|" + b.text;
      return ::write(pipeFd[1], said.data(), said.size()) == static_cast<ssize_t>(said.size()) ? 0 : 3;
    });
    ::close(pipeFd[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeFd[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
    ::close(pipeFd[0]);
    ASSERT_EQ(status, 0) << said;
    std::string expected = "|saved|saved|killed";
    for (const std::string &n : names) expected += "|third " + n;
    expected += "|" + cutShortText(targets) + "; nay đã ghi nốt: các tệp đều là bản của lần ghi ấy.";
    EXPECT_EQ(said, expected);
    EXPECT_EQ(hiddenEntries(dir), std::vector<std::string>{});
  }
}

// A project's data file that a tool of the user's holds locked with a lock
// of its own is no concern of the set's: the save goes through. Another
// program holding the set is waited for once, showing that it waits, and
// past the wait the save is refused in one message, every file as it was.
TEST(FileRecovery, ASaveOfAFileAnotherProgramHoldsLockedIsRefusedInWords) {
  for (const bool setHeld : {false, true}) [&] {
    SCOPED_TRACE(setHeld ? "the set held" : "the data file held");
    zultest::TempDir dir;
    const std::vector<std::string> targets = {dir.file("k.zul"), dir.file("k.mct")};
    zultest::writeAll(targets[0], "old zul");
    zultest::writeAll(targets[1], "old mct");
    const std::string lock = dir.file(".k.zul~zul-lock");
    // (Naming this process, which runs, where the drive has no locks.)
    if (setHeld) zultest::writeAll(lock, HolderLine::thisProcess().text());
    const int held = setHeld ? ::open(lock.c_str(), O_RDONLY | O_CLOEXEC)
                             : ::open(targets[0].c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    const std::string said = saveNew(targets, 100);
    if (setHeld) ::unlink(lock.c_str());
    ::close(held);
    EXPECT_EQ(said, setHeld ? heldText(targets[0]) : "");
    EXPECT_EQ(gWaits, setHeld ? (std::vector<bool>{true, false}) : std::vector<bool>());
    EXPECT_EQ(zultest::readAll(targets[0]), setHeld ? "old zul" : "new zul");
    EXPECT_EQ(zultest::readAll(targets[1]), setHeld ? "old mct" : "new mct");
    EXPECT_EQ(hiddenEntries(dir.path()), std::vector<std::string>{});
  }();
}

// Errors of the disk at the moments a set is looked at are said, never taken
// for "not there": a record of the project whose look fails while a reading
// takes the project is said as unreadable (not taken for no record); a new
// file of a cut save whose target cannot be looked at is not renamed over
// the file the user has made since under that name; a record is read whole
// from its start whatever the offset of its descriptor.
TEST(FileRecovery, ErrorsOfTheDiskAtTheSetsLooksAreSaid) {
  // A reading whose record cannot be looked at: said as unreadable; where
  // its set is held past the wait too, waited for once and said once, as a
  // living save's (never one the user is asked to remove).
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held ? "a reading, the record cannot be looked at, its set held"
                      : "a reading, the record cannot be looked at");
    zultest::TempDir dir;
    const std::vector<std::string> targets = {dir.file("k.zul"), dir.file("k.mct")};
    zultest::writeAll(targets[0], "zul 0");
    zultest::writeAll(targets[1], "mct 0");
    if (held) zultest::writeAll(dir.file(".k.zul~zul-set"), "zul-set 2\n");
    const pid_t holder = held ? holdSet(dir.file(".k.zul~zul-lock"), 5000) : 0;
    ASSERT_GE(holder, 0);
    const int savedWait = detail::recordWaitMilliseconds;
    detail::recordWaitMilliseconds = 300;
    gWaits.clear();
    setRecordWaitHook([](bool waiting) { gWaits.push_back(waiting); });
    ScriptedBoxes boxes;
    std::string seen;
    {
      const FailingDisk failing(".k.zul~zul-set");
      SetReading reading(targets[0], ProjectSets::DataFile);
      do
        seen = readFileBytes(targets[0]).value_or("-") + "|" + readFileBytes(targets[1]).value_or("-");
      while (!reading.whole());
    }
    setRecordWaitHook(nullptr);
    detail::recordWaitMilliseconds = savedWait;
    if (holder > 0) {
      ::kill(holder, SIGKILL);
      ::waitpid(holder, nullptr, 0);
    }
    EXPECT_EQ(seen, "zul 0|mct 0");
    EXPECT_EQ(gWaits, held ? (std::vector<bool>{true, false}) : std::vector<bool>());
    ASSERT_EQ(boxes.shown.size(), 1u) << ::testing::PrintToString(boxes.texts());
    EXPECT_EQ(boxes.shown[0].kind, BoxKind::Error);
    const std::string said =
        held ? " cho biết một chương trình khác đang ghi một bộ tệp, nhưng đã chờ 1 giây mà chương trình ấy "
               "vẫn chưa ghi xong, nên các tệp ấy có thể đang lẫn bản cũ với bản mới: mời bạn chờ chương "
               "trình kia ghi xong rồi thử lại."
             : " (không đọc được: lỗi đọc ghi trên ổ đĩa)";
    EXPECT_NE(boxes.shown[0].text.find(dir.file(".k.zul~zul-set") + said), std::string::npos)
        << boxes.shown[0].text;
  }
  {
    SCOPED_TRACE("a new target of a cut save that cannot be looked at");
    zultest::TempDir dir;
    const std::vector<std::string> targets = {dir.file("k.zul"), dir.file("k.mct")};
    zultest::writeAll(targets[0], "old zul");
    ASSERT_TRUE(commitKilledAt(targets, {"new zul", "new mct"}, 0)); // k.mct was not there
    zultest::writeAll(targets[1], "the user's mct");
    ScriptedBoxes boxes;
    {
      const FailingDisk failing(targets[1]);
      EXPECT_EQ(readFileBytes(targets[0]), "old zul");
    }
    EXPECT_EQ(zultest::readAll(targets[1]), "the user's mct");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].text.find("không đọc được tệp " + targets[1] + " (lỗi đọc ghi trên ổ đĩa)"),
              std::string::npos)
        << boxes.shown[0].text;
  }
  {
    // An error of the set's lock tells nothing of its holder: the cut save
    // is left as it is (it may be a living one), and that is said.
    SCOPED_TRACE("the lock of a cut save's set that errs");
    zultest::TempDir dir;
    const std::vector<std::string> targets = {dir.file("k.zul"), dir.file("k.mct")};
    zultest::writeAll(targets[0], "old zul");
    zultest::writeAll(targets[1], "old mct");
    ASSERT_TRUE(commitKilledAt(targets, {"new zul", "new mct"}, 1)); // k.zul renamed, k.mct not
    // (Said once in a program: the opening's reading, and a later opening,
    // say it no more.)
    ScriptedBoxes boxes;
    const auto keptLock = detail::lockFile;
    detail::lockFile = [](int, int) { return errno = EIO, -1; };
    std::string seen;
    for (int opening = 0; opening < 2; ++opening) {
      recheckSetsBeside(targets[0]);
      SetReading reading(targets[0], ProjectSets::DataFile);
      do
        seen = readFileBytes(targets[0]).value_or("-") + "|" + readFileBytes(targets[1]).value_or("-");
      while (!reading.whole());
    }
    detail::lockFile = keptLock;
    EXPECT_EQ(zultest::readAll(targets[1]), "old mct");
    EXPECT_TRUE(std::filesystem::exists(dir.file(".k.zul~zul-set")));
    EXPECT_EQ(boxes.texts(),
              std::vector<std::string>{"Không dùng được tệp khoá " + dir.file(".k.zul~zul-lock") +
                                       ": lỗi đọc ghi trên ổ đĩa; khi không còn chương trình nào của bộ chương "
                                       "trình làm việc với dự án này, bạn có thể xoá tệp khoá ấy rồi thử lại. Vì "
                                       "thế không biết có chương trình nào đang ghi bộ tệp mà " +
                                       dir.file(".k.zul~zul-set") +
                                       " ghi lại hay không: các tệp ấy được để nguyên như hiện có."});
  }
  {
    SCOPED_TRACE("a record read through a descriptor at its end");
    zultest::TempDir dir;
    const std::string text = "zul-set 2\nsome lines\n";
    zultest::writeAll(dir.file("r"), text);
    const detail::FdHolder fd{::open(dir.file("r").c_str(), O_RDONLY)};
    ASSERT_GE(fd.fd, 0);
    ASSERT_EQ(::lseek(fd.fd, 0, SEEK_END), static_cast<off_t>(text.size()));
    EXPECT_EQ(detail::readRecordFile(fd.fd), std::optional<std::string>(text));
  }
}

// A listing cut short by an error of the disk after some names is no whole
// listing, and a record that cannot be opened tells nothing of the files it
// needs: the clean-up, which removes the hidden files of its targets that no
// record names, removes nothing then, whichever names came first (here the
// new file of another project's cut save whose set shares the `.mct`).
TEST(FileRecovery, AListingCutShortAfterSomeNamesRemovesNothing) {
  {
    SCOPED_TRACE("the record cannot be opened");
    zultest::TempDir dir;
    const std::vector<std::string> other = {dir.file("k.txt"), dir.file("k.mct")};
    zultest::writeAll(other[0], "old txt");
    zultest::writeAll(other[1], "old mct");
    ASSERT_TRUE(commitKilledAt(other, {"new txt", "new mct"}, 1));
    // Every hidden file of that save stays (but its killed run's lock, which
    // the look at its record takes and removes).
    std::vector<std::string> kept = hiddenEntries(dir.path());
    kept.erase(std::remove(kept.begin(), kept.end(), ".k.txt~zul-lock"), kept.end());
    ScriptedBoxes boxes;
    {
      const FailingRecordOpen failing(".k.txt~zul-set");
      FileSetWriter set;
      EXPECT_TRUE(set.open({dir.file("k.zul"), dir.file("k.mct")}));
    }
    EXPECT_EQ(hiddenEntries(dir.path()), kept);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].text.find(dir.file(".k.txt~zul-set") + " (không đọc được: lỗi đọc ghi trên ổ đĩa)"),
              std::string::npos)
        << boxes.shown[0].text;
  }
  for (const bool recordLast : {false, true}) {
    zultest::TempDir dir;
    const std::vector<std::string> other = {dir.file("k.txt"), dir.file("k.mct")};
    zultest::writeAll(other[0], "old txt");
    zultest::writeAll(other[1], "old mct");
    ASSERT_TRUE(commitKilledAt(other, {"new txt", "new mct"}, 1));
    std::string needed;
    for (const std::string &n : hiddenEntries(dir.path()))
      if (n.rfind(".k.mct~zul.", 0) == 0) needed = dir.file(n);
    ASSERT_FALSE(needed.empty());
    // Made again, so that it is listed before or after the record as the
    // drive lists new names.
    const std::string again = recordLast ? dir.file(".k.txt~zul-set") : needed;
    const std::string bytes = zultest::readAll(again);
    ASSERT_EQ(::unlink(again.c_str()), 0);
    zultest::writeAll(again, bytes);
    const size_t listed = entries(dir.path()).size() + 2; // with "." and ".."
    for (size_t n = 0; n <= listed; ++n) {
      SCOPED_TRACE((recordLast ? "the record made last, " : "the new file made last, ") +
                   std::to_string(n) + " names listed");
      ScriptedBoxes boxes;
      {
        const FailingDisk failing("", false, n < listed, static_cast<int>(n));
        FileSetWriter set;
        EXPECT_TRUE(set.open({dir.file("k.zul"), dir.file("k.mct")}));
      }
      struct stat st {};
      EXPECT_EQ(::lstat(needed.c_str(), &st), 0);
    }
  }
}

// On a drive that locks a file exclusively only where it is open for
// writing (NFS), the lock is opened so wherever this user may write it: a
// killed save's lock is used by the next program, which finishes the set;
// a save during a reading waits for it and then saves; two readings let go
// in turn, and the last removes the lock, so that a save goes through at once.
TEST(FileRecovery, ADriveThatLocksExclusivelyOnlyAFileOpenForWritingHoldsTheSet) {
  const KeptSeams kept;
  detail::lockFile = lockAsNfs;
  {
    SCOPED_TRACE("a killed save's lock used by the next program");
    zultest::TempDir dir;
    const std::vector<std::string> targets = {dir.file("k.zul"), dir.file("k.mct")};
    zultest::writeAll(targets[0], "old zul");
    zultest::writeAll(targets[1], "old mct");
    ASSERT_TRUE(commitKilledAt(targets, {"newer zul", "newer mct"}, 1));
    ASSERT_TRUE(std::filesystem::exists(dir.file(".k.zul~zul-lock")));
    ScriptedBoxes boxes;
    std::string seen;
    {
      SetReading reading(targets[0], ProjectSets::DataFile);
      do
        seen = readFileBytes(targets[0]).value_or("-") + "|" + readFileBytes(targets[1]).value_or("-");
      while (!reading.whole());
    }
    EXPECT_EQ(seen, "newer zul|newer mct");
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{cutShortText(targets) +
                                                       "; nay đã ghi nốt: các tệp đều là bản của lần ghi ấy."});
    EXPECT_EQ(saveNew(targets), "");
    EXPECT_EQ(zultest::readAll(targets[1]), "new mct");
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"k.mct", "k.zul"}));
  }
  {
    SCOPED_TRACE("a save during a reading");
    zultest::TempDir dir;
    const std::vector<std::string> targets = {dir.file("k.zul"), dir.file("k.mct")};
    zultest::writeAll(targets[0], "old zul");
    zultest::writeAll(targets[1], "old mct");
    const pid_t reader = holdSet(dir.file(".k.zul~zul-lock"), 300, true);
    ASSERT_GT(reader, 0);
    EXPECT_EQ(saveNew(targets, 10000), "");
    ::waitpid(reader, nullptr, 0);
    EXPECT_EQ(gWaits, (std::vector<bool>{true, false}));
    EXPECT_EQ(zultest::readAll(targets[0]) + "|" + zultest::readAll(targets[1]), "new zul|new mct");
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"k.mct", "k.zul"}));
  }
  for (const bool madeFirst : {true, false}) {
    SCOPED_TRACE(madeFirst ? "two readings, the one that made the lock letting go first"
                           : "two readings, the one that made the lock letting go last");
    zultest::TempDir dir;
    const std::vector<std::string> targets = {dir.file("k.zul"), dir.file("k.mct")};
    zultest::writeAll(targets[0], "old zul");
    zultest::writeAll(targets[1], "old mct");
    const std::string lock = dir.file(".k.zul~zul-lock");
    {
      detail::SetLock first, second;
      ASSERT_EQ(first.take(lock, true), 0);
      ASSERT_EQ(second.take(lock, true), 0);
      (madeFirst ? first : second).release();
      EXPECT_TRUE(std::filesystem::exists(lock));
      (madeFirst ? second : first).release();
      EXPECT_FALSE(std::filesystem::exists(lock));
    }
    EXPECT_EQ(saveNew(targets), "");
    EXPECT_EQ(gWaits, std::vector<bool>());
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"k.mct", "k.zul"}));
  }
}

namespace {
int gLockRefusal = 0; // what the drive gives for a lock
} // namespace

// Every refusal of a lock that says the drive has none (ENOLCK, EINVAL,
// ENOSYS, EOPNOTSUPP) is taken so: the lock, made by exclusive creation,
// is taken from a holder that runs no more, keeps a second save of the set
// out while it is held, and goes once the save ends.
TEST(FileRecovery, EveryRefusalOfALockThatSaysTheDriveHasNoneIsTakenSo) {
  const KeptSeams kept;
  for (const int cause : {ENOLCK, EINVAL, ENOSYS, EOPNOTSUPP}) {
    SCOPED_TRACE(cause);
    gLockRefusal = cause;
    detail::lockFile = [](int, int) { return errno = gLockRefusal, -1; };
    zultest::TempDir dir;
    const std::vector<std::string> targets = {dir.file("k.zul"), dir.file("k.mct")};
    zultest::writeAll(targets[0], "old zul");
    zultest::writeAll(targets[1], "old mct");
    zultest::writeAll(dir.file(".k.zul~zul-lock"), HolderLine().text());
    FileSetWriter set;
    std::string err;
    ASSERT_TRUE(set.open(targets, &err)) << err;
    EXPECT_EQ(zultest::readAll(dir.file(".k.zul~zul-lock")).rfind("zul-lock " + std::to_string(::getpid()) + " ", 0),
              0u);
    EXPECT_EQ(saveNew(targets, 100), heldText(targets[0]));
    EXPECT_TRUE(set.append(0, "zul 2", &err) && set.append(1, "mct 2", &err) && set.commit(&err)) << err;
    EXPECT_EQ(zultest::readAll(targets[0]) + "|" + zultest::readAll(targets[1]), "zul 2|mct 2");
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"k.mct", "k.zul"}));
  }
}

namespace {
std::string gHeldLock;     // the lock whose holder lets it go while a reading waits for it
int gTicksToRelease = -1;  // the steps of that wait before it does (-1: never)
} // namespace

// Where the drive has no locks, a lock is taken away only from a holder
// known to run no more on this machine: a process of this machine (its name
// and its own id), this boot and this PID namespace that is gone, or whose
// number another process has taken since (its start differs), or one of an
// earlier boot of this machine. Any other is waited for, and past the wait
// the save is refused by the lock's name and what it says (once: a second
// save does not wait again), the lock as it was: an empty lock, a line cut
// short, another machine of the same host name (a copy of this one's system
// given its own id), another host, another PID namespace of this machine,
// a line of an earlier version (no own id, no namespace) of this or another
// boot. A holder that runs here is said as a living save. Where the project
// was opened first, its reading waits for the holder the whole wait (its
// first try of the lock, which waits for nothing, is no wait in vain): a
// holder that lets the lock go meanwhile leaves the save to go through in
// silence; one that does not has the save refused at once, said once.
TEST(FileRecovery, WhereTheDriveHasNoLocksAHolderIsJudgedByItsMachineItsBootItsNamespaceAndItsStart) {
  const KeptSeams kept;
  detail::lockFile = [](int, int) { return errno = ENOLCK, -1; };
  const HolderLine gone, self = HolderLine::thisProcess();
  const auto changed = [](HolderLine line, const std::function<void(HolderLine &)> &change) {
    change(line);
    return line;
  };
  const std::string otherBoot = "0f0e0d0c-0b0a-4908-8706-050403020100";
  const HolderLine clone = changed(self, [&](HolderLine &l) {
    l.machine = "00112233445566778899aabbccddeeff";
    l.boot = otherBoot;
  });
  const HolderLine elsewhere = changed(clone, [](HolderLine &l) {
    l.host = "may-ve-2";
    l.pid = "2147483647";
  });
  const HolderLine otherNamespace = changed(gone, [](HolderLine &l) { l.pidNamespace = "4026530001"; });
  const std::string older = "zul-lock " + gone.pid + " " + gone.start + " " + gone.boot + " " + gone.host + "\n";
  const std::string olderElsewhen = "zul-lock " + self.pid + " " + self.start + " " + otherBoot + " " + self.host + "\n";
  const std::string says = "tệp ấy ghi rằng chương trình số ";
  const std::string notKnown = ", nhưng không biết được chương trình ấy còn chạy hay không";
  const struct Case {
    const char *what;
    std::string lock;
    std::string why; // "": taken away; "living": waited for as a living save's
  } cases[] = {
      {"gone", gone.text(), ""},
      {"its number taken by another process since", changed(self, [](HolderLine &l) { l.start = "1"; }).text(), ""},
      {"of an earlier boot of this machine", changed(self, [&](HolderLine &l) { l.boot = otherBoot; }).text(), ""},
      {"running here", self.text(), "living"},
      {"an empty lock", "", "tệp ấy không ghi tên chương trình nào giữ nó"},
      {"a line cut short", gone.text().substr(0, gone.text().size() - 1), "tệp ấy không ghi tên chương trình nào giữ nó"},
      {"a line cut in its middle", gone.text().substr(0, 14), "tệp ấy không ghi tên chương trình nào giữ nó"},
      {"another machine of the same host name", clone.text(), says + self.pid + " trên máy " + self.host + " đang giữ nó"},
      {"another host", elsewhere.text(), says + gone.pid + " trên máy may-ve-2 đang giữ nó"},
      {"another PID namespace of this machine", otherNamespace.text(),
       says + gone.pid + " của một không gian tiến trình khác trên máy này (như một container) đang giữ nó"},
      {"an earlier version's line of this boot", older, says + gone.pid + " trên máy " + gone.host + " đang giữ nó" + notKnown},
      {"an earlier version's line of another boot", olderElsewhen,
       says + self.pid + " trên máy " + self.host + " đang giữ nó" + notKnown},
  };
  enum class Opening { None, HolderGoes, HolderStays };
  for (const Case &c : cases)
    for (const Opening opening : {Opening::None, Opening::HolderGoes, Opening::HolderStays}) {
      if (c.why.empty() && opening != Opening::None) continue;
      SCOPED_TRACE(std::string(c.what) + (opening == Opening::None         ? ""
                                          : opening == Opening::HolderGoes ? ", opened first, the holder going"
                                                                           : ", opened first, the holder staying"));
      zultest::TempDir dir;
      const std::vector<std::string> targets = {dir.file("k.zul"), dir.file("k.mct")};
      zultest::writeAll(targets[0], "old zul");
      zultest::writeAll(targets[1], "old mct");
      const std::string lock = dir.file(".k.zul~zul-lock");
      zultest::writeAll(lock, c.lock);
      if (opening != Opening::None) {
        // The project opened (a reading of its data file): the holder
        // removes its lock at the tenth step of the reading's wait.
        gHeldLock = lock;
        gTicksToRelease = opening == Opening::HolderGoes ? 10 : -1;
        const int savedWait = detail::recordWaitMilliseconds;
        detail::recordWaitMilliseconds = opening == Opening::HolderGoes ? 10000 : 300;
        gWaits.clear();
        setRecordWaitHook([](bool waiting) { gWaits.push_back(waiting); },
                          [] {
                            if (gTicksToRelease >= 0 && gTicksToRelease-- == 0) ::unlink(gHeldLock.c_str());
                          });
        ScriptedBoxes boxes;
        std::string seen;
        {
          SetReading reading(targets[0], ProjectSets::DataFile);
          do
            seen = readFileBytes(targets[0]).value_or("-") + "|" + readFileBytes(targets[1]).value_or("-");
          while (!reading.whole());
        }
        setRecordWaitHook(nullptr);
        detail::recordWaitMilliseconds = savedWait;
        EXPECT_EQ(seen, "old zul|old mct");
        EXPECT_EQ(gWaits, (std::vector<bool>{true, false})) << "the reading did not wait";
        EXPECT_EQ(boxes.texts(), std::vector<std::string>());
        EXPECT_EQ(std::filesystem::exists(lock), opening == Opening::HolderStays);
      }
      const std::string said = saveNew(targets);
      if (c.why.empty() || opening == Opening::HolderGoes) {
        EXPECT_EQ(said, "");
        EXPECT_EQ(gWaits, std::vector<bool>());
        EXPECT_EQ(zultest::readAll(targets[0]) + "|" + zultest::readAll(targets[1]), "new zul|new mct");
        EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"k.mct", "k.zul"}));
        continue;
      }
      // (A holder not known to run here, waited for in vain by the
      // opening, is not waited for again.)
      EXPECT_EQ(gWaits, opening == Opening::HolderStays && c.why != "living" ? std::vector<bool>()
                                                                            : (std::vector<bool>{true, false}));
      EXPECT_EQ(said, c.why == "living" ? heldText(targets[0])
                                        : lockRefusedText(targets[0], lock, c.why + ", và đã chờ 1 giây mà tệp ấy vẫn còn"));
      EXPECT_EQ(zultest::readAll(lock), c.lock);
      EXPECT_EQ(zultest::readAll(targets[0]) + "|" + zultest::readAll(targets[1]), "old zul|old mct");
      EXPECT_EQ(hiddenEntries(dir.path()), std::vector<std::string>{".k.zul~zul-lock"});
      if (c.why == "living") continue;
      // (What the lock says is said once in a program: a second save names it only.)
      EXPECT_EQ(saveNew(targets), "Không ghi được tệp " + targets[0] + " (không dùng được tệp khoá " + lock +
                                      ", như đã báo trước đây)");
      EXPECT_EQ(gWaits, std::vector<bool>()) << "waited for a second time";
    }
}

// Where the drive has no locks, a save cut short whose lock names nobody
// (emptied by a power cut): the opening of its project waits once and says
// the lock alone, by its name, and no other program writing; a save after
// it in that program is refused by the lock's name without saying it again
// nor waiting; once the user has deleted the lock, a save finishes the cut
// one and goes through.
TEST(FileRecovery, ACutSaveWhoseLockNamesNobodyIsSaidOnceByTheLock) {
  const KeptSeams kept;
  detail::lockFile = [](int, int) { return errno = ENOLCK, -1; };
  zultest::TempDir dir;
  const std::vector<std::string> targets = {dir.file("k.zul"), dir.file("k.mct")};
  zultest::writeAll(targets[0], "old zul");
  zultest::writeAll(targets[1], "old mct");
  ASSERT_TRUE(commitKilledAt(targets, {"newer zul", "newer mct"}, 1)); // k.zul renamed, k.mct not
  const std::string lock = dir.file(".k.zul~zul-lock");
  zultest::writeAll(lock, "");
  const int savedWait = detail::recordWaitMilliseconds;
  detail::recordWaitMilliseconds = 300;
  gWaits.clear();
  setRecordWaitHook([](bool waiting) { gWaits.push_back(waiting); });
  ScriptedBoxes boxes;
  {
    SetReading reading(targets[0], ProjectSets::DataFile);
    do
      readFileBytes(targets[0]);
    while (!reading.whole());
  }
  setRecordWaitHook(nullptr);
  detail::recordWaitMilliseconds = savedWait;
  EXPECT_EQ(gWaits, (std::vector<bool>{true, false}));
  EXPECT_EQ(boxes.texts(),
            std::vector<std::string>{"Không dùng được tệp khoá " + lock +
                                     ": tệp ấy không ghi tên chương trình nào giữ nó, và đã chờ 1 giây mà tệp ấy "
                                     "vẫn còn; khi không còn chương trình nào của bộ chương trình làm việc với "
                                     "dự án này, bạn có thể xoá tệp khoá ấy rồi thử lại."});
  boxes.clear();
  EXPECT_EQ(saveNew(targets), "Không ghi được tệp " + targets[0] + " (không dùng được tệp khoá " + lock +
                                  ", như đã báo trước đây)");
  EXPECT_EQ(gWaits, std::vector<bool>());
  EXPECT_EQ(zultest::readAll(targets[0]) + "|" + zultest::readAll(targets[1]), "newer zul|old mct");
  EXPECT_TRUE(std::filesystem::exists(dir.file(".k.zul~zul-set")));
  ASSERT_EQ(::unlink(lock.c_str()), 0);
  EXPECT_EQ(saveNew(targets), "");
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{cutShortText(targets) +
                                                     "; nay đã ghi nốt: các tệp đều là bản của lần ghi ấy."});
  EXPECT_EQ(zultest::readAll(targets[0]) + "|" + zultest::readAll(targets[1]), "new zul|new mct");
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"k.mct", "k.zul"}));
}

namespace {
std::string gMakingLock;    // the lock another program takes as this one makes its own
bool gMakerStarted = false;
pid_t gMaker = 0;           // that program
} // namespace

// Another program makes the set's lock and holds it in the very moment
// between this program's making of its own under a name of its own and its
// placing (the mode given to the one made is where that is made to happen):
// this one never puts its own in that one's place, neither by a rename, nor
// by a link, nor, where the drive can neither refuse a rename nor link, by
// a lock made under the lock's name at once; it waits for that program, on
// drives with locks and without, then saves.
TEST(FileRecovery, ALockMadeByAnotherProgramWhileThisOneMakesItsOwnIsWaitedFor) {
  enum class Drive { Plain, RenameReplaces, NoLinks };
  for (const Drive drive : {Drive::Plain, Drive::RenameReplaces, Drive::NoLinks})
    for (const bool locks : {true, false}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(drive)) + (locks ? " with locks" : " without locks"));
      const KeptSeams kept;
      if (drive != Drive::Plain)
        detail::renameNoReplaceCall = [](const char *, const char *) { return errno = EINVAL, -1; };
      if (drive == Drive::NoLinks) detail::linkOldFile = [](const char *, const char *) { return errno = EPERM, -1; };
      if (!locks) detail::lockFile = [](int, int) { return errno = ENOLCK, -1; };
      zultest::TempDir dir;
      const std::vector<std::string> targets = {dir.file("k.zul"), dir.file("k.mct")};
      zultest::writeAll(targets[0], "old zul");
      zultest::writeAll(targets[1], "old mct");
      gMakingLock = dir.file(".k.zul~zul-lock");
      gMaker = 0;
      gMakerStarted = false;
      detail::changeFileMode = [](int fd, unsigned mode) {
        const auto made = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd)).filename().string();
        if (!gMakerStarted && made.find("~zul-lk.") != std::string::npos) {
          gMakerStarted = true; // (not again in that program)
          gMaker = holdSet(gMakingLock, 300);
        }
        return ::fchmod(fd, mode);
      };
      EXPECT_EQ(saveNew(targets, 10000), "");
      ASSERT_GT(gMaker, 0);
      ::waitpid(gMaker, nullptr, 0);
      EXPECT_EQ(gWaits, (std::vector<bool>{true, false}));
      EXPECT_EQ(zultest::readAll(targets[0]) + "|" + zultest::readAll(targets[1]), "new zul|new mct");
      EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"k.mct", "k.zul"}));
    }
}

namespace {
std::string gUnreadLock; // the lock whose look fails
int gUnreadLooks = 0;    // how many times it failed
} // namespace

// A lock that cannot be taken is said in one text: it names the lock's
// file, says why in words, and that it may be deleted once no program of
// the suite works on the project; the files stay as they are. A link in its
// place (nothing written through it), a folder there, another user's lock
// that this user may not read, or (on a drive that locks exclusively only a
// file open for writing) may not write, another user's lock of a holder
// that runs no more that this user may not remove, an error of the disk at
// its lock or at the look that follows the lock (said at once, not waited
// for nor tried again and again).
TEST(FileRecovery, ALockThatCannotBeTakenIsSaidByItsNameAndWhy) {
  const KeptSeams kept;
  const auto prepared = [](const std::string &dir) {
    zultest::writeAll(dir + "/k.zul", "old zul");
    zultest::writeAll(dir + "/k.mct", "old mct");
    return std::vector<std::string>{dir + "/k.zul", dir + "/k.mct"};
  };
  const auto unchanged = [](const std::vector<std::string> &targets) {
    EXPECT_EQ(zultest::readAll(targets[0]) + "|" + zultest::readAll(targets[1]), "old zul|old mct");
  };
  {
    SCOPED_TRACE("a link in its place");
    zultest::TempDir dir;
    const auto targets = prepared(dir.path());
    zultest::writeAll(dir.file("elsewhere"), "the user's");
    ASSERT_EQ(::symlink(dir.file("elsewhere").c_str(), dir.file(".k.zul~zul-lock").c_str()), 0);
    EXPECT_EQ(saveNew(targets), lockRefusedText(targets[0], dir.file(".k.zul~zul-lock"),
                                                "tên ấy là một liên kết, không phải tệp"));
    EXPECT_EQ(gWaits, std::vector<bool>());
    EXPECT_EQ(zultest::readAll(dir.file("elsewhere")), "the user's");
    unchanged(targets);
  }
  {
    SCOPED_TRACE("a folder in its place");
    zultest::TempDir dir;
    const auto targets = prepared(dir.path());
    std::filesystem::create_directory(dir.file(".k.zul~zul-lock"));
    EXPECT_EQ(saveNew(targets), lockRefusedText(targets[0], dir.file(".k.zul~zul-lock"),
                                                "tên ấy là một thư mục, không phải tệp"));
    unchanged(targets);
  }
  {
    SCOPED_TRACE("an error of the disk at the lock of a killed save");
    zultest::TempDir dir;
    const auto targets = prepared(dir.path());
    zultest::writeAll(dir.file(".k.zul~zul-lock"), "");
    detail::lockFile = [](int, int) { return errno = EIO, -1; };
    EXPECT_EQ(saveNew(targets), lockRefusedText(targets[0], dir.file(".k.zul~zul-lock"), "lỗi đọc ghi trên ổ đĩa"));
    detail::lockFile = kept.lock;
    EXPECT_EQ(gWaits, std::vector<bool>());
    unchanged(targets);
    EXPECT_EQ(hiddenEntries(dir.path()), std::vector<std::string>{".k.zul~zul-lock"});
  }
  {
    SCOPED_TRACE("an error of the disk at a lock this save makes");
    zultest::TempDir dir;
    const auto targets = prepared(dir.path());
    detail::lockFile = [](int, int) { return errno = EIO, -1; };
    EXPECT_EQ(saveNew(targets), lockRefusedText(targets[0], dir.file(".k.zul~zul-lock"), "lỗi đọc ghi trên ổ đĩa"));
    detail::lockFile = kept.lock;
    unchanged(targets);
    EXPECT_EQ(hiddenEntries(dir.path()), std::vector<std::string>());
  }
  for (const bool made : {true, false}) {
    // (The viewer's opening: the project's lock and the tables'. Said once
    // in the program: a second opening says it no more, a save after them
    // names the lock only.)
    SCOPED_TRACE(made ? "an error of the disk at the locks an opening makes"
                      : "an error of the disk at the locks of a killed save and a killed run");
    zultest::TempDir dir;
    const auto targets = prepared(dir.path());
    zultest::writeAll(dir.file("k.th"), "old th");
    if (!made) {
      zultest::writeAll(dir.file(".k.zul~zul-lock"), "");
      zultest::writeAll(dir.file(".k.th~zul-lock"), "");
    }
    detail::lockFile = [](int, int) { return errno = EIO, -1; };
    ScriptedBoxes boxes;
    for (int opening = 0; opening < 2; ++opening) {
      SetReading reading(targets[0], ProjectSets::DataFileAndTables);
      do
        readFileBytes(targets[0]);
      while (!reading.whole());
    }
    const std::string said = saveNew(targets);
    detail::lockFile = kept.lock;
    const auto lockText = [](const std::string &lock) {
      return "Không dùng được tệp khoá " + lock +
             ": lỗi đọc ghi trên ổ đĩa; khi không còn chương trình nào của bộ chương trình làm việc với dự án "
             "này, bạn có thể xoá tệp khoá ấy rồi thử lại.";
    };
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{lockText(dir.file(".k.zul~zul-lock")),
                                                       lockText(dir.file(".k.th~zul-lock"))}));
    EXPECT_EQ(said, "Không ghi được tệp " + targets[0] + " (không dùng được tệp khoá " +
                        dir.file(".k.zul~zul-lock") + ", như đã báo trước đây)");
    unchanged(targets);
    EXPECT_EQ(hiddenEntries(dir.path()),
              made ? std::vector<std::string>() : (std::vector<std::string>{".k.th~zul-lock", ".k.zul~zul-lock"}));
  }
  {
    SCOPED_TRACE("an error of the disk at the look that follows the lock");
    zultest::TempDir dir;
    const auto targets = prepared(dir.path());
    gUnreadLock = dir.file(".k.zul~zul-lock");
    zultest::writeAll(gUnreadLock, HolderLine().text());
    gUnreadLooks = 0;
    // (Fails a hundred times at most, so that a program that looks again
    // and again ends.)
    detail::statPath = [](const char *path, struct stat *st, bool follow) {
      if (path == gUnreadLock && ++gUnreadLooks <= 100) return errno = EIO, -1;
      return ::fstatat(AT_FDCWD, path, st, follow ? 0 : AT_SYMLINK_NOFOLLOW);
    };
    const std::string said = saveNew(targets);
    detail::statPath = kept.stat;
    EXPECT_EQ(said, lockRefusedText(targets[0], gUnreadLock, "lỗi đọc ghi trên ổ đĩa"));
    EXPECT_EQ(gWaits, std::vector<bool>());
    EXPECT_LE(gUnreadLooks, 3);
    unchanged(targets);
  }
  ZUL_NEEDS(::geteuid() == 0, "ZUL_REQUIRE_ROOT", "root (to act as another user)");
  enum class Drive { AsItIs, Nfs, NoLocks };
  const struct Other {
    const char *what;
    mode_t lockMode;
    Drive drive;
    std::string lock, why;
  } others[] = {
      {"another user's lock this user may not read", 0600, Drive::AsItIs, "", "bạn không có quyền đọc tệp ấy"},
      {"another user's lock this user may not write, on a drive that locks so only a file open for writing", 0644,
       Drive::Nfs, "", "ổ đĩa này chỉ khoá được một tệp mở để ghi, mà bạn không có quyền ghi tệp ấy"},
      {"another user's lock of a holder that runs no more, on a drive without locks", 0644, Drive::NoLocks,
       HolderLine().text(),
       "chương trình đã giữ nó không còn chạy nữa, nhưng bạn không có quyền xoá tệp ấy (của một người dùng khác)"},
  };
  for (const Other &o : others) {
    SCOPED_TRACE(o.what);
    // (In a shared folder, where only a file's owner may remove it.)
    zultest::TempDir root;
    ::chmod(root.path().c_str(), 0755);
    const std::string dir = root.file("shared");
    std::filesystem::create_directory(dir);
    ::chmod(dir.c_str(), 01777);
    const auto targets = prepared(dir);
    ::chmod(targets[0].c_str(), 0666);
    ::chmod(targets[1].c_str(), 0666);
    const std::string lock = dir + "/.k.zul~zul-lock";
    zultest::writeAll(lock, o.lock);
    ::chmod(lock.c_str(), o.lockMode);
    if (o.drive == Drive::Nfs) detail::lockFile = lockAsNfs;
    if (o.drive == Drive::NoLocks) detail::lockFile = [](int, int) { return errno = ENOLCK, -1; };
    int told[2];
    ASSERT_EQ(::pipe(told), 0);
    const int status = asAnotherUser([&] {
      ::close(told[0]);
      const std::string said = saveNew(targets);
      return ::write(told[1], said.data(), said.size()) == static_cast<ssize_t>(said.size()) ? 0 : 3;
    });
    detail::lockFile = kept.lock;
    ::close(told[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = ::read(told[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
    ::close(told[0]);
    ASSERT_EQ(status, 0) << said;
    EXPECT_EQ(said, lockRefusedText(targets[0], lock, o.why));
    EXPECT_EQ(zultest::readAll(lock), o.lock);
    unchanged(targets);
  }
}
