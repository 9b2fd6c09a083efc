#pragma once
// Writing the project data file and the section-count file.
//
// Saving is XulySL (clean the value lists), then WriteProjectFiles: the data
// file and the section-count file (the data file's base name + ".mct"). The
// writers build the files' bytes in memory (DataFileText, SectionCountText),
// and the two files replace the old pair together.
#include <string>
#include <string_view>
#include <vector>

#include "model/model_store.h"

namespace zul {
class LineWriter;
}

namespace Bien {

// Longest list piece of the model blocks.
constexpr int kModelListPiece = 50;

// "CN", "TR", "I", "TE", "HOP": the geometric section kinds, and how many
// values each carries in the file (0 for any other kind).
bool IsGeometricSectionKind(std::string_view kind);
int GeometricSectionValueCount(std::string_view kind);

// The general number form of the data file: up to 15 significant digits, no
// exponent (plain decimals).
std::string RealToText(double x);

// Cuts an element or node list ("1,2,3,...") at commas into pieces of less
// than `maxLength` characters where it can: a list shorter than the limit is
// one piece; otherwise a piece ends before the last comma among the first
// `maxLength` characters, and so on while the rest is longer than the limit.
std::vector<std::string> CutListIntoPieces(std::string_view list, int maxLength);

// Removes repeats and empty entries from the fourteen distinct-value lists,
// keeping their order, and makes sure every value that an element or node
// carries is in its list (appended at the end when it is not).
void XulySL(Model &m);

// The bytes of the project data file and of the section-count file.
std::string DataFileText(const Model &m);
std::string SectionCountText(const Model &m);

// Writes the data file and its section-count file as one set: both are
// replaced, or neither. On failure the message box "Có lỗi khi ghi tệp tin,
// ..." with the file that could not be written and why, and false (the old
// files are as they were).
bool WriteProjectFiles(const Model &m, const std::string &dataFileName,
                       const std::string &sectionCountFileName);

// Writes one list with its tail: one line per piece of the list.
void WriteListLines(zul::LineWriter &out, std::string_view list, int maxLength,
                    std::string_view tail);

} // namespace Bien
