#pragma once
// The clean-up of what a killed run left beside a save's targets.
#include <string>
#include <vector>

namespace zul::detail {

// Removes what a killed run left beside `targets`: their temporaries, the
// temporaries of their records, and their old files' second names that hold
// what the target holds, where no record still needs them, whatever their
// age. Called by a save that holds its set's lock, once its own set's record
// is finished: nobody else is inside the set, so that every such file is a
// killed run's. A folder with a record that is damaged or cannot be read
// keeps everything.
void removeLeftHiddenFiles(const std::vector<std::string> &targets);

} // namespace zul::detail
