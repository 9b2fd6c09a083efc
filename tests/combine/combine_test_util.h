#pragma once
// Helpers of the combination tests: rules from the lines of a TO HOP block.
#include <string>
#include <vector>

#include "combine/zultohop.h"
#include "common/test_util.h"

namespace combinetest {

// A project data file with `cases` load cases and the given TO HOP lines.
inline std::vector<std::string> projectLines(int cases, const std::vector<std::string> &toHop) {
  std::vector<std::string> lines = {"HE THONG", "DONVI=T,M PHANTICH=TH",
                                    "TAI TRONG " + std::to_string(cases), "", "TO HOP"};
  lines.insert(lines.end(), toHop.begin(), toHop.end());
  lines.push_back("");
  lines.push_back("KET THUC");
  return lines;
}

inline const std::string kFixtures = zultest::sourceDir() + "/tests/combine/fixtures/frame/";
inline const char *const kOutputs[] = {".th", ".th1", ".tt", ".bdb"};

// The fixture frame as project "proj" in a scratch folder, with zulin.sys
// naming it, its data file `zul` of the fixtures.
struct FixtureProject {
  zultest::TempDir dir;
  std::string base = dir.file("proj");

  explicit FixtureProject(const std::string &zul = "mode1.zul") {
    zultest::writeAll(dir.file("zulin.sys"), base + ".zul\r\nrest is ignored\r\n");
    zultest::writeAll(base + ".zul", zultest::readAll(kFixtures + zul));
    zultest::writeAll(base + ".vux", zultest::readAll(kFixtures + "frame.vux"));
    zultest::writeAll(base + ".mct", zultest::readAll(kFixtures + "frame.mct"));
  }
};

} // namespace combinetest
