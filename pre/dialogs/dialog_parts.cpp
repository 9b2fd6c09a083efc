/*
 * Helpers that name and caption a dialog, make named line edits, and add label-and-control rows to
 * a grid.
 */
#include "pre/dialogs/dialog_parts.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "platform/qt_layer.h"

namespace zulpre {

void dialogFrame(QDialog *dialog, const char *name, const char *caption) {
  dialog->setObjectName(QString::fromLatin1(name));
  dialog->setWindowTitle(zul::qs(caption));
  dialog->setFont(zul::fontByName("CD Sans Serif", 9));
}

QLineEdit *lineEdit(QWidget *parent, const QString &name, const char *text) {
  auto *e = new QLineEdit(zul::qs(text), parent);
  e->setObjectName(name);
  return e;
}

void addRow(QGridLayout *grid, const char *label, QWidget *control) {
  const int row = grid->rowCount();
  // The label is made on the control's parent so both belong to the same widget; taking rowCount()
  // as the row appends below the rows already there.
  grid->addWidget(new QLabel(zul::qs(label), control->parentWidget()), row, 0);
  grid->addWidget(control, row, 1);
}

} // namespace zulpre
