#pragma once
// A picture kept as the drawing calls that made it, to be painted again as
// often as a window needs it: a view draws its whole picture once per redraw
// into a display list and paints the visible part of it on every expose,
// without holding a bitmap of its size. Text is measured with the screen's
// fonts (96 pixels per inch), so that painters that place text by its size
// find the places they would find on the screen.
#include <memory>

#include "canvas_record.h"

namespace zul {

class DisplayList : public RecordingCanvas {
public:
  DisplayList();
  ~DisplayList() override;
  DisplayList(const DisplayList &) = delete;
  DisplayList &operator=(const DisplayList &) = delete;

  int textWidth(std::string_view utf8) override;
  int textHeight(std::string_view utf8) override;

private:
  struct Measure;
  std::unique_ptr<Measure> measure_;
};

} // namespace zul
