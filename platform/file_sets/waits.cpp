#include "waits.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <compare>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "descriptors.h"
#include "platform/files.h"
#include "record.h"

namespace zul::detail {

int recordWaitMilliseconds = 10000;

int recordMakingMilliseconds = 2000;

namespace {

void (*gWaitHook)(bool waiting) = nullptr;
void (*gWaitTick)() = nullptr;

} // namespace

// Whether the record open as `fd`, whose lock this program holds, is one
// without its end line made only moments ago: a living writer's, between
// its making and its writer's lock.
bool justMade(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !younger(st, recordMakingMilliseconds)) return false;
  ::lseek(fd, 0, SEEK_SET);
  const std::optional<std::string> text = readRecordFile(fd);
  return text && withoutEnd(*text);
}

// The records this program has waited for in vain, as the system tells one
// file from another that takes its name later.
FileId idOf(const struct stat &st) {
  return {st.st_dev, st.st_ino, static_cast<long long>(st.st_ctim.tv_sec),
          static_cast<long long>(st.st_ctim.tv_nsec)};
}
std::mutex gWaitedOutMutex;
std::set<FileId> &waitedOut() {
  static std::set<FileId> records;
  return records;
}

// Takes the lock of the record open as `fd`, waiting for a living writer to
// finish its commit (milliseconds) up to `until`, also while the record is
// one without its end line made only moments ago (its writer's lock not yet
// taken); the program shows that it waits meanwhile. False when it is still
// held (or so made) then.
bool waitForLock(int fd, std::chrono::steady_clock::time_point until) {
  bool waiting = false;
  const auto done = [&](bool result) {
    if (waiting && gWaitHook) gWaitHook(false);
    return result;
  };
  for (;;) {
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    // (No locks here: nothing to wait for but a record just made.)
    if ((locked || (errno != EWOULDBLOCK && errno != EINTR)) && !justMade(fd)) return done(true);
    if (locked) ::flock(fd, LOCK_UN); // its writer takes it now
    if (std::chrono::steady_clock::now() >= until) return done(false);
    if (!waiting && gWaitHook) gWaitHook(true);
    waiting = true;
    if (gWaitTick) gWaitTick();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool waitForLock(int fd) {
  return waitForLock(fd, std::chrono::steady_clock::now() + std::chrono::milliseconds(recordWaitMilliseconds));
}

bool recordHeld(const std::string &path) {
  const FdHolder record{::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (record.fd < 0) return false;
  if (::flock(record.fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) return true;
  return justMade(record.fd);
}

bool recordWaitedOut(const std::string &path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return false;
  std::lock_guard lock(gWaitedOutMutex);
  return waitedOut().count(idOf(st)) != 0;
}

bool waitForRecord(const std::string &path, std::chrono::steady_clock::time_point until) {
  const FdHolder record{::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  return record.fd < 0 || waitForLock(record.fd, until);
}

} // namespace zul::detail

void zul::setRecordWaitHook(void (*hook)(bool waiting), void (*tick)()) {
  detail::gWaitHook = hook;
  detail::gWaitTick = tick;
}
