/*
 * Finds the project file named on the first line of zulin.sys in the given folder. It returns a
 * path only when both the pointer file and the named file exist as regular files. Missing files,
 * directories, an empty file or a blank first line give nothing without a message; only a read
 * failure is shown to the user.
 */
#include "pre/pointer_file.h"

#include <filesystem>
#include <system_error>

#include "model/text_helpers.h"
#include "platform/files.h"
#include "platform/messages.h"

namespace zulpre {

std::optional<std::string> readPointerFile(const std::string &folder) {
  // An empty folder looks for the pointer file relative to the working directory.
  std::string path = folder.empty() ? std::string("zulin.sys") : folder + "/zulin.sys";
  auto existing = zul::resolveExisting(path);
  if (!existing) return std::nullopt;
  std::error_code ec;
  // A directory named zulin.sys is treated as missing.
  if (std::filesystem::is_directory(*existing, ec)) return std::nullopt;
  std::string error;
  auto bytes = zul::readFileBytes(*existing, &error);
  if (!bytes) {
    zul::showError(error);
    return std::nullopt;
  }
  auto lines = zul::splitLines(*bytes);
  if (lines.empty()) return std::nullopt;
  std::string name = Thu_vien::Trimmed(lines.front());
  if (name.empty()) return std::nullopt;
  auto project = zul::resolveExisting(name);
  if (!project || std::filesystem::is_directory(*project, ec)) return std::nullopt;
  return project;
}

} // namespace zulpre
