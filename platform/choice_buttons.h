#pragma once
// The radio buttons of a choice group: one button a caption, numbered 0, 1,
// ... in the order given, in one button group.
#include <initializer_list>

class QButtonGroup;
class QGroupBox;
class QObject;

namespace zul {

// How the group sets its buttons out: in a row, in a column, or in two
// columns filled down the first column first.
enum class ChoiceLayout { Row, Column, TwoColumns };

// Puts the buttons into `group` (which gets the layout) and returns their
// button group, owned by `owner`. No button is checked.
QButtonGroup *addChoiceButtons(QGroupBox *group, QObject *owner,
                               std::initializer_list<const char *> captions, ChoiceLayout layout);

} // namespace zul
