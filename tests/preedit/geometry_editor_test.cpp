// The mouse under copy, move, divide and mirror, driven with pixels: the
// collecting by clicks and windows (through the frame editor's picks), the
// right button, and the mirror axis picked as an element or two points.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/model_store.h"
#include "platform/messages.h"
#include "pre/frame_editor.h"
#include "pre/geometry_editor.h"
#include "pre/item_operations.h"
#include "pre/picture.h"

using namespace zulpre;

namespace {

// A window that collects as the element and node commands do and records
// the commands and dialogs the editor asks for.
struct PickHost : EditorHost {
  Bien::Model &m;
  GeometryEditor *geometry = nullptr;
  int redraws = 0;
  int changes = 0;
  std::vector<std::string> commands;
  std::vector<int> dialogs;

  explicit PickHost(Bien::Model &model) : m(model) {}
  void redraw() override { ++redraws; }
  void markChanged() override { ++changes; }
  void runCommand(std::string_view handler) override { commands.emplace_back(handler); }
  ItemResult applyElementOperation(int op, int element, bool inWindow) override {
    const ItemOutcome outcome = CollectElement(m, op, element);
    return inWindow && outcome == ItemOutcome::Applied ? ItemResult::Continue : ItemResult::Done;
  }
  ItemResult applyNodeOperation(int, int node, bool inWindow) override {
    const bool added = Bien::AddSelectedNode(m, node);
    return inWindow && added ? ItemResult::Continue : ItemResult::Done;
  }
  void pickOperationClick(int op, MouseButton button, int x, int y) override {
    geometry->mouseDown(op, button, x, y);
  }
};

// Half a portal, (0,0)-(0,3)-(3,3)-(3,0), on a 3 x 3 grid of 3 m, shown at
// 20 pixels a metre with the origin at pixel (100, 500).
struct GeometryEditorTest : ::testing::Test {
  std::unique_ptr<Bien::Model> model = std::make_unique<Bien::Model>();
  Bien::Model &m = *model;
  PickHost host{m};
  FrameEditor frame{m, host};
  GeometryEditor geometry{m, frame, host, [this](int op) { host.dialogs.push_back(op); }};
  zul::ScriptedBoxes boxes;

  GeometryEditorTest() {
    host.geometry = &geometry;
    Bien::ResetModel(m);
    m.ViewScale = 20;
    m.UnitFactor = 1;
    m.OriginX = 100;
    m.OriginY = 500;
    m.GridColumnCount = m.GridRowCount = 3;
    for (int k = 1; k <= 3; ++k) m.GridColumnSpacings[k] = m.GridRowSpacings[k] = 3;
    BuildGridPoints(m);
    Bien::AddLoadCase(m, "A");
    for (auto [x, y] : {std::pair{0.0, 0.0}, {0.0, 3.0}, {3.0, 3.0}, {3.0, 0.0}}) {
      const int n = Bien::NewNode(m, x, y);
      m.ModelNodes[n].ScreenX = NhapSL::ScreenX(m, x);
      m.ModelNodes[n].ScreenY = NhapSL::ScreenY(m, y);
    }
    for (int e = 1; e <= 3; ++e) {
      Bien::NewElement(m);
      m.ModelElements[e].End1 = m.ModelNodes[e];
      m.ModelElements[e].End2 = m.ModelNodes[e + 1];
    }
  }

  Pixel at(double x, double y) const {
    return frame.displayPosition(NhapSL::ScreenX(m, x), NhapSL::ScreenY(m, y));
  }
  void click(Pixel p, MouseButton b = MouseButton::Left) {
    frame.mouseDown(b, p.x, p.y);
    frame.mouseUp(p.x, p.y);
  }
  void arm(int op, int pickMode) {
    m.EditOperation = op;
    if (op == 20)
      m.NodePickMode = pickMode;
    else
      m.ElementPickMode = pickMode;
  }
  std::vector<int> selected() const {
    std::vector<int> out;
    for (int k = 1; k <= m.SelectedElementCount; ++k) out.push_back(m.SelectedElements[k]);
    return out;
  }
  std::vector<int> selectedNodes() const {
    std::vector<int> out;
    for (int k = 1; k <= m.SelectedNodeCount; ++k) out.push_back(m.SelectedNodes[k]);
    return out;
  }
};

using Ints = std::vector<int>;

} // namespace

TEST_F(GeometryEditorTest, ClicksCollectElementsAndTheRightButtonOpensTheDialog) {
  arm(19, 3);
  // The right button with nothing collected runs the command again.
  click(at(6, 6), MouseButton::Right);
  EXPECT_EQ(host.commands, (std::vector<std::string>{"SaochepPTClick"}));
  EXPECT_TRUE(host.dialogs.empty());
  // 5 pixels beside the column, twice: it is collected twice. Nothing there:
  // nothing.
  click({105, 470});
  click({105, 470});
  click(at(1.5, 1.5));
  EXPECT_EQ(selected(), (Ints{1, 1}));
  // The middle button does nothing; the right button opens the copy dialog.
  click(at(1.5, 1.5), MouseButton::Middle);
  EXPECT_TRUE(host.dialogs.empty());
  click(at(1.5, 1.5), MouseButton::Right);
  EXPECT_EQ(host.dialogs, (Ints{19}));
  EXPECT_EQ(host.commands.size(), 1u);
  EXPECT_EQ(host.changes, 0); // a selection changes no project
}

TEST_F(GeometryEditorTest, WindowsCollectInTableOrder) {
  // Mirror: a window round the whole frame, then one round the beam alone;
  // the second adds to the first.
  arm(38, 4);
  click(at(-0.5, -0.5));
  EXPECT_EQ(m.AddElementStep, 1);
  click(at(3.5, 3.5));
  EXPECT_EQ(m.AddElementStep, 0);
  EXPECT_EQ(selected(), (Ints{1, 2, 3}));
  click(at(-0.5, 2.5));
  click(at(3.5, 3.5));
  EXPECT_EQ(selected(), (Ints{1, 2, 3, 2}));
  // Move: the nodes of the left column, a window whose border runs through
  // node 2.
  arm(20, 4);
  click(at(-0.5, -0.5));
  click(at(0.5, 3));
  EXPECT_EQ(selectedNodes(), (Ints{1, 2}));
  click(at(9, 9), MouseButton::Right);
  EXPECT_EQ(host.dialogs, (Ints{20}));
}

TEST_F(GeometryEditorTest, TheDivideCollectsUnloadedElementsOnly) {
  // Self weight on the beam is no member load: a window takes all three.
  m.ModelElements[2].SelfWeightFactors[1] = 1;
  arm(37, 4);
  click(at(-1, -1));
  click(at(4, 4));
  EXPECT_EQ(selected(), (Ints{1, 2, 3}));
  EXPECT_TRUE(boxes.shown.empty());
  // A concentrated load on the beam stops the window there.
  m.SelectedElementCount = 0;
  Bien::AddConcentratedLoad(m, 2, 1, "DP", 1, 0, -1, 0);
  click(at(-1, -1));
  click(at(4, 4));
  const std::vector<std::string> refused = {
      "Trên phần tử bạn chọn tồn tại tải trọng thanh, bạn không thể chia cắt được phần tử này !"};
  EXPECT_EQ(boxes.texts(), refused);
  EXPECT_EQ(selected(), (Ints{1}));
  EXPECT_EQ(m.AddElementStep, 0);
  // Picked alone: the message, and nothing collected.
  boxes.clear();
  arm(37, 3);
  const int redraws = host.redraws;
  click(at(1.5, 3));
  EXPECT_EQ(boxes.texts(), refused);
  EXPECT_EQ(selected(), (Ints{1}));
  EXPECT_EQ(host.redraws, redraws + 1);
}

TEST_F(GeometryEditorTest, TheRightButtonDropsAFirstCornerAndRestartsAnEmptyCommand) {
  arm(38, 4);
  click(at(-1, -1));
  ASSERT_EQ(m.AddElementStep, 1);
  click(at(-1, -1), MouseButton::Right);
  EXPECT_EQ(m.AddElementStep, 0);
  EXPECT_EQ(host.commands, (std::vector<std::string>{"TaoPTdoixungClick"}));
  struct Case {
    int op;
    const char *command;
  } cases[] = {{20, "MoveNutClick"}, {37, "ChiacatPTClick"}, {39, "TaoPTdoixungClick"}};
  for (const Case &c : cases) {
    host.commands.clear();
    arm(c.op, 3);
    click(at(9, 9), MouseButton::Right);
    EXPECT_EQ(host.commands, (std::vector<std::string>{c.command})) << c.op;
  }
  // Under 39 with elements collected: the mirror dialog again.
  Bien::AddSelectedElement(m, 1);
  click(at(9, 9), MouseButton::Right);
  EXPECT_EQ(host.dialogs, (Ints{39}));
}

TEST_F(GeometryEditorTest, AnElementAsTheMirrorAxis) {
  Bien::AddSelectedElement(m, 1);
  Bien::AddSelectedElement(m, 2);
  arm(39, 3);
  click(at(7, 1.5)); // no element there
  EXPECT_EQ(m.ModelElementCount, 3);
  click({160, 470}); // on the right column, x = 3
  ASSERT_EQ(m.ModelElementCount, 5);
  const Bien::Phantu &image = m.ModelElements[4];
  EXPECT_EQ((std::vector<double>{image.End1.X, image.End1.Y, image.End2.X, image.End2.Y}),
            (std::vector<double>{6, 0, 6, 3}));
  EXPECT_EQ(m.ModelElements[5].End2.Number, 3);
  EXPECT_TRUE(selected().empty());
  EXPECT_EQ(m.EditOperation, 39);
  EXPECT_EQ(host.changes, 1);
  // With nothing collected a further axis makes nothing.
  click({160, 470});
  EXPECT_EQ(m.ModelElementCount, 5);
}

TEST_F(GeometryEditorTest, TwoPointsAsTheMirrorAxis) {
  Bien::AddSelectedElement(m, 1);
  arm(39, 4);
  click(at(4.5, 4.5)); // no grid point or node within 10 pixels
  EXPECT_EQ(m.AddElementStep, 0);
  // Three pixels off the grid point (3, 3): it is picked, and the line band
  // starts there.
  click({163, 437});
  EXPECT_EQ(m.AddElementStep, 1);
  EXPECT_EQ(frame.BandMode, 1);
  EXPECT_EQ(frame.BandStart, at(3, 3));
  EXPECT_EQ(m.NewElementEnds[1], (Bien::PickedPoint{3, 3, 60, -60}));
  // The same point again: no axis; both points are to be picked anew.
  click(at(3, 3));
  EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Hai nút trùng nhau, không được chọn như vậy!"}));
  EXPECT_EQ(m.AddElementStep, 0);
  EXPECT_EQ(m.ModelElementCount, 3);
  EXPECT_EQ(selected(), (Ints{1}));
  // (3, 3) and (3, 0): the column's image stands at x = 6.
  click(at(3, 3));
  click(at(3, 0));
  ASSERT_EQ(m.ModelElementCount, 4);
  EXPECT_EQ(m.ModelNodes[5].X, 6);
  EXPECT_EQ(m.ModelNodes[6].Y, 3);
  EXPECT_EQ(m.AddElementStep, 0);
  EXPECT_TRUE(selected().empty());
}
