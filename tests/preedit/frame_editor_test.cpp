#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "common/test_util.h"
#include "model/model_store.h"
#include "model/data_file_reader.h"
#include "model/data_file_writer.h"
#include "platform/messages.h"
#include "platform/qt_layer.h"
#include "pre/picture.h"
#include "platform/canvas_record.h"
#include "pre/dialogs/measure_dialog.h"
#include "pre/dialogs/grid_dialog.h"
#include "pre/edit_commands.h"
#include "pre/frame_editor.h"

using namespace zulpre;

namespace {

// A window that records what the editor asks of it.
struct RecordingHost : EditorHost {
  int redraws = 0;
  int zoomAlls = 0;
  std::vector<std::string> commands;
  std::vector<std::string> coordinates;
  std::vector<std::pair<Pixel, Pixel>> bandLines, bandRects;
  std::vector<Pixel> marks;
  std::vector<std::pair<int, int>> moves;
  std::vector<std::pair<int, int>> applied; // (op, element)
  bool zoomWindowEnabled = true;
  EditCursor viewCursor = EditCursor::Default;
  EditCursor screenCursor = EditCursor::Default;

  void redraw() override { ++redraws; }
  void zoomAll() override { ++zoomAlls; }
  void setViewCursor(EditCursor c) override { viewCursor = c; }
  void setScreenCursor(EditCursor c) override { screenCursor = c; }
  void showCoordinates(const std::string &text) override { coordinates.push_back(text); }
  void setZoomWindowEnabled(bool on) override { zoomWindowEnabled = on; }
  void moveImage(int dx, int dy) override { moves.emplace_back(dx, dy); }
  void bandLine(Pixel a, Pixel b) override { bandLines.emplace_back(a, b); }
  void bandRectangle(Pixel a, Pixel b) override { bandRects.emplace_back(a, b); }
  void markNode(Pixel p) override { marks.push_back(p); }
  void runCommand(std::string_view handler) override { commands.emplace_back(handler); }
  ItemResult applyElementOperation(int op, int element, bool) override {
    applied.emplace_back(op, element);
    return ItemResult::Done;
  }
};

// An empty model on a 3 x 3 grid of spacing 3, shown at 20 pixels a unit.
struct EditorFixture : ::testing::Test {
  std::unique_ptr<Bien::Model> model = std::make_unique<Bien::Model>();
  Bien::Model &m = *model;
  RecordingHost host;
  FrameEditor editor{m, host};
  zul::ScriptedBoxes boxes;

  EditorFixture() {
    m.ViewScale = 20;
    m.UnitFactor = 1;
    m.OriginX = 100;
    m.OriginY = 500;
    reset();
  }
  void reset() {
    Bien::ResetModel(m);
    m.GridColumnCount = 3;
    m.GridRowCount = 3;
    for (int k = 1; k <= 3; ++k) m.GridColumnSpacings[k] = m.GridRowSpacings[k] = 3;
    BuildGridPoints(m);
  }

  // The paint-box pixel of a model point.
  Pixel at(double x, double y) const {
    return editor.displayPosition(NhapSL::ScreenX(m, x), NhapSL::ScreenY(m, y));
  }
  void click(Pixel p, MouseButton b = MouseButton::Left) {
    editor.mouseDown(b, p.x, p.y);
    editor.mouseUp(p.x, p.y);
  }
  void click(double x, double y) { click(at(x, y)); }
  // Draws an element with two clicks under operation 1.
  void draw(double x1, double y1, double x2, double y2) {
    m.EditOperation = 1;
    click(x1, y1);
    click(x2, y2);
  }
  struct Counts {
    int nodes, lastNode, elements, lastElement;
    bool operator==(const Counts &) const = default;
  };
  Counts counts() const {
    return {m.ModelNodeCount, m.LastNodeNumber, m.ModelElementCount, m.LastElementNumber};
  }
  // The model coordinates of element e's ends and the numbers of its nodes.
  std::vector<double> ends(int e) const {
    const Bien::Phantu &p = m.ModelElements[e];
    return {p.End1.X, p.End1.Y, double(p.End1.Number), p.End2.X, p.End2.Y, double(p.End2.Number)};
  }
};

} // namespace

TEST_F(EditorFixture, TwoClicksMakeTwoNodesAndAnElement) {
  draw(0, 0, 0, 3);
  EXPECT_EQ(counts(), (Counts{2, 2, 1, 1}));
  EXPECT_EQ(ends(1), (std::vector<double>{0, 0, 1, 0, 3, 2}));
  EXPECT_EQ(m.ModelElements[1].Number, 1);
  EXPECT_EQ(m.ModelNodes[2].ScreenY, -60);
  EXPECT_EQ(m.AddElementStep, 0);
  EXPECT_TRUE(boxes.shown.empty());
  // The node square of each end and one redraw at the end.
  EXPECT_EQ(host.marks, (std::vector<Pixel>{at(0, 0), at(0, 3)}));
  EXPECT_EQ(host.redraws, 1);
  // An existing node and a free grid point: one new node with the next number.
  draw(0, 3, 3, 3);
  EXPECT_EQ(counts(), (Counts{3, 3, 2, 2}));
  EXPECT_EQ(ends(2), (std::vector<double>{0, 3, 2, 3, 3, 3}));
  // A node off the grid is picked too (grid points first).
  m.ModelNodes[3].ScreenX += 200; // moved away from the grid point (3, 3) on screen
  m.EditOperation = 1;
  click(editor.displayPosition(m.ModelNodes[3].ScreenX, m.ModelNodes[3].ScreenY));
  click(3, 0);
  EXPECT_EQ(counts(), (Counts{4, 4, 3, 3}));
  EXPECT_EQ(m.ModelElements[3].End1.Number, 3);
}

TEST_F(EditorFixture, RefusedElementsChangeNothing) {
  draw(0, 0, 0, 3);
  const Counts before = counts();
  draw(0, 3, 0, 0);
  EXPECT_EQ(boxes.texts(),
            (std::vector<std::string>{"Phần tử đã tồn tại, bạn không thể nhập thêm vào được !"}));
  EXPECT_EQ(counts(), before);
  EXPECT_EQ(m.ModelElements[2], Bien::Phantu{});
  // The same point twice on an empty model leaves it empty.
  reset();
  boxes.clear();
  draw(3, 3, 3, 3);
  EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Hai nút trùng nhau, không tạo được phần tử"}));
  EXPECT_EQ(counts(), (Counts{0, 0, 0, 0}));
  EXPECT_EQ(m.ModelNodes[1], Bien::ModelNode{});
  // Operation 1 stays armed: the next two clicks make an element.
  EXPECT_EQ(m.EditOperation, 1);
  click(0, 0);
  click(3, 0);
  EXPECT_EQ(counts(), (Counts{2, 2, 1, 1}));
  // Nothing under the mouse: nothing happens.
  click(at(1.5, 1.5));
  EXPECT_EQ(m.AddElementStep, 0);
}

TEST_F(EditorFixture, FullTablesRefuseTheClick) {
  draw(0, 0, 3, 0);
  const Bien::Phantu first = m.ModelElements[1];
  m.ModelElementCount = Bien::kMaxElements;
  m.LastElementNumber = Bien::kMaxElements;
  m.EditOperation = 1;
  click(0, 3);
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(m.ModelElementCount, Bien::kMaxElements);
  EXPECT_EQ(m.ModelNodeCount, 2);
  EXPECT_EQ(m.AddElementStep, 0);
  EXPECT_EQ(m.ModelElements[1], first);
  // Nodes full: the counted element is withdrawn again.
  m.ModelElementCount = m.LastElementNumber = 1;
  for (int i = 3; i <= Bien::kMaxNodes; ++i) {
    m.ModelNodes[i].ScreenX = 5000 + i; // off the grid
    m.ModelNodes[i].Number = i;
  }
  m.ModelNodeCount = m.LastNodeNumber = Bien::kMaxNodes;
  click(0, 3);
  EXPECT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(counts(), (Counts{Bien::kMaxNodes, Bien::kMaxNodes, 1, 1}));
  EXPECT_EQ(m.AddElementStep, 0);
  // An existing node still takes a first end.
  click(0, 0);
  EXPECT_EQ(m.AddElementStep, 1);
  EXPECT_EQ(m.ModelElementCount, 2);
}

TEST_F(EditorFixture, DeletingElementsAndTheirNodes) {
  draw(0, 0, 3, 0);
  m.EditOperation = 2;
  m.ElementPickMode = 3;
  click(at(1.5, 0));
  EXPECT_EQ(counts(), (Counts{0, 2, 0, 1}));
  EXPECT_EQ(m.ModelNodes[1], Bien::ModelNode{});
  // A chain of three: deleting the middle one removes no node.
  reset();
  draw(0, 0, 3, 0);
  draw(3, 0, 6, 0);
  draw(6, 0, 9, 0);
  m.EditOperation = 2;
  click(at(4.5, 0.2));
  EXPECT_EQ(counts(), (Counts{4, 4, 2, 3}));
  EXPECT_EQ(m.ModelElements[1].Number, 1);
  EXPECT_EQ(m.ModelElements[2].Number, 3);
  // Deleting the first one now removes both its nodes, which no element uses.
  click(at(1.5, 0));
  EXPECT_EQ(counts(), (Counts{2, 4, 1, 3}));
  EXPECT_EQ(m.ModelNodes[1].Number, 3);
  // A click on the line beyond the element's end picks nothing.
  const int redraws = host.redraws;
  click(at(9, 0).x + 3, at(9, 0).y);
  EXPECT_EQ(m.ModelElementCount, 1);
  EXPECT_EQ(host.redraws, redraws);
  // The right button runs the delete command again.
  click(at(0, 0), MouseButton::Right);
  EXPECT_EQ(host.commands, (std::vector<std::string>{"XoaPTThanhClick"}));
}

TEST_F(EditorFixture, AFreedNodeSlotStartsEmptyWhenReused) {
  draw(0, 0, 0, 3);
  m.ModelNodes[2].SupportCode = 111;
  m.ModelNodes[2].NodeLoads[1].Fx = 5;
  m.EditOperation = 2;
  m.ElementPickMode = 3;
  click(at(0, 1.5));
  draw(3, 0, 3, 3);
  EXPECT_EQ(m.ModelNodes[2].SupportCode, 0);
  EXPECT_EQ(m.ModelNodes[2].NodeLoads[1].Fx, 0.0);
  EXPECT_EQ(m.ModelNodes[2].Number, 4);
}

TEST_F(EditorFixture, WindowPicking) {
  draw(0, 0, 3, 0);
  draw(3, 0, 3, 3);
  draw(0, 3, 3, 3);
  // A window around one end of the first two elements only: nothing deleted.
  m.EditOperation = 2;
  m.ElementPickMode = 4;
  const Pixel a = at(2.5, -0.5), b = at(3.5, 0.5);
  click(a);
  EXPECT_EQ(m.AddElementStep, 1);
  editor.mouseMove(b.x, b.y);
  ASSERT_EQ(host.bandRects.size(), 2u); // erase, draw
  EXPECT_EQ(host.bandRects[1], std::make_pair(a, b));
  click(b);
  EXPECT_EQ(counts(), (Counts{4, 4, 3, 3}));
  EXPECT_EQ(m.AddElementStep, 0);
  // A window around the whole model deletes everything.
  click(at(-1, -1));
  click(at(4, 4));
  EXPECT_EQ(counts(), (Counts{0, 4, 0, 3}));
  // A node exactly on the border of a window is in it.
  draw(0, 0, 3, 0);
  m.EditOperation = 14;
  m.NodePickMode = 4;
  struct NodeHost : RecordingHost {
    std::vector<int> nodes;
    ItemResult applyNodeOperation(int, int node, bool) override {
      nodes.push_back(node);
      return ItemResult::Continue;
    }
  } nodeHost;
  FrameEditor nodeEditor{m, nodeHost};
  const Pixel n1 = at(0, 0);
  nodeEditor.mouseDown(MouseButton::Left, n1.x, n1.y);
  nodeEditor.mouseDown(MouseButton::Left, n1.x + 30, n1.y - 30);
  EXPECT_EQ(nodeHost.nodes, (std::vector<int>{1}));
}

TEST_F(EditorFixture, OtherOperationsGetTheFirstElementHit) {
  draw(0, 0, 3, 0);
  draw(0, 0, 0, 3);
  m.EditOperation = 7;
  m.ElementPickMode = 3;
  click(at(0, 1.5));
  EXPECT_EQ(host.applied, (std::vector<std::pair<int, int>>{{7, 2}}));
  // Pick modes other than one element or a window make a left click do nothing.
  m.ElementPickMode = 1;
  click(at(0, 1.5));
  EXPECT_EQ(host.applied.size(), 1u);
  // The secondary button: the selection step, then the command when not confirmed;
  // the middle button does the same for this operation and nothing for 14.
  click(at(0, 1.5), MouseButton::Middle);
  EXPECT_EQ(host.commands, (std::vector<std::string>{"Titrngthanh1Click"}));
  m.EditOperation = 14;
  click(at(0, 1.5), MouseButton::Middle);
  EXPECT_EQ(host.commands.size(), 1u);
  // A window's first corner is dropped by the selection step, which shows no
  // dialog; the choice stays unconfirmed, so the command runs.
  m.EditOperation = 7;
  m.ElementPickMode = 4;
  click(at(-1, -1));
  click(at(0, 0), MouseButton::Right);
  EXPECT_EQ(m.AddElementStep, 0);
  EXPECT_EQ(host.commands.size(), 2u);
}

TEST_F(EditorFixture, ViewOperations) {
  // Zoom in three times.
  m.EditOperation = 33;
  for (int k = 0; k < 3; ++k) click(at(1, 1));
  EXPECT_NEAR(m.ViewZoom, 1.331, 1e-12);
  EXPECT_FALSE(host.zoomWindowEnabled);
  EXPECT_EQ(host.viewCursor, EditCursor::ZoomIn);
  // Right click during a pan returns to the operation armed before it,
  // without its command.
  m.ResumeOperation = 7;
  m.EditOperation = 4;
  editor.mouseDown(MouseButton::Left, 10, 10);
  EXPECT_EQ(host.screenCursor, EditCursor::DragDown);
  editor.mouseUp(30, 50);
  EXPECT_EQ(host.moves, (std::vector<std::pair<int, int>>{{20, 40}}));
  EXPECT_EQ(host.screenCursor, EditCursor::Default);
  click({0, 0}, MouseButton::Right);
  EXPECT_EQ(m.EditOperation, 7);
  EXPECT_TRUE(host.commands.empty());
}

TEST_F(EditorFixture, ZoomWindow) {
  m.ViewZoom = 1;
  m.EditOperation = 21;
  click({100, 100});
  EXPECT_EQ(m.ViewZoom, 1.0);
  click({164, 148});
  EXPECT_EQ(m.ViewZoom, 10.0);
  EXPECT_EQ(m.EditOperation, 0);
  EXPECT_FALSE(host.zoomWindowEnabled);
  // Image moves by round((OriginX - left) * zoom), round((OriginY - bottom) * zoom).
  EXPECT_EQ(host.moves, (std::vector<std::pair<int, int>>{{0, 3520}}));
  // A window of zero height changes nothing.
  host.moves.clear();
  host.zoomWindowEnabled = true;
  m.EditOperation = 21;
  click({100, 100});
  click({164, 100});
  EXPECT_EQ(m.ViewZoom, 10.0);
  EXPECT_TRUE(host.moves.empty());
  EXPECT_TRUE(host.zoomWindowEnabled);
  // The right button abandons the zoom window and its first corner.
  click({100, 100});
  click({0, 0}, MouseButton::Right);
  EXPECT_EQ(m.EditOperation, 0);
  EXPECT_EQ(m.AddElementStep, 0);
}

TEST_F(EditorFixture, MouseMoveShowsCoordinatesAndSnapsTheBand) {
  const Pixel p = at(3, 6);
  editor.mouseMove(p.x, p.y);
  EXPECT_EQ(host.coordinates, (std::vector<std::string>{"3.00 : 6.00"}));
  m.ViewScale = 0;
  editor.mouseMove(p.x, p.y);
  EXPECT_EQ(host.coordinates.size(), 1u);
  m.ViewScale = 20;
  // After the first end the line band follows the mouse and snaps to grid points.
  m.EditOperation = 1;
  click(0, 0);
  editor.mouseMove(p.x + 4, p.y - 7);
  EXPECT_EQ(host.viewCursor, EditCursor::Add);
  ASSERT_EQ(host.bandLines.size(), 2u);
  EXPECT_EQ(host.bandLines[1], std::make_pair(at(0, 0), p));
  editor.mouseMove(p.x + 30, p.y);
  EXPECT_EQ(host.bandLines[3].second, (Pixel{p.x + 30, p.y}));
}

TEST_F(EditorFixture, Measuring) {
  draw(0, 0, 3, 0);
  draw(3, 0, 3, 3);
  m.EditOperation = 35;
  click(0, 0);
  EXPECT_EQ(m.MeasureStep, 1);
  EXPECT_EQ(m.MeasurementCount, 1);
  click(0, 0);
  EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Hai nút trùng nhau, không được chọn như vậy!"}));
  EXPECT_EQ(m.MeasurementCount, 0);
  EXPECT_EQ(m.MeasureStep, 0);
  click(3, 3);
  click(0, 0);
  EXPECT_EQ(m.MeasurementCount, 1);
  EXPECT_EQ(m.Measurements[1], (Bien::Measurement{3, 1}));
  click(0, 0);
  click(3, 3);
  EXPECT_EQ(boxes.texts().back(), "Khoảng cách đã có, bạn không thể đo được nữa !");
  EXPECT_EQ(m.MeasurementCount, 1);
  EXPECT_EQ(m.Measurements[2], Bien::Measurement{});
  // A full table refuses the next measurement with a message.
  m.MeasurementCount = Bien::kMaxMeasurements;
  boxes.clear();
  click(3, 0);
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(m.MeasureStep, 0);
  EXPECT_EQ(m.MeasurementCount, Bien::kMaxMeasurements);
  // A pending measurement whose entry was emptied restarts at the next node.
  m.MeasurementCount = 1;
  click(3, 0);
  m.MeasurementCount = 0;
  click(0, 0);
  EXPECT_EQ(m.MeasureStep, 1);
  EXPECT_EQ(m.MeasurementCount, 1);
  EXPECT_EQ(m.Measurements[1].A, 1);
}

TEST_F(EditorFixture, RenumberingNodesAndElements) {
  draw(3, 3, 0, 3);
  draw(3, 0, 0, 0);
  draw(0, 0, 0, 3);
  NutClick(m, host);
  std::vector<int> numbers;
  for (int i = 1; i <= m.ModelNodeCount; ++i) numbers.push_back(m.ModelNodes[i].Number);
  EXPECT_EQ(numbers, (std::vector<int>{4, 3, 2, 1}));
  EXPECT_EQ(ends(1), (std::vector<double>{3, 3, 4, 0, 3, 3}));
  EXPECT_EQ(ends(3), (std::vector<double>{0, 0, 1, 0, 3, 3}));
  EXPECT_EQ(m.LastNodeNumber, 4);
  ThanhClick(m, host);
  EXPECT_EQ(m.ModelElements[1].Number, 3); // midpoint (1.5, 3)
  EXPECT_EQ(m.ModelElements[2].Number, 1); // midpoint (1.5, 0)
  EXPECT_EQ(m.ModelElements[3].Number, 2); // midpoint (0, 1.5)
  EXPECT_EQ(m.LastElementNumber, 3);
}

TEST_F(EditorFixture, GridCommandBuildsThePoints) {
  Bien::ResetModel(m);
  zul::setModalHook([&](QDialog &d) -> std::optional<int> {
    auto &grid = dynamic_cast<TFrmNhapLD &>(d);
    for (auto *side : {&grid.columns, &grid.rows}) {
      side->name->setText("1");
      side->count->setText("2");
      side->distance->setText("8");
      side->add->click();
    }
    d.findChild<QPushButton *>("BitBtn1")->click();
    return d.result();
  });
  m.ElementLayer = 5;
  TaoHeluoiClick(m, host);
  zul::setModalHook(nullptr);
  EXPECT_EQ(m.GridColumnCount, 2);
  EXPECT_EQ(m.GridRowSpacings[2], 4.0);
  EXPECT_EQ(host.zoomAlls, 1);
  EXPECT_EQ(m.ElementLayer, 0);
  EXPECT_EQ(m.GridPoints[2][1], (Bien::GridPoint{4, 8, 80, -160}));
  EXPECT_EQ(m.GridPoints[0][2], (Bien::GridPoint{8, 0, 160, 0}));
}

TEST_F(EditorFixture, MeasureCommand) {
  draw(0, 0, 3, 0);
  TFrmDim dialog;
  auto answer = [&](int choice, int result) {
    zul::setModalHook([=](QDialog &d) -> std::optional<int> {
      dynamic_cast<TFrmDim &>(d).setChoice(choice);
      return result;
    });
  };
  m.EditOperation = 7;
  answer(0, QDialog::Rejected);
  DoKhoangCachClick(m, host, dialog);
  EXPECT_EQ(m.EditOperation, 7);
  answer(0, QDialog::Accepted);
  DoKhoangCachClick(m, host, dialog);
  EXPECT_EQ(m.EditOperation, 35);
  EXPECT_EQ(m.ResumeOperation, 35);
  click(0, 0);
  click(3, 0);
  click(0, 0);
  EXPECT_EQ(m.MeasurementCount, 2);
  answer(1, QDialog::Accepted);
  DoKhoangCachClick(m, host, dialog);
  zul::setModalHook(nullptr);
  EXPECT_EQ(m.MeasurementCount, 0);
  EXPECT_EQ(m.MeasureStep, 0);
  EXPECT_EQ(m.Measurements[1], Bien::Measurement{});
}

TEST_F(EditorFixture, WhichItemWinsWhenSeveralAreNear) {
  // Grid points 5 pixels apart: the lowest row, then the leftmost column wins.
  m.GridColumnCount = m.GridRowCount = 2;
  for (int k = 1; k <= 2; ++k) m.GridColumnSpacings[k] = m.GridRowSpacings[k] = 0.25;
  BuildGridPoints(m);
  m.EditOperation = 1;
  click(at(0.25, 0.25));
  EXPECT_EQ(m.NewElementEnds[1], (Bien::PickedPoint{0, 0, 0, 0}));
  Bien::CancelPendingElement(m);
  // A grid point within 10 pixels wins over a node nearer to the click.
  reset();
  for (int k = 0; k < 2; ++k) {
    const int n = Bien::NewNode(m, 0.2 + 0.05 * k, 0);
    m.ModelNodes[n].ScreenX = 4 + k;
  }
  m.EditOperation = 1;
  click({106, 500});
  EXPECT_EQ(m.NewElementEnds[1], (Bien::PickedPoint{0, 0, 0, 0}));
  Bien::CancelPendingElement(m);
  // Two nodes within 10 pixels of a click: the earlier in the table.
  struct NodeHost : RecordingHost {
    std::vector<int> nodes;
    ItemResult applyNodeOperation(int, int node, bool) override {
      nodes.push_back(node);
      return ItemResult::Done;
    }
  } nodeHost;
  FrameEditor nodeEditor{m, nodeHost};
  m.EditOperation = 6;
  m.NodePickMode = 3;
  nodeEditor.mouseDown(MouseButton::Left, 106, 500);
  EXPECT_EQ(nodeHost.nodes, (std::vector<int>{1}));
}

TEST_F(EditorFixture, AModelDrawnWithTheMouseReadsBackEqual) {
  draw(0, 0, 0, 3);
  draw(0, 3, 3, 3);
  draw(3, 3, 3, 0);
  draw(0, 3, 3, 0);
  m.EditOperation = 2;
  m.ElementPickMode = 3;
  click(at(1.5, 1.5)); // the diagonal goes again: numbers keep a gap
  draw(3, 3, 6, 3);
  ASSERT_EQ(counts(), (Counts{5, 5, 4, 5}));
  zultest::TempDir dir;
  const std::string file = dir.file("KHUNG.zul");
  ASSERT_TRUE(Bien::SaveProject(m, file));
  auto loaded = std::make_unique<Bien::Model>();
  ASSERT_TRUE(Bien::LoadProject(*loaded, file).ok());
  EXPECT_EQ(Bien::DataFileText(*loaded), Bien::DataFileText(m));
  ASSERT_EQ(loaded->ModelNodeCount, m.ModelNodeCount);
  ASSERT_EQ(loaded->ModelElementCount, m.ModelElementCount);
  for (int i = 1; i <= m.ModelNodeCount; ++i) {
    const Bien::ModelNode &a = m.ModelNodes[i], &b = loaded->ModelNodes[i];
    EXPECT_EQ(std::make_tuple(a.X, a.Y, a.Number), std::make_tuple(b.X, b.Y, b.Number)) << i;
  }
  for (int i = 1; i <= m.ModelElementCount; ++i) {
    const Bien::Phantu &a = m.ModelElements[i], &b = loaded->ModelElements[i];
    EXPECT_EQ(std::make_tuple(a.Number, a.End1.Number, a.End2.Number, a.End2.X, a.End2.Y),
              std::make_tuple(b.Number, b.End1.Number, b.End2.Number, b.End2.X, b.End2.Y))
        << i;
  }
  EXPECT_EQ(loaded->GridColumnCount, 3);
  EXPECT_EQ(loaded->GridRowSpacings[3], 3.0);
  EXPECT_EQ(loaded->LastElementNumber, 5);
}

TEST_F(EditorFixture, MeasurementsFollowTheNodesWhenNodesGo) {
  draw(0, 0, 3, 0);
  draw(3, 0, 6, 0);
  draw(6, 0, 9, 0);
  m.EditOperation = 35;
  click(6, 0);
  click(9, 0); // nodes 3 and 4
  click(0, 0);
  click(6, 0); // nodes 1 and 3
  click(9, 0); // pending at node 4
  ASSERT_EQ(m.MeasurementCount, 3);
  m.EditOperation = 2;
  m.ElementPickMode = 3;
  click(at(1.5, 0)); // removes node 1
  ASSERT_EQ(m.ModelNodeCount, 3);
  EXPECT_EQ(m.MeasurementCount, 2);
  EXPECT_EQ(m.Measurements[1], (Bien::Measurement{2, 3}));
  EXPECT_EQ(m.Measurements[2], (Bien::Measurement{3, 0}));
  EXPECT_EQ(m.Measurements[3], Bien::Measurement{});
  // The pending measurement goes with its node, and the next pick starts anew.
  click(at(7.5, 0));
  EXPECT_EQ(m.MeasurementCount, 0);
  EXPECT_EQ(m.MeasureStep, 0);
}

// Windows of one pixel zoom by 480 each: a few of them put the model far
// beyond any int pixel. Picking, deleting, the read-out and the repaint must
// still work on the limited offsets (the sanitizers catch an overflow).
TEST_F(EditorFixture, TinyZoomWindowsKeepPixelsInRange) {
  draw(0, 0, 3, 3);
  m.ViewZoom = 1;
  for (int k = 0; k < 4; ++k) {
    m.EditOperation = 21;
    click({300, 300});
    click({301, 301});
  }
  EXPECT_GT(m.ViewZoom, 5e10);
  editor.mouseMove(300, 300);
  m.EditOperation = 1;
  click({300, 300});
  EXPECT_EQ(m.AddElementStep, 0);
  // The element now runs from the origin (100, 500) up and to the right far
  // off the view: a click beside it picks nothing, a click on it deletes it.
  m.EditOperation = 2;
  m.ElementPickMode = 3;
  click({300, 200});
  EXPECT_EQ(m.ModelElementCount, 1);
  NhapSL::Picture picture(m);
  Bien::AddMeasurement(m, 1, 2);
  zul::RecordingCanvas canvas;
  picture.ReDraw(canvas);
  EXPECT_FALSE(canvas.figures().empty());
  click({300, 300});
  EXPECT_EQ(m.ModelElementCount, 0);
}
