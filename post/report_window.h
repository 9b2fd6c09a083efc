#pragma once
// The text reports beside a project, shown unchanged in the report window
// TfmKetQua, one report per command of the "&Kết quả" menu, and printed from
// there. Nothing in a report is parsed: its TCVN3 text is decoded and shown
// in a fixed-pitch font with its columns as they are.
//
// A report command first tests its file (base name + the tested extension):
// when it is missing the message says so with "Tiếp tục" and nothing else
// happens. The steel reports test the summary ".thp" and show the beam or
// column table (".thd", ".thc"); a missing shown table gets the same message.
// A file that is there but cannot be read is reported in the error box, and
// no window is shown.
#include <QDialog>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_pages.h"

class QPlainTextEdit;
class QKeyEvent;
class QPushButton;

namespace zulpost {

struct ReportEntry {
  const char *Caption;     // the menu item
  const char *ItemName;    // the menu item's object name
  const char *TestedExt;   // the file that must be there
  const char *ShownExt;    // the file shown
  const char *Title;       // the window's caption
  const char *MissingText; // the message when a file is missing
};

// The seven reports in the menu's order: forces, displacements, the
// combination table, the steel summary, the beam and column steel tables,
// the truss check.
extern const std::array<ReportEntry, 7> kReports;

// The report whose shown file has this extension ("th" or ".th", any case);
// nullptr when none.
const ReportEntry *ReportByExtension(std::string_view extension);

// The text of a report as the window shows it (UTF-8, lines without their
// ends), or nothing when the command ends with a message.
struct ReportText {
  std::string Title;
  std::vector<std::string> Lines;
};
std::optional<ReportText> ReadReport(const std::string &baseName, const ReportEntry &report);

// A report command: the file tested and read, then TfmKetQua shown modally.
void ShowReport(const std::string &baseName, const ReportEntry &report);

// The printed pages of a report: portrait, 1 inch margins on every side, the
// text in "VnMono" 8 (the window's font, so the columns stay), "Trang %d" at
// the bottom right, no header.
zul::TextPageSetup ReportPageSetup();

} // namespace zulpost

// "Report": the report's text read-only on light yellow, no wrapping, both
// scroll bars, with "&Thoát" and "&In" below it.
class TfmKetQua : public QDialog {
  Q_OBJECT
public:
  explicit TfmKetQua(QWidget *parent = nullptr);

  // Shows a report: the caption text and the text of mmKQ.
  void SetReport(const zulpost::ReportText &report);
  // The lines of mmKQ.
  std::vector<std::string> Lines() const;

  // "&Thoát": closes with OK.
  void SpeedButton1Click();
  // "&In": prints the shown text; the number of pages printed (0: no job, or
  // it failed and was reported).
  int BitBtn2Click();
  // Enter closes as "&Thoát" does; true when the key was Enter.
  bool FormKeyPress(int key);

  QPlainTextEdit *mmKQ = nullptr;
  QPushButton *SpeedButton1 = nullptr; // "&Thoát"
  QPushButton *BitBtn2 = nullptr;      // "&In"
  zul::TextPageSetup pp;
  // The project's base name: the print port offers base + ".pdf".
  std::string BaseName;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
};
