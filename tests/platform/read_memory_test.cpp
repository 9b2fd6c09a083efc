// A file that the memory cannot hold: this program takes the place of the
// allocator, so that a test can make every large allocation fail.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "common/test_util.h"
#include "platform/files.h"

namespace {

bool gRefuseLarge = false; // allocations of 64 KB and more fail while set

void *allocate(size_t n) {
  if (gRefuseLarge && n >= 65536) throw std::bad_alloc();
  if (void *p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}

} // namespace

void *operator new(size_t n) { return allocate(n); }
void *operator new[](size_t n) { return allocate(n); }
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, size_t) noexcept { std::free(p); }
void operator delete[](void *p, size_t) noexcept { std::free(p); }

// The message says how large the file is, in KB below 1 MB (never "0 MB"
// for a file under 1 MB) and in MB to one decimal from there, rounded up as
// the KB are: the size said is never below the file's.
TEST(ReadMemory, AFileTheMemoryCannotHoldIsToldWithItsSize) {
  struct Case {
    unsigned long long bytes;
    const char *size;
  } cases[] = {
      {71680, "70 KB"},    // 70 × 1024
      {838861, "820 KB"},  // 0.8 MB: 819.2 KB, rounded up
      {1048575, "1024 KB"}, // a byte short of 1 MB
      {1048577, "1.1 MB"}, // a byte over 1 MB
      {1572864, "1.5 MB"}, // 1.5 × 1048576
      {1572865, "1.6 MB"}, // a byte over 1.5 MB
      {5242880, "5 MB"},   // 5 × 1048576
  };
  zultest::TempDir dir;
  for (const Case &c : cases) {
    const std::string path = dir.file("k.nl1");
    zultest::writeAll(path, "");
    std::filesystem::resize_file(path, c.bytes);
    std::string err;
    gRefuseLarge = true;
    const bool read = zul::readFileBytes(path, &err).has_value();
    gRefuseLarge = false;
    EXPECT_FALSE(read) << c.bytes;
    EXPECT_EQ(err, "Không đọc được tệp " + path + ": không đủ bộ nhớ để đọc tệp (" + c.size + ").");
  }
}
