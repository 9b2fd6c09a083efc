// Zultohop in one process: the whole run (read, combine, write the four
// tables, flush them and put them in place) next to the bare read of the
// same inputs, on each folder given (the folder of zulin.sys; see
// make_combine_project.py). The goal: at most 3 times the bare read in
// processor time (all threads) and in wall time, the latter also without
// the waits for the disk flush. Whether the run read its members on a
// second thread depends on the load of the machine, and is printed.
//   bench_zultohop [--runs N] [--warmup N] [--members auto|side|turn] FOLDER...
//   bench_zultohop [--runs N] [--members ...] --only run|read FOLDER
//                  (N whole runs or N bare reads and nothing else, for a profiler)
// --members: the members read as the machine allows (the default, as the
// program runs), always on a second thread, or always on the one thread.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_timer.h"
#include "combine/zultohop.h"
#include "platform/messages.h"

int main(int argc, char **argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const zulbench::Options options = zulbench::parseOptions(args, 15);
  Zultohop::MemberReading reading = Zultohop::MemberReading::AsTheMachineAllows;
  bool usage = false;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--members") continue;
    const std::string way = i + 1 < args.size() ? args[i + 1] : "";
    if (way == "side")
      reading = Zultohop::MemberReading::SideBySide;
    else if (way == "turn")
      reading = Zultohop::MemberReading::InTurn;
    else
      usage = usage || way != "auto";
    args.erase(args.begin() + static_cast<long>(i),
               args.begin() + static_cast<long>(std::min(i + 2, args.size())));
    break;
  }
  if (args.empty() || usage) {
    std::fprintf(stderr,
                 "usage: bench_zultohop [--runs N] [--warmup N] [--members auto|side|turn] FOLDER...\n"
                 "       bench_zultohop [--runs N] [--members ...] --only run|read FOLDER\n");
    return 2;
  }
  zul::setProgramStyle(zul::ProgramStyle::Combine);
  zul::setBatchMode(true);
  if (args.size() == 3 && args[0] == "--only" && (args[1] == "run" || args[1] == "read")) {
    int status = 0;
    for (int i = 0; i < options.runs; ++i)
      status |= args[1] == "run" ? Zultohop::MainCombination(args[2], reading)
                                 : Zultohop::ReadInputsOnly(args[2]);
    return status;
  }
  zulbench::printHeader("Zultohop: the whole run next to the bare read of its inputs (one thread)",
                        options);
  zulbench::printColumns();
  int failed = 0;
  for (const std::string &folder : args) {
    int status = 0;
    const zulbench::Pair p = zulbench::timePair(
        [&] { status |= Zultohop::MainCombination(folder, reading); },
        [&] { status |= Zultohop::ReadInputsOnly(folder); }, options);
    if (status != 0) {
      std::fprintf(stderr, "%s: the run failed\n", folder.c_str());
      ++failed;
      continue;
    }
    const std::string name = folder.substr(folder.find_last_of('/') + 1);
    zulbench::printPair(name, "whole run", "bare read", p, zulbench::Goal::Both, 3);
    // The flush waits for the disk, which the bare read does not touch: the
    // wall time is also judged without them.
    std::printf("%-40s goal: wall ratio without the fsync waits <= 3.0: %s\n", "",
                p.wallWithoutFsyncRatio() <= 3 ? "met" : "NOT met");
    if (reading == Zultohop::MemberReading::AsTheMachineAllows)
      std::printf("%-40s members read on a second thread: %s (at the end of the runs)\n", "",
                  Zultohop::ProcessorsToSpare() ? "yes" : "no, the machine is busy");
    else
      std::printf("%-40s members read on a second thread: %s (--members)\n", "",
                  reading == Zultohop::MemberReading::SideBySide ? "always" : "never");
  }
  zulbench::printFooter();
  return failed ? 1 : 0;
}
