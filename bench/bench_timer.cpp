/*
 * Times pieces of work inside this process and prints their statistics. `timed` takes one Sample
 * of wall, processor and system time, page faults and fsync wait around a callable. `timePair` and
 * `timeOne` gather those samples into Pieces and Pairs, whose spreads and per-round ratios go
 * through `spread`. The fsync and fdatasync at the end replace the system's own and feed the
 * shared sync counters under `gSyncMutex`; `timed` empties those counters before and after each
 * run. `countInstructions` reads a hardware counter around one call.
 */
#include "bench/bench_timer.h"

#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>

namespace zulbench {

namespace {

// The fsync calls of the piece being timed: when the first began and when
// the last ended, and how many are running.
std::mutex gSyncMutex;
// gSyncStart is set only when the count of running calls goes from 0 to 1, and gSyncEnd only when
// it falls back to 0. Overlapping calls therefore form one span: calls over 0–10 ms and 5–15 ms
// give one span of 15 ms, not 20.
double gSyncStart = 0, gSyncEnd = 0;
int gSyncRunning = 0;
double gSyncTotal = 0; // the union of the spans in which some call ran

void syncBegins() {
  std::lock_guard lock(gSyncMutex);
  if (gSyncRunning++ == 0) gSyncStart = nowMs();
}

void syncEnds() {
  std::lock_guard lock(gSyncMutex);
  if (--gSyncRunning == 0) {
    gSyncEnd = nowMs();
    // Only a span's end adds to the total, so a call still running when the total is taken adds
    // nothing yet.
    gSyncTotal += gSyncEnd - gSyncStart;
  }
}

// Wall time in fsync since the last call.
double takeSyncTime() {
  std::lock_guard lock(gSyncMutex);
  const double t = gSyncTotal;
  gSyncTotal = 0;
  return t;
}

// System (kernel) processor time of the process, ms, and its page faults.
struct Usage {
  double system = 0;
  double faults = 0;
};
// User time is left out here because cpuMs already covers user and system time; ru_stime is turned
// from seconds and microseconds into ms.
Usage usage() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return {static_cast<double>(u.ru_stime.tv_sec) * 1e3 +
              static_cast<double>(u.ru_stime.tv_usec) / 1e3,
          static_cast<double>(u.ru_minflt + u.ru_majflt)};
}

Sample timed(const std::function<void()> &f) {
  // Discards the fsync time gathered since the last run, such as warm-ups or work between runs, so
  // that s.fsync covers only f.
  takeSyncTime();
  const double t = nowMs(), c = cpuMs();
  const Usage before = usage();
  f();
  Sample s;
  s.wall = nowMs() - t;
  s.cpu = cpuMs() - c;
  const Usage after = usage();
  s.system = after.system - before.system;
  s.faults = after.faults - before.faults;
  s.fsync = takeSyncTime();
  return s;
}

// `get` picks one field of a Sample; all its values go to `spread`.
template <typename Get> Spread spreadOf(const std::vector<Sample> &samples, Get get) {
  std::vector<double> v;
  v.reserve(samples.size());
  for (const Sample &s : samples) v.push_back(get(s));
  return spread(std::move(v));
}

// Rounds are matched by index, up to the shorter list, which holds because timePair pushes work
// and floor in the same round. Rounds where the floor's value is 0 or less are skipped. If every
// round is skipped, the empty spread makes the ratio 0.
template <typename Get> double ratioOf(const Pair &p, Get get) {
  std::vector<double> r;
  const size_t n = std::min(p.work.samples.size(), p.floor.samples.size());
  for (size_t i = 0; i < n; ++i) {
    const double b = get(p.floor.samples[i]);
    if (b > 0) r.push_back(get(p.work.samples[i]) / b);
  }
  return spread(std::move(r)).median;
}

} // namespace

double nowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// An empty list gives a median, min and max of 0. With an even count the median is the mean of the
// middle two: {4,1,3,2} sorts to 1,2,3,4, giving (2+3)/2 = 2.5. {3,1,2} gives 2.
Spread spread(std::vector<double> v) {
  if (v.empty()) return {};
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return {n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2, v.front(), v.back()};
}

Spread Piece::wall() const { return spreadOf(samples, [](const Sample &s) { return s.wall; }); }
Spread Piece::cpu() const { return spreadOf(samples, [](const Sample &s) { return s.cpu; }); }
Spread Piece::system() const { return spreadOf(samples, [](const Sample &s) { return s.system; }); }
Spread Piece::faults() const { return spreadOf(samples, [](const Sample &s) { return s.faults; }); }
Spread Piece::wallWithoutFsync() const {
  return spreadOf(samples, [](const Sample &s) { return s.wallWithoutFsync(); });
}
bool Piece::fsyncs() const {
  return std::any_of(samples.begin(), samples.end(), [](const Sample &s) { return s.fsync > 0; });
}

double Pair::wallRatio() const { return ratioOf(*this, [](const Sample &s) { return s.wall; }); }
double Pair::cpuRatio() const { return ratioOf(*this, [](const Sample &s) { return s.cpu; }); }
double Pair::wallWithoutFsyncRatio() const {
  return ratioOf(*this, [](const Sample &s) { return s.wallWithoutFsync(); });
}

Options parseOptions(std::vector<std::string> &args, int runs) {
  Options o;
  o.runs = runs;
  // `i` is not advanced after an erase, so the next arguments at the same index are checked. A
  // last argument with no value after it is never read as an option name.
  for (size_t i = 0; i + 1 < args.size();) {
    // An atoi of a value that is not a number gives 0, so "--runs x" ends as 1 run and "--warmup
    // x" as 0 warm-ups. Runs never go below 1 and warm-ups never below 0.
    int *target = args[i] == "--runs" ? &o.runs : args[i] == "--warmup" ? &o.warmup : nullptr;
    if (!target) {
      ++i;
      continue;
    }
    *target = std::max(target == &o.runs ? 1 : 0, std::atoi(args[i + 1].c_str()));
    args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
  }
  return o;
}

Pair timePair(const std::function<void()> &work, const std::function<void()> &floor,
              const Options &o) {
  // Warm-ups alternate like the counted rounds but are not timed.
  for (int i = 0; i < o.warmup; ++i) {
    work();
    floor();
  }
  Pair p;
  // Work and floor run one after the other in each round, so a drift of the machine falls on both
  // halves of the round's ratio.
  for (int i = 0; i < o.runs; ++i) {
    p.work.samples.push_back(timed(work));
    p.floor.samples.push_back(timed(floor));
  }
  return p;
}

Piece timeOne(const std::function<void()> &work, const Options &o) {
  for (int i = 0; i < o.warmup; ++i) work();
  Piece p;
  for (int i = 0; i < o.runs; ++i) p.samples.push_back(timed(work));
  return p;
}

std::string loadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string a, b, c;
  if (!(in >> a >> b >> c)) return "n/a";
  return a + " " + b + " " + c;
}

void printHeader(const std::string &title, const Options &o) {
  std::printf("%s\n", title.c_str());
  std::printf("in-process, %d paired rounds (work, floor, work, floor, ...) after %d warm-up "
              "rounds; %ld processors\n",
              o.runs, o.warmup, sysconf(_SC_NPROCESSORS_ONLN));
  std::printf("load average (1, 5, 15 min) before: %s\n", loadAverage().c_str());
}

void printColumns() {
  std::printf("%-40s %26s   %35s   %6s   %14s\n", "", "wall ms", "processor ms (all threads)",
              "page", "wall w/o fsync");
  std::printf("%-40s %8s %8s %8s   %8s %8s %8s %8s   %6s   %14s\n", "", "median", "min", "max",
              "median", "min", "max", "system", "faults", "median");
}

void printPiece(const std::string &name, const Piece &p) {
  const Spread w = p.wall(), c = p.cpu();
  std::printf("%-40s %8.2f %8.2f %8.2f   %8.2f %8.2f %8.2f %8.2f   %6.0f", name.c_str(), w.median,
              w.min, w.max, c.median, c.min, c.max, p.system().median, p.faults().median);
  if (p.fsyncs())
    std::printf("   %14.2f\n", p.wallWithoutFsync().median);
  else
    std::printf("\n");
}

void printPair(const std::string &label, const std::string &workName,
               const std::string &floorName, const Pair &p, Goal goal, double bound) {
  printPiece(label + ": " + workName, p.work);
  printPiece(label + ": " + floorName, p.floor);
  std::printf("%-40s %8.2f %17s   %8.2f %26s   %6s", (label + ": ratio (median per round)").c_str(),
              p.wallRatio(), "", p.cpuRatio(), "", "");
  if (p.work.fsyncs() || p.floor.fsyncs())
    std::printf("   %14.2f", p.wallWithoutFsyncRatio());
  std::printf("\n");
  if (bound > 0) {
    const char *which = goal == Goal::Wall ? "wall" : goal == Goal::Cpu ? "processor" : "wall and processor";
    // Goal::Cpu skips the wall check and Goal::Wall skips the processor check; Goal::Both needs
    // both ratios at or under the bound.
    const bool met = (goal == Goal::Cpu || p.wallRatio() <= bound) &&
                     (goal == Goal::Wall || p.cpuRatio() <= bound);
    std::printf("%-40s goal: %s ratio <= %.1f: %s\n", "", which, bound, met ? "met" : "NOT met");
  }
}

void printFooter() { std::printf("load average (1, 5, 15 min) after: %s\n", loadAverage().c_str()); }

std::optional<long long> countInstructions(const std::function<void()> &f) {
  perf_event_attr attr{};
  attr.type = PERF_TYPE_HARDWARE;
  attr.size = sizeof attr;
  attr.config = PERF_COUNT_HW_INSTRUCTIONS;
  // The counter starts disabled and is reset and enabled just around f, so the setup calls here
  // are not counted. Pid 0 with cpu -1 counts this process on any processor.
  attr.disabled = 1;
  attr.exclude_kernel = 1;
  attr.exclude_hv = 1;
  attr.inherit = 1; // threads started while counting count too
  const int fd = static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
  if (fd < 0) return std::nullopt;
  ioctl(fd, PERF_EVENT_IOC_RESET, 0);
  ioctl(fd, PERF_EVENT_IOC_ENABLE, 0);
  f();
  ioctl(fd, PERF_EVENT_IOC_DISABLE, 0);
  long long count = 0;
  const bool ok = read(fd, &count, sizeof count) == static_cast<ssize_t>(sizeof count);
  close(fd);
  // A failed or short read, or a count of zero, gives no result rather than 0.
  if (!ok || count <= 0) return std::nullopt;
  return count;
}

} // namespace zulbench

// The programs flush the files they write with fsync. The benchmarks take
// its place to time it (the calls go on to the system unchanged).
extern "C" int fsync(int fd) {
  zulbench::syncBegins();
  // The system call is made directly, not through the C library's fsync, which this function
  // replaces; its result passes back unchanged.
  const int r = static_cast<int>(syscall(SYS_fsync, fd));
  zulbench::syncEnds();
  return r;
}

extern "C" int fdatasync(int fd) {
  zulbench::syncBegins();
  const int r = static_cast<int>(syscall(SYS_fdatasync, fd));
  zulbench::syncEnds();
  return r;
}
