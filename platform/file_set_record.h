#pragma once
// The record of a file set being put in place, the recovery of a set cut
// short between its renames, and the clean-up of what a killed run left.
// Used by the file reader and the file-set writer (files.cpp) alone.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <dirent.h>

#include "files.h"

namespace zul::detail {

// A descriptor given back when the holder goes, also when a failed
// allocation leaves early.
struct FdHolder {
  int fd;
  ~FdHolder();
};

// Writes all of `bytes` to `fd`, going on after an interruption; false with
// the cause in errno when the system takes no more.
bool writeWhole(int fd, std::string_view bytes);

// Copies the whole file open as `from` (from its start, whatever its offset)
// to `to`, going on after an interruption; false with the cause in errno
// when either fails.
bool copyWhole(int from, int to);

// Flushes the names in a folder ("" for the current one) to the disk; the
// system's reason when that fails, else 0. A folder that this user may not
// open (one that may be written but not listed) is left unflushed, with 0.
int syncFolder(const std::string &folder);

// Whether the file at `path` is the one open as `fd`: 0 when it is, ENOENT
// when it is gone or another file took its name since, else the system's
// reason why that cannot be known (which is never taken for gone).
int stillNamed(int fd, const std::string &path);

// Opens a hidden file of a set and takes its lock without waiting: the fd,
// or -1 when another holds it (or it cannot be opened).
int lockHidden(const std::string &path);

// Takes the lock (exclusive, or `shared`) of a file this program has just
// made or is keeping, through the descriptor `fd` that made or opened it,
// waiting up to recordWaitMilliseconds while another program looks at it
// (one takes a lock for moments only). 0 when it is held, and where the
// file system has no locks (nobody can hold one there, and the clean-up
// removes nothing it cannot lock); else the reason.
int lockMade(int fd, bool shared = false);

// How long a hidden file of the writer's that nobody holds is taken for
// one that a living save has just made and not yet locked (the time since
// it was last written, in seconds): it stays, and a later save removes it
// as a killed run's.
constexpr int kLeftoverSeconds = 300;

// How long a record without its end line that nobody holds is taken for one
// that a living writer has just made and not yet locked (milliseconds since
// it was last written): readers and writers wait for it as for a held one.
// Past that it was left by a run killed before any rename of its set, and
// goes without a word.
extern int recordMakingMilliseconds;

// What the open file `fd` holds, read from its start; nothing when it cannot
// be read.
std::optional<Contents> contentsOfFile(int fd);

// How the recovery and the clean-up read a folder's listing (the system's
// readdir: nothing at its end, and nothing with errno set on an error); a
// test puts one here that fails, as a failing drive does.
extern dirent *(*readFolder)(DIR *listing);

// How long a program waits for a living writer to finish a commit before it
// says so and reads the files as they are (a commit takes milliseconds).
extern int recordWaitMilliseconds;

// Whether another living program holds the record at `path` (is inside its
// commit), or has just made it (one without its end line, made moments ago).
bool recordHeld(const std::string &path);

// Whether the record now at `path` is one that this program has already
// waited for in vain (held past the wait) and said so.
bool recordWaitedOut(const std::string &path);

// The hidden temporaries of the new files of the set recorded at `record`
// that the recovery could not keep under visible names (which go with the
// record): none when it gave each one.
std::vector<std::string> keptOnlyHidden(const std::string &record);

// Waits until no living program holds the record at `path` nor has just
// made it (or it is gone), up to `until`. False when it is still held then.
bool waitForRecord(const std::string &path, std::chrono::steady_clock::time_point until);

// The hidden files the writer makes beside a target NAME all carry the
// marker "~zul", which no user writes by chance; the clean-up and the
// recovery touch no other name:
//   .NAME~zul.XXXXXX      the new file while it is written (a temporary)
//   .NAME~zul-cu.XXXXXX   the old file's second name while the set is put in place
//   .NAME~zul-set         the record of the set whose first target is NAME
//   .NAME~zul-set.XXXXXX  the record while it is written
// (XXXXXX: six letters or digits.) Where those would pass the 255 bytes a
// file system takes, NAME is shortened there (file_set_record.cpp: hiddenStem);
// the record holds the whole names.
enum class Hidden { Temporary, OldFile, Record, RecordTemporary };
// The path of that hidden file beside `target`, with "XXXXXX" where the six
// letters or digits go (none for the record).
std::string hiddenPath(const std::string &target, Hidden kind);

// One file of a recorded set. Paths are whole (folder + name).
struct RecordEntry {
  std::string target, temporary;
  std::string old; // "" for a target that was not there before
  Contents made;   // the new file
  Contents was;    // the file it replaces (when `old` is given)
};

// The record's text for a set in one folder whose files share one base name
// (the first entry's target names the record).
std::string recordText(const std::vector<RecordEntry> &entries);

// Whether the targets of a set can be recorded: two files or more, all in
// the first one's folder, and one of the sets the suite writes (a project's
// data file and its BASE.mct, or Zultohop's BASE.th with BASE.th1, BASE.tt,
// BASE.bdb; the first name not beginning with '.'), exactly as the recovery
// takes a record. Else `why` says what is wrong. (A folder that cannot be
// looked at is left for the making of the files to say.)
bool recordable(const std::vector<std::string> &targets, std::string *why);

// Finishes every set cut short in `folder` (as folderOf gives it), and says
// what it did or could not do (unless `sayTrouble` is false: then only what
// it finished). A folder is looked at once in a process unless `again` is set.
// Where a target was changed since the cut, the new files not in their places
// are kept also under visible names ("khung (ban moi).mct"), made where no
// file has that base name and removed by nothing here.
// Where the folder cannot be listed (one the user may search but not list),
// the records of the sets whose first targets are `ownNames` (whole paths in
// that folder) are looked for by name, and a folder that cannot be looked at
// even so is said.
// A record whose first target is a data file not named "*.zul" is finished
// only where that file is one of `ownNames` and `ownProjects` is set (the
// opening or the save of that project): the record of any other file is
// passed by.
void recoverFolder(const std::string &folder, bool again, bool sayTrouble = true,
                   const std::vector<std::string> &ownNames = {}, bool ownProjects = true);

// Removes what a killed run left beside `targets`: their temporaries, the
// temporaries of their records, and their old files' second names that hold
// what the target holds, where no living writer holds them, no record still
// needs them, and they were not written within kLeftoverSeconds. A record
// without its end line that no living writer holds nor has just made goes
// too; a folder with another record that is damaged or cannot be read, or
// one still being made, keeps everything.
void removeLeftHiddenFiles(const std::vector<std::string> &targets);

} // namespace zul::detail
