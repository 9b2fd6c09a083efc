#pragma once
// What every fuzz target needs: quiet message boxes, the input as text and
// the files of the sample project as fixed companions of the fuzzed one.
#include <cstdint>
#include <string>
#include <string_view>

namespace zulfuzz {

// Once per process: every box is answered without a word, a question "no"
// (as a program without a display answers it).
void quiet();

// The input as the bytes of a file.
inline std::string_view bytes(const uint8_t *data, size_t size) {
  return {reinterpret_cast<const char *>(data), size};
}

// A file of the sample project examples/khung.* by its extension (".zul",
// ".mct", ".vux", ".slv", ".tkt"), read once.
const std::string &sample(const std::string &extension);

} // namespace zulfuzz
