/*
 * Tests the steel-profile dialog TFrmTietDienThep through a modal hook that drives it as a user
 * would: open it, choose a family and a member count, select a list line and accept. After
 * accepting, the dialog holds the built name in SteelSectionName and adds the name to the model's
 * SteelSectionNames, listing each name only once and refusing new names when the list is full. The
 * tests also cover which rows each family lists, that the member choice survives family changes,
 * that accepting without a row is refused, and that every way of quitting returns 2 and zeroes the
 * model's ResumeOperation.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

#include "model/model_store.h"
#include "pre/dialogs/steel_profile_dialog.h"
#include "platform/messages.h"
#include "platform/qt_layer.h"

using namespace zul;

namespace {

// Indexes of the first radio group, in the order of the captions checked in the first test.
enum Family { I = 0, C = 1, EqualAngle = 2, UnequalAngle = 3 };

// Clears the hook when it leaves scope, including when an ASSERT returns from the test early.
struct ModalHookGuard {
  explicit ModalHookGuard(ModalHook hook) { setModalHook(std::move(hook)); }
  ~ModalHookGuard() { setModalHook(nullptr); }
};

// Succeeds only when exactly one row has this exact text.
bool selectLine(TFrmTietDienThep &dlg, const QString &line) {
  const auto found = dlg.ListBox1->findItems(line, Qt::MatchExactly);
  if (found.size() != 1) return false;
  dlg.ListBox1->setCurrentItem(found.front());
  return true;
}

// Opens the dialog as the menu command does and picks a profile in it.
int pick(TFrmTietDienThep &dlg, int family, int members, const char *line) {
  // Returns 0 when the line is missing or the accept is refused, which leaves the dialog open.
  // Otherwise it returns the dialog's own result, which showModal then hands back.
  ModalHookGuard hook([&](QDialog &) -> std::optional<int> {
    dlg.FormShow();
    dlg.setFamily(family);
    dlg.setMembers(members);
    if (!selectLine(dlg, QString::fromLatin1(line))) return 0;
    if (!dlg.BitBtn1Click()) return 0;
    return dlg.result();
  });
  return showModal(dlg);
}

} // namespace

TEST(SteelProfileDialog, BuildsTheNamesOfEveryFamily) {
  ScriptedBoxes boxes;
  auto model = std::make_unique<Bien::Model>();
  TFrmTietDienThep dlg(*model);
  EXPECT_EQ(dlg.windowTitle(), qs("Thép dát định hình"));
  // The captions of its controls, in their order.
  EXPECT_EQ(dlg.RadioGroup1->title(), qs("Loại tiết diện thép hình  "));
  QStringList captions;
  for (auto *group : {dlg.RadioGroup1, dlg.RadioGroup2})
    for (auto *b : group->findChildren<QRadioButton *>()) captions << b->text();
  EXPECT_EQ(captions, QStringList({qs("Mặt cắt chữ I"), qs("Mặt cắt chữ C"), qs("Thép góc đều cạnh"),
                                   qs("Thép góc không đều cạnh"), qs("1 thanh"), qs("2 thanh")}));
  EXPECT_FALSE(dlg.RadioGroup2->isEnabled());
  EXPECT_EQ(dlg.BitBtn1->text(), qs("&Nhận"));
  EXPECT_EQ(dlg.BitBtn2->text(), qs("&Thoát"));
  struct Case {
    int family;
    int members;
    const char *line;
    const char *name;
  };
  const Case cases[] = {
      {I, 0, "I20a", "I20a"},
      {C, 0, "C16", "C16"},
      {C, 1, "C16", "2C16"},
      {EqualAngle, 0, "LDC75x6", "LDC75x6"},
      {EqualAngle, 1, "LDC75x6", "2LDC75x6"},
      {UnequalAngle, 0, "LKD90x56x8", "LKD90x56x8"},
      {UnequalAngle, 1, "LKD90x56x8", "2LKD90x56x8"},
      {I, 1, "I70b", "I70b"}, // "2 thanh" left over from an angle: no pair of I-beams
      {C, 0, "C6.5", "C6.5"},
      {EqualAngle, 0, "LDC56x3.5", "LDC56x3.5"},
      {UnequalAngle, 0, "LKD90x56x5.5", "LKD90x56x5.5"},
      {UnequalAngle, 0, "LKD180x110x11", "LKD180x110x11"},
  };
  // The model's name list is indexed from 1: after the first pick the name is at
  // SteelSectionNames[1] and the count is 1.
  int count = 0;
  for (const auto &c : cases) {
    EXPECT_EQ(pick(dlg, c.family, c.members, c.line), 1) << c.line;
    EXPECT_EQ(dlg.SteelSectionName, c.name);
    ASSERT_EQ(model->SteelSectionNameCount, ++count);
    EXPECT_EQ(model->SteelSectionNames[count].Name, c.name);
  }
  // The same profile again is staged but listed once.
  EXPECT_EQ(pick(dlg, C, 1, "C16"), 1);
  EXPECT_EQ(dlg.SteelSectionName, "2C16");
  EXPECT_EQ(model->SteelSectionNameCount, count);
  // None of the picks above may show a message box.
  EXPECT_TRUE(boxes.shown.empty());
}

TEST(SteelProfileDialog, ListsTheChosenFamilyAndKeepsTheMemberChoice) {
  auto model = std::make_unique<Bien::Model>();
  TFrmTietDienThep dlg(*model);
  EXPECT_FALSE(dlg.RadioGroup2->isEnabled()); // disabled when first shown
  dlg.FormShow();
  EXPECT_EQ(dlg.family(), I);
  EXPECT_EQ(dlg.members(), 0);
  struct Case {
    int family;
    int rows;
    const char *first;
    const char *last;
    bool pairs;
  };
  const Case cases[] = {
      {C, 22, "C5", "C40", true},
      {EqualAngle, 84, "LDC20x3", "LDC250x30", true},
      {UnequalAngle, 53, "LKD25x16x3", "LKD250x160x20", true},
      {I, 27, "I10", "I70b", false},
  };
  // Set once before the loop, so each case shows that a family change keeps the member choice.
  dlg.setMembers(1);
  for (const auto &c : cases) {
    dlg.setFamily(c.family);
    ASSERT_EQ(dlg.ListBox1->count(), c.rows);
    EXPECT_EQ(dlg.ListBox1->item(0)->text(), QString::fromLatin1(c.first));
    EXPECT_EQ(dlg.ListBox1->item(c.rows - 1)->text(), QString::fromLatin1(c.last));
    // The member group is enabled only for C and the two angle families, never for I.
    EXPECT_EQ(dlg.RadioGroup2->isEnabled(), c.pairs);
    EXPECT_EQ(dlg.members(), 1); // kept while the family changes, even when disabled
    EXPECT_TRUE(dlg.ListBox1->selectedItems().isEmpty());
  }
  // A new opening lists the family chosen last, with no line selected.
  dlg.setFamily(EqualAngle);
  // A row is selected before reopening, to show that FormShow clears the selection.
  dlg.ListBox1->setCurrentRow(3);
  dlg.FormShow();
  EXPECT_EQ(dlg.ListBox1->count(), 84);
  EXPECT_TRUE(dlg.ListBox1->selectedItems().isEmpty());
  EXPECT_TRUE(dlg.RadioGroup2->isEnabled());
}

TEST(SteelProfileDialog, RefusesAnAcceptWithoutARow) {
  ScriptedBoxes boxes;
  auto model = std::make_unique<Bien::Model>();
  TFrmTietDienThep dlg(*model);
  dlg.FormShow();
  // Result 0 is set first, so the check below proves that the refused accept did not close the
  // dialog.
  dlg.setResult(0);
  EXPECT_FALSE(dlg.BitBtn1Click());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Bạn chưa chọn tiết diện thép hình");
  EXPECT_EQ(dlg.result(), 0); // still open
  EXPECT_EQ(model->SteelSectionNameCount, 0);
  EXPECT_TRUE(dlg.SteelSectionName.empty());
}

TEST(SteelProfileDialog, FullListTakesOnlyNamesItHolds) {
  ScriptedBoxes boxes;
  auto model = std::make_unique<Bien::Model>();
  // Fills the list to its limit with distinct names.
  for (int i = 1; i <= Bien::kMaxListValues; ++i)
    ASSERT_TRUE(Bien::AddSteelSectionName(*model, "I" + std::to_string(i)));
  // Replaces one name with a profile the dialog can build, so that the full list holds a name the
  // second pick can match.
  model->SteelSectionNames[7].Name = "LDC75x6";
  TFrmTietDienThep dlg(*model);

  EXPECT_EQ(pick(dlg, C, 0, "C16"), 0); // a new name: refused, the dialog stays open
  ASSERT_EQ(boxes.shown.size(), 1u);
  // The refusal message must state the limit.
  EXPECT_NE(boxes.shown[0].text.find("50"), std::string::npos);
  EXPECT_EQ(model->SteelSectionNameCount, Bien::kMaxListValues);
  EXPECT_TRUE(dlg.SteelSectionName.empty());

  // A name already in the full list is accepted without a message and without adding anything.
  EXPECT_EQ(pick(dlg, EqualAngle, 0, "LDC75x6"), 1); // already listed: accepted
  EXPECT_EQ(dlg.SteelSectionName, "LDC75x6");
  EXPECT_EQ(model->SteelSectionNameCount, Bien::kMaxListValues);
  EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST(SteelProfileDialog, QuitDisarmsTheOperation) {
  // "&Thoát", Esc and the window's close all leave the same way.
  for (int way = 0; way < 3; ++way) {
    auto model = std::make_unique<Bien::Model>();
    // Set to nonzero values so that zeroing ResumeOperation on quit can be seen.
    model->EditOperation = 22;
    model->ResumeOperation = 22;
    TFrmTietDienThep dlg(*model);
    ModalHookGuard hook([&](QDialog &) -> std::optional<int> {
      dlg.show();
      // A row is selected, so quitting is shown to discard a chosen profile, not only an empty
      // selection.
      dlg.ListBox1->setCurrentRow(0);
      if (way == 0) dlg.BitBtn2->click();
      if (way == 1) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&dlg, &esc);
      }
      if (way == 2) dlg.close();
      return dlg.result();
    });
    EXPECT_EQ(showModal(dlg), 2) << way;
    EXPECT_EQ(model->ResumeOperation, 0) << way;
    EXPECT_EQ(model->SteelSectionNameCount, 0);
    EXPECT_TRUE(dlg.SteelSectionName.empty());
  }
}
