#pragma once
// File helpers shared by all programs: base names, line reading, CR LF
// writing, atomic replacement and case-insensitive lookup.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include <sys/stat.h>

namespace zul {

namespace detail {
class SetLock;
// What a file holds, as a set's record tells it: its size and a 64-bit hash
// of its bytes.
struct Contents {
  std::uint64_t size = 0, hash = 0;
  bool operator==(const Contents &) const = default;
};
// Adds up the Contents of bytes as they come: the FNV-1a hash (64 bits) taken
// over the bytes in words of eight, little-endian, the last word filled up
// with zero bytes (a word at a time: a set's files are hashed as they are
// written, and its old files read once, so the hash must cost little).
class ContentHasher {
public:
  void add(std::string_view bytes);
  Contents contents() const;
  std::uint64_t size() const { return size_; }

private:
  std::uint64_t size_ = 0, words_ = 14695981039346656037ull, tail_ = 0;
};
} // namespace detail

// The path cut at the first '.' of its file-name part (dots in folder names
// are ignored; a name without '.' is used whole). Every companion file of a
// project is baseName(project) + extension.
std::string baseName(std::string_view path);

// A path as messages show it: as the system gives it when it is UTF-8, else
// read as TCVN3 (a name that came from a Windows project file).
std::string pathForDisplay(std::string_view path);

// The folder part of a path ("" for a bare name) and the file-name part.
std::string folderOf(std::string_view path);
std::string fileNameOf(std::string_view path);

// The existing file for `path`: the exact name, or else the one entry of its
// folder whose name equals it without regard to case. Nothing when neither.
// Where the disk does not tell (the look at the name fails otherwise than
// with "no such file", or the folder's listing fails), the name as given, so
// that a caller that goes on to read it says why; `cause`, where given, is
// then the system's reason, else 0.
std::optional<std::string> resolveExisting(std::string_view path, int *cause = nullptr);

// The largest file readFileBytes takes. A project at the suite's capacities
// has files of a few MB with ordinary values (the largest, its data file:
// 400 elements with every load the tables hold in 10 load cases; a result
// file: 400 elements, 20 cases, 27 values each), and a few tens of MB even
// with every number written at the writers' widest (300-odd digits). A file
// far larger is no project's, and reading it whole would only exhaust the
// memory.
constexpr unsigned long long kMaxReadFileBytes = 256ull << 20;

// Why a file could not be read or written, from the system's reason (an
// errno value), in the programs' language: "không có quyền đọc tệp" where a
// file may not be read, "ổ đĩa đã đầy" where it cannot be written. A reason
// without a text of its own is said with its number. No full stop at the end.
enum class FileAccess { Read, Write };
std::string systemReason(int cause, FileAccess access);

// Reads a whole file (looked up as resolveExisting does) into one buffer
// sized from the file. What is no regular file (a folder, a FIFO, a device)
// and a file larger than kMaxReadFileBytes are refused without waiting and
// before anything is read. On failure returns nothing and, when `error` is
// given, a Vietnamese reason that names the file.
std::optional<std::string> readFileBytes(std::string_view path, std::string *error = nullptr);

// At the opening of a project: finishes the sets cut short in the folder of
// `path` (see FileSetWriter), also where this program has looked there before
// (another program may have been killed since), and says so.
void recheckSetsBeside(std::string_view path);

// The reading of one project's files (`project`: its data file) as one save
// left them. A save of another program may begin and end while a reader goes
// from one file to the next, so that the first file read is the old one and
// the second the new one. Each file read through readFileBytes while the
// reading stands is noted as it was opened; whole() then tells whether every
// one is still the file under its name, and no save of the sets it reads
// began meanwhile (a record of them that was not there at the start) nor went
// on all the while (one that a living program held at the start and that
// still stands, unless the program has already waited for it in vain and
// said so):
//   SetReading reading(project, ProjectSets::DataFile);
//   do {
//     ...readFileBytes of each file of the set...
//   } while (!reading.whole());
// A reading holds the locks of the sets it reads (`sets`), shared, while it
// stands: a save of them waits for it; a save of another set of the project
// never does. A reading made while another stands
// in the same thread takes the files read until it goes; the outer one then
// takes them again.
enum class ProjectSets {
  DataFile,         // the data file with its ".mct" (ZULPre's opening, Zultohop, zuldxf)
  DataFileAndTables // and Zultohop's tables (".th", ".th1", ".tt", ".bdb": the viewer)
};
class SetReading {
public:
  SetReading(std::string_view project, ProjectSets sets);
  SetReading(const SetReading &) = delete;
  SetReading &operator=(const SetReading &) = delete;
  ~SetReading();
  // True when what was read since the start (or the last try) is one whole
  // set. Else the folder is looked at again (a save still going on is waited
  // for), and false: the caller reads again. After kSetReadingTries readings
  // that were never whole, says so and gives true: the caller goes on with
  // the files as the last reading found them.
  bool whole();
  // For readFileBytes: the file at `path`, open as `fd`, was read.
  void read(const std::string &path, int fd);

private:
  struct Seen;
  std::vector<Seen> seen_, records_;
  std::vector<std::unique_ptr<detail::SetLock>> locks_; // the sets', shared, while the files are read
  std::string project_;
  ProjectSets sets_;
  int tries_ = 1;
  SetReading *outer_;
  std::vector<std::string> setsRead() const;
  void lockSets();
  void noteRecords();
};
constexpr int kSetReadingTries = 3;

// For tests: called by readFileBytes after it read a file (`path`, as it was
// asked for), or found none there, while a SetReading stands. Nothing when
// null.
void setSetReadingStepHook(void (*hook)(const std::string &path));

// Splits a buffer into lines; CR LF, LF and a lone CR end a line. A last line
// without an end is kept; a buffer ending in a line end gives no empty line.
std::vector<std::string> splitLines(std::string_view buffer);

// Writes `bytes` to a temporary file in the target's folder and renames it
// over the target when complete. On failure the old file is untouched and
// `error` says why.
bool writeFileAtomic(std::string_view path, std::string_view bytes, std::string *error = nullptr);
// The same for a file given in pieces, written one after another.
bool writeFileAtomic(std::string_view path, const std::vector<std::string_view> &pieces,
                     std::string *error = nullptr);

// Files that replace their targets together, written piece by piece: each
// piece goes to a temporary file beside its target as it comes (so that a
// long output need not be held whole), and commit() makes every file durable
// before any is renamed over its target. A failure anywhere leaves all the
// old files as they were: also a replacement that fails after others were
// made, which puts those back (each old file keeps a second name beside it
// until the set is in place; a file that was not there before is removed
// again). Temporary files not committed are removed when the set is
// destroyed. writeFileAtomic above writes through one of these.
//
// A set of two files or more is one of the sets the suite writes, in one
// folder: a project's data file (its name not beginning with '.') with its
// BASE.mct, or BASE.th with BASE.th1, BASE.tt and BASE.bdb (extensions in any
// case); no other set is recorded, and a record naming any other is taken as
// damaged, so that none names a file of the user's (the set of a data file
// not named "*.zul", which may be any file, is finished only by the opening
// or save of that project). It is recorded beside its
// first target before the first rename (".NAME~zul-set", NAME shortened where
// a hidden name would pass 255 bytes: each file's whole name, its
// temporary, the old file's second name, and what the new and the old file
// hold), so that a set cut short between its renames (the program killed, the
// power gone) is not left half new: the next program that reads a file of that
// folder (readFileBytes), opens a project there (recheckSetsBeside) or writes
// there (open) first finishes it (every remaining new file renamed over its
// target, as the last save meant it), removes the record and the second names,
// and says so once. A target changed since the cut is never overwritten (the
// new files not in their places are kept also under visible names of their
// own, "BASE (ban moi).EXT", which nothing here removes); a record that is
// damaged or cannot be read, a set whose new files are gone or whose target
// was changed, is left as it is and said, and a save of a set never puts its
// record in the place of such one: it is refused and says so. Each set
// (a file saved alone too) has one lock beside its first target (see
// file_sets/lock.h): a save holds it from open() until its set is in place,
// and another program's save or reading of the same files waits for it,
// showing that it waits (setRecordWaitHook), up to some seconds; past that a
// save is refused and says that another program is writing them. Every
// hidden file the writer makes carries the marker "~zul" in its name, and
// nothing else is touched: open(), holding the lock, removes the ones that
// a killed run left beside exactly its own targets, whatever their age (an
// old file's second name only while it holds what its target holds: one
// that differs holds an old file that a failed save could not put back, and
// named). A record without its end line, whose new files are all still
// there, was left by a run killed before any rename: it goes without a word.
class FileSetWriter {
public:
  FileSetWriter();
  FileSetWriter(const FileSetWriter &) = delete;
  FileSetWriter &operator=(const FileSetWriter &) = delete;
  ~FileSetWriter();

  // Refuses a file named twice and a target that exists but could not be
  // replaced as the user would expect (a folder, a file marked read-only),
  // then creates the temporary files. False, with `error`, when one cannot
  // be.
  bool open(const std::vector<std::string> &targets, std::string *error = nullptr);
  // Appends to file `index` (in the order given to open()).
  bool append(size_t index, std::string_view bytes, std::string *error = nullptr);
  // Every file to disk, then each renamed over its target, in order.
  bool commit(std::string *error = nullptr);
  // After a failure: whether every target is as it was before the set was
  // opened. Not so when a replaced file could not be put back (the error
  // says which and where the old file is).
  bool oldFilesInPlace() const { return inPlace_; }
  // After a failure: whether the commit was refused because the record of a
  // save cut short that could not be finished stands in this set's record's
  // place (the error names it), so that the program can say how to get out.
  bool refusedForARecordLeft() const { return recordLeft_; }

private:
  struct File {
    std::string target, temporary;
    std::string old;       // the old target under a second name, while the set is put in place
    bool existed = false;  // the target was there before the commit
    bool replaced = false; // the new file stands under the target's name
    bool notPutBack = false; // the old file stays under `old` (or the new one stays)
    int fd = -1;
    size_t written = 0, sent = 0;  // bytes written, and sent on to the disk
    detail::ContentHasher made;    // what the new file holds (in a set that is recorded)
    detail::Contents was;          // what the old one holds
    unsigned mode = 0;             // the new file's mode
  };
  bool fail(const std::string &path, const char *what, std::string *error, int cause);
  bool fail(const File &f, const char *what, std::string *error, int cause);
  bool fail(const File &f, const char *what, std::string *error); // the cause in errno
  bool keepOld(File &f, std::string *error);
  std::string putBack();
  bool writeRecord(std::string *error);
  void removeRecord();
  void discard();

  std::vector<File> files_;
  std::string record_; // the record of the set being put in place
  int recordFd_ = -1;  // open while it stands
  std::unique_ptr<detail::SetLock> lock_; // the set's, from open() until the set is in place
  std::string finishedSaid_; // a save cut short that open() finished, said once the lock is let go
  bool inPlace_ = true;
  bool recordLeft_ = false;
};

namespace detail {
// How the file-set writer makes a hard link (the system's link()): an old
// file's second name, and a record where the rename cannot refuse to
// replace. A test puts a failing one here to reach the copy made instead on
// a file system without hard links.
extern int (*linkOldFile)(const char *existing, const char *name);
// How it renames a record into place without replacing another (the
// system's renameat2 with RENAME_NOREPLACE); a test puts one here that the
// file system refuses (EINVAL), to reach the hard link made instead, and
// with linkOldFile failing too, the record made under its own name at once.
extern int (*renameNoReplaceCall)(const char *from, const char *to);
// How it gives a file its mode (the system's fchmod); a test puts a refusing
// one here, as a file system that keeps no modes refuses.
extern int (*changeFileMode)(int fd, unsigned mode);
// How the writer and the recovery look at a name (the system's stat, or
// lstat where `follow` is false); a test puts one here that fails with an
// error of the disk, as a failing drive does.
extern int (*statPath)(const char *path, struct stat *st, bool follow);
// How a set's lock is taken and given back (the system's flock); a test puts
// one here that refuses (ENOLCK), as a drive without locks does.
extern int (*lockFile)(int fd, int operation);
} // namespace detail

// For tests: called at each step of a commit that records its set, before
// the rename of file `step` (in the order given to open()) and once after
// the last rename (step = the number of files), then once more after the old
// files' second names are removed, before the record goes (step = the number
// of files + 1). Nothing when null.
void setCommitStepHook(void (*hook)(size_t step));

// Called with true when a program begins to wait for another living
// program's save of the files it reads or writes (up to some seconds, on
// the thread that asked), and with false when the wait ends: a program with
// windows shows meanwhile that it is busy. `tick`, where given, is called
// every few milliseconds while the wait goes on, on the same thread: a
// program with windows lets them paint there, and must start no file
// operation of its own from it. Nothing when null.
void setRecordWaitHook(void (*hook)(bool waiting), void (*tick)() = nullptr);

// Collects lines ending in CR LF.
class LineWriter {
public:
  void line(std::string_view text) {
    buffer_.append(text);
    buffer_ += "\r\n";
  }
  void text(std::string_view t) { buffer_.append(t); }
  const std::string &bytes() const { return buffer_; }
  // The text so far, for a writer that appends to it in place.
  std::string &buffer() { return buffer_; }
  bool commit(std::string_view path, std::string *error = nullptr) const {
    return writeFileAtomic(path, buffer_, error);
  }

private:
  std::string buffer_;
};

} // namespace zul
