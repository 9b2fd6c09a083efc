// The file sets on a file system whose rename cannot refuse to replace (some
// network and FUSE ones: RENAME_NOREPLACE unknown), on one that has no hard
// links either, on one without locks (a network drive whose lock service is
// not running: flock refused with ENOLCK), and on one that locks a file
// exclusively only where it is open for writing (NFS, which carries flock
// out as a lock of the whole file: EBADF for a file open for reading only):
// ZUL_TEST_FILE_SYSTEM=rename-replaces, no-links, no-locks or nfs makes the
// writer meet those refusals in every test of this program (the tests
// command runs the file-set and recovery tests so once more for each).
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <fcntl.h>
#include <sys/file.h>

#include "platform/files.h"

namespace {

class FileSystemKind : public testing::Environment {
public:
  void SetUp() override {
    const char *kind = std::getenv("ZUL_TEST_FILE_SYSTEM");
    const std::string name = kind ? kind : "";
    if (name == "rename-replaces" || name == "no-links")
      zul::detail::renameNoReplaceCall = [](const char *, const char *) { return errno = EINVAL, -1; };
    if (name == "no-links")
      zul::detail::linkOldFile = [](const char *, const char *) { return errno = EPERM, -1; };
    if (name == "no-locks") zul::detail::lockFile = [](int, int) { return errno = ENOLCK, -1; };
    if (name == "nfs")
      zul::detail::lockFile = [](int fd, int operation) {
        if ((operation & LOCK_EX) && (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY) return errno = EBADF, -1;
        return ::flock(fd, operation);
      };
  }
};

[[maybe_unused]] testing::Environment *const gKind =
    testing::AddGlobalTestEnvironment(new FileSystemKind);

} // namespace
