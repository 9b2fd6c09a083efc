#pragma once
// The suite's Qt boxes answered as a user answers them: one of the buttons,
// the Esc key, or the window's close button. While a QtBoxAnswers lives,
// every box of the message-box port is a real Qt box; each showing is
// recorded and given the next action (the first button when none is left),
// and every other dialog goes to `others` (left to run when it gives
// nothing).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "platform/qt_layer.h"

namespace zultest {

enum class BoxAction { Button1, Button2, Escape, Close };

// Does `action` on a box and gives the box's result.
inline int actOnBox(QDialog &box, BoxAction action) {
  constexpr int kUntouched = -100;
  box.setResult(kUntouched);
  switch (action) {
  case BoxAction::Button1:
  case BoxAction::Button2: {
    auto *button = box.findChild<QPushButton *>(action == BoxAction::Button1 ? "button1" : "button2");
    if (!button) {
      ADD_FAILURE() << "the box has no such button";
      return kUntouched;
    }
    button->click();
    break;
  }
  case BoxAction::Escape: {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&box, &press);
    break;
  }
  case BoxAction::Close:
    box.show();
    box.close(); // as the button of the window's title bar does
    break;
  }
  EXPECT_NE(box.result(), kUntouched) << "the box did not react";
  return box.result();
}

class QtBoxAnswers {
public:
  using Others = std::function<std::optional<int>(QDialog &)>;
  explicit QtBoxAnswers(Others others = {}) : others(std::move(others)) {
    zul::installQtBoxes();
    zul::setModalHook([this](QDialog &d) -> std::optional<int> {
      auto *message = d.findChild<QLabel *>("message");
      if (!message || !d.findChild<QPushButton *>("button1"))
        return this->others ? this->others(d) : std::nullopt;
      texts.push_back(zul::u8(message->text()));
      BoxAction action = BoxAction::Button1;
      if (!actions.empty()) {
        action = actions.front();
        actions.pop_front();
      }
      return actOnBox(d, action);
    });
  }
  ~QtBoxAnswers() {
    zul::setModalHook(nullptr);
    zul::setBoxHandler(nullptr);
  }
  QtBoxAnswers(const QtBoxAnswers &) = delete;
  QtBoxAnswers &operator=(const QtBoxAnswers &) = delete;

  std::deque<BoxAction> actions;
  std::vector<std::string> texts;
  Others others;
};

} // namespace zultest
