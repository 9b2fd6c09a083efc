#pragma once
// A failing drive for the file-set tests: the writer's and the recovery's
// looks at chosen names, and their folder listings, fail with EIO.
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
// `listings` is set, as on a failing drive: at its first name, or after
// `listedNames` names were given.
inline std::string gFailingEnding;
inline bool gFailingFollow = false;
inline int gFailingListedNames = 0, gListedSoFar = 0;
class FailingDisk {
public:
  FailingDisk(const std::string &ending, bool follow = false, bool listings = false, int listedNames = 0)
      : savedStat_(zul::detail::statPath), savedRead_(zul::detail::readFolder) {
    gFailingEnding = ending;
    gFailingFollow = follow;
    gFailingListedNames = listedNames;
    gListedSoFar = 0;
    if (!ending.empty())
      zul::detail::statPath = [](const char *p, struct stat *st, bool follow) {
        const std::string path = p;
        if (follow == gFailingFollow && path.size() >= gFailingEnding.size() &&
            path.compare(path.size() - gFailingEnding.size(), gFailingEnding.size(), gFailingEnding) == 0)
          return errno = EIO, -1;
        return ::fstatat(AT_FDCWD, p, st, follow ? 0 : AT_SYMLINK_NOFOLLOW);
      };
    // (Each listing is read to its end, or to its failure, before the next.)
    if (listings)
      zul::detail::readFolder = [](DIR *listing) -> dirent * {
        dirent *e = gListedSoFar < gFailingListedNames ? ::readdir(listing) : nullptr;
        if (e) return ++gListedSoFar, e;
        gListedSoFar = 0;
        return errno = EIO, nullptr;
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
