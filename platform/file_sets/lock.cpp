#include "lock.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <sstream>
#include <string_view>
#include <vector>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "descriptors.h"
#include "hidden_names.h"
#include "platform/files.h"
#include "waits.h"

namespace zul::detail {

int (*lockFile)(int fd, int operation) = ::flock;

namespace {

// The locks this process holds, by the file that is the lock.
struct Held {
  const SetLock *lock;
  dev_t dev;
  ino_t ino;
  bool shared;
};
std::mutex gHeldMutex;
std::vector<Held> &heldLocks() {
  static std::vector<Held> held;
  return held;
}

// A small file of the system's, whole ("" when it cannot be read).
std::string systemFile(const std::string &path) {
  const FdHolder in{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (in.fd < 0) return {};
  std::string text;
  char buffer[1024];
  for (ssize_t n; (n = ::pread(in.fd, buffer, sizeof buffer, static_cast<off_t>(text.size()))) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {};
    text.append(buffer, static_cast<size_t>(n));
    if (text.size() > 65536) return {};
  }
  return text;
}

// The state and start of a process as /proc/PID/stat gives them (its third
// and twenty-second fields, after the name in brackets); "" where unknown.
std::pair<std::string, std::string> stateAndStart(const std::string &stat) {
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return {};
  std::istringstream fields(stat.substr(close + 1));
  std::string field, state, start;
  for (int n = 3; n <= 22 && fields >> field; ++n) {
    if (n == 3) state = field;
    if (n == 22) start = field;
  }
  return {state, start};
}

std::string word(std::string text) {
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c <= ' ' || c == 0x7F; }),
             text.end());
  return text.empty() ? "-" : text;
}

std::string thisMachine() {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return "-";
  return word(name);
}

std::string thisBoot() { return word(systemFile("/proc/sys/kernel/random/boot_id")); }

// The line that names the holder of a lock made by exclusive creation:
// "zul-lock PID START BOOT MACHINE".
std::string holderLine() {
  const std::string start = stateAndStart(systemFile("/proc/self/stat")).second;
  return "zul-lock " + std::to_string(::getpid()) + " " + word(start) + " " + thisBoot() + " " +
         thisMachine() + "\n";
}

// Whether the holder that `text` names is known to run no more: a process of
// this machine that is gone, or another that took its number since (its start
// differs), or one of an earlier boot of this machine. A holder that runs, one
// of another machine, and a lock that names nobody (its maker killed as it
// made it) are not.
bool holderGone(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::string tag, start, boot, machine;
  long long pid = 0;
  if (!(in >> tag >> pid >> start >> boot >> machine) || tag != "zul-lock" || pid <= 0 ||
      machine != thisMachine() || machine == "-")
    return false;
  const std::string bootNow = thisBoot();
  if (boot != "-" && bootNow != "-" && boot != bootNow) return true;
  if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return true;
  const std::string stat = systemFile("/proc/" + std::to_string(pid) + "/stat");
  if (stat.empty()) return false; // not known: taken for living
  const auto [state, started] = stateAndStart(stat);
  return state == "Z" || state == "X" || (start != "-" && !started.empty() && started != start);
}

// What the lock open as `fd` says of its holder: its start, read into
// `buffer` ("" where nothing can be read).
constexpr size_t kHolderBytes = 512;
std::string_view holderText(int fd, char (&buffer)[kHolderBytes]) {
  const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
  return {buffer, n > 0 ? static_cast<size_t>(n) : 0};
}

bool noLocksHere(int cause) {
  return cause == ENOLCK || cause == EINVAL || cause == ENOSYS || cause == EOPNOTSUPP;
}

// Makes the lock's file at `path` naming its holder (`line`), whole or not
// at all: written under `scratch` (whose last six letters are made anew) and
// then given its name where none stands, so that no kill leaves a lock that
// names nobody. Where the drive can neither refuse a rename nor link, made
// under its name at once. Its descriptor; -1 with EEXIST where a lock stands
// or it is to be made again.
int makeLock(const std::string &path, std::string &scratch, const std::string &line) {
  std::fill(scratch.end() - 6, scratch.end(), 'X');
  const int fd = ::mkostemp(scratch.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  // Readable by all (nothing is in it but its holder's name), so that
  // another user of a shared folder can take it too.
  changeFileMode(fd, 0644);
  // (Its holder's name serves only where the drive has no locks: where the
  // drive takes no more bytes, a lock it can hold does without it.)
  const bool named = writeWhole(fd, line);
  int cause = errno;
  int placed = -1;
  if (named || lockFile(fd, LOCK_SH | LOCK_NB) == 0) {
    placed = renameNoReplace(scratch.c_str(), path.c_str());
    cause = errno;
  }
  if (placed == 0) return fd;
  ::close(fd);
  ::unlink(scratch.c_str());
  if (placed != kCannotRefuse) {
    // (Its name taken away meanwhile by a save's clean-up: made again.)
    errno = cause == ENOENT ? EEXIST : cause;
    return -1;
  }
  const int made = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (made >= 0) {
    changeFileMode(made, 0644);
    writeWhole(made, line);
  }
  return made;
}

// Takes away the lock open as `fd`, whose holder runs no more, unless it is
// no longer the one at `path`: moved under `scratch` first, and removed there
// only when it is the one that was read, else put back (another waiter took
// the one read away and made its own meanwhile). 0 when it is gone, or
// another's stands by now; EWOULDBLOCK when a living one was put back; else
// why it could not be moved (another user's lock, in a shared folder, that
// this user may not move: that reason is said, and that user or the folder's
// owner can remove it).
int takeAway(int fd, const std::string &path, std::string &scratch) {
  if (const int named = stillNamed(fd, path)) return named == ENOENT ? 0 : named;
  std::fill(scratch.end() - 6, scratch.end(), 'X');
  const int hold = ::mkostemp(scratch.data(), O_CLOEXEC); // a name of its own to move it to
  if (hold < 0) return errno;
  ::close(hold);
  if (::rename(path.c_str(), scratch.c_str()) != 0) {
    const int cause = errno;
    ::unlink(scratch.c_str());
    return cause == ENOENT ? 0 : cause;
  }
  if (stillNamed(fd, scratch) == 0) {
    ::unlink(scratch.c_str());
    return 0;
  }
  if (renameNoReplace(scratch.c_str(), path.c_str()) == kCannotRefuse) ::rename(scratch.c_str(), path.c_str());
  ::unlink(scratch.c_str()); // (there still only where another's stood meanwhile)
  return EWOULDBLOCK;
}

} // namespace

int SetLock::take(const std::string &path, bool shared, std::chrono::steady_clock::time_point until) {
  release();
  // What takes memory first: once a file is made or held, nothing here
  // allocates, so that a failed allocation leaves no lock behind.
  const std::string line = holderLine();
  std::string scratch = lockTemporaryOf(path);
  char text[kHolderBytes];
  path_ = path;
  {
    std::lock_guard lock(gHeldMutex);
    heldLocks().reserve(heldLocks().size() + 1);
  }
  WaitShown wait;
  // The lock's file stays open while this program waits for it: it is
  // taken again only where its holder removed it meanwhile.
  int fd = -1;
  bool made = false;
  for (;;) {
    if (fd < 0) {
      made = false;
      fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
      if (fd < 0 && errno == ENOENT) {
        fd = makeLock(path, scratch, line);
        if (fd < 0 && errno == EEXIST) continue;
        made = fd >= 0;
      }
      if (fd < 0) return errno;
    }
    if (lockFile(fd, (shared ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0) {
      // Removed by its last holder between the opening and the lock: a
      // file nobody else takes any more, so taken again.
      if (const int named = stillNamed(fd, path)) {
        ::close(fd);
        fd = -1;
        if (named == ENOENT) continue;
        return named;
      }
      fd_ = fd;
      shared_ = shared;
      break;
    }
    const int cause = errno;
    if (cause == EINTR) continue;
    if (noLocksHere(cause)) {
      if (made) {
        fd_ = fd;
        shared_ = false; // only one holder at a time here
        byCreation_ = true;
        break;
      }
      // Another's: taken away from a holder known to be gone, else waited
      // for (and read again at each step, as it may be another's by then).
      const bool gone = holderGone(holderText(fd, text));
      const int taken = gone ? takeAway(fd, path, scratch) : EWOULDBLOCK;
      ::close(fd);
      fd = -1;
      if (taken == 0) continue;
      if (taken != EWOULDBLOCK) return taken;
    } else if (cause != EWOULDBLOCK) {
      ::close(fd);
      return cause;
    } else if (stillNamed(fd, path) == ENOENT) {
      // Removed by its holder meanwhile (who may have handed it on to a
      // process it started, still holding it): the one that stands now, or
      // a new one, is the lock.
      ::close(fd);
      fd = -1;
    }
    if (std::chrono::steady_clock::now() >= until) {
      if (fd >= 0) ::close(fd);
      return EWOULDBLOCK;
    }
    wait.step();
  }
  struct stat st {};
  ::fstat(fd_, &st);
  std::lock_guard lock(gHeldMutex);
  heldLocks().push_back({this, st.st_dev, st.st_ino, shared_});
  return 0;
}

int SetLock::take(const std::string &path, bool shared) {
  return take(path, shared,
              std::chrono::steady_clock::now() + std::chrono::milliseconds(recordWaitMilliseconds));
}

void SetLock::release() {
  if (fd_ < 0) return;
  {
    std::lock_guard lock(gHeldMutex);
    auto &held = heldLocks();
    held.erase(std::remove_if(held.begin(), held.end(), [this](const Held &h) { return h.lock == this; }),
               held.end());
  }
  // Removed while it is held, where nobody else is inside (a reader takes
  // it whole for a moment to know): a program that opened it meanwhile
  // finds it gone once it has it, and takes it again. Where it cannot be
  // removed (another user's, in a shared folder) it stays, and is used so.
  if (byCreation_ || !shared_ || lockFile(fd_, LOCK_EX | LOCK_NB) == 0)
    if (stillNamed(fd_, path_) == 0) ::unlink(path_.c_str());
  ::close(fd_);
  fd_ = -1;
  byCreation_ = false;
  path_.clear();
}

bool namesLivingHolder(int fd) {
  char text[kHolderBytes];
  const std::string_view line = holderText(fd, text);
  return line.substr(0, std::string_view("zul-lock ").size()) == "zul-lock " && !holderGone(line);
}

bool writerInside(const std::string &path) {
  const FdHolder lock{::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (lock.fd < 0) return errno != ENOENT;
  for (;;) {
    if (lockFile(lock.fd, LOCK_SH | LOCK_NB) == 0) {
      lockFile(lock.fd, LOCK_UN);
      return false;
    }
    if (errno != EINTR) break;
  }
  if (!noLocksHere(errno)) return true;
  char text[kHolderBytes];
  return !holderGone(holderText(lock.fd, text));
}

HeldHere heldHere(const std::string &path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return HeldHere::No;
  std::lock_guard lock(gHeldMutex);
  HeldHere how = HeldHere::No;
  for (const Held &h : heldLocks())
    if (h.dev == st.st_dev && h.ino == st.st_ino)
      how = h.shared && how != HeldHere::Exclusive ? HeldHere::Shared : HeldHere::Exclusive;
  return how;
}

} // namespace zul::detail
