#pragma once
// zultool edit IN OUT < SCRIPT: the pre-processor's editing commands run from
// a script on a project, with the main window built but never shown.
//
// IN is opened as the program opens a project (IN "-": a new empty project),
// the view is fitted as after a load on a 1024 x 768 paint area without
// toolbars, the script runs line by line, and OUT is written as the save
// command writes it (the data file and its ".mct" beside it).
//
// Adding a verb
//   Put it in a file of its own beside this one (cmd_edit_<area>.cpp; every
//   .cpp here is built into zultool) and register it there, so that verbs of
//   different areas never touch the same lines:
//
//     #include "edit_driver.h"
//     namespace {
//     void bays(zultool::edit::Session &s, zultool::edit::Args &a) {
//       const std::string what = a.word(1);     // "add", "change", ...
//       const int n = a.integer(2);             // exit 2 naming the line if no integer
//       ...
//     }
//     } // namespace
//     ZULTOOL_EDIT_VERB("bays", "bays add N K T | change N T | delete N", bays);
//
//   Verbs that share their first word (`stage section`, `stage arch`) each
//   register under both words, ZULTOOL_EDIT_VERB("stage arch", ...): a line
//   whose first two words name a verb runs it (word 1 is then the second
//   word), before a verb of the first word alone.
//   A list box for `list WHAT` registers the same way with
//   ZULTOOL_EDIT_LIST("bays", fn): fn prints the rows exactly as shown, one
//   per line, with s.print(utf8).
//   Run the program's own code, never a copy of it: a dialog's accept
//   function with the field texts set (s.text(word) gives the QString of a
//   script word), a menu item (s.trigger(name, a)), or a mouse click at a
//   model point (s.click(x, y)). A dialog that the program shows modally during a
//   step is answered by the responders queued with s.respond(...) before the
//   step, in order, each answering one showing; a dialog that no responder
//   takes is left by its "&Thoát" (or cancel) button. Before a responder sees
//   a dialog, the dialog gets the show event it gets on screen. A word that
//   does not fit is a.fail("what is wrong"): the script stops with exit
//   status 2 and the message names the line. Questions are answered from the
//   `answer` queue ("no" when it is empty); every message goes to standard
//   error as one line.
//
// Writing a test against the driver
//   Tests of the edit verbs live in tests/zultool_edit/ (every *_test.cpp
//   there is built into zultool_edit_tests). zultest::runEdit(project,
//   script) from tests/zultool_edit/edit_run.h writes the project to a fresh
//   folder, runs zultool edit on it with the script on standard input and
//   returns the exit status, standard output, standard error and the bytes of
//   the written data file and ".mct"; compare them with texts worked by hand.
#include <QString>
#include <QtCore/qnamespace.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/model_store.h"

class QDialog;
class TFrmChinh;

namespace zulpre {
class FrameEditorBinding;
}

namespace zultool::edit {

// A script line the tool does not understand (exit status 2).
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The words of one script line: word 0 is the verb.
class Args {
public:
  Args(int line, std::vector<std::string> words) : line_(line), words_(std::move(words)) {}

  int line() const { return line_; }
  size_t size() const { return words_.size(); }
  // Word k (a missing word stops the script).
  const std::string &word(size_t k) const;
  bool has(size_t k) const { return k < words_.size(); }
  // Word k as a number; anything else stops the script.
  int integer(size_t k) const;
  double real(size_t k) const;
  // The words from k on.
  std::vector<std::string> rest(size_t k) const;
  // Stops the script unless the line has between min and max words after the verb.
  void expect(size_t min, size_t max) const;
  [[noreturn]] void fail(const std::string &what) const;

private:
  int line_;
  std::vector<std::string> words_;
};

class Session {
public:
  virtual ~Session() = default;

  virtual Bien::Model &model() = 0;
  virtual TFrmChinh &window() = 0;
  virtual zulpre::FrameEditorBinding &binding() = 0;

  // The answers to the next questions, in order.
  virtual void queueAnswer(bool yes) = 0;

  // A responder answers one modal showing of a dialog: it returns the result
  // the dialog closed with, or nothing when the dialog is not its own (the
  // next responder, or the cancel button, then takes it).
  using Responder = std::function<std::optional<int>(QDialog &)>;
  virtual void respond(Responder responder) = 0;
  // The same for one showing of a dialog of class D.
  template <class D> void respondTo(std::function<int(D &)> answer) {
    respond([answer](QDialog &d) -> std::optional<int> {
      if (auto *typed = dynamic_cast<D *>(&d)) return answer(*typed);
      return std::nullopt;
    });
  }

  // Clicks the button with this object name; the result the dialog closed
  // with, or nothing when it stayed open.
  static std::optional<int> press(QDialog &dialog, const char *button);
  // Leaves the dialog by its cancel button ("BitBtn2" when it is captioned
  // to leave, else reject()).
  static int leave(QDialog &dialog);
  // "&Nhận" ("BitBtn1"); when the dialog stays open (a refused field) it is
  // left by its cancel button, as a user who gives up would.
  static int accept(QDialog &dialog);

  // Triggers the menu item or button with this object name, as a click does.
  virtual void trigger(const std::string &name, const Args &a) = 0;

  // The next script line that holds words, for a verb that runs the lines
  // after it itself (a dialog kept open over several lines); nothing at the
  // end of the script. The driver goes on after the last line so read, and a
  // failure names the line being run.
  virtual std::optional<Args> nextLine() = 0;

  // The paint-box pixel of a model point, by the program's view transform.
  virtual std::pair<int, int> pixelAt(double x, double y) = 0;
  // Mouse down and up at a model point.
  virtual void click(double x, double y, Qt::MouseButton button = Qt::LeftButton) = 0;
  virtual void moveTo(double x, double y) = 0;

  // A script word as the text typed into a field.
  static QString text(const std::string &utf8) { return QString::fromUtf8(utf8); }
  // A script word as model text (TCVN3); a character TCVN3 cannot hold stops the script.
  static std::string tcvn3(const std::string &utf8, const Args &a);

  // One line on standard output (UTF-8).
  static void print(const std::string &utf8);
};

using Verb = void (*)(Session &, Args &);

struct VerbRegistrar {
  VerbRegistrar(const char *name, const char *usage, Verb verb);
};
struct ListRegistrar {
  ListRegistrar(const char *name, Verb list);
};

} // namespace zultool::edit

// ZULTOOL_EDIT_VERB("verb", "usage", function)
#define ZULTOOL_EDIT_VERB(name, usage, fn)                                                        \
  static ::zultool::edit::VerbRegistrar ZULTOOL_CONCAT(zultool_edit_verb_, __LINE__)(name, usage, \
                                                                                     fn)
// ZULTOOL_EDIT_LIST("what", function): `list what ...` calls it.
#define ZULTOOL_EDIT_LIST(name, fn)                                                               \
  static ::zultool::edit::ListRegistrar ZULTOOL_CONCAT(zultool_edit_list_, __LINE__)(name, fn)

#ifndef ZULTOOL_CONCAT
#define ZULTOOL_CONCAT2(a, b) a##b
#define ZULTOOL_CONCAT(a, b) ZULTOOL_CONCAT2(a, b)
#endif
