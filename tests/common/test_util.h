#pragma once
// Small helpers for tests: a scratch folder and file access.
#include <filesystem>
#include <string>

namespace zultest {

// A fresh empty folder under the system's temporary folder, removed at the end.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir &) = delete;
  TempDir &operator=(const TempDir &) = delete;
  const std::string &path() const { return path_; }
  std::string file(const std::string &name) const { return path_ + "/" + name; }

private:
  std::string path_;
};

std::string readAll(const std::string &path);
void writeAll(const std::string &path, const std::string &bytes);
// The folder of the source tree (for fixtures).
std::string sourceDir();

} // namespace zultest
