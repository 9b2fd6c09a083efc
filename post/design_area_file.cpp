/*
 * Reads the design-area text into the model's steel-area or design-check table. slotLines turns
 * the bytes into at most one line per element slot and drops blank lines at the end. splitFields
 * cuts a line into eight blank- or tab-separated fields with NextToken. FieldReader converts a
 * numbered field and keeps the first failure together with its line. Each reader returns a status,
 * and readFile wraps it in ReadResultFile so that a failure becomes a message.
 */
#include "post/design_area_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "model/text_helpers.h"
#include "platform/files.h"
#include "platform/numbers.h"

namespace zulpost {

namespace {

constexpr int kFieldCount = 8;

bool isSeparator(char c) { return c == ' ' || c == '\t'; }

using Fields = std::array<std::string, kFieldCount>;

// Reading of one field; a failure leaves the line's error.
class FieldReader {
public:
  // The reader keeps a reference to the fields, so they must outlive it. The line number given
  // here is the one reported with a failure.
  FieldReader(const Fields &fields, int line) : fields_(fields), line_(line) {}

  // Fields are numbered from 1, as the file layout counts them. Index field - 1 selects the stored
  // token.
  bool integer(int field, int32_t &out) {
    const std::string &t = fields_[static_cast<size_t>(field - 1)];
    try {
      out = static_cast<int32_t>(zul::readIntField(t));
      return true;
    } catch (const zul::NotANumber &) {
      return fail(ResultReadError::NotAnInteger, t);
    }
  }
  bool real(int field, double &out) {
    const std::string &t = fields_[static_cast<size_t>(field - 1)];
    try {
      out = zul::readRealField(t);
      return true;
    } catch (const zul::NotANumber &) {
      return fail(ResultReadError::NotANumber, t);
    }
  }
  const ResultReadError &error() const { return error_; }

private:
  // Returns false so that a failure ends the caller's && chain at once, leaving this error in
  // place.
  bool fail(ResultReadError::Kind kind, const std::string &token) {
    error_ = ResultReadError{kind, line_, token};
    return false;
  }
  const Fields &fields_;
  int line_;
  ResultReadError error_;
};

// The lines of the file that hold slots: at most `count`, blank lines at the
// end of the file left out.
std::vector<std::string> slotLines(std::string_view bytes, int count) {
  std::vector<std::string> lines = zul::splitLines(bytes);
  while (!lines.empty() && Thu_vien::TrimmedControls(lines.back()).empty()) lines.pop_back();
  // For example, with 5 lines left and count 3, three lines are kept. A negative count keeps none.
  if (static_cast<int>(lines.size()) > count) lines.resize(static_cast<size_t>(count < 0 ? 0 : count));
  return lines;
}

// The eight fields of a line, trimmed of blanks and control characters;
// false when it holds fewer.
bool splitFields(const std::string &line, Fields &fields) {
  // Tokens are cut from the trimmed text in turn. An empty field means the line ran out before
  // eight; anything after the eighth is left in rest and ignored.
  std::string rest = Thu_vien::TrimmedControls(line);
  for (std::string &f : fields) {
    NextToken(rest, f);
    if (f.empty()) return false;
  }
  return true;
}

} // namespace

void NextToken(std::string &text, std::string &token) {
  size_t end = 0;
  while (end < text.size() && !isSeparator(text[end])) ++end;
  token = text.substr(0, end);
  size_t next = end;
  while (next < text.size() && isSeparator(text[next])) ++next;
  text.erase(0, next);
}

ResultReadStatus ReadSteelAreas(ResultModel &m, std::string_view bytes) {
  const int count = std::min(m.ElementCount, m.SteelAreaTable.size());
  const std::vector<std::string> lines = slotLines(bytes, count);
  ResultReadStatus status;
  // Every slot from 1 to count is assigned, so slots without a line, and slots after a failure,
  // are reset to an empty record.
  for (int i = 1; i <= count; ++i) {
    SteelAreaRecord record;
    const size_t at = static_cast<size_t>(i - 1);
    // Once status holds an error, the remaining slots are not parsed.
    if (!status && at < lines.size()) {
      Fields f;
      FieldReader read(f, i);
      if (!splitFields(lines[at], f)) {
        status = ResultReadError{ResultReadError::CutShort, i, {}, kFieldCount};
      } else {
        // Fields 3, 4, 5 are the first area at node 1, the middle and node
        // 2; fields 6, 7, 8 the second.
        static constexpr int kFieldOfArea[6] = {3, 6, 4, 7, 5, 8};
        bool ok = read.integer(1, record.Element) && read.integer(2, record.Kind);
        for (int a = 1; ok && a <= 6; ++a) ok = read.real(kFieldOfArea[a - 1], record.Area[a]);
        if (!ok) {
          status = read.error();
          // A partly read record is discarded, so the failing slot is left empty.
          record = SteelAreaRecord{};
        }
      }
    }
    m.SteelAreaTable[i] = record;
  }
  return status;
}

void ClearDesignChecks(ResultModel &m) {
  for (DesignCheckRecord &r : m.DesignCheckTable) r = DesignCheckRecord{};
}

ResultReadStatus ReadDesignChecks(ResultModel &m, std::string_view bytes) {
  // The table is cleared first, so slots beyond the last line, or after an early return, stay
  // unfilled.
  ClearDesignChecks(m);
  const int count = std::min(m.ElementCount, m.DesignCheckTable.size());
  const std::vector<std::string> lines = slotLines(bytes, count);
  for (int i = 1; i <= static_cast<int>(lines.size()); ++i) {
    Fields f;
    if (!splitFields(lines[static_cast<size_t>(i - 1)], f))
      return ResultReadError{ResultReadError::CutShort, i, {}, kFieldCount};
    FieldReader read(f, i);
    DesignCheckRecord r;
    int32_t element = 0, kind = 0;
    // If reading the kind fails, kind stays 0 and ok is false. Each case's && chain then reads
    // nothing more, and the error returned is the integer failure.
    bool ok = read.integer(1, element) && read.integer(2, kind);
    switch (kind) {
    case 0: // fields 4 and 7, the middle pair, are not used
      ok = ok && read.real(3, r.ColumnArea[1]) && read.real(5, r.ColumnArea[2]) &&
           read.real(6, r.ColumnArea[3]) && read.real(8, r.ColumnArea[4]);
      break;
    case 1: // fields 4, 6 and 8 are not used
      ok = ok && read.real(3, r.BeamArea[1]) && read.real(5, r.BeamArea[2]) &&
           read.real(7, r.BeamArea[3]);
      break;
    case 2:
      ok = ok && read.real(3, r.CheckValue1) && read.real(4, r.CheckValue2) &&
           read.integer(5, r.CheckPass1) && read.real(6, r.CheckValue3) &&
           read.real(7, r.CheckValue4) && read.integer(8, r.CheckPass2);
      break;
    default: break; // another kind stores nothing
    }
    if (!ok) return read.error();
    // Only a known kind stores its element number and kind; the slot is still marked filled either
    // way.
    if (kind >= 0 && kind <= 2) {
      r.Element = element;
      r.Kind = kind;
    }
    r.Filled = true;
    m.DesignCheckTable[i] = r;
  }
  return std::nullopt;
}

namespace {

// The file read with `read`: nothing when it was read to its end or is
// missing, otherwise why it could not be.
std::optional<std::string> readFile(const std::string &fileName,
                                    const std::function<ResultReadStatus(std::string_view)> &read) {
  std::string message;
  // A missing file or one read to its end gives Succeeded-like results other than Failed, and
  // these turn into nothing.
  if (ReadResultFile(fileName, read, message) == ResultFileRead::Failed) return message;
  return std::nullopt;
}

} // namespace

std::optional<std::string> ReadSteelAreaFile(ResultModel &m, const std::string &fileName) {
  return readFile(fileName, [&m](std::string_view bytes) { return ReadSteelAreas(m, bytes); });
}

std::optional<std::string> ReadDesignCheckFile(ResultModel &m, const std::string &fileName) {
  // The table is cleared before the read, so a missing file, for which the reader never runs,
  // still leaves the design checks empty. ReadSteelAreaFile has no such clear.
  ClearDesignChecks(m);
  return readFile(fileName, [&m](std::string_view bytes) { return ReadDesignChecks(m, bytes); });
}

} // namespace zulpost
