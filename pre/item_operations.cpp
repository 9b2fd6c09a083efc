/*
 * Applies one armed operation to one element or node of Bien::Model and reports an ItemOutcome,
 * which callers use to mark changes and to stop or continue a scan. Before data an item already
 * holds is replaced, OverwriteQuestion decides whether to ask, depending on whether the item came
 * from a click, a selection window or a dialog. Member loads are resolved per element by
 * memberLoadOn. CheckElementOperation runs the same checks over a whole selection before anything
 * is applied. The rest removes elements while compacting the node and measurement tables, and
 * gathers elements or nodes into the model's selections.
 */
#include "pre/item_operations.h"

#include <map>
#include <set>

#include "model/helpers.h"
#include "platform/messages.h"
#include "pre/load_cases.h"

namespace zulpre {

namespace {

// These questions go through OverwriteQuestion::allows only when the item already holds that kind
// of data.
const char *const kSectionQuestion =
    "Phần tử đã có tiết diện,bạn có muốn nhập tiết diện mới vào không ?";
const char *const kArchQuestion =
    "Phần tử đã có số liệu kiến trúc,bạn có muốn nhập số liệu mới vào không ?";
const char *const kDesignQuestion =
    "Phần tử đã có số liệu thiết kế,bạn có muốn nhập số liệu mới vào không ?";

const char *const kMemberLoadQuestion =
    "Trên phần tử đã có tải trọng,bạn có muốn nhập thêm tải trọng mới vào không ?";
const char *const kNodeLoadQuestion =
    "Trên nút đã có tải trọng,bạn có muốn nhập tải trọng mới vào không ?";
const char *const kWindQuestion =
    "Trên phần tử đã có tải trọng gió,bạn có muốn nhập tải trọng mới vào không ?";
// Shown by memberLoadOn's checks as refusals: the load is not added and no question is asked.
const char *const kLongerThanElement = "Tải trọng trên phần tử có chiều dài lớn hơn phần tử";
const char *const kOutsideElement = "Tải trọng nằm ngoài phần tử";

// Indexed by SectionShape 1 to 5; slot 0 is unused. Example: shape 3 stores kShapeKinds[3] and
// copies dialog values 1 to 6, while shape 2 copies only value 1 and leaves the rest zero from
// setSection.
const char *const kShapeKinds[] = {"", "CN", "TR", "I", "TE", "HOP"};
// How many of the dialog's values each shape keeps.
const int kShapeValueCounts[] = {0, 2, 1, 6, 4, 4};

// Zeroing every value first keeps a shape with fewer values from inheriting leftovers of the
// previous shape. An empty kind, as op 11 passes, clears the section.
void setSection(Bien::Phantu &e, const std::string &kind) {
  e.SectionKind = kind;
  e.SectionValues.fill(0);
}

// The column and beam fields of a design record (the truss fields stay).
void setColumnBeamDesign(Bien::TKe &d, const Bien::TKe &from, const char *kind, bool withEnds) {
  // withEnds is true for columns (op 24) only, so a beam record gets empty EndFixity and BarLayout
  // rather than keeping a column's.
  d.DesignKind = kind;
  d.ConcreteGrade = from.ConcreteGrade;
  d.MinBarDiameter = from.MinBarDiameter;
  d.MaxBarDiameter = from.MaxBarDiameter;
  d.StirrupDiameter = from.StirrupDiameter;
  d.StirrupLegs = from.StirrupLegs;
  d.BarCentreDistance1 = from.BarCentreDistance1;
  d.BarCentreDistance2 = from.BarCentreDistance2;
  d.MinSteelRatio = from.MinSteelRatio;
  d.MainBarGroup = from.MainBarGroup;
  d.StirrupGroup = from.StirrupGroup;
  d.EndFixity = withEnds ? from.EndFixity : std::string();
  d.BarLayout = withEnds ? from.BarLayout : std::string();
}

void setTrussDesign(Bien::TKe &d, const Bien::TKe &from) {
  // Writes only the truss fields and the kind, so column and beam values already in the record
  // remain.
  d.DesignKind = "DAN";
  d.WorkingConditionFactor = from.WorkingConditionFactor;
  d.LengthFactorInPlane = from.LengthFactorInPlane;
  d.LengthFactorOutOfPlane = from.LengthFactorOutOfPlane;
  d.TensileStrength = from.TensileStrength;
  d.ShearStrength = from.ShearStrength;
  d.YieldLimit = from.YieldLimit;
  d.PoissonRatio = from.PoissonRatio;
  d.ElasticModulus = from.ElasticModulus;
  d.SlendernessLimitTension = from.SlendernessLimitTension;
  d.SlendernessLimitCompression = from.SlendernessLimitCompression;
  d.WeakenedArea = from.WeakenedArea;
}

void clearColumnBeamDesign(Bien::TKe &d) {
  // The truss fields are left as they are. With DesignKind cleared, the element no longer counts
  // as holding design data for the design question.
  d.DesignKind.clear();
  d.MainBarGroup.clear();
  d.StirrupGroup.clear();
  d.EndFixity.clear();
  d.BarLayout.clear();
  d.ConcreteGrade = 0;
  d.MinBarDiameter = d.MaxBarDiameter = d.StirrupDiameter = d.StirrupLegs = 0;
  d.BarCentreDistance1 = d.BarCentreDistance2 = d.MinSteelRatio = 0;
}

// The member load (7) as element i receives it: the record with the
// positions not given resolved, or the text of the check that refuses it.
struct MemberLoadOnElement {
  // Null when the load fits the element.
  const char *refusal = nullptr;
  bool concentrated = false;
  Bien::TaiThanh load; // for a concentrated load: x, Fx, Fy, M in values 1..4
};

MemberLoadOnElement memberLoadOn(const Bien::Model &m, const OperationValues &v, int i) {
  // Callers keep StagedKind within 1 to 5 before calling, since it indexes kinds. A start position
  // not given becomes 0 and an end position not given becomes the element length. Example: kind 1
  // on an element of length 6 with neither V[1] nor V[2] given stores 0 and 6.
  static const char *const kinds[] = {"", "PHANBO", "TAPTRUNG", "TAMGIAC", "THANG", "DOCTRUC"};
  const Bien::Phantu &e = m.ModelElements[i];
  const Bien::PointXY a{e.End1.X, e.End1.Y}, b{e.End2.X, e.End2.Y};
  const double length = Bien::ElementLength(a, b);
  auto beyond = [&](double p) { return Bien::BeyondElementLength(p, a, b); };
  auto given = [](double p) { return p != Bien::PositionNotGiven; };
  const auto &V = v.StagedValues;
  MemberLoadOnElement r;
  Bien::TaiThanh &t = r.load;
  t.Kind = kinds[v.StagedKind];
  switch (v.StagedKind) {
  case 1:
    // Kind 1 is checked only with local axes. Kinds 3 and 4 are always checked and keep the
    // record's default Axes.
    if (v.LocalAxes && beyond(V[2])) r.refusal = kLongerThanElement;
    t.Axes = v.StagedAxes;
    t.Values[1] = given(V[1]) ? V[1] : 0;
    t.Values[2] = given(V[2]) ? V[2] : length;
    t.Values[3] = V[3];
    t.Values[4] = V[4];
    break;
  case 2:
    // For a concentrated load V[1] is the position checked against the element, and values 1 to 4
    // are copied as given.
    if (beyond(V[1])) r.refusal = kOutsideElement;
    r.concentrated = true;
    t.Axes = v.StagedAxes;
    for (int k = 1; k <= 4; ++k) t.Values[k] = V[k];
    break;
  case 3:
    if (beyond(V[2])) r.refusal = kLongerThanElement;
    t.Values[1] = given(V[1]) ? V[1] : 0;
    t.Values[2] = given(V[2]) ? V[2] : length;
    t.Values[3] = V[3];
    t.Values[4] = V[4];
    break;
  case 4:
    if (beyond(V[3])) r.refusal = kLongerThanElement;
    t.Values[1] = given(V[1]) ? V[1] : 0;
    t.Values[2] = V[2];
    t.Values[3] = given(V[3]) ? V[3] : length;
    t.Values[4] = V[4];
    t.Values[5] = V[5];
    break;
  default: // 5
    // Kind 5 copies two values with no position check.
    t.Values[1] = V[1];
    t.Values[2] = V[2];
    break;
  }
  return r;
}

ItemOutcome applyMemberLoad(Bien::Model &m, const OperationValues &v, int i,
                            OverwriteQuestion &question) {
  // Guards memberLoadOn's index into kinds.
  if (v.StagedKind < 1 || v.StagedKind > 5) return ItemOutcome::Nothing;
  const int c = m.CurrentCase;
  const MemberLoadOnElement r = memberLoadOn(m, v, i);
  if (r.refusal) {
    // A refusal is shown to the user and reported as Refused, which also ends a window scan.
    zul::showMessage(r.refusal, "&Nhận");
    return ItemOutcome::Refused;
  }
  // A concentrated load is added without asking.
  if (!r.concentrated && m.ModelElements[i].MemberLoads[c].Count > 0 &&
      !question.allows(kMemberLoadQuestion))
    return ItemOutcome::Declined;
  const auto &t = r.load.Values;
  if (r.concentrated)
    return Bien::AddConcentratedLoad(m, i, c, r.load.Axes, t[1], t[2], t[3], t[4])
               ? ItemOutcome::Applied
               : ItemOutcome::Refused;
  // A distributed load needs room for one more load on this element and case, and its definition
  // listed in MemberLoadDefs (added if new), before AddMemberLoad stores it. Either failure gives
  // Refused.
  if (!Bien::RoomForMemberLoads(m, i, c, 1) || !ListMemberLoadDef(m, r.load))
    return ItemOutcome::Refused;
  Bien::AddMemberLoad(m, i, c, r.load);
  return ItemOutcome::Applied;
}

} // namespace

bool ListMemberLoadDef(Bien::Model &m, const Bien::TaiThanh &def) {
  // True when the definition is already listed or was just added; an already listed definition is
  // not added again.
  return Bien::IsListed(m.MemberLoadDefs, m.MemberLoadDefCount, def) || Bien::AddMemberLoadDef(m, def);
}

bool CheckElementOperation(Bien::Model &m, const OperationValues &v, int op,
                           const std::vector<int> &elements) {
  // Only ops 7 and 30 are prechecked; any other op, a missing current case or a member load kind
  // outside 1 to 5 passes. Each distinct element is checked once, for room for as many loads as it
  // appears in the list. New definitions are collected without duplicates, so the final room check
  // counts each one once. Example: elements {4, 4, 7} need room for two loads on 4 and one on 7.
  if ((op != 7 && op != 30) || !HasCurrentCase(m)) return true;
  if (op == 7 && (v.StagedKind < 1 || v.StagedKind > 5)) return true;
  const int c = m.CurrentCase;
  std::map<int, int> listings;
  for (int i : elements) ++listings[i];
  std::set<int> checked;
  std::vector<Bien::TaiThanh> newDefs;
  auto needsDef = [&](const Bien::TaiThanh &def) {
    if (Bien::IsListed(m.MemberLoadDefs, m.MemberLoadDefCount, def)) return;
    for (const Bien::TaiThanh &d : newDefs)
      if (d == def) return;
    newDefs.push_back(def);
  };
  for (int i : elements) {
    if (!checked.insert(i).second) continue;
    const int times = listings[i];
    if (op == 30) {
      if (!Bien::RoomForMemberLoads(m, i, c, times)) return false;
      needsDef(WindLoadOn(m, v.Wind, i));
      continue;
    }
    const MemberLoadOnElement r = memberLoadOn(m, v, i);
    // A refusal fails the whole selection, not just this element.
    if (r.refusal) {
      zul::showMessage(r.refusal, "&Nhận");
      return false;
    }
    if (r.concentrated) {
      if (!Bien::RoomForConcentratedLoads(m, i, c, times)) return false;
    } else {
      if (!Bien::RoomForMemberLoads(m, i, c, times)) return false;
      needsDef(r.load);
    }
  }
  return Bien::RoomForMemberLoadDefs(m, static_cast<int>(newDefs.size()));
}

bool OverwriteQuestion::allows(const char *text) {
  // The Dialog road never asks. On the Window road a Yes is remembered, so the window's remaining
  // items are overwritten without asking; a No is not remembered. The Click road asks every time.
  if (road_ == Road::Dialog || answeredYes_) return true;
  const bool yes = zul::askYesNo(text, "&Có", "&Không");
  if (yes && road_ == Road::Window) answeredYes_ = true;
  return yes;
}

// Used by clickItem: only for these ops does a declined single click let the scan go on to the
// next item.
bool DeclineGoesOn(int op) { return op == 5 || op == 6 || op == 7; }

ItemOutcome ApplyElementOperation(Bien::Model &m, const OperationValues &v, int op, int i,
                                  OverwriteQuestion &question) {
  Bien::Phantu &e = m.ModelElements[i];
  // asks succeeds without a question when the item holds no data of that kind.
  auto asks = [&](bool holdsData, const char *text) { return !holdsData || question.allows(text); };
  switch (op) {
  case 5: { // geometric section
    const int shape = v.SectionShape;
    // An invalid shape gives Nothing before any question is asked.
    if (shape < 1 || shape > 5) return ItemOutcome::Nothing;
    if (!asks(!e.SectionKind.empty(), kSectionQuestion)) return ItemOutcome::Declined;
    setSection(e, kShapeKinds[shape]);
    for (int k = 1; k <= kShapeValueCounts[shape]; ++k) e.SectionValues[k] = v.SectionValues[k];
    return ItemOutcome::Applied;
  }
  case 7: // member load
    if (!HasCurrentCase(m)) return ItemOutcome::Nothing;
    return applyMemberLoad(m, v, i, question);
  case 8:
    // Ops 8, 9 and 36 copy the model's pending values and, like the clearing ops, overwrite
    // without asking.
    e.ReleaseCode = m.PendingRelease;
    return ItemOutcome::Applied;
  case 9:
    e.E = m.PendingMaterial.E;
    e.TLR = m.PendingMaterial.TLR;
    e.ALPHA = m.PendingMaterial.ALPHA;
    return ItemOutcome::Applied;
  case 11:
    setSection(e, "");
    return ItemOutcome::Applied;
  case 12:
    e.E = e.TLR = e.ALPHA = 0;
    return ItemOutcome::Applied;
  case 13:
    e.ReleaseCode = 0;
    return ItemOutcome::Applied;
  case 15: // self weight
    if (!HasCurrentCase(m)) return ItemOutcome::Nothing;
    // Self weight is set only for the current case; other cases keep theirs.
    e.SelfWeightFactors[m.CurrentCase] = m.PendingSelfWeight;
    return ItemOutcome::Applied;
  case 16: { // deleting the loads of the current case
    if (!HasCurrentCase(m)) return ItemOutcome::Nothing;
    const int c = m.CurrentCase;
    if (v.DeleteSelfWeight) e.SelfWeightFactors[c] = 0;
    if (v.DeleteMemberLoads) {
      // Member loads and concentrated loads of the current case are reset together under
      // DeleteMemberLoads.
      e.MemberLoads[c] = Bien::TTphantu{};
      e.ConcentratedLoads[c] = Bien::TnutPT{};
    }
    return ItemOutcome::Applied;
  }
  case 19: // the copy selection
    return Bien::AddSelectedElement(m, i) ? ItemOutcome::Applied : ItemOutcome::Refused;
  case 22: // rolled-steel section
    if (v.SteelSectionName.empty()) return ItemOutcome::Nothing;
    if (!asks(!e.SectionKind.empty(), kSectionQuestion)) return ItemOutcome::Declined;
    setSection(e, v.SteelSectionName);
    return ItemOutcome::Applied;
  case 23:
    if (!asks(!e.Arch.ArchKind.empty(), kArchQuestion)) return ItemOutcome::Declined;
    e.Arch = m.PendingAxisData;
    return ItemOutcome::Applied;
  case 24:
  case 25:
  case 40:
    // All three design ops share one question, asked when the element holds any design kind.
    if (!asks(!e.Design.DesignKind.empty(), kDesignQuestion)) return ItemOutcome::Declined;
    if (op == 24)
      setColumnBeamDesign(e.Design, m.PendingColumnDesign, "COT", true);
    else if (op == 25)
      setColumnBeamDesign(e.Design, m.PendingBeamDesign, "DAM", false);
    else
      setTrussDesign(e.Design, m.PendingTrussDesign);
    return ItemOutcome::Applied;
  case 26: // general section
    if (!asks(!e.SectionKind.empty(), kSectionQuestion)) return ItemOutcome::Declined;
    setSection(e, "TDBK");
    e.SectionValues[1] = v.GeneralArea;
    e.SectionValues[2] = v.GeneralInertia;
    return ItemOutcome::Applied;
  case 30: { // wind
    if (!HasCurrentCase(m)) return ItemOutcome::Nothing;
    // The question is asked only when the element already carries wind in the current case.
    // ApplyWindLoads then runs with the staged wind parameters, and its failure gives Refused.
    if (!asks(CarriesWindLoad(m, i, m.CurrentCase), kWindQuestion)) return ItemOutcome::Declined;
    e.WindSlots[m.CurrentCase].Chosen = 1;
    return ApplyWindLoads(m, v.Wind) ? ItemOutcome::Applied : ItemOutcome::Refused;
  }
  case 31:
    clearColumnBeamDesign(e.Design);
    return ItemOutcome::Applied;
  case 32:
    e.Arch = Bien::TrucKT{};
    return ItemOutcome::Applied;
  case 36:
    e.OutputSectionCount = m.PendingSectionCount;
    return ItemOutcome::Applied;
  case 37: // the divide and mirror selections
  case 38:
    // Op 37 can stop a window scan when the element carries loads; see CollectElement.
    return CollectElement(m, op, i);
  default:
    return ItemOutcome::Nothing;
  }
}

ItemOutcome ApplyNodeOperation(Bien::Model &m, const OperationValues &v, int op, int i,
                               OverwriteQuestion &question) {
  Bien::ModelNode &n = m.ModelNodes[i];
  const bool loadOperation = op == 6 || op == 10 || op == 17;
  // Load ops need a current case; ops 3, 14 and 20 read c but do not use it.
  if (loadOperation && !HasCurrentCase(m)) return ItemOutcome::Nothing;
  const int c = m.CurrentCase;
  switch (op) {
  case 6: { // node load, replaced
    const Bien::NodeLoadValue &l = n.NodeLoads[c];
    // The question comes only when some component of the existing load is nonzero; a zero load is
    // replaced silently.
    const bool loaded = l.Fx != 0 || l.Fy != 0 || l.M != 0;
    if (loaded && !question.allows(kNodeLoadQuestion)) return ItemOutcome::Declined;
    n.NodeLoads[c] = m.PendingNodeLoad;
    return ItemOutcome::Applied;
  }
  case 10: // support displacement, replaced
    // Displacements are replaced without asking.
    n.Displacements[c] = m.PendingDisplacement;
    return ItemOutcome::Applied;
  case 17:
    if (v.DeleteNodeLoads) n.NodeLoads[c] = Bien::NodeLoadValue{};
    if (v.DeleteDisplacements) n.Displacements[c] = Bien::DisplacementValue{};
    return ItemOutcome::Applied;
  case 3:
    // Takes m.PendingSupportCode, which FixedSupport sets before its node dialog opens.
    n.SupportCode = m.PendingSupportCode;
    return ItemOutcome::Applied;
  case 14:
    n.SupportCode = 0;
    return ItemOutcome::Applied;
  case 20: // the move selection
    return Bien::AddSelectedNode(m, i) ? ItemOutcome::Applied : ItemOutcome::Refused;
  default:
    return ItemOutcome::Nothing;
  }
}

// ---------------------------------------------------------------- deleting

void NodeLeftTable(Bien::Model &m, int k, int movedFrom) {
  // k is the node slot that was emptied, and movedFrom is the slot whose node moved into k, or 0
  // when none moved. Measurements with an end at k are dropped, and dropping the last one while
  // MeasureStep is 1 resets MeasureStep. The rest are compacted in order: their ends at movedFrom
  // are renamed k, or, with movedFrom 0, ends above k shift down by one.
  int kept = 0;
  for (int r = 1; r <= m.MeasurementCount; ++r) {
    Bien::Measurement e = m.Measurements[r];
    if (e.A == k || e.B == k) {
      if (r == m.MeasurementCount && m.MeasureStep == 1) m.MeasureStep = 0;
      continue;
    }
    for (int32_t *end : {&e.A, &e.B}) {
      if (movedFrom == 0 && *end > k) --*end;
      if (movedFrom != 0 && *end == movedFrom) *end = k;
    }
    m.Measurements[++kept] = e;
  }
  // Slots past the new count are cleared, so no stale measurement remains beyond MeasurementCount.
  for (int r = kept + 1; r <= m.MeasurementCount; ++r) m.Measurements[r] = {};
  m.MeasurementCount = kept;
}

void DeleteElementMovingLast(Bien::Model &m, int i) {
  // The end numbers are read before slot i is overwritten by the last element.
  const int numbers[2] = {m.ModelElements[i].End1.Number, m.ModelElements[i].End2.Number};
  const int last = m.ModelElementCount;
  // The last element fills the gap, so only one record moves and element slots stay contiguous
  // from 1.
  if (i != last) m.ModelElements[i] = m.ModelElements[last];
  Bien::ClearElement(m, last);
  --m.ModelElementCount;
  // A node is removed only when no remaining element uses its number. It is found by Number, not
  // by slot, so moving the last node for the first end does not disturb the search for the second.
  // Example: with 5 nodes, removing slot 2 copies slot 5 into it and calls NodeLeftTable(m, 2, 5).
  for (int number : numbers) {
    bool used = false;
    for (int k = 1; k <= m.ModelElementCount && !used; ++k)
      used = m.ModelElements[k].End1.Number == number || m.ModelElements[k].End2.Number == number;
    if (used) continue;
    int node = 0;
    for (int k = 1; k <= m.ModelNodeCount && node == 0; ++k)
      if (m.ModelNodes[k].Number == number) node = k;
    if (node == 0) continue;
    const int lastNode = m.ModelNodeCount;
    if (node != lastNode) m.ModelNodes[node] = m.ModelNodes[lastNode];
    Bien::ClearNode(m, lastNode);
    --m.ModelNodeCount;
    NodeLeftTable(m, node, node == lastNode ? 0 : lastNode);
  }
  // Slot indices have changed, so the stored selections are emptied.
  EmptySelections(m);
}

void DeleteAllElements(Bien::Model &m) {
  for (int i = 1; i <= m.ModelElementCount; ++i) Bien::ClearElement(m, i);
  for (int i = 1; i <= m.ModelNodeCount; ++i) Bien::ClearNode(m, i);
  m.ModelNodeCount = 0;
  // The last-number counters restart along with the counts.
  m.LastNodeNumber = 0;
  m.ModelElementCount = 0;
  m.LastElementNumber = 0;
  m.Measurements.fill({});
  m.MeasurementCount = 0;
  m.MeasureStep = 0;
  EmptySelections(m);
}

void EmptySelections(Bien::Model &m) {
  m.SelectedElements.fill(0);
  m.SelectedElementCount = 0;
  m.SelectedNodes.fill(0);
  m.SelectedNodeCount = 0;
}

// ---------------------------------------------------------------- collecting

bool CarriesMemberLoads(const Bien::Model &m, int i) {
  const Bien::Phantu &e = m.ModelElements[i];
  // Cases beyond kMaxCases are not scanned, even when ModelCaseCount is larger.
  const int cases = m.ModelCaseCount < Bien::kMaxCases ? m.ModelCaseCount : Bien::kMaxCases;
  for (int c = 1; c <= cases; ++c)
    if (e.MemberLoads[c].Count >= 1 || !e.ConcentratedLoads[c].Kind.empty() ||
        e.ConcentratedLoads[c].Count >= 1)
      return true;
  return false;
}

ItemOutcome CollectElement(Bien::Model &m, int op, int i) {
  // Op 37 refuses an element carrying any member or concentrated load with a message and Stopped,
  // which ends a window scan. Op 38 collects such elements.
  if (op == 37 && CarriesMemberLoads(m, i)) {
    zul::showMessage("Trên phần tử bạn chọn tồn tại tải trọng thanh, bạn không thể chia cắt được phần tử này !");
    return ItemOutcome::Stopped;
  }
  return Bien::AddSelectedElement(m, i) ? ItemOutcome::Applied : ItemOutcome::Refused;
}

// These ops only gather a selection, so applying them never marks the model changed.
bool CollectsSelection(int op) { return op == 19 || op == 20 || op == 37 || op == 38; }

} // namespace zulpre
