// zuldxf in one process: the whole conversion next to its I/O floor, which is
// the bare read of the inputs (design results, drawing block, bar list, read
// and parsed as the conversion does) plus writing the drawing's bytes once.
// Also the heap the conversion holds at its peak, per byte of drawing.
//   bench_zuldxf [--runs N] FOLDER      (the folder of zulin.sys; see make_big_project.py)
#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "bench/bench_timer.h"
#include "dxf/design_data.h"
#include "dxf/drawing_params.h"
#include "dxf/export_road.h"
#include "dxf/sections/bar_list.h"
#include "platform/files.h"
#include "platform/messages.h"

// Heap in use and its peak, counted through the global allocation functions.
namespace {
std::atomic<long long> gHeld{0}, gPeak{0};
void *counted(size_t n) {
  void *p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  const long long now = gHeld += static_cast<long long>(malloc_usable_size(p));
  long long peak = gPeak.load();
  while (now > peak && !gPeak.compare_exchange_weak(peak, now)) {
  }
  return p;
}
void uncounted(void *p) {
  if (!p) return;
  gHeld -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}
} // namespace

void *operator new(size_t n) { return counted(n); }
void *operator new[](size_t n) { return counted(n); }
void operator delete(void *p) noexcept { uncounted(p); }
void operator delete[](void *p) noexcept { uncounted(p); }
void operator delete(void *p, size_t) noexcept { uncounted(p); }
void operator delete[](void *p, size_t) noexcept { uncounted(p); }

int main(int argc, char **argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const int runs = zulbench::runsArgument(args, 15);
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: bench_zuldxf [--runs N] FOLDER\n");
    return 2;
  }
  const std::string folder = args[0];
  zul::setProgramStyle(zul::ProgramStyle::Dxf);
  zul::setBatchMode(true);
  zuldxf::SilentProgress progress;

  // The names zulin.sys gives (the generator writes lon.*).
  const std::string base = folder + "/lon";
  if (zuldxf::RunExport(folder, progress) != zuldxf::kExitOk) {
    std::fprintf(stderr, "the conversion failed\n");
    return 1;
  }
  const auto drawing = zul::readFileBytes(base + ".dxf");
  if (!drawing) return 1;
  const std::string scratch = folder + "/floor.dxf";

  int status = 0;
  std::vector<double> reads, writes; // the floor's two parts
  auto convert = [&] { status |= zuldxf::RunExport(folder, progress); };
  auto floor = [&] {
    const double start = zulbench::nowMs();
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
    const double read = zulbench::nowMs();
    if (!zul::writeFileAtomic(scratch, *drawing, &error)) status |= 1;
    reads.push_back(read - start);
    writes.push_back(zulbench::nowMs() - read);
  };
  const zulbench::Pair p = zulbench::timePair(convert, floor, runs);

  const long long before = gHeld.load();
  gPeak.store(before);
  convert();
  const long long held = gPeak.load() - before;
  if (status != 0) {
    std::fprintf(stderr, "a run failed\n");
    return 1;
  }
  std::remove(scratch.c_str());

  const double mb = static_cast<double>(drawing->size()) / 1e6;
  std::printf("zuldxf, in-process, median of %d runs (targets: work <= 5x the I/O floor, "
              "<= 1.5 bytes held per byte written)\n",
              runs);
  std::printf("drawing %.2f MB: work %.2f ms, I/O floor %.2f ms (read %.2f, write %.2f), "
              "ratio %.2f\n",
              mb, p.work, p.floor, zulbench::median(reads), zulbench::median(writes), p.ratio());
  std::printf("processor time: work %.2f ms (%.1f ms per MB), I/O floor %.2f ms, ratio %.2f\n",
              p.workCpu, p.workCpu / mb, p.floorCpu, p.cpuRatio());
  std::printf("peak heap of the work: %.2f bytes per byte written\n",
              static_cast<double>(held) / static_cast<double>(drawing->size()));
  return 0;
}
