#pragma once
// A small timer for the benchmarks: warm-up runs, then paired runs of two
// pieces of work (the program's work and its floor) taken in turn, so that a
// drift of the machine falls on both; medians of each, in wall time and in
// the process's processor time (which leaves out the waits for the disk, as
// the flush of every file written, and for a busy machine).
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace zulbench {

inline double nowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

inline double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Pair {
  double work = 0;  // median, ms
  double floor = 0; // median, ms
  double workCpu = 0, floorCpu = 0; // processor time, median, ms
  double ratio() const { return floor > 0 ? work / floor : 0; }
  double cpuRatio() const { return floorCpu > 0 ? workCpu / floorCpu : 0; }
};

// Runs `work` and `floor` `runs` times each, in turn, after `warmup` runs of
// each; returns their medians.
inline Pair timePair(const std::function<void()> &work, const std::function<void()> &floor,
                     int runs, int warmup = 2) {
  for (int i = 0; i < warmup; ++i) {
    work();
    floor();
  }
  std::vector<double> w, f, wc, fc;
  for (int i = 0; i < runs; ++i) {
    double t = nowMs(), c = cpuMs();
    work();
    w.push_back(nowMs() - t);
    wc.push_back(cpuMs() - c);
    t = nowMs();
    c = cpuMs();
    floor();
    f.push_back(nowMs() - t);
    fc.push_back(cpuMs() - c);
  }
  return {median(w), median(f), median(wc), median(fc)};
}

// "--runs N" from the command line, or `fallback`.
inline int runsArgument(std::vector<std::string> &args, int fallback) {
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "--runs") {
      const int n = std::max(1, std::atoi(args[i + 1].c_str()));
      args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
      return n;
    }
  return fallback;
}

} // namespace zulbench
