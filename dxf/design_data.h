#pragma once
// The design results of a project as zuldxf draws them: the beam lines and
// columns of the design-results file (base + ".slv").
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zuldxf {

// A fault in an input file; the text (UTF-8) names the file and the line.
class InputError : public std::runtime_error {
public:
  explicit InputError(const std::string &text, bool reported = false)
      : std::runtime_error(text), reported_(reported) {}
  // The user has been told already (by the line parser).
  bool reported() const { return reported_; }

private:
  bool reported_;
};

// Items per list of a record and storeys per column, as the file format has them.
constexpr int kMaxRecordItems = 50;
constexpr int kMaxStoreys = 20;
// Bars of one bar line: a cross-section keeps the points of its bars in a
// list of 500, four of them for the bars of a second group.
constexpr int kMaxBarCount = 496;

// The largest coordinate, in drawing units, that a value of the design
// results may be drawn at: a thousand kilometres at 1:1, far beyond any
// frame, and small enough that every coordinate formed from such values is
// finite and written in full.
constexpr double kDrawingLimit = 1e9;

// A line of an input file (from 1) and the largest magnitude of a real on it.
struct LineMagnitude {
  size_t line = 0;
  double magnitude = 0;
};

struct BarItem {
  int Mark = 0;
  int Diameter = 0; // mm
  double Start = 0; // x along a beam, level along a column (m)
  double End = 0;
  int Count = 0;
  int Kind = 0; // beams: 1 top, 2 second top, 3 second bottom, 4 bottom; columns: layer 1 or 2
};

struct RunItem {
  int RunMark = 0;
  int RunDiameter = 0; // mm
  double RunStart = 0; // m
  double RunEnd = 0;
  int RunSpacing = 0; // mm
};

struct SegmentItem {
  double SegmentStart = 0; // left face of the support (m)
  double SegmentEnd = 0;   // right face
  double SegmentAxis = 0;  // axis
};

struct SideBarPair {
  int SideBarMark = 0;
  int SideBarDiameter = 0;
};

struct StoreyItem {
  int StoreyKind = 0;
  double SectionB = 0;     // width of the column in the elevation (m)
  double SectionH = 0;     // other side; 0 for a round column
  double StoreyLevel = 0;  // level of the top of the storey
  double FaceTopLevel = 0; // level where the faces stop under the beam above
  double XOffset = 0;      // shift of the column from its axis

  // A storey line of a kind other than 1 or 2 gives no section: the storey
  // is then 0 wide, as is one whose width has no size in the drawing (see
  // HasDrawnSize).
  bool hasWidth() const;
  // A cross-section to draw: a width, and the other side either 0 (a round
  // column) or of a size in the drawing.
  bool hasSection() const;
};

// A length of a member's section (metres) that the drawing gives a size: the
// section's dimensions write it in whole millimetres, so one under half a
// millimetre, or 0 or less, is written 0 or less and has none.
bool HasDrawnSize(double metres);

// Item k (counted from 1) of a record's list; outside the list an item of
// zeros, as the fixed, zero-filled lists of the file format read.
template <class Item> Item ItemAt(const std::vector<Item> &items, int k) {
  return k >= 1 && k <= static_cast<int>(items.size()) ? items[static_cast<size_t>(k - 1)] : Item{};
}

// One beam line of the frame (damlt).
struct BeamRecord {
  double Level = 0; // top face at the start
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  double LeftSlabTop = 0, RightSlabTop = 0, LeftSlabThickness = 0, RightSlabThickness = 0;
  int SectionFlag = 0;
  double Depth = 0, Width = 0; // read only when SectionFlag is 1
  // Line D's second and third numbers whatever the flag says: the section
  // collection draws the cross-sections from these.
  double CutDepth = 0, CutWidth = 0;
  std::vector<BarItem> Bars;
  std::vector<SideBarPair> Pairs;
  std::vector<RunItem> Runs;
  std::vector<SegmentItem> Segments; // left to right

  // A line D of 0 alone, or a section whose depth or width has no size in
  // the drawing (see HasDrawnSize), gives the beam line no cross-section.
  bool hasSection() const;
};

// One column (cotlt of kclt). Storeys[0] is storey 1.
struct ColumnRecord {
  double AxisX = 0;
  std::string Name; // bytes as read
  std::vector<StoreyItem> Storeys;
  std::vector<BarItem> Bars; // bar j also gives storey j's foot level
  std::vector<RunItem> Runs;
  // Storey j counted from 1; storey 0 (below the first) reads as all zero.
  StoreyItem storey(int j) const { return ItemAt(Storeys, j); }
};

struct DesignData {
  std::vector<BeamRecord> Beams;
  std::vector<ColumnRecord> Columns;
  std::string StructureKind; // line B's word of the last beam record
  // The lines whose largest real is larger than every real of the lines
  // before them, in file order: the first line holding a real beyond any
  // bound is one of them.
  std::vector<LineMagnitude> RisingMagnitudes;
  // A continuous beam: its columns are drawn as supports, no column part.
  bool continuousBeam() const;
  // The x of the leftmost column axis (metres; 0 without columns). The
  // strip left of the frame (storey dimensions, column stirrup zones, level
  // marks) is set off from it, so that it stands beside the frame wherever
  // the frame's x begins.
  double leftAxisX() const;
};

// Called for every record read: the progress text (UTF-8) and the bar position.
using ProgressStep = std::function<void(const std::string &text, int percent)>;

// nearest(a / n * i), halves to the even neighbour.
int progressShare(int span, int n, int i);

// Reads the design-results file from its bytes. `fileName` names it in the
// messages. Throws InputError for a line that is not in the file's form.
DesignData ReadDesignData(std::string_view bytes, const std::string &fileName,
                          const ProgressStep &progress = {});

// Refuses design results that a drawing at `smallestScale` (the smallest of
// its scales, 1:smallestScale, positive) cannot hold: the first line with a
// real whose drawn size, value x 1000 / smallestScale, is not finite or lies
// beyond kDrawingLimit. Throws InputError naming `fileName` and the line.
void CheckDrawingRange(const DesignData &design, int smallestScale, const std::string &fileName);

} // namespace zuldxf
