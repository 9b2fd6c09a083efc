#pragma once
// The print port: every printed page of the suite goes through a PrintJob.
//
//   std::unique_ptr<PrintJob> job = createPrintJob(baseName);
//   Canvas *canvas = job->begin(PageOrientation::Landscape);
//   if (!canvas) return;            // no job: cancelled, or failed and already reported
//   ... draw page 1 on *canvas ...
//   job->newPage();
//   ... draw page 2 ...
//   if (!job->end()) return;        // failed and already reported: not printed
//
// Page space. The canvas draws in units of 1/300 inch (kPageUnitsPerInch)
// from the top-left corner of the sheet (the whole sheet, not only the part a
// printer reaches): an A4 sheet is 2480 x 3508 units in portrait and 3508 x
// 2480 in landscape, as pageWidth() and pageHeight() give them once the job
// has begun. The painter is scaled to the device, so painters never see the
// device's own resolution; font sizes are points. The canvas is a printer
// canvas (Canvas::isPrinter()) with the canvas's usual starting state. One
// orientation holds for the whole job; every job begins with the orientation
// it asks for, and a printer the job was handed (printJobOn) gets its own
// orientation back when the job ends.
//
// Where createPrintJob's pages go, decided when the job begins:
//   - the environment variable ZUL_PRINT_TO=<file.pdf>: every job is written
//     to that PDF, nothing is asked (for tests and scripts);
//   - otherwise the system's default printer, when there is one;
//   - otherwise the suite's file dialog offers a PDF named base name + ".pdf";
//     Cancel there means no job: begin() gives nullptr and nothing is shown.
// A PDF is written whole to a temporary file beside it and renamed over the
// target when the job ends, so a failed job leaves an older file as it was
// and a cancelled or abandoned one leaves no file.
//
// Failures (a PDF that cannot be written, a printer that refuses the job) are
// reported by the job itself through the error box (showError) and returned:
// begin() gives nullptr, newPage() and end() false, status() is Failed and
// error() holds the text. A failed job never counts as printed. A job
// destroyed before end() is abandoned: nothing is written or printed.
//
// Tests and zultool put a RecordingPrinter in place of the real targets (see
// below): createPrintJob then hands out recording jobs.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "canvas.h"
#include "canvas_record.h"

class QPrinter;

namespace zul {

enum class PageOrientation { Portrait, Landscape };

// "portrait" or "landscape".
const char *orientationName(PageOrientation orientation);

constexpr int kPageUnitsPerInch = 300;
// An A4 sheet in page units.
constexpr int kA4ShortSide = 2480;
constexpr int kA4LongSide = 3508;

// Centimetres to page units (rounded).
int cmToPageUnits(double cm);

enum class PrintStatus {
  NotStarted, // begin() not called yet
  Printing,   // begun, pages being drawn
  Printed,    // end() succeeded
  Cancelled,  // the user cancelled the file dialog: no job, nothing reported
  Failed,     // reported through the error box; error() says why
};

class PrintJob {
public:
  PrintJob() = default;
  PrintJob(const PrintJob &) = delete;
  PrintJob &operator=(const PrintJob &) = delete;
  virtual ~PrintJob() = default;

  // Starts the job with its first page; the canvas stays valid until end().
  // nullptr when no job started (status() says why). Only once per job.
  Canvas *begin(PageOrientation orientation);
  // Ends the page and starts the next one; false when the job is not
  // printing or the device failed (reported).
  bool newPage();
  // Ends the job; true only when every page went to the printer or the PDF
  // was written completely.
  bool end();

  PrintStatus status() const { return status_; }
  const std::string &error() const { return error_; }
  PageOrientation orientation() const { return orientation_; }
  int pageWidth() const { return pageWidth_; }
  int pageHeight() const { return pageHeight_; }
  // Pages begun so far.
  int pageCount() const { return pages_; }

protected:
  enum class Start { Started, Cancelled, Failed };
  // Prepares the target in `orientation` and sets the page size (page units)
  // through setPageSize; on failure fills `error`.
  virtual Start startJob(PageOrientation orientation, std::string &error) = 0;
  virtual Canvas &pageCanvas() = 0;
  virtual bool startPage(std::string &error) = 0;
  virtual bool finishJob(std::string &error) = 0;
  void setPageSize(int width, int height) {
    pageWidth_ = width;
    pageHeight_ = height;
  }

private:
  void fail(std::string error);

  PrintStatus status_ = PrintStatus::NotStarted;
  std::string error_;
  PageOrientation orientation_ = PageOrientation::Portrait;
  int pageWidth_ = 0;
  int pageHeight_ = 0;
  int pages_ = 0;
};

// A job to where the pages of the program go (see above). `baseName` names
// the PDF the file dialog offers (base name + ".pdf").
std::unique_ptr<PrintJob> createPrintJob(const std::string &baseName);

// A job on a printer the caller already has (from a print dialog or a print
// preview); the printer stays the caller's and keeps its paper size. Its
// orientation is set for the job and restored at the end.
std::unique_ptr<PrintJob> printJobOn(QPrinter &printer);

// The PDF named by ZUL_PRINT_TO, when it is set and not empty.
std::optional<std::string> printToFileOverride();

// Replaces the targets of createPrintJob; nullptr restores the real ones.
using PrintJobFactory = std::function<std::unique_ptr<PrintJob>(const std::string &baseName)>;
void setPrintJobFactory(PrintJobFactory factory);

// One job as a RecordingPrinter kept it. Its events are "begin <W> <H>
// portrait|landscape", "newpage" and "end"; the drawing of all its pages is on
// `canvas`, and pageStart[i] is the index in canvas.ops() of page i's first
// drawing.
struct RecordedPrintJob {
  std::string baseName;
  PageOrientation orientation = PageOrientation::Portrait;
  int pageWidth = 0;
  int pageHeight = 0;
  std::vector<std::string> events;
  RecordingCanvas canvas{true};
  std::vector<size_t> pageStart;
  bool ended = false;

  int pageCount() const { return static_cast<int>(pageStart.size()); }
  // The drawings of page i (0-based).
  std::vector<CanvasOp> pageOps(int page) const;
  // "page <W> <H> portrait|landscape"
  std::string pageLine() const;
};

// While it lives, createPrintJob hands out jobs that record instead of
// printing; every job that begins is kept in `jobs`, in order. Paper: A4
// unless shortSide/longSide are changed. With `refuse` set to Cancelled a
// job's begin() answers as a cancelled file dialog; with Failed as a failed
// target (reported through the error box as the real ones are).
class RecordingPrinter {
public:
  RecordingPrinter();
  ~RecordingPrinter();
  RecordingPrinter(const RecordingPrinter &) = delete;
  RecordingPrinter &operator=(const RecordingPrinter &) = delete;

  std::deque<RecordedPrintJob> jobs;
  int requests = 0; // jobs asked for with begin(), started or not
  std::optional<PrintStatus> refuse;
  int shortSide = kA4ShortSide;
  int longSide = kA4LongSide;
};

} // namespace zul
