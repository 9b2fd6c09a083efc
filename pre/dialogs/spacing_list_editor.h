#pragma once
// The group of controls that edits one spacing list (the grid's columns or
// rows, a frame's bays or storeys, a beam's spans): number, count and length
// fields, the add, change and delete buttons and the list box, with what each
// button and a click on a list line do.
#include <QString>

#include "pre/grid_spacing.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace zulpre {

// The texts of one group; the object names of its controls end in `suffix`
// (EdTenCot, EdSoCot, EdKcCot, BitBtThemCot, ..., ListBoxCot).
struct SpacingListTexts {
  const char *title;         // the group's caption
  const char *nameLabel;     // the number field
  const char *countLabel;    // the count field
  const char *lengthLabel;   // the length field
  const char *coordHeading;  // the list's middle column
  const char *suffix;        // "Cot" or "Hang"
  const char *addCaption;    // "Thêm" or "&Thêm"
  const char *changeCaption;
  const char *removeCaption;
  const char *listFont;      // "VNmono", as each form names it
  const char *insertMessage; // inserting more than one entry
  const char *fullMessage;   // past the list's capacity
};

class SpacingListEditor {
public:
  SpacingListEditor(GridSpacingList list, const SpacingListTexts &texts);

  // Makes the group's controls inside `owner` and connects its buttons.
  QGroupBox *makeGroup(QWidget *owner);

  void refresh();
  void clickLine(int line);
  void addSpacing();
  void changeSpacing();
  void removeSpacing();

  GridSpacingList list;
  SpacingListTexts texts;
  QLineEdit *name = nullptr;     // EdTen...
  QLineEdit *count = nullptr;    // EdSo...
  QLineEdit *distance = nullptr; // EdKc...
  QPushButton *add = nullptr, *change = nullptr, *remove = nullptr;
  QListWidget *listBox = nullptr; // ListBox...
};

} // namespace zulpre
