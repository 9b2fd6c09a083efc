#pragma once
// The message-box port. Every message of every program goes through here.
//
// Three boxes: the message box (one button), the error box and the yes/no box.
// Each program gives its boxes their own look (setProgramStyle). A test
// installs a handler that records the requests and answers them; a batch
// program (Zultohop, zuldxf) also writes each message to standard error and,
// without a display, opens no box at all.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zul {

enum class BoxKind { Message, Error, Query };

// Which program's look the boxes take.
enum class ProgramStyle { Pre, Post, Combine, Dxf };

struct BoxRequest {
  BoxKind kind = BoxKind::Message;
  std::string text;    // UTF-8
  std::string caption; // window caption, UTF-8
  std::string button1; // "&Nhận", "Đồ&ng ý", ...
  std::string button2; // only for queries
  // A query that Esc or the box's close button leaves unanswered (cancel);
  // otherwise they answer "no".
  bool cancellable = false;
};

// Modal results as the boxes give them.
constexpr int kResultYes = 1; // also the one button of the message and error boxes
constexpr int kResultNo = 2;
constexpr int kResultDismissed = 0; // Esc or the close button

// Shows a box and returns its modal result. A query gives kResultYes,
// kResultNo, or kResultDismissed when it is cancellable and was left by Esc or
// the close button (which answer "no" to any other query).
int showBox(const BoxRequest &request);

// Message box "Thông báo" with one button (normally "&Nhận").
void showMessage(const std::string &text, const std::string &button = "&Nhận");
// Error box "Thông báo lỗi" with the button "Nhận" (the message box where the
// program's copy has no error box of its own).
void showError(const std::string &text);
// Yes/no box; true when the first button was chosen.
bool askYesNo(const std::string &text, const std::string &yes = "Đồ&ng ý",
              const std::string &no = "&Không");
// A yes/no box that the user may also leave with Esc or its close button,
// for a question where neither answer is safe to assume (the offer to save
// before the work is replaced).
enum class Answer { Yes, No, Cancel };
Answer askYesNoOrCancel(const std::string &text, const std::string &yes = "Đồ&ng ý",
                        const std::string &no = "&Không");

void setProgramStyle(ProgramStyle style);
ProgramStyle programStyle();

// Batch programs: every message also goes to standard error.
void setBatchMode(bool batch);
bool batchMode();

// When the memory runs out: an allocation that fails and that nothing on the
// way handles ends the program with this message and exit status 1, never
// with an abort.
extern const char *const kOutOfMemoryText;
// The same for a program that can say what it was doing when the memory ran
// out: `doing` (as "đọc tệp /nha/khung.vux") after "chạy tiếp khi".
std::string outOfMemoryText(std::string_view doing);
// Says kOutOfMemoryText as far as that is still possible: as any message,
// and straight to standard error when even that needs memory there is not.
void tellOutOfMemory();
// Runs a program's work (its main). An allocation that fails in it is told
// once the stack has unwound, so that no half-written file replaces a file
// (what was not committed is dropped on the way), and gives exit status 1.
int runReportingOutOfMemory(const std::function<int()> &work);

// The function that actually shows a box. Tests install their own; a GUI
// program installs the Qt one (installQtBoxes).
using BoxHandler = std::function<int(const BoxRequest &)>;
void setBoxHandler(BoxHandler handler);

// A handler for tests: records every request and answers queries from a list
// (yes when the list runs out, unless told otherwise); kResultDismissed stands
// for Esc or the close button.
class ScriptedBoxes {
public:
  ScriptedBoxes();
  ~ScriptedBoxes();
  ScriptedBoxes(const ScriptedBoxes &) = delete;
  ScriptedBoxes &operator=(const ScriptedBoxes &) = delete;

  std::vector<BoxRequest> shown;
  std::vector<int> answers;
  int defaultAnswer = kResultYes;

  std::vector<std::string> texts() const;
  void clear() { shown.clear(); }
};

} // namespace zul
