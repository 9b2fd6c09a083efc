// The load dialogs offscreen: the load-case dialog's list and refusals, the
// member-load dialog's tabs, axes and staging, the node-load, displacement,
// self-weight and deletion dialogs, the common start without a load case,
// the wind dialog's choices, list and user table, and the load menu items.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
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
#include "platform/tcvn3.h"
#include "pre/dialog_buttons.h"
#include "pre/dialogs/load_case_dialog.h"
#include "pre/dialogs/load_dialogs.h"
#include "pre/dialogs/selection_dialogs.h"
#include "pre/dialogs/wind_dialog.h"
#include "pre/editor_binding.h"
#include "pre/load_cases.h"
#include "pre/main_window.h"
#include "pre/startup.h"
#include "window_fixture.h"

using namespace zulpre;
using Names = std::vector<std::string>;
using Lines = std::vector<std::string>;

namespace {

// Staged positions that were not given take this value; the member-load cases below expect it
// where a local position field was left empty, and on the distributed tab also where 0 was typed.
const double NG = Bien::PositionNotGiven;

// Sends a QShowEvent straight to the dialog without opening a window, so the dialog's on-show work
// runs offscreen, such as filling its fields and list from the model; tests call this before
// reading a dialog's fields.
void shown(QDialog &d) {
  QShowEvent show;
  QCoreApplication::sendEvent(&d, &show);
}

// Collects the item texts in row order, so a whole list can be checked with one comparison.
Lines rows(const QListWidget *list) {
  Lines out;
  for (int r = 0; r < list->count(); ++r) out.push_back(list->item(r)->text().toStdString());
  return out;
}

// Leaves a dialog as "&Thoát" or the frame does.
int leave(QDialog &d) {
  // reject() records QDialog::Rejected as the result, and the modal hook hands that back as the
  // dialog's answer.
  d.reject();
  return d.result();
}

// Each test starts from the main-window fixture with the portal added. Every modal dialog the code
// under test opens goes through the hook installed in SetUp, so no event loop runs.
struct LoadDialogsTest : zultest::MainWindowFixture {
  Names shownDialogs;
  // Answers are used front first, one per dialog shown. Each answer gets the dialog and returns
  // its modal result.
  std::vector<std::function<int(QDialog &)>> answers; // one per showing; none left: leave

  void SetUp() override {
    MainWindowFixture::SetUp();
    addPortal();
    // The hook records each dialog's objectName in order and sends it a show event. It then either
    // runs the next scripted answer or leaves the dialog, and returns a value so the dialog is
    // never run modally.
    zul::setModalHook([this](QDialog &d) -> std::optional<int> {
      shownDialogs.push_back(d.objectName().toStdString());
      shown(d);
      // Once the script is used up, every further dialog is left. So a test that scripts one
      // answer but triggers two dialogs sees the second one closed without acceptance.
      if (answers.empty()) return leave(d);
      // The front answer is copied before erase, because erase destroys the element a reference
      // would name.
      auto a = answers.front();
      answers.erase(answers.begin());
      return a(d);
    });
  }

  // Appends cases to the model in the order given; KeptCombinationBlock below relies on A, B, C
  // becoming cases 1, 2, 3.
  void addCases(std::initializer_list<const char *> names) {
    for (const char *n : names) Bien::AddLoadCase(*model, n);
  }
  // The text of the main window's first status panel, which reports the current load case.
  std::string panel() const { return window->Panel1->text().toStdString(); }
};

} // namespace

// Each step types a number and a name, clicks one button and checks the single message shown (or
// none), the list afterward and the number field afterward. A step never closes the dialog and
// never makes a case current.
TEST_F(LoadDialogsTest, TheLoadCaseListAndEachButtonsRefusals) {
  TFrmSoTHT d(*model, *binding, window.get());
  shown(d);
  EXPECT_EQ(d.windowTitle().toStdString(), "Trường hợp tải");
  EXPECT_EQ(d.EditTHT->text(), "1");
  // The button is a pointer to member, so one table drives BitBtn1 (add or insert), SpeedButton1
  // (rename), BitBtn2 (delete) and BitBtn3 (accept).
  struct Step {
    QPushButton *TFrmSoTHT::*button;
    const char *number, *name;
    const char *message; // "" for none
    Lines list;
    const char *numberAfter;
  };
  using D = TFrmSoTHT;
  // For numberAfter: an insert, accepted or refused for a number past the table, leaves the next
  // free number in the field. A 0, text or an empty field stays as typed, and a delete leaves the
  // count of cases.
  const Step steps[] = {
      // No cases: the first is made; a later number is refused.
      {&D::BitBtn1, "3", "C", "Xem lại tên trường hợp tải!", {}, "1"},
      {&D::BitBtn1, "1", "A", "", {"1    A"}, "2"},
      {&D::BitBtn1, "2", "Hoạt tải", "", {"1    A", "2    Hoạt tải"}, "3"},
      // Past the next free number while cases exist: refused too.
      {&D::BitBtn1, "5", "E", "Xem lại tên trường hợp tải!", {"1    A", "2    Hoạt tải"}, "3"},
      {&D::BitBtn1, "0", "Z", "TT trường hợp tải phải lớn hơn 0 !", {"1    A", "2    Hoạt tải"}, "0"},
      {&D::BitBtn1, "x", "Z", "Sai kiểu dữ liệu", {"1    A", "2    Hoạt tải"}, "x"},
      {&D::BitBtn1, "", "Z", "Bạn chưa vào dữ liệu", {"1    A", "2    Hoạt tải"}, ""},
      // Inserting before case 2.
      {&D::BitBtn1, "2", "X", "", {"1    A", "2    X", "3    Hoạt tải"}, "4"},
      {&D::SpeedButton1, "2", "B", "", {"1    A", "2    B", "3    Hoạt tải"}, "2"},
      {&D::SpeedButton1, "4", "Q", "Trường hợp tải trọng không tồn tại ", {"1    A", "2    B", "3    Hoạt tải"}, "4"},
      {&D::SpeedButton1, "0", "Q", "Trường hợp tải trọng không tồn tại ", {"1    A", "2    B", "3    Hoạt tải"}, "0"},
      {&D::BitBtn2, "5", "", "Bạn không thể xoá được trường hợp tải không tồn tại",
       {"1    A", "2    B", "3    Hoạt tải"}, "3"},
      {&D::BitBtn2, "1", "", "", {"1    B", "2    Hoạt tải"}, "2"},
      // "&Nhận" past the table: refused, the dialog stays open.
      {&D::BitBtn3, "7", "", "Trường hợp tải trọng không tồn tại ", {"1    B", "2    Hoạt tải"}, "7"},
      {&D::BitBtn3, "-1", "", "Trường hợp tải trọng không tồn tại ", {"1    B", "2    Hoạt tải"}, "-1"},
  };
  for (const Step &s : steps) {
    SCOPED_TRACE(std::string(s.number) + " " + s.name);
    boxes.clear();
    // The result is zeroed before each click so that a step which wrongly closed the dialog shows
    // up as a nonzero result.
    d.setResult(0);
    d.EditTHT->setText(zul::qs(s.number));
    d.EditTenTHT->setText(zul::qs(s.name));
    (d.*s.button)->click();
    // An empty message in the table means no box may be shown at all.
    EXPECT_EQ(boxes.texts(), *s.message ? Lines{s.message} : Lines{});
    EXPECT_EQ(rows(d.ListBoxTHT), s.list);
    EXPECT_EQ(d.EditTHT->text().toStdString(), s.numberAfter);
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(model->CurrentCase, 0);
  }
  // Case names are stored converted to TCVN3, so the UTF-8 literal is converted the same way
  // before comparing.
  EXPECT_EQ(model->CaseNames[2], zul::utf8ToTcvn3("Hoạt tải"));
  EXPECT_EQ(panel(), " Chưa xác định trường hợp tải hiện thời");

  // "&Nhận" makes case 2 current, shows it and closes.
  boxes.clear();
  // Case 2 exists now, so this accept is the first click that passes BitBtn3's range check.
  d.EditTHT->setText("2");
  d.BitBtn3->click();
  EXPECT_TRUE(boxes.shown.empty());
  // An accept that closes the dialog leaves kModalCancel as its result, not kModalOk; the test
  // pins that value.
  EXPECT_EQ(d.result(), kModalCancel);
  EXPECT_EQ(model->CurrentCase, 2);
  EXPECT_EQ(panel(), " Trường hợp tải hiện thời : 2");
  // Making a case current also sets the node layer to 1 and the element layer to 5.
  EXPECT_EQ(model->NodeLayer, 1);
  EXPECT_EQ(model->ElementLayer, 5);

  // Shown again: the current case is selected and in the fields.
  TFrmSoTHT again(*model, *binding, window.get());
  // Showing a fresh dialog reads the current case from the model rather than from the first
  // dialog's state.
  shown(again);
  // Row 1 is the second list row, which holds case 2.
  EXPECT_EQ(again.ListBoxTHT->currentRow(), 1);
  EXPECT_EQ(again.EditTHT->text(), "2");
  EXPECT_EQ(again.EditTenTHT->text().toStdString(), "Hoạt tải");
  // An insert before it moves it on; deleting it leaves none.
  again.EditTHT->setText("1");
  again.EditTenTHT->setText("N");
  // Inserting at 1 shifts the current case from 2 to 3, and the panel follows. Deleting case 3
  // then leaves CurrentCase at 0.
  again.BitBtn1->click();
  EXPECT_EQ(model->CurrentCase, 3);
  EXPECT_EQ(panel(), " Trường hợp tải hiện thời : 3");
  again.EditTHT->setText("3");
  again.BitBtn2->click();
  EXPECT_EQ(model->CurrentCase, 0);
  EXPECT_EQ(panel(), " Chưa xác định trường hợp tải hiện thời");
}

// While the TO HOP block is kept as the file has it, its case numbers are
// the file's: a case inserted before another or a case deleted would leave
// them naming other cases, and is refused with why. A case added at the end
// renumbers nothing; once the block is entered again (the kept one gone),
// cases move as always.
TEST_F(LoadDialogsTest, AKeptCombinationBlockRefusesMovingCases) {
  // The kept block's lines are stored verbatim, including an item that is not a number, and no
  // step may change them.
  addCases({"A", "B", "C"});
  const Lines kept = {"TO HOP", "KTH=3", "   1=TT", "   1  1,1.00  3,abc"};
  model->KeptCombinationBlock = kept;
  TFrmSoTHT d(*model, *binding, window.get());
  shown(d);
  // This tail is shared by every refusal below. Insert refusals also name number 4, one past the
  // three cases, as the place where adding still works.
  const std::string why = ": khối TO HOP đang được giữ nguyên như trong tệp nên số trường hợp "
                          "tải trong khối sẽ không còn đúng. Hãy sửa khối TO HOP trước (nhập "
                          "lại tổ hợp bằng hộp thoại).";
  struct Step {
    QPushButton *TFrmSoTHT::*button;
    const char *number;
    bool kept;
    std::string message; // "" for none
    Lines list;
  };
  using D = TFrmSoTHT;
  const Lines three = {"1    A", "2    B", "3    C"};
  const Lines four = {"1    A", "2    B", "3    C", "4    D"};
  // The last two steps run with no kept block. Deleting case 1 renumbers B, C and D down by one,
  // then inserting D at 1 pushes them up again.
  const Step steps[] = {
      {&D::BitBtn1, "1", true, "Không chèn được trường hợp tải 1" + why +
                                   " Thêm trường hợp tải ở cuối (số 4) thì được.", three},
      {&D::BitBtn1, "3", true, "Không chèn được trường hợp tải 3" + why +
                                   " Thêm trường hợp tải ở cuối (số 4) thì được.", three},
      {&D::BitBtn2, "3", true, "Không xoá được trường hợp tải 3" + why, three},
      {&D::BitBtn2, "1", true, "Không xoá được trường hợp tải 1" + why, three},
      {&D::BitBtn1, "4", true, "", four}, // at the end
      {&D::BitBtn2, "5", true, "Bạn không thể xoá được trường hợp tải không tồn tại", four},
      {&D::BitBtn2, "1", false, "", {"1    B", "2    C", "3    D"}},
      {&D::BitBtn1, "1", false, "", {"1    D", "2    B", "3    C", "4    D"}},
  };
  for (const Step &s : steps) {
    SCOPED_TRACE(std::string(s.number) + (s.kept ? " kept" : ""));
    // The block is set again before each click, so each step starts from the same state.
    model->KeptCombinationBlock = s.kept ? kept : Lines{};
    boxes.clear();
    d.EditTHT->setText(zul::qs(s.number));
    d.EditTenTHT->setText("D");
    (d.*s.button)->click();
    EXPECT_EQ(boxes.texts(), s.message.empty() ? Lines{} : Lines{s.message});
    EXPECT_EQ(rows(d.ListBoxTHT), s.list);
    EXPECT_EQ(model->KeptCombinationBlock, s.kept ? kept : Lines{});
  }
}

TEST_F(LoadDialogsTest, ElevenCasesAreRefused) {
  // Ten cases fill the table. Inserting at 1, 5 or 10, or adding at 11, all get the same refusal,
  // and the count stays 10.
  for (int c = 1; c <= 10; ++c) Bien::AddLoadCase(*model, "C");
  TFrmSoTHT d(*model, *binding, window.get());
  shown(d);
  for (int n : {1, 5, 10, 11}) {
    boxes.clear();
    d.EditTHT->setText(QString::number(n));
    d.BitBtn1->click();
    EXPECT_EQ(boxes.texts(), Lines{"Chương trình chỉ cho phép tính đến 10 trường hợp tải !"}) << n;
    EXPECT_EQ(model->ModelCaseCount, 10);
  }
}

TEST_F(LoadDialogsTest, TheMemberLoadTabsAxesAndStaging) {
  addCases({"A"});
  SetCurrentCase(*model, 1);
  auto *d = window->dialog<TFrmTTThanh>();
  ASSERT_NE(d, nullptr);
  // Reads the label texts of one tab in order.
  auto labels = [d](int page) {
    Lines out;
    for (QLabel *l : d->labels(page)) out.push_back(l->text().toStdString());
    return out;
  };
  // The dialog opens on tab 0 with global axes (0), and every field on all five tabs reads "0".
  EXPECT_EQ(d->page(), 0);
  EXPECT_EQ(d->axes(), 0);
  EXPECT_EQ(labels(0), (Lines{"Qxd =", "Qxc =", "Qyd =", "Qyc ="}));
  for (int p = 0; p < 5; ++p)
    for (QLineEdit *e : d->edits(p)) EXPECT_EQ(e->text(), "0");
  // Local axes relabel the distributed tab.
  d->clickAxes(1);
  EXPECT_EQ(labels(0), (Lines{"x1 =", "x2 =", "q1 =", "q2 ="}));
  // The triangle, trapezoid and axial tabs force "Địa phương" and disable the choice.
  for (int p : {2, 3, 4}) {
    // Each pass first returns to tab 0 with global axes, so the local axes seen on tab p come from
    // the tab itself and not from an earlier pass.
    d->setPage(0);
    d->clickAxes(0);
    d->setPage(p);
    EXPECT_EQ(d->axes(), 1) << p;
    EXPECT_FALSE(d->RadioGroup1->isEnabled()) << p;
    d->clickAxes(0); // a click on a disabled choice does nothing
    EXPECT_EQ(d->axes(), 1) << p;
  }
  // On tab 1 the axes read 0 again and the choice is enabled.
  d->setPage(1);
  EXPECT_EQ(d->axes(), 0);
  EXPECT_TRUE(d->RadioGroup1->isEnabled());
  EXPECT_EQ(labels(3), (Lines{"x1 =", "x2 =", "x3 =", "q1 =", "q2 ="}));
  // "x2=" without a space is the label text as the dialog has it.
  EXPECT_EQ(labels(2), (Lines{"x1 =", "x2=", "q1 =", "q2 ="}));

  struct Case {
    int page, axes;
    Lines fields;
    const char *message; // "" when staged
    std::vector<double> staged;
    Bien::TaiThanh def;
  };
  auto def = [](const char *kind, const char *axes, std::vector<double> v) {
    Bien::TaiThanh t{kind, axes, {}};
    for (size_t k = 0; k < v.size(); ++k) t.Values[int(k) + 1] = v[k];
    return t;
  };
  // staged is what the dialog keeps in StagedValues, and def is the definition appended to
  // MemberLoadDefs. The axes text "DP" or "TT" goes into def only for tabs 0 and 1; the other
  // kinds store "".
  const Case cases[] = {
      // Local: a position of 0 or none is not given.
      {0, 1, {"0", "0", "2.5", "2.5"}, "", {NG, NG, 2.5, 2.5}, def("PHANBO", "DP", {NG, NG, 2.5, 2.5})},
      {0, 1, {"", "4", "1", "2"}, "", {NG, 4, 1, 2}, def("PHANBO", "DP", {NG, 4, 1, 2})},
      // Global: four forces, each required.
      {0, 0, {"1", "0", "-2", "-2"}, "", {1, 0, -2, -2}, def("PHANBO", "TT", {1, 0, -2, -2})},
      {0, 0, {"1", "", "-2", "-2"}, "Bạn chưa vào dữ liệu", {}, {}},
      {1, 1, {"2", "0", "-5", "0"}, "", {2, 0, -5, 0}, def("TAPTRUNG", "DP", {2, 0, -5, 0})},
      // A triangle keeps a typed 0; an empty position is not given.
      {2, 1, {"0", "", "1", "2"}, "", {0, NG, 1, 2}, def("TAMGIAC", "", {0, NG, 1, 2})},
      {2, 1, {"abc", "", "1", "2"}, "Sai kiểu dữ liệu", {}, {}},
      {3, 1, {"", "2", "", "3", "4"}, "", {NG, 2, NG, 3, 4}, def("THANG", "", {NG, 2, NG, 3, 4})},
      {3, 1, {"1", "", "5", "3", "4"}, "Bạn chưa vào dữ liệu", {}, {}},
      {4, 1, {"1.5", "2"}, "", {1.5, 2}, def("DOCTRUC", "", {1.5, 2})},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.page);
    boxes.clear();
    // Visiting another tab first makes setPage(c.page) a real change, so its forcing of axes and
    // relabelling run for every case.
    d->setPage(c.page == 0 ? 1 : 0);
    d->setPage(c.page);
    d->clickAxes(c.axes);
    for (size_t k = 0; k < c.fields.size(); ++k) d->edits(c.page)[k]->setText(zul::qs(c.fields[k]));
    // Counting before the click shows that a refusal appends nothing and an accept appends exactly
    // one definition, at the new last index.
    const int defs = model->MemberLoadDefCount;
    d->setResult(0);
    const bool accepted = d->BitBtn1Click();
    // StagedKind is the tab number plus one even when the click is refused, because the kind is
    // staged before the fields are checked.
    EXPECT_EQ(d->StagedKind, c.page + 1); // the kind is staged first
    if (*c.message) {
      EXPECT_FALSE(accepted);
      EXPECT_EQ(boxes.texts(), Lines{c.message});
      EXPECT_EQ(d->result(), 0);
      EXPECT_EQ(model->MemberLoadDefCount, defs);
      continue;
    }
    EXPECT_TRUE(accepted);
    EXPECT_EQ(d->result(), kModalOk);
    EXPECT_TRUE(boxes.shown.empty());
    for (size_t k = 0; k < c.staged.size(); ++k) EXPECT_EQ(d->StagedValues[int(k) + 1], c.staged[k]) << k;
    EXPECT_EQ(d->StagedAxes, c.axes ? "DP" : "TT");
    ASSERT_EQ(model->MemberLoadDefCount, defs + 1);
    EXPECT_EQ(model->MemberLoadDefs[model->MemberLoadDefCount], c.def);
  }
  // The last accepted case was tab 4, so PendingLoadKind holds the kind of the latest accepted
  // load.
  EXPECT_EQ(model->PendingLoadKind, "DOCTRUC");
}

TEST_F(LoadDialogsTest, WithoutACaseTheDialogsOpenTheLoadCasesAndStayOpenWhenNoneIsChosen) {
  addCases({"A"});
  auto *d = window->dialog<TFrmTTThanh>();
  d->setPage(4);
  d->edits(4)[0]->setText("1");
  // The load-case dialog is left without a case: nothing is staged.
  EXPECT_FALSE(d->BitBtn1Click());
  // Case A exists but is not current. The click shows the message and opens FrmSoTHT, the hook
  // leaves that dialog, and nothing is staged.
  EXPECT_EQ(boxes.texts(), Lines{"Bạn chưa nhập trường hợp tải trọng"});
  EXPECT_EQ(shownDialogs, Names{"FrmSoTHT"});
  EXPECT_EQ(d->StagedKind, 0);
  EXPECT_EQ(model->MemberLoadDefCount, 0);
  // There case 1 is made current: the load is staged.
  boxes.clear();
  // The scripted answer types 1 and presses BitBtn3, which makes case 1 current and closes the
  // dialog. The member-load click then goes on and stages.
  answers = {[](QDialog &dlg) {
    auto &cases = static_cast<TFrmSoTHT &>(dlg);
    cases.EditTHT->setText("1");
    cases.BitBtn3->click();
    return cases.result();
  }};
  // The layer is zeroed so that the 5 checked afterward can only come from making the case
  // current.
  model->ElementLayer = 0;
  EXPECT_TRUE(d->BitBtn1Click());
  EXPECT_EQ(boxes.texts(), Lines{"Bạn chưa nhập trường hợp tải trọng"});
  EXPECT_EQ(model->CurrentCase, 1);
  EXPECT_EQ(model->ElementLayer, 5);
  EXPECT_EQ(d->StagedKind, 5);

  // The other entry dialogs begin alike.
  SetCurrentCase(*model, 0);
  // With no current case, each of the three other dialogs shows the same message and opens
  // FrmSoTHT once. With no answers scripted each is left, so none adds a value.
  shownDialogs.clear();
  boxes.clear();
  TFrmTTNut node(*model, window.get());
  TFrmChuyenVi displacement(*model, window.get());
  TFrmTLBanThan selfWeight(*model, window.get());
  EXPECT_FALSE(node.BitBtn1Click());
  EXPECT_FALSE(displacement.BitBtn1Click());
  EXPECT_FALSE(selfWeight.BitBtn1Click());
  EXPECT_EQ(boxes.texts(), Lines(3, "Bạn chưa nhập trường hợp tải trọng"));
  EXPECT_EQ(shownDialogs, Names(3, "FrmSoTHT"));
  EXPECT_EQ(model->NodeLoadValueCount + model->DisplacementValueCount + model->SelfWeightValueCount, 0);
}

TEST_F(LoadDialogsTest, NodeLoadDisplacementSelfWeightAndDeletionDialogs) {
  addCases({"A"});
  SetCurrentCase(*model, 1);
  model->PendingNodeLoad = {0.8, 0, 0};
  TFrmTTNut node(*model, window.get());
  shown(node);
  // On show the node dialog fills its fields from PendingNodeLoad; 0.8 is shown as "0.8".
  EXPECT_EQ(node.Edit1->text(), "0.8");
  EXPECT_EQ(node.Edit2->text(), "0");
  // With all three components zero the node load is refused.
  node.Edit1->setText("0");
  EXPECT_FALSE(node.BitBtn1Click());
  EXPECT_EQ(boxes.texts(), Lines{"Bạn chưa nhập giá trị của tải trọng"});
  EXPECT_EQ(model->NodeLoadValueCount, 0);
  node.Edit2->setText("-1.5");
  EXPECT_TRUE(node.BitBtn1Click());
  // An accept writes the typed values back to PendingNodeLoad and adds one node-load value.
  EXPECT_EQ(model->PendingNodeLoad, (Bien::NodeLoadValue{0, -1.5, 0}));
  EXPECT_EQ(model->NodeLoadValueCount, 1);

  boxes.clear();
  TFrmChuyenVi displacement(*model, window.get());
  shown(displacement);
  // Unlike the node dialog, the displacement dialog accepts three zeros, yet the count of
  // displacement values stays 0.
  EXPECT_TRUE(displacement.BitBtn1Click()); // three zeros are accepted
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(model->DisplacementValueCount, 0);

  TFrmTLBanThan selfWeight(*model, window.get());
  shown(selfWeight);
  // The self-weight field opens empty, and an empty field gets the generic missing-data message
  // rather than the node dialog's.
  EXPECT_EQ(selfWeight.Edit1->text(), "");
  EXPECT_FALSE(selfWeight.BitBtn1Click());
  EXPECT_EQ(boxes.texts(), Lines{"Bạn chưa vào dữ liệu"});
  selfWeight.Edit1->setText("1.1");
  EXPECT_TRUE(selfWeight.BitBtn1Click());
  EXPECT_EQ(model->PendingSelfWeight, 1.1);
  EXPECT_EQ(model->SelfWeightValueCount, 1);

  // The element deletion dialog opens with both boxes ticked, the node one with none.
  auto *elements = window->dialog<TFrmXoaTaiTrongThanh>();
  auto *nodes = window->dialog<TFrmXoaTaiTrongNut>();
  EXPECT_TRUE(elements->CheckBox1->isChecked() && elements->CheckBox2->isChecked());
  EXPECT_FALSE(nodes->CheckBox1->isChecked() || nodes->CheckBox2->isChecked());
  EXPECT_EQ(elements->CheckBox1->text().toStdString(), "Trọng lượng bản thân");
  EXPECT_EQ(nodes->CheckBox2->text().toStdString(), "Chuyển vị gối tựa");
  // Both boxes ticked give element layer 5; with only CheckBox1 it is 4. The node dialog closes
  // even with nothing ticked and leaves NodeLayer at 0, while ticking CheckBox2 gives 2.
  elements->BitBtn1Click();
  EXPECT_EQ(model->ElementLayer, 5);
  elements->CheckBox2->setChecked(false);
  elements->BitBtn1Click();
  EXPECT_EQ(model->ElementLayer, 4);
  model->NodeLayer = 0;
  nodes->BitBtn1Click();
  EXPECT_EQ(nodes->result(), kModalOk); // closes whatever is ticked
  EXPECT_EQ(model->NodeLayer, 0);
  nodes->CheckBox2->setChecked(true);
  nodes->BitBtn1Click();
  EXPECT_EQ(model->NodeLayer, 2);
}

TEST_F(LoadDialogsTest, TheWindDialogsChoicesListAndUserTable) {
  addCases({"A"});
  SetCurrentCase(*model, 1);
  auto *d = window->dialog<TFrmTTGio>();
  ASSERT_NE(d, nullptr);
  shown(*d);
  // Created with zone I, terrains A and the standard's table.
  EXPECT_EQ(d->ComboBox1->currentText(), "I");
  EXPECT_EQ(d->ComboBox2->currentText(), "A");
  EXPECT_EQ(d->Edit4->text(), "0.8");
  EXPECT_EQ(d->Edit6->text(), "1.2");
  // The standard table has 17 rows, each a height with one decimal, five spaces, then a factor
  // with two decimals.
  const Lines list = rows(d->ListBox1);
  ASSERT_EQ(list.size(), 17u);
  EXPECT_EQ(list[0], "3.0     1.00");
  EXPECT_EQ(list[2], "10.0     1.18");
  EXPECT_EQ(list[16], "400.0     1.84");
  // The standard's pressure: zone and terrain in use, the typed value not.
  EXPECT_TRUE(d->ComboBox1->isEnabled() && d->ComboBox2->isEnabled());
  EXPECT_FALSE(d->Edit1->isEnabled());
  // Choice 1 swaps which controls are enabled; going back to choice 0 empties the typed value.
  d->choosePressure(1);
  EXPECT_FALSE(d->ComboBox1->isEnabled() || d->ComboBox2->isEnabled());
  EXPECT_TRUE(d->Edit1->isEnabled());
  d->Edit1->setText("0.1");
  d->choosePressure(0);
  EXPECT_EQ(d->Edit1->text(), "");
  // The standard's heights: the terrain of ComboBox3, also when ComboBox2 changes.
  EXPECT_FALSE(d->Edit2->isEnabled() || d->Edit3->isEnabled() || d->BitBtn3->isEnabled() ||
               d->BitBtn4->isEnabled() || d->Label2->isEnabled());
  // The list follows ComboBox3's terrain; changing ComboBox2 afterwards leaves the first row as it
  // was.
  d->ComboBox3->setCurrentIndex(2);
  EXPECT_EQ(rows(d->ListBox1)[0], "3.0     0.47");
  d->ComboBox2->setCurrentIndex(1);
  EXPECT_EQ(rows(d->ListBox1)[0], "3.0     0.47");

  // The user's table: empty, kept in height order, refused when empty.
  d->chooseHeights(1);
  // Choosing the user's table empties the list and enables row entry.
  EXPECT_FALSE(d->ComboBox3->isEnabled());
  EXPECT_TRUE(d->Edit2->isEnabled() && d->Edit3->isEnabled() && d->BitBtn3->isEnabled());
  EXPECT_EQ(d->ListBox1->count(), 0);
  // Edit5 is filled so that the only refusal left is the empty table.
  d->Edit5->setText("6");
  EXPECT_FALSE(d->BitBtn1Click());
  EXPECT_EQ(boxes.texts(), Lines{"Bạn chưa nhập bảng hệ số độ cao k"});
  // Rows are kept sorted by height, and a repeated height goes after the existing one, so 10 /
  // 1.25 lands after 10 / 1.20. A typed "10" is shown as "10.0".
  for (auto [h, k] : {std::pair{"10", "1.2"}, {"0", "1"}, {"5", "1.1"}, {"10", "1.25"}}) {
    d->Edit2->setText(h);
    d->Edit3->setText(k);
    d->BitBtn3->click();
  }
  EXPECT_EQ(rows(d->ListBox1), (Lines{"0.0     1.00", "5.0     1.10", "10.0     1.20", "10.0     1.25"}));
  // "&Sửa" changes the selected row and keeps the order.
  d->ListBox1->setCurrentRow(0);
  // Clicking row 0 copies it into the edit fields. Changing its height to 7 and pressing "&Sửa"
  // replaces the row and sorts again, so 7.0 moves after 5.0.
  d->ListBox1Click(0);
  EXPECT_EQ(d->Edit2->text(), "0");
  d->Edit2->setText("7");
  d->BitBtn4->click();
  EXPECT_EQ(rows(d->ListBox1), (Lines{"5.0     1.10", "7.0     1.00", "10.0     1.20", "10.0     1.25"}));
  boxes.clear();
  EXPECT_TRUE(d->BitBtn1Click());
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_FALSE(d->Parameters.StandardHeights);
  EXPECT_EQ(d->Parameters.Heights.size(), 4u);
  // The terrain is B because ComboBox2 was moved to index 1 earlier. B takes the 6 typed into
  // Edit5.
  EXPECT_EQ(d->Parameters.W0, 65); // zone I, terrain B
  EXPECT_EQ(d->Parameters.B, 6);
  // A hundred rows at most.
  for (int r = 4; r < 100; ++r) {
    // Passes r = 4 to 99 add 96 rows to the 4 already there, making 100, with heights 24 to 119.
    // The next add is refused and the count stays 100.
    d->Edit2->setText(QString::number(20 + r));
    d->BitBtn3->click();
  }
  EXPECT_TRUE(boxes.shown.empty());
  d->BitBtn3->click();
  EXPECT_EQ(boxes.texts(),
            Lines{"Không thể thêm dòng: bảng hệ số độ cao k chỉ chứa được tối đa 100 dòng."});
  EXPECT_EQ(d->ListBox1->count(), 100);
  // Shown again with the user's choice: the table starts empty.
  shown(*d);
  // Showing the dialog again with the user's choice empties the table; switching back to the
  // standard brings back its 17 rows.
  EXPECT_EQ(d->ListBox1->count(), 0);
  EXPECT_EQ(d->heightChoice(), 1);
  d->chooseHeights(0);
  EXPECT_EQ(d->ListBox1->count(), 17);
}

TEST_F(LoadDialogsTest, TheLoadMenuItemsArmTheirOperationsAndShowTheirDialogs) {
  addCases({"A"});
  SetCurrentCase(*model, 1);
  // handler is the name given to the fixture's trigger. op is the EditOperation it arms, the
  // layers are the expected ones, and dialog is the value dialog shown first.
  struct Case {
    const char *handler;
    int op, elementLayer, nodeLayer;
    const char *dialog;
  } cases[] = {
      {"Trnglngring1Click", 15, 4, 0, "FrmTLBanThan"}, {"Titrngthanh1Click", 7, 5, 0, "FrmTTThanh"},
      {"ToolbarButton973", 7, 5, 0, "FrmTTThanh"},     {"Titrngnt1Click", 6, 0, 1, "FrmTTNut"},
      {"ToolbarButton972", 6, 0, 1, "FrmTTNut"},       {"Chuynvgita1Click", 10, 0, 2, "FrmChuyenVi"},
      {"Xotitrng1Click", 16, 5, 0, "FrmXoaTaiTrongThanh"},
      {"Xotitrngnt1Click", 17, 0, 1, "FrmXoaTaiTrongNut"},
      {"Tngdntitrnggi1Click", 30, 9, 0, "FrmTTGio"},
  };
  for (const Case &c : cases) {
    shownDialogs.clear();
    // Operations 6, 10 and 17 act on nodes, so the picking dialog after the value dialog is
    // FrmChonNut rather than FrmChonPt.
    const bool nodes = c.op == 6 || c.op == 10 || c.op == 17;
    // The first answer accepts the value dialog. The second selects element 1 or node 2 in the
    // picking dialog, clicks BitBtn1 and returns whatever result that click left.
    answers = {[](QDialog &) { return kModalOk; }, [](QDialog &dlg) {
                 if (auto *e = qobject_cast<TFrmChonPt *>(&dlg)) e->setItem(1);
                 if (auto *n = qobject_cast<TFrmChonNut *>(&dlg)) n->setItem(2);
                 dlg.findChild<QPushButton *>("BitBtn1")->click();
                 return dlg.result();
               }};
    // EditOperation is reset each time, so a handler that armed nothing cannot pass on an earlier
    // case's value.
    model->EditOperation = 0;
    trigger(c.handler);
    EXPECT_EQ(shownDialogs, (Names{c.dialog, nodes ? "FrmChonNut" : "FrmChonPt"})) << c.handler;
    EXPECT_EQ(model->EditOperation, c.op) << c.handler;
    EXPECT_EQ(model->ElementLayer, c.elementLayer) << c.handler;
    EXPECT_EQ(model->NodeLayer, c.nodeLayer) << c.handler;
  }
  // "&Thoát" of the value dialog ends the operation.
  answers.clear();
  // No answers are scripted, so the value dialog is left and both EditOperation and
  // ResumeOperation end at 0.
  trigger("Titrngthanh1Click");
  EXPECT_EQ(model->EditOperation, 0);
  EXPECT_EQ(model->ResumeOperation, 0);
  // The load-case command and its button.
  for (const char *handler : {"Trnghptitrng1Click", "ToolbarButton9720"}) {
    // Both the menu command and the toolbar button open only FrmSoTHT.
    shownDialogs.clear();
    trigger(handler);
    EXPECT_EQ(shownDialogs, Names{"FrmSoTHT"});
  }
  // The wind command clears the wind flags of the current case.
  model->ModelElements[2].WindSlots[1].Chosen = 1;
  model->ModelElements[2].WindSlots[2].Chosen = 1;
  // The current case is 1, so only slot 1 is cleared; slot 2 keeps its flag, and the command shows
  // no message.
  trigger("Tngdntitrnggi1Click");
  EXPECT_EQ(model->ModelElements[2].WindSlots[1].Chosen, 0);
  EXPECT_EQ(model->ModelElements[2].WindSlots[2].Chosen, 1);
  EXPECT_TRUE(boxes.shown.empty());
}
