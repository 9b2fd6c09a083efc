#pragma once
// The project pointer file "zulin.sys": its first line, trimmed of blanks,
// names the project data file. The pre-processor reads it from its own
// folder and never writes it.
#include <optional>
#include <string>

namespace zulpre {

// The project that `folder`/zulin.sys names, when the pointer file exists and
// its first line names an existing file (looked up without regard to case).
// Nothing, silently, when either is missing; an unreadable pointer file is
// reported in the error box first.
std::optional<std::string> readPointerFile(const std::string &folder);

} // namespace zulpre
