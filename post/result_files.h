#pragma once
// The per-case result files of the analysis engine and the envelope file of
// the load combination, read from bytes in memory.
//
// Every file is text of numbers separated by blanks, tabs or line ends
// ('.' as the decimal point):
// - end forces, base + ".nl" + k: one record a line, an integer element
//   index and six reals, N, Q, M at the start node and at the end node; the
//   rest of the line after a record is passed over, and empty lines are
//   too. Records may come in any order; an index outside
//   1..ElementCount is passed over and a later record of an index overwrites
//   an earlier one.
// - displacements, base + ".cv" + k: one record a line, an integer node
//   number and three reals, dx, dy and the rotation; every node of that
//   number gets them (a number that no node has is passed over).
// - station forces, base + ".vu" + k: 27 numbers per element in index order
//   (see StationSlot), in any line layout.
// - envelope, base + ".bdb": per element in index order two lines of 27
//   numbers, each followed by the rest of its line.
//
// A record is what one element or node has of a file: a line of the
// end-force or displacement file, an element's 27 station forces, one line
// of the envelope file. Every reader starts from zero and stores a record
// only when it has read it whole, so a file that stops a reader leaves the
// records before the fault and zeros from the faulty record on; a file that
// cannot be read at all leaves zeros. A file stops a reader at a text where
// a number belongs, or when it ends inside a record; the end-force and
// displacement files also at a line with fewer numbers than its record
// (never taking the missing ones from the next line); the station-force and
// envelope files also when they end before the last element's record.
//
// The readers show no message: they return what stopped them (the line and
// the text that is no number, or the line where a file cut short ends), and
// ReadResultFile makes the one message of the file, which says what is kept.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "post/result_model.h"

namespace zulpost {

struct ResultReadError {
  enum Kind { NotANumber, NotAnInteger, CutShort } What = NotANumber;
  int Line = 0;      // 1-based line of the file
  std::string Token; // the text that is no number (TCVN3 bytes as found)
  int Needed = 0;    // CutShort in a file of one record a line: the fields a line holds
};
using ResultReadStatus = std::optional<ResultReadError>; // nothing: read to its end

// The message for a file that stopped a reader: what and where, with the file name.
std::string ResultReadMessage(const ResultReadError &error, const std::string &fileName);
// What a file that stopped its reader leaves, said after the fault.
inline constexpr const char *kKeptRecordsText =
    ". Các bản ghi trước chỗ lỗi được giữ lại, phần còn lại lấy bằng 0.";
// What a file that cannot be read at all leaves, said after the reader's reason.
inline constexpr const char *kUnreadFileText = " Mọi số của tệp lấy bằng 0.";

// How the reading of one result file ended.
enum class ResultFileRead { Read, Missing, Failed };
// Finds the result file `fileName` (under other capitals too) and hands its
// bytes to `read`. Missing: there is no such file (`read` is not run).
// Failed: it cannot be read (`read` then runs on no bytes, which leaves its
// values zero; `message` is the reader's reason, which names the file,
// followed by kUnreadFileText), or `read` stopped on it and kept the records
// before the fault (`message` says why, naming the file found and the line,
// and ends with kKeptRecordsText). Every result file of the viewer is read
// through here.
ResultFileRead ReadResultFile(const std::string &fileName,
                              const std::function<ResultReadStatus(std::string_view)> &read,
                              std::string &message);

// Companion file names of a base name.
std::string EndForceFileName(const std::string &base, int loadCase);     // base + ".nl" + k
std::string DisplacementFileName(const std::string &base, int loadCase); // base + ".cv" + k
std::string StationForceFileName(const std::string &base, int loadCase); // base + ".vu" + k
std::string EnvelopeFileName(const std::string &base);                   // base + ".bdb"
std::string DesignAreaFileName(const std::string &base);                 // base + ".sdt"

// Fills case k of the end-force table.
ResultReadStatus ReadEndForceFile(ResultModel &m, int loadCase, std::string_view bytes);
// Sets case k of the end-force table to zero (Element 0 and the six forces).
void ClearEndForces(ResultModel &m, int loadCase);

// Fills Dx, Dy, Rotation of case k of the node table.
ResultReadStatus ReadDisplacementFile(ResultModel &m, int loadCase, std::string_view bytes);
void ClearDisplacements(ResultModel &m, int loadCase);

// The displacements of a displacement file by node number, for the
// displaced shape: the node number, dx and dy of every record (its rotation,
// which must be there as for ReadDisplacementFile, and the rest of its line
// passed over); a later record of a number replaces an earlier one.
struct ShapeDisplacement {
  double Dx = 0, Dy = 0;
};
using DisplacementShape = std::unordered_map<long long, ShapeDisplacement>;
ResultReadStatus ReadDisplacementShape(std::string_view bytes, DisplacementShape &shape);

// Fills Envelope1 and Envelope2 of every element.
ResultReadStatus ReadEnvelopeFile(ResultModel &m, std::string_view bytes);
void ClearEnvelopes(ResultModel &m);

// The 27 elementCount numbers of a station-force file.
ResultReadStatus ReadStationForceFile(std::string_view bytes, int elementCount,
                                      std::vector<double> &values);

} // namespace zulpost
