// zultool edit: the driver (see edit_driver.h): opening, the script, saving.
#include "edit_driver.h"

#include "headless_app.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QLineEdit>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QLocale>
#include <QShowEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>

#include "model/data_file_reader.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/qt_layer.h"
#include "platform/surface_view.h"
#include "platform/tcvn3.h"
#include "pre/editor_binding.h"
#include "pre/main_window.h"
#include "pre/picture.h"
#include "pre/picture_view.h"
#include "pre/startup.h"
#include "pre/units_dialog.h"
#include "zultool.h"

namespace zultool::edit {

namespace {

struct VerbEntry {
  const char *usage;
  Verb verb;
};

std::map<std::string, VerbEntry> &verbs() {
  static std::map<std::string, VerbEntry> v;
  return v;
}

std::map<std::string, Verb> &lists() {
  static std::map<std::string, Verb> l;
  return l;
}

} // namespace

VerbRegistrar::VerbRegistrar(const char *name, const char *usage, Verb verb) {
  verbs()[name] = VerbEntry{usage, verb};
}

ListRegistrar::ListRegistrar(const char *name, Verb list) { lists()[name] = list; }

// ---------------------------------------------------------------- words

const std::string &Args::word(size_t k) const {
  if (k >= words_.size()) fail("a word is missing after '" + words_.back() + "'");
  return words_[k];
}

int Args::integer(size_t k) const {
  try {
    return static_cast<int>(zul::readIntField(word(k)));
  } catch (const zul::NotANumber &) {
    fail("'" + word(k) + "' is no integer");
  }
}

double Args::real(size_t k) const {
  try {
    return zul::readRealField(word(k));
  } catch (const zul::NotANumber &) {
    fail("'" + word(k) + "' is no number");
  }
}

std::vector<std::string> Args::rest(size_t k) const {
  if (k >= words_.size()) return {};
  return {words_.begin() + static_cast<long>(k), words_.end()};
}

void Args::expect(size_t min, size_t max) const {
  const size_t n = words_.size() - 1;
  if (n < min) fail("'" + words_[0] + "' needs more words");
  if (n > max) fail("'" + words_[0] + "' takes at most " + std::to_string(max) + " words");
}

void Args::fail(const std::string &what) const { throw ScriptError(what); }

// Splits a script line into words: blanks separate, '#' starts a comment,
// double quotes hold blanks ("" is an empty word).
std::vector<std::string> splitScriptLine(const std::string &line) {
  std::vector<std::string> words;
  size_t i = 0;
  const size_t n = line.size();
  while (i < n) {
    while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= n || line[i] == '#') break;
    std::string word;
    bool quoted = false;
    while (i < n) {
      const char c = line[i];
      if (c == '"') {
        quoted = !quoted;
      } else if (!quoted && (c == ' ' || c == '\t')) {
        break;
      } else if (!quoted && c == '#') {
        i = n;
        break;
      } else {
        word += c;
      }
      ++i;
    }
    if (quoted) throw ScriptError("a double quote is not closed");
    words.push_back(word);
  }
  return words;
}

// ---------------------------------------------------------------- session helpers

std::optional<int> Session::press(QDialog &dialog, const char *button) {
  auto *b = dialog.findChild<QAbstractButton *>(QString::fromLatin1(button));
  if (!b || !b->isEnabled()) return std::nullopt;
  std::optional<int> closed;
  auto connection = QObject::connect(&dialog, &QDialog::finished, [&closed](int r) { closed = r; });
  b->click();
  QObject::disconnect(connection);
  return closed;
}

int Session::leave(QDialog &dialog) {
  // "BitBtn2" when it leaves ("&Thoát", "&Huỷ"...); a dialog whose BitBtn2
  // does work of its own (the load cases' "&Xoá") is closed by its frame.
  auto *quit = dialog.findChild<QAbstractButton *>(QStringLiteral("BitBtn2"));
  const QString caption = quit ? quit->text().remove(QLatin1Char('&')) : QString();
  const bool leaves = caption.startsWith(QStringLiteral("Thoát")) ||
                      caption.startsWith(QString::fromUtf8("Huỷ")) ||
                      caption.startsWith(QString::fromUtf8("Bỏ"));
  if (leaves)
    if (auto r = press(dialog, "BitBtn2")) return *r;
  std::optional<int> closed;
  auto connection = QObject::connect(&dialog, &QDialog::finished, [&closed](int r) { closed = r; });
  dialog.reject();
  QObject::disconnect(connection);
  return closed ? *closed : int(QDialog::Rejected);
}

int Session::accept(QDialog &dialog) {
  if (auto r = press(dialog, "BitBtn1")) return *r;
  return leave(dialog);
}

std::string Session::tcvn3(const std::string &utf8, const Args &a) {
  const QString composed = QString::fromUtf8(utf8).normalized(QString::NormalizationForm_C);
  for (char32_t cp : composed.toStdU32String()) {
    unsigned char byte = 0;
    if (!zul::codePointToTcvn3(cp, byte)) a.fail("'" + utf8 + "' holds a letter TCVN3 cannot write");
  }
  return zul::utf8ToTcvn3(composed.toStdString());
}

void Session::print(const std::string &utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

namespace {

// The one session of a run.
class Driver final : public Session {
public:
  explicit Driver(const QString &programFolder) {
    model_ = std::make_unique<Bien::Model>();
    Bien::ResetModel(*model_);
    zulpre::MainWindowOptions options;
    options.programFolder = zul::u8(programFolder);
    options.recentStore = zul::u8(programFolder + QStringLiteral("/zulpre.mru"));
    zulpre::ProgramWindow program = zulpre::createMainWindow(*model_, options);
    window_ = std::move(program.window);
    binding_ = program.binding;
    // Fitted as on a 1024 x 768 screen; the window is never shown, so no
    // toolbar takes height from the drawing.
    if (auto *view = dynamic_cast<NhapSL::PictureView *>(window_->SB)) view->setFixedScreen({1024, 768});

    zul::setBatchMode(false);
    zul::setBoxHandler([this](const zul::BoxRequest &r) { return box(r); });
    zul::setModalHook([this](QDialog &d) { return modal(d); });
  }

  ~Driver() override {
    zul::setModalHook(nullptr);
    zul::setBoxHandler(nullptr);
    window_.reset();
  }

  Bien::Model &model() override { return *model_; }
  TFrmChinh &window() override { return *window_; }
  zulpre::FrameEditorBinding &binding() override { return *binding_; }

  void queueAnswer(bool yes) override { answers_.push_back(yes); }

  void respond(Responder responder) override { responders_.push_back({++lastId_, std::move(responder)}); }

  void trigger(const std::string &name, const Args &a) override {
    QAction *action = window_->action(QString::fromStdString(name));
    if (!action) a.fail("no menu item or button '" + name + "'");
    action->trigger();
  }

  std::pair<int, int> pixelAt(double x, double y) override {
    const zulpre::Pixel p = binding_->editor().displayPosition(NhapSL::ScreenX(*model_, x),
                                                               NhapSL::ScreenY(*model_, y));
    return {p.x, p.y};
  }

  void click(double x, double y, Qt::MouseButton button) override {
    const auto [px, py] = pixelAt(x, y);
    emit window_->SB->mousePressed(QPoint(px, py), button, {});
    emit window_->SB->mouseReleased(QPoint(px, py), button, {});
  }

  void moveTo(double x, double y) override {
    const auto [px, py] = pixelAt(x, y);
    emit window_->SB->mouseMoved(QPoint(px, py), Qt::NoButton, {});
  }

  // Opens IN as the program opens a project; false when it cannot be read.
  bool open(const std::string &in) {
    if (in == "-") {
      // The new-project command with units T and M, then fitted as after a
      // load. The dialog takes only positive drawing limits; a new empty
      // project of this tool has none, so they are cleared after it.
      respondTo<TFrmGioiHanVe>([](TFrmGioiHanVe &d) {
        d.forceItems->button(0)->click();
        d.lengthItems->button(0)->click();
        d.Edit1->setText(QStringLiteral("1"));
        d.Edit2->setText(QStringLiteral("1"));
        return accept(d);
      });
      window_->Sliumi1Click();
      endStep();
      if (!window_->projectPresent()) return false;
      model_->DrawingLimitX = 0;
      model_->DrawingLimitY = 0;
      window_->ZoomAll();
      window_->ReDraw();
      return true;
    }
    // As a recent-file entry opens it: the open command without its dialog.
    window_->MRUFileListMRUItemClick(in);
    if (!window_->projectPresent()) return false;
    return model_->LoadFaultFile.empty();
  }

  // Ends the step: responders that no dialog took are dropped.
  void endStep() { responders_.clear(); }

  std::optional<Args> nextLine() override {
    std::string text;
    while (std::getline(std::cin, text)) {
      ++line_;
      if (!text.empty() && text.back() == '\r') text.pop_back();
      std::vector<std::string> words = splitScriptLine(text);
      if (!words.empty()) return Args(line_, std::move(words));
    }
    return std::nullopt;
  }
  // The number of the script line read last.
  int line() const { return line_; }

private:
  int box(const zul::BoxRequest &r) {
    // One line: the lines of a longer text joined with single blanks.
    std::string line;
    bool blank = false;
    for (char c : r.text) {
      if (c == '\r' || c == '\n') {
        blank = !line.empty();
        continue;
      }
      if (blank) line += ' ';
      blank = false;
      line += c;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    if (r.kind != zul::BoxKind::Query) return zul::kResultYes;
    bool yes = false;
    if (!answers_.empty()) {
      yes = answers_.front();
      answers_.erase(answers_.begin());
    }
    return yes ? zul::kResultYes : zul::kResultNo;
  }

  std::optional<int> modal(QDialog &dialog) {
    // What showing does before the user acts: the dialog's show handler.
    QShowEvent show;
    QCoreApplication::sendEvent(&dialog, &show);
    for (size_t k = 0; k < responders_.size(); ++k) {
      const int id = responders_[k].first;
      Responder responder = responders_[k].second;
      if (auto result = responder(dialog)) {
        for (size_t j = 0; j < responders_.size(); ++j)
          if (responders_[j].first == id) {
            responders_.erase(responders_.begin() + static_cast<long>(j));
            break;
          }
        return result;
      }
    }
    return leave(dialog);
  }

  std::unique_ptr<Bien::Model> model_;
  std::unique_ptr<TFrmChinh> window_;
  zulpre::FrameEditorBinding *binding_ = nullptr;
  std::vector<bool> answers_;
  std::vector<std::pair<int, Responder>> responders_;
  int lastId_ = 0;
  int line_ = 0;
};

// zultool edit --help: every verb of the table with its usage, the forms of
// a verb of several forms each on a line of its own, and the lists that
// `list` shows. A verb whose usage does not begin with its name is a fault of
// the table: said, and the status is 1.
int help() {
  std::string text = "usage: zultool edit IN OUT < SCRIPT   (IN '-': a new project)\n"
                     "script verbs (docs/zultool.md says what each does, with examples):\n";
  int status = 0;
  for (const auto &[name, entry] : verbs()) {
    const std::string usage = entry.usage ? entry.usage : "";
    if (usage.compare(0, name.size(), name) != 0 ||
        (usage.size() > name.size() && usage[name.size()] != ' ')) {
      std::fprintf(stderr, "zultool edit: the verb '%s' has no usage line\n", name.c_str());
      status = 1;
    }
    size_t from = 0;
    while (from <= usage.size()) {
      const size_t end = std::min(usage.find('\n', from), usage.size());
      text += "  " + usage.substr(from, end - from) + "\n";
      from = end + 1;
    }
  }
  text += "WHAT of `list WHAT`:";
  for (const auto &entry : lists()) text += " " + entry.first;
  text += "\n";
  std::fputs(text.c_str(), stdout);
  return status;
}

int run(const std::vector<std::string> &args) {
  if (args.size() == 1 && args[0] == "--help") return help();
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: zultool edit IN OUT < SCRIPT   (IN '-': a new project); "
                         "zultool edit --help lists the script verbs\n");
    return 2;
  }
  // Without a window on screen; standard error for the program's own messages.
  zultool::prepareHeadless();
  int argc = 1;
  char name[] = "zultool";
  char *argv[] = {name, nullptr};
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale::c());
  zul::setProgramStyle(zul::ProgramStyle::Pre);

  // The program folder (zulin.sys, help) and the recent-file list of this
  // run: a scratch folder, so no setting of the user's is read or written.
  QTemporaryDir scratch;
  if (!scratch.isValid()) {
    std::fprintf(stderr, "zultool edit: no scratch folder\n");
    return 1;
  }
  Driver driver(scratch.path());
  if (!driver.open(args[0])) return 1;

  for (;;) {
    try {
      std::optional<Args> a = driver.nextLine();
      if (!a) break;
      // A verb of two words ("stage arch") goes before a verb of one.
      auto found = verbs().end();
      if (a->size() > 1) found = verbs().find(a->word(0) + " " + a->word(1));
      if (found == verbs().end()) found = verbs().find(a->word(0));
      if (found == verbs().end())
        throw ScriptError("unknown verb '" + a->word(0) +
                          "' (zultool edit --help lists the verbs, docs/zultool.md describes them)");
      found->second.verb(driver, *a);
      driver.endStep();
    } catch (const ScriptError &e) {
      std::fprintf(stderr, "zultool edit: line %d: %s\n", driver.line(), e.what());
      return 2;
    }
  }
  return Bien::SaveProject(driver.model(), args[1]) ? 0 : 1;
}

// list WHAT ...: the rows of a dialog's list box.
void list(Session &s, Args &a) {
  const std::string &what = a.word(1);
  auto found = lists().find(what);
  if (found == lists().end()) a.fail("no list '" + what + "'");
  found->second(s, a);
}

} // namespace

} // namespace zultool::edit

ZULTOOL_COMMAND("edit", "edit IN OUT < SCRIPT   (edit --help: the script verbs)", zultool::edit::run);
ZULTOOL_EDIT_VERB("list", "list WHAT ...", zultool::edit::list);
