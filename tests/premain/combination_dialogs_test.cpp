// The three combination dialogs: load kinds per case, load groups with their
// relations, explicit combinations; their rows, checks and messages, what
// "&Nhận" and "&Huỷ" store, and the menu's check marks after them. Expected
// rows are counted out by hand from the field widths.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QtTest/qtestspontaneevent.h>

#include <memory>

#include "common/test_util.h"
#include "model/blocks.h"
#include "model/combination_case_moves.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/qt_layer.h"
#include "pre/dialogs/combination_rows.h"
#include "pre/dialogs/explicit_combinations_dialog.h"
#include "pre/dialogs/load_groups_dialog.h"
#include "pre/dialogs/load_kinds_dialog.h"
#include "pre/main_window.h"
#include "pre/startup.h"

using zul::qs;
using namespace zulpre;

namespace {

std::unique_ptr<Bien::Model> withCases(int cases) {
  auto m = std::make_unique<Bien::Model>();
  m->ModelCaseCount = cases;
  m->CombinationCaseCount = static_cast<uint8_t>(cases);
  return m;
}

QStringList rows(const QListWidget *list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

// The lines of the TO HOP block as the writer writes them.
std::vector<std::string> toHop(const Bien::Model &m) {
  zul::LineWriter out;
  Bien::WriteCombinationBlock(m, out);
  return zul::splitLines(out.bytes());
}

// Clicks a dialog's button and returns its result (0: it stays open).
int clickResult(QDialog &d, QPushButton *b) {
  d.setResult(0);
  b->click();
  return d.result();
}

} // namespace

// ------------------------------------------------------------------ rows

TEST(CombinationRows, FieldWidthsCountCharacters) {
  using Bien::CaseTypeRecord;
  struct Case {
    CaseTypeRecord record;
    const char *row;
  };
  const Case cases[] = {
      // 3 + 16 + 6 + 7 + 7 + 6
      {{Bien::KindTT, 1, 1, 1, 0.95}, "  1        Tĩnh tải  1.00   1.00   1.00  0.95"},
      {{Bien::KindHT2, 1, 0.9, 1, 0.8}, "  1      Hoạt tải 2  1.00   0.90   1.00  0.80"},
      // wind: the basic pair only
      {{Bien::KindGX2, 1.2, 1.08, 0, 0}, "  1  Gió phương 1<=  1.20   1.08"},
      // earthquake: the special pair in 20 and 6, the list's short name
      {{Bien::KindDD1, 0, 0, 1, 1}, "  1    Động đất 1=>                1.00  1.00"},
      {{Bien::KindNone, 1, 1, 1, 0.95}, "  1       Không tên"},
      // a factor wider than its field is not cut
      {{Bien::KindHT1, -100.5, 1, 1, 1}, "  1      Hoạt tải 1-100.50   1.00   1.00  1.00"},
  };
  for (const Case &c : cases) EXPECT_EQ(kindRow(1, c.record), c.row) << c.row;

  const Bien::GroupEntry e{3, 1, 0.9, 1, 0.8};
  EXPECT_EQ(groupRow(e, false, false), "  3 1.00 0.90");
  EXPECT_EQ(groupRow(e, true, false), "  3 1.00 0.90 1.00 0.80");
  EXPECT_EQ(groupRow(e, true, true), "  3 1.00 0.80");

  Bien::Knhomtai k;
  Bien::AddCombinationTerm(k, 1, 1);
  Bien::AddCombinationTerm(k, 3, 0.9);
  EXPECT_EQ(combinationRow(1, k), "   1   1(1.00)   3(0.90)");
  EXPECT_EQ(termsText(k), "1,1.00 3,0.90 ");
  Bien::AddCombinationTerm(k, 10, -1.5);
  EXPECT_EQ(combinationRow(12, k), "  12   1(1.00)   3(0.90) 10(-1.50)");
}

// ------------------------------------------------------------------ kinds

TEST(LoadKindsDialog, DefaultsGiveTheModeOneLines) {
  zul::ScriptedBoxes boxes;
  auto m = withCases(3);
  TfrmslTentai d(*m);
  EXPECT_EQ(d.windowTitle(), qs("Tên các trường hợp tải và hệ số"));
  d.FormShow();
  EXPECT_EQ(rows(d.lstht), (QStringList{qs("  1       Không tên"), qs("  2       Không tên"),
                                        qs("  3       Không tên")}));
  EXPECT_EQ(d.lstht->currentRow(), 0); // the first row is shown
  d.btMacdinh->click();
  EXPECT_EQ(rows(d.lstht),
            (QStringList{qs("  1        Tĩnh tải  1.00   1.00   1.00  0.95"),
                         qs("  2      Hoạt tải 1  1.00   0.90   1.00  0.80"),
                         qs("  3      Hoạt tải 2  1.00   0.90   1.00  0.80")}));
  EXPECT_EQ(m->CombinationMode, 0); // nothing stored before "&Nhận"
  EXPECT_EQ(m->CaseKinds[1].Kind, 0);
  EXPECT_EQ(clickResult(d, d.btDongy), 1);
  EXPECT_EQ(m->CombinationMode, 1);
  EXPECT_EQ(toHop(*m), (std::vector<std::string>{"", "TO HOP", "KTH=1",
                                                 "    1=TT       HSTH=1.00,1.00,1.00,0.95",
                                                 "    2=HT1      HSTH=1.00,0.90,1.00,0.80",
                                                 "    3=HT2      HSTH=1.00,0.90,1.00,0.80"}));
  EXPECT_TRUE(boxes.shown.empty());

  // With seven cases rows 6 and 7 keep their kinds.
  auto seven = withCases(7);
  seven->CaseKinds[6] = {Bien::KindDD1, 0, 0, 1, 1};
  seven->CaseKinds[7] = {Bien::KindHT1, 1, 0.5, 1, 0.5};
  TfrmslTentai d7(*seven);
  d7.FormShow();
  d7.btMacdinh->click();
  d7.btDongy->click();
  EXPECT_EQ(seven->CaseKinds[4], (Bien::CaseTypeRecord{Bien::KindGX1, 1, 0.9, 0, 0}));
  EXPECT_EQ(seven->CaseKinds[5], (Bien::CaseTypeRecord{Bien::KindGX2, 1, 0.9, 0, 0}));
  EXPECT_EQ(seven->CaseKinds[6], (Bien::CaseTypeRecord{Bien::KindDD1, 0, 0, 1, 1}));
  EXPECT_EQ(seven->CaseKinds[7], (Bien::CaseTypeRecord{Bien::KindHT1, 1, 0.5, 1, 0.5}));
}

TEST(LoadKindsDialog, AKindBelongsToOneCaseOnly) {
  zul::ScriptedBoxes boxes;
  auto m = withCases(3);
  m->CaseKinds[1] = {Bien::KindTT, 1, 1, 1, 0.95};
  TfrmslTentai d(*m);
  d.FormShow();
  auto give = [&](int row, int index, const char *f1 = nullptr) {
    d.lstht->setCurrentRow(row);
    d.lsthtClick();
    d.cbTentai->setCurrentIndex(index);
    d.cbTentaiChange();
    if (f1) d.edhs1->setText(f1);
    d.btthaydoi->click();
  };
  give(1, 1); // "Tĩnh tải" to case 2 while case 1 has it
  EXPECT_EQ(m->CaseKindsCopy[2].Kind, 0);
  EXPECT_EQ(d.lstht->item(1)->text(), qs("  2       Không tên"));
  give(0, 1, "1.10"); // case 1 keeps it with a new factor
  EXPECT_EQ(m->CaseKindsCopy[1], (Bien::CaseTypeRecord{Bien::KindTT, 1.1, 1, 1, 0.95}));
  EXPECT_EQ(d.lstht->currentRow(), 0); // the row stays selected
  give(1, 0);                          // "Không tên" to any number of cases
  give(2, 0, "2");
  EXPECT_EQ(m->CaseKindsCopy[3], (Bien::CaseTypeRecord{Bien::KindNone, 2, 1, 1, 0.95}));
  EXPECT_TRUE(boxes.shown.empty()); // refusals are silent
  // Cancel keeps what was stored.
  EXPECT_EQ(clickResult(d, d.btHuybo), 2);
  EXPECT_EQ(m->CaseKinds[1], (Bien::CaseTypeRecord{Bien::KindTT, 1, 1, 1, 0.95}));
  EXPECT_EQ(m->CombinationMode, 0);
}

TEST(LoadKindsDialog, AKindFillsItsDefaultsAndGreysWhatItDoesNotUse) {
  struct Case {
    int index;
    const char *f[4];
    bool basic, special;
    Bien::CaseTypeRecord stored;
  };
  const Case cases[] = {
      {4, {"1.00", "0.90", "0.00", "0.00"}, true, false, {Bien::KindGX1, 1, 0.9, 0, 0}},
      {5, {"1.00", "0.90", "0.00", "0.00"}, true, false, {Bien::KindGX2, 1, 0.9, 0, 0}},
      {6, {"0.00", "0.00", "1.00", "1.00"}, false, true, {Bien::KindDD1, 0, 0, 1, 1}},
      {7, {"0.00", "0.00", "1.00", "1.00"}, false, true, {Bien::KindDD2, 0, 0, 1, 1}},
      {2, {"1.00", "0.90", "1.00", "0.80"}, true, true, {Bien::KindHT1, 1, 0.9, 1, 0.8}},
      {0, {"1.00", "1.00", "1.00", "0.95"}, true, true, {Bien::KindNone, 1, 1, 1, 0.95}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.index);
    zul::ScriptedBoxes boxes;
    auto m = withCases(2);
    TfrmslTentai d(*m);
    d.FormShow();
    d.lstht->setCurrentRow(1);
    d.cbTentai->setCurrentIndex(c.index);
    d.cbTentaiChange();
    QLineEdit *fields[] = {d.edhs1, d.edhs2, d.edhs3, d.edhs4};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(fields[k]->text(), c.f[k]) << k;
    EXPECT_EQ(d.edhs1->isEnabled(), c.basic);
    EXPECT_EQ(d.edhs2->isEnabled(), c.basic);
    EXPECT_EQ(d.edhs3->isEnabled(), c.special);
    EXPECT_EQ(d.edhs4->isEnabled(), c.special);
    d.btthaydoi->click();
    EXPECT_EQ(m->CaseKindsCopy[2], c.stored);
    // Showing the row again enables the same fields.
    d.lstht->setCurrentRow(0);
    d.lstht->setCurrentRow(1);
    EXPECT_EQ(d.cbTentai->currentIndex(), c.index);
    EXPECT_EQ(d.edhs3->isEnabled(), c.special);
  }
}

TEST(LoadKindsDialog, BadFactorOrNoCase) {
  zul::ScriptedBoxes boxes;
  auto m = withCases(2);
  TfrmslTentai d(*m);
  d.FormShow();
  d.cbTentai->setCurrentIndex(1);
  d.cbTentaiChange();
  for (const char *text : {"", "1,5", "x"}) {
    boxes.clear();
    d.edhs4->setText(text);
    d.btthaydoi->click();
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Sai kiểu dữ liệu nhập."}) << text;
    EXPECT_EQ(m->CaseKindsCopy[1].Kind, 0) << text;
  }
  // No load case: an empty list, and "&Nhận" still sets mode 1.
  auto none = withCases(0);
  TfrmslTentai d0(*none);
  d0.FormShow();
  EXPECT_EQ(d0.lstht->count(), 0);
  d0.btthaydoi->click();
  d0.btMacdinh->click();
  EXPECT_EQ(clickResult(d0, d0.btDongy), 1);
  EXPECT_EQ(none->CombinationMode, 1);
  EXPECT_TRUE(toHop(*none).size() == 1); // the empty line only
}

// ------------------------------------------------------------------ groups

class LoadGroupsDialogTest : public ::testing::Test {
protected:
  void SetUp() override { TfrmslNhomtai::StagedGroupEntry = {}; }
  // Case `c` into group `code` with these field texts.
  void add(TfrmslNhomtai &d, int code, int c, const char *f1 = nullptr, const char *f2 = nullptr,
           const char *f3 = nullptr, const char *f4 = nullptr) {
    d.lsthtct->setCurrentRow(c - 1);
    if (f1) d.edhs1->setText(f1);
    if (f2) d.edhs2->setText(f2);
    if (f3) d.edhs3->setText(f3);
    if (f4) d.edhs4->setText(f4);
    d.addButton[code]->click();
  }
  void relation(TfrmslNhomtai &d, const char *text) {
    d.edDsntXK->setText(text);
    d.btThem->click();
  }
  zul::ScriptedBoxes boxes;
};

TEST_F(LoadGroupsDialogTest, EntriesAreListedAndStoredInCaseOrder) {
  auto m = withCases(5);
  TfrmslNhomtai d(*m);
  EXPECT_EQ(d.windowTitle(), qs("Nhóm tải tổ hợp và hệ số tổ hợp"));
  d.FormShow();
  EXPECT_EQ(rows(d.lsthtct), (QStringList{"  1", "  2", "  3", "  4", "  5"}));
  EXPECT_EQ(d.edhs1->text(), "1.00");
  EXPECT_EQ(d.edhs2->text(), "0.90");
  EXPECT_FALSE(d.edhs3->isEnabled());
  EXPECT_FALSE(d.addButton[5]->isEnabled());
  add(d, 2, 5);
  add(d, 2, 2, "1.20", "1.10");
  add(d, 2, 4);
  EXPECT_EQ(rows(d.groupList[2]), (QStringList{"  2 1.20 1.10", "  4 1.20 1.10", "  5 1.00 0.90"}));
  // A case stands in one group only; in its own group it takes the new factors.
  add(d, 1, 4, "2");
  EXPECT_EQ(d.groupList[1]->count(), 0);
  add(d, 2, 4, "1.30");
  EXPECT_EQ(d.groupList[2]->item(1)->text(), "  4 1.30 1.10");
  // A click shows the row's factors.
  d.groupList[2]->setCurrentRow(0);
  d.groupListClick(2);
  EXPECT_EQ(d.edhs1->text(), "1.20");
  EXPECT_EQ(d.edhs2->text(), "1.10");
  // No case chosen, or a bad field: nothing is stored.
  d.lsthtct->setCurrentRow(-1);
  d.addButton[3]->click();
  d.edhs2->setText("a");
  add(d, 3, 1);
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Sai kiểu dữ liệu nhập."});
  EXPECT_EQ(d.groupList[3]->count(), 0);
  EXPECT_EQ(m->CombinationMode, 0);
  EXPECT_EQ(clickResult(d, d.BtDongy), 1);
  EXPECT_EQ(m->CombinationMode, 2);
  ASSERT_EQ(m->GroupData.HTDL.Count, 3);
  EXPECT_EQ(m->GroupData.HTDL.Entries[1].Case, 2);
  EXPECT_EQ(m->GroupData.HTDL.Entries[2].Case, 4);
  EXPECT_EQ(m->GroupData.HTDL.Entries[3].Case, 5);
  EXPECT_EQ(toHop(*m), (std::vector<std::string>{"", "TO HOP", "KTH=2", "  HTDL",
                                                 "   2      HSTH=1.20,1.10,0.00,0.00",
                                                 "   4      HSTH=1.30,1.10,0.00,0.00",
                                                 "   5      HSTH=1.00,0.90,0.00,0.00", ""}));
}

TEST_F(LoadGroupsDialogTest, RemovingMovesTheLastEntryAndSelectsTheRowAbove) {
  auto m = withCases(4);
  TfrmslNhomtai d(*m);
  d.FormShow();
  for (int c : {1, 2, 3, 4}) add(d, 1, c, std::to_string(c).c_str());
  d.groupList[1]->setCurrentRow(1); // case 2
  d.removeButton[1]->click();
  EXPECT_EQ(rows(d.groupList[1]), (QStringList{"  1 1.00 0.90", "  3 3.00 0.90", "  4 4.00 0.90"}));
  EXPECT_EQ(d.groupList[1]->currentRow(), 0);
  d.groupList[1]->setCurrentRow(0);
  d.removeButton[1]->click();
  EXPECT_EQ(d.groupList[1]->count(), 2);
  EXPECT_EQ(d.groupList[1]->currentRow(), -1);
  d.removeButton[1]->click(); // no row selected: nothing
  EXPECT_EQ(d.groupList[1]->count(), 2);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(LoadGroupsDialogTest, SpecialCombination) {
  auto m = withCases(3);
  TfrmslNhomtai d(*m);
  d.FormShow();
  add(d, 1, 1);
  add(d, 3, 2);
  // Ticking empties every group; the rows then show four factors.
  d.chTHDB->click();
  EXPECT_EQ(m->GroupDataCopy.SpecialCombinationUsed, 1);
  for (int code = 1; code <= 5; ++code) EXPECT_EQ(d.groupList[code]->count(), 0) << code;
  EXPECT_TRUE(d.edhs3->isEnabled());
  EXPECT_TRUE(d.addButton[5]->isEnabled());
  add(d, 1, 1, "1.10", "1.00", "1.00", "0.95");
  EXPECT_EQ(rows(d.groupList[1]), (QStringList{"  1 1.10 1.00 1.00 0.95"}));
  // An HTDB entry reads the special pair only; its basic pair is the last one
  // entered for another group.
  add(d, 5, 3, "7", "7", "0.50", "0.40");
  EXPECT_EQ(rows(d.groupList[5]), (QStringList{"  3 0.50 0.40"}));
  EXPECT_EQ(m->GroupDataCopy.HTDB.Entries[1], (Bien::GroupEntry{3, 1.1, 1, 0.5, 0.4}));
  // A case in HTDB stands in a group now.
  add(d, 2, 3);
  EXPECT_EQ(d.groupList[2]->count(), 0);
  // A click in the HTDB list shows that row's special factors.
  d.edhs3->setText("9");
  d.groupList[5]->setCurrentRow(0);
  d.groupListClick(5);
  EXPECT_EQ(d.edhs3->text(), "0.50");
  EXPECT_EQ(d.edhs4->text(), "0.40");
  EXPECT_EQ(d.edhs1->text(), "7"); // the basic pair is left alone
  // Removing the tick empties them again and greys the special pair.
  d.chTHDB->click();
  EXPECT_EQ(m->GroupDataCopy.SpecialCombinationUsed, 0);
  EXPECT_EQ(m->GroupDataCopy.TT.Count + m->GroupDataCopy.HTDB.Count, 0);
  EXPECT_FALSE(d.edhs3->isEnabled());
  EXPECT_FALSE(d.removeButton[5]->isEnabled());
}

TEST_F(LoadGroupsDialogTest, AnHtdbEntryWithoutEarlierFactorsHasZeroBasicFactors) {
  auto m = withCases(2);
  m->GroupData.SpecialCombinationUsed = 1;
  TfrmslNhomtai d(*m);
  d.FormShow();
  EXPECT_TRUE(d.chTHDB->isChecked());
  add(d, 5, 2, "1", "1", "1", "0.9");
  EXPECT_EQ(m->GroupDataCopy.HTDB.Entries[1], (Bien::GroupEntry{2, 0, 0, 1, 0.9}));
  // The staged entry outlives the dialog: the next one starts from it.
  TfrmslNhomtai again(*m);
  again.FormShow();
  add(again, 1, 1, "1.2", "1.1", "", "");
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Sai kiểu dữ liệu nhập."});
  EXPECT_EQ(again.groupList[1]->count(), 0);
  EXPECT_EQ(TfrmslNhomtai::StagedGroupEntry, (Bien::GroupEntry{2, 0, 0, 1, 0.9}));
}

TEST_F(LoadGroupsDialogTest, Relations) {
  auto m = withCases(3);
  TfrmslNhomtai d(*m);
  d.FormShow();
  struct Step {
    const char *text;
    QStringList after;
  };
  const Step steps[] = {
      {"3,2", {"2,3"}},
      {"2,2", {"2,3"}},
      {"1,3", {"2,3"}},
      {"5,2", {"2,3"}}, // no group 5 while the special combination is off
      {"4", {"2,3"}},   // fewer than two groups
      {"2,x", {"2,3"}},
      {"2,3", {"2,3"}}, // already there
      {" 4 , 3 , 2 ", {"2,3", "2,3,4"}},
      {"3,4", {"2,3", "2,3,4", "3,4"}},
  };
  for (const Step &s : steps) {
    relation(d, s.text);
    EXPECT_EQ(rows(d.lsDSNTXK), s.after) << s.text;
  }
  EXPECT_TRUE(boxes.shown.empty()); // every refusal is silent
  // "&Sửa": the selected relation takes part in the comparison.
  d.lsDSNTXK->setCurrentRow(0);
  d.lsDSNTXKClick();
  EXPECT_EQ(d.edDsntXK->text(), "2,3");
  d.btThaydoi->click();
  EXPECT_EQ(rows(d.lsDSNTXK), (QStringList{"2,3", "2,3,4", "3,4"}));
  d.lsDSNTXK->setCurrentRow(2);
  d.edDsntXK->setText("4,2");
  d.btThaydoi->click();
  EXPECT_EQ(rows(d.lsDSNTXK), (QStringList{"2,3", "2,3,4", "2,4"}));
  d.lsDSNTXK->setCurrentRow(0);
  d.BtXoa->click();
  EXPECT_EQ(rows(d.lsDSNTXK), (QStringList{"2,3,4", "2,4"}));
  // With 2,3,4 present, 2,3 is refused; with the special combination on, 5 is a group.
  relation(d, "2,3");
  EXPECT_EQ(d.lsDSNTXK->count(), 2);
  d.chTHDB->click();
  relation(d, "5,2");
  EXPECT_EQ(rows(d.lsDSNTXK), (QStringList{"2,3,4", "2,4", "2,5"}));
  d.BtDongy->click();
  EXPECT_EQ(m->GroupData.RelationCount, 3);
  EXPECT_EQ(m->GroupData.Relations[3].Groups[2], Bien::GroupHTDB);
  EXPECT_EQ(toHop(*m), (std::vector<std::string>{"", "TO HOP", "KTH=2", "  QHNT",
                                                 "   HTDL  HTXK  HTDT", "   HTDL  HTDT",
                                                 "   HTDL  HTDB"}));
}

TEST_F(LoadGroupsDialogTest, TheEleventhRelationIsRefusedWithAMessage) {
  auto m = withCases(3);
  m->GroupData.SpecialCombinationUsed = 1;
  TfrmslNhomtai d(*m);
  d.FormShow();
  // Shortest first, so that no later one is refused as already present.
  for (const char *t : {"2,3", "2,4", "2,5", "3,4", "3,5", "4,5", "2,3,4", "2,3,5", "2,4,5",
                        "3,4,5"})
    relation(d, t);
  EXPECT_EQ(d.lsDSNTXK->count(), 10);
  EXPECT_TRUE(boxes.shown.empty());
  relation(d, "2,3,4,5");
  EXPECT_EQ(d.lsDSNTXK->count(), 10);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(boxes.shown[0].text.find("10"), std::string::npos);
}

TEST_F(LoadGroupsDialogTest, CancelStoresNothing) {
  auto m = withCases(2);
  TfrmslNhomtai d(*m);
  d.FormShow();
  add(d, 1, 1);
  relation(d, "2,3");
  EXPECT_EQ(clickResult(d, d.btHuy), 2);
  EXPECT_EQ(m->GroupData, Bien::LoadGroupSet{});
  EXPECT_EQ(m->CombinationMode, 0);
}

// ------------------------------------------------------------------ explicit

class ExplicitDialogTest : public ::testing::Test {
protected:
  void term(TfrmpaTaidh &d, int c, const char *factor) {
    d.lstht->setCurrentRow(c - 1);
    d.edhsth->setText(factor);
    d.btThemtht->click();
  }
  zul::ScriptedBoxes boxes;
};

TEST_F(ExplicitDialogTest, TermsCombinationsAndTheirRows) {
  auto m = withCases(4);
  TfrmpaTaidh d(*m);
  EXPECT_EQ(d.windowTitle(), qs("Nhập các tổ hợp tải trọng"));
  d.FormShow();
  EXPECT_EQ(rows(d.lstht), (QStringList{"1", "2", "3", "4"}));
  EXPECT_EQ(d.edttntdh->text(), "1");
  EXPECT_EQ(d.edttth->text(), "1");
  EXPECT_EQ(d.edhsth->text(), "1");
  term(d, 2, "1");
  term(d, 2, "0.9");
  EXPECT_EQ(d.eddstht->text(), "2,0.90 ");
  d.btThem->click();
  EXPECT_EQ(rows(d.lsdstohop), (QStringList{"   1   2(0.90)"}));
  EXPECT_EQ(d.edttth->text(), "2");
  EXPECT_EQ(d.eddstht->text(), "");
  d.btThem->click(); // nothing to add
  EXPECT_EQ(d.lsdstohop->count(), 1);
  term(d, 1, "1");
  term(d, 3, "0.9");
  term(d, 4, "0.8");
  d.lstht->setCurrentRow(3);
  d.btXoatht->click();
  EXPECT_EQ(d.eddstht->text(), "1,1.00 3,0.90 ");
  d.btThem->click();
  term(d, 4, "1.2");
  d.btThem->click();
  EXPECT_EQ(rows(d.lsdstohop),
            (QStringList{"   1   2(0.90)", "   2   1(1.00)   3(0.90)", "   3   4(1.20)"}));
  // "Tha&y đổi" of combination 1 with what a click on row 2 gives.
  d.lsdstohop->setCurrentRow(1);
  d.lsdstohopClick();
  EXPECT_EQ(d.edttth->text(), "2");
  EXPECT_EQ(d.eddstht->text(), "1,1.00 3,0.90 ");
  d.edttth->setText("1");
  d.btThaydoi->click();
  EXPECT_EQ(d.lsdstohop->item(0)->text(), "   1   1(1.00)   3(0.90)");
  EXPECT_EQ(d.lsdstohop->currentRow(), 0);
  // "&Xoá" of 2 renumbers the third as 2 and shows it.
  d.edttth->setText("2");
  d.BtXoa->click();
  EXPECT_EQ(rows(d.lsdstohop), (QStringList{"   1   1(1.00)   3(0.90)", "   2   4(1.20)"}));
  EXPECT_EQ(d.lsdstohop->currentRow(), 1);
  EXPECT_EQ(d.eddstht->text(), "4,1.20 ");
  // Deleting the last one leaves nothing to show.
  d.BtXoa->click();
  EXPECT_EQ(d.lsdstohop->count(), 1);
  EXPECT_EQ(d.eddstht->text(), "4,1.20 ");
  // Numbers out of range do nothing; a number that is no number says so.
  for (const char *n : {"0", "5"}) {
    d.edttth->setText(n);
    d.BtXoa->click();
    d.btThaydoi->click();
  }
  EXPECT_TRUE(boxes.shown.empty());
  d.edttth->setText("x");
  d.BtXoa->click();
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Sai kiểu dữ liệu nhập."});
  EXPECT_EQ(d.lsdstohop->count(), 1);
  d.edttntdh->setText("2");
  EXPECT_EQ(clickResult(d, d.BtNhan), 1);
  EXPECT_EQ(m->CombinationMode, 3);
  EXPECT_EQ(m->LongTermCombination, 2);
  EXPECT_EQ(toHop(*m), (std::vector<std::string>{"", "TO HOP", "KTH=3", "   2=TT",
                                                 "   1  1,1.00  3,0.90", ""}));
}

TEST_F(ExplicitDialogTest, LongTermNumberOutsideTheCasesKeepsTheDialogOpen) {
  auto m = withCases(4);
  m->LongTermCombination = 3;
  Bien::AddCombinationTerm(m->ExplicitCombinations[Bien::AddExplicitCombination(*m)], 1, 1);
  m->CombinationMode = 3;
  const auto before = toHop(*m);
  m->CombinationMode = 1;
  TfrmpaTaidh d(*m);
  d.FormShow();
  EXPECT_EQ(d.edttntdh->text(), "1"); // another mode in force: no number of its own
  m->CombinationMode = 3;
  d.FormShow();
  EXPECT_EQ(d.edttntdh->text(), "3"); // the number of the combinations in force
  EXPECT_EQ(rows(d.lsdstohop), (QStringList{"   1   1(1.00)"}));
  term(d, 2, "1");
  d.btThem->click();
  for (const char *n : {"5", "0", "-1"}) {
    boxes.clear();
    d.edttntdh->setText(n);
    EXPECT_EQ(clickResult(d, d.BtNhan), 0) << n;
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Thứ tự của phương án không hợp lệ."});
    if (!boxes.shown.empty()) {
      EXPECT_EQ(boxes.shown[0].button1, "&Nhận");
    }
  }
  boxes.clear();
  d.edttntdh->setText("");
  EXPECT_EQ(clickResult(d, d.BtNhan), 0);
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Sai kiểu dữ liệu nhập."});
  // The refused number was not stored; cancel leaves the block as it was.
  EXPECT_EQ(m->LongTermCombination, 3);
  EXPECT_EQ(clickResult(d, d.btHuy), 2);
  EXPECT_EQ(m->ExplicitCombinationCount, 1);
  EXPECT_EQ(toHop(*m), before);
}

TEST_F(ExplicitDialogTest, ClearAllAndAnEmptyList) {
  auto m = withCases(2);
  TfrmpaTaidh d(*m);
  d.FormShow();
  term(d, 1, "1");
  d.btThem->click();
  term(d, 2, "1");
  d.btXoaTC->click();
  EXPECT_EQ(d.lsdstohop->count(), 0);
  EXPECT_EQ(d.eddstht->text(), "2,1.00 "); // the field keeps its text
  EXPECT_EQ(d.EditedCombination.Count, 0);
  d.btThem->click(); // the combination was emptied: nothing to add
  EXPECT_EQ(d.lsdstohop->count(), 0);
  // OK with an empty list sets mode 3; the file then has no TO HOP block.
  EXPECT_EQ(clickResult(d, d.BtNhan), 1);
  EXPECT_EQ(m->CombinationMode, 3);
  EXPECT_EQ(m->LongTermCombination, 1);
  EXPECT_EQ(toHop(*m), std::vector<std::string>{""});
}

TEST_F(ExplicitDialogTest, TheFiftyFirstCombinationIsRefusedWithAMessage) {
  auto m = withCases(1);
  TfrmpaTaidh d(*m);
  d.FormShow();
  for (int k = 1; k <= 50; ++k) {
    term(d, 1, "1");
    d.btThem->click();
  }
  EXPECT_EQ(d.lsdstohop->count(), 50);
  EXPECT_TRUE(boxes.shown.empty());
  term(d, 1, "1");
  d.btThem->click();
  EXPECT_EQ(d.lsdstohop->count(), 50);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(boxes.shown[0].text.find("50"), std::string::npos);
  EXPECT_EQ(d.EditedCombination.Count, 1); // kept for a change
}

// ------------------------------------------------------------------ menu

namespace {

// Three load cases, combined by kind (mode 1).
const std::string kProject =
    "HE THONG\r\nDONVI=T,M \r\n\r\nNUT\r\n1 0 0\r\n2 0 3\r\n\r\nPHAN TU\r\n1 1 2\r\n\r\n"
    "TAI TRONG 3\r\nTH TAI 1 A\r\nTH TAI 2 B\r\nTH TAI 3 C\r\n\r\n"
    "TO HOP\r\nKTH=1\r\n    1=TT       HSTH=1.00,1.00,1.00,0.95\r\n\r\nKET THUC\r\n";

// ZULPre's main window started on a project (p.zul, named by zulin.sys)
// holding `text`.
struct OpenProject {
  zultest::TempDir prog, cfg, data;
  std::unique_ptr<PreModel> model = std::make_unique<PreModel>();
  ProgramWindow program;

  explicit OpenProject(const std::string &text) {
    zultest::writeAll(data.file("p.zul"), text);
    zultest::writeAll(prog.file("zulin.sys"), data.file("p.zul") + "\r\n");
    MainWindowOptions options;
    options.programFolder = prog.path();
    options.recentStore = cfg.file("zulpre.mru");
    program = createMainWindow(*model, options);
    program.window->FormShow();
  }
};

} // namespace

TEST(CombinationMenu, CommandsDisarmShowTheirDialogAndCheckTheModeInForce) {
  zul::ScriptedBoxes boxes;
  OpenProject project(kProject);
  auto &model = project.model;
  TFrmChinh &w = *project.program.window;
  auto checks = [&] {
    std::string s;
    for (const char *name : {"Tntrnghpti1Click", "Nhmtitrng1Click", "Nhptctip1Click"})
      s += w.action(QString::fromLatin1(name))->isChecked() ? '1' : '0';
    return s;
  };
  ASSERT_EQ(model->CombinationMode, 1);
  EXPECT_EQ(checks(), "100");

  // The dialog each command shows, the button that closes it, and the check
  // marks afterwards.
  struct Step {
    const char *command, *dialog, *caseList, *button, *checked;
  };
  const Step steps[] = {
      // "&Huỷ": the mode in force stays checked.
      {"Nhmtitrng1Click", "frmslNhomtai", "lsthtct", "btHuy", "100"},
      {"Nhmtitrng1Click", "frmslNhomtai", "lsthtct", "BtDongy", "010"},
      {"Nhptctip1Click", "frmpaTaidh", "lstht", "btHuy", "010"},
      {"ToolbarButton976", "frmslTentai", "lstht", "btHuybo", "010"},
      {"Nhptctip1Click", "frmpaTaidh", "lstht", "BtNhan", "001"},
      {"Tntrnghpti1Click", "frmslTentai", "lstht", "btDongy", "100"},
  };
  for (const Step &s : steps) {
    SCOPED_TRACE(std::string(s.command) + " " + s.button);
    model->EditOperation = model->ResumeOperation = 7;
    model->ElementLayer = 5;
    model->NodeLayer = 1;
    model->AddElementStep = 1;
    model->CombinationCaseCount = 0;
    QString shown;
    int caseRows = -1;
    zul::setModalHook([&](QDialog &d) -> std::optional<int> {
      shown = d.objectName();
      d.show(); // the dialog fills itself as it is shown
      auto *cases = d.findChild<QListWidget *>(s.caseList);
      caseRows = cases ? cases->count() : -1;
      d.setResult(0);
      d.findChild<QPushButton *>(s.button)->click();
      return d.result();
    });
    w.action(QString::fromLatin1(s.command))->trigger();
    zul::setModalHook(nullptr);
    EXPECT_EQ(shown, s.dialog);
    EXPECT_EQ(caseRows, 3);
    EXPECT_EQ(model->CombinationCaseCount, 3);
    EXPECT_EQ(model->EditOperation, 0);
    EXPECT_EQ(model->ResumeOperation, 0);
    EXPECT_EQ(model->ElementLayer, 0);
    EXPECT_EQ(model->NodeLayer, 0);
    EXPECT_EQ(model->AddElementStep, 0);
    EXPECT_EQ(checks(), s.checked);
  }
  EXPECT_TRUE(boxes.shown.empty());
}

// A combination dialog opened on the project's block and closed by OK with
// no change keeps the block byte for byte: the explicit dialog's long-term
// field shows the block's number (2 here, where it used to open at 1), and a
// block kept as the file had it (a line the reading refused, said when the
// project opened) stays as it stands. The save asks nothing: a kept block
// loses nothing.
TEST(CombinationMenu, OkWithNoChangeKeepsTheBlock) {
  const std::string head = kProject.substr(0, kProject.find("TO HOP"));
  struct Row {
    const char *name;
    std::string block; // up to the empty line before KET THUC
    const char *command, *button;
    size_t boxes; // shown on the way
  };
  const Row rows[] = {
      {"mode 1",
       "TO HOP\r\nKTH=1\r\n    1=TT       HSTH=1.00,1.00,1.00,0.95\r\n"
       "    2=HT1      HSTH=1.00,0.90,1.00,0.80\r\n",
       "Tntrnghpti1Click", "btDongy", 0},
      {"mode 1 with a line kept as it stands",
       "TO HOP\r\nKTH=1\r\n    1=TT       HSTH=1.00,1.00,1.00,0.95\r\n"
       "    2=HT1      HSTH=1.00,abc,1.00,0.80\r\n",
       "Tntrnghpti1Click", "btDongy", 1},
      {"mode 2",
       "TO HOP\r\nKTH=2\r\n  TT\r\n   1      HSTH=1.10,1.10,0.00,0.00\r\n\r\n  HTDL\r\n"
       "   2      HSTH=1.20,1.08,0.00,0.00\r\n\r\n  QHNT\r\n   HTDL  HTXK\r\n",
       "Nhmtitrng1Click", "BtDongy", 0},
      // The dialog lists a group's cases in order; the block keeps its own.
      {"mode 2, a group's cases not in order",
       "TO HOP\r\nKTH=2\r\n  HTDL\r\n   3      HSTH=1.20,1.08,0.00,0.00\r\n"
       "   2      HSTH=1.20,1.08,0.00,0.00\r\n\r\n  QHNT\r\n   HTDL  HTXK\r\n",
       "Nhmtitrng1Click", "BtDongy", 0},
      {"mode 2 with a line kept as it stands",
       "TO HOP\r\nKTH=2\r\n  TT\r\n   2      HSTH=1.10,1.10,0.00,0.00\r\n"
       "   1      HSTH=1.10,1.10,0.00,0.00\r\n\r\n  HTDL\r\n   3      HSTH=1.20,1.08\r\n",
       "Nhmtitrng1Click", "BtDongy", 1},
      {"mode 3, long-term combination 2",
       "TO HOP\r\nKTH=3\r\n   2=TT\r\n   1  1,1.00\r\n   2  1,1.00  2,1.00\r\n\r\n",
       "Nhptctip1Click", "BtNhan", 0},
      {"mode 3 with a line kept as it stands",
       "TO HOP\r\nKTH=3\r\n   2=TT\r\n   1  1,1.00\r\n   2  1,abc\r\n", "Nhptctip1Click", "BtNhan",
       1},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    const std::string text =
        "C Chuong trinh tinh toan khung phang\r\n" + head + r.block + "\r\nKET THUC\r\n";
    zul::ScriptedBoxes boxes;
    OpenProject project(text);
    TFrmChinh &w = *project.program.window;
    int result = -1;
    zul::setModalHook([&](QDialog &d) -> std::optional<int> {
      d.show();
      result = clickResult(d, d.findChild<QPushButton *>(r.button));
      return d.result();
    });
    w.action(QString::fromLatin1(r.command))->trigger();
    zul::setModalHook(nullptr);
    EXPECT_EQ(result, 1); // closed by OK
    w.Ghit1Click();
    EXPECT_EQ(zultest::readAll(project.data.file("p.zul")), text);
    EXPECT_EQ(boxes.shown.size(), r.boxes) << ::testing::PrintToString(boxes.texts());
  }
}

// ------------------------------------------------------------------ case moves

TEST(CombinationDialogs, ShowTheInputMovedWithADeletedCase) {
  zul::ScriptedBoxes boxes;
  auto m = withCases(3);
  m->CaseKinds[1] = {Bien::KindTT, 1, 1, 1, 0.95};
  m->CaseKinds[3] = {Bien::KindHT1, 1, 0.9, 1, 0.8};
  Bien::AddGroupEntry(m->GroupData.HTDL, {2, 1, 0.9, 0, 0});
  Bien::AddGroupEntry(m->GroupData.HTDL, {3, 1.2, 1.1, 0, 0});
  const int k = Bien::AddExplicitCombination(*m);
  Bien::AddCombinationTerm(m->ExplicitCombinations[k], 1, 1);
  Bien::AddCombinationTerm(m->ExplicitCombinations[k], 3, 0.9);
  // Case 2 goes, as the load-case dialog deletes it.
  Bien::DeleteCombinationCase(*m, 2, 3);
  m->ModelCaseCount = 2;
  m->CombinationCaseCount = 2;
  TfrmslTentai kinds(*m);
  kinds.FormShow();
  EXPECT_EQ(rows(kinds.lstht), (QStringList{qs("  1        Tĩnh tải  1.00   1.00   1.00  0.95"),
                                            qs("  2      Hoạt tải 1  1.00   0.90   1.00  0.80")}));
  TfrmslNhomtai groups(*m);
  groups.FormShow();
  EXPECT_EQ(rows(groups.groupList[2]), (QStringList{"  2 1.20 1.10"}));
  TfrmpaTaidh explicitDialog(*m);
  explicitDialog.FormShow();
  EXPECT_EQ(rows(explicitDialog.lsdstohop), (QStringList{"   1   1(1.00)   2(0.90)"}));
}

// ------------------------------------------------------------------ showing

// Restoring a minimised window shows the dialog again through the window
// system; what the user entered before stays (only the opening fills it).
TEST(CombinationDialogs, KeepTheirEditsWhenTheWindowIsRestored) {
  zul::ScriptedBoxes boxes;
  auto restore = [](QDialog &d) {
    QShowEvent shown;
    QSpontaneKeyEvent::setSpontaneous(&shown);
    QApplication::instance()->notify(&d, &shown);
  };
  auto m = withCases(3);
  TfrmslTentai kinds(*m);
  kinds.show();
  kinds.btMacdinh->click();
  kinds.lstht->setCurrentRow(2);
  restore(kinds);
  EXPECT_EQ(kinds.lstht->item(0)->text(), qs("  1        Tĩnh tải  1.00   1.00   1.00  0.95"));
  EXPECT_EQ(kinds.lstht->currentRow(), 2);

  TfrmslNhomtai groups(*m);
  groups.show();
  groups.lsthtct->setCurrentRow(0);
  groups.addButton[Bien::GroupTT]->click();
  restore(groups);
  EXPECT_EQ(rows(groups.groupList[Bien::GroupTT]), (QStringList{"  1 1.00 0.90"}));

  TfrmpaTaidh explicitDialog(*m);
  explicitDialog.show();
  explicitDialog.lstht->setCurrentRow(0);
  explicitDialog.btThemtht->click();
  explicitDialog.btThem->click();
  explicitDialog.lstht->setCurrentRow(1);
  explicitDialog.btThemtht->click();
  restore(explicitDialog);
  EXPECT_EQ(rows(explicitDialog.lsdstohop), (QStringList{"   1   1(1.00)"}));
  EXPECT_EQ(explicitDialog.eddstht->text(), "2,1.00 ");
  EXPECT_EQ(explicitDialog.EditedCombination.Count, 1);
  EXPECT_TRUE(boxes.shown.empty());
}

// A factor typed with more decimals is kept as the lists show it: two
// decimals, half away from zero as the machine holds it (0.875 is 0.88,
// 2.675 and 1.005, held a hair below the half, 2.67 and 1.00), and the block
// writes it so, however many decimals it would keep of a factor read from a
// file.
TEST(CombinationDialogs, FactorsTypedWithMoreDecimalsAreKeptWithTwo) {
  zul::ScriptedBoxes boxes;
  auto m = withCases(2);
  TfrmslTentai kinds(*m);
  kinds.FormShow();
  kinds.lstht->setCurrentRow(0);
  kinds.lsthtClick();
  kinds.cbTentai->setCurrentIndex(1); // "Tĩnh tải"
  kinds.cbTentaiChange();
  kinds.edhs1->setText("0.875");
  kinds.edhs2->setText("1.005");
  kinds.edhs3->setText("0.125");
  kinds.edhs4->setText("-0.0004");
  kinds.btthaydoi->click();
  kinds.btDongy->click();
  EXPECT_EQ(m->CaseKinds[1], (Bien::CaseTypeRecord{Bien::KindTT, 0.88, 1, 0.13, 0}));
  EXPECT_EQ(toHop(*m), (std::vector<std::string>{"", "TO HOP", "KTH=1",
                                                 "    1=TT       HSTH=0.88,1.00,0.13,0.00"}));

  TfrmslNhomtai::StagedGroupEntry = {};
  TfrmslNhomtai groups(*m);
  groups.FormShow();
  groups.lsthtct->setCurrentRow(1);
  groups.edhs1->setText("0.875");
  groups.edhs2->setText("2.675");
  groups.addButton[Bien::GroupHTDL]->click();
  groups.BtDongy->click();
  EXPECT_EQ(toHop(*m), (std::vector<std::string>{"", "TO HOP", "KTH=2", "  HTDL",
                                                 "   2      HSTH=0.88,2.67,0.00,0.00", ""}));

  TfrmpaTaidh combinations(*m);
  combinations.FormShow();
  for (auto [row, factor] : {std::pair{0, "0.875"}, std::pair{1, "-0.0004"}}) {
    combinations.lstht->setCurrentRow(row);
    combinations.edhsth->setText(factor);
    combinations.btThemtht->click();
  }
  combinations.btThem->click();
  combinations.BtNhan->click();
  EXPECT_EQ(toHop(*m), (std::vector<std::string>{"", "TO HOP", "KTH=3", "   1=TT",
                                                 "   1  1,0.88  2,0.00", ""}));
  EXPECT_TRUE(boxes.shown.empty());
}
