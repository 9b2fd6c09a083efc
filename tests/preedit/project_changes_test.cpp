// Whether the project changed since it was loaded or saved: every editing
// path marks it, a save and a load clear it, and what a save does not write
// (measurements, the view, the display switches) leaves it as it was. The
// main window shows it by the save question when it closes.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/test_util.h"
#include "model/data_file_editor.h"
#include "model/model_store.h"
#include "platform/messages.h"
#include "platform/qt_layer.h"
#include "platform/surface_view.h"
#include "pre/dialogs/grid_dialog.h"
#include "pre/dialogs/measure_dialog.h"
#include "pre/editor_binding.h"
#include "pre/frame_editor.h"
#include "pre/main_window.h"
#include "pre/open_dialog.h"
#include "pre/startup.h"

using namespace zulpre;

namespace {

// Two columns of 3 and a beam of 6, on a grid of one 6 by one 3.
const std::string kFrame = "C Chuong trinh tinh toan khung phang\r\nHE THONG\r\nDONVI=T,M \r\n\r\n"
                           "HE LUOI\r\nSC=1\r\n6.00 \r\nSH=1\r\n3.00 \r\n\r\n"
                           "NUT\r\n1 0 0\r\n2 0 3\r\n3 6 3\r\n4 6 0\r\n\r\n"
                           "PHAN TU\r\n1 1 2\r\n2 2 3\r\n3 4 3\r\n\r\nKET THUC\r\n";
const char *const kSaveQuestion = "Bạn có muốn ghi lại tệp tin dữ liệu không";

struct ProjectChanges : ::testing::Test {
  zultest::TempDir prog, data;
  std::unique_ptr<Bien::Model> model = std::make_unique<Bien::Model>();
  std::unique_ptr<TFrmChinh> window;
  FrameEditorBinding *binding = nullptr;

  // A window with the project open, as at start-up.
  void open() {
    zultest::writeAll(data.file("K.zul"), kFrame);
    zultest::writeAll(prog.file("zulin.sys"), data.file("K.zul"));
    Bien::ResetModel(*model);
    MainWindowOptions options;
    options.programFolder = prog.path();
    options.recentStore = prog.file("zulpre.mru");
    window = std::make_unique<TFrmChinh>(*model, options);
    createLifetimeDialogs(*window);
    binding = attachFrameEditor(*window);
    window->FormShow();
  }
  void TearDown() override { zul::setModalHook(nullptr); }

  void trigger(const char *name) { window->action(QString::fromLatin1(name))->trigger(); }
  QPoint at(double x, double y) {
    const Pixel p = binding->editor().displayPosition(NhapSL::ScreenX(*model, x),
                                                      NhapSL::ScreenY(*model, y));
    return {p.x, p.y};
  }
  void click(double x, double y, Qt::MouseButton b = Qt::LeftButton) {
    emit window->SB->mousePressed(at(x, y), b, {});
    emit window->SB->mouseReleased(at(x, y), b, {});
  }
  // Every dialog answered by `answer` (its result), the boxes by "no".
  void answerDialogs(std::function<int(QDialog &)> answer) {
    zul::setModalHook([answer](QDialog &d) -> std::optional<int> { return answer(d); });
  }
  // Closing the window asks the save question (answered "&Không").
  bool asksOnClose() {
    zul::setModalHook(nullptr);
    zul::ScriptedBoxes boxes;
    boxes.defaultAnswer = zul::kResultNo;
    window->close();
    for (const std::string &t : boxes.texts())
      if (t == kSaveQuestion) return true;
    return false;
  }
};

// The grid dialog: one more column spacing of 3 when `add`, then "&Nhận".
int gridDialog(QDialog &d, bool add) {
  auto *grid = qobject_cast<TFrmNhapLD *>(&d);
  if (!grid) return 2;
  if (add) {
    grid->columns.name->setText("2");
    grid->columns.count->setText("1");
    grid->columns.distance->setText("3");
    grid->columns.add->click();
  }
  d.findChild<QPushButton *>("BitBtn1")->click();
  return d.result();
}

} // namespace

TEST_F(ProjectChanges, EveryEditingPathMarksTheProjectChanged) {
  struct Case {
    const char *name;
    bool changes;
    std::function<void(ProjectChanges &)> run;
  } cases[] = {
      {"nothing", false, [](ProjectChanges &) {}},
      {"add an element with the mouse", true,
       [](ProjectChanges &t) {
         t.trigger("ToolbarButton974");
         t.click(0, 0);
         t.click(6, 0);
       }},
      {"delete an element with the mouse", true,
       [](ProjectChanges &t) {
         t.trigger("XoaPTThanhClick");
         t.click(3, 3);
       }},
      {"a grid spacing added", true,
       [](ProjectChanges &t) {
         t.answerDialogs([](QDialog &d) { return gridDialog(d, true); });
         t.trigger("TaoHeluoiClick");
       }},
      {"the grid dialog without a change", false,
       [](ProjectChanges &t) {
         t.answerDialogs([](QDialog &d) { return gridDialog(d, false); });
         t.trigger("TaoHeluoiClick");
       }},
      {"renumber the nodes", true, [](ProjectChanges &t) { t.trigger("NutClick"); }},
      {"renumber the elements", true, [](ProjectChanges &t) { t.trigger("ThanhClick"); }},
      {"the units dialog accepted", true,
       [](ProjectChanges &t) {
         t.answerDialogs([](QDialog &) { return 1; });
         t.trigger("CauhinhClick");
       }},
      {"the units dialog left", false,
       [](ProjectChanges &t) {
         t.answerDialogs([](QDialog &) { return 2; });
         t.trigger("CauhinhClick");
       }},
      // Measurements, the view, the display switches and the drawing
      // parameters are not in the data file.
      {"measure two nodes", false,
       [](ProjectChanges &t) {
         t.answerDialogs([](QDialog &d) { return qobject_cast<TFrmDim *>(&d) ? 1 : 2; });
         t.trigger("Dim");
         t.click(0, 0);
         t.click(6, 0);
         EXPECT_EQ(t.model->MeasurementCount, 1);
       }},
      {"zoom and fit", false,
       [](ProjectChanges &t) {
         t.trigger("ZoomIn");
         t.window->ZoomTCClick();
       }},
      {"a dialog of an editing command accepted", true,
       [](ProjectChanges &t) {
         QDialog d(t.window.get());
         t.answerDialogs([](QDialog &) { return 1; });
         zul::showModal(d);
       }},
      {"a dialog of an editing command left", false,
       [](ProjectChanges &t) {
         QDialog d(t.window.get());
         t.answerDialogs([](QDialog &) { return 0; });
         zul::showModal(d);
       }},
      {"a message box", false,
       [](ProjectChanges &t) {
         zul::installQtBoxes();
         t.answerDialogs([](QDialog &) { return 1; });
         zul::showMessage("Không tìm thấy tệp tin");
         zul::setBoxHandler(nullptr);
       }},
      {"display and parameters dialogs accepted", false,
       [](ProjectChanges &t) {
         t.answerDialogs([](QDialog &) { return 1; });
         t.trigger("HienthiClick");
         t.window->Thitlpthams1Click();
       }},
      // A save, a load and a reload from the text editor start afresh.
      {"an edit, then saved", false,
       [](ProjectChanges &t) {
         t.trigger("NutClick");
         t.window->Ghit1Click();
       }},
      {"an edit, then saved under another name", false,
       [](ProjectChanges &t) {
         t.trigger("NutClick");
         const std::string other = t.data.file("L.zul");
         t.answerDialogs([other](QDialog &d) {
           auto *o = qobject_cast<TfmOpen *>(&d);
           if (!o) return 2;
           o->edFileName->setText(zul::qs(other));
           return 1;
         });
         t.window->GhitepClick();
       }},
      {"an edit, then reloaded after a save in the text editor", false,
       [](ProjectChanges &t) {
         t.trigger("NutClick");
         t.answerDialogs([](QDialog &d) {
           if (auto *editor = dynamic_cast<zul::TEditForm *>(&d)) editor->Save1Click();
           return 2;
         });
         zul::ScriptedBoxes boxes;
         boxes.defaultAnswer = zul::kResultNo; // unsaved changes are offered first
         t.window->SuaTepTinClick();
         EXPECT_EQ(boxes.texts(), std::vector<std::string>{kSaveQuestion});
       }},
      {"an edit, then a save that fails", true,
       [](ProjectChanges &t) {
         t.trigger("NutClick");
         zul::ScriptedBoxes boxes;
         t.model->DataFileName = t.data.file("no-such-folder/K.zul");
         t.window->Ghit1Click();
         EXPECT_EQ(boxes.shown.size(), 1u); // the write error
       }},
  };
  for (const Case &c : cases) {
    open();
    {
      zul::ScriptedBoxes boxes;
      c.run(*this);
    }
    EXPECT_EQ(asksOnClose(), c.changes) << c.name;
    window.reset();
  }
}

// The frame editor marks the project changed for every operation it hands to
// its host, and for the elements it deletes itself.
TEST(FrameEditorChanges, OperationsHandedToTheHostMarkTheProject) {
  struct Host : EditorHost {
    int elements = 0, nodes = 0, picks = 0;
    ItemResult applyElementOperation(int, int, bool) override { return ++elements, ItemResult::Done; }
    ItemResult applyNodeOperation(int, int, bool) override { return ++nodes, ItemResult::Done; }
    void pickOperationClick(int, MouseButton, int, int) override { ++picks; }
  } host;
  auto model = std::make_unique<Bien::Model>();
  Bien::Model &m = *model;
  Bien::ResetModel(m);
  m.ViewScale = 20;
  m.UnitFactor = 1;
  m.OriginX = 100;
  m.OriginY = 500;
  FrameEditor editor(m, host);
  const int a = Bien::NewNode(m, 0, 0), b = Bien::NewNode(m, 0, 3);
  const int e = Bien::NewElement(m);
  m.ModelElements[e].End1 = m.ModelNodes[a];
  m.ModelElements[e].End2 = m.ModelNodes[b];
  for (int i : {a, b}) {
    m.ModelNodes[i].ScreenX = NhapSL::ScreenX(m, m.ModelNodes[i].X);
    m.ModelNodes[i].ScreenY = NhapSL::ScreenY(m, m.ModelNodes[i].Y);
  }
  m.ModelElements[e].End1 = m.ModelNodes[a];
  m.ModelElements[e].End2 = m.ModelNodes[b];
  m.ElementPickMode = m.NodePickMode = 3;
  auto clickAt = [&](double x, double y) {
    const Pixel p = editor.displayPosition(NhapSL::ScreenX(m, x), NhapSL::ScreenY(m, y));
    editor.mouseDown(MouseButton::Left, p.x, p.y);
    editor.mouseUp(p.x, p.y);
  };
  struct Step {
    int op;
    double x, y;
    int Host::*count;
  } steps[] = {{5, 0, 1.5, &Host::elements}, {6, 0, 3, &Host::nodes}, {37, 2, 2, &Host::picks}};
  for (const Step &s : steps) {
    const uint64_t before = m.ChangeCount;
    m.EditOperation = s.op;
    clickAt(s.x, s.y);
    EXPECT_EQ(host.*s.count, 1) << s.op;
    EXPECT_GT(m.ChangeCount, before) << s.op;
  }
  // The zoom operations change nothing a save writes.
  const uint64_t before = m.ChangeCount;
  m.EditOperation = 33;
  clickAt(1, 1);
  EXPECT_EQ(m.ChangeCount, before);
  m.EditOperation = 2;
  clickAt(0, 1.5);
  EXPECT_EQ(m.ModelElementCount, 0);
  EXPECT_GT(m.ChangeCount, before);
}
