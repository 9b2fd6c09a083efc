#pragma once
// The record of a set being put in place: its format (written, read, and
// told from one cut short while it was written) and which sets are recorded.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace zul::detail {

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

// The entries of a record's text, read from `folder`; nothing when it is damaged.
std::optional<std::vector<RecordEntry>> parseRecord(std::string_view text, const std::string &folder,
                                                    std::string_view recordName);

// Up to kMaxRecordBytes of an open file, read from its start; nothing when it is larger or cannot be read.
std::optional<std::string> readRecordFile(int fd);

// Whether a record's text is one cut short while it was written (no end line).
bool withoutEnd(std::string_view text);

// Whether a record's text without its end line is one left before any rename of its set.
bool leftBeforeAnyRename(std::string_view text, const std::string &folder);

} // namespace zul::detail
