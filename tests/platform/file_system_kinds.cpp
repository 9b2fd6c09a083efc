// The file sets on a file system whose rename cannot refuse to replace (some
// network and FUSE ones: RENAME_NOREPLACE unknown), on one that has no hard
// links either, and on one without locks (a network drive whose lock
// service is not running: flock refused with ENOLCK):
// ZUL_TEST_FILE_SYSTEM=rename-replaces, no-links or no-locks makes the
// writer meet those refusals in every test of this program (the tests
// command runs the file-set and recovery tests so a second, a third and a
// fourth time).
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>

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
  }
};

[[maybe_unused]] testing::Environment *const gKind =
    testing::AddGlobalTestEnvironment(new FileSystemKind);

} // namespace
