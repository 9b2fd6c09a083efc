#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

#include <new>
#include <string>
#include <vector>

#include "common/box_answers.h"
#include "platform/messages.h"
#include "platform/qt_layer.h"

using namespace zul;

namespace {

struct Seen {
  QString title, text, button1, button2;
};

// Shows a request through the Qt boxes, answering the dialog with `answer`.
Seen showThroughQt(const BoxRequest &r, int answer, int *result) {
  Seen seen;
  setModalHook([&](QDialog &d) -> std::optional<int> {
    seen.title = d.windowTitle();
    if (auto *l = d.findChild<QLabel *>("message")) seen.text = l->text();
    if (auto *b = d.findChild<QPushButton *>("button1")) seen.button1 = b->text();
    if (auto *b = d.findChild<QPushButton *>("button2")) seen.button2 = b->text();
    return answer;
  });
  installQtBoxes();
  *result = showBox(r);
  setModalHook(nullptr);
  setBoxHandler(nullptr);
  return seen;
}

} // namespace

TEST(Boxes, TheThreeBoxesHaveTheirCaptionsAndButtons) {
  ScriptedBoxes boxes;
  boxes.answers = {kResultNo};
  showMessage("Bạn chưa nhập trường hợp tải trọng");
  showError("Sai kiểu dữ liệu nhập.");
  EXPECT_FALSE(askYesNo("Bạn có muốn ghi lại tệp tin dữ liệu không", "&Có", "&Không"));
  ASSERT_EQ(boxes.shown.size(), 3u);
  EXPECT_EQ(boxes.shown[0].caption, "Thông báo");
  EXPECT_EQ(boxes.shown[0].button1, "&Nhận");
  EXPECT_EQ(boxes.shown[1].caption, "Thông báo lỗi");
  EXPECT_EQ(boxes.shown[1].button1, "Nhận");
  EXPECT_EQ(boxes.shown[2].button1, "&Có");
  EXPECT_EQ(boxes.shown[2].button2, "&Không");
  EXPECT_TRUE(askYesNo("?")); // scripted answers ran out: yes
  EXPECT_EQ(boxes.shown[3].button1, "Đồ&ng ý");
}

TEST(Boxes, QtDialogsCarryTheExactTexts) {
  struct Case { BoxKind kind; const char *title; const char *b1; const char *b2; int answer; int expect; };
  const Case cases[] = {
      {BoxKind::Message, "Thông báo", "&Nhận", "", 1, 1},
      {BoxKind::Error, "Thông báo lỗi", "Nhận", "", 1, 1},
      {BoxKind::Query, "Thông báo", "Đồ&ng ý", "&Không", 1, 1},
      {BoxKind::Query, "Thông báo", "Đồ&ng ý", "&Không", 2, 2},
      {BoxKind::Query, "Thông báo", "Đồ&ng ý", "&Không", 0, 2}, // Esc
  };
  for (const auto &c : cases) {
    BoxRequest r{c.kind, "Nội dung", c.title, c.b1, c.b2};
    int result = 0;
    Seen seen = showThroughQt(r, c.answer, &result);
    EXPECT_EQ(seen.title, qs(c.title));
    EXPECT_EQ(seen.text, qs("Nội dung"));
    EXPECT_EQ(seen.button1, qs(c.b1));
    EXPECT_EQ(seen.button2, qs(c.b2));
    EXPECT_EQ(result, c.expect);
  }
}

// Esc and the window's close button leave a question that may be left
// unanswered, and answer "no" to any other; the buttons give their own
// results; on a one-button box all of them count as its button. The boxes
// are the real Qt ones, acted on as a user does.
TEST(Boxes, EscAndCloseLeaveOnlyAQuestionThatMayBeLeft) {
  using zultest::BoxAction;
  struct Case {
    BoxKind kind;
    bool cancellable;
    BoxAction action;
    int expect;
  } cases[] = {
      {BoxKind::Query, true, BoxAction::Button1, kResultYes},
      {BoxKind::Query, true, BoxAction::Button2, kResultNo},
      {BoxKind::Query, true, BoxAction::Escape, kResultDismissed},
      {BoxKind::Query, true, BoxAction::Close, kResultDismissed},
      {BoxKind::Query, false, BoxAction::Button1, kResultYes},
      {BoxKind::Query, false, BoxAction::Button2, kResultNo},
      {BoxKind::Query, false, BoxAction::Escape, kResultNo},
      {BoxKind::Query, false, BoxAction::Close, kResultNo},
      {BoxKind::Message, false, BoxAction::Escape, kResultYes},
      {BoxKind::Error, false, BoxAction::Close, kResultYes},
  };
  for (const Case &c : cases) {
    for (ProgramStyle style : {ProgramStyle::Pre, ProgramStyle::Post}) {
      setProgramStyle(style);
      zultest::QtBoxAnswers boxes;
      boxes.actions = {c.action};
      BoxRequest r{c.kind, "Câu hỏi", "Thông báo", "&Có", c.kind == BoxKind::Query ? "&Không" : ""};
      r.cancellable = c.cancellable;
      EXPECT_EQ(showBox(r), c.expect) << static_cast<int>(c.kind) << c.cancellable
                                      << static_cast<int>(c.action) << static_cast<int>(style);
      EXPECT_EQ(boxes.texts, std::vector<std::string>{"Câu hỏi"});
    }
  }
  setProgramStyle(ProgramStyle::Pre);

  // The two kinds of question as the programs ask them.
  ScriptedBoxes scripted;
  scripted.answers = {kResultYes, kResultNo, kResultDismissed, kResultDismissed};
  EXPECT_EQ(askYesNoOrCancel("?", "&Có", "&Không"), Answer::Yes);
  EXPECT_EQ(askYesNoOrCancel("?", "&Có", "&Không"), Answer::No);
  EXPECT_EQ(askYesNoOrCancel("?", "&Có", "&Không"), Answer::Cancel);
  EXPECT_FALSE(askYesNo("?", "&Có", "&Không"));
  ASSERT_EQ(scripted.shown.size(), 4u);
  EXPECT_TRUE(scripted.shown[0].cancellable);
  EXPECT_FALSE(scripted.shown[3].cancellable);
  EXPECT_EQ(scripted.shown[0].button1, "&Có");
  EXPECT_EQ(scripted.shown[0].button2, "&Không");
}

// A box said while no window is active (at start-up, before any window is
// made active, or with no window manager at all) belongs to the program's
// main window on the screen, and so stands above it; with no main window on
// the screen it belongs to none.
TEST(Boxes, ABoxWithNoActiveWindowBelongsToTheMainWindowOnTheScreen) {
  QMainWindow main;
  main.setAttribute(Qt::WA_ShowWithoutActivating);
  QDialog other; // a visible window that is not a main window is not taken
  other.setAttribute(Qt::WA_ShowWithoutActivating);
  other.show();
  std::vector<QWidget *> parents;
  setModalHook([&](QDialog &d) -> std::optional<int> {
    parents.push_back(d.parentWidget());
    return kResultYes;
  });
  installQtBoxes();
  for (bool shown : {false, true}) {
    main.setVisible(shown);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    showError("Có ký tự lạ");
  }
  setModalHook(nullptr);
  setBoxHandler(nullptr);
  EXPECT_EQ(parents, (std::vector<QWidget *>{nullptr, &main}));
}

// Each program's message box: the viewer's and the combination program's text
// is bold navy, the converter's navy, the pre-processor's plain.
TEST(Boxes, EachProgramsMessageText) {
  struct Case {
    ProgramStyle style;
    bool bold;
    bool navy;
  } cases[] = {
      {ProgramStyle::Pre, false, false},
      {ProgramStyle::Post, true, true},
      {ProgramStyle::Combine, true, true},
      {ProgramStyle::Dxf, false, true},
  };
  for (const Case &c : cases) {
    setProgramStyle(c.style);
    bool bold = !c.bold;
    QColor colour;
    setModalHook([&](QDialog &d) -> std::optional<int> {
      if (auto *l = d.findChild<QLabel *>("message")) {
        l->ensurePolished();
        bold = l->font().bold();
        colour = l->palette().color(QPalette::WindowText);
      }
      return 1;
    });
    installQtBoxes();
    showMessage("Không mở được tệp tin");
    setModalHook(nullptr);
    setBoxHandler(nullptr);
    EXPECT_EQ(bold, c.bold) << static_cast<int>(c.style);
    EXPECT_EQ(colour == QColor(0, 0, 0x80), c.navy) << static_cast<int>(c.style);
  }
  setProgramStyle(ProgramStyle::Pre);
}

TEST(Boxes, CombinationProgramShowsErrorsInItsMessageBox) {
  ScriptedBoxes boxes;
  setProgramStyle(ProgramStyle::Combine);
  showError("Không tìm thấy tệp");
  setProgramStyle(ProgramStyle::Pre);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, BoxKind::Message);
  EXPECT_EQ(boxes.shown[0].button1, "&Nhận");
}

TEST(Boxes, BatchProgramsWriteEveryMessageToStandardError) {
  // No box at all (a batch program without a display): standard error only, and
  // a question is answered "no" so that nothing is overwritten by itself.
  setBoxHandler(nullptr);
  testing::internal::CaptureStderr();
  showMessage("Đã ghi tệp");
  EXPECT_FALSE(askYesNo("Ghi đè không?"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Đã ghi tệp\nGhi đè không?\n");

  // Batch mode with a box: the box and standard error both.
  ScriptedBoxes boxes;
  setBatchMode(true);
  testing::internal::CaptureStderr();
  showError("Không mở được tệp");
  const std::string err = testing::internal::GetCapturedStderr();
  setBatchMode(false);
  EXPECT_EQ(err, "Không mở được tệp\n");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Không mở được tệp");
}

// An allocation that fails in a program's work ends the work, once its own
// stack has unwound (what it had not committed is dropped), with the message
// and exit status 1; work that ends normally keeps its status.
TEST(Boxes, OutOfMemoryEndsTheWorkWithAMessage) {
  ScriptedBoxes boxes;
  bool unwound = false;
  struct Unwinds {
    bool &flag;
    ~Unwinds() { flag = true; }
  };
  EXPECT_EQ(runReportingOutOfMemory([&]() -> int {
              Unwinds u{unwound};
              throw std::bad_alloc();
            }),
            1);
  EXPECT_TRUE(unwound);
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{kOutOfMemoryText});
  EXPECT_EQ(runReportingOutOfMemory([] { return 2; }), 2);
  EXPECT_EQ(boxes.shown.size(), 1u);
}

// The same inside an event handler of the programs' application object: the
// program ends there with the message and exit status 1, not with an abort.
TEST(BoxesDeathTest, OutOfMemoryInAnEventHandlerEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ASSERT_TRUE(dynamic_cast<Application *>(QCoreApplication::instance()));
  struct Thrower : QObject {
    bool event(QEvent *) override { throw std::bad_alloc(); }
  };
  EXPECT_EXIT(
      {
        Thrower t;
        QEvent e(QEvent::User);
        QCoreApplication::sendEvent(&t, &e);
      },
      testing::ExitedWithCode(1), "Không đủ bộ nhớ để chạy tiếp; chương trình dừng lại");
}

TEST(Boxes, FontNames) {
  EXPECT_EQ(mapFontFamily(".VnTime"), "Liberation Serif");
  EXPECT_EQ(mapFontFamily(".VnArialH"), "Liberation Sans");
  EXPECT_EQ(mapFontFamily("CD Sans Serif"), "Liberation Sans");
  EXPECT_EQ(mapFontFamily("VNmono"), "Liberation Mono");
  EXPECT_EQ(mapFontFamily("Arial"), "Arial");
}
