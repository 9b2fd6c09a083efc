#pragma once
// The converter's one job: find the project named by zulin.sys, read and
// check every input, build the whole drawing and write it beside the project
// data file (base + ".dxf"), atomically. On any failure: one message, a
// non-zero result and nothing written.
#include <string>

#include "progress.h"

namespace zuldxf {

// Exit statuses of a run.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitStopped = 2;

// Runs the road with `folder` as the current folder (where zulin.sys is and
// against which a relative project path is taken).
int RunExport(const std::string &folder, Progress &progress);

} // namespace zuldxf
