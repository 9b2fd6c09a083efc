#pragma once
// Small helpers for tests: a scratch folder, file access, and what a test
// needs from outside the suite.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace zultest {

// A fresh empty folder under the system's temporary folder, removed at the end.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir &) = delete;
  TempDir &operator=(const TempDir &) = delete;
  const std::string &path() const { return path_; }
  std::string file(const std::string &name) const { return path_ + "/" + name; }

private:
  std::string path_;
};

std::string readAll(const std::string &path);
void writeAll(const std::string &path, const std::string &bytes);
// The folder of the source tree (for fixtures).
std::string sourceDir();
// The names in a folder, sorted; and those of them that begin with '.'.
std::vector<std::string> folderEntries(const std::string &dir);
std::vector<std::string> hiddenEntries(const std::string &dir);

// Whether every command of the blank-separated list is on the PATH.
bool haveCommands(const std::string &names);
// Whether the iconv command knows glibc's "TCVN5712-1".
bool haveTcvnIconv();

// An input that is no file the suite's file reader takes, and the reason the
// reader gives for it.
enum class Unreadable { Fifo, Sparse2G, DevZero, Folder, NoReadRight };
inline constexpr Unreadable kUnreadableKinds[] = {Unreadable::Fifo, Unreadable::Sparse2G,
                                                  Unreadable::DevZero, Unreadable::Folder,
                                                  Unreadable::NoReadRight};
const char *unreadableName(Unreadable kind);
std::string unreadableReason(Unreadable kind);
// Puts one in place of `path`: a FIFO nobody writes, a sparse file of 2 GB, a
// link to /dev/zero, a folder holding a file; NoReadRight takes the read
// rights from the file that is there (root still reads it: see
// OrdinaryUserRights).
void makeUnreadable(const std::string &path, Unreadable kind);

// While it lives, files are checked against the rights of an ordinary user
// (nobody): root's right to read and write any file and folder is dropped
// for the calling thread, so that a folder marked read-only or a file
// without read rights refuses root as it refuses everyone else. Nothing
// changes for a user who is not root.
class OrdinaryUserRights {
public:
  OrdinaryUserRights();
  ~OrdinaryUserRights();
  OrdinaryUserRights(const OrdinaryUserRights &) = delete;
  OrdinaryUserRights &operator=(const OrdinaryUserRights &) = delete;
  // True when the files are now checked as for an ordinary user.
  bool inForce() const;

private:
  bool dropped_ = false;
};

} // namespace zultest

// A test that needs something from outside the suite (a locale with a
// decimal comma, poppler's PDF tools, glibc's TCVN iconv, root's rights to
// lock a file and to act as another user) is skipped, and says why, where that is missing. The test command
// (scripts/test.sh) installs all of them, runs as root and sets `variable`
// (ZUL_REQUIRE_LOCALE, ZUL_REQUIRE_POPPLER, ZUL_REQUIRE_ICONV,
// ZUL_REQUIRE_ROOT): there a missing one fails the test instead of passing
// it unseen.
#define ZUL_NEEDS(available, variable, what)                                                      \
  do {                                                                                             \
    if (!(available)) {                                                                            \
      if (std::getenv(variable)) FAIL() << what << " is missing, and " variable " asks for it";    \
      GTEST_SKIP() << what << " is missing";                                                       \
    }                                                                                              \
  } while (false)
