#include "recovery.h"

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
#include "lock.h"
#include "descriptors.h"
#include "hidden_names.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "record.h"
#include "waits.h"

namespace zul::detail {

namespace {

bool exists(const std::string &path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

std::string namesOf(const std::vector<RecordEntry> &entries) {
  std::string names;
  for (const RecordEntry &e : entries) names += (names.empty() ? "" : ", ") + pathForDisplay(e.target);
  return names;
}

// What one look at a folder has to say: records that cannot be used (each
// named with what is wrong), sets that could not be finished, sets finished.
struct Said {
  std::vector<std::string> unusable, errors, finished;
};

// The records the recovery has met to finish in this process, whatever came
// of them (one still standing was left as it is and said).
std::mutex gMetMutex;
std::set<FileId> &metRecords() {
  static std::set<FileId> met;
  return met;
}

// The new files that the recovery could not keep under visible names (their
// hidden temporaries), by the record that still names them.
std::mutex gOnlyHiddenMutex;
std::map<FileId, std::vector<std::string>> &onlyHidden() {
  static std::map<FileId, std::vector<std::string>> files;
  return files;
}

// The visible name under which the recovery keeps a new file that it cannot
// put in its place: the target's base, " (ban moi)" ("bản mới": the new
// version) or " (ban moi N)", then the rest of its name, as
// "khung (ban moi).mct". It is no name of the writer's hidden files, and the
// suite removes no file of this form.
std::string keptName(const std::string &target, int n) {
  const std::string name = fileNameOf(target);
  const std::string_view base = baseOf(name);
  return folderOf(target) + std::string(base) +
         (n == 1 ? std::string(" (ban moi)") : " (ban moi " + std::to_string(n) + ")") +
         name.substr(base.size());
}

// Makes `name` a file that holds what the new file `temporary` of `target`
// holds, never in the place of another file: a hard link, or where there are
// none a copy, made under a hidden name first so that a kill leaves nothing
// half made. False when it cannot.
bool keepUnder(const std::string &temporary, const std::string &target, const std::string &name) {
  if (linkOldFile(temporary.c_str(), name.c_str()) == 0) return true;
  if (errno == EEXIST) return false;
  const FdHolder in{::open(temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  struct stat st {};
  if (in.fd < 0 || ::fstat(in.fd, &st) != 0) return false;
  const auto copyInto = [&](int out) {
    ::fchmod(out, st.st_mode & 07777); // the new file's mode where the file system allows
    return copyWhole(in.fd, out) && ::fsync(out) == 0;
  };
  std::string copy = hiddenPath(target, Hidden::Temporary);
  {
    const FdHolder out{::mkostemp(copy.data(), O_CLOEXEC)};
    if (out.fd < 0) return false;
    // (Under the set's lock: no other run takes it for one left behind.)
    if (copyInto(out.fd) && renameNoReplaceCall(copy.c_str(), name.c_str()) == 0) return true;
  }
  const int cause = errno;
  ::unlink(copy.c_str());
  if (cause != EINVAL && cause != ENOSYS) return false;
  // A file system whose rename cannot refuse to replace, and without hard
  // links: the copy is made under its visible name at once, never over
  // another file (a kill meanwhile leaves a short copy, which a later
  // opening does not take for the new file and passes by).
  const FdHolder out{::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)};
  if (out.fd < 0) return false;
  if (copyInto(out.fd)) return true;
  ::unlink(name.c_str()); // this opening's own, not whole
  return false;
}

// Keeps each new file of `waiting` (not in its target's place) also under a
// visible name of its own, all with one number, so that what a message says
// is kept stays when the record and its hidden files are gone. A number is
// taken where no file of the folder has that base name (in letters of any
// case: no other project's file, nor a project's companion made by this), or
// where the only ones are the names it gives, holding those new files
// already (the same set met at a later opening; files, not links); a file of
// the user's is never touched. The names in order, "" where none could be made.
std::vector<std::string> keepVisible(const std::string &folder,
                                     const std::vector<const RecordEntry *> &waiting) {
  std::vector<std::string> listed;
  {
    const DirHolder listing{::opendir(folder.empty() ? "." : folder.c_str())};
    if (!listing.dir) return std::vector<std::string>(waiting.size());
    errno = 0;
    while (const dirent *d = readFolder(listing.dir)) {
      listed.emplace_back(d->d_name);
      errno = 0;
    }
    // A listing cut short by an error shows no name free.
    if (errno != 0) return std::vector<std::string>(waiting.size());
  }
  for (int n = 1; n < 100; ++n) {
    bool free = true;
    const std::string keptBase(baseOf(fileNameOf(keptName(waiting.front()->target, n))));
    for (const std::string &entry : listed) {
      if (!sameLetters(baseOf(entry), keptBase)) continue;
      const RecordEntry *mine = nullptr; // the new file this name is given to
      for (const RecordEntry *e : waiting)
        if (fileNameOf(keptName(e->target, n)) == entry) mine = e;
      const FdHolder made{mine ? ::open(mine->temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK |
                                                                     O_NOCTTY | O_CLOEXEC)
                               : -1};
      // A link is no kept file, even to the new file itself: it would go
      // with the hidden file it names.
      struct stat st {};
      free = free && made.fd >= 0 && ::lstat((folder + entry).c_str(), &st) == 0 &&
             S_ISREG(st.st_mode) && sameContents(made.fd, folder + entry);
    }
    if (!free) continue;
    std::vector<std::string> kept;
    for (const RecordEntry *e : waiting) {
      const std::string name = keptName(e->target, n);
      kept.push_back(exists(name) || keepUnder(e->temporary, e->target, name) ? name : std::string());
    }
    return kept;
  }
  return std::vector<std::string>(waiting.size());
}

// What is said of the record shown as `recordShown`, of a save of `files`
// whose set was held past the wait.
std::string waitedOutText(const std::string &recordShown, const std::string &files) {
  return "Tệp " + recordShown + " cho biết một chương trình khác đang ghi " + files + ", nhưng đã chờ " +
         std::to_string((recordWaitMilliseconds + 999) / 1000) +
         " giây mà chương trình ấy vẫn chưa ghi xong, nên các tệp ấy có thể đang lẫn bản cũ với bản "
         "mới: mời bạn chờ chương trình kia ghi xong rồi thử lại.";
}

// Finishes the set recorded at `folder` + `name` when it was cut short:
// every new file still under its hidden name renamed over its target, then
// the old files' second names, the temporaries of files that already hold
// their new bytes, and the record removed. An entry is finished
// only while its target is still the file the save replaced (or is absent
// where the save made it new); where any target was changed since, or a new
// file is gone, or a rename fails, the whole set is left as it is and said.
// (Where a target was changed, the new files not in their places are kept
// under visible names too, which the message gives.) Unless `finish` is set,
// a record that can be read is only waited for and left as it is.
void recoverSet(const std::string &folder, const std::string &name, Said &said, bool finish,
                bool waited = false) {
  const std::string record = folder + name;
  const std::string recordShown = pathForDisplay(record);
  // The set's lock first: its holder is a living save (or a reading of its
  // project), waited for; once it is had, a record that still stands is a
  // save's cut short. The lock that this process holds exclusively (its own
  // save) is its already; one that it holds shared (its own reading of the
  // project) is let go before the set is finished, by that reading. A lock
  // that cannot be made (a folder this user may not write) has no holder:
  // a living save would have made it. Any other error of the lock tells
  // nothing of its holder: the set is left as it is, and that is said.
  if (recordSaidBefore(record)) return; // (said once)
  const std::string lockPath = lockOfRecord(record);
  const HeldHere here = heldHere(lockPath);
  if (here == HeldHere::Shared) return;
  SetLock lock;
  int taken = 0;
  if (here != HeldHere::Exclusive)
    taken = waited ? lock.take(lockPath, false, std::chrono::steady_clock::now()) : lock.take(lockPath, false);
  // (A lock's file that stands and cannot be used, or whose holder is not
  // known to run on this machine, is said by its name, once.)
  const std::string lockSaid = lock.whyNot().empty() ? std::string() : lockRefusal(lockPath, lock.whyNot(), true);
  const bool locked = taken == 0 || (lockSaid.empty() && (taken == EACCES || taken == EPERM || taken == EROFS));
  if (!locked && taken != EWOULDBLOCK) {
    if (lockSaid.empty() || !lockRefusalSaidBefore(lockPath, lock.whyNot()))
      said.errors.push_back((lockSaid.empty() ? "Không tạo được tệp khoá " + pathForDisplay(lockPath) + " (" +
                                                    systemReason(taken, FileAccess::Write) + ")."
                                              : lockSaid) +
                            " Vì thế không biết có chương trình nào đang ghi bộ tệp mà " + recordShown +
                            " ghi lại hay không: các tệp ấy được để nguyên như hiện có.");
    return;
  }
  // A record of a set held past the wait is a living save's, whatever else
  // is known of it; but where its lock names nobody, no program is known to
  // be inside: the lock alone is said.
  const auto waitedOutSaid = [&](const std::string &files) {
    const bool lockNew = !lockSaid.empty() && !lockRefusalSaidBefore(lockPath, lock.whyNot());
    if (!lock.namedNobody())
      said.errors.push_back(waitedOutText(recordShown, files) + (lockNew ? " " + lockSaid : ""));
    else if (lockNew)
      said.errors.push_back(lockSaid);
    noteRecordSaid(record);
  };
  const auto unreadable = [&](int cause) {
    if (!locked) return waitedOutSaid("một bộ tệp");
    said.unusable.push_back(recordShown + " (không đọc được: " + systemReason(cause, FileAccess::Read) +
                            ")");
    noteRecordSaid(record);
  };
  const FdHolder held{openRecord(record.c_str())};
  if (held.fd < 0) {
    if (errno == ELOOP) // a link in the record's place, never followed
      said.unusable.push_back(recordShown + " (là một liên kết, không phải tệp)");
    else if (errno != ENOENT) // never taken for no record: what it still needs stays
      unreadable(errno);
    return; // (else finished meanwhile)
  }
  struct stat st {};
  if (::fstat(held.fd, &st) != 0) return unreadable(errno);
  const uid_t recordOwner = st.st_uid;
  if (finish) {
    std::lock_guard lock(gMetMutex);
    metRecords().insert(idOf(st));
  }
  if (!S_ISREG(st.st_mode)) {
    said.unusable.push_back(recordShown + (S_ISDIR(st.st_mode) ? " (là một thư mục, không phải tệp)"
                                                               : " (không phải là tệp)"));
    return;
  }
  const std::optional<std::string> text = readRecordFile(held.fd);
  // One without its end line: its writer was killed before it flushed it,
  // so before any rename of its set. It goes in silence; its hidden files go
  // with what a killed run left beside the next save of their targets. (One
  // that cannot be removed is said.)
  if (locked && text && leftBeforeAnyRename(*text, folder) && ::unlink(record.c_str()) == 0) return;
  const auto entries = text ? parseRecord(*text, folder, name) : std::nullopt;
  if (!locked) {
    {
      std::lock_guard lock(gWaitedOutMutex);
      waitedOut().insert(idOf(st));
    }
    waitedOutSaid(entries ? "các tệp " + namesOf(*entries) : std::string("một bộ tệp"));
    return;
  }
  if (!entries) {
    said.unusable.push_back(recordShown + (text ? " (đã hỏng)" : " (không đọc được)"));
    return;
  }
  if (!finish) return; // left for the opening of its project
  const std::string cutShort = "Lần ghi trước của các tệp " + namesOf(*entries) +
                               " đã bị ngắt giữa chừng (chương trình bị dừng hay mất điện)";
  const std::string leftAsIs = "các tệp được để nguyên như hiện có, mời bạn kiểm tra lại (ghi chép ở " +
                               recordShown + ", một tệp ẩn: tên bắt đầu bằng dấu chấm).";
  std::vector<const RecordEntry *> pending, copies, waiting;
  std::string changed;
  // A file that cannot be looked at (an error of the disk) is never taken
  // for one not there: the set is left as it is and that is said.
  const auto cannotRead = [&](const std::string &path, int cause) {
    said.errors.push_back(cutShort + ", và không đọc được tệp " + pathForDisplay(path) + " (" +
                          systemReason(cause, FileAccess::Read) + "), nên không hoàn tất được: " +
                          leftAsIs);
  };
  int unread = 0;
  for (const RecordEntry &e : *entries) {
    const std::optional<Contents> target = contentsOf(e.target, true, &unread);
    if (unread) return cannotRead(e.target, unread);
    const std::optional<Contents> temporary = contentsOf(e.temporary, false, &unread);
    if (target == e.made) {
      // Renamed before the cut, or a file the save left as it was (the same
      // bytes again): a temporary still there holding them is a mere copy.
      if (temporary == e.made) copies.push_back(&e);
      continue;
    }
    if (unread) return cannotRead(e.temporary, unread);
    if (temporary != e.made) {
      said.errors.push_back(cutShort + ", và tệp mới của " + pathForDisplay(e.target) +
                            " không còn nữa, nên không hoàn tất được: " + leftAsIs);
      return;
    }
    bool asReplaced = target == e.was;
    if (e.old.empty()) {
      if (statPath(e.target.c_str(), &st, false) == 0) asReplaced = false;
      else if (errno == ENOENT) asReplaced = true;
      else return cannotRead(e.target, errno);
    }
    if (asReplaced) {
      pending.push_back(&e);
    } else {
      changed += (changed.empty() ? "" : "; ") + std::string("tệp ") + pathForDisplay(e.target) +
                 " đã bị thay đổi sau đó, được giữ nguyên";
    }
    waiting.push_back(&e);
  }
  if (!changed.empty()) {
    const std::vector<std::string> kept = keepVisible(folder, waiting);
    // A new file that has no visible name goes with the record that names
    // it: the user is told to copy it first, here and in a save's refusal.
    std::vector<std::string> hidden;
    for (size_t i = 0; i < waiting.size(); ++i) {
      if (kept[i].empty()) hidden.push_back(waiting[i]->temporary);
      changed += "; bản mới của tệp " + pathForDisplay(waiting[i]->target) + " trong lần ghi ấy " +
                 (kept[i].empty() ? "vẫn chỉ ở " + pathForDisplay(waiting[i]->temporary) +
                                        " (một tệp ẩn, không đặt được cho nó một tên thấy được: tệp "
                                        "ấy mất đi cùng tệp ghi chép, nên mời bạn chép nó sang một "
                                        "tên của riêng bạn trước)"
                                  : "được giữ ở " + pathForDisplay(kept[i]));
    }
    if (::fstat(held.fd, &st) == 0) {
      std::lock_guard lock(gOnlyHiddenMutex);
      if (hidden.empty())
        onlyHidden().erase(idOf(st));
      else
        onlyHidden()[idOf(st)] = hidden;
    }
    said.errors.push_back(cutShort + ", nhưng không hoàn tất được: " + changed + "; " + leftAsIs);
    return;
  }
  for (const RecordEntry *e : pending) {
    if (::rename(e->temporary.c_str(), e->target.c_str()) != 0) {
      const int cause = errno;
      said.errors.push_back(cutShort + ", và không thay được tệp " + pathForDisplay(e->target) +
                            " bằng tệp mới " + pathForDisplay(e->temporary) + " (một tệp ẩn; " +
                            systemReason(cause, FileAccess::Write) + "): " + leftAsIs);
      return;
    }
  }
  // The renames on the disk before the record that asks for them is gone.
  syncFolder(folder);
  // An old file's second name goes only while it holds what the record says
  // the old file held, and, in a folder where only a file's owner may remove
  // it (sticky, as a shared folder is), only where the record's writer owns
  // it: a record that another user wrote there may name a hidden file of the
  // user's (an old file a failed save could not put back), and give its
  // bytes where that user may read it. (A second name left so stays hidden.
  // In any other folder whoever wrote the record may remove the file anyway.)
  // One that cannot be looked at or removed (an error of the disk) keeps the
  // record, so that a later look, which finds the set whole, removes it then.
  struct stat place {};
  const bool sticky = ::stat(folder.empty() ? "." : folder.c_str(), &place) != 0 || (place.st_mode & S_ISVTX);
  bool unsure = false;
  for (const RecordEntry &e : *entries) {
    if (e.old.empty()) continue;
    if (statPath(e.old.c_str(), &st, false) != 0) {
      unsure = unsure || errno != ENOENT;
      continue;
    }
    if (sticky && st.st_uid != recordOwner) continue;
    int cause = 0;
    if (contentsOf(e.old, false, &cause) == e.was)
      unsure = unsure || (::unlink(e.old.c_str()) != 0 && errno != ENOENT);
    else
      unsure = unsure || cause != 0;
  }
  for (const RecordEntry *e : copies) ::unlink(e->temporary.c_str());
  if (!unsure && stillNamed(held.fd, record) == 0) ::unlink(record.c_str());
  if (!pending.empty())
    said.finished.push_back(cutShort + "; nay đã ghi nốt: các tệp đều là bản của lần ghi ấy.");
}

// What this process has looked at, under gCheckedMutex (folders by their
// real path, records by the whole path of their name).
struct Looked {
  std::set<std::string> folders;      // the folders looked at
  std::set<std::string> unlisted;     // of those, the ones that could not be listed,
  std::set<std::string> lookedUp;     // the records looked for there by name,
  std::set<std::string> unreachable;  // and those where even that could not be done, said
  std::set<std::string> passed;       // the records of a data file not named as ZULPre names
                                      // it, passed by until that project is opened or saved
};
std::mutex gCheckedMutex;
Looked &lookedAt() {
  static Looked l;
  return l;
}

// Whether the record of the set whose first target is `target` is one to
// finish when any file of its folder is met: a project's data file under
// ZULPre's own extension, or Zultohop's tables. A data file may have any
// name, so a set whose first file has another (any file of the folder: a
// received zip may hold a record naming the user's notes.txt and a
// notes.mct) is finished only when its own project is opened or saved
// (`projects`, whole paths; named in any case, as the readers find a
// project from Windows under other capitals).
// (`stem`: the target's hidden stem, as the record's name gives it.)
bool finishedWhereverMet(std::string_view stem, const std::vector<std::string> &projects) {
  constexpr std::string_view zul = ".zul";
  if (stem.size() > zul.size() && sameLetters(stem.substr(stem.size() - zul.size()), zul))
    return true;
  if (sameLetters(stem.substr(baseOf(stem).size()), ".th")) return true;
  for (const std::string &project : projects)
    if (sameLetters(hiddenStem(fileNameOf(project)), stem)) return true;
  return false;
}

void sayWhat(Said &said, bool sayTrouble, std::string *sayLater = nullptr);

} // namespace

std::vector<std::string> keptOnlyHidden(const std::string &record) {
  struct stat st {};
  if (statPath(record.c_str(), &st, false) != 0) return {};
  std::lock_guard lock(gOnlyHiddenMutex);
  const auto found = onlyHidden().find(idOf(st));
  return found == onlyHidden().end() ? std::vector<std::string>() : found->second;
}

void recoverFolder(const std::string &folder, bool again, bool sayTrouble,
                   const std::vector<std::string> &ownNames, bool ownProjects,
                   const std::string &leftToItsSave) {
  const std::vector<std::string> noProjects;
  const std::vector<std::string> &projects = ownProjects ? ownNames : noProjects;
  Said said;
  std::string named;                                  // the folder, as messages name its files
  std::vector<std::pair<std::string, bool>> records; // and whether each is to be finished here
  {
    std::lock_guard lock(gCheckedMutex);
    Looked &seen = lookedAt();
    const std::string opened = folder.empty() ? "." : folder;
    const FreeHolder real{::realpath(opened.c_str(), nullptr)};
    const std::string key = real.p ? real.p : opened;
    // A folder that could not be listed is looked at again for names not
    // looked for yet.
    const bool looked = !seen.folders.insert(key).second;
    // A project whose record was passed by is looked at again when opened.
    bool ownPassed = false;
    const std::string inFolder = key + "/";
    for (auto p = seen.passed.lower_bound(inFolder);
         !ownPassed && p != seen.passed.end() && p->compare(0, inFolder.size(), inFolder) == 0; ++p)
      ownPassed = p->find('/', inFolder.size()) == std::string::npos &&
                  finishedWhereverMet(recordTarget(std::string_view(*p).substr(inFolder.size())), projects);
    if (looked && !again && !ownPassed && !seen.unlisted.count(key)) return;
    // The current folder by its whole name, as messages name the files.
    named = folder.empty() && key != opened ? key + "/" : folder;
    const DirHolder listing{looked && !again && !ownPassed ? nullptr : ::opendir(opened.c_str())};
    bool listed = listing.dir != nullptr;
    if (listed) {
      errno = 0;
      while (const dirent *e = readFolder(listing.dir)) {
        if (!recordTarget(e->d_name).empty()) records.emplace_back(e->d_name, false);
        errno = 0;
      }
      // A listing cut short by an error is no listing: the folder is taken
      // for one that cannot be listed.
      listed = errno == 0;
      if (!listed) records.clear();
    }
    if (listed) {
      seen.unlisted.erase(key);
      for (auto &[name, finish] : records) {
        finish = finishedWhereverMet(recordTarget(name), projects);
        if (finish)
          seen.passed.erase(key + "/" + name);
        else
          seen.passed.insert(key + "/" + name);
      }
    } else {
      // The project's own records, looked for by name.
      seen.unlisted.insert(key);
      for (const std::string &own : ownNames) {
        const std::string name = fileNameOf(hiddenPath(own, Hidden::Record));
        if (!seen.lookedUp.insert(key + "/" + name).second && !again) continue;
        struct stat st {};
        if (::lstat((named + name).c_str(), &st) == 0) {
          records.emplace_back(name, finishedWhereverMet(recordTarget(name), projects));
        } else if (const int cause = errno; cause != ENOENT) {
          // Said once in a process, and at each opening of a project there.
          if (!seen.unreachable.insert(key).second && !again) break;
          said.errors.push_back("Không xem được thư mục " + pathForDisplay(named.empty() ? key : named) +
                                " (" + (cause == EACCES ? std::string("không có quyền vào thư mục")
                                                         : systemReason(cause, FileAccess::Read)) +
                                "), nên không biết lần ghi trước của tệp " + pathForDisplay(own) +
                                " có bị ngắt giữa chừng hay không: mời bạn kiểm tra lại các tệp "
                                "của dự án.");
          break;
        }
      }
    }
    std::sort(records.begin(), records.end());
  }
  // (Nothing of the process held while a set is waited for.)
  for (const auto &[record, finish] : records)
    if (record != leftToItsSave) recoverSet(named, record, said, finish);
  sayWhat(said, sayTrouble);
}

void recoverOwnSet(const std::string &first, bool sayTrouble, bool waited, bool unmetOnly,
                   std::string *sayLater) {
  const std::string record = hiddenPath(first, Hidden::Record);
  struct stat st {};
  Said said;
  if (statPath(record.c_str(), &st, false) == 0) {
    if (unmetOnly) {
      std::lock_guard lock(gMetMutex);
      if (metRecords().count(idOf(st))) return;
    }
    const std::string folder = folderOf(first);
    const FreeHolder real{folder.empty() ? ::realpath(".", nullptr) : nullptr};
    recoverSet(real.p ? std::string(real.p) + "/" : folder, fileNameOf(record), said, true, waited);
  } else if (const int cause = errno; cause != ENOENT && !recordSaidBefore(record)) {
    // (One of a set held past the wait is a living save's.)
    if (waited)
      said.errors.push_back(waitedOutText(pathForDisplay(record), "một bộ tệp"));
    else
      said.unusable.push_back(pathForDisplay(record) + " (không đọc được: " +
                              systemReason(cause, FileAccess::Read) + ")");
    noteRecordSaid(record);
  }
  sayWhat(said, sayTrouble, sayLater);
}

namespace {

void sayWhat(Said &said, bool sayTrouble, std::string *sayLater) {
  if (!said.unusable.empty()) {
    const bool one = said.unusable.size() == 1;
    std::string names;
    for (const std::string &r : said.unusable) names += (names.empty() ? "" : "; ") + r;
    said.errors.insert(
        said.errors.begin(),
        std::string(one ? "Tệp " : "Các tệp ") + names +
            (one ? " ghi lại một lần ghi tệp bị ngắt giữa chừng, nhưng không dùng được, nên không "
                   "biết phải hoàn tất lần ghi ấy thế nào"
                 : " ghi lại những lần ghi tệp bị ngắt giữa chừng, nhưng không dùng được, nên không "
                   "biết phải hoàn tất các lần ghi ấy thế nào") +
            ": các tệp bên cạnh được để nguyên như hiện có, mời bạn kiểm tra lại. Sau đó bạn có thể "
            "mở xem " +
            (one ? "tệp ghi chép ấy (một tệp ẩn: tên bắt đầu bằng dấu chấm) rồi xoá nó đi."
                 : "các tệp ghi chép ấy (các tệp ẩn: tên bắt đầu bằng dấu chấm) rồi xoá chúng đi."));
  }
  const auto joined = [](const std::vector<std::string> &texts) {
    std::string all;
    for (const std::string &t : texts) all += (all.empty() ? "" : "\n\n") + t;
    return all;
  };
  if (!said.errors.empty() && sayTrouble) showError(joined(said.errors));
  if (said.finished.empty()) return;
  if (sayLater)
    *sayLater += (sayLater->empty() ? "" : "\n\n") + joined(said.finished);
  else
    showMessage(joined(said.finished));
}

} // namespace

} // namespace zul::detail
