#include "platform/files.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <vector>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "contents.h"
#include "descriptors.h"
#include "hidden_names.h"
#include "leftovers.h"
#include "lock.h"
#include "platform/messages.h"
#include "record.h"
#include "recovery.h"
#include "waits.h"

namespace zul {

namespace {

// The mode of a new file: 0666 less the process's umask, as every program
// gives it. The system tells the umask in /proc without changing it; where
// that cannot be read it is taken and put back, with the strictest umask in
// force meanwhile, so that a file another thread makes then is kept private
// rather than opened up.
mode_t newFileMode() {
  mode_t mask = 0;
  bool known = false;
  const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    char buf[4096];
    ssize_t n = ::read(fd, buf, sizeof buf - 1);
    while (n < 0 && errno == EINTR) n = ::read(fd, buf, sizeof buf - 1);
    ::close(fd);
    if (n > 0) {
      buf[n] = '\0';
      if (const char *line = std::strstr(buf, "\nUmask:")) {
        char *end = nullptr;
        const unsigned long value = std::strtoul(line + 7, &end, 8);
        known = end != line + 7 && value <= 0777;
        mask = static_cast<mode_t>(value);
      }
    }
  }
  if (!known) {
    mask = ::umask(077);
    ::umask(mask);
  }
  return 0666 & ~mask;
}

} // namespace

namespace {

void (*gCommitStepHook)(size_t) = nullptr;

} // namespace

void setCommitStepHook(void (*hook)(size_t step)) { gCommitStepHook = hook; }

namespace {

bool refuseTarget(const std::string &target, const char *why, std::string *error) {
  if (error) *error = "Không ghi được tệp " + pathForDisplay(target) + " (" + why + ")";
  return false;
}

// A target that exists but could not be replaced as the user would expect (a
// folder, a file marked read-only or locked, one on a read-only drive) is
// refused before anything is written. A target that cannot be looked at
// (an error of the disk) is refused too: only a target that is not there is
// a new file. (Where a folder of its path is a file, no file can be there:
// the making of its temporary says so.)
bool targetReplaceable(const std::string &target, std::string *error) {
  struct stat st {};
  if (detail::statPath(target.c_str(), &st, true) != 0) {
    // A name longer than the drive takes: no file can have it, nor be made.
    if (errno == ENAMETOOLONG)
      return refuseTarget(target, systemReason(errno, FileAccess::Write).c_str(), error);
    return errno == ENOENT || errno == ENOTDIR ||
           refuseTarget(target, ("xem tệp cũ: " + systemReason(errno, FileAccess::Read)).c_str(), error);
  }
  if (!S_ISREG(st.st_mode)) return refuseTarget(target, "không phải là tệp", error);
  if (::access(target.c_str(), W_OK) != 0) {
    // A locked (immutable) file and a read-only drive are said as such: the
    // file's own rights would allow writing.
    if (errno == EPERM || errno == EROFS)
      return refuseTarget(target, systemReason(errno, FileAccess::Write).c_str(), error);
    // A file that someone may write, only not this user (another user's):
    // not a read-only file.
    if (errno == EACCES && (st.st_mode & 0222) != 0)
      return refuseTarget(target, "bạn không có quyền ghi tệp này", error);
    return refuseTarget(target, "tệp chỉ đọc", error);
  }
  if ((st.st_mode & 0222) == 0)
    return refuseTarget(target, "tệp chỉ đọc", error); // marked so: refused also for root
  return true;
}

// A file named twice in one set would hold only the later of its two
// contents (a project saved as "khung.mct" is its own section-count file):
// such a set is refused before anything is written.
bool targetsDistinct(const std::vector<std::string> &targets, std::string *error) {
  for (size_t i = 1; i < targets.size(); ++i)
    for (size_t k = 0; k < i; ++k)
      if (std::filesystem::path(targets[i]).lexically_normal() ==
          std::filesystem::path(targets[k]).lexically_normal())
        return refuseTarget(targets[i], "trùng tên với một tệp khác được ghi cùng lúc", error);
  return true;
}

// Under a limit on file sizes, a write past it would end the program on the
// spot, with nothing said and the temporary files left behind. With the
// signal ignored the write fails instead, and the failure is told like any
// other. A handler the program has set is left as it is.
void failWritesPastFileSizeLimit() {
  static const bool done = [] {
    struct sigaction old {};
    if (::sigaction(SIGXFSZ, nullptr, &old) == 0 && !(old.sa_flags & SA_SIGINFO) &&
        old.sa_handler == SIG_DFL)
      ::signal(SIGXFSZ, SIG_IGN);
    return true;
  }();
  (void)done;
}

// Gives the open file `fd` the mode `mode`. A file system that keeps no
// modes (FAT through FUSE, some network ones) refuses the change: the mode
// only helps other users, so that is no failure.
bool giveMode(int fd, mode_t mode) {
  if (detail::changeFileMode(fd, mode) == 0) return true;
  return errno == ENOSYS || errno == EOPNOTSUPP || errno == EPERM;
}

} // namespace

FileSetWriter::FileSetWriter() = default;
FileSetWriter::~FileSetWriter() { discard(); }

bool FileSetWriter::fail(const std::string &path, const char *what, std::string *error, int cause) {
  if (error)
    *error = std::string("Không ghi được tệp ") + pathForDisplay(path) + " (" + what + ": " +
             systemReason(cause, FileAccess::Write) + ")";
  discard();
  return false;
}

bool FileSetWriter::fail(const File &f, const char *what, std::string *error, int cause) {
  return fail(f.target, what, error, cause);
}

bool FileSetWriter::fail(const File &f, const char *what, std::string *error) {
  return fail(f, what, error, errno);
}

void FileSetWriter::discard() {
  for (File &f : files_) {
    if (f.fd >= 0) ::close(f.fd);
    if (!f.temporary.empty()) ::unlink(f.temporary.c_str());
    // The second name of an old file that stands under its own name again.
    if (!f.old.empty() && !f.notPutBack) ::unlink(f.old.c_str());
  }
  files_.clear();
  removeRecord();
  // Nobody else was inside the set until now.
  if (lock_) lock_->release();
  // A save cut short that this one finished is said once the set is let go.
  if (!finishedSaid_.empty()) {
    const std::string text = std::move(finishedSaid_);
    finishedSaid_.clear();
    showMessage(text);
  }
}

// Records the set beside its first target (temporary file, then rename),
// on the disk before the first rename. The record has the mode of the files
// it protects where the file system keeps modes, so that whoever may read
// and replace them can finish it. It never takes the place of another
// record: under the set's lock, one that stands is a save's cut short that
// could not be finished (damaged, unreadable, a target changed since the
// cut), which still tells where the user's files are, and the save is
// refused. Where neither a rename nor a link can refuse to replace, the
// record is made under its own name at once, never over another (a kill
// while it is written leaves one without its end line, which the next
// holder of the lock removes as a killed run's).
bool FileSetWriter::writeRecord(std::string *error) {
  const File &first = files_.front();
  std::vector<detail::RecordEntry> entries;
  for (const File &f : files_) entries.push_back({f.target, f.temporary, f.old, f.made.contents(), f.was});
  const std::string text = detail::recordText(entries);
  std::string record = detail::hiddenPath(first.target, detail::Hidden::Record);
  int fd = -1, cause = 0;
  // (A record gone between the refused rename and the look, which no save of
  // the suite does under the lock, is placed again, once.)
  for (int tries = 0; tries < 2; ++tries) {
    std::string temporary = detail::hiddenPath(first.target, detail::Hidden::RecordTemporary);
    fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return fail(record, "ghi lại bộ tệp", error, errno);
    const auto made = [&] {
      return giveMode(fd, first.mode) && detail::writeWhole(fd, text) && ::fsync(fd) == 0;
    };
    bool placed = made();
    cause = errno;
    if (placed) {
      const int moved = detail::renameNoReplace(temporary.c_str(), record.c_str());
      cause = errno;
      placed = moved == 0;
      if (moved == detail::kCannotRefuse) {
        ::close(fd);
        ::unlink(temporary.c_str());
        temporary.clear();
        fd = ::open(record.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        cause = errno;
        if (fd >= 0) {
          placed = made();
          cause = errno;
          if (!placed) ::unlink(record.c_str()); // this save's own, not whole
        }
      }
    }
    if (placed) break;
    if (fd >= 0) ::close(fd);
    fd = -1;
    if (!temporary.empty()) ::unlink(temporary.c_str());
    struct stat st {};
    if (cause != EEXIST || ::lstat(record.c_str(), &st) == 0 || errno != ENOENT) break;
  }
  if (fd < 0) {
    struct stat st {};
    if (cause == EEXIST && ::lstat(record.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) cause = EISDIR;
    if (cause == EEXIST) {
      // A new file of that save that only the record keeps (it had no
      // visible name) is named first: it goes with the record.
      std::string first;
      for (const std::string &hidden : detail::keptOnlyHidden(record))
        first += (first.empty() ? "" : ", ") + pathForDisplay(hidden);
      if (!first.empty())
        first = " trước hết mời bạn chép " +
                std::string(first.find(", ") == std::string::npos ? "tệp ẩn " : "các tệp ẩn ") + first +
                " (bản mới của lần ghi ấy, mất đi cùng tệp ghi chép) sang tên của riêng bạn; sau đó";
      if (error)
        *error = "Không ghi được tệp " + pathForDisplay(record) +
                 " (ghi lại bộ tệp: đã có ghi chép của một lần ghi bị ngắt giữa chừng mà chưa hoàn "
                 "tất được;" + first + " bạn có thể mở xem tệp ghi chép ấy (một tệp ẩn: tên bắt đầu bằng dấu "
                 "chấm), kiểm tra lại các tệp rồi xoá nó đi trước khi ghi lại)";
      recordLeft_ = true;
      discard();
      return false;
    }
    return fail(record, "ghi lại bộ tệp", error, cause);
  }
  // Moved, not copied: once the record is in place nothing here allocates,
  // so it is never left without the writer knowing it.
  record_ = std::move(record);
  recordFd_ = fd;
  if (const int cause = detail::syncFolder(folderOf(record_)))
    return fail(record_, "ghi lại bộ tệp", error, cause);
  return true;
}

void FileSetWriter::removeRecord() {
  if (recordFd_ < 0) return;
  ::unlink(record_.c_str());
  ::close(recordFd_);
  recordFd_ = -1;
  record_.clear();
}

namespace {

// Puts six letters or digits in place of the "XXXXXX" that ends `pattern`.
void fillRandomEnding(std::string &pattern) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char bytes[6] = {};
  if (::getentropy(bytes, sizeof bytes) != 0) {
    static std::atomic<unsigned> counter{0};
    const unsigned long long mix = static_cast<unsigned long long>(::getpid()) * 1000003ull +
                                   counter++ * 7919ull + static_cast<unsigned long long>(::time(nullptr));
    for (size_t i = 0; i < sizeof bytes; ++i) bytes[i] = static_cast<unsigned char>(mix >> (8 * i));
  }
  for (size_t i = 0; i < 6; ++i) pattern[pattern.size() - 6 + i] = kLetters[bytes[i] % 62];
}

} // namespace

// Gives an existing target a second name beside it, so that it can be put
// back when a later file of the set cannot take its place: a hard link, or,
// where the file system has none, a copy with the same mode. Either stands
// under its second name whole or not at all (the copy is made under a
// temporary's name first), so that a kill leaves nothing the next save
// would not know. What the old file holds goes into the record. A target
// that cannot be looked at fails the save: only one that is not there is a
// new file, which nothing would put back (a rollback would remove it).
bool FileSetWriter::keepOld(File &f, std::string *error) {
  struct stat st {};
  if (detail::statPath(f.target.c_str(), &st, false) != 0) {
    if (errno == ENOENT) return true; // a new file: nothing to keep
    return fail(f, "xem tệp cũ", error);
  }
  f.existed = true;
  // A folder cannot be replaced by a file: its rename fails, and the files
  // replaced before it are put back.
  if (S_ISDIR(st.st_mode)) return true;
  const detail::FdHolder in{::open(f.target.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  // The old file is read to be kept: one this user may write but not read
  // is said as such, not as a folder that may not be written.
  const auto unreadable = [&](int cause) {
    if (error)
      *error = "Không ghi được tệp " + pathForDisplay(f.target) + " (giữ tệp cũ: " +
               systemReason(cause, FileAccess::Read) + ")";
    discard();
    return false;
  };
  if (in.fd < 0) return unreadable(errno);
  const std::optional<detail::Contents> was = detail::contentsOfFile(in.fd);
  if (!was) return unreadable(errno);
  f.was = *was;
  std::string name = detail::hiddenPath(f.target, detail::Hidden::OldFile);
  for (int tries = 0; tries < 100; ++tries) {
    fillRandomEnding(name);
    if (detail::linkOldFile(f.target.c_str(), name.c_str()) == 0) {
      // The name is moved, not copied: that takes no memory, so the file
      // is never without its record.
      f.old = std::move(name);
      return true;
    }
    if (errno != EEXIST) break;
  }
  std::string copy = detail::hiddenPath(f.target, detail::Hidden::Temporary);
  const int fd = ::mkostemp(copy.data(), O_CLOEXEC);
  if (fd < 0) return fail(f, "giữ tệp cũ", error);
  bool copied = detail::copyWhole(in.fd, fd);
  int cause = errno;
  if (copied && !giveMode(fd, st.st_mode & 07777)) copied = false, cause = errno;
  if (copied) {
    int renamed = -1;
    for (int tries = 0; tries < 100 && renamed != 0; ++tries) {
      fillRandomEnding(name);
      renamed = detail::renameNoReplace(copy.c_str(), name.c_str());
      if (renamed == detail::kCannotRefuse) {
        // No rename nor link here that refuses: a look, then a plain rename
        // (the name is new and random, and no other save takes it).
        struct stat there {};
        errno = EEXIST;
        renamed = detail::statPath(name.c_str(), &there, false) == 0 || errno != ENOENT
                      ? -1
                      : ::rename(copy.c_str(), name.c_str());
      }
      if (renamed != 0 && errno != EEXIST) break;
    }
    if (renamed != 0) copied = false, cause = errno;
  }
  if (!copied) {
    ::close(fd);
    ::unlink(copy.c_str());
    return fail(f, "giữ tệp cũ", error, cause);
  }
  f.old = std::move(name); // removed with the set from here on
  ::close(fd);
  return true;
}

// Puts back the old files of the targets already replaced, the last first; a
// target that was not there before is removed again. Says what could not be
// put back ("" when everything was).
std::string FileSetWriter::putBack() {
  // Everything goes back first, which takes no memory; what could not is said after.
  for (auto f = files_.rbegin(); f != files_.rend(); ++f) {
    if (!f->replaced) continue;
    f->replaced = false;
    if (!f->existed)
      f->notPutBack = ::unlink(f->target.c_str()) != 0;
    else if (::rename(f->old.c_str(), f->target.c_str()) == 0)
      f->old.clear();
    else
      f->notPutBack = true; // the only copy of the old file: kept
    inPlace_ = inPlace_ && !f->notPutBack;
  }
  std::string left;
  for (auto f = files_.rbegin(); f != files_.rend(); ++f) {
    if (!f->notPutBack) continue;
    if (!f->existed)
      left += "; tệp mới " + pathForDisplay(f->target) + " chưa xoá được";
    else
      left += "; tệp " + pathForDisplay(f->target) + " đã bị thay, tệp cũ còn ở " +
              pathForDisplay(f->old) + " (một tệp ẩn: tên bắt đầu bằng dấu chấm)";
  }
  return left;
}

bool FileSetWriter::open(const std::vector<std::string> &targets, std::string *error) {
  discard();
  inPlace_ = true;
  recordLeft_ = false;
  failWritesPastFileSizeLimit();
  if (!targetsDistinct(targets, error)) return false;
  std::string why;
  if (targets.size() >= 2 && !detail::recordable(targets, &why))
    return refuseTarget(targets.back(), why.c_str(), error);
  for (const std::string &target : targets)
    if (!targetReplaceable(target, error)) return false;
  // The sets cut short in these folders are finished first, each under its
  // own lock (nothing held here meanwhile); this set's own is left for below.
  const std::string &first = targets.front();
  const std::string ownRecord = fileNameOf(detail::hiddenPath(first, detail::Hidden::Record));
  for (const std::string &target : targets)
    detail::recoverFolder(folderOf(target), false, true, {}, true, ownRecord);
  // Then the set's own lock, held until the set is in place: another save
  // of the set is waited for (once), and past the wait this one is refused
  // in one message. (Not a second time for a save this program has already
  // waited for in vain and said so: the save is refused at once.)
  if (!lock_) lock_ = std::make_unique<detail::SetLock>();
  const auto now = std::chrono::steady_clock::now();
  const auto until = detail::recordWaitedOut(detail::hiddenPath(first, detail::Hidden::Record))
                         ? now
                         : now + std::chrono::milliseconds(detail::recordWaitMilliseconds);
  const std::string lockPath = detail::hiddenPath(first, detail::Hidden::Lock);
  if (const int cause = lock_->take(lockPath, false, until)) {
    // The lock's file that cannot be used, or whose holder is not known to
    // run on this machine: said by its name (what it says once in this
    // program).
    if (!lock_->whyNot().empty()) {
      if (error)
        *error = "Không ghi được tệp " + pathForDisplay(first) + " (" +
                 (detail::lockRefusalSaidBefore(lockPath, lock_->whyNot())
                      ? detail::lockRefusedAgain(lockPath)
                      : detail::lockRefusal(lockPath, lock_->whyNot())) +
                 ")";
      discard();
      return false;
    }
    if (cause != EWOULDBLOCK) return fail(first, "tạo tệp tạm", error, cause);
    if (error)
      *error = "Không ghi được tệp " + pathForDisplay(first) +
               " (một chương trình khác đang ghi chính các tệp này; đã chờ " +
               std::to_string((detail::recordWaitMilliseconds + 999) / 1000) +
               " giây mà chương trình ấy vẫn chưa ghi xong, mời bạn ghi lại sau)";
    return false;
  }
  // Nobody else is inside the set now: a record of it that stands is a save's
  // cut short, finished here and said once this save lets the set go (what
  // cannot be finished is said by the refusal that writeRecord then gives),
  // and what a killed run left beside these targets goes, whatever its age.
  detail::recoverOwnSet(first, false, false, false, &finishedSaid_);
  detail::removeLeftHiddenFiles(targets);
  for (const std::string &target : targets) {
    File &f = files_.emplace_back();
    f.target = target;
    std::string name = detail::hiddenPath(target, detail::Hidden::Temporary);
    f.fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (f.fd < 0) return fail(f, "tạo tệp tạm", error);
    f.temporary = std::move(name); // takes no memory: the file is never without its record
  }
  return true;
}

bool FileSetWriter::append(size_t index, std::string_view bytes, std::string *error) {
  File &f = files_.at(index);
  if (!detail::writeWhole(f.fd, bytes)) return fail(f, "ghi", error);
  // What the file holds goes into the record: a set of one file has none.
  if (files_.size() >= 2) f.made.add(bytes);
  f.written += bytes.size();
  // A long file goes on to the disk while the rest is being made, so that
  // commit() has less to wait for. (Big steps keep the file in one piece.)
  constexpr size_t kSendStep = 1024 * 1024;
  const size_t written = f.written;
  if (written - f.sent >= kSendStep) {
    ::sync_file_range(f.fd, static_cast<off_t>(f.sent), static_cast<off_t>(written - f.sent),
                      SYNC_FILE_RANGE_WRITE);
    f.sent = written;
  }
  return true;
}

bool FileSetWriter::commit(std::string *error) {
  const bool recorded = files_.size() >= 2;
  for (File &f : files_) {
    // Keep the mode of the file being replaced; a new one takes the usual
    // mode. (A file that cannot be looked at is no new one: its mode is not
    // known, so the save fails.)
    struct stat st {};
    if (detail::statPath(f.target.c_str(), &st, true) == 0)
      f.mode = st.st_mode & 07777;
    else if (errno == ENOENT)
      f.mode = newFileMode();
    else
      return fail(f, "xem tệp cũ", error);
    ::fchmod(f.fd, f.mode);
    // Every file on its way to the disk at once.
    ::sync_file_range(f.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  }
  // Then each is waited for in turn: the disk already has them all, so the
  // later waits are short, and no thread is started for them.
  for (File &f : files_) {
    if (::fsync(f.fd) != 0) return fail(f, "ghi", error);
    const int fd = f.fd;
    f.fd = -1;
    if (::close(fd) != 0) return fail(f, "ghi", error);
  }
  // One file replaces its target in one rename: nothing to put back, nothing
  // to record. Two files or more keep their old files under second names and
  // are recorded before the first is renamed, so that a set cut short
  // between its renames can be finished.
  // (Under the set's lock since open(): no other save of these files is
  // inside its commit now.)
  if (recorded) {
    for (File &f : files_)
      if (!keepOld(f, error)) return false;
    if (!writeRecord(error)) return false;
  }
  // (Made now: from the first rename on, nothing here allocates.)
  const std::string folder = recorded ? folderOf(files_.front().target) : std::string();
  for (File &f : files_) {
    if (recorded && gCommitStepHook) gCommitStepHook(static_cast<size_t>(&f - files_.data()));
    if (::rename(f.temporary.c_str(), f.target.c_str()) != 0) {
      // Every target as it was before the commit; the files not yet renamed
      // are discarded.
      const int cause = errno;
      const std::string left = putBack();
      // The temporary gone from a folder still there: said as such, not as
      // a folder that is not there.
      struct stat st {};
      const std::string in = folderOf(f.target);
      const bool gone = cause == ENOENT && ::lstat(f.temporary.c_str(), &st) != 0 && errno == ENOENT &&
                        ::stat(in.empty() ? "." : in.c_str(), &st) == 0;
      const std::string goneText = "Không ghi được tệp " + pathForDisplay(f.target) + " (đổi tên: tệp tạm " +
                                   pathForDisplay(f.temporary) + " đã bị xoá mất trước khi kịp thay cho tệp)";
      fail(f, "đổi tên", error, cause);
      if (error && gone) *error = goneText;
      if (error) *error += left;
      return false;
    }
    f.temporary.clear();
    f.replaced = true;
  }
  if (recorded) {
    if (gCommitStepHook) gCommitStepHook(files_.size());
    // The new names on the disk before the record that would finish them goes.
    detail::syncFolder(folder);
  }
  for (File &f : files_) {
    if (!f.old.empty()) ::unlink(f.old.c_str());
    f.old.clear();
  }
  if (recorded && gCommitStepHook) gCommitStepHook(files_.size() + 1);
  discard(); // the record, then the lock
  return true;
}

bool writeFileAtomic(std::string_view path, std::string_view bytes, std::string *error) {
  return writeFileAtomic(path, std::vector<std::string_view>{bytes}, error);
}

bool writeFileAtomic(std::string_view path, const std::vector<std::string_view> &pieces,
                     std::string *error) {
  FileSetWriter set;
  if (!set.open({std::string(path)}, error)) return false;
  for (std::string_view piece : pieces)
    if (!set.append(0, piece, error)) return false;
  return set.commit(error);
}

} // namespace zul
