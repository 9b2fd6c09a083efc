#pragma once
// zultool's post-… commands on small projects written for the design-result
// tests, with a settings folder of their own.
#include <cstdlib>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "../post/post_fixture.h"
#include "common/test_util.h"

namespace designtest {

using ToolRun = posttest::ToolRun;

// zultool COMMAND ARGS with DUZURE.INI holding `settings` (none when empty).
inline ToolRun runTool(const std::string &command, const std::string &args,
                       const std::string &settings = "") {
  return posttest::runZultool(command + " " + args, settings);
}

inline std::vector<std::string> lines(const std::string &text) {
  std::vector<std::string> out;
  std::istringstream s(text);
  for (std::string l; std::getline(s, l);) out.push_back(l);
  return out;
}

// The lines of `text` that contain `part`.
inline std::vector<std::string> linesWith(const std::string &text, const std::string &part) {
  std::vector<std::string> out;
  for (const std::string &l : lines(text))
    if (l.find(part) != std::string::npos) out.push_back(l);
  return out;
}

// The lines of `text` that do not contain `part`.
inline std::vector<std::string> linesWithout(const std::string &text, const std::string &part) {
  std::vector<std::string> out;
  for (const std::string &l : lines(text))
    if (l.find(part) == std::string::npos) out.push_back(l);
  return out;
}

// A project with the given nodes ("number x y" lines) and elements ("number
// node1 node2" lines), rectangles 0.22 x 0.3, fixed supports at `supports`
// (a node list, "" none), one load case and no loads.
inline std::string project(const std::vector<std::string> &nodes,
                           const std::vector<std::string> &elements,
                           const std::string &supports = "") {
  std::string s = "HE THONG\r\nDONVI=T,M PHANTICH=TH\r\n\r\nNUT\r\n";
  for (const auto &n : nodes) s += n + "\r\n";
  s += "\r\nPHAN TU\r\n";
  std::string all;
  for (const auto &e : elements) {
    s += e + "\r\n";
    all += (all.empty() ? "" : ",") + e.substr(0, e.find(' '));
  }
  s += "\r\nTIET DIEN\r\n" + all + " TD=CN 0.22,0.3\r\n";
  if (!supports.empty()) s += "\r\nDK BIEN\r\n" + supports + " BIEN=111\r\n";
  s += "\r\nTAI TRONG 1\r\nTH TAI 1 TINH TAI\r\n\r\nKET THUC\r\n";
  return s;
}

// A project and its design-area file in a scratch folder.
struct DesignProject {
  zultest::TempDir dir;
  std::string zul = dir.file("p.zul");
  DesignProject(const std::string &projectText, const std::string &sdt) {
    zultest::writeAll(zul, projectText);
    if (!sdt.empty()) zultest::writeAll(dir.file("p.sdt"), sdt);
  }
  std::string arg() const { return "'" + zul + "'"; }
};

inline std::string sampleArg(const posttest::SampleCopy &s) { return "'" + s.zul + "'"; }

} // namespace designtest
