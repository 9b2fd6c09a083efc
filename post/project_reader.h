#pragma once
// The viewer's reader of the project data file: the units, the nodes, the
// elements with their end coordinates, the sections, the supports, the
// number of load cases and the member and node loads of every case. Every
// other block (materials, releases, combinations, design and drawing data)
// is passed over.
//
// Blocks are found by their heading line (trimmed, any case) among the lines
// that are not blank and do not begin with "C" or "c" (comments); a block
// runs to the next line that the suite's block-end test (DocSL::IsBlockEnd)
// takes for a heading. The count of load cases is on the first line that
// begins with "TAI TRONG"; a case begins at the first line that begins with
// "TH TAI" and its number and runs to the next such line or block end, its
// lines split by the sub-block headings TAITHANH, TAINUT, CHUYENVI and
// TRONGLUONG (the last two are not used). A list "TC" names every element
// (node) of the model, whatever their numbers.
//
// Works on the file's bytes in memory. A line the tokenizer cannot read is
// reported by it (with file and line) and reads as zeros; a case number that
// is no integer is reported once with file and line and that line starts no
// case. A project beyond a capacity of the result model, or a node or element
// number beyond the integers, is refused with one message naming the file and
// line: the reader then returns Refused and the model must be dropped.
#include <string>
#include <string_view>

#include "post/result_model.h"

namespace zulpost {

enum class ProjectReadOutcome { Read, Refused };

// Fills the model part of `m` (a fresh value) from `bytes`, the contents of
// the project data file `fileName` (named in messages).
ProjectReadOutcome ReadInputFile(ResultModel &m, std::string_view bytes, const std::string &fileName);

} // namespace zulpost
