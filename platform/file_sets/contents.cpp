#include "contents.h"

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

#include "descriptors.h"

namespace zul::detail {

constexpr std::uint64_t kFnvPrime = 1099511628211ull;

void ContentHasher::add(std::string_view bytes) {
  const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
  size_t n = bytes.size();
  size_t fill = static_cast<size_t>(size_ % 8);
  size_ += n;
  // The word begun before, filled up first.
  for (; fill != 0 && n != 0; ++p, --n) {
    tail_ |= static_cast<std::uint64_t>(*p) << (8 * fill);
    if (++fill == 8) {
      words_ = (words_ ^ tail_) * kFnvPrime;
      tail_ = 0;
      fill = 0;
    }
  }
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t word = 0;
    for (int i = 7; i >= 0; --i) word = word << 8 | p[i]; // little-endian on any machine
    words_ = (words_ ^ word) * kFnvPrime;
  }
  for (size_t i = 0; i < n; ++i) tail_ |= static_cast<std::uint64_t>(p[i]) << (8 * (fill + i));
}

Contents ContentHasher::contents() const {
  return {size_, size_ % 8 != 0 ? (words_ ^ tail_) * kFnvPrime : words_};
}

std::optional<Contents> contentsOfFile(int fd) {
  ContentHasher h;
  char buffer[65536];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return h.contents();
    h.add(std::string_view(buffer, static_cast<size_t>(n)));
    at += n;
  }
}

// What the regular file at `path` holds; nothing when there is none there
// (or no regular file), or when it cannot be read: then `cause`, where
// given, has the system's reason (else 0). A hidden file of the writer's is
// never followed through a link.
std::optional<Contents> contentsOf(const std::string &path, bool follow, int *cause) {
  if (cause) *cause = 0;
  const FdHolder in{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                                            (follow ? 0 : O_NOFOLLOW))};
  struct stat st {};
  if (in.fd < 0 || ::fstat(in.fd, &st) != 0) {
    // (A link in a hidden file's place is no file of the writer's.)
    if (cause && errno != ENOENT && !(errno == ELOOP && !follow)) *cause = errno;
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) return std::nullopt;
  std::optional<Contents> held = contentsOfFile(in.fd);
  if (!held && cause) *cause = errno;
  return held;
}

// Whether the file open as `fd` holds what the file at `path` holds: the same
// file under another name, or a copy byte for byte. Takes no memory.
bool sameContents(int fd, const std::string &path) {
  const FdHolder other{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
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

} // namespace zul::detail
