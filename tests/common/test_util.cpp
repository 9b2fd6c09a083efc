#include "test_util.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <sys/fsuid.h>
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

bool haveCommands(const std::string &names) {
  std::istringstream words(names);
  for (std::string name; words >> name;)
    if (std::system(("command -v '" + name + "' >/dev/null 2>&1").c_str()) != 0) return false;
  return true;
}

bool haveTcvnIconv() {
  return std::system("printf 'a' | iconv -f TCVN5712-1 -t UTF-8 >/dev/null 2>&1") == 0;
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
