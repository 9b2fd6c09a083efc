#include "post/result_files.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "platform/files.h"
#include "platform/numbers.h"

namespace zulpost {

namespace {

// Numbers of a text one after the other; any byte up to the blank separates
// them, and the line of each is counted (CR LF, LF and a lone CR end a line).
class NumberScanner {
public:
  explicit NumberScanner(std::string_view bytes)
      : p_(bytes.data()), end_(bytes.data() + bytes.size()) {}

  // The next number's text and line; false at the end of the text.
  bool next(std::string_view &token, int &line) {
    if (!skipSeparators()) return false;
    const char *p = p_;
    const char *const start = p;
    while (p != end_ && !separator(*p)) ++p;
    p_ = p;
    token = std::string_view(start, static_cast<size_t>(p - start));
    line = lastLine_ = line_;
    return true;
  }

  // The next text read as a real, in one pass: Real with its value in `v`;
  // NotANumber with the text (up to the next separator) and its line; End
  // at the end of the text, or with `inLine` at the end of the current line
  // (which is then left unread).
  enum Outcome { Real, NotANumber, End };
  Outcome nextReal(double &v, std::string_view &token, int &line, bool inLine = false) {
    if (!skipSeparators(inLine)) return End;
    const char *const start = p_;
    const char *p = zul::scanReal(start, end_, v);
    line = lastLine_ = line_;
    if (p != start && (p == end_ || separator(*p)) && std::isfinite(v)) {
      p_ = p;
      return Real;
    }
    while (p != end_ && !separator(*p)) ++p;
    p_ = p;
    token = std::string_view(start, static_cast<size_t>(p - start));
    return NotANumber;
  }

  // The line of the last number given (1 before the first): where a text
  // that ends too soon stops.
  int lastLine() const { return lastLine_; }

  // Passes over the rest of the current line and its end.
  void skipLine() {
    const char *p = p_;
    while (p != end_ && *p != '\n' && *p != '\r') ++p;
    if (p != end_) {
      if (*p == '\r' && p + 1 != end_ && p[1] == '\n') ++p;
      ++p;
      ++line_;
    }
    p_ = p;
  }

private:
  static bool separator(char c) { return static_cast<unsigned char>(c) <= ' '; }

  // Passes over separators, counting the lines they end; false at the end
  // of the text, or with `inLine` at the end of the current line.
  bool skipSeparators(bool inLine = false) {
    const char *p = p_;
    for (;; ++p) {
      if (p == end_) {
        p_ = p;
        return false;
      }
      // Blanks, the most of the separators, first.
      const char c = *p;
      if (c == ' ') continue;
      if (!separator(c)) break;
      if (inLine && (c == '\n' || c == '\r')) {
        p_ = p;
        return false;
      }
      if (c == '\n') {
        ++line_;
      } else if (c == '\r') {
        ++line_;
        if (p + 1 != end_ && p[1] == '\n') ++p;
      }
    }
    p_ = p;
    return true;
  }

  const char *p_;
  const char *end_;
  int line_ = 1;
  int lastLine_ = 1;
};

ResultReadError failure(ResultReadError::Kind kind, int line, std::string_view token = {}) {
  return ResultReadError{kind, line, std::string(token)};
}

// Reads the `count` reals of a record into `values`: nothing when they are
// all there, otherwise what stopped it (a text that is no number, or the end
// of the text inside the record). A caller stores a record only when it was
// read whole. `lineFields` > 0: the record is one line of that many fields,
// of which these reals are the last, and a line end inside it stops it too.
ResultReadStatus readReals(NumberScanner &s, double *values, size_t count, int lineFields = 0) {
  std::string_view token;
  int line = 0;
  for (size_t k = 0; k < count; ++k) {
    switch (s.nextReal(values[k], token, line, lineFields > 0)) {
    case NumberScanner::Real: break;
    case NumberScanner::NotANumber: return failure(ResultReadError::NotANumber, line, token);
    case NumberScanner::End: {
      ResultReadError error = failure(ResultReadError::CutShort, s.lastLine());
      error.Needed = lineFields;
      return error;
    }
    }
  }
  return std::nullopt;
}

// Reads a record of one line: an integer and `count` reals; the rest of its
// line is passed over, and a line with fewer numbers is a damaged record.
// Nothing at the end of the text (`done`), or an error.
ResultReadStatus readRecord(NumberScanner &s, long long &id, double *values, int count,
                            bool &done) {
  done = false;
  std::string_view token;
  int line = 0;
  if (!s.next(token, line)) {
    done = true;
    return std::nullopt;
  }
  auto n = zul::parseIntStrict(token);
  if (!n) return failure(ResultReadError::NotAnInteger, line, token);
  id = *n;
  if (auto error = readReals(s, values, static_cast<size_t>(count), count + 1)) return error;
  s.skipLine();
  return std::nullopt;
}

} // namespace

std::string ResultReadMessage(const ResultReadError &error, const std::string &fileName) {
  const std::string where =
      " (tệp " + zul::pathForDisplay(fileName) + ", dòng " + std::to_string(error.Line) + ")";
  if (error.What == ResultReadError::CutShort && error.Needed > 0)
    return "Dòng không đủ " + std::to_string(error.Needed) + " số" + where;
  if (error.What == ResultReadError::CutShort)
    return "Bản ghi không đủ số, tệp tin bị cắt cụt" + where;
  const zul::NotANumber what(error.Token, error.What == ResultReadError::NotAnInteger);
  return std::string("Sai kiểu dữ liệu: ") + what.what() + where;
}

ResultFileRead ReadResultFile(const std::string &fileName,
                              const std::function<ResultReadStatus(std::string_view)> &read,
                              std::string &message) {
  const std::optional<std::string> found = zul::resolveExisting(fileName);
  if (!found) return ResultFileRead::Missing;
  const std::optional<std::string> bytes = zul::readFileBytes(*found, &message);
  if (!bytes) {
    // Nothing of the file can be used: its reader on no bytes leaves its
    // values zero.
    (void)read({});
    message += kUnreadFileText;
    return ResultFileRead::Failed;
  }
  if (const ResultReadStatus status = read(*bytes)) {
    message = ResultReadMessage(*status, *found) + kKeptRecordsText;
    return ResultFileRead::Failed;
  }
  return ResultFileRead::Read;
}

std::string EndForceFileName(const std::string &base, int loadCase) {
  return base + ".nl" + std::to_string(loadCase);
}
std::string DisplacementFileName(const std::string &base, int loadCase) {
  return base + ".cv" + std::to_string(loadCase);
}
std::string StationForceFileName(const std::string &base, int loadCase) {
  return base + ".vu" + std::to_string(loadCase);
}
std::string EnvelopeFileName(const std::string &base) { return base + ".bdb"; }
std::string DesignAreaFileName(const std::string &base) { return base + ".sdt"; }

ResultReadStatus ReadEndForceFile(ResultModel &m, int k, std::string_view bytes) {
  ClearEndForces(m, k);
  NumberScanner s(bytes);
  for (;;) {
    long long index = 0;
    double v[6] = {};
    bool done = false;
    if (auto error = readRecord(s, index, v, 6, done)) return error;
    if (done) return std::nullopt;
    if (index < 1 || index > m.ElementCount) continue;
    EndForceRecord &r = m.EndForceTable[static_cast<int>(index)];
    r.Element[k] = static_cast<int32_t>(index);
    r.N1[k] = v[0];
    r.Q1[k] = v[1];
    r.M1[k] = v[2];
    r.N2[k] = v[3];
    r.Q2[k] = v[4];
    r.M2[k] = v[5];
  }
}

void ClearEndForces(ResultModel &m, int k) {
  for (EndForceRecord &r : m.EndForceTable) {
    r.Element[k] = 0;
    r.N1[k] = r.Q1[k] = r.M1[k] = r.N2[k] = r.Q2[k] = r.M2[k] = 0;
  }
}

ResultReadStatus ReadDisplacementFile(ResultModel &m, int k, std::string_view bytes) {
  ClearDisplacements(m, k);
  // The nodes by number (a number may stand for several nodes), in index
  // order within a number.
  std::vector<std::pair<long long, int>> byNumber;
  const int nodes = std::min(m.NodeCount, m.NodeTable.size());
  byNumber.reserve(static_cast<size_t>(std::max(nodes, 0)));
  for (int i = 1; i <= nodes; ++i) byNumber.emplace_back(m.NodeTable[i].Number, i);
  std::sort(byNumber.begin(), byNumber.end());
  NumberScanner s(bytes);
  for (;;) {
    long long number = 0;
    double v[3] = {};
    bool done = false;
    if (auto error = readRecord(s, number, v, 3, done)) return error;
    if (done) return std::nullopt;
    auto it = std::lower_bound(byNumber.begin(), byNumber.end(), std::pair<long long, int>(number, 0));
    for (; it != byNumber.end() && it->first == number; ++it) {
      NodeRecord &n = m.NodeTable[it->second];
      n.Dx[k] = v[0];
      n.Dy[k] = v[1];
      n.Rotation[k] = v[2];
    }
  }
}

ResultReadStatus ReadDisplacementShape(std::string_view bytes, DisplacementShape &shape) {
  shape.clear();
  NumberScanner s(bytes);
  for (;;) {
    long long number = 0;
    double v[3] = {}; // dx, dy and the rotation, which the shape does not use
    bool done = false;
    if (auto error = readRecord(s, number, v, 3, done)) return error;
    if (done) return std::nullopt;
    shape[number] = {v[0], v[1]};
  }
}

void ClearDisplacements(ResultModel &m, int k) {
  for (NodeRecord &n : m.NodeTable) n.Dx[k] = n.Dy[k] = n.Rotation[k] = 0;
}

ResultReadStatus ReadEnvelopeFile(ResultModel &m, std::string_view bytes) {
  ClearEnvelopes(m);
  NumberScanner s(bytes);
  const int count = std::min(m.ElementCount, m.ElementTable.size());
  for (int i = 1; i <= count; ++i) {
    KieuThanh &e = m.ElementTable[i];
    for (StationValues *line : {&e.Envelope1, &e.Envelope2}) {
      StationValues read{};
      if (auto error = readReals(s, read.data(), read.size())) return error;
      *line = read;
      s.skipLine();
    }
  }
  return std::nullopt;
}

void ClearEnvelopes(ResultModel &m) {
  for (KieuThanh &e : m.ElementTable) {
    e.Envelope1.fill(0);
    e.Envelope2.fill(0);
  }
}

ResultReadStatus ReadStationForceFile(std::string_view bytes, int elementCount,
                                      std::vector<double> &values) {
  values.assign(static_cast<size_t>(elementCount < 0 ? 0 : elementCount) * kStationValueCount, 0.0);
  NumberScanner s(bytes);
  for (size_t at = 0; at < values.size(); at += kStationValueCount) {
    StationValues read{};
    if (auto error = readReals(s, read.data(), read.size())) return error;
    std::copy(read.begin(), read.end(), values.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return std::nullopt;
}

} // namespace zulpost
