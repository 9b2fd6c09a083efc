#pragma once
// A canvas that keeps every drawing call with the state it was made in. Tests
// run the painters on it and compare the calls with figures worked out by hand.
#include <string>
#include <vector>

#include "canvas.h"

namespace zul {

struct CanvasOp {
  enum class Kind { Line, Rectangle, Ellipse, Polygon, Polyline, Arc, FillRect, FillBlack, Text };
  Kind kind;
  std::vector<Point> points; // Line: 2; Rectangle, Ellipse, FillRect, FillBlack: 2 corners; Arc: 4
  std::string text;          // Text only (UTF-8, as given)
  Pen pen;
  Brush brush;
  Font font;
  TextAlign textAlign;
  TextBackground textBackground;

  // The figure in a short form without the state, e.g. "line 1,2 3,4",
  // "ellipse 0,0 6,6", "polygon 0,0 4,0 4,3 0,3", "text 5,7 X".
  std::string str() const;
};

class RecordingCanvas : public Canvas {
public:
  explicit RecordingCanvas(bool printer = false) : Canvas(printer) {}
  RecordingCanvas(const RecordingCanvas &) = default;
  RecordingCanvas &operator=(const RecordingCanvas &) = default;

  const std::vector<CanvasOp> &ops() const { return ops_; }
  void clear() { ops_.clear(); }
  // str() of every call, in order; of the calls of one kind only.
  std::vector<std::string> figures() const;
  std::vector<std::string> figures(CanvasOp::Kind kind) const;
  std::vector<const CanvasOp *> ofKind(CanvasOp::Kind kind) const;

  void rectangle(int x1, int y1, int x2, int y2) override;
  void ellipse(int x1, int y1, int x2, int y2) override;
  void polygon(const std::vector<Point> &points) override;
  void polyline(const std::vector<Point> &points) override;
  void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
  void fillRect(int x1, int y1, int x2, int y2) override;
  void fillBlack(int x1, int y1, int x2, int y2) override;
  void textOut(int x, int y, std::string_view utf8) override;
  // A fixed measure so that tests can work out positions: every character
  // (UTF-8 code point) is as wide as 6/10 of the font size, rounded up, and a
  // line is 4/3 of the size high, rounded up.
  int textWidth(std::string_view utf8) override;
  int textHeight(std::string_view utf8) override;

protected:
  void drawLine(Point from, Point to) override;

private:
  void record(CanvasOp::Kind kind, std::vector<Point> points, std::string text = {});
  std::vector<CanvasOp> ops_;
};

// Draws the calls `ops` on `target` in order, each in the state it was made
// in (the target is left in the state of the last call).
void replay(const std::vector<CanvasOp> &ops, Canvas &target);

} // namespace zul
