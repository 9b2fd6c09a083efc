#include "files.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <new>
#include <set>
#include <vector>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "messages.h"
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

namespace {

// A descriptor, a folder listing or a name from the C library, given back
// when the holder goes, also when a failed allocation leaves early.
struct FdHolder {
  int fd;
  ~FdHolder() {
    if (fd >= 0) ::close(fd);
  }
};
struct DirHolder {
  DIR *dir;
  ~DirHolder() {
    if (dir) ::closedir(dir);
  }
};
struct FreeHolder {
  char *p;
  ~FreeHolder() { std::free(p); }
};

// Writes all of `bytes` to `fd`, going on after an interruption; false with
// the cause in errno when the system takes no more.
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

} // namespace

std::optional<std::string> resolveExisting(std::string_view path) {
  std::string p(path);
  struct stat st {};
  if (::stat(p.c_str(), &st) == 0) return p;
  std::string folder = folderOf(path);
  std::string name = fileNameOf(path);
  if (name.empty()) return std::nullopt;
  DIR *dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return std::nullopt;
  const DirHolder held{dir};
  std::optional<std::string> found;
  int matches = 0;
  while (dirent *e = ::readdir(dir)) {
    if (::strcasecmp(e->d_name, name.c_str()) == 0) {
      ++matches;
      found = folder + e->d_name;
    }
  }
  if (matches != 1) return std::nullopt;
  return found;
}

namespace {

// ---- The record of a file set being put in place, and its recovery ----
//
// The record ".NAME.zul-set" stands beside the set's first target NAME from
// before the first rename until the last is made. It is text:
//   zul-set 1
//   TARGET TEMPORARY OLD DEVICE INODE SIZE MTIME  (one line per file, in order)
//   end COUNT CHECKSUM
// TARGET is a file name in the record's folder (or, for a file elsewhere,
// its whole path), TEMPORARY and OLD the file names of its temporary and of
// the old file's second name beside it ("-": none, the target was new);
// DEVICE, INODE, SIZE and MTIME (in nanoseconds since 1970) tell the new
// file (the temporary, and the target once renamed) from any other. Names are written with every byte outside
// visible ASCII, and '%', as %XX. CHECKSUM is the FNV-1a hash (64 bits, in
// hexadecimal) of every byte before the "end" line. Lines end in LF: the
// file is the suite's own and never a project's. No temporary (six letters
// or digits after the dot) has the '-' of its ending.

constexpr std::string_view kRecordEnding = ".zul-set";
constexpr std::string_view kRecordHeader = "zul-set 1";
constexpr size_t kMaxRecordBytes = 1 << 16;

void (*gCommitStepHook)(size_t) = nullptr;

std::string recordNameFor(const std::string &target) {
  return folderOf(target) + "." + fileNameOf(target) + std::string(kRecordEnding);
}

std::string encodeName(std::string_view name) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (const unsigned char c : name) {
    if (c <= ' ' || c >= 0x7F || c == '%') {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::optional<std::string> decodeName(std::string_view text) {
  auto digit = [](char c) {
    return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
  };
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size() || digit(text[i + 1]) < 0 || digit(text[i + 2]) < 0)
      return std::nullopt;
    out += static_cast<char>(digit(text[i + 1]) * 16 + digit(text[i + 2]));
    i += 2;
  }
  if (out.empty() || out.find('\0') != std::string::npos) return std::nullopt;
  return out;
}

std::uint64_t checksumOf(std::string_view text) {
  std::uint64_t h = 14695981039346656037ull;
  for (const unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

std::string hexOf(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

struct RecordEntry {
  std::string target;    // the whole path
  std::string temporary; // the whole path
  std::string old;       // the whole path; "" for a target that was new
  unsigned long long device = 0, inode = 0, size = 0, mtime = 0;
};

// Whether `name` is "." + the target's name + `middle` + six letters or
// digits: the hidden names the writer makes beside a target.
bool isHiddenNameOf(std::string_view name, std::string_view target, std::string_view middle) {
  const size_t head = 1 + target.size() + middle.size();
  if (name.size() != head + 6 || name[0] != '.' || name.substr(1, target.size()) != target ||
      name.substr(1 + target.size(), middle.size()) != middle)
    return false;
  for (const char c : name.substr(head))
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
      return false;
  return true;
}

std::string recordText(const std::vector<RecordEntry> &entries, const std::string &folder) {
  std::string text = std::string(kRecordHeader) + "\n";
  for (const RecordEntry &e : entries) {
    const std::string target = folderOf(e.target) == folder
                                   ? fileNameOf(e.target)
                                   : std::filesystem::absolute(e.target).lexically_normal().string();
    text += encodeName(target) + " " + encodeName(fileNameOf(e.temporary)) + " " +
            (e.old.empty() ? std::string("-") : encodeName(fileNameOf(e.old))) + " " +
            std::to_string(e.device) + " " + std::to_string(e.inode) + " " +
            std::to_string(e.size) + " " + std::to_string(e.mtime) + "\n";
  }
  return text + "end " + std::to_string(entries.size()) + " " + hexOf(checksumOf(text)) + "\n";
}

// The entries of a record in `folder`; nothing when it is damaged in any
// way (cut short, changed, or naming anything but a target's own hidden
// files beside it).
std::optional<std::vector<RecordEntry>> parseRecord(std::string_view text, const std::string &folder) {
  if (text.empty() || text.back() != '\n') return std::nullopt;
  const size_t lastStart = text.rfind('\n', text.size() - 2) + 1; // 0 when there is one line
  std::vector<std::string_view> fields;
  auto split = [&](std::string_view line) {
    fields.clear();
    for (size_t at = 0; at <= line.size();) {
      const size_t blank = std::min(line.find(' ', at), line.size());
      fields.push_back(line.substr(at, blank - at));
      at = blank + 1;
    }
  };
  auto number = [](std::string_view field, unsigned long long &value) {
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    return ec == std::errc() && end == field.data() + field.size() && !field.empty();
  };
  split(text.substr(lastStart, text.size() - 1 - lastStart));
  unsigned long long count = 0;
  if (fields.size() != 3 || fields[0] != "end" || !number(fields[1], count) ||
      fields[2] != hexOf(checksumOf(text.substr(0, lastStart))))
    return std::nullopt;
  std::vector<RecordEntry> entries;
  size_t at = text.find('\n') + 1;
  if (text.substr(0, at) != std::string(kRecordHeader) + "\n") return std::nullopt;
  while (at < lastStart) {
    const size_t end = text.find('\n', at);
    split(text.substr(at, end - at));
    at = end + 1;
    if (fields.size() != 7) return std::nullopt;
    const auto target = decodeName(fields[0]), temporary = decodeName(fields[1]);
    const auto old = fields[2] == "-" ? std::optional<std::string>("") : decodeName(fields[2]);
    RecordEntry &e = entries.emplace_back();
    if (!target || !temporary || !old || !number(fields[3], e.device) ||
        !number(fields[4], e.inode) || !number(fields[5], e.size) || !number(fields[6], e.mtime))
      return std::nullopt;
    if ((*target)[0] != '/' && target->find('/') != std::string::npos) return std::nullopt;
    e.target = (*target)[0] == '/' ? *target : folder + *target;
    const std::string name = fileNameOf(e.target);
    if (name.empty() || !isHiddenNameOf(*temporary, name, ".") ||
        (!old->empty() && !isHiddenNameOf(*old, name, ".cu.")))
      return std::nullopt;
    e.temporary = folderOf(e.target) + *temporary;
    if (!old->empty()) e.old = folderOf(e.target) + *old;
  }
  if (entries.size() != count || entries.empty()) return std::nullopt;
  return entries;
}

// Up to kMaxRecordBytes of an open file; nothing when it is larger or
// cannot be read.
std::optional<std::string> readRecordFile(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return text;
    text.append(buffer, static_cast<size_t>(n));
    if (text.size() > kMaxRecordBytes) return std::nullopt;
  }
}

// Whether the file at `path` is the one open as `fd` (and not one that took
// its name since).
bool stillNamed(int fd, const std::string &path) {
  struct stat open {}, named {};
  return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

unsigned long long mtimeOf(const struct stat &st) {
  return static_cast<unsigned long long>(st.st_mtim.tv_sec) * 1000000000ull +
         static_cast<unsigned long long>(st.st_mtim.tv_nsec);
}

bool isFile(const std::string &path, const RecordEntry &e) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         static_cast<unsigned long long>(st.st_dev) == e.device &&
         static_cast<unsigned long long>(st.st_ino) == e.inode &&
         static_cast<unsigned long long>(st.st_size) == e.size && mtimeOf(st) == e.mtime;
}

// Flushes the names in a folder to the disk; the system's reason when that fails.
int syncFolder(const std::string &folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int result = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return result;
}

// Opens a hidden file of a set and takes its lock without waiting: the fd,
// or -1 when another holds it (or it cannot be opened).
int lockHidden(const std::string &path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

std::string namesOf(const std::vector<RecordEntry> &entries) {
  std::string names;
  for (const RecordEntry &e : entries) names += (names.empty() ? "" : ", ") + pathForDisplay(e.target);
  return names;
}

struct Said {
  bool error;
  std::string text;
};

// Finishes the set recorded at `record` when it was cut short: every
// temporary still there renamed over its target, then the old files' second
// names and the record removed. A set that a living writer holds is left
// alone; a damaged record, a set whose new files are gone, and a rename that
// fails are left as they are. What is to be said goes to `said`.
void recoverSet(const std::string &folder, const std::string &record, std::vector<Said> &said) {
  const int fd = lockHidden(record);
  if (fd < 0) return; // gone since, or a living writer's
  const FdHolder held{fd};
  if (!stillNamed(fd, record)) return; // finished since
  const std::string recordShown = pathForDisplay(record);
  const std::optional<std::string> text = readRecordFile(fd);
  const auto entries = text ? parseRecord(*text, folder) : std::nullopt;
  if (!entries) {
    said.push_back({true, "Tệp " + recordShown +
                              " ghi lại một lần ghi tệp bị ngắt giữa chừng, nhưng đã hỏng, nên "
                              "không biết phải hoàn tất lần ghi ấy thế nào: các tệp bên cạnh được "
                              "để nguyên như hiện có, mời bạn kiểm tra lại."});
    return;
  }
  const std::string cutShort = "Lần ghi trước của các tệp " + namesOf(*entries) +
                               " đã bị ngắt giữa chừng (chương trình bị dừng hay mất điện)";
  std::vector<const RecordEntry *> pending;
  for (const RecordEntry &e : *entries) {
    if (isFile(e.temporary, e)) {
      pending.push_back(&e);
    } else if (!isFile(e.target, e)) {
      said.push_back({true, cutShort + ", và tệp mới của " + pathForDisplay(e.target) +
                                " không còn nữa, nên không hoàn tất được: các tệp được để nguyên "
                                "như hiện có, mời bạn kiểm tra lại (ghi chép ở " +
                                recordShown + ")."});
      return;
    }
  }
  for (const RecordEntry *e : pending) {
    if (::rename(e->temporary.c_str(), e->target.c_str()) != 0) {
      const int cause = errno;
      said.push_back({true, cutShort + ", và không thay được tệp " + pathForDisplay(e->target) +
                                " bằng tệp mới " + pathForDisplay(e->temporary) + " (" +
                                systemReason(cause, FileAccess::Write) +
                                "): các tệp được để nguyên như hiện có, mời bạn kiểm tra lại "
                                "(ghi chép ở " + recordShown + ")."});
      return;
    }
  }
  // The renames on the disk before the record that asks for them is gone.
  std::set<std::string> folders{folder};
  for (const RecordEntry &e : *entries) folders.insert(folderOf(e.target));
  for (const std::string &f : folders) syncFolder(f);
  for (const RecordEntry &e : *entries)
    if (!e.old.empty()) ::unlink(e.old.c_str());
  if (stillNamed(fd, record)) ::unlink(record.c_str());
  if (!pending.empty())
    said.push_back({false, cutShort + "; nay đã ghi nốt: các tệp đều là bản của lần ghi ấy."});
}

// Each folder is looked at once in a process: a program that reads many
// files of one project pays for one look.
std::mutex gCheckedMutex;
std::set<std::string> &checkedFolders() {
  static std::set<std::string> folders;
  return folders;
}

// Finishes every set cut short in `folder` (as folderOf gives it), the
// first time the folder is met, and says so.
void recoverFolder(const std::string &folder) {
  std::vector<Said> said;
  {
    std::lock_guard lock(gCheckedMutex);
    const std::string opened = folder.empty() ? "." : folder;
    const FreeHolder real{::realpath(opened.c_str(), nullptr)};
    const std::string key = real.p ? real.p : opened;
    if (!checkedFolders().insert(key).second) return;
    DIR *dir = ::opendir(opened.c_str());
    if (!dir) return;
    const DirHolder listing{dir};
    // The current folder by its whole name, as messages name the files.
    const std::string named = folder.empty() && key != opened ? key + "/" : folder;
    std::vector<std::string> records;
    while (const dirent *e = ::readdir(dir)) {
      const std::string_view name = e->d_name;
      if (name.size() > 1 + kRecordEnding.size() && name[0] == '.' &&
          name.substr(name.size() - kRecordEnding.size()) == kRecordEnding)
        records.push_back(named + e->d_name);
    }
    std::sort(records.begin(), records.end());
    for (const std::string &record : records) recoverSet(named, record, said);
  }
  for (const Said &s : said) {
    if (s.error)
      showError(s.text);
    else
      showMessage(s.text);
  }
}

// Whether the file open as `fd` holds what the file at `path` holds: the same
// file under another name, or a copy byte for byte. Takes no memory.
bool sameContents(int fd, const std::string &path) {
  const FdHolder other{::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  struct stat a {}, b {};
  if (other.fd < 0 || ::fstat(fd, &a) != 0 || ::fstat(other.fd, &b) != 0 || !S_ISREG(b.st_mode))
    return false;
  if (a.st_dev == b.st_dev && a.st_ino == b.st_ino) return true;
  if (a.st_size != b.st_size) return false;
  char mine[16384], theirs[16384];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(fd, mine, sizeof mine, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    ssize_t m = 0;
    while (m < n) {
      const ssize_t r = ::pread(other.fd, theirs + m, static_cast<size_t>(n - m), at + m);
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) return false;
      m += r;
    }
    if (n == 0) {
      char more;
      return ::pread(other.fd, &more, 1, at) == 0;
    }
    if (std::memcmp(mine, theirs, static_cast<size_t>(n)) != 0) return false;
    at += n;
  }
}

// Removes what a killed run left beside `targets`: their temporaries, their
// old files' second names that hold nothing the target does not, and the
// temporaries of their records, where no living writer holds them and no
// record still needs them. A folder with a damaged record keeps everything.
void removeLeftHiddenFiles(const std::vector<std::string> &targets) {
  std::set<std::string> folders;
  for (const std::string &t : targets) folders.insert(folderOf(t));
  for (const std::string &folder : folders) {
    std::vector<std::string> names;
    {
      const DirHolder listing{::opendir(folder.empty() ? "." : folder.c_str())};
      if (!listing.dir) continue;
      while (const dirent *e = ::readdir(listing.dir))
        if (e->d_name[0] == '.') names.emplace_back(e->d_name);
    }
    std::set<std::string> needed;
    bool damaged = false;
    for (const std::string &name : names) {
      if (name.size() <= kRecordEnding.size() ||
          std::string_view(name).substr(name.size() - kRecordEnding.size()) != kRecordEnding)
        continue;
      std::optional<std::string> text;
      bool opened = false;
      {
        const FdHolder record{
            ::open((folder + name).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
        opened = record.fd >= 0;
        if (opened) text = readRecordFile(record.fd);
      }
      const auto entries = text ? parseRecord(*text, folder) : std::nullopt;
      if (!entries) {
        damaged = damaged || opened;
        continue;
      }
      for (const RecordEntry &e : *entries) {
        needed.insert(e.temporary);
        if (!e.old.empty()) needed.insert(e.old);
      }
    }
    if (damaged) continue;
    for (const std::string &name : names) {
      bool ours = false;
      const std::string *secondNameOf = nullptr; // the target whose old file this may be
      for (const std::string &t : targets) {
        if (folderOf(t) != folder) continue;
        if (isHiddenNameOf(name, fileNameOf(t), ".cu.")) secondNameOf = &t;
        ours = ours || secondNameOf == &t || isHiddenNameOf(name, fileNameOf(t), ".") ||
               isHiddenNameOf(name, fileNameOf(t), std::string(kRecordEnding) + ".");
      }
      const std::string path = folder + name;
      if (!ours || needed.count(path)) continue;
      const FdHolder left{lockHidden(path)};
      if (left.fd < 0) continue; // a living writer's
      struct stat st {};
      if (::fstat(left.fd, &st) != 0 || !S_ISREG(st.st_mode) || !stillNamed(left.fd, path))
        continue;
      // An old file's second name goes only while it holds what the target
      // holds (a kill before the target was replaced). One that differs is an
      // old file that could not be put back, which the failed save named to
      // the user as the place of their old file: it stays.
      if (secondNameOf && !sameContents(left.fd, *secondNameOf)) continue;
      ::unlink(path.c_str());
    }
  }
}

} // namespace

void setCommitStepHook(void (*hook)(size_t step)) { gCommitStepHook = hook; }

std::optional<std::string> readFileBytes(std::string_view path, std::string *error) {
  recoverFolder(folderOf(path));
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
  const FdHolder held{fd};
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
    if (!f.old.empty() && !f.notPutBack) ::unlink(f.old.c_str());
    if (f.lock >= 0) ::close(f.lock);
    if (f.oldLock >= 0) ::close(f.oldLock);
  }
  files_.clear();
  removeRecord();
}

// Records the set beside its first target (temporary file, then rename),
// on the disk before the first rename, and holds the record's lock.
bool FileSetWriter::writeRecord(std::string *error) {
  const File &first = files_.front();
  std::vector<RecordEntry> entries;
  for (const File &f : files_)
    entries.push_back({f.target, f.temporary, f.old, f.device, f.inode, f.written, f.mtime});
  const std::string text = recordText(entries, folderOf(first.target));
  std::string record = recordNameFor(first.target);
  std::string temporary = record + ".XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return fail(first, "ghi lại bộ tệp", error);
  ::flock(fd, LOCK_EX | LOCK_NB);
  if (!writeWhole(fd, text) || ::fsync(fd) != 0 || ::rename(temporary.c_str(), record.c_str()) != 0) {
    const int cause = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    return fail(first, "ghi lại bộ tệp", error, cause);
  }
  // Moved, not copied: once the record is in place nothing here allocates,
  // so it is never left without the writer knowing it.
  record_ = std::move(record);
  recordFd_ = fd;
  if (const int cause = syncFolder(folderOf(record_)))
    return fail(first, "ghi lại bộ tệp", error, cause);
  return true;
}

void FileSetWriter::removeRecord() {
  if (recordFd_ < 0) return;
  ::unlink(record_.c_str());
  ::close(recordFd_);
  recordFd_ = -1;
  record_.clear();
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
  int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return fail(f, "giữ tệp cũ", error);
  ::close(fd);
  ::unlink(name.c_str());
  // The name is moved, not copied, once the second name exists: that takes
  // no memory, so the file is never without its record.
  if (detail::linkOldFile(f.target.c_str(), name.c_str()) == 0) {
    f.old = std::move(name);
    return true;
  }
  fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return fail(f, "giữ tệp cũ", error);
  f.old = std::move(name); // removed with the set from here on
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
    copied = writeWhole(fd, std::string_view(buf, static_cast<size_t>(n)));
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
              pathForDisplay(f->old);
  }
  return left;
}

bool FileSetWriter::open(const std::vector<std::string> &targets, std::string *error) {
  discard();
  inPlace_ = true;
  failWritesPastFileSizeLimit();
  // A set cut short beside these files is finished first; then what a
  // killed run left beside them goes.
  for (const std::string &target : targets) recoverFolder(folderOf(target));
  removeLeftHiddenFiles(targets);
  if (!targetsDistinct(targets, error)) return false;
  for (const std::string &target : targets)
    if (!targetReplaceable(target, error)) return false;
  for (const std::string &target : targets) {
    File &f = files_.emplace_back();
    f.target = target;
    std::string name = folderOf(target) + "." + fileNameOf(target) + ".XXXXXX";
    f.fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (f.fd < 0) return fail(f, "tạo tệp tạm", error);
    f.temporary = std::move(name); // takes no memory: the file is never without its record
    f.lock = lockHidden(f.temporary); // while it lives, no other run takes it for one left behind
  }
  return true;
}

bool FileSetWriter::append(size_t index, std::string_view bytes, std::string *error) {
  File &f = files_.at(index);
  if (!writeWhole(f.fd, bytes)) return fail(f, "ghi", error);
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
    struct stat made {};
    if (::fstat(f.fd, &made) == 0) {
      f.device = static_cast<unsigned long long>(made.st_dev);
      f.inode = static_cast<unsigned long long>(made.st_ino);
      f.mtime = mtimeOf(made);
    }
    const int fd = f.fd;
    f.fd = -1;
    if (::close(fd) != 0) return fail(f, "ghi", error);
  }
  for (File &f : files_)
    if (!keepOld(f, error)) return false;
  for (File &f : files_)
    if (!f.old.empty()) f.oldLock = lockHidden(f.old);
  // Two files or more are recorded before the first is renamed, so that a
  // set cut short between its renames can be finished.
  const bool recorded = files_.size() >= 2;
  if (recorded && !writeRecord(error)) return false;
  // (Made now: from the first rename on, nothing here allocates.)
  std::set<std::string> folders;
  if (recorded)
    for (const File &f : files_) folders.insert(folderOf(f.target));
  for (File &f : files_) {
    if (recorded && gCommitStepHook) gCommitStepHook(static_cast<size_t>(&f - files_.data()));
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
  if (recorded) {
    if (gCommitStepHook) gCommitStepHook(files_.size());
    // The new names on the disk before the record that would finish them goes.
    for (const std::string &folder : folders) syncFolder(folder);
  }
  for (File &f : files_) {
    if (!f.old.empty()) ::unlink(f.old.c_str());
    f.old.clear();
  }
  discard(); // the locks and the record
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
