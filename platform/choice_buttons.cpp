/*
 * Builds a group box's radio buttons from a list of captions, numbering each by its position in
 * one button group and placing it in a row, a column or a two-column grid.
 */
#include "platform/choice_buttons.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/qt_layer.h"

namespace zul {

QButtonGroup *addChoiceButtons(QGroupBox *group, QObject *owner,
                               std::initializer_list<const char *> captions, ChoiceLayout layout) {
  QBoxLayout *box = nullptr;
  QGridLayout *grid = nullptr;
  if (layout == ChoiceLayout::TwoColumns)
    grid = new QGridLayout(group);
  else if (layout == ChoiceLayout::Row)
    box = new QHBoxLayout(group);
  else
    box = new QVBoxLayout(group);
  auto *buttons = new QButtonGroup(owner);
  // Rows are half the count, rounded up: five captions give three rows, ids 0 to 2 in the first
  // column and 3 to 4 in the second; with none, the loop that divides by it never runs.
  const int rows = int(captions.size() + 1) / 2;
  int id = 0;
  for (const char *caption : captions) {
    auto *r = new QRadioButton(qs(caption), group);
    buttons->addButton(r, id);
    if (grid)
      grid->addWidget(r, id % rows, id / rows);
    else
      box->addWidget(r);
    ++id;
  }
  return buttons;
}

} // namespace zul
