#include "record.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <compare>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "hidden_names.h"
#include "platform/files.h"

namespace zul::detail {

namespace {

constexpr std::string_view kRecordHeader = "zul-set 2";
constexpr size_t kMaxRecordBytes = 1 << 16;

// Whether plain file names, the first target first, are a set the suite
// writes together: a project's data file (its own extension may be anything)
// with its section counts BASE.mct, or Zultohop's table BASE.th with BASE.th1,
// BASE.tt and BASE.bdb. The first name does not begin with '.', so that it
// has a base; the letters of the extensions may be in any case (a project
// from Windows), and no name is given twice, in any case. Nothing else is
// ever recorded, so that a record found in a folder names no file of the
// user's but a file of the suite's own sets.
bool ofOneSet(const std::vector<std::string> &names) {
  const std::string_view first = names.front();
  if (first.empty() || first[0] == '.') return false;
  const std::string_view base = baseOf(first);
  const bool tables = sameLetters(first.substr(base.size()), ".th");
  bool project = false, table = false;
  for (size_t i = 1; i < names.size(); ++i) {
    const std::string_view name = names[i];
    if (baseOf(name) != base) return false;
    const std::string_view extension = name.substr(base.size());
    if (sameLetters(extension, ".mct"))
      project = true;
    else if (tables && (sameLetters(extension, ".th1") || sameLetters(extension, ".tt") ||
                        sameLetters(extension, ".bdb")))
      table = true;
    else
      return false;
  }
  if (project && table) return false;
  for (size_t i = 0; i < names.size(); ++i)
    for (size_t k = 0; k < i; ++k)
      if (sameLetters(names[i], names[k])) return false;
  return true;
}

// A name the record may give: a plain file name of its own folder.
bool plainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

std::string encodeName(std::string_view name) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (const unsigned char c : name) {
    if (c <= ' ' || c >= 0x7F || c == '%') {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::optional<std::string> decodeName(std::string_view text) {
  auto digit = [](char c) {
    return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
  };
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size() || digit(text[i + 1]) < 0 || digit(text[i + 2]) < 0)
      return std::nullopt;
    out += static_cast<char>(digit(text[i + 1]) * 16 + digit(text[i + 2]));
    i += 2;
  }
  if (!plainName(out) || out.find('\0') != std::string::npos) return std::nullopt;
  return out;
}

std::string hexOf(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

std::uint64_t checksumOf(std::string_view text) {
  ContentHasher h;
  h.add(text);
  return h.contents().hash;
}

} // namespace

// The record's text is
//   zul-set 2
//   TARGET TEMPORARY OLD SIZE HASH OLDSIZE OLDHASH  (one line per file, in order; two or more)
//   end COUNT CHECKSUM
// TARGET, TEMPORARY and OLD are plain file names in the record's folder: the
// target, its new file's temporary and the old file's second name ("-", and
// "-" for OLDSIZE and OLDHASH: the target was not there). SIZE and HASH tell
// what the new file holds, OLDSIZE and OLDHASH what the file it replaces
// held (the hash of its bytes as ContentHasher takes it, 64 bits in
// hexadecimal), so that a copy of the folder is finished as the original
// would be, and a target changed since the save is known. Names are written
// with every byte outside visible ASCII, and '%', as %XX. CHECKSUM is the
// same hash of every byte before the "end" line. Lines end in LF: the file is the suite's own and
// never a project's.
std::optional<std::vector<RecordEntry>> parseRecord(std::string_view text, const std::string &folder,
                                                    std::string_view recordName) {
  if (text.empty() || text.back() != '\n') return std::nullopt;
  const size_t lastStart = text.rfind('\n', text.size() - 2) + 1; // 0 when there is one line
  std::vector<std::string_view> fields;
  auto split = [&](std::string_view line) {
    fields.clear();
    for (size_t at = 0; at <= line.size();) {
      const size_t blank = std::min(line.find(' ', at), line.size());
      fields.push_back(line.substr(at, blank - at));
      at = blank + 1;
    }
  };
  auto number = [](std::string_view field, std::uint64_t &value, int base = 10) {
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value, base);
    return ec == std::errc() && end == field.data() + field.size() && !field.empty() &&
           (base == 10 || field.size() == 16);
  };
  split(text.substr(lastStart, text.size() - 1 - lastStart));
  std::uint64_t count = 0;
  if (fields.size() != 3 || fields[0] != "end" || !number(fields[1], count) ||
      fields[2] != hexOf(checksumOf(text.substr(0, lastStart))))
    return std::nullopt;
  std::vector<RecordEntry> entries;
  size_t at = text.find('\n') + 1;
  if (text.substr(0, at) != std::string(kRecordHeader) + "\n") return std::nullopt;
  const std::string first = recordTarget(recordName);
  std::vector<std::string> names;
  while (at < lastStart) {
    const size_t end = text.find('\n', at);
    split(text.substr(at, end - at));
    at = end + 1;
    if (fields.size() != 7) return std::nullopt;
    const auto target = decodeName(fields[0]), temporary = decodeName(fields[1]);
    const bool wasNew = fields[2] == "-";
    const auto old = wasNew ? std::optional<std::string>("") : decodeName(fields[2]);
    RecordEntry &e = entries.emplace_back();
    if (!target || !temporary || !old || !number(fields[3], e.made.size) ||
        !number(fields[4], e.made.hash, 16))
      return std::nullopt;
    if (wasNew ? fields[5] != "-" || fields[6] != "-"
               : !number(fields[5], e.was.size) || !number(fields[6], e.was.hash, 16))
      return std::nullopt;
    // Named after the record's own target, with hidden files of the
    // writer's own forms.
    if ((entries.size() == 1 && hiddenStem(*target) != first) ||
        !isHiddenNameOf(*temporary, *target, Hidden::Temporary) ||
        (!wasNew && !isHiddenNameOf(*old, *target, Hidden::OldFile)))
      return std::nullopt;
    names.push_back(*target);
    e.target = folder + *target;
    e.temporary = folder + *temporary;
    if (!wasNew) e.old = folder + *old;
  }
  // A set is two files or more: a single file is replaced in one rename and
  // never recorded.
  if (entries.size() != count || entries.size() < 2) return std::nullopt;
  // One of the sets the suite writes, and nothing else.
  if (!ofOneSet(names)) return std::nullopt;
  return entries;
}

// Up to kMaxRecordBytes of an open file, from its start (whatever its
// offset); nothing when it is larger or cannot be read.
std::optional<std::string> readRecordFile(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(text.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return text;
    text.append(buffer, static_cast<size_t>(n));
    if (text.size() > kMaxRecordBytes) return std::nullopt;
  }
}

// Whether a record's text is one cut short while it was written: empty, the
// start of its first line, or that line and more without the end line. Its
// writer flushes the whole record before the first rename of its set, so
// that such a one, where every new file it names is still under its
// temporary's name (leftBeforeAnyRename), shows that none was made.
bool withoutEnd(std::string_view text) {
  const std::string header = std::string(kRecordHeader) + "\n";
  if (text.size() <= header.size()) return header.compare(0, text.size(), text) == 0;
  if (text.substr(0, header.size()) != header) return false;
  for (size_t at = header.size(), end; (end = text.find('\n', at)) != std::string_view::npos; at = end + 1) {
    const std::string_view line = text.substr(at, end - at);
    if (line.substr(0, 4) == "end " && std::count(line.begin(), line.end(), ' ') == 2) return false;
  }
  return true;
}

// Whether a record's text without its end line (withoutEnd) is one that
// its writer, killed, left before any rename of its set: the new file of
// every entry written whole is still under its temporary's name (one
// renamed since shows that the record is no writer's cut short: damaged).
bool leftBeforeAnyRename(std::string_view text, const std::string &folder) {
  if (!withoutEnd(text)) return false;
  for (size_t at = text.find('\n') + 1, end; at != 0 && (end = text.find('\n', at)) != std::string_view::npos;
       at = end + 1) {
    const std::string_view line = text.substr(at, end - at);
    const size_t blank = line.find(' ');
    const std::optional<std::string> temporary =
        blank == std::string_view::npos ? std::nullopt
                                        : decodeName(line.substr(blank + 1, line.find(' ', blank + 1) - blank - 1));
    struct stat st {};
    if (!temporary || ::lstat((folder + *temporary).c_str(), &st) != 0) return false;
  }
  return true;
}

std::string recordText(const std::vector<RecordEntry> &entries) {
  std::string text = std::string(kRecordHeader) + "\n";
  for (const RecordEntry &e : entries) {
    text += encodeName(fileNameOf(e.target)) + " " + encodeName(fileNameOf(e.temporary)) + " " +
            (e.old.empty() ? std::string("- ") : encodeName(fileNameOf(e.old)) + " ") +
            std::to_string(e.made.size) + " " + hexOf(e.made.hash) + " " +
            (e.old.empty() ? std::string("- -")
                           : std::to_string(e.was.size) + " " + hexOf(e.was.hash)) +
            "\n";
  }
  return text + "end " + std::to_string(entries.size()) + " " + hexOf(checksumOf(text)) + "\n";
}

bool recordable(const std::vector<std::string> &targets, std::string *why) {
  const std::string notOneSet =
      "các tệp ghi cùng lúc phải là các tệp đi kèm của một dự án, trong cùng một thư mục";
  std::vector<std::string> names;
  for (const std::string &t : targets) names.push_back(fileNameOf(t));
  if (!ofOneSet(names)) {
    if (why)
      *why = names.front().empty() || names.front()[0] != '.'
                 ? notOneSet
                 : "tên dự án " + pathForDisplay(names.front()) +
                       " bắt đầu bằng dấu chấm, không có phần tên trước phần mở rộng: mời bạn đặt "
                       "cho dự án một tên không bắt đầu bằng dấu chấm";
    return false;
  }
  const auto folderId = [](const std::string &target, struct stat &st) {
    const std::string folder = folderOf(target);
    return ::stat(folder.empty() ? "." : folder.c_str(), &st) == 0;
  };
  // A folder that cannot be looked at is said when its files are made.
  struct stat first {};
  if (!folderId(targets.front(), first)) return true;
  for (const std::string &t : targets) {
    struct stat st {};
    if (!folderId(t, st)) return true;
    if (st.st_dev != first.st_dev || st.st_ino != first.st_ino) {
      if (why) *why = notOneSet;
      return false;
    }
  }
  return true;
}

} // namespace zul::detail
