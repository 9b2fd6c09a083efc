/*
 * Two helpers shared by the fuzz targets. quiet installs, once per process, a box handler that
 * answers queries "no" and every other box "yes". sample reads each sample-project file once per
 * extension and keeps it in memory for later calls.
 */
#include "fuzz_common.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "platform/files.h"
#include "platform/messages.h"

namespace zulfuzz {

void quiet() {
  // The static lambda runs on the first call only, so the handler is installed once.
  static const bool done = [] {
    zul::setBoxHandler([](const zul::BoxRequest &r) {
      return r.kind == zul::BoxKind::Query ? zul::kResultNo : zul::kResultYes;
    });
    return true;
  }();
  (void)done;
}

const std::string &sample(const std::string &extension) {
  // Returned references stay valid because std::map never moves its nodes on insert.
  static std::map<std::string, std::string> files;
  auto it = files.find(extension);
  if (it != files.end()) return it->second;
  const std::string path = std::string(ZUL_SOURCE_DIR) + "/examples/khung" + extension;
  auto read = zul::readFileBytes(path);
  if (!read) {
    std::fprintf(stderr, "the sample file %s cannot be read\n", path.c_str());
    // A missing sample stops the process at once, so no input is ever fuzzed against an absent
    // companion file.
    std::abort();
  }
  return files.emplace(extension, *read).first->second;
}

} // namespace zulfuzz
