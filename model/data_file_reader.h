#pragma once
// Reading the project data file: the model blocks (HE THONG to TAI TRONG) and
// the section-count file, plus the load and save sequences of a project.
//
// The readers work on the file's bytes in memory. A line that cannot be read
// is reported with the file name and line number; a number that is no number
// ends the load there (what was read stays), as does a table that is full.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/model_store.h"

namespace DocSL {

// True when the line ends a block: trimmed and upper-cased it is one of the
// block headings of the file (HE THONG, HE LUOI, NUT, PHAN TU, VAT LIEU,
// TIET DIEN, LIEN KET, DK BIEN, TAI TRONG, TO HOP, THIET KE, BAN VE,
// KET THUC), or it begins with "TAI TRONG", or it is the TO HOP block's
// heading as IsTohopHeading reads it.
bool IsBlockEnd(std::string_view line);
// True when the first character of the trimmed, upper-cased line equals
// `mark` ("C"); false for an empty or all-blank line.
bool IsCommentLine(std::string_view line, std::string_view mark = "C");

} // namespace DocSL

namespace Bien {

// What a reader met.
struct ReadStatus {
  // A message was shown of what the load could not take in (a bad line, a
  // full table, ...): a save over the file would lose it. A TO HOP block
  // kept as the file has it is said but loses nothing, and sets no flag.
  bool Reported = false;
  bool Stopped = false;  // the reading ended early
  bool ok() const { return !Reported && !Stopped; }
};

// Fills the model tables from the model blocks of `bytes` (the contents of
// the file `fileName`, named in messages). The model must be reset first.
ReadStatus ReadModelBlocks(Model &m, std::string_view bytes, const std::string &fileName);
// Sets the output section counts from the section-count file's bytes.
ReadStatus ReadSectionCountFile(Model &m, std::string_view bytes, const std::string &fileName);

// The base name of the data file + ".mct".
std::string SectionCountFileName(const std::string &dataFileName);

// Loading a project ------------------------------------------------------

struct LoadResult {
  bool Found = false; // the data file exists (read, or reported as unreadable in Status)
  ReadStatus Status;
  bool ok() const { return Found && Status.ok(); }
};

// The load sequence without the window: reset, the readers of the data file
// and of the section-count file, the node extent into the drawing limits
// (ModelMinX, ModelMinY), `zoomAll` when given, the nodes' screen positions,
// the element end copies and the last node and element numbers. A missing
// data file leaves an empty model. When the load reported a fault (also a
// data or section-count file that is there but cannot be read), the next
// SaveProject over this file asks first.
LoadResult LoadProject(Model &m, const std::string &dataFileName,
                       const std::function<void(Model &)> &zoomAll = {});

// The node extent: the drawing limits (largest minus smallest x and y) and
// the smallest coordinates (ModelMinX, ModelMinY); with no node, node record
// 1 as a reset leaves it.
void SetDrawingLimitsFromNodes(Model &m);

// Screen position of a model coordinate: round(v * UnitFactor * ViewScale),
// halves to even (y is negated by the caller); 0 when it is no int32.
int32_t ScreenCoordinate(const Model &m, double v);

// Stores the screen position of every node and copies each node's x, y and
// screen position into the element ends that carry its number (the last node
// of that number wins). The load runs it after `zoomAll`.
void RecomputeScreenPositions(Model &m);

// The save sequence: XulySL, then WriteProjectFiles: the data file under
// `dataFileName` and the section-count file under its base name + ".mct",
// both or neither. Saving over a file whose load reported a fault asks
// first; "no" writes nothing. False when nothing was written.
bool SaveProject(Model &m, const std::string &dataFileName);

} // namespace Bien
