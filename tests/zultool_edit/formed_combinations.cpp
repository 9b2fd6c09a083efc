/*
 * Reads a written data file with the combination program's own control-info reader, builds its
 * combinations from it, and renders each one as its name followed by the load cases and factors it
 * sums.
 */
#include "formed_combinations.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "combine/zultohop.h"
#include "platform/files.h"
#include "platform/messages.h"

namespace zultest {

std::vector<std::string> combinationsOf(const std::string &zul, int *longTerm) {
  zul::ScriptedBoxes boxes;
  Zultohop::ControlInfo info;
  EXPECT_TRUE(Zultohop::ReadControlInfo(zul::splitLines(zul), "out.zul", info));
  Zultohop::BuildCombinations(info);
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{});
  if (longTerm) *longTerm = info.longTermCombination;
  std::vector<std::string> out;
  for (const auto &k : info.combinations) {
    std::string s = k.name + ":";
    for (const auto &t : k.terms) {
      char factor[32];
      // %g drops trailing zeros, so a factor of 1.5 prints as "1.5" and 1.0 as "1", giving terms
      // such as "2*1.5".
      std::snprintf(factor, sizeof factor, "%g", t.factor);
      s += " " + std::to_string(t.loadCase) + "*" + factor;
    }
    out.push_back(s);
  }
  return out;
}

} // namespace zultest
