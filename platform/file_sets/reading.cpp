#include "reading.h"

#include <algorithm>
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
  bool held = false; // (a record) another living program held it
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

SetReading::SetReading(std::string_view project) : project_(project), outer_(gReading) {
  // Where the folder cannot be listed, the project's records are looked for
  // by name before the first file is read.
  detail::recoverFolder(folderOf(project), false, true, firstTargetsOf(project));
  noteRecords();
  gReading = this;
}

SetReading::~SetReading() { gReading = outer_; }

// The records of the project's sets (its data file's and Zultohop's tables',
// whose first target is the ".th"), as they stand: one that appears later is
// a save begun, and one that a living program holds now a save going on
// while the files are read.
void SetReading::noteRecords() {
  records_.clear();
  for (const std::string &first : firstTargetsOf(project_)) {
    Seen &r = records_.emplace_back(Seen::named(detail::hiddenPath(first, detail::Hidden::Record)));
    r.held = r.there && detail::recordHeld(r.path);
  }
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
  for (const Seen &r : records_) {
    // A record held at the start that still stands: that save went on while
    // the files were read (unless this program waited for it in vain before
    // and said so: it is not waited for again).
    const Seen now = Seen::named(r.path);
    whole = whole && (!now.there || (now == r && (!r.held || detail::recordWaitedOut(r.path))));
  }
  if (whole) return true;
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
