#include "reading.h"

#include <algorithm>
#include <memory>
#include <atomic>
#include <chrono>
#include <ctime>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <vector>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "hidden_names.h"
#include "lock.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "recovery.h"
#include "waits.h"

namespace zul {

namespace {

// The first targets of a project's sets: its data file (with the ".mct"),
// and Zultohop's ".th" (with the other tables).
std::vector<std::string> firstTargetsOf(std::string_view project) {
  return {std::string(project), baseName(project) + ".th"};
}

} // namespace

void recheckSetsBeside(std::string_view path) {
  detail::recoverFolder(folderOf(path), true, true, firstTargetsOf(path));
}

namespace {

thread_local SetReading *gReading = nullptr;
void (*gSetReadingStepHook)(const std::string &) = nullptr;

} // namespace

void setSetReadingStepHook(void (*hook)(const std::string &path)) { gSetReadingStepHook = hook; }

// A file as it was met: the name, and what tells one file from another that
// took its name (or "none": there was none).
struct SetReading::Seen {
  std::string path;
  bool there = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  timespec mtime{}, ctime{};

  // `path` as the name now gives it (as a reader looks files up, without
  // regard to case where it must).
  static Seen named(const std::string &path) {
    Seen s{path};
    struct stat st {};
    const auto real = resolveExisting(path);
    if (real && ::stat(real->c_str(), &st) == 0) s.take(st);
    return s;
  }
  void take(const struct stat &st) {
    there = true;
    dev = st.st_dev;
    ino = st.st_ino;
    size = st.st_size;
    mtime = st.st_mtim;
    ctime = st.st_ctim;
  }
  bool operator==(const Seen &o) const {
    const auto same = [](const timespec &a, const timespec &b) {
      return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    return there == o.there && (!there || (dev == o.dev && ino == o.ino && size == o.size &&
                                           same(mtime, o.mtime) && same(ctime, o.ctime)));
  }
};

SetReading::SetReading(std::string_view project, ProjectSets sets)
    : project_(project), sets_(sets), outer_(gReading) {
  // Where the folder cannot be listed, the project's records are looked for
  // by name before the first file is read.
  detail::recoverFolder(folderOf(project), false, true, firstTargetsOf(project));
  lockSets();
  noteRecords();
  gReading = this;
}

SetReading::~SetReading() { gReading = outer_; }

// The sets this reading reads, held shared while their files are read: no
// save of them is inside meanwhile. They are taken all or none: the first
// that another program holds is waited for alone, nothing held meanwhile
// (a save of another set of the project, or another reading waiting so,
// never waits for this one), and then every one is taken again; all of it
// within one wait. Past the wait, and where a lock cannot be made at all, the
// files are read as they are, and whole() tells. A record of a set that
// stands under its lock is a save's cut short: the locks are let go, it is
// finished (or said), and they are taken again, within what is left of the
// wait. A record that cannot be looked at is said, never taken for none; a
// lock that cannot be taken (an error of the disk at it, a link in its
// place) is said by its name, once in the program.
void SetReading::lockSets() {
  const std::vector<std::string> firsts = setsRead();
  const size_t count = firsts.size();
  const auto lockOf = [&](size_t i) { return detail::hiddenPath(firsts[i], detail::Hidden::Lock); };
  const auto until =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(detail::recordWaitMilliseconds);
  // A save this program has already waited for in vain, and said so, is not
  // waited for again.
  std::vector<bool> saidBefore(count), waitedOut(count);
  for (size_t i = 0; i < count; ++i)
    saidBefore[i] = detail::recordWaitedOut(detail::hiddenPath(firsts[i], detail::Hidden::Record));
  const auto takeAll = [&] {
    locks_.clear();
    for (size_t i = 0; i < count; ++i) locks_.push_back(std::make_unique<detail::SetLock>());
    // The one another program held at the last try, waited for alone (none
    // at the first try); the others only tried.
    for (size_t alone = count;;) {
      if (alone < count) waitedOut[alone] = locks_[alone]->take(lockOf(alone), true, until) == EWOULDBLOCK;
      size_t held = count;
      for (size_t i = 0; i < count && held == count; ++i) {
        if (i == alone) continue;
        waitedOut[i] = locks_[i]->take(lockOf(i), true, std::chrono::steady_clock::now()) == EWOULDBLOCK;
        if (waitedOut[i] && !saidBefore[i] && std::chrono::steady_clock::now() < until) held = i;
      }
      if (held == count) return;
      for (const auto &lock : locks_) lock->release();
      alone = held;
    }
  };
  // (After the recovery of a cut set, which says such a lock with what it
  // leaves as it is.)
  const auto sayUnusable = [&] {
    for (size_t i = 0; i < count; ++i) {
      const detail::SetLock &lock = *locks_[i];
      if (!lock.held() && !waitedOut[i] && !lock.whyNot().empty() &&
          !detail::lockRefusalSaidBefore(lockOf(i), lock.whyNot()))
        showError(detail::lockRefusal(lockOf(i), lock.whyNot(), true));
    }
  };
  takeAll();
  bool cut = false;
  for (size_t i = 0; i < count; ++i) {
    struct stat st {};
    cut = cut || (!saidBefore[i] &&
                  (detail::statPath(detail::hiddenPath(firsts[i], detail::Hidden::Record).c_str(), &st, false) == 0 ||
                   errno != ENOENT));
  }
  if (!cut) return sayUnusable();
  locks_.clear();
  // (A set held past the wait is not waited for twice: said at once.)
  for (size_t i = 0; i < count; ++i)
    if (!saidBefore[i]) {
      detail::recoverOwnSet(firsts[i], true, waitedOut[i], true);
      saidBefore[i] = detail::recordWaitedOut(detail::hiddenPath(firsts[i], detail::Hidden::Record));
    }
  takeAll();
  sayUnusable();
}

// The first targets of the sets this reading reads: the project's data file,
// and the tables where they are read.
std::vector<std::string> SetReading::setsRead() const {
  std::vector<std::string> firsts = firstTargetsOf(project_);
  if (sets_ == ProjectSets::DataFile) firsts.resize(1);
  return firsts;
}

// The records of the project's sets as they stand: one that appears later
// is a save begun while the files were read.
void SetReading::noteRecords() {
  records_.clear();
  for (const std::string &first : setsRead())
    records_.push_back(Seen::named(detail::hiddenPath(first, detail::Hidden::Record)));
}

void SetReading::read(const std::string &path, int fd) {
  Seen s{path};
  struct stat st {};
  if (fd >= 0 && ::fstat(fd, &st) == 0) s.take(st);
  seen_.push_back(std::move(s));
}

bool SetReading::whole() {
  bool whole = true;
  for (const Seen &s : seen_) whole = whole && Seen::named(s.path) == s;
  for (const Seen &r : records_) whole = whole && Seen::named(r.path) == r;
  if (whole) {
    locks_.clear();
    return true;
  }
  locks_.clear();
  if (++tries_ > kSetReadingTries) {
    showError("Trong khi đọc các tệp của dự án " + pathForDisplay(project_) +
              ", một chương trình khác đã ghi lại chúng: đã đọc " + std::to_string(kSetReadingTries) +
              " lần mà lần nào cũng có tệp bị thay giữa chừng, nên các tệp vừa đọc có thể lẫn bản cũ "
              "với bản mới. Mời bạn chờ chương trình kia ghi xong rồi làm lại.");
    return true;
  }
  // A save still going on is waited for (or one cut short finished) before
  // the files are read again.
  recheckSetsBeside(project_);
  lockSets();
  seen_.clear();
  noteRecords();
  return false;
}

void detail::noteSetRead(const std::string &read, int fd, std::string_view asked) {
  if (gReading) {
    gReading->read(read, fd);
    if (gSetReadingStepHook) gSetReadingStepHook(std::string(asked));
  }
}

} // namespace zul
