#pragma once
// The suite's own open/save dialog: a folder combo, a file list in two view
// styles, a new-folder button, a file-type filter and a file-name field. The
// pre-processor and the viewer both use it; the viewer's copy differs in a few
// captions and looks (Style::Post). It lives for the whole run and keeps its
// folder, view style, caption and button caption between uses.
#include <QDialog>
#include <QString>

#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

class TfmOpen : public QDialog {
  Q_OBJECT
public:
  enum class Style { Pre, Post };
  explicit TfmOpen(Style style = Style::Pre, QWidget *parent = nullptr);

  Style variant() const { return style_; }

  // The folder the list shows (absolute). Moving to a folder makes it the
  // process's current folder, as callers rely on for a bare name.
  QString folder() const { return folder_; }
  void setFolder(const QString &folder);
  // The mask of the file list ("*.ZUL" or "*.*"), taken from the file type.
  QString mask() const { return mask_; }

  // The text of the file-name field: a bare name when a file was clicked,
  // or whatever the user typed.
  std::string fileName() const;
  // The file the dialog names: a typed absolute path unchanged, any other
  // name taken in the folder shown.
  std::string chosenPath() const;

  // Handlers, named as the form designed them.
  void FormActivate();
  void cbFileTypeChange();
  void cbDirClick();
  void sbUpDirClick();
  void BtnNewFoldClick();
  void BtnListClick();
  void BtnReportClick();
  void flFileListClick();
  void flFileListDblClick(QTreeWidgetItem *item);

  QLabel *Label1 = nullptr; // the viewer's bold title
  QLabel *Label2 = nullptr;
  QLabel *Label3 = nullptr;
  QLabel *Label4 = nullptr;
  QComboBox *cbDir = nullptr;
  QToolButton *sbUpDir = nullptr;
  QToolButton *BtnReport = nullptr;
  QToolButton *BtnList = nullptr;
  QToolButton *BtnNewFold = nullptr;
  QTreeWidget *flFileList = nullptr;
  QLineEdit *edFileName = nullptr;
  QComboBox *cbFileType = nullptr;
  QPushButton *bbOK = nullptr;
  QPushButton *bbCancel = nullptr;
  QPushButton *bbHelp = nullptr; // the viewer's copy only; does nothing

  void done(int result) override;
  // Esc and the close box cancel with the result 2.
  void reject() override;

protected:
  void showEvent(QShowEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void reread();
  void fillFolderCombo();
  void startDrag();

  Style style_;
  QString folder_;
  QString mask_ = QStringLiteral("*.*");
  bool nameTyped_ = false; // the name field holds what the user typed
};
