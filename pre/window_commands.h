#pragma once
// What the main window's groups of commands (elements and nodes, loads,
// geometric editing, the frame editor's own) share: the dialogs that live for
// the whole run, the dialogs made for one showing, and the wiring of the menu
// items and toolbar buttons to their handlers by object name.
#include <QObject>

#include <functional>

#include "platform/qt_layer.h"
#include "pre/main_window.h"

namespace zulpre {

// The window's dialog of class D; made on the model and kept among the
// window's lifetime dialogs when the window has none yet.
template <class D> D *lifetimeDialog(TFrmChinh &window) {
  if (D *d = window.dialog<D>()) return d;
  auto *d = new D(window.model(), &window);
  window.addLifetimeDialog(d);
  return d;
}

// A dialog created for one showing and freed after it; its modal result.
template <class D> int showCreated(TFrmChinh &window) {
  D dialog(window.model(), &window);
  return zul::showModal(dialog);
}

// Every action of the window named `name` (a menu item and the toolbar
// button of the same command) runs `handler` while `receiver` lives.
void connectCommand(TFrmChinh &window, const char *name, QObject *receiver,
                    std::function<void()> handler);

template <class T>
void connectCommand(TFrmChinh &window, const char *name, T *receiver, void (T::*handler)()) {
  connectCommand(window, name, receiver, [receiver, handler] { (receiver->*handler)(); });
}

} // namespace zulpre
