#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "common/test_util.h"
#include "platform/messages.h"
#include "platform/print_port.h"
#include "platform/text_pages.h"
#include "print_test_util.h"

using namespace zul;
using namespace printtest;
using zultest::TempDir;

namespace {

// "Dòng 001" ... with three digits, so that no line's text holds another's.
std::vector<std::string> numberedLines(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) {
    std::string n = std::to_string(i);
    n.insert(0, 3 - std::min<size_t>(3, n.size()), '0');
    lines.push_back("Dòng " + n + " của bảng");
  }
  return lines;
}

// The margins and header of the node-displacement listing.
TextPageSetup listingSetup() {
  TextPageSetup s;
  s.leftCm = 2.7;
  s.topCm = 1.0;
  s.rightCm = 1.0;
  s.bottomCm = 1.0;
  s.header = "Chi tiết chuyển vị nút - Phương án tải trọng 3";
  s.headerFont = {".VnArialH", 14, true};
  s.headerTopCm = 0.6;
  return s;
}

} // namespace

// Page space of A4 at 300 units per inch, worked by hand:
//   left 2.7 cm = 318.9 -> 319, right margin 1 cm = 118.1 -> 118 (edge 2480 - 118 = 2362),
//   top and bottom 1 cm -> 118, header 0.6 cm -> 71, page number 0.5 cm above the edge -> 59;
//   the recording canvas makes the 14 pt header (14 * 4 + 2) / 3 = 19 high, so it ends at
//   90, above the top margin: the body starts at 118;
//   lines 8 pt * 1.2 = 9.6 pt = 40 units apart;
//   portrait: (3508 - 118 - 118) / 40 = 81.8 -> 81 lines a page: 150 lines are 81 + 69;
//   landscape: (2480 - 118 - 118) / 40 = 56.1 -> 56 lines a page: 56 + 56 + 38.
TEST(TextPages, LinesFillThePagesWithTheHeaderAndTheirNumbers) {
  ScriptedBoxes boxes;
  struct Case {
    PageOrientation orientation;
    int width, height, perPage, pages;
  };
  for (const Case c : {Case{PageOrientation::Portrait, 2480, 3508, 81, 2},
                       Case{PageOrientation::Landscape, 3508, 2480, 56, 3}}) {
    SCOPED_TRACE(orientationName(c.orientation));
    RecordingPrinter printer;
    TextPageSetup setup = listingSetup();
    setup.orientation = c.orientation;
    auto job = createPrintJob("khung");
    ASSERT_EQ(printTextPages(*job, numberedLines(150), setup), c.pages);
    EXPECT_EQ(job->status(), PrintStatus::Printed);
    ASSERT_EQ(printer.jobs.size(), 1u); // one job for all the pages
    const RecordedPrintJob &rec = printer.jobs[0];
    EXPECT_EQ(rec.orientation, c.orientation);
    ASSERT_EQ(rec.pageCount(), c.pages);

    int line = 0;
    for (int page = 0; page < c.pages; ++page) {
      SCOPED_TRACE(page);
      const auto ops = rec.pageOps(page);
      const int rows = std::min(c.perPage, 150 - line);
      ASSERT_EQ(ops.size(), static_cast<size_t>(rows + 2));
      EXPECT_EQ(ops[0].str(), "text " + std::to_string(c.width / 2) + ",71 " + setup.header);
      EXPECT_EQ(ops[0].font, setup.headerFont);
      EXPECT_EQ(ops[0].textAlign, (TextAlign{HAlign::Centre, VAlign::Top}));
      for (int row = 0; row < rows; ++row) {
        ++line;
        const CanvasOp &op = ops[static_cast<size_t>(row) + 1];
        EXPECT_EQ(op.str(), "text 319," + std::to_string(118 + 40 * row) + " " + numberedLines(line).back());
        EXPECT_EQ(op.font.name, "VnMono");
        EXPECT_EQ(op.font.size, 8);
        EXPECT_EQ(op.textBackground, TextBackground::Transparent);
      }
      const CanvasOp &number = ops.back();
      EXPECT_EQ(number.str(), "text " + std::to_string(c.width - 118) + "," + std::to_string(c.height - 59) +
                                  " Trang " + std::to_string(page + 1));
      EXPECT_EQ(number.textAlign, (TextAlign{HAlign::Right, VAlign::Bottom}));
    }
    EXPECT_EQ(line, 150);
  }
  EXPECT_TRUE(boxes.shown.empty());
}

// Columns of the listing setup on the recording canvas: 8 pt characters are
// (8 * 6 + 9) / 10 = 5 units wide, and 2362 - 319 = 2043 units hold 408 of them.
TEST(TextPages, ColumnsAreKeptAndLongLinesWrapAtTheRightMargin) {
  RecordingPrinter printer;
  TextPageSetup setup = listingSetup();
  setup.header.clear();
  const std::string as(400, 'a'), bs(20, 'b'), cs(900, 'c');
  const std::vector<std::string> lines = {
      "  1\t2.500\t-3",      // tab stops every 8 columns
      as + " " + bs,          // wraps after its last blank that fits
      cs,                     // no blank: cut at the margin
      "",                     // an empty line keeps its row
      "ab\x01" "c   \t  ",    // a control character prints blank; trailing blanks go
      "Góc TETA(radial)",     // Vietnamese letters count one column each
  };
  ASSERT_EQ(printTextPages(*createPrintJob("khung"), lines, setup), 1);
  std::vector<std::string> texts;
  std::vector<int> ys;
  for (const CanvasOp &op : printer.jobs.at(0).pageOps(0)) {
    texts.push_back(op.text);
    ys.push_back(op.points.at(0).y);
  }
  const std::vector<std::string> expected = {
      "  1     2.500   -3", as, bs, cs.substr(0, 408), cs.substr(0, 408), cs.substr(0, 84), "ab c", "Góc TETA(radial)",
      "Trang 1"};
  EXPECT_EQ(texts, expected);
  // The empty line between the cut line and "ab c" keeps its row.
  EXPECT_EQ(ys[6], 118 + 40 * 7);
}

TEST(TextPages, NoTextStillPrintsOnePageAndNoJobPrintsNothing) {
  ScriptedBoxes boxes;
  RecordingPrinter printer;
  ASSERT_EQ(printTextPages(*createPrintJob("khung"), {}, TextPageSetup{}), 1);
  ASSERT_EQ(printer.jobs.at(0).pageOps(0).size(), 1u);
  EXPECT_EQ(printer.jobs[0].pageOps(0)[0].text, "Trang 1");

  printer.refuse = PrintStatus::Cancelled;
  EXPECT_EQ(printTextPages(*createPrintJob("khung"), numberedLines(3), TextPageSetup{}), 0);
  EXPECT_TRUE(boxes.shown.empty());
  printer.refuse = PrintStatus::Failed;
  EXPECT_EQ(printTextPages(*createPrintJob("khung"), numberedLines(3), TextPageSetup{}), 0);
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(printer.jobs.size(), 1u);
}

// The real path into a PDF. The header in Liberation Sans is taller than the
// recording canvas makes it and pushes the body down below the top margin,
// but any header up to 79 units high still leaves (3390 - 71 - 79) / 40 = 81
// lines a page.
TEST(TextPages, A150LinePdfHasItsPagesHeadersAndNumbers) {
  ZUL_NEEDS(havePoppler(), "ZUL_REQUIRE_POPPLER", "pdfinfo/pdftotext (poppler-utils)");
  ScriptedBoxes boxes;
  TempDir dir;
  const std::string pdf = dir.file("ds.pdf");
  setenv("ZUL_PRINT_TO", pdf.c_str(), 1);
  const int pages = printTextPages(*createPrintJob(dir.file("khung")), numberedLines(150), listingSetup());
  unsetenv("ZUL_PRINT_TO");
  ASSERT_EQ(pages, 2);
  EXPECT_EQ(pdfPages(pdf), 2);
  EXPECT_LT(pdfPageSize(pdf).first, pdfPageSize(pdf).second);
  const auto texts = pdfPageTexts(pdf);
  ASSERT_EQ(texts.size(), 2u);
  for (int page = 0; page < 2; ++page) {
    SCOPED_TRACE(page);
    EXPECT_NE(texts[page].find("CHI TIẾT CHUYỂN VỊ NÚT - PHƯƠNG ÁN TẢI TRỌNG 3"), std::string::npos) << texts[page];
    EXPECT_NE(texts[page].find("Trang " + std::to_string(page + 1)), std::string::npos);
    EXPECT_EQ(texts[page].find("Trang " + std::to_string(2 - page)), std::string::npos);
  }
  const auto lines = numberedLines(150);
  for (int i = 0; i < 150; ++i) {
    const std::string &page = texts[i < 81 ? 0 : 1];
    EXPECT_NE(page.find(lines[i]), std::string::npos) << lines[i];
    EXPECT_EQ(texts[i < 81 ? 1 : 0].find(lines[i]), std::string::npos) << lines[i];
  }
  // The body is in the fixed-pitch font: the word after 40 columns of
  // "Dòng 001 của bảng" + blanks starts 40 characters of 0.6 x 8 pt right
  // of the 2.7 cm margin (76.5 pt).
  EXPECT_NE(run("pdffonts '" + pdf + "' 2>/dev/null").find("LiberationMono"), std::string::npos);
  TempDir dir2;
  const std::string pdf2 = dir2.file("cot.pdf");
  setenv("ZUL_PRINT_TO", pdf2.c_str(), 1);
  ASSERT_EQ(printTextPages(*createPrintJob("khung"), {"Dòng" + std::string(36, ' ') + "X40"}, listingSetup()), 1);
  unsetenv("ZUL_PRINT_TO");
  bool found = false;
  for (const PdfWord &w : pdfWords(pdf2)) {
    if (w.text == "Dòng") {
      EXPECT_NEAR(w.xMin, 76.54, 1.0);
    }
    if (w.text != "X40") continue;
    found = true;
    EXPECT_NEAR(w.xMin, 76.54 + 40 * 4.8, 3.0);
  }
  EXPECT_TRUE(found);
  EXPECT_TRUE(boxes.shown.empty());
}
