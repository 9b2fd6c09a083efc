/*
 * Hands out a file's lines one at a time and splits a line into blank-separated fields. Every
 * fault goes through FailAtLine with the file and the 1-based number of the line taken last.
 */
#include "input_lines.h"

#include <cmath>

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

void FailAtLine(const std::string &fileName, size_t line, const std::string &detail) {
  throw InputError("Sai số liệu ở file " + zul::pathForDisplay(fileName) + ", dòng " + std::to_string(line) +
                   ": " + detail);
}

void LineCursor::fail(const std::string &detail) const { FailAtLine(file_, next_, detail); }

void LineCursor::noteReal(double value) {
  const double magnitude = std::fabs(value);
  // Keeps only strictly rising magnitudes: a value no larger than the last kept is dropped, and a
  // larger one on the same line replaces that line's entry.
  if (!rising_.empty() && !(magnitude > rising_.back().magnitude)) return;
  if (!rising_.empty() && rising_.back().line == next_)
    rising_.back().magnitude = magnitude;
  else
    rising_.push_back({next_, magnitude});
}

std::string Fields::next() {
  const size_t blank = rest_.find(' ');
  if (blank == std::string::npos) cursor_.fail("thiếu số liệu");
  std::string field = rest_.substr(0, blank);
  rest_ = Thu_vien::TrimmedControls(std::string_view(rest_).substr(blank + 1));
  return field;
}

} // namespace zuldxf
