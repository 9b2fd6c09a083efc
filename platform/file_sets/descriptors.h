#pragma once
// The system calls the pieces of the file-set writer share: descriptors and
// listings given back, whole writes and copies, folders flushed, and the
// seams where a test puts a failing call (linkOldFile, renameNoReplaceCall,
// changeFileMode, statPath and lockFile are declared in files.h; readFolder
// and openRecord here).
#include <cstdlib>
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

// Memory the system allocated (a path realpath gives), freed when the
// holder goes.
struct FreeHolder {
  char *p;
  ~FreeHolder() { std::free(p); }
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

// How the recovery and the clean-up read a folder's listing (the system's
// readdir: nothing at its end, and nothing with errno set on an error); a
// test puts one here that fails, as a failing drive does.
extern dirent *(*readFolder)(DIR *listing);

// How the recovery and the clean-up open a set's record to read it (the
// system's open, for reading, never through a link); a test puts one here
// that fails, as a failing drive does.
extern int (*openRecord)(const char *path);

// Whether the file at `path` is the one open as `fd` (0), gone (ENOENT), or not known.
int stillNamed(int fd, const std::string &path);

// Renames `from` to `to` unless `to` exists (-1 with EEXIST then). Where the
// file system's rename cannot refuse to replace (some network and FUSE ones),
// a hard link of `from` under `to`, which cannot replace either, and `from`
// removed; where it has no hard links either, kCannotRefuse: the caller
// places the file otherwise.
constexpr int kCannotRefuse = -2;
int renameNoReplace(const char *from, const char *to);

} // namespace zul::detail
