#pragma once
// Shared pieces of the readers of the THIET KE, TO HOP and BAN VE blocks.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/data_file_reader.h"
#include "model/text_helpers.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/tcvn3.h"

namespace Bien::detail {

// Ends a block reader after its message.
struct StopBlock {};

class BlockLines {
public:
  BlockLines(std::string_view bytes, std::string fileName)
      : file(std::move(fileName)), lines(zul::splitLines(bytes)) {}

  std::string file;
  std::vector<std::string> lines;
  ReadStatus status;

  std::string where(int index) const {
    return "(tệp " + file + ", dòng " + std::to_string(index + 1) + ")";
  }

  // Index of the line after the first one that, trimmed and upper-cased,
  // equals the heading; -1 when there is none.
  int after(std::string_view heading) const { return Thu_vien::FindHeadingLine(heading, lines); }

  bool exists(int index) const { return index >= 0 && index < static_cast<int>(lines.size()); }
  const std::string &at(int index) const { return lines[static_cast<size_t>(index)]; }

  // The message box with the text and the place; the reading ends.
  [[noreturn]] void fail(const std::string &text, int index) {
    zul::showMessage(text + " " + where(index), "&Nhận");
    status.Reported = true;
    status.Stopped = true;
    throw StopBlock{};
  }
  // A refused addition (its message was shown) ends the reading.
  void require(bool added) {
    if (!added) {
      status.Reported = true;
      status.Stopped = true;
      throw StopBlock{};
    }
  }

  [[noreturn]] void notANumber(std::string_view text, int index) {
    fail("Sai kiểu dữ liệu: '" + zul::tcvn3ToUtf8(text) + "' không phải là số", index);
  }
  long long strictInt(std::string_view text, int index) {
    auto v = zul::parseIntStrict(text);
    if (!v) notANumber(text, index);
    return *v;
  }
  double strictReal(std::string_view text, int index) {
    auto v = zul::parseRealStrict(text);
    if (!v) notANumber(text, index);
    return *v;
  }
};

// The text after the first `key` (all of it when there is none).
inline std::string afterKey(std::string_view text, std::string_view key) {
  size_t p = text.find(key);
  return std::string(p == std::string_view::npos ? text : text.substr(p + key.size()));
}

// Cut at the first blank: the part before it, and the trimmed rest.
inline std::string beforeBlank(std::string_view text) {
  size_t b = text.find(' ');
  return std::string(b == std::string_view::npos ? text : text.substr(0, b));
}
inline std::string afterBlank(std::string_view text) {
  size_t b = text.find(' ');
  return b == std::string_view::npos ? std::string() : Thu_vien::Trimmed(text.substr(b + 1));
}

} // namespace Bien::detail
