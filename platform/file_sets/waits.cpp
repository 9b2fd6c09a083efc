#include "waits.h"

#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <sys/stat.h>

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

bool recordWaitedOut(const std::string &path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return false;
  std::lock_guard lock(gWaitedOutMutex);
  return waitedOut().count(idOf(st)) != 0;
}

} // namespace zul::detail

void zul::setRecordWaitHook(void (*hook)(bool waiting), void (*tick)()) {
  detail::gWaitHook = hook;
  detail::gWaitTick = tick;
}
