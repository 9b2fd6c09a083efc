/*
 * Drives TEditForm through loading, saving, closing, menus and printing. Message boxes, file
 * dialogs and modal runs are scripted, so no window waits for input. Files are written as TCVN3
 * bytes with CR LF ends, and the tests check three things: the bytes come back unchanged, typed
 * text is stored in TCVN3 with CR LF, and a failure leaves the file, the saved flag and the
 * modified flag as they were. Modal dialogs are answered through setModalHook, installed for a
 * scope by ModalHookGuard. The print tests read the produced PDF back with pdftotext.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "common/scripted_file_dialog.h"
#include "common/test_util.h"
#include "pre/data_file_editor.h"
#include "platform/file_dialog.h"
#include "platform/messages.h"
#include "platform/qt_layer.h"
#include "platform/tcvn3.h"

using namespace zul;
using zultest::readAll;
using zultest::ScriptedFileDialog;
using zultest::TempDir;
using zultest::writeAll;

namespace {

// A project file in TCVN3 with CR LF: Vietnamese text, blank and trailing
// spaces, tabs, and every byte but CR and LF.
std::string tcvn3Fixture() {
  std::string s;
  s += "HE THONG\r\n";
  s += utf8ToTcvn3("// Tiết diện cột, nút và phần tử") + "\r\n";
  s += "TIET DIEN\r\n";
  // Trailing spaces and a tab before CR LF check that nothing is trimmed on load or save.
  s += "1 TD=CN B=0.22 H=0.3   \t\r\n";
  s += "\r\n";
  for (int row = 0; row < 4; ++row) {
    std::string line;
    // Four rows of 64 cover byte values 0 to 255, leaving out CR (13) and LF (10). Row 0 therefore
    // holds 62 bytes and the other rows 64 each.
    for (int b = row * 64; b < row * 64 + 64; ++b)
      if (b != '\r' && b != '\n') line += static_cast<char>(b);
    s += line + "\r\n";
  }
  s += "KET THUC\r\n";
  return s;
}

std::string numberedLines(int count) {
  std::string s;
  // Lines are numbered from 1 so the print tests can find each one by its text. Each line ends
  // with the TCVN3 bytes of a Vietnamese word before CR LF.
  for (int i = 1; i <= count; ++i) s += "Dong so " + std::to_string(i) + " " + utf8ToTcvn3("cột") + "\r\n";
  return s;
}

// Installs a modal hook for its scope and clears it on destruction, so a later test never inherits
// the hook.
struct ModalHookGuard {
  explicit ModalHookGuard(ModalHook hook) { setModalHook(std::move(hook)); }
  ~ModalHookGuard() { setModalHook(nullptr); }
};

void typeAtStart(TEditForm &form, const QString &text) {
  // Inserts through a text cursor at the document start, which sets the document's modified flag
  // as typing would.
  QTextCursor c(form.Editor->document());
  c.movePosition(QTextCursor::Start);
  c.insertText(text);
}

std::string pdfText(const std::string &pdf) {
  // Runs pdftotext in layout mode and returns its stdout, discarding stderr. A failed popen yields
  // an empty string. The path sits inside single quotes, so it must not contain one.
  std::string cmd = "pdftotext -layout '" + pdf + "' - 2>/dev/null";
  std::string out;
  if (FILE *p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

} // namespace

TEST(EditForm, OpenAndSaveKeepTheBytesOfATcvn3File) {
  ScriptedBoxes boxes;
  TempDir dir;
  const std::string path = dir.file("khung.zul");
  const std::string original = tcvn3Fixture();
  writeAll(path, original);

  TEditForm form;
  ASSERT_TRUE(form.LoadFile(path));
  EXPECT_FALSE(form.Editor->document()->isModified());
  EXPECT_TRUE(form.Editor->toPlainText().contains(qs("Tiết diện cột, nút và phần tử")));
  // textBytes turns the editor text back into TCVN3 with CR LF. Equality with the file shows the
  // round trip keeps every byte of the fixture, including the control bytes.
  EXPECT_EQ(form.textBytes(), original);

  EXPECT_FALSE(form.saved());
  ASSERT_TRUE(form.Save1Click());
  EXPECT_TRUE(form.saved()); // set even though nothing changed
  EXPECT_EQ(readAll(path), original);
  // A plain save shows no message box.
  EXPECT_TRUE(boxes.shown.empty());
}

TEST(EditForm, TypedTextIsStoredInTcvn3AndLineEndsBecomeCrLf) {
  ScriptedBoxes boxes;
  TempDir dir;
  const std::string path = dir.file("lf.zul");
  writeAll(path, "NUT\nCOT"); // LF ends, no end on the last line
  TEditForm form;
  ASSERT_TRUE(form.LoadFile(path));
  typeAtStart(form, qs("Nút "));
  EXPECT_TRUE(form.Editor->document()->isModified());
  ASSERT_TRUE(form.Save1Click());
  // The typed text comes first, in TCVN3. LF ends become CR LF, and the last line, which had no
  // end, gains one.
  EXPECT_EQ(readAll(path), utf8ToTcvn3("Nút ") + "NUT\r\nCOT\r\n");
  EXPECT_FALSE(form.Editor->document()->isModified());

  // An empty text writes an empty file.
  form.Editor->clear();
  ASSERT_TRUE(form.Save1Click());
  EXPECT_EQ(readAll(path), "");
}

TEST(EditForm, FailedSaveSaysSoAndKeepsFileAndFlag) {
  TempDir dir;
  const std::string path = dir.file("khung.zul");
  writeAll(path, "HE THONG\r\n");
  TEditForm form;
  {
    // Boxes shown while loading are scoped out, so the loop below counts only the boxes from the
    // failed saves.
    ScriptedBoxes quiet;
    ASSERT_TRUE(form.LoadFile(path));
  }
  typeAtStart(form, QStringLiteral("X"));

  // Save as into a folder that does not exist, then over a folder.
  ScriptedFileDialog files;
  // The first answer is a path in a missing folder and the second is the temp folder itself. Each
  // one fails and shows exactly one error box.
  files.answers = {dir.file("khong/co.zul"), dir.path()};
  for (int i = 0; i < 2; ++i) {
    ScriptedBoxes boxes;
    EXPECT_FALSE(form.Saveas1Click());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, BoxKind::Error);
    EXPECT_NE(boxes.shown[0].text.find("Không ghi được tệp"), std::string::npos);
    EXPECT_FALSE(form.saved());
    EXPECT_TRUE(form.Editor->document()->isModified());
    EXPECT_EQ(form.fileName(), path); // still bound to its own file
  }
  EXPECT_EQ(readAll(path), "HE THONG\r\n");
  EXPECT_TRUE(std::filesystem::is_directory(dir.path()));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1); // no stray temp file

  // A file marked read-only is refused, whoever runs the editor.
  {
    ScriptedBoxes boxes;
    ::chmod(path.c_str(), 0444);
    EXPECT_FALSE(form.Save1Click());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].text.find("(tệp chỉ đọc)"), std::string::npos) << boxes.shown[0].text;
    EXPECT_FALSE(form.saved());
    EXPECT_EQ(readAll(path), "HE THONG\r\n");
  }
}

TEST(EditForm, MissingFileIsReportedAndChangesNothing) {
  ScriptedBoxes boxes;
  TempDir dir;
  writeAll(dir.file("a.zul"), "NUT\r\n");
  TEditForm form;
  ASSERT_TRUE(form.LoadFile(dir.file("a.zul")));
  // A failed load keeps the previous file name and editor text.
  EXPECT_FALSE(form.LoadFile(dir.file("khongco.zul")));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(boxes.shown[0].text.find("khongco.zul"), std::string::npos);
  EXPECT_EQ(form.fileName(), dir.file("a.zul"));
  EXPECT_EQ(form.Editor->toPlainText(), QStringLiteral("NUT"));

  // A name in another case finds the file (projects come from Windows).
  ASSERT_TRUE(form.LoadFile(dir.file("A.ZUL")));
  // The stored name is the file's own spelling, a.zul, not the one asked for.
  EXPECT_EQ(form.fileName(), dir.file("a.zul"));
}

TEST(EditForm, OpenCommandLoadsThePickedFile) {
  ScriptedBoxes boxes;
  TempDir dir;
  writeAll(dir.file("a.zul"), "NUT\r\n");
  writeAll(dir.file("b.zul"), "COT\r\n");
  TEditForm form;
  form.setWindowTitle(QStringLiteral("caller"));
  ASSERT_TRUE(form.LoadFile(dir.file("a.zul")));

  ScriptedFileDialog files;
  // The first answer cancels. The second is a bare name, resolved against the current directory.
  files.answers = {std::nullopt, "b.zul"};
  form.ToolbarButton971Click(); // cancel: nothing changes
  EXPECT_EQ(form.Editor->toPlainText(), QStringLiteral("NUT"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("caller"));

  // A bare name is taken in the current folder and expanded to a full path.
  const auto cwd = std::filesystem::current_path();
  // The working directory is switched only around this one call and restored right after, so later
  // tests see the original one.
  std::filesystem::current_path(dir.path());
  form.ToolbarButton971Click();
  std::filesystem::current_path(cwd);
  ASSERT_EQ(files.requests.size(), 2u);
  EXPECT_EQ(files.requests[0].caption, "Mở tệp tin");
  EXPECT_EQ(files.requests[0].okButton, "&Mở");
  EXPECT_EQ(form.Editor->toPlainText(), QStringLiteral("COT"));
  EXPECT_EQ(form.fileName(), dir.file("b.zul"));
  // Opening replaces the caller's title with Tệp tin followed by the full path.
  EXPECT_EQ(form.windowTitle(), qs("Tệp tin ") + qs(dir.file("b.zul")));
  // Opening a file does not count as saving.
  EXPECT_FALSE(form.saved());
}

TEST(EditForm, UntitledFileSavesThroughSaveAs) {
  ScriptedBoxes boxes;
  TempDir dir;
  writeAll(dir.file("khongten.txt"), "NUT\r\n");
  TEditForm form;
  // Loading a .txt file leaves the form without a project name, so Save1Click goes through save
  // as.
  ASSERT_TRUE(form.LoadFile(dir.file("khongten.txt")));

  ScriptedFileDialog files;
  files.answers = {std::nullopt, dir.file("moi.zul")};
  EXPECT_FALSE(form.Save1Click()); // save as cancelled: nothing saved
  EXPECT_FALSE(form.saved());
  EXPECT_FALSE(std::filesystem::exists(dir.file("moi.zul")));

  EXPECT_TRUE(form.Save1Click());
  ASSERT_EQ(files.requests.size(), 2u);
  EXPECT_EQ(files.requests[1].caption, "Ghi tệp tin");
  EXPECT_EQ(files.requests[1].okButton, "&Ghi");
  EXPECT_TRUE(form.saved());
  EXPECT_EQ(readAll(dir.file("moi.zul")), "NUT\r\n");
  EXPECT_EQ(form.fileName(), dir.file("moi.zul"));
  // After save as, the title is the bare new path, without the prefix the open command adds.
  EXPECT_EQ(form.windowTitle(), qs(dir.file("moi.zul")));
  // Save as leaves the old file untouched.
  EXPECT_EQ(readAll(dir.file("khongten.txt")), "NUT\r\n");
}

TEST(EditForm, ClosingAsksOnlyAfterAChange) {
  TempDir dir;
  const std::string path = dir.file("khung.zul");
  // Each case gives whether text is typed, the scripted answers to the query, whether close
  // succeeds, and the file bytes and saved flag afterwards.
  struct Case {
    bool change;
    std::vector<int> answers;
    bool closes;
    const char *fileAfter;
    bool savedAfter;
  };
  const Case cases[] = {
      {false, {}, true, "NUT\r\n", false},
      {true, {kResultNo}, true, "NUT\r\n", false},
      {true, {kResultYes}, true, "XNUT\r\n", true},
      {true, {kResultDismissed}, false, "NUT\r\n", false}, // Esc or the box's close button
  };
  for (const auto &c : cases) {
    // The file is rewritten each round, so every case starts from the same bytes.
    writeAll(path, "NUT\r\n");
    ScriptedBoxes boxes;
    boxes.answers = c.answers;
    TEditForm form;
    ASSERT_TRUE(form.LoadFile(path));
    if (c.change) typeAtStart(form, QStringLiteral("X"));
    EXPECT_EQ(form.close(), c.closes);
    EXPECT_EQ(readAll(path), c.fileAfter);
    EXPECT_EQ(form.saved(), c.savedAfter);
    if (!c.change) {
      EXPECT_TRUE(boxes.shown.empty());
      continue;
    }
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, BoxKind::Query);
    EXPECT_EQ(boxes.shown[0].text, "Tệp tin " + path + " đã bị thay đổi\nCó ghi vào không?");
    EXPECT_EQ(boxes.shown[0].button1, "&Có");
    EXPECT_EQ(boxes.shown[0].button2, "&Không");
    EXPECT_TRUE(boxes.shown[0].cancellable);
    // Emptied on close; left open, the typed text stays.
    EXPECT_EQ(form.Editor->toPlainText(), c.closes ? QString() : QStringLiteral("XNUT"));
  }
}

TEST(EditForm, ClosingStaysOpenWhenTheSaveFails) {
  TempDir dir;
  writeAll(dir.file("khongten.txt"), "NUT\r\n");
  ScriptedBoxes boxes; // "yes, save"
  ScriptedFileDialog files; // ... but the save as is cancelled
  TEditForm form;
  ASSERT_TRUE(form.LoadFile(dir.file("khongten.txt")));
  typeAtStart(form, QStringLiteral("X"));
  // The Yes answer leads to save as, which the scripted dialog cancels, so the close is refused
  // and the typed text stays.
  EXPECT_FALSE(form.close());
  EXPECT_EQ(form.Editor->toPlainText(), QStringLiteral("XNUT"));
  EXPECT_FALSE(form.saved());

  // Esc is the close command: answered "no" it closes.
  boxes.answers = {kResultNo};
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // The key event goes to the form itself. The No answer closes without saving, and its query is
  // the second box shown.
  QApplication::sendEvent(&form, &esc);
  EXPECT_TRUE(form.Editor->toPlainText().isEmpty());
  EXPECT_EQ(boxes.shown.size(), 2u);
}

TEST(EditForm, MenusAndToolbarCarryTheirCommands) {
  TEditForm form;
  struct Item {
    const char *text;
    const char *shortcut;
    const char *hint;
  };
  const std::vector<std::pair<const char *, std::vector<Item>>> menus = {
      {"&Tệp tin",
       {{"&Mở tệp tin", "Ctrl+O", "Mở tập tin cũ đã có trên đĩa"},
        {"&Ghi tệp tin", "Ctrl+S", "Ghi thay đổi vào tập tin hiện hành"},
        {"Ghi với &tên...", "Ctrl+K", "Ghi tập tin hiện hành với tên khác"},
        {"&In", "Ctrl+P", "In tập tin hiện hành"},
        {"Đó&ng", "Alt+X", "Ra khỏi chương trình"}}},
      {"&Soạn thảo",
       {{"&Undo", "Ctrl+Z", "Khôi phục lại lệnh vừa thực hiện"},
        {"Cắ&t", "Ctrl+X", "Cắt khối đang chọn"},
        {"&Chép", "Ctrl+C", "Chép vào bộ đệm"},
        {"&Dán", "Ctrl+V", "Chép từ bộ đệm vào vị trí con trỏ"},
        {"Chọn tất", "Ctrl+A", "Chọn tất cả văn bản"}}},
  };
  // Exactly two top-level menus, each compared item by item for text, shortcut and status tip.
  const auto top = form.MainMenu1->actions();
  ASSERT_EQ(top.size(), 2);
  for (size_t m = 0; m < menus.size(); ++m) {
    EXPECT_EQ(top[m]->text(), qs(menus[m].first));
    const auto items = top[m]->menu()->actions();
    ASSERT_EQ(items.size(), static_cast<qsizetype>(menus[m].second.size()));
    for (qsizetype i = 0; i < items.size(); ++i) {
      EXPECT_EQ(items[i]->text(), qs(menus[m].second[i].text));
      // Shortcuts are compared as QKeySequence values built from the portable text, so the check
      // does not depend on how the platform displays them.
      EXPECT_EQ(items[i]->shortcut(), QKeySequence(QString::fromLatin1(menus[m].second[i].shortcut)));
      EXPECT_EQ(items[i]->statusTip(), qs(menus[m].second[i].hint));
    }
  }
  // Tooltips in toolbar order, for ten buttons in all.
  const char *hints[] = {"Mở tập tin số liệu đã có trên đĩa", "Ghi tệp", "Ghi với tên khác", "Undo", "Cắt",
                         "Chép", "In tệp tin số liệu", "Xem trước khi in", "Đóng cửa sổ soạn thảo", "Dán"};
  const auto buttons = form.Toolbar971->actions();
  ASSERT_EQ(buttons.size(), 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(buttons[i]->toolTip(), qs(hints[i]));
  EXPECT_EQ(form.Toolbar971->windowTitle(), qs("Xem kết quả"));
  EXPECT_EQ(form.Editor->font().family(), QStringLiteral("Liberation Mono"));
  EXPECT_EQ(form.Editor->font().pixelSize(), 12);
}

TEST(EditForm, CallerReadsSavedAfterTheModalRun) {
  ScriptedBoxes boxes;
  TempDir dir;
  const std::string path = dir.file("khung.zul");
  writeAll(path, "NUT\r\n");
  // As the main window does: caption, load, modal run, read the flag.
  for (bool saveInside : {false, true}) {
    TEditForm form;
    form.setWindowTitle(qs("Tệp tin: ") + qs(path).toUpper());
    ASSERT_TRUE(form.LoadFile(path));
    // The hook plays the user inside showModal. It types Y, triggers the save item found by its
    // menu text when asked to, then calls Exit1Click and reports Rejected. Dialogs that are not a
    // TEditForm get nullopt.
    ModalHookGuard hook([&](QDialog &d) -> std::optional<int> {
      auto *f = dynamic_cast<TEditForm *>(&d);
      if (!f) return std::nullopt;
      typeAtStart(*f, QStringLiteral("Y"));
      if (saveInside)
        for (QAction *a : f->MainMenu1->actions()[0]->menu()->actions())
          if (a->text() == qs("&Ghi tệp tin")) a->trigger();
      f->Exit1Click();
      return QDialog::Rejected;
    });
    boxes.answers = {kResultNo}; // do not save on close
    showModal(form);
    EXPECT_EQ(form.saved(), saveInside);
    EXPECT_EQ(readAll(path), saveInside ? "YNUT\r\n" : "NUT\r\n");
    // Restores the file for the next round.
    writeAll(path, "NUT\r\n");
  }
}

TEST(EditForm, PrintsPagesNumberedTrang) {
  ZUL_NEEDS(zultest::haveCommands("pdftotext"), "ZUL_REQUIRE_POPPLER", "pdftotext (poppler-utils)");
  ScriptedBoxes boxes;
  TempDir dir;
  writeAll(dir.file("dai.zul"), numberedLines(120));
  TEditForm form;
  ASSERT_TRUE(form.LoadFile(dir.file("dai.zul")));
  // Printing must leave the clipboard text as it was; this value is checked after both prints.
  QApplication::clipboard()->setText(QStringLiteral("keep"));

  int run = 0;
  std::string pdf;
  // The hook answers each print dialog by sending output to a new A4 PDF, in1.pdf and then
  // in2.pdf.
  ModalHookGuard hook([&](QDialog &d) -> std::optional<int> {
    auto *pd = qobject_cast<QPrintDialog *>(&d);
    if (!pd) return std::nullopt;
    pdf = dir.file("in" + std::to_string(++run) + ".pdf");
    pd->printer()->setOutputFormat(QPrinter::PdfFormat);
    pd->printer()->setOutputFileName(qs(pdf));
    pd->printer()->setPageSize(QPageSize(QPageSize::A4));
    return QDialog::Accepted;
  });
  for (int i = 1; i <= 2; ++i) { // printing twice prints the file once each time
    form.Print1Click();
    const std::string text = pdfText(pdf);
    // pdftotext separates pages with a form feed. The 120 lines must span exactly two pages, with
    // Trang 1 before the break and Trang 2 after it.
    const auto pageBreak = text.find('\f');
    ASSERT_NE(pageBreak, std::string::npos) << text;
    const auto trang1 = text.find("Trang 1"), trang2 = text.find("Trang 2");
    ASSERT_NE(trang1, std::string::npos);
    ASSERT_NE(trang2, std::string::npos);
    EXPECT_EQ(text.find("Trang 3"), std::string::npos);
    EXPECT_LT(trang1, pageBreak);
    EXPECT_GT(trang2, pageBreak);
    EXPECT_LT(text.find("Dong so 1 cột"), pageBreak);
    EXPECT_GT(text.find("Dong so 120 cột"), pageBreak);
    EXPECT_EQ(text.find("Dong so 121"), std::string::npos);
    for (int line = 1; line <= 120; ++line) { // each line once, whole, on one page
      const std::string dong = "Dong so " + std::to_string(line) + " cột";
      EXPECT_NE(text.find(dong), std::string::npos) << line;
      // find equal to rfind means the line's text occurs only once.
      EXPECT_EQ(text.find(dong), text.rfind(dong)) << line;
    }
  }
  EXPECT_EQ(run, 2);
  // After printing, the form's page layout has top 1.5 and right 1.0.
  EXPECT_EQ(form.pageLayout().top, 1.5);
  EXPECT_EQ(form.pageLayout().right, 1.0);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("keep"));

  // Cancel in the print dialog prints nothing.
  ModalHookGuard cancel([&](QDialog &) -> std::optional<int> { return QDialog::Rejected; });
  form.Print1Click();
  EXPECT_EQ(run, 2);
}

TEST(EditForm, PreviewShowsThePagesFittedToTheWindow) {
  ScriptedBoxes boxes;
  TempDir dir;
  writeAll(dir.file("dai.zul"), numberedLines(120));
  TEditForm form;
  ASSERT_TRUE(form.LoadFile(dir.file("dai.zul")));
  // Before any print, the layout's top is 1.0.
  EXPECT_EQ(form.pageLayout().top, 1.0);
  int pages = 0;
  bool fitted = false;
  QString title;
  ModalHookGuard hook([&](QDialog &d) -> std::optional<int> {
    auto *pd = qobject_cast<QPrintPreviewDialog *>(&d);
    if (!pd) return std::nullopt;
    title = pd->windowTitle();
    auto *view = pd->findChild<QPrintPreviewWidget *>();
    // Without a preview widget the dialog is rejected and pages stays 0, which fails the check
    // below.
    if (!view) return QDialog::Rejected;
    fitted = view->zoomMode() == QPrintPreviewWidget::FitInView;
    // updatePreview lays out the pages so pageCount is filled in before the dialog is closed.
    view->updatePreview();
    pages = view->pageCount();
    return QDialog::Rejected;
  });
  form.ToolbarButton978Click();
  EXPECT_EQ(title, qs("Xem trước khi in"));
  EXPECT_TRUE(fitted);
  EXPECT_EQ(pages, 2);
}

TEST(EditorPrint, PageCountFollowsTheText) {
  TempDir dir;
  struct Case { int lines; int pages; };
  // An empty text still prints one page. 10 lines fit one page, 120 take two and 250 take four.
  for (const Case c : {Case{0, 1}, Case{10, 1}, Case{120, 2}, Case{250, 4}}) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(qs(dir.file("p.pdf")));
    printer.setPageSize(QPageSize(QPageSize::A4));
    QString text;
    for (int i = 1; i <= c.lines; ++i) text += QStringLiteral("Dong %1\n").arg(i);
    // Drops the final newline so there is no empty last line. chop(0) leaves an empty text
    // unchanged.
    text.chop(text.isEmpty() ? 0 : 1);
    EXPECT_EQ(printEditorText(printer, text, EditorPageLayout{}), c.pages) << c.lines;
  }
}

TEST(EditForm, PrintGoesStraightToThePdfNamedByZulPrintTo) {
  ZUL_NEEDS(zultest::haveCommands("pdftotext"), "ZUL_REQUIRE_POPPLER", "pdftotext (poppler-utils)");
  ScriptedBoxes boxes;
  TempDir dir;
  writeAll(dir.file("dai.zul"), numberedLines(120));
  TEditForm form;
  ASSERT_TRUE(form.LoadFile(dir.file("dai.zul")));
  int dialogs = 0;
  ModalHookGuard hook([&](QDialog &) -> std::optional<int> {
    ++dialogs;
    return QDialog::Rejected;
  });
  // With ZUL_PRINT_TO set, Print1Click writes straight to that PDF and opens no dialog, so the
  // hook counts zero. The variable is unset right after, so later tests print through the dialog
  // again.
  setenv("ZUL_PRINT_TO", dir.file("in.pdf").c_str(), 1);
  form.Print1Click();
  unsetenv("ZUL_PRINT_TO");
  EXPECT_EQ(dialogs, 0);
  const std::string text = pdfText(dir.file("in.pdf"));
  EXPECT_NE(text.find("Dong so 1 cột"), std::string::npos);
  EXPECT_NE(text.find("Dong so 120 cột"), std::string::npos);
  EXPECT_NE(text.find("Trang 2"), std::string::npos);
  EXPECT_EQ(text.find("Trang 3"), std::string::npos);
  // Printing to the named PDF shows no message box either.
  EXPECT_TRUE(boxes.shown.empty());
}
