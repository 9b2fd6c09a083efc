/*
 * All message, error and question boxes go through showBox. showBox writes the text to standard
 * error in batch mode or when no handler is set, gets a result from the installed handler or the
 * fallback, and then narrows that result to what the box's kind allows. The helper functions only
 * fill in a BoxRequest, and showError takes its look from the program style. ScriptedBoxes
 * installs itself as the handler for as long as it lives.
 */
#include "messages.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

#include <unistd.h>

namespace zul {
namespace {

ProgramStyle gStyle = ProgramStyle::Pre;
bool gBatch = false;
BoxHandler gHandler;
// The ScriptedBoxes whose handler is currently installed, so that only its destructor removes the
// handler.
ScriptedBoxes *gScripted = nullptr;

// No handler: the message goes to standard error; a query is answered "no",
// which never lets a program overwrite or discard anything by itself.
int fallbackHandler(const BoxRequest &r) {
  return r.kind == BoxKind::Query ? kResultNo : kResultYes;
}

} // namespace

int showBox(const BoxRequest &request) {
  if (gBatch || !gHandler) {
    std::fprintf(stderr, "%s\n", request.text.c_str());
    std::fflush(stderr);
  }
  const int result = gHandler ? gHandler(request) : fallbackHandler(request);
  // A message or error box reports kResultYes whatever the handler returned.
  if (request.kind != BoxKind::Query) return kResultYes;
  if (result == kResultYes || result == kResultNo) return result;
  // Any other result, such as kResultDismissed or an unexpected value, becomes a cancel only for a
  // cancellable query. For example, a handler returning 0 on a non-cancellable query gives
  // kResultNo.
  return request.cancellable ? kResultDismissed : kResultNo;
}

void showMessage(const std::string &text, const std::string &button) {
  BoxRequest r;
  r.kind = BoxKind::Message;
  r.text = text;
  r.caption = "Thông báo";
  r.button1 = button;
  showBox(r);
}

void showError(const std::string &text) {
  BoxRequest r;
  // Zultohop's copy shows its message box for errors too.
  if (gStyle == ProgramStyle::Combine) {
    r.kind = BoxKind::Message;
    r.caption = "Thông báo";
    r.button1 = "&Nhận";
  } else {
    r.kind = BoxKind::Error;
    r.caption = "Thông báo lỗi";
    r.button1 = "Nhận";
  }
  r.text = text;
  showBox(r);
}

namespace {

int ask(const std::string &text, const std::string &yes, const std::string &no, bool cancellable) {
  BoxRequest r;
  r.kind = BoxKind::Query;
  r.text = text;
  r.caption = "Thông báo";
  r.button1 = yes;
  r.button2 = no;
  r.cancellable = cancellable;
  return showBox(r);
}

} // namespace

bool askYesNo(const std::string &text, const std::string &yes, const std::string &no) {
  return ask(text, yes, no, false) == kResultYes;
}

Answer askYesNoOrCancel(const std::string &text, const std::string &yes, const std::string &no) {
  switch (ask(text, yes, no, true)) {
  case kResultYes: return Answer::Yes;
  case kResultNo: return Answer::No;
  // Covers kResultDismissed, which ask only passes on because cancellable is true here.
  default: return Answer::Cancel;
  }
}

#define ZUL_OUT_OF_MEMORY_HEAD "Không đủ bộ nhớ để chạy tiếp"
#define ZUL_OUT_OF_MEMORY_TAIL \
  "; chương trình dừng lại. Các tệp đã ghi trước đó vẫn giữ nguyên."
// The head and tail are shared so that outOfMemoryText can put " khi " and the activity between
// them.
const char *const kOutOfMemoryText = ZUL_OUT_OF_MEMORY_HEAD ZUL_OUT_OF_MEMORY_TAIL;

std::string outOfMemoryText(std::string_view doing) {
  std::string text = ZUL_OUT_OF_MEMORY_HEAD " khi ";
  text += doing;
  text += ZUL_OUT_OF_MEMORY_TAIL;
  return text;
}
#undef ZUL_OUT_OF_MEMORY_HEAD
#undef ZUL_OUT_OF_MEMORY_TAIL

void tellOutOfMemory() {
  try {
    // Building the error request allocates strings, so this can itself throw bad_alloc.
    showError(kOutOfMemoryText);
  } catch (const std::bad_alloc &) {
    // Nothing here allocates.
    const ssize_t n = ::write(STDERR_FILENO, kOutOfMemoryText, std::strlen(kOutOfMemoryText));
    const ssize_t e = ::write(STDERR_FILENO, "\n", 1);
    (void)n;
    (void)e;
  }
}

int runReportingOutOfMemory(const std::function<int()> &work) {
  try {
    return work();
  } catch (const std::bad_alloc &) {
    tellOutOfMemory();
    return 1;
  }
}

void setProgramStyle(ProgramStyle style) { gStyle = style; }
ProgramStyle programStyle() { return gStyle; }
void setBatchMode(bool batch) { gBatch = batch; }
bool batchMode() { return gBatch; }
void setBoxHandler(BoxHandler handler) { gHandler = std::move(handler); }

ScriptedBoxes::ScriptedBoxes() {
  gScripted = this;
  // The lambda captures this, so the destructor must clear the handler before the object goes
  // away.
  setBoxHandler([this](const BoxRequest &r) {
    shown.push_back(r);
    if (r.kind != BoxKind::Query) return kResultYes;
    if (answers.empty()) return defaultAnswer;
    int a = answers.front();
    answers.erase(answers.begin());
    return a;
  });
}

ScriptedBoxes::~ScriptedBoxes() {
  // If a newer instance has replaced this one, its handler stays installed.
  if (gScripted == this) {
    gScripted = nullptr;
    setBoxHandler(nullptr);
  }
}

std::vector<std::string> ScriptedBoxes::texts() const {
  std::vector<std::string> out;
  for (const auto &r : shown) out.push_back(r.text);
  return out;
}

} // namespace zul
