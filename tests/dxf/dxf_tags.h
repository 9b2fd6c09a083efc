#pragma once
// A small DXF tag reader for the tests: the groups of a drawing (or of a
// piece of one) cut into entities at every group 0.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files.h"

namespace dxftest {

struct Entity {
  std::string type;
  std::vector<std::pair<int, std::string>> groups;
  // The n-th value (0-based) of a code; empty when absent.
  std::string value(int code, int n = 0) const {
    for (const auto &g : groups)
      if (g.first == code && n-- == 0) return g.second;
    return {};
  }
  double number(int code, int n = 0) const { return std::stod(value(code, n)); }
  bool has(int code) const { return !value(code).empty() || count(code) > 0; }
  int count(int code) const {
    int k = 0;
    for (const auto &g : groups) k += g.first == code;
    return k;
  }
};

inline std::vector<Entity> parse(const std::string &bytes) {
  std::vector<std::string> lines = zul::splitLines(bytes);
  std::vector<Entity> out;
  for (size_t i = 0; i + 1 < lines.size(); i += 2) {
    int code = std::stoi(lines[i]);
    if (code == 0) {
      out.push_back({lines[i + 1], {}});
    } else if (!out.empty()) {
      out.back().groups.emplace_back(code, lines[i + 1]);
    }
  }
  return out;
}

// A LINE as the tests list them: layer, start, end.
struct Line {
  std::string layer;
  double x1, y1, x2, y2;
};

inline std::vector<Line> lines(const std::string &bytes) {
  std::vector<Line> out;
  for (const Entity &e : parse(bytes))
    if (e.type == "LINE")
      out.push_back({e.value(8), e.number(10), e.number(20), e.number(11), e.number(21)});
  return out;
}

inline void expectLines(const std::string &bytes, const std::vector<Line> &expected, const std::string &what) {
  std::vector<Line> got = lines(bytes);
  ASSERT_EQ(got.size(), expected.size()) << what;
  for (size_t i = 0; i < got.size(); ++i) {
    const Line &g = got[i], &e = expected[i];
    EXPECT_EQ(g.layer, e.layer) << what << " line " << i;
    EXPECT_NEAR(g.x1, e.x1, 0.0005) << what << " line " << i;
    EXPECT_NEAR(g.y1, e.y1, 0.0005) << what << " line " << i;
    EXPECT_NEAR(g.x2, e.x2, 0.0005) << what << " line " << i;
    EXPECT_NEAR(g.y2, e.y2, 0.0005) << what << " line " << i;
  }
}

} // namespace dxftest
