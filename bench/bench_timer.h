#pragma once
// The benchmarks' harness. Each benchmark times pieces of work inside its own
// process: a piece of the program's work (A) and the floor it is measured
// against (B), in paired rounds A B A B ... after warm-ups, so that a drift
// of the machine falls on both. For each piece it gives the median, the
// smallest and the largest wall time and processor time (all threads of the
// process, user and system, and the system part alone), its page faults,
// and the wall time that the piece spent waiting
// for fsync (the disk flush of the files written: from the start of the first
// call to the end of the last, the calls running side by side); for each pair
// the median of the per-round ratios A/B. The load of the machine is printed
// before and after.
//
// A benchmark is one executable: its own source plus bench_timer.cpp (which
// also stands in for the system's fsync to time it). In outline:
//
//   std::vector<std::string> args(argv + 1, argv + argc);
//   zulbench::Options o = zulbench::parseOptions(args, 15);
//   zulbench::printHeader("zulpost, opening 400 elements", o);
//   zulbench::Pair p = zulbench::timePair(open, bareRead, o);
//   zulbench::printPair("open", "opening", "bare read", p, zulbench::Goal::Cpu, 1.5);
//   zulbench::printFooter();
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zulbench {

// Wall clock and processor time of this process, in milliseconds.
double nowMs();
double cpuMs();

// One run of one piece.
struct Sample {
  double wall = 0;  // ms
  double cpu = 0;   // ms, every thread of the process
  double system = 0; // ms of `cpu` spent in the system (kernel) for the process
  double faults = 0; // page faults of the process (each one costly on some virtual machines)
  double fsync = 0; // ms of wall time spent in fsync
  double wallWithoutFsync() const { return wall - fsync; }
};

struct Spread {
  double median = 0, min = 0, max = 0;
};
Spread spread(std::vector<double> values);

// The samples of one piece, one per round.
struct Piece {
  std::vector<Sample> samples;
  Spread wall() const;
  Spread cpu() const;
  Spread system() const; // median only is printed
  Spread faults() const;  // median only is printed
  Spread wallWithoutFsync() const;
  bool fsyncs() const; // whether the piece flushed anything
};

// Two pieces timed in the same rounds.
struct Pair {
  Piece work, floor;
  // Medians of the ratios work/floor taken round by round.
  double wallRatio() const;
  double cpuRatio() const;
  double wallWithoutFsyncRatio() const;
};

struct Options {
  int runs = 15;   // paired rounds
  int warmup = 2;  // rounds of each piece before, not counted
};
// "--runs N" and "--warmup N" taken out of `args`; `runs` when not given.
Options parseOptions(std::vector<std::string> &args, int runs);

// Warm-ups, then `o.runs` rounds of work then floor.
Pair timePair(const std::function<void()> &work, const std::function<void()> &floor,
              const Options &o);
// The same for a piece with nothing to pair it with.
Piece timeOne(const std::function<void()> &work, const Options &o);

// Which ratio a goal is set on.
enum class Goal { Wall, Cpu, Both };

// The title line, the rounds and the load before the runs.
void printHeader(const std::string &title, const Options &o);
// The column heads of the tables below.
void printColumns();
// A piece's line: `name`, its spreads (and the wall time without fsync when
// it flushed anything).
void printPiece(const std::string &name, const Piece &p);
// A pair's three lines: both pieces and the medians of the per-round ratios,
// with the goal (ratio <= `bound`, on the ratio `goal` names; bound 0: none).
void printPair(const std::string &label, const std::string &workName,
               const std::string &floorName, const Pair &p, Goal goal, double bound);
// The load after the runs.
void printFooter();

// The load average of the machine over 1, 5 and 15 minutes ("n/a" without /proc).
std::string loadAverage();

// Instructions executed in user space by this process (every thread) while
// `f` runs; nothing when the machine cannot count them (no performance
// counters, or the system does not allow them).
std::optional<long long> countInstructions(const std::function<void()> &f);

} // namespace zulbench
