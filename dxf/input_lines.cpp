#include "input_lines.h"

#include "model/text_helpers.h"
#include "platform/files.h"

namespace zuldxf {

LineCursor::LineCursor(std::string_view bytes, std::string fileName)
    : lines_(zul::splitLines(bytes)), file_(std::move(fileName)) {}

std::string LineCursor::take(std::string_view missing) {
  if (next_ >= lines_.size()) {
    ++next_;
    fail(missing.empty() ? std::string("file kết thúc trước khi đủ số liệu") : std::string(missing));
  }
  return Thu_vien::TrimmedControls(lines_[next_++]);
}

void LineCursor::fail(const std::string &detail) const {
  throw InputError("Sai số liệu ở file " + zul::pathForDisplay(file_) + ", dòng " + std::to_string(next_) +
                   ": " + detail);
}

std::string Fields::next() {
  const size_t blank = rest_.find(' ');
  if (blank == std::string::npos) cursor_.fail("thiếu số liệu");
  std::string field = rest_.substr(0, blank);
  rest_ = Thu_vien::TrimmedControls(std::string_view(rest_).substr(blank + 1));
  return field;
}

} // namespace zuldxf
