/*
 * Guards against a second running copy by taking an exclusive, non-blocking flock on a named file.
 * The constructor tries once and records the result, and the destructor closes the descriptor,
 * which releases the lock.
 */
#include "platform/single_instance.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zul {

std::string SingleInstance::defaultFolder() {
  const char *runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime) return runtime;
  std::error_code ec;
  std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
  return ec ? std::string("/tmp") : tmp.string();
}

SingleInstance::SingleInstance(const std::string &name, const std::string &folder)
    : path_((folder.empty() ? defaultFolder() : folder) + "/" + name) {
  // O_NOFOLLOW refuses a symbolic link at the path, and O_CLOEXEC keeps child processes from
  // inheriting the descriptor and its lock.
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd_ < 0) return; // nothing to lock: the program runs unguarded
  int rc;
  do {
    rc = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0 && errno == EWOULDBLOCK) acquired_ = false;
}

SingleInstance::~SingleInstance() {
  if (fd_ >= 0) ::close(fd_); // releases the lock
}

} // namespace zul
