/*
 * Tests the structure generators in layers: GridSpacingList editing of one-based spacing arrays;
 * the pure builders, which return a Structure of nodes and 1-based element pairs, with their size
 * functions; the Generate commands, which replace a model through an EditorHost; and the dialogs
 * and menu commands that call them. GeneratorHost stands in for the main window and logs each host
 * call along with the model's state at the save offer and at the fit. Whole builds are compared
 * byte for byte with fixture files. Every refusal is checked to leave the model text, the armed
 * operation and the host calls as they were.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/test_util.h"
#include "model/data_file_writer.h"
#include "model/model_store.h"
#include "platform/messages.h"
#include "platform/qt_layer.h"
#include "pre/dialogs/generator_dialogs.h"
#include "pre/frame_editor.h"
#include "pre/generator_commands.h"
#include "pre/picture.h"
#include "pre/structure_generators.h"

using namespace zulpre;

namespace {

// Fixtures are read from the source tree and compared byte for byte with DataFileText and
// SectionCountText.
std::string fixture(const std::string &name) {
  return zultest::readAll(zultest::sourceDir() + "/tests/preedit/fixtures/generators/" + name);
}

// A window that fits the model as the main window does and records what a
// build asks of it, with the model's state at each call.
struct GeneratorHost : EditorHost {
  // The picture is built on the same model, so zoomAll fits the view and sets ViewScale on the
  // model under test.
  explicit GeneratorHost(Bien::Model &model) : m(model), picture(model) {}
  Bien::Model &m;
  NhapSL::Picture picture;
  std::vector<std::string> calls;
  // A value of -1 means offerSave was never called. Otherwise it holds the node count at that
  // moment, which shows whether the old project was still in place when the user was asked.
  int nodesAtSaveOffer = -1;
  double limitXAtFit = -1, limitYAtFit = -1;

  bool saveGoesWell = true; // false: the user wanted it saved and it was not
  // Returning false makes the build stop with BuildResult::Kept; see
  // AFailedOrCancelledSaveKeepsTheProject.
  bool offerSave() override {
    calls.push_back("offerSave");
    nodesAtSaveOffer = m.ModelNodeCount;
    return saveGoesWell;
  }
  void showCaseStatus() override { calls.push_back("status"); }
  // The drawing limits are captured before the fit so a test can check the build set them to the
  // new structure's extents.
  void zoomAll() override {
    calls.push_back("zoomAll");
    limitXAtFit = m.DrawingLimitX;
    limitYAtFit = m.DrawingLimitY;
    picture.ModelMinX = m.ModelMinX;
    picture.ModelMinY = m.ModelMinY;
    picture.ZoomAll();
  }
  void redraw() override { calls.push_back("redraw"); }
};

// Spacing values 1..100 and their count, as the model keeps a generator list.
struct GeneratorValues {
  int count = 0;
  Bien::OneBased<double, Bien::kMaxGeneratorEntries> at;
  // The accessor lambda captures this, so the GeneratorValues must outlive and stay in place under
  // any list made from it. Capacity is kMaxGeneratorEntries, with the positive-lengths rule.
  GridSpacingList list() {
    return GridSpacingList(
        count, [this](int k) -> double & { return at[k]; }, Bien::kMaxGeneratorEntries,
        GridSpacingList::Rules::PositiveLengths);
  }
  std::vector<double> values() const {
    std::vector<double> v;
    for (int k = 1; k <= count; ++k) v.push_back(at[k]);
    return v;
  }
};

// Only count and entries 1..count are written; slots beyond keep whatever they held.
void setList(int &count, Bien::OneBased<double, Bien::kMaxGeneratorEntries> &at,
             std::vector<double> values) {
  count = int(values.size());
  for (int k = 1; k <= count; ++k) at[k] = values[size_t(k - 1)];
}

} // namespace

// ---------------------------------------------------------------- the lists

TEST(GeneratorLists, AppendSharesTheTotalAndInsertTakesOneWholeEntry) {
  GeneratorValues v;
  GridSpacingList list = v.list();
  // add(n, k, t) puts k entries at position n and shares the total t among them. Here 6 over 2
  // gives two entries of 3. The lines show the position, the running total and the entry.
  EXPECT_EQ(list.add(1, 2, 6), GridSpacingList::Result::Done);
  EXPECT_EQ(list.lines(), (std::vector<std::string>{"1        3.00        3.00",
                                                    "2        6.00        3.00"}));
  // Position 2 of a two-entry list is inside it, so the single 1.5 goes between the 3s.
  EXPECT_EQ(list.add(2, 1, 1.5), GridSpacingList::Result::Done);
  EXPECT_EQ(v.values(), (std::vector<double>{3, 1.5, 3}));
  list.select(0);
  // change sets the selected entry, the first here, giving {4, 1.5, 3}; then remove(2) drops the
  // 1.5.
  EXPECT_EQ(list.change(4), GridSpacingList::Result::Done);
  EXPECT_EQ(list.remove(2), GridSpacingList::Result::Done);
  EXPECT_EQ(v.values(), (std::vector<double>{4, 3}));
  // The whole capacity, then one more either way.
  EXPECT_EQ(list.add(3, 98, 98), GridSpacingList::Result::Done);
  EXPECT_EQ(v.count, 100);
  EXPECT_EQ(v.at[100], 1.0);
  // Both appending at 101 and inserting at 1 are refused once 100 entries are held.
  EXPECT_EQ(list.add(101, 1, 1), GridSpacingList::Result::Full);
  EXPECT_EQ(list.add(1, 1, 1), GridSpacingList::Result::Full);
  EXPECT_EQ(v.count, 100);
}

// Every case runs on a list of {3, 3}. Valid positions are 1 to 3, the count must be positive, the
// total must be positive, and an insert inside the list takes exactly one entry. {3, 99, 99} would
// reach 101 entries.
TEST(GeneratorLists, RefusalsLeaveTheListAsItWas) {
  using R = GridSpacingList::Result;
  struct Case {
    int n, k;
    double t;
    R result;
  } cases[] = {
      {0, 1, 1, R::BadPosition},   {-5, 1, 1, R::BadPosition}, {4, 1, 1, R::BadPosition},
      {3, 0, 6, R::BadCount},      {3, -2, 6, R::BadCount},    {1, 0, 6, R::BadCount},
      {3, 1, 0, R::BadLength},     {3, 2, -6, R::BadLength},   {2, 1, 0, R::BadLength},
      {2, 2, 6, R::InsertOnlyOne}, {3, 99, 99, R::Full},
  };
  for (const Case &c : cases) {
    GeneratorValues v;
    GridSpacingList list = v.list();
    ASSERT_EQ(list.add(1, 2, 6), R::Done);
    EXPECT_EQ(list.add(c.n, c.k, c.t), c.result) << c.n << " " << c.k << " " << c.t;
    EXPECT_EQ(v.values(), (std::vector<double>{3, 3})) << c.n << " " << c.k << " " << c.t;
  }
  GeneratorValues v;
  GridSpacingList list = v.list();
  ASSERT_EQ(list.add(1, 1, 5), R::Done);
  list.select(0);
  EXPECT_EQ(list.change(0), R::BadLength);
  EXPECT_EQ(list.change(-1), R::BadLength);
  EXPECT_EQ(v.values(), (std::vector<double>{5}));
}

// ---------------------------------------------------------------- the builders

TEST(StructureBuilders, TrianglesApexAndBottomChord) {
  // With a span of 12, 3 panels and a height of 2, the triangle has 3n = 9 nodes and 15 elements.
  // The apex sits at mid-span at height 2. Because elements use 1-based node numbers, node 8 in
  // the pairs below is s.nodes[7] at (4, 0).
  const Structure s = TriangularTruss(12, 3, 2);
  ASSERT_EQ(s.nodes.size(), 9u);
  ASSERT_EQ(s.elements.size(), 15u);
  EXPECT_EQ(s.nodes[3], (GeneratedNode{6, 2}));
  EXPECT_EQ(s.nodes[7], (GeneratedNode{4, 0}));
  EXPECT_EQ(s.nodes[8], (GeneratedNode{8, 0}));
  EXPECT_EQ(s.nodes[6], (GeneratedNode{12, 0}));
  // Panel by panel: the first panel's two diagonals, then the second's.
  EXPECT_EQ(std::vector<GeneratedElement>(s.elements.begin() + 11, s.elements.end()),
            (std::vector<GeneratedElement>{{2, 8}, {4, 8}, {4, 9}, {6, 9}}));
  // One panel gives 3·1 + 2 = 5 nodes, the trapezoid's smallest case.
  const Structure one = TrapezoidalTruss(12, 1, 1, 2);
  EXPECT_EQ(one.nodes.size(), 5u);
  EXPECT_EQ(one.elements.size(), 7u);
}

// The counts the capacity check uses are the counts built, and every truss
// and frame is a proper structure: no element joins a node to itself, no two
// elements join the same pair, no two nodes share a place.
TEST(StructureBuilders, SizesMatchAndNothingCoincides) {
  // The sizes are compared as long long counts. Pairs are stored low-high, so an element given in
  // both directions still counts as a duplicate.
  auto proper = [](const Structure &s, StructureSize size, const std::string &what) {
    EXPECT_EQ((StructureSize{(long long)s.nodes.size(), (long long)s.elements.size()}), size)
        << what;
    std::set<std::pair<double, double>> places;
    for (const GeneratedNode &n : s.nodes) places.insert({n.x, n.y});
    EXPECT_EQ(places.size(), s.nodes.size()) << what;
    std::set<std::pair<int, int>> pairs;
    for (const GeneratedElement &e : s.elements) {
      EXPECT_NE(e.node1, e.node2) << what;
      EXPECT_GE(std::min(e.node1, e.node2), 1) << what;
      EXPECT_LE(std::max(e.node1, e.node2), int(s.nodes.size())) << what;
      pairs.insert({std::min(e.node1, e.node2), std::max(e.node1, e.node2)});
    }
    EXPECT_EQ(pairs.size(), s.elements.size()) << what;
  };
  // Triangles start at 2 panels because 1 is refused. Both loops stop at 66, where the trapezoid's
  // 3·66 + 2 = 200 nodes is the capacity.
  for (int n = 2; n <= 66; ++n)
    proper(TriangularTruss(30, n, 3), TriangularTrussSize(n), "triangle " + std::to_string(n));
  for (int n = 1; n <= 66; ++n)
    proper(TrapezoidalTruss(30, n, 1.2, 3), TrapezoidalTrussSize(n),
           "trapezoid " + std::to_string(n));
  proper(PlaneFrame({6, 4, 5}, {3, 3.3}), PlaneFrameSize(3, 2), "frame");
  proper(ContinuousBeam({4, 5, 6}), ContinuousBeamSize(3), "beam");
}

// ---------------------------------------------------------------- whole builds

namespace {

struct BuildFixture : ::testing::Test {
  std::unique_ptr<Bien::Model> model = std::make_unique<Bien::Model>();
  Bien::Model &m = *model;
  GeneratorHost host{m};
  zul::ScriptedBoxes boxes;

  // Each test starts from a reset model. The generator lists and truss values it leaves are
  // whatever ResetModel keeps.
  BuildFixture() { Bien::ResetModel(m); }

  // A small project with a load case: what a refused build must keep.
  void smallProject() {
    Bien::NewNode(m, 0, 0);
    Bien::NewNode(m, 0, 3);
    // The element's ends are copies of the two node records, numbers and coordinates included, as
    // the builds also write them.
    const int e = Bien::NewElement(m);
    m.ModelElements[e].End1 = m.ModelNodes[1];
    m.ModelElements[e].End2 = m.ModelNodes[2];
    Bien::AddLoadCase(m, "TT");
  }
};

} // namespace

// Each hand-worked example, written as a save writes it.
TEST_F(BuildFixture, HandWorkedExamplesComeOutByteExact) {
  struct Case {
    const char *file;
    const char *mct;
    std::function<BuildResult()> build;
  } cases[] = {
      {"frame_6_4_by_3.5_3.zul", "sections_10.mct",
       [this] {
         setList(m.BayCount, m.BayWidths, {6, 4});
         setList(m.StoreyCount, m.StoreyHeights, {3.5, 3});
         return GeneratePlaneFrame(m, host);
       }},
      {"beam_4_5.zul", "sections_2.mct",
       [this] {
         setList(m.SpanCount, m.SpanLengths, {4, 5});
         return GenerateContinuousBeam(m, host);
       }},
      {"truss_tri_12_3_2.zul", "sections_15.mct",
       [this] {
         // The values are in the order the fixture name spells: 12, 3, 2 and a last value of 0.
         m.TriangularTruss = {12, 3, 2, 0};
         return GenerateTriangularTruss(m, host);
       }},
      {"truss_trap_12_2_1_2.zul", "sections_13.mct",
       [this] {
         m.TrapezoidalTruss = {12, 2, 1, 2};
         return GenerateTrapezoidalTruss(m, host);
       }},
      {"truss_trap_12_1_1_2.zul", "sections_7.mct",
       [this] {
         m.TrapezoidalTruss = {12, 1, 1, 2};
         return GenerateTrapezoidalTruss(m, host);
       }},
  };
  for (const Case &c : cases) {
    Bien::ResetModel(m);
    // The small project and its load case are there so the comparison proves the build replaced
    // the model whole instead of adding to it.
    smallProject(); // replaced whole
    m.EditOperation = 18;
    host.calls.clear();
    EXPECT_EQ(c.build(), BuildResult::Built) << c.file;
    EXPECT_EQ(Bien::DataFileText(m), fixture(c.file)) << c.file;
    EXPECT_EQ(Bien::SectionCountText(m), fixture(c.mct)) << c.file;
    // Asked before anything went; the operation stays armed; the panel, the
    // fit and the redraw follow the reset.
    EXPECT_EQ(host.nodesAtSaveOffer, 2) << c.file;
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"offerSave", "status", "zoomAll", "redraw"}))
        << c.file;
    // A successful build leaves the operation armed; only the dialog's "&Nhận" disarms it.
    EXPECT_EQ(m.EditOperation, 18);
    EXPECT_EQ(m.ModelCaseCount, 0);
    // Generated numbering has no gaps, so the last numbers equal the counts.
    EXPECT_EQ(m.LastNodeNumber, m.ModelNodeCount);
    EXPECT_EQ(m.LastElementNumber, m.ModelElementCount);
    EXPECT_TRUE(boxes.shown.empty()) << c.file;
  }
}

TEST_F(BuildFixture, TheViewFitsTheNewStructure) {
  // These stale limits would skew the fit if the build did not recompute them.
  m.DrawingLimitX = 500; // what the units dialog or an earlier project left
  m.DrawingLimitY = 1;
  m.TrapezoidalTruss = {24, 2, -1, 3};
  ASSERT_EQ(GenerateTrapezoidalTruss(m, host), BuildResult::Built);
  // The limits at the fit are the new truss's extents, 24 by 4, not the 500 and 1 set above.
  EXPECT_EQ(host.limitXAtFit, 24);
  EXPECT_EQ(host.limitYAtFit, 4);
  EXPECT_EQ(m.ModelMinY, -1);
  // Screen positions at the fit's scale, in the nodes and in the element ends.
  for (int i = 1; i <= m.ModelNodeCount; ++i) {
    const Bien::ModelNode &n = m.ModelNodes[i];
    // Every node's screen position is recomputed at the scale the fit chose, not the scale before
    // it.
    EXPECT_EQ(n.ScreenX, NhapSL::ScreenX(m, n.X));
    EXPECT_EQ(n.ScreenY, NhapSL::ScreenY(m, n.Y));
  }
  for (int e = 1; e <= m.ModelElementCount; ++e) {
    const Bien::Phantu &el = m.ModelElements[e];
    // Each element end must equal its node record, screen position included, so the ends were
    // refreshed after the fit too.
    EXPECT_EQ(el.End1, m.ModelNodes[el.End1.Number]);
    EXPECT_EQ(el.End2, m.ModelNodes[el.End2.Number]);
  }
  // The fit's scale shows the 24 m span within the 1024-pixel screen.
  EXPECT_EQ(m.ViewScale, (1024 - 80) / 24.0);
}

TEST_F(BuildFixture, RefusalsLeaveTheModelAsItWas) {
  struct Case {
    const char *what;
    std::function<BuildResult()> build;
    std::vector<std::string> messages;
  } cases[] = {
      {"triangle of one panel", [this] { m.TriangularTruss = {12, 1, 2, 0}; return GenerateTriangularTruss(m, host); },
       {"Chương trình không có thư viện dàn như vậy"}},
      {"triangle of no height", [this] { m.TriangularTruss = {12, 3, 0, 0}; return GenerateTriangularTruss(m, host); },
       {"Chương trình không có thư viện dàn như vậy"}},
      {"triangle of no span", [this] { m.TriangularTruss = {-12, 3, 2, 0}; return GenerateTriangularTruss(m, host); },
       {"Chương trình không có thư viện dàn như vậy"}},
      {"trapezoid of end height 0", [this] { m.TrapezoidalTruss = {12, 2, 0, 2}; return GenerateTrapezoidalTruss(m, host); },
       {"Bạn vào sai kiểu dàn"}},
      {"trapezoid of end height 0 and no panel", [this] { m.TrapezoidalTruss = {12, 0, 0, 2}; return GenerateTrapezoidalTruss(m, host); },
       {"Bạn vào sai kiểu dàn"}},
      {"trapezoid of no panel", [this] { m.TrapezoidalTruss = {12, 0, 1, 2}; return GenerateTrapezoidalTruss(m, host); },
       {"Chương trình không có thư viện dàn như vậy"}},
      {"trapezoid of no middle height", [this] { m.TrapezoidalTruss = {12, 2, 1, 0}; return GenerateTrapezoidalTruss(m, host); },
       {"Chương trình không có thư viện dàn như vậy"}},
      {"beam without spans", [this] { m.SpanCount = 0; return GenerateContinuousBeam(m, host); },
       {"Nhập sai số liệu"}},
      {"frame without storeys", [this] { setList(m.BayCount, m.BayWidths, {6}); m.StoreyCount = 0; return GeneratePlaneFrame(m, host); },
       {}},
      {"frame without bays", [this] { m.BayCount = 0; setList(m.StoreyCount, m.StoreyHeights, {3}); return GeneratePlaneFrame(m, host); },
       {}},
      // 3n = 201 and 3n + 2 = 203 nodes; (99 + 1)(1 + 1) = 200 fits, 101 x 2 does not.
      {"triangle of 67 panels", [this] { m.TriangularTruss = {12, 67, 2, 0}; return GenerateTriangularTruss(m, host); },
       {"Không thể thêm nút: chương trình chỉ chứa được tối đa 200 nút."}},
      {"trapezoid of 67 panels", [this] { m.TrapezoidalTruss = {12, 67, 1, 2}; return GenerateTrapezoidalTruss(m, host); },
       {"Không thể thêm nút: chương trình chỉ chứa được tối đa 200 nút."}},
      {"truss of two billion panels", [this] { m.TriangularTruss = {12, 2147483647, 2, 0}; return GenerateTriangularTruss(m, host); },
       {"Không thể thêm nút: chương trình chỉ chứa được tối đa 200 nút."}},
      {"frame of 100 bays", [this] {
         // 100 bays and 1 storey need (100 + 1)(1 + 1) = 202 nodes, over the 200 the model holds.
         setList(m.BayCount, m.BayWidths, std::vector<double>(100, 1));
         setList(m.StoreyCount, m.StoreyHeights, {3});
         return GeneratePlaneFrame(m, host);
       },
       {"Không thể thêm nút: chương trình chỉ chứa được tối đa 200 nút."}},
  };
  for (const Case &c : cases) {
    Bien::ResetModel(m);
    smallProject();
    m.EditOperation = 28;
    const std::string before = Bien::DataFileText(m);
    boxes.clear();
    host.calls.clear();
    // Refused covers bad shapes, empty lists and capacity alike. The frame refusals show no
    // message at all.
    EXPECT_EQ(c.build(), BuildResult::Refused) << c.what;
    EXPECT_EQ(boxes.texts(), c.messages) << c.what;
    EXPECT_EQ(Bien::DataFileText(m), before) << c.what;
    // A refusal is decided before offerSave, so a build that cannot happen never asks the user to
    // save.
    EXPECT_TRUE(host.calls.empty()) << c.what; // no question, no fit, no redraw
    EXPECT_EQ(m.EditOperation, 28);
  }
  // The largest frame that fits is built.
  setList(m.BayCount, m.BayWidths, std::vector<double>(99, 1));
  setList(m.StoreyCount, m.StoreyHeights, {3});
  EXPECT_EQ(GeneratePlaneFrame(m, host), BuildResult::Built);
  EXPECT_EQ(m.ModelNodeCount, 200);
  EXPECT_EQ(m.ModelElementCount, 199);
}

// A save the user asked for that failed or was cancelled stops the build:
// the project on screen is not replaced.
TEST_F(BuildFixture, AFailedOrCancelledSaveKeepsTheProject) {
  m.EditOperation = 28;
  const std::string before = Bien::DataFileText(m);
  host.saveGoesWell = false;
  m.TriangularTruss = {12, 3, 2, 0};
  // Kept differs from Refused: the user was asked, the save did not go well, and nothing after the
  // offer ran.
  EXPECT_EQ(GenerateTriangularTruss(m, host), BuildResult::Kept);
  EXPECT_EQ(Bien::DataFileText(m), before);
  EXPECT_EQ(host.calls, std::vector<std::string>{"offerSave"});
  EXPECT_EQ(m.EditOperation, 28);
}

TEST_F(BuildFixture, ListsAndTrussValuesOutliveEveryReset) {
  setList(m.BayCount, m.BayWidths, {6, 4});
  setList(m.StoreyCount, m.StoreyHeights, {3.5});
  setList(m.SpanCount, m.SpanLengths, {5});
  m.TriangularTruss = {12, 3, 2, 0};
  m.TrapezoidalTruss = {10, 2, 1, 2};
  ASSERT_EQ(GeneratePlaneFrame(m, host), BuildResult::Built);
  // The generator lists and truss values survive ResetModel, so a reopened dialog shows what was
  // used last.
  Bien::ResetModel(m);
  EXPECT_EQ(m.BayCount, 2);
  EXPECT_EQ(m.BayWidths[2], 4.0);
  EXPECT_EQ(m.StoreyHeights[1], 3.5);
  EXPECT_EQ(m.SpanCount, 1);
  EXPECT_EQ(m.TriangularTruss, (Bien::TrussValues{12, 3, 2, 0}));
  EXPECT_EQ(m.TrapezoidalTruss, (Bien::TrussValues{10, 2, 1, 2}));
}

// ---------------------------------------------------------------- the dialogs

namespace {

struct DialogFixture : BuildFixture {
  void type(QLineEdit *edit, const char *text) { edit->setText(zul::qs(text)); }
  // Collects every line of the list widget in order so it can be compared whole.
  QStringList rows(QListWidget *box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->item(i)->text();
    return out;
  }
  void add(SpacingListEditor &side, const char *n, const char *k, const char *t) {
    type(side.name, n);
    type(side.count, k);
    type(side.distance, t);
    side.add->click();
  }
};

} // namespace

TEST_F(DialogFixture, FrameListsAsTheDialogShowsThem) {
  TFrmThuVienKP dialog(m, host);
  EXPECT_EQ(dialog.windowTitle(), zul::qs("Thư viện khung phẳng"));
  // Two bays sharing 6 and two storeys sharing 7 give entries of 3 and 3.5.
  add(dialog.bays, "1", "2", "6");
  add(dialog.storeys, "1", "2", "7");
  EXPECT_EQ(rows(dialog.bays.listBox), (QStringList{"1        3.00        3.00", "2        6.00        3.00"}));
  EXPECT_EQ(rows(dialog.storeys.listBox), (QStringList{"1        3.50        3.50", "2        7.00        3.50"}));
  // After an add the position field offers the next free position, count + 1.
  EXPECT_EQ(dialog.bays.name->text(), "3");
  EXPECT_EQ(m.BayCount, 2);
  EXPECT_EQ(m.StoreyHeights[2], 3.5);
  // Each refusal names its fault and puts the focus back on the field.
  struct Case {
    SpacingListEditor *side;
    const char *n, *k, *t;
    const char *message;
    QLineEdit *focus;
  } cases[] = {
      {&dialog.bays, "1", "2", "6", "Bạn chỉ được chèn vào giữa một nhịp", dialog.bays.count},
      {&dialog.storeys, "2", "2", "6", "Bạn chỉ được chèn vào giữa một tầng", dialog.storeys.count},
      {&dialog.bays, "4", "1", "6", "Sai kiểu dữ liệu", dialog.bays.name},
      {&dialog.bays, "0", "1", "6", "Sai kiểu dữ liệu", dialog.bays.name},
      {&dialog.bays, "3", "0", "6", "Sai kiểu dữ liệu", dialog.bays.count},
      {&dialog.storeys, "3", "1", "0", "Sai kiểu dữ liệu", dialog.storeys.distance},
      {&dialog.storeys, "1", "1", "-3", "Sai kiểu dữ liệu", dialog.storeys.distance},
      {&dialog.bays, "3", "99", "9", "Không thể thêm nhịp: chương trình chỉ chứa được tối đa 100 nhịp.",
       dialog.bays.count},
      {&dialog.storeys, "3", "99", "9", "Không thể thêm tầng: chương trình chỉ chứa được tối đa 100 tầng.",
       dialog.storeys.count},
  };
  for (const Case &c : cases) {
    boxes.clear();
    // Focus is moved to bays.name before every case, so a match on another field proves the
    // refusal moved it there.
    dialog.bays.name->setFocus();
    add(*c.side, c.n, c.k, c.t);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{c.message}) << c.message;
    EXPECT_EQ(dialog.focusWidget(), c.focus) << c.message;
  }
  EXPECT_EQ(m.BayCount, 2);
  EXPECT_EQ(m.StoreyCount, 2);
  // A list click fills the fields; "Sửa" changes that entry, never to 0.
  dialog.bays.clickLine(1);
  EXPECT_EQ(dialog.bays.distance->text(), "3.00");
  boxes.clear();
  type(dialog.bays.distance, "0");
  dialog.bays.change->click();
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Sai kiểu dữ liệu"});
  type(dialog.bays.distance, "4");
  dialog.bays.change->click();
  // The second bay becomes 4, and the running total moves from 6 to 3 + 4 = 7.
  EXPECT_EQ(rows(dialog.bays.listBox)[1], "2        7.00        4.00");
  type(dialog.bays.name, "1");
  // Removing position 1 leaves the bay of 4 alone at position 1.
  dialog.bays.remove->click();
  EXPECT_EQ(rows(dialog.bays.listBox), (QStringList{"1        4.00        4.00"}));
  // "Xoá" with a number it cannot read: the message, the focus back on the
  // number, nothing deleted.
  boxes.clear();
  dialog.bays.distance->setFocus();
  type(dialog.bays.name, "x");
  dialog.bays.remove->click();
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Sai kiểu dữ liệu"});
  EXPECT_EQ(dialog.focusWidget(), dialog.bays.name);
  EXPECT_EQ(m.BayCount, 1);
}

TEST_F(DialogFixture, XemKeepsTheOperationNhanDisarms) {
  setList(m.BayCount, m.BayWidths, {6});
  setList(m.StoreyCount, m.StoreyHeights, {3});
  // The same one-bay, one-storey frame is built each time, 2 columns and a beam. The only
  // difference between the buttons is whether the operation is disarmed.
  for (bool nhan : {false, true}) {
    m.EditOperation = 18;
    TFrmThuVienKP dialog(m, host);
    dialog.show();
    (nhan ? dialog.BitBtNhan : dialog.BitBtXem)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(m.EditOperation, nhan ? 0 : 18);
    EXPECT_EQ(m.ModelElementCount, 3);
  }
  // Empty lists: nothing at all happens, the dialog stays.
  m.StoreyCount = 0;
  m.EditOperation = 18;
  TFrmThuVienKP dialog(m, host);
  dialog.show();
  dialog.BitBtNhan->click();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(m.EditOperation, 18);
  EXPECT_TRUE(boxes.shown.empty());
}

// The user wanted the changed project saved first and it was not (the save
// failed or its file dialog was left): the generator's dialog stays open,
// armed as it was, so the user can build again or leave.
TEST_F(DialogFixture, ADialogStaysOpenWhenTheSaveBeforeItsBuildIsNotDone) {
  setList(m.BayCount, m.BayWidths, {6});
  setList(m.StoreyCount, m.StoreyHeights, {3});
  setList(m.SpanCount, m.SpanLengths, {5});
  m.TriangularTruss = {12, 3, 2, 0};
  m.TrapezoidalTruss = {12, 2, 1, 2};
  smallProject();
  const std::string before = Bien::DataFileText(m);
  struct Case {
    int op;
    std::function<std::unique_ptr<GeneratorDialog>()> make;
  } cases[] = {
      {18, [this] { return std::make_unique<TFrmThuVienKP>(m, host); }},
      {27, [this] { return std::make_unique<TFrmTVDamLT>(m, host); }},
      {28, [this] { return std::make_unique<TFrmTVDanTG>(m, host); }},
      {29, [this] { return std::make_unique<TFrmTVDanHT>(m, host); }},
  };
  for (const Case &c : cases) {
    for (bool nhan : {false, true}) {
      // The first press meets a save that fails; the second press, on the same dialog, meets one
      // that goes well.
      host.saveGoesWell = false;
      m.EditOperation = c.op;
      std::unique_ptr<GeneratorDialog> dialog = c.make();
      dialog->show();
      (nhan ? dialog->BitBtNhan : dialog->BitBtXem)->click();
      EXPECT_TRUE(dialog->isVisible()) << c.op << " " << nhan;
      EXPECT_EQ(m.EditOperation, c.op) << c.op << " " << nhan;
      EXPECT_EQ(Bien::DataFileText(m), before) << c.op << " " << nhan;
      // Saved this time: built, closed, disarmed by "&Nhận".
      host.saveGoesWell = true;
      (nhan ? dialog->BitBtNhan : dialog->BitBtXem)->click();
      EXPECT_FALSE(dialog->isVisible()) << c.op << " " << nhan;
      EXPECT_EQ(m.EditOperation, nhan ? 0 : c.op) << c.op << " " << nhan;
      EXPECT_NE(Bien::DataFileText(m), before) << c.op << " " << nhan;
      // The small project is restored so each case starts changed and is offered a save again.
      Bien::ResetModel(m);
      smallProject();
    }
  }
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(DialogFixture, TrussFieldsKeepTheirValuesAndABadOneKeepsTheDialogOpen) {
  {
    TFrmTVDanHT dialog(m, host);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), zul::qs("Thư viện dàn hình thang"));
    // A fresh model has zero truss values, and the fields show them as "0".
    EXPECT_EQ(dialog.Edit1->text(), "0");
    EXPECT_EQ(dialog.Edit4->text(), "0");
    EXPECT_EQ(dialog.focusWidget(), dialog.Edit1);
    type(dialog.Edit1, "12");
    // A panel count of 2.5 is refused, though the span field accepts 12.5 below, so only whole
    // panel counts pass.
    type(dialog.Edit2, "2.5");
    type(dialog.Edit3, "1");
    type(dialog.Edit4, "2");
    dialog.BitBtXem->click();
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Sai kiểu dữ liệu"});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(m.ModelNodeCount, 0);
    type(dialog.Edit2, "2");
    type(dialog.Edit1, "12.5");
    dialog.BitBtXem->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(m.ModelNodeCount, 8);
  }
  // A new dialog reads its fields back from the model's stored truss values.
  TFrmTVDanHT again(m, host);
  again.show();
  EXPECT_EQ(again.Edit1->text(), "12.5");
  EXPECT_EQ(again.Edit2->text(), "2");
  EXPECT_EQ(again.Edit3->text(), "1");
  EXPECT_EQ(again.Edit4->text(), "2");
  // A refusal closes the dialog and keeps the values typed.
  boxes.clear();
  TFrmTVDanTG triangle(m, host);
  triangle.show();
  EXPECT_EQ(triangle.Edit4, nullptr);
  type(triangle.Edit1, "12");
  type(triangle.Edit2, "1");
  type(triangle.Edit3, "2");
  // Unlike the save failure above, a refused shape closes the dialog. Its typed values are still
  // stored in the model, while the 8-node trapezoid stays on screen.
  triangle.BitBtNhan->click();
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Chương trình không có thư viện dàn như vậy"});
  EXPECT_FALSE(triangle.isVisible());
  EXPECT_EQ(m.TriangularTruss, (Bien::TrussValues{12, 1, 2, 0}));
  EXPECT_EQ(m.ModelNodeCount, 8);
}

TEST_F(DialogFixture, TheBeamCommandEmptiesTheSpansEveryTime) {
  setList(m.SpanCount, m.SpanLengths, {7, 7, 7});
  std::vector<int> spansSeen;
  zul::setModalHook([&](QDialog &d) -> std::optional<int> {
    auto *beam = qobject_cast<TFrmTVDamLT *>(&d);
    if (!beam) return std::nullopt;
    // The count is seen as 0 both times, although the model held 3 spans and then 2 when the
    // command started.
    spansSeen.push_back(m.SpanCount);
    EXPECT_EQ(beam->spans.listBox->count(), 0);
    add(beam->spans, "1", "1", "4");
    add(beam->spans, "2", "1", "5");
    beam->BitBtXem->click();
    return d.result();
  });
  Dmlintc1Click(m, host);
  EXPECT_EQ(m.EditOperation, 27);
  EXPECT_EQ(Bien::DataFileText(m), fixture("beam_4_5.zul"));
  Dmlintc1Click(m, host);
  zul::setModalHook(nullptr);
  EXPECT_EQ(spansSeen, (std::vector<int>{0, 0}));
  // The two spans added on the second showing remain after it.
  EXPECT_EQ(m.SpanCount, 2);
}

TEST_F(DialogFixture, AGeneratorCommandDropsAHalfAddedElement) {
  m.EditOperation = 1;
  // Picking a first end counts the new element at once, so the generator command must withdraw it.
  ASSERT_EQ(Bien::CountPendingElement(m), 1); // the first end of a new element picked
  // Every dialog is rejected, yet the pending element is still dropped; the command clears it
  // before or apart from building.
  zul::setModalHook([](QDialog &) -> std::optional<int> { return QDialog::Rejected; });
  Dntamgic1Click(m, host);
  zul::setModalHook(nullptr);
  EXPECT_EQ(m.EditOperation, 28);
  EXPECT_EQ(m.ModelElementCount, 0);
  EXPECT_EQ(m.LastElementNumber, 0);
  EXPECT_EQ(m.AddElementStep, 0);
}
