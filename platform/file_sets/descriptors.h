#pragma once
// The system calls the pieces of the file-set writer share: descriptors and
// listings given back, whole writes and copies, folders flushed, the locks
// of the writer's hidden files, and the seams where a test puts a failing
// call (linkOldFile, renameNoReplaceCall, changeFileMode and statPath are
// declared in files.h).
#include <string>
#include <string_view>
#include <dirent.h>
#include <sys/stat.h>

namespace zul::detail {

// A descriptor given back when the holder goes, also when a failed
// allocation leaves early.
struct FdHolder {
  int fd;
  ~FdHolder();
};

// A folder listing, given back when the holder goes.
struct DirHolder {
  DIR *dir;
  ~DirHolder() {
    if (dir) ::closedir(dir);
  }
};

// Writes all of `bytes` to `fd`, going on after an interruption; false with
// the cause in errno when the system takes no more.
bool writeWhole(int fd, std::string_view bytes);

// Copies the whole file open as `from` (from its start, whatever its offset)
// to `to`, going on after an interruption; false with the cause in errno
// when either fails.
bool copyWhole(int from, int to);

// Flushes the names in a folder ("" for the current one) to the disk; the
// system's reason when that fails, else 0. A folder that this user may not
// open (one that may be written but not listed) is left unflushed, with 0.
int syncFolder(const std::string &folder);

// Opens a hidden file of a set and takes its lock without waiting: the fd,
// or -1 when another holds it (or it cannot be opened).
int lockHidden(const std::string &path);

// Takes the lock (exclusive, or `shared`) of a file this program has just
// made or is keeping, through the descriptor `fd` that made or opened it,
// waiting up to recordWaitMilliseconds while another program looks at it
// (one takes a lock for moments only). 0 when it is held, and where the
// file system has no locks (nobody can hold one there, and the clean-up
// removes nothing it cannot lock); else the reason.
int lockMade(int fd, bool shared = false);

// How the recovery and the clean-up read a folder's listing (the system's
// readdir: nothing at its end, and nothing with errno set on an error); a
// test puts one here that fails, as a failing drive does.
extern dirent *(*readFolder)(DIR *listing);

// Whether the open file `st` was last written less than `milliseconds` ago.
bool younger(const struct stat &st, long long milliseconds);

// Whether the file at `path` is the one open as `fd` (0), gone (ENOENT), or not known.
int stillNamed(int fd, const std::string &path);

} // namespace zul::detail
