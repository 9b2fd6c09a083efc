#pragma once
// The progress window of a conversion (TfmStatus): a borderless panel with
// the step text, a bar and the button "Dừng", which stops the run.
#include <memory>

#include "progress.h"

class QWidget;
class QLabel;
class QProgressBar;
class QPushButton;

namespace zuldxf {

class StatusWindow : public Progress {
public:
  StatusWindow();
  ~StatusWindow() override;
  void show() override;
  void hide() override;
  void step(const std::string &text, int percent) override;
  bool stopRequested() const override { return stop_; }

  QWidget *widget() const { return window_.get(); }
  QPushButton *stopButton() const { return button_; }

private:
  std::unique_ptr<QWidget> window_;
  QLabel *label_ = nullptr;
  QProgressBar *bar_ = nullptr;
  QPushButton *button_ = nullptr;
  bool stop_ = false;
};

} // namespace zuldxf
