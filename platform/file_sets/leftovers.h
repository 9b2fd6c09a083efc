#pragma once
// The clean-up of what a killed run left beside a save's targets.
#include <string>
#include <vector>

namespace zul::detail {

// How long a hidden file of the writer's that nobody holds is taken for
// one that a living save has just made and not yet locked (the time since
// it was last written, in seconds): it stays, and a later save removes it
// as a killed run's.
constexpr int kLeftoverSeconds = 300;

// Removes what a killed run left beside `targets`: their temporaries, the
// temporaries of their records, and their old files' second names that hold
// what the target holds, where no living writer holds them, no record still
// needs them, and they were not written within kLeftoverSeconds. A record
// without its end line that no living writer holds nor has just made goes
// too; a folder with another record that is damaged or cannot be read, or
// one still being made, keeps everything.
void removeLeftHiddenFiles(const std::vector<std::string> &targets);

} // namespace zul::detail
