#pragma once
// Help. The programs' help files are Windows help files, which Linux cannot
// show: the help command opens the file with the desktop's viewer for it
// when the file is there and a viewer takes it, and otherwise says that help
// is not available.
#include <string>

namespace zul {

// Opens the help file `path` (found without regard to case, as files coming
// from Windows are named). False, after the message "Không mở được tệp trợ
// giúp: <path>", when the file is missing or nothing could open it.
bool openHelpFile(const std::string &path);

} // namespace zul
