/*
 * Keeps the model's one-based tables within their capacities and counts changes. Adds go through
 * append: it shows a message box and returns false once a table holds N entries, otherwise it
 * stores at ++count. appendToProject adds a MarkChanged for project data, while measurements and
 * selections are added without one. New nodes and elements are cleared and numbered from
 * LastNodeNumber and LastElementNumber, and the withdraw and cancel functions take back the
 * newest. Comparisons decide when two design or axis records form one group, and the resets return
 * every table and setting to its start values.
 */
#include "model/model_store.h"

#include <cstdio>
#include <cstdlib>

#include "platform/messages.h"

namespace Bien {

// The status text ResetModelKeepMode puts back when no load case is current.
const char *const kNoCurrentCaseText = " Chưa xác định trường hợp tải hiện thời";

// Prints the bad index and aborts, so it never returns. GroupOfCode's default branch relies on
// this.
void IndexOutOfRange(int index, int capacity) {
  std::fprintf(stderr, "zul: table index %d outside 1..%d\n", index, capacity);
  std::abort();
}

namespace {

// "Không thể thêm <what>: <limit>." plus the place, in the message box.
bool refuse(const std::string &what, const std::string &limit, std::string_view where) {
  std::string text = "Không thể thêm " + what + ": " + limit;
  if (!where.empty()) text += " " + std::string(where);
  text += ".";
  zul::showMessage(text, "&Nhận");
  // Always false, so callers return it directly. Callers returning an index write "refuse(...), 0"
  // instead.
  return false;
}

// The limit phrase, e.g. most(5, "tổ hợp") names 5 in the message.
std::string most(int n, const std::string &things) {
  return "chương trình chỉ chứa được tối đa " + std::to_string(n) + " " + things;
}

template <typename T, int N>
bool append(OneBased<T, N> &table, int32_t &count, const T &value, const std::string &what,
            std::string_view where) {
  // The full check comes before ++count, so count stays within 1..N and slot 0 is never written.
  if (count >= N) return refuse(what, most(N, what), where);
  table[++count] = value;
  return true;
}

// The same for a table of the project: the project has changed.
template <typename T, int N>
bool appendToProject(Model &m, OneBased<T, N> &table, int32_t &count, const T &value,
                     const std::string &what, std::string_view where) {
  if (!append(table, count, value, what, where)) return false;
  MarkChanged(m);
  return true;
}

// Shared by the room check and the add so both show the same wording.
const char *const kMemberLoadDefWhat = "loại tải trọng trên phần tử";

bool refuseNode(std::string_view where) { return refuse("nút", most(kMaxNodes, "nút"), where); }

bool refuseElement(std::string_view where) {
  return refuse("phần tử", most(kMaxElements, "phần tử"), where);
}

} // namespace

// ---------------------------------------------------------------- changes

void MarkChanged(Model &m) { ++m.ChangeCount; }

// ---------------------------------------------------------------- additions

bool FitsTables(long long nodes, long long elements, std::string_view where) {
  // Checks totals before anything is added. Nodes are checked first, so only one message appears.
  if (nodes > kMaxNodes) return refuseNode(where);
  if (elements > kMaxElements) return refuseElement(where);
  return true;
}

// A new node or element is cleared, which marks the change.
int AddNode(Model &m, std::string_view where) {
  // Shows the message, then returns 0. Index 0 never names a record, since the tables start at 1.
  if (m.ModelNodeCount >= kMaxNodes) return refuseNode(where), 0;
  ClearNode(m, ++m.ModelNodeCount);
  return m.ModelNodeCount;
}

int AddElement(Model &m, std::string_view where) {
  if (m.ModelElementCount >= kMaxElements) return refuseElement(where), 0;
  ClearElement(m, ++m.ModelElementCount);
  return m.ModelElementCount;
}

int NewNode(Model &m, double x, double y, std::string_view where) {
  int i = AddNode(m, where);
  if (i == 0) return 0;
  ModelNode &n = m.ModelNodes[i];
  n.X = x;
  n.Y = y;
  // The visible number continues from LastNodeNumber, independent of the table index i.
  n.Number = ++m.LastNodeNumber;
  return i;
}

int NewElement(Model &m, std::string_view where) {
  int i = AddElement(m, where);
  if (i == 0) return 0;
  m.ModelElements[i].Number = ++m.LastElementNumber;
  return i;
}

// Starts an element pick. AddElementStep 1 with PendingElementCounted marks the newest element as
// unfinished, and CompleteElementCount and CancelPendingElement read these flags.
// PendingElementNodeMade starts false.
int CountPendingElement(Model &m) {
  int i = NewElement(m);
  if (i == 0) return 0;
  m.AddElementStep = 1;
  m.PendingElementCounted = true;
  m.PendingElementNodeMade = false;
  return i;
}

int AddLoadCase(Model &m, const std::string &name, std::string_view where) {
  if (m.ModelCaseCount >= kMaxCases)
    return refuse("trường hợp tải trọng", most(kMaxCases, "trường hợp tải trọng"), where), 0;
  ++m.ModelCaseCount;
  m.CaseNames[m.ModelCaseCount] = name;
  // The loop count follows the number of cases.
  m.CaseLoopCount = m.ModelCaseCount;
  MarkChanged(m);
  return m.ModelCaseCount;
}

bool RoomForMemberLoads(const Model &m, int element, int loadCase, int count,
                        std::string_view where) {
  // Room is counted per element and per load case. Adding count loads must keep the total at most
  // kMaxMemberLoads, e.g. with kMaxMemberLoads−2 present, 3 more are refused.
  if (m.ModelElements[element].MemberLoads[loadCase].Count + count <= kMaxMemberLoads) return true;
  return refuse("tải trọng trên phần tử " + std::to_string(m.ModelElements[element].Number),
                "mỗi phần tử chỉ chứa được tối đa " + std::to_string(kMaxMemberLoads) +
                    " tải trọng phân bố trong một trường hợp tải",
                where);
}
bool RoomForConcentratedLoads(const Model &m, int element, int loadCase, int count,
                              std::string_view where) {
  if (m.ModelElements[element].ConcentratedLoads[loadCase].Count + count <= kMaxConcentratedLoads)
    return true;
  return refuse("tải trọng tập trung trên phần tử " +
                    std::to_string(m.ModelElements[element].Number),
                "mỗi phần tử chỉ chứa được tối đa " + std::to_string(kMaxConcentratedLoads) +
                    " tải trọng tập trung trong một trường hợp tải",
                where);
}
bool RoomForMemberLoadDefs(const Model &m, int count, std::string_view where) {
  // Counts the whole definition table against kMaxMemberLoadDefs.
  if (m.MemberLoadDefCount + count <= kMaxMemberLoadDefs) return true;
  return refuse(kMemberLoadDefWhat, most(kMaxMemberLoadDefs, kMemberLoadDefWhat), where);
}
bool AddMemberLoad(Model &m, int element, int loadCase, const TaiThanh &load,
                   std::string_view where) {
  // Checked first, so a full list leaves the model and ChangeCount untouched.
  if (!RoomForMemberLoads(m, element, loadCase, 1, where)) return false;
  TTphantu &t = m.ModelElements[element].MemberLoads[loadCase];
  t.Loads[++t.Count] = load;
  MarkChanged(m);
  return true;
}
bool AddConcentratedLoad(Model &m, int element, int loadCase, const std::string &axes, double x,
                         double fx, double fy, double moment, std::string_view where) {
  if (!RoomForConcentratedLoads(m, element, loadCase, 1, where)) return false;
  TnutPT &t = m.ModelElements[element].ConcentratedLoads[loadCase];
  // Point j fills slot j of each parallel array. All points of the case share the one Kind text.
  int j = ++t.Count;
  t.Kind = "TAPTRUNG";
  t.Axes[j] = axes;
  t.X[j] = x;
  t.Fx[j] = fx;
  t.Fy[j] = fy;
  t.M[j] = moment;
  MarkChanged(m);
  return true;
}

bool AddMemberLoadDef(Model &m, const TaiThanh &def, std::string_view where) {
  return appendToProject(m, m.MemberLoadDefs, m.MemberLoadDefCount, def, kMemberLoadDefWhat, where);
}
bool AddNodeLoadValue(Model &m, const NodeLoadValue &v, std::string_view where) {
  return appendToProject(m, m.NodeLoadValues, m.NodeLoadValueCount, v, "giá trị tải trọng nút", where);
}
bool AddDisplacementValue(Model &m, const DisplacementValue &v, std::string_view where) {
  return appendToProject(m, m.DisplacementValues, m.DisplacementValueCount, v, "giá trị chuyển vị gối",
                where);
}
bool AddSelfWeightValue(Model &m, double factor, std::string_view where) {
  return appendToProject(m, m.SelfWeightValues, m.SelfWeightValueCount, factor, "hệ số trọng lượng bản thân",
                where);
}
bool AddSectionDef(Model &m, const KTTDGhi &v, std::string_view where) {
  return appendToProject(m, m.SectionDefs, m.SectionDefCount, v, "loại tiết diện", where);
}
bool AddSteelSectionName(Model &m, const std::string &name, std::string_view where) {
  return appendToProject(m, m.SteelSectionNames, m.SteelSectionNameCount, ThepHinhGhi{name},
                "tiết diện thép hình", where);
}
bool AddGeneralSection(Model &m, double a, double i, std::string_view where) {
  return appendToProject(m, m.GeneralSections, m.GeneralSectionCount, TDBK{"TDBK", a, i},
                "tiết diện bất kỳ", where);
}
bool AddSupportCode(Model &m, uint8_t code, std::string_view where) {
  return appendToProject(m, m.SupportCodes, m.SupportCodeCount, code, "loại điều kiện biên", where);
}
bool AddMaterialValue(Model &m, const MaterialValue &v, std::string_view where) {
  return appendToProject(m, m.MaterialValues, m.MaterialValueCount, v, "loại vật liệu", where);
}
bool AddReleaseCode(Model &m, uint8_t code, std::string_view where) {
  return appendToProject(m, m.ReleaseCodes, m.ReleaseCodeCount, code, "loại liên kết", where);
}
bool AddColumnDesignGroup(Model &m, const TKe &v, std::string_view where) {
  return appendToProject(m, m.ColumnDesignGroups, m.ColumnDesignGroupCount, v, "nhóm thiết kế cột", where);
}
bool AddBeamDesignGroup(Model &m, const TKe &v, std::string_view where) {
  return appendToProject(m, m.BeamDesignGroups, m.BeamDesignGroupCount, v, "nhóm thiết kế dầm", where);
}
bool AddTrussDesignGroup(Model &m, const TKe &v, std::string_view where) {
  return appendToProject(m, m.TrussDesignGroups, m.TrussDesignGroupCount, v, "nhóm thiết kế dàn", where);
}
bool AddAxisDef(Model &m, const TrucKT &v, std::string_view where) {
  return appendToProject(m, m.AxisDefs, m.AxisDefCount, v, "số liệu kiến trúc", where);
}

// Measurements and selections are not project data: no MarkChanged, and the message has no place.
bool AddMeasurement(Model &m, int nodeA, int nodeB) {
  return append(m.Measurements, m.MeasurementCount, Measurement{nodeA, nodeB}, "khoảng cách đo",
                {});
}
bool AddSelectedElement(Model &m, int elementIndex) {
  return append(m.SelectedElements, m.SelectedElementCount, int32_t(elementIndex),
                "phần tử được chọn", {});
}
bool AddSelectedNode(Model &m, int nodeIndex) {
  return append(m.SelectedNodes, m.SelectedNodeCount, int32_t(nodeIndex), "nút được chọn", {});
}

namespace {
bool setSpacingCount(int32_t &target, int count, const char *what, std::string_view where) {
  // Accepts 0..kMaxGridSpacings. On refusal the target keeps its old value.
  if (count < 0 || count > kMaxGridSpacings) {
    std::string text = std::string("Số ") + what + " của lưới phải từ 0 đến " +
                       std::to_string(kMaxGridSpacings);
    if (!where.empty()) text += " " + std::string(where);
    zul::showMessage(text + ".", "&Nhận");
    return false;
  }
  target = count;
  return true;
}
} // namespace

bool SetGridColumnCount(Model &m, int count, std::string_view where) {
  if (!setSpacingCount(m.GridColumnCount, count, "khoảng cột", where)) return false;
  MarkChanged(m);
  return true;
}
bool SetGridRowCount(Model &m, int count, std::string_view where) {
  if (!setSpacingCount(m.GridRowCount, count, "khoảng hàng", where)) return false;
  MarkChanged(m);
  return true;
}

LoadGroup &GroupOfCode(LoadGroupSet &set, int code) {
  // The non-const form reuses the const lookup, which is sound because the set passed in is itself
  // non-const.
  return const_cast<LoadGroup &>(GroupOfCode(static_cast<const LoadGroupSet &>(set), code));
}

const LoadGroup &GroupOfCode(const LoadGroupSet &set, int code) {
  switch (code) {
  case GroupTT: return set.TT;
  case GroupHTDL: return set.HTDL;
  case GroupHTXK: return set.HTXK;
  case GroupHTDT: return set.HTDT;
  case GroupHTDB: return set.HTDB;
  // Any code other than the five groups aborts through IndexOutOfRange.
  default: IndexOutOfRange(code, GroupHTDB);
  }
}

bool AddGroupEntry(LoadGroup &group, const GroupEntry &entry, std::string_view where) {
  if (group.Count >= kMaxGroupEntries)
    return refuse("trường hợp tải vào nhóm", most(kMaxGroupEntries, "trường hợp tải trong một nhóm"),
                  where);
  group.Entries[++group.Count] = entry;
  return true;
}

bool AddGroupRelation(LoadGroupSet &set, const GroupRelation &relation, std::string_view where) {
  if (set.RelationCount >= kMaxRelations)
    return refuse("quan hệ nhóm tải", most(kMaxRelations, "quan hệ nhóm tải"), where);
  set.Relations[++set.RelationCount] = relation;
  return true;
}

// Adds an empty combination to the model's own list and marks a change only when the add
// succeeded.
int AddExplicitCombination(Model &m, std::string_view where) {
  const int added = AddExplicitCombination(m.ExplicitCombinations, m.ExplicitCombinationCount,
                                           Knhomtai{}, where);
  if (added) MarkChanged(m);
  return added;
}

int AddExplicitCombination(OneBased<Knhomtai, kMaxExplicitCombinations> &list, uint8_t &count,
                           const Knhomtai &combination, std::string_view where) {
  // Works on any list and count, e.g. a copy, without touching ChangeCount. Returns the new index,
  // or 0 when full.
  if (count >= kMaxExplicitCombinations)
    return refuse("tổ hợp", most(kMaxExplicitCombinations, "tổ hợp"), where), 0;
  list[++count] = combination;
  return count;
}

bool AddCombinationTerm(Knhomtai &combination, uint8_t loadCase, double factor,
                        std::string_view where) {
  // Term indices run 1..kMaxCombinationTerms within one combination.
  if (combination.Count >= kMaxCombinationTerms)
    return refuse("trường hợp tải vào tổ hợp",
                  most(kMaxCombinationTerms, "trường hợp tải trong một tổ hợp"), where);
  combination.Terms[++combination.Count] = CombinationTerm{loadCase, factor};
  return true;
}

// ---------------------------------------------------------------- comparisons

bool SameColumnBeamDesign(const TKe &a, const TKe &b) {
  // Compares every column and beam field, EndFixity and BarLayout included. Truss fields are
  // ignored.
  return a.DesignKind == b.DesignKind && a.ConcreteGrade == b.ConcreteGrade &&
         a.BarCentreDistance1 == b.BarCentreDistance1 &&
         a.BarCentreDistance2 == b.BarCentreDistance2 && a.MinSteelRatio == b.MinSteelRatio &&
         a.EndFixity == b.EndFixity && a.BarLayout == b.BarLayout &&
         a.MainBarGroup == b.MainBarGroup && a.MinBarDiameter == b.MinBarDiameter &&
         a.MaxBarDiameter == b.MaxBarDiameter && a.StirrupGroup == b.StirrupGroup &&
         a.StirrupDiameter == b.StirrupDiameter && a.StirrupLegs == b.StirrupLegs;
}

bool SameTrussDesign(const TKe &a, const TKe &b) {
  return a.DesignKind == b.DesignKind && a.WorkingConditionFactor == b.WorkingConditionFactor &&
         a.LengthFactorInPlane == b.LengthFactorInPlane &&
         a.LengthFactorOutOfPlane == b.LengthFactorOutOfPlane &&
         a.TensileStrength == b.TensileStrength && a.ShearStrength == b.ShearStrength &&
         a.YieldLimit == b.YieldLimit && a.PoissonRatio == b.PoissonRatio &&
         a.ElasticModulus == b.ElasticModulus &&
         a.SlendernessLimitTension == b.SlendernessLimitTension &&
         a.SlendernessLimitCompression == b.SlendernessLimitCompression &&
         a.WeakenedArea == b.WeakenedArea && a.LastText == b.LastText;
}

// Slab thicknesses are not compared, so column axes differing only there count as one.
bool SameColumnAxis(const TrucKT &a, const TrucKT &b) {
  return a.ArchKind == b.ArchKind && a.AxisName == b.AxisName &&
         a.BeamAlignment == b.BeamAlignment && a.AxisOffset == b.AxisOffset &&
         a.BeamDistanceH1 == b.BeamDistanceH1 && a.BeamDistanceH2 == b.BeamDistanceH2;
}

// Kind, axes and the first four values decide a match. Values beyond index 4 are ignored.
bool MatchesConcentratedDef(const TaiThanh &def, const TaiThanh &load) {
  return def.Kind == load.Kind && def.Axes == load.Axes && def.Values[1] == load.Values[1] &&
         def.Values[2] == load.Values[2] && def.Values[3] == load.Values[3] &&
         def.Values[4] == load.Values[4];
}

// ---------------------------------------------------------------- reset

void ClearNode(Model &m, int i) {
  m.ModelNodes[i] = ModelNode{};
  MarkChanged(m);
}

void ClearElement(Model &m, int i) {
  m.ModelElements[i] = Phantu{};
  MarkChanged(m);
}

// Only for the newest element: its number goes back, so the next NewElement reuses it. The element
// count must be above 0.
void WithdrawNewestElement(Model &m) {
  ClearElement(m, m.ModelElementCount);
  --m.ModelElementCount;
  --m.LastElementNumber;
}

// The node counterpart: the newest node's slot is cleared and its number is handed out again next.
void WithdrawNewestNode(Model &m) {
  ClearNode(m, m.ModelNodeCount);
  --m.ModelNodeCount;
  --m.LastNodeNumber;
}

void SetDefaultDrawingLayers(Model &m) {
  // Start layers 1..5, the same slots readLayers and the writer use.
  m.DrawingLayers[1] = {"0", "Continuous", 0xFFFFFF};
  m.DrawingLayers[2] = {"Thep", "Continuous", 0x0000FF};
  m.DrawingLayers[3] = {"Text", "Continuous", 0x008000};
  m.DrawingLayers[4] = {"Defpoints", "Continuous", 0xFF0000};
  m.DrawingLayers[5] = {"Gchan", "Continuous", 0x808080};
}

void ResetModelKeepMode(Model &m) {
  // Unlike ResetModel, EditOperation and ResumeOperation are kept.
  MarkChanged(m);
  m.ElementLayer = 0;
  m.NodeLayer = 0;
  m.GridRowCount = 0;
  m.GridColumnCount = 0;
  m.ModelElementCount = 0;
  m.LastElementNumber = 0;
  m.ModelNodeCount = 0;
  m.LastNodeNumber = 0;
  m.ViewZoom = 1.0;
  m.ZoomOutRatio = 0.9;
  m.ZoomInRatio = 1.1;
  m.DistributedLoadScale = 1.0;
  m.ConcentratedLoadScale = 1.0;
  m.LabelTextHeight = 10;

  for (auto &row : m.GridPoints) row.fill(GridPoint{});
  m.GridColumnSpacings.fill(0);
  m.GridRowSpacings.fill(0);

  // Every record, live or stale, wind slots and output section counts included.
  m.ModelNodes.fill(ModelNode{});
  // Elements are reset one by one, so each slot is a fresh Phantu.
  for (Phantu &e : m.ModelElements) e = Phantu{};

  // Click states and selections point into the old tables.
  m.AddElementStep = 0;
  m.PendingElementCounted = false;
  m.PendingElementNodeMade = false;
  m.NewElementEnds.fill(PickedPoint{});
  m.MeasureStep = 0;
  m.Measurements.fill(Measurement{});
  m.MeasurementCount = 0;
  m.SelectedElements.fill(0);
  m.SelectedElementCount = 0;
  m.SelectedNodes.fill(0);
  m.SelectedNodeCount = 0;

  m.CaseLoopCount = 0;
  m.ModelCaseCount = 0;
  m.CurrentCase = 0;
  m.CaseNames.fill(std::string());
  m.PendingLoadKind.clear();

  m.MemberLoadDefs.fill(TaiThanh{});
  m.MemberLoadDefCount = 0;
  m.NodeLoadValues.fill(NodeLoadValue{});
  m.NodeLoadValueCount = 0;
  m.DisplacementValues.fill(DisplacementValue{});
  m.DisplacementValueCount = 0;
  m.SelfWeightValues.fill(0);
  m.SelfWeightValueCount = 0;
  m.SectionDefs.fill(KTTDGhi{});
  m.SectionDefCount = 0;
  m.SteelSectionNames.fill(ThepHinhGhi{});
  m.SteelSectionNameCount = 0;
  m.SupportCodes.fill(0);
  m.SupportCodeCount = 0;
  m.MaterialValues.fill(MaterialValue{});
  m.MaterialValueCount = 0;
  m.ReleaseCodes.fill(0);
  m.ReleaseCodeCount = 0;
  m.GeneralSections.fill(TDBK{});
  m.GeneralSectionCount = 0;
  m.AxisDefs.fill(TrucKT{});
  m.AxisDefCount = 0;
  m.ColumnDesignGroups.fill(TKe{});
  m.ColumnDesignGroupCount = 0;
  m.BeamDesignGroups.fill(TKe{});
  m.BeamDesignGroupCount = 0;
  m.TrussDesignGroups.fill(TKe{});
  m.TrussDesignGroupCount = 0;

  // After reset no case is current, so the status says so.
  m.CaseStatusText = kNoCurrentCaseText;

  // The whole combination input belongs to the project.
  m.CombinationMode = 0;
  m.CombinationCaseCount = 0;
  m.CaseKinds.fill(CaseTypeRecord{});
  m.CaseKindsCopy.fill(CaseTypeRecord{});
  // The working group data and its copy both start empty.
  m.GroupData = LoadGroupSet{};
  m.GroupDataCopy = LoadGroupSet{};
  m.ExplicitCombinations.fill(Knhomtai{});
  m.ExplicitCombinationCount = 0;
  m.LongTermCombination = 0;
  m.KeptCombinationBlock.clear();

  // Drawing data: the project's values back to their start values.
  m.EmbedmentDepth = 0;
  m.ColumnSteelFactor = 0;
  m.BeamSteelFactor = 0;
  // Start frame "K-1" with a count of 1.
  m.FrameName = "K-1";
  m.FrameCount = 1;
  m.DrawingLayers.fill(Kieulopve{});
  // The table is emptied first, then slots 1..5 get their defaults.
  SetDefaultDrawingLayers(m);
  m.FrameScaleSetting = 40;
  m.SectionScaleSetting = 20;
  m.TextHeightSetting = 3.0;

}

// Also ends any edit operation, then resets the rest.
void ResetModel(Model &m) {
  m.EditOperation = 0;
  m.ResumeOperation = 0;
  ResetModelKeepMode(m);
}

int CompleteElementCount(const Model &m) {
  // An unfinished element is in the table but not counted: 5 elements with a pending one give 4.
  const bool pending = m.AddElementStep == 1 && m.PendingElementCounted && m.ModelElementCount > 0;
  return pending ? m.ModelElementCount - 1 : m.ModelElementCount;
}

void CancelPendingElement(Model &m) {
  if (m.AddElementStep == 1 && m.PendingElementCounted && m.ModelElementCount > 0) {
    // Read before the count drops: the pending element's first-end node number.
    const int32_t number = m.ModelElements[m.ModelElementCount].End1.Number;
    --m.ModelElementCount;
    --m.LastElementNumber;
    MarkChanged(m);
    // The node the pick made for its first end goes again when no element
    // uses it: it is still the newest node.
    bool used = !m.PendingElementNodeMade || number == 0;
    // Searching stops at the first remaining element that uses the number. It is skipped when no
    // node was made or the end has number 0.
    for (int i = 1; i <= m.ModelElementCount && !used; ++i)
      used = m.ModelElements[i].End1.Number == number || m.ModelElements[i].End2.Number == number;
    // Removed only when the node is still the newest by both number and slot, because
    // WithdrawNewestNode takes the last slot and the last number.
    if (!used && m.ModelNodeCount > 0 && number == m.LastNodeNumber &&
        m.ModelNodes[m.ModelNodeCount].Number == number)
      WithdrawNewestNode(m);
  }
  // The pick state is cleared even when nothing was pending.
  m.AddElementStep = 0;
  m.PendingElementCounted = false;
  m.PendingElementNodeMade = false;
}

} // namespace Bien
