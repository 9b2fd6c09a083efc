#include "files.h"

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

#include "file_sets/descriptors.h"
#include "file_sets/reading.h"
#include "file_sets/recovery.h"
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
    {EBUSY, "tệp hay thư mục đang được hệ thống dùng", "tệp hay thư mục đang được hệ thống dùng"},
    {ENOSYS, "hệ thống tệp của ổ đĩa này không hỗ trợ thao tác này",
     "hệ thống tệp của ổ đĩa này không hỗ trợ thao tác này"},
    {EOPNOTSUPP, "ổ đĩa này không hỗ trợ thao tác này", "ổ đĩa này không hỗ trợ thao tác này"},
    {ENAMETOOLONG, "tên tệp dài quá mức ổ đĩa cho phép", "tên tệp dài quá mức ổ đĩa cho phép"},
    {EWOULDBLOCK, "một chương trình khác đang giữ tệp này", "một chương trình khác đang giữ tệp này"},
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

} // namespace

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

std::optional<std::string> resolveExisting(std::string_view path, int *cause) {
  int unknown = 0;
  const auto unread = [&](int why) -> std::optional<std::string> {
    if (cause) *cause = why;
    return std::string(path);
  };
  if (cause) *cause = 0;
  std::string p(path);
  struct stat st {};
  if (detail::statPath(p.c_str(), &st, true) == 0) return p;
  // Only "no such file" says the name is not there; another error leaves it
  // unknown, unless the listing shows the name.
  if (errno != ENOENT) unknown = errno;
  std::string folder = folderOf(path);
  std::string name = fileNameOf(path);
  if (name.empty()) return unknown ? unread(unknown) : std::nullopt;
  DIR *dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) {
    // A folder that is not there, or that this user may look into but not
    // list: no other capitals to look for.
    if (errno == ENOENT || errno == EACCES || errno == ENOTDIR) return unknown ? unread(unknown) : std::nullopt;
    return unread(errno);
  }
  const detail::DirHolder held{dir};
  std::optional<std::string> found;
  int matches = 0;
  bool exact = false;
  for (;;) {
    errno = 0;
    const dirent *e = detail::readFolder(dir);
    if (!e) {
      // A listing cut short by an error of the disk may have left out the
      // name itself, or a second name of other capitals.
      if (errno != 0 && !exact) return unread(errno);
      break;
    }
    if (::strcasecmp(e->d_name, name.c_str()) == 0) {
      ++matches;
      found = folder + e->d_name;
      exact = exact || name == e->d_name;
    }
  }
  // The name itself, which could not be looked at (an error of the disk):
  // its reading says why, and no file of other capitals is taken for it.
  if (exact) return p;
  if (unknown) return unread(unknown);
  if (matches != 1) return std::nullopt;
  return found;
}

std::optional<std::string> readFileBytes(std::string_view path, std::string *error) {
  detail::recoverFolder(folderOf(path), false, true, {std::string(path)}, false);
  int unknown = 0;
  auto real = resolveExisting(path, &unknown);
  if (!real) {
    detail::noteSetRead(std::string(path), -1, path);
    if (error) *error = "Không tìm thấy tệp " + pathForDisplay(path);
    return std::nullopt;
  }
  auto fail = [&](const std::string &why) -> std::optional<std::string> {
    if (error) *error = "Không đọc được tệp " + pathForDisplay(path) + ": " + why;
    return std::nullopt;
  };
  // Every reason ends with a full stop, as the others here do.
  auto failed = [&](int cause) { return fail(systemReason(cause, FileAccess::Read) + "."); };
  // Whether the file is there could not be told.
  if (unknown) return failed(unknown);
  // Without O_NONBLOCK, opening a FIFO that nobody writes would wait forever;
  // what is no regular file is refused below before a byte is read.
  const int fd = ::open(real->c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return failed(errno);
  const detail::FdHolder held{fd};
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
  detail::noteSetRead(*real, fd, path);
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

} // namespace zul
