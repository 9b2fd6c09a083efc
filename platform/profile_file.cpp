/*
 * Holds an INI-style profile as its raw text lines and parses them again on each lookup, so
 * comments and hand-written lines stay where they are when the file is written back. A lookup runs
 * findSection and then findKey, which scans from the heading up to the next heading. Reads convert
 * the first matching key line. Writes either replace that line, insert a new one after the
 * section's last non-blank line, or append a new section. open and fromBytes fill lines_; bytes
 * and save join them back, and save is the only user of path_.
 */
#include "profile_file.h"

#include <filesystem>
#include <system_error>

#include "files.h"
#include "numbers.h"
#include "recent_files.h"

namespace zul {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Both names are trimmed first and then compared letter by letter with ASCII case folded, so "
// Font " matches "font". Folding keeps lengths, so differing sizes can fail early.
bool sameName(std::string_view a, std::string_view b) {
  a = trimBlanks(a);
  b = trimBlanks(b);
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  return true;
}

// The name of a section heading "[name]", or nothing for another line.
std::optional<std::string_view> sectionName(std::string_view line) {
  std::string_view t = trimBlanks(line);
  if (t.empty() || t.front() != '[') return std::nullopt;
  size_t close = t.find(']');
  // A heading with no ']' still counts, its name running to the line's end: "[Main" names "Main",
  // and "[a]x" names "a".
  std::string_view name = close == std::string_view::npos ? t.substr(1) : t.substr(1, close - 1);
  return trimBlanks(name);
}

// A key line "name=value" (not a comment): the name and the value.
struct KeyLine {
  std::string_view name, value;
};
std::optional<KeyLine> keyLine(std::string_view line) {
  std::string_view t = trimBlanks(line);
  // Lines starting with ';' are comments and lines starting with '[' are headings, so neither is
  // taken as a key even when it holds '='.
  if (t.empty() || t.front() == ';' || t.front() == '[') return std::nullopt;
  size_t eq = t.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  // The split is at the first '=', so a value may hold more: "a=b=c" gives name "a" and value
  // "b=c".
  return KeyLine{trimBlanks(t.substr(0, eq)), trimBlanks(t.substr(eq + 1))};
}

} // namespace

ProfileFile ProfileFile::fromBytes(std::string_view bytes) {
  ProfileFile p;
  p.lines_ = splitLines(bytes);
  return p;
}

ProfileFile ProfileFile::open(const std::string &path, std::string *error) {
  ProfileFile p;
  auto real = resolveExisting(path);
  // A found file keeps its resolved name, so save rewrites that file; otherwise the given path is
  // kept so that save creates it.
  p.path_ = real ? *real : path;
  // A missing file leaves lines_ empty and writes nothing to error.
  if (!real) return p;
  auto bytes = readFileBytes(*real, error);
  if (bytes) p.lines_ = splitLines(*bytes);
  return p;
}

int ProfileFile::findSection(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    auto name = sectionName(lines_[i]);
    // The first matching heading wins; a later heading of the same name is never found.
    if (name && sameName(*name, section)) return static_cast<int>(i);
  }
  return -1;
}

int ProfileFile::findKey(int heading, std::string_view key) const {
  // heading must be a valid index, which callers ensure by checking findSection for -1. Stopping
  // at the next heading keeps a key of a later section from being taken.
  for (size_t i = static_cast<size_t>(heading) + 1; i < lines_.size(); ++i) {
    if (sectionName(lines_[i])) break;
    auto k = keyLine(lines_[i]);
    if (k && sameName(k->name, key)) return static_cast<int>(i);
  }
  return -1;
}

std::optional<std::string> ProfileFile::readValue(std::string_view section,
                                                  std::string_view key) const {
  int heading = findSection(section);
  if (heading < 0) return std::nullopt;
  int line = findKey(heading, key);
  if (line < 0) return std::nullopt;
  // keyLine cannot be empty here, because findKey only returns lines it accepted.
  return std::string(keyLine(lines_[static_cast<size_t>(line)])->value);
}

std::string ProfileFile::readString(std::string_view section, std::string_view key,
                                    std::string_view fallback) const {
  auto v = readValue(section, key);
  return v ? *v : std::string(fallback);
}

int32_t ProfileFile::readInteger(std::string_view section, std::string_view key,
                                 int32_t fallback) const {
  auto v = readValue(section, key);
  if (!v) return fallback;
  try {
    return static_cast<int32_t>(readIntField(*v));
  } catch (const NotANumber &) {
    // A value readIntField rejects, "abc" say, gives the fallback just like a missing key.
    return fallback;
  }
}

bool ProfileFile::readBool(std::string_view section, std::string_view key, bool fallback) const {
  // Any nonzero integer reads true; a non-numeric value such as "yes" gives the fallback.
  return readInteger(section, key, fallback ? 1 : 0) != 0;
}

bool ProfileFile::writeString(std::string_view section, std::string_view key,
                              std::string_view value) {
  // A CR or LF would split the value into extra lines of the file.
  if (value.find_first_of("\r\n") != std::string_view::npos) return false;
  int heading = findSection(section);
  if (heading < 0) {
    lines_.push_back("[" + std::string(trimBlanks(section)) + "]");
    lines_.push_back(std::string(trimBlanks(key)) + "=" + std::string(value));
    return true;
  }
  int line = findKey(heading, key);
  if (line >= 0) {
    std::string_view name = keyLine(lines_[static_cast<size_t>(line)])->name;
    // The line is rebuilt without blanks around '=': "Size = 3" written with 5 becomes "Size=5".
    lines_[static_cast<size_t>(line)] = std::string(name) + "=" + std::string(value);
    return true;
  }
  // After the last line of the section that is not blank.
  size_t after = static_cast<size_t>(heading) + 1;
  // With lines "[A]", "x=1", "", "[B]" and heading 0, after ends at 2, so the new key goes before
  // the blank line that separates the sections.
  for (size_t i = after; i < lines_.size() && !sectionName(lines_[i]); ++i)
    if (!trimBlanks(lines_[i]).empty()) after = i + 1;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(after),
                std::string(trimBlanks(key)) + "=" + std::string(value));
  return true;
}

void ProfileFile::writeInteger(std::string_view section, std::string_view key, int32_t value) {
  // writeString's result is dropped; decimal text never holds a line end, so it is never refused.
  writeString(section, key, std::to_string(value));
}

void ProfileFile::writeBool(std::string_view section, std::string_view key, bool value) {
  writeString(section, key, value ? "1" : "0");
}

void ProfileFile::deleteKey(std::string_view section, std::string_view key) {
  int heading = findSection(section);
  if (heading < 0) return;
  // Every line of the key goes: a second one written by hand would
  // otherwise be read in its place.
  for (int line = findKey(heading, key); line >= 0; line = findKey(heading, key))
    lines_.erase(lines_.begin() + line);
}

std::string ProfileFile::bytes() const {
  LineWriter out;
  for (const auto &l : lines_) out.line(l);
  return out.bytes();
}

bool ProfileFile::save(std::string *error) const {
  std::error_code ec;
  std::string folder = folderOf(path_);
  // The error code is discarded, so the result rests on writeFileAtomic alone.
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  return writeFileAtomic(path_, bytes(), error);
}

std::string viewerSettingsPath() { return configFolder() + "/DUZURE.INI"; }

} // namespace zul
