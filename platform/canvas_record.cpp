/*
 * Records each Canvas call as a CanvasOp together with the pen, brush, font and text settings
 * current at that moment. It lists the calls as short strings, measures text by a fixed rule and
 * can replay the calls on another canvas. Lines come in through the base class's lineTo and line,
 * which pass the pen position and the end to drawLine.
 */
#include "canvas_record.h"

namespace zul {

namespace {

// The word that begins each figure in str(). "?" is returned only for a value outside the enum.
const char *kindName(CanvasOp::Kind kind) {
  switch (kind) {
  case CanvasOp::Kind::Line: return "line";
  case CanvasOp::Kind::Rectangle: return "rect";
  case CanvasOp::Kind::Ellipse: return "ellipse";
  case CanvasOp::Kind::Polygon: return "polygon";
  case CanvasOp::Kind::Polyline: return "polyline";
  case CanvasOp::Kind::Arc: return "arc";
  case CanvasOp::Kind::FillRect: return "fill";
  case CanvasOp::Kind::FillBlack: return "black";
  case CanvasOp::Kind::Text: return "text";
  }
  return "?";
}

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx). For example, two ASCII
// letters and one two-byte letter count as 3.
int codePoints(std::string_view utf8) {
  int n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

} // namespace

// The state is left out, so two calls that differ only in pen or font read the same.
std::string CanvasOp::str() const {
  std::string s = kindName(kind);
  for (const Point &p : points) s += ' ' + std::to_string(p.x) + ',' + std::to_string(p.y);
  if (kind == Kind::Text) s += ' ' + text;
  return s;
}

std::vector<std::string> RecordingCanvas::figures() const {
  std::vector<std::string> out;
  for (const CanvasOp &op : ops_) out.push_back(op.str());
  return out;
}

std::vector<std::string> RecordingCanvas::figures(CanvasOp::Kind kind) const {
  std::vector<std::string> out;
  for (const CanvasOp &op : ops_)
    if (op.kind == kind) out.push_back(op.str());
  return out;
}

// The pointers point into ops_, so a later record or clear can leave them dangling.
std::vector<const CanvasOp *> RecordingCanvas::ofKind(CanvasOp::Kind kind) const {
  std::vector<const CanvasOp *> out;
  for (const CanvasOp &op : ops_)
    if (op.kind == kind) out.push_back(&op);
  return out;
}

// The state is copied when the call is made, so later changes to pen or font leave earlier ops as
// they were.
void RecordingCanvas::record(CanvasOp::Kind kind, std::vector<Point> points, std::string text) {
  ops_.push_back(CanvasOp{kind, std::move(points), std::move(text), pen, brush, font, textAlign,
                          textBackground});
}

void RecordingCanvas::drawLine(Point from, Point to) { record(CanvasOp::Kind::Line, {from, to}); }

// The corners are kept as given, unordered and unadjusted, as the painter passed them.
void RecordingCanvas::rectangle(int x1, int y1, int x2, int y2) {
  record(CanvasOp::Kind::Rectangle, {{x1, y1}, {x2, y2}});
}

void RecordingCanvas::ellipse(int x1, int y1, int x2, int y2) {
  record(CanvasOp::Kind::Ellipse, {{x1, y1}, {x2, y2}});
}

void RecordingCanvas::polygon(const std::vector<Point> &points) {
  record(CanvasOp::Kind::Polygon, points);
}

void RecordingCanvas::polyline(const std::vector<Point> &points) {
  record(CanvasOp::Kind::Polyline, points);
}

void RecordingCanvas::arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  record(CanvasOp::Kind::Arc, {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}});
}

void RecordingCanvas::fillRect(int x1, int y1, int x2, int y2) {
  record(CanvasOp::Kind::FillRect, {{x1, y1}, {x2, y2}});
}

void RecordingCanvas::fillBlack(int x1, int y1, int x2, int y2) {
  record(CanvasOp::Kind::FillBlack, {{x1, y1}, {x2, y2}});
}

void RecordingCanvas::textOut(int x, int y, std::string_view utf8) {
  record(CanvasOp::Kind::Text, {{x, y}}, std::string(utf8));
}

// With size 8: (48 + 9) / 10 = 5 per character, so "abc" is 15 wide.
int RecordingCanvas::textWidth(std::string_view utf8) {
  return codePoints(utf8) * ((font.size * 6 + 9) / 10);
}

// With size 8: (32 + 2) / 3 = 11, which is 10.67 rounded up.
int RecordingCanvas::textHeight(std::string_view) { return (font.size * 4 + 2) / 3; }

// Each op must hold as many points as its kind reads, because the indexes are not checked. Before
// each call the state is set from the op.
void replay(const std::vector<CanvasOp> &ops, Canvas &t) {
  for (const CanvasOp &op : ops) {
    t.pen = op.pen;
    t.brush = op.brush;
    t.font = op.font;
    t.textAlign = op.textAlign;
    t.textBackground = op.textBackground;
    const std::vector<Point> &p = op.points;
    switch (op.kind) {
    // Goes through line(), so the target's pen position ends at the line's end, as it did when the
    // line was recorded.
    case CanvasOp::Kind::Line: t.line(p[0].x, p[0].y, p[1].x, p[1].y); break;
    case CanvasOp::Kind::Rectangle: t.rectangle(p[0].x, p[0].y, p[1].x, p[1].y); break;
    case CanvasOp::Kind::Ellipse: t.ellipse(p[0].x, p[0].y, p[1].x, p[1].y); break;
    case CanvasOp::Kind::Polygon: t.polygon(p); break;
    case CanvasOp::Kind::Polyline: t.polyline(p); break;
    case CanvasOp::Kind::Arc:
      t.arc(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y);
      break;
    case CanvasOp::Kind::FillRect: t.fillRect(p[0].x, p[0].y, p[1].x, p[1].y); break;
    case CanvasOp::Kind::FillBlack: t.fillBlack(p[0].x, p[0].y, p[1].x, p[1].y); break;
    case CanvasOp::Kind::Text: t.textOut(p[0].x, p[0].y, op.text); break;
    }
  }
}

} // namespace zul
