// The number texts and the writers' buffers take no heap memory per number:
// every allocation of the test's own thread is counted while numbers are
// formatted and appended.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "dxf/framework.h"
#include "platform/files.h"
#include "platform/numbers.h"

namespace {

thread_local long gAllocations = 0;
thread_local bool gCounting = false;

void *counted(size_t n) {
  if (gCounting) ++gAllocations;
  if (void *p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}

// Allocations made while it lives.
class Count {
public:
  Count() {
    gAllocations = 0;
    gCounting = true;
  }
  ~Count() { gCounting = false; }
  long allocations() const { return gAllocations; }
};

} // namespace

void *operator new(size_t n) { return counted(n); }
void *operator new[](size_t n) { return counted(n); }
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, size_t) noexcept { std::free(p); }
void operator delete[](void *p, size_t) noexcept { std::free(p); }

namespace {

// Values of every size the files hold, ties and negative zero among them.
const double kValues[] = {0.0,   -0.0,     0.5,      -2.5,   2.675,  1e-7,   -1234.5625,
                          1e15,  99999.95, 123456.7, 1e-300, 6.02e23, -3.75, 1 / 3.0};

} // namespace

TEST(WriterHeap, NumberTextsTakeNoHeap) {
  {
    Count count; // the count sees what a string of the heap takes
    const std::string text(100, 'x');
    EXPECT_EQ(count.allocations(), 1) << text.size();
  }
  long chars = 0;
  Count count;
  for (double v : kValues) {
    for (int d = 0; d <= 6; ++d) chars += static_cast<long>(zul::fixedText(v, d, 12).size());
    chars += static_cast<long>(zul::generalText(v).size());
    chars += static_cast<long>(zul::significantDigits(v, 5).count);
    chars += static_cast<long>(zul::intText(static_cast<long long>(v * 1000), 8).size());
  }
  EXPECT_EQ(count.allocations(), 0);
  EXPECT_GT(chars, 0);
}

// Many numbers into a table's line buffer and into a drawing: the buffers
// grow now and then, the numbers themselves take nothing.
TEST(WriterHeap, WritersGrowTheirBuffersOnlyNowAndThen) {
  constexpr int kLines = 20000;
  {
    zul::LineWriter table;
    Count count;
    for (int i = 0; i < kLines; ++i) {
      const double v = kValues[i % std::size(kValues)] + i * 0.001;
      table.text(zul::fixedText(v, 3, 10));
      table.text(zul::fixedText(-v, 3, 10));
      table.line(zul::generalText(v));
    }
    // A string that doubles as it grows: a few dozen reallocations.
    EXPECT_LT(count.allocations(), 64) << "numbers written: " << 3 * kLines;
  }
  {
    zuldxf::DxfOut drawing;
    Count count;
    for (int i = 0; i < kLines; ++i) {
      const double v = kValues[i % std::size(kValues)] + i * 0.001;
      zuldxf::WriteDxfLine(drawing, "thep", v, -v, v + 1, v * 2);
      zuldxf::WriteDxfText(drawing, "text", "%%c8", v, v, 2.5, 90, 0.8, "ROMANS");
    }
    // Blocks that never move: one per block filled, and the list of blocks.
    EXPECT_LT(count.allocations(), 200) << "numbers written: " << 13 * kLines;
    EXPECT_GT(drawing.size(), 100u * kLines);
  }
}
