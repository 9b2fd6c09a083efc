#include "lock.h"

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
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

// The locks, where the drive has none, whose holder not known to run on
// this machine this process has waited for in vain (as they stood then),
// under gHeldMutex.
std::set<FileId> &locksWaitedOut() {
  static std::set<FileId> locks;
  return locks;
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

std::string thisHost() {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return "-";
  return word(name);
}

// What is this machine's own (its id, which a copy of its system has anew;
// the host name may be another machine's too), its boot, and this
// process's PID namespace (the number of its inode): none changes while the
// process runs, so each is read once. "-" where it cannot be read.
struct Own {
  std::string machine, boot, pidNamespace;
};
const Own &own() {
  static const Own own = [] {
    Own o;
    o.machine = word(systemFile("/etc/machine-id"));
    if (o.machine == "-") o.machine = word(systemFile("/var/lib/dbus/machine-id"));
    o.boot = word(systemFile("/proc/sys/kernel/random/boot_id"));
    char link[64] = {};
    const ssize_t n = ::readlink("/proc/self/ns/pid", link, sizeof link - 1);
    const std::string_view ns(link, n > 0 ? static_cast<size_t>(n) : 0); // "pid:[4026531836]"
    const size_t open = ns.find('['), close = ns.rfind(']');
    o.pidNamespace = word(open != std::string_view::npos && close != std::string_view::npos && open < close
                              ? std::string(ns.substr(open + 1, close - open - 1))
                              : std::string());
    return o;
  }();
  return own;
}

// The line that names the holder of a lock made by exclusive creation:
// "zul-lock PID START BOOT HOST MACHINE PIDNS" (the lines of earlier
// versions end after HOST).
std::string holderLine() {
  const std::string start = stateAndStart(systemFile("/proc/self/stat")).second;
  const Own &o = own();
  return "zul-lock " + std::to_string(::getpid()) + " " + word(start) + " " + o.boot + " " + thisHost() +
         " " + o.machine + " " + o.pidNamespace + "\n";
}

// What a lock says of its holder, as judged here: gone (a process of this
// machine that is gone, or another that took its number since, or one of an
// earlier boot of this machine), still running (or not known: taken for
// running), of another machine (by its name or its own id), of another PID
// namespace of this machine (whose numbers are not this one's), one that
// cannot be judged (a line of an earlier version that says no namespace or
// own id, this machine's own id or boot not known), or nobody at all (an
// empty lock, a line cut short: its maker killed, or the power gone, as it
// made it).
enum class Holder { Gone, Running, Elsewhere, OtherNamespace, NotJudged, Nobody };
struct Judged {
  Holder holder = Holder::Nobody;
  std::string_view pid, host; // as the line gives them
};

Judged judge(std::string_view text) {
  Judged judged;
  const size_t end = text.find('\n');
  if (end == std::string_view::npos) return judged; // (one cut short names nobody)
  std::string_view fields[7];
  size_t count = 0;
  for (size_t at = 0; count < 7;) {
    while (at < end && text[at] == ' ') ++at;
    if (at >= end) break;
    const size_t stop = std::min(text.find(' ', at), end);
    fields[count++] = text.substr(at, stop - at);
    at = stop;
  }
  long long pid = 0;
  const std::string_view digits = count >= 2 ? fields[1] : std::string_view();
  bool number = !digits.empty() && digits.size() <= 10;
  for (char c : digits) number = number && c >= '0' && c <= '9';
  if (number) std::from_chars(digits.data(), digits.data() + digits.size(), pid);
  if (count < 5 || fields[0] != "zul-lock" || !number || pid <= 0 || pid > 0x7FFFFFFF) return judged;
  const std::string_view start = fields[2], boot = fields[3], host = fields[4];
  const std::string_view machine = count >= 6 ? fields[5] : "-", pidNamespace = count >= 7 ? fields[6] : "-";
  judged.pid = digits;
  judged.host = host;
  const Own &o = own();
  // A boot's id is drawn anew at each boot of each machine: the same one is
  // this boot of this machine, whatever its name is now.
  const bool thisBoot = boot != "-" && boot == o.boot;
  const bool thisMachine = thisBoot || (machine != "-" && machine == o.machine && host == thisHost());
  if (!thisMachine) {
    // (A line without the machine's own id, of this host name and another
    // boot: an earlier boot of this machine, or another machine of that name.)
    const bool unknown = machine == "-" && host == thisHost() && host != "-";
    judged.holder = unknown ? Holder::NotJudged : Holder::Elsewhere;
    return judged;
  }
  if (!thisBoot) {
    judged.holder = boot == "-" || o.boot == "-" ? Holder::NotJudged : Holder::Gone;
    return judged;
  }
  if (pidNamespace == "-" || o.pidNamespace == "-") {
    judged.holder = Holder::NotJudged;
    return judged;
  }
  if (pidNamespace != o.pidNamespace) {
    judged.holder = Holder::OtherNamespace;
    return judged;
  }
  judged.holder = Holder::Gone;
  if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return judged;
  const std::string stat = systemFile("/proc/" + std::to_string(pid) + "/stat");
  const auto [state, started] = stateAndStart(stat);
  if (stat.empty() || (state != "Z" && state != "X" && (start == "-" || started.empty() || started == start)))
    judged.holder = Holder::Running;
  return judged;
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

// A word of a lock's line as a message shows it: its printable letters only.
std::string shown(std::string_view word) {
  std::string out;
  for (char c : word.substr(0, 64))
    if (c > ' ' && c < 0x7F) out += c;
  return out.empty() ? "?" : out;
}

// What the lock whose holder is `judged` says, where its holder was waited
// for in vain and is not known to run on this machine; "" where it is.
std::string heldInVain(const Judged &judged) {
  const std::string program = "chương trình số " + shown(judged.pid);
  std::string says;
  switch (judged.holder) {
  case Holder::Nobody:
    says = "tệp ấy không ghi tên chương trình nào giữ nó";
    break;
  case Holder::Elsewhere:
    says = "tệp ấy ghi rằng " + program + " trên máy " + shown(judged.host) + " đang giữ nó";
    break;
  case Holder::OtherNamespace:
    says = "tệp ấy ghi rằng " + program +
           " của một không gian tiến trình khác trên máy này (như một container) đang giữ nó";
    break;
  case Holder::NotJudged:
    says = "tệp ấy ghi rằng " + program + " trên máy " + shown(judged.host) +
           " đang giữ nó, nhưng không biết được chương trình ấy còn chạy hay không";
    break;
  case Holder::Gone:
  case Holder::Running:
    return {};
  }
  return says + ", và đã chờ " + std::to_string((recordWaitMilliseconds + 999) / 1000) +
         " giây mà tệp ấy vẫn còn";
}

// Why the lock's file, which stands, cannot be used (`cause`), in words;
// where its holder runs no more, why it cannot be taken away (`moving`).
std::string unusable(int cause, bool moving) {
  if (moving)
    return cause == EACCES || cause == EPERM
               ? "chương trình đã giữ nó không còn chạy nữa, nhưng bạn không có quyền xoá tệp ấy (của một "
                 "người dùng khác)"
               : "chương trình đã giữ nó không còn chạy nữa, nhưng không xoá được tệp ấy (" +
                     systemReason(cause, FileAccess::Write) + ")";
  switch (cause) {
  case ELOOP:
    return "tên ấy là một liên kết, không phải tệp";
  case EISDIR:
    return "tên ấy là một thư mục, không phải tệp";
  case EACCES:
  case EPERM:
    return "bạn không có quyền đọc tệp ấy";
  case EBADF: // (opened for reading only, on a drive that locks so only a file open for writing)
    return "ổ đĩa này chỉ khoá được một tệp mở để ghi, mà bạn không có quyền ghi tệp ấy";
  default:
    return systemReason(cause, FileAccess::Read);
  }
}

// Opens the lock's file at `path` for reading and writing (a drive that
// carries flock out as a lock of the whole file takes an exclusive lock of a
// file open for writing only), or for reading where this user may not write
// it (another user's, in a shared folder; a drive mounted read-only). Never
// through a link.
int openLock(const std::string &path) {
  constexpr int kHow = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  const int fd = ::open(path.c_str(), O_RDWR | kHow);
  if (fd >= 0 || (errno != EACCES && errno != EPERM && errno != EROFS)) return fd;
  return ::open(path.c_str(), O_RDONLY | kHow);
}

// Makes the lock's file at `path` naming its holder (`line`), whole or not
// at all, and held (`operation`) where the drive has locks (`*locked`):
// written under `scratch` (whose last six letters are made anew), held
// there, and flushed where the drive has no locks, then given its name
// where none stands (a rename that refuses to replace, or a link), so that
// no kill nor power cut leaves a lock that names nobody. Where the drive
// can neither refuse a rename nor link, made under its name at once. Its
// descriptor; -1 with EEXIST where a lock stands or it is to be made again,
// else with the system's reason, and `*own` set where that is the lock's
// own (the folder took a file, and then the lock, the write or the flush of
// it, or its placing failed: an error of the disk), not the folder's.
int makeLock(const std::string &path, std::string &scratch, const std::string &line, int operation,
             bool *locked, bool *own) {
  *locked = *own = false;
  std::fill(scratch.end() - 6, scratch.end(), 'X');
  const int fd = ::mkostemp(scratch.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  *own = true;
  // Readable by all (nothing is in it but its holder's name), so that
  // another user of a shared folder can take it too.
  changeFileMode(fd, 0644);
  // (Nobody else knows its name yet: where the drive has locks, it is held
  // at once.)
  int held;
  while ((held = lockFile(fd, operation | LOCK_NB)) != 0 && errno == EINTR) {
  }
  const int lockCause = held == 0 ? 0 : errno;
  const bool noLocks = held != 0 && noLocksHere(lockCause);
  // (Its holder's name serves only where the drive has no locks: where the
  // drive takes no more bytes, a lock it can hold does without it.)
  bool named = writeWhole(fd, line);
  int cause = errno;
  if (named && noLocks && ::fsync(fd) != 0) {
    named = false;
    cause = errno;
  }
  int placed = -1;
  if (held == 0 || (noLocks && named)) {
    placed = renameNoReplace(scratch.c_str(), path.c_str());
    cause = errno;
  } else if (!noLocks) {
    cause = lockCause;
  }
  if (placed == 0) {
    *locked = held == 0;
    return fd;
  }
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
    if (writeWhole(made, line) && noLocks) ::fsync(made);
  }
  return made;
}

// Takes away the lock open as `fd`, whose holder runs no more, which was
// the one at `path` when it was looked at: moved under `scratch` first, and
// removed there only when it is the one that was read, else put back
// (another waiter took the one read away and made its own meanwhile). 0
// when it is gone, or another's stands by now; EWOULDBLOCK when a living one
// was put back; else why it could not be moved (another user's lock, in a
// shared folder, that this user may not move: that reason is said, and that
// user or the folder's owner can remove it), with `*folder` set where no
// file can be made in its folder (one this user may not write).
int takeAway(int fd, const std::string &path, std::string &scratch, bool *folder) {
  *folder = false;
  std::fill(scratch.end() - 6, scratch.end(), 'X');
  const int hold = ::mkostemp(scratch.data(), O_CLOEXEC); // a name of its own to move it to
  if (hold < 0) {
    *folder = true;
    return errno;
  }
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
  whyNot_.clear();
  namedNobody_ = false;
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
  // The lock's file that stands and cannot be used: said by its name (the
  // descriptor given back first).
  const auto refused = [&](int fd, int cause, bool moving = false) {
    if (fd >= 0) ::close(fd);
    whyNot_ = unusable(cause, moving);
    return cause;
  };
  WaitShown wait;
  // The lock's file stays open while this program waits for it: it is
  // taken again only where its holder removed it meanwhile. (What the last
  // one read said, where the drive has no locks: its holder waited for.)
  int fd = -1;
  bool made = false, locked = false;
  char waitedFor[kHolderBytes];
  size_t waitedForBytes = 0;
  bool judged = false;
  FileId waitedOutId{};
  for (;;) {
    if (fd < 0) {
      made = locked = false;
      fd = openLock(path);
      if (fd < 0 && errno == ENOENT) {
        bool own = false;
        fd = makeLock(path, scratch, line, shared ? LOCK_SH : LOCK_EX, &locked, &own);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0 && own) return refused(-1, errno);
        if (fd < 0) return errno; // (the folder's reason: the lock cannot be made there)
        made = true;
      } else if (fd < 0) {
        // A folder of the path that is not one, or that may not be entered,
        // is no trouble of the lock's own.
        const int cause = errno;
        struct stat st {};
        if (cause == ENOTDIR || cause == ENAMETOOLONG ||
            ((cause == EACCES || cause == EPERM) && ::lstat(path.c_str(), &st) != 0))
          return cause;
        return refused(-1, cause);
      }
    }
    if (locked || lockFile(fd, (shared ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0) {
      // Removed by its last holder between the opening and the lock: a
      // file nobody else takes any more, so taken again. (Where the look
      // fails, an error of the disk, that is said.)
      if (const int named = stillNamed(fd, path)) {
        if (named != ENOENT) return refused(fd, named);
        ::close(fd);
        fd = -1;
        continue;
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
      const std::string_view said = holderText(fd, text);
      int taken = EWOULDBLOCK;
      if (judge(said).holder == Holder::Gone) {
        // (Unless it is no longer the one at its name.)
        taken = stillNamed(fd, path);
        if (taken != 0 && taken != ENOENT) return refused(fd, taken);
        bool folder = false;
        taken = taken == ENOENT ? 0 : takeAway(fd, path, scratch, &folder);
        if (taken != 0 && taken != EWOULDBLOCK && folder) {
          ::close(fd);
          return taken; // (the folder's reason, as for a lock that cannot be made there)
        }
        if (taken != 0 && taken != EWOULDBLOCK) return refused(fd, taken, true);
      }
      struct stat st {};
      const bool known = ::fstat(fd, &st) == 0;
      ::close(fd);
      fd = -1;
      if (taken == 0) continue;
      std::copy(said.begin(), said.end(), waitedFor);
      waitedForBytes = said.size();
      judged = true;
      // (One this program has waited for in vain already, as it stands, is
      // not waited for again.)
      if (known) {
        std::lock_guard lock(gHeldMutex);
        if (!wait.shown() && locksWaitedOut().count(idOf(st))) until = std::chrono::steady_clock::now();
        waitedOutId = idOf(st);
      }
    } else if (cause != EWOULDBLOCK) {
      // (One this program made, which nobody else holds, goes again.)
      if (made && stillNamed(fd, path) == 0) ::unlink(path.c_str());
      return refused(fd, cause);
    } else if (stillNamed(fd, path) == ENOENT) {
      // Removed by its holder meanwhile (who may have handed it on to a
      // process it started, still holding it): the one that stands now, or
      // a new one, is the lock.
      ::close(fd);
      fd = -1;
      judged = false;
    } else {
      judged = false;
    }
    if (std::chrono::steady_clock::now() >= until) {
      if (fd >= 0) ::close(fd);
      // A holder not known to run on this machine is said by the lock's
      // name and what it says.
      if (judged) {
        const Judged holder = judge(std::string_view(waitedFor, waitedForBytes));
        whyNot_ = heldInVain(holder);
        namedNobody_ = holder.holder == Holder::Nobody;
      }
      // (Only a wait made counts as one in vain: a try that waited for
      // nothing, as a reading's first try of each of its locks, does not
      // spare the wait that follows it.)
      if (!whyNot_.empty() && wait.shown()) {
        std::lock_guard lock(gHeldMutex);
        locksWaitedOut().insert(waitedOutId);
      }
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
  const Holder holder = judge(holderText(fd, text)).holder;
  return holder != Holder::Gone && holder != Holder::Nobody;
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
  return judge(holderText(lock.fd, text)).holder != Holder::Gone;
}

std::string lockRefusal(const std::string &path, const std::string &why, bool sentence) {
  return (sentence ? "Không" : "không") + std::string(" dùng được tệp khoá ") + pathForDisplay(path) + ": " +
         why +
         "; khi không còn chương trình nào của bộ chương trình làm việc với dự án này, bạn có thể "
         "xoá tệp khoá ấy rồi thử lại" +
         (sentence ? "." : "");
}

std::string lockRefusedAgain(const std::string &path) {
  return "không dùng được tệp khoá " + pathForDisplay(path) + ", như đã báo trước đây";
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
