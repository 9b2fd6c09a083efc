#pragma once
// A small DXF tag reader for the tests: bytes -> groups -> entities.
#include <string>
#include <utility>
#include <vector>

namespace dxftest {

struct Entity {
  std::string type;
  std::vector<std::pair<std::string, std::string>> groups; // code line as written, value
  // The value of the first group whose code (trimmed) is `code`; "" when none.
  std::string get(const std::string &code) const;
  double num(const std::string &code) const;
  bool has(const std::string &code) const;
};

// Splits CR LF text into groups (code line kept as written) and entities (a
// new one at every group with code 0).
std::vector<Entity> parseEntities(const std::string &bytes);

} // namespace dxftest
