#pragma once
// The names of the hidden files the writer makes beside its targets, and
// the comparisons of plain file names the record and the recovery share.
#include <string>
#include <string_view>

namespace zul::detail {

// The hidden files the writer makes beside a target NAME all carry the
// marker "~zul", which no user writes by chance; the clean-up and the
// recovery touch no other name:
//   .NAME~zul.XXXXXX      the new file while it is written (a temporary)
//   .NAME~zul-cu.XXXXXX   the old file's second name while the set is put in place
//   .NAME~zul-set         the record of the set whose first target is NAME
//   .NAME~zul-set.XXXXXX  the record while it is written
//   .NAME~zul-lock        the lock of the set whose first target is NAME
//                         (lock.h), there while a program is inside the set
//   .NAME~zul-lk.XXXXXX   the lock while it is made, or while a lock left by
//                         a program that runs no more is taken away
// (XXXXXX: six letters or digits.) Where those would pass the 255 bytes a
// file system takes, NAME is shortened there (hidden_names.cpp: hiddenStem);
// the record holds the whole names.
enum class Hidden { Temporary, OldFile, Record, RecordTemporary, Lock, LockTemporary };
// The path of that hidden file beside `target`, with "XXXXXX" where the six
// letters or digits go (none for the record and the lock).
std::string hiddenPath(const std::string &target, Hidden kind);

// The part of a target's name that its hidden names carry (shortened where long).
std::string hiddenStem(std::string_view name);

// Whether `name` is a hidden file of that kind that the writer makes beside `target`.
bool isHiddenNameOf(std::string_view name, std::string_view target, Hidden kind);

// Whether `name` is the name a lock is made under, or taken away to, of any
// set (".STEM~zul-lk.XXXXXX"): only its maker needs it, and only for a
// moment (a maker that loses it makes another).
bool isLockTemporaryName(std::string_view name);

// The hidden stem of the first target of the record named `name`; "" when it is no record's name.
std::string recordTarget(std::string_view name);

// The hidden stem of the first target of the lock named `name`; "" when it is no lock's name.
std::string lockTarget(std::string_view name);

// The name a lock at `lock` (a path hiddenPath gives) is made under, or
// moved to while it is taken away, with "XXXXXX" where the six letters or
// digits go.
std::string lockTemporaryOf(const std::string &lock);

// The lock of the set whose record is at `record` (a whole path).
std::string lockOfRecord(const std::string &record);

// The base name of a plain file name: cut at its first '.'.
std::string_view baseOf(std::string_view name);

// Whether two names are the same but for the case of their letters (ASCII).
bool sameLetters(std::string_view a, std::string_view b);

} // namespace zul::detail
