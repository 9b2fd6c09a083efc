#pragma once
// Printed text pages: lines of plain text laid out page by page between
// margins and printed as one job of the print port. ZULPre's data-file editor,
// the viewer's report window and its listings all print through here.
//
//   TextPageSetup setup;                      // portrait, VnMono 8, "Trang %d"
//   setup.leftCm = 2.7;                       // margins in centimetres
//   setup.header = "Chi tiết chuyển vị nút - Phương án tải trọng 3";
//   auto job = createPrintJob(baseName);      // print_port.h
//   int pages = printTextPages(*job, lines, setup);
//   if (pages == 0) return;                   // cancelled, or failed and reported
//
// Lines are UTF-8 (decode TCVN3 file text with tcvn3ToUtf8 first). They are
// printed in a fixed-pitch font so that columns stay where they are: tabs go
// to the next multiple of tabSize columns, trailing blanks are dropped, other
// control characters print as blanks, and a line longer than the space
// between the margins is wrapped after its last blank that fits (anywhere
// when it has none). Lines are lineSpacing x the body size apart; a page
// holds as many as fit between the top and bottom margins, and no text at all
// still gives one page.
//
// Every page carries the header (when not empty) centred at headerTopCm from
// the top of the sheet (the body starts below it when the header reaches past
// the top margin; an "H" font such as ".VnArialH" shows it in capitals), and
// the page number (pageNumberFormat with %d, when not empty) at the bottom
// right: right-aligned at the right margin, its lower edge pageNumberBottomCm
// above the lower edge of the sheet.
//
// The job runs in setup.orientation; a printer handed to the job (printJobOn)
// gets its own orientation back when the job ends, so a landscape printer
// prints a portrait report and is left landscape.
#include <string>
#include <vector>

#include "canvas.h"
#include "print_port.h"

namespace zul {

struct TextPageSetup {
  PageOrientation orientation = PageOrientation::Portrait;
  // Margins in centimetres from the edges of the sheet.
  double leftCm = 1.5;
  double topCm = 1.0;
  double rightCm = 1.0;
  double bottomCm = 1.0;

  std::string header; // UTF-8; empty: no header
  Font headerFont = {".VnArialH", 14, true};
  double headerTopCm = 0.6;

  Font bodyFont = {"VnMono", 8};
  double lineSpacing = 1.2; // distance of two lines in body sizes
  int tabSize = 8;

  std::string pageNumberFormat = "Trang %d"; // empty: no page numbers
  Font pageNumberFont = {".VnTime", 10, false, true};
  double pageNumberBottomCm = 0.5;
};

// Prints the lines as one job of `job` (which must not have begun). Returns
// the number of pages printed; 0 when no job started or the job failed (the
// job has reported the failure).
int printTextPages(PrintJob &job, const std::vector<std::string> &lines, const TextPageSetup &setup);

} // namespace zul
