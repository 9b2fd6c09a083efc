// zuldxf in one process: the whole conversion next to its I/O floor, which is
// the bare read of the inputs (pointer file, design results, drawing block,
// bar list, read and parsed as the conversion does) plus writing the
// drawing's bytes once (through the same atomic writer, flushed alike). The
// goal is set on processor time: the floor's wall time is mostly the wait
// for the disk. Also the memory the conversion holds at its peak, per byte
// of drawing, and the instructions it takes per MB written where the
// machine counts them.
//   bench_zuldxf [--runs N] [--warmup N] FOLDER  (the folder of zulin.sys; see make_big_project.py)
//   bench_zuldxf [--runs N] --only FOLDER        (N conversions and nothing else, for a profiler)
#include <malloc.h>
#include <sys/resource.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_timer.h"
#include "dxf/design_data.h"
#include "dxf/drawing_params.h"
#include "dxf/export_road.h"
#include "dxf/sections/bar_list.h"
#include "platform/files.h"
#include "platform/messages.h"

// Memory in use and its peak, counted while gCounting is set (only for the
// run that measures it: the timed runs pay one test per allocation and
// nothing more): the heap through the global allocation functions, and the
// memory mapped for the writers' blocks through mmap and munmap, which this
// file takes the place of.
namespace {
std::atomic<bool> gCounting{false};
std::atomic<long long> gHeld{0}, gPeak{0};
void *counted(size_t n) {
  void *p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  if (!gCounting.load(std::memory_order_relaxed)) return p;
  const long long now = gHeld += static_cast<long long>(malloc_usable_size(p));
  long long peak = gPeak.load();
  while (now > peak && !gPeak.compare_exchange_weak(peak, now)) {
  }
  return p;
}
void uncounted(void *p) {
  if (!p) return;
  if (gCounting.load(std::memory_order_relaxed))
    gHeld -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}
long long pages(size_t n) {
  const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return static_cast<long long>((n + page - 1) / page * page);
}
} // namespace

extern "C" void *mmap(void *addr, size_t n, int prot, int flags, int fd, off_t offset) {
  void *p = reinterpret_cast<void *>(syscall(SYS_mmap, addr, n, prot, flags, fd, offset));
  if (p != MAP_FAILED && (flags & MAP_ANONYMOUS) && gCounting.load(std::memory_order_relaxed)) {
    const long long now = gHeld += pages(n);
    long long peak = gPeak.load();
    while (now > peak && !gPeak.compare_exchange_weak(peak, now)) {
    }
  }
  return p;
}

extern "C" int munmap(void *addr, size_t n) {
  const int r = static_cast<int>(syscall(SYS_munmap, addr, n));
  if (r == 0 && gCounting.load(std::memory_order_relaxed)) gHeld -= pages(n);
  return r;
}

void *operator new(size_t n) { return counted(n); }
void *operator new[](size_t n) { return counted(n); }
void operator delete(void *p) noexcept { uncounted(p); }
void operator delete[](void *p) noexcept { uncounted(p); }
void operator delete(void *p, size_t) noexcept { uncounted(p); }
void operator delete[](void *p, size_t) noexcept { uncounted(p); }

int main(int argc, char **argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const zulbench::Options options = zulbench::parseOptions(args, 15);
  bool only = false;
  if (!args.empty() && args[0] == "--only") {
    only = true;
    args.erase(args.begin());
  }
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: bench_zuldxf [--runs N] [--warmup N] FOLDER\n"
                         "       bench_zuldxf [--runs N] --only FOLDER\n");
    return 2;
  }
  const std::string folder = args[0];
  zul::setProgramStyle(zul::ProgramStyle::Dxf);
  zul::setBatchMode(true);
  zuldxf::SilentProgress progress;
  if (only) {
    int status = 0;
    for (int i = 0; i < options.runs; ++i) status |= zuldxf::RunExport(folder, progress);
    return status;
  }

  zulbench::printHeader("zuldxf: the whole conversion next to its I/O floor (the bare read of "
                        "the inputs plus writing the drawing's bytes once)",
                        options);
  // The names zulin.sys gives (the generator writes lon.*).
  const std::string base = folder + "/lon";
  // The memory the first conversion of the process takes at its peak (before
  // it, the writers hold no memory that a conversion could use again).
  gCounting.store(true);
  const int first = zuldxf::RunExport(folder, progress);
  gCounting.store(false);
  const long long held = gPeak.load();
  if (first != zuldxf::kExitOk) {
    std::fprintf(stderr, "the conversion failed\n");
    return 1;
  }
  const auto drawing = zul::readFileBytes(base + ".dxf");
  if (!drawing) return 1;
  const std::string scratch = folder + "/floor.dxf";

  int status = 0;
  zulbench::Piece reads, writes; // the floor's two parts
  auto convert = [&] { status |= zuldxf::RunExport(folder, progress); };
  // Wall and processor time, system part and page faults from `start` on.
  struct Mark {
    double wall = zulbench::nowMs(), cpu = zulbench::cpuMs();
    rusage usage = self();
    static rusage self() {
      rusage u{};
      getrusage(RUSAGE_SELF, &u);
      return u;
    }
    zulbench::Sample since() const {
      const rusage now = self();
      zulbench::Sample s;
      s.wall = zulbench::nowMs() - wall;
      s.cpu = zulbench::cpuMs() - cpu;
      s.system = static_cast<double>(now.ru_stime.tv_sec - usage.ru_stime.tv_sec) * 1e3 +
                 static_cast<double>(now.ru_stime.tv_usec - usage.ru_stime.tv_usec) / 1e3;
      s.faults = static_cast<double>(now.ru_minflt + now.ru_majflt - usage.ru_minflt -
                                     usage.ru_majflt);
      return s;
    }
  };
  auto floor = [&] {
    const Mark readStart;
    const auto pointer = zul::readFileBytes(folder + "/zulin.sys");
    if (!pointer || zul::splitLines(*pointer).empty()) status |= 1;
    const auto slv = zul::readFileBytes(base + ".slv");
    const auto zul = zul::readFileBytes(base + ".zul");
    const auto tkt = zul::readFileBytes(base + ".tkt");
    if (!slv || !zul || !tkt) {
      status |= 1;
      return;
    }
    const zuldxf::DesignData design = zuldxf::ReadDesignData(*slv, "lon.slv");
    zuldxf::DrawingParams params;
    zuldxf::SetTableDefaults(params);
    zuldxf::ReadLayerBlock(*zul, "lon.zul", params);
    std::vector<zuldxf::BarListItem> bars;
    std::string error;
    if (!zuldxf::ParseBarList(*tkt, "lon.tkt", bars, error)) status |= 1;
    reads.samples.push_back(readStart.since());
    const Mark writeStart;
    if (!zul::writeFileAtomic(scratch, *drawing, &error)) status |= 1;
    writes.samples.push_back(writeStart.since());
  };
  const zulbench::Pair p = zulbench::timePair(convert, floor, options);
  // The floor's parts of the counted rounds only.
  const size_t warm = static_cast<size_t>(options.warmup);
  reads.samples.erase(reads.samples.begin(), reads.samples.begin() + static_cast<long>(warm));
  writes.samples.erase(writes.samples.begin(), writes.samples.begin() + static_cast<long>(warm));

  const std::optional<long long> instructions = zulbench::countInstructions(convert);
  if (status != 0) {
    std::fprintf(stderr, "a run failed\n");
    return 1;
  }
  std::remove(scratch.c_str());

  const double mb = static_cast<double>(drawing->size()) / 1e6;
  std::printf("drawing: %.2f MB\n", mb);
  zulbench::printColumns();
  zulbench::printPair("conversion", "whole conversion", "I/O floor", p, zulbench::Goal::Cpu, 5);
  zulbench::printPiece("  floor, read part", reads);
  zulbench::printPiece("  floor, write part", writes);
  std::printf("processor time of the conversion: %.2f ms per MB written (median)\n",
              p.work.cpu().median / mb);
  if (instructions) {
    const double perMb = static_cast<double>(*instructions) / 1e6 / mb;
    std::printf("work: %.1f million instructions per MB written (goal <= 20: %s)\n", perMb,
                perMb <= 20 ? "met" : "NOT met");
  } else {
    std::printf("work: instructions per MB written n/a (no instruction counter on this machine; "
                "count them with callgrind as README.md, Benchmarks, shows; goal <= 20 million "
                "per MB)\n");
  }
  const double perByte = static_cast<double>(held) / static_cast<double>(drawing->size());
  std::printf("peak memory of the first conversion (heap and mapped blocks): %.2f bytes per "
              "byte written (goal <= 1.5: %s)\n",
              perByte, perByte <= 1.5 ? "met" : "NOT met");
  zulbench::printFooter();
  return 0;
}
