#include "files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tcvn3.h"

namespace zul {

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
  FILE *f = std::fopen(real->c_str(), "rb");
  if (!f) {
    if (error) *error = "Không mở được tệp " + pathForDisplay(path) + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::string data;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
  bool bad = std::ferror(f) != 0;
  std::fclose(f);
  if (bad) {
    if (error) *error = "Lỗi khi đọc tệp " + pathForDisplay(path);
    return std::nullopt;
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

// Writes `bytes` to a new temporary file beside `target`; its name goes to `tmpName`.
bool writeTemporary(const std::string &target, const std::vector<std::string_view> &pieces,
                    std::string &tmpName, std::string *error) {
  std::string tmpl = folderOf(target) + "." + fileNameOf(target) + ".XXXXXX";
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  auto fail = [&](const char *what) {
    if (error)
      *error = std::string("Không ghi được tệp ") + pathForDisplay(target) + " (" + what + ": " +
               std::strerror(errno) + ")";
    return false;
  };
  int fd = ::mkstemp(name.data());
  if (fd < 0) return fail("tạo tệp tạm");
  for (std::string_view bytes : pieces) {
    size_t done = 0;
    while (done < bytes.size()) {
      ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (w < 0) {
        if (errno == EINTR) continue;
        int saved = errno;
        ::close(fd);
        ::unlink(name.data());
        errno = saved;
        return fail("ghi");
      }
      done += static_cast<size_t>(w);
    }
  }
  // Keep the mode of the file being replaced, or the usual mode for a new one.
  struct stat st {};
  mode_t mode = 0644;
  if (::stat(target.c_str(), &st) == 0) mode = st.st_mode & 07777;
  ::fchmod(fd, mode);
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    int saved = errno;
    ::unlink(name.data());
    errno = saved;
    return fail("ghi");
  }
  tmpName = name.data();
  return true;
}

bool renameOver(const std::string &tmpName, const std::string &target, std::string *error) {
  if (::rename(tmpName.c_str(), target.c_str()) == 0) return true;
  int saved = errno;
  ::unlink(tmpName.c_str());
  if (error)
    *error = std::string("Không ghi được tệp ") + pathForDisplay(target) + " (đổi tên: " +
             std::strerror(saved) + ")";
  return false;
}

} // namespace

namespace {

// A target that exists but could not be replaced as the user would expect (a
// folder, or a file marked read-only) is refused before anything is written.
bool targetReplaceable(const std::string &target, std::string *error) {
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) return true;
  const char *why = nullptr;
  if (!S_ISREG(st.st_mode))
    why = "không phải là tệp";
  else if (::access(target.c_str(), W_OK) != 0 || (st.st_mode & 0222) == 0)
    why = "tệp chỉ đọc"; // marked so: refused also for root, who could write it
  if (!why) return true;
  if (error) *error = "Không ghi được tệp " + pathForDisplay(target) + " (" + why + ")";
  return false;
}

} // namespace

bool writeFileAtomic(std::string_view path, std::string_view bytes, std::string *error) {
  return writeFileAtomic(path, std::vector<std::string_view>{bytes}, error);
}

bool writeFileAtomic(std::string_view path, const std::vector<std::string_view> &pieces,
                     std::string *error) {
  std::string target(path), tmpName;
  return targetReplaceable(target, error) && writeTemporary(target, pieces, tmpName, error) &&
         renameOver(tmpName, target, error);
}

bool writeFilesAtomic(const std::vector<std::pair<std::string, std::string_view>> &files,
                      std::string *error) {
  for (const auto &file : files)
    if (!targetReplaceable(file.first, error)) return false;
  std::vector<std::string> temps;
  for (const auto &[target, bytes] : files) {
    std::string tmpName;
    if (!writeTemporary(target, {bytes}, tmpName, error)) {
      for (const auto &t : temps) ::unlink(t.c_str());
      return false;
    }
    temps.push_back(tmpName);
  }
  bool ok = true;
  for (size_t i = 0; i < files.size(); ++i) {
    if (!ok) {
      ::unlink(temps[i].c_str());
      continue;
    }
    ok = renameOver(temps[i], files[i].first, error);
  }
  return ok;
}

} // namespace zul
