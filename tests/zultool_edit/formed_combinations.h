#pragma once
// The combinations the combination program forms from a written data file.
#include <string>
#include <vector>

namespace zultest {

// Each combination as "name: case*factor ...", read by the combination
// program's own reader, which must take the file without a message;
// `longTerm`, when given, receives the long-term combination's number.
std::vector<std::string> combinationsOf(const std::string &zul, int *longTerm = nullptr);

} // namespace zultest
