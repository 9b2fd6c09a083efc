#pragma once
// The recent-file list of the pre-processor: at most five file names, newest
// first, kept in a file of its own in the suite's settings folder.
#include <string>
#include <string_view>
#include <vector>

#include "profile_file.h"

namespace zul {

// The suite's settings folder: $XDG_CONFIG_HOME/zul, or ~/.config/zul when
// XDG_CONFIG_HOME is unset or empty. Not created here.
std::string configFolder();

// Puts `name` on top of a recent-file list: a name already listed moves up,
// and the list is cut to `capacity` names. An empty name changes nothing.
void addRecentName(std::vector<std::string> &items, const std::string &name, int capacity);

// A recent-file list kept in one section of a profile, newest first, under
// the keys prefix + first ... prefix + (first + capacity - 1). Reading leaves
// out missing and empty keys; writing writes the keys of the names present
// (at most `capacity`) and deletes the keys beyond them.
std::vector<std::string> readRecentList(const ProfileFile &profile, std::string_view section,
                                        std::string_view prefix, int first, int capacity);
void writeRecentList(ProfileFile &profile, std::string_view section, std::string_view prefix,
                     int first, int capacity, const std::vector<std::string> &names);

class RecentFiles {
public:
  static constexpr int kCapacity = 5;

  // `storePath` is the list's file; empty means defaultStorePath().
  explicit RecentFiles(std::string storePath = {});
  // configFolder() + "/zulpre.mru".
  static std::string defaultStorePath();

  const std::string &storePath() const { return path_; }
  const std::vector<std::string> &items() const { return items_; }

  // Reads the list from its file; a missing file gives an empty list. A file
  // that is there but cannot be read (no regular file, far too large, not
  // readable) gives an empty list and false, with the reader's reason.
  bool load(std::string *error = nullptr);
  // Writes the list (folder created when missing). False with a reason when
  // the file cannot be written, or is there but cannot be read (the names
  // it holds would be lost); the old file is then untouched.
  bool save(std::string *error = nullptr) const;

  // Puts `name` on top: a name already listed moves up, a new one pushes the
  // sixth off.
  void add(const std::string &name);

private:
  std::string path_;
  std::vector<std::string> items_;
};

} // namespace zul
