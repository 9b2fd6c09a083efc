#include "recent_files.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "files.h"

namespace zul {

namespace {
constexpr const char *kSection = "[MRU Items]";
}

std::string configFolder() {
  const char *xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/zul";
  const char *home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.config/zul";
}

RecentFiles::RecentFiles(std::string storePath)
    : path_(storePath.empty() ? defaultStorePath() : std::move(storePath)) {}

std::string RecentFiles::defaultStorePath() { return configFolder() + "/zulpre.mru"; }

// The file holds one section "[MRU Items]" with the entries F0 (newest) to
// F4, each "Fn=name" with the name's bytes as they are.
void RecentFiles::load() {
  items_.clear();
  auto bytes = readFileBytes(path_);
  if (!bytes) return;
  std::vector<std::string> slots(kCapacity);
  bool inSection = false;
  for (const std::string &line : splitLines(*bytes)) {
    if (!line.empty() && line.front() == '[') {
      inSection = line == kSection;
      continue;
    }
    if (!inSection || line.size() < 4 || (line[0] != 'F' && line[0] != 'f')) continue;
    const char digit = line[1];
    if (digit < '0' || digit >= '0' + kCapacity || line[2] != '=') continue;
    slots[static_cast<size_t>(digit - '0')] = line.substr(3);
  }
  for (auto &s : slots)
    if (!s.empty()) items_.push_back(s);
}

bool RecentFiles::save(std::string *error) const {
  std::error_code ec;
  std::filesystem::create_directories(folderOf(path_), ec);
  LineWriter out;
  out.line(kSection);
  for (size_t i = 0; i < items_.size(); ++i) {
    std::string entry = "F";
    entry += std::to_string(i);
    entry += '=';
    entry += items_[i];
    out.line(entry);
  }
  return out.commit(path_, error);
}

void addRecentName(std::vector<std::string> &items, const std::string &name, int capacity) {
  if (name.empty()) return;
  std::erase(items, name);
  items.insert(items.begin(), name);
  if (items.size() > static_cast<size_t>(capacity)) items.resize(static_cast<size_t>(capacity));
}

void RecentFiles::add(const std::string &name) { addRecentName(items_, name, kCapacity); }

} // namespace zul
