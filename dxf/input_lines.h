#pragma once
// Reading zuldxf's line-oriented input files (design results, bar list): the
// lines handed out one by one, and the fields of one line, each but the last
// ending at the next blank, the last the whole trimmed rest. Faults stop the
// reading with an InputError that names the file and the line.
#include <string>
#include <string_view>
#include <vector>

#include "design_data.h"

namespace zuldxf {

class LineCursor {
public:
  // `fileName` as stored (TCVN3); messages show it in UTF-8.
  LineCursor(std::string_view bytes, std::string fileName);

  // The next line, trimmed of blanks and control characters. Past the end:
  // fails with `missing` (by default "the file ends too early").
  std::string take(std::string_view missing = {});
  // The number (from 1) of the line taken last.
  size_t lineNumber() const { return next_; }
  // Stops the reading at the line taken last.
  [[noreturn]] void fail(const std::string &detail) const;

private:
  std::vector<std::string> lines_;
  std::string file_;
  size_t next_ = 0;
};

class Fields {
public:
  // The fields of the cursor's next line.
  explicit Fields(LineCursor &cursor) : cursor_(cursor), rest_(cursor.take()) {}
  // The fields of a line already taken.
  Fields(LineCursor &cursor, std::string line) : cursor_(cursor), rest_(std::move(line)) {}

  // Another field follows the next one.
  bool hasMore() const { return rest_.find(' ') != std::string::npos; }
  // The next field; fails when it would be the last.
  std::string next();
  // The whole trimmed rest.
  const std::string &last() const { return rest_; }
  const std::string &rest() const { return rest_; }

  // A decimal integer (32-bit) or a real; anything else fails.
  int toInt(const std::string &text) const;
  double toReal(const std::string &text) const;
  int nextInt() { return toInt(next()); }
  double nextReal() { return toReal(next()); }
  int lastInt() const { return toInt(last()); }
  double lastReal() const { return toReal(last()); }

private:
  LineCursor &cursor_;
  std::string rest_;
};

} // namespace zuldxf
