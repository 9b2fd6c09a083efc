#pragma once
// A small model for the dialog tests, and the way a test presses a button.
#include <QDialog>
#include <QPushButton>

#include <memory>
#include <string>

#include "model/model_store.h"

namespace zultest {

// Nodes 1..4 of a portal, elements 1..4 (4 doubles 3), no loads; the
// drawing block of `banVe` when given (LF line ends, no KET THUC).
std::unique_ptr<Bien::Model> smallModel(const std::string &banVe = {});

// Clicks a button of a dialog that is not shown; its result, 0 while it
// stays open.
inline int press(QDialog &d, QPushButton *b) {
  d.setResult(0);
  b->click();
  return d.result();
}

// The dialog's show handler, as when it is shown.
void showFor(QDialog &d);

// The part of a data file text from the line `from` up to (not including)
// the next empty line, LF line ends.
std::string blockFrom(const std::string &text, const std::string &from);

} // namespace zultest
