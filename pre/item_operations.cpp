#include "pre/item_operations.h"

#include "platform/messages.h"

namespace zulpre {

namespace {

const char *const kSectionQuestion =
    "Phần tử đã có tiết diện,bạn có muốn nhập tiết diện mới vào không ?";
const char *const kArchQuestion =
    "Phần tử đã có số liệu kiến trúc,bạn có muốn nhập số liệu mới vào không ?";
const char *const kDesignQuestion =
    "Phần tử đã có số liệu thiết kế,bạn có muốn nhập số liệu mới vào không ?";

const char *const kShapeKinds[] = {"", "CN", "TR", "I", "TE", "HOP"};
// How many of the dialog's values each shape keeps.
const int kShapeValueCounts[] = {0, 2, 1, 6, 4, 4};

void setSection(Bien::Phantu &e, const std::string &kind) {
  e.SectionKind = kind;
  e.SectionValues.fill(0);
}

// The column and beam fields of a design record (the truss fields stay).
void setColumnBeamDesign(Bien::TKe &d, const Bien::TKe &from, const char *kind, bool withEnds) {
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
  d.DesignKind.clear();
  d.MainBarGroup.clear();
  d.StirrupGroup.clear();
  d.EndFixity.clear();
  d.BarLayout.clear();
  d.ConcreteGrade = 0;
  d.MinBarDiameter = d.MaxBarDiameter = d.StirrupDiameter = d.StirrupLegs = 0;
  d.BarCentreDistance1 = d.BarCentreDistance2 = d.MinSteelRatio = 0;
}

void emptySelections(Bien::Model &m) {
  m.SelectedElements.fill(0);
  m.SelectedElementCount = 0;
  m.SelectedNodes.fill(0);
  m.SelectedNodeCount = 0;
}

} // namespace

bool OverwriteQuestion::allows(const char *text) {
  if (road_ == Road::Dialog || answeredYes_) return true;
  const bool yes = zul::askYesNo(text, "&Có", "&Không");
  if (yes && road_ == Road::Window) answeredYes_ = true;
  return yes;
}

bool DeclineGoesOn(int op) { return op == 5 || op == 6 || op == 7; }

ItemOutcome ApplyElementOperation(Bien::Model &m, const OperationValues &v, int op, int i,
                                  OverwriteQuestion &question) {
  Bien::Phantu &e = m.ModelElements[i];
  auto asks = [&](bool holdsData, const char *text) { return !holdsData || question.allows(text); };
  switch (op) {
  case 5: { // geometric section
    const int shape = v.SectionShape;
    if (shape < 1 || shape > 5) return ItemOutcome::Nothing;
    if (!asks(!e.SectionKind.empty(), kSectionQuestion)) return ItemOutcome::Declined;
    setSection(e, kShapeKinds[shape]);
    for (int k = 1; k <= kShapeValueCounts[shape]; ++k) e.SectionValues[k] = v.SectionValues[k];
    return ItemOutcome::Applied;
  }
  case 8:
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
  case 31:
    clearColumnBeamDesign(e.Design);
    return ItemOutcome::Applied;
  case 32:
    e.Arch = Bien::TrucKT{};
    return ItemOutcome::Applied;
  case 36:
    e.OutputSectionCount = m.PendingSectionCount;
    return ItemOutcome::Applied;
  default:
    return ItemOutcome::Nothing;
  }
}

ItemOutcome ApplyNodeOperation(Bien::Model &m, int op, int i, OverwriteQuestion &) {
  Bien::ModelNode &n = m.ModelNodes[i];
  switch (op) {
  case 3:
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
  for (int r = kept + 1; r <= m.MeasurementCount; ++r) m.Measurements[r] = {};
  m.MeasurementCount = kept;
}

void DeleteElementMovingLast(Bien::Model &m, int i) {
  const int numbers[2] = {m.ModelElements[i].End1.Number, m.ModelElements[i].End2.Number};
  const int last = m.ModelElementCount;
  if (i != last) m.ModelElements[i] = m.ModelElements[last];
  Bien::ClearElement(m, last);
  --m.ModelElementCount;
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
  emptySelections(m);
}

void DeleteAllElements(Bien::Model &m) {
  for (int i = 1; i <= m.ModelElementCount; ++i) Bien::ClearElement(m, i);
  for (int i = 1; i <= m.ModelNodeCount; ++i) Bien::ClearNode(m, i);
  m.ModelNodeCount = 0;
  m.LastNodeNumber = 0;
  m.ModelElementCount = 0;
  m.LastElementNumber = 0;
  m.Measurements.fill({});
  m.MeasurementCount = 0;
  m.MeasureStep = 0;
  emptySelections(m);
}

} // namespace zulpre
