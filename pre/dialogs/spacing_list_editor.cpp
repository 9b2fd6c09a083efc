/*
 * Builds a group box for editing a GridSpacingList: name, count and distance edits, add, change
 * and remove buttons, and a list box that mirrors list.lines(). The buttons and clicks on the list
 * box call the methods below. These read the edits, call the list, and redraw the list box through
 * refresh after each change that succeeds. Clicking a line selects it and loads its stored index
 * and spacing into the edits, which changeSpacing then uses. Every object name carries
 * texts.suffix, so the editors' widgets keep distinct names.
 */
#include "pre/dialogs/spacing_list_editor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "model/text_helpers.h"
#include "platform/messages.h"
#include "platform/qt_layer.h"
#include "pre/edit_fields.h"

namespace zulpre {

SpacingListEditor::SpacingListEditor(GridSpacingList spacingList, const SpacingListTexts &groupTexts)
    : list(std::move(spacingList)), texts(groupTexts) {}

QGroupBox *SpacingListEditor::makeGroup(QWidget *owner) {
  const QString s = QString::fromLatin1(texts.suffix);
  auto *group = new QGroupBox(zul::qs(texts.title), owner);
  auto *grid = new QGridLayout(group);
  // Each row puts a label in column 0 and its edit in column 1; the lambda captures by reference,
  // so it is used only inside makeGroup.
  auto edit = [&](const char *label, const QString &objectName, int row) {
    grid->addWidget(new QLabel(zul::qs(label), group), row, 0);
    auto *e = new QLineEdit(group);
    e->setObjectName(objectName);
    grid->addWidget(e, row, 1);
    return e;
  };
  name = edit(texts.nameLabel, "EdTen" + s, 0);
  count = edit(texts.countLabel, "EdSo" + s, 1);
  distance = edit(texts.lengthLabel, "EdKc" + s, 2);
  auto *buttons = new QHBoxLayout;
  auto button = [&](const char *text, const QString &objectName) {
    auto *b = new QPushButton(zul::qs(text), group);
    b->setObjectName(objectName);
    buttons->addWidget(b);
    return b;
  };
  add = button(texts.addCaption, "BitBtThem" + s);
  change = button(texts.changeCaption, "BitBtSua" + s);
  remove = button(texts.removeCaption, "BitBtXoa" + s);
  // The buttons span both columns on row 3, below the edit rows 0..2.
  grid->addLayout(buttons, 3, 0, 1, 2);
  const QFont mono = zul::fontByName(texts.listFont, 9);
  auto *heading = new QLabel(zul::qs("Số TT") + "  " + zul::qs(texts.coordHeading) + "  " +
                                 zul::qs("Khoảng cách"),
                             group);
  // The heading and the list box share texts.listFont at size 9.
  heading->setFont(mono);
  grid->addWidget(heading, 4, 0, 1, 2);
  listBox = new QListWidget(group);
  listBox->setObjectName("ListBox" + s);
  listBox->setFont(mono);
  grid->addWidget(listBox, 5, 0, 1, 2);

  // The group is the context object, so these connections end when the group is destroyed; the
  // lambdas capture this, so the editor must outlive the group.
  QObject::connect(add, &QPushButton::clicked, group, [this] { addSpacing(); });
  QObject::connect(change, &QPushButton::clicked, group, [this] { changeSpacing(); });
  QObject::connect(remove, &QPushButton::clicked, group, [this] { removeSpacing(); });
  QObject::connect(listBox, &QListWidget::itemClicked, group,
                   [this](QListWidgetItem *item) { clickLine(listBox->row(item)); });
  return group;
}

void SpacingListEditor::refresh() {
  listBox->clear();
  // Each line is taken as Latin-1, one character per byte.
  for (const std::string &line : list.lines()) listBox->addItem(QString::fromLatin1(line));
}

void SpacingListEditor::clickLine(int line) {
  // Clicks outside 0..count-1 are ignored, for example the -1 that row() gives for an unknown
  // item.
  if (line < 0 || line >= list.count()) return;
  list.select(line);
  const int index = list.storedIndex();
  name->setText(QString::number(index));
  // The count is reset to 1 and the focus goes to the distance, the value changeSpacing reads.
  count->setText("1");
  distance->setText(QString::fromLatin1(Thuvien::FormatReal(2, list.spacing(index))));
  distance->setFocus();
}

void SpacingListEditor::addSpacing() {
  int i = 0, n = 0;
  double d = 0;
  // failed always returns true, so each of the next lines returns exactly when its read fails,
  // after focusing that edit.
  auto failed = [](QLineEdit *edit) {
    edit->setFocus();
    return true;
  };
  if (!zulpre::readEditInt(name, i) && failed(name)) return;
  if (!zulpre::readEditInt(count, n) && failed(count)) return;
  if (!zulpre::readEditReal(distance, d) && failed(distance)) return;
  auto refuse = [](const char *text, QLineEdit *edit) {
    zul::showMessage(text);
    edit->setFocus();
  };
  // Each refusal shows its message and focuses the edit at fault; any other result counts as
  // accepted.
  switch (list.add(i, n, d)) {
  case GridSpacingList::Result::InsertOnlyOne:
    return refuse(texts.insertMessage, count);
  case GridSpacingList::Result::BadPosition:
    return refuse("Sai kiểu dữ liệu", name);
  case GridSpacingList::Result::BadCount:
    return refuse("Sai kiểu dữ liệu", count);
  case GridSpacingList::Result::BadLength:
    return refuse("Sai kiểu dữ liệu", distance);
  case GridSpacingList::Result::Full:
    return refuse(texts.fullMessage, count);
  default:
    break;
  }
  refresh();
  // After an add, the name proposes the next position: 4 when the list now has 3 lines.
  name->setText(QString::number(list.count() + 1));
  name->setFocus();
}

void SpacingListEditor::changeSpacing() {
  const int index = list.storedIndex();
  // The change applies only when the stored index lies in 1..count; otherwise only the focus
  // moves.
  if (index >= 1 && index <= list.count()) {
    double d = 0;
    if (!zulpre::readEditReal(distance, d)) {
      distance->setFocus();
      return;
    }
    if (list.change(d) == GridSpacingList::Result::BadLength) {
      zul::showMessage("Sai kiểu dữ liệu");
      distance->setFocus();
      return;
    }
    refresh();
  }
  name->setFocus();
}

void SpacingListEditor::removeSpacing() {
  int i = 0;
  if (!zulpre::readEditInt(name, i)) {
    name->setFocus();
    return;
  }
  // A remove that does not report Done leaves the list box as it was and shows no message.
  if (list.remove(i) == GridSpacingList::Result::Done) refresh();
}

} // namespace zulpre
