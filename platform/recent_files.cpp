/*
 * Keeps the pre-processor's recent-name list under keys F0 to F4 of one profile section and
 * provides the list helpers. load reads the file through ProfileFile::open and readRecentList.
 * save opens the file again so its other lines survive, rewrites the keys, and saves it whole. add
 * changes only the list in memory, so save must follow for the change to last.
 */
#include "recent_files.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "files.h"
#include "profile_file.h"

namespace zul {

namespace {
// The file is a profile with one section, "MRU Items", whose keys F0 (newest)
// to F4 hold the names' bytes as they are.
constexpr const char *kSection = "MRU Items";
constexpr const char *kKeyPrefix = "F";
} // namespace

std::string configFolder() {
  const char *xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/zul";
  const char *home = std::getenv("HOME");
  // With HOME unset or empty the folder is relative: "./.config/zul".
  return std::string(home && *home ? home : ".") + "/.config/zul";
}

RecentFiles::RecentFiles(std::string storePath)
    : path_(storePath.empty() ? defaultStorePath() : std::move(storePath)) {}

std::string RecentFiles::defaultStorePath() { return configFolder() + "/zulpre.mru"; }

bool RecentFiles::load(std::string *error) {
  std::string reason;
  items_ = readRecentList(ProfileFile::open(path_, &reason), kSection, kKeyPrefix, 0, kCapacity);
  // Success is judged by open leaving reason empty.
  if (reason.empty()) return true;
  if (error) *error = reason;
  return false;
}

bool RecentFiles::save(std::string *error) const {
  std::string reason;
  ProfileFile p = ProfileFile::open(path_, &reason);
  // An unreadable file is never overwritten, since the names it holds would be lost.
  if (!reason.empty()) {
    if (error) *error = reason;
    return false;
  }
  writeRecentList(p, kSection, kKeyPrefix, 0, kCapacity, items_);
  return p.save(error);
}

std::vector<std::string> readRecentList(const ProfileFile &p, std::string_view section,
                                        std::string_view prefix, int first, int capacity) {
  std::vector<std::string> names;
  for (int k = first; k < first + capacity; ++k) {
    std::string name = p.readString(section, std::string(prefix) + std::to_string(k), "");
    // Missing and empty keys both read as "" and are skipped, so gaps close up: F0 and F2 set give
    // two names.
    if (!name.empty()) names.push_back(std::move(name));
  }
  return names;
}

void writeRecentList(ProfileFile &p, std::string_view section, std::string_view prefix, int first,
                     int capacity, const std::vector<std::string> &names) {
  auto key = [&](int k) { return std::string(prefix) + std::to_string(k); };
  int k = first;
  for (const auto &name : names) {
    if (k >= first + capacity) break;
    // k moves on only when the write is accepted: names "a", "b\nc", "d" give F0=a and F1=d, and
    // F2 to F4 are deleted.
    if (p.writeString(section, key(k), name)) ++k;
  }
  // Deleting the remaining keys keeps names from an older, longer list from reappearing.
  for (; k < first + capacity; ++k) p.deleteKey(section, key(k));
}

void addRecentName(std::vector<std::string> &items, const std::string &name, int capacity) {
  if (name.empty()) return;
  // Every exact, case-sensitive copy is removed before the name goes on top.
  std::erase(items, name);
  items.insert(items.begin(), name);
  if (items.size() > static_cast<size_t>(capacity)) items.resize(static_cast<size_t>(capacity));
}

void RecentFiles::add(const std::string &name) { addRecentName(items_, name, kCapacity); }

} // namespace zul
