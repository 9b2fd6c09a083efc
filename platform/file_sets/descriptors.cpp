#include "descriptors.h"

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

#include "platform/files.h"

#include "platform/files.h"

namespace zul::detail {

dirent *(*readFolder)(DIR *listing) = ::readdir;
int (*openRecord)(const char *path) = [](const char *path) {
  return ::open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
};

FdHolder::~FdHolder() {
  if (fd >= 0) ::close(fd);
}

// Whether the file at `path` is the one open as `fd`: 0 when it is, ENOENT
// when it is gone or another file took its name since, else the system's
// reason why that cannot be known (which is never taken for gone).
int stillNamed(int fd, const std::string &path) {
  struct stat open {}, named {};
  if (::fstat(fd, &open) != 0 || statPath(path.c_str(), &named, false) != 0) return errno;
  return open.st_dev == named.st_dev && open.st_ino == named.st_ino ? 0 : ENOENT;
}

bool writeWhole(int fd, std::string_view bytes) {
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      if (w == 0) errno = EIO;
      return false;
    }
    done += static_cast<size_t>(w);
  }
  return true;
}

bool copyWhole(int from, int to) {
  char buffer[65536];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(from, buffer, sizeof buffer, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n == 0;
    if (!writeWhole(to, std::string_view(buffer, static_cast<size_t>(n)))) return false;
    at += n;
  }
}

int syncFolder(const std::string &folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Opening a folder takes the right to list it, which a user of a shared
  // drop folder (mode 0733) has not, though that user may write there: such
  // a folder cannot be flushed from here, and that is no failure.
  if (fd < 0) return errno == EACCES || errno == EPERM ? 0 : errno;
  const int result = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return result;
}

int renameNoReplace(const char *from, const char *to) {
  if (renameNoReplaceCall(from, to) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  if (linkOldFile(from, to) == 0) {
    ::unlink(from);
    return 0;
  }
  return errno == EEXIST ? -1 : kCannotRefuse;
}

} // namespace zul::detail

namespace zul {

namespace detail {
int (*linkOldFile)(const char *existing, const char *name) = ::link;
int (*renameNoReplaceCall)(const char *from, const char *to) = [](const char *from, const char *to) {
  return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
};
int (*changeFileMode)(int fd, mode_t mode) = ::fchmod;
int (*statPath)(const char *path, struct stat *st, bool follow) = [](const char *path, struct stat *st,
                                                                     bool follow) {
  return ::fstatat(AT_FDCWD, path, st, follow ? 0 : AT_SYMLINK_NOFOLLOW);
};
} // namespace detail

} // namespace zul
