#include "waits.h"

#include <cerrno>
#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <sys/stat.h>

#include "descriptors.h"
#include "platform/files.h"

namespace zul::detail {

int recordWaitMilliseconds = 10000;

namespace {

void (*gWaitHook)(bool waiting) = nullptr;
void (*gWaitTick)() = nullptr;

} // namespace

WaitShown::~WaitShown() {
  if (shown_ && gWaitHook) gWaitHook(false);
}

void WaitShown::step() {
  if (!shown_ && gWaitHook) gWaitHook(true);
  shown_ = true;
  if (gWaitTick) gWaitTick();
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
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

// The records this program has said something of, by their paths (all that
// is known of one that cannot be looked at).
std::set<std::string> &saidRecords() {
  static std::set<std::string> records;
  return records;
}

// The record at `path` by the whole path of its folder, however named.
std::string recordKey(const std::string &path) {
  const std::string folder = folderOf(path);
  const FreeHolder real{::realpath(folder.empty() ? "." : folder.c_str(), nullptr)};
  return real.p ? std::string(real.p) + "/" + fileNameOf(path) : path;
}

void noteRecordSaid(const std::string &path) {
  const std::string key = recordKey(path);
  std::lock_guard lock(gWaitedOutMutex);
  saidRecords().insert(key);
}

bool recordSaidBefore(const std::string &path) {
  struct stat st {};
  const bool looked = statPath(path.c_str(), &st, false) == 0 || errno == ENOENT;
  const std::string key = recordKey(path);
  std::lock_guard lock(gWaitedOutMutex);
  if (looked) {
    saidRecords().erase(key);
    return false;
  }
  return saidRecords().count(key) != 0;
}

bool lockRefusalSaidBefore(const std::string &path, const std::string &why) {
  static std::set<std::string> locks;
  const std::string key = recordKey(path) + '\n' + why;
  std::lock_guard lock(gWaitedOutMutex);
  return !locks.insert(key).second;
}

bool recordWaitedOut(const std::string &path) {
  struct stat st {};
  if (statPath(path.c_str(), &st, false) != 0) return errno != ENOENT && recordSaidBefore(path);
  std::lock_guard lock(gWaitedOutMutex);
  return waitedOut().count(idOf(st)) != 0;
}

} // namespace zul::detail

void zul::setRecordWaitHook(void (*hook)(bool waiting), void (*tick)()) {
  detail::gWaitHook = hook;
  detail::gWaitTick = tick;
}
