// The order in which programs take a project's set locks, and what they say
// of their waits: a reading takes the locks of the sets it reads, shared,
// all or none (never waiting for one while it holds another); the recovery
// of a set cut short takes its lock exclusively; a save that finishes its own
// set's cut save says so once it has let the lock go; a save refused after
// the program's own wait says that wait. The other programs run in child
// processes, and every wait here is on what they tell, never on a time.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/test_util.h"
#include "platform/file_sets/hidden_names.h"
#include "platform/file_sets/lock.h"
#include "platform/file_sets/waits.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/other_program.h"

using namespace zul;

namespace {

std::vector<bool> gWaits;              // what the wait hook was told
OtherProgram *gLetGoOnWait = nullptr;  // the holder let go as soon as this program waits

// Notes each wait of this program; as it begins, the holder is let go, so
// that a wait the test does not expect ends at once (and fails the test).
void noteWaits() {
  gWaits.clear();
  setRecordWaitHook([](bool waiting) {
    gWaits.push_back(waiting);
    if (waiting && gLetGoOnWait) gLetGoOnWait->go();
  });
}

// The program's own wait, put back when the test ends.
class WaitFor {
public:
  explicit WaitFor(int milliseconds) : saved_(detail::recordWaitMilliseconds) {
    detail::recordWaitMilliseconds = milliseconds;
  }
  ~WaitFor() {
    detail::recordWaitMilliseconds = saved_;
    setRecordWaitHook(nullptr);
    gLetGoOnWait = nullptr;
  }
  WaitFor(const WaitFor &) = delete;
  WaitFor &operator=(const WaitFor &) = delete;

private:
  int saved_;
};

// A project "k.zul" with its section counts and Zultohop's tables (version 0).
struct Project {
  zultest::TempDir dir;
  std::string zul = dir.file("k.zul"), mct = dir.file("k.mct"), th = dir.file("k.th");
  Project() {
    zultest::writeAll(zul, "zul 0");
    zultest::writeAll(mct, "mct 0");
    for (const char *ext : {".th", ".th1", ".tt", ".bdb"})
      zultest::writeAll(dir.file(std::string("k") + ext), "th 0");
  }
  std::string lockOf(const std::string &first) const {
    return detail::hiddenPath(first, detail::Hidden::Lock);
  }
  // Version 1 of the data file and its section counts saved by another
  // program killed between the two renames; whether it died so.
  bool saveCutShort() const {
    const pid_t killed = ::fork();
    if (killed == 0) {
      setCommitStepHook([](size_t step) {
        if (step == 1) ::raise(SIGKILL);
      });
      FileSetWriter set;
      if (set.open({zul, mct}) && set.append(0, "zul 1") && set.append(1, "mct 1")) set.commit();
      ::_exit(3);
    }
    int status = 0;
    return killed > 0 && ::waitpid(killed, &status, 0) == killed && WIFSIGNALED(status) &&
           zultest::readAll(mct) == "mct 0";
  }
  // The project's files as one reading of `sets` takes them.
  std::string read(ProjectSets sets) const {
    SetReading reading(zul, sets);
    std::string seen;
    do {
      seen = readFileBytes(zul).value_or("-") + "|" + readFileBytes(mct).value_or("-");
      if (sets == ProjectSets::DataFileAndTables) seen += "|" + readFileBytes(th).value_or("-");
    } while (!reading.whole());
    return seen;
  }
};

// Another program holding the lock at `lock` (shared, as a reading does, or
// exclusively, as a save) until it is let go; it tells "h" once it holds it.
int holdLock(OtherProgram &me, const std::string &lock, bool shared) {
  detail::SetLock held;
  if (held.take(lock, shared) != 0) return 3;
  me.tell("h");
  me.awaitGo();
  held.release();
  return 0;
}

// Another program reading `project` (its sets as `sets`) with a long wait:
// it tells "w" where it begins to wait, then what it read.
OtherProgram *gReaderSelf = nullptr;
int readProject(OtherProgram &me, const Project &project, ProjectSets sets) {
  gReaderSelf = &me;
  detail::recordWaitMilliseconds = 600000;
  setRecordWaitHook([](bool waiting) {
    if (waiting) gReaderSelf->tell("w");
  });
  ScriptedBoxes boxes;
  me.tell(project.read(sets));
  return boxes.shown.empty() ? 0 : 4;
}

} // namespace

// A reading takes the locks of the sets it reads and no other: ZULPre's
// opening, zuldxf and Zultohop (the data file and its section counts) never
// wait for a Zultohop run that writes the tables, the viewer (the tables
// too) waits for it once; two readings of a project never wait for each
// other (shared); a save of the data file is waited for by every reading.
TEST(SetLockOrder, AReadingWaitsOnlyForSavesOfTheFilesItReads) {
  enum class Holder { TablesSaved, DataFileSaved, Reading };
  const struct Row {
    const char *what;
    Holder holder;
    ProjectSets sets;
    bool waits;
    const char *seen;
  } rows[] = {
      {"ZULPre's opening (zuldxf, Zultohop) while Zultohop writes the tables", Holder::TablesSaved,
       ProjectSets::DataFile, false, "zul 0|mct 0"},
      {"the viewer's opening while Zultohop writes the tables", Holder::TablesSaved,
       ProjectSets::DataFileAndTables, true, "zul 0|mct 0|th 0"},
      {"ZULPre's opening while the viewer reads the project", Holder::Reading, ProjectSets::DataFile, false,
       "zul 0|mct 0"},
      {"the viewer's opening while another viewer reads the project", Holder::Reading,
       ProjectSets::DataFileAndTables, false, "zul 0|mct 0|th 0"},
      {"ZULPre's opening while ZULPre saves the project", Holder::DataFileSaved, ProjectSets::DataFile, true,
       "zul 0|mct 0"},
      {"the viewer's opening while ZULPre saves the project", Holder::DataFileSaved,
       ProjectSets::DataFileAndTables, true, "zul 0|mct 0|th 0"},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    Project p;
    OtherProgram holder([&](OtherProgram &me) {
      switch (r.holder) {
      case Holder::TablesSaved: return holdLock(me, p.lockOf(p.th), false);
      case Holder::DataFileSaved: return holdLock(me, p.lockOf(p.zul), false);
      case Holder::Reading: break;
      }
      SetReading reading(p.zul, ProjectSets::DataFileAndTables);
      me.tell("h");
      me.awaitGo();
      return reading.whole() ? 0 : 5;
    });
    ASSERT_EQ(holder.heard(), 'h');
    ScriptedBoxes boxes;
    std::string seen;
    {
      const WaitFor wait(600000);
      gLetGoOnWait = &holder;
      noteWaits();
      seen = p.read(r.sets);
    }
    EXPECT_EQ(gWaits, r.waits ? (std::vector<bool>{true, false}) : std::vector<bool>());
    EXPECT_EQ(seen, r.seen);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(holder.finished(), 0);
    EXPECT_EQ(zultest::hiddenEntries(p.dir.path()), std::vector<std::string>{});
  }
}

// While Zultohop writes the tables (its commit slow, as on a network drive)
// two viewers open the project and wait for the tables: meanwhile they hold
// nothing, so ZULPre's save of the data file goes through at once, and the
// viewers then read the new project with the tables Zultohop leaves.
TEST(SetLockOrder, ASaveOfTheDataFileGoesOnWhileReadingsWaitForTheTables) {
  Project p;
  OtherProgram tables([&](OtherProgram &me) { return holdLock(me, p.lockOf(p.th), false); });
  ASSERT_EQ(tables.heard(), 'h');
  std::vector<std::unique_ptr<OtherProgram>> viewers;
  for (int i = 0; i < 2; ++i) {
    viewers.push_back(std::make_unique<OtherProgram>(
        [&](OtherProgram &me) { return readProject(me, p, ProjectSets::DataFileAndTables); }));
    ASSERT_EQ(viewers.back()->heard(), 'w') << "viewer " << i;
  }
  std::string error;
  bool saved = false;
  {
    const WaitFor wait(600000);
    gLetGoOnWait = &tables;
    noteWaits();
    FileSetWriter save;
    saved = save.open({p.zul, p.mct}, &error) && save.append(0, "zul 1") && save.append(1, "mct 1") &&
            save.commit(&error);
  }
  EXPECT_TRUE(saved) << error;
  EXPECT_EQ(gWaits, std::vector<bool>{});
  tables.go();
  EXPECT_EQ(tables.finished(), 0);
  for (auto &viewer : viewers) {
    EXPECT_EQ(viewer->heardToTheEnd(), "zul 1|mct 1|th 0");
    EXPECT_EQ(viewer->finished(), 0);
  }
  EXPECT_EQ(zultest::hiddenEntries(p.dir.path()), std::vector<std::string>{});
}

// The recovery of a set cut short holds its lock exclusively: it waits for
// another program's reading of the set to end before it finishes the set.
TEST(SetLockOrder, TheRecoveryOfASetCutShortWaitsForAReadingOfIt) {
  Project p;
  ASSERT_TRUE(p.saveCutShort());
  OtherProgram reading([&](OtherProgram &me) { return holdLock(me, p.lockOf(p.zul), true); });
  ASSERT_EQ(reading.heard(), 'h');
  ScriptedBoxes boxes;
  {
    const WaitFor wait(600000);
    gLetGoOnWait = &reading;
    noteWaits();
    recheckSetsBeside(p.zul);
  }
  EXPECT_EQ(gWaits, (std::vector<bool>{true, false}));
  EXPECT_EQ(reading.finished(), 0);
  EXPECT_EQ(zultest::readAll(p.mct), "mct 1");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(boxes.shown[0].text.find("nay đã ghi nốt"), std::string::npos) << boxes.shown[0].text;
}

// A save that finds its own set cut short finishes it under the set's lock,
// and says so only once it has let the lock go: a box waits for the user,
// and every other program of the set would wait and be refused meanwhile.
TEST(SetLockOrder, ASaveSaysTheCutSaveItFinishedOnceItLetsTheSetGo) {
  Project p;
  ASSERT_TRUE(p.saveCutShort());
  // Whether another program could take the set's lock at once while each box was up.
  static std::string lock;
  lock = p.lockOf(p.zul);
  std::vector<std::string> said;
  std::vector<bool> setFree;
  setBoxHandler([&](const BoxRequest &box) {
    said.push_back(box.text);
    OtherProgram other([](OtherProgram &) {
      detail::SetLock taken;
      const bool free = taken.take(lock, false, std::chrono::steady_clock::now()) == 0;
      taken.release();
      return free ? 0 : 1;
    });
    setFree.push_back(other.finished() == 0);
    return kResultYes;
  });
  std::string error;
  FileSetWriter save;
  const bool saved = save.open({p.zul, p.mct}, &error) && save.append(0, "zul 2") && save.append(1, "mct 2") &&
                     save.commit(&error);
  setBoxHandler(nullptr);
  EXPECT_TRUE(saved) << error;
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("nay đã ghi nốt"), std::string::npos) << said[0];
  EXPECT_EQ(setFree, std::vector<bool>{true});
  EXPECT_EQ(zultest::readAll(p.zul) + "|" + zultest::readAll(p.mct), "zul 2|mct 2");
}

// The program's own wait (no test's): a save of a set that another program
// holds all along waits ten seconds, then is refused saying so.
TEST(SetLockOrder, ASaveWaitsTheProgramsOwnTenSecondsAndSaysSo) {
  Project p;
  OtherProgram holder([&](OtherProgram &me) { return holdLock(me, p.lockOf(p.zul), false); });
  ASSERT_EQ(holder.heard(), 'h');
  std::string error;
  const auto began = std::chrono::steady_clock::now();
  {
    FileSetWriter save;
    EXPECT_FALSE(save.open({p.zul, p.mct}, &error));
  }
  const auto waited = std::chrono::steady_clock::now() - began;
  holder.go();
  EXPECT_EQ(holder.finished(), 0);
  EXPECT_GE(waited, std::chrono::seconds(10));
  EXPECT_EQ(error, "Không ghi được tệp " + p.zul +
                       " (một chương trình khác đang ghi chính các tệp này; đã chờ 10 giây mà chương "
                       "trình ấy vẫn chưa ghi xong, mời bạn ghi lại sau)");
  EXPECT_EQ(zultest::readAll(p.zul), "zul 0");
}
