#include "test_util.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zultest {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "zultest.XXXXXX").string();
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
  path_ = buf.data();
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string readAll(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void writeAll(const std::string &path, const std::string &bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string sourceDir() { return ZUL_SOURCE_DIR; }

std::vector<std::string> folderEntries(const std::string &dir) {
  std::vector<std::string> names;
  for (auto &e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> hiddenEntries(const std::string &dir) {
  std::vector<std::string> names;
  for (const std::string &n : folderEntries(dir))
    if (n[0] == '.') names.push_back(n);
  return names;
}

bool haveCommands(const std::string &names) {
  std::istringstream words(names);
  for (std::string name; words >> name;)
    if (std::system(("command -v '" + name + "' >/dev/null 2>&1").c_str()) != 0) return false;
  return true;
}

bool haveTcvnIconv() {
  return std::system("printf 'a' | iconv -f TCVN5712-1 -t UTF-8 >/dev/null 2>&1") == 0;
}

const char *unreadableName(Unreadable kind) {
  switch (kind) {
  case Unreadable::Fifo: return "FIFO";
  case Unreadable::Sparse2G: return "sparse 2 GB file";
  case Unreadable::DevZero: return "/dev/zero link";
  case Unreadable::Folder: return "folder";
  case Unreadable::NoReadRight: return "file without read right";
  }
  return "";
}

std::string unreadableReason(Unreadable kind) {
  switch (kind) {
  case Unreadable::Fifo:
  case Unreadable::DevZero: return "đây không phải là tệp dữ liệu (mà là ống dẫn, thiết bị hay ổ cắm).";
  case Unreadable::Sparse2G:
    return "tệp lớn quá (2048 MB), không thể là tệp của một dự án (chương trình đọc tệp đến 256 MB).";
  case Unreadable::Folder: return "đây là một thư mục, không phải tệp.";
  case Unreadable::NoReadRight: return "không có quyền đọc tệp.";
  }
  return "";
}

void makeUnreadable(const std::string &path, Unreadable kind) {
  namespace fs = std::filesystem;
  if (kind != Unreadable::NoReadRight) fs::remove_all(path);
  switch (kind) {
  case Unreadable::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path; break;
  case Unreadable::Sparse2G:
    writeAll(path, "");
    fs::resize_file(path, 2ull << 30); // sparse: no disk taken
    break;
  case Unreadable::DevZero: fs::create_symlink("/dev/zero", path); break;
  case Unreadable::Folder:
    fs::create_directory(path);
    writeAll(path + "/giu", "giu");
    break;
  case Unreadable::NoReadRight: fs::permissions(path, fs::perms::owner_write); break;
  }
}

namespace {
constexpr uid_t kNobody = 65534;
}

OrdinaryUserRights::OrdinaryUserRights() {
  if (::geteuid() != 0) return;
  ::setfsuid(kNobody);
  dropped_ = true;
}

OrdinaryUserRights::~OrdinaryUserRights() {
  if (dropped_) ::setfsuid(0);
}

bool OrdinaryUserRights::inForce() const {
  return !dropped_ || ::setfsuid(static_cast<uid_t>(-1)) == kNobody;
}

} // namespace zultest
