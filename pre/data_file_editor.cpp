/*
 * A data-file editor window: a line-numbered plain-text control, a toolbar and a menu bar wired to
 * the same click handlers, TCVN3 conversion on load and save, and paged printing with a preview.
 * NumberedTextEdit keeps a Gutter child in its left viewport margin; the gutter holds no state and
 * asks the editor for its width and its painting. TEditForm keeps the current file in fileName_:
 * LoadFile sets it, Save1Click writes to it unless it is empty or the placeholder name, and
 * Saveas1Click replaces it only after a successful write. Every close passes through closeEvent,
 * which asks FormCloseQuery first and clears the text only when the close goes ahead.
 */
#include "pre/data_file_editor.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <filesystem>
#include <memory>
#include <vector>
#include <strings.h>
#include <unistd.h>

#include "platform/file_dialog.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/print_port.h"
#include "platform/qt_layer.h"
#include "platform/text_pages.h"

namespace zul {
namespace {

// Looks up the font at size 0 and then fixes its height in pixels, so the editor's text size does
// not follow the point size.
QFont fixedFont(int pixelHeight) {
  QFont f = fontByName("VnMono", 0);
  f.setFixedPitch(true);
  f.setPixelSize(pixelHeight);
  return f;
}

// decodeName turns the byte path into a QString the way Qt decodes local file names.
QString pathText(const std::string &path) { return QFile::decodeName(path.c_str()); }

// When the path cannot be made absolute, the name is returned unchanged.
std::string absolutePath(const std::string &name) {
  std::error_code ec;
  auto p = std::filesystem::absolute(std::filesystem::path(name), ec);
  return ec ? name : p.string();
}

class Gutter : public QWidget {
public:
  // The editor is the parent, so the gutter lives and is destroyed with it.
  explicit Gutter(NumberedTextEdit *edit) : QWidget(edit), edit_(edit) {}
  QSize sizeHint() const override { return {edit_->gutterWidth(), 0}; }

protected:
  void paintEvent(QPaintEvent *event) override { edit_->paintGutter(event); }

private:
  NumberedTextEdit *edit_;
};

// Room is kept for five digits of line number; the right offset keeps a gap between the numbers
// and the text.
constexpr int kGutterDigits = 5;
constexpr int kGutterRightOffset = 5;

} // namespace

// ---- the editing control ---------------------------------------------------

NumberedTextEdit::NumberedTextEdit(QWidget *parent) : QPlainTextEdit(parent), gutter_(new Gutter(this)) {
  // With wrapping off, each block takes a single visual line, so one number per block lines up
  // with the text.
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setViewportMargins(gutterWidth(), 0, 0, 0);
  connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect &rect, int dy) {
    // A non-zero dy means the view scrolled, so the gutter scrolls by the same amount. Otherwise
    // only the stripe beside the changed rectangle is repainted.
    if (dy)
      gutter_->scroll(0, dy);
    else
      gutter_->update(0, rect.y(), gutter_->width(), rect.height());
  });
}

int NumberedTextEdit::gutterWidth() const {
  // For example, a '9' that is 7 pixels wide gives 4 + 35 + 5 = 44 pixels.
  return 4 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * kGutterDigits + kGutterRightOffset;
}

bool NumberedTextEdit::event(QEvent *event) {
  // Ctrl+K is the editor window's "save as", not a deletion to the line end.
  if (event->type() == QEvent::ShortcutOverride) {
    auto *k = static_cast<QKeyEvent *>(event);
    if (k->key() == Qt::Key_K && k->modifiers() == Qt::ControlModifier) {
      event->ignore();
      return true;
    }
  }
  // A new font changes the width of a digit, so the margin is measured again.
  if (event->type() == QEvent::FontChange) setViewportMargins(gutterWidth(), 0, 0, 0);
  return QPlainTextEdit::event(event);
}

void NumberedTextEdit::resizeEvent(QResizeEvent *event) {
  QPlainTextEdit::resizeEvent(event);
  const QRect cr = contentsRect();
  // The gutter covers the left strip of the contents rectangle at full height, matching the margin
  // set in the constructor.
  gutter_->setGeometry(QRect(cr.left(), cr.top(), gutterWidth(), cr.height()));
}

void NumberedTextEdit::paintGutter(QPaintEvent *event) {
  QPainter p(gutter_);
  p.fillRect(event->rect(), palette().color(QPalette::Window));
  p.setFont(font());
  p.setPen(palette().color(QPalette::WindowText));
  QTextBlock block = firstVisibleBlock();
  // Starts from the first visible block, shifted by the scroll offset, so the numbers stay level
  // with their lines.
  int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
  const int lineHeight = fontMetrics().height();
  while (block.isValid() && top <= event->rect().bottom()) {
    const int height = qRound(blockBoundingRect(block).height());
    // Only blocks that touch the dirty rectangle are drawn. The numbers count from 1 and are
    // right-aligned before the offset gap.
    if (block.isVisible() && top + height >= event->rect().top())
      p.drawText(0, top, gutter_->width() - kGutterRightOffset, lineHeight, Qt::AlignRight,
                 QString::number(block.blockNumber() + 1));
    block = block.next();
    top += height;
  }
}

// ---- printing ---------------------------------------------------------------

int printEditorText(QPrinter &printer, const QString &text, const EditorPageLayout &layout) {
  // Wraps the QPrinter in a print job and takes the same path as a direct job.
  auto job = printJobOn(printer);
  return printEditorText(*job, text, layout);
}

int printEditorText(PrintJob &job, const QString &text, const EditorPageLayout &layout) {
  TextPageSetup setup;
  setup.leftCm = layout.left;
  setup.topCm = layout.top;
  setup.rightCm = layout.right;
  setup.bottomCm = layout.bottom;
  setup.pageNumberBottomCm = layout.footerMargin;
  setup.headerFont = {".VnTime", 18, true};
  setup.bodyFont = {"VnMono", 8};
  setup.pageNumberFont = {".VnTime", 10, false, true};
  std::vector<std::string> lines;
  // Each '\n' line of the text becomes one printed line, handed on as UTF-8.
  for (const QString &line : text.split(QLatin1Char('\n'))) lines.push_back(u8(line));
  return printTextPages(job, lines, setup);
}

// ---- the editor window --------------------------------------------------------

TEditForm::TEditForm(QWidget *parent) : QDialog(parent) {
  // CustomizeWindowHint drops the default decorations, so only the title, the system menu and the
  // close button remain.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setWindowState(Qt::WindowMaximized);
  setFont(fontByName("CD Sans Serif", 8));

  Editor = new NumberedTextEdit(this);
  Editor->setObjectName(QStringLiteral("Editor"));
  Editor->setFont(fixedFont(12));
  // Tab stops fall every eight spaces of the fixed-pitch font.
  Editor->setTabStopDistance(Editor->fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 8);


  // Toolbar "Xem kết quả".
  Toolbar971 = new QToolBar(qs("Xem kết quả"), this);
  Toolbar971->setObjectName(QStringLiteral("Toolbar971"));
  // Buttons without an icon of the desktop's theme show their short label.
  struct Button {
    const char *label;
    const char *hint;
    std::function<void()> run;
    QStyle::StandardPixmap icon;
    const char *theme;
  };
  const Button buttons[] = {
      {"Mở", "Mở tập tin số liệu đã có trên đĩa", [this] { ToolbarButton971Click(); },
       QStyle::SP_DialogOpenButton, "document-open"},
      {"Ghi", "Ghi tệp", [this] { Save1Click(); }, QStyle::SP_DialogSaveButton, "document-save"},
      {"Ghi với tên", "Ghi với tên khác", [this] { Saveas1Click(); }, QStyle::SP_DriveFDIcon,
       "document-save-as"},
      {"Undo", "Undo", [this] { Undo1Click(); }, QStyle::SP_ArrowBack, "edit-undo"},
      {"Cắt", "Cắt", [this] { Cut1Click(); }, QStyle::SP_CustomBase, "edit-cut"},
      {"Chép", "Chép", [this] { Copy1Click(); }, QStyle::SP_CustomBase, "edit-copy"},
      {"In", "In tệp tin số liệu", [this] { Print1Click(); }, QStyle::SP_CustomBase, "document-print"},
      {"Xem", "Xem trước khi in", [this] { ToolbarButton978Click(); }, QStyle::SP_FileDialogContentsView,
       "document-print-preview"},
      {"Đóng", "Đóng cửa sổ soạn thảo", [this] { ToolbarButton979Click(); }, QStyle::SP_DialogCloseButton,
       "window-close"},
      {"Dán", "Dán", [this] { Paste1Click(); }, QStyle::SP_CustomBase, "edit-paste"},
  };
  for (const Button &b : buttons) {
    auto *a = new QAction(qs(b.label), Toolbar971);
    a->setToolTip(qs(b.hint));
    connect(a, &QAction::triggered, this, b.run);
    // SP_CustomBase stands for "no standard icon": the fallback is empty, so such a button shows a
    // theme icon or just its label.
    const QIcon fallback = b.icon == QStyle::SP_CustomBase ? QIcon() : style()->standardIcon(b.icon);
    a->setIcon(QIcon::fromTheme(QString::fromLatin1(b.theme), fallback));
    Toolbar971->addAction(a);
  }

  // Menus.
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  // Each menu action gets its shortcut and a status-bar hint and runs the same handler as the
  // matching toolbar button.
  auto item = [this](QMenu *menu, const char *text, const char *shortcut, const char *hint,
                     std::function<void()> run) {
    auto *a = new QAction(qs(text), menu);
    a->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    a->setStatusTip(qs(hint));
    connect(a, &QAction::triggered, this, std::move(run));
    menu->addAction(a);
  };
  QMenu *file = MainMenu1->addMenu(qs("&Tệp tin"));
  item(file, "&Mở tệp tin", "Ctrl+O", "Mở tập tin cũ đã có trên đĩa", [this] { ToolbarButton971Click(); });
  item(file, "&Ghi tệp tin", "Ctrl+S", "Ghi thay đổi vào tập tin hiện hành", [this] { Save1Click(); });
  // This shortcut is the one the edit control steps aside for in its event handler.
  item(file, "Ghi với &tên...", "Ctrl+K", "Ghi tập tin hiện hành với tên khác", [this] { Saveas1Click(); });
  item(file, "&In", "Ctrl+P", "In tập tin hiện hành", [this] { Print1Click(); });
  // Goes through close(), so the question about unsaved changes is asked.
  item(file, "Đó&ng", "Alt+X", "Ra khỏi chương trình", [this] { Exit1Click(); });
  QMenu *edit = MainMenu1->addMenu(qs("&Soạn thảo"));
  item(edit, "&Undo", "Ctrl+Z", "Khôi phục lại lệnh vừa thực hiện", [this] { Undo1Click(); });
  item(edit, "Cắ&t", "Ctrl+X", "Cắt khối đang chọn", [this] { Cut1Click(); });
  item(edit, "&Chép", "Ctrl+C", "Chép vào bộ đệm", [this] { Copy1Click(); });
  item(edit, "&Dán", "Ctrl+V", "Chép từ bộ đệm vào vị trí con trỏ", [this] { Paste1Click(); });
  item(edit, "Chọn tất", "Ctrl+A", "Chọn tất cả văn bản", [this] { Selectall1Click(); });

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(MainMenu1);
  layout->addWidget(Toolbar971);
  layout->addWidget(Editor, 1);
}

// A failed read shows the error and leaves the file name and the text as they were.
bool TEditForm::LoadFile(const std::string &name) {
  std::string error;
  auto bytes = readFileBytes(name, &error);
  if (!bytes) {
    showError(error);
    return false;
  }
  QString text;
  bool first = true;
  for (const std::string &line : splitLines(*bytes)) {
    // Lines are joined with '\n' and no newline is added after the last one; each line is
    // converted from TCVN3 on its own.
    if (!first) text += QLatin1Char('\n');
    first = false;
    text += tcvn3ToQString(line);
  }
  // Keeps the path that resolveExisting finds, or else the name as given.
  fileName_ = resolveExisting(name).value_or(name);
  Editor->setPlainText(text);
  // The text that was just loaded does not count as a change.
  Editor->document()->setModified(false);
  return true;
}

std::string TEditForm::textBytes() const {
  const QTextDocument *doc = Editor->document();
  // An empty document writes zero bytes rather than one empty line.
  if (doc->isEmpty()) return {};
  LineWriter out;
  // A line separator inside a block also starts a new line in the file.
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
    for (const QString &line : b.text().split(QChar::LineSeparator))
      out.line(qstringToTcvn3(line));
  return out.bytes();
}

bool TEditForm::writeTo(const std::string &path) {
  std::string error;
  if (!writeFileAtomic(path, textBytes(), &error)) {
    showError(error);
    return false;
  }
  // The modified flag is cleared only after the write succeeds, so a failed save still asks on
  // close.
  Editor->document()->setModified(false);
  saved_ = true;
  return true;
}

void TEditForm::ToolbarButton971Click() {
  auto name = chooseFileName({"Mở tệp tin", "&Mở", ""});
  if (!name) return;
  const std::string path = absolutePath(*name);
  // The title changes only when the load succeeds.
  if (LoadFile(path)) setWindowTitle(qs("Tệp tin ") + pathText(fileName_));
}

bool TEditForm::Save1Click() {
  // The placeholder name is compared without regard to case, on the file-name part only, and sends
  // the save to Save As.
  if (fileName_.empty() || strcasecmp(fileNameOf(fileName_).c_str(), "khongten.txt") == 0) return Saveas1Click();
  return writeTo(fileName_);
}

bool TEditForm::Saveas1Click() {
  std::string path;
  // Cancelling returns false. A refused replacement brings the dialog back for another name.
  for (;;) {
    auto name = chooseFileName({"Ghi tệp tin", "&Ghi", ""});
    if (!name) return false;
    path = absolutePath(*name);
    // Another file is replaced only when the user says so; else the dialog
    // comes back.
    if (confirmReplace(path, fileName_)) break;
  }
  // fileName_ changes only after the write succeeds, so a failed Save As keeps the old name.
  if (!writeTo(path)) return false;
  fileName_ = path;
  setWindowTitle(pathText(path));
  return true;
}

void TEditForm::Print1Click() {
  // The margins, in centimetres, are reset at every print; the footer margin keeps whatever value
  // it has.
  pageLayout_.left = 1.5;
  pageLayout_.top = 1.5;
  pageLayout_.right = 1.0;
  pageLayout_.bottom = 1.0;
  if (printToFileOverride()) { // scripts: straight to the file, nothing asked
    printEditorText(*createPrintJob(baseName(fileName_)), Editor->toPlainText(), pageLayout_);
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Portrait);
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle(qs("In tệp tin số liệu"));
  // Cancelling the dialog prints nothing.
  if (showModal(dialog) != QDialog::Accepted) return;
  printEditorText(printer, Editor->toPlainText(), pageLayout_);
}

void TEditForm::ToolbarButton978Click() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Portrait);
  QPrintPreviewDialog dialog(&printer, this);
  dialog.setWindowTitle(qs("Xem trước khi in"));
  // The text is captured when the preview opens, so every repaint of the preview shows that same
  // text.
  const QString text = Editor->toPlainText();
  connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
          [this, text](QPrinter *p) { printEditorText(*p, text, pageLayout_); });
  if (auto *view = dialog.findChild<QPrintPreviewWidget *>()) view->setZoomMode(QPrintPreviewWidget::FitInView);
  showModal(dialog);
}

void TEditForm::Exit1Click() { close(); }

// Esc and the window's close both go through close(), so the question about unsaved text is asked.
void TEditForm::reject() { close(); }

bool TEditForm::FormCloseQuery() {
  if (!Editor->document()->isModified()) return true;
  const std::string text = "Tệp tin " + pathForDisplay(fileName_) + " đã bị thay đổi\nCó ghi vào không?";
  // The window stays open when the question is left (Esc, the close
  // button): the typed text is not thrown away unasked.
  switch (askYesNoOrCancel(text, "&Có", "&Không")) {
  // Save1Click can open Save As; cancelling there or failing the write returns false, so the
  // window stays open.
  case Answer::Yes: return Save1Click(); // stays open when the text could not be saved
  case Answer::No: return true;
  case Answer::Cancel: break;
  }
  return false;
}

void TEditForm::FormClose() {
  // Clearing the text also clears the undo history, and the document is marked unmodified so
  // closing again asks nothing.
  Editor->clear();
  Editor->document()->setModified(false);
}

void TEditForm::closeEvent(QCloseEvent *event) {
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
  // Ends the dialog with the Rejected result once the close has been accepted.
  QDialog::done(QDialog::Rejected);
}

} // namespace zul
