#pragma once
// The lock of a set of files: one hidden file beside the set's first target
// (".NAME~zul-lock"), which no rename ever replaces. A save holds it
// exclusively from before it looks at the folder until its record is gone; a
// reading of a whole project holds it shared; the recovery of a set cut
// short holds it exclusively while it finishes that set. So whoever holds it
// exclusively knows that nobody else is inside the set: a record that stands
// is a cut save's, a hidden file of the set that no record names a killed
// run's. The last holder removes the file; one left by a killed program is
// used by the next holder, who removes it then.
//
// Where the drive has no locks (flock refused with ENOLCK, EINVAL, ENOSYS or
// EOPNOTSUPP, as on a network drive whose lock service is not running), the
// file itself is the lock: made by exclusive creation, it names its holder
// (process, the start of that process, the machine by its name and its own
// id, its boot, the process's PID namespace), on the disk before it is
// placed, and it is taken from a holder that is known to run no more on
// this machine; a holder that runs, or runs on another machine or in
// another PID namespace, and a lock whose holder cannot be judged (one that
// names nobody), are waited for, and past the wait said by the lock's name.
//
// The lock's file is opened for writing where this user may write it: a
// drive that carries flock out as a lock of the whole file (NFS) takes an
// exclusive lock of a file open for writing only.
#include <chrono>
#include <string>

namespace zul::detail {

class SetLock {
public:
  SetLock() = default;
  SetLock(const SetLock &) = delete;
  SetLock &operator=(const SetLock &) = delete;
  ~SetLock() { release(); }

  // Takes the lock at `path` (exclusively, or `shared`), waiting for another
  // program that holds it up to `until`; the program shows meanwhile that it
  // waits (setRecordWaitHook). 0 when it is held; EWOULDBLOCK when another
  // still held it then; else the system's reason why the lock's file could
  // not be opened nor made (a folder that is not there, one this user may
  // not write).
  int take(const std::string &path, bool shared, std::chrono::steady_clock::time_point until);
  // The same, up to recordWaitMilliseconds from now.
  int take(const std::string &path, bool shared);
  // Gives the lock back, and removes its file where nobody else is inside.
  void release();
  bool held() const { return fd_ >= 0; }
  // After a take() that failed for the lock's file itself (not for a folder
  // it cannot be made in): what the lock's file says, or why it cannot be
  // used, in the words of lockRefusal; "" otherwise (also for a holder that
  // still runs, past the wait: the caller says that another program is
  // inside).
  const std::string &whyNot() const { return whyNot_; }
  // After a take() past the wait: whether the lock's file named nobody then
  // (empty, or its line cut short): no program is known to be inside.
  bool namedNobody() const { return namedNobody_; }

private:
  std::string path_, whyNot_;
  bool namedNobody_ = false;
  int fd_ = -1;
  bool shared_ = false;
  bool byCreation_ = false; // a drive without locks: the file itself is the lock
};

// Whether another program is inside the set whose lock is at `path` as a
// writer (holds it exclusively; where the drive has no locks, names a
// holder that may still run), or that cannot be known. The lock is only
// looked at: not taken, made nor removed.
bool writerInside(const std::string &path);

// Whether the lock open as `fd` names a holder that may still run (on this
// machine, or another).
bool namesLivingHolder(int fd);

// The one text for a lock that cannot be taken: it names the lock's file at
// `path`, says `why` (whyNot), and that it may be deleted once no program
// of the suite works on the project. A `sentence` begins with a capital and
// ends with a full stop; else it has neither (a part of another).
std::string lockRefusal(const std::string &path, const std::string &why, bool sentence = false);

// The lock refusal once more, where this program has said it already
// (lockRefusalSaidBefore): the lock's file named, the rest not said again.
std::string lockRefusedAgain(const std::string &path);

// Whether this process holds the lock at `path` (in any of its threads), and how.
enum class HeldHere { No, Shared, Exclusive };
HeldHere heldHere(const std::string &path);

} // namespace zul::detail
