// Members taken through the stages of a run side by side: each stage sees
// every member in order with what the stage before left in it, and a failure
// ends the run as it would have ended member after member.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "combine/zultohop.h"

using namespace Zultohop;

namespace {

// Three stages as in a run: the reader names member i "i" and gives it the
// length i; the next doubles the length; the last keeps what it was given.
// Each fails at its member in `failAt` (-1: never); the reader ends after
// `count` members. The stages run side by side or in turn. Returns the
// message thrown ("" for none), and in `seen` the members the last stage
// finished, as "name:length".
std::string runStages(int count, const int failAt[3], std::vector<std::string> &seen,
                      bool sideBySide = true) {
  int read = 0;
  auto pause = [](int i, int every) {
    if (i % every == 0) std::this_thread::yield(); // vary who runs ahead
  };
  MemberPipeline line({
      [&](MemberForces &m) {
        if (read == count) return false;
        if (read == failAt[0]) throw RunError("reader " + std::to_string(read));
        m.name = std::to_string(read);
        m.length = read;
        pause(read++, 7);
        return true;
      },
      [&](MemberForces &m) {
        const int i = std::stoi(m.name);
        if (i == failAt[1]) throw RunError("combine " + m.name);
        m.length *= 2;
        pause(i, 5);
        return true;
      },
      [&](MemberForces &m) {
        if (std::stoi(m.name) == failAt[2]) throw RunError("write " + m.name);
        seen.push_back(m.name + ":" + std::to_string(static_cast<int>(m.length)));
        return true;
      },
  });
  try {
    line.run(sideBySide);
  } catch (const RunError &e) {
    return e.what();
  }
  return "";
}

} // namespace

TEST(Pipeline, EveryStageSeesEveryMemberInOrder) {
  const int never[3] = {-1, -1, -1};
  // 16, 32, 33: a whole hand-over batch, the whole ring of slots, one past it;
  // 64, 65: twice round the ring; 300: each slot used many times over.
  for (bool sideBySide : {true, false})
    for (int count : {0, 1, 9, 16, 32, 33, 64, 65, 300}) {
      SCOPED_TRACE(std::to_string(count) + (sideBySide ? " side by side" : " in turn"));
      std::vector<std::string> seen;
      EXPECT_EQ(runStages(count, never, seen, sideBySide), "");
      ASSERT_EQ(seen.size(), static_cast<size_t>(count));
      for (int i = 0; i < count; ++i)
        ASSERT_EQ(seen[static_cast<size_t>(i)], std::to_string(i) + ":" + std::to_string(2 * i));
    }
}

TEST(Pipeline, TheFirstFailureInMemberOrderEndsTheRun) {
  struct Case {
    int failAt[3];
    const char *message;
    int finished; // members through the last stage
  };
  const Case cases[] = {
      {{50, -1, -1}, "reader 50", 50},
      {{0, -1, -1}, "reader 0", 0},
      // The reader runs ahead and fails first in time; the member before it
      // that fails later still decides.
      {{50, 30, -1}, "combine 30", 30},
      {{50, -1, 45}, "write 45", 45},
      {{-1, 30, 10}, "write 10", 10},
      {{-1, 10, 30}, "combine 10", 10},
      {{120, 119, 118}, "write 118", 118},
      // At the edges of a hand-over batch and of the ring of slots.
      {{16, -1, -1}, "reader 16", 16},
      {{-1, 15, -1}, "combine 15", 15},
      {{32, -1, -1}, "reader 32", 32},
      {{-1, 31, -1}, "combine 31", 31},
      {{-1, -1, 31}, "write 31", 31},
      {{-1, 32, 33}, "combine 32", 32},
      {{-1, -1, 63}, "write 63", 63},
      {{-1, 64, 65}, "combine 64", 64},
      {{-1, 200, -1}, "", 150}, // past the end: never reached
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.message);
    for (int round = 0; round < 20; ++round) {
      std::vector<std::string> seen;
      ASSERT_EQ(runStages(150, c.failAt, seen), c.message);
      ASSERT_EQ(seen.size(), static_cast<size_t>(c.finished));
    }
    std::vector<std::string> seen;
    ASSERT_EQ(runStages(150, c.failAt, seen, false), c.message) << "in turn";
    ASSERT_EQ(seen.size(), static_cast<size_t>(c.finished)) << "in turn";
  }
}

// The second thread only where two processors stand idle beside the load.
TEST(Pipeline, SideBySideOnlyWithProcessorsToSpare) {
  struct Case {
    double load;
    long processors;
    bool spare;
  } cases[] = {
      {0.0, 1, false}, {0.0, 2, true},  {0.01, 2, false}, {6.0, 8, true},
      {6.01, 8, false}, {11.5, 8, false}, {0.0, 0, false}, {0.0, -1, false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ProcessorsToSpare(c.load, c.processors), c.spare) << c.load << " on " << c.processors;
}
