/*
 * Runs print jobs through the state kept in PrintJob: NotStarted, then Printing, then Printed,
 * Cancelled or Failed. Its begin, newPage and end call the subclass hooks startJob, pageCanvas,
 * startPage and finishJob in that order. PainterJob fills those hooks with a QPainter on a Target
 * that is chosen at begin. That target is either a PdfTarget, which renders into memory and writes
 * the file at the end, or a PrinterTarget, which owns or borrows a QPrinter and restores its
 * settings afterwards. createPrintJob uses these real targets unless a factory is installed;
 * RecordingPrinter installs one whose jobs log events and drawings instead.
 */
#include "print_port.h"

#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <unistd.h>
#include <utility>

#include "canvas_qt.h"
#include "file_dialog.h"
#include "files.h"
#include "messages.h"
#include "qt_layer.h"

namespace zul {

const char *orientationName(PageOrientation orientation) {
  return orientation == PageOrientation::Landscape ? "landscape" : "portrait";
}

// Centimetres become inches and then 1/300-inch units, rounded to nearest: 21 cm gives 21 / 2.54 *
// 300 = 2480.3, so 2480, and 29.7 cm gives 3507.9, so 3508.
int cmToPageUnits(double cm) { return static_cast<int>(std::lround(cm / 2.54 * kPageUnitsPerInch)); }

// ---- the job's course ------------------------------------------------------

void PrintJob::fail(std::string error) {
  // Every failure goes through here, so the status, the stored text and the error box stay
  // together; afterwards begin, newPage and end all refuse to act.
  status_ = PrintStatus::Failed;
  error_ = std::move(error);
  showError(error_);
}

Canvas *PrintJob::begin(PageOrientation orientation) {
  // A second begin, whatever the first one's outcome, gets nullptr without touching any target.
  if (status_ != PrintStatus::NotStarted) return nullptr;
  orientation_ = orientation;
  std::string error;
  // Only a failure is reported; a cancelled chooser just leaves the status Cancelled.
  switch (startJob(orientation, error)) {
  case Start::Cancelled:
    status_ = PrintStatus::Cancelled;
    return nullptr;
  case Start::Failed:
    fail(error);
    return nullptr;
  case Start::Started:
    break;
  }
  status_ = PrintStatus::Printing;
  // startJob has already opened the first page, so the count starts at 1 and newPage adds the
  // rest.
  pages_ = 1;
  return &pageCanvas();
}

bool PrintJob::newPage() {
  if (status_ != PrintStatus::Printing) return false;
  std::string error;
  if (!startPage(error)) {
    fail(error);
    return false;
  }
  // Counted only once the device has accepted the page, so pageCount never includes a page that
  // failed to start.
  ++pages_;
  return true;
}

bool PrintJob::end() {
  if (status_ != PrintStatus::Printing) return false;
  std::string error;
  if (!finishJob(error)) {
    fail(error);
    return false;
  }
  status_ = PrintStatus::Printed;
  return true;
}

namespace {

QPageLayout::Orientation qtOrientation(PageOrientation o) {
  return o == PageOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

std::string cannotWrite(const std::string &path, const std::string &why) {
  return "Không ghi được tệp " + pathForDisplay(path) + " (" + why + ")";
}

// True when a file can be created in the folder of `path` (tried with a
// temporary file that is removed again), so that a job to a folder that does
// not exist or cannot be written fails before anything is drawn.
bool folderWritable(const std::string &path, std::string &error) {
  // The probe sits in the target's folder, named from the target's file name with a leading dot
  // and a six-X tail that mkstemp replaces while creating the file exclusively.
  std::string probe = folderOf(path) + "." + fileNameOf(path) + ".XXXXXX";
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) {
    // The errno left by mkstemp becomes the reason shown after the path.
    error = cannotWrite(path, systemReason(errno, FileAccess::Write));
    return false;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

std::string printerFailure(const QPrinter &printer) {
  // A QPrinter can itself be set to PDF output, and then its failure names the output file rather
  // than a printer.
  if (printer.outputFormat() == QPrinter::PdfFormat)
    return cannotWrite(QFile::encodeName(printer.outputFileName()).toStdString(), "in ra tệp PDF");
  return "Không in được trên máy in " + u8(printer.printerName()) + ".";
}

// Where a painter job's pages go.
class Target {
public:
  virtual ~Target() = default;
  // Sets the device up in the orientation; false (with `error`) when it cannot be.
  virtual bool open(PageOrientation orientation, std::string &error) = 0;
  virtual QPagedPaintDevice &device() = 0;
  // After the painter has ended (`painted`: without a failure of the device).
  virtual bool close(bool painted, std::string &error) = 0;
  // Before the painter ends on a job that is not finished.
  virtual void abandon() {}
  // The message for a failed device, used by close and also by PainterJob when the painter cannot
  // begin.
  virtual std::string failure() const = 0;
};

// A PDF drawn into memory and written atomically at the end.
class PdfTarget : public Target {
public:
  PdfTarget(std::string path, std::string title) : path_(std::move(path)), title_(std::move(title)) {}

  bool open(PageOrientation orientation, std::string &error) override {
    // The folder is probed now because the PDF itself is only written when the job closes, after
    // all pages are drawn.
    if (!folderWritable(path_, error)) return false;
    buffer_.open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(&buffer_);
    // applyScale divides the device's dpi by 300, so at this resolution one page unit covers four
    // device units.
    writer_->setResolution(1200);
    writer_->setTitle(qs(title_));
    writer_->setCreator(QStringLiteral("zul"));
    // Zero margins keep the page origin at the sheet's corner, and fullRect then gives the whole
    // A4 sheet.
    writer_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), qtOrientation(orientation), QMarginsF(0, 0, 0, 0)));
    return true;
  }
  QPagedPaintDevice &device() override { return *writer_; }
  bool close(bool painted, std::string &error) override {
    // A painter that failed to end leaves an incomplete buffer, so nothing is written and any
    // existing file at the path stays as it was.
    if (!painted) {
      error = failure();
      return false;
    }
    buffer_.close();
    const QByteArray &bytes = buffer_.data();
    return writeFileAtomic(path_, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), &error);
  }
  std::string failure() const override { return cannotWrite(path_, "in ra tệp PDF"); }

private:
  std::string path_;
  std::string title_;
  QBuffer buffer_;
  std::unique_ptr<QPdfWriter> writer_;
};

// A printer: the system's default one (owned) or one the caller has. Its
// orientation and full-page mode are the job's while it runs and restored
// after.
class PrinterTarget : public Target {
public:
  explicit PrinterTarget(QPrinter &printer) : printer_(printer) {}
  // owned_ is declared before printer_, so it is already set when printer_ binds to *owned_.
  explicit PrinterTarget(std::unique_ptr<QPrinter> owned) : owned_(std::move(owned)), printer_(*owned_) {}
  // Restores the settings even for a job that never reached close, such as one abandoned or
  // failing to begin.
  ~PrinterTarget() override { restore(); }

  bool open(PageOrientation orientation, std::string &) override {
    savedOrientation_ = printer_.pageLayout().orientation();
    savedFullPage_ = printer_.fullPage();
    saved_ = true;
    // Full-page mode puts the painter's origin at the paper corner rather than at the printable
    // area, matching the page space.
    printer_.setFullPage(true);
    printer_.setPageOrientation(qtOrientation(orientation));
    return true;
  }
  QPagedPaintDevice &device() override { return printer_; }
  bool close(bool painted, std::string &error) override {
    // A painter that ended cleanly still counts as failed when the printer is left in its Error or
    // Aborted state.
    const bool ok = painted && printer_.printerState() != QPrinter::Error && printer_.printerState() != QPrinter::Aborted;
    restore();
    if (!ok) error = failure();
    return ok;
  }
  void abandon() override { printer_.abort(); }
  std::string failure() const override { return printerFailure(printer_); }

private:
  void restore() {
    // saved_ lets restore run only once: close restores, and the destructor's later call then does
    // nothing.
    if (!saved_) return;
    saved_ = false;
    printer_.setPageOrientation(savedOrientation_);
    printer_.setFullPage(savedFullPage_);
  }

  std::unique_ptr<QPrinter> owned_;
  QPrinter &printer_;
  bool saved_ = false;
  QPageLayout::Orientation savedOrientation_ = QPageLayout::Portrait;
  bool savedFullPage_ = false;
};

// A job that paints through a QPainter on its target in page units; the
// target is chosen when the job begins.
class PainterJob : public PrintJob {
public:
  // Gives the target, or nothing when the user cancelled.
  using Chooser = std::function<std::optional<std::unique_ptr<Target>>()>;
  explicit PainterJob(Chooser choose) : choose_(std::move(choose)) {}
  ~PainterJob() override {
    // The canvas goes first because it draws through painter_. A painter that is still active
    // means end() was never reached, so the target is abandoned before the painter ends; a printer
    // aborts its job there.
    canvas_.reset();
    if (painter_.isActive()) {
      target_->abandon();
      painter_.end();
    }
  }

protected:
  Start startJob(PageOrientation orientation, std::string &error) override {
    auto chosen = choose_();
    // A nullopt from the chooser is the user's cancel; no target exists then, and the destructor
    // never touches one.
    if (!chosen) return Start::Cancelled;
    target_ = std::move(*chosen);
    if (!target_->open(orientation, error)) return Start::Failed;
    QPagedPaintDevice &device = target_->device();
    // The page size comes from the whole sheet in millimetres: a 210 mm width gives 210 * 300 /
    // 25.4 = 2480.3, so 2480 units.
    const QRectF sheet = device.pageLayout().fullRect(QPageLayout::Millimeter);
    setPageSize(static_cast<int>(std::lround(sheet.width() * kPageUnitsPerInch / 25.4)),
                static_cast<int>(std::lround(sheet.height() * kPageUnitsPerInch / 25.4)));
    if (!painter_.begin(&device)) {
      std::string ignored;
      // The target is closed as unpainted only so that it can tidy up, for example to restore a
      // printer's settings. The message from close is dropped in favour of failure().
      target_->close(false, ignored);
      error = target_->failure();
      return Start::Failed;
    }
    applyScale();
    canvas_ = std::make_unique<QtCanvas>(painter_, true, kPageUnitsPerInch);
    return Start::Started;
  }
  Canvas &pageCanvas() override { return *canvas_; }
  bool startPage(std::string &error) override {
    canvas_->flush(); // the last lines of the page before
    if (!target_->device().newPage()) {
      error = target_->failure();
      return false;
    }
    // The scale is set again on every new page rather than relied on to carry over from the page
    // before.
    applyScale();
    return true;
  }
  bool finishJob(std::string &error) override {
    // The canvas holds the painter, so it is dropped before end(). end() reports whether the
    // device finished cleanly, and that decides whether the target treats the job as painted.
    canvas_.reset();
    const bool painted = painter_.end();
    return target_->close(painted, error);
  }

private:
  void applyScale() {
    QPagedPaintDevice &device = target_->device();
    painter_.resetTransform();
    // Device dpi over 300 on each axis: on a 600 dpi printer each page unit becomes two device
    // units.
    painter_.scale(device.logicalDpiX() / double(kPageUnitsPerInch), device.logicalDpiY() / double(kPageUnitsPerInch));
  }

  Chooser choose_;
  std::unique_ptr<Target> target_;
  QPainter painter_;
  std::unique_ptr<QtCanvas> canvas_;
};

// The target of createPrintJob's jobs (see the header).
std::optional<std::unique_ptr<Target>> systemTarget(const std::string &baseName) {
  const std::string title = fileNameOf(baseName);
  // ZUL_PRINT_TO comes before everything else; without it the default printer is used, and only
  // when there is none is the user asked for a PDF name.
  std::optional<std::string> pdf = printToFileOverride();
  if (!pdf) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) {
      auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
      printer->setDocName(qs(title));
      return std::make_unique<PrinterTarget>(std::move(printer));
    }
    pdf = chooseFileName({"In ra tệp PDF", "&In", baseName + ".pdf", "Tệp PDF (*.pdf *.PDF)"});
    // A cancelled dialog becomes nullopt, which startJob turns into Start::Cancelled.
    if (!pdf) return std::nullopt;
  }
  return std::make_unique<PdfTarget>(*pdf, title);
}

// Empty until setPrintJobFactory installs one; createPrintJob checks it on every call.
PrintJobFactory gFactory;

} // namespace

std::unique_ptr<PrintJob> createPrintJob(const std::string &baseName) {
  if (gFactory) return gFactory(baseName);
  // baseName is captured by value because the chooser only runs later, inside begin().
  return std::make_unique<PainterJob>([baseName] { return systemTarget(baseName); });
}

std::unique_ptr<PrintJob> printJobOn(QPrinter &printer) {
  // The printer is captured by reference and only borrowed by PrinterTarget, so it must outlive
  // the job.
  return std::make_unique<PainterJob>(
      [&printer]() -> std::optional<std::unique_ptr<Target>> { return std::make_unique<PrinterTarget>(printer); });
}

std::optional<std::string> printToFileOverride() {
  const char *target = std::getenv("ZUL_PRINT_TO");
  // An empty value counts as unset.
  if (!target || !*target) return std::nullopt;
  return std::string(target);
}

void setPrintJobFactory(PrintJobFactory factory) { gFactory = std::move(factory); }

// ---- the recording printer -------------------------------------------------

std::vector<CanvasOp> RecordedPrintJob::pageOps(int page) const {
  // Page i runs from pageStart[i] to the next page's start, or to the end of the ops for the last
  // page: with starts {0, 5} and 8 ops, page 1 is ops 5 to 7. A page out of range gives an empty
  // list.
  if (page < 0 || page >= pageCount()) return {};
  const auto &ops = canvas.ops();
  const size_t from = pageStart[static_cast<size_t>(page)];
  const size_t to = page + 1 < pageCount() ? pageStart[static_cast<size_t>(page) + 1] : ops.size();
  return {ops.begin() + static_cast<std::ptrdiff_t>(from), ops.begin() + static_cast<std::ptrdiff_t>(to)};
}

std::string RecordedPrintJob::pageLine() const {
  return "page " + std::to_string(pageWidth) + " " + std::to_string(pageHeight) + " " + orientationName(orientation);
}

namespace {

class RecordingJob : public PrintJob {
public:
  RecordingJob(RecordingPrinter &printer, std::string baseName) : printer_(printer), baseName_(std::move(baseName)) {}

protected:
  Start startJob(PageOrientation orientation, std::string &error) override {
    // Counted before the refuse check, so refused begins are counted too.
    ++printer_.requests;
    if (printer_.refuse == PrintStatus::Cancelled) return Start::Cancelled;
    if (printer_.refuse == PrintStatus::Failed) {
      // Returned as the error; PrintJob::begin then reports it through the error box, as it does
      // for real targets.
      error = "Không in được trên máy in thử.";
      return Start::Failed;
    }
    const bool landscape = orientation == PageOrientation::Landscape;
    // jobs is a deque, so adding a job keeps earlier elements in place and job_ stays valid.
    RecordedPrintJob &job = printer_.jobs.emplace_back();
    job.baseName = baseName_;
    job.orientation = orientation;
    // Landscape swaps the sides: A4 gives 3508 x 2480 instead of 2480 x 3508.
    job.pageWidth = landscape ? printer_.longSide : printer_.shortSide;
    job.pageHeight = landscape ? printer_.shortSide : printer_.longSide;
    job.events.push_back("begin " + std::to_string(job.pageWidth) + " " + std::to_string(job.pageHeight) + " " +
                         orientationName(orientation));
    job.pageStart.push_back(0);
    setPageSize(job.pageWidth, job.pageHeight);
    job_ = &job;
    return Start::Started;
  }
  Canvas &pageCanvas() override { return job_->canvas; }
  bool startPage(std::string &) override {
    job_->events.push_back("newpage");
    // The new page starts at the current op count, so the drawing already recorded belongs to the
    // page before.
    job_->pageStart.push_back(job_->canvas.ops().size());
    return true;
  }
  bool finishJob(std::string &) override {
    job_->events.push_back("end");
    job_->ended = true;
    return true;
  }

private:
  RecordingPrinter &printer_;
  std::string baseName_;
  RecordedPrintJob *job_ = nullptr;
};

} // namespace

RecordingPrinter::RecordingPrinter() {
  // Each job keeps a reference to this printer, so jobs handed out here must not outlive it.
  setPrintJobFactory([this](const std::string &baseName) { return std::make_unique<RecordingJob>(*this, baseName); });
}

// Clearing the factory sends later createPrintJob calls back to the real targets.
RecordingPrinter::~RecordingPrinter() { setPrintJobFactory(nullptr); }

} // namespace zul
