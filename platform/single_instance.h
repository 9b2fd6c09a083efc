#pragma once
// Keeps a program to one running copy per user: a lock file of a fixed name
// in $XDG_RUNTIME_DIR (the temporary folder when that is unset), locked for
// as long as the guard lives. The system drops the lock when the process
// ends, however it ends, so the lock of a dead process is simply taken over;
// the file itself stays and is never written.
//
// The file is opened without following a symbolic link and created readable
// by its owner only. When it cannot be opened at all (a folder that cannot be
// written, a file of another user in a shared temporary folder) the guard
// keeps nothing out: the program runs rather than refuse to start.
#include <string>

namespace zul {

class SingleInstance {
public:
  // `folder` empty: $XDG_RUNTIME_DIR, else the temporary folder.
  explicit SingleInstance(const std::string &name, const std::string &folder = {});
  ~SingleInstance();
  SingleInstance(const SingleInstance &) = delete;
  SingleInstance &operator=(const SingleInstance &) = delete;

  // False when another live process holds the lock.
  bool acquired() const { return acquired_; }
  const std::string &path() const { return path_; }

  // $XDG_RUNTIME_DIR when set and not empty, else the temporary folder.
  static std::string defaultFolder();

private:
  std::string path_;
  int fd_ = -1;
  bool acquired_ = true;
};

} // namespace zul
