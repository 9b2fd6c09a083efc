/*
 * Parses DXF text for the tests. parseEntities splits the bytes on CR LF and pairs the lines into
 * code/value groups. It starts a new Entity at each group whose trimmed code is "0". The Entity
 * lookups compare codes after trimming, so a padded code such as "  8" matches "8".
 */
#include "dxf_tags.h"

#include <cstdlib>
#include <stdexcept>

namespace dxftest {

namespace {
// Only spaces are stripped. An all-space or empty string gives "" because find_first_not_of
// returns npos.
std::string trim(const std::string &s) {
  size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}
} // namespace

std::string Entity::get(const std::string &code) const {
  for (const auto &[c, v] : groups)
    if (trim(c) == code) return v;
  return {};
}

double Entity::num(const std::string &code) const { return std::strtod(get(code).c_str(), nullptr); }

bool Entity::has(const std::string &code) const {
  for (const auto &g : groups)
    if (trim(g.first) == code) return true;
  return false;
}

std::vector<Entity> parseEntities(const std::string &bytes) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find("\r\n", pos);
    if (end == std::string::npos) throw std::runtime_error("line without CR LF");
    lines.push_back(bytes.substr(pos, end - pos));
    pos = end + 2;
  }
  // A trailing code line with no value line would leave an odd count; rejecting it keeps lines[i +
  // 1] in range below.
  if (lines.size() % 2) throw std::runtime_error("odd number of lines");
  std::vector<Entity> out;
  for (size_t i = 0; i < lines.size(); i += 2) {
    if (trim(lines[i]) == "0") out.push_back({lines[i + 1], {}});
    if (out.empty()) throw std::runtime_error("groups before the first entity");
    out.back().groups.emplace_back(lines[i], lines[i + 1]);
  }
  return out;
}

} // namespace dxftest
