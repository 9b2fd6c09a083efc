#pragma once
// The viewer's model of one open project.
//
// One `ResultModel` value holds everything the viewer knows of the project it
// shows: the model part read from the project data file (units, nodes,
// elements with their sections and member loads, supports, node loads), the
// results read at opening (end forces and displacements of every load case,
// the envelope of every element), the result tables that the views fill
// later (steel areas, design checks, dimensions, the station buffer, the
// slot-order flags), the extents computed at opening, and the view state that
// the main window, the painters and the detail views share.
//
// Who fills what:
// - ReadInputFile (project_reader.h): the model part and `UnitsText`.
// - ReadResultSet / OpenResultSet (open_result_set.h): a fresh value, the
//   model part, the end forces, displacements and envelopes, the extents,
//   `BaseName`, `CurrentFileName` and the settings-driven flags. A reset is a
//   fresh value: every table and scalar below starts as written here (all
//   zero, empty or false, but the view scale 20).
// - The main window, painters and detail views: the view state, and the
//   tables marked "filled by the views".
//
// Elements and nodes are numbered by *index*: their position in the PHAN TU
// and NUT blocks, 1 to the count. The numbers written in the project data
// file are fields (`Number`). Every result file that carries no element
// number is read in index order, and the end-force file names elements by
// index. Tables indexed by element or node are one-based; an index outside
// 1..count stops the program instead of reading or writing past the table.
//
// Station values: the 27 values of one element at its nine stations (the
// points 0, 1/8 ... 1 of its length from the start node), component c (0 N,
// 1 Q, 2 M) of station s (1..9) at position 3(s - 1) + c (StationSlot). The
// start-node triple is written with the opposite sign to the other eight;
// every drawing negates it before plotting.
//
// Capacities are what the pre-processor can write; an opening refuses a
// project beyond them with the file and line, and the current model stays.
#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "model/model_store.h"

namespace zulpost {

using Bien::OneBased;

constexpr int kMaxElements = 400;
constexpr int kMaxNodes = 1000;
constexpr int kMaxLoadCases = 20;
// Per element and load case: the pre-processor's 20 distributed-type loads
// plus its 10 concentrated loads.
constexpr int kMaxMemberLoads = 30;
constexpr int kMaxDimensions = 50;
constexpr int kSectionDims = 6;
constexpr int kStationCount = 9;
constexpr int kStationValueCount = 27;

// Position of component c (0 N, 1 Q, 2 M) of station s (1..9) in a set of 27.
constexpr int StationSlot(int station, int component) { return 3 * (station - 1) + component; }

using StationValues = std::array<double, kStationValueCount>;

// A one-based table sized to its count: slots 1..size().
template <typename T>
class SlotTable {
public:
  int size() const { return static_cast<int>(items_.size()); }
  void resize(int count) { items_.assign(static_cast<size_t>(count < 0 ? 0 : count), T{}); }
  void reserve(int count) { items_.reserve(static_cast<size_t>(count < 0 ? 0 : count)); }
  T &append() { return items_.emplace_back(); }
  T &operator[](int i) {
    if (i < 1 || i > size()) Bien::IndexOutOfRange(i, size());
    return items_[static_cast<size_t>(i - 1)];
  }
  const T &operator[](int i) const {
    if (i < 1 || i > size()) Bien::IndexOutOfRange(i, size());
    return items_[static_cast<size_t>(i - 1)];
  }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

private:
  std::vector<T> items_;
};

// The same for tables that hold a few items as a rule: the first `Inline`
// items stand in the table itself, more go to the heap (all of them), so
// that a table of one or two items costs no allocation. For plain values.
template <typename T, int Inline>
class InlineSlotTable {
  static_assert(std::is_trivially_copyable_v<T> && Inline > 0);

public:
  int size() const { return count_; }
  T &append() {
    if (count_ < Inline) return inline_[static_cast<size_t>(count_++)] = T{};
    if (count_++ == Inline) heap_.assign(inline_.begin(), inline_.end());
    return heap_.emplace_back();
  }
  T &operator[](int i) {
    if (i < 1 || i > count_) Bien::IndexOutOfRange(i, count_);
    return data()[i - 1];
  }
  const T &operator[](int i) const {
    if (i < 1 || i > count_) Bien::IndexOutOfRange(i, count_);
    return data()[i - 1];
  }
  T *begin() { return data(); }
  T *end() { return data() + count_; }
  const T *begin() const { return data(); }
  const T *end() const { return data() + count_; }

private:
  T *data() { return count_ > Inline ? heap_.data() : inline_.data(); }
  const T *data() const { return count_ > Inline ? heap_.data() : inline_.data(); }
  std::array<T, Inline> inline_{};
  std::vector<T> heap_;
  int count_ = 0;
};

// ---------------------------------------------------------------- model part

// Member-load kinds as the reader numbers the kind words.
enum MemberLoadKind : int32_t {
  LoadNone = 0,
  LoadPHANBODP = 1,   // distributed, local axes: x1, x2, q1, q2
  LoadTAPTRUNGDP = 2, // concentrated, local axes
  LoadTAMGIAC = 3,    // triangular
  LoadTHANG = 4,      // trapezoidal (five values)
  LoadDOCTRUC = 5,    // axial (two values)
  LoadPHANBOTT = 6,   // distributed, global axes
  LoadTAPTRUNGTT = 7, // concentrated, global axes
};

// The member loads of one element in one load case: load j (1..Count) is
// (Kind[j], Value1[j] ... Value5[j]), the numbers in the order written on
// its line; the tables hold exactly Count entries.
struct ElementLoadBlock {
  // Most elements carry one or two loads in a case.
  static constexpr int kInline = 2;
  InlineSlotTable<int32_t, kInline> Kind;
  int32_t Count = 0;
  InlineSlotTable<double, kInline> Value1, Value2, Value3, Value4, Value5;

  // Adds load Count + 1; false (nothing added) when the block is full.
  bool Append(int32_t kind, const std::array<double, 5> &values);
};

// Section kinds.
enum SectionKind : int32_t {
  SectionNone = 0,
  SectionCN = 1,   // rectangle b, h
  SectionTR = 2,   // circle d
  SectionTE = 3,   // tee, 4 dimensions
  SectionHOP = 4,  // box, 4 dimensions
  SectionI = 5,    // built-up I, 6 dimensions
  SectionRolledI = 6,
  SectionRolledC = 7,
  SectionLDC = 8,  // equal-leg angle
  SectionLKD = 9,  // unequal-leg angle
  Section2C = 10,
  Section2LDC = 11,
  Section2LKD = 12,
  SectionTDBK = 13, // general section: A in Dim[1], I in Dim[2]
};

// An element's section: dimensions in the order of the TIET DIEN line, the
// profile name for rolled sections (kinds 6 to 12, TCVN3 bytes).
struct Kieu_TD {
  int32_t Kind = SectionNone;
  OneBased<double, kSectionDims> Dim;
  std::string Name;
};

// One element.
struct KieuThanh {
  int32_t Number = 0;          // as written in the project data file
  int32_t Node1 = 0, Node2 = 0; // numbers of the start and end node
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0; // world coordinates of the ends
  OneBased<ElementLoadBlock, kMaxLoadCases> Loads; // per load case
  Kieu_TD Section;
  StationValues Envelope1{}; // first line of the envelope file
  StationValues Envelope2{}; // second line
};

struct NodeLoad {
  double Fx = 0, Fy = 0, M = 0;
};

// One node.
struct NodeRecord {
  int32_t Number = 0; // as written in the project data file
  double X = 0, Y = 0;
  int32_t Restraint = 0; // support code 100 X + 10 Y + rotation; 0 free
  OneBased<NodeLoad, kMaxLoadCases> Load;
  OneBased<double, kMaxLoadCases> Dx, Dy, Rotation; // displacement per case
};

// ---------------------------------------------------------------- results

// End forces of one element per load case: the element index given in the
// end-force file (0 when the file is missing), N, Q, M at the start node and
// at the end node.
struct EndForceRecord {
  OneBased<int32_t, kMaxLoadCases> Element;
  OneBased<double, kMaxLoadCases> N1, Q1, M1, N2, Q2, M2;
};

// Steel areas of one element from the design-area file (filled by the views).
struct SteelAreaRecord {
  int32_t Element = 0;
  int32_t Kind = 0; // 0 column, 1 beam
  OneBased<double, 6> Area;
};

// Design results of one element from the design-area file (filled by the views).
struct DesignCheckRecord {
  int32_t Element = 0;
  int32_t Kind = 0; // 0 column, 1 beam, 2 truss-member check
  double CheckValue1 = 0, CheckValue2 = 0;
  int32_t CheckPass1 = 0;
  double CheckValue3 = 0, CheckValue4 = 0;
  int32_t CheckPass2 = 0;
  OneBased<double, 3> BeamArea;
  OneBased<double, 4> ColumnArea;
  bool Filled = false; // a line of the last reading reached the slot
};

// A measured distance: the node indexes of its ends.
struct DimensionEntry {
  int32_t Node1 = 0, Node2 = 0;
};

// View modes and mouse modes.
enum ViewModeValue : int32_t {
  ViewNothing = 0,
  ViewFrame = 1,
  ViewLoads = 2,
  ViewAxialForce = 3,
  ViewShearForce = 4,
  ViewMoment = 5,
  ViewEnvelope = 6,
  ViewSteelAreas = 7,
  ViewDisplacedShape = 8,
  ViewDesignChecks = 9,
};
enum MouseModeValue : int32_t {
  MouseNothing = 0,
  MouseDetail = 100,
  MousePan = 101,
  MouseEnlarge = 102,
  MouseReduce = 103,
  MouseWindowListing = 200,
  MouseDimension = 300,
};

// The view scale of a fresh view, in view units per world unit.
constexpr double kDefaultDrawScale = 20.0;

struct ResultModel {
  // Model part (ReadInputFile).
  std::string UnitsText; // force unit, ',' and length unit (TCVN3 bytes), e.g. "T,M"
  SlotTable<KieuThanh> ElementTable;
  SlotTable<NodeRecord> NodeTable;
  int32_t ElementCount = 0;
  int32_t NodeCount = 0;
  int32_t LoadCaseCount = 0;     // the number after TAI TRONG, 0..kMaxLoadCases
  int32_t SupportEntryCount = 0; // nodes named by the DK BIEN lines, summed

  // Results read at opening; tables sized to ElementCount.
  SlotTable<EndForceRecord> EndForceTable;
  std::string BaseName;        // the project's name cut before the first '.' of its file name
  std::string CurrentFileName; // the name given to the last opening (refresh reopens it)

  // Result tables filled by the views; empty (zero) after every opening.
  SlotTable<SteelAreaRecord> SteelAreaTable;
  SlotTable<DesignCheckRecord> DesignCheckTable;
  OneBased<DimensionEntry, kMaxDimensions> DimensionTable;
  int32_t DimensionCount = 0;
  // The 27 station values of every element of one station-force file, in
  // index order (element i at 27(i - 1) ... 27(i - 1) + 26): 27 ElementCount values.
  std::vector<double> StationBuffer;
  // Per element index: 1 when its last diagram laid the interior stations
  // out from the end node, 0 from the start node.
  SlotTable<uint8_t> SlotOrderFlags;

  // Extents computed at opening.
  double MaxElementLength = 0; // longest element, world units
  double AxisArrowLength = 0;  // local-axis arrows: MaxElementLength * 20 / 5
  double ReferenceLength = 0;  // longest element in view units at the view scale 20
  double ModelMaxX = 0, ModelMaxY = 0; // largest x and y of the element ends (see ComputeExtents)

  // View state.
  int32_t ViewMode = ViewNothing;
  int32_t MouseMode = MouseNothing;
  double DrawScale = kDefaultDrawScale;
  int32_t PickedNode1 = 0, PickedNode2 = 0; // node indexes picked for a dimension
  double LoadScale = 0;
  bool ShowDiagramValues = false; // settings "GTBD" (set at opening)
  bool ShowLocalAxes = false;     // settings "Truc dia phuong" (set at opening)
  double MaxAxialForce = 0, MaxShearForce = 0, MaxMoment = 0; // last diagram of each component
  std::array<int32_t, 3> EnvelopeMaxElement{}; // element numbers of the largest N, Q, M envelope ordinates
  std::array<double, 3> EnvelopeScale{}; // N, Q, M envelope scales (set by the envelope command)
  int32_t MaxColumnSteelElement = 0, MaxBeamSteelElement = 0; // element indexes
  int32_t FrameLineWidth = 0;   // frame pen width on paper (settings "Netkhung", set at opening)
  int32_t DiagramLineWidth = 0; // diagram pen width on paper (settings "Netbieudo", set at opening)
};

// Whether `index` names an element read: 1..ElementCount, inside the element table.
inline bool IsElementIndex(const ResultModel &m, int index) {
  return index >= 1 && index <= m.ElementCount && index <= m.ElementTable.size();
}

// Sizes the tables that follow the element count (end forces, steel areas,
// design checks, slot flags, station buffer) to ElementCount, all zero.
void SizeResultTables(ResultModel &m);

// The extents of the elements read: MaxElementLength, AxisArrowLength,
// ReferenceLength (lengths measured in view coordinates x = 20 X + 1250,
// y = 19500 - 20 Y), ModelMaxX (the larger x of every element that is not
// vertical, at least 0) and ModelMaxY (the larger y of every element that is
// not horizontal, at least 0).
void ComputeExtents(ResultModel &m);

} // namespace zulpost
