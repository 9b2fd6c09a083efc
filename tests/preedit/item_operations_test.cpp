// The effect of the element and node operations on one item, the overwrite
// question on its three roads, the deletions of the selection dialogs and
// their typed lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/model_store.h"
#include "platform/messages.h"
#include "pre/item_operations.h"
#include "pre/selection.h"

using namespace zulpre;
using Bien::Model;

namespace {

int addNode(Model &m, double x, double y) { return Bien::NewNode(m, x, y); }

// An element between the nodes at table indices a and b.
int addElement(Model &m, int a, int b) {
  const int e = Bien::NewElement(m);
  Bien::Phantu &p = m.ModelElements[e];
  for (auto [end, node] : {std::pair{&p.End1, a}, std::pair{&p.End2, b}}) {
    end->X = m.ModelNodes[node].X;
    end->Y = m.ModelNodes[node].Y;
    end->Number = m.ModelNodes[node].Number;
  }
  return e;
}

std::unique_ptr<Model> emptyModel() {
  auto m = std::make_unique<Model>();
  Bien::ResetModel(*m);
  return m;
}

// The portal: nodes (0,0), (0,3), (6,3), (6,0); elements 1-2, 2-3, 3-4.
std::unique_ptr<Model> portal() {
  auto m = emptyModel();
  addNode(*m, 0, 0);
  addNode(*m, 0, 3);
  addNode(*m, 6, 3);
  addNode(*m, 6, 0);
  addElement(*m, 1, 2);
  addElement(*m, 2, 3);
  addElement(*m, 3, 4);
  return m;
}

std::vector<int> elementNumbers(const Model &m) {
  std::vector<int> v;
  for (int i = 1; i <= m.ModelElementCount; ++i) v.push_back(m.ModelElements[i].Number);
  return v;
}

std::vector<int> nodeNumbers(const Model &m) {
  std::vector<int> v;
  for (int i = 1; i <= m.ModelNodeCount; ++i) v.push_back(m.ModelNodes[i].Number);
  return v;
}

// The selection dialogs' window: records what it is asked.
struct Host : SelectionHost {
  Model &m;
  OperationValues values;
  int redraws = 0, deletions = 0;
  std::vector<int> visited;
  explicit Host(Model &model) : m(model) {}
  ItemOutcome applyToElement(int op, int i) override {
    visited.push_back(m.ModelElements[i].Number);
    OverwriteQuestion never(OverwriteQuestion::Road::Dialog);
    return ApplyElementOperation(m, values, op, i, never);
  }
  ItemOutcome applyToNode(int op, int i) override {
    visited.push_back(m.ModelNodes[i].Number);
    OverwriteQuestion never(OverwriteQuestion::Road::Dialog);
    return ApplyNodeOperation(m, values, op, i, never);
  }
  void elementsDeleted() override { ++deletions; }
  void redraw() override { ++redraws; }
  void setViewCursor(EditCursor) override {}
};

} // namespace

TEST(ItemOperations, SectionsMaterialsReleasesAndOutputSections) {
  auto model = portal();
  Model &m = *model;
  Bien::Phantu &e = m.ModelElements[2];
  OverwriteQuestion never(OverwriteQuestion::Road::Dialog);
  OperationValues v;
  for (int k = 1; k <= 6; ++k) v.SectionValues[k] = k;
  auto section = [&] {
    std::vector<double> s;
    for (int k = 1; k <= 6; ++k) s.push_back(e.SectionValues[k]);
    return std::pair{e.SectionKind, s};
  };
  using S = std::pair<std::string, std::vector<double>>;
  // Each shape keeps as many of the dialog's values as it has.
  const std::pair<int, S> shapes[] = {
      {1, {"CN", {1, 2, 0, 0, 0, 0}}}, {2, {"TR", {1, 0, 0, 0, 0, 0}}},
      {3, {"I", {1, 2, 3, 4, 5, 6}}},  {4, {"TE", {1, 2, 3, 4, 0, 0}}},
      {5, {"HOP", {1, 2, 3, 4, 0, 0}}},
  };
  for (const auto &[shape, expected] : shapes) {
    v.SectionShape = shape;
    EXPECT_EQ(ApplyElementOperation(m, v, 5, 2, never), ItemOutcome::Applied);
    EXPECT_EQ(section(), expected) << shape;
  }
  // No shape staged: nothing written.
  v.SectionShape = 0;
  EXPECT_EQ(ApplyElementOperation(m, v, 5, 2, never), ItemOutcome::Nothing);
  EXPECT_EQ(section(), (S{"HOP", {1, 2, 3, 4, 0, 0}}));
  v.SteelSectionName = "I20a";
  EXPECT_EQ(ApplyElementOperation(m, v, 22, 2, never), ItemOutcome::Applied);
  EXPECT_EQ(section(), (S{"I20a", {0, 0, 0, 0, 0, 0}}));
  v.GeneralArea = 0.12;
  v.GeneralInertia = 0.0036;
  EXPECT_EQ(ApplyElementOperation(m, v, 26, 2, never), ItemOutcome::Applied);
  EXPECT_EQ(section(), (S{"TDBK", {0.12, 0.0036, 0, 0, 0, 0}}));
  EXPECT_EQ(ApplyElementOperation(m, v, 11, 2, never), ItemOutcome::Applied);
  EXPECT_EQ(section(), (S{"", {0, 0, 0, 0, 0, 0}}));

  m.PendingMaterial = {2.5, 2650000, 0.00001, 0};
  ApplyElementOperation(m, v, 9, 2, never);
  EXPECT_EQ((Bien::MaterialValue{e.E, e.TLR, e.ALPHA}), (Bien::MaterialValue{2650000, 2.5, 0.00001}));
  ApplyElementOperation(m, v, 12, 2, never);
  EXPECT_EQ((Bien::MaterialValue{e.E, e.TLR, e.ALPHA}), (Bien::MaterialValue{}));
  m.PendingRelease = 2;
  ApplyElementOperation(m, v, 8, 2, never);
  EXPECT_EQ(e.ReleaseCode, 2);
  ApplyElementOperation(m, v, 13, 2, never);
  EXPECT_EQ(e.ReleaseCode, 0);
  m.PendingSectionCount = 9;
  ApplyElementOperation(m, v, 36, 2, never);
  EXPECT_EQ(e.OutputSectionCount, 9);
  // The other elements are untouched; node operations do nothing to elements.
  EXPECT_EQ(ApplyElementOperation(m, v, 3, 2, never), ItemOutcome::Nothing);
  for (int i : {1, 3}) {
    EXPECT_TRUE(m.ModelElements[i].SectionKind.empty());
    EXPECT_EQ(m.ModelElements[i].E, 0);
    EXPECT_EQ(m.ModelElements[i].OutputSectionCount, 0);
  }
}

TEST(ItemOperations, DesignAndArchitecturalData) {
  auto model = portal();
  Model &m = *model;
  OverwriteQuestion never(OverwriteQuestion::Road::Dialog);
  const OperationValues v;
  Bien::TKe &d = m.ModelElements[1].Design;
  d.DesignKind = "COT";
  d.ConcreteGrade = 200;
  d.EndFixity = "NN";
  d.BarLayout = "DX";
  d.WorkingConditionFactor = 0.9;
  d.WeakenedArea = 0.85;
  m.PendingBeamDesign.ConcreteGrade = 300;
  m.PendingBeamDesign.MainBarGroup = "AII";
  m.PendingBeamDesign.StirrupLegs = 2;
  m.PendingBeamDesign.MinSteelRatio = 0.05;
  m.PendingBeamDesign.EndFixity = "KK";
  m.PendingBeamDesign.BarLayout = "KDX";
  // Beam data over column data: the ends and the layout are emptied, the
  // truss fields stay.
  ApplyElementOperation(m, v, 25, 1, never);
  EXPECT_EQ(d.DesignKind, "DAM");
  EXPECT_EQ(d.ConcreteGrade, 300);
  EXPECT_EQ(d.MainBarGroup, "AII");
  EXPECT_EQ(d.StirrupLegs, 2);
  EXPECT_EQ(d.MinSteelRatio, 0.05);
  EXPECT_EQ(d.EndFixity, "");
  EXPECT_EQ(d.BarLayout, "");
  EXPECT_EQ(d.WorkingConditionFactor, 0.9);
  EXPECT_EQ(d.WeakenedArea, 0.85);
  // Column data takes the ends and the layout.
  m.PendingColumnDesign = m.PendingBeamDesign;
  ApplyElementOperation(m, v, 24, 1, never);
  EXPECT_EQ(d.DesignKind, "COT");
  EXPECT_EQ(d.EndFixity, "KK");
  EXPECT_EQ(d.BarLayout, "KDX");
  // Truss data: the eleven reals; the column fields stay.
  m.PendingTrussDesign.WorkingConditionFactor = 0.95;
  m.PendingTrussDesign.LengthFactorInPlane = 1;
  m.PendingTrussDesign.ElasticModulus = 2.1e7;
  m.PendingTrussDesign.WeakenedArea = 0.8;
  m.PendingTrussDesign.ConcreteGrade = 999; // not a truss field
  ApplyElementOperation(m, v, 40, 1, never);
  EXPECT_EQ(d.DesignKind, "DAN");
  EXPECT_EQ(d.WorkingConditionFactor, 0.95);
  EXPECT_EQ(d.LengthFactorInPlane, 1);
  EXPECT_EQ(d.ElasticModulus, 2.1e7);
  EXPECT_EQ(d.WeakenedArea, 0.8);
  EXPECT_EQ(d.ConcreteGrade, 300);
  EXPECT_EQ(d.EndFixity, "KK");
  // Deleting design data keeps the truss fields.
  ApplyElementOperation(m, v, 31, 1, never);
  Bien::TKe expected;
  expected.WorkingConditionFactor = 0.95;
  expected.LengthFactorInPlane = 1;
  expected.ElasticModulus = 2.1e7;
  expected.WeakenedArea = 0.8;
  EXPECT_EQ(d, expected);

  m.PendingAxisData = {"COT", "A", "", 0.1, 0, 0, 0, 0};
  ApplyElementOperation(m, v, 23, 1, never);
  EXPECT_EQ(m.ModelElements[1].Arch, m.PendingAxisData);
  ApplyElementOperation(m, v, 32, 1, never);
  EXPECT_EQ(m.ModelElements[1].Arch, Bien::TrucKT{});
}

TEST(ItemOperations, SupportsAndTheTwoSelections) {
  auto model = portal();
  Model &m = *model;
  OverwriteQuestion never(OverwriteQuestion::Road::Dialog);
  m.PendingSupportCode = 101;
  EXPECT_EQ(ApplyNodeOperation(m, {}, 3, 4, never), ItemOutcome::Applied);
  EXPECT_EQ(m.ModelNodes[4].SupportCode, 101);
  ApplyNodeOperation(m, {}, 14, 4, never);
  EXPECT_EQ(m.ModelNodes[4].SupportCode, 0);
  // The copy and move selections take table indices, repeats included.
  for (int k = 0; k < 2; ++k) {
    ApplyElementOperation(m, {}, 19, 2, never);
    ApplyNodeOperation(m, {}, 20, 3, never);
  }
  EXPECT_EQ(m.SelectedElementCount, 2);
  EXPECT_EQ(m.SelectedElements[2], 2);
  EXPECT_EQ(m.SelectedNodeCount, 2);
  EXPECT_EQ(m.SelectedNodes[2], 3);
  // A full selection refuses with a message.
  zul::ScriptedBoxes boxes;
  m.SelectedElementCount = Bien::kMaxSelected;
  EXPECT_EQ(ApplyElementOperation(m, {}, 19, 1, never), ItemOutcome::Refused);
  EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST(ItemOperations, TheOverwriteQuestionOnItsThreeRoads) {
  const char *question = "Phần tử đã có tiết diện,bạn có muốn nhập tiết diện mới vào không ?";
  auto model = portal();
  Model &m = *model;
  OperationValues v;
  v.SectionShape = 1;
  v.SectionValues[1] = 0.3;
  v.SectionValues[2] = 0.5;
  zul::ScriptedBoxes boxes;
  // Nothing to overwrite: no question.
  OverwriteQuestion click(OverwriteQuestion::Road::Click);
  EXPECT_EQ(ApplyElementOperation(m, v, 5, 1, click), ItemOutcome::Applied);
  EXPECT_TRUE(boxes.shown.empty());
  // A click asks at every sectioned element.
  boxes.answers = {zul::kResultNo, zul::kResultYes};
  v.SectionValues[1] = 0.4;
  EXPECT_EQ(ApplyElementOperation(m, v, 5, 1, click), ItemOutcome::Declined);
  EXPECT_EQ(m.ModelElements[1].SectionValues[1], 0.3);
  EXPECT_EQ(ApplyElementOperation(m, v, 5, 1, click), ItemOutcome::Applied);
  EXPECT_EQ(m.ModelElements[1].SectionValues[1], 0.4);
  ASSERT_EQ(boxes.texts(), (std::vector<std::string>{question, question}));
  EXPECT_EQ(boxes.shown[0].button1, "&Có");
  EXPECT_EQ(boxes.shown[0].button2, "&Không");
  // A window asks once: "&Có" holds for the rest of it.
  boxes.clear();
  for (int i = 2; i <= 3; ++i) ApplyElementOperation(m, v, 26, i, click);
  boxes.clear();
  boxes.answers = {zul::kResultYes};
  OverwriteQuestion window(OverwriteQuestion::Road::Window);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(ApplyElementOperation(m, v, 5, i, window), ItemOutcome::Applied);
  EXPECT_EQ(boxes.shown.size(), 1u);
  // The dialogs never ask.
  boxes.clear();
  OverwriteQuestion never(OverwriteQuestion::Road::Dialog);
  EXPECT_EQ(ApplyElementOperation(m, v, 26, 1, never), ItemOutcome::Applied);
  EXPECT_TRUE(boxes.shown.empty());
  // Which declined operations let a click go on to the next item.
  for (int op : {5, 6, 7}) EXPECT_TRUE(DeclineGoesOn(op)) << op;
  for (int op : {22, 23, 24, 25, 26, 30, 40}) EXPECT_FALSE(DeclineGoesOn(op)) << op;
}

TEST(ItemOperations, DeletingFromTheDialogsMovesTheLastIntoTheGap) {
  auto model = portal();
  Model &m = *model;
  Bien::AddMeasurement(m, 1, 3); // touches node 1, which goes
  Bien::AddMeasurement(m, 4, 2); // node 4 moves into slot 1
  Bien::AddMeasurement(m, 2, 3);
  Bien::AddSelectedElement(m, 3);
  Bien::AddSelectedNode(m, 4);
  // Element 1 (nodes 1 and 2): element 3 takes its slot; node 1 is used by
  // no other element and goes, node 4 takes its slot; node 2 stays.
  DeleteElementMovingLast(m, 1);
  EXPECT_EQ(elementNumbers(m), (std::vector<int>{3, 2}));
  EXPECT_EQ(nodeNumbers(m), (std::vector<int>{4, 2, 3}));
  EXPECT_EQ(m.LastElementNumber, 3);
  EXPECT_EQ(m.LastNodeNumber, 4);
  ASSERT_EQ(m.MeasurementCount, 2);
  EXPECT_EQ(m.Measurements[1], (Bien::Measurement{1, 2}));
  EXPECT_EQ(m.Measurements[2], (Bien::Measurement{2, 3}));
  EXPECT_EQ(m.Measurements[3], Bien::Measurement{});
  EXPECT_EQ(m.SelectedElementCount, 0);
  EXPECT_EQ(m.SelectedNodeCount, 0);
  EXPECT_EQ(m.SelectedElements[1], 0);
  // The last element goes without moving any element; its node that no
  // element uses goes and the last node takes its slot.
  DeleteElementMovingLast(m, 2);
  EXPECT_EQ(elementNumbers(m), (std::vector<int>{3}));
  EXPECT_EQ(nodeNumbers(m), (std::vector<int>{4, 3}));
}

TEST(ItemOperations, DeletingEverythingKeepsCasesListsAndGrid) {
  auto model = portal();
  Model &m = *model;
  Bien::AddLoadCase(m, "TINH TAI");
  Bien::AddSectionDef(m, {"CN", {}});
  Bien::SetGridColumnCount(m, 2);
  Bien::AddMeasurement(m, 1, 2);
  Bien::AddMeasurement(m, 3, 0);
  m.MeasureStep = 1;
  Bien::AddSelectedElement(m, 1);
  DeleteAllElements(m);
  EXPECT_EQ(m.ModelNodeCount + m.ModelElementCount + m.LastNodeNumber + m.LastElementNumber, 0);
  EXPECT_EQ(m.ModelNodes[4], Bien::ModelNode{});
  EXPECT_EQ(m.ModelCaseCount, 1);
  EXPECT_EQ(m.SectionDefCount, 1);
  EXPECT_EQ(m.GridColumnCount, 2);
  EXPECT_EQ(m.MeasurementCount, 0);
  EXPECT_EQ(m.MeasureStep, 0);
  EXPECT_EQ(m.SelectedElementCount, 0);
  // The next element gets number 1.
  addNode(m, 0, 0);
  addNode(m, 1, 0);
  EXPECT_EQ(m.ModelElements[addElement(m, 1, 2)].Number, 1);
}

TEST(SelectionDialogsWork, ParallelChoicesUseTheStoredEndsWithinATolerance) {
  auto model = emptyModel();
  Model &m = *model;
  const int a = addNode(m, 0, 0);
  const int b = addNode(m, 4, 0.00002);  // not horizontal
  const int c = addNode(m, 8, 0.000029); // horizontal from b
  const int d = addNode(m, 8.000009, 3); // vertical from c
  addElement(m, a, b);
  addElement(m, b, c);
  addElement(m, c, d);
  Host host(m);
  m.PendingRelease = 3;
  m.EditOperation = 8;
  EXPECT_TRUE(ApplyToChosenElements(m, host, kPickParallelX));
  EXPECT_EQ(host.visited, (std::vector<int>{2}));
  host.visited.clear();
  EXPECT_TRUE(ApplyToChosenElements(m, host, kPickParallelY));
  EXPECT_EQ(host.visited, (std::vector<int>{3}));
  host.visited.clear();
  EXPECT_TRUE(ApplyToChosenElements(m, host, kPickAll));
  EXPECT_EQ(host.visited, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(host.redraws, 3); // once per run

  // Deleting the horizontal elements, the last two of the table: the second
  // moves into the first one's slot and is examined again.
  auto p = portal();
  addNode(*p, 12, 3);
  addElement(*p, 3, 5); // element 4, horizontal
  Host ph(*p);
  p->EditOperation = 2;
  // Reorder so that the two horizontal elements are the last two.
  std::swap(p->ModelElements[2], p->ModelElements[3]);
  EXPECT_TRUE(ApplyToChosenElements(*p, ph, kPickParallelX));
  EXPECT_EQ(elementNumbers(*p), (std::vector<int>{1, 3}));
  EXPECT_EQ(nodeNumbers(*p), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(ph.redraws, 1);
  // No vertical element: nothing changes, one redraw.
  auto q = emptyModel();
  addNode(*q, 0, 0);
  addNode(*q, 5, 0);
  addElement(*q, 1, 2);
  Host qh(*q);
  q->EditOperation = 2;
  EXPECT_TRUE(ApplyToChosenElements(*q, qh, kPickParallelY));
  EXPECT_EQ(q->ModelElementCount, 1);
  EXPECT_EQ(qh.redraws, 1);
}

TEST(SelectionDialogsWork, ListsInTypedOrderAndARefusalEndsTheRun) {
  auto model = portal();
  Model &m = *model;
  Host host(m);
  m.EditOperation = 19;
  EXPECT_TRUE(ApplyToListedElements(m, host, {3, 1, 3, 9}));
  EXPECT_EQ(m.SelectedElementCount, 3);
  EXPECT_EQ((std::vector<int>{m.SelectedElements[1], m.SelectedElements[2], m.SelectedElements[3]}),
            (std::vector<int>{3, 1, 3}));
  EXPECT_EQ(host.redraws, 4); // once per typed number
  // A full selection: the run ends at the refusal, without a redraw.
  zul::ScriptedBoxes boxes;
  m.SelectedElementCount = Bien::kMaxSelected - 1;
  host.redraws = 0;
  host.visited.clear();
  EXPECT_FALSE(ApplyToChosenElements(m, host, kPickAll));
  EXPECT_EQ(host.visited, (std::vector<int>{1, 2}));
  EXPECT_EQ(host.redraws, 0);
  EXPECT_EQ(boxes.shown.size(), 1u);
  // Nodes by list, repeats kept.
  m.EditOperation = 20;
  ApplyToListedNodes(m, host, {4, 4});
  EXPECT_EQ(m.SelectedNodeCount, 2);
  EXPECT_EQ(m.SelectedNodes[2], 4);
  // Deleting by list keeps a node another element shares.
  m.EditOperation = 2;
  EXPECT_TRUE(ApplyToListedElements(m, host, {2}));
  EXPECT_EQ(elementNumbers(m), (std::vector<int>{1, 3}));
  EXPECT_EQ(nodeNumbers(m), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(host.deletions, 1);
  // Every node by "Tất cả".
  m.EditOperation = 3;
  m.PendingSupportCode = 110;
  m.ModelNodes[2].SupportCode = 111;
  ApplyToAllNodes(m, host);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(m.ModelNodes[i].SupportCode, 110);
}

TEST(SelectionDialogsWork, TypedLists) {
  struct Case {
    const char *text;
    int capacity;
    std::vector<int> numbers;
    int bad;
    bool tooLong;
  } cases[] = {
      {"5,3", 63, {5, 3}, 0, false},
      {"2,2", 63, {2, 2}, 0, false},
      {"1 4  7", 63, {1, 4, 7}, 0, false},
      {"2-10-2", 63, {2, 10, 4, 6, 8}, 0, false},
      {"abc", 63, {0}, 1, false},
      {"x,3,y", 63, {0, 3, 0}, 2, false},
      {"12a", 63, {12}, 0, false},
      {"-4", 63, {}, 0, false}, // a range without a start adds nothing
      {"99999999999", 63, {999999999}, 0, false},
      {"1-63", 63, {}, 0, false},
      {"1-64", 63, {}, 0, true},
      {"1-52", 52, {}, 0, false},
      {"1-53", 52, {}, 0, true},
      {"1-1000000000", 63, {}, 0, true},
  };
  for (const Case &c : cases) {
    const TypedList list = ReadTypedList(c.text, c.capacity);
    EXPECT_EQ(list.TooLong, c.tooLong) << c.text;
    EXPECT_EQ(list.BadItems, c.bad) << c.text;
    if (std::string(c.text).rfind("1-", 0) == 0 && !c.tooLong)
      EXPECT_EQ(int(list.Numbers.size()), c.capacity) << c.text;
    else
      EXPECT_EQ(list.Numbers, c.numbers) << c.text;
  }
  // More numbers than the list takes, without a range.
  std::string many;
  for (int k = 1; k <= 64; ++k) many += std::to_string(k) + ",";
  EXPECT_TRUE(ReadTypedList(many, 63).TooLong);
  many.pop_back();
  EXPECT_TRUE(ReadTypedList(many, 63).TooLong);
  EXPECT_FALSE(ReadTypedList(many.substr(0, many.rfind(',')), 63).TooLong);
}
