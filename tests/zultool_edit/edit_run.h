#pragma once
// Runs `zultool edit` on a project written from a text, with a script on
// standard input, and hands back what it printed and wrote.
#include <filesystem>
#include <functional>
#include <string>

namespace zultest {

struct EditRun {
  int status = -1;
  std::string out;   // standard output
  std::string err;   // standard error (the program's messages, one a line)
  std::string zul;   // the written data file (empty when none was written)
  std::string mct;   // the written section-count file
  std::filesystem::perms zulMode{}, mctMode{}; // their modes
  bool written = false;
};

// `project`: the data file's text (LF line ends become CR LF), "-" for a new
// project, or empty for a data file that does not exist; `mct`: the
// section-count file beside it (none when empty); `outName`: where OUT goes,
// inside the run's folder; `prepare`: called with that folder before the run.
EditRun runEdit(const std::string &project, const std::string &script, const std::string &mct = {},
                const std::string &outName = "out.zul",
                const std::function<void(const std::string &folder)> &prepare = {});

// Text with LF line ends as the suite writes it (CR LF).
std::string crlf(const std::string &text);

// Text with its CR taken off (LF line ends).
std::string lf(const std::string &text);

// A file of the sample project (`ext` with its dot: ".zul") with LF line ends.
std::string sample(const char *ext);

} // namespace zultest
