// Where the system maps no chunk for the writers' slices, the blocks come
// from the heap and every writer keeps its text; once it maps chunks again,
// writers take their slices from them. This program takes the place of the
// system's mmap (the calls go on to the system unchanged, or fail when the
// test says so).
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <vector>

#include "dxf/dxf_out.h"

namespace {

std::atomic<bool> gRefuse{false};
std::atomic<int> gRefused{0};

} // namespace

extern "C" void *mmap(void *addr, size_t length, int prot, int flags, int fd, off_t offset) {
  if (gRefuse.load() && (flags & MAP_ANONYMOUS)) {
    ++gRefused;
    errno = ENOMEM;
    return MAP_FAILED;
  }
  return reinterpret_cast<void *>(syscall(SYS_mmap, addr, length, prot, flags, fd, offset));
}

namespace {

// Line `i` of writer `k`, of a length that runs through 1000 to 1299 bytes.
std::string lineOf(int k, int i) {
  std::string s = std::to_string(k) + ":" + std::to_string(i) + ":";
  s.append(static_cast<size_t>(1000 + i * 7 % 300), static_cast<char>('a' + (k + i) % 26));
  return s;
}

// Writers filled in turn: true when each holds exactly its lines.
bool fillAndCheck(std::vector<zuldxf::DxfOut> &writers, int firstLine, int lines) {
  std::vector<std::string> expected(writers.size());
  for (size_t k = 0; k < writers.size(); ++k) expected[k] = writers[k].bytes();
  for (int i = firstLine; i < firstLine + lines; ++i)
    for (size_t k = 0; k < writers.size(); ++k) {
      const std::string s = lineOf(static_cast<int>(k), i);
      writers[k].line(s);
      expected[k] += s + "\r\n";
    }
  for (size_t k = 0; k < writers.size(); ++k)
    if (writers[k].bytes() != expected[k] || writers[k].size() != expected[k].size()) return false;
  return true;
}

} // namespace

TEST(WriterNoChunk, BlocksFromTheHeapWhenNoChunkIsMapped) {
  // Each fill some 0.8 MB a writer, 2.4 MB in all: more than a chunk holds,
  // so that every fill asks the system for one.
  constexpr int kLines = 700;
  struct Case {
    const char *what;
    bool refuseFirst, refuseThen;
  } cases[] = {
      {"no chunk from the start", true, true},
      {"chunks, then none while the open one is full", false, true},
      {"none, then chunks again", true, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<zuldxf::DxfOut> writers(3);
    gRefused = 0;
    gRefuse = c.refuseFirst;
    EXPECT_TRUE(fillAndCheck(writers, 0, kLines));
    gRefuse = c.refuseThen;
    EXPECT_TRUE(fillAndCheck(writers, kLines, kLines));
    // A copy made now takes its blocks the same way.
    const zuldxf::DxfOut copy = writers[1];
    gRefuse = false;
    EXPECT_EQ(copy.bytes(), writers[1].bytes());
    EXPECT_GT(gRefused.load(), 0); // the writers did ask for chunks
  }
}
