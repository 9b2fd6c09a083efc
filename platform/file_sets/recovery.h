#pragma once
// The recovery of a folder: every set cut short there between its renames
// finished as its last save meant it, or left as it is and said.
#include <string>
#include <vector>

namespace zul::detail {

// The hidden temporaries of the new files of the set recorded at `record`
// that the recovery could not keep under visible names (which go with the
// record): none when it gave each one.
std::vector<std::string> keptOnlyHidden(const std::string &record);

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
// The record named `leftToItsSave` (a plain name) is passed by: the save of
// its set, which calls this, finishes it under the set's lock just after.
void recoverFolder(const std::string &folder, bool again, bool sayTrouble = true,
                   const std::vector<std::string> &ownNames = {}, bool ownProjects = true,
                   const std::string &leftToItsSave = {});

// Finishes the set whose first target is `first` where it was cut short,
// looking for its record by name (a folder that cannot be listed too), and
// says so; a record that cannot be looked at (an error of the disk) is said,
// never taken for none. Called by a program that holds the set's lock, or
// where nobody else holds it; the set is finished whatever its data file's
// name (the opening or the save of that project).
// Where `waited` is set, its holder has just been waited for in vain: not
// again. Where `unmetOnly` is set, a record that the recovery of this process
// has met already (and left as it is, and said) is passed by. Where
// `sayLater` is given, what was finished is put there, not said: a save that
// holds the set's lock says it once it has let the lock go (a box waits for
// the user, and every other program of the set would wait meanwhile).
void recoverOwnSet(const std::string &first, bool sayTrouble = true, bool waited = false,
                   bool unmetOnly = false, std::string *sayLater = nullptr);

} // namespace zul::detail
