#pragma once
// The per-case result files of the analysis engine and the envelope file of
// the load combination, read from bytes in memory.
//
// Every file is text of numbers separated by blanks, tabs or line ends
// ('.' as the decimal point):
// - end forces, base + ".nl" + k: records of an integer element index and
//   six reals, N, Q, M at the start node and at the end node; the rest of the
//   line after a record is passed over. Records may come in any order; an
//   index outside 1..ElementCount is passed over and a later record of an
//   index overwrites an earlier one.
// - displacements, base + ".cv" + k: records of an integer node number and
//   three reals, dx, dy and the rotation; every node of that number gets them
//   (a number that no node has is passed over).
// - station forces, base + ".vu" + k: 27 numbers per element in index order
//   (see StationSlot), in any line layout; numbers missing at the end are 0.
// - envelope, base + ".bdb": per element in index order two lines of 27
//   numbers, each followed by the rest of its line; lines missing at the end
//   leave zeros.
//
// The readers show no message: they return what stopped them (the line and
// the text that is no number, or the line of a record cut short), and the
// caller reports it and treats the file as missing.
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

// How the reading of one result file ended.
enum class ResultFileRead { Read, Missing, Failed };
// Finds the result file `fileName` (under other capitals too) and hands its
// bytes to `read`. Missing: there is no such file. Failed: it cannot be
// read, or `read` stopped on it; `message` says why, naming the file found.
ResultFileRead ReadResultFile(const std::string &fileName,
                              const std::function<ResultReadStatus(std::string_view)> &read,
                              std::string &message);

// Companion file names of a base name.
std::string EndForceFileName(const std::string &base, int loadCase);     // base + ".nl" + k
std::string DisplacementFileName(const std::string &base, int loadCase); // base + ".cv" + k
std::string StationForceFileName(const std::string &base, int loadCase); // base + ".vu" + k
std::string EnvelopeFileName(const std::string &base);                   // base + ".bdb"
std::string DesignAreaFileName(const std::string &base);                 // base + ".sdt"

// Fills case k of the end-force table. On an error the case keeps what was read before it.
ResultReadStatus ReadEndForceFile(ResultModel &m, int loadCase, std::string_view bytes);
// Sets case k of the end-force table to zero (Element 0 and the six forces).
void ClearEndForces(ResultModel &m, int loadCase);

// Fills Dx, Dy, Rotation of case k of the node table.
ResultReadStatus ReadDisplacementFile(ResultModel &m, int loadCase, std::string_view bytes);
void ClearDisplacements(ResultModel &m, int loadCase);

// The displacements of a displacement file by node number, for the
// displaced shape: the node number, dx and dy of every record (its rotation
// and the rest of its line passed over); a later record of a number replaces
// an earlier one. On an error `shape` holds the records before it.
struct ShapeDisplacement {
  double Dx = 0, Dy = 0;
};
using DisplacementShape = std::unordered_map<long long, ShapeDisplacement>;
ResultReadStatus ReadDisplacementShape(std::string_view bytes, DisplacementShape &shape);

// Fills Envelope1 and Envelope2 of every element.
ResultReadStatus ReadEnvelopeFile(ResultModel &m, std::string_view bytes);
void ClearEnvelopes(ResultModel &m);

// The 27 elementCount numbers of a station-force file; missing ones are 0.
// On an error `values` holds zeros from the offending number on.
ResultReadStatus ReadStationForceFile(std::string_view bytes, int elementCount,
                                      std::vector<double> &values);

} // namespace zulpost
