/*
 * Measures text for the recording canvas by giving a Qt canvas on a one-pixel image the list's
 * current font before each width or height.
 */
#include "platform/display_list.h"

#include <QImage>
#include <QPainter>

#include "platform/canvas_qt.h"

namespace zul {

// Members are built in declaration order, so the image exists before the painter opens it, and the
// painter before the canvas.
struct DisplayList::Measure {
  QImage image{1, 1, QImage::Format_RGB32};
  QPainter painter{&image};
  QtCanvas canvas{painter};
};

DisplayList::DisplayList() : measure_(std::make_unique<Measure>()) {}
DisplayList::~DisplayList() = default;

int DisplayList::textWidth(std::string_view utf8) {
  measure_->canvas.font = font;
  return measure_->canvas.textWidth(utf8);
}

int DisplayList::textHeight(std::string_view utf8) {
  measure_->canvas.font = font;
  return measure_->canvas.textHeight(utf8);
}

} // namespace zul
