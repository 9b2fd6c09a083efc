// Whether the project changed since it was loaded or saved: every editing
// path marks it, a save and a load clear it, and what a save does not write
// (measurements, the view, the display switches) leaves it as it was. The
// main window shows it by the save question when it closes.
#include <gtest/gtest.h>

#include <QAction>
#include <QColorDialog>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/test_util.h"
#include "pre/data_file_editor.h"
#include "model/model_store.h"
#include "platform/messages.h"
#include "platform/qt_layer.h"
#include "platform/surface_view.h"
#include "shared_ui/colour_button.h"
#include "pre/dialogs/add_element_dialog.h"
#include "pre/dialogs/arch_dialog.h"
#include "pre/dialogs/design_dialogs.h"
#include "pre/dialogs/explicit_combinations_dialog.h"
#include "pre/dialogs/generator_dialogs.h"
#include "pre/dialogs/grid_dialog.h"
#include "pre/dialogs/load_case_dialog.h"
#include "pre/dialogs/load_groups_dialog.h"
#include "pre/dialogs/load_kinds_dialog.h"
#include "pre/dialogs/measure_dialog.h"
#include "pre/dialogs/section_dialogs.h"
#include "pre/dialogs/selection_dialogs.h"
#include "pre/drawing_params_dialog.h"
#include "pre/editor_binding.h"
#include "pre/frame_editor.h"
#include "pre/main_window.h"
#include "shared_ui/open_dialog.h"
#include "pre/startup.h"

using namespace zulpre;

namespace {

// Two columns of 3 and a beam of 6, on a grid of one 6 by one 3.
const std::string kFrame = "C Chuong trinh tinh toan khung phang\r\nHE THONG\r\nDONVI=T,M \r\n\r\n"
                           "HE LUOI\r\nSC=1\r\n6.00 \r\nSH=1\r\n3.00 \r\n\r\n"
                           "NUT\r\n1 0 0\r\n2 0 3\r\n3 6 3\r\n4 6 0\r\n\r\n"
                           "PHAN TU\r\n1 1 2\r\n2 2 3\r\n3 4 3\r\n\r\n"
                           "TAI TRONG 1\r\nTH TAI 1 TT\r\n\r\nKET THUC\r\n";
// The exact text asksOnClose looks for among the shown boxes; the text-editor reload case also
// expects it to be the only box shown.
const char *const kSaveQuestion = "Bạn có muốn ghi lại tệp tin dữ liệu không";

// The table test calls open() once per case, so window and binding are rebuilt each time, while
// model stays one object that open() resets.
struct ProjectChanges : ::testing::Test {
  // prog takes zulin.sys and the recent-file store, and data takes the data files, K.zul and the
  // L.zul of the save-as case.
  zultest::TempDir prog, data;
  std::unique_ptr<Bien::Model> model = std::make_unique<Bien::Model>();
  std::unique_ptr<TFrmChinh> window;
  // Set by open() from the created program; at() reaches the editor through it, so no click may
  // come before open().
  FrameEditorBinding *binding = nullptr;

  // A window with the project open, as at start-up.
  void open() {
    // The data file is written before zulin.sys, whose whole content is that file's path.
    zultest::writeAll(data.file("K.zul"), kFrame);
    zultest::writeAll(prog.file("zulin.sys"), data.file("K.zul"));
    // The model outlives every case, so it is reset before the new window is built on it; without
    // this, elements added or deleted by one case would carry into the next.
    Bien::ResetModel(*model);
    MainWindowOptions options;
    options.programFolder = prog.path();
    options.recentStore = prog.file("zulpre.mru");
    ProgramWindow program = createMainWindow(*model, options);
    window = std::move(program.window);
    binding = program.binding;
    // The answering hook is installed only after FormShow, so a case's own answers never see the
    // start-up dialogs.
    window->FormShow();
    // A dialog a case does not answer is left.
    answerDialogs([](QDialog &) { return 2; });
  }
  // The hooks capture the fixture and locals of a case such as shown; clearing the hook at the end
  // keeps none of them callable after the test.
  void TearDown() override { zul::setModalHook(nullptr); }

  // Actions are found by object name, which are ASCII, hence fromLatin1.
  void trigger(const char *name) { window->action(QString::fromLatin1(name))->trigger(); }
  // A model point goes through NhapSL::ScreenX/ScreenY and then the editor's displayPosition, so a
  // click lands on the same model point whatever the zoom or scroll. For example, at(0, 0) is the
  // pixel of node 1 of kFrame.
  QPoint at(double x, double y) {
    const Pixel p = binding->editor().displayPosition(NhapSL::ScreenX(*model, x),
                                                      NhapSL::ScreenY(*model, y));
    return {p.x, p.y};
  }
  // A press and a release at one pixel, with no modifiers, emitted as the surface's own signals,
  // as a user's click would be.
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
    // The case's hook is dropped first, so the dialogs of the close path are not answered by it.
    zul::setModalHook(nullptr);
    zul::ScriptedBoxes boxes;
    boxes.defaultAnswer = zul::kResultNo;
    // The boxes answer "no", so the window closes without writing, and the result is whether any
    // box text equals kSaveQuestion exactly.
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
  // The accept button is found by object name; the result is whatever its click left on the
  // dialog.
  d.findChild<QPushButton *>("BitBtn1")->click();
  return d.result();
}

// The element choice: `item` (0 all, 1 one by one) and "&Nhận", or left
// (item < 0).
int elementChoice(QDialog &d, int item) {
  // Any other dialog gets 0, the result of a dialog left.
  auto *choice = qobject_cast<TFrmChonPt *>(&d);
  if (!choice) return 0;
  if (item < 0) {
    choice->BitBtn2->click();
  } else {
    choice->setItem(item);
    choice->BitBtn1->click();
  }
  return d.result();
}

// Presses `button` of whichever dialog is shown and gives its result.
int press(QDialog &d, QPushButton *button) {
  // Cleared first so that a button which sets no result reads as left (0), not as the result of an
  // earlier showing of the same dialog.
  d.setResult(0);
  button->click();
  return d.result();
}

} // namespace

// Each case runs on a freshly opened window; afterwards the save question on close must appear
// exactly when `changes` is true.
TEST_F(ProjectChanges, EveryEditingPathMarksTheProjectChanged) {
  struct Case {
    const char *name;
    bool changes;
    std::function<void(ProjectChanges &)> run;
  } cases[] = {
      {"nothing", false, [](ProjectChanges &) {}},
      {"add an element with the mouse", true,
       [](ProjectChanges &t) {
         t.answerDialogs([](QDialog &d) {
           auto *add = qobject_cast<TFrmThemPT *>(&d);
           return add ? press(d, add->BitBtn3) : 2;
         });
         t.trigger("ToolbarButton974");
         // kFrame has no element from node 1 at (0,0) to node 4 at (6,0); its elements are 1-2,
         // 2-3 and 4-3, so these two clicks make a new one.
         t.click(0, 0);
         t.click(6, 0);
       }},
      {"the add-element dialog left for the mouse, nothing picked", false,
       [](ProjectChanges &t) {
         t.answerDialogs([](QDialog &d) {
           auto *add = qobject_cast<TFrmThemPT *>(&d);
           return add ? press(d, add->BitBtn3) : 2;
         });
         // The same dialog with no clicks after it: entering the picking mode alone leaves the
         // project unmarked.
         t.trigger("ToolbarButton974");
       }},
      {"an element added by its coordinates", true,
       [](ProjectChanges &t) {
         t.answerDialogs([](QDialog &d) {
           auto *add = qobject_cast<TFrmThemPT *>(&d);
           if (!add) return 2;
           add->Edit1->setText("0");
           add->Edit2->setText("0");
           add->Edit3->setText("6");
           add->Edit4->setText("0");
           // BitBtn1 enters the element, and BitBtn2 then closes the dialog with its own result.
           add->BitBtn1->click();
           return press(d, add->BitBtn2);
         });
         t.trigger("ThemPTThanhClick");
         // kFrame holds 3 elements, so 4 means exactly one was added.
         EXPECT_EQ(t.model->ModelElementCount, 4);
       }},
      {"a load case renamed", true,
       [](ProjectChanges &t) {
         t.answerDialogs([](QDialog &d) {
           auto *cases = qobject_cast<TFrmSoTHT *>(&d);
           if (!cases) return 2;
           cases->EditTHT->setText("1");
           cases->EditTenTHT->setText("GIO");
           cases->SpeedButton1->click();
           // Case 1 is given the name GIO by SpeedButton1 before BitBtn3 closes the dialog.
           return press(d, cases->BitBtn3);
         });
         t.trigger("Trnghptitrng1Click");
       }},
      {"the load-case dialog closed on the first case", false,
       [](ProjectChanges &t) {
         t.answerDialogs([](QDialog &d) {
           auto *cases = qobject_cast<TFrmSoTHT *>(&d);
           if (!cases) return 2;
           // The contrast case: case 1 is chosen but nothing is applied before the dialog closes.
           cases->EditTHT->setText("1");
           return press(d, cases->BitBtn3);
         });
         t.trigger("Trnghptitrng1Click");
       }},
      {"delete an element with the mouse", true,
       [](ProjectChanges &t) {
         t.answerDialogs([](QDialog &d) { return elementChoice(d, 1); });
         t.trigger("XoaPTThanhClick");
         // (3,3) is the middle of element 2, from node 2 at (0,3) to node 3 at (6,3).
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
         // Accepting the units dialog marks the project even though no field is altered, unlike
         // the grid dialog, which must gain a spacing.
         t.answerDialogs([](QDialog &) { return 1; });
         t.trigger("CauhinhClick");
       }},
      {"the units dialog left", false,
       [](ProjectChanges &t) {
         t.answerDialogs([](QDialog &) { return 2; });
         t.trigger("CauhinhClick");
       }},
      // The element choice and the values of an operation are staged: the
      // project changes by the items the operation changes and the values
      // it lists anew.
      {"elements to delete chosen, none picked", false,
       [](ProjectChanges &t) {
         t.answerDialogs([](QDialog &d) { return elementChoice(d, 1); });
         // Item 1 is one by one, and no element is clicked afterwards.
         t.trigger("XoaPTThanhClick");
       }},
      {"every element deleted through the choice", true,
       [](ProjectChanges &t) {
         t.answerDialogs([](QDialog &d) { return elementChoice(d, 0); });
         t.trigger("XoaPTThanhClick");
         // Item 0 chooses all, and all three elements of kFrame go.
         EXPECT_EQ(t.model->ModelElementCount, 0);
       }},
      {"the element choice left", false,
       [](ProjectChanges &t) {
         t.answerDialogs([](QDialog &d) { return elementChoice(d, -1); });
         t.trigger("XoaPTThanhClick");
       }},
      {"a column design group listed and given to every element", true,
       [](ProjectChanges &t) {
         t.answerDialogs([](QDialog &d) {
           // Every dialog other than the column-design one is taken as the element choice, with
           // all elements chosen.
           if (auto *c = qobject_cast<TfrmtkCot *>(&d)) return press(d, c->BitBtn1);
           return elementChoice(d, 0);
         });
         t.trigger("Thitkct1Click");
         EXPECT_EQ(t.model->ColumnDesignGroupCount, 1);
       }},
      {"a listed column design group staged again, its elements not chosen", false,
       [](ProjectChanges &t) {
         t.answerDialogs([](QDialog &d) {
           if (auto *c = qobject_cast<TfrmtkCot *>(&d)) return press(d, c->BitBtn1);
           return elementChoice(d, 0);
         });
         t.trigger("Thitkct1Click");
         // The save clears the mark the first listing set, so only the second, staged run can mark
         // the project again.
         t.window->Ghit1Click();
         int shown = 0;
         t.answerDialogs([&shown](QDialog &d) {
           if (auto *c = qobject_cast<TfrmtkCot *>(&d))
             return press(d, ++shown == 1 ? c->BitBtn1 : c->btketthuc);
           return elementChoice(d, -1);
         });
         t.trigger("Thitkct1Click");
         // Two showings prove the staging really ran before the dialog ended.
         EXPECT_EQ(shown, 2);
       }},
      {"a listed section given to one more element", true,
       [](ProjectChanges &t) {
         auto giveSection = [&t](double x, double y) {
           t.answerDialogs([](QDialog &d) {
             auto *g = qobject_cast<TFrmTDBK *>(&d);
             if (!g) return elementChoice(d, 1);
             g->Edit1->setText("0.12");
             g->Edit2->setText("0.0036");
             return press(d, g->BitBtn1);
           });
           t.trigger("Titdinbtk1Click");
           t.click(x, y);
         };
         // (0, 1.5) is the middle of element 1, from (0,0) to (0,3), and (6, 1.5) is the middle of
         // element 3.
         giveSection(0, 1.5);
         // The save clears the mark of the first giving, so a mark found on close comes only from
         // the second.
         t.window->Ghit1Click();
         ASSERT_EQ(t.model->GeneralSectionCount, 1);
         // The section is listed: only the element it is given to changes.
         giveSection(6, 1.5);
         // The same area and inertia reuse the listed section instead of listing a second one.
         EXPECT_EQ(t.model->GeneralSectionCount, 1);
       }},
      {"the column design dialog left", false,
       [](ProjectChanges &t) {
         t.answerDialogs([](QDialog &d) {
           auto *c = qobject_cast<TfrmtkCot *>(&d);
           return c ? press(d, c->btketthuc) : 0;
         });
         t.trigger("Thitkct1Click");
       }},
      {"architectural data accepted", true,
       [](ProjectChanges &t) {
         int shown = 0;
         t.answerDialogs([&shown](QDialog &d) {
           auto *a = qobject_cast<TFrmSLKienTruc *>(&d);
           if (!a) return elementChoice(d, -1);
           // Only the first showing is filled, with axis name A and 0.15, and accepted; any later
           // showing is left, as is the element choice.
           if (++shown > 1) return press(d, a->BitBtn2);
           a->Edit2->setText("A");
           a->Edit3->setText("0.15");
           return press(d, a->BitBtn1);
         });
         t.trigger("Sliukintrc1Click");
         EXPECT_EQ(t.model->AxisDefCount, 1);
       }},
      {"architectural data left", false,
       [](ProjectChanges &t) {
         t.answerDialogs([](QDialog &d) {
           auto *a = qobject_cast<TFrmSLKienTruc *>(&d);
           if (!a) return 0;
           a->Edit2->setText("A");
           return press(d, a->BitBtn2);
         });
         t.trigger("Sliukintrc1Click");
       }},
      {"the drawing parameters accepted", true,
       [](ProjectChanges &t) {
         t.answerDialogs([](QDialog &d) {
           auto *p = qobject_cast<TFrmTSbanve *>(&d);
           if (!p) return 0;
           p->Edit3->setText("2");
           return press(d, p->BitBtn1);
         });
         t.trigger("Thamsbnv1Click");
       }},
      {"a colour picked, then the drawing parameters left", false,
       [](ProjectChanges &t) {
         t.answerDialogs([](QDialog &d) {
           if (qobject_cast<QColorDialog *>(&d)) return 1;
           auto *p = qobject_cast<TFrmTSbanve *>(&d);
           if (!p) return 0;
           // The colour dialog opened by the button is accepted (1), so a colour is really picked
           // before BitBtn2 leaves the parameters dialog.
           p->DFSColorButtons[0]->chooseOther();
           return press(d, p->BitBtn2);
         });
         t.trigger("Thamsbnv1Click");
       }},
      {"load kinds accepted", true,
       [](ProjectChanges &t) {
         t.answerDialogs([](QDialog &d) {
           auto *k = qobject_cast<TfrmslTentai *>(&d);
           // Accepting marks the project without any field being touched.
           return k ? press(d, k->btDongy) : 0;
         });
         t.trigger("Tntrnghpti1Click");
       }},
      {"load kinds left", false,
       [](ProjectChanges &t) {
         t.answerDialogs([](QDialog &d) {
           auto *k = qobject_cast<TfrmslTentai *>(&d);
           if (!k) return 0;
           // The defaults are put into the dialog and then discarded by btHuybo.
           k->btMacdinh->click();
           return press(d, k->btHuybo);
         });
         t.trigger("Tntrnghpti1Click");
       }},
      {"load groups accepted", true,
       [](ProjectChanges &t) {
         t.answerDialogs([](QDialog &d) {
           auto *g = qobject_cast<TfrmslNhomtai *>(&d);
           return g ? press(d, g->BtDongy) : 0;
         });
         t.trigger("Nhmtitrng1Click");
       }},
      {"load groups left", false,
       [](ProjectChanges &t) {
         t.answerDialogs([](QDialog &d) {
           auto *g = qobject_cast<TfrmslNhomtai *>(&d);
           return g ? press(d, g->btHuy) : 0;
         });
         t.trigger("Nhmtitrng1Click");
       }},
      {"explicit combinations accepted", true,
       [](ProjectChanges &t) {
         t.answerDialogs([](QDialog &d) {
           auto *c = qobject_cast<TfrmpaTaidh *>(&d);
           if (!c) return 0;
           c->edttntdh->setText("1");
           return press(d, c->BtNhan);
         });
         t.trigger("Nhptctip1Click");
         // Entering a count of 1 and accepting sets CombinationMode to 3.
         EXPECT_EQ(t.model->CombinationMode, 3);
       }},
      {"explicit combinations left", false,
       [](ProjectChanges &t) {
         t.answerDialogs([](QDialog &d) {
           auto *c = qobject_cast<TfrmpaTaidh *>(&d);
           return c ? press(d, c->btHuy) : 0;
         });
         t.trigger("Nhptctip1Click");
       }},
      {"a plane frame generated", true,
       [](ProjectChanges &t) {
         t.answerDialogs([](QDialog &d) {
           auto *g = qobject_cast<TFrmThuVienKP *>(&d);
           if (!g) return 0;
           // Each side gets one spacing named 1, repeated once, of 4.
           for (SpacingListEditor *side : {&g->bays, &g->storeys}) {
             side->name->setText("1");
             side->count->setText("1");
             side->distance->setText("4");
             side->add->click();
           }
           return press(d, g->BitBtNhan);
         });
         t.trigger("Khungphng1Click");
         EXPECT_EQ(t.model->ModelElementCount, 3);
       }},
      {"the plane frame generator closed", false,
       [](ProjectChanges &t) {
         t.answerDialogs([](QDialog &d) {
           // reject() sets QDialog::Rejected (0), and that is what the hook returns.
           d.reject();
           return d.result();
         });
         t.trigger("Khungphng1Click");
       }},
      // Measurements, the view, the display switches and the drawing
      // parameters are not in the data file.
      {"measure two nodes", false,
       [](ProjectChanges &t) {
         // Only the measure dialog is accepted; the two clicks at nodes 1 and 4 then add one
         // measurement, which must leave the project unmarked.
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
         // A bare dialog parented to the window and shown through zul::showModal with result 1
         // marks the project; the next case, answered 0, leaves it unmarked.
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
         // Routes the message box through a Qt dialog so that the hook answers it with 1. An
         // accepted box is still no change. The handler is cleared afterwards so later cases do
         // not inherit it.
         zul::installQtBoxes();
         t.answerDialogs([](QDialog &) { return 1; });
         zul::showMessage("Không tìm thấy tệp tin");
         zul::setBoxHandler(nullptr);
       }},
      {"display and parameters dialogs accepted", false,
       [](ProjectChanges &t) {
         t.answerDialogs([](QDialog &) { return 1; });
         // Both dialogs are accepted, yet unlike the bare dialog above they must not mark the
         // project.
         t.trigger("HienthiClick");
         t.window->Thitlpthams1Click();
       }},
      // A save, a load and a reload from the text editor start afresh.
      {"an edit, then saved", false,
       [](ProjectChanges &t) {
         t.trigger("NutClick");
         // The save writes to the same file and clears the mark set by the renumbering.
         t.window->Ghit1Click();
       }},
      {"an edit, then saved under another name", false,
       [](ProjectChanges &t) {
         t.trigger("NutClick");
         const std::string other = t.data.file("L.zul");
         t.answerDialogs([other](QDialog &d) {
           auto *o = qobject_cast<TfmOpen *>(&d);
           if (!o) return 2;
           // The open dialog's name field is pointed at L.zul and answered 1, so GhitepClick
           // writes there.
           o->edFileName->setText(zul::qs(other));
           return 1;
         });
         t.window->GhitepClick();
       }},
      {"an edit, then reloaded after a save in the text editor", false,
       [](ProjectChanges &t) {
         t.trigger("NutClick");
         t.answerDialogs([](QDialog &d) {
           // Inside the hook the text editor saves its own text; the 2 then closes it, and
           // SuaTepTinClick reloads the project from that file.
           if (auto *editor = dynamic_cast<zul::TEditForm *>(&d)) editor->Save1Click();
           return 2;
         });
         zul::ScriptedBoxes boxes;
         boxes.defaultAnswer = zul::kResultNo; // unsaved changes are offered first
         t.window->SuaTepTinClick();
         // The save question is asked only once, before the editor opens, and is answered "no".
         // The reload that follows leaves nothing marked, so close asks nothing.
         EXPECT_EQ(boxes.texts(), std::vector<std::string>{kSaveQuestion});
       }},
      {"an edit, then a save that fails", true,
       [](ProjectChanges &t) {
         t.trigger("NutClick");
         zul::ScriptedBoxes boxes;
         // The folder does not exist, so the write fails and the mark set by the renumbering must
         // stay.
         t.model->DataFileName = t.data.file("no-such-folder/K.zul");
         t.window->Ghit1Click();
         EXPECT_EQ(boxes.shown.size(), 1u); // the write error
       }},
  };
  for (const Case &c : cases) {
    open();
    {
      // Scoped so that these boxes are gone before asksOnClose makes its own, whose texts then
      // hold only what the close shows.
      zul::ScriptedBoxes boxes;
      c.run(*this);
    }
    // The name is streamed so a failure names its case.
    EXPECT_EQ(asksOnClose(), c.changes) << c.name;
    // The window is destroyed before the next open() builds its replacement on the same model.
    window.reset();
  }
}

// The frame editor tells its host of the elements it deletes itself; an
// operation it hands to the host is the host's to count (the window's host
// counts those that changed an item), so handing it over changes nothing.
TEST(FrameEditorChanges, OwnDeletionsReachTheHostAndHandedOperationsAreTheHosts) {
  // Each callback only counts its calls. applyElementOperation and applyNodeOperation also return
  // Done.
  struct Host : EditorHost {
    int elements = 0, nodes = 0, picks = 0, changes = 0;
    ItemResult applyElementOperation(int, int, bool) override { return ++elements, ItemResult::Done; }
    ItemResult applyNodeOperation(int, int, bool) override { return ++nodes, ItemResult::Done; }
    void pickOperationClick(int, MouseButton, int, int) override { ++picks; }
    void markChanged() override { ++changes; }
  } host;
  auto model = std::make_unique<Bien::Model>();
  Bien::Model &m = *model;
  Bien::ResetModel(m);
  // Fixed view values so that NhapSL::ScreenX/ScreenY give one fixed pixel per model point for the
  // whole test.
  m.ViewScale = 20;
  m.UnitFactor = 1;
  m.OriginX = 100;
  m.OriginY = 500;
  FrameEditor editor(m, host);
  const int a = Bien::NewNode(m, 0, 0), b = Bien::NewNode(m, 0, 3);
  for (int i : {a, b}) {
    // The stored screen positions are computed with the same conversion that clickAt passes to
    // displayPosition.
    m.ModelNodes[i].ScreenX = NhapSL::ScreenX(m, m.ModelNodes[i].X);
    m.ModelNodes[i].ScreenY = NhapSL::ScreenY(m, m.ModelNodes[i].Y);
  }
  const int e = Bien::NewElement(m);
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
    // A pointer to the Host counter this step must raise, read back through host.*s.count.
    int Host::*count;
  } steps[] = {{5, 0, 1.5, &Host::elements}, {6, 0, 3, &Host::nodes}, {39, 2, 2, &Host::picks}};
  // Taken before any click. ChangeCount must still equal it after the handed operations and the
  // zoom click.
  const uint64_t before = m.ChangeCount;
  for (const Step &s : steps) {
    m.EditOperation = s.op;
    clickAt(s.x, s.y);
    // Exactly 1: each click reached the host once, through the callback of its own kind.
    EXPECT_EQ(host.*s.count, 1) << s.op;
  }
  // The zoom operations change nothing a save writes.
  m.EditOperation = 33;
  clickAt(1, 1);
  EXPECT_EQ(m.ChangeCount, before);
  // markChanged was never called, neither for the three operations handed to the host nor for the
  // zoom.
  EXPECT_EQ(host.changes, 0);
  m.EditOperation = 2;
  // (0, 1.5) is the middle of the only element. Operation 2 deletes it, and the editor tells the
  // host once, itself.
  clickAt(0, 1.5);
  EXPECT_EQ(m.ModelElementCount, 0);
  EXPECT_EQ(host.changes, 1);
}
