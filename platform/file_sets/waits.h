#pragma once
// The waits for a living save: a record that another program holds (inside
// its commit) or has just made is waited for, the program showing meanwhile
// that it waits (setRecordWaitHook in files.h), and one waited for in vain
// is known again.
#include <chrono>
#include <compare>
#include <mutex>
#include <set>
#include <string>
#include <sys/stat.h>

namespace zul::detail {

// How long a record without its end line that nobody holds is taken for one
// that a living writer has just made and not yet locked (milliseconds since
// it was last written): readers and writers wait for it as for a held one.
// Past that it was left by a run killed before any rename of its set, and
// goes without a word.
extern int recordMakingMilliseconds;

// How long a program waits for a living writer to finish a commit before it
// says so and reads the files as they are (a commit takes milliseconds).
extern int recordWaitMilliseconds;

// Whether another living program holds the record at `path` (is inside its
// commit), or has just made it (one without its end line, made moments ago).
bool recordHeld(const std::string &path);

// Whether the record now at `path` is one that this program has already
// waited for in vain (held past the wait) and said so.
bool recordWaitedOut(const std::string &path);

// Waits until no living program holds the record at `path` nor has just
// made it (or it is gone), up to `until`. False when it is still held then.
bool waitForRecord(const std::string &path, std::chrono::steady_clock::time_point until);

// Whether the record open as `fd` is one without its end line made only moments ago.
bool justMade(int fd);

// Takes the lock of the record open as `fd`, waiting for a living writer up to `until`.
bool waitForLock(int fd, std::chrono::steady_clock::time_point until);
// The same, up to recordWaitMilliseconds from now.
bool waitForLock(int fd);

// What tells one file from another that takes its name later (the records waited for in vain).
struct FileId {
  dev_t dev;
  ino_t ino;
  long long ctimeSec, ctimeNsec;
  auto operator<=>(const FileId &) const = default;
};
FileId idOf(const struct stat &st);

// The records this program has waited for in vain, under gWaitedOutMutex.
extern std::mutex gWaitedOutMutex;
std::set<FileId> &waitedOut();

} // namespace zul::detail
