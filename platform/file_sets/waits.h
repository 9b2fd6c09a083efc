#pragma once
// The waits for a living save: the program shows meanwhile that it waits
// (setRecordWaitHook in files.h), and a record waited for in vain is known
// again.
#include <chrono>
#include <compare>
#include <mutex>
#include <set>
#include <string>
#include <sys/stat.h>

namespace zul::detail {

// How long a program waits for a living writer to finish a save before it
// says so (a commit takes milliseconds).
extern int recordWaitMilliseconds;

// One wait, shown: each step tells the program at the first that it waits,
// lets its windows paint, and sleeps a few milliseconds; the end of the wait
// (its going) is told too. Nothing of the process is held meanwhile.
class WaitShown {
public:
  WaitShown() = default;
  WaitShown(const WaitShown &) = delete;
  WaitShown &operator=(const WaitShown &) = delete;
  ~WaitShown();
  void step();
  bool shown() const { return shown_; }

private:
  bool shown_ = false;
};

// Whether the record now at `path` is one that this program has already
// waited for in vain (its set held past the wait) and said so, or one it has
// said something of and that cannot be looked at now.
bool recordWaitedOut(const std::string &path);

// That this program has said what it found of the record at `path` (that it
// cannot read it, or waited for its set in vain); and whether it has so and
// still cannot look at it (not said again, nor waited for, then).
void noteRecordSaid(const std::string &path);
bool recordSaidBefore(const std::string &path);

// Whether this program has said already that the lock at `path` cannot be
// taken, for that reason (`why`); it is noted as said from now on.
bool lockRefusalSaidBefore(const std::string &path, const std::string &why);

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
