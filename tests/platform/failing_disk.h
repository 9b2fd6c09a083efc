#pragma once
// A failing drive for the file-set tests: the writer's and the recovery's
// looks at chosen names, their folder listings, and the opening of a
// record, fail with EIO.
#include <cerrno>
#include <string>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "platform/file_sets/descriptors.h"
#include "platform/files.h"

// While it lives, the looks of the writer and the recovery at names that end
// in `ending` (a whole path for one name; by lstat, unless `follow`) fail
// with an error of the disk, and so does every folder listing where
// `listings` is set (after its first `namesFirst` names), as on a failing
// drive.
inline std::string gFailingEnding;
inline bool gFailingFollow = false;
inline int gFailingAfter = 0;
inline DIR *gFailingListing = nullptr;
inline int gFailingListed = 0;
class FailingDisk {
public:
  FailingDisk(const std::string &ending, bool follow = false, bool listings = false, int namesFirst = 0)
      : savedStat_(zul::detail::statPath), savedRead_(zul::detail::readFolder) {
    gFailingEnding = ending;
    gFailingFollow = follow;
    gFailingAfter = namesFirst;
    gFailingListing = nullptr;
    if (!ending.empty())
      zul::detail::statPath = [](const char *p, struct stat *st, bool follow) {
        const std::string path = p;
        if (follow == gFailingFollow && path.size() >= gFailingEnding.size() &&
            path.compare(path.size() - gFailingEnding.size(), gFailingEnding.size(), gFailingEnding) == 0)
          return errno = EIO, -1;
        return ::fstatat(AT_FDCWD, p, st, follow ? 0 : AT_SYMLINK_NOFOLLOW);
      };
    if (listings)
      zul::detail::readFolder = [](DIR *listing) -> dirent * {
        if (listing != gFailingListing || ::telldir(listing) == 0) gFailingListing = listing, gFailingListed = 0;
        if (gFailingListed++ >= gFailingAfter) return errno = EIO, nullptr;
        return ::readdir(listing);
      };
  }
  ~FailingDisk() {
    zul::detail::statPath = savedStat_;
    zul::detail::readFolder = savedRead_;
  }
  FailingDisk(const FailingDisk &) = delete;
  FailingDisk &operator=(const FailingDisk &) = delete;

private:
  int (*savedStat_)(const char *, struct stat *, bool);
  dirent *(*savedRead_)(DIR *);
};

// While it lives, the opening of a set's record whose path ends in `ending`,
// to be read by the recovery or the clean-up, fails with an error of the
// disk (the record can still be looked at).
inline std::string gFailingOpenEnding;
class FailingRecordOpen {
public:
  explicit FailingRecordOpen(const std::string &ending) : saved_(zul::detail::openRecord) {
    gFailingOpenEnding = ending;
    zul::detail::openRecord = [](const char *p) {
      const std::string path = p;
      if (path.size() >= gFailingOpenEnding.size() &&
          path.compare(path.size() - gFailingOpenEnding.size(), gFailingOpenEnding.size(), gFailingOpenEnding) == 0)
        return errno = EIO, -1;
      return ::open(p, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    };
  }
  ~FailingRecordOpen() { zul::detail::openRecord = saved_; }
  FailingRecordOpen(const FailingRecordOpen &) = delete;
  FailingRecordOpen &operator=(const FailingRecordOpen &) = delete;

private:
  int (*saved_)(const char *);
};
