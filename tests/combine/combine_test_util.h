#pragma once
// Helpers of the combination tests: rules from the lines of a TO HOP block.
#include <string>
#include <vector>

#include "combine/zultohop.h"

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

} // namespace combinetest
