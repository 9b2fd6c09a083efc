#pragma once
// Unit GhiSL.
// Writing the project data file and the section-count file.
//
// Saving is XulySL (clean the value lists), WriteDataFile, then
// WriteSectionCountFile with the data file's base name + ".mct". The writers
// build the file's bytes in memory (DataFileText, SectionCountText) and
// replace the file atomically.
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

// Write the files; on failure the message box "Có lỗi khi ghi tệp tin, ..."
// and false (the old file is untouched).
bool WriteDataFile(const Model &m, const std::string &fileName);
bool WriteSectionCountFile(const Model &m, const std::string &fileName);

// Writes one list with its tail: one line per piece of the list.
void WriteListLines(zul::LineWriter &out, std::string_view list, int maxLength,
                    std::string_view tail);

} // namespace Bien
