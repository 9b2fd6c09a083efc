// The model store: capacities, reset, list and geometry helpers, steel tables.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/model_store.h"
#include "model/helpers.h"
#include "model/steel_tables.h"
#include "platform/messages.h"

using namespace Bien;

namespace {

// Returns a heap-held model that ResetModel has already put into its start state, so each test
// begins from the defaults that the Reset test checks.
std::unique_ptr<Model> freshModel() {
  auto m = std::make_unique<Model>();
  ResetModel(*m);
  return m;
}

// Splits text on whitespace with stream extraction. Empty text gives an empty vector, and runs of
// spaces never produce empty words.
std::vector<std::string> words(const std::string &text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// ------------------------------------------------------------ ExpandNumberList

TEST(ExpandNumberList, WorkedExamples) {
  // Each case pairs input text with the expanded string and the count that ExpandNumberList should
  // write back. The count matches the number of comma-separated items, empty ones included, and is
  // 0 for a lone range or a plain number.
  struct Case {
    const char *text;
    int count;
    const char *result;
  } cases[] = {
      {"2,5-9-2", 2, "  2 5 9 7 "},
      {"1-10-3", 0, " 1 10 4 7"},
      {"1-9-3", 0, " 1 9 4 7"},  // 7 is below 9
      {"5-8", 0, " 5 8 6 7"},    // no step: step 1
      {"1-0-1", 0, " 1 0"},
      {"3,4, 6", 3, "  3 4 6 "},
      {"3,,4", 3, "  3  4 "},    // the empty item counts
      {"7", 0, "7"},             // neither "," nor "-": unchanged
      {"1-x-2,4", 2, "  4 "},    // a range that does not convert adds nothing
      {"4-8-0", 0, " 4 8"},      // no positive step: the two ends only
      {"2-5-9-1", 0, ""},        // the step field takes the rest: no number
  };
  for (const auto &c : cases) {
    // Starts at -1 so every case, including the unchanged "7", shows that ExpandNumberList writes
    // the count instead of leaving it alone.
    int count = -1;
    EXPECT_EQ(ExpandNumberList(c.text, count), c.result) << c.text;
    EXPECT_EQ(count, c.count) << c.text;
  }
}

// ------------------------------------------------------------ geometry

TEST(Geometry, BeyondElementLengthAndLength) {
  // The length tolerance lies between 0.000005 and 0.0001: 3.000005 on a 3-long element is still
  // inside, while 3.0001 is beyond it.
  PointXY a{0, 0}, b{3, 0};
  EXPECT_FALSE(BeyondElementLength(3.000005, a, b));
  EXPECT_TRUE(BeyondElementLength(3.0001, a, b));
  EXPECT_FALSE(BeyondElementLength(2.0, a, b));
  EXPECT_TRUE(BeyondElementLength(5.0001, {0, 0}, {3, 4}));
  EXPECT_FALSE(BeyondElementLength(5.0, {0, 0}, {3, 4}));

  // An inclined length comes back rounded to two decimals (the diagonal of the unit square, about
  // 1.41421, gives 1.41). The horizontal 2.345678 comes back exact.
  EXPECT_DOUBLE_EQ(ElementLength({0, 0}, {0, 3.456}), 3.456);
  EXPECT_DOUBLE_EQ(ElementLength({0, 0}, {3, 4}), 5.0);
  EXPECT_DOUBLE_EQ(ElementLength({0, 0}, {1, 1}), 1.41);        // rounded to two decimals
  EXPECT_DOUBLE_EQ(ElementLength({0, 1}, {2.345678, 1}), 2.345678); // not rounded

  // Halves round away from zero in both directions, so 0.125 gives 0.13 and -0.125 gives -0.13.
  // 0.125 is exact in binary, so the tie is a real tie.
  EXPECT_DOUBLE_EQ(RoundTo2(0.125), 0.13);
  EXPECT_DOUBLE_EQ(RoundTo2(-0.125), -0.13);
  EXPECT_DOUBLE_EQ(RoundTo2(1.234), 1.23);
}

// Reflection across the line through l1 and l2. For the last case, (0,5) projects onto direction
// (2,1) at (2,1), and 2·(2,1) − (0,5) gives (4,-3). When l1 and l2 coincide there is no line, and
// the expected result is the origin rather than p.
TEST(Geometry, MirrorPoint) {
  struct Case {
    PointXY l1, l2, p, expected;
  } cases[] = {
      {{0, 0}, {0, 5}, {1, 2}, {-1, 2}},
      {{0, 0}, {5, 5}, {1, 2}, {2, 1}},
      {{0, 1}, {4, 1}, {2, 3}, {2, -1}},
      {{2, 2}, {2, 2}, {7, 9}, {0, 0}},   // the line points coincide
      {{0, 0}, {5, 5}, {3, 3}, {3, 3}},   // on the line: itself
      {{0, 0}, {2, 1}, {0, 5}, {4, -3}},
  };
  // A tolerance of 1e-9 absorbs the rounding in the projection arithmetic of the inclined cases.
  for (const auto &c : cases) {
    PointXY r = MirrorPoint(c.l1, c.l2, c.p);
    EXPECT_NEAR(r.X, c.expected.X, 1e-9);
    EXPECT_NEAR(r.Y, c.expected.Y, 1e-9);
  }
}

TEST(Geometry, SplitsElement) {
  auto m = freshModel();
  // Creates load case 1 so that the loads added later in this test have a case to go into.
  AddLoadCase(*m, "A");
  int e = NewElement(*m);
  struct Case {
    PointXY a, b, p;
    bool split, allowed;
  } unloaded[] = {
      {{0, 0}, {4, 0}, {2, 0}, true, true},        // midpoint of a horizontal element
      {{0, 0}, {4, 0}, {4, 0}, false, true},       // its end point: neither
      {{0, 0}, {4, 0}, {2, 0.5}, false, true},     // off the line
      {{0, 0}, {0, 3}, {0, 1}, true, true},        // vertical
      {{0, 0}, {3, 1}, {1, 1.0 / 3}, true, true},  // inclined, on the line up to rounding
      {{0, 0}, {3, 1}, {1.5, 0.5}, true, true},
      {{0, 0}, {3, 1}, {1.5, 0.6}, false, true},   // inclined, off the line
      {{0, 0}, {3, 1}, {1.5, 0.50005}, true, true},  // 0.00005 from the line: on it
      {{0, 0}, {3, 1}, {1.5, 0.5002}, false, true},  // 0.0002 from the line: off it
  };
  // With no loads on the element, Allowed stays true. SplitAllowed is true only for a point
  // strictly inside the element and on its line, within a tolerance that accepts 0.00005 and
  // rejects 0.0002.
  for (const auto &c : unloaded) {
    auto r = SplitsElement(*m, e, c.p, c.a, c.b);
    EXPECT_EQ(r.SplitAllowed, c.split) << c.p.X << "," << c.p.Y;
    EXPECT_EQ(r.Allowed, c.allowed) << c.p.X << "," << c.p.Y;
  }
  // A concentrated load does not count; a distributed one does.
  ASSERT_TRUE(AddConcentratedLoad(*m, e, 1, "DP", 1, 0, -1, 0));
  // A concentrated load alone still lets the midpoint split the element.
  EXPECT_TRUE(SplitsElement(*m, e, {2, 0}, {0, 0}, {4, 0}).SplitAllowed);
  TaiThanh q{"PHANBO", "DP", {}};
  ASSERT_TRUE(AddMemberLoad(*m, e, 1, q));
  // Once a distributed load is on the element, an interior point is both refused as a split and
  // not allowed.
  auto r = SplitsElement(*m, e, {2, 0}, {0, 0}, {4, 0});
  EXPECT_FALSE(r.SplitAllowed);
  EXPECT_FALSE(r.Allowed);
  // The end point does not split the element, so the distributed load has nothing to refuse there.
  r = SplitsElement(*m, e, {4, 0}, {0, 0}, {4, 0});
  EXPECT_TRUE(r.Allowed); // outside the element: no refusal
}

// ------------------------------------------------------------ capacities

TEST(Capacity, FullTablesRefuseTheNextAdditionAndStayIntact) {
  // Fills every fixed table to its maximum, then checks that one more addition is refused with a
  // message while the stored data stays as it was.
  auto m = freshModel();
  // Captures message boxes instead of showing them, so the test can count and read each refusal.
  zul::ScriptedBoxes boxes;
  // Node and element numbers start at 1, so a return of 0 means a refusal. Every addition up to
  // the maximum must succeed.
  for (int i = 0; i < kMaxNodes; ++i) ASSERT_NE(NewNode(*m, i, 0), 0);
  for (int i = 0; i < kMaxElements; ++i) ASSERT_NE(NewElement(*m), 0);
  for (int c = 0; c < kMaxCases; ++c) ASSERT_NE(AddLoadCase(*m, "C"), 0);
  TaiThanh load{"PHANBO", "TT", {}};
  load.Values[1] = 1.5;
  // Fills case 3 of element 7. Its record is copied below to prove that a refused load leaves it
  // unchanged.
  for (int i = 0; i < kMaxMemberLoads; ++i) ASSERT_TRUE(AddMemberLoad(*m, 7, 3, load));
  for (int i = 0; i < kMaxConcentratedLoads; ++i)
    ASSERT_TRUE(AddConcentratedLoad(*m, 7, 3, "TT", i, 1, 2, 3));
  for (int i = 0; i < kMaxMemberLoadDefs; ++i) ASSERT_TRUE(AddMemberLoadDef(*m, load));
  for (int i = 0; i < kMaxNodeLoadValues; ++i) ASSERT_TRUE(AddNodeLoadValue(*m, {1, 2, 3}));
  // One loop fills all the lists that share the kMaxListValues capacity, along with explicit
  // combinations and group entries.
  for (int i = 0; i < kMaxListValues; ++i) {
    ASSERT_TRUE(AddDisplacementValue(*m, {1, 0, 0}));
    ASSERT_TRUE(AddSelfWeightValue(*m, 1.1));
    ASSERT_TRUE(AddSectionDef(*m, KTTDGhi{"CN", {}}));
    ASSERT_TRUE(AddSteelSectionName(*m, "I10"));
    ASSERT_TRUE(AddGeneralSection(*m, 1, 2));
    ASSERT_TRUE(AddSupportCode(*m, 111));
    ASSERT_TRUE(AddMaterialValue(*m, {2e6, 2.5, 0}));
    ASSERT_TRUE(AddReleaseCode(*m, 1));
    ASSERT_TRUE(AddColumnDesignGroup(*m, TKe{}));
    ASSERT_TRUE(AddBeamDesignGroup(*m, TKe{}));
    ASSERT_TRUE(AddTrussDesignGroup(*m, TKe{}));
    ASSERT_TRUE(AddAxisDef(*m, TrucKT{}));
    ASSERT_TRUE(AddMeasurement(*m, 1, 2));
    ASSERT_NE(AddExplicitCombination(*m), 0);
    ASSERT_TRUE(AddGroupEntry(m->GroupData.HTDL, GroupEntry{1, 1, 1, 1, 1}));
  }
  for (int i = 0; i < kMaxSelected; ++i) {
    ASSERT_TRUE(AddSelectedElement(*m, 1));
    ASSERT_TRUE(AddSelectedNode(*m, 1));
  }
  for (int i = 0; i < kMaxRelations; ++i) ASSERT_TRUE(AddGroupRelation(m->GroupData, {}));
  for (int i = 0; i < kMaxCombinationTerms; ++i)
    ASSERT_TRUE(AddCombinationTerm(m->ExplicitCombinations[1], 1, 1.0));
  // Setting the grid counts to exactly kMaxGridSpacings is accepted. Only one more is refused
  // further down.
  ASSERT_TRUE(SetGridColumnCount(*m, kMaxGridSpacings));
  ASSERT_TRUE(SetGridRowCount(*m, kMaxGridSpacings));
  // No box may appear while filling, so every box counted later belongs to a refusal.
  EXPECT_TRUE(boxes.shown.empty());

  // Snapshots of records at the top of the 1-based tables. A refused addition must not overwrite
  // them.
  const Phantu element7 = m->ModelElements[7];
  const ModelNode lastNode = m->ModelNodes[kMaxNodes];
  const Phantu lastElement = m->ModelElements[kMaxElements];

  // The members of a braced initializer list are evaluated in order. Each refused call therefore
  // shows its box in the order listed here, and box 0 belongs to the node refusal.
  struct Refusal {
    const char *what;
    bool refused;
  } refusals[] = {
      {"node", NewNode(*m, 1, 1) == 0},
      {"element", NewElement(*m) == 0},
      {"case", AddLoadCase(*m, "X") == 0},
      {"member load", !AddMemberLoad(*m, 7, 3, load)},
      {"concentrated", !AddConcentratedLoad(*m, 7, 3, "DP", 0, 0, 0, 0)},
      {"load def", !AddMemberLoadDef(*m, load)},
      {"node load", !AddNodeLoadValue(*m, {})},
      {"displacement", !AddDisplacementValue(*m, {})},
      {"self weight", !AddSelfWeightValue(*m, 2)},
      {"section", !AddSectionDef(*m, {})},
      {"steel", !AddSteelSectionName(*m, "C5")},
      {"general", !AddGeneralSection(*m, 3, 4)},
      {"support", !AddSupportCode(*m, 10)},
      {"material", !AddMaterialValue(*m, {})},
      {"release", !AddReleaseCode(*m, 2)},
      {"column", !AddColumnDesignGroup(*m, {})},
      {"beam", !AddBeamDesignGroup(*m, {})},
      {"truss", !AddTrussDesignGroup(*m, {})},
      {"axis", !AddAxisDef(*m, {})},
      {"measurement", !AddMeasurement(*m, 3, 4)},
      {"selected element", !AddSelectedElement(*m, 2)},
      {"selected node", !AddSelectedNode(*m, 2)},
      {"combination", AddExplicitCombination(*m) == 0},
      {"group entry", !AddGroupEntry(m->GroupData.HTDL, {})},
      {"relation", !AddGroupRelation(m->GroupData, {})},
      {"term", !AddCombinationTerm(m->ExplicitCombinations[1], 2, 2.0)},
      {"grid", !SetGridColumnCount(*m, kMaxGridSpacings + 1)},
      {"grid rows", !SetGridRowCount(*m, kMaxGridSpacings + 1)},
  };
  // Each attempt beyond capacity must report failure: either a 0 number or false.
  for (const auto &r : refusals) EXPECT_TRUE(r.refused) << r.what;
  // Exactly one box per refusal, with no duplicates and no silent refusals.
  ASSERT_EQ(boxes.shown.size(), std::size(refusals));
  for (const auto &b : boxes.shown) {
    EXPECT_EQ(b.kind, zul::BoxKind::Message);
    EXPECT_EQ(b.button1, "&Nhận");
  }
  // The message names the node maximum as 200, so it must match kMaxNodes.
  EXPECT_EQ(boxes.shown[0].text, "Không thể thêm nút: chương trình chỉ chứa được tối đa 200 nút.");

  // The counts stay at their maximum. The last number used is not advanced past the table either.
  EXPECT_EQ(m->ModelNodeCount, kMaxNodes);
  EXPECT_EQ(m->LastNodeNumber, kMaxNodes);
  EXPECT_EQ(m->ModelElementCount, kMaxElements);
  EXPECT_EQ(m->LastElementNumber, kMaxElements);
  EXPECT_EQ(m->ModelCaseCount, kMaxCases);
  EXPECT_EQ(m->MemberLoadDefCount, kMaxMemberLoadDefs);
  EXPECT_EQ(m->NodeLoadValueCount, kMaxNodeLoadValues);
  EXPECT_EQ(m->AxisDefCount, kMaxListValues);
  EXPECT_EQ(m->ExplicitCombinationCount, kMaxExplicitCombinations);
  EXPECT_EQ(m->ExplicitCombinations[1].Count, kMaxCombinationTerms);
  EXPECT_EQ(m->GroupData.HTDL.Count, kMaxGroupEntries);
  EXPECT_EQ(m->GroupData.RelationCount, kMaxRelations);
  EXPECT_EQ(m->GridColumnCount, kMaxGridSpacings);
  EXPECT_EQ(m->GridRowCount, kMaxGridSpacings);
  // Compares whole records, including every load slot of element 7, against the snapshots taken
  // before the refusals.
  EXPECT_TRUE(m->ModelElements[7] == element7);
  EXPECT_TRUE(m->ModelNodes[kMaxNodes] == lastNode);
  EXPECT_TRUE(m->ModelElements[kMaxElements] == lastElement);
}

// The optional third argument of AddLoadCase is appended inside the message, just before the final
// full stop.
TEST(Capacity, MessageNamesTheReaderPlace) {
  auto m = freshModel();
  zul::ScriptedBoxes boxes;
  // Load cases with empty names are accepted. This loop only fills the table, so its results are
  // not checked.
  for (int i = 0; i < kMaxCases; ++i) AddLoadCase(*m, "");
  // The refusal returns 0 and shows a single box that carries the given file and line text.
  EXPECT_EQ(AddLoadCase(*m, "", "(tệp a.zul, dòng 12)"), 0);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Không thể thêm trường hợp tải trọng: chương trình chỉ chứa được "
                                 "tối đa 10 trường hợp tải trọng (tệp a.zul, dòng 12).");
}

// ------------------------------------------------------------ reset

// Puts a value into every field of a record, so that a reset that forgets one shows.
void scribble(Phantu &e, int k) {
  // Touches nested parts of the record as well: end points, per-case load tables up to their last
  // slot, the arch data and the design data.
  e.End1.X = k;
  e.End1.Number = k;
  e.End1.SupportCode = 111;
  e.End2.ScreenY = k;
  e.Number = k;
  e.SectionKind = "I20a";
  e.SectionValues[6] = 1;
  // Case indices run from 1 to kMaxCases inclusive, matching the 1-based tables.
  for (int c = 1; c <= kMaxCases; ++c) {
    e.MemberLoads[c].Count = kMaxMemberLoads;
    e.MemberLoads[c].Loads[kMaxMemberLoads] = TaiThanh{"THANG", "", {}};
    e.MemberLoads[c].Loads[kMaxMemberLoads].Values[5] = 2;
    e.ConcentratedLoads[c].Kind = "TAPTRUNG";
    e.ConcentratedLoads[c].Count = 1;
    e.ConcentratedLoads[c].Axes[10] = "DP";
    e.ConcentratedLoads[c].M[10] = 3;
    e.WindSlots[c] = {1, 2, 1};
    e.SelfWeightFactors[c] = 1.1;
  }
  e.ReleaseCode = 3;
  e.E = 1;
  e.TLR = 2;
  e.ALPHA = 3;
  e.Arch.ArchKind = "DAM";
  e.Arch.SlabThicknessRight = 0.1;
  e.Design.DesignKind = "DAN";
  e.Design.WeakenedArea = 4;
  e.Design.LastText = "x";
  e.OutputSectionCount = 9;
}

TEST(Reset, LeavesNoTraceOfAPreviousProject) {
  auto m = freshModel();
  // After a reset, NewElement hands out numbers 1, 2, 3 in turn, which the ASSERT_EQ checks for
  // each k.
  for (int k = 1; k <= 300; ++k) {
    int e = NewElement(*m);
    ASSERT_EQ(e, k);
    scribble(m->ModelElements[e], k);
  }
  // Nodes get a support code, a load in case 10 and a displacement in case 1, so their per-case
  // arrays are dirty as well.
  for (int k = 1; k <= 150; ++k) {
    int n = NewNode(*m, k, -k);
    m->ModelNodes[n].SupportCode = 10;
    m->ModelNodes[n].NodeLoads[10] = {1, 2, 3};
    m->ModelNodes[n].Displacements[1] = {4, 5, 6};
  }
  AddLoadCase(*m, "TINH TAI");
  m->CurrentCase = 1;
  AddMemberLoadDef(*m, TaiThanh{"DOCTRUC", "", {}});
  AddAxisDef(*m, TrucKT{"DAM", "", "MT", 0, 1, 2, 0.1, 0.2});
  TKe column;
  column.DesignKind = "COT";
  AddColumnDesignGroup(*m, column);
  m->CombinationMode = 3;
  m->LongTermCombination = 2;
  AddExplicitCombination(*m);
  AddCombinationTerm(m->ExplicitCombinations[1], 1, 1.1);
  m->CaseKinds[4] = {KindGX1, 1, 2, 3, 4};
  AddGroupRelation(m->GroupData, GroupRelation{2, {}});
  m->GroupData.SpecialCombinationUsed = 1;
  m->FrameName = "K-7";
  m->FrameCount = 3;
  m->EmbedmentDepth = 1.5;
  m->DrawingLayers[6] = {"X", "Dashed", 1};
  m->GridColumnCount = 3;
  m->GridColumnSpacings[3] = 6;
  m->GridPoints[39][39].X = 1;
  AddSelectedElement(*m, 250);
  AddMeasurement(*m, 1, 2);
  m->EditOperation = 7;
  m->ResumeOperation = 7;
  m->AddElementStep = 1;
  // Program settings that stay.
  m->LengthUnit = 2;
  m->ForceUnit = 3;
  m->AnalyseDesign = 1;
  m->NodeColour = 0x123456;
  m->ElementPickMode = 4;
  m->DataFileName = "/tmp/a.zul";

  // ResetModel must clear all project data, including the edit and pick state, and keep the
  // program settings set just above.
  ResetModel(*m);

  // Every record in the tables is checked, not just the ones in use, because the table is scanned
  // up to kMaxElements.
  const Phantu emptyElement{};
  for (int k = 1; k <= kMaxElements; ++k)
    ASSERT_TRUE(m->ModelElements[k] == emptyElement) << "element record " << k;
  const ModelNode emptyNode{};
  for (int k = 1; k <= kMaxNodes; ++k) ASSERT_TRUE(m->ModelNodes[k] == emptyNode) << k;
  EXPECT_EQ(m->ModelElementCount, 0);
  EXPECT_EQ(m->LastElementNumber, 0);
  EXPECT_EQ(m->ModelNodeCount, 0);
  EXPECT_EQ(m->ModelCaseCount, 0);
  EXPECT_EQ(m->CaseLoopCount, 0);
  EXPECT_EQ(m->CurrentCase, 0);
  EXPECT_EQ(m->CaseNames[1], "");
  EXPECT_EQ(m->MemberLoadDefCount, 0);
  EXPECT_TRUE(m->MemberLoadDefs[1] == TaiThanh{});
  EXPECT_EQ(m->AxisDefCount, 0);
  EXPECT_TRUE(m->AxisDefs[1] == TrucKT{});
  EXPECT_TRUE(m->ColumnDesignGroups[1] == TKe{});
  EXPECT_EQ(m->CombinationMode, 0);
  EXPECT_EQ(m->LongTermCombination, 0);
  EXPECT_EQ(m->ExplicitCombinationCount, 0);
  EXPECT_TRUE(m->ExplicitCombinations[1] == Knhomtai{});
  EXPECT_TRUE(m->CaseKinds[4] == CaseTypeRecord{});
  EXPECT_TRUE(m->GroupData == LoadGroupSet{});
  // A reset restores non-zero defaults here: frame name "K-1", one frame, scales 40 and 20, text
  // height 3.0, and named styles for layers 3 and 5. Layer 6 has no default and becomes empty.
  EXPECT_EQ(m->FrameName, "K-1");
  EXPECT_EQ(m->FrameCount, 1);
  EXPECT_EQ(m->EmbedmentDepth, 0);
  EXPECT_EQ(m->FrameScaleSetting, 40);
  EXPECT_EQ(m->SectionScaleSetting, 20);
  EXPECT_EQ(m->TextHeightSetting, 3.0);
  EXPECT_TRUE((m->DrawingLayers[3] == Kieulopve{"Text", "Continuous", 0x008000}));
  EXPECT_TRUE((m->DrawingLayers[5] == Kieulopve{"Gchan", "Continuous", 0x808080}));
  EXPECT_TRUE(m->DrawingLayers[6] == Kieulopve{});
  EXPECT_EQ(m->GridColumnCount, 0);
  EXPECT_EQ(m->GridColumnSpacings[3], 0);
  EXPECT_EQ(m->GridPoints[39][39].X, 0);
  EXPECT_EQ(m->SelectedElementCount, 0);
  EXPECT_EQ(m->MeasurementCount, 0);
  EXPECT_EQ(m->EditOperation, 0);
  EXPECT_EQ(m->ResumeOperation, 0);
  EXPECT_EQ(m->AddElementStep, 0);
  EXPECT_EQ(m->CaseStatusText, " Chưa xác định trường hợp tải hiện thời");

  // Units, analysis choice, node colour, pick mode and the data file name survive the reset
  // unchanged.
  EXPECT_EQ(m->LengthUnit, 2);
  EXPECT_EQ(m->ForceUnit, 3);
  EXPECT_EQ(m->AnalyseDesign, 1);
  EXPECT_EQ(m->NodeColour, 0x123456u);
  EXPECT_EQ(m->ElementPickMode, 4);
  EXPECT_EQ(m->DataFileName, "/tmp/a.zul");
}

TEST(Reset, KeepModeKeepsTheArmedOperation) {
  auto m = freshModel();
  NewElement(*m);
  m->EditOperation = 12;
  m->ResumeOperation = 12;
  // Unlike ResetModel, which zeroes EditOperation and ResumeOperation, this variant clears the
  // project and keeps the armed operation.
  ResetModelKeepMode(*m);
  EXPECT_EQ(m->ModelElementCount, 0);
  EXPECT_EQ(m->EditOperation, 12);
  EXPECT_EQ(m->ResumeOperation, 12);
}

TEST(Reset, ClearElementEmptiesItsLoads) {
  auto m = freshModel();
  AddLoadCase(*m, "");
  AddLoadCase(*m, "");
  int e = NewElement(*m);
  TaiThanh a{"PHANBO", "DP", {}}, b{"TAMGIAC", "", {}};
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(AddMemberLoad(*m, e, 2, a));
  ASSERT_TRUE(AddConcentratedLoad(*m, e, 2, "TT", 1, 2, 3, 4));
  // Clears the loads of element e in every case. It is expected to blank the slots, not only reset
  // the counts.
  ClearElement(*m, e);
  EXPECT_EQ(m->ModelElements[e].MemberLoads[2].Count, 0);
  EXPECT_EQ(m->ModelElements[e].ConcentratedLoads[2].Count, 0);
  // ClearElement leaves the model's element count alone; adjusting it is up to the caller.
  EXPECT_EQ(m->ModelElementCount, 1); // the count is the caller's
  // A new load goes into slot 1. Slot 2 must read as empty, which shows that the old loads were
  // wiped, not hidden behind a smaller count.
  ASSERT_TRUE(AddMemberLoad(*m, e, 2, b));
  EXPECT_TRUE(m->ModelElements[e].MemberLoads[2].Loads[1] == b);
  EXPECT_TRUE(m->ModelElements[e].MemberLoads[2].Loads[2] == TaiThanh{});
}

TEST(Reset, ConcentratedLoadsKeepTheirOwnAxes) {
  auto m = freshModel();
  AddLoadCase(*m, "");
  int e = NewElement(*m);
  // Each concentrated load keeps its own axis ("TT", then "DP") in Axes at its 1-based index. The
  // group's kind is set to "TAPTRUNG".
  ASSERT_TRUE(AddConcentratedLoad(*m, e, 1, "TT", 1, 0, -2, 0));
  ASSERT_TRUE(AddConcentratedLoad(*m, e, 1, "DP", 2, 0, -3, 0));
  const TnutPT &t = m->ModelElements[e].ConcentratedLoads[1];
  EXPECT_EQ(t.Kind, "TAPTRUNG");
  EXPECT_EQ(t.Count, 2);
  EXPECT_EQ(t.Axes[1], "TT");
  EXPECT_EQ(t.Axes[2], "DP");
}

TEST(Reset, CancelPendingElement) {
  auto m = freshModel();
  NewElement(*m);
  // After one committed element, the pending element is counted as number 2 and the add step moves
  // to 1.
  ASSERT_EQ(CountPendingElement(*m), 2);
  EXPECT_EQ(m->AddElementStep, 1);
  // Cancelling takes back only the pending element. The count and last number go back to the one
  // committed element.
  CancelPendingElement(*m);
  EXPECT_EQ(m->ModelElementCount, 1);
  EXPECT_EQ(m->LastElementNumber, 1);
  EXPECT_EQ(m->AddElementStep, 0);
  // The first corner of a window pick counts no element.
  m->AddElementStep = 1;
  // With the step set by hand and nothing pending, the cancel only returns the step to 0 and must
  // not remove element 1.
  CancelPendingElement(*m);
  EXPECT_EQ(m->ModelElementCount, 1);
  EXPECT_EQ(m->LastElementNumber, 1);
  EXPECT_EQ(m->AddElementStep, 0);
}

// ------------------------------------------------------------ steel tables

// IBeamTable: 27 rows
const char *const kIBeamNames =
    "I10 I12 I14 I16 I18 I18a I20 I20a I22 I22a I24 I24a I27 I27a I30 I30a I33 I36 I40 I45 I50 "
    "I55 I60 I65 I70 I70a I70b";
// ChannelTable: 22 rows
const char *const kChannelNames =
    "C5 C6.5 C8 C10 C12 C14 C14a C16 C16a C18 C18a C20 C20a C22 C22a C24 C24a C27 C30 C33 C36 "
    "C40";
// EqualAngleTable: 84 rows
const char *const kEqualAngleNames =
    "LDC20x3 LDC20x4 LDC25x3 LDC25x4 LDC28x3 LDC32x3 LDC32x4 LDC36x3 LDC36x4 LDC40x3 LDC40x4 "
    "LDC45x3 LDC45x4 LDC45x5 LDC50x3 LDC50x4 LDC50x5 LDC56x3.5 LDC56x4 LDC56x5 LDC63x4 LDC63x5 "
    "LDC63x6 LDC70x4.5 LDC70x5 LDC70x6 LDC70x7 LDC70x8 LDC75x5 LDC75x6 LDC75x7 LDC75x8 LDC75x9 "
    "LDC80x5.5 LDC80x6 LDC80x7 LDC80x8 LDC90x6 LDC90x7 LDC90x8 LDC90x9 LDC100x6.5 LDC100x7 "
    "LDC100x8 LDC100x10 LDC100x12 LDC100x14 LDC100x16 LDC110x7 LDC110x8 LDC125x8 LDC125x9 "
    "LDC125x10 LDC125x12 LDC125x14 LDC125x16 LDC140x9 LDC140x10 LDC140x12 LDC160x10 LDC160x11 "
    "LDC160x12 LDC160x14 LDC160x16 LDC160x18 LDC160x20 LDC180x11 LDC180x12 LDC200x12 LDC200x13 "
    "LDC200x14 LDC200x16 LDC200x20 LDC200x25 LDC200x30 LDC220x14 LDC220x16 LDC250x16 LDC250x18 "
    "LDC250x20 LDC250x22 LDC250x25 LDC250x28 LDC250x30";
// UnequalAngleTable: 53 rows
const char *const kUnequalAngleNames =
    "LKD25x16x3 LKD32x20x3 LKD32x20x4 LKD40x25x3 LKD40x25x4 LKD45x28x3 LKD45x28x4 LKD50x32x3 "
    "LKD50x32x4 LKD56x36x3.5 LKD56x36x4 LKD56x36x5 LKD63x40x4 LKD63x40x5 LKD63x40x6 LKD63x40x8 "
    "LKD70x45x4.5 LKD70x45x5 LKD75x50x5 LKD75x50x6 LKD75x50x8 LKD80x50x5 LKD80x50x6 "
    "LKD90x56x5.5 LKD90x56x6 LKD90x56x8 LKD100x63x6 LKD100x63x7 LKD100x63x8 LKD100x63x10 "
    "LKD110x70x6.5 LKD110x70x7 LKD110x70x8 LKD125x80x7 LKD125x80x8 LKD125x80x10 LKD125x80x12 "
    "LKD140x90x8 LKD140x90x10 LKD160x100x9 LKD160x100x10 LKD160x100x12 LKD160x100x14 "
    "LKD180x110x10 LKD180x110x12 LKD180x110x11 LKD200x125x12 LKD200x125x14 LKD200x125x16 "
    "LKD250x160x12 LKD250x160x16 LKD250x160x18 LKD250x160x20";

// Builds the space-separated names of a whole family by asking SteelSectionNameFor for each
// 1-based row. pair asks for the doubled section name.
std::string familyNames(SteelFamily family, bool pair) {
  std::string out;
  int rows = static_cast<int>(SteelTable(family).size());
  for (int k = 1; k <= rows; ++k) out += (k > 1 ? " " : "") + SteelSectionNameFor(family, k, pair);
  return out;
}

// Puts the extra text in front of every word. With "2" this gives the expected names for paired
// sections, such as "2C5".
std::string withPrefix(const std::string &names, const std::string &extra) {
  std::string out;
  for (const auto &w : words(names)) out += (out.empty() ? "" : " ") + extra + w;
  return out;
}

TEST(SteelTables, IBeamNames) {
  EXPECT_EQ(familyNames(SteelFamily::IBeam, false), kIBeamNames);
  // I-beams have no pair form, so asking for a pair still gives the single names.
  EXPECT_EQ(familyNames(SteelFamily::IBeam, true), kIBeamNames); // no pair of I-beams
  EXPECT_EQ(IBeamTable().size(), 27u);
}

TEST(SteelTables, ChannelNames) {
  EXPECT_EQ(familyNames(SteelFamily::Channel, false), kChannelNames);
  // A paired channel name is the single name with a leading "2".
  EXPECT_EQ(familyNames(SteelFamily::Channel, true), withPrefix(kChannelNames, "2"));
  EXPECT_EQ(ChannelTable().size(), 22u);
}

TEST(SteelTables, EqualAngleNames) {
  EXPECT_EQ(familyNames(SteelFamily::EqualAngle, false), kEqualAngleNames);
  EXPECT_EQ(familyNames(SteelFamily::EqualAngle, true), withPrefix(kEqualAngleNames, "2"));
  EXPECT_EQ(EqualAngleTable().size(), 84u);
}

TEST(SteelTables, UnequalAngleNames) {
  EXPECT_EQ(familyNames(SteelFamily::UnequalAngle, false), kUnequalAngleNames);
  EXPECT_EQ(familyNames(SteelFamily::UnequalAngle, true), withPrefix(kUnequalAngleNames, "2"));
  EXPECT_EQ(UnequalAngleTable().size(), 53u);
}

TEST(SteelTables, WorkedNamesAndListLines) {
  struct Case {
    SteelFamily family;
    const char *row;
    bool pair;
    const char *name;
  } cases[] = {
      {SteelFamily::IBeam, "20a", false, "I20a"},     {SteelFamily::IBeam, "70b", true, "I70b"},
      {SteelFamily::Channel, "16", false, "C16"},     {SteelFamily::Channel, "16", true, "2C16"},
      {SteelFamily::Channel, "6.5", false, "C6.5"},
      {SteelFamily::EqualAngle, "75x6", true, "2LDC75x6"},
      {SteelFamily::EqualAngle, "56x3.5", false, "LDC56x3.5"},
      {SteelFamily::UnequalAngle, "90x56x8", true, "2LKD90x56x8"},
      {SteelFamily::UnequalAngle, "90x56x5.5", false, "LKD90x56x5.5"},
  };
  for (const auto &c : cases) {
    // Table entries hold only the size part of the name ("16", "75x6"). The family letters are
    // added by SteelSectionNameFor.
    auto table = SteelTable(c.family);
    int row = 0;
    // Converts the 0-based vector index to the 1-based row that SteelSectionNameFor expects. If no
    // entry matches, row stays 0 and the ASSERT below stops the case.
    for (size_t k = 0; k < table.size(); ++k)
      if (std::string(table[k].Name) == c.row) row = static_cast<int>(k) + 1;
    ASSERT_NE(row, 0) << c.row;
    EXPECT_EQ(SteelSectionNameFor(c.family, row, c.pair), c.name);
  }
  EXPECT_EQ(SteelListLine(SteelFamily::UnequalAngle, 1), "LKD25x16x3");
  // Row 46 holds 180x110x11, which follows 180x110x12 in table order, so the list reads in table
  // order rather than by size.
  EXPECT_EQ(SteelListLine(SteelFamily::UnequalAngle, 46), "LKD180x110x11"); // kept unsorted
  // Row 0 and row 28, one past the 27 I-beam rows, both give an empty name.
  EXPECT_EQ(SteelSectionNameFor(SteelFamily::IBeam, 0, false), "");
  EXPECT_EQ(SteelSectionNameFor(SteelFamily::IBeam, 28, false), "");
  // The prefix lookup ignores case ("2ldc"). A paired I-beam prefix matches no family.
  EXPECT_EQ(SteelFamilyByPrefix("2ldc"), SteelFamily::EqualAngle);
  EXPECT_EQ(SteelFamilyByPrefix("2I"), std::nullopt);
}

TEST(SteelTables, Grades) {
  struct Row {
    const char *name;
    double tension, shear;
  } rows[] = {
      {"BCT3KP2-G", 21500, 12500},   {"BCT3KP2-T", 22000, 12500},  {"BCT3KPC61-T", 23000, 13000},
      {"BCT3KPC62-T", 27000, 15500}, {"BCT3KPC51-T", 24000, 14000}, {"BCT3KPC52-T", 27000, 15500},
      {"09G2-G", 29000, 17000},      {"18KP-G", 22000, 12500},     {"2CGp1-T", 33500, 19500},
      {"G2CGp2-T", 33500, 20500},    {"14G2-G", 32000, 18500},     {"15XCHD-G", 33000, 19000},
      {"10XCHD-G", 33500, 20500},
  };
  // The grades come back in the order of the rows above, so the test compares them position by
  // position.
  auto grades = SteelGrades();
  ASSERT_EQ(grades.size(), std::size(rows));
  for (size_t k = 0; k < grades.size(); ++k) {
    EXPECT_STREQ(grades[k].Name, rows[k].name);
    EXPECT_EQ(grades[k].TensileStrength, rows[k].tension);
    // In every row, compressive strength equals tensile strength.
    EXPECT_EQ(grades[k].CompressiveStrength, rows[k].tension);
    EXPECT_EQ(grades[k].ShearStrength, rows[k].shear);
    // Elastic modulus and yield limit are the same for every grade.
    EXPECT_EQ(grades[k].ElasticModulus, 21000000);
    EXPECT_EQ(grades[k].YieldLimit, 30000);
  }
}

} // namespace

// The model's additions and clears mark the project changed; a refused
// addition and the editing state (measurements, selections) do not.
TEST(Changes, AdditionsAndClearsMarkTheProject) {
  // Built directly rather than through freshModel, since this test sits outside the anonymous
  // namespace.
  auto m = std::make_unique<Model>();
  ResetModel(*m);
  // Catches the refusal box from the node addition at the end, so no real dialog appears.
  zul::ScriptedBoxes boxes;
  struct Case {
    const char *name;
    bool marks;
    std::function<void(Model &)> run;
  } cases[] = {
      {"node", true, [](Model &m) { NewNode(m, 1, 2); }},
      {"element", true, [](Model &m) { NewElement(m); }},
      {"load case", true, [](Model &m) { AddLoadCase(m, "TT"); }},
      {"member load", true, [](Model &m) { AddMemberLoad(m, 1, 1, TaiThanh{"PHANBO", "DP", {}}); }},
      {"concentrated load", true, [](Model &m) { AddConcentratedLoad(m, 1, 1, "DP", 1, 0, -2, 0); }},
      {"section", true, [](Model &m) { AddSectionDef(m, KTTDGhi{"CN", {}}); }},
      {"support code", true, [](Model &m) { AddSupportCode(m, 111); }},
      {"grid columns", true, [](Model &m) { SetGridColumnCount(m, 2); }},
      {"combination", true, [](Model &m) { AddExplicitCombination(m); }},
      {"clear element", true, [](Model &m) { ClearElement(m, 1); }},
      {"reset", true, [](Model &m) { ResetModelKeepMode(m); }},
      {"grid columns refused", false, [](Model &m) { SetGridColumnCount(m, 40); }},
      {"measurement", false, [](Model &m) { AddMeasurement(m, 1, 2); }},
      {"selection", false, [](Model &m) { AddSelectedElement(m, 1), AddSelectedNode(m, 1); }},
  };
  // The cases run in order on one model, so later ones depend on earlier ones. For example, the
  // member load uses case 1, which the "load case" entry created.
  for (const Case &c : cases) {
    // Reset and clear can leave no element. Re-adding one before the count is read keeps that
    // addition from counting as a change made by the case.
    if (m->ModelElementCount == 0) NewElement(*m);
    // Any change to ChangeCount during the run counts as marking the project. The exact amount it
    // rises by is not checked.
    const uint64_t before = m->ChangeCount;
    c.run(*m);
    EXPECT_EQ(m->ChangeCount != before, c.marks) << c.name;
  }
  // Fills the node table from its current count up to kMaxNodes, so the next node must be refused.
  for (int i = m->ModelNodeCount; i < kMaxNodes; ++i) NewNode(*m, 0, 0);
  const uint64_t full = m->ChangeCount;
  // A refused node returns 0 and must leave ChangeCount where the full table left it.
  EXPECT_EQ(NewNode(*m, 0, 0), 0);
  EXPECT_EQ(m->ChangeCount, full) << "a refused node";
}
