/*
 * Checks how addChoiceButtons fills a group box. It returns a button group owned by a separate
 * owner widget, with buttons that are children of the box, numbered 0, 1, ... in caption order and
 * all unchecked. The layout argument picks a vertical box, a horizontal box or a grid. The grid
 * fills its first column with the larger half, 3 of 5 buttons, before starting the second.
 */
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

#include "platform/choice_buttons.h"

using namespace zul;

namespace {

// The grid cell of `button`, or (-1, -1).
std::pair<int, int> cellOf(QGridLayout *grid, QAbstractButton *button) {
  // Visits every cell row by row; an empty cell gives a null item and is passed over.
  for (int row = 0; row < grid->rowCount(); ++row)
    for (int column = 0; column < grid->columnCount(); ++column)
      if (QLayoutItem *item = grid->itemAtPosition(row, column))
        if (item->widget() == button) return {row, column};
  return {-1, -1};
}

} // namespace

TEST(ChoiceButtons, NumberedInOrderInTheirGroupAndNoneChecked) {
  // The group box is a child of owner, so both go when owner is destroyed. The button group's
  // parent is checked to be the owner, not the box.
  auto owner = std::make_unique<QWidget>();
  auto *group = new QGroupBox(owner.get());
  QButtonGroup *buttons = addChoiceButtons(group, owner.get(), {"Mét", "Cm", "Mm"}, ChoiceLayout::Column);
  EXPECT_EQ(buttons->parent(), owner.get());
  ASSERT_EQ(buttons->buttons().size(), 3);
  const char *captions[] = {"Mét", "Cm", "Mm"};
  for (int id = 0; id < 3; ++id) {
    ASSERT_NE(buttons->button(id), nullptr);
    EXPECT_EQ(buttons->button(id)->text(), QString::fromUtf8(captions[id]));
    EXPECT_EQ(buttons->button(id)->parent(), group);
    EXPECT_FALSE(buttons->button(id)->isChecked());
  }
  // Qt gives -1 when no button in the group is checked.
  EXPECT_EQ(buttons->checkedId(), -1);
  auto *column = qobject_cast<QVBoxLayout *>(group->layout());
  ASSERT_NE(column, nullptr);
  EXPECT_EQ(column->indexOf(buttons->button(2)), 2);
}

TEST(ChoiceButtons, ARowSetsTheButtonsSideBySide) {
  QGroupBox group;
  QButtonGroup *buttons = addChoiceButtons(&group, &group, {"a", "b"}, ChoiceLayout::Row);
  auto *row = qobject_cast<QHBoxLayout *>(group.layout());
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->indexOf(buttons->button(0)), 0);
  EXPECT_EQ(row->indexOf(buttons->button(1)), 1);
}

TEST(ChoiceButtons, TwoColumnsFillDownTheFirstColumnFirst) {
  struct Case {
    std::initializer_list<const char *> captions;
    std::vector<std::pair<int, int>> cells; // (row, column) of ids 0, 1, ...
  } cases[] = {
      {{"1", "2", "3", "4", "5"}, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
      {{"1", "2", "3", "4"}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
      {{"1"}, {{0, 0}}},
  };
  // Each case builds its own box, so no layout from an earlier case remains on it.
  for (const Case &c : cases) {
    QGroupBox group;
    QButtonGroup *buttons = addChoiceButtons(&group, &group, c.captions, ChoiceLayout::TwoColumns);
    auto *grid = qobject_cast<QGridLayout *>(group.layout());
    ASSERT_NE(grid, nullptr);
    for (size_t id = 0; id < c.cells.size(); ++id)
      EXPECT_EQ(cellOf(grid, buttons->button(int(id))), c.cells[id]) << c.captions.size() << " " << id;
  }
}
