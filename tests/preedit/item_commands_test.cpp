// The element and node commands on the main window, offscreen: what each
// command arms, the order of its dialogs and where each cancel leads, the
// fixed-code supports, the secondary button and the popup menu, and the
// value dialogs themselves.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/test_util.h"
#include "model/model_store.h"
#include "platform/messages.h"
#include "platform/qt_layer.h"
#include "platform/surface_view.h"
#include "pre/dialog_buttons.h"
#include "pre/dialogs/material_dialog.h"
#include "pre/dialogs/output_sections_dialog.h"
#include "pre/dialogs/release_support_dialogs.h"
#include "pre/dialogs/section_dialogs.h"
#include "pre/dialogs/selection_dialogs.h"
#include "pre/editor_binding.h"
#include "pre/main_window.h"
#include "pre/startup.h"
#include "window_fixture.h"

using namespace zulpre;

namespace {

// How the test answers one showing of a dialog; nothing: the dialog's own
// "&Nhận" ran and the dialog stayed open.
using Answer = std::function<int(QDialog &)>;

int ok(QDialog &) { return kModalOk; }

using zultest::cancel;
using zultest::pick;

struct CommandsTest : zultest::AnsweredWindowFixture {
  void SetUp() override {
    AnsweredWindowFixture::SetUp();
    showPortal();
    answerInTurn(cancel);
  }
};

using Names = std::vector<std::string>;

} // namespace

TEST_F(CommandsTest, EachCommandArmsItsCodeAndLayersThenShowsItsDialogs) {
  struct Case {
    const char *handler;
    int op, elementLayer, nodeLayer;
    const char *valueDialog; // "" when the command has none
  } cases[] = {
      {"XoaPTThanhClick", 2, 0, 0, ""},
      {"ToolbarButton9719", 2, 0, 0, ""},
      {"Dngtitdinhnhhc1Click", 5, 1, 0, "FrmTietDienHH"},
      {"ToolbarButton9712", 5, 1, 0, "FrmTietDienHH"},
      {"Titdinthphnh1Click", 22, 1, 0, "FrmTietDienThep"},
      {"Titdinbtk1Click", 26, 1, 0, "FrmTDBK"},
      {"Xotitdin1Click", 11, 1, 0, ""},
      {"Vtliubtng1Click", 9, 2, 0, "FrmVatlieuBT"},
      {"ToolbarButton9710", 9, 2, 0, "FrmVatlieuBT"},
      {"Xovtliu1Click", 12, 2, 0, ""},
      {"Phntcbit1Click", 8, 3, 0, "FrmPhantuDB"},
      {"ToolbarButton971", 8, 3, 0, "FrmPhantuDB"},
      {"MatcatthanhClick", 36, 10, 0, "FrmMCThanh"},
      {"Xophntcbit1Click", 13, 3, 0, ""},
      {"dkbientonngquatClick", 3, 0, 0, "FrmDKBien"},
      {"ToolbarButton9721", 3, 0, 0, "FrmDKBien"},
      {"Xoiukinbin1Click", 14, 0, 0, ""},
      {"Thitkct1Click", 24, 8, 0, "frmtkCot"},
      {"ToolbarButton979", 24, 8, 0, "frmtkCot"},
      {"Thitkdm1Click", 25, 8, 0, "FrmTKDam"},
      {"ToolbarButton977", 25, 8, 0, "FrmTKDam"},
      {"MnTKDanClick", 40, 8, 0, "FrmTKDan"},
      {"Sliukintrc1Click", 23, 7, 0, "FrmSLKienTruc"},
      {"ToolbarButton9713", 23, 7, 0, "FrmSLKienTruc"},
      {"Xothitk1Click", 31, 8, 0, ""},
      {"Xosliukintrc1Click", 32, 7, 0, ""},
  };
  for (const Case &c : cases) {
    shown.clear();
    const bool nodes = c.op == 3 || c.op == 14;
    answers = {};
    if (*c.valueDialog) answers.push_back(ok);
    answers.push_back(pick(nodes ? 2 : 1)); // one at a time
    model->ElementLayer = model->NodeLayer = -1;
    model->EditOperation = model->ResumeOperation = 0;
    trigger(c.handler);
    Names expected;
    if (*c.valueDialog) expected.push_back(c.valueDialog);
    expected.push_back(nodes ? "FrmChonNut" : "FrmChonPt");
    EXPECT_EQ(shown, expected) << c.handler;
    EXPECT_EQ(model->EditOperation, c.op) << c.handler;
    EXPECT_EQ(model->ResumeOperation, c.op) << c.handler;
    EXPECT_EQ(model->ElementLayer, c.elementLayer) << c.handler;
    EXPECT_EQ(model->NodeLayer, c.nodeLayer) << c.handler;
    EXPECT_EQ(nodes ? model->NodePickMode : model->ElementPickMode, 3) << c.handler;
  }
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(CommandsTest, WhereEachCancelLeads) {
  struct Case {
    const char *handler;
    std::vector<Answer> answers;
    Names shown;
    int op;
  } cases[] = {
      // The value dialog's "&Thoát" disarms.
      {"Dngtitdinhnhhc1Click", {cancel}, {"FrmTietDienHH"}, 0},
      // The chooser's "&Thoát" brings the value dialog back.
      {"Dngtitdinhnhhc1Click",
       {ok, cancel, ok, pick(2)},
       {"FrmTietDienHH", "FrmChonPt", "FrmTietDienHH", "FrmChonPt"},
       5},
      {"Vtliubtng1Click", {ok, cancel, cancel}, {"FrmVatlieuBT", "FrmChonPt", "FrmVatlieuBT"}, 0},
      // The list dialog's "&Thoát" shows the chooser again.
      {"Dngtitdinhnhhc1Click",
       {ok, pick(3), cancel, pick(1)},
       {"FrmTietDienHH", "FrmChonPt", "FrmDanhSachPT", "FrmChonPt"},
       5},
      {"dkbientonngquatClick",
       {ok, pick(1), cancel, cancel, cancel},
       {"FrmDKBien", "FrmChonNut", "FrmDSNut", "FrmChonNut", "FrmDKBien"},
       0},
      // Without a value dialog the chooser's "&Thoát" disarms, and the list
      // dialog's brings the chooser back.
      {"Xotitdin1Click", {cancel}, {"FrmChonPt"}, 0},
      {"Xoiukinbin1Click", {pick(1), cancel, pick(3)}, {"FrmChonNut", "FrmDSNut", "FrmChonNut"}, 14},
      // The design and architectural dialogs are value dialogs like the others.
      {"Thitkct1Click", {cancel}, {"frmtkCot"}, 0},
      {"MnTKDanClick", {ok, cancel, cancel}, {"FrmTKDan", "FrmChonPt", "FrmTKDan"}, 0},
      {"Sliukintrc1Click",
       {ok, cancel, ok, pick(2)},
       {"FrmSLKienTruc", "FrmChonPt", "FrmSLKienTruc", "FrmChonPt"},
       23},
  };
  for (const Case &c : cases) {
    shown.clear();
    answers = c.answers;
    trigger(c.handler);
    EXPECT_EQ(shown, c.shown) << c.handler;
    EXPECT_EQ(model->EditOperation, c.op) << c.handler;
    EXPECT_TRUE(answers.empty()) << c.handler;
  }
  // The value dialogs' "&Thoát" also leaves the operation to come back to.
  answers = {cancel};
  trigger("Titdinbtk1Click");
  EXPECT_EQ(model->ResumeOperation, 0);
}

TEST_F(CommandsTest, FixedCodeSupports) {
  struct Case {
    const char *handler;
    int code;
  } cases[] = {
      {"dkbngamClick", 111},       {"dkbgoicodinhClick", 110},  {"dkbgoididongxClick", 10},
      {"dkbgoididongyClick", 100}, {"dkbngamtruotxClick", 11}, {"dkbngamtruotyClick", 101},
  };
  for (const Case &c : cases) {
    // The node dialog once, cancelled: only "Ngàm cứng" disarms.
    shown.clear();
    trigger(c.handler);
    EXPECT_EQ(shown, Names{"FrmChonNut"}) << c.handler;
    EXPECT_EQ(model->EditOperation, c.code == 111 ? 0 : 3) << c.handler;
    EXPECT_EQ(model->PendingSupportCode, c.code) << c.handler;
    EXPECT_FALSE(binding->items().SupportFromDialog);
  }
  // Each code is listed once, however often its command runs.
  for (int k = 0; k < 60; ++k) trigger("dkbgoicodinhClick");
  EXPECT_EQ(model->SupportCodeCount, 6);
  EXPECT_TRUE(boxes.shown.empty());
  // Armed with 110 and picking nodes: a click on node 4 supports it.
  answers = {pick(2)};
  trigger("dkbgoicodinhClick");
  press(at(6, 0), Qt::LeftButton);
  EXPECT_EQ(model->ModelNodes[4].SupportCode, 110);
}

TEST_F(CommandsTest, TheSecondaryButtonAndThePopupMenu) {
  // A fixed-code support: the node step, and no dialog when it is cancelled.
  answers = {pick(2)};
  trigger("dkbngamtruotxClick");
  shown.clear();
  press(at(3, 1), Qt::RightButton);
  EXPECT_EQ(shown, Names{"FrmChonNut"});
  EXPECT_EQ(model->EditOperation, 3);
  // From the support dialog: its command again.
  answers = {ok, pick(2)};
  trigger("dkbientonngquatClick");
  shown.clear();
  press(at(3, 1), Qt::RightButton);
  EXPECT_EQ(shown, (Names{"FrmChonNut", "FrmDKBien"}));
  EXPECT_EQ(model->EditOperation, 0);

  // The popup menu: the right button opens it only when it has nothing else
  // to do; the context-menu key always.
  QWidget *viewport = window->SB->viewport();
  auto context = [&](QContextMenuEvent::Reason reason) {
    QContextMenuEvent e(reason, QPoint(10, 10), viewport->mapToGlobal(QPoint(10, 10)));
    QCoreApplication::sendEvent(viewport, &e);
    const bool open = window->PM->isVisible();
    window->PM->hide();
    return open;
  };
  answers = {ok, pick(1)};
  trigger("Titdinbtk1Click");
  answers = {pick(1)};
  press(at(3, 1), Qt::RightButton); // the element step, confirmed
  EXPECT_EQ(model->EditOperation, 26);
  EXPECT_FALSE(context(QContextMenuEvent::Mouse));
  EXPECT_TRUE(context(QContextMenuEvent::Keyboard));
  model->EditOperation = 0;
  press(at(3, 1), Qt::RightButton);
  EXPECT_TRUE(context(QContextMenuEvent::Mouse));
}

TEST_F(CommandsTest, SelectionDialogsCarryTheirCaptionsAndChoices) {
  ItemCommands &items = binding->items();
  EXPECT_EQ(items.chonPt()->windowTitle(), zul::qs("Chọn phần tử"));
  EXPECT_EQ(items.danhSachPT()->windowTitle(), zul::qs("Danh sách "));
  EXPECT_EQ(items.chonNut()->windowTitle(), zul::qs("Chọn nút"));
  EXPECT_EQ(items.dsNut()->windowTitle(), zul::qs("Danh sách nút  "));
  EXPECT_EQ(items.chonPt()->item(), 2);  // "Cửa sổ" at creation
  EXPECT_EQ(items.chonNut()->item(), 2); // "Nút"
  // Item to pick mode: 0 all, 1 one, 2 window, 3 list, 4 and 5 parallel.
  const int modes[] = {1, 3, 4, 2, 5, 6};
  model->EditOperation = 0;
  for (int item = 0; item < 6; ++item) {
    items.chonPt()->setItem(item);
    items.chonPt()->BitBtn1Click();
    EXPECT_EQ(model->ElementPickMode, modes[item]);
  }
  for (int item = 0; item < 4; ++item) {
    items.chonNut()->setItem(item);
    items.chonNut()->BitBtn1Click();
    EXPECT_EQ(model->NodePickMode, item + 1);
  }
  // The list dialog keeps its text; a text that is no number says so once
  // per such item and still closes with "&Nhận".
  items.danhSachPT()->Edit1->setText("a,b,2");
  model->EditOperation = 13;
  model->ModelElements[2].ReleaseCode = 3;
  items.danhSachPT()->setResult(0);
  items.danhSachPT()->BitBtn1Click();
  EXPECT_EQ(items.danhSachPT()->result(), kModalOk);
  EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Sai dữ liệu", "Sai dữ liệu"}));
  EXPECT_EQ(model->ModelElements[2].ReleaseCode, 0);
  EXPECT_EQ(items.danhSachPT()->Edit1->text(), "a,b,2");
  // Too long a list: the message once, nothing applied, the dialog open.
  boxes.clear();
  items.dsNut()->Edit1->setText("1-100");
  model->EditOperation = 14;
  model->ModelNodes[1].SupportCode = 111;
  items.dsNut()->setResult(0);
  items.dsNut()->BitBtn1Click();
  EXPECT_EQ(items.dsNut()->result(), 0);
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Sai dữ liệu"});
  EXPECT_EQ(model->ModelNodes[1].SupportCode, 111);
}

// ---------------------------------------------------------------- value dialogs

TEST_F(CommandsTest, MaterialDefaultsInTheProjectsUnits) {
  struct Case {
    int force, length, material;
    const char *grade;
    const char *e, *unitWeight;
  } cases[] = {
      {0, 0, 0, "300", "2900000", "2.5"},
      {1, 0, 0, "300", "2900000000", "2500"},
      {0, 0, 0, "150", "2100000", "2.5"},
      {0, 0, 1, "", "21000000", "7.85"},
      {3, 0, 1, "", "210000000", "78.5"},
      {0, 1, 0, "300", "290", "0.0000025"},
      {0, 2, 1, "", "21", "0.00000000785"},
  };
  for (const Case &c : cases) {
    model->ForceUnit = uint8_t(c.force);
    model->LengthUnit = uint8_t(c.length);
    TFrmVatlieuBT d(*model);
    d.FormShow();
    EXPECT_EQ(d.choice(), 0);
    EXPECT_EQ(d.cbmbt->currentText(), "200");
    EXPECT_EQ(d.cbnct->currentText(), "BCT3KP2-T");
    d.cbtenvl->setCurrentIndex(c.material);
    if (c.material == 0) d.cbmbt->setCurrentText(c.grade);
    EXPECT_EQ(d.EditE->text().toStdString(), c.e) << c.grade << c.force << c.length;
    EXPECT_EQ(d.EditTLR->text().toStdString(), c.unitWeight) << c.grade << c.force << c.length;
  }
}

TEST_F(CommandsTest, MaterialStagesListsOnceAndRemembersItsChoice) {
  TFrmVatlieuBT d(*model);
  d.FormShow();
  d.cbmbt->setCurrentText("300");
  EXPECT_TRUE(d.BitBtn1Click());
  EXPECT_EQ(model->PendingMaterial, (Bien::PendingMaterialValues{2.5, 2900000, 0.000001, 0}));
  EXPECT_TRUE(d.BitBtn1Click());
  EXPECT_EQ(model->MaterialValueCount, 1);
  // Typed values: the staged ones are shown; the choice is remembered.
  d.setChoice(1);
  EXPECT_EQ(d.EditE->text(), "2900000");
  d.EditE->setText("3000000");
  d.EditTLR->setText("2.4");
  EXPECT_TRUE(d.BitBtn1Click());
  EXPECT_EQ(model->PendingMaterial, (Bien::PendingMaterialValues{2.4, 3000000, 0.000001, 1}));
  EXPECT_EQ(model->MaterialValueCount, 2);
  TFrmVatlieuBT again(*model);
  again.FormShow();
  EXPECT_EQ(again.choice(), 1);
  EXPECT_EQ(again.EditTLR->text(), "2.4");
  // A bad field or a full list: the dialog stays open and nothing is staged.
  again.EditE->setText("3,5");
  EXPECT_FALSE(again.BitBtn1Click());
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Sai kiểu dữ liệu"});
  while (model->MaterialValueCount < Bien::kMaxListValues)
    Bien::AddMaterialValue(*model, {double(model->MaterialValueCount), 1, 1});
  again.EditE->setText("123");
  EXPECT_FALSE(again.BitBtn1Click());
  EXPECT_EQ(model->PendingMaterial.E, 3000000);
  EXPECT_EQ(boxes.shown.size(), 2u);
  // "&Thoát": the choice is kept, the operation is not resumed.
  model->ResumeOperation = 9;
  again.setChoice(0);
  again.BitBtn2Click();
  EXPECT_EQ(again.result(), kModalCancel);
  EXPECT_EQ(model->PendingMaterial.Choice, 0);
  EXPECT_EQ(model->ResumeOperation, 0);
}

TEST_F(CommandsTest, ReleaseAndSupportCodes) {
  struct Release {
    bool start, end;
    int code;
  } releases[] = {{false, false, 0}, {true, false, 1}, {false, true, 2}, {true, true, 3}, {true, true, 3}};
  model->PendingRelease = 2;
  for (const Release &r : releases) {
    TFrmPhantuDB d(*model);
    EXPECT_FALSE(d.CheckBox1->isChecked() || d.CheckBox2->isChecked());
    d.CheckBox1->setChecked(r.start);
    d.CheckBox2->setChecked(r.end);
    EXPECT_TRUE(d.BitBtn1Click());
    EXPECT_EQ(model->PendingRelease, r.code);
  }
  EXPECT_EQ(model->ReleaseCodeCount, 3); // 1, 2, 3 once each; 0 is no entry
  struct Support {
    bool x, y, r;
    int code;
  } supports[] = {{true, false, true, 101}, {false, false, false, 0}, {true, true, true, 111}};
  for (const Support &s : supports) {
    TFrmDKBien d(*model);
    d.CheckBox1->setChecked(s.x);
    d.CheckBox2->setChecked(s.y);
    d.CheckBox3->setChecked(s.r);
    EXPECT_TRUE(d.BitBtn1Click());
    EXPECT_EQ(model->PendingSupportCode, s.code);
  }
  EXPECT_EQ(model->SupportCodeCount, 2);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(CommandsTest, SectionDialogs) {
  auto *hh = window->dialog<TFrmTietDienHH>();
  ASSERT_NE(hh, nullptr);
  EXPECT_EQ(hh->windowTitle(), zul::qs("Dạng tiết diện hình học"));
  // An empty height: the reader's message, the dialog stays open, nothing listed.
  hh->setPage(0);
  hh->edits(0)[0]->setText("0.3");
  hh->edits(0)[1]->setText("");
  EXPECT_FALSE(hh->BitBtn1Click());
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Bạn chưa vào dữ liệu"});
  EXPECT_EQ(model->SectionDefCount, 0);
  EXPECT_EQ(hh->Shape, 0);
  // A T section: kind and four values; the same again is listed once.
  hh->setPage(3);
  const char *t[] = {"0.4", "0.2", "0.1", "0.6"};
  for (int k = 0; k < 4; ++k) hh->edits(3)[size_t(k)]->setText(t[k]);
  EXPECT_TRUE(hh->BitBtn1Click());
  EXPECT_TRUE(hh->BitBtn1Click());
  EXPECT_EQ(hh->Shape, 4);
  EXPECT_EQ(hh->SectionValues[4], 0.6);
  ASSERT_EQ(model->SectionDefCount, 1);
  EXPECT_EQ(model->SectionDefs[1].Kind, "TE");
  EXPECT_EQ(model->SectionDefs[1].Values[3], 0.1);
  EXPECT_EQ(model->SectionDefs[1].Values[5], 0);
  // A full list takes what it holds and refuses anything new: the dialog
  // stays open and the staged section stays as it was.
  while (model->SectionDefCount < Bien::kMaxListValues)
    Bien::AddSectionDef(*model, {"TR", {}});
  EXPECT_TRUE(hh->BitBtn1Click());
  hh->edits(3)[0]->setText("0.5");
  boxes.clear();
  EXPECT_FALSE(hh->BitBtn1Click());
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(hh->SectionValues[1], 0.4);

  auto *g = window->dialog<TFrmTDBK>();
  g->Edit1->setText("0.12");
  g->Edit2->setText("0.0036");
  EXPECT_TRUE(g->BitBtn1Click());
  EXPECT_TRUE(g->BitBtn1Click());
  EXPECT_EQ(model->GeneralSectionCount, 1);
  EXPECT_EQ(g->Area, 0.12);
  EXPECT_EQ(g->Inertia, 0.0036);

  // Output sections: the first item each time the dialog is shown.
  TFrmMCThanh mc(*model);
  mc.ComboMC->setCurrentIndex(3);
  QShowEvent show;
  QCoreApplication::sendEvent(&mc, &show);
  EXPECT_EQ(mc.ComboMC->currentText(), " 2");
  mc.ComboMC->setCurrentIndex(2);
  mc.BitBtn1Click();
  EXPECT_EQ(model->PendingSectionCount, 5);
  EXPECT_EQ(mc.result(), kModalOk);
}
