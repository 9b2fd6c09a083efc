// The load cases and the load operations on one item: inserting and deleting
// a case with everything that belongs to it, the member load's records and
// checks, node loads, displacements, self weight, deletion, wind loads, and
// the selection dialogs checking every chosen element before loading any.
// Expected values are worked by hand.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/model_store.h"
#include "platform/messages.h"
#include "pre/item_operations.h"
#include "pre/load_cases.h"
#include "pre/selection.h"
#include "pre/wind_loads.h"

using namespace zulpre;
using Bien::Model;

namespace {

const double NG = Bien::PositionNotGiven;
const char *const kLonger = "Tải trọng trên phần tử có chiều dài lớn hơn phần tử";
const char *const kOutside = "Tải trọng nằm ngoài phần tử";

int addElement(Model &m, int a, int b) {
  const int e = Bien::NewElement(m);
  m.ModelElements[e].End1 = m.ModelNodes[a];
  m.ModelElements[e].End2 = m.ModelNodes[b];
  return e;
}

// Nodes at the points, elements between consecutive ones, `cases` load cases.
std::unique_ptr<Model> frame(std::vector<std::pair<double, double>> points, int cases) {
  auto m = std::make_unique<Model>();
  Bien::ResetModel(*m);
  for (auto [x, y] : points) Bien::NewNode(*m, x, y);
  for (int k = 1; k < static_cast<int>(points.size()); ++k) addElement(*m, k, k + 1);
  for (int c = 1; c <= cases; ++c) Bien::AddLoadCase(*m, std::string(1, char('A' + c - 1)));
  return m;
}

// The portal: nodes (0,0), (0,3), (6,3), (6,0); elements 1-2, 2-3, 3-4.
std::unique_ptr<Model> portal(int cases = 2) {
  return frame({{0, 0}, {0, 3}, {6, 3}, {6, 0}}, cases);
}

OperationValues memberLoad(int kind, bool local, std::vector<double> values) {
  OperationValues v;
  v.StagedKind = kind;
  v.LocalAxes = local;
  v.StagedAxes = local ? "DP" : "TT";
  for (size_t k = 0; k < values.size(); ++k) v.StagedValues[int(k) + 1] = values[k];
  return v;
}

Bien::TaiThanh record(const std::string &kind, const std::string &axes, std::vector<double> values) {
  Bien::TaiThanh t;
  t.Kind = kind;
  t.Axes = axes;
  for (size_t k = 0; k < values.size(); ++k) t.Values[int(k) + 1] = values[k];
  return t;
}

// The data of slot c on element 2 and node 2, with the case's name and kind.
std::string slot(const Model &m, int c) {
  const Bien::Phantu &e = m.ModelElements[2];
  const Bien::ModelNode &n = m.ModelNodes[2];
  const Bien::TTphantu &ml = e.MemberLoads[c];
  const Bien::TnutPT &cl = e.ConcentratedLoads[c];
  std::ostringstream s;
  s << ml.Count << ',' << (ml.Count ? ml.Loads[1].Values[3] : 0) << ',' << cl.Count << ','
    << (cl.Count ? cl.X[1] : 0) << ',' << e.SelfWeightFactors[c] << ',' << e.WindSlots[c].Q1 << ','
    << n.NodeLoads[c].Fx << ',' << n.Displacements[c].Dy * 1000 << ',' << int(m.CaseKinds[c].Kind);
  return s.str();
}

std::vector<std::string> cases(const Model &m) {
  std::vector<std::string> v;
  for (int c = 1; c <= m.ModelCaseCount; ++c) v.push_back(m.CaseNames[c] + ":" + slot(m, c));
  return v;
}

// The selection dialogs' window, checking as the program's does.
struct Host : SelectionHost {
  Model &m;
  OperationValues values;
  explicit Host(Model &model) : m(model) {}
  ItemOutcome applyToElement(int op, int i) override {
    OverwriteQuestion never(OverwriteQuestion::Road::Dialog);
    return ApplyElementOperation(m, values, op, i, never);
  }
  ItemOutcome applyToNode(int op, int i) override {
    OverwriteQuestion never(OverwriteQuestion::Road::Dialog);
    return ApplyNodeOperation(m, values, op, i, never);
  }
  bool checkElements(int op, const std::vector<int> &elements) override {
    return CheckElementOperation(m, values, op, elements);
  }
  void elementsDeleted() override {}
  void redraw() override {}
  void setViewCursor(EditCursor) override {}
};

} // namespace

TEST(LoadCases, InsertAndDeleteMoveEveryDatumOfTheirCases) {
  auto model = portal(4);
  Model &m = *model;
  // Case c: a distributed load of intensity c, a concentrated load at c, self
  // weight c/10, a wind load c, a node load c, a displacement c/1000, kind c.
  for (int c = 1; c <= 4; ++c) {
    Bien::AddMemberLoad(m, 2, c, record("PHANBO", "DP", {0, 6, double(c), double(c)}));
    Bien::AddConcentratedLoad(m, 2, c, "TT", c, 0, -1, 0);
    m.ModelElements[2].SelfWeightFactors[c] = c / 10.0;
    m.ModelElements[2].WindSlots[c] = {double(c), double(c), 0};
    m.ModelNodes[2].NodeLoads[c] = {double(c), 0, 0};
    m.ModelNodes[2].Displacements[c] = {0, c / 1000.0, 0};
    m.CaseKinds[c].Kind = static_cast<uint8_t>(c);
  }
  const std::string empty = "0,0,0,0,0,0,0,0,0";
  SetCurrentCase(m, 3);

  DeleteLoadCase(m, 2);
  EXPECT_EQ(cases(m), (std::vector<std::string>{"A:1,1,1,1,0.1,1,1,1,1", "C:1,3,1,3,0.3,3,3,3,3",
                                                "D:1,4,1,4,0.4,4,4,4,4"}));
  EXPECT_EQ(slot(m, 4), empty);
  EXPECT_EQ(m.CaseLoopCount, 3);
  // The current case follows its case.
  EXPECT_EQ(m.CurrentCase, 2);
  EXPECT_EQ(m.CaseStatusText, " Trường hợp tải hiện thời : 2");

  // Deleting the current case leaves none.
  DeleteLoadCase(m, 2);
  EXPECT_EQ(cases(m), (std::vector<std::string>{"A:1,1,1,1,0.1,1,1,1,1", "D:1,4,1,4,0.4,4,4,4,4"}));
  EXPECT_EQ(m.CurrentCase, 0);
  EXPECT_EQ(m.CaseStatusText, " Chưa xác định trường hợp tải hiện thời");

  // An insert before the current case raises it; one after leaves it.
  SetCurrentCase(m, 2);
  InsertLoadCase(m, 1, "X");
  InsertLoadCase(m, 4, "E");
  EXPECT_EQ(cases(m), (std::vector<std::string>{"X:" + empty, "A:1,1,1,1,0.1,1,1,1,1",
                                                "D:1,4,1,4,0.4,4,4,4,4", "E:" + empty}));
  EXPECT_EQ(m.CurrentCase, 3);
  EXPECT_EQ(m.CaseStatusText, " Trường hợp tải hiện thời : 3");
  EXPECT_EQ(m.ModelCaseCount, 4);
  EXPECT_EQ(m.CaseLoopCount, 4);
}

TEST(MemberLoads, EachKindIsRecordedWithItsPositionsResolvedOrRefused) {
  struct Case {
    const char *what;
    OperationValues staged;
    const char *refusal;
    Bien::TaiThanh expected;
  };
  // Element 2 runs from (0,3) to (6,3): length 6.
  const Case table[] = {
      {"local, no positions", memberLoad(1, true, {NG, NG, 2, 2}), nullptr,
       record("PHANBO", "DP", {0, 6, 2, 2, 0})},
      {"local, past the end", memberLoad(1, true, {NG, 6.2, 2, 2}), kLonger, {}},
      {"local, within 0.00001", memberLoad(1, true, {1, 6.000005, 2, 2}), nullptr,
       record("PHANBO", "DP", {1, 6.000005, 2, 2, 0})},
      {"global forces are no positions", memberLoad(1, false, {1, 50, 3, 4}), nullptr,
       record("PHANBO", "TT", {1, 50, 3, 4, 0})},
      {"triangle from 0", memberLoad(3, true, {0, NG, 1, 2}), nullptr,
       record("TAMGIAC", "", {0, 6, 1, 2, 0})},
      {"triangle past the end", memberLoad(3, true, {0, 7, 1, 2}), kLonger, {}},
      {"trapezoid", memberLoad(4, true, {NG, 2, NG, 3, 4}), nullptr,
       record("THANG", "", {0, 2, 6, 3, 4})},
      {"trapezoid past the end", memberLoad(4, true, {0, 2, 6.5, 3, 4}), kLonger, {}},
      {"axial", memberLoad(5, true, {1, 2, 9, 9, 9}), nullptr, record("DOCTRUC", "", {1, 2, 0, 0, 0})},
  };
  for (const Case &c : table) {
    SCOPED_TRACE(c.what);
    auto model = portal();
    Model &m = *model;
    SetCurrentCase(m, 2);
    zul::ScriptedBoxes boxes;
    OverwriteQuestion never(OverwriteQuestion::Road::Dialog);
    const ItemOutcome outcome = ApplyElementOperation(m, c.staged, 7, 2, never);
    const Bien::TTphantu &loads = m.ModelElements[2].MemberLoads[2];
    if (c.refusal) {
      EXPECT_EQ(outcome, ItemOutcome::Refused);
      EXPECT_EQ(boxes.texts(), std::vector<std::string>{c.refusal});
      EXPECT_EQ(loads.Count, 0);
      continue;
    }
    EXPECT_EQ(outcome, ItemOutcome::Applied);
    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_EQ(loads.Count, 1);
    EXPECT_EQ(loads.Loads[1], c.expected);
    EXPECT_EQ(m.ModelElements[2].MemberLoads[1].Count, 0); // only the current case
    // The record is listed once among the definitions.
    ASSERT_EQ(m.MemberLoadDefCount, 1);
    EXPECT_EQ(m.MemberLoadDefs[1], c.expected);
    ApplyElementOperation(m, c.staged, 7, 2, never);
    EXPECT_EQ(m.MemberLoadDefCount, 1);
  }
}

TEST(MemberLoads, ConcentratedLoadsKeepTheirAxesAndAreAddedWithoutTheQuestion) {
  auto model = portal();
  Model &m = *model;
  SetCurrentCase(m, 1);
  zul::ScriptedBoxes boxes;
  boxes.answers = {zul::kResultYes};
  OverwriteQuestion click(OverwriteQuestion::Road::Click);
  // Outside the element: refused.
  EXPECT_EQ(ApplyElementOperation(m, memberLoad(2, false, {7, 0, -1, 0}), 7, 2, click),
            ItemOutcome::Refused);
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{kOutside});
  boxes.clear();
  ApplyElementOperation(m, memberLoad(1, true, {NG, NG, 2, 2}), 7, 2, click);
  ApplyElementOperation(m, memberLoad(2, true, {1, 0, -1, 0}), 7, 2, click);
  ApplyElementOperation(m, memberLoad(2, false, {2, 0, -2, 0}), 7, 2, click);
  // A concentrated load beside a distributed one is added without asking.
  EXPECT_TRUE(boxes.shown.empty());
  const Bien::TnutPT &p = m.ModelElements[2].ConcentratedLoads[1];
  ASSERT_EQ(p.Count, 2);
  EXPECT_EQ(p.Kind, "TAPTRUNG");
  EXPECT_EQ(p.Axes[1], "DP");
  EXPECT_EQ(p.Axes[2], "TT");
  EXPECT_EQ(p.X[2], 2);
  EXPECT_EQ(p.Fy[2], -2);
  // A triangle beside the distributed load asks; "&Có" adds it as the second.
  EXPECT_EQ(ApplyElementOperation(m, memberLoad(3, true, {0, NG, 1, 1}), 7, 2, click),
            ItemOutcome::Applied);
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Trên phần tử đã có tải trọng,bạn có muốn nhập "
                                                    "thêm tải trọng mới vào không ?"});
  EXPECT_EQ(m.ModelElements[2].MemberLoads[1].Count, 2);
  EXPECT_EQ(m.ModelElements[2].MemberLoads[1].Loads[2].Kind, "TAMGIAC");
  boxes.answers = {zul::kResultNo};
  EXPECT_EQ(ApplyElementOperation(m, memberLoad(5, true, {1, 1}), 7, 2, click), ItemOutcome::Declined);
  EXPECT_EQ(m.ModelElements[2].MemberLoads[1].Count, 2);
}

TEST(NodeLoads, ReplacedDeletedAndAskedInTheCurrentCaseOnly) {
  auto model = portal();
  Model &m = *model;
  zul::ScriptedBoxes boxes;
  OverwriteQuestion click(OverwriteQuestion::Road::Click);
  OperationValues v;
  // Loads and displacements in both cases of node 2.
  for (int c = 1; c <= 2; ++c) {
    SetCurrentCase(m, c);
    m.PendingNodeLoad = {double(c), 0, 0};
    m.PendingDisplacement = {0, 0, double(c)};
    EXPECT_EQ(ApplyNodeOperation(m, v, 6, 2, click), ItemOutcome::Applied);
    EXPECT_EQ(ApplyNodeOperation(m, v, 10, 2, click), ItemOutcome::Applied);
  }
  EXPECT_TRUE(boxes.shown.empty());
  // A new load replaces the old one after the question.
  m.PendingNodeLoad = {0, -5, 0};
  boxes.answers = {zul::kResultNo, zul::kResultYes};
  EXPECT_EQ(ApplyNodeOperation(m, v, 6, 2, click), ItemOutcome::Declined);
  EXPECT_EQ(m.ModelNodes[2].NodeLoads[2], (Bien::NodeLoadValue{2, 0, 0}));
  EXPECT_EQ(ApplyNodeOperation(m, v, 6, 2, click), ItemOutcome::Applied);
  EXPECT_EQ(m.ModelNodes[2].NodeLoads[2], (Bien::NodeLoadValue{0, -5, 0}));
  EXPECT_EQ(boxes.texts(),
            std::vector<std::string>(2, "Trên nút đã có tải trọng,bạn có muốn nhập tải trọng mới vào không ?"));
  // Both boxes ticked, case 2 current: only case 2 is cleared.
  v.DeleteNodeLoads = v.DeleteDisplacements = true;
  ApplyNodeOperation(m, v, 17, 2, click);
  EXPECT_EQ(m.ModelNodes[2].NodeLoads[2], Bien::NodeLoadValue{});
  EXPECT_EQ(m.ModelNodes[2].Displacements[2], Bien::DisplacementValue{});
  EXPECT_EQ(m.ModelNodes[2].NodeLoads[1], (Bien::NodeLoadValue{1, 0, 0}));
  EXPECT_EQ(m.ModelNodes[2].Displacements[1], (Bien::DisplacementValue{0, 0, 1}));
  // One box: the other datum stays.
  SetCurrentCase(m, 1);
  v.DeleteNodeLoads = false;
  ApplyNodeOperation(m, v, 17, 2, click);
  EXPECT_EQ(m.ModelNodes[2].NodeLoads[1], (Bien::NodeLoadValue{1, 0, 0}));
  EXPECT_EQ(m.ModelNodes[2].Displacements[1], Bien::DisplacementValue{});
}

TEST(MemberLoads, SelfWeightAndDeletionFollowTheBoxes) {
  auto model = portal();
  Model &m = *model;
  OverwriteQuestion never(OverwriteQuestion::Road::Dialog);
  for (int c = 1; c <= 2; ++c) {
    SetCurrentCase(m, c);
    m.PendingSelfWeight = 1.1;
    ApplyElementOperation(m, {}, 15, 1, never);
    ApplyElementOperation(m, memberLoad(1, true, {NG, NG, 1, 1}), 7, 1, never);
    ApplyElementOperation(m, memberLoad(2, true, {1, 0, -1, 0}), 7, 1, never);
  }
  const Bien::Phantu &e = m.ModelElements[1];
  OperationValues v;
  v.DeleteSelfWeight = true;
  ApplyElementOperation(m, v, 16, 1, never);
  EXPECT_EQ(e.SelfWeightFactors[2], 0);
  EXPECT_EQ(e.MemberLoads[2].Count, 1);
  EXPECT_EQ(e.ConcentratedLoads[2].Count, 1);
  v.DeleteSelfWeight = false;
  v.DeleteMemberLoads = true;
  ApplyElementOperation(m, v, 16, 1, never);
  EXPECT_EQ(e.MemberLoads[2].Count, 0);
  EXPECT_EQ(e.ConcentratedLoads[2].Count, 0);
  EXPECT_TRUE(e.ConcentratedLoads[2].Kind.empty());
  // Case 1 keeps all.
  EXPECT_EQ(e.SelfWeightFactors[1], 1.1);
  EXPECT_EQ(e.MemberLoads[1].Count, 1);
  EXPECT_EQ(e.ConcentratedLoads[1].Count, 1);
}

TEST(LoadOperations, DoNothingWithoutACurrentCase) {
  for (int current : {0, 3, -1}) {
    SCOPED_TRACE(current);
    auto model = portal();
    Model &m = *model;
    m.CurrentCase = current;
    m.PendingNodeLoad = {1, 1, 1};
    m.PendingDisplacement = {1, 1, 1};
    m.PendingSelfWeight = 1;
    OperationValues v = memberLoad(1, true, {NG, NG, 1, 1});
    v.DeleteSelfWeight = v.DeleteMemberLoads = v.DeleteNodeLoads = v.DeleteDisplacements = true;
    v.Wind.C = v.Wind.N = v.Wind.B = v.Wind.W0 = 1;
    v.Wind.Heights = {{0, 1}};
    const Bien::Phantu before = m.ModelElements[1];
    const Bien::ModelNode nodeBefore = m.ModelNodes[1];
    OverwriteQuestion never(OverwriteQuestion::Road::Dialog);
    for (int op : {7, 15, 16, 30}) EXPECT_EQ(ApplyElementOperation(m, v, op, 1, never), ItemOutcome::Nothing) << op;
    for (int op : {6, 10, 17}) EXPECT_EQ(ApplyNodeOperation(m, v, op, 1, never), ItemOutcome::Nothing) << op;
    EXPECT_EQ(m.ModelElements[1], before);
    EXPECT_EQ(m.ModelNodes[1], nodeBefore);
    EXPECT_EQ(m.MemberLoadDefCount, 0);
  }
}

TEST(SelectionLoads, EveryChosenElementIsCheckedBeforeAnyIsLoaded) {
  // A beam of three elements of lengths 6, 6 and 4.
  auto model = frame({{0, 0}, {6, 0}, {12, 0}, {16, 0}}, 1);
  Model &m = *model;
  SetCurrentCase(m, 1);
  m.EditOperation = 7;
  Host host(m);
  zul::ScriptedBoxes boxes;
  auto unloaded = [&m] {
    for (int i = 1; i <= 3; ++i)
      if (m.ModelElements[i].MemberLoads[1].Count || m.ModelElements[i].ConcentratedLoads[1].Count)
        return false;
    return m.MemberLoadDefCount == 0;
  };
  // x2 = 5 lies within the first two but past the third.
  host.values = memberLoad(1, true, {NG, 5, 2, 2});
  EXPECT_FALSE(ApplyToChosenElements(m, host, kPickAll));
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{kLonger});
  EXPECT_TRUE(unloaded());
  boxes.clear();
  EXPECT_FALSE(ApplyToListedElements(m, host, {1, 2, 3}));
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{kLonger});
  EXPECT_TRUE(unloaded());
  // A concentrated load at 5 likewise.
  boxes.clear();
  host.values = memberLoad(2, true, {5, 0, -1, 0});
  EXPECT_FALSE(ApplyToListedElements(m, host, {2, 3}));
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{kOutside});
  EXPECT_TRUE(unloaded());

  // Room: element 2 holds 19 loads; listed twice it needs two places.
  host.values = memberLoad(1, true, {NG, 4, 2, 2});
  for (int k = 0; k < 19; ++k) Bien::AddMemberLoad(m, 2, 1, record("DOCTRUC", "", {1, 1}));
  boxes.clear();
  EXPECT_FALSE(ApplyToListedElements(m, host, {1, 2, 2}));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(boxes.texts()[0].find("tối đa 20 tải trọng phân bố"), std::string::npos) << boxes.texts()[0];
  EXPECT_EQ(m.ModelElements[1].MemberLoads[1].Count, 0);
  EXPECT_EQ(m.ModelElements[2].MemberLoads[1].Count, 19);
  // Once each: all three are loaded.
  boxes.clear();
  EXPECT_TRUE(ApplyToListedElements(m, host, {1, 2, 3}));
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(m.ModelElements[2].MemberLoads[1].Count, 20);
  EXPECT_EQ(m.ModelElements[3].MemberLoads[1].Loads[1], record("PHANBO", "DP", {0, 4, 2, 2, 0}));
  // The click path finds the table full and refuses with the store's message.
  OverwriteQuestion click(OverwriteQuestion::Road::Click);
  boxes.clear();
  boxes.answers = {zul::kResultYes};
  EXPECT_EQ(ApplyElementOperation(m, host.values, 7, 2, click), ItemOutcome::Refused);
  EXPECT_EQ(boxes.shown.size(), 2u); // the question, then the refusal
  EXPECT_EQ(m.ModelElements[2].MemberLoads[1].Count, 20);
}

TEST(WindLoads, TheHeightFactorFollowsTheTable) {
  const auto a = StandardWindHeights(0);
  ASSERT_EQ(a.size(), 17u);
  struct Case {
    double z, k;
  } table[] = {
      {0, 1.00},    // below the first height: the first row
      {3, 1.00},    // at a table height: that row
      {4, 1.035},   // 1.00 + (1.07 - 1.00) / 2
      {12.5, 1.21}, // 1.18 + (1.24 - 1.18) / 2
      {400, 1.84},  // at and above the last row: its k
      {1000, 1.84},
  };
  for (const Case &c : table) EXPECT_NEAR(WindHeightFactor(a, c.z), c.k, 1e-12) << c.z;
  EXPECT_EQ(StandardWindHeights(2)[16].K, 1.84);
  EXPECT_EQ(StandardWindHeights(1)[0].K, 0.80);
  EXPECT_EQ(WindHeightFactor({}, 3), 0);
  EXPECT_EQ(StandardWindPressure(1, 0), 83);
  EXPECT_EQ(StandardWindPressure(2, 2), 125);
}

// The two tables of TCVN 2737 as the standard prints them, typed in here on
// their own: W0 in KG/m² by pressure zone I..V for terrain A and for terrain
// B or C, and k by height (metres) for terrain A, B and C. Every row is
// checked, at its own height (that row's k) and half-way to the next (the
// mean of the two), for each terrain, so a height or a k mistyped anywhere in
// the program's tables shows here.
TEST(WindLoads, TheStandardsTablesRowByRow) {
  const double pressure[5][2] = {{55, 65}, {83, 95}, {110, 125}, {155, 155}, {185, 185}};
  for (int zone = 0; zone < 5; ++zone) {
    EXPECT_EQ(StandardWindPressure(zone, 0), pressure[zone][0]) << "zone " << zone + 1 << " A";
    EXPECT_EQ(StandardWindPressure(zone, 1), pressure[zone][1]) << "zone " << zone + 1 << " B";
    EXPECT_EQ(StandardWindPressure(zone, 2), pressure[zone][1]) << "zone " << zone + 1 << " C";
  }
  struct Row {
    double height, k[3];
  };
  const Row heights[] = {
      {3, {1.00, 0.80, 0.47}},   {5, {1.07, 0.88, 0.54}},   {10, {1.18, 1.00, 0.66}},
      {15, {1.24, 1.08, 0.74}},  {20, {1.29, 1.13, 0.80}},  {30, {1.37, 1.22, 0.89}},
      {40, {1.43, 1.28, 0.97}},  {50, {1.47, 1.34, 1.03}},  {60, {1.51, 1.38, 1.08}},
      {80, {1.57, 1.45, 1.18}},  {100, {1.62, 1.51, 1.25}}, {150, {1.72, 1.63, 1.40}},
      {200, {1.79, 1.71, 1.52}}, {250, {1.84, 1.78, 1.62}}, {300, {1.84, 1.84, 1.70}},
      {350, {1.84, 1.84, 1.78}}, {400, {1.84, 1.84, 1.84}},
  };
  const size_t rows = std::size(heights);
  for (int terrain = 0; terrain < 3; ++terrain) {
    const std::vector<WindHeightRow> table = StandardWindHeights(terrain);
    ASSERT_EQ(table.size(), rows) << "terrain " << terrain;
    for (size_t i = 0; i < rows; ++i) {
      const Row &r = heights[i];
      EXPECT_EQ(table[i].Height, r.height) << "terrain " << terrain << " row " << i + 1;
      EXPECT_EQ(table[i].K, r.k[terrain]) << "terrain " << terrain << " row " << i + 1;
      EXPECT_NEAR(WindHeightFactor(table, r.height), r.k[terrain], 1e-12)
          << "terrain " << terrain << " at " << r.height;
      if (i + 1 == rows) continue;
      const Row &next = heights[i + 1];
      EXPECT_NEAR(WindHeightFactor(table, (r.height + next.height) / 2), (r.k[terrain] + next.k[terrain]) / 2,
                  1e-12)
          << "terrain " << terrain << " between " << r.height << " and " << next.height;
    }
  }
}

TEST(WindLoads, LoadsFromThePressureTheHeightsAndTheUnits) {
  auto model = frame({{0, 0}, {0, 10}, {6, 10}}, 1);
  Model &m = *model;
  WindParameters p;
  p.W0 = StandardWindPressure(1, 0); // zone II, terrain A: 83 KG/m²
  p.C = 0.8;
  p.N = 1.2;
  p.B = 6;
  p.Heights = StandardWindHeights(0);
  // T and M: W = 0.083; q = 0.8 k 0.083 1.2 6 = 0.47808 k.
  EXPECT_DOUBLE_EQ(WindPressure(m, p), 0.083);
  EXPECT_EQ(WindLoadAt(m, p, 0), 0.48);  // k 1.00: 0.47808
  EXPECT_EQ(WindLoadAt(m, p, 10), 0.56); // k 1.18: 0.5641344
  // Exact halves go to the even hundredth: 12.5 and 37.5 hundredths.
  WindParameters user;
  user.UserPressure = true;
  user.C = user.N = user.B = 1;
  user.StandardHeights = false;
  user.Heights = {{0, 1}};
  user.W0 = 0.125;
  EXPECT_EQ(WindLoadAt(m, user, 5), 0.12);
  user.W0 = 0.375;
  EXPECT_EQ(WindLoadAt(m, user, 5), 0.38);
  // KN: 83 KG/m² = 0.83 KN/m²; q = 0.8 1.18 0.83 1.2 6 = 5.641344.
  m.ForceUnit = 3;
  EXPECT_EQ(WindLoadAt(m, p, 10), 5.64);
  // Centimetres: W = 0.083 / 10⁴ T/cm², B 600 cm, the node at 1000 cm is at
  // 10 m in the table; q = 0.005641344 T/cm, kept as computed.
  m.ForceUnit = 0;
  m.LengthUnit = 1;
  p.B = 600;
  EXPECT_NEAR(WindLoadAt(m, p, 1000), 0.005641344, 1e-15);
  m.LengthUnit = 2;
  p.B = 6000;
  EXPECT_NEAR(WindLoadAt(m, p, 10000), 0.0005641344, 1e-16);
}

TEST(WindLoads, ApplyLoadsTheFlaggedElementsOnceAndClearsTheFlags) {
  auto model = frame({{0, 0}, {0, 10}, {6, 10}}, 2);
  Model &m = *model;
  SetCurrentCase(m, 2);
  WindParameters p;
  p.W0 = StandardWindPressure(2, 1); // zone III, terrain B: 125
  p.C = 0.8;
  p.N = 1.2;
  p.B = 6;
  p.Heights = StandardWindHeights(1);
  // q = 0.8 k 0.125 1.2 6 = 0.72 k: k(0) 0.80 gives 0.576, k(10) 1.00 gives 0.72.
  OperationValues v;
  v.Wind = p;
  zul::ScriptedBoxes boxes;
  OverwriteQuestion click(OverwriteQuestion::Road::Click);
  EXPECT_EQ(ApplyElementOperation(m, v, 30, 1, click), ItemOutcome::Applied);
  EXPECT_EQ(ApplyElementOperation(m, v, 30, 2, click), ItemOutcome::Applied);
  EXPECT_TRUE(boxes.shown.empty());
  const Bien::TaiThanh column = record("PHANBO", "TT", {0.58, 0.72, 0, 0, 0});
  const Bien::TaiThanh beam = record("PHANBO", "TT", {0.72, 0.72, 0, 0, 0}); // horizontal: q1 = q2
  EXPECT_EQ(m.ModelElements[1].MemberLoads[2].Loads[1], column);
  EXPECT_EQ(m.ModelElements[2].MemberLoads[2].Loads[1], beam);
  EXPECT_EQ(m.ModelElements[1].WindSlots[2], (Bien::WindSlot{0.58, 0.72, 0}));
  EXPECT_EQ(m.ModelElements[2].WindSlots[2], (Bien::WindSlot{0.72, 0.72, 0}));
  EXPECT_EQ(m.MemberLoadDefCount, 2);
  EXPECT_EQ(m.ModelElements[1].MemberLoads[1].Count, 0);
  // Again: the element carries its wind load, so the click asks first.
  boxes.answers = {zul::kResultNo, zul::kResultYes};
  EXPECT_EQ(ApplyElementOperation(m, v, 30, 1, click), ItemOutcome::Declined);
  EXPECT_EQ(m.ModelElements[1].MemberLoads[2].Count, 1);
  EXPECT_EQ(ApplyElementOperation(m, v, 30, 1, click), ItemOutcome::Applied);
  EXPECT_EQ(m.ModelElements[1].MemberLoads[2].Count, 2);
  EXPECT_EQ(boxes.texts(), std::vector<std::string>(2, "Trên phần tử đã có tải trọng gió,bạn có muốn "
                                                       "nhập tải trọng mới vào không ?"));
  // ApplyWindLoads on its own: only flagged elements, then every flag cleared.
  m.ModelElements[2].WindSlots[2].Chosen = 1;
  EXPECT_TRUE(ApplyWindLoads(m, p));
  EXPECT_EQ(m.ModelElements[2].MemberLoads[2].Count, 2);
  EXPECT_EQ(m.ModelElements[1].MemberLoads[2].Count, 2);
  EXPECT_EQ(m.ModelElements[2].WindSlots[2].Chosen, 0);
}
