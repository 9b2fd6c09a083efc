#include "files.h"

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
#include <sys/stat.h>
#include <unistd.h>

#include "tcvn3.h"

namespace zul {

namespace {

// The system's reasons said in the programs' language, for a file being read
// and for one being written. Where the system names one reason for several
// things, the text says the one met in that direction: a save that meets "no
// such file" met a folder that is not there (the target itself need not be).
struct ReasonText {
  int cause;
  const char *read, *write;
};
constexpr ReasonText kReasonTexts[] = {
    {ENOENT, "không có tệp này", "không có thư mục này"},
    {EACCES, "không có quyền đọc tệp", "không có quyền ghi vào thư mục"},
    {EPERM, "không có quyền đọc tệp", "tệp hay thư mục bị khoá, không được phép thay đổi"},
    {EROFS, "ổ đĩa chỉ đọc", "ổ đĩa chỉ đọc"},
    {ENOSPC, "ổ đĩa đã đầy", "ổ đĩa đã đầy"},
    {EDQUOT, "đã dùng hết dung lượng ổ đĩa được cấp", "đã dùng hết dung lượng ổ đĩa được cấp"},
    {EISDIR, "đã có một thư mục mang tên này", "đã có một thư mục mang tên này"},
    {ENOTDIR, "một phần của đường dẫn là tệp, không phải thư mục",
     "một phần của đường dẫn là tệp, không phải thư mục"},
    {EFBIG, "tệp lớn quá mức hệ thống cho phép", "tệp lớn quá mức hệ thống cho phép"},
    {EIO, "lỗi đọc ghi trên ổ đĩa", "lỗi đọc ghi trên ổ đĩa"},
};

// A size as messages say it: in KB below 1 MB, else in MB to one decimal, a
// whole number without its ".0". Both are rounded up, so that the size said
// is never below the file's: no file is "0", and one past a limit is never
// said as the limit itself.
std::string sizeText(unsigned long long bytes) {
  constexpr unsigned long long kKB = 1024, kMB = kKB * kKB;
  if (bytes < kMB) return std::to_string((bytes + kKB - 1) / kKB) + " KB";
  const unsigned long long tenths = bytes / kMB * 10 + ((bytes % kMB) * 10 + kMB - 1) / kMB;
  std::string mb = std::to_string(tenths / 10);
  if (tenths % 10 != 0) mb += "." + std::to_string(tenths % 10);
  return mb + " MB";
}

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

namespace detail {
int (*linkOldFile)(const char *existing, const char *name) = ::link;
} // namespace detail

std::string systemReason(int cause, FileAccess access) {
  for (const ReasonText &r : kReasonTexts)
    if (r.cause == cause) return access == FileAccess::Read ? r.read : r.write;
  return "lỗi hệ thống số " + std::to_string(cause);
}

std::string pathForDisplay(std::string_view path) {
  // Well-formed UTF-8 is shown as it is.
  for (char32_t cp : utf8ToU32(path))
    if (cp == U'\uFFFD') return tcvn3ToUtf8(path);
  return std::string(path);
}

std::string folderOf(std::string_view path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string_view::npos) return {};
  return std::string(path.substr(0, slash + 1));
}

std::string fileNameOf(std::string_view path) {
  auto slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string baseName(std::string_view path) {
  auto slash = path.find_last_of('/');
  size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  auto dot = path.find('.', nameStart);
  return std::string(dot == std::string_view::npos ? path : path.substr(0, dot));
}

std::optional<std::string> resolveExisting(std::string_view path) {
  std::string p(path);
  struct stat st {};
  if (::stat(p.c_str(), &st) == 0) return p;
  std::string folder = folderOf(path);
  std::string name = fileNameOf(path);
  if (name.empty()) return std::nullopt;
  DIR *dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return std::nullopt;
  std::optional<std::string> found;
  int matches = 0;
  while (dirent *e = ::readdir(dir)) {
    if (::strcasecmp(e->d_name, name.c_str()) == 0) {
      ++matches;
      found = folder + e->d_name;
    }
  }
  ::closedir(dir);
  if (matches != 1) return std::nullopt;
  return found;
}

std::optional<std::string> readFileBytes(std::string_view path, std::string *error) {
  auto real = resolveExisting(path);
  if (!real) {
    if (error) *error = "Không tìm thấy tệp " + pathForDisplay(path);
    return std::nullopt;
  }
  auto fail = [&](const std::string &why) -> std::optional<std::string> {
    if (error) *error = "Không đọc được tệp " + pathForDisplay(path) + ": " + why;
    return std::nullopt;
  };
  // Every reason ends with a full stop, as the others here do.
  auto failed = [&](int cause) { return fail(systemReason(cause, FileAccess::Read) + "."); };
  // Without O_NONBLOCK, opening a FIFO that nobody writes would wait forever;
  // what is no regular file is refused below before a byte is read.
  const int fd = ::open(real->c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return failed(errno);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return failed(errno);
  if (!S_ISREG(st.st_mode))
    return fail(S_ISDIR(st.st_mode) ? "đây là một thư mục, không phải tệp."
                                    : "đây không phải là tệp dữ liệu (mà là ống dẫn, thiết bị "
                                      "hay ổ cắm).");
  const auto tooLarge = [&](unsigned long long size) {
    return fail("tệp lớn quá (" + sizeText(size) +
                "), không thể là tệp của một dự án (chương trình đọc tệp đến " +
                sizeText(kMaxReadFileBytes) + ").");
  };
  const auto size = static_cast<unsigned long long>(st.st_size);
  if (size > kMaxReadFileBytes) return tooLarge(size);
  // Reads block again from here on, as for any file.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return failed(errno);

  std::string data;
  try {
    // One buffer of the size the system gives. A file that has grown since
    // (or one whose size the system does not tell) goes on in pieces.
    data.resize(static_cast<size_t>(size));
    size_t got = 0;
    for (;;) {
      char more[65536];
      const bool full = got == data.size();
      const ssize_t n = full ? ::read(fd, more, sizeof more)
                             : ::read(fd, data.data() + got, data.size() - got);
      if (n < 0) {
        if (errno == EINTR) continue;
        return failed(errno);
      }
      if (n == 0) break;
      if (full) {
        if (got + static_cast<size_t>(n) > kMaxReadFileBytes) return tooLarge(got + n);
        data.append(more, static_cast<size_t>(n));
      }
      got += static_cast<size_t>(n);
    }
    data.resize(got);
  } catch (const std::bad_alloc &) {
    return fail("không đủ bộ nhớ để đọc tệp (" + sizeText(size) + ").");
  }
  return data;
}

std::vector<std::string> splitLines(std::string_view buffer) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < buffer.size(); ++i) {
    char c = buffer[i];
    if (c == '\n' || c == '\r') {
      lines.emplace_back(buffer.substr(start, i - start));
      if (c == '\r' && i + 1 < buffer.size() && buffer[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  if (start < buffer.size()) lines.emplace_back(buffer.substr(start));
  return lines;
}

namespace {

bool refuseTarget(const std::string &target, const char *why, std::string *error) {
  if (error) *error = "Không ghi được tệp " + pathForDisplay(target) + " (" + why + ")";
  return false;
}

// A target that exists but could not be replaced as the user would expect (a
// folder, a file marked read-only or locked, one on a read-only drive) is
// refused before anything is written.
bool targetReplaceable(const std::string &target, std::string *error) {
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) return true;
  if (!S_ISREG(st.st_mode)) return refuseTarget(target, "không phải là tệp", error);
  if (::access(target.c_str(), W_OK) != 0) {
    // A locked (immutable) file and a read-only drive are said as such: the
    // file's own rights would allow writing.
    if (errno == EPERM || errno == EROFS)
      return refuseTarget(target, systemReason(errno, FileAccess::Write).c_str(), error);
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

} // namespace

FileSetWriter::~FileSetWriter() { discard(); }

bool FileSetWriter::fail(const File &f, const char *what, std::string *error, int cause) {
  if (error)
    *error = std::string("Không ghi được tệp ") + pathForDisplay(f.target) + " (" + what + ": " +
             systemReason(cause, FileAccess::Write) + ")";
  discard();
  return false;
}

bool FileSetWriter::fail(const File &f, const char *what, std::string *error) {
  return fail(f, what, error, errno);
}

void FileSetWriter::discard() {
  for (File &f : files_) {
    if (f.fd >= 0) ::close(f.fd);
    if (!f.temporary.empty()) ::unlink(f.temporary.c_str());
    // The second name of an old file that stands under its own name again.
    if (!f.old.empty()) ::unlink(f.old.c_str());
  }
  files_.clear();
}

// Gives an existing target a second name beside it, so that it can be put
// back when a later file of the set cannot take its place: a hard link, or,
// where the file system has none, a copy with the same mode.
bool FileSetWriter::keepOld(File &f, std::string *error) {
  struct stat st {};
  if (::lstat(f.target.c_str(), &st) != 0) return true; // a new file: nothing to keep
  f.existed = true;
  // A folder cannot be replaced by a file: its rename fails, and the files
  // replaced before it are put back.
  if (S_ISDIR(st.st_mode)) return true;
  std::string name = folderOf(f.target) + "." + fileNameOf(f.target) + ".cu.XXXXXX";
  int fd = ::mkstemp(name.data());
  if (fd < 0) return fail(f, "giữ tệp cũ", error);
  ::close(fd);
  ::unlink(name.c_str());
  if (detail::linkOldFile(f.target.c_str(), name.c_str()) == 0) {
    f.old = name;
    return true;
  }
  fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return fail(f, "giữ tệp cũ", error);
  f.old = name; // removed with the set from here on
  const int in = ::open(f.target.c_str(), O_RDONLY | O_CLOEXEC);
  bool copied = in >= 0;
  char buf[65536];
  while (copied) {
    const ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      copied = n == 0;
      break;
    }
    for (ssize_t done = 0; copied && done < n;) {
      const ssize_t w = ::write(fd, buf + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      copied = w > 0;
      if (copied) done += w;
    }
  }
  const int cause = errno;
  if (in >= 0) ::close(in);
  if (copied) ::fchmod(fd, st.st_mode & 07777);
  if (::close(fd) != 0 && copied) return fail(f, "giữ tệp cũ", error);
  if (!copied) return fail(f, "giữ tệp cũ", error, cause);
  return true;
}

// Puts back the old files of the targets already replaced, the last first; a
// target that was not there before is removed again. Says what could not be
// put back ("" when everything was).
std::string FileSetWriter::putBack() {
  std::string left;
  for (auto f = files_.rbegin(); f != files_.rend(); ++f) {
    if (!f->replaced) continue;
    if (!f->existed) {
      if (::unlink(f->target.c_str()) != 0)
        left += "; tệp mới " + pathForDisplay(f->target) + " chưa xoá được";
    } else if (::rename(f->old.c_str(), f->target.c_str()) == 0) {
      f->old.clear();
    } else {
      left += "; tệp " + pathForDisplay(f->target) + " đã bị thay, tệp cũ còn ở " +
              pathForDisplay(f->old);
      f->old.clear(); // the only copy of the old file: kept
    }
    f->replaced = false;
  }
  return left;
}

bool FileSetWriter::open(const std::vector<std::string> &targets, std::string *error) {
  discard();
  failWritesPastFileSizeLimit();
  if (!targetsDistinct(targets, error)) return false;
  for (const std::string &target : targets)
    if (!targetReplaceable(target, error)) return false;
  for (const std::string &target : targets) {
    File &f = files_.emplace_back();
    f.target = target;
    std::string name = folderOf(target) + "." + fileNameOf(target) + ".XXXXXX";
    f.fd = ::mkstemp(name.data());
    if (f.fd < 0) return fail(f, "tạo tệp tạm", error);
    f.temporary = name;
  }
  return true;
}

bool FileSetWriter::append(size_t index, std::string_view bytes, std::string *error) {
  File &f = files_.at(index);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t w = ::write(f.fd, bytes.data() + done, bytes.size() - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      return fail(f, "ghi", error);
    }
    done += static_cast<size_t>(w);
  }
  // A long file goes on to the disk while the rest is being made, so that
  // commit() has less to wait for. (Big steps keep the file in one piece.)
  constexpr size_t kSendStep = 1024 * 1024;
  f.written += bytes.size();
  if (f.written - f.sent >= kSendStep) {
    ::sync_file_range(f.fd, static_cast<off_t>(f.sent), static_cast<off_t>(f.written - f.sent),
                      SYNC_FILE_RANGE_WRITE);
    f.sent = f.written;
  }
  return true;
}

bool FileSetWriter::commit(std::string *error) {
  for (File &f : files_) {
    // Keep the mode of the file being replaced; a new one takes the usual mode.
    struct stat st {};
    ::fchmod(f.fd, ::stat(f.target.c_str(), &st) == 0 ? st.st_mode & 07777 : newFileMode());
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
  for (File &f : files_)
    if (!keepOld(f, error)) return false;
  for (File &f : files_) {
    if (::rename(f.temporary.c_str(), f.target.c_str()) != 0) {
      // Every target as it was before the commit; the files not yet renamed
      // are discarded.
      const int cause = errno;
      const std::string left = putBack();
      fail(f, "đổi tên", error, cause);
      if (error) *error += left;
      return false;
    }
    f.temporary.clear();
    f.replaced = true;
  }
  for (File &f : files_)
    if (!f.old.empty()) ::unlink(f.old.c_str());
  files_.clear();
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
