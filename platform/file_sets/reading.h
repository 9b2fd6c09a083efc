#pragma once
// The reading of a whole set (SetReading in files.h): the files that
// readFileBytes reads while one stands are noted through here.
#include <string>
#include <string_view>

namespace zul::detail {

// For readFileBytes: the file at `read`, open as `fd` (-1: none there), asked for as `asked`.
void noteSetRead(const std::string &read, int fd, std::string_view asked);

} // namespace zul::detail
