#include "leftovers.h"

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

#include "contents.h"
#include "descriptors.h"
#include "hidden_names.h"
#include "lock.h"
#include "platform/files.h"
#include "record.h"

namespace zul::detail {

void removeLeftHiddenFiles(const std::vector<std::string> &targets) {
  std::set<std::string> folders;
  for (const std::string &t : targets) folders.insert(folderOf(t));
  for (const std::string &folder : folders) {
    std::vector<std::string> names;
    {
      const DirHolder listing{::opendir(folder.empty() ? "." : folder.c_str())};
      if (!listing.dir) continue;
      errno = 0;
      while (const dirent *e = readFolder(listing.dir)) {
        if (e->d_name[0] == '.') names.emplace_back(e->d_name);
        errno = 0;
      }
      if (errno != 0) continue; // a listing cut short: a record may be among the names not seen
    }
    // A file of another set too (a project's section counts, shared by two
    // data files of one base name): its hidden files are that set's as well
    // while a save of it is inside. (Which other set may hold a target is not
    // told by the hidden names of long ones: any other set of the folder
    // with a writer inside keeps the hidden files of every target but the
    // first, till a later save.)
    const std::string ownLock = fileNameOf(hiddenPath(targets.front(), Hidden::Lock));
    bool othersInside = false;
    for (const std::string &name : names)
      if (!othersInside && !lockTarget(name).empty() && name != ownLock)
        othersInside = writerInside(folder + name);
    std::set<std::string> needed;
    bool unusable = false;
    for (const std::string &name : names) {
      if (recordTarget(name).empty()) continue;
      const FdHolder record{openRecord((folder + name).c_str())};
      if (record.fd < 0 && errno == ENOENT) continue; // gone since
      const std::optional<std::string> text =
          record.fd >= 0 ? readRecordFile(record.fd) : std::nullopt;
      const auto entries = text ? parseRecord(*text, folder, name) : std::nullopt;
      // (One of another set that cannot be used may name these files: it
      // is not this save's to judge, and everything stays.)
      if (!entries) {
        unusable = true;
        break;
      }
      for (const RecordEntry &e : *entries) {
        needed.insert(e.temporary);
        if (!e.old.empty()) needed.insert(e.old);
      }
    }
    if (unusable) continue;
    for (const std::string &name : names) {
      bool ours = false;
      const std::string *secondNameOf = nullptr; // the target whose old file this may be
      for (const std::string &t : targets) {
        if (folderOf(t) != folder) continue;
        const std::string target = fileNameOf(t);
        if (othersInside && &t != &targets.front()) continue;
        if (isHiddenNameOf(name, target, Hidden::OldFile)) secondNameOf = &t;
        ours = ours || secondNameOf == &t || isHiddenNameOf(name, target, Hidden::Temporary) ||
               isHiddenNameOf(name, target, Hidden::RecordTemporary);
      }
      // A name a lock of any set of the folder was being made under (a maker
      // that loses it makes another), or moved to while it was taken away
      // from a holder that runs no more: not one that names a holder that
      // may still run (a living lock on its way back).
      const bool lockTemporary = isLockTemporaryName(name);
      ours = ours || lockTemporary;
      const std::string path = folder + name;
      if (!ours || needed.count(path)) continue;
      const FdHolder left{::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
      struct stat st {};
      if (left.fd < 0 || ::fstat(left.fd, &st) != 0 || !S_ISREG(st.st_mode) ||
          stillNamed(left.fd, path) != 0)
        continue;
      // An old file's second name goes only while it holds what the target
      // holds (a kill before the target was replaced). One that differs is an
      // old file that could not be put back, which the failed save named to
      // the user as the place of their old file: it stays.
      if (secondNameOf && !sameContents(left.fd, *secondNameOf)) continue;
      if (lockTemporary && namesLivingHolder(left.fd)) continue;
      ::unlink(path.c_str());
    }
  }
}

} // namespace zul::detail
