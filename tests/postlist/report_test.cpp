// The report commands: which file each tests and which it shows, the
// messages, the report window with its keys and font, its printed pages, and
// the menu items of the main window that run them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include <filesystem>

#include "../post/post_fixture.h"
#include "platform/print_port.h"
#include "platform/qt_layer.h"
#include "post/main_window.h"
#include "post/report_window.h"
#include "post/startup.h"

using namespace zulpost;

namespace {

// "Kết quả" in TCVN3 (0xD5 ế, 0xB6 ả), the extension, and a line whose
// blanks and tab must stay.
std::string reportBytes(const std::string &ext) { return "K\xd5t qu\xb6 " + ext + "\r\n  1\t  2.500   \r\n"; }
std::vector<std::string> reportLines(const std::string &ext) { return {"Kết quả " + ext, "  1\t  2.500   "}; }

const char *const kAllExts[] = {".nlf", ".cvi", ".th", ".thp", ".thd", ".thc", ".ktd"};

// What one report command showed: the window's caption and lines, or nothing.
struct Shown {
  bool window = false;
  std::string title;
  std::vector<std::string> lines;
};

Shown runReport(const std::string &base, const ReportEntry &report) {
  Shown shown;
  zul::setModalHook([&](QDialog &d) -> std::optional<int> {
    auto *w = qobject_cast<TfmKetQua *>(&d);
    if (!w) return QDialog::Rejected;
    shown.window = true;
    shown.title = zul::u8(w->windowTitle());
    shown.lines = w->Lines();
    return QDialog::Accepted;
  });
  ShowReport(base, report);
  zul::setModalHook(nullptr);
  return shown;
}

} // namespace

TEST(Reports, EachCommandTestsItsFileAndShowsItsOwn) {
  struct Row {
    const char *ext; // the shown file
    const char *tested;
    const char *title;
    const char *missing;
  };
  const Row rows[] = {
      {".nlf", ".nlf", "Kết quả nội lực", "Không có tập tin nội lực!."},
      {".cvi", ".cvi", "Kết quả chuyển vị", "Không có tập tin chuyển vị!."},
      {".th", ".th", "Kết quả tổ hợp nội lực", "Không có tập tin tổ hợp nội lực!."},
      {".thp", ".thp", "Kết quả tính toán cốt thép", "Không có tập tin tính cốt thép!."},
      {".thd", ".thp", "Kết quả tính toán cốt thép dầm", "Không có tập tin tính cốt thép!."},
      {".thc", ".thp", "Kết quả tính toán cốt thép cột", "Không có tập tin tính cốt thép!."},
      {".ktd", ".ktd", "Kết quả kiểm tra dàn", "Không có tập tin kết quả dàn!."},
  };
  ASSERT_EQ(std::size(rows), kReports.size());
  zul::ScriptedBoxes boxes;
  for (size_t i = 0; i < kReports.size(); ++i) {
    const Row &row = rows[i];
    SCOPED_TRACE(row.ext);
    const ReportEntry &report = kReports[i];
    EXPECT_EQ(ReportByExtension(row.ext + 1), &report);
    zultest::TempDir dir;
    const std::string base = dir.file("khung");

    // Only the shown file: the steel tables still need the summary.
    zultest::writeAll(base + row.ext, reportBytes(row.ext));
    Shown alone = runReport(base, report);
    if (std::string(row.ext) == row.tested) {
      EXPECT_TRUE(alone.window);
      EXPECT_EQ(alone.title, row.title);
      EXPECT_EQ(alone.lines, reportLines(row.ext));
      EXPECT_TRUE(boxes.shown.empty());
    } else {
      EXPECT_FALSE(alone.window);
      ASSERT_EQ(boxes.texts(), std::vector<std::string>{row.missing});
      EXPECT_EQ(boxes.shown[0].button1, "Tiếp tục");
    }
    boxes.clear();

    // Every report file there but the shown one: the message, no window.
    for (const char *ext : kAllExts) zultest::writeAll(base + ext, reportBytes(ext));
    std::filesystem::remove(base + row.ext);
    Shown missing = runReport(base, report);
    EXPECT_FALSE(missing.window);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{row.missing});
    boxes.clear();

    // All there: the shown file, whatever the others hold.
    zultest::writeAll(base + row.ext, reportBytes(row.ext));
    EXPECT_EQ(runReport(base, report).lines, reportLines(row.ext));
    EXPECT_TRUE(boxes.shown.empty());
  }
  EXPECT_EQ(ReportByExtension("TH"), &kReports[2]);
  EXPECT_EQ(ReportByExtension("vux"), nullptr);
}

TEST(Reports, AFileThatCannotBeReadOrNoProjectShowsNoWindow) {
  zul::ScriptedBoxes boxes;
  zultest::TempDir dir;
  // A folder by the report's name: there, but not readable as a file.
  std::filesystem::create_directory(dir.file("khung.nlf"));
  Shown unreadable = runReport(dir.file("khung"), kReports[0]);
  EXPECT_FALSE(unreadable.window);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, zul::BoxKind::Error);
  EXPECT_NE(boxes.shown[0].text.find("khung.nlf"), std::string::npos);
  boxes.clear();

  // No project opened: the combination table is never looked for in the
  // current folder.
  Shown none = runReport("", kReports[2]);
  EXPECT_FALSE(none.window);
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Không có tập tin tổ hợp nội lực!."});
}

TEST(Reports, WindowShowsTheTextUnwrappedInMonospaceAndEnterCloses) {
  TfmKetQua w;
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Report"));
  EXPECT_EQ(w.size(), QSize(699, 421));
  EXPECT_TRUE(w.mmKQ->isReadOnly());
  EXPECT_EQ(w.mmKQ->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(w.mmKQ->font().family(), QStringLiteral("Liberation Mono"));
  EXPECT_EQ(w.mmKQ->font().pointSize(), 8);
  EXPECT_EQ(w.SpeedButton1->text(), zul::qs("&Thoát"));
  EXPECT_EQ(w.BitBtn2->text(), zul::qs("&In"));

  // Several hundred lines, one of them far wider than the window: both scroll
  // bars have somewhere to go.
  ReportText text{"Kết quả nội lực", {}};
  for (int i = 1; i <= 400; ++i) text.Lines.push_back("  " + std::to_string(i) + "\t7.500   -1.000");
  text.Lines.push_back(std::string(500, '-'));
  w.SetReport(text);
  EXPECT_EQ(w.windowTitle(), zul::qs("Kết quả nội lực"));
  EXPECT_EQ(w.Lines(), text.Lines);
  w.show();
  QApplication::processEvents();
  EXPECT_GT(w.mmKQ->verticalScrollBar()->maximum(), 0);
  EXPECT_GT(w.mmKQ->horizontalScrollBar()->maximum(), 0);

  // The text comes back as it was shown, no-break spaces (TCVN3 0xA0) and all.
  const ReportText spaced{"Kết quả nội lực", {"A\u00a0B", "", "  C\u00a0"}};
  w.SetReport(spaced);
  EXPECT_EQ(w.Lines(), spaced.Lines);

  w.mmKQ->setFocus();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(w.mmKQ, &enter);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Accepted);
}

// The pages of a report in page units (300 a inch): 1 inch margins -> 300
// on every side; lines 40 apart (8 pt x 1.2), (3508 - 300 - 300) / 40 = 72.7
// -> 72 a page, so 150 lines are 72 + 72 + 6 on three pages; no header;
// "Trang N" right-aligned at 2480 - 300 = 2180, 59 above the foot (3449).
TEST(Reports, PrintIsPortraitWithOneInchMargins) {
  zul::RecordingPrinter printer;
  zul::ScriptedBoxes boxes;
  TfmKetQua w;
  w.BaseName = "/tmp/khung";
  ReportText text{"Kết quả chuyển vị", {}};
  for (int i = 1; i <= 150; ++i) text.Lines.push_back("Dòng " + std::to_string(i));
  w.SetReport(text);
  ASSERT_EQ(w.BitBtn2Click(), 3);
  ASSERT_EQ(printer.jobs.size(), 1u);
  const zul::RecordedPrintJob &job = printer.jobs[0];
  EXPECT_EQ(job.pageLine(), "page 2480 3508 portrait");
  EXPECT_EQ(job.baseName, "/tmp/khung");
  const int perPage[] = {72, 72, 6};
  int line = 0;
  for (int page = 0; page < 3; ++page) {
    const auto ops = job.pageOps(page);
    ASSERT_EQ(ops.size(), static_cast<size_t>(perPage[page] + 1));
    EXPECT_EQ(ops[0].str(), "text 300,300 Dòng " + std::to_string(line + 1));
    EXPECT_EQ(ops[0].font, (zul::Font{"VnMono", 8}));
    line += perPage[page];
    EXPECT_EQ(ops[static_cast<size_t>(perPage[page]) - 1].str(),
              "text 300," + std::to_string(300 + 40 * (perPage[page] - 1)) + " Dòng " + std::to_string(line));
    EXPECT_EQ(ops.back().str(), "text 2180,3449 Trang " + std::to_string(page + 1));
  }
  EXPECT_TRUE(boxes.shown.empty());

  // A job that fails is reported and prints nothing.
  printer.refuse = zul::PrintStatus::Failed;
  EXPECT_EQ(w.BitBtn2Click(), 0);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, zul::BoxKind::Error);
}

TEST(Reports, MenuItemsOfTheMainWindowRunTheirReports) {
  posttest::SampleCopy sample;
  zultest::TempDir config, prog;
  zultest::writeAll(config.file("DUZURE.INI"), "[Hienthoi]\r\nFile=" + sample.zul + "\r\n");
  for (const char *ext : kAllExts) sample.write(ext, reportBytes(ext));
  zul::ScriptedBoxes boxes;
  MainWindowOptions o;
  o.programFolder = prog.path();
  o.settingsPath = config.file("DUZURE.INI");
  const std::unique_ptr<TfmBDO> window = createMainWindow(o);
  TfmBDO &w = *window;
  w.FormActivate();
  ASSERT_EQ(w.model().ElementCount, 3);

  std::vector<std::string> titles;
  zul::setModalHook([&](QDialog &d) -> std::optional<int> {
    if (auto *r = qobject_cast<TfmKetQua *>(&d)) {
      titles.push_back(zul::u8(r->windowTitle()));
      EXPECT_EQ(r->BaseName, w.model().BaseName);
    }
    return QDialog::Accepted;
  });
  for (const ReportEntry &report : kReports) {
    QAction *item = w.action(QString::fromLatin1(report.ItemName));
    ASSERT_NE(item, nullptr) << report.ItemName;
    EXPECT_EQ(item->text(), zul::qs(report.Caption));
    item->trigger();
  }
  zul::setModalHook(nullptr);
  std::vector<std::string> expected;
  for (const ReportEntry &report : kReports) expected.push_back(report.Title);
  EXPECT_EQ(titles, expected);
}
