#pragma once
// What a file holds as a set's record tells it (Contents, ContentHasher in
// files.h): of an open file, of a file by its name, and two files compared.
#include <optional>
#include <string>

#include "platform/files.h"

namespace zul::detail {

// What the open file `fd` holds, read from its start; nothing when it cannot
// be read.
std::optional<Contents> contentsOfFile(int fd);

// What the regular file at `path` holds; nothing when none is there or it cannot be read (`cause`).
std::optional<Contents> contentsOf(const std::string &path, bool follow, int *cause = nullptr);

// Whether the file open as `fd` holds what the file at `path` holds.
bool sameContents(int fd, const std::string &path);

} // namespace zul::detail
