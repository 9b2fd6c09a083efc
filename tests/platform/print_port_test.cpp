/*
 * Tests the print port by printing and reading the result back with the PDF tools of
 * print_test_util.h. Jobs from createPrintJob go to the PDF named by ZUL_PRINT_TO, to a PDF chosen
 * in the file dialog when there is no printer, or to a RecordingPrinter while one exists;
 * printJobOn prints on a QPrinter the test hands in. A job is used as begin, then newPage before
 * each later page, then end, and its file appears only at end. PrintTo scopes the variable to one
 * test, and drawMarks puts words at known page units so their PDF positions check the scale of 300
 * units to the inch.
 */
#include <gtest/gtest.h>

#include <QPrinter>
#include <QPrinterInfo>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/stat.h>

#include "common/scripted_file_dialog.h"
#include "common/test_util.h"
#include "platform/file_dialog.h"
#include "platform/messages.h"
#include "platform/print_port.h"
#include "platform/qt_layer.h"
#include "print_test_util.h"

using namespace zul;
using namespace printtest;
using zultest::readAll;
using zultest::ScriptedFileDialog;
using zultest::TempDir;
using zultest::writeAll;

namespace {

// Sets ZUL_PRINT_TO (or clears it) for one test.
class PrintTo {
public:
  // Keeps the earlier value so the destructor can put it back; old_ stays empty when the variable
  // was unset, and the destructor then unsets it instead of setting an empty value.
  explicit PrintTo(const std::optional<std::string> &target) {
    if (const char *old = std::getenv("ZUL_PRINT_TO")) old_ = old;
    if (target)
      setenv("ZUL_PRINT_TO", target->c_str(), 1);
    else
      unsetenv("ZUL_PRINT_TO");
  }
  ~PrintTo() {
    if (old_)
      setenv("ZUL_PRINT_TO", old_->c_str(), 1);
    else
      unsetenv("ZUL_PRINT_TO");
  }

private:
  std::optional<std::string> old_;
};

// Sorted, so the comparisons with expected name lists do not depend on the order the folder is
// read in; any stray or partial file shows up as an extra name.
std::vector<std::string> entries(const std::string &folder) {
  std::vector<std::string> names;
  for (const auto &e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Page p (1-based) carries the word "Mark<p>" one inch from the left edge
// and p inches from the top edge.
void drawMarks(PrintJob &job, Canvas &canvas, int pages) {
  // begin already opened page 1, so newPage runs only before pages 2 onward: pages = 3 gives two
  // newPage calls. A failed ASSERT here returns from drawMarks only, not from the calling test.
  for (int page = 1; page <= pages; ++page) {
    if (page > 1) {
      ASSERT_TRUE(job.newPage());
    }
    canvas.font = {".VnArial", 12};
    canvas.textAlign = {HAlign::Left, VAlign::Baseline};
    // Page 2 puts "Mark2" at x 300 and y 600, which is one inch from the left and two inches from
    // the top.
    canvas.textOut(300, 300 * page, "Mark" + std::to_string(page));
  }
}

} // namespace

// A4 at 300 units per inch is 2480 by 3508 units, and 595.28 by 841.89 points; landscape swaps
// both pairs. Neither the dialog nor a message box may take part.
TEST(PrintPort, PrintToWritesEveryJobToThatPdfInPageUnits) {
  ZUL_NEEDS(havePoppler(), "ZUL_REQUIRE_POPPLER", "pdfinfo/pdftotext (poppler-utils)");
  ScriptedBoxes boxes;
  ScriptedFileDialog dialog;
  TempDir dir;
  struct Case {
    PageOrientation orientation;
    int width, height;         // page units
    double widthPt, heightPt;  // A4 in points
  };
  for (const Case c : {Case{PageOrientation::Portrait, 2480, 3508, 595.28, 841.89},
                       Case{PageOrientation::Landscape, 3508, 2480, 841.89, 595.28}}) {
    SCOPED_TRACE(orientationName(c.orientation));
    const std::string pdf = dir.file(std::string(orientationName(c.orientation)) + ".pdf");
    // Declared inside the loop, so each case prints to its own PDF and the variable is restored at
    // the end of each pass.
    PrintTo to(pdf);
    auto job = createPrintJob(dir.file("khung"));
    Canvas *canvas = job->begin(c.orientation);
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->isPrinter());
    EXPECT_EQ(job->pageWidth(), c.width);
    EXPECT_EQ(job->pageHeight(), c.height);
    drawMarks(*job, *canvas, 3);
    EXPECT_FALSE(std::filesystem::exists(pdf)); // written whole at the end
    ASSERT_TRUE(job->end());
    EXPECT_EQ(job->status(), PrintStatus::Printed);
    EXPECT_EQ(job->pageCount(), 3);

    EXPECT_EQ(pdfPages(pdf), 3);
    // pdfPageSize reads only page 1, so this checks the first page's size.
    const auto [w, h] = pdfPageSize(pdf);
    EXPECT_NEAR(w, c.widthPt, 0.5);
    EXPECT_NEAR(h, c.heightPt, 0.5);
    // 300 page units are one inch (72 points) on every page.
    const auto words = pdfWords(pdf);
    ASSERT_EQ(words.size(), 3u);
    for (int page = 0; page < 3; ++page) {
      EXPECT_EQ(words[page].page, page);
      EXPECT_EQ(words[page].text, "Mark" + std::to_string(page + 1));
      // 300 units are one inch, which is 72 points; word p (0-based) is "Mark<p+1>", with its
      // baseline at 72 × (p + 1) points. Its box reaches below the baseline by the descent, so
      // yMax is close to that value but may go at most 4 points past it.
      EXPECT_NEAR(words[page].xMin, 72, 1.5);
      EXPECT_NEAR(words[page].yMax, 72 * (page + 1), 4); // baseline plus the descent
      EXPECT_LT(words[page].yMax - 4, 72 * (page + 1));
    }
  }
  // Only the two chosen PDFs exist; nothing was written under the "khung" base name.
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"landscape.pdf", "portrait.pdf"}));
  EXPECT_TRUE(dialog.requests.empty());
  EXPECT_TRUE(boxes.shown.empty());
}

TEST(PrintPort, WithoutAPrinterTheFileDialogOffersAPdfAndCancelMeansNoJob) {
  // Without a default printer, begin asks the file dialog for a PDF, so the test runs only on such
  // machines.
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a default printer is installed here";
  ZUL_NEEDS(havePoppler(), "ZUL_REQUIRE_POPPLER", "pdfinfo/pdftotext (poppler-utils)");
  ScriptedBoxes boxes;
  ScriptedFileDialog dialog;
  TempDir dir;
  PrintTo none(std::nullopt);

  // Each answer is used by one dialog request; std::nullopt plays the user cancelling.
  dialog.answers = {std::nullopt};
  auto job = createPrintJob(dir.file("khung"));
  EXPECT_EQ(job->begin(PageOrientation::Landscape), nullptr);
  EXPECT_EQ(job->status(), PrintStatus::Cancelled);
  // After a cancelled begin, newPage and end both fail and nothing is written.
  EXPECT_FALSE(job->newPage());
  EXPECT_FALSE(job->end());
  ASSERT_EQ(dialog.requests.size(), 1u);
  // The dialog suggests the job's base name with ".pdf" added.
  EXPECT_EQ(dialog.requests[0].fileName, dir.file("khung.pdf"));
  EXPECT_EQ(dialog.requests[0].caption, "In ra tệp PDF");
  EXPECT_TRUE(entries(dir.path()).empty());
  EXPECT_TRUE(boxes.shown.empty());

  // A name with a space and non-ASCII letters checks that the chosen path is used unchanged.
  const std::string chosen = dir.file("bản in.pdf");
  dialog.answers = {chosen};
  job = createPrintJob(dir.file("khung"));
  Canvas *canvas = job->begin(PageOrientation::Landscape);
  ASSERT_NE(canvas, nullptr);
  drawMarks(*job, *canvas, 2);
  ASSERT_TRUE(job->end());
  EXPECT_EQ(pdfPages(chosen), 2);
  // Landscape: page 1 is wider than it is tall.
  EXPECT_GT(pdfPageSize(chosen).first, pdfPageSize(chosen).second);
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"bản in.pdf"}));
  EXPECT_TRUE(boxes.shown.empty());
}

// Three targets that cannot be written: a missing folder or a path through a file fails at begin,
// while a read-only file is only found out at end. Each failure shows one error box whose text is
// also job->error(), and the status is never Printed.
TEST(PrintPort, AFailedTargetIsReportedAndNeverCountsAsPrinted) {
  ScriptedFileDialog dialog;
  TempDir dir;
  writeAll(dir.file("tep.txt"), "x");
  writeAll(dir.file("cu.pdf"), "old");
  ::chmod(dir.file("cu.pdf").c_str(), 0444);
  struct Case {
    const char *what;
    std::string target;
    bool begins; // the folder can be written: the failure comes at the end
    const char *reason;
  };
  for (const Case &c :
       {Case{"missing folder", dir.file("khong co/in.pdf"), false, "không có thư mục này"},
        Case{"folder is a file", dir.file("tep.txt/in.pdf"), false,
             "một phần của đường dẫn là tệp, không phải thư mục"},
        Case{"read-only file", dir.file("cu.pdf"), true, "tệp chỉ đọc"}}) {
    SCOPED_TRACE(c.what);
    // Made in each pass, so each case sees exactly its own one box.
    ScriptedBoxes boxes;
    PrintTo to(c.target);
    auto job = createPrintJob(dir.file("khung"));
    Canvas *canvas = job->begin(PageOrientation::Portrait);
    EXPECT_EQ(canvas != nullptr, c.begins);
    if (canvas) {
      drawMarks(*job, *canvas, 1);
      EXPECT_FALSE(job->end());
    }
    EXPECT_EQ(job->status(), PrintStatus::Failed);
    // For the cases that failed at begin this is the first end; it fails there too.
    EXPECT_FALSE(job->end());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, BoxKind::Error);
    EXPECT_EQ(boxes.shown[0].text, "Không ghi được tệp " + c.target + " (" + c.reason + ")");
    EXPECT_EQ(job->error(), boxes.shown[0].text);
  }
  // The read-only file keeps its old bytes, and no partial PDF is left beside it.
  EXPECT_EQ(readAll(dir.file("cu.pdf")), "old");
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"cu.pdf", "tep.txt"}));
  EXPECT_TRUE(dialog.requests.empty());
}

// The dark pixels of page `page` (1-based) rendered at 20 dots per inch.
int darkPixels(const std::string &pdf, int page) {
  // pdftoppm writes a binary PGM. Its header has four fields, each followed by a space or newline
  // ("P5", width, height, 255), so skipping four separators reaches the first pixel byte. A byte
  // under 128 counts as dark, and empty output gives 0.
  const std::string p = std::to_string(page);
  const std::string pgm = run("pdftoppm -r 20 -gray -f " + p + " -l " + p + " '" + pdf + "' 2>/dev/null");
  // "P5\n<width> <height>\n255\n" and a byte a pixel.
  size_t at = 0;
  for (int fields = 0; fields < 4 && at < pgm.size(); ++fields) {
    at = pgm.find_first_of(" \n", at);
    if (at != std::string::npos) ++at;
  }
  int dark = 0;
  for (size_t i = at; i < pgm.size(); ++i) dark += static_cast<unsigned char>(pgm[i]) < 128;
  return dark;
}

// Lines drawn last on a page are drawn on it, not on the next one.
TEST(PrintPort, TheLastLinesOfAPageStayOnIt) {
  ZUL_NEEDS(havePoppler() && zultest::haveCommands("pdftoppm"), "ZUL_REQUIRE_POPPLER",
            "pdfinfo/pdftotext/pdftoppm (poppler-utils)");
  ScriptedBoxes boxes;
  TempDir dir;
  const std::string pdf = dir.file("in.pdf");
  PrintTo to(pdf);
  auto job = createPrintJob(dir.file("khung"));
  Canvas *canvas = job->begin(PageOrientation::Portrait);
  ASSERT_NE(canvas, nullptr);
  // The lines run from x 300 to 2100, six inches, which is 120 pixels at 20 dpi, and are about 2
  // pixels thick, so three lines give well over 3 × 20 dark pixels.
  canvas->pen.width = 30; // a tenth of an inch
  for (int y = 600; y <= 1200; y += 300) canvas->line(300, y, 2100, y);
  // The page is turned straight after the last line, so the lines must be on page 1 and page 2
  // must come out blank.
  ASSERT_TRUE(job->newPage());
  ASSERT_TRUE(job->end());
  EXPECT_GT(darkPixels(pdf, 1), 3 * 20);
  EXPECT_EQ(darkPixels(pdf, 2), 0);
}

// The job is destroyed at the end of the inner block without end(): no file and no box may result.
TEST(PrintPort, AJobDroppedBeforeItsEndWritesNothing) {
  ScriptedBoxes boxes;
  TempDir dir;
  PrintTo to(dir.file("in.pdf"));
  {
    auto job = createPrintJob(dir.file("khung"));
    Canvas *canvas = job->begin(PageOrientation::Portrait);
    ASSERT_NE(canvas, nullptr);
    drawMarks(*job, *canvas, 2);
    EXPECT_EQ(job->begin(PageOrientation::Portrait), nullptr); // one beginning per job
  }
  EXPECT_TRUE(entries(dir.path()).empty());
  EXPECT_TRUE(boxes.shown.empty());
}

// The printer is set to landscape but the job asks for portrait. The job must print portrait pages
// of 2480 by 3508 units, and afterwards the printer must be landscape again.
TEST(PrintPort, AHandedPrinterPrintsInTheJobsOrientationAndGetsItsOwnBack) {
  ZUL_NEEDS(havePoppler(), "ZUL_REQUIRE_POPPLER", "pdfinfo/pdftotext (poppler-utils)");
  ScriptedBoxes boxes;
  TempDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(qs(dir.file("in.pdf")));
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Landscape);

  auto job = printJobOn(printer);
  Canvas *canvas = job->begin(PageOrientation::Portrait);
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(job->pageWidth(), 2480);
  EXPECT_EQ(job->pageHeight(), 3508);
  drawMarks(*job, *canvas, 2);
  ASSERT_TRUE(job->end());
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
  EXPECT_EQ(pdfPages(dir.file("in.pdf")), 2);
  EXPECT_LT(pdfPageSize(dir.file("in.pdf")).first, pdfPageSize(dir.file("in.pdf")).second);
  const auto words = pdfWords(dir.file("in.pdf"));
  ASSERT_EQ(words.size(), 2u);
  // words[1] is "Mark2" on page 2, still one inch from the left edge.
  EXPECT_NEAR(words[1].xMin, 72, 1.5);
  EXPECT_TRUE(boxes.shown.empty());
}

// While printer exists, the job from createPrintJob is kept in printer.jobs: its calls in events,
// and what was drawn in pageOps for each page.
TEST(PrintPort, TheRecordingPrinterKeepsEveryJobWithItsPagesAndAnswers) {
  ScriptedBoxes boxes;
  RecordingPrinter printer;
  auto job = createPrintJob("/du an/khung");
  // newPage before begin fails and is not recorded.
  EXPECT_FALSE(job->newPage()); // nothing before the beginning
  Canvas *canvas = job->begin(PageOrientation::Landscape);
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(canvas->isPrinter());
  EXPECT_EQ(job->pageWidth(), 3508);
  EXPECT_EQ(job->pageHeight(), 2480);
  canvas->line(0, 0, 10, 10);
  ASSERT_TRUE(job->newPage());
  canvas->textOut(5, 7, "Trang 2");
  canvas->line(1, 2, 3, 4);
  ASSERT_TRUE(job->end());

  ASSERT_EQ(printer.jobs.size(), 1u);
  const RecordedPrintJob &rec = printer.jobs[0];
  EXPECT_EQ(rec.baseName, "/du an/khung");
  EXPECT_EQ(rec.events, (std::vector<std::string>{"begin 3508 2480 landscape", "newpage", "end"}));
  EXPECT_EQ(rec.pageLine(), "page 3508 2480 landscape");
  EXPECT_TRUE(rec.ended);
  ASSERT_EQ(rec.pageCount(), 2);
  ASSERT_EQ(rec.pageOps(0).size(), 1u);
  EXPECT_EQ(rec.pageOps(0)[0].str(), "line 0,0 10,10");
  ASSERT_EQ(rec.pageOps(1).size(), 2u);
  EXPECT_EQ(rec.pageOps(1)[0].str(), "text 5,7 Trang 2");
  EXPECT_TRUE(boxes.shown.empty());

  // Answered as a cancelled dialog, and as a failed target.
  printer.refuse = PrintStatus::Cancelled;
  auto cancelled = createPrintJob("khung");
  EXPECT_EQ(cancelled->begin(PageOrientation::Portrait), nullptr);
  EXPECT_EQ(cancelled->status(), PrintStatus::Cancelled);
  EXPECT_TRUE(boxes.shown.empty());
  printer.refuse = PrintStatus::Failed;
  auto failed = createPrintJob("khung");
  EXPECT_EQ(failed->begin(PageOrientation::Portrait), nullptr);
  EXPECT_EQ(failed->status(), PrintStatus::Failed);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, BoxKind::Error);
  EXPECT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(printer.requests, 3);
}
