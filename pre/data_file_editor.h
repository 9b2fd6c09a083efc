#pragma once
// TEditForm: the modal text editor of the project data file.
//
// The file's TCVN3 bytes are shown decoded and written back encoded, one line
// per text line ending in CR LF, so a file opened and saved unchanged keeps
// its bytes. Saves are atomic; a failed save says so and leaves the file and
// the "saved" flag as they were.
#include <QDialog>
#include <QPlainTextEdit>
#include <QString>

#include <string>

class QMenuBar;
class QPrinter;
class QToolBar;

namespace zul {

class PrintJob;

// Page layout of the printed text, in centimetres from the paper's edges.
// No header or footer text is printed; the page number "Trang %d" sits at the
// bottom right, footerMargin above the paper's lower edge. The pages are laid
// out by the suite's text pages (platform/text_pages.h).
struct EditorPageLayout {
  double left = 1.5;
  double top = 1.0;
  double right = 0.3;
  double bottom = 1.0;
  double footerMargin = 0.5;
};

// Prints the text as one job, portrait, in the fixed-pitch font, long lines
// wrapped at the right margin: on a printer from the print dialog or the
// preview (whose orientation is restored afterwards), or on a job of the
// print port. Returns the number of pages; 0 when nothing was printed.
int printEditorText(QPrinter &printer, const QString &text, const EditorPageLayout &layout);
int printEditorText(PrintJob &job, const QString &text, const EditorPageLayout &layout);

// The editing control: a plain-text editor with a line-number gutter.
class NumberedTextEdit : public QPlainTextEdit {
public:
  explicit NumberedTextEdit(QWidget *parent = nullptr);
  int gutterWidth() const;
  void paintGutter(QPaintEvent *event);

protected:
  bool event(QEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  QWidget *gutter_;
};

class TEditForm : public QDialog {
public:
  explicit TEditForm(QWidget *parent = nullptr);

  // Loads the file (file-system name) into the editor and clears the
  // modified mark. A file that cannot be read is reported and changes nothing.
  bool LoadFile(const std::string &fileName);

  const std::string &fileName() const { return fileName_; }
  // True once a save of this editor has succeeded; read by the caller.
  bool saved() const { return saved_; }

  // The editor's text as the bytes a save writes.
  std::string textBytes() const;

  // Commands of the toolbar and menus.
  void ToolbarButton971Click(); // open
  bool Save1Click();
  bool Saveas1Click();
  void Print1Click();
  void ToolbarButton978Click(); // print preview
  void Exit1Click();            // close
  void ToolbarButton979Click() { Exit1Click(); }
  void Undo1Click() { Editor->undo(); }
  void Cut1Click() { Editor->cut(); }
  void Copy1Click() { Editor->copy(); }
  void Paste1Click() { Editor->paste(); }
  void Selectall1Click() { Editor->selectAll(); }

  // Close request: true when the window may close.
  bool FormCloseQuery();
  void FormClose();

  const EditorPageLayout &pageLayout() const { return pageLayout_; }

  NumberedTextEdit *Editor;
  QToolBar *Toolbar971;
  QMenuBar *MainMenu1;

protected:
  void closeEvent(QCloseEvent *event) override;

public:
  void reject() override; // Esc: the close command

private:
  bool writeTo(const std::string &path);

  std::string fileName_;
  bool saved_ = false;
  EditorPageLayout pageLayout_;
};

} // namespace zul
