#pragma once
// Entities with layouts of their own (bar dots, mark bubbles, labels, centred
// marks, circles, solids), used by the section sheet and the elevation's
// marks, next to the common LINE and TEXT writers of the drawing framework.
#include <string>
#include <string_view>

#include "dxf/drawing_params.h"
#include "dxf/dxf_out.h"

namespace zuldxf {

class SheetWriter {
public:
  SheetWriter(DxfOut &out, const DrawingParams &params) : out_(out), params_(params) {}

  const DrawingParams &params() const { return params_; }
  DxfOut &out() { return out_; }
  const std::string &layer(int i) const { return params_.LayerNames[static_cast<size_t>(i)]; }

  // One group: the code line exactly as given ("  0", "10") and its value.
  void group(std::string_view code, std::string_view value) { out_.group(code, value); }

  // The framework's LINE.
  void line(const std::string &layer, double x1, double y1, double x2, double y2);

  // A bar drawn as a filled dot (closed two-vertex polyline of width 0.5) on
  // the bar layer.
  void donut(double cx, double cy);
  // A mark bubble on the text layer: CIRCLE with the integer radius in width 5.
  void bubble(double x, double y, int radius);
  // CIRCLE with its radius written 5:3.
  void circle(const std::string &layer, double x, double y, double radius);
  // A four-corner SOLID.
  void solid(const std::string &layer, const double (&x)[4], const double (&y)[4]);
  // A label TEXT starting at (x, y), without alignment groups.
  void labelText(const std::string &layer, double x, double y, double height, std::string_view text);
  // A TEXT centred on (x, y).
  void markText(const std::string &layer, double x, double y, double height, std::string_view text);
  // A label TEXT turned a quarter turn anticlockwise.
  void verticalText(const std::string &layer, double x, double y, double height, std::string_view text);

private:
  // The groups of a TEXT up to its text, and its box as written.
  TextBox textGroups(const std::string &layer, double x, double y, double height, std::string_view text);

  DxfOut &out_;
  const DrawingParams &params_;
};

} // namespace zuldxf
