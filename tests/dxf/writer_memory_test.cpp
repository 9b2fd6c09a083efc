// The writers' blocks after the first are slices of chunks shared by all
// writers: each writer keeps its own text, and a chunk goes back to the
// system once no writer holds a slice of it (all but the one being cut).
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "dxf/dxf_out.h"

using zuldxf::DxfOut;

namespace {

// Line `i` of writer `k`: a length that runs through every size up to 300
// bytes, so that lines end anywhere in a slice.
std::string lineOf(int k, int i) {
  std::string s = std::to_string(k) + ":" + std::to_string(i) + ":";
  s.append(static_cast<size_t>(i * 7 % 300), static_cast<char>('a' + (k + i) % 26));
  return s;
}

// A writer and the text it should hold.
struct Written {
  std::unique_ptr<DxfOut> out = std::make_unique<DxfOut>();
  std::string expected;
  int lines = 0;
  void add(int k) {
    const std::string s = lineOf(k, lines++);
    out->line(s);
    expected += s + "\r\n";
  }
};

// Bytes of the process's memory mapped with the wish for large pages: the
// writers' chunks, and nothing else of this program.
size_t largePageWishBytes() {
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  size_t size = 0, total = 0;
  while (std::getline(smaps, line)) {
    std::istringstream in(line);
    std::string key;
    in >> key;
    if (key == "Size:") {
      in >> size;
    } else if (key == "VmFlags:") {
      for (std::string flag; in >> flag;)
        if (flag == "hg") total += size * 1024;
    }
  }
  return total;
}

constexpr size_t kChunk = size_t{2} << 20;

} // namespace

// Writers filled in turn take their slices from the same chunks; writers
// dropped part way give theirs back and new ones take them again.
TEST(WriterMemory, WritersSharingChunksKeepTheirOwnText) {
  std::vector<Written> writers(5);
  auto fill = [&](int rounds) {
    for (int r = 0; r < rounds; ++r)
      for (size_t k = 0; k < writers.size(); ++k) writers[k].add(static_cast<int>(k));
  };
  auto check = [&](const char *when) {
    for (size_t k = 0; k < writers.size(); ++k) {
      ASSERT_EQ(writers[k].out->size(), writers[k].expected.size()) << when << ", writer " << k;
      ASSERT_TRUE(writers[k].out->bytes() == writers[k].expected) << when << ", writer " << k;
    }
  };
  fill(3000); // some 0.45 MB each: several chunks, their slices taken in turn
  check("first fill");
  writers[1] = Written{};
  writers[3] = Written{};
  fill(3000);
  check("after two were replaced");
  std::vector<std::string_view> pieces;
  writers[4].out->pieces(pieces);
  std::string joined;
  for (std::string_view p : pieces) joined += p;
  EXPECT_TRUE(joined == writers[4].expected);
  // A copy takes slices of its own.
  const std::string before = writers[0].expected;
  const DxfOut copy = *writers[0].out;
  writers[0] = Written{};
  fill(100);
  check("after a copy");
  EXPECT_TRUE(copy.bytes() == before);
}

// Writers on several threads take and give back slices of the same chunks
// at once: each keeps its own text.
TEST(WriterMemory, WritersOnSeveralThreadsKeepTheirOwnText) {
  constexpr int kThreads = 4;
  std::vector<std::string> failures(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t, &failures] {
      for (int round = 0; round < 3; ++round) {
        std::vector<Written> writers(2);
        for (int i = 0; i < 2500; ++i)
          for (size_t k = 0; k < writers.size(); ++k) writers[k].add(t * 10 + static_cast<int>(k));
        for (size_t k = 0; k < writers.size(); ++k)
          if (writers[k].out->bytes() != writers[k].expected)
            failures[static_cast<size_t>(t)] += "round " + std::to_string(round) + ", writer " +
                                                std::to_string(k) + "; ";
      }
    });
  for (auto &th : threads) th.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(failures[static_cast<size_t>(t)], "") << "thread " << t;
}

// Many drawings' worth of text written and dropped: the memory goes back to
// the system each time, but for one chunk.
TEST(WriterMemory, ChunksGoBackToTheSystem) {
  const std::string text(250, 'x');
  for (int cycle = 0; cycle < 4; ++cycle) {
    {
      std::vector<DxfOut> writers(3);
      for (int i = 0; i < 6000; ++i)
        for (DxfOut &w : writers) w.line(std::string_view(text).substr(0, static_cast<size_t>(i % 251)));
      const size_t held = largePageWishBytes();
      if (held == 0) GTEST_SKIP() << "the system takes no wish for large pages";
      size_t written = 0;
      for (const DxfOut &w : writers) written += w.size();
      // The text lies in the chunks, but for each writer's first block.
      EXPECT_GE(held, written - 3 * 4096) << "cycle " << cycle;
      EXPECT_LE(held, written + 3 * kChunk) << "cycle " << cycle;
    }
    EXPECT_LE(largePageWishBytes(), kChunk) << "cycle " << cycle;
  }
}
