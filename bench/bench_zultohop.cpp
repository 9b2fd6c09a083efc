// Zultohop in one process: the whole run (read, combine, write the four
// tables) next to the bare read of the same inputs, on each folder given (the
// folder of zulin.sys; see make_combine_project.py).
//   bench_zultohop [--runs N] FOLDER...
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_timer.h"
#include "combine/zultohop.h"
#include "platform/messages.h"

int main(int argc, char **argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const int runs = zulbench::runsArgument(args, 15);
  if (args.empty()) {
    std::fprintf(stderr, "usage: bench_zultohop [--runs N] FOLDER...\n");
    return 2;
  }
  zul::setProgramStyle(zul::ProgramStyle::Combine);
  zul::setBatchMode(true);
  std::printf("Zultohop, in-process, median of %d runs (target: work <= 3x the bare read)\n", runs);
  std::printf("%-8s %10s %10s %7s   %10s %10s %7s\n", "project", "work", "read", "ratio", "work cpu",
              "read cpu", "ratio");
  int failed = 0;
  for (const std::string &folder : args) {
    int status = 0;
    const zulbench::Pair p = zulbench::timePair(
        [&] { status |= Zultohop::MainCombination(folder); },
        [&] { status |= Zultohop::ReadInputsOnly(folder); }, runs);
    if (status != 0) {
      std::fprintf(stderr, "%s: the run failed\n", folder.c_str());
      ++failed;
      continue;
    }
    const std::string name = folder.substr(folder.find_last_of('/') + 1);
    std::printf("%-8s %8.2fms %8.2fms %7.2f   %8.2fms %8.2fms %7.2f\n", name.c_str(), p.work,
                p.floor, p.ratio(), p.workCpu, p.floorCpu, p.cpuRatio());
  }
  return failed ? 1 : 0;
}
