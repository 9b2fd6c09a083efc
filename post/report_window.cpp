/*
 * Reads a project's text reports and shows them in the modal window TfmKetQua, from which they can
 * be printed. ShowReport calls ReadReport, which tests and reads the report's file and decodes
 * each TCVN3 line to UTF-8; on any failure it has already shown its message, so ShowReport just
 * returns. Otherwise a local window gets the base name and the text, and is shown modally.
 * Printing turns the editor's blocks back into lines and lays them out with pp, which the
 * constructor builds once from ReportPageSetup. Enter closes the window, whether the editor or the
 * window has the focus.
 */
#include "post/report_window.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>

#include "platform/files.h"
#include "platform/messages.h"
#include "platform/print_port.h"
#include "platform/qt_layer.h"
#include "platform/tcvn3.h"
#include "post/listing_windows.h"
#include "post/open_result_set.h"

using zul::qs;

namespace zulpost {

// Every ShownExt here differs from the others, so ReportByExtension finds at most one entry. The
// beam and column rows test ".thp" but show their own files.
const std::array<ReportEntry, 7> kReports = {{
    {"&Nội lực", "mnKQNoiLuc", ".nlf", ".nlf", "Kết quả nội lực", "Không có tập tin nội lực!."},
    {"Chuyển &vị", "mnKQCVi", ".cvi", ".cvi", "Kết quả chuyển vị", "Không có tập tin chuyển vị!."},
    {"&Tổ hợp", "mnKQTohop", ".th", ".th", "Kết quả tổ hợp nội lực", "Không có tập tin tổ hợp nội lực!."},
    {"Cốt t&hép", "mnKQCotthep", ".thp", ".thp", "Kết quả tính toán cốt thép", "Không có tập tin tính cốt thép!."},
    {"Cốt thép &dầm", "mnKQCotthepDam", ".thp", ".thd", "Kết quả tính toán cốt thép dầm",
     "Không có tập tin tính cốt thép!."},
    {"&Cốt thép cột", "mnKQCotthepCot", ".thp", ".thc", "Kết quả tính toán cốt thép cột",
     "Không có tập tin tính cốt thép!."},
    {"Kiểm tra dàn", "mnKQKTDan", ".ktd", ".ktd", "Kết quả kiểm tra dàn", "Không có tập tin kết quả dàn!."},
}};

const ReportEntry *ReportByExtension(std::string_view extension) {
  std::string ext(extension);
  // Both "th" and ".th" become ".th"; an empty text becomes ".", which matches no entry, so the
  // result is nullptr.
  if (ext.empty() || ext.front() != '.') ext.insert(ext.begin(), '.');
  // The lambda takes unsigned char, so bytes above 127 never reach tolower as negative values;
  // ".TH" then matches ".th".
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const ReportEntry &r : kReports)
    if (ext == r.ShownExt) return &r;
  return nullptr;
}

std::optional<ReportText> ReadReport(const std::string &baseName, const ReportEntry &report) {
  // With no project open there is no report to look for.
  const bool tested = !baseName.empty() && zul::resolveExisting(baseName + report.TestedExt);
  // The steel tables are shown from files of their own beside the summary.
  const bool shown = tested && (std::string_view(report.ShownExt) == report.TestedExt ||
                                zul::resolveExisting(baseName + report.ShownExt));
  // A report whose shown and tested files are the same needs only the one test; otherwise both
  // files must exist.
  if (!shown) {
    zul::showMessage(report.MissingText, kContinueButton);
    return std::nullopt;
  }
  std::string error;
  const std::optional<std::string> bytes = zul::readFileBytes(baseName + report.ShownExt, &error);
  if (!bytes) {
    zul::showError(error);
    return std::nullopt;
  }
  ReportText text;
  text.Title = report.Title;
  // Each line is decoded separately; splitLines has already taken off the line ends.
  for (const std::string &line : zul::splitLines(*bytes)) text.Lines.push_back(zul::tcvn3ToUtf8(line));
  return text;
}

void ShowReport(const std::string &baseName, const ReportEntry &report) {
  const std::optional<ReportText> text = ReadReport(baseName, report);
  if (!text) return;
  // The window lives only for this call, because showModal returns when it is closed. BaseName is
  // set before the window is shown, so that printing offers base + ".pdf".
  TfmKetQua window;
  window.BaseName = baseName;
  window.SetReport(*text);
  zul::showModal(window);
}

zul::TextPageSetup ReportPageSetup() {
  zul::TextPageSetup s;
  s.orientation = zul::PageOrientation::Portrait;
  s.leftCm = s.topCm = s.rightCm = s.bottomCm = 2.54; // 1 inch
  s.header.clear();
  s.bodyFont = {"VnMono", 8};
  s.pageNumberFormat = "Trang %d";
  return s;
}

} // namespace zulpost

// ------------------------------------------------------------ TfmKetQua

TfmKetQua::TfmKetQua(QWidget *parent) : QDialog(parent), pp(zulpost::ReportPageSetup()) {
  setObjectName(QStringLiteral("fmKetQua"));
  setWindowTitle(QStringLiteral("Report"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFont(zul::fontByName("CD", 8));
  resize(699, 421);

  mmKQ = new QPlainTextEdit(this);
  mmKQ->setObjectName(QStringLiteral("mmKQ"));
  mmKQ->setReadOnly(true);
  mmKQ->setLineWrapMode(QPlainTextEdit::NoWrap);
  mmKQ->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  mmKQ->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  mmKQ->setFont(zul::fontByName("VnMono", 8));
  mmKQ->setStyleSheet(QStringLiteral("QPlainTextEdit { background-color: #FFFFEA; }")); // $EAFFFF
  // Without this filter the read-only editor would take Enter itself, and Enter would not close
  // the window.
  mmKQ->installEventFilter(this);

  auto *strip = new QWidget(this);
  strip->setFixedHeight(36);
  auto *buttons = new QHBoxLayout(strip);
  SpeedButton1 = zulpost::FlatButton(this, "SpeedButton1", "&Thoát");
  BitBtn2 = zulpost::FlatButton(this, "BitBtn2", "&In");
  buttons->addStretch();
  buttons->addWidget(SpeedButton1);
  buttons->addWidget(BitBtn2);
  buttons->addStretch();
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(mmKQ, 1);
  layout->addWidget(strip);
}

void TfmKetQua::SetReport(const zulpost::ReportText &report) {
  setWindowTitle(qs(report.Title));
  QStringList lines;
  for (const std::string &l : report.Lines) lines << qs(l);
  // Joining with '\n' makes each report line one text block, which is what Lines() reads back.
  mmKQ->setPlainText(lines.join(QLatin1Char('\n')));
}

std::vector<std::string> TfmKetQua::Lines() const {
  std::vector<std::string> out;
  // A document with no text still has one block; returning here gives no lines instead of a single
  // empty one.
  if (mmKQ->document()->isEmpty()) return out;
  // Block by block: the document's plain text would turn no-break spaces
  // into blanks.
  for (QTextBlock b = mmKQ->document()->begin(); b.isValid(); b = b.next()) out.push_back(zul::u8(b.text()));
  return out;
}

void TfmKetQua::SpeedButton1Click() { done(QDialog::Accepted); }

int TfmKetQua::BitBtn2Click() {
  auto job = zul::createPrintJob(BaseName);
  // The number of pages printed is returned; 0 means the print port made no job or reported a
  // failure.
  return zul::printTextPages(*job, Lines(), pp);
}

bool TfmKetQua::FormKeyPress(int key) {
  // Both the main Return key and the keypad Enter close the window; any other key is left to the
  // caller.
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  SpeedButton1Click();
  return true;
}

bool TfmKetQua::eventFilter(QObject *watched, QEvent *event) {
  // The window sees the keys of the text first.
  if (event->type() == QEvent::KeyPress && FormKeyPress(static_cast<QKeyEvent *>(event)->key())) return true;
  return QDialog::eventFilter(watched, event);
}

void TfmKetQua::keyPressEvent(QKeyEvent *event) {
  // Keys other than Enter keep the dialog's default handling.
  if (!FormKeyPress(event->key())) QDialog::keyPressEvent(event);
}
