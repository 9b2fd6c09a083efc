// Zultohop when the memory runs out: every allocation of a whole run made to
// fail in turn, and the memory a long section-count line costs. This program
// takes the place of the global operator new: it counts the allocations (and
// the bytes held) while a test says so, and fails the one it is told to.
#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "combine/zultohop.h"
#include "combine_test_util.h"
#include "common/test_util.h"
#include "platform/files.h"
#include "platform/messages.h"

using namespace Zultohop;
using zultest::readAll;
using zultest::writeAll;

namespace {

std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};  // made while counting
std::atomic<long> gLarge{0};        // of them, of 16 KB or more
std::atomic<long> gFailing{0};      // the allocation that fails (0: none)
std::atomic<long long> gHeld{0};    // bytes held, from when the count began
std::atomic<long long> gMostHeld{0};

void *allocate(size_t n) {
  if (gCounting.load(std::memory_order_relaxed)) {
    const long k = ++gAllocations;
    if (n >= 16 * 1024) ++gLarge;
    if (k == gFailing.load(std::memory_order_relaxed)) throw std::bad_alloc();
  }
  void *p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  if (gCounting.load(std::memory_order_relaxed)) {
    const long long held = gHeld += static_cast<long long>(malloc_usable_size(p));
    for (long long most = gMostHeld; held > most && !gMostHeld.compare_exchange_weak(most, held);) {
    }
  }
  return p;
}

void release(void *p) {
  if (p && gCounting.load(std::memory_order_relaxed))
    gHeld -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}

// Counts from here on; the allocation numbered `failing` fails (0: none).
void count(long failing) {
  gAllocations = 0;
  gLarge = 0;
  gHeld = 0;
  gMostHeld = 0;
  gFailing = failing;
  gCounting = true;
}
void stopCounting() {
  gCounting = false;
  gFailing = 0;
}

} // namespace

void *operator new(size_t n) { return allocate(n); }
void *operator new[](size_t n) { return allocate(n); }
void operator delete(void *p) noexcept { release(p); }
void operator delete[](void *p) noexcept { release(p); }
void operator delete(void *p, size_t) noexcept { release(p); }
void operator delete[](void *p, size_t) noexcept { release(p); }

namespace {

using combinetest::kFixtures;
using combinetest::kOutputs;

struct Project : combinetest::FixtureProject {
  // As the program runs it: an allocation that fails and that the run does
  // not turn into its own message is told by the program's last resort.
  int run(MemberReading reading) {
    return zul::runReportingOutOfMemory([&] { return MainCombination(dir.path(), reading); });
  }
  std::vector<std::string> hidden() const { return zultest::hiddenEntries(dir.path()); }
};

std::string expectedTable(const char *ext) {
  return readAll(kFixtures + (std::string(ext) == ".tt" ? "expected1.tt" : "expected" + std::string(ext)));
}

// The program's out-of-memory message for a run that was `doing` something,
// as its message table words it.
std::string outOfMemorySaid(const std::string &doing) {
  return "Không đủ bộ nhớ để chạy tiếp khi " + doing +
         "; chương trình dừng lại. Các tệp đã ghi trước đó vẫn giữ nguyên.";
}

} // namespace

// Every allocation of a run made to fail, one run each, both ways of taking
// the members through: the run never ends the program; it either goes
// through (an allocation it can do without: the ring of members or the
// reading thread, side by side, where it then reads in turn) and writes the
// four tables, or it fails with one message, the out-of-memory message
// naming what it was doing, the old outputs byte for byte and nothing hidden
// left beside them.
TEST(OutOfMemory, EveryAllocationOfARunFailedInTurn) {
  Project p;
  const std::string pointer = p.dir.file("zulin.sys"), zul = p.base + ".zul",
                    mct = p.base + ".mct", vux = p.base + ".vux";
  // What a failure may say: every step of the run, named by its file.
  const std::string readingPointer = outOfMemorySaid("đọc tệp " + pointer),
                    readingZul = outOfMemorySaid("đọc tệp " + zul),
                    readingMct = outOfMemorySaid("đọc tệp " + mct),
                    readingVux = outOfMemorySaid("đọc tệp " + vux),
                    combining = outOfMemorySaid("lập các tổ hợp theo khối TO HOP của tệp " + zul),
                    writingTables =
                        outOfMemorySaid("ghi các bảng tổ hợp " + p.base + ".th, .th1, .tt, .bdb"),
                    writingTh = outOfMemorySaid("ghi tệp " + p.base + ".th"),
                    writingTh1 = outOfMemorySaid("ghi tệp " + p.base + ".th1"),
                    writingTt = outOfMemorySaid("ghi tệp " + p.base + ".tt"),
                    writingBdb = outOfMemorySaid("ghi tệp " + p.base + ".bdb");
  const std::vector<std::string> steps = {readingPointer, readingZul,    readingMct, readingVux,
                                          combining,      writingTables, writingTh,  writingTh1,
                                          writingTt,      writingBdb};
  // In turn, the steps are told in the order the run takes them: the inputs,
  // the combinations, the tables opened, then the fixture's one member read
  // (the member-force file) with its section count (the section-count file)
  // and its four tables, full table first, and the tables written.
  const std::vector<std::string> inTurn = {
      readingPointer, readingZul, readingMct, readingVux, combining,  writingTables, readingVux,
      readingMct,     writingTh1, writingTh,  writingTt,  writingBdb, writingTables};
  // The file reader says itself when a file does not fit in the memory (each
  // of them is under 1 KB).
  std::vector<std::string> readerTexts;
  for (const std::string &f : {pointer, zul, mct, vux})
    readerTexts.push_back("Không đọc được tệp " + f + ": không đủ bộ nhớ để đọc tệp (1 KB).");

  const auto began = std::chrono::steady_clock::now();
  for (MemberReading way : {MemberReading::InTurn, MemberReading::SideBySide}) {
    const char *wayName = way == MemberReading::InTurn ? "in turn" : "side by side";
    zul::ScriptedBoxes boxes;
    // A first run makes what the program makes once (its tables of texts).
    ASSERT_EQ(p.run(way), 0);
    count(0);
    ASSERT_EQ(p.run(way), 0);
    stopCounting();
    ASSERT_TRUE(boxes.shown.empty());
    const long total = gAllocations, large = gLarge;
    ASSERT_GT(total, 50) << "the count sees the run's allocations";
    std::set<std::string> said;    // the steps told
    std::vector<std::string> told; // in the order told, a step told again at once kept once
    int failed = 0, went = 0;
    for (long n = 1; n <= total; ++n) {
      SCOPED_TRACE(std::string(wayName) + ", allocation " + std::to_string(n) + " of " +
                   std::to_string(total));
      for (const char *ext : kOutputs) writeAll(p.base + ext, std::string("cu ") + ext);
      boxes.clear();
      count(n);
      const int status = p.run(way);
      stopCounting();
      if (status == 0) {
        // Only where the run can do without: side by side.
        EXPECT_TRUE(way == MemberReading::SideBySide || gAllocations < n);
        ++went;
        EXPECT_TRUE(boxes.shown.empty());
        for (const char *ext : kOutputs) EXPECT_EQ(readAll(p.base + ext), expectedTable(ext)) << ext;
      } else {
        ++failed;
        ASSERT_EQ(status, 1);
        ASSERT_EQ(boxes.shown.size(), 1u);
        const std::string &text = boxes.shown[0].text;
        const bool aStep = std::find(steps.begin(), steps.end(), text) != steps.end();
        const bool byReader =
            std::find(readerTexts.begin(), readerTexts.end(), text) != readerTexts.end();
        EXPECT_TRUE(aStep || byReader) << text;
        if (aStep) said.insert(text);
        if (aStep && (told.empty() || told.back() != text)) told.push_back(text);
        for (const char *ext : kOutputs) EXPECT_EQ(readAll(p.base + ext), std::string("cu ") + ext) << ext;
      }
      EXPECT_EQ(p.hidden(), std::vector<std::string>{});
    }
    // Every step that allocates was reached.
    EXPECT_EQ(said.size(), steps.size()) << wayName;
    if (way == MemberReading::InTurn) {
      EXPECT_EQ(told, inTurn);
    }
    // Side by side, the runs whose failed allocation is the ring of members,
    // the list of threads or the reading thread go through, reading in turn.
    EXPECT_EQ(went, way == MemberReading::InTurn ? 0 : 3) << wayName;
    std::printf("[ sweep    ] %s: %ld allocations (%ld of 16 KB or more): %d runs failed with "
                "the message, %d went through; %.1f s so far\n",
                wayName, total, large, failed, went,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
  }
}

// A section-count line is read for its first two numbers only: a line of
// megabytes costs the run no more than its bytes (once as the file, once as
// the line), where splitting it whole cost some 24 times that. The tables
// are those of the short line.
TEST(OutOfMemory, ALongSectionCountLineCostsItsBytesOnly) {
  std::string tail(2u << 20, ' '); // " 0 1 2 … 9 0 1 …"
  for (size_t i = 1; i < tail.size(); i += 2) tail[i] = static_cast<char>('0' + i / 2 % 10);
  Project shortLine, longLine;
  writeAll(shortLine.base + ".mct", "7 2\r\n");
  writeAll(longLine.base + ".mct", "7 2" + tail + "\r\n");
  zul::ScriptedBoxes boxes;
  ASSERT_EQ(shortLine.run(MemberReading::InTurn), 0);
  count(0);
  ASSERT_EQ(longLine.run(MemberReading::InTurn), 0);
  stopCounting();
  EXPECT_TRUE(boxes.shown.empty());
  const long long most = gMostHeld;
  EXPECT_LT(most, static_cast<long long>(2 * tail.size() + (1u << 20))) << "bytes held at most";
  for (const char *ext : kOutputs)
    EXPECT_EQ(readAll(longLine.base + ext), readAll(shortLine.base + ext)) << ext;

  // The same for the reader alone: the line's items are not made.
  ControlInfo info;
  info.loadCaseCount = 2;
  info.combinations = {{"1", {{1, {}, 1.0}}}};
  info.longTermCombination = 1;
  const std::vector<std::string> lines = {"7 5" + tail};
  OutputTables out(info, &lines, "p.mct");
  MemberForces member;
  member.name = "7";
  count(0);
  out.writeMember(member);
  stopCounting();
  EXPECT_LT(gMostHeld.load(), 64 * 1024) << "bytes held at most";
  EXPECT_NE(out.th.bytes().find("\r\n 5 "), std::string::npos) << "five sections printed";
}
