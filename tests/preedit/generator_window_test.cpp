/*
 * Drives the real main window from createMainWindow through its named actions and paint-box mouse
 * signals, opening a small project at start-up. Each generator command shows a modal dialog. The
 * modal hook routes it to an Answerer, which fills the dialog with a small structure and presses
 * "&Xem" the first time and "&Nhận" after that. Together these check how each command arms its
 * operation, how right clicks bring the dialog back and then stop, and how the save question
 * guards a changed project.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <string>
#include <vector>

#include "common/test_util.h"
#include "model/data_file_writer.h"
#include "model/model_store.h"
#include "platform/messages.h"
#include "platform/qt_layer.h"
#include "platform/surface_view.h"
#include "pre/dialogs/generator_dialogs.h"
#include "pre/editor_binding.h"
#include "pre/main_window.h"
#include "pre/startup.h"

using namespace zulpre;

namespace {

// A two-node, one-element project with a load case.
const std::string kSmall = "C Chuong trinh tinh toan khung phang\r\nHE THONG\r\nDONVI=T,M \r\n\r\n"
                           "NUT\r\n1 0 0\r\n2 0 3\r\n\r\nPHAN TU\r\n1 1 2\r\n\r\n"
                           "TAI TRONG 1\r\nTH TAI 1 TT\r\n\r\nKET THUC\r\n";

// The main window on the small project, opened at start-up, with the editor.
struct GeneratorWindowTest : ::testing::Test {
  zultest::TempDir prog, data;
  std::unique_ptr<Bien::Model> model = std::make_unique<Bien::Model>();
  std::unique_ptr<TFrmChinh> window;
  FrameEditorBinding *binding = nullptr;

  void SetUp() override {
    // The system file's content is the data file's path, so FormShow in SetUp opens K.zul before
    // any command runs.
    zultest::writeAll(data.file("K.zul"), kSmall);
    zultest::writeAll(prog.file("zulin.sys"), data.file("K.zul"));
    MainWindowOptions options;
    options.programFolder = prog.path();
    options.recentStore = prog.file("zulpre.mru");
    ProgramWindow program = createMainWindow(*model, options);
    window = std::move(program.window);
    binding = program.binding;
    window->FormShow();
  }
  // Clearing the hook here means an assertion that ends a test early cannot leave its Answerer
  // answering the next test's dialogs.
  void TearDown() override { zul::setModalHook(nullptr); }

  void trigger(const char *name) { window->action(QString::fromLatin1(name))->trigger(); }
  // The pixel comes from the editor's own conversion, and the press and release are emitted on SB
  // directly, so the binding sees them as real clicks on that model point.
  void click(double x, double y, Qt::MouseButton b) {
    const Pixel p = binding->editor().displayPosition(NhapSL::ScreenX(*model, x),
                                                      NhapSL::ScreenY(*model, y));
    emit window->SB->mousePressed({p.x, p.y}, b, {});
    emit window->SB->mouseReleased({p.x, p.y}, b, {});
  }
};

// Fills whichever generator dialog is shown with a small structure and
// presses "&Xem" on the first showing, "&Nhận" on the next ones.
struct Answerer {
  // The object name of each dialog in the order shown; its size also picks the button, so one
  // Answerer has to cover exactly one command.
  std::vector<QString> shown;
  std::optional<int> operator()(QDialog &d) {
    shown.push_back(d.objectName());
    auto type = [](QLineEdit *e, const char *text) { e->setText(QString::fromLatin1(text)); };
    if (auto *frame = qobject_cast<TFrmThuVienKP *>(&d)) {
      // Entries are added only to an empty list, so a reshown dialog that still holds them is not
      // filled a second time.
      if (frame->bays.list.count() == 0)
        for (SpacingListEditor *side : {&frame->bays, &frame->storeys}) {
          type(side->name, "1");
          type(side->count, "1");
          type(side->distance, "4");
          side->add->click();
        }
    } else if (auto *beam = qobject_cast<TFrmTVDamLT *>(&d)) {
      if (beam->spans.list.count() == 0) {
        type(beam->spans.name, "1");
        type(beam->spans.count, "2");
        type(beam->spans.distance, "8");
        beam->spans.add->click();
      }
    } else if (auto *truss = qobject_cast<TrussDialog *>(&d)) {
      // For these trusses Edit2 carries the panel count: 2 gives the 6 nodes of the triangle and
      // the 8 of the trapezoid that the cases expect. Only the trapezoid dialog has an Edit4; it
      // is null for the triangle.
      type(truss->Edit1, "12");
      type(truss->Edit2, "2");
      type(truss->Edit3, "1");
      if (truss->Edit4) type(truss->Edit4, "2");
    } else {
      // Any dialog that is not a generator dialog gets no answer from this hook.
      return std::nullopt;
    }
    // Each dialog that reaches this cast matched one of the generator types above.
    auto *generator = static_cast<GeneratorDialog *>(&d);
    (shown.size() == 1 ? generator->BitBtXem : generator->BitBtNhan)->click();
    return d.result();
  }
};

} // namespace

TEST_F(GeneratorWindowTest, XemKeepsTheOperationARightClickBringsTheDialogBackNhanDisarms) {
  struct Case {
    const char *command;
    int op;
    const char *dialog;
    int nodes;
  } cases[] = {
      {"Khungphng1Click", 18, "TFrmThuVienKP", 4},
      {"ToolbarButton975", 18, "TFrmThuVienKP", 4},
      {"Dmlintc1Click", 27, "TFrmTVDamLT", 3},
      {"Dntamgic1Click", 28, "TFrmTVDanTG", 6},
      {"Dnhnhthang1Click", 29, "TFrmTVDanHT", 8},
  };
  zul::ScriptedBoxes boxes;
  // Any save question is answered No, which leaves K.zul byte for byte as written and lets the
  // last check compare it with kSmall.
  boxes.defaultAnswer = zul::kResultNo; // keep K.zul as it is
  for (const Case &c : cases) {
    model->EditOperation = 0;
    Answerer answer;
    // std::function copies its callable, so std::ref is what makes the calls land in this answer's
    // shown list.
    zul::setModalHook(std::ref(answer));
    trigger(c.command);
    EXPECT_EQ(model->EditOperation, c.op) << c.command;
    EXPECT_EQ(model->ModelNodeCount, c.nodes) << c.command;
    EXPECT_EQ(window->Panel1->text(), zul::qs(Bien::kNoCurrentCaseText)) << c.command;
    // The left button does nothing; the right one shows the dialog again.
    click(1, 1, Qt::LeftButton);
    EXPECT_EQ(answer.shown.size(), 1u) << c.command;
    click(1, 1, Qt::RightButton);
    EXPECT_EQ(answer.shown, (std::vector<QString>{c.dialog, c.dialog})) << c.command;
    EXPECT_EQ(model->EditOperation, 0) << c.command;
    // The dialog still holds the spans typed the first time, so "&Nhận" builds the same structure
    // and the node count is the same.
    EXPECT_EQ(model->ModelNodeCount, c.nodes) << c.command; // the beam kept its spans
    // Disarmed: the right button brings nothing back.
    click(1, 1, Qt::RightButton);
    EXPECT_EQ(answer.shown.size(), 2u) << c.command;
    zul::setModalHook(nullptr);
  }
  EXPECT_EQ(zultest::readAll(data.file("K.zul")), kSmall);
}

TEST_F(GeneratorWindowTest, ReplacingAChangedProjectAsksToSaveItFirst) {
  {
    // Unchanged: no question.
    zul::ScriptedBoxes boxes;
    Answerer answer;
    zul::setModalHook(std::ref(answer));
    trigger("Dntamgic1Click");
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(model->ModelNodeCount, 6);
  }
  // Changed (the generated truss was never saved): asked; "&Có" saves the
  // truss over K.zul before the frame replaces it.
  zul::ScriptedBoxes boxes;
  boxes.answers = {zul::kResultYes};
  Answerer answer;
  zul::setModalHook(std::ref(answer));
  trigger("Khungphng1Click");
  // The generated triangle truss makes the project count as changed, so replacing it raises
  // exactly one question.
  ASSERT_EQ(boxes.texts(), std::vector<std::string>{"Bạn có muốn ghi lại tệp tin dữ liệu không"});
  EXPECT_EQ(boxes.shown[0].button1, "&Có");
  const std::string saved = zultest::readAll(data.file("K.zul"));
  // A line of the truss's node data is in the saved K.zul but not in the frame now loaded, which
  // shows the save came first.
  EXPECT_NE(saved.find("2 3 0.5\r\n"), std::string::npos) << saved;
  EXPECT_EQ(model->ModelNodeCount, 4);
  EXPECT_EQ(Bien::DataFileText(*model).find("2 3 0.5\r\n"), std::string::npos);
}
