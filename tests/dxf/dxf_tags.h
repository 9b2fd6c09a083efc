#pragma once
// A small DXF tag reader for the tests: the groups of a drawing (or of a
// piece of one) cut into entities at every group 0. Code lines are kept as
// written, so a test can tell a padded code ("  0") from a plain one ("0").
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace dxftest {

inline std::string trimBlanks(const std::string &s) {
  size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

struct Entity {
  std::string type;
  std::vector<std::pair<std::string, std::string>> groups; // code line as written, value

  // The n-th value (0-based) of a code, compared without the padding; empty when absent.
  std::string get(const std::string &code, int n = 0) const {
    for (const auto &[c, v] : groups)
      if (trimBlanks(c) == code && n-- == 0) return v;
    return {};
  }
  double num(const std::string &code, int n = 0) const { return std::strtod(get(code, n).c_str(), nullptr); }
  int count(const std::string &code) const {
    int k = 0;
    for (const auto &g : groups) k += trimBlanks(g.first) == code;
    return k;
  }
  bool has(const std::string &code) const { return count(code) > 0; }

  // The same by numeric code.
  std::string value(int code, int n = 0) const { return get(std::to_string(code), n); }
  double number(int code, int n = 0) const { return num(std::to_string(code), n); }
  int count(int code) const { return count(std::to_string(code)); }
  bool has(int code) const { return has(std::to_string(code)); }
};

// Splits CR LF text into groups and entities (a new one at every group with
// code 0). Throws on a line without CR LF, an odd number of lines or groups
// before the first entity.
inline std::vector<Entity> parseEntities(const std::string &bytes) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find("\r\n", pos);
    if (end == std::string::npos) throw std::runtime_error("line without CR LF");
    lines.push_back(bytes.substr(pos, end - pos));
    pos = end + 2;
  }
  if (lines.size() % 2) throw std::runtime_error("odd number of lines");
  std::vector<Entity> out;
  for (size_t i = 0; i < lines.size(); i += 2) {
    if (trimBlanks(lines[i]) == "0") out.push_back({lines[i + 1], {}});
    if (out.empty()) throw std::runtime_error("groups before the first entity");
    out.back().groups.emplace_back(lines[i], lines[i + 1]);
  }
  return out;
}

inline std::vector<Entity> parse(const std::string &bytes) { return parseEntities(bytes); }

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
