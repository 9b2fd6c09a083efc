#pragma once
// The recent-file list of the pre-processor: at most five file names, newest
// first, kept in a file of its own in the suite's settings folder.
#include <string>
#include <vector>

namespace zul {

// The suite's settings folder: $XDG_CONFIG_HOME/zul, or ~/.config/zul when
// XDG_CONFIG_HOME is unset or empty. Not created here.
std::string configFolder();

// Puts `name` on top of a recent-file list: a name already listed moves up,
// and the list is cut to `capacity` names. An empty name changes nothing.
void addRecentName(std::vector<std::string> &items, const std::string &name, int capacity);

class RecentFiles {
public:
  static constexpr int kCapacity = 5;

  // `storePath` is the list's file; empty means defaultStorePath().
  explicit RecentFiles(std::string storePath = {});
  // configFolder() + "/zulpre.mru".
  static std::string defaultStorePath();

  const std::string &storePath() const { return path_; }
  const std::vector<std::string> &items() const { return items_; }

  // Reads the list from its file; a missing file gives an empty list.
  void load();
  // Writes the list (folder created when missing). False with a reason when
  // the file cannot be written; the old file is then untouched.
  bool save(std::string *error = nullptr) const;

  // Puts `name` on top: a name already listed moves up, a new one pushes the
  // sixth off.
  void add(const std::string &name);

private:
  std::string path_;
  std::vector<std::string> items_;
};

} // namespace zul
