#pragma once
// The pre-processor's frame model: every table and global the editor works on.
//
// One `Bien::Model` holds a whole project and the editing state around it. The
// program makes one (on the heap: it is several megabytes) and passes it on;
// tests make fresh ones. Tables are one-based with a separate count, as the
// editing code counts them: entries 1..count are live, the rest are stale and
// never read. Fixed capacities stay; every addition goes through an Add...
// function below, which refuses past the capacity with a message box and
// leaves the tables as they were.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Bien {

// Capacities of the tables.
constexpr int kMaxNodes = 200;
constexpr int kMaxElements = 400;
constexpr int kMaxCases = 10;
constexpr int kMaxMemberLoads = 20;       // distributed-type loads per element and case
constexpr int kMaxConcentratedLoads = 10; // concentrated loads per element and case
constexpr int kMaxMemberLoadDefs = 1000;
constexpr int kMaxNodeLoadValues = 200;
constexpr int kMaxListValues = 50;   // every other distinct-value list
constexpr int kMaxGridSpacings = 39; // each way; the spacing arrays hold 40
constexpr int kGridArray = 40;
constexpr int kMaxMeasurements = 50;
constexpr int kMaxSelected = 400;
constexpr int kMaxCombinationCases = 50;
constexpr int kMaxGroupEntries = 50;
constexpr int kMaxRelations = 10;
constexpr int kMaxRelationGroups = 5;
constexpr int kMaxExplicitCombinations = 50;
constexpr int kMaxCombinationTerms = 51;
constexpr int kDrawingLayerSlots = 6;
constexpr int kMaxGeneratorEntries = 100; // bay widths, storey heights, span lengths

// A member-load position left empty by the user.
constexpr double PositionNotGiven = -291974.0;

[[noreturn]] void IndexOutOfRange(int index, int capacity);

// A fixed one-based array: valid indices are 1..N. An index outside that
// range stops the program instead of writing past the table.
template <typename T, int N>
class OneBased {
public:
  static constexpr int Capacity = N;
  T &operator[](int i) {
    if (i < 1 || i > N) IndexOutOfRange(i, N);
    return items_[static_cast<size_t>(i - 1)];
  }
  const T &operator[](int i) const {
    if (i < 1 || i > N) IndexOutOfRange(i, N);
    return items_[static_cast<size_t>(i - 1)];
  }
  void fill(const T &value) { items_.fill(value); }
  T *begin() { return items_.data(); }
  T *end() { return items_.data() + N; }
  const T *begin() const { return items_.data(); }
  const T *end() const { return items_.data() + N; }
  bool operator==(const OneBased &) const = default;

private:
  std::array<T, N> items_{};
};

// ---------------------------------------------------------------- records

struct NodeLoadValue { // Fx, Fy, M
  double Fx = 0, Fy = 0, M = 0;
  bool operator==(const NodeLoadValue &) const = default;
};

struct DisplacementValue { // dx, dy, rotation
  double Dx = 0, Dy = 0, Rotation = 0;
  bool operator==(const DisplacementValue &) const = default;
};

struct MaterialValue {
  double E = 0, TLR = 0, ALPHA = 0;
  bool operator==(const MaterialValue &) const = default;
};

struct ModelNode {
  double X = 0, Y = 0;          // model units, Y upwards
  int32_t ScreenX = 0, ScreenY = 0; // stored screen position (set by the view)
  int32_t Number = 0;           // the number the user sees
  uint8_t SupportCode = 0;      // 0 free; 100*X + 10*Y + R
  OneBased<NodeLoadValue, kMaxCases> NodeLoads;
  OneBased<DisplacementValue, kMaxCases> Displacements;
  bool operator==(const ModelNode &) const = default;
};

// One member load (also an entry of MemberLoadDefs).
struct TaiThanh {
  std::string Kind; // "PHANBO", "TAMGIAC", "THANG", "DOCTRUC", "TAPTRUNG"
  std::string Axes; // "TT", "DP" or empty
  OneBased<double, 5> Values;
  bool operator==(const TaiThanh &) const = default;
};

// The distributed-type loads of one element in one load case.
struct TTphantu {
  int32_t Count = 0;
  OneBased<TaiThanh, kMaxMemberLoads> Loads;
  bool operator==(const TTphantu &) const = default;
};

// The concentrated loads of one element in one load case. Each load keeps its
// own axes ("TT" or "DP"), so loads in both axes can stand side by side.
struct TnutPT {
  std::string Kind; // "TAPTRUNG" when loads are present
  int32_t Count = 0;
  OneBased<std::string, kMaxConcentratedLoads> Axes;
  OneBased<double, kMaxConcentratedLoads> X, Fx, Fy, M;
  bool operator==(const TnutPT &) const = default;
};

struct WindSlot {
  double Q1 = 0, Q2 = 0;
  uint8_t Chosen = 0;
  bool operator==(const WindSlot &) const = default;
};

// Design data of one element (also an entry of the design-group lists).
struct TKe {
  std::string DesignKind; // "COT", "DAM", "DAN"; empty: none
  int32_t ConcreteGrade = 0;
  uint8_t MinBarDiameter = 0, MaxBarDiameter = 0, StirrupDiameter = 0, StirrupLegs = 0;
  double BarCentreDistance1 = 0, BarCentreDistance2 = 0, MinSteelRatio = 0;
  std::string MainBarGroup, StirrupGroup, EndFixity, BarLayout;
  double WorkingConditionFactor = 0, LengthFactorInPlane = 0, LengthFactorOutOfPlane = 0,
         TensileStrength = 0, ShearStrength = 0, YieldLimit = 0, PoissonRatio = 0,
         ElasticModulus = 0, SlendernessLimitTension = 0, SlendernessLimitCompression = 0,
         WeakenedArea = 0;
  std::string LastText; // filled by nothing; compared with the truss data
  bool operator==(const TKe &) const = default;
};

// Architectural data of one element (also an entry of AxisDefs).
struct TrucKT {
  std::string ArchKind; // "COT", "DAM"; empty: none
  std::string AxisName, BeamAlignment;
  double AxisOffset = 0, BeamDistanceH1 = 0, BeamDistanceH2 = 0, SlabThicknessLeft = 0,
         SlabThicknessRight = 0;
  bool operator==(const TrucKT &) const = default;
};

struct Phantu {
  ModelNode End1, End2; // copies; only x, y, screen position and number are current
  int32_t Number = 0;
  std::string SectionKind; // "", "CN", "TR", "I", "TE", "HOP", "TDBK" or a rolled-steel name
  OneBased<double, 6> SectionValues;
  OneBased<TTphantu, kMaxCases> MemberLoads;
  OneBased<TnutPT, kMaxCases> ConcentratedLoads;
  OneBased<WindSlot, kMaxCases> WindSlots;
  uint8_t ReleaseCode = 0; // 0 none, 1 end 1, 2 end 2, 3 both
  double E = 0, TLR = 0, ALPHA = 0;
  OneBased<double, kMaxCases> SelfWeightFactors;
  TrucKT Arch;
  TKe Design;
  int32_t OutputSectionCount = 0; // 2, 3, 5, 9; 0 or less: unset (3)
  bool operator==(const Phantu &) const = default;
};

// Geometric section (SectionDefs).
struct KTTDGhi {
  std::string Kind; // "CN", "TR", "I", "TE", "HOP"
  OneBased<double, 6> Values;
  bool operator==(const KTTDGhi &) const = default;
};

// Rolled-steel profile name (SteelSectionNames).
struct ThepHinhGhi {
  std::string Name;
  bool operator==(const ThepHinhGhi &) const = default;
};

// General section (GeneralSections).
struct TDBK {
  std::string Kind; // always "TDBK"
  double A = 0, I = 0;
  bool operator==(const TDBK &) const = default;
};

struct GridPoint {
  double X = 0, Y = 0;
  int32_t ScreenX = 0, ScreenY = 0;
  bool operator==(const GridPoint &) const = default;
};

struct PickedPoint { // an end of the element being added, a window corner
  double X = 0, Y = 0;
  int32_t ScreenX = 0, ScreenY = 0;
  bool operator==(const PickedPoint &) const = default;
};

struct Measurement { // two node table indices
  int32_t A = 0, B = 0;
  bool operator==(const Measurement &) const = default;
};

struct PendingMaterialValues {
  double TLR = 0, E = 0, ALPHA = 0; // in this order
  uint8_t Choice = 0;               // 0 default values, 1 typed values
  bool operator==(const PendingMaterialValues &) const = default;
};

// A drawing layer of the BAN VE block.
struct Kieulopve {
  std::string Name, LineType;
  uint32_t Colour = 0; // $00BBGGRR
  bool operator==(const Kieulopve &) const = default;
};

// Combination input ------------------------------------------------------

// Load-case kind codes of mode 1 (6 and 7 are not used).
enum CaseKindCode : uint8_t {
  KindNone = 0,
  KindTT = 1,
  KindHT1 = 2,
  KindHT2 = 3,
  KindGX1 = 4,
  KindGX2 = 5,
  KindDD1 = 8,
  KindDD2 = 9,
};

struct CaseTypeRecord {
  uint8_t Kind = 0;
  double BasicFactor1 = 0, BasicFactor2 = 0, SpecialFactor1 = 0, SpecialFactor2 = 0;
  bool operator==(const CaseTypeRecord &) const = default;
};

struct GroupEntry {
  uint8_t Case = 0;
  double BasicFactor1 = 0, BasicFactor2 = 0, SpecialFactor1 = 0, SpecialFactor2 = 0;
  bool operator==(const GroupEntry &) const = default;
};

struct LoadGroup {
  uint8_t Count = 0;
  OneBased<GroupEntry, kMaxGroupEntries> Entries;
  bool operator==(const LoadGroup &) const = default;
};

// Group codes of a relation.
enum GroupCode : uint8_t { GroupTT = 1, GroupHTDL = 2, GroupHTXK = 3, GroupHTDT = 4, GroupHTDB = 5 };

struct GroupRelation { // groups that never act together
  uint8_t Count = 0;
  OneBased<uint8_t, kMaxRelationGroups> Groups;
  bool operator==(const GroupRelation &) const = default;
};

// Mode 2 data, in storage order (HTDT third, HTXK fourth).
struct LoadGroupSet {
  LoadGroup TT, HTDL, HTDT, HTXK;
  uint8_t SpecialCombinationUsed = 0;
  LoadGroup HTDB;
  uint8_t RelationCount = 0;
  OneBased<GroupRelation, kMaxRelations> Relations;
  bool operator==(const LoadGroupSet &) const = default;
};

struct CombinationTerm {
  uint8_t Case = 0;
  double Factor = 0;
  bool operator==(const CombinationTerm &) const = default;
};

struct Knhomtai { // one explicit combination
  uint8_t Count = 0;
  std::string Name; // never set, never written
  OneBased<CombinationTerm, kMaxCombinationTerms> Terms;
  bool operator==(const Knhomtai &) const = default;
};

// What a truss generator was last given: span L, panel count n, and the
// height H (triangle) or the end height H1 and middle height H2 (trapezoid).
struct TrussValues {
  double Span = 0;
  int32_t Panels = 0;
  double Height = 0;
  double MiddleHeight = 0;
  bool operator==(const TrussValues &) const = default;
};

// ---------------------------------------------------------------- the model

struct Model {
  // Nodes and elements
  OneBased<ModelNode, kMaxNodes> ModelNodes;
  int32_t ModelNodeCount = 0;
  int32_t LastNodeNumber = 0;
  OneBased<Phantu, kMaxElements> ModelElements;
  int32_t ModelElementCount = 0;
  int32_t LastElementNumber = 0;

  // Distinct-value lists
  OneBased<TaiThanh, kMaxMemberLoadDefs> MemberLoadDefs;
  int32_t MemberLoadDefCount = 0;
  OneBased<NodeLoadValue, kMaxNodeLoadValues> NodeLoadValues;
  int32_t NodeLoadValueCount = 0;
  OneBased<DisplacementValue, kMaxListValues> DisplacementValues;
  int32_t DisplacementValueCount = 0;
  OneBased<double, kMaxListValues> SelfWeightValues;
  int32_t SelfWeightValueCount = 0;
  OneBased<KTTDGhi, kMaxListValues> SectionDefs;
  int32_t SectionDefCount = 0;
  OneBased<ThepHinhGhi, kMaxListValues> SteelSectionNames;
  int32_t SteelSectionNameCount = 0;
  OneBased<TDBK, kMaxListValues> GeneralSections;
  int32_t GeneralSectionCount = 0;
  OneBased<uint8_t, kMaxListValues> SupportCodes;
  int32_t SupportCodeCount = 0;
  OneBased<MaterialValue, kMaxListValues> MaterialValues;
  int32_t MaterialValueCount = 0;
  OneBased<uint8_t, kMaxListValues> ReleaseCodes;
  int32_t ReleaseCodeCount = 0;
  OneBased<TKe, kMaxListValues> ColumnDesignGroups, BeamDesignGroups, TrussDesignGroups;
  int32_t ColumnDesignGroupCount = 0, BeamDesignGroupCount = 0, TrussDesignGroupCount = 0;
  OneBased<TrucKT, kMaxListValues> AxisDefs;
  int32_t AxisDefCount = 0;

  // Load cases
  int32_t ModelCaseCount = 0;
  int32_t CaseLoopCount = 0;
  int32_t CurrentCase = 0;
  OneBased<std::string, kMaxCases> CaseNames;

  // Drawing grid
  int32_t GridColumnCount = 0, GridRowCount = 0;
  OneBased<double, kGridArray> GridColumnSpacings, GridRowSpacings;
  std::array<std::array<GridPoint, kGridArray>, kGridArray> GridPoints{}; // [0..39][0..39]

  // Units and analysis flags (kept by the reset)
  uint8_t LengthUnit = 0; // 0 M, 1 CM, 2 MM
  uint8_t ForceUnit = 0;  // 0 T, 1 KG, 2 G, 3 KN, 4 N
  uint8_t AnalyseCombination = 0, AnalyseDesign = 0, AnalyseDrawing = 0;

  // View settings
  double ViewZoom = 1.0;
  double ZoomInRatio = 1.1;
  double ZoomOutRatio = 0.9;
  double ViewScale = 1.0;
  double UnitFactor = 1.0;
  int32_t OriginX = 0, OriginY = 0;
  double DrawingLimitX = 0, DrawingLimitY = 0;
  double DistributedLoadScale = 1.0;
  double ConcentratedLoadScale = 1.0;
  int32_t LabelTextHeight = 10;
  uint32_t GridColour = 0xEAFFFF;
  uint32_t NodeColour = 0x00FFFF;
  uint32_t ElementColour = 0x0000FF;
  uint32_t SupportColour = 0x0000FF;
  uint32_t NodeNameColour = 0x00FF00;
  uint32_t ElementNameColour = 0x808000;

  // Editing state of the main window
  int32_t EditOperation = 0;
  int32_t ResumeOperation = 0;
  int32_t ElementPickMode = 1;
  int32_t NodePickMode = 1;
  int32_t ElementLayer = 0;
  int32_t NodeLayer = 0;
  int32_t AddElementStep = 0;
  // True while AddElementStep is 1 because the first end of a new element
  // was picked and the element already counted (see CountPendingElement);
  // a window corner leaves it false.
  bool PendingElementCounted = false;
  // True while that first end stands on a node the pick made.
  bool PendingElementNodeMade = false;
  OneBased<PickedPoint, 2> NewElementEnds;
  int32_t MeasureStep = 0;
  OneBased<Measurement, kMaxMeasurements> Measurements;
  int32_t MeasurementCount = 0;
  OneBased<int32_t, kMaxSelected> SelectedElements;
  int32_t SelectedElementCount = 0;
  OneBased<int32_t, kMaxSelected> SelectedNodes;
  int32_t SelectedNodeCount = 0;
  int32_t StoreyCount = 0, BayCount = 0, SpanCount = 0;
  // The structure generators' lists and truss values, kept by the resets.
  OneBased<double, kMaxGeneratorEntries> BayWidths, StoreyHeights, SpanLengths;
  TrussValues TriangularTruss, TrapezoidalTruss;

  // Staging values handed from the dialogs to the editing operations
  std::string PendingLoadKind;
  NodeLoadValue PendingNodeLoad;
  DisplacementValue PendingDisplacement;
  PendingMaterialValues PendingMaterial;
  uint8_t PendingRelease = 0;
  int32_t PendingSectionCount = 0;
  uint8_t PendingSupportCode = 0;
  double PendingSelfWeight = 0;
  TKe PendingColumnDesign, PendingBeamDesign, PendingTrussDesign;
  TrucKT PendingAxisData;

  // File-level values
  std::string DataFileName; // bytes as chosen (a path or a bare name)
  char SavedDecimalSeparator = '.';

  // Combination input
  uint8_t CombinationMode = 0; // 0 none, 1 kinds per case, 2 load groups, 3 explicit
  uint8_t CombinationCaseCount = 0;
  OneBased<CaseTypeRecord, kMaxCombinationCases> CaseKinds, CaseKindsCopy;
  LoadGroupSet GroupData, GroupDataCopy;
  OneBased<Knhomtai, kMaxExplicitCombinations> ExplicitCombinations;
  uint8_t ExplicitCombinationCount = 0;
  int32_t LongTermCombination = 0;
  // A TO HOP block read from the file that the tables above cannot give back
  // (a line the reading refused, no mode 1 to 3, no combination): its lines
  // from the heading on, written back as they stand until a combination
  // dialog's OK replaces them. Empty when the tables give the block.
  std::vector<std::string> KeptCombinationBlock;

  // Drawing data
  double EmbedmentDepth = 0;
  double ColumnSteelFactor = 0;
  double BeamSteelFactor = 0;
  std::string FrameName = "K-1";
  int32_t FrameCount = 1;
  int32_t FrameScaleSetting = 50;
  int32_t SectionScaleSetting = 20;
  double TextHeightSetting = 2.5;
  OneBased<Kieulopve, kDrawingLayerSlots> DrawingLayers;

  // The text of the main window's status panel that names the current case.
  std::string CaseStatusText;

  // Smallest node coordinates, set with the drawing limits by the load.
  double ModelMinX = 0, ModelMinY = 0;
  // The data file whose last load reported a fault: a save over it asks
  // first. Empty when the last load was clean.
  std::string LoadFaultFile;

  // Raised by every change to what a save writes (MarkChanged); never lowered.
  uint64_t ChangeCount = 0;
};

// ---------------------------------------------------------------- changes
//
// Whether the project changed since it was loaded or saved is told by
// ChangeCount, not by writing the file. A new editing path marks its change:
// it calls MarkChanged(model) once it has changed anything a save writes
// (nodes, elements, sections, loads, cases, grid, units, combination, design
// or drawing data). Already marked: the additions and clears below and the
// reset; every item an element or node operation changes (the editor's
// host, EditorHost::markChanged); every dialog of ZULPre accepted (the main
// window watches them all, TFrmChinh::dialogClosed, save those that change
// nothing saved or only stage a choice or a value for an operation). A path
// that edits the tables in place otherwise, as a dialog's button that
// applies without closing it accepted, must mark it itself.
void MarkChanged(Model &m);

// ---------------------------------------------------------------- additions
//
// Each returns false (or 0) after a message box when the table is full; the
// tables are then unchanged. `where` is added to the message (for a reader:
// the file and line).

// A whole new model of this many nodes and elements fits the tables; else
// false after the message AddNode (or AddElement) gives when its table is full.
bool FitsTables(long long nodes, long long elements, std::string_view where = {});

// Claims the next node or element slot, cleared; returns its index (0: full).
// The caller sets the number and the values.
int AddNode(Model &m, std::string_view where = {});
int AddElement(Model &m, std::string_view where = {});
// The same, numbered LastNodeNumber + 1 (LastElementNumber + 1), which is raised.
int NewNode(Model &m, double x, double y, std::string_view where = {});
int NewElement(Model &m, std::string_view where = {});

// The first end of a new element was picked: the element is counted
// (NewElement) and AddElementStep becomes 1. Returns its index (0: full).
int CountPendingElement(Model &m);

// Load cases: a new case at the end with this name; its number (0: full).
int AddLoadCase(Model &m, const std::string &name, std::string_view where = {});

// Loads of one element (table index) in one case 1..10.
bool AddMemberLoad(Model &m, int element, int loadCase, const TaiThanh &load,
                   std::string_view where = {});
bool AddConcentratedLoad(Model &m, int element, int loadCase, const std::string &axes, double x,
                         double fx, double fy, double moment, std::string_view where = {});

// Whether element `element` has room for `count` more distributed-type
// (concentrated) loads in `loadCase`; when not, the message the additions
// above give and false.
bool RoomForMemberLoads(const Model &m, int element, int loadCase, int count,
                        std::string_view where = {});
bool RoomForConcentratedLoads(const Model &m, int element, int loadCase, int count,
                              std::string_view where = {});
// Whether `count` more member-load definitions fit; else AddMemberLoadDef's message.
bool RoomForMemberLoadDefs(const Model &m, int count, std::string_view where = {});

// Distinct-value lists: append the value (repeats allowed).
bool AddMemberLoadDef(Model &m, const TaiThanh &def, std::string_view where = {});
bool AddNodeLoadValue(Model &m, const NodeLoadValue &v, std::string_view where = {});
bool AddDisplacementValue(Model &m, const DisplacementValue &v, std::string_view where = {});
bool AddSelfWeightValue(Model &m, double factor, std::string_view where = {});
bool AddSectionDef(Model &m, const KTTDGhi &v, std::string_view where = {});
bool AddSteelSectionName(Model &m, const std::string &name, std::string_view where = {});
bool AddGeneralSection(Model &m, double a, double i, std::string_view where = {});
bool AddSupportCode(Model &m, uint8_t code, std::string_view where = {});
bool AddMaterialValue(Model &m, const MaterialValue &v, std::string_view where = {});
bool AddReleaseCode(Model &m, uint8_t code, std::string_view where = {});
bool AddColumnDesignGroup(Model &m, const TKe &v, std::string_view where = {});
bool AddBeamDesignGroup(Model &m, const TKe &v, std::string_view where = {});
bool AddTrussDesignGroup(Model &m, const TKe &v, std::string_view where = {});
bool AddAxisDef(Model &m, const TrucKT &v, std::string_view where = {});

// Whether entries 1..count of a value list hold one equal to `value` by
// `same` (== when not given). A value a file repeats on several lines (the
// writer cuts a long element list into pieces) is one entry of its list.
template <typename T, int N, typename Same = std::equal_to<>>
bool ListHolds(const OneBased<T, N> &list, int32_t count, const T &value, Same same = {}) {
  for (int k = 1; k <= count && k <= N; ++k)
    if (same(list[k], value)) return true;
  return false;
}

// Editing state.
bool AddMeasurement(Model &m, int nodeA, int nodeB);
bool AddSelectedElement(Model &m, int elementIndex);
bool AddSelectedNode(Model &m, int nodeIndex);
// Grid spacing counts (0..39 each way).
bool SetGridColumnCount(Model &m, int count, std::string_view where = {});
bool SetGridRowCount(Model &m, int count, std::string_view where = {});

// Combination input.
// The load group of a code, GroupTT to GroupHTDB (the order in which the
// groups are listed, written and read; they are stored in another order).
LoadGroup &GroupOfCode(LoadGroupSet &set, int code);
const LoadGroup &GroupOfCode(const LoadGroupSet &set, int code);
bool AddGroupEntry(LoadGroup &group, const GroupEntry &entry, std::string_view where = {});
bool AddGroupRelation(LoadGroupSet &set, const GroupRelation &relation,
                      std::string_view where = {});
// A new explicit combination with no terms; its number (0: full).
int AddExplicitCombination(Model &m, std::string_view where = {});
// `combination` appended to a list of explicit combinations that holds
// `count` of them (the combination dialog's copy); its number (0: full).
int AddExplicitCombination(OneBased<Knhomtai, kMaxExplicitCombinations> &list, uint8_t &count,
                           const Knhomtai &combination, std::string_view where = {});
bool AddCombinationTerm(Knhomtai &combination, uint8_t loadCase, double factor,
                        std::string_view where = {});

// Whether `value` is one of the entries 1..count (ListHolds by ==). The
// dialogs append a value to its distinct-value list only when it is not
// listed yet.
template <typename T, int N>
bool IsListed(const OneBased<T, N> &list, int count, const T &value) {
  return ListHolds(list, count, value);
}

// ---------------------------------------------------------------- comparisons

// Design data equal in the fields a column or beam group is written with.
bool SameColumnBeamDesign(const TKe &a, const TKe &b);
// Design data equal in the truss fields (kind, the eleven reals, LastText).
bool SameTrussDesign(const TKe &a, const TKe &b);
// Column architectural data equal in kind, name, alignment, offset, h1, h2.
bool SameColumnAxis(const TrucKT &a, const TrucKT &b);
// A concentrated load (kind, axes, x, Fx, Fy, M in values 1..4) matches a
// member-load definition: same kind and axes and the same first four values.
bool MatchesConcentratedDef(const TaiThanh &def, const TaiThanh &load);

// ---------------------------------------------------------------- reset

// The status text that tells no load case is chosen.
extern const char *const kNoCurrentCaseText;

// Empties the model for a new or loaded project: nothing of the previous
// project is left in any record; the units, analysis flags, colours, pick
// modes, drawing limits and the data file name stay.
void ResetModel(Model &m);
// The same, keeping EditOperation and ResumeOperation.
void ResetModelKeepMode(Model &m);
// Empties element record i (node record i); the counts are the caller's.
void ClearElement(Model &m, int i);
void ClearNode(Model &m, int i);
// The element (node) appended last goes again: its record is emptied and the
// count and the last number go down by one.
void WithdrawNewestElement(Model &m);
void WithdrawNewestNode(Model &m);

// Drops a half-added element: when AddElementStep is 1 because its first end
// was picked, the element count and the last element number go down by one,
// and the node the pick made for that end goes too when no element uses it;
// a window corner lowers nothing. AddElementStep becomes 0 in every case.
void CancelPendingElement(Model &m);

// The elements that stand in the table: all of them, but for one whose first
// end was just picked (it is counted, but is no element yet: it is neither
// drawn, measured nor written).
int CompleteElementCount(const Model &m);

// The layer table a reset puts in place (entries 1 to 5).
void SetDefaultDrawingLayers(Model &m);

} // namespace Bien
