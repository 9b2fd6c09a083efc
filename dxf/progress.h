#pragma once
// The progress display of a conversion: a text, a bar from 0 to 100 and a
// stop button. The road reports every step here; a run stops cleanly (no
// output) when the user asked it to.
#include <stdexcept>
#include <string>

namespace zuldxf {

class Progress {
public:
  virtual ~Progress() = default;
  virtual void show() {}
  virtual void hide() {}
  // Text (UTF-8) and bar position; the window repaints once.
  virtual void step(const std::string &text, int percent) = 0;
  virtual bool stopRequested() const { return false; }
};

// A progress display that shows nothing.
class SilentProgress : public Progress {
public:
  void step(const std::string &, int) override {}
};

// Thrown by the road when the stop button was pressed.
class Stopped : public std::runtime_error {
public:
  Stopped() : std::runtime_error("stopped") {}
};

} // namespace zuldxf
