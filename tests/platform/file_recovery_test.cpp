// A file set cut short between its renames, and the hidden files a killed
// run leaves: the next program that reads or writes beside them finishes the
// set (or, where it cannot, leaves it and says so) and removes the leftovers.
// The kills are made in a child process at each step of a real commit.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include "common/test_util.h"
#include "platform/file_set_record.h"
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

std::string cutShortText(const std::vector<std::string> &targets) {
  std::string names;
  for (const std::string &t : targets) names += (names.empty() ? "" : ", ") + t;
  return "Lần ghi trước của các tệp " + names +
         " đã bị ngắt giữa chừng (chương trình bị dừng hay mất điện)";
}

} // namespace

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
  for (const Case &c : cases) {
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
  }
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
  enum class Harm { ChangedNumber, CutShort, Empty, NewFileGone, NewFileChanged, NameOutside };
  struct Case {
    const char *what;
    Harm harm;
    bool damaged; // said as a damaged record; else as new files gone
  } cases[] = {
      {"a number changed", Harm::ChangedNumber, true},
      {"cut short", Harm::CutShort, true},
      {"empty", Harm::Empty, true},
      {"names a file outside its hidden ones", Harm::NameOutside, true},
      {"the second new file gone", Harm::NewFileGone, false},
      {"the second new file changed", Harm::NewFileChanged, false},
  };
  for (const Case &c : cases) {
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
    case Harm::CutShort: zultest::writeAll(record, text.substr(0, text.size() / 2)); break;
    case Harm::Empty: zultest::writeAll(record, ""); break;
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
    const std::vector<std::string> before = entries(dir.path());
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
                    "ghi chép ấy rồi xoá nó đi.")
          << c.what;
    } else {
      EXPECT_EQ(boxes.shown[0].text,
                cutShortText(targets) + ", và tệp mới của " + targets[1] +
                    " không còn nữa, nên không hoàn tất được: các tệp được để nguyên như hiện có, "
                    "mời bạn kiểm tra lại (ghi chép ở " + record + ").")
          << c.what;
    }
  }
}

namespace {
int gAsk = -1; // the pipe to the reading process
} // namespace

// A set that a living writer is putting in place is no set cut short: a read
// beside it in the middle of the commit, by another process, waits for the
// commit to end and reads the whole new set, saying nothing. Where the writer
// never gets to the middle, the reader is let go at once and the test fails.
TEST(FileRecovery, AReadInTheMiddleOfALivingWritersCommitWaitsForTheWholeSet) {
  zultest::TempDir dir;
  const std::vector<std::string> targets = {dir.file("k.zul"), dir.file("k.mct")};
  zultest::writeAll(targets[0], "old zul");
  zultest::writeAll(targets[1], "old mct");
  int ask[2], answer[2];
  ASSERT_EQ(::pipe(ask), 0);
  ASSERT_EQ(::pipe(answer), 0);
  // The reader: another process, started before the folder is met, that
  // reads both files when asked and tells what it found.
  const pid_t reader = ::fork();
  if (reader == 0) {
    ::close(ask[1]); // a writer that never asks closes the pipe: no wait
    ::close(answer[0]);
    char go = 0;
    if (::read(ask[0], &go, 1) != 1) ::_exit(3);
    ScriptedBoxes boxes;
    // One after another, in this order.
    std::string seen = readFileBytes(targets[1]).value_or("(none)") + "|";
    seen += readFileBytes(targets[0]).value_or("(none)") + "|";
    seen += std::to_string(hiddenEntries(dir.path()).size()) + "|";
    seen += std::to_string(boxes.shown.size());
    const bool told = ::write(answer[1], seen.data(), seen.size()) == static_cast<ssize_t>(seen.size());
    ::_exit(told ? 0 : 3);
  }
  ASSERT_GT(reader, 0);
  ::close(ask[0]);
  ::close(answer[1]);
  gAsk = ask[1];
  setCommitStepHook([](size_t step) {
    if (step != 1) return;
    // The first file renamed, the second not: the reader starts now, and
    // meets the record held while this writer lingers.
    if (::write(gAsk, "g", 1) != 1) return;
    ::usleep(300 * 1000);
  });
  FileSetWriter set;
  const bool committed = set.open(targets) && set.append(0, "new zul") && set.append(1, "new mct") &&
                         set.commit();
  setCommitStepHook(nullptr);
  ::close(ask[1]);
  std::string seen;
  char buffer[256];
  for (ssize_t n; (n = ::read(answer[0], buffer, sizeof buffer)) > 0;) seen.append(buffer, n);
  ::close(answer[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(reader, &status, 0), reader);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(committed);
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
  const int holder = ::open(record.c_str(), O_RDONLY);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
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
                "thể đang lẫn bản cũ với bản mới: mời bạn chờ chương trình kia ghi xong rồi mở "
                "lại dự án.");
  EXPECT_EQ(zultest::readAll(targets[1]), "old mct");
  ::close(holder);
  boxes.clear();
  recheckSetsBeside(targets[1]);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text,
            cutShortText(targets) + "; nay đã ghi nốt: các tệp đều là bản của lần ghi ấy.");
  EXPECT_EQ(zultest::readAll(targets[1]), "new mct");
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"k.mct", "k.zul"}));
}

// What a killed run left beside the targets (temporaries, second names of
// old files, a record's temporary) goes at the next open() of those targets;
// a living writer's temporary, the hidden files of other targets and names
// of another form stay.
TEST(FileRecovery, OpenRemovesWhatAKilledRunLeftBesideItsTargets) {
  zultest::TempDir dir;
  const std::vector<std::string> targets = {dir.file("k.zul"), dir.file("k.mct")};
  zultest::writeAll(targets[0], "old zul");
  zultest::writeAll(targets[1], "old mct");
  // A living writer's temporary beside k.zul.
  FileSetWriter living;
  ASSERT_TRUE(living.open({targets[0]}));
  ASSERT_TRUE(living.append(0, "living"));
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
  ASSERT_EQ(hiddenEntries(dir.path()).size(), 3u);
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
  // The three temporaries now there: the living writer's, and this set's two.
  std::vector<std::string> left = entries(dir.path());
  std::vector<std::string> temporaries;
  for (const std::string &n : left)
    if (std::find(expected.begin(), expected.end(), n) == expected.end()) temporaries.push_back(n);
  EXPECT_EQ(temporaries.size(), 3u);
  for (const std::string &n : temporaries)
    EXPECT_TRUE(n.rfind(".k.zul~zul.", 0) == 0 || n.rfind(".k.mct~zul.", 0) == 0) << n;
  ASSERT_TRUE(set.append(0, "new zul") && set.append(1, "new mct") && set.commit());
  ASSERT_TRUE(living.commit());
  EXPECT_EQ(zultest::readAll(targets[0]), "living");
  EXPECT_EQ(zultest::readAll(targets[1]), "new mct");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(entries(dir.path()), expected);
  for (const std::string &n : others) EXPECT_EQ(zultest::readAll(dir.file(n)), n);
  EXPECT_EQ(zultest::readAll(dir.file(".k.zul~zul-cu.Zz99Yy")), "old zuX");
  EXPECT_TRUE(boxes.shown.empty());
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

// A record made by hand that names anything but the companion files of its
// own project in its own folder, with the writer's own hidden files, touches
// nothing at all: neither a file elsewhere (by its whole path, through "..",
// through a linked folder), nor the user's files beside it (a note, a pipe, a
// hidden backup), nor the files of its own set. It is said once.
TEST(FileRecovery, HandMadeRecordsTouchNothingOutsideTheirOwnSet) {
  const std::string zul = entry("k.zul", ".k.zul~zul.abc123", ".k.zul~zul-cu.abc123", "new zul", "old zul");
  struct Case {
    const char *what;
    std::vector<std::string> lines; // after the k.zul entry, unless `alone`
    const char *header = "zul-set 2";
    bool alone = false;
  };
  const std::string victim = "victim.txt .victim.txt~zul.abc123 .victim.txt~zul-cu.abc123 4 " +
                             fnvHex("evil") + " 6 " + fnvHex("victim");
  const Case cases[] = {
      {"a file elsewhere by its whole path", {"@ROOT@/elsewhere/" + victim}},
      {"a file elsewhere through ..", {"../elsewhere/" + victim}},
      {"a file elsewhere through a linked folder", {"link/" + victim}},
      {"a file elsewhere, its slashes written as %2F", {"..%2Felsewhere%2F" + victim}},
      {"the user's note, of another base name",
       {entry("notes.txt", ".notes.txt~zul.abc123", "", "evil", "")}},
      {"the folder itself", {entry(".", "..~zul.abc123", "", "evil", "")}},
      {"the folder above", {entry("..", "...~zul.abc123", "", "evil", "")}},
      {"a pipe of the project's base name", {entry("k.fifo", ".k.fifo~zul.abc123", "", "evil", "")}},
      {"the user's hidden backup as a temporary", {entry("k.mct", ".k.mct.backup", "", "bk", "")}},
      {"a temporary that links to a file elsewhere",
       {entry("k.mct", ".k.mct~zul.abc999", ".k.mct~zul-cu.abc123", "victim", "old mct")}},
      {"a target named twice",
       {entry("k.mct", ".k.mct~zul.abc123", "", "evil", ""),
        entry("k.mct", ".k.mct~zul.abc124", "", "evil", "")}},
      {"its first file not the one it is named after",
       {entry("k.mct", ".k.mct~zul.abc123", ".k.mct~zul-cu.abc123", "evil", "old mct"), zul},
       "zul-set 2", true},
      {"a line short of a field", {"k.mct .k.mct~zul.abc123 - 4 " + fnvHex("evil") + " -"}},
      {"the writer's earlier form", {entry("k.mct", ".k.mct~zul.abc123", "", "evil", "")}, "zul-set 1"},
      {"one file alone, which no set is", {zul}, "zul-set 2", true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    zultest::TempDir root;
    const std::string proj = root.file("proj"), elsewhere = root.file("elsewhere");
    std::filesystem::create_directory(proj);
    std::filesystem::create_directory(elsewhere);
    auto in = [&](const std::string &name) { return proj + "/" + name; };
    zultest::writeAll(in("k.zul"), "old zul");
    zultest::writeAll(in("k.mct"), "old mct");
    zultest::writeAll(in("notes.txt"), "notes");
    zultest::writeAll(in(".k.mct.backup"), "bk");
    ASSERT_EQ(::mkfifo(in("k.fifo").c_str(), 0644), 0);
    zultest::writeAll(in(".k.zul~zul.abc123"), "new zul");
    zultest::writeAll(in(".k.zul~zul-cu.abc123"), "old zul");
    zultest::writeAll(in(".k.mct~zul.abc123"), "evil");
    zultest::writeAll(in(".k.mct~zul.abc124"), "evil");
    zultest::writeAll(in(".k.mct~zul-cu.abc123"), "old mct");
    zultest::writeAll(in(".k.fifo~zul.abc123"), "evil");
    zultest::writeAll(in(".notes.txt~zul.abc123"), "evil");
    std::filesystem::create_symlink("../elsewhere/victim.txt", in(".k.mct~zul.abc999"));
    std::filesystem::create_directory_symlink("../elsewhere", in("link"));
    zultest::writeAll(elsewhere + "/victim.txt", "victim");
    zultest::writeAll(elsewhere + "/.victim.txt~zul.abc123", "evil");
    zultest::writeAll(elsewhere + "/.victim.txt~zul-cu.abc123", "victim");
    std::vector<std::string> lines = c.lines;
    for (std::string &l : lines)
      if (l.rfind("@ROOT@", 0) == 0) l = root.path() + l.substr(6);
    if (!c.alone) lines.insert(lines.begin(), zul);
    const std::string record = in(".k.zul~zul-set");
    zultest::writeAll(record, handRecord(lines, c.header));
    const std::vector<std::string> before = snapshot(root.path());

    ScriptedBoxes boxes;
    EXPECT_EQ(readFileBytes(in("k.zul")), "old zul");
    {
      FileSetWriter later; // opened and dropped: removes nothing the record names
      ASSERT_TRUE(later.open({in("k.zul"), in("k.tt")}));
    }
    EXPECT_EQ(snapshot(root.path()), before);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, BoxKind::Error);
    EXPECT_NE(boxes.shown[0].text.find(record), std::string::npos) << boxes.shown[0].text;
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
// it is, the new file stays under its hidden name, the message says both,
// and a later save of the same names keeps what the record still needs.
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
  for (const Case &c : cases) {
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
    const std::vector<std::string> before = entries(dir.path());

    ScriptedBoxes boxes;
    recheckSetsBeside(targets[0]);
    {
      FileSetWriter later;
      ASSERT_TRUE(later.open(targets));
    }
    recheckSetsBeside(targets[0]); // said again at the next opening
    EXPECT_EQ(entries(dir.path()), before);
    EXPECT_EQ(zultest::readAll(pending), "new mct");
    EXPECT_EQ(std::filesystem::exists(targets[1]), present);
    if (present) {
      EXPECT_EQ(zultest::readAll(targets[1]), mine);
    }
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].kind, BoxKind::Error);
    EXPECT_EQ(boxes.shown[0].text,
              cutShortText(targets) + ", nhưng không hoàn tất được: tệp " + targets[1] +
                  " đã bị thay đổi sau đó, được giữ nguyên; tệp mới của lần ghi ấy vẫn ở " +
                  pending + "; các tệp được để nguyên như hiện có, mời bạn kiểm tra lại (ghi chép ở " +
                  dir.file(".k.zul~zul-set") + ").");
    EXPECT_EQ(boxes.shown[1].text, boxes.shown[0].text);
  }
}

// Every record of a folder that cannot be used is said in one message that
// names each; a record that cannot be read (a folder in its place) is never
// taken for no record: the files it would need stay. A link in a record's
// place is never followed.
TEST(FileRecovery, UnusableRecordsOfAFolderAreSaidInOneMessage) {
  zultest::TempDir dir;
  zultest::writeAll(dir.file(".k.zul~zul-set"), "zul-set 2\nend 0 0\n");
  zultest::writeAll(dir.file(".x.zul~zul-set"), "");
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
                "chép ấy rồi xoá chúng đi.");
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

// A set of one file is one rename: no second name of its old file is ever
// made, so no kill can leave one.
TEST(FileRecovery, AOneFileSaveMakesNoSecondName) {
  zultest::TempDir dir;
  zultest::writeAll(dir.file("k.dxf"), "old");
  static int links = 0;
  int (*const saved)(const char *, const char *) = detail::linkOldFile;
  detail::linkOldFile = [](const char *a, const char *b) { return ++links, ::link(a, b); };
  const bool written = writeFileAtomic(dir.file("k.dxf"), "new");
  detail::linkOldFile = saved;
  EXPECT_TRUE(written);
  EXPECT_EQ(links, 0);
  EXPECT_EQ(zultest::readAll(dir.file("k.dxf")), "new");
}

namespace {

// Runs `body` in a child process as the user "nobody"; its exit status.
template <class Body> int asAnotherUser(Body body) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
        ::setresuid(65534, 65534, 65534) != 0)
      ::_exit(90);
    ::_exit(body());
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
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
  enum class Folder { Shared, RecordPrivate, NotWritable };
  for (const Folder kind : {Folder::Shared, Folder::RecordPrivate, Folder::NotWritable}) {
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
    const std::vector<std::string> before = entries(dir);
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
                          "kiểm tra lại. Sau đó bạn có thể mở xem tệp ghi chép ấy rồi xoá nó đi.|"
                          "Không ghi được tệp " + targets[0] + " (bạn không có quyền ghi tệp này)");
      EXPECT_EQ(entries(dir), before);
      break;
    case Folder::NotWritable: {
      std::string pending;
      for (const std::string &n : hiddenEntries(dir))
        if (n.rfind(".k.mct~zul.", 0) == 0) pending = dir + "/" + n;
      EXPECT_EQ(said, "old mct|" + cutShortText(targets) + ", và không thay được tệp " + targets[1] +
                          " bằng tệp mới " + pending +
                          " (không có quyền ghi vào thư mục): các tệp được để nguyên như hiện có, "
                          "mời bạn kiểm tra lại (ghi chép ở " + record + ").|Không ghi được tệp " +
                          targets[0] + " (bạn không có quyền ghi tệp này)");
      EXPECT_EQ(entries(dir), before);
      break;
    }
    }
  }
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
  for (const Case &c : cases) {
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
    if (c.left == Left::Damaged) zultest::writeAll(record, "zul-set 2\n");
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
                         "chưa hoàn tất được; bạn có thể mở xem tệp ghi chép ấy, kiểm tra lại các "
                         "tệp rồi xoá nó đi trước khi ghi lại)");
      EXPECT_EQ(snapshot(dir.path()), before);
    }
  }
}

namespace {

// Two saves of one project at once, each in its own process.
int gGo = -1, gHeld = -1, gRelease = -1; // the pipes between them
bool gLetGo = false;                      // the other save goes on by itself after a while
int (*gLink)(const char *, const char *) = nullptr;
std::vector<bool> gWaits;                 // what the wait hook was told

} // namespace

// Two saves of the same files at once: this one has taken its old files and
// is about to record its set when the other, in another process, places its
// record and stops inside its commit. This save waits for it, as a reader
// does, showing that it waits, and then goes on: the later save whole, its
// old files those of the other save, nothing said, nothing hidden left.
// Held past the wait, it is refused with the words for a living save (never
// the advice to delete the record, which the other program needs), and the
// other save, let go, ends whole. A record already held when the commit
// begins is waited for the same way, once.
TEST(FileRecovery, ASaveThatMeetsAnotherLivingSaveWaitsForIt) {
  const struct Case {
    const char *what;
    int waitMilliseconds;
    bool letGo, heldFirst;
  } cases[] = {
      {"let go within the wait", 10000, true, false},
      {"held past the wait", 300, false, false},
      {"held before the commit, let go", 10000, true, true},
      {"held before the commit, past the wait", 300, false, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    zultest::TempDir dir;
    const std::vector<std::string> targets = {dir.file("k.zul"), dir.file("k.mct")};
    zultest::writeAll(targets[0], "old zul");
    zultest::writeAll(targets[1], "old mct");
    ScriptedBoxes boxes;
    FileSetWriter later;
    ASSERT_TRUE(later.open(targets) && later.append(0, "later zul") && later.append(1, "later mct"));
    int go[2], held[2], release[2];
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(held), 0);
    ASSERT_EQ(::pipe(release), 0);
    gLetGo = c.letGo;
    const pid_t other = ::fork();
    if (other == 0) {
      char byte = 0;
      if (::read(go[0], &byte, 1) != 1) ::_exit(3);
      gHeld = held[1];
      gRelease = release[0];
      setCommitStepHook([](size_t step) {
        if (step != 1) return;
        if (::write(gHeld, "h", 1) != 1) ::_exit(4);
        char b = 0;
        if (gLetGo)
          ::usleep(300 * 1000);
        else if (::read(gRelease, &b, 1) != 1)
          ::_exit(5);
      });
      FileSetWriter set;
      const bool done = set.open(targets) && set.append(0, "other zul") && set.append(1, "other mct") &&
                        set.commit();
      ::_exit(done ? 0 : 6);
    }
    ASSERT_GT(other, 0);
    // The other save starts once this one has taken its old files (the
    // first old file's second name), and has placed its record when it
    // says so.
    gGo = go[1];
    gHeld = held[0];
    gLink = detail::linkOldFile;
    detail::linkOldFile = [](const char *existing, const char *name) {
      if (gGo >= 0) {
        char byte = 0;
        const bool said = ::write(gGo, "g", 1) == 1 && ::read(gHeld, &byte, 1) == 1;
        gGo = -1;
        if (!said) return errno = EIO, -1;
      }
      return gLink(existing, name);
    };
    gWaits.clear();
    setRecordWaitHook([](bool waiting) { gWaits.push_back(waiting); });
    const int savedWait = detail::recordWaitMilliseconds;
    detail::recordWaitMilliseconds = c.waitMilliseconds;
    if (c.heldFirst) {
      char byte = 0;
      const bool said = ::write(gGo, "g", 1) == 1 && ::read(gHeld, &byte, 1) == 1;
      EXPECT_TRUE(said);
      gGo = -1;
    }
    std::string err;
    const bool saved = later.commit(&err);
    detail::recordWaitMilliseconds = savedWait;
    setRecordWaitHook(nullptr);
    detail::linkOldFile = gLink;
    if (::write(release[1], "r", 1) != 1) ADD_FAILURE() << "the other save not let go";
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    for (int fd : {go[0], go[1], held[0], held[1], release[0], release[1]}) ::close(fd);
    EXPECT_EQ(gWaits, (std::vector<bool>{true, false}));
    EXPECT_EQ(boxes.texts(), std::vector<std::string>());
    if (c.letGo) {
      EXPECT_TRUE(saved) << err;
      EXPECT_EQ(zultest::readAll(targets[0]), "later zul");
      EXPECT_EQ(zultest::readAll(targets[1]), "later mct");
    } else {
      EXPECT_FALSE(saved);
      EXPECT_EQ(err, "Không ghi được tệp " + targets[0] +
                         " (một chương trình khác đang ghi chính các tệp này; đã chờ 1 giây mà "
                         "chương trình ấy vẫn chưa ghi xong, mời bạn ghi lại sau)");
      EXPECT_EQ(zultest::readAll(targets[0]), "other zul");
      EXPECT_EQ(zultest::readAll(targets[1]), "other mct");
    }
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"k.mct", "k.zul"}));
  }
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
  for (const int cause : {ENOSYS, EOPNOTSUPP, EPERM}) {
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
  }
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
