#pragma once
// Reading zuldxf's line-oriented input files (design results, bar list): the
// lines handed out one by one, and the fields of one line, each but the last
// ending at the next blank, the last the whole trimmed rest. Faults stop the
// reading with an InputError that names the file and the line.
#include <string>
#include <string_view>
#include <vector>

#include "design_data.h"
#include "platform/numbers.h"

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
  // A real read from the line taken last (see DesignData::RisingMagnitudes).
  void noteReal(double value);
  std::vector<LineMagnitude> takeRisingMagnitudes() { return std::move(rising_); }
  // Runs a reading over the cursor's lines: a field that is no number
  // (zul::NotANumber) stops it at the line taken last.
  template <class Read> auto guard(Read read) -> decltype(read()) {
    try {
      return read();
    } catch (const zul::NotANumber &e) {
      fail(e.what());
    }
  }

private:
  std::vector<std::string> lines_;
  std::string file_;
  size_t next_ = 0;
  std::vector<LineMagnitude> rising_;
};

// Stops a reading at line `line` (from 1) of `fileName`, as LineCursor::fail.
[[noreturn]] void FailAtLine(const std::string &fileName, size_t line, const std::string &detail);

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

  // A decimal integer (32-bit) or a real, read by the strict field readers:
  // anything else throws zul::NotANumber (see LineCursor::guard).
  int nextInt() { return toInt(next()); }
  double nextReal() { return noted(zul::readRealField(next())); }
  int lastInt() const { return toInt(last()); }
  double lastReal() { return noted(zul::readRealField(last())); }

private:
  static int toInt(std::string_view text) { return static_cast<int>(zul::readIntField(text)); }
  double noted(double value) {
    cursor_.noteReal(value);
    return value;
  }
  LineCursor &cursor_;
  std::string rest_;
};

} // namespace zuldxf
