#pragma once
// ZULPre's main window offscreen over a model of its own, with the frame
// editor bound and the project commands enabled, as the command tests use it.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QPoint>
#include <QPushButton>
#include <QShowEvent>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/test_util.h"
#include "model/model_store.h"
#include "platform/messages.h"
#include "platform/surface_view.h"
#include "pre/editor_binding.h"
#include "pre/main_window.h"
#include "pre/dialogs/selection_dialogs.h"
#include "pre/picture.h"
#include "pre/startup.h"

namespace zultest {

struct MainWindowFixture : ::testing::Test {
  TempDir dir;
  std::unique_ptr<Bien::Model> model = std::make_unique<Bien::Model>();
  std::unique_ptr<TFrmChinh> window;
  zulpre::FrameEditorBinding *binding = nullptr;
  zul::ScriptedBoxes boxes;

  void SetUp() override {
    Bien::ResetModel(*model);
    zulpre::MainWindowOptions options;
    options.programFolder = dir.path();
    options.recentStore = dir.file("zulpre.mru");
    zulpre::ProgramWindow program = zulpre::createMainWindow(*model, options);
    window = std::move(program.window);
    binding = program.binding;
    window->EnableProjectCommands();
  }
  void TearDown() override { zul::setModalHook(nullptr); }

  // The portal: nodes (0,0), (0,3), (6,3), (6,0), elements 1-2-3.
  void addPortal() {
    for (auto [x, y] : {std::pair{0.0, 0.0}, {0.0, 3.0}, {6.0, 3.0}, {6.0, 0.0}}) Bien::NewNode(*model, x, y);
    for (int e = 1; e <= 3; ++e) {
      Bien::NewElement(*model);
      model->ModelElements[e].End1 = model->ModelNodes[e];
      model->ModelElements[e].End2 = model->ModelNodes[e + 1];
    }
  }
  // The portal drawn to fill the picture.
  void showPortal() {
    addPortal();
    model->DrawingLimitX = 6;
    model->DrawingLimitY = 3;
    window->ZoomAll();
  }

  void trigger(const char *name) {
    QAction *a = window->action(QString::fromLatin1(name));
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
  }
  // Where a point of the frame (metres) is on the picture.
  QPoint at(double x, double y) {
    const zulpre::Pixel p = binding->editor().displayPosition(NhapSL::ScreenX(*model, x),
                                                      NhapSL::ScreenY(*model, y));
    return {p.x, p.y};
  }
  // A click of the mouse on the picture.
  void press(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    emit window->SB->mousePressed(p, b, {});
    emit window->SB->mouseReleased(p, b, {});
  }
};

// The answers the command tests give most. "&Huỷ bỏ", or the design dialogs'
// "Kết thúc":
inline int cancel(QDialog &d) {
  auto *quit = d.findChild<QPushButton *>("BitBtn2");
  if (!quit) quit = d.findChild<QPushButton *>("btketthuc");
  quit->click();
  return d.result();
}
// and the selection dialogs with an item and "&Nhận".
inline std::function<int(QDialog &)> pick(int item) {
  return [item](QDialog &d) {
    if (auto *e = qobject_cast<zulpre::TFrmChonPt *>(&d)) e->setItem(item);
    if (auto *n = qobject_cast<zulpre::TFrmChonNut *>(&d)) n->setItem(item);
    d.findChild<QPushButton *>("BitBtn1")->click();
    return d.result();
  };
}

// The window with its dialogs answered in turn by the test's answers.
struct AnsweredWindowFixture : MainWindowFixture {
  using Answer = std::function<int(QDialog &)>;
  std::vector<std::string> shown; // object names of the dialogs, in order
  std::vector<Answer> answers;    // one per showing, in order

  // Every dialog shown is named in `shown` and given the next answer after
  // its show handler ran; with none left, `unanswered` answers it.
  void answerInTurn(Answer unanswered) {
    zul::setModalHook([this, unanswered](QDialog &d) -> std::optional<int> {
      shown.push_back(d.objectName().toStdString());
      if (answers.empty()) return unanswered(d);
      Answer a = answers.front();
      answers.erase(answers.begin());
      QShowEvent show;
      QCoreApplication::sendEvent(&d, &show);
      return a(d);
    });
  }
};

} // namespace zultest
