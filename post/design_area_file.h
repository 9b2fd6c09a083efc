#pragma once
// The design-area file (base + ".sdt"), which the analysis and design engine
// writes beside the project and the viewer only reads.
//
// One line per element, in element index order: line i belongs to element
// slot i. Lines after the element count are not read; there is no header.
// A line holds eight fields separated by blanks or tabs, '.' as the decimal
// point whatever the locale:
//
//   1  element number (stored, never used to find the element)
//   2  kind: 0 column, 1 beam, 2 truss-member check
//   3..8  kinds 0 and 1: six steel areas; fields 3, 4, 5 lie at node 1, the
//         middle and node 2, and so do fields 6, 7, 8
//         kind 2: two stresses, a pass flag (integer), two more stresses, a
//         second pass flag
//
// Fields after the eighth are passed over. Two readings of the file fill two
// tables:
// - ReadSteelAreas (the steel-area view) reads the six fields 3..8 of every
//   line as reals into Area[1..6] by pairs: Area[1], Area[2] = fields 3, 6
//   (node 1), Area[3], Area[4] = fields 4, 7 (middle), Area[5], Area[6] =
//   fields 5, 8 (node 2).
// - ReadDesignChecks (the design-check view) converts only what the kind
//   uses: a column keeps fields 3, 5, 6, 8 as ColumnArea[1..4]; a beam fields
//   3, 5, 7 as BeamArea[1..3]; a truss-member check fields 3..8 as
//   CheckValue1, CheckValue2, CheckPass1, CheckValue3, CheckValue4,
//   CheckPass2. A line of another kind stores nothing after its kind. The
//   table is cleared before the reading.
//
// A line with fewer than eight fields, or a field that is no number where
// one is converted, stops the reading: the slots before it keep what was
// read, that slot and the ones after it are left empty (zero, and for the
// design checks not read), and the caller reports the file and line once.
// Lines missing at the end of the file (blank lines there included) leave
// their slots empty without a word, as records missing from an end-force or
// displacement file do (the station-force and envelope files, which must
// hold every element, say when they end too soon).
#include <string>
#include <string_view>

#include "post/result_files.h"
#include "post/result_model.h"

namespace zulpost {

// Cuts the first token off `text` into `token`: the characters up to the
// first blank or tab; that separator and every blank or tab after it are
// dropped. An empty text gives an empty token, and so does a text that
// begins with a separator (which is then gone).
void NextToken(std::string &text, std::string &token);

// Fills slots 1..ElementCount of the steel-area table from the file's bytes.
ResultReadStatus ReadSteelAreas(ResultModel &m, std::string_view bytes);

// Clears the design-check table and fills slots 1..ElementCount from the
// file's bytes.
ResultReadStatus ReadDesignChecks(ResultModel &m, std::string_view bytes);
// Every slot of the design-check table empty (zero, not read).
void ClearDesignChecks(ResultModel &m);

// Reads the design-area file `fileName` (looked up as every result file is)
// with one of the two readers. Nothing when the file was read to its end, or
// when it is missing (the callers test for it and say their own message; the
// steel areas then keep what they held, the design checks are cleared);
// otherwise the message that names the file and the line, or says why the
// file could not be read (its slots are then all empty).
std::optional<std::string> ReadSteelAreaFile(ResultModel &m, const std::string &fileName);
std::optional<std::string> ReadDesignCheckFile(ResultModel &m, const std::string &fileName);

} // namespace zulpost
