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

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include "common/test_util.h"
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

std::string cutShortText(const std::vector<std::string> &targets) {
  std::string names;
  for (const std::string &t : targets) names += (names.empty() ? "" : ", ") + t;
  return "Lần ghi trước của các tệp " + names +
         " đã bị ngắt giữa chừng (chương trình bị dừng hay mất điện)";
}

} // namespace

// Killed before each rename and after the last: the next read of any file of
// the set finds every file new, says so once when it had to finish the set
// (after the last rename the set was already whole), and leaves nothing
// hidden. A target that was new, and a set of four (as Zultohop writes).
TEST(FileRecovery, SetCutShortBetweenItsRenamesIsFinishedByTheNextRead) {
  struct Case {
    const char *what;
    std::vector<const char *> names;
    std::vector<bool> existed;
    size_t killAt, readIndex;
  } cases[] = {
      {"before the first rename", {"k.zul", "k.mct"}, {true, true}, 0, 1},
      {"before the second rename", {"k.zul", "k.mct"}, {true, true}, 1, 1},
      {"before the second, read the first", {"k.zul", "k.mct"}, {true, true}, 1, 0},
      {"after the last rename", {"k.zul", "k.mct"}, {true, true}, 2, 0},
      {"before the second, which is new", {"k.zul", "k.mct"}, {true, false}, 1, 1},
      {"before the first, which is new", {"k.zul", "k.mct"}, {false, true}, 0, 1},
      {"four tables, before the third", {"k.th", "k.th1", "k.tt", "k.bdb"}, {true, true, true, true}, 2, 3},
      {"four tables, before the fourth", {"k.th", "k.th1", "k.tt", "k.bdb"}, {true, true, true, true}, 3, 0},
  };
  for (const Case &c : cases) {
    zultest::TempDir dir;
    std::vector<std::string> targets, old, made;
    for (size_t i = 0; i < c.names.size(); ++i) {
      targets.push_back(dir.file(c.names[i]));
      old.push_back(std::string("old ") + c.names[i] + "\r\n");
      made.push_back(std::string("new ") + c.names[i] + "\r\n" + std::string(i * 100, 'x'));
      if (c.existed[i]) zultest::writeAll(targets[i], old[i]);
    }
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
    if (c.killAt < targets.size()) {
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
  enum class Harm { ChangedNumber, CutShort, Empty, NewFileGone, NewFileReplaced, NameOutside };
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
      {"the second new file another", Harm::NewFileReplaced, false},
  };
  for (const Case &c : cases) {
    zultest::TempDir dir;
    const std::vector<std::string> targets = {dir.file("k.zul"), dir.file("k.mct")};
    zultest::writeAll(targets[0], "old zul");
    zultest::writeAll(targets[1], "old mct");
    zultest::writeAll(dir.file("x.txt"), "other");
    ASSERT_TRUE(commitKilledAt(targets, {"new zul", "new mct"}, 1)) << c.what;
    const std::string record = dir.file(".k.zul.zul-set");
    ASSERT_TRUE(std::filesystem::exists(record)) << c.what;
    std::string text = zultest::readAll(record);
    std::string pending; // the second file's temporary
    for (const std::string &n : hiddenEntries(dir.path()))
      if (n.size() == std::string(".k.mct.").size() + 6) pending = dir.file(n);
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
      std::uint64_t h = 14695981039346656037ull;
      for (unsigned char ch : changed.substr(0, end)) h = (h ^ ch) * 1099511628211ull;
      char hex[17];
      std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
      changed = changed.substr(0, end) + "end 2 " + hex + "\n";
      zultest::writeAll(record, changed);
      break;
    }
    case Harm::NewFileGone: std::filesystem::remove(pending); break;
    case Harm::NewFileReplaced: // the same bytes in another file
      zultest::writeAll(pending + "x", "new mct");
      std::filesystem::rename(pending + "x", pending);
      break;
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
                    " ghi lại một lần ghi tệp bị ngắt giữa chừng, nhưng đã hỏng, nên không biết "
                    "phải hoàn tất lần ghi ấy thế nào: các tệp bên cạnh được để nguyên như hiện "
                    "có, mời bạn kiểm tra lại.")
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
int gAsk = -1, gAnswer = -1; // pipes to and from the reading process
std::string gSeenInHook;
} // namespace

// A set that a living writer is putting in place is no set cut short: a read
// beside it in the middle of the commit, by another process, leaves it alone
// and says nothing; the commit then ends as ever.
TEST(FileRecovery, LivingWritersSetIsLeftAlone) {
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
    char go = 0;
    if (::read(ask[0], &go, 1) != 1) ::_exit(3);
    ScriptedBoxes boxes;
    const std::string seen = readFileBytes(targets[1]).value_or("(none)") + "|" +
                             readFileBytes(targets[0]).value_or("(none)") + "|" +
                             std::to_string(hiddenEntries(dir.path()).size()) + "|" +
                             std::to_string(boxes.shown.size());
    const bool told = ::write(answer[1], seen.data(), seen.size()) == static_cast<ssize_t>(seen.size());
    ::_exit(told ? 0 : 3);
  }
  ASSERT_GT(reader, 0);
  ::close(ask[0]);
  ::close(answer[1]);
  gAsk = ask[1];
  gAnswer = answer[0];
  gSeenInHook.clear();
  setCommitStepHook([](size_t step) {
    if (step != 1) return;
    if (::write(gAsk, "g", 1) != 1) return;
    char buffer[256];
    for (ssize_t n; (n = ::read(gAnswer, buffer, sizeof buffer)) > 0;) gSeenInHook.append(buffer, n);
  });
  FileSetWriter set;
  const bool committed = set.open(targets) && set.append(0, "new zul") && set.append(1, "new mct") &&
                         set.commit();
  setCommitStepHook(nullptr);
  ::close(ask[1]);
  ::close(answer[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(reader, &status, 0), reader);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(committed);
  // Mid-commit: the first renamed, the second not, all hidden files there
  // (the second's temporary, two second names, the record), nothing said.
  EXPECT_EQ(gSeenInHook, "old mct|new zul|4|0");
  EXPECT_EQ(zultest::readAll(targets[0]), "new zul");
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
  ASSERT_EQ(::link(targets[0].c_str(), dir.file(".k.zul.cu.Ab12Cd").c_str()), 0);
  zultest::writeAll(dir.file(".k.mct.cu.x9Y8z7"), "old mct");
  zultest::writeAll(dir.file(".k.zul.zul-set.Qq11Rr"), "zul-set 1\n");
  // Not this set's.
  const std::vector<std::string> others = {
      ".k.zu.Ab12Cd", ".k.zull.Ab12Cd", ".k.zul.Ab12C", ".k.zul.Ab12Cde", ".k.zul.Ab-2Cd",
      ".k.zul.cu.Ab12C", ".x.zul.Ab12Cd", "k.zul.Ab12Cd", ".k.th.Ab12Cd", ".k.th.cu.Ab12Cd"};
  for (const std::string &n : others) zultest::writeAll(dir.file(n), n);

  ScriptedBoxes boxes;
  FileSetWriter set;
  ASSERT_TRUE(set.open(targets));
  std::vector<std::string> expected = others;
  expected.push_back("k.mct");
  expected.push_back("k.zul");
  // The three temporaries now there: the living writer's, and this set's two.
  std::vector<std::string> left = entries(dir.path());
  std::vector<std::string> temporaries;
  for (const std::string &n : left)
    if (std::find(expected.begin(), expected.end(), n) == expected.end()) temporaries.push_back(n);
  EXPECT_EQ(temporaries.size(), 3u);
  for (const std::string &n : temporaries)
    EXPECT_TRUE(n.rfind(".k.zul.", 0) == 0 || n.rfind(".k.mct.", 0) == 0) << n;
  ASSERT_TRUE(set.append(0, "new zul") && set.append(1, "new mct") && set.commit());
  ASSERT_TRUE(living.commit());
  EXPECT_EQ(zultest::readAll(targets[0]), "living");
  EXPECT_EQ(zultest::readAll(targets[1]), "new mct");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(entries(dir.path()), expected);
  for (const std::string &n : others) EXPECT_EQ(zultest::readAll(dir.file(n)), n);
  EXPECT_TRUE(boxes.shown.empty());
}
