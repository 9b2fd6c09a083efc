#pragma once
// Small parts the pre-processor's dialogs are built of: the frame every
// dialog opens with, a named line edit, a labelled row of a grid.
class QDialog;
class QGridLayout;
class QLineEdit;
class QString;
class QWidget;

namespace zulpre {

// The dialog's object name, its caption and the dialogs' font.
void dialogFrame(QDialog *dialog, const char *name, const char *caption);
// A line edit named `name` that holds `text`.
QLineEdit *lineEdit(QWidget *parent, const QString &name, const char *text = "");
// `label` and `control` on a new row of a two-column grid; the label is made
// on the control's parent.
void addRow(QGridLayout *grid, const char *label, QWidget *control);

} // namespace zulpre
