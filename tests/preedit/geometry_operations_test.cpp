// The geometric editing on the model: adding by coordinates, copy, move,
// divide and mirror, with their refusals and capacities, what the pieces of a
// cut element carry, and the renumbering of nodes that coincide. Every
// expected model is worked by hand from the coordinates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/helpers.h"
#include "model/model_store.h"
#include "platform/messages.h"
#include "pre/frame_editor.h"
#include "pre/geometry_operations.h"
#include "pre/item_operations.h"
#include "pre/picture.h"

using namespace zulpre;

namespace {

const char *const kDuplicate = "Phần tử đã tồn tại, bạn không thể nhập thêm vào được !";
const char *const kNodeFull = "Không thể thêm nút: chương trình chỉ chứa được tối đa 200 nút.";
const char *const kElementFull =
    "Không thể thêm phần tử: chương trình chỉ chứa được tối đa 400 phần tử.";

// A model shown at 20 pixels a metre, with one load case.
struct GeometryTest : ::testing::Test {
  std::unique_ptr<Bien::Model> model = std::make_unique<Bien::Model>();
  Bien::Model &m = *model;
  zul::ScriptedBoxes boxes;

  GeometryTest() {
    Bien::ResetModel(m);
    m.ViewScale = 20;
    m.UnitFactor = 1;
    Bien::AddLoadCase(m, "A");
  }

  int node(double x, double y) {
    const int i = Bien::NewNode(m, x, y);
    m.ModelNodes[i].ScreenX = NhapSL::ScreenX(m, x);
    m.ModelNodes[i].ScreenY = NhapSL::ScreenY(m, y);
    return i;
  }
  int element(int a, int b) {
    const int e = Bien::NewElement(m);
    for (auto [end, n] : {std::pair{&m.ModelElements[e].End1, a}, {&m.ModelElements[e].End2, b}}) {
      const Bien::ModelNode &from = m.ModelNodes[n];
      end->X = from.X;
      end->Y = from.Y;
      end->ScreenX = from.ScreenX;
      end->ScreenY = from.ScreenY;
      end->Number = from.Number;
    }
    return e;
  }
  void select(std::initializer_list<int> elements) {
    for (int e : elements) Bien::AddSelectedElement(m, e);
  }
  void selectNodes(std::initializer_list<int> nodes) {
    for (int n : nodes) Bien::AddSelectedNode(m, n);
  }
  void loadDistributed(int e, double x1, double x2) {
    Bien::TaiThanh q{"PHANBO", "DP", {}};
    q.Values[1] = x1;
    q.Values[2] = x2;
    q.Values[3] = q.Values[4] = -1;
    Bien::AddMemberLoad(m, e, 1, q);
  }
  void loadConcentrated(int e, double x) { Bien::AddConcentratedLoad(m, e, 1, "DP", x, 0, -5, 0); }

  // Nodes as (x, y, number) and elements as (number, node 1, node 2).
  std::vector<std::vector<double>> nodes() const {
    std::vector<std::vector<double>> out;
    for (int i = 1; i <= m.ModelNodeCount; ++i)
      out.push_back({m.ModelNodes[i].X, m.ModelNodes[i].Y, double(m.ModelNodes[i].Number)});
    return out;
  }
  std::vector<std::vector<int>> elements() const {
    std::vector<std::vector<int>> out;
    for (int i = 1; i <= m.ModelElementCount; ++i) {
      const Bien::Phantu &e = m.ModelElements[i];
      out.push_back({e.Number, e.End1.Number, e.End2.Number});
    }
    return out;
  }
  std::vector<int> lastNumbers() const { return {m.LastNodeNumber, m.LastElementNumber}; }
};

using Nodes = std::vector<std::vector<double>>;
using Elements = std::vector<std::vector<int>>;
using Texts = std::vector<std::string>;

} // namespace

// ---------------------------------------------------------------- adding

TEST_F(GeometryTest, AddingCutsTheElementAnEndFallsInside) {
  ASSERT_EQ(AddElementByCoordinates(m, 0, 0, 6, 0), AddResult::Added);
  ASSERT_EQ(AddElementByCoordinates(m, 3, 0, 3, 4), AddResult::Added);
  // (3, 0) cuts element 1: it now ends there, and piece 3 runs on to node 2.
  EXPECT_EQ(nodes(), (Nodes{{0, 0, 1}, {6, 0, 2}, {3, 0, 3}, {3, 4, 4}}));
  EXPECT_EQ(elements(), (Elements{{1, 1, 3}, {2, 3, 4}, {3, 3, 2}}));
  EXPECT_EQ(m.ModelNodes[4].ScreenY, -80);
  EXPECT_EQ(m.ModelElements[3].End2.ScreenX, 120);
  // Typed again, either way round: refused, nothing changes.
  for (auto [x1, y1, x2, y2] : {std::tuple{3.0, 0.0, 3.0, 4.0}, {3.0, 4.0, 3.0, 0.0}})
    EXPECT_EQ(AddElementByCoordinates(m, x1, y1, x2, y2), AddResult::Duplicate);
  EXPECT_EQ(boxes.texts(), (Texts{kDuplicate, kDuplicate}));
  EXPECT_EQ(lastNumbers(), (std::vector<int>{4, 3}));
  EXPECT_EQ(m.ModelElementCount, 3);
  // Both ends at one point.
  boxes.shown.clear();
  EXPECT_EQ(AddElementByCoordinates(m, 1, 1, 1, 1), AddResult::SameEnds);
  EXPECT_EQ(boxes.texts(), (Texts{"Hai nút trùng nhau, không tạo được phần tử"}));
  EXPECT_EQ(m.ModelNodeCount, 4);
}

TEST_F(GeometryTest, ATypedEndJoinsTheNodeItsFieldsShow) {
  // A node made on the grid point after three 3.3 m spacings lies at
  // 3.3 + 3.3 + 3.3, which is not the number 9.9 that every field and the
  // data file show for it. Typed as 9.9 the end stands on that node.
  const int grid = node(3.3 + 3.3 + 3.3, 0);
  ASSERT_NE(m.ModelNodes[grid].X, 9.9);
  node(0, 0);
  element(2, 1);
  ASSERT_EQ(AddElementByCoordinates(m, 9.9, 0, 9.9, 3), AddResult::Added);
  EXPECT_EQ(m.ModelNodeCount, 3);
  EXPECT_EQ(elements(), (Elements{{1, 2, 1}, {2, 1, 3}}));
  // Two typed ends closer than that are one node: refused with nothing left.
  EXPECT_EQ(AddElementByCoordinates(m, 20, 0, 20.000001, 0), AddResult::SameEnds);
  EXPECT_EQ(AddElementByCoordinates(m, 9.9, 3, 9.900001, 3), AddResult::SameEnds);
  EXPECT_EQ(boxes.texts(), (Texts{2, "Hai nút trùng nhau, không tạo được phần tử"}));
  EXPECT_EQ(m.ModelNodeCount, 3);
  EXPECT_EQ(m.ModelElementCount, 2);
  EXPECT_EQ(lastNumbers(), (std::vector<int>{3, 2}));
}

TEST_F(GeometryTest, AddingCutsAtBothEndsAmongTheOlderElements) {
  node(0, 0), node(6, 0), node(0, 4), node(6, 4);
  element(1, 2), element(3, 4);
  ASSERT_EQ(AddElementByCoordinates(m, 3, 0, 3, 4), AddResult::Added);
  EXPECT_EQ(elements(), (Elements{{1, 1, 5}, {2, 3, 6}, {3, 5, 6}, {4, 5, 2}, {5, 6, 4}}));
}

TEST_F(GeometryTest, AnyMemberLoadRefusesTheCutAndLeavesNothing) {
  // A distributed load, or only a concentrated one: the element would keep
  // load positions beyond its new length.
  for (bool concentrated : {false, true}) {
    Bien::ResetModel(m);
    Bien::AddLoadCase(m, "A");
    node(0, 0), node(6, 0);
    const int e = element(1, 2);
    if (concentrated)
      loadConcentrated(e, 5);
    else
      loadDistributed(e, 0, 6);
    boxes.shown.clear();
    EXPECT_EQ(AddElementByCoordinates(m, 3, 0, 3, 4), AddResult::LoadedSplit) << concentrated;
    EXPECT_EQ(boxes.texts(),
              (Texts{"Bạn không thể nhập thêm được phần tử vì trên phần tử bị bẻ gẫy có tồn tại lực"}));
    EXPECT_EQ(nodes(), (Nodes{{0, 0, 1}, {6, 0, 2}}));
    EXPECT_EQ(elements(), (Elements{{1, 1, 2}}));
    EXPECT_EQ(lastNumbers(), (std::vector<int>{2, 1}));
  }
}

TEST_F(GeometryTest, AddingNeedsRoomForTwoNodesAndThreeElements) {
  struct Case {
    int nodes, elements;
    const char *message;
  } cases[] = {{199, 1, kNodeFull}, {2, 398, kElementFull}};
  for (const Case &c : cases) {
    Bien::ResetModel(m);
    for (int k = 0; k < c.nodes; ++k) node(100 + k, 100);
    for (int k = 0; k < c.elements; ++k) element(1, 2);
    boxes.shown.clear();
    // Both ends would reuse the nodes at (100, 100) and (101, 100) or make new
    // ones; the check comes before either.
    EXPECT_EQ(AddElementByCoordinates(m, 0, 0, 0, 3), AddResult::Full);
    EXPECT_EQ(boxes.texts(), (Texts{c.message}));
    EXPECT_EQ(m.ModelNodeCount, c.nodes);
    EXPECT_EQ(m.ModelElementCount, c.elements);
  }
}

TEST_F(GeometryTest, PiecesCarryTheElementsPropertiesAndTheEndTwoRelease) {
  // Release code of the element -> codes of the first and the last piece.
  struct Case {
    uint8_t code, first, last;
  } cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 2}, {3, 1, 2}};
  for (const Case &c : cases) {
    Bien::ResetModel(m);
    node(0, 0), node(6, 0);
    const int e = element(1, 2);
    Bien::Phantu &beam = m.ModelElements[e];
    beam.SectionKind = "CN";
    beam.SectionValues[1] = 0.2;
    beam.SectionValues[2] = 0.4;
    beam.E = 2.9e6;
    beam.TLR = 2.5;
    beam.ALPHA = 1e-5;
    beam.SelfWeightFactors[2] = 1.1;
    beam.Design.DesignKind = "DAM";
    beam.Design.ConcreteGrade = 200;
    beam.Arch.ArchKind = "DAM";
    beam.Arch.BeamDistanceH1 = 0.1;
    beam.OutputSectionCount = 5;
    beam.ReleaseCode = c.code;
    Bien::AddReleaseCode(m, 3); // only the element's own code when it has one
    ASSERT_EQ(AddElementByCoordinates(m, 3, 0, 3, 4), AddResult::Added);
    const Bien::Phantu &first = m.ModelElements[1], &piece = m.ModelElements[3];
    EXPECT_EQ(first.ReleaseCode, c.first) << int(c.code);
    EXPECT_EQ(piece.ReleaseCode, c.last) << int(c.code);
    for (uint8_t code : {c.first, c.last}) {
      if (code == 0) continue;
      EXPECT_TRUE(Bien::IsListed(m.ReleaseCodes, m.ReleaseCodeCount, code)) << int(code);
    }
    EXPECT_EQ(piece.SectionKind, "CN");
    EXPECT_EQ(piece.SectionValues, first.SectionValues);
    EXPECT_EQ(piece.E, 2.9e6);
    EXPECT_EQ(piece.TLR, 2.5);
    EXPECT_EQ(piece.ALPHA, 1e-5);
    EXPECT_EQ(piece.SelfWeightFactors[2], 1.1);
    EXPECT_EQ(piece.Design, first.Design);
    EXPECT_EQ(piece.Arch, first.Arch);
    EXPECT_EQ(piece.OutputSectionCount, 5);
    // The new element itself is bare.
    EXPECT_EQ(m.ModelElements[2].SectionKind, "");
    EXPECT_EQ(m.ModelElements[2].E, 0);
  }
}

TEST_F(GeometryTest, AnAbandonedFirstPickTakesItsNewNodeAlong) {
  node(0, 0), node(3, 0);
  element(1, 2);
  // The first end picked at a new point (node 3), then dropped.
  m.NewElementEnds[1] = {0, 3, 0, -60};
  const int pending = Bien::CountPendingElement(m);
  m.ModelElements[pending].End1 = m.ModelNodes[node(0, 3)];
  m.PendingElementNodeMade = true;
  Bien::CancelPendingElement(m);
  EXPECT_EQ(nodes(), (Nodes{{0, 0, 1}, {3, 0, 2}}));
  EXPECT_EQ(lastNumbers(), (std::vector<int>{2, 1}));
  // Picked at node 2, which element 1 uses: the node stays.
  const int again = Bien::CountPendingElement(m);
  m.ModelElements[again].End1 = m.ModelNodes[2];
  Bien::CancelPendingElement(m);
  EXPECT_EQ(m.ModelNodeCount, 2);
  EXPECT_EQ(m.ModelElementCount, 1);
  // A node without elements that the pick found, not made, stays too.
  node(0, 6);
  const int found = Bien::CountPendingElement(m);
  m.ModelElements[found].End1 = m.ModelNodes[3];
  Bien::CancelPendingElement(m);
  EXPECT_EQ(m.ModelNodeCount, 3);
  EXPECT_FALSE(m.PendingElementNodeMade);
}

// ---------------------------------------------------------------- copy

TEST_F(GeometryTest, ACopiedColumnFootCutsAnUnloadedBeam) {
  node(0, 0), node(6, 0), node(0, 3);
  element(1, 2);                 // the beam
  const int column = element(1, 3);
  m.ModelElements[column].SectionKind = "CN";
  m.ModelElements[column].SectionValues[1] = 0.3;
  m.ModelElements[column].SelfWeightFactors[1] = 1;
  loadDistributed(column, 0, 3); // the copy carries the column's loads too
  select({column});
  EXPECT_EQ(CopySelectedElements(m, 3, 0), 1);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(nodes(), (Nodes{{0, 0, 1}, {6, 0, 2}, {0, 3, 3}, {3, 0, 4}, {3, 3, 5}}));
  EXPECT_EQ(elements(), (Elements{{1, 1, 4}, {2, 1, 3}, {3, 4, 5}, {4, 4, 2}}));
  const Bien::Phantu &copy = m.ModelElements[3];
  EXPECT_EQ(copy.SectionKind, "CN");
  EXPECT_EQ(copy.SelfWeightFactors[1], 1);
  EXPECT_EQ(copy.MemberLoads[1].Count, 1);
  EXPECT_EQ(copy.End2.ScreenX, 60);
  EXPECT_EQ(copy.End2.ScreenY, -60);
}

TEST_F(GeometryTest, ACopyOntoALoadedBeamIsRefusedWithItsNodes) {
  for (bool concentrated : {false, true}) {
    Bien::ResetModel(m);
    Bien::AddLoadCase(m, "A");
    node(0, 0), node(6, 0), node(0, 3);
    const int beam = element(1, 2);
    element(1, 3);
    if (concentrated)
      loadConcentrated(beam, 1);
    else
      loadDistributed(beam, 0, 6);
    select({2});
    boxes.shown.clear();
    EXPECT_EQ(CopySelectedElements(m, 3, 0), 0);
    EXPECT_EQ(boxes.texts(),
              (Texts{"Bạn không thể sao chép được phần tử vì trên phần tử bị bẻ gẫy có tồn tại lực"}));
    EXPECT_EQ(nodes(), (Nodes{{0, 0, 1}, {6, 0, 2}, {0, 3, 3}}));
    EXPECT_EQ(elements(), (Elements{{1, 1, 2}, {2, 1, 3}}));
    EXPECT_EQ(lastNumbers(), (std::vector<int>{3, 2}));
  }
}

TEST_F(GeometryTest, ACopyOnAnExistingElementIsRefusedOncePerElementWithItsNodes) {
  node(0, 0), node(6, 0), node(0, 3);
  element(1, 2), element(1, 3);
  select({1, 2});
  EXPECT_EQ(CopySelectedElements(m, 0, 0), 0);
  EXPECT_EQ(boxes.texts(), (Texts{kDuplicate, kDuplicate}));
  // 0.001 m is no pixel at this scale, but more than the node tolerance: the
  // copy's two new nodes go with it.
  boxes.shown.clear();
  EXPECT_EQ(CopySelectedElements(m, 0.001, 0), 0);
  EXPECT_EQ(boxes.texts(), (Texts{kDuplicate, kDuplicate}));
  EXPECT_EQ(nodes(), (Nodes{{0, 0, 1}, {6, 0, 2}, {0, 3, 3}}));
  EXPECT_EQ(lastNumbers(), (std::vector<int>{3, 2}));
}

TEST_F(GeometryTest, CopiesStopWhenTheTablesHaveNoRoomForTheNext) {
  for (int k = 0; k < 196; ++k) node(100 + k, 100);
  element(1, 2), element(3, 4);
  // Each copy needs room for two new nodes: with 196 nodes the first two
  // copies fit (200), the third is refused.
  select({1, 2, 1});
  EXPECT_EQ(CopySelectedElements(m, 0, 5), 2);
  EXPECT_EQ(boxes.texts(), (Texts{kNodeFull}));
  EXPECT_EQ(m.ModelNodeCount, 200);
  EXPECT_EQ(m.ModelElementCount, 4);
}

TEST_F(GeometryTest, ACopyThatCutsAnElementStillToBeCopiedCopiesAllItsParts) {
  // Copied by (3, 3). Model one: a column (0,0)-(0,3) and a beam (1,3)-(6,3).
  // The column's copy (3,3)-(3,6) cuts the beam at (3,3); when the beam comes
  // later in the selection its two parts are copied, (4,6)-(6,6) and
  // (6,6)-(9,6), so that the whole beam has its copy. Chosen first, the beam
  // is copied whole before the cut and its piece is not copied again.
  // Model two: a beam (1,3)-(9,3) behind two posts (0,0)-(0,3) and
  // (3,0)-(3,2): the posts' copies cut it at (3,3) and then its piece at
  // (6,3), and the beam's copy comes in three parts.
  const Nodes one{{0, 0, 1}, {0, 3, 2}, {1, 3, 3}, {6, 3, 4}};
  const Nodes two{{0, 0, 1}, {0, 3, 2}, {3, 0, 3}, {3, 2, 4}, {1, 3, 5}, {9, 3, 6}};
  struct Case {
    const char *what;
    Nodes model;
    Elements before;
    std::vector<int> selection;
    int made;
    Nodes nodes;
    Elements elements;
  } cases[] = {
      {"column, beam", one, {{1, 1, 2}, {2, 3, 4}}, {1, 2}, 3,
       {{0, 0, 1}, {0, 3, 2}, {1, 3, 3}, {6, 3, 4}, {3, 3, 5}, {3, 6, 6}, {4, 6, 7}, {6, 6, 8}, {9, 6, 9}},
       {{1, 1, 2}, {2, 3, 5}, {3, 5, 6}, {4, 5, 4}, {5, 7, 8}, {6, 8, 9}}},
      {"beam, column", one, {{1, 1, 2}, {2, 3, 4}}, {2, 1}, 2,
       {{0, 0, 1}, {0, 3, 2}, {1, 3, 3}, {6, 3, 4}, {4, 6, 5}, {9, 6, 6}, {3, 3, 7}, {3, 6, 8}},
       {{1, 1, 2}, {2, 3, 7}, {3, 5, 6}, {4, 7, 8}, {5, 7, 4}}},
      {"two posts, beam", two, {{1, 1, 2}, {2, 3, 4}, {3, 5, 6}}, {1, 2, 3}, 5,
       {{0, 0, 1}, {0, 3, 2}, {3, 0, 3}, {3, 2, 4}, {1, 3, 5}, {9, 3, 6}, {3, 3, 7}, {3, 6, 8}, {6, 3, 9},
        {6, 5, 10}, {4, 6, 11}, {6, 6, 12}, {9, 6, 13}, {12, 6, 14}},
       {{1, 1, 2}, {2, 3, 4}, {3, 5, 7}, {4, 7, 8}, {5, 7, 9}, {6, 9, 10}, {7, 9, 6}, {8, 11, 12},
        {9, 12, 13}, {10, 13, 14}}},
  };
  for (const Case &c : cases) {
    Bien::ResetModel(m);
    Bien::AddLoadCase(m, "A");
    for (const auto &n : c.model) node(n[0], n[1]);
    for (const auto &e : c.before) element(e[1], e[2]);
    for (int e : c.selection) Bien::AddSelectedElement(m, e);
    boxes.shown.clear();
    EXPECT_EQ(CopySelectedElements(m, 3, 3), c.made) << c.what;
    EXPECT_TRUE(boxes.shown.empty()) << c.what;
    EXPECT_EQ(nodes(), c.nodes) << c.what;
    EXPECT_EQ(elements(), c.elements) << c.what;
  }
}

TEST_F(GeometryTest, TheCopiedPartsOfACutElementCarryItsDataAndShareItsReleases) {
  // The column and beam of the test above, the beam with a section and both
  // ends released: the first part of its copy keeps the end-1 release, the
  // copy of the piece takes the end-2 release, both carry the section.
  node(0, 0), node(0, 3), node(1, 3), node(6, 3);
  element(1, 2);
  const int beam = element(3, 4);
  m.ModelElements[beam].SectionKind = "CN";
  m.ModelElements[beam].SectionValues[2] = 0.4;
  m.ModelElements[beam].ReleaseCode = 3;
  select({1, beam});
  ASSERT_EQ(CopySelectedElements(m, 3, 3), 3);
  std::vector<int> releases;
  for (int i = 1; i <= m.ModelElementCount; ++i) releases.push_back(m.ModelElements[i].ReleaseCode);
  // Column, beam (first part), column's copy, beam's piece, their copies.
  EXPECT_EQ(releases, (std::vector<int>{0, 1, 0, 2, 1, 2}));
  for (int i : {2, 4, 5, 6}) {
    EXPECT_EQ(m.ModelElements[i].SectionKind, "CN") << i;
    EXPECT_EQ(m.ModelElements[i].SectionValues[2], 0.4) << i;
  }
}

TEST_F(GeometryTest, TheCopyOfACutPieceNeedsRoomLikeAnyCopy) {
  // The column and beam once more: three copies, each checked for room for
  // two nodes and three elements before it is made. With the tables padded
  // so that the last check just fits, all three are made; one node or one
  // element more and the copy of the beam's piece is refused.
  struct Case {
    int padNodes, padElements, made;
    const char *message;
  } cases[] = {{190, 392, 3, nullptr}, {191, 392, 2, kNodeFull}, {190, 393, 2, kElementFull}};
  for (const Case &c : cases) {
    Bien::ResetModel(m);
    node(0, 0), node(0, 3), node(1, 3), node(6, 3);
    element(1, 2), element(3, 4);
    for (int k = 0; k < c.padNodes; ++k) node(100 + k, 100);
    for (int k = 0; k < c.padElements; ++k) element(5 + k % c.padNodes, 5 + (k + 1) % c.padNodes);
    select({1, 2});
    boxes.shown.clear();
    EXPECT_EQ(CopySelectedElements(m, 3, 3), c.made) << c.padNodes << " " << c.padElements;
    EXPECT_EQ(boxes.texts(), c.message ? Texts{c.message} : Texts{}) << c.padNodes << " " << c.padElements;
    // The made copies' nodes (4 or 5) and elements (the column's copy, the
    // beam's piece, the beam's copy and perhaps its piece's).
    EXPECT_EQ(m.ModelNodeCount, 4 + c.padNodes + (c.made == 3 ? 5 : 4));
    EXPECT_EQ(m.ModelElementCount, 2 + c.padElements + (c.made == 3 ? 4 : 3));
  }
}

// ---------------------------------------------------------------- move

TEST_F(GeometryTest, AMoveOntoAnotherNodeIsRefusedAndTheNodeStays) {
  // A row of three nodes moved by one spacing: nodes 1 and 2 would land on
  // the next node, still there; node 3 goes.
  node(0, 0), node(3, 0), node(6, 0);
  element(1, 2), element(2, 3);
  selectNodes({1, 2, 3});
  EXPECT_EQ(MoveSelectedNodes(m, 3, 0), 1);
  EXPECT_EQ(boxes.texts(), (Texts{"Bạn không di chuyển được nút như vậy!", "Bạn không di chuyển được nút như vậy!"}));
  EXPECT_EQ(nodes(), (Nodes{{0, 0, 1}, {3, 0, 2}, {9, 0, 3}}));
  EXPECT_EQ(m.ModelNodes[1].ScreenX, 0);
  // The element ends follow the moved node.
  const Bien::ModelNode &end = m.ModelElements[2].End2;
  EXPECT_EQ(std::vector<double>({end.X, end.Y, double(end.ScreenX), double(end.ScreenY)}),
            (std::vector<double>{9, 0, 180, 0}));
}

TEST_F(GeometryTest, AMoveInsideAnElementThatStaysIsRefused) {
  // A beam (0,0)-(6,0) and a free column (3,2)-(3,5). Its foot moved down by
  // 2 would lie on the beam unjoined: refused, as onto a node. Moved with the
  // beam's nodes, the beam is no element that stays: the foot passes over
  // its old place and every node moves.
  node(0, 0), node(6, 0), node(3, 2), node(3, 5);
  element(1, 2), element(3, 4);
  selectNodes({3});
  EXPECT_EQ(MoveSelectedNodes(m, 0, -2), 0);
  EXPECT_EQ(boxes.texts(), (Texts{"Bạn không di chuyển được nút như vậy!"}));
  EXPECT_EQ(nodes(), (Nodes{{0, 0, 1}, {6, 0, 2}, {3, 2, 3}, {3, 5, 4}}));
  EXPECT_EQ(m.ModelElements[2].End1.Y, 2);
  // Onto the beam's end node it is refused too; beside the beam it goes.
  m.SelectedNodeCount = 0;
  selectNodes({3});
  boxes.shown.clear();
  EXPECT_EQ(MoveSelectedNodes(m, 3, -2), 0);
  EXPECT_EQ(MoveSelectedNodes(m, 4, -2), 1);
  EXPECT_EQ(boxes.texts(), (Texts{"Bạn không di chuyển được nút như vậy!"}));
  EXPECT_EQ(m.ModelNodes[3].X, 7);
  // A post (3,-2)-(3,-1) under the beam, the whole frame moved one metre up
  // with the post's top first: it comes to (3,0) while the beam has still to
  // move, and nothing is refused.
  Bien::ResetModel(m);
  node(0, 0), node(6, 0), node(3, -2), node(3, -1);
  element(1, 2), element(3, 4);
  selectNodes({4, 3, 1, 2});
  boxes.shown.clear();
  EXPECT_EQ(MoveSelectedNodes(m, 0, 1), 4);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(nodes(), (Nodes{{0, 1, 1}, {6, 1, 2}, {3, -1, 3}, {3, 0, 4}}));
  // A post (0,0)-(0,3) and a strut (-0.5,1)-(-2,1), the post's top and the
  // strut's end moved by (1,1) in that order. The top goes to (1,4) while
  // the strut's end has still to move; the post, stretched to (0,0)-(1,4),
  // then moves no more, and the strut's end would come to (0.5,2), on it
  // unjoined: refused, and it stays.
  Bien::ResetModel(m);
  node(0, 0), node(0, 3), node(-0.5, 1), node(-2, 1);
  element(1, 2), element(3, 4);
  selectNodes({2, 3});
  boxes.shown.clear();
  EXPECT_EQ(MoveSelectedNodes(m, 1, 1), 1);
  EXPECT_EQ(boxes.texts(), (Texts{"Bạn không di chuyển được nút như vậy!"}));
  EXPECT_EQ(nodes(), (Nodes{{0, 0, 1}, {1, 4, 2}, {-0.5, 1, 3}, {-2, 1, 4}}));
  EXPECT_EQ(m.ModelElements[2].End1.X, -0.5);
}

TEST_F(GeometryTest, AMoveShorterThanTheLoadsIsRefused) {
  // Element (0,0)-(6,0) with a load reaching 5 m: node 2 may come to 5, not 4.
  struct Case {
    bool concentrated;
    double position, dx;
    bool moved;
  } cases[] = {{false, 5, -2, false}, {false, 5, -1, true}, {true, 5.5, -1, false}, {true, 5.5, -0.5, true}};
  for (const Case &c : cases) {
    Bien::ResetModel(m);
    Bien::AddLoadCase(m, "A");
    node(0, 0), node(6, 0);
    const int e = element(1, 2);
    if (c.concentrated)
      loadConcentrated(e, c.position);
    else
      loadDistributed(e, 0, c.position);
    selectNodes({2});
    boxes.shown.clear();
    EXPECT_EQ(MoveSelectedNodes(m, c.dx, 0), c.moved ? 1 : 0) << c.position << " " << c.dx;
    EXPECT_EQ(m.ModelNodes[2].X, c.moved ? 6 + c.dx : 6);
    EXPECT_EQ(m.ModelElements[1].End2.X, c.moved ? 6 + c.dx : 6);
    EXPECT_EQ(boxes.texts(), c.moved ? Texts{} : Texts{"Tải trọng trên phần tử có chiều dài lớn hơn phần tử"});
  }
}

// ---------------------------------------------------------------- divide

TEST_F(GeometryTest, DividingIntoSevenEqualPieces) {
  node(0, 0), node(7, 0);
  const int e = element(1, 2);
  m.ModelElements[e].SectionKind = "CN";
  m.ModelElements[e].E = 2.9e6;
  select({e, e}); // listed twice, divided once
  EXPECT_EQ(DivideSelectedElements(m, 7, {}), DivideResult::Done);
  EXPECT_EQ(nodes(), (Nodes{{0, 0, 1}, {7, 0, 2}, {1, 0, 3}, {2, 0, 4}, {3, 0, 5}, {4, 0, 6},
                            {5, 0, 7}, {6, 0, 8}}));
  EXPECT_EQ(elements(), (Elements{{1, 1, 3}, {2, 3, 4}, {3, 4, 5}, {4, 5, 6}, {5, 6, 7}, {6, 7, 8},
                                  {7, 8, 2}}));
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(m.ModelElements[i].SectionKind, "CN") << i;
    EXPECT_EQ(m.ModelElements[i].E, 2.9e6) << i;
  }
  EXPECT_EQ(m.ModelNodes[8].ScreenX, 120);
}

TEST_F(GeometryTest, DividingByTheUsersLengths) {
  // (0,0)-(3,4) is 5 long: 1 and 4 put the node a fifth along.
  node(0, 0), node(3, 4);
  element(1, 2);
  select({1});
  ASSERT_EQ(DivideSelectedElements(m, 2, {1, 4}), DivideResult::Done);
  EXPECT_NEAR(m.ModelNodes[3].X, 0.6, 1e-12);
  EXPECT_NEAR(m.ModelNodes[3].Y, 0.8, 1e-12);
  EXPECT_EQ(elements(), (Elements{{1, 1, 3}, {2, 3, 2}}));
  // 2 and 3 on 6 m: pieces of 2 and 4, the last one takes what is left.
  Bien::ResetModel(m);
  node(0, 0), node(0, 6);
  element(1, 2);
  select({1});
  ASSERT_EQ(DivideSelectedElements(m, 2, {2, 3}), DivideResult::Done);
  ASSERT_EQ(m.ModelNodeCount, 3);
  EXPECT_NEAR(m.ModelNodes[3].Y, 2, 1e-12);
  EXPECT_EQ(m.ModelNodes[3].X, 0);
  // Three pieces of a released element: end 1 on the first, end 2 on the
  // last; the third length is what is left, whatever was typed.
  Bien::ResetModel(m);
  node(0, 0), node(8, 0);
  element(1, 2);
  m.ModelElements[1].ReleaseCode = 3;
  select({1});
  ASSERT_EQ(DivideSelectedElements(m, 3, {2, 2, 1}), DivideResult::Done);
  EXPECT_EQ(nodes(), (Nodes{{0, 0, 1}, {8, 0, 2}, {2, 0, 3}, {4, 0, 4}}));
  EXPECT_EQ(elements(), (Elements{{1, 1, 3}, {2, 3, 4}, {3, 4, 2}}));
  EXPECT_EQ((std::vector<int>{m.ModelElements[1].ReleaseCode, m.ModelElements[2].ReleaseCode,
                              m.ModelElements[3].ReleaseCode}),
            (std::vector<int>{1, 0, 2}));
}

TEST_F(GeometryTest, DivideRefusalsChangeNothing) {
  node(0, 0), node(6, 0), node(0, 4);
  element(1, 2), element(1, 3); // 6 and 4 long
  const Nodes before = nodes();
  struct Case {
    std::vector<int> selection;
    int n;
    std::vector<double> lengths;
    DivideResult result;
    const char *message;
  } cases[] = {
      {{1, 2}, 2, {1, 1}, DivideResult::DifferentLengths,
       "Bạn không thể chia 2 phần tử có chiều dài khác nhau thành những đoạn chia như nhau !"},
      {{2, 1}, 2, {1, 1}, DivideResult::DifferentLengths,
       "Bạn không thể chia 2 phần tử có chiều dài khác nhau thành những đoạn chia như nhau !"},
      {{1}, 2, {4, 2.00001}, DivideResult::LengthsTooLong,
       "Chiều dài các đoạn chia chưa hợp lý, xin mời bạn vào lại !"},
      // 198 more nodes than the table takes: refused before any is made.
      {{1, 2}, 100, {}, DivideResult::Full, kNodeFull},
  };
  for (const Case &c : cases) {
    m.SelectedElementCount = 0;
    for (int e : c.selection) Bien::AddSelectedElement(m, e);
    boxes.shown.clear();
    EXPECT_EQ(DivideSelectedElements(m, c.n, c.lengths), c.result) << c.message;
    EXPECT_EQ(boxes.texts(), (Texts{c.message}));
    EXPECT_EQ(nodes(), before);
    EXPECT_EQ(elements(), (Elements{{1, 1, 2}, {2, 1, 3}}));
  }
  // Lengths that add up to the element exactly are taken.
  m.SelectedElementCount = 0;
  select({1});
  EXPECT_EQ(DivideSelectedElements(m, 2, {4, 2}), DivideResult::Done);
}

// ---------------------------------------------------------------- mirror

TEST_F(GeometryTest, MirroringHalfAPortalAboutItsRightColumn) {
  node(0, 0), node(0, 3), node(3, 3), node(3, 0);
  element(1, 2), element(2, 3), element(3, 4);
  m.ModelElements[1].SectionKind = "CN";
  select({1, 2});
  const Bien::Phantu &axis = m.ModelElements[3];
  EXPECT_EQ(MirrorSelectedElements(m, {axis.End1.X, axis.End1.Y}, {axis.End2.X, axis.End2.Y}), 2);
  EXPECT_TRUE(boxes.shown.empty());
  // The column's image stands on two new nodes; the beam's reuses node 3.
  EXPECT_EQ(nodes(), (Nodes{{0, 0, 1}, {0, 3, 2}, {3, 3, 3}, {3, 0, 4}, {6, 0, 5}, {6, 3, 6}}));
  EXPECT_EQ(elements(), (Elements{{1, 1, 2}, {2, 2, 3}, {3, 3, 4}, {4, 5, 6}, {5, 6, 3}}));
  EXPECT_EQ(m.ModelElements[4].SectionKind, ""); // only the geometry is mirrored
}

TEST_F(GeometryTest, AMirrorImageOnAnExistingElementIsRefusedWithItsNodes) {
  node(0, 0), node(0, 3), node(6, 0), node(6, 3), node(3, 0), node(3, 3);
  element(1, 2), element(3, 4), element(5, 6);
  const char *refused =
      "Phần tử mới tạo ra trùng với một phần tử đã tồn tại, bạn không thể thực hiện được lệnh này !";
  // The axis element itself: its image is itself.
  select({3, 2});
  EXPECT_EQ(MirrorSelectedElements(m, {3, 3}, {3, 0}), 0);
  EXPECT_EQ(boxes.texts(), (Texts{refused, refused}));
  // About x = 3.0005 the column at x = 6 lands at x = 0.001: the pixels of
  // the column at x = 0, but no node within the tolerance. Its two new nodes
  // go with it.
  boxes.shown.clear();
  m.SelectedElementCount = 0;
  select({2});
  EXPECT_EQ(MirrorSelectedElements(m, {3.0005, 0}, {3.0005, 1}), 0);
  EXPECT_EQ(boxes.texts(), (Texts{refused}));
  EXPECT_EQ(m.ModelNodeCount, 6);
  EXPECT_EQ(lastNumbers(), (std::vector<int>{6, 3}));
  EXPECT_TRUE(SameAxisPoints({1, 1}, {1.000009, 0.999991}));
  EXPECT_FALSE(SameAxisPoints({1, 1}, {1.00001, 1}));
}

TEST_F(GeometryTest, AMirroredEndInsideAnElementCutsItAsAddingDoes) {
  // A beam (0,0)-(12,0) and a column (0,0)-(0,3), mirrored about x = 3: the
  // image (6,0)-(6,3) stands inside the beam, which is cut at (6,0) so that
  // the image's foot is joined. A load on the beam refuses the image and
  // leaves nothing of it.
  struct Case {
    const char *load;
  } cases[] = {{"none"}, {"distributed"}, {"concentrated"}};
  for (const Case &c : cases) {
    Bien::ResetModel(m);
    Bien::AddLoadCase(m, "A");
    node(0, 0), node(12, 0), node(0, 3);
    const int beam = element(1, 2);
    m.ModelElements[beam].SectionKind = "CN";
    element(1, 3);
    if (std::string(c.load) == "distributed") loadDistributed(beam, 0, 12);
    if (std::string(c.load) == "concentrated") loadConcentrated(beam, 2);
    select({2});
    boxes.shown.clear();
    const bool loaded = std::string(c.load) != "none";
    EXPECT_EQ(MirrorSelectedElements(m, {3, 0}, {3, 5}), loaded ? 0 : 1) << c.load;
    if (loaded) {
      EXPECT_EQ(boxes.texts(),
                (Texts{"Bạn không thể tạo phần tử đối xứng vì trên phần tử bị bẻ gẫy có tồn tại lực"}))
          << c.load;
      EXPECT_EQ(nodes(), (Nodes{{0, 0, 1}, {12, 0, 2}, {0, 3, 3}})) << c.load;
      EXPECT_EQ(elements(), (Elements{{1, 1, 2}, {2, 1, 3}})) << c.load;
      EXPECT_EQ(lastNumbers(), (std::vector<int>{3, 2})) << c.load;
      continue;
    }
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(nodes(), (Nodes{{0, 0, 1}, {12, 0, 2}, {0, 3, 3}, {6, 0, 4}, {6, 3, 5}}));
    // The beam ends at the image's foot, the piece goes on from there.
    EXPECT_EQ(elements(), (Elements{{1, 1, 4}, {2, 1, 3}, {3, 4, 5}, {4, 4, 2}}));
    EXPECT_EQ(m.ModelElements[4].SectionKind, "CN");
    EXPECT_EQ(m.ModelElements[3].SectionKind, "");
    EXPECT_EQ(m.ModelElements[1].End2.ScreenX, 120);
  }
}

TEST_F(GeometryTest, AnImageThatCutsAnElementStillToBeMirroredMirrorsBothItsParts) {
  // A column (-2,0)-(-2,3) and a beam (1,3)-(4,3), chosen in this order and
  // mirrored about x = 0. The column's image (2,0)-(2,3) cuts the beam at
  // (2,3); the beam is then mirrored in its two parts, (-1,3)-(-2,3) onto the
  // column's top and (-2,3)-(-4,3), so that its whole length has its image.
  node(-2, 0), node(-2, 3), node(1, 3), node(4, 3);
  element(1, 2), element(3, 4);
  select({1, 2});
  EXPECT_EQ(MirrorSelectedElements(m, {0, 0}, {0, 1}), 3);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(nodes(), (Nodes{{-2, 0, 1}, {-2, 3, 2}, {1, 3, 3}, {4, 3, 4},
                            {2, 0, 5}, {2, 3, 6}, {-1, 3, 7}, {-4, 3, 8}}));
  EXPECT_EQ(elements(), (Elements{{1, 1, 2}, {2, 3, 6}, {3, 5, 6}, {4, 6, 4}, {5, 7, 2}, {6, 2, 8}}));
}

TEST_F(GeometryTest, AnImageWithBothEndsInsideElementsCutsBothAtTheLimit) {
  // Columns (4,0)-(4,6) and (8,0)-(8,6) and a beam (-4,3)-(-8,3) on the other
  // side of x = 0, with the tables two nodes and three elements short of
  // full: the image (4,3)-(8,3) cuts both columns and fills both tables.
  node(4, 0), node(4, 6), node(8, 0), node(8, 6), node(-4, 3), node(-8, 3);
  element(1, 2), element(3, 4), element(5, 6);
  for (int k = 0; k < 192; ++k) node(100 + k, 100);
  for (int k = 0; k < 394; ++k) element(7 + k % 192, 7 + (k + 1) % 192);
  ASSERT_EQ(m.ModelNodeCount, 198);
  ASSERT_EQ(m.ModelElementCount, 397);
  select({3});
  EXPECT_EQ(MirrorSelectedElements(m, {0, 0}, {0, 1}), 1);
  EXPECT_TRUE(boxes.shown.empty());
  ASSERT_EQ(m.ModelNodeCount, 200);
  ASSERT_EQ(m.ModelElementCount, 400);
  EXPECT_EQ(nodes()[198], (std::vector<double>{4, 3, 199}));
  EXPECT_EQ(nodes()[199], (std::vector<double>{8, 3, 200}));
  // Each column ends at the image's end; its piece goes on to its top.
  const Elements all = elements();
  EXPECT_EQ((Elements{all[0], all[1], all[2]}), (Elements{{1, 1, 199}, {2, 3, 200}, {3, 5, 6}}));
  EXPECT_EQ((Elements{all[397], all[398], all[399]}),
            (Elements{{398, 199, 200}, {399, 199, 2}, {400, 200, 4}}));
}

TEST_F(GeometryTest, MirroringStopsWhenTheTablesAreFull) {
  for (int k = 0; k < 199; ++k) node(100 + k, 100);
  element(1, 2);
  select({1});
  EXPECT_EQ(MirrorSelectedElements(m, {0, 0}, {0, 1}), 0);
  EXPECT_EQ(boxes.texts(), (Texts{kNodeFull}));
  EXPECT_EQ(m.ModelElementCount, 1);
  // An image may cut two elements: it needs room for three.
  Bien::ResetModel(m);
  node(0, 0), node(1, 0);
  for (int k = 0; k < 398; ++k) element(1, 2);
  select({1});
  boxes.shown.clear();
  EXPECT_EQ(MirrorSelectedElements(m, {5, 0}, {5, 1}), 0);
  EXPECT_EQ(boxes.texts(), (Texts{kElementFull}));
  EXPECT_EQ(m.ModelElementCount, 398);
  EXPECT_EQ(m.ModelNodeCount, 2);
}

// ---------------------------------------------------------------- renumbering

TEST_F(GeometryTest, RenumberingKeepsEachEndOnItsOwnCoincidentNode) {
  // Nodes 2 and 3 both stand at (3, 0): element 1 ends on node 3, element 2
  // starts on node 2. The table order is scrambled.
  node(6, 0), node(3, 0), node(3, 0), node(0, 0);
  element(4, 3), element(2, 1);
  RenumberNodes(m);
  // Bottom row, left to right, the two at (3, 0) in table order after the
  // exchanges: node 4 -> 1, node 3 -> 2, node 2 -> 3, node 1 -> 4.
  EXPECT_EQ(nodes(), (Nodes{{6, 0, 4}, {3, 0, 3}, {3, 0, 2}, {0, 0, 1}}));
  EXPECT_EQ(elements(), (Elements{{1, 1, 2}, {2, 3, 4}}));
}

// ---------------------------------------------------------------- collecting

TEST_F(GeometryTest, CollectingForTheDivideRefusesALoadedElement) {
  node(0, 0), node(6, 0);
  element(1, 2), element(1, 2);
  m.ModelElements[2].SelfWeightFactors[1] = 1; // self weight is no member load
  EXPECT_EQ(CollectElement(m, 37, 2), ItemOutcome::Applied);
  loadConcentrated(1, 2);
  EXPECT_EQ(CollectElement(m, 37, 1), ItemOutcome::Stopped);
  EXPECT_EQ(boxes.texts(),
            (Texts{"Trên phần tử bạn chọn tồn tại tải trọng thanh, bạn không thể chia cắt được phần tử này !"}));
  // Copy and mirror take it.
  EXPECT_EQ(CollectElement(m, 19, 1), ItemOutcome::Applied);
  EXPECT_EQ(CollectElement(m, 38, 1), ItemOutcome::Applied);
  EXPECT_EQ(m.SelectedElementCount, 3);
  EXPECT_FALSE(CollectsSelection(5));
  EXPECT_TRUE(CollectsSelection(20));
}
