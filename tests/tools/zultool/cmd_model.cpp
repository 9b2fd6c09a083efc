// zultool expand LIST: the item count and the numbers of a typed number list.
// zultool steel names FAMILY: the profile names of a rolled-steel family
// (I, C, LDC, LKD, or 2C, 2LDC, 2LKD for pairs), one a line.
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "model/helpers.h"
#include "model/steel_tables.h"
#include "zultool.h"

namespace {

int expand(const std::vector<std::string> &args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: zultool expand LIST\n");
    return 2;
  }
  int count = 0;
  std::string expanded = Bien::ExpandNumberList(args[0], count);
  std::istringstream in(expanded);
  std::string word, joined;
  while (in >> word) joined += (joined.empty() ? "" : " ") + word;
  std::printf("%d\n%s\n", count, joined.c_str());
  return 0;
}

int steel(const std::vector<std::string> &args) {
  if (args.size() != 2 || args[0] != "names") {
    std::fprintf(stderr, "usage: zultool steel names FAMILY\n");
    return 2;
  }
  auto family = Bien::SteelFamilyByPrefix(args[1]);
  if (!family) {
    std::fprintf(stderr, "unknown family: %s (I, C, LDC, LKD, 2C, 2LDC, 2LKD)\n", args[1].c_str());
    return 2;
  }
  bool pair = !args[1].empty() && args[1][0] == '2';
  int rows = static_cast<int>(Bien::SteelTable(*family).size());
  for (int k = 1; k <= rows; ++k)
    std::printf("%s\n", Bien::SteelSectionNameFor(*family, k, pair).c_str());
  return 0;
}

} // namespace

ZULTOOL_COMMAND("expand", "expand LIST", expand);
ZULTOOL_COMMAND("steel", "steel names FAMILY", steel);
