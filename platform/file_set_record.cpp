#include "file_set_record.h"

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

#include "files.h"
#include "messages.h"

namespace zul::detail {

int recordWaitMilliseconds = 10000;
dirent *(*readFolder)(DIR *listing) = ::readdir;
int recordMakingMilliseconds = 2000;

FdHolder::~FdHolder() {
  if (fd >= 0) ::close(fd);
}

namespace {

struct DirHolder {
  DIR *dir;
  ~DirHolder() {
    if (dir) ::closedir(dir);
  }
};
struct FreeHolder {
  char *p;
  ~FreeHolder() { std::free(p); }
};

constexpr std::string_view kMarker = "~zul";
constexpr std::string_view kRecordEnding = "~zul-set";
constexpr std::string_view kRecordHeader = "zul-set 2";
constexpr size_t kMaxRecordBytes = 1 << 16;

// The longest file name the file systems take (255 bytes).
constexpr size_t kNameMax = 255;

std::string_view middleOf(Hidden kind) {
  switch (kind) {
  case Hidden::Temporary: return "~zul.";
  case Hidden::OldFile: return "~zul-cu.";
  case Hidden::Record: return "~zul-set";
  case Hidden::RecordTemporary: return "~zul-set.";
  }
  return {};
}

// The part of a target's name that its hidden names carry (STEM in
// ".STEM~zul-set.XXXXXX"): the name itself where every hidden name fits in
// kNameMax bytes (a name of up to 239 bytes). A longer one is shortened to 239
// bytes: its beginning, "~", sixteen letters that tell it from every other
// name, and its extension (from its first '.', where that is at most 32
// bytes; else none), as "Công trình ... khung~kdaPgibnFeohcmaj.zul". The
// sixteen letters (a to p) give a hash of the whole name taken without
// regard to the case of its letters, their capitals a second hash of the name
// as it is: so a name opened under other capitals has the same stem but for
// its capitals, as the name has, and two names of one folder that differ only
// in capitals have two stems. A stem keeps what tells which records are
// finished wherever met: the ending ".zul", the extension ".th". The
// beginning is cut before a character, never inside one in UTF-8.
std::string hiddenStem(std::string_view name) {
  constexpr size_t kStemMax = kNameMax - 1 - std::string_view("~zul-set.XXXXXX").size();
  constexpr size_t kEndingKept = 32;
  if (name.size() <= kStemMax) return std::string(name);
  // Every bit of a hash moved by every bit of the name (ContentHasher's low
  // bits see only the low bits of its words).
  const auto mixed = [](std::uint64_t x) {
    x = (x ^ (x >> 33)) * 0xff51afd7ed558ccdull;
    x = (x ^ (x >> 33)) * 0xc4ceb9fe1a85ec53ull;
    return x ^ (x >> 33);
  };
  std::string folded(name);
  for (char &c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  ContentHasher anyCase, asItIs;
  anyCase.add(folded);
  asItIs.add(name);
  const std::uint64_t letters = mixed(anyCase.contents().hash), capitals = mixed(asItIs.contents().hash);
  std::string mark = "~";
  for (int i = 0; i < 16; ++i)
    mark += static_cast<char>(((capitals >> i) & 1 ? 'A' : 'a') + ((letters >> (4 * i)) & 15));
  const size_t dot = name.find('.');
  const std::string_view ending =
      dot != std::string_view::npos && name.size() - dot <= kEndingKept ? name.substr(dot) : "";
  size_t head = kStemMax - mark.size() - ending.size();
  for (int back = 0; back < 3 && (static_cast<unsigned char>(name[head]) & 0xC0) == 0x80; ++back)
    --head;
  return std::string(name.substr(0, head)) + mark + std::string(ending);
}

// Whether `name` is "." + the target's hidden stem + the middle of `kind` +
// six letters or digits: a hidden file of that kind that the writer makes.
bool isHiddenNameOf(std::string_view name, std::string_view target, Hidden kind) {
  const std::string stem = hiddenStem(target);
  const std::string_view middle = middleOf(kind);
  const size_t head = 1 + stem.size() + middle.size();
  if (name.size() != head + 6 || name[0] != '.' || name.substr(1, stem.size()) != stem ||
      name.substr(1 + stem.size(), middle.size()) != middle)
    return false;
  for (const char c : name.substr(head))
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
      return false;
  return true;
}

// The hidden stem of the first target of the record named `name` (the
// target's name, unless that is long); "" when it is no record's name.
std::string recordTarget(std::string_view name) {
  if (name.size() <= 1 + kRecordEnding.size() || name[0] != '.' ||
      name.substr(name.size() - kRecordEnding.size()) != kRecordEnding)
    return {};
  return std::string(name.substr(1, name.size() - 1 - kRecordEnding.size()));
}

// The base name of a plain file name: cut at its first '.'.
std::string_view baseOf(std::string_view name) { return name.substr(0, name.find('.')); }

// Whether two names are the same but for the case of their letters (ASCII).
bool sameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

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

// Up to kMaxRecordBytes of an open file; nothing when it is larger or
// cannot be read.
std::optional<std::string> readRecordFile(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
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

// Whether the open file `st` was last written less than `milliseconds` ago
// (or, by a clock that differs, as far ahead).
bool younger(const struct stat &st, long long milliseconds) {
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const long long age = (static_cast<long long>(now.tv_sec) - st.st_mtim.tv_sec) * 1000 +
                        (now.tv_nsec - st.st_mtim.tv_nsec) / 1000000;
  return age < milliseconds && -age < milliseconds;
}

// Whether the record open as `fd`, whose lock this program holds, is one
// without its end line made only moments ago: a living writer's, between
// its making and its writer's lock.
bool justMade(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !younger(st, recordMakingMilliseconds)) return false;
  ::lseek(fd, 0, SEEK_SET);
  const std::optional<std::string> text = readRecordFile(fd);
  return text && withoutEnd(*text);
}

} // namespace

int stillNamed(int fd, const std::string &path) {
  struct stat open {}, named {};
  if (::fstat(fd, &open) != 0 || statPath(path.c_str(), &named, false) != 0) return errno;
  return open.st_dev == named.st_dev && open.st_ino == named.st_ino ? 0 : ENOENT;
}

namespace {

// What the regular file at `path` holds; nothing when there is none there
// (or no regular file), or when it cannot be read: then `cause`, where
// given, has the system's reason (else 0). A hidden file of the writer's is
// never followed through a link.
std::optional<Contents> contentsOf(const std::string &path, bool follow, int *cause = nullptr) {
  if (cause) *cause = 0;
  const FdHolder in{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                                            (follow ? 0 : O_NOFOLLOW))};
  struct stat st {};
  if (in.fd < 0 || ::fstat(in.fd, &st) != 0) {
    // (A link in a hidden file's place is no file of the writer's.)
    if (cause && errno != ENOENT && !(errno == ELOOP && !follow)) *cause = errno;
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) return std::nullopt;
  std::optional<Contents> held = contentsOfFile(in.fd);
  if (!held && cause) *cause = errno;
  return held;
}

bool exists(const std::string &path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

std::string namesOf(const std::vector<RecordEntry> &entries) {
  std::string names;
  for (const RecordEntry &e : entries) names += (names.empty() ? "" : ", ") + pathForDisplay(e.target);
  return names;
}

// What one look at a folder has to say: records that cannot be used (each
// named with what is wrong), sets that could not be finished, sets finished.
struct Said {
  std::vector<std::string> unusable, errors, finished;
};

void (*gWaitHook)(bool waiting) = nullptr;
void (*gWaitTick)() = nullptr;

// The records this program has waited for in vain, as the system tells one
// file from another that takes its name later.
struct FileId {
  dev_t dev;
  ino_t ino;
  long long ctimeSec, ctimeNsec;
  auto operator<=>(const FileId &) const = default;
};
FileId idOf(const struct stat &st) {
  return {st.st_dev, st.st_ino, static_cast<long long>(st.st_ctim.tv_sec),
          static_cast<long long>(st.st_ctim.tv_nsec)};
}
std::mutex gWaitedOutMutex;
std::set<FileId> &waitedOut() {
  static std::set<FileId> records;
  return records;
}

// The new files that the recovery could not keep under visible names (their
// hidden temporaries), by the record that still names them.
std::mutex gOnlyHiddenMutex;
std::map<FileId, std::vector<std::string>> &onlyHidden() {
  static std::map<FileId, std::vector<std::string>> files;
  return files;
}

// Takes the lock of the record open as `fd`, waiting for a living writer to
// finish its commit (milliseconds) up to `until`, also while the record is
// one without its end line made only moments ago (its writer's lock not yet
// taken); the program shows that it waits meanwhile. False when it is still
// held (or so made) then.
bool waitForLock(int fd, std::chrono::steady_clock::time_point until) {
  bool waiting = false;
  const auto done = [&](bool result) {
    if (waiting && gWaitHook) gWaitHook(false);
    return result;
  };
  for (;;) {
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    // (No locks here: nothing to wait for but a record just made.)
    if ((locked || (errno != EWOULDBLOCK && errno != EINTR)) && !justMade(fd)) return done(true);
    if (locked) ::flock(fd, LOCK_UN); // its writer takes it now
    if (std::chrono::steady_clock::now() >= until) return done(false);
    if (!waiting && gWaitHook) gWaitHook(true);
    waiting = true;
    if (gWaitTick) gWaitTick();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool sameContents(int fd, const std::string &path);

// The visible name under which the recovery keeps a new file that it cannot
// put in its place: the target's base, " (ban moi)" ("bản mới": the new
// version) or " (ban moi N)", then the rest of its name, as
// "khung (ban moi).mct". It is no name of the writer's hidden files, and the
// suite removes no file of this form.
std::string keptName(const std::string &target, int n) {
  const std::string name = fileNameOf(target);
  const std::string_view base = baseOf(name);
  return folderOf(target) + std::string(base) +
         (n == 1 ? std::string(" (ban moi)") : " (ban moi " + std::to_string(n) + ")") +
         name.substr(base.size());
}

// Makes `name` a file that holds what the new file `temporary` of `target`
// holds, never in the place of another file: a hard link, or where there are
// none a copy, made under a hidden name first so that a kill leaves nothing
// half made. False when it cannot.
bool keepUnder(const std::string &temporary, const std::string &target, const std::string &name) {
  if (linkOldFile(temporary.c_str(), name.c_str()) == 0) return true;
  if (errno == EEXIST) return false;
  const FdHolder in{::open(temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  struct stat st {};
  if (in.fd < 0 || ::fstat(in.fd, &st) != 0) return false;
  const auto copyInto = [&](int out) {
    ::fchmod(out, st.st_mode & 07777); // the new file's mode where the file system allows
    return copyWhole(in.fd, out) && ::fsync(out) == 0;
  };
  std::string copy = hiddenPath(target, Hidden::Temporary);
  {
    const FdHolder out{::mkostemp(copy.data(), O_CLOEXEC)};
    if (out.fd < 0) return false;
    const int unlocked = lockMade(out.fd); // no other run takes it for one left behind
    if (!unlocked && copyInto(out.fd) && renameNoReplaceCall(copy.c_str(), name.c_str()) == 0)
      return true;
    if (unlocked) errno = unlocked;
  }
  const int cause = errno;
  ::unlink(copy.c_str());
  if (cause != EINVAL && cause != ENOSYS) return false;
  // A file system whose rename cannot refuse to replace, and without hard
  // links: the copy is made under its visible name at once, never over
  // another file (a kill meanwhile leaves a short copy, which a later
  // opening does not take for the new file and passes by).
  const FdHolder out{::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)};
  if (out.fd < 0) return false;
  if (copyInto(out.fd)) return true;
  ::unlink(name.c_str()); // this opening's own, not whole
  return false;
}

// Keeps each new file of `waiting` (not in its target's place) also under a
// visible name of its own, all with one number, so that what a message says
// is kept stays when the record and its hidden files are gone. A number is
// taken where no file of the folder has that base name (in letters of any
// case: no other project's file, nor a project's companion made by this), or
// where the only ones are the names it gives, holding those new files
// already (the same set met at a later opening; files, not links); a file of
// the user's is never touched. The names in order, "" where none could be made.
std::vector<std::string> keepVisible(const std::string &folder,
                                     const std::vector<const RecordEntry *> &waiting) {
  std::vector<std::string> listed;
  {
    const DirHolder listing{::opendir(folder.empty() ? "." : folder.c_str())};
    if (!listing.dir) return std::vector<std::string>(waiting.size());
    errno = 0;
    while (const dirent *d = readFolder(listing.dir)) {
      listed.emplace_back(d->d_name);
      errno = 0;
    }
    // A listing cut short by an error shows no name free.
    if (errno != 0) return std::vector<std::string>(waiting.size());
  }
  for (int n = 1; n < 100; ++n) {
    bool free = true;
    const std::string keptBase(baseOf(fileNameOf(keptName(waiting.front()->target, n))));
    for (const std::string &entry : listed) {
      if (!sameLetters(baseOf(entry), keptBase)) continue;
      const RecordEntry *mine = nullptr; // the new file this name is given to
      for (const RecordEntry *e : waiting)
        if (fileNameOf(keptName(e->target, n)) == entry) mine = e;
      const FdHolder made{mine ? ::open(mine->temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK |
                                                                     O_NOCTTY | O_CLOEXEC)
                               : -1};
      // A link is no kept file, even to the new file itself: it would go
      // with the hidden file it names.
      struct stat st {};
      free = free && made.fd >= 0 && ::lstat((folder + entry).c_str(), &st) == 0 &&
             S_ISREG(st.st_mode) && sameContents(made.fd, folder + entry);
    }
    if (!free) continue;
    std::vector<std::string> kept;
    for (const RecordEntry *e : waiting) {
      const std::string name = keptName(e->target, n);
      kept.push_back(exists(name) || keepUnder(e->temporary, e->target, name) ? name : std::string());
    }
    return kept;
  }
  return std::vector<std::string>(waiting.size());
}

bool waitForLock(int fd) {
  return waitForLock(fd, std::chrono::steady_clock::now() + std::chrono::milliseconds(recordWaitMilliseconds));
}

// Finishes the set recorded at `folder` + `name` when it was cut short:
// every new file still under its hidden name renamed over its target, then
// the old files' second names, the temporaries of files that already hold
// their new bytes, and the record removed. An entry is finished
// only while its target is still the file the save replaced (or is absent
// where the save made it new); where any target was changed since, or a new
// file is gone, or a rename fails, the whole set is left as it is and said.
// (Where a target was changed, the new files not in their places are kept
// under visible names too, which the message gives.) Unless `finish` is set,
// a record that can be read is only waited for and left as it is.
void recoverSet(const std::string &folder, const std::string &name, Said &said, bool finish) {
  const std::string record = folder + name;
  const std::string recordShown = pathForDisplay(record);
  const FdHolder held{::open(record.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (held.fd < 0) {
    if (errno == ELOOP) // a link in the record's place, never followed
      said.unusable.push_back(recordShown + " (là một liên kết, không phải tệp)");
    else if (errno != ENOENT) // never taken for no record: what it still needs stays
      said.unusable.push_back(recordShown + " (không đọc được: " +
                              systemReason(errno, FileAccess::Read) + ")");
    return;
  }
  const auto unreadable = [&](int cause) {
    said.unusable.push_back(recordShown + " (không đọc được: " + systemReason(cause, FileAccess::Read) +
                            ")");
  };
  struct stat st {};
  if (::fstat(held.fd, &st) != 0) return unreadable(errno);
  const uid_t recordOwner = st.st_uid;
  if (!S_ISREG(st.st_mode)) {
    said.unusable.push_back(recordShown + (S_ISDIR(st.st_mode) ? " (là một thư mục, không phải tệp)"
                                                               : " (không phải là tệp)"));
    return;
  }
  const bool locked = waitForLock(held.fd);
  if (const int cause = stillNamed(held.fd, record)) {
    if (cause != ENOENT) unreadable(cause);
    return; // else finished since
  }
  ::lseek(held.fd, 0, SEEK_SET);
  const std::optional<std::string> text = readRecordFile(held.fd);
  // One without its end line that nobody holds nor is making: its writer
  // was killed before it flushed it, so before any rename of its set. It
  // goes in silence; its hidden files go with what a killed run left beside
  // the next save of their targets. (One that cannot be removed is said.)
  if (locked && text && leftBeforeAnyRename(*text, folder) && ::unlink(record.c_str()) == 0) return;
  const auto entries = text ? parseRecord(*text, folder, name) : std::nullopt;
  if (!locked) {
    if (::fstat(held.fd, &st) == 0) {
      std::lock_guard lock(gWaitedOutMutex);
      waitedOut().insert(idOf(st));
    }
    said.errors.push_back(
        "Tệp " + recordShown + " cho biết một chương trình khác đang ghi " +
        (entries ? "các tệp " + namesOf(*entries) : std::string("một bộ tệp")) + ", nhưng đã chờ " +
        std::to_string((recordWaitMilliseconds + 999) / 1000) +
        " giây mà chương trình ấy vẫn chưa ghi xong, nên các tệp ấy có thể đang lẫn bản cũ với bản "
        "mới: mời bạn chờ chương trình kia ghi xong rồi thử lại.");
    return;
  }
  if (!entries) {
    said.unusable.push_back(recordShown + (text ? " (đã hỏng)" : " (không đọc được)"));
    return;
  }
  if (!finish) return; // left for the opening of its project
  const std::string cutShort = "Lần ghi trước của các tệp " + namesOf(*entries) +
                               " đã bị ngắt giữa chừng (chương trình bị dừng hay mất điện)";
  const std::string leftAsIs = "các tệp được để nguyên như hiện có, mời bạn kiểm tra lại (ghi chép ở " +
                               recordShown + ", một tệp ẩn: tên bắt đầu bằng dấu chấm).";
  std::vector<const RecordEntry *> pending, copies, waiting;
  std::string changed;
  // A file that cannot be looked at (an error of the disk) is never taken
  // for one not there: the set is left as it is and that is said.
  const auto cannotRead = [&](const std::string &path, int cause) {
    said.errors.push_back(cutShort + ", và không đọc được tệp " + pathForDisplay(path) + " (" +
                          systemReason(cause, FileAccess::Read) + "), nên không hoàn tất được: " +
                          leftAsIs);
  };
  int unread = 0;
  for (const RecordEntry &e : *entries) {
    const std::optional<Contents> target = contentsOf(e.target, true, &unread);
    if (unread) return cannotRead(e.target, unread);
    const std::optional<Contents> temporary = contentsOf(e.temporary, false, &unread);
    if (target == e.made) {
      // Renamed before the cut, or a file the save left as it was (the same
      // bytes again): a temporary still there holding them is a mere copy.
      if (temporary == e.made) copies.push_back(&e);
      continue;
    }
    if (unread) return cannotRead(e.temporary, unread);
    if (temporary != e.made) {
      said.errors.push_back(cutShort + ", và tệp mới của " + pathForDisplay(e.target) +
                            " không còn nữa, nên không hoàn tất được: " + leftAsIs);
      return;
    }
    bool asReplaced = target == e.was;
    if (e.old.empty()) {
      if (statPath(e.target.c_str(), &st, false) == 0) asReplaced = false;
      else if (errno == ENOENT) asReplaced = true;
      else return cannotRead(e.target, errno);
    }
    if (asReplaced) {
      pending.push_back(&e);
    } else {
      changed += (changed.empty() ? "" : "; ") + std::string("tệp ") + pathForDisplay(e.target) +
                 " đã bị thay đổi sau đó, được giữ nguyên";
    }
    waiting.push_back(&e);
  }
  if (!changed.empty()) {
    const std::vector<std::string> kept = keepVisible(folder, waiting);
    // A new file that has no visible name goes with the record that names
    // it: the user is told to copy it first, here and in a save's refusal.
    std::vector<std::string> hidden;
    for (size_t i = 0; i < waiting.size(); ++i) {
      if (kept[i].empty()) hidden.push_back(waiting[i]->temporary);
      changed += "; bản mới của tệp " + pathForDisplay(waiting[i]->target) + " trong lần ghi ấy " +
                 (kept[i].empty() ? "vẫn chỉ ở " + pathForDisplay(waiting[i]->temporary) +
                                        " (một tệp ẩn, không đặt được cho nó một tên thấy được: tệp "
                                        "ấy mất đi cùng tệp ghi chép, nên mời bạn chép nó sang một "
                                        "tên của riêng bạn trước)"
                                  : "được giữ ở " + pathForDisplay(kept[i]));
    }
    if (::fstat(held.fd, &st) == 0) {
      std::lock_guard lock(gOnlyHiddenMutex);
      if (hidden.empty())
        onlyHidden().erase(idOf(st));
      else
        onlyHidden()[idOf(st)] = hidden;
    }
    said.errors.push_back(cutShort + ", nhưng không hoàn tất được: " + changed + "; " + leftAsIs);
    return;
  }
  for (const RecordEntry *e : pending) {
    if (::rename(e->temporary.c_str(), e->target.c_str()) != 0) {
      const int cause = errno;
      said.errors.push_back(cutShort + ", và không thay được tệp " + pathForDisplay(e->target) +
                            " bằng tệp mới " + pathForDisplay(e->temporary) + " (một tệp ẩn; " +
                            systemReason(cause, FileAccess::Write) + "): " + leftAsIs);
      return;
    }
  }
  // The renames on the disk before the record that asks for them is gone.
  syncFolder(folder);
  // An old file's second name goes only while it holds what the record says
  // the old file held, and, in a folder where only a file's owner may remove
  // it (sticky, as a shared folder is), only where the record's writer owns
  // it: a record that another user wrote there may name a hidden file of the
  // user's (an old file a failed save could not put back), and give its
  // bytes where that user may read it. (A second name left so stays hidden.
  // In any other folder whoever wrote the record may remove the file anyway.)
  // One that cannot be looked at or removed (an error of the disk) keeps the
  // record, so that a later look, which finds the set whole, removes it then.
  struct stat place {};
  const bool sticky = ::stat(folder.empty() ? "." : folder.c_str(), &place) != 0 || (place.st_mode & S_ISVTX);
  bool unsure = false;
  for (const RecordEntry &e : *entries) {
    if (e.old.empty()) continue;
    if (statPath(e.old.c_str(), &st, false) != 0) {
      unsure = unsure || errno != ENOENT;
      continue;
    }
    if (sticky && st.st_uid != recordOwner) continue;
    int cause = 0;
    if (contentsOf(e.old, false, &cause) == e.was)
      unsure = unsure || (::unlink(e.old.c_str()) != 0 && errno != ENOENT);
    else
      unsure = unsure || cause != 0;
  }
  for (const RecordEntry *e : copies) ::unlink(e->temporary.c_str());
  if (!unsure && stillNamed(held.fd, record) == 0) ::unlink(record.c_str());
  if (!pending.empty())
    said.finished.push_back(cutShort + "; nay đã ghi nốt: các tệp đều là bản của lần ghi ấy.");
}

} // namespace

bool recordHeld(const std::string &path) {
  const FdHolder record{::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (record.fd < 0) return false;
  if (::flock(record.fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) return true;
  return justMade(record.fd);
}

std::vector<std::string> keptOnlyHidden(const std::string &record) {
  struct stat st {};
  if (statPath(record.c_str(), &st, false) != 0) return {};
  std::lock_guard lock(gOnlyHiddenMutex);
  const auto found = onlyHidden().find(idOf(st));
  return found == onlyHidden().end() ? std::vector<std::string>() : found->second;
}

bool recordWaitedOut(const std::string &path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return false;
  std::lock_guard lock(gWaitedOutMutex);
  return waitedOut().count(idOf(st)) != 0;
}

bool waitForRecord(const std::string &path, std::chrono::steady_clock::time_point until) {
  const FdHolder record{::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  return record.fd < 0 || waitForLock(record.fd, until);
}

namespace {

// What this process has looked at, under gCheckedMutex (folders by their
// real path, records by the whole path of their name).
struct Looked {
  std::set<std::string> folders;      // the folders looked at
  std::set<std::string> unlisted;     // of those, the ones that could not be listed,
  std::set<std::string> lookedUp;     // the records looked for there by name,
  std::set<std::string> unreachable;  // and those where even that could not be done, said
  std::set<std::string> passed;       // the records of a data file not named as ZULPre names
                                      // it, passed by until that project is opened or saved
};
std::mutex gCheckedMutex;
Looked &lookedAt() {
  static Looked l;
  return l;
}

// Whether the record of the set whose first target is `target` is one to
// finish when any file of its folder is met: a project's data file under
// ZULPre's own extension, or Zultohop's tables. A data file may have any
// name, so a set whose first file has another (any file of the folder: a
// received zip may hold a record naming the user's notes.txt and a
// notes.mct) is finished only when its own project is opened or saved
// (`projects`, whole paths; named in any case, as the readers find a
// project from Windows under other capitals).
// (`stem`: the target's hidden stem, as the record's name gives it.)
bool finishedWhereverMet(std::string_view stem, const std::vector<std::string> &projects) {
  constexpr std::string_view zul = ".zul";
  if (stem.size() > zul.size() && sameLetters(stem.substr(stem.size() - zul.size()), zul))
    return true;
  if (sameLetters(stem.substr(baseOf(stem).size()), ".th")) return true;
  for (const std::string &project : projects)
    if (sameLetters(hiddenStem(fileNameOf(project)), stem)) return true;
  return false;
}

// Whether the file open as `fd` holds what the file at `path` holds: the same
// file under another name, or a copy byte for byte. Takes no memory.
bool sameContents(int fd, const std::string &path) {
  const FdHolder other{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  struct stat a {}, b {};
  if (other.fd < 0 || ::fstat(fd, &a) != 0 || ::fstat(other.fd, &b) != 0 || !S_ISREG(b.st_mode))
    return false;
  if (a.st_dev == b.st_dev && a.st_ino == b.st_ino) return true;
  if (a.st_size != b.st_size) return false;
  char mine[16384], theirs[16384];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(fd, mine, sizeof mine, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    ssize_t m = 0;
    while (m < n) {
      const ssize_t r = ::pread(other.fd, theirs + m, static_cast<size_t>(n - m), at + m);
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) return false;
      m += r;
    }
    if (n == 0) {
      char more;
      return ::pread(other.fd, &more, 1, at) == 0;
    }
    if (std::memcmp(mine, theirs, static_cast<size_t>(n)) != 0) return false;
    at += n;
  }
}

} // namespace

constexpr std::uint64_t kFnvPrime = 1099511628211ull;

void ContentHasher::add(std::string_view bytes) {
  const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
  size_t n = bytes.size();
  size_t fill = static_cast<size_t>(size_ % 8);
  size_ += n;
  // The word begun before, filled up first.
  for (; fill != 0 && n != 0; ++p, --n) {
    tail_ |= static_cast<std::uint64_t>(*p) << (8 * fill);
    if (++fill == 8) {
      words_ = (words_ ^ tail_) * kFnvPrime;
      tail_ = 0;
      fill = 0;
    }
  }
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t word = 0;
    for (int i = 7; i >= 0; --i) word = word << 8 | p[i]; // little-endian on any machine
    words_ = (words_ ^ word) * kFnvPrime;
  }
  for (size_t i = 0; i < n; ++i) tail_ |= static_cast<std::uint64_t>(p[i]) << (8 * (fill + i));
}

Contents ContentHasher::contents() const {
  return {size_, size_ % 8 != 0 ? (words_ ^ tail_) * kFnvPrime : words_};
}

std::optional<Contents> contentsOfFile(int fd) {
  ContentHasher h;
  char buffer[65536];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return h.contents();
    h.add(std::string_view(buffer, static_cast<size_t>(n)));
    at += n;
  }
}

bool writeWhole(int fd, std::string_view bytes) {
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      if (w == 0) errno = EIO;
      return false;
    }
    done += static_cast<size_t>(w);
  }
  return true;
}

bool copyWhole(int from, int to) {
  char buffer[65536];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(from, buffer, sizeof buffer, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n == 0;
    if (!writeWhole(to, std::string_view(buffer, static_cast<size_t>(n)))) return false;
    at += n;
  }
}

int syncFolder(const std::string &folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Opening a folder takes the right to list it, which a user of a shared
  // drop folder (mode 0733) has not, though that user may write there: such
  // a folder cannot be flushed from here, and that is no failure.
  if (fd < 0) return errno == EACCES || errno == EPERM ? 0 : errno;
  const int result = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return result;
}

int lockMade(int fd, bool shared) {
  const auto until =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(recordWaitMilliseconds);
  for (;;) {
    if (::flock(fd, (shared ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0) return 0;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return 0; // no locks on this file system: none for anyone
    if (std::chrono::steady_clock::now() >= until) return EWOULDBLOCK;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

int lockHidden(const std::string &path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

std::string hiddenPath(const std::string &target, Hidden kind) {
  return folderOf(target) + "." + hiddenStem(fileNameOf(target)) + std::string(middleOf(kind)) +
         (kind == Hidden::Record ? "" : "XXXXXX");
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

void recoverFolder(const std::string &folder, bool again, bool sayTrouble,
                   const std::vector<std::string> &ownNames, bool ownProjects) {
  const std::vector<std::string> noProjects;
  const std::vector<std::string> &projects = ownProjects ? ownNames : noProjects;
  Said said;
  {
    std::lock_guard lock(gCheckedMutex);
    Looked &seen = lookedAt();
    const std::string opened = folder.empty() ? "." : folder;
    const FreeHolder real{::realpath(opened.c_str(), nullptr)};
    const std::string key = real.p ? real.p : opened;
    // A folder that could not be listed is looked at again for names not
    // looked for yet.
    const bool looked = !seen.folders.insert(key).second;
    // A project whose record was passed by is looked at again when opened.
    bool ownPassed = false;
    const std::string inFolder = key + "/";
    for (auto p = seen.passed.lower_bound(inFolder);
         !ownPassed && p != seen.passed.end() && p->compare(0, inFolder.size(), inFolder) == 0; ++p)
      ownPassed = p->find('/', inFolder.size()) == std::string::npos &&
                  finishedWhereverMet(recordTarget(std::string_view(*p).substr(inFolder.size())), projects);
    if (looked && !again && !ownPassed && !seen.unlisted.count(key)) return;
    // The current folder by its whole name, as messages name the files.
    const std::string named = folder.empty() && key != opened ? key + "/" : folder;
    std::vector<std::pair<std::string, bool>> records; // and whether it is to be finished here
    const DirHolder listing{looked && !again && !ownPassed ? nullptr : ::opendir(opened.c_str())};
    bool listed = listing.dir != nullptr;
    if (listed) {
      errno = 0;
      while (const dirent *e = readFolder(listing.dir)) {
        if (!recordTarget(e->d_name).empty()) records.emplace_back(e->d_name, false);
        errno = 0;
      }
      // A listing cut short by an error is no listing: the folder is taken
      // for one that cannot be listed.
      listed = errno == 0;
      if (!listed) records.clear();
    }
    if (listed) {
      seen.unlisted.erase(key);
      for (auto &[name, finish] : records) {
        finish = finishedWhereverMet(recordTarget(name), projects);
        if (finish)
          seen.passed.erase(key + "/" + name);
        else
          seen.passed.insert(key + "/" + name);
      }
    } else {
      // The project's own records, looked for by name.
      seen.unlisted.insert(key);
      for (const std::string &own : ownNames) {
        const std::string name = fileNameOf(hiddenPath(own, Hidden::Record));
        if (!seen.lookedUp.insert(key + "/" + name).second && !again) continue;
        struct stat st {};
        if (::lstat((named + name).c_str(), &st) == 0) {
          records.emplace_back(name, finishedWhereverMet(recordTarget(name), projects));
        } else if (const int cause = errno; cause != ENOENT) {
          // Said once in a process, and at each opening of a project there.
          if (!seen.unreachable.insert(key).second && !again) break;
          said.errors.push_back("Không xem được thư mục " + pathForDisplay(named.empty() ? key : named) +
                                " (" + (cause == EACCES ? std::string("không có quyền vào thư mục")
                                                         : systemReason(cause, FileAccess::Read)) +
                                "), nên không biết lần ghi trước của tệp " + pathForDisplay(own) +
                                " có bị ngắt giữa chừng hay không: mời bạn kiểm tra lại các tệp "
                                "của dự án.");
          break;
        }
      }
    }
    std::sort(records.begin(), records.end());
    for (const auto &[record, finish] : records) recoverSet(named, record, said, finish);
  }
  if (!said.unusable.empty()) {
    const bool one = said.unusable.size() == 1;
    std::string names;
    for (const std::string &r : said.unusable) names += (names.empty() ? "" : "; ") + r;
    said.errors.insert(
        said.errors.begin(),
        std::string(one ? "Tệp " : "Các tệp ") + names +
            (one ? " ghi lại một lần ghi tệp bị ngắt giữa chừng, nhưng không dùng được, nên không "
                   "biết phải hoàn tất lần ghi ấy thế nào"
                 : " ghi lại những lần ghi tệp bị ngắt giữa chừng, nhưng không dùng được, nên không "
                   "biết phải hoàn tất các lần ghi ấy thế nào") +
            ": các tệp bên cạnh được để nguyên như hiện có, mời bạn kiểm tra lại. Sau đó bạn có thể "
            "mở xem " +
            (one ? "tệp ghi chép ấy (một tệp ẩn: tên bắt đầu bằng dấu chấm) rồi xoá nó đi."
                 : "các tệp ghi chép ấy (các tệp ẩn: tên bắt đầu bằng dấu chấm) rồi xoá chúng đi."));
  }
  const auto joined = [](const std::vector<std::string> &texts) {
    std::string all;
    for (const std::string &t : texts) all += (all.empty() ? "" : "\n\n") + t;
    return all;
  };
  if (!said.errors.empty() && sayTrouble) showError(joined(said.errors));
  if (!said.finished.empty()) showMessage(joined(said.finished));
}

void removeLeftHiddenFiles(const std::vector<std::string> &targets) {
  std::set<std::string> folders;
  for (const std::string &t : targets) folders.insert(folderOf(t));
  for (const std::string &folder : folders) {
    std::vector<std::string> names;
    {
      const DirHolder listing{::opendir(folder.empty() ? "." : folder.c_str())};
      if (!listing.dir) continue;
      errno = 0;
      while (const dirent *e = readFolder(listing.dir)) {
        if (e->d_name[0] == '.') names.emplace_back(e->d_name);
        errno = 0;
      }
      if (errno != 0) continue; // a listing cut short: a record may be among the names not seen
    }
    std::set<std::string> needed;
    bool unusable = false;
    for (const std::string &name : names) {
      if (recordTarget(name).empty()) continue;
      const FdHolder record{
          ::open((folder + name).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
      if (record.fd < 0 && errno == ENOENT) continue; // gone since
      const std::optional<std::string> text =
          record.fd >= 0 ? readRecordFile(record.fd) : std::nullopt;
      const auto entries = text ? parseRecord(*text, folder, name) : std::nullopt;
      if (!entries) {
        // One without its end line that no living writer holds nor is
        // making was left by a run killed before any rename: it goes, and
        // needs nothing.
        if (text && leftBeforeAnyRename(*text, folder) &&
            (::flock(record.fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) &&
            !justMade(record.fd) && stillNamed(record.fd, folder + name) == 0 &&
            ::unlink((folder + name).c_str()) == 0)
          continue;
        unusable = true;
        break;
      }
      for (const RecordEntry &e : *entries) {
        needed.insert(e.temporary);
        if (!e.old.empty()) needed.insert(e.old);
      }
    }
    if (unusable) continue;
    for (const std::string &name : names) {
      bool ours = false;
      const std::string *secondNameOf = nullptr; // the target whose old file this may be
      for (const std::string &t : targets) {
        if (folderOf(t) != folder) continue;
        const std::string target = fileNameOf(t);
        if (isHiddenNameOf(name, target, Hidden::OldFile)) secondNameOf = &t;
        ours = ours || secondNameOf == &t || isHiddenNameOf(name, target, Hidden::Temporary) ||
               isHiddenNameOf(name, target, Hidden::RecordTemporary);
      }
      const std::string path = folder + name;
      if (!ours || needed.count(path)) continue;
      const FdHolder left{lockHidden(path)};
      if (left.fd < 0) continue; // a living writer's
      struct stat st {};
      if (::fstat(left.fd, &st) != 0 || !S_ISREG(st.st_mode) || stillNamed(left.fd, path) != 0)
        continue;
      // One written a short while ago may be a living save's, made and not
      // yet locked: a later save removes it.
      if (younger(st, kLeftoverSeconds * 1000LL)) continue;
      // An old file's second name goes only while it holds what the target
      // holds (a kill before the target was replaced). One that differs is an
      // old file that could not be put back, which the failed save named to
      // the user as the place of their old file: it stays.
      if (secondNameOf && !sameContents(left.fd, *secondNameOf)) continue;
      ::unlink(path.c_str());
    }
  }
}

} // namespace zul::detail

void zul::setRecordWaitHook(void (*hook)(bool waiting), void (*tick)()) {
  detail::gWaitHook = hook;
  detail::gWaitTick = tick;
}
